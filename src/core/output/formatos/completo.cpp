#include "core/output/formatos/completo.h"

#include <tuple>

#include "core/output/formatos/nxyzc.h"

namespace velorin {
namespace {

// The width of the seven observation columns of a point line and their
// separators: five of 10 and two of 7, each followed by a separator.
constexpr std::size_t kAnchoObservaciones = 5 * 11 + 2 * 8;

// The observation columns go after the name and its separator.
std::string ConObservaciones(std::string linea, std::string_view nombre, const std::string& observaciones) {
  return linea.insert(Derecha(nombre, 5).size() + 1, observaciones);
}

std::string LineaPunto(const RegRes& r, char s) {
  std::string observaciones;
  for (const auto& [v, d, w] :
       {std::tuple{r.AngH, 4, 10}, std::tuple{r.AngV, 4, 10}, std::tuple{r.DistG, 3, 10}, std::tuple{r.DistRedu, 3, 10},
        std::tuple{r.Azimut, 4, 10}, std::tuple{r.AlturaP, 3, 7}, std::tuple{r.AlturaI, 3, 7}}) {
    observaciones += FormatoNum(v, d, w);
    observaciones += s;
  }
  const std::string cola = "  " + Almacenado(r.Codigo, 10) + s + "  " + Almacenado(r.Estacion, 5);
  return ConObservaciones(LineaNxyz(r.Punto, r.X, r.Y, r.Z, s, cola), r.Punto, observaciones);
}

std::string LineaBaseConHueco(const RegBase& b, char s) {
  return ConObservaciones(LineaBaseNxyzc(b, s), b.Nombre, std::string(kAnchoObservaciones, ' '));
}

}  // namespace

std::string EscribeCompleto(const TrabajoGuardar& t, const OpcionesGuardar& o) {
  std::string salida;
  if (o.tipo != TipoGuardar::kPuntos) {
    for (const RegBase& b : t.bases) {
      Linea(salida,
            o.tipo == TipoGuardar::kEstaciones ? LineaBaseNxyzc(b, o.separador) : LineaBaseConHueco(b, o.separador));
    }
  }
  if (o.tipo != TipoGuardar::kEstaciones) {
    for (const RegRes& r : t.registros) {
      Linea(salida, LineaPunto(r, o.separador));
    }
  }
  return salida;
}

}  // namespace velorin
