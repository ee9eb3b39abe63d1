// Design values at a chainage and the projection of a point on the plan, for
// the tamping export.

#include <cmath>
#include <optional>
#include <vector>

#include "core/shell/numeros.h"
#include "core/tamping/bateadora.h"

namespace velorin {
namespace {

// The plan geometry works with this value of pi; the azimuth between two
// points with the longer one. The difference shows in the last decimals the
// machine's other software writes, so both are kept.
constexpr double kPiPlanta = 3.141592654;
constexpr double kPiAzimut = 3.14159265358979;
// Radians to gon along a clothoid.
constexpr double kRadianGonClotoide = 636620.0 / 10000.0;

// Reduces an azimuth in gon to the 0 to 400 range. std::fmod keeps the sign of its first argument,
// so a negative remainder is moved up by one turn. For example, -30 becomes 370 and 830 becomes
// 30.
double Normaliza(double azimut) {
  double a = std::fmod(azimut, 400.0);
  if (a < 0) {
    a += 400.0;
  }
  return a;
}

// These take gon and use the plan value of pi. Azimuths run clockwise from +Y, as AzimutDosPuntos
// computes them. So Seno gives the X component of a direction and Coseno gives the Y component.
double Seno(double gon) { return std::sin(gon * kPiPlanta / 200.0); }
double Coseno(double gon) { return std::cos(gon * kPiPlanta / 200.0); }

// Scans the list in order and returns the first element whose closed range [desde, hasta] holds
// pk. Where two stretches share a boundary Pk, the earlier one wins. An empty list or an uncovered
// pk gives nullptr. The pointer stays valid only while the vector is unchanged.
template <class T, class Rango>
const T* Primero(const std::vector<T>& lista, double pk, Rango rango) {
  for (const T& e : lista) {
    const auto [desde, hasta] = rango(e);
    if (desde <= pk && pk <= hasta) {
      return &e;
    }
  }
  return nullptr;
}

std::optional<Proyeccion> EnRecta(const Planta_Bateadora& e, double x, double y) {
  // The four cardinal directions come straight from the coordinates; any
  // other from the line through the start and end points.
  const bool cardinal = e.Azimut == 0 || e.Azimut == 100 || e.Azimut == 200 || e.Azimut == 300;
  // (ux, uy) is the unit vector of travel. Azimuth 100 is +X and 0 is +Y.
  double ux = 0;
  double uy = 0;
  if (cardinal) {
    ux = e.Azimut == 100 ? 1 : (e.Azimut == 300 ? -1 : 0);
    uy = e.Azimut == 0 ? 1 : (e.Azimut == 200 ? -1 : 0);
  } else {
    const double largo = std::hypot(e.Xfin - e.Xini, e.Yfin - e.Yini);
    if (largo == 0) {
      return std::nullopt;
    }
    ux = (e.Xfin - e.Xini) / largo;
    uy = (e.Yfin - e.Yini) / largo;
  }
  // t is the signed distance from the start to the foot of the perpendicular. desplazamiento is
  // the cross product of the point's offset with the direction, so it is positive on the right of
  // travel. Heading north (0,1), a point one unit east gives +1.
  const double t = (x - e.Xini) * ux + (y - e.Yini) * uy;
  const double fx = e.Xini + t * ux;
  const double fy = e.Yini + t * uy;
  const double desplazamiento = (x - e.Xini) * uy - (y - e.Yini) * ux;
  // The two distances are unsigned. They add up to the element's length only when the foot lies
  // between the ends. With length 100 and the foot 10 before the start, they give 10 + 110 = 120,
  // so the point is rejected. The negated comparison also rejects NaN.
  const double alInicio = std::hypot(fx - e.Xini, fy - e.Yini);
  const double alFin = std::hypot(fx - e.Xfin, fy - e.Yfin);
  const double tolerancia = cardinal ? 0.0001 : 0.001;
  if (!(std::fabs(alInicio + alFin - (e.PkFin - e.PkIni)) < tolerancia)) {
    return std::nullopt;
  }
  return Proyeccion{e.PkIni + alInicio, fx, fy, desplazamiento};
}

std::optional<Proyeccion> EnCurva(const Planta_Bateadora& e, double x, double y) {
  const double radio = std::fabs(e.Radio);
  const double cuerda = std::hypot(e.Xfin - e.Xini, e.Yfin - e.Yini);
  if (radio == 0 || cuerda == 0 || cuerda > 2 * radio) {
    return std::nullopt;
  }
  // alfa is half the central angle, since chord = 2R·sin(alfa). It is also the angle between the
  // chord and the start tangent. Turning the chord azimuth by alfa and then 100 gon toward the
  // inside gives the direction from the start to the centre. The sign of Radio picks the side.
  const double alfa = std::asin(cuerda / (2 * radio)) * 200.0 / kPiPlanta;
  const double theta = AzimutDosPuntos(e.Xini, e.Yini, e.Xfin, e.Yfin);
  const bool derecha = e.Radio > 0;
  const double haciaCentro = derecha ? theta - alfa + 100 : theta + alfa - 100;
  const double cx = e.Xini + radio * Seno(haciaCentro);
  const double cy = e.Yini + radio * Coseno(haciaCentro);
  const double fiP = AzimutDosPuntos(cx, cy, x, y);
  const double fi0 = AzimutDosPuntos(cx, cy, e.Xini, e.Yini);
  const double fi1 = AzimutDosPuntos(cx, cy, e.Xfin, e.Yfin);
  // The sweeps are from the start to the point and from the point to the end, taken in the
  // direction of travel. For a point outside the arc they sum to nearly a full turn. With R 100
  // and an arc of 50, a point 10 beyond the end gives about 60 + 618, so it is rejected.
  const double barrido1 = Normaliza(derecha ? fiP - fi0 : fi0 - fiP);
  const double barrido2 = Normaliza(derecha ? fi1 - fiP : fiP - fi1);
  const double a1 = radio * barrido1 * kPiPlanta / 200.0;
  const double a2 = radio * barrido2 * kPiPlanta / 200.0;
  if (!(std::fabs(a1 + a2 - (e.PkFin - e.PkIni)) < 0.01)) {
    return std::nullopt;
  }
  // The foot lies on the circle along the point's radial. The offset sign matches EnRecta: for a
  // positive radius, points nearer the centre than R come out positive.
  const double alCentro = std::hypot(x - cx, y - cy);
  return Proyeccion{e.PkIni + a1, cx + radio * Seno(fiP), cy + radio * Coseno(fiP),
                    derecha ? radio - alCentro : alCentro - radio};
}

std::optional<Proyeccion> EnClotoide(const Planta_Bateadora& e, double x, double y) {
  const double radio = std::fabs(e.Radio);
  if (radio == 0 || e.Parametro == 0) {
    return std::nullopt;
  }
  // An entry clothoid is traced from its start, an exit clothoid backwards
  // from its end, so that the series always start where the radius is
  // infinite.
  const bool entrada = e.RadioIni == 0;
  const double ox = entrada ? e.Xini : e.Xfin;
  const double oy = entrada ? e.Yini : e.Yfin;
  double azOrigen = entrada ? e.Azimut : e.AzimutSalida + 200;
  if (azOrigen > 400) {
    azOrigen -= 400;
  }
  // Tracing an exit clothoid backwards mirrors its bending, so the same sign of Radio turns the
  // other way.
  const double signo = (entrada ? e.Radio >= 0 : e.Radio < 0) ? 1.0 : -1.0;
  const double a2 = e.Parametro * e.Parametro;
  // The total length from the infinite-radius end is A²/R. t = 2A² is the divisor in the series
  // below.
  const double longitud = a2 / radio;
  const double t = 2 * a2;

  double inferior = 0.001;
  double superior = longitud;
  double s = longitud;
  double angulo = 200;  // the first trial counts as beyond the point
  double qx = 0;
  double qy = 0;
  double tangente = 0;
  bool hallado = false;
  // This is a bisection on the arc length s. The trial point q is built from the series (u along
  // the origin tangent, v across it). An angle above 100 gon between the tangent at q and the line
  // to the point means the point lies behind q, so the upper bound shrinks. The search stops at
  // 100 ± 0.00001 gon or after 100 trials.
  for (int prueba = 0; prueba < 100 && !hallado; ++prueba) {
    if (angulo > 100) {
      superior = s;
      s = (inferior + s) / 2;
    } else {
      inferior = s;
      s = (s + superior) / 2;
    }
    const double u = s - std::pow(s, 5) / (10 * t * t) + std::pow(s, 9) / (216 * std::pow(t, 4)) -
                     std::pow(s, 13) / (9360 * std::pow(t, 6));
    const double v = std::pow(s, 3) / (3 * t) - std::pow(s, 7) / (42 * std::pow(t, 3)) +
                     std::pow(s, 11) / (1320 * std::pow(t, 5)) - std::pow(s, 15) / (75600 * std::pow(t, 7));
    // tau = s²/(2A²) radians, converted to gon, is the tangent's turn from the origin.
    const double tau = s * s / t * kRadianGonClotoide;
    const double direccion = azOrigen + signo * std::atan(v / u) * 200.0 / kPiPlanta;
    const double distancia = std::hypot(u, v);
    qx = ox + distancia * Seno(direccion);
    qy = oy + distancia * Coseno(direccion);
    tangente = Normaliza(azOrigen + signo * tau);
    angulo = AnguloEntreAzimutes(tangente, AzimutDosPuntos(qx, qy, x, y));
    hallado = std::fabs(angulo - 100) <= 0.00001;
  }
  if (!hallado) {
    return std::nullopt;
  }
  const double hacia = AzimutDosPuntos(qx, qy, x, y);
  // For an exit the tangent points against travel, so the right of travel is at -100 instead of
  // +100. The point counts as right when its direction lies within 1 gon of that normal.
  const double derecha = Normaliza(tangente + (entrada ? 100 : -100));
  const double distancia = std::hypot(x - qx, y - qy);
  const double desplazamiento = AnguloEntreAzimutes(hacia, derecha) <= 1 ? distancia : -distancia;
  // The Pk is counted forward from the start for an entry and back from the end for an exit. All
  // four values are rounded to 4 decimals.
  return Proyeccion{Redondea(entrada ? e.PkIni + s : e.PkFin - s, 4), Redondea(qx, 4), Redondea(qy, 4),
                    Redondea(desplazamiento, 4)};
}

}  // namespace

// Gives gon clockwise from +Y. Axis-aligned directions are returned exactly, and coincident points
// give 0. For example, dx 1 and dy -1 gives atan(-1) = -50, plus 200, which is 150. dx -1 and dy 1
// gives -50 + 400 = 350.
double AzimutDosPuntos(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  if (dx == 0) {
    return dy < 0 ? 200 : 0;
  }
  if (dy == 0) {
    return dx > 0 ? 100 : 300;
  }
  double a = std::atan(dx / dy) * 200.0 / kPiAzimut;
  if (dy < 0) {
    a += 200;
  } else if (dx < 0) {
    a += 400;
  }
  return a;
}

// Returns the smaller angle between two azimuths, from 0 to 200. For 10 and 390 the difference is
// 380, so the result is 400 - 380 = 20.
double AnguloEntreAzimutes(double a, double b) {
  const double d = Normaliza(std::fabs(a - b));
  return d > 200 ? 400 - d : d;
}

std::optional<double> CotaEnPk(const std::vector<Alzado_Bateadora>& alzado, double pk) {
  const Alzado_Bateadora* a =
      Primero(alzado, pk, [](const Alzado_Bateadora& e) { return std::pair(e.PkIni, e.PkFin); });
  if (a == nullptr) {
    return std::nullopt;
  }
  // Any stretch that is not a vertical curve is straight, and a zero-length one gives its vertex
  // elevation. On a VT the parabola is measured from the start before the vertex and back from the
  // end after it. The back form has slope PendienteFin at the end. KV carries the sign of the
  // grade change.
  if (a->Tipo != "VT") {
    return a->Cota + a->PendienteIni * (a->PkFin == a->PkIni ? 0.0 : pk - a->PkIni);
  }
  if (pk < a->PKVtx) {
    const double s = pk - a->PkIni;
    return a->Cota + a->PendienteIni * s + s * s / (2 * a->KV);
  }
  const double t = a->PkFin - pk;
  return a->CotaFin - a->PendienteFin * t + t * t / (2 * a->KV);
}

std::optional<double> PeralteEnPk(const std::vector<Peraltes_Bateadora>& peraltes, double pk) {
  const Peraltes_Bateadora* p =
      Primero(peraltes, pk, [](const Peraltes_Bateadora& e) { return std::pair(e.PkInicio, e.PkFin); });
  if (p == nullptr) {
    return std::nullopt;
  }
  // This interpolates linearly between the ends. For example, a stretch from Pk 100 to 200 with
  // values 0 and 100 gives 50 at Pk 150. A zero-length stretch gives its start value.
  if (p->PkFin == p->PkInicio) {
    return p->PeralteIni;
  }
  return p->PeralteIni + (pk - p->PkInicio) * (p->PeralteFin - p->PeralteIni) / (p->PkFin - p->PkInicio);
}

std::optional<double> RadioEnPk(const std::vector<Planta_Bateadora>& planta, double pk) {
  const Planta_Bateadora* e =
      Primero(planta, pk, [](const Planta_Bateadora& el) { return std::pair(el.PkIni, el.PkFin); });
  if (e == nullptr) {
    return std::nullopt;
  }
  // Straights and any unrecognised type give 0, which stands for no curvature.
  if (e->Tipo == "CUR") {
    return e->Radio;
  }
  if (e->Tipo != "CLOT") {
    return 0.0;
  }
  // The curvature, not the radius, grows linearly along a clothoid.
  const auto curvatura = [](double radio) { return radio == 0 ? 0.0 : 1.0 / radio; };
  const double k0 = curvatura(e->RadioIni);
  const double k1 = curvatura(e->RadioFin);
  // A radius of 0 at either end counts as zero curvature. For RadioIni 0 and RadioFin 400 over 100
  // m, the midpoint gives k = 1/800, so the radius is 800.
  const double k = e->PkFin == e->PkIni ? k1 : k0 + (pk - e->PkIni) * (k1 - k0) / (e->PkFin - e->PkIni);
  return k == 0 ? 0.0 : 1.0 / k;
}

std::optional<Proyeccion> ProyectaEnElemento(const Planta_Bateadora& elemento, double x, double y) {
  std::optional<Proyeccion> p;
  if (elemento.Tipo == "RECTA") {
    p = EnRecta(elemento, x, y);
  } else if (elemento.Tipo == "CUR") {
    p = EnCurva(elemento, x, y);
  } else if (elemento.Tipo == "CLOT") {
    p = EnClotoide(elemento, x, y);
  }
  // An unknown Tipo gives nullopt. A projection whose Pk falls outside the element's own range is
  // dropped, since the clothoid search can return such a Pk.
  if (p && !(elemento.PkIni <= p->Pk && p->Pk <= elemento.PkFin)) {
    return std::nullopt;
  }
  return p;
}

// Keeps the candidate with the smallest absolute offset. Strict < keeps the earlier element on a
// tie. Offsets of 10000000 or more are never chosen.
std::optional<Proyeccion> ProyectaPunto(const std::vector<Planta_Bateadora>& planta, double x, double y) {
  std::optional<Proyeccion> mejor;
  double cota = 10000000;
  for (const Planta_Bateadora& e : planta) {
    const auto p = ProyectaEnElemento(e, x, y);
    if (p && std::fabs(p->Desplazamiento) < cota) {
      cota = std::fabs(p->Desplazamiento);
      mejor = p;
    }
  }
  return mejor;
}

}  // namespace velorin
