// The four inputs of the tamping export read into their lists: the measured
// points, and the plan, profile and superelevation of the track design.

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "core/road/clip.h"
#include "core/road/error_trazado.h"
#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "core/tamping/bateadora.h"

namespace velorin {
namespace {

// Any run of spaces, commas or tabs separates the fields of a line.
constexpr std::string_view kSeparadores = " ,\t";

// A field that begins with a number: optional sign, then a digit or a point
// and a digit. A header or a misplaced word is not read as 0.
bool EmpiezaPorNumero(std::string_view campo) {
  // Only the start of the field is checked. "-.5" and "12abc" pass, while "Pk", "+" and "." fail.
  std::size_t i = 0;
  if (i < campo.size() && (campo[i] == '+' || campo[i] == '-')) {
    ++i;
  }
  const auto digito = [&](std::size_t k) { return k < campo.size() && campo[k] >= '0' && campo[k] <= '9'; };
  return digito(i) || (i < campo.size() && campo[i] == '.' && digito(i + 1));
}

// The error carries the reader's path and current line, and que names the field in the message.
double NumeroDeCampo(const LectorLineas& lector, std::string_view campo, std::string_view que) {
  if (!EmpiezaPorNumero(campo)) {
    throw ErrorTrazado(lector.Ruta(), lector.NumeroLinea(),
                       std::string(que) + " no es un número: «" + std::string(campo) + "»");
  }
  return LeeNumero(campo);
}

// Runs one line's work; a number beyond the range of numbers becomes the
// error of that line.
template <class F>
auto EnLinea(const std::string& fichero, int linea, F&& trabajo) {
  // Other exceptions pass through unchanged, including the ErrorTrazado from NumeroDeCampo. The
  // value returned is the work's own.
  try {
    return trabajo();
  } catch (const ErrorNumero& e) {
    throw ErrorTrazado(fichero, linea, e.what());
  }
}

void ExigeCampos(const LectorLineas& lector, std::size_t hay, std::size_t minimo, std::string_view que) {
  if (hay < minimo) {
    throw ErrorTrazado(lector.Ruta(), lector.NumeroLinea(),
                       "faltan datos: la línea tiene " + TextoEntero(static_cast<long long>(hay)) +
                           " campos y se esperan " + TextoEntero(static_cast<long long>(minimo)) + " (" +
                           std::string(que) + ")");
  }
}

[[noreturn]] void SinPuntos(const std::string& fichero) {
  throw ErrorTrazado(fichero, 0, "el fichero no tiene ningún punto");
}

double Divide(double a, double b, const std::string& fichero, int linea, std::string_view motivo) {
  // The guard keeps a zero divisor from being divided at all. An overflowing or NaN quotient
  // raises the same error with motivo.
  const double r = b == 0 ? 0.0 : a / b;
  if (b == 0 || !std::isfinite(r)) {
    throw ErrorTrazado(fichero, linea, std::string(motivo));
  }
  return r;
}

// ---------------------------------------------------------------------------
// Profile

constexpr std::string_view kMismoPk = "división por cero: dos vértices del alzado con el mismo Pk";

// A vertex without curve: a stretch of no length at the vertex.
void SinCurva(Alzado_Bateadora& a) {
  // This collapses the record to a point at the vertex and keeps PendienteIni. CompletaAlzado
  // later stretches such PV records to the next stretch.
  a.Tipo = "PV";
  a.PkIni = a.PKVtx;
  a.PkFin = a.PKVtx;
  a.Cota = a.CotaVtx;
  a.CotaFin = a.CotaVtx;
  a.PendienteFin = a.PendienteIni;
  a.Longitud = 0;
  a.Flecha = 0;
  a.KV = 0;
  a.Tangente = 0;
}

bool TieneCurva(const Alzado_Bateadora& a) { return a.Tangente != 0 || a.Flecha != 0 || a.KV != 0 || a.Longitud != 0; }

// Grade of the stretch arriving at vertex i, and its elevation when the
// vertex was given by grade.
void GradoLlegada(std::vector<Alzado_Bateadora>& v, std::size_t i, const std::string& fichero) {
  // Needs i ≥ 1 and must run in increasing i, so that a vertex given by grade finds the previous
  // elevation already set. For example, previous CotaVtx 100 at Pk 0 with grade 0.01 at Pk 200
  // gives CotaVtx 102.
  Alzado_Bateadora& a = v[i];
  const Alzado_Bateadora& antes = v[i - 1];
  const double dk = a.PKVtx - antes.PKVtx;
  if (dk == 0) {
    throw ErrorTrazado(fichero, a.Linea, std::string(kMismoPk));
  }
  if (a.CodigoCLIP1 == 'P') {
    a.CotaVtx = antes.CotaVtx + a.PendienteIni * dk;
  } else {
    a.PendienteIni = Divide(a.CotaVtx - antes.CotaVtx, dk, fichero, a.Linea, kMismoPk);
  }
}

// The vertical curve at inner vertex i: its length from the value the
// design gives (never negative), Kv with the sign of the grade change.
void Curva(std::vector<Alzado_Bateadora>& v, std::size_t i, const std::string& fichero) {
  Alzado_Bateadora& a = v[i];
  const Alzado_Bateadora& antes = v[i - 1];
  const Alzado_Bateadora& despues = v[i + 1];
  const double g1 = Divide(a.CotaVtx - antes.CotaVtx, a.PKVtx - antes.PKVtx, fichero, a.Linea, kMismoPk);
  // When the next vertex is given by grade, its elevation is not computed yet, so its given grade
  // is used instead.
  const double g2 = despues.CodigoCLIP1 == 'P' ? despues.PendienteIni
                                               : Divide(despues.CotaVtx - a.CotaVtx, despues.PKVtx - a.PKVtx, fichero,
                                                        despues.Linea, kMismoPk);
  const double delta = g2 - g1;
  double longitud = 0;
  // Examples with a grade change of 0.02: Tangente 50 gives length 100, Flecha 0.1 gives
  // 8·0.1/0.02 = 40, and Kv 2000 gives 40. A zero change in the Flecha case divides by 1.
  switch (a.CodigoCLIP2) {
    case 'T':
      longitud = 2 * a.Tangente;
      break;
    case 'F':
      longitud = 8 * a.Flecha / (delta == 0 ? 1.0 : delta);
      break;
    case 'R':
      longitud = delta * a.KV;
      break;
    default:
      longitud = a.Longitud;
      break;
  }
  longitud = std::fabs(longitud);
  if (longitud == 0) {
    // Kv over grades that do not change, or a value too small to count: no
    // curve.
    SinCurva(a);
    return;
  }
  // KV = length/Δ takes the sign of the grade change: 40/0.02 = 2000 and 40/-0.02 = -2000. A curve
  // with length but with Δ = 0 raises an error.
  a.KV = Divide(longitud, delta, fichero, a.Linea,
                "la curva vertical une dos pendientes iguales: no tiene parámetro (división por cero)");
  if (a.KV == 0) {
    SinCurva(a);
    return;
  }
  // The curve is centred on the vertex. For a vertex at Pk 1000 with elevation 50, L 40, g1 0.01
  // and g2 -0.01, it runs from Pk 980 at 49.8 to Pk 1020 at 49.8.
  a.Tipo = "VT";
  a.PendienteFin = g2;
  a.Longitud = longitud;
  a.PkIni = a.PKVtx - longitud / 2;
  a.PkFin = a.PKVtx + longitud / 2;
  a.Cota = a.CotaVtx - longitud / 2 * a.PendienteIni;
  a.CotaFin = a.CotaVtx + longitud / 2 * g2;
}

// The grade between the two ends of a straight stretch, to 8 decimals.
double GradoEntre(double pkIni, double cota, double pkFin, double cotaFin, const std::string& fichero, int linea) {
  return Redondea(Divide(cotaFin - cota, pkFin - pkIni, fichero, linea, kMismoPk), 8);
}

std::vector<Alzado_Bateadora> CompletaAlzado(std::vector<Alzado_Bateadora> v, const std::string& fichero) {
  // The caller passes at least one vertex, since v.front() is used. The passes run in this order:
  // arriving grades and curves, the last and first vertices, the inner straights, then the gap
  // filling. Each pass reads values the earlier ones set.
  const std::size_t n = v.size();
  // Inner vertices.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    GradoLlegada(v, i, fichero);
    if (TieneCurva(v[i])) {
      Curva(v, i, fichero);
    } else {
      SinCurva(v[i]);
    }
  }
  // The last vertex carries the grade arriving at it.
  if (n >= 2) {
    GradoLlegada(v, n - 1, fichero);
    SinCurva(v[n - 1]);
  }
  // The first stretch runs from the first vertex to the start of the second.
  Alzado_Bateadora& primero = v.front();
  SinCurva(primero);
  if (n >= 2) {
    primero.PkFin = v[1].PkIni;
    primero.CotaFin = v[1].Cota;
    primero.PendienteIni = v[1].PendienteIni;
    primero.PendienteFin = v[1].PendienteIni;
  }
  // Inner straight grades run on to the next stretch.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    Alzado_Bateadora& a = v[i];
    if (a.Tipo != "PV") {
      continue;
    }
    const Alzado_Bateadora& sig = v[i + 1];
    a.PkFin = sig.PkIni;
    a.CotaFin = sig.Cota;
    // When the next stretch is also straight, the grade comes from the two ends. Otherwise it is
    // the next curve's arriving grade, so the straight meets the curve tangentially.
    const double g =
        sig.Tipo == "PV" ? GradoEntre(a.PkIni, a.Cota, a.PkFin, a.CotaFin, fichero, sig.Linea) : sig.PendienteIni;
    a.PendienteIni = g;
    a.PendienteFin = g;
  }
  // Straight grades fill the gaps between stretches.
  for (std::size_t i = 1; i + 1 < v.size(); ++i) {
    if (!(v[i].PkFin < v[i + 1].PkIni)) {
      continue;
    }
    Alzado_Bateadora hueco;
    hueco.Tipo = "PV";
    hueco.Linea = v[i].Linea;
    hueco.PkIni = v[i].PkFin;
    hueco.Cota = v[i].CotaFin;
    hueco.PkFin = v[i + 1].PkIni;
    hueco.CotaFin = v[i + 1].Cota;
    hueco.PKVtx = hueco.PkIni;
    hueco.CotaVtx = hueco.Cota;
    // A gap after a curve takes that curve's end grade. For example, a VT ending at 1020 and
    // another starting at 1080 get a straight from 1020 to 1080 with the first curve's g2.
    const double g = v[i].Tipo == "PV" && v[i + 1].Tipo == "PV"
                         ? GradoEntre(hueco.PkIni, hueco.Cota, hueco.PkFin, hueco.CotaFin, fichero, hueco.Linea)
                         : v[i].PendienteFin;
    hueco.PendienteIni = g;
    hueco.PendienteFin = g;
    v.insert(v.begin() + static_cast<std::ptrdiff_t>(i) + 1, hueco);
    ++i;
  }
  return v;
}

}  // namespace

// ---------------------------------------------------------------------------
// Points

double PkDeCodigo(std::string_view codigo) {
  // Every '.', 'p', 's', '-', 'i' and 'd' is removed anywhere in the code, and the rest is read
  // with LeeNumero. "ps1250-d" reads "1250". A dot is removed too, so "12.5" becomes "125".
  // Upper-case letters are kept.
  std::string cifras;
  for (const char c : codigo) {
    if (std::string_view(".ps-id").find(c) == std::string_view::npos) {
      cifras += c;
    }
  }
  return LeeNumero(cifras);
}

// This is case-sensitive, and codes shorter than two characters give false.
bool EsPuntoPs(std::string_view codigo) { return codigo.substr(0, 2) == "ps"; }

// Matches "-i" or "-I" anywhere in the code.
bool EsCarrilIzquierdo(std::string_view codigo) {
  for (std::size_t i = 0; i + 1 < codigo.size(); ++i) {
    if (codigo[i] == '-' && (codigo[i + 1] == 'i' || codigo[i + 1] == 'I')) {
      return true;
    }
  }
  return false;
}

std::vector<PtoImportado_Bateadora> LeePuntosBat(LectorLineas& lector) {
  // Blank lines are skipped. Every other line needs at least five fields, and any extra fields are
  // ignored. The first four must begin with a number, and the fifth is the code the Pk is taken
  // from. A file without points raises an error.
  std::vector<PtoImportado_Bateadora> puntos;
  std::string linea;
  while (lector.Siguiente(linea)) {
    const auto c = CamposTrazado(linea, kSeparadores);
    if (c.empty()) {
      continue;
    }
    ExigeCampos(lector, c.size(), 5, "número, X, Y, Z y código");
    puntos.push_back(EnLinea(lector.Ruta(), lector.NumeroLinea(), [&] {
      PtoImportado_Bateadora p;
      p.NPto = NumeroDeCampo(lector, c[0], "el número de punto");
      p.X = NumeroDeCampo(lector, c[1], "la X");
      p.Y = NumeroDeCampo(lector, c[2], "la Y");
      p.Z = NumeroDeCampo(lector, c[3], "la Z");
      p.Codigo = c[4];
      p.Pk = PkDeCodigo(p.Codigo);
      p.Linea = lector.NumeroLinea();
      return p;
    }));
  }
  if (puntos.empty()) {
    SinPuntos(lector.Ruta());
  }
  return puntos;
}

std::vector<PtoImportado_Bateadora> LeePuntosBat(const std::string& ruta) {
  LectorLineas lector = AbreFicheroTrazado(ruta);
  return LeePuntosBat(lector);
}

// ---------------------------------------------------------------------------
// Plan

std::vector<Planta_Bateadora> LeePlantaBat(const PlantaLeida& leida) {
  // Each row gives an element's end. The type follows from the parameter and radius. An exit
  // clothoid takes the radius of the element before it, sign included, or 0 when it comes first.
  std::vector<Planta_Bateadora> lista;
  for (const Planta& punto : leida.Puntos) {
    Planta_Bateadora e = EnLinea(leida.Fichero, punto.Linea, [&] {
      Planta_Bateadora r;
      r.PkFin = LeeNumero(punto.Pkpto);
      r.Xfin = LeeNumero(punto.Xpto);
      r.Yfin = LeeNumero(punto.Ypto);
      r.AzimutSalida = LeeNumero(punto.Azimut);
      r.Radio = LeeNumero(punto.Radio);
      r.Parametro = LeeNumero(punto.Parametro);
      return r;
    });
    if (e.Parametro == 0) {
      e.Tipo = e.Radio == 0 ? "RECTA" : "CUR";
    } else if (e.Radio != 0) {
      e.Tipo = "CLOT";  // entry: from a straight into the arc of radius R
      e.RadioIni = 0;
      e.RadioFin = e.Radio;
    } else {
      e.Tipo = "CLOT";  // exit: from the arc before into a straight
      e.Radio = lista.empty() ? 0.0 : lista.back().Radio;
      e.RadioIni = e.Radio;
      e.RadioFin = 0;
    }
    lista.push_back(e);
  }
  if (lista.size() < 2) {
    throw ErrorTrazado(leida.Fichero, 0, "la planta necesita al menos dos puntos");
  }
  // Each element then starts where the previous one ends, with the previous exit azimuth as its
  // start azimuth. The first row only supplies the start of the second, so it is dropped, and n
  // rows give n - 1 elements.
  for (std::size_t i = 1; i < lista.size(); ++i) {
    const Planta_Bateadora& antes = lista[i - 1];
    Planta_Bateadora& e = lista[i];
    e.PkIni = antes.PkFin;
    e.Xini = antes.Xfin;
    e.Yini = antes.Yfin;
    e.Azimut = antes.AzimutSalida;
    e.Longitud = e.PkFin - e.PkIni;
  }
  lista.erase(lista.begin());
  return lista;
}

std::vector<Planta_Bateadora> LeePlantaBat(const std::string& ruta) { return LeePlantaBat(LeePlantaClip(ruta)); }

// ---------------------------------------------------------------------------
// Profile

std::vector<Alzado_Bateadora> LeeAlzadoBat(const AlzadoLeido& leido) {
  // A vertex is given by elevation ('C'), or by grade ('P') when the elevation is empty; the grade
  // is rounded to 5 decimals. The curve comes from the first non-empty of tangent, sagitta, Kv and
  // length. With none of them, all four stay zero, so the vertex has no curve.
  std::vector<Alzado_Bateadora> v;
  for (const Alzado& punto : leido.Puntos) {
    v.push_back(EnLinea(leido.Fichero, punto.Linea, [&] {
      Alzado_Bateadora a;
      a.Linea = punto.Linea;
      a.PKVtx = LeeNumero(punto.Pkpto);
      if (punto.CotaPto.empty()) {
        a.CodigoCLIP1 = 'P';
        a.PendienteIni = Redondea(LeeNumero(punto.PendienteIn), 5);
      } else {
        a.CodigoCLIP1 = 'C';
        a.CotaVtx = LeeNumero(punto.CotaPto);
      }
      if (!punto.Tangente.empty()) {
        a.CodigoCLIP2 = 'T';
        a.Tangente = LeeNumero(punto.Tangente);
      } else if (!punto.Flecha.empty()) {
        a.CodigoCLIP2 = 'F';
        a.Flecha = LeeNumero(punto.Flecha);
      } else if (!punto.KvPto.empty()) {
        a.CodigoCLIP2 = 'R';
        a.KV = LeeNumero(punto.KvPto);
      } else if (!punto.Longitud.empty()) {
        a.CodigoCLIP2 = 'L';
        a.Longitud = LeeNumero(punto.Longitud);
      }
      return a;
    }));
  }
  if (v.empty()) {
    SinPuntos(leido.Fichero);
  }
  return CompletaAlzado(std::move(v), leido.Fichero);
}

std::vector<Alzado_Bateadora> LeeAlzadoBat(const std::string& ruta) { return LeeAlzadoBat(LeeAlzadoClip(ruta)); }

// ---------------------------------------------------------------------------
// Superelevation

std::vector<Peraltes_Bateadora> LeePeraltesBat(LectorLineas& lector) {
  struct Fila {
    double pk;
    double valor;
  };
  // Lines starting with '*' are skipped. Each row is a Pk and a value multiplied by 1000.
  // Consecutive rows pair into stretches, so rows (0, 0.05), (100, 0.06) and (200, 0.06) give
  // 0–100 from 50 to 60 and 100–200 from 60 to 60. A single row gives an empty list, not an error.
  std::vector<Fila> filas;
  std::string linea;
  while (lector.Siguiente(linea)) {
    const auto c = CamposTrazado(linea, kSeparadores);
    if (c.empty() || c[0][0] == '*') {
      continue;
    }
    ExigeCampos(lector, c.size(), 2, "Pk y peralte");
    filas.push_back(EnLinea(lector.Ruta(), lector.NumeroLinea(), [&] {
      const double pk = NumeroDeCampo(lector, c[0], "el Pk");
      return Fila{pk, NumeroDeCampo(lector, c[1], "el peralte") * 1000};
    }));
  }
  if (filas.empty()) {
    SinPuntos(lector.Ruta());
  }
  std::vector<Peraltes_Bateadora> lista;
  for (std::size_t i = 0; i < filas.size(); ++i) {
    if (!lista.empty()) {
      lista.back().PkFin = filas[i].pk;
      lista.back().PeralteFin = filas[i].valor;
    }
    if (i + 1 < filas.size()) {
      lista.push_back({filas[i].pk, 0, filas[i].valor, 0});
    }
  }
  return lista;
}

std::vector<Peraltes_Bateadora> LeePeraltesBat(const std::string& ruta) {
  LectorLineas lector = AbreFicheroTrazado(ruta);
  return LeePeraltesBat(lector);
}

}  // namespace velorin
