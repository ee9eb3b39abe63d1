/*
 * Plan, profile and cross-section geometry over model objects, with angles in gon (400 to a
 * circle). TiposPlantaClip types each plan element from the radius and parameter of the point
 * after it. ResuelveClotoides turns a generic clothoid into an entry or exit one, LongitudesPlanta
 * sets lengths, and PreparaPlantaAcu frames clothoids, adds zero-length tangents and cuts arcs
 * over a half circle. Profiles are filled by CompletaAlzado, then TangentesAlzado sets the tangent
 * points that CotaRasante reads. Sections find or interpolate the axis, insert it, and turn each
 * side into stretches and an optional slope; failures throw ErrorGeometria with the chainage and
 * index.
 */
#include "core/road/geometria.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "core/shell/numeros.h"

namespace velorin {

namespace {

// Tolerance over 200 gon before an arc is cut: 200·L/(π·R) of an arc of
// exactly half a circle comes out a few ulps over 200.
constexpr double kMargenSemicirculo = 1e-9;

// The most turns an arc of a plan may make.
constexpr int kMaxVueltasArco = 100;

[[noreturn]] void DivisionPorCero(double pk, std::size_t indice, std::string_view causa) {
  throw ErrorGeometria("división por cero en el Pk " + TextoPk(pk) + ": " + std::string(causa), pk, indice);
}

// An absent value and a zero both count as not given.
bool NoNulo(const std::optional<double>& v) { return v.has_value() && *v != 0; }

double AnguloCentralEn(double longitud, double radio, double pk, std::size_t indice) {
  if (radio == 0) {
    DivisionPorCero(pk, indice, "un arco con radio 0");
  }
  // Example: a length of 157.08 on a radius of 100 is a quarter circle, 100 gon; the sign of the
  // radius is dropped.
  return std::fabs(200.0 * longitud / (std::numbers::pi * radio));
}

// A zero-length element standing at the point of `origen`.
ObjetoPlanta Auxiliar(TipoPlanta tipo, const ObjetoPlanta& origen, std::optional<double> azimut, double radio) {
  // Only the chainage, X, Y, azimuth and radius are set; the other fields keep their defaults.
  ObjetoPlanta o;
  o.tipo = tipo;
  o.pk = origen.pk;
  o.x = origen.x;
  o.y = origen.y;
  o.azimut = azimut;
  o.radio = radio;
  o.auxiliar = true;
  return o;
}

// Entry and exit clothoids framed by S0, C, S1; the scan resumes after S1.
void EnmarcaClotoides(std::vector<ObjetoPlanta>& l) {
  // An entry clothoid becomes S0, clothoid, C, S1, with C on the next element's radius. An exit
  // clothoid becomes S0, C, clothoid, S1, with C on its own radius and azimuth. S0 carries the
  // clothoid's azimuth, and S1 the next element's azimuth, or none at the end.
  std::size_t i = 0;
  while (i < l.size()) {
    const TipoPlanta tipo = l[i].tipo;
    if (tipo != TipoPlanta::Clote && tipo != TipoPlanta::Clots) {
      ++i;
      continue;
    }
    const ObjetoPlanta clot = l[i];
    // Everything taken from the next element is read here, before the inserts move it.
    const ObjetoPlanta* sig = i + 1 < l.size() ? &l[i + 1] : nullptr;
    const ObjetoPlanta s1 = Auxiliar(TipoPlanta::Recta, clot, sig ? sig->azimut : std::nullopt, 0);
    const ObjetoPlanta s0 = Auxiliar(TipoPlanta::Recta, clot, clot.azimut, 0);
    if (tipo == TipoPlanta::Clote) {
      const ObjetoPlanta c = Auxiliar(TipoPlanta::Curva, clot, std::nullopt, sig ? sig->radio : 0);
      l.insert(l.begin() + static_cast<std::ptrdiff_t>(i) + 1, {c, s1});
      l.insert(l.begin() + static_cast<std::ptrdiff_t>(i), s0);
    } else {
      const ObjetoPlanta c = Auxiliar(TipoPlanta::Curva, clot, clot.azimut, clot.radio);
      l.insert(l.begin() + static_cast<std::ptrdiff_t>(i) + 1, s1);
      l.insert(l.begin() + static_cast<std::ptrdiff_t>(i), {s0, c});
    }
    // The four elements now sit at i to i+3, so the scan goes on after S1.
    i += 4;
  }
}

// A zero-length straight before every arc that follows a straight or an arc.
void TangentesAntesDeArcos(std::vector<ObjetoPlanta>& l) {
  const auto inserta = [&l](std::size_t i) {
    l.insert(l.begin() + static_cast<std::ptrdiff_t>(i), Auxiliar(TipoPlanta::Recta, l[i], l[i].azimut, 0));
  };
  for (std::size_t i = 1; i < l.size(); ++i) {
    if (l[i - 1].tipo == TipoPlanta::Recta && l[i].tipo == TipoPlanta::Curva) {
      inserta(i);
      // Steps over the inserted straight, so the next test sees it as the previous element and
      // cannot insert a second straight before the same arc.
      ++i;
    }
    if (l[i - 1].tipo == TipoPlanta::Curva && l[i].tipo == TipoPlanta::Curva) {
      inserta(i);
      ++i;
    }
  }
}

}  // namespace

std::string TextoPk(double pk) { return FormatoNum(pk, 3, 0); }

std::string_view TextoTipoPlanta(TipoPlanta tipo) {
  switch (tipo) {
    case TipoPlanta::Recta:
      return "RECTA";
    case TipoPlanta::Curva:
      return "CURVA";
    case TipoPlanta::Clote:
      return "CLOTE";
    case TipoPlanta::Clots:
      return "CLOTS";
    case TipoPlanta::Clot:
      return "CLOT";
    case TipoPlanta::Ninguno:
      break;
  }
  return "";
}

TipoPlanta TipoPlantaDeTexto(std::string_view tipo) {
  // Only an exact, case-sensitive match gives a type; any other text gives Ninguno.
  for (TipoPlanta t : {TipoPlanta::Recta, TipoPlanta::Curva, TipoPlanta::Clote, TipoPlanta::Clots, TipoPlanta::Clot}) {
    if (TextoTipoPlanta(t) == tipo) {
      return t;
    }
  }
  return TipoPlanta::Ninguno;
}

// The element from point i to point i+1 is typed by the radius R and parameter A of point i+1.
// Both 0 make a straight, A 0 an arc, both nonzero an entry clothoid, and R 0 alone an exit
// clothoid, which keeps its own radius.
std::vector<ObjetoPlanta> TiposPlantaClip(std::vector<ObjetoPlanta> lista) {
  for (std::size_t i = 0; i + 1 < lista.size(); ++i) {
    ObjetoPlanta& o = lista[i];
    const double r = lista[i + 1].radio;
    const double a = lista[i + 1].parametro;
    if (r == 0 && a == 0) {
      o.tipo = TipoPlanta::Recta;
      o.radio = 0;
      o.parametro = 0;
    } else if (a == 0) {
      o.tipo = TipoPlanta::Curva;
      o.radio = r;
      o.parametro = a;
    } else if (r != 0) {
      o.tipo = TipoPlanta::Clote;
      o.radio = r;
      o.parametro = a;
    } else {
      o.tipo = TipoPlanta::Clots;
      o.parametro = a;
    }
  }
  // The last point ends the plan and has no element of its own.
  if (!lista.empty()) {
    lista.back().tipo = TipoPlanta::Ninguno;
  }
  return lista;
}

std::vector<ObjetoPlanta> ResuelveClotoides(std::vector<ObjetoPlanta> lista) {
  const std::size_t n = lista.size();
  if (n < 2) {
    return lista;
  }
  // At the ends only a neighbouring arc decides: a first clothoid before an arc enters it and a
  // last one after an arc leaves it, each taking the arc's radius.
  if (lista[0].tipo == TipoPlanta::Clot && lista[1].tipo == TipoPlanta::Curva) {
    lista[0].tipo = TipoPlanta::Clote;
    lista[0].radio = lista[1].radio;
  }
  if (lista[n - 1].tipo == TipoPlanta::Clot && lista[n - 2].tipo == TipoPlanta::Curva) {
    lista[n - 1].tipo = TipoPlanta::Clots;
    lista[n - 1].radio = lista[n - 2].radio;
  }
  // The rules run in order and a later one overrides an earlier one; a clothoid that none of them
  // fits stays generic with its own radius. The previous element may already have been resolved on
  // the step before, so a clothoid after a resolved one counts as entry.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    ObjetoPlanta& o = lista[i];
    if (o.tipo != TipoPlanta::Clot) {
      continue;
    }
    const ObjetoPlanta& ant = lista[i - 1];
    const ObjetoPlanta& sig = lista[i + 1];
    const bool antCurva = ant.tipo == TipoPlanta::Curva;
    const bool sigCurva = sig.tipo == TipoPlanta::Curva;
    TipoPlanta tipo = TipoPlanta::Clot;
    double radio = o.radio;
    if (ant.tipo == TipoPlanta::Recta || ant.tipo == TipoPlanta::Clote || ant.tipo == TipoPlanta::Clots) {
      tipo = TipoPlanta::Clote;
    }
    if (antCurva && ant.radio == o.radio && !sigCurva) {
      tipo = TipoPlanta::Clots;
    }
    if (sigCurva && sig.radio == o.radio && !antCurva) {
      tipo = TipoPlanta::Clote;
    }
    if (antCurva && sigCurva) {
      // Between two arcs the clothoid enters the second arc when the radii share a sign and the
      // first is larger; otherwise it leaves the first arc. Example: 500 then 200 gives an entry
      // on 200, while 200 then 500, or 500 then -200, gives an exit on the previous radius.
      if (std::fabs(ant.radio) > std::fabs(sig.radio) && ant.radio * sig.radio >= 0) {
        tipo = TipoPlanta::Clote;
        radio = sig.radio;
      } else {
        tipo = TipoPlanta::Clots;
        radio = ant.radio;
      }
    }
    o.tipo = tipo;
    o.radio = radio;
  }
  return lista;
}

std::vector<ObjetoPlanta> LongitudesPlanta(std::vector<ObjetoPlanta> lista) {
  for (std::size_t i = 0; i + 1 < lista.size(); ++i) {
    // Each length is the chainage step to the next element, rounded to 5 places; the last element
    // keeps its length.
    lista[i].longitud = Redondea(lista[i + 1].pk - lista[i].pk, 5);
  }
  return lista;
}

namespace {

// Arcs over half a circle cut into pieces of at most 200 gon.
void ParteArcosGrandes(std::vector<ObjetoPlanta>& l) {
  for (std::size_t i = 0; i < l.size(); ++i) {
    const ObjetoPlanta arco = l[i];
    // Zero-length arcs are skipped before AnguloCentralEn could be asked to divide.
    if (arco.tipo != TipoPlanta::Curva || arco.longitud == 0) {
      continue;
    }
    const double f = AnguloCentralEn(arco.longitud, arco.radio, arco.pk, i);
    if (f <= 200 + kMargenSemicirculo) {
      continue;
    }
    // A loop ramp may turn more than once; a hundred turns is a mistyped
    // radius or chainage, not a road, and would make millions of pieces.
    if (f > kMaxVueltasArco * 400) {
      // The limit is 100 turns of 400 gon, that is 40000 gon.
      throw ErrorGeometria("el arco del Pk " + TextoPk(arco.pk) + " gira más de " +
                               TextoEntero(static_cast<long long>(kMaxVueltasArco)) + " vueltas (radio " +
                               TextoNumeroSinBlanco(arco.radio) + ", longitud " + TextoNumeroSinBlanco(arco.longitud) +
                               ")",
                           arco.pk, i);
    }
    // The smallest count of at least 2 that keeps each piece within 200 gon. Example: 450 gon
    // gives 3 pieces of 150.
    int piezas = 2;
    while (f / piezas > 200 + kMargenSemicirculo) {
      ++piezas;
    }
    const double pieza = arco.longitud / piezas;
    // A negative radius turns the azimuth the other way.
    const double giro = arco.radio > 0 ? f : -f;
    std::vector<ObjetoPlanta> partes;
    // The original arc stays as the first piece, with its own point and azimuth; the later pieces
    // have no coordinates or azimuth.
    partes.push_back(arco);
    partes.back().longitud = pieza;
    for (int j = 1; j < piezas; ++j) {
      ObjetoPlanta recta;
      recta.tipo = TipoPlanta::Recta;
      recta.pk = arco.pk + j * pieza;
      if (arco.azimut) {
        // The straight after piece j has the azimuth reached after j of the pieces' turns.
        recta.azimut = NormalizaAzimut(*arco.azimut + giro * j / piezas);
      }
      recta.auxiliar = true;
      partes.push_back(recta);
      ObjetoPlanta resto;
      resto.tipo = TipoPlanta::Curva;
      resto.pk = recta.pk;
      resto.radio = arco.radio;
      resto.longitud = pieza;
      resto.auxiliar = true;
      partes.push_back(resto);
    }
    l.erase(l.begin() + static_cast<std::ptrdiff_t>(i));
    // The loop goes on at the first inserted straight, and the pieces, each within 200 gon, are
    // passed over.
    l.insert(l.begin() + static_cast<std::ptrdiff_t>(i), partes.begin(), partes.end());
  }
}

}  // namespace

std::vector<ObjetoPlanta> PreparaPlantaAcu(std::vector<ObjetoPlanta> lista) {
  // The order matters: the tangent pass sees the arcs and straights added by the framing, and the
  // cut sees all of them.
  EnmarcaClotoides(lista);
  TangentesAntesDeArcos(lista);
  ParteArcosGrandes(lista);
  return lista;
}

double NormalizaAzimut(double azimut) {
  // fmod keeps the sign of its first operand, so negative values are moved up by 400; for example,
  // -50 gives 350.
  double b = std::fmod(azimut, 400.0);
  if (b < 0) {
    b += 400.0;
  }
  // -1e-17 + 400 rounds to 400.
  return b >= 400.0 ? 0.0 : b;
}

double AzimutMedio(double angulo, double azimut) { return NormalizaAzimut(azimut + angulo / 2); }

double AnguloCentral(double longitud, double radio, double pk) { return AnguloCentralEn(longitud, radio, pk, 0); }

// ---------------------------------------------------------------------------
// Vertical alignment

std::string_view TextoTipoAlzado(TipoAlzado tipo) {
  switch (tipo) {
    case TipoAlzado::Vertex:
      return "VERTEX";
    case TipoAlzado::Pv:
      return "PV";
    case TipoAlzado::Ninguno:
      break;
  }
  return "";
}

namespace {

// Grade from vertex i to vertex j, R(Δz/Δk, 7).
double Pendiente(const std::vector<ObjetoAlzado>& l, std::size_t i, std::size_t j) {
  const double dk = l[j].pk - l[i].pk;
  if (dk == 0) {
    DivisionPorCero(l[j].pk, j, "dos puntos con el mismo Pk");
  }
  // Example: from chainage 0 at 100 to chainage 250 at 103 gives 0.012.
  return Redondea((l[j].cota - l[i].cota) / dk, 7);
}

// Elevation of a point given by the grade arriving at it.
void CotaDesdePendiente(std::vector<ObjetoAlzado>& l, std::size_t i) {
  // Needs a given grade and a previous point whose elevation is already set; the elevation is
  // rounded to 5 places.
  const double g = *l[i].pendienteDada;
  l[i].cota = Redondea(l[i - 1].cota + (l[i].pk - l[i - 1].pk) * g, 5);
  l[i].pendienteIn = g;
}

void CompletaVertice(std::vector<ObjetoAlzado>& l, std::size_t i) {
  ObjetoAlzado& o = l[i];
  const double gin = Pendiente(l, i - 1, i);
  // A next point given by grade has no elevation yet, so its given grade is used instead of a
  // computed one.
  const double gout = l[i + 1].pendienteDada ? Redondea(*l[i + 1].pendienteDada, 7) : Pendiente(l, i, i + 1);
  const double dg = gout - gin;
  const auto cociente = [&](double v) {
    if (dg == 0) {
      DivisionPorCero(o.pk, i, "las pendientes de entrada y salida son iguales");
    }
    return v / dg;
  };
  o.tipo = TipoAlzado::Vertex;
  o.pendienteOut = gout;
  // Later sources win: a length is overridden by a tangent, a tangent by a sagitta, and all of
  // them by a Kv.
  double longitud = 0;
  if (NoNulo(o.longitudDada)) {
    longitud = std::fabs(Redondea(*o.longitudDada, 5));
  }
  if (NoNulo(o.tangente)) {
    longitud = std::fabs(Redondea(2 * *o.tangente, 5));
  }
  if (NoNulo(o.flecha)) {
    longitud = std::fabs(Redondea(cociente(8 * *o.flecha), 5));
  }
  if (NoNulo(o.kv)) {
    // A Kv gives the length as |Kv·Δg|.
    longitud = Redondea(std::fabs(*o.kv * dg), 5);
  }
  o.longitud = longitud;
  if (!NoNulo(o.kv)) {
    // Without a Kv, one is derived from the length, with its sign. Example: gin 0.02, gout -0.01
    // and tangent 60 give a length of 120 and a Kv of -4000.
    o.kv = Redondea(cociente(longitud), 5);
  }
}

}  // namespace

std::vector<ObjetoAlzado> CompletaAlzado(std::vector<ObjetoAlzado> lista) {
  const std::size_t n = lista.size();
  if (n == 0) {
    return lista;
  }
  // The first point must carry its own elevation, since a grade has nowhere to start from.
  if (lista[0].pendienteDada) {
    throw ErrorGeometria("el primer punto del alzado no tiene cota (Pk " + TextoPk(lista[0].pk) + ")", lista[0].pk, 0);
  }
  // Interior points only. Each point's elevation or incoming grade is settled before
  // CompletaVertice reads it, and a point becomes a vertex when any of its four curve values is
  // nonzero.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    ObjetoAlzado& o = lista[i];
    if (o.pendienteDada) {
      CotaDesdePendiente(lista, i);
    } else {
      o.pendienteIn = Pendiente(lista, i - 1, i);
    }
    if (NoNulo(o.longitudDada) || NoNulo(o.tangente) || NoNulo(o.flecha) || NoNulo(o.kv)) {
      CompletaVertice(lista, i);
    } else {
      o.tipo = TipoAlzado::Pv;
    }
  }
  // A single point skips this block and keeps its type.
  if (n >= 2) {
    ObjetoAlzado& ultimo = lista[n - 1];
    const ObjetoAlzado& ant = lista[n - 2];
    // The last point is never a vertex. Its incoming grade comes from its given grade, from the
    // exit grade of a vertex before it, or from the two points.
    if (ultimo.pendienteDada) {
      CotaDesdePendiente(lista, n - 1);
    } else if (ant.tipo == TipoAlzado::Vertex) {
      ultimo.pendienteIn = ant.pendienteOut;
    } else {
      ultimo.pendienteIn = Pendiente(lista, n - 2, n - 1);
    }
    ultimo.pendienteOut = ultimo.pendienteIn;
    ultimo.tipo = TipoAlzado::Pv;
  }
  return lista;
}

std::vector<ObjetoAlzado> TangentesAlzado(std::vector<ObjetoAlzado> lista) {
  const std::size_t n = lista.size();
  if (n == 0) {
    return lista;
  }
  // Vertex tangent points lie at pk ± L/2, rounded to 5 places, with elevations along the incoming
  // and outgoing grades; a PV starts at its own point. Example: pk 1000 at elevation 50, L 150 and
  // grades 0.02 and -0.01 give 925 at 48.5 and 1075 at 49.25.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    ObjetoAlzado& o = lista[i];
    if (o.tipo == TipoAlzado::Vertex) {
      o.puntoInicio = Redondea(o.pk - o.longitud / 2, 5);
      o.puntoFinal = Redondea(o.pk + o.longitud / 2, 5);
      o.puntoInicioCota = o.cota - (o.pk - o.puntoInicio) * o.pendienteIn.value_or(0);
      o.puntoFinalCota = o.cota + (o.puntoFinal - o.pk) * o.pendienteOut.value_or(0);
    } else {
      o.puntoInicio = o.pk;
      o.puntoInicioCota = o.cota;
    }
  }
  ObjetoAlzado& primero = lista[0];
  primero.puntoInicio = primero.puntoFinal = primero.pk;
  primero.puntoInicioCota = primero.puntoFinalCota = primero.cota;
  if (n >= 2) {
    ObjetoAlzado& ultimo = lista[n - 1];
    const ObjetoAlzado& ant = lista[n - 2];
    ultimo.puntoFinal = ultimo.pk;
    ultimo.puntoFinalCota = ultimo.cota;
    // After a PV, the last point's stretch shrinks to its own chainage; after a vertex, it starts
    // at that vertex's exit point.
    if (ant.tipo == TipoAlzado::Pv) {
      ultimo.puntoInicio = ultimo.pk;
      ultimo.puntoInicioCota = ultimo.cota;
    } else {
      ultimo.puntoInicio = ant.puntoFinal;
      ultimo.puntoInicioCota = ant.puntoFinalCota;
    }
  }
  // This second pass is needed because a PV's end and outgoing grade come from the next object's
  // start, which must already be set.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    if (lista[i].tipo == TipoAlzado::Pv) {
      lista[i].puntoFinal = lista[i + 1].puntoInicio;
      lista[i].pendienteOut = lista[i + 1].pendienteIn;
      lista[i].puntoFinalCota = lista[i + 1].puntoInicioCota;
    }
  }
  return lista;
}

namespace {

// Elevation at k inside the stretch [puntoInicio, puntoFinal] of object o.
double CotaEnTramo(const ObjetoAlzado& o, double k) {
  // A PV reduced to one chainage returns its elevation without using any grade.
  if (o.tipo == TipoAlzado::Pv && k == o.puntoInicio && k == o.puntoFinal) {
    return o.puntoInicioCota;
  }
  const double gin = o.pendienteIn.value_or(0);
  const double gout = o.pendienteOut.value_or(0);
  // The parabola is measured from the entry tangent point. At x = 0 it gives the entry elevation,
  // and at x = L the vertex elevation plus gout·L/2, which is the exit elevation.
  if (NoNulo(o.kv) && o.longitud != 0) {
    const double x = k - o.puntoInicio;
    const double dg = gout - gin;
    // Equal grades make the parabola a straight grade: its x² term is 0.
    const double parabola = dg == 0 ? 0 : x * x / (2 * o.longitud / dg);
    return o.cota - gin * o.longitud / 2 + gin * x + parabola;
  }
  // Without a curve, the incoming grade applies before the vertex and the outgoing grade after it.
  return o.cota + (k - o.pk) * (k > o.pk ? gout : gin);
}

}  // namespace

double CotaRasante(const std::vector<ObjetoAlzado>& lista, double pk) {
  // Expects lists from TangentesAlzado. The first stretch or gap that holds the chainage wins, so
  // a chainage on a boundary takes the earlier object.
  for (std::size_t i = 0; i < lista.size(); ++i) {
    const ObjetoAlzado& o = lista[i];
    if (o.puntoInicio <= pk && pk <= o.puntoFinal) {
      return Redondea(CotaEnTramo(o, pk), 5);
    }
    // Between one object's end and the next one's start, the elevation runs on a straight grade
    // rounded to 7 places; a gap of zero length returns the end elevation.
    if (i + 1 < lista.size() && o.puntoFinal <= pk && pk <= lista[i + 1].puntoInicio) {
      const ObjetoAlzado& sig = lista[i + 1];
      const double dk = sig.puntoInicio - o.puntoFinal;
      if (dk == 0) {
        return Redondea(o.puntoFinalCota, 5);
      }
      const double g = Redondea((sig.puntoInicioCota - o.puntoFinalCota) / dk, 7);
      return Redondea(o.puntoFinalCota + (pk - o.puntoFinal) * g, 5);
    }
  }
  // A chainage outside every stretch and gap gives 0.
  return 0;
}

// ---------------------------------------------------------------------------
// Cross-sections

PosicionEje BuscaPosEje(const std::vector<PuntoSeccion>& puntos) {
  // Offsets are read from left to right. A point at 0 returns its position counted from 1, with
  // presente set; otherwise the result is the index of the first positive offset. Examples: -3,
  // -1, 0, 2 give 3 and true; -3, -1, 2 give 2 and false; all negative gives the count.
  for (std::size_t i = 0; i < puntos.size(); ++i) {
    if (puntos[i].distancia > 0) {
      return {i, false};
    }
    if (puntos[i].distancia == 0) {
      return {i + 1, true};
    }
  }
  return {puntos.size(), false};
}

namespace {

// Elevation at offset 0 on the line through points p-1 and p.
double CotaInterpolada(const std::vector<PuntoSeccion>& puntos, std::size_t p, double pk) {
  // Needs p to be at least 1; the slope is rounded to 7 places and the elevation to 5.
  const PuntoSeccion& a = puntos[p - 1];
  const PuntoSeccion& b = puntos[p];
  const double dd = b.distancia - a.distancia;
  if (dd == 0) {
    DivisionPorCero(pk, p, "dos puntos de la sección con la misma distancia al eje");
  }
  const double s = Redondea((b.cota - a.cota) / dd, 7);
  return Redondea(a.cota - a.distancia * s, 5);
}

}  // namespace

double CotaEjeSeccion(const std::vector<PuntoSeccion>& puntos, double pk) {
  if (puntos.empty()) {
    throw ErrorGeometria("la sección del Pk " + TextoPk(pk) + " no tiene puntos", pk, 0);
  }
  const PosicionEje pos = BuscaPosEje(puntos);
  if (pos.presente) {
    return puntos[pos.posicion - 1].cota;
  }
  // A position of 0 means the first point is already right of the axis, and the count means no
  // point is.
  if (pos.posicion == 0 || pos.posicion == puntos.size()) {
    throw ErrorGeometria("la sección del Pk " + TextoPk(pk) + " tiene todos sus puntos a un lado del eje", pk, 0);
  }
  return CotaInterpolada(puntos, pos.posicion, pk);
}

SeccionConEje CompletaEjeSeccion(std::vector<PuntoSeccion> puntos, double cotaEje, double pk) {
  // The inserted axis point carries `cotaEje` and an empty code.
  const PuntoSeccion eje{0, cotaEje, ""};
  const PosicionEje pos = BuscaPosEje(puntos);
  const auto en = [&puntos](std::size_t i) { return puntos.begin() + static_cast<std::ptrdiff_t>(i); };
  SeccionConEje r;
  if (pos.presente) {
    // An axis point already present is followed by the new axis and a copy of itself, so the list
    // reads original, axis, copy, and `r.eje` points at the new axis.
    PuntoSeccion copia = puntos[pos.posicion - 1];
    copia.distancia = 0;
    puntos.insert(en(pos.posicion), {eje, copia});
    r.eje = pos.posicion;
  } else if (pos.posicion == 0 || pos.posicion == puntos.size()) {
    puntos.insert(en(pos.posicion), eje);
    r.eje = pos.posicion;
  } else {
    const PuntoSeccion b{0, CotaInterpolada(puntos, pos.posicion, pk), ""};
    // Between two points, the interpolated point goes on both sides of the axis, which sits in the
    // middle; when all points, or none, lie on one side, the axis is put at that end.
    puntos.insert(en(pos.posicion), {b, eje, b});
    r.eje = pos.posicion + 1;
  }
  // From here on, offsets carry no side; the side comes from a point's place relative to `r.eje`.
  for (PuntoSeccion& p : puntos) {
    p.distancia = std::fabs(p.distancia);
  }
  r.puntos = std::move(puntos);
  return r;
}

namespace {

// The template of one side, walking outwards from the axis.
LadoPlantilla Lado(const SeccionConEje& seccion, bool derecho, bool taludes, ComparacionTalud comparacion) {
  const std::vector<PuntoSeccion>& p = seccion.puntos;
  // An axis index past the end gives an empty side.
  if (seccion.eje >= p.size()) {
    return {};
  }
  const double cotaEje = p[seccion.eje].cota;
  std::vector<std::size_t> indices;
  if (derecho) {
    for (std::size_t i = seccion.eje + 1; i < p.size(); ++i) {
      indices.push_back(i);
    }
  } else {
    for (std::size_t i = seccion.eje; i-- > 0;) {
      indices.push_back(i);
    }
  }
  const auto altura = [&](std::size_t i) { return Redondea(p[i].cota - cotaEje, 3); };

  LadoPlantilla lado;
  // The first stretch is the default one, standing at the axis.
  lado.tramos.push_back(TramoSeccion{});
  double dAnt = 0;
  double hAnt = 0;
  for (std::size_t i : indices) {
    TramoSeccion t;
    t.distancia = p[i].distancia;
    t.altura = altura(i);
    t.codigo = p[i].codigo;
    // Steps run from the previous point, starting from the axis at 0, 0, and are rounded to 3
    // places.
    t.dd = Redondea(t.distancia - dAnt, 3);
    t.dh = Redondea(t.altura - hAnt, 3);
    if (t.dh == 0) {
      t.tipo = '0';
    } else if (t.dd == 0) {
      t.tipo = t.dh > 0 ? '1' : '2';
    } else {
      t.tipo = '3';
      // The slope is in percent. Example: a dd of 3.5 and a dh of -0.07 give 100/(3.5/-0.07) = -2.
      t.pendiente = Redondea(100 / (t.dd / t.dh), 8);
    }
    lado.tramos.push_back(t);
    dAnt = t.distancia;
    hAnt = t.altura;
  }

  // A slope is split off only when asked for, when there are at least two points, and when the
  // last stretch is neither flat nor vertical.
  if (!taludes || indices.size() < 2 || lado.tramos.back().dd == 0 || lado.tramos.back().dh == 0) {
    return lado;
  }
  const std::size_t exterior = indices[indices.size() - 1];
  const std::size_t interior = indices[indices.size() - 2];
  // P is the inner point on the right and the outer one on the left; the
  // slope comes out outwards on both sides.
  const std::size_t iP = derecho ? interior : exterior;
  const std::size_t iQ = derecho ? exterior : interior;
  // Heights are rounded to 3 places and elevations are not, so the two choices can differ in the
  // last digits and in whether dh comes out as 0.
  const auto h = [&](std::size_t i) { return comparacion == ComparacionTalud::Alturas ? altura(i) : p[i].cota; };
  TaludSeccion talud;
  talud.codigo = p[exterior].codigo;
  const double dh = h(iQ) - h(iP);
  const double dd = p[iQ].distancia - p[iP].distancia;
  if (dh == 0) {
    talud.tipo = '0';
  } else if (dd == 0) {
    talud.tipo = dh > 0 ? '1' : '2';
  } else {
    talud.tipo = '3';
    talud.s = dh / dd;
    // The percentage is unsigned, while `s` keeps the sign.
    talud.pendiente = std::fabs(Redondea(talud.s, 5)) * 100;
  }
  // The last stretch gives way to the slope, which spans the same outer step.
  lado.tramos.pop_back();
  lado.talud = talud;
  return lado;
}

}  // namespace

// Takes a section as CompletaEjeSeccion leaves it, with absolute offsets and the axis index; both
// sides get the same options.
PlantillaSeccion PlantillaDeSeccion(const SeccionConEje& seccion, bool taludes, ComparacionTalud comparacion) {
  PlantillaSeccion r;
  r.derecho = Lado(seccion, true, taludes, comparacion);
  r.izquierdo = Lado(seccion, false, taludes, comparacion);
  return r;
}

}  // namespace velorin
