/*
 * One line per record: X, Y and Z trimmed to two decimals and joined by single blanks; bases and
 * options are not used.
 */
#include "core/output/formatos/hypack.h"

namespace velorin {

std::string EscribeHypack(const TrabajoGuardar& t, const OpcionesGuardar&) {
  std::string salida;
  for (const RegRes& r : t.registros) {
    Linea(salida, NumRecortado(r.X, 2) + " " + NumRecortado(r.Y, 2) + " " + NumRecortado(r.Z, 2));
  }
  return salida;
}

}  // namespace velorin
