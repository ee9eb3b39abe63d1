/*
 * Gets and sets the line count that record 1 of the lines file carries.
 */
#include "core/output/lineas.h"

namespace velorin {

int FicheroLineas::LeeNumLineas() const { return CuentaSegura(Lee(1).NumLineas, RegistrosEnFichero()); }

void FicheroLineas::EscribeNumLineas(int numLineas) {
  RegLinea r = Lee(1);
  r.NumLineas = CuentaParaGuardar(numLineas, Ruta());
  Escribe(1, r);
}

}  // namespace velorin
