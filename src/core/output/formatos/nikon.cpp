/*
 * One comma-separated line per record: point and code without blanks, and X, Y, Z trimmed to three
 * decimals; options are not used.
 */
#include "core/output/formatos/nikon.h"

namespace velorin {

std::string EscribeNikon(const TrabajoGuardar& t, const OpcionesGuardar&) {
  std::string salida;
  for (const RegRes& r : t.registros) {
    Linea(salida, SinBlancos(r.Punto) + "," + NumRecortado(r.X, 3) + "," + NumRecortado(r.Y, 3) + "," +
                      NumRecortado(r.Z, 3) + "," + SinBlancos(r.Codigo));
  }
  return salida;
}

}  // namespace velorin
