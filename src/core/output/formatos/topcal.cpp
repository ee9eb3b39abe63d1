#include "core/output/formatos/topcal.h"

namespace velorin {

std::string EscribeTopcal(const TrabajoGuardar& t, const OpcionesGuardar&) {
  std::string salida;
  for (const RegRes& r : t.registros) {
    Linea(salida, Derecha(r.Estacion, 5) + " " + Derecha(r.Punto, 5) + " " + NumAncho(r.AngH, 4, 8) + " " +
                      NumAncho(r.AngV, 4, 8) + " " + NumAncho(r.DistG, 3, 9) + " " + NumAncho(r.AlturaP, 3, 7) + " " +
                      NumAncho(r.AlturaI, 3, 7));
  }
  return salida;
}

}  // namespace velorin
