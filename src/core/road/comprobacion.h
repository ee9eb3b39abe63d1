#pragma once

// Geometry check of a road design before it is converted: does each plan
// element, computed from its start point, start azimuth, length and
// curvature, arrive at the next point with the next element's azimuth, do
// clothoid parameters fit their lengths, and do the vertical curves stay
// between their neighbours? Every reader turns its design into the small
// structures below; the findings come back as ready-made message lines
//   "Error en " + file + ", línea " + n + ": " + reason
// in the order of the design. No findings means the design is sound.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

// Tolerances of the check.
inline constexpr double kToleranciaCierre = 0.010;         // m, end point against the next point
inline constexpr double kToleranciaAzimut = 0.010;         // gon, end azimuth against the next start
inline constexpr double kToleranciaClotoide = 0.010;       // m, L against A²·|1/R_end - 1/R_start|
inline constexpr double kToleranciaCurvaVertical = 0.001;  // m, vertical curve against its neighbours

// One boundary point of a plan, in the convention where each point carries
// the radius and parameter of the element that ENDS there: R = 0 and A = 0 a
// straight, R != 0 and A = 0 an arc, R != 0 and A != 0 a clothoid leading
// into curvature 1/R, R = 0 and A != 0 a clothoid leading out to a straight.
// R and A of the first point describe whatever comes before the design (its
// R still gives the curvature the first element starts from). A positive
// radius turns right (azimuth increasing). The element from point j to point
// j+1 is j+1's: its length is the chainage difference.
struct PuntoPlantaComprobacion {
  int linea = 0;  // line of the input file reported for this point
  double pk = 0;
  double x = 0;  // easting
  double y = 0;  // northing
  // Tangent azimuth at the point, gon, when the input gives one; otherwise
  // the element starting here takes its start azimuth from its own chord.
  std::optional<double> azimut;
  double radio = 0;
  double parametro = 0;
};

// One vertex of a vertical alignment with the length of its vertical curve
// (0 without a curve; the sign is ignored).
struct VerticeAlzadoComprobacion {
  int linea = 0;
  double pk = 0;
  double cota = 0;
  double longitudCurva = 0;
};

// Findings on a plan. Each element (point j to point j+1) is computed from
// point j with a curvature running linearly from that of the element before
// (1/R of point j, 0 when R is 0) to that of the element after for a
// clothoid, constant 1/R for an arc and 0 for a straight. Reported at the line
// of point j+1:
//   "el Pk <pk> no es mayor que el anterior" (chainages must increase; an
//     equal chainage is a zero-length element, closed by the next check);
//   "el elemento que acaba en el Pk <pk> no cierra con el punto siguiente
//     (<d> m)" when it ends more than 0.010 m away;
//   "el acimut no es continuo en el Pk <pk> (<a> g)" when its end azimuth
//     differs from the next element's start azimuth (or from the azimuth
//     given at the last point) by more than 0.010 gon;
//   "la clotoide que acaba en el Pk <pk> no cumple A² = R·L" when its length
//     differs from A²·|1/R_end - 1/R_start| by more than 0.010 m;
//   "el elemento que acaba en el Pk <pk> no se puede calcular" when its
//     values are out of any sensible range (a radius of 1e-320).
// <pk> has three decimals, <d> three and <a> four. `fichero` is named as
// given.
std::vector<std::string> CompruebaPlanta(std::string_view fichero, const std::vector<PuntoPlantaComprobacion>& puntos);

// Findings on a vertical alignment, each at the line of its vertex:
//   "el Pk <pk> no es mayor que el anterior";
//   "la curva vertical del Pk <pk> se solapa con la siguiente" when it
//     reaches into the next vertex's curve;
//   "la curva vertical del Pk <pk> pasa del vértice siguiente" or "... pasa
//     del vértice anterior" when it reaches past a neighbouring vertex;
// each by more than 0.001 m. Curves at the first and last vertex are not
// looked at (those points are the ends of the alignment).
std::vector<std::string> CompruebaAlzado(std::string_view fichero,
                                         const std::vector<VerticeAlzadoComprobacion>& vertices);

// Where an element of the plan ends: travelled `longitud` metres from (x, y)
// with start azimuth `azimut` (gon) and a curvature (1/m, positive to the
// right) running linearly from curvaturaInicio to curvaturaFin.
struct PosicionEjePlanta {
  double x = 0;
  double y = 0;
  double azimut = 0;  // gon, in [0, 400)
};
PosicionEjePlanta RecorreElemento(double x, double y, double azimut, double longitud, double curvaturaInicio,
                                  double curvaturaFin);

}  // namespace velorin
