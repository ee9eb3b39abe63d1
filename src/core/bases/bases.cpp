#include "core/bases/bases.h"

#include "core/shell/texto.h"

namespace velorin {

int FicheroBases::LeeNumBases() const { return CuentaSegura(Lee(1).NumBases, RegistrosEnFichero()); }

void FicheroBases::EscribeNumBases(int numBases) {
  RegBase r = Lee(1);
  r.NumBases = CuentaParaGuardar(numBases, Ruta());
  Escribe(1, r);
}

int BuscaBase(const FicheroBases& fichero, int numBases, std::string_view nombre) {
  const std::string buscado = CampoFijo(nombre, 5);
  for (int n = 1; n <= numBases; ++n) {
    if (fichero.Lee(n).Nombre == buscado) {
      return n;
    }
  }
  return 0;
}

}  // namespace velorin
