#include "core/road/comprobacion.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "core/road/geometria.h"
#include "core/shell/numeros.h"

namespace velorin {

namespace {

constexpr double kGonPorRadian = 200.0 / std::numbers::pi;

// Comparisons against the curve tolerance forgive the noise of the sums.
constexpr double kRuido = 1e-9;

// Upper bound on the pieces one element is integrated in.
constexpr double kPiezasMaximas = 100000;

// Nodes and weights of 5-point Gauss-Legendre quadrature on [-1, 1].
constexpr std::array<double, 5> kNodos = {0.0, -0.5384693101056831, 0.5384693101056831, -0.9061798459386640,
                                          0.9061798459386640};
constexpr std::array<double, 5> kPesos = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                          0.2369268850561891, 0.2369268850561891};

std::string Hallazgo(std::string_view fichero, int linea, const std::string& motivo) {
  return "Error en " + std::string(fichero) + ", línea " + TextoEntero(linea) + ": " + motivo;
}

// Curvature at the end of the element that ends at a point.
double CurvaturaEn(const PuntoPlantaComprobacion& p) { return p.radio != 0 ? 1.0 / p.radio : 0.0; }

bool EsRecta(const PuntoPlantaComprobacion& p) { return p.radio == 0 && p.parametro == 0; }
bool EsArco(const PuntoPlantaComprobacion& p) { return p.radio != 0 && p.parametro == 0; }

// Difference of two azimuths brought into [0, 200].
double DiferenciaAzimut(double a, double b) {
  const double d = NormalizaAzimut(a - b);
  return d > 200 ? 400 - d : d;
}

// Azimuth of the chord from (x0, y0) to (x1, y1), gon; empty when the two
// points coincide.
std::optional<double> AzimutCuerda(double dx, double dy) {
  if (!(std::hypot(dx, dy) >= 1e-9)) {
    return std::nullopt;
  }
  return NormalizaAzimut(std::atan2(dx, dy) * kGonPorRadian);
}

// Curvature (1/m) at the start and end of the element from point j to point
// j+1: 0 on a straight, 1/R on an arc; a clothoid runs from the curvature
// the element before ends with to that of the arc after it (or, without
// one, to the curvature its own end point declares).
std::pair<double, double> Curvaturas(const std::vector<PuntoPlantaComprobacion>& puntos, std::size_t j) {
  const PuntoPlantaComprobacion& fin = puntos[j + 1];
  if (EsRecta(fin)) {
    return {0, 0};
  }
  if (EsArco(fin)) {
    return {1.0 / fin.radio, 1.0 / fin.radio};
  }
  const bool arcoDespues = j + 2 < puntos.size() && EsArco(puntos[j + 2]);
  return {CurvaturaEn(puntos[j]), arcoDespues ? 1.0 / puntos[j + 2].radio : CurvaturaEn(fin)};
}

// The azimuth break at a point: where the element before ends against where
// the next one starts (or the azimuth given at the last point).
void CompruebaAcimut(std::string_view fichero, const PuntoPlantaComprobacion& punto,
                     const std::optional<double>& llegada, const std::optional<double>& salida,
                     std::vector<std::string>& hallazgos) {
  if (!llegada || !salida) {
    return;
  }
  const double salto = Redondea(DiferenciaAzimut(*llegada, *salida), 4);
  if (salto > kToleranciaAzimut) {
    hallazgos.push_back(
        Hallazgo(fichero, punto.linea,
                 "el acimut no es continuo en el Pk " + TextoPk(punto.pk) + " (" + FormatoNum(salto, 4, 0) + " g)"));
  }
}

}  // namespace

PosicionEjePlanta RecorreElemento(double x, double y, double azimut, double longitud, double curvaturaInicio,
                                  double curvaturaFin) {
  PosicionEjePlanta r{x, y, NormalizaAzimut(azimut)};
  if (longitud == 0 || !std::isfinite(longitud)) {
    return r;
  }
  const double theta0 = azimut / kGonPorRadian;
  const double k0 = curvaturaInicio;
  const double dk = curvaturaFin - curvaturaInicio;
  const auto theta = [&](double s) { return theta0 + k0 * s + dk * s * s / (2 * longitud); };
  // Pieces short enough in length and in turning for the quadrature to stay
  // far below a millimetre.
  const double giro = std::max(std::fabs(curvaturaInicio), std::fabs(curvaturaFin)) * std::fabs(longitud);
  // A nonsense length or curvature gives a nonsense result, never a hang.
  const double piezas =
      std::min(kPiezasMaximas, std::max({1.0, std::ceil(std::fabs(longitud) / 10.0), std::ceil(giro / 0.05)}));
  const double h = longitud / piezas;
  const auto n = static_cast<long>(piezas);
  for (long i = 0; i < n; ++i) {
    const double centro = (static_cast<double>(i) + 0.5) * h;
    for (std::size_t q = 0; q < kNodos.size(); ++q) {
      const double t = theta(centro + kNodos[q] * h / 2);
      r.x += kPesos[q] * h / 2 * std::sin(t);
      r.y += kPesos[q] * h / 2 * std::cos(t);
    }
  }
  r.azimut = NormalizaAzimut(theta(longitud) * kGonPorRadian);
  return r;
}

std::vector<std::string> CompruebaPlanta(std::string_view fichero, const std::vector<PuntoPlantaComprobacion>& puntos) {
  std::vector<std::string> hallazgos;
  // End azimuth of the element before, when it could be computed.
  std::optional<double> azimutFinal;
  for (std::size_t j = 0; j + 1 < puntos.size(); ++j) {
    const PuntoPlantaComprobacion& ini = puntos[j];
    const PuntoPlantaComprobacion& fin = puntos[j + 1];
    const double longitud = fin.pk - ini.pk;
    const auto [k0, k1] = Curvaturas(puntos, j);
    const bool calculable = std::isfinite(longitud) && std::isfinite(k0) && std::isfinite(k1);

    // Start azimuth: given, or turned from the chord by the angle the
    // element's own chord makes with its start tangent.
    std::optional<double> azimutInicio = ini.azimut;
    if (!azimutInicio && calculable && longitud >= 0) {
      const PosicionEjePlanta local = RecorreElemento(0, 0, 0, longitud, k0, k1);
      const std::optional<double> cuerda = AzimutCuerda(fin.x - ini.x, fin.y - ini.y);
      const std::optional<double> cuerdaLocal = AzimutCuerda(local.x, local.y);
      if (cuerda && cuerdaLocal) {
        azimutInicio = NormalizaAzimut(*cuerda - *cuerdaLocal);
      } else {
        azimutInicio = azimutFinal;
      }
    }
    CompruebaAcimut(fichero, ini, azimutFinal, azimutInicio, hallazgos);
    azimutFinal.reset();

    if (longitud < 0) {
      hallazgos.push_back(Hallazgo(fichero, fin.linea, "el Pk " + TextoPk(fin.pk) + " no es mayor que el anterior"));
      continue;
    }
    const std::string elemento = "el elemento que acaba en el Pk " + TextoPk(fin.pk);
    if (!calculable) {
      hallazgos.push_back(Hallazgo(fichero, fin.linea, elemento + " no se puede calcular"));
      continue;
    }
    if (!azimutInicio) {
      continue;
    }
    const PosicionEjePlanta final = RecorreElemento(ini.x, ini.y, *azimutInicio, longitud, k0, k1);
    const double cierreExacto = std::hypot(final.x - fin.x, final.y - fin.y);
    if (!std::isfinite(cierreExacto) || !std::isfinite(final.azimut)) {
      hallazgos.push_back(Hallazgo(fichero, fin.linea, elemento + " no se puede calcular"));
      continue;
    }
    azimutFinal = final.azimut;
    const double cierre = Redondea(cierreExacto, 3);
    if (cierre > kToleranciaCierre) {
      hallazgos.push_back(Hallazgo(
          fichero, fin.linea, elemento + " no cierra con el punto siguiente (" + FormatoNum(cierre, 3, 0) + " m)"));
    }
    if (!EsRecta(fin) && !EsArco(fin)) {
      const double desajuste = std::fabs(fin.parametro * fin.parametro * std::fabs(k1 - k0) - longitud);
      if (!std::isfinite(desajuste) || Redondea(desajuste, 3) > kToleranciaClotoide) {
        hallazgos.push_back(
            Hallazgo(fichero, fin.linea, "la clotoide que acaba en el Pk " + TextoPk(fin.pk) + " no cumple A² = R·L"));
      }
    }
  }
  if (!puntos.empty()) {
    CompruebaAcimut(fichero, puntos.back(), azimutFinal, puntos.back().azimut, hallazgos);
  }
  return hallazgos;
}

std::vector<std::string> CompruebaAlzado(std::string_view fichero,
                                         const std::vector<VerticeAlzadoComprobacion>& vertices) {
  std::vector<std::string> hallazgos;
  const std::size_t n = vertices.size();
  // Half the curve length at an inner vertex; 0 at the ends.
  const auto semi = [&](std::size_t i) { return i > 0 && i + 1 < n ? std::fabs(vertices[i].longitudCurva) / 2 : 0.0; };
  for (std::size_t j = 0; j < n; ++j) {
    const VerticeAlzadoComprobacion& v = vertices[j];
    const auto anota = [&](const std::string& motivo) { hallazgos.push_back(Hallazgo(fichero, v.linea, motivo)); };
    if (j > 0 && v.pk <= vertices[j - 1].pk) {
      anota("el Pk " + TextoPk(v.pk) + " no es mayor que el anterior");
    }
    const double t = semi(j);
    if (t == 0) {
      continue;
    }
    const std::string curva = "la curva vertical del Pk " + TextoPk(v.pk);
    const double hasta = v.pk + t - vertices[j + 1].pk;
    if (semi(j + 1) > 0) {
      if (hasta + semi(j + 1) > kToleranciaCurvaVertical + kRuido) {
        anota(curva + " se solapa con la siguiente");
      }
    } else if (hasta > kToleranciaCurvaVertical + kRuido) {
      anota(curva + " pasa del vértice siguiente");
    }
    if (semi(j - 1) == 0 && vertices[j - 1].pk - (v.pk - t) > kToleranciaCurvaVertical + kRuido) {
      anota(curva + " pasa del vértice anterior");
    }
  }
  return hallazgos;
}

}  // namespace velorin
