/*
 * Writes a "15=" line with the name as given, then per record its point without blanks, its code
 * only when codes are kept, and X, Y, Z trimmed to three decimals.
 */
#include "core/output/formatos/area.h"

namespace velorin {

std::string EscribeArea(const TrabajoGuardar& t, const OpcionesGuardar& o) {
  std::string salida;
  Linea(salida, "15=" + o.nombre);
  for (const RegRes& r : t.registros) {
    Linea(salida, "5=" + SinBlancos(r.Punto));
    if (o.codigos) {
      Linea(salida, "4=" + Almacenado(r.Codigo, 10));
    }
    Linea(salida, "38=" + NumRecortado(r.X, 3));
    Linea(salida, "37=" + NumRecortado(r.Y, 3));
    Linea(salida, "39=" + NumRecortado(r.Z, 3));
  }
  return salida;
}

}  // namespace velorin
