/*
 * One line per result record: station and point right-aligned in 5, then Hz and V with 4 decimals,
 * slope distance and both heights with 3, separated by blanks; the options are not read.
 */
#include "core/output/formatos/topcal.h"

namespace velorin {

std::string EscribeTopcal(const TrabajoGuardar& t, const OpcionesGuardar&) {
  std::string salida;
  for (const RegRes& r : t.registros) {
    Linea(salida, Derecha(r.Estacion, 5) + " " + Derecha(r.Punto, 5) + " " + FormatoNum(r.AngH, 4, 8) + " " +
                      FormatoNum(r.AngV, 4, 8) + " " + FormatoNum(r.DistG, 3, 9) + " " + FormatoNum(r.AlturaP, 3, 7) +
                      " " + FormatoNum(r.AlturaI, 3, 7));
  }
  return salida;
}

}  // namespace velorin
