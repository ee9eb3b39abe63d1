#include "core/output/formatos/sdr33.h"

#include "core/shell/texto.h"

namespace velorin {

std::string EscribeSdr33(const TrabajoGuardar& t, const OpcionesGuardar& o) {
  std::string salida;
  Linea(salida, "00EDSDR33           " + o.fecha + " " + o.hora + " 211121");
  // The job name is cut at 16 characters, as in an ACU job.
  Linea(salida, "10NM" + CampoFijo(HastaPrimerPunto(o.nombre), 16) + "121111");
  for (const RegRes& r : t.registros) {
    Linea(salida, "08TP" + Derecha(r.Punto, 16) + RellenaHasta(NumRecortado(r.X, 3), 16) +
                      RellenaHasta(NumRecortado(r.Y, 3), 16) + RellenaHasta(NumRecortado(r.Z, 3), 16) +
                      Almacenado(r.Codigo, 10));
  }
  return salida;
}

}  // namespace velorin
