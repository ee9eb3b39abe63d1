/*
 * Converts ISPOL road files into GDM record text and ACU records, and turns GDM point blocks back
 * into an ISPOL point list. Every reader starts from LineasIspol, which drops blank and '#' lines
 * but keeps each line's number, so faults raised through Campos, EnLinea or EnFichero name the
 * line in the source file. The plan comes in one of two forms, chosen by EsAlineacion: an
 * alignment file with numeric element codes, or a printed listing in fixed columns. Only the
 * alignment form also feeds the geometry check (LeeIspol) and the ACU plan. The grade line,
 * sections, superelevation and platforms each have their own reader and writer, and ProgramaIspol
 * registers LeeIspol, ConvierteIspolGdm and RegistrosIspolAcuPrograma as the program's entry
 * points.
 */
#include "core/road/programas/ispol.h"

#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>

#include "core/acu/registros_acu.h"
#include "core/road/clip.h"
#include "core/road/comprobacion.h"
#include "core/road/error_trazado.h"
#include "core/road/textos_trazado.h"
#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// Field separators passed to CamposTrazado: fields are split on spaces and tabs.
constexpr std::string_view kBlancos = " \t";

// One line that is neither blank nor a comment, with its number.
struct LineaIspol {
  std::string texto;
  int numero = 0;
};

// Collects the remaining lines of the reader. Each line's number is taken from the reader right
// after that line is read.
std::vector<LineaIspol> LineasIspol(LectorLineas& lector) {
  std::vector<LineaIspol> lineas;
  std::string linea;
  while (lector.Siguiente(linea)) {
    // The '#' test looks at the untrimmed line, so a line such as "  # note" is kept as data,
    // while "#note" is dropped.
    if (Recorta(linea).empty() || linea.front() == '#') {
      continue;
    }
    lineas.push_back({linea, lector.NumeroLinea()});
  }
  return lineas;
}

// The fields of a line; fewer than `minimo` is an error naming the line.
std::vector<std::string> Campos(const std::string& fichero, const LineaIspol& linea, std::size_t minimo) {
  std::vector<std::string> campos = CamposTrazado(linea.texto, kBlancos);
  if (campos.size() < minimo) {
    throw ErrorTrazado(fichero, linea.numero,
                       "faltan datos: la línea tiene " + TextoEntero(static_cast<long long>(campos.size())) +
                           " campos y se esperan " + TextoEntero(static_cast<long long>(minimo)));
  }
  return campos;
}

// Runs the work of one line, a number out of range becoming an error naming
// that line.
template <class F>
auto EnLinea(const std::string& fichero, const LineaIspol& linea, F&& trabajo) {
  return EnFichero(fichero, {linea.numero}, std::forward<F>(trabajo));
}

// Shorthand for TextoCortoConCero, used by the alignment and grade-line writers with 3 decimals
// for chainages and coordinates, 4 for elevations and 5 for grades, radii and parameters.
std::string TC(double valor, int decimales) { return TextoCortoConCero(valor, decimales); }

// Trims the text and drops at most one leading sign: "-3.50" gives "3.50" and " +2" gives "2". A
// second sign is kept, and empty text stays empty.
std::string SinSigno(std::string_view texto) {
  std::string t = Recorta(texto);
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    t.erase(0, 1);
  }
  return t;
}

// Compares as numbers read by LeeNumero, so "100" and "100.000" count as the same chainage.
bool Igual(std::string_view a, std::string_view b) { return LeeNumero(a) == LeeNumero(b); }

// ---------------------------------------------------------------------------
// Plan listing

bool EsElementoListado(std::string_view tipo) { return tipo == "RECTA" || tipo == "CLOT." || tipo == "CIRC."; }

// A point of the printed listing, kept as the text of its columns.
struct PuntoListado {
  std::string pk;
  std::string x;
  std::string y;
};

// Chainage from columns 25–34, x from 37–47 and y from 50–60. Callers write the point with y
// before x.
PuntoListado PuntoDeListado(std::string_view linea) {
  return {Columnas(linea, 25, 34), Columnas(linea, 37, 47), Columnas(linea, 50, 60)};
}

// The sign an arc gives the clothoids next to it: blank for a positive
// radius, "-" for a negative one; a radius 0 leaves the sign as it was.
std::string SignoDeRadio(std::string_view radio, const std::string& anterior) {
  // Example: radius "-250" gives "-", "300" gives "", and "0" returns `anterior` unchanged.
  const double r = LeeNumero(radio);
  return r > 0 ? std::string() : r < 0 ? std::string("-") : anterior;
}

// Element lines are those whose columns 7–11 hold RECTA, CLOT. or CIRC., and each writes its start
// point. A straight writes only the point, an arc adds a "64" radius, and a clothoid is held until
// the next element settles its sign, then adds an "81" parameter. Other lines are skipped, except
// the first one after an element, which may become the end of the road. Returns the number of
// element lines.
int PlantaListadoGdm(const std::vector<LineaIspol>& lineas, const std::string& fichero, SalidaGdm& salida) {
  // Sign of the last arc seen. It starts blank, which is the sign of a positive radius.
  std::string signo;
  // A clothoid waits for the element after it: before an arc it leads into
  // that arc and takes its sign, otherwise it leaves the arc before it.
  std::optional<std::pair<PuntoListado, std::string>> clotoide;
  // Writes the held clothoid's start point and its "81" record, with `s` placed in front of the
  // unsigned parameter, then empties the hold.
  const auto sueltaClotoide = [&](const std::string& s) {
    PonPuntoGdm(salida, clotoide->first.pk, clotoide->first.y, clotoide->first.x);
    salida.Pon("81", s + clotoide->second);
    clotoide.reset();
  };
  int elementos = 0;
  // True only on the line right after an element line.
  bool esperaFin = false;
  std::optional<PuntoListado> fin;
  for (const LineaIspol& l : lineas) {
    EnLinea(fichero, l, [&] {
      const std::string tipo = Columnas(l.texto, 7, 11);
      if (!EsElementoListado(tipo)) {
        // Only that first line after an element is tried. If its chainage columns are blank, no
        // end point is kept and no later line is tried.
        if (esperaFin) {
          PuntoListado p = PuntoDeListado(l.texto);
          if (!p.pk.empty()) {
            fin = std::move(p);
          }
          esperaFin = false;
        }
        return;
      }
      const PuntoListado p = PuntoDeListado(l.texto);
      const std::string radio = Columnas(l.texto, 63, 73);
      // Example: an arc with radius -300, then CLOT., then CIRC. with radius 200 gives the
      // clothoid a blank sign (it leads into the new arc). If RECTA followed instead, the clothoid
      // would take "-" from the arc before it.
      if (clotoide) {
        sueltaClotoide(tipo == "CIRC." ? SignoDeRadio(radio, signo) : signo);
      }
      if (tipo == "RECTA") {
        PonPuntoGdm(salida, p.pk, p.y, p.x);
      } else if (tipo == "CLOT.") {
        // Parameter from columns 77–86, with its own sign dropped. The sign always comes from the
        // neighbouring arc.
        clotoide.emplace(p, SinSigno(Columnas(l.texto, 77, 86)));
      } else {
        // Updated before any following clothoid is decided, so that clothoid sees this arc's sign.
        // A radius of 0 keeps the previous sign.
        signo = SignoDeRadio(radio, signo);
        PonPuntoGdm(salida, p.pk, p.y, p.x);
        salida.Pon("64", radio);
      }
      ++elementos;
      esperaFin = true;
      // Any element cancels a pending end point, so only a point found after the last element
      // survives to the end.
      fin.reset();
    });
  }
  // A clothoid that is the last element takes the sign of the last arc seen.
  if (clotoide) {
    sueltaClotoide(signo);
  }
  // The end point is written twice. The second copy adds 0.001 to chainage, y and x, so chainage
  // 1234.5 becomes "1234.501".
  if (fin) {
    PonPuntoGdm(salida, fin->pk, fin->y, fin->x);
    const auto mas = [](const std::string& v) { return TextoCorto(LeeNumero(v) + 0.001); };
    PonPuntoGdm(salida, mas(fin->pk), mas(fin->y), mas(fin->x));
  }
  return elementos;
}

// ---------------------------------------------------------------------------
// Alignment file

// One element of the alignment file: kind code, length, start point,
// azimuth and radius or parameter, as numbers and as read.
struct ElementoAlineacion {
  // Must be at least 1 and a whole number; 3.5 or 8, for example, become 0.
  int codigo = 0;  // 1 to 7; 0 for any other code
  double longitud = 0;
  double x = 0;
  double y = 0;
  double azimut = 0;
  // Radius for arcs and parameter for clothoids, unsigned as read. ValorConSigno applies the sign.
  double valor = 0;
  // All fields as read, at least 7. Field 4 is never turned into a number.
  std::vector<std::string> campos;
  int linea = 0;
};

struct Alineacion {
  // The trimmed text of the first short line, which is taken as the start chainage.
  std::string pkInicio;
  int lineaInicio = 0;
  std::vector<ElementoAlineacion> elementos;
};

// A line with fewer than 30 characters once trimmed is not an element. Only the first such line,
// and only if it comes before any element, gives the start chainage; later short lines are
// ignored. Every other line must have 7 fields: code, length, x, y, an unread field, azimuth,
// value.
Alineacion LeeAlineacion(const std::vector<LineaIspol>& lineas, const std::string& fichero) {
  Alineacion a;
  for (const LineaIspol& l : lineas) {
    if (Recorta(l.texto).size() < 30) {
      if (a.lineaInicio == 0 && a.elementos.empty()) {
        a.pkInicio = Recorta(l.texto);
        a.lineaInicio = l.numero;
      }
      continue;
    }
    ElementoAlineacion e;
    // Throws on a short line before any number is read, naming that line.
    e.campos = Campos(fichero, l, 7);
    e.linea = l.numero;
    EnLinea(fichero, l, [&] {
      const double codigo = LeeNumero(e.campos[0]);
      e.codigo = codigo >= 1 && codigo <= 7 && codigo == std::floor(codigo) ? static_cast<int>(codigo) : 0;
      e.longitud = LeeNumero(e.campos[1]);
      e.x = LeeNumero(e.campos[2]);
      e.y = LeeNumero(e.campos[3]);
      e.azimut = LeeNumero(e.campos[5]);
      e.valor = LeeNumero(e.campos[6]);
    });
    a.elementos.push_back(std::move(e));
  }
  // A file with no element lines returns an empty alignment without error.
  if (!a.elementos.empty() && a.lineaInicio == 0) {
    throw ErrorTrazado(fichero, a.elementos.front().linea, "falta la línea del Pk inicial antes del primer elemento");
  }
  return a;
}

// Code 1 is the straight (see PlantaIspolAcu); codes 2 and 3 are arcs.
bool EsArco(int codigo) { return codigo == 2 || codigo == 3; }
bool EsClotoideEntrada(int codigo) { return codigo == 4 || codigo == 7; }
bool EsClotoideSalida(int codigo) { return codigo == 5 || codigo == 6; }

// The signed radius of an arc (code 3 turns the other way) and the signed
// parameter of a clothoid (codes 4 and 5 negated).
double ValorConSigno(const ElementoAlineacion& e) {
  return e.codigo == 3 || e.codigo == 4 || e.codigo == 5 ? -e.valor : e.valor;
}

// Curvature at the start and at the end of an element (1/m, positive to the
// right). A clothoid changes its curvature by L/A² along its length.
std::pair<double, double> Curvaturas(const ElementoAlineacion& e) {
  // The clothoid end curvature is sign(A)·L/A². With A = 100 and L = 50 that is 50/10000 = 0.005,
  // a radius of 200 at the curved end. An entry clothoid runs from 0 to that curvature and an exit
  // clothoid from it back to 0. Code 0, code 1 and a zero value all count as straight.
  const double v = ValorConSigno(e);
  if (EsArco(e.codigo) && v != 0) {
    return {1 / v, 1 / v};
  }
  if ((EsClotoideEntrada(e.codigo) || EsClotoideSalida(e.codigo)) && v != 0) {
    const double k = (v > 0 ? 1 : -1) * e.longitud / (v * v);
    return EsClotoideEntrada(e.codigo) ? std::pair{0.0, k} : std::pair{k, 0.0};
  }
  return {0, 0};
}

// Where the element ends, travelled from its start point.
PosicionEjePlanta FinDeElemento(const ElementoAlineacion& e) {
  const auto [c0, c1] = Curvaturas(e);
  // RecorreElemento receives the start point, azimuth, length and both curvatures from Curvaturas.
  return RecorreElemento(e.x, e.y, e.azimut, e.longitud, c0, c1);
}

// Writes the start point, then a point for each element with a nonzero code at its start chainage.
// Arcs add a "64" signed radius and clothoids an "81" signed parameter. The end of the road is
// then written one or two times. Returns the number of elements, including those with code 0.
int PlantaAlineacionGdm(const std::vector<LineaIspol>& lineas, const std::string& fichero, SalidaGdm& salida) {
  const Alineacion a = LeeAlineacion(lineas, fichero);
  if (a.elementos.empty()) {
    return 0;
  }
  std::string pk;
  int ultimoCodigo = 0;
  bool primero = true;
  for (const ElementoAlineacion& e : a.elementos) {
    EnFichero(fichero, {e.linea}, [&] {
      const std::string y = TC(e.y, 3);
      std::string x = TC(e.x, 3);
      // The first element is written twice. The first copy is at the start chainage; the second,
      // the element's own point, is moved 0.001 in chainage and x but not in y, so the two records
      // differ. With start "0", the chainages are "0" and "0.001".
      if (primero) {
        PonPuntoGdm(salida, a.pkInicio, y, x);
        pk = TC(LeeNumero(a.pkInicio) + 0.001, 3);
        x = TC(e.x + 0.001, 3);
        primero = false;
      }
      // An element with code 0 writes nothing, but its length still moves the chainage forward.
      if (e.codigo != 0) {
        PonPuntoGdm(salida, pk, y, x);
      }
      if (EsArco(e.codigo)) {
        salida.Pon("64", TC(ValorConSigno(e), 5));
      } else if (e.codigo >= 4) {
        salida.Pon("81", TC(ValorConSigno(e), 5));
      }
      // The running chainage is kept as text with 3 decimals, so it is rounded after every
      // element.
      pk = TC(LeeNumero(pk) + e.longitud, 3);
      ultimoCodigo = e.codigo;
    });
  }
  // The road ends where its last element does: computed from that
  // element's start point, azimuth, length and curvature.
  const ElementoAlineacion& ultimo = a.elementos.back();
  EnFichero(fichero, {ultimo.linea}, [&] {
    const PosicionEjePlanta fin = FinDeElemento(ultimo);
    const std::string y = TC(fin.y, 3);
    double paso = 0.001;
    // After a straight, one end point is written at chainage +0.001. After any other element, two
    // are written, at +0.001 and +0.002, with x shifted by the same amount and y unchanged.
    // Example: chainage 1500 after an arc gives 1500.001 and 1500.002.
    if (ultimoCodigo != 1) {
      PonPuntoGdm(salida, TC(LeeNumero(pk) + 0.001, 3), y, TC(fin.x + 0.001, 3));
      paso = 0.002;
    }
    PonPuntoGdm(salida, TC(LeeNumero(pk) + paso, 3), y, TC(fin.x + paso, 3));
  });
  return static_cast<int>(a.elementos.size());
}

// An empty file counts as a listing. LineasIspol later drops the '#' line itself, so the marker
// never reaches the field reader.
bool EsAlineacion(const LectorLineas& lector) { return !lector.Bytes().empty() && lector.Bytes().front() == '#'; }

// ---------------------------------------------------------------------------
// Grade line

struct VerticeRasante {
  double pk = 0;
  double cota = 0;
  // Entry and exit tangent points of the vertical curve. All four are zero when the vertex has no
  // curve data.
  double pkEntrada = 0;
  double cotaEntrada = 0;
  double pkSalida = 0;
  double cotaSalida = 0;
  double pendiente = 0;  // percent
  // A zero value means the vertex is not treated as a curve (see AlzadoRasanteGdm).
  double kv = 0;
  std::vector<std::string> campos;
  int linea = 0;

  bool SinTangentes() const { return pkEntrada == 0 && cotaEntrada == 0 && pkSalida == 0 && cotaSalida == 0; }
};

// Every line must have at least 8 fields, read in the order of the destinations below. Any extra
// fields are kept in `campos` but not read.
std::vector<VerticeRasante> LeeRasante(const std::vector<LineaIspol>& lineas, const std::string& fichero) {
  std::vector<VerticeRasante> vertices;
  for (const LineaIspol& l : lineas) {
    VerticeRasante v;
    v.campos = Campos(fichero, l, 8);
    v.linea = l.numero;
    EnLinea(fichero, l, [&] {
      double* destinos[] = {&v.pk,       &v.cota,       &v.pkEntrada, &v.cotaEntrada,
                            &v.pkSalida, &v.cotaSalida, &v.pendiente, &v.kv};
      for (std::size_t i = 0; i < 8; ++i) {
        *destinos[i] = LeeNumero(v.campos[i]);
      }
    });
    vertices.push_back(std::move(v));
  }
  return vertices;
}

// Writes "80" chainage and "39" elevation pairs, and for curves adds "44" grade and "84" "0". A
// curve writes its entry tangent point at its own vertex. Its exit tangent point is written at the
// next vertex, before that vertex's own records. Returns the vertex count.
int AlzadoRasanteGdm(const std::vector<VerticeRasante>& vertices, const std::string& fichero, SalidaGdm& salida) {
  bool anteriorCurva = false;
  const VerticeRasante* anterior = nullptr;
  bool huboSinTangentes = false;
  bool primeraCurva = true;
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const VerticeRasante& v = vertices[i];
    EnFichero(fichero, {v.linea}, [&] {
      // Example: tangents present, kv 5000 and pk 1200 with entry 1150 make a curve. If pk equals
      // both the entry and the exit chainage, or kv is 0, the vertex is written as a plain point
      // instead.
      const bool curva = !v.SinTangentes() && v.kv != 0 && !(v.pk == v.pkEntrada && v.pk == v.pkSalida);
      std::string pkEntrada = TC(v.pkEntrada, 3);
      if (v.SinTangentes()) {
        huboSinTangentes = true;
      }
      // The first curve gets an extra leading point at its entry tangent point, but only if no
      // vertex without tangents came before it. Its own entry chainage then moves 0.001 on, so the
      // two "80" values differ.
      if (curva && primeraCurva) {
        primeraCurva = false;
        if (!huboSinTangentes) {
          salida.Pon("80", pkEntrada);
          salida.Pon("39", TC(v.cotaEntrada, 4));
          pkEntrada = TC(LeeNumero(pkEntrada) + 0.001, 3);
        }
      }
      // The file gives percent and the output wants a ratio: 2.5 becomes "0.02500".
      const std::string pendiente = TC(v.pendiente / 100, 5);
      // The grade written after the previous curve's exit point is the slope of the current
      // vertex.
      if (anteriorCurva) {
        salida.Pon("80", TC(anterior->pkSalida, 3));
        salida.Pon("39", TC(anterior->cotaSalida, 4));
        if (anterior->kv != 0) {
          salida.Pon("44", pendiente);
          salida.Pon("84", "0");
        }
      }
      if (curva) {
        salida.Pon("80", pkEntrada);
        salida.Pon("39", TC(v.cotaEntrada, 4));
        salida.Pon("44", pendiente);
        salida.Pon("84", "0");
      } else {
        salida.Pon("80", TC(v.pk, 3));
        salida.Pon("39", TC(v.cota, 4));
      }
      anteriorCurva = curva;
      // `vertices` is a const reference that is not modified here, so this pointer stays valid
      // after the loop.
      anterior = &v;
    });
  }
  // An empty grade line writes nothing and returns 0.
  if (anterior) {
    EnFichero(fichero, {anterior->linea}, [&] {
      // When the last vertex is a curve, its exit tangent point is written only as two points, at
      // +0.001 and +0.002, both at the exit elevation. Otherwise a single point goes at the vertex
      // chainage +0.001.
      if (anteriorCurva) {
        const std::string cota = TC(anterior->cotaSalida, 4);
        salida.Pon("80", TC(anterior->pkSalida + 0.001, 3));
        salida.Pon("39", cota);
        salida.Pon("80", TC(anterior->pkSalida + 0.002, 3));
        salida.Pon("39", cota);
      } else {
        salida.Pon("80", TC(anterior->pk + 0.001, 3));
        salida.Pon("39", TC(anterior->cota, 4));
      }
    });
  }
  return static_cast<int>(vertices.size());
}

// ---------------------------------------------------------------------------
// Sections

struct PuntoIspol {
  std::string distancia;
  std::string altura;
  std::string codigo;
};

struct SeccionIspol {
  std::string pk;
  std::vector<PuntoIspol> puntos;
  int linea = 0;
};

// Each line is a chainage followed by points, each point being three fields: offset, height, code.
// With 7 fields that makes 2 points; 6 fields is an error. A line holding only a chainage gives a
// section with no points.
std::vector<SeccionIspol> LeeSeccionesIspol(const std::vector<LineaIspol>& lineas, const std::string& fichero) {
  std::vector<SeccionIspol> secciones;
  for (const LineaIspol& l : lineas) {
    const std::vector<std::string> campos = Campos(fichero, l, 1);
    if ((campos.size() - 1) % 3 != 0) {
      throw ErrorTrazado(fichero, l.numero,
                         "el último punto de la sección está incompleto (se esperan desplazamiento, "
                         "altura y código)");
    }
    SeccionIspol s;
    s.pk = campos[0];
    s.linea = l.numero;
    for (std::size_t i = 1; i + 2 < campos.size(); i += 3) {
      s.puntos.push_back({campos[i], campos[i + 1], campos[i + 2]});
    }
    secciones.push_back(std::move(s));
  }
  return secciones;
}

// The offset is written unsigned because the side is already given by which template the point
// belongs to.
void PonPuntoPlantilla(SalidaGdm& plantillas, const PuntoIspol& p) {
  plantillas.Pon("4", p.codigo);
  plantillas.Pon("83", SinSigno(p.distancia));
  plantillas.Pon("85", p.altura);
}

// Each written section becomes two templates: number k for the right side and k+1 for the left.
// `k` also moves on for every repeated section that is skipped. Example: sections at 0, 20, 20 and
// 40 give templates 1/2, 3/4, then 6/7, leaving 5 unused. Returns the number of sections written.
int SeccionesGdm(const std::vector<SeccionIspol>& secciones, const std::string& fichero, SalidaGdm& plantillas,
                 SalidaGdm& derecha, SalidaGdm& izquierda) {
  int k = 0;
  int escritas = 0;
  const SeccionIspol* anterior = nullptr;
  for (const SeccionIspol& s : secciones) {
    ++k;
    // Compared with the line just before it, whether that line was written or skipped.
    const bool repetida = EnFichero(fichero, {s.linea}, [&] { return anterior && Igual(anterior->pk, s.pk); });
    anterior = &s;
    if (repetida) {
      continue;
    }
    // The sign of the offset decides the side; the first point at offset 0
    // is the axis, which opens both sides.
    std::optional<PuntoIspol> eje;
    std::vector<PuntoIspol> der;
    std::vector<PuntoIspol> izq;
    EnFichero(fichero, {s.linea}, [&] {
      for (const PuntoIspol& p : s.puntos) {
        const double d = LeeNumero(p.distancia);
        // Only the first point at offset 0 becomes the axis; later points at offset 0 go to the
        // right side. Left points are put at the front, which reverses their file order. A section
        // listed from left to right therefore gives the left side from the axis outwards.
        if (d == 0 && !eje) {
          eje = p;
        } else if (d < 0) {
          izq.insert(izq.begin(), p);
        } else {
          der.push_back(p);
        }
      }
    });
    // Used as the first point of both templates when a section has no point at offset 0.
    const PuntoIspol ejeVacio{"0.000", "0.000", "1.00"};
    // Writes template `numero` (axis first, then the side's points), and in the assignment file
    // the section chainage with that template number.
    const auto lado = [&](int numero, const std::vector<PuntoIspol>& puntos, SalidaGdm& asignacion) {
      plantillas.Pon("88", TextoEntero(numero));
      PonPuntoPlantilla(plantillas, eje ? *eje : ejeVacio);
      for (const PuntoIspol& p : puntos) {
        PonPuntoPlantilla(plantillas, p);
      }
      asignacion.Pon("80", s.pk);
      asignacion.Pon("88", TextoEntero(numero));
    };
    lado(k, der, derecha);
    ++k;
    lado(k, izq, izquierda);
    ++escritas;
  }
  return escritas;
}

// ---------------------------------------------------------------------------
// Superelevation

bool CodigoEs(std::string_view codigo, double valor) { return EsNumeroDecimal(codigo) && LeeNumero(codigo) == valor; }

// ---------------------------------------------------------------------------
// Platforms

struct LineaPlataforma {
  std::string pk;
  std::string ancho1;
  std::string ancho2;
  int linea = 0;
};

struct PuntoTerreno {
  std::string distancia;
  std::string cota;
};

// The section of the listing at one chainage: the terrain points of each
// side and the axis elevation.
struct SeccionListado {
  std::vector<PuntoTerreno> izquierda;
  std::vector<PuntoTerreno> derecha;
  std::string cotaEje;
};

// Takes the absolute value of `cota`, then subtracts the axis elevation, in Fijo4 raw values, and
// formats the result with 3 decimals. Example: "105.250" with axis "100.000" gives "5.250".
std::string DiferenciaCota(const std::string& cota, const std::string& cotaEje) {
  const Fijo4 absoluta = Fijo4::DesdeCrudo(std::llabs(LeeFijo4(cota)));
  return Recorta(FormatoNum(Fijo4::DesdeCrudo(absoluta.Crudo() - LeeFijo4(cotaEje)), 3, 10));
}

// Searches the listing from `desde` for the section at `pk`, and reads it.
// `desde` moves past the line found.
SeccionListado BuscaSeccion(const std::vector<std::string>& listado, std::size_t& desde,
                            const LineaPlataforma& plataforma, const std::string& ficheroListado,
                            const std::string& ficheroPlataformas) {
  // Matches a line with "pk:" from its second character whose columns 5–17 equal the chainage as
  // text or as a number. Because the search starts at `desde`, platforms must come in the
  // listing's order; an earlier chainage asked for later is not found.
  std::size_t i = desde;
  for (; i < listado.size(); ++i) {
    const std::string& l = listado[i];
    const std::string pk = Columnas(l, 5, 17);
    if (Medio(l, 2, 3) == "pk:" && !pk.empty() && (pk == plataforma.pk || Igual(pk, plataforma.pk))) {
      break;
    }
  }
  if (i >= listado.size()) {
    throw ErrorTrazado(ficheroPlataformas, plataforma.linea,
                       "el Pk " + plataforma.pk + " no está en el listado de secciones " + ficheroListado);
  }
  desde = i + 1;
  SeccionListado s;
  int lado = 0;  // 0 left, 1 right, 2 done
  bool hayEje = false;
  // Terrain rows start nine lines after the "pk:" line. Rows count as left until a row with text
  // in columns 19–23, and as right until the second such row.
  for (std::size_t j = i + 9; j < listado.size() && lado < 2; ++j) {
    const std::string& l = listado[j];
    // The first row with "0.00" in columns 78–84 supplies the axis elevation from columns 85–93
    // and is not read as terrain.
    if (Columnas(l, 78, 84) == "0.00" && !hayEje) {
      s.cotaEje = Columnas(l, 85, 93);
      hayEje = true;
      continue;
    }
    const std::string d = Columnas(l, 2, 8);
    const std::string z = Columnas(l, 10, 17);
    if (EsNumeroDecimal(d) && EsNumeroDecimal(z)) {
      (lado == 0 ? s.izquierda : s.derecha).push_back({d, z});
    }
    // The marking row's own point, if it has one, goes to the side that the row closes.
    if (!Columnas(l, 19, 23).empty()) {
      ++lado;
    }
  }
  if (s.izquierda.empty() || s.derecha.empty() || !hayEje || !EsNumeroDecimal(s.cotaEje)) {
    // The listing is kept line for line, blank lines included, so i + 1 is the file line of the
    // "pk:" header.
    throw ErrorTrazado(ficheroListado, static_cast<int>(i + 1),
                       "la sección del Pk " + plataforma.pk + " no tiene terreno a los dos lados y cota del eje");
  }
  return s;
}

// Writes five points: the axis at (0, 0); ancho1 and ancho1+ancho2, both at height 0; then the
// interior and exterior terrain points, with unsigned offsets and heights relative to the axis.
// Example: widths 3.5 and 1.0 give offsets 3.5 and 4.5.
void PlantillaPlataforma(SalidaGdm& plantillas, int numero, const LineaPlataforma& p, const PuntoTerreno& interior,
                         const PuntoTerreno& exterior, const std::string& cotaEje) {
  plantillas.Pon("88", TextoEntero(numero));
  const std::pair<std::string, std::string> pares[] = {
      {"0", "0"},
      {p.ancho1, "0"},
      {Recorta(FormatoNum(Fijo4::DesdeCrudo(LeeFijo4(p.ancho1) + LeeFijo4(p.ancho2)), 4, 13)), "0"},
      {SinSigno(interior.distancia), DiferenciaCota(interior.cota, cotaEje)},
      {SinSigno(exterior.distancia), DiferenciaCota(exterior.cota, cotaEje)}};
  for (const auto& [d, h] : pares) {
    plantillas.Pon("83", d);
    plantillas.Pon("85", h);
  }
}

// ---------------------------------------------------------------------------
// ACU

// ISPOL section point codes and the names the ACU templates give them. The
// list is searched from the top; the first match wins.
constexpr std::pair<std::string_view, std::string_view> kCodigosIspol[] = {
    {"0.00", "P.Sin definir"},       {"1.00", "Eje"},
    {"2.00", "Banda blanca"},        {"-11.00", "Arcen1 Interior"},
    {"-12.00", "Arcen2 Interior"},   {"-13.00", "Arcen3 Interior"},
    {"11.00", "Arcen1 Exterior"},    {"12.00", "Arcen2 Exterior"},
    {"13.00", "Arcen3 Exterior"},    {"14.00", "Arcen3 Exterior"},
    {"50.00", "Berma/Pavimento"},    {"51.00", "Intersec/Subras"},
    {"-60.00", "Punto1 Mediana"},    {"-61.00", "Punto2 Mediana"},
    {"-100.00", "Fondo Mediana"},    {"100.00", "Pavim/Subras"},
    {"600.00", "Punto1 Cuneta"},     {"1101.00", "Punto1 Cuneta"},
    {"1102.00", "Punto2 Cuneta"},    {"1103.00", "Punto3 Cuneta"},
    {"1201.00", "Punto1 Desm Roca"}, {"1202.00", "Punto2 Desm Roca"},
    {"1203.00", "Punto3 Desm Roca"}, {"1301.00", "Pto1 Desm Tierra"},
    {"1302.00", "Codo Int Berma1"},  {"1303.00", "Pto2 Desm Tierra"},
    {"1304.00", "Codo Int Berma2"},  {"1305.00", "Pto3 Desm Tierra"},
    {"1399.00", "Vect Desm Tierra"}, {"1500.00", "Coronacion Desm"},
    {"1501.00", "Pto1 Corona Desm"}, {"1600.00", "Fin Muro/Sc Desm"},
    {"395.00", "Camb Terr Arriba"},  {"396.00", "Codo Int Berma"},
    {"397.00", "Punto2 Terraplen"},  {"398.00", "Cod Int Berma Bj"},
    {"399.00", "Punto1 Terraplen"},  {"499.00", "Punto1 Terraplen"},
    {"498.00", "Cod Int Berma Bj"},  {"497.00", "Punto2 Terraplen"},
    {"496.00", "Codo Int Berma"},    {"495.00", "Camb Terr Abajo"},
    {"500.00", "Inicio Muro Terr"},  {"601.00", "Final Secc Terr"},
    {"601.10", "Final Sc Terr 10"},  {"601.20", "Final Sc Terr 20"},
    {"602.00", "Final Muro"},        {"2000.00", "Desm Inadecuado"},
    {"1260.00", "Pie Muro Desm"},    {"1280.00", "Cab Trasdos Desm"},
    {"1290.00", "Cab Intrasd Desm"}, {"-1000.00", "Eje Mediana"},
    {"-50", "Berma interior"},
};

// The plan of the alignment file as the ACU horizontal records want it: one
// object per element with its kind, the end of the road appended, the
// clothoids given the radius of the arc they join and a short straight
// between an exit clothoid and the arc after it; then framed for the ACU
// (lengths as the file gives them).
std::vector<ObjetoPlanta> PlantaIspolAcu(const Alineacion& a, const std::string& fichero) {
  std::vector<ObjetoPlanta> objetos;
  // The running chainage starts at the start line and, for each element, is rounded to 5 decimals
  // after adding its length.
  double pk = EnFichero(fichero, {a.lineaInicio}, [&] { return LeeNumero(a.pkInicio); });
  for (const ElementoAlineacion& e : a.elementos) {
    ObjetoPlanta o;
    o.pk = pk;
    o.x = e.x;
    o.y = e.y;
    o.azimut = e.azimut;
    o.longitud = e.longitud;
    // Code 0 sets no kind, radius or parameter on the object.
    if (e.codigo == 1) {
      o.tipo = TipoPlanta::Recta;
    } else if (EsArco(e.codigo)) {
      o.tipo = TipoPlanta::Curva;
      o.radio = ValorConSigno(e);
    } else if (EsClotoideEntrada(e.codigo)) {
      o.tipo = TipoPlanta::Clote;
      o.parametro = e.valor;
    } else if (EsClotoideSalida(e.codigo)) {
      o.tipo = TipoPlanta::Clots;
      o.parametro = e.valor;
    }
    objetos.push_back(o);
    pk = EnFichero(fichero, {e.linea}, [&] { return Redondea(pk + e.longitud, 5); });
  }
  if (objetos.empty()) {
    return objetos;
  }
  // The closing straight has the final chainage and the last element's azimuth. No coordinates are
  // set on it.
  ObjetoPlanta fin;
  fin.tipo = TipoPlanta::Recta;
  fin.pk = pk;
  fin.azimut = objetos.back().azimut;
  objetos.push_back(fin);

  // Example: an arc with radius -250 followed by an exit clothoid gives that clothoid radius -250.
  // An entry clothoid takes the radius of the arc after it.
  for (std::size_t i = 0; i < objetos.size(); ++i) {
    ObjetoPlanta& o = objetos[i];
    if (o.tipo == TipoPlanta::Clots && i > 0 && objetos[i - 1].tipo == TipoPlanta::Curva) {
      o.radio = objetos[i - 1].radio;
    }
    if (o.tipo == TipoPlanta::Clote && i + 1 < objetos.size() && objetos[i + 1].tipo == TipoPlanta::Curva) {
      o.radio = objetos[i + 1].radio;
    }
  }
  std::vector<ObjetoPlanta> conRectas;
  for (std::size_t i = 0; i < objetos.size(); ++i) {
    conRectas.push_back(objetos[i]);
    // An exit clothoid followed directly by an arc gets a straight 0.0001 long after it. That
    // straight sits at the clothoid's start coordinates, with the arc's chainage and azimuth.
    if (objetos[i].tipo == TipoPlanta::Clots && i + 1 < objetos.size() && objetos[i + 1].tipo == TipoPlanta::Curva) {
      ObjetoPlanta recta;
      recta.tipo = TipoPlanta::Recta;
      recta.pk = objetos[i + 1].pk;
      recta.azimut = objetos[i + 1].azimut;
      recta.x = objetos[i].x;
      recta.y = objetos[i].y;
      recta.longitud = 0.0001;
      conRectas.push_back(recta);
    }
  }
  // No line numbers are given here, so errors from PreparaPlantaAcu name only the file.
  return EnFichero(fichero, {}, [&] { return PreparaPlantaAcu(std::move(conRectas)); });
}

// The profile of the grade line as ACU vertices: a vertex with a curve runs
// from its entry to its exit tangent point.
std::vector<ObjetoAlzado> AlzadoIspolAcu(const std::vector<VerticeRasante>& vertices) {
  std::vector<ObjetoAlzado> alzado;
  for (const VerticeRasante& v : vertices) {
    ObjetoAlzado o;
    o.pk = v.pk;
    o.cota = v.cota;
    // Example: entry 1150 and exit 1230 give length 80. With no tangents the length is 0 − 0 = 0.
    o.longitud = v.pkSalida - v.pkEntrada;
    o.tipo = v.SinTangentes() || (v.pkEntrada == v.pkSalida && v.cotaEntrada == v.cotaSalida) ? TipoAlzado::Pv
                                                                                              : TipoAlzado::Vertex;
    alzado.push_back(o);
  }
  return alzado;
}

// The first pass writes one "B9KI" record per section, holding the padded chainage and the left
// and right template names. The second pass writes each section's template. Both passes number
// sections by position, so record n names template n. Repeated chainages are kept here, unlike in
// the GDM sections.
void SeccionesIspolAcu(const std::vector<SeccionIspol>& secciones, const std::string& fichero,
                       const OpcionesAcu& opciones, std::vector<std::string>& r) {
  const SeccionIspol* anterior = nullptr;
  int numero = 0;
  for (const SeccionIspol& s : secciones) {
    ++numero;
    const std::string pk = EnFichero(fichero, {s.linea}, [&] {
      // A chainage equal to the previous line's is moved 0.001 on. Because the comparison uses the
      // previous line's original chainage, three equal chainages give the second and third the
      // same shifted value.
      return anterior && Igual(anterior->pk, s.pk) ? ConCeroDelante(TextoCorto(LeeNumero(s.pk) + 0.001)) : s.pk;
    });
    anterior = &s;
    r.push_back("B9KI" + PosaFZeros(pk) + "0" + NombrePlantillaAcu(opciones.Carretera, numero, 'I') + "0" +
                NombrePlantillaAcu(opciones.Carretera, numero, 'D'));
  }
  numero = 0;
  for (const SeccionIspol& s : secciones) {
    ++numero;
    EnFichero(fichero, {s.linea}, [&] {
      std::vector<PuntoSeccion> puntos;
      for (const PuntoIspol& p : s.puntos) {
        puntos.push_back({LeeNumero(p.distancia), LeeNumero(p.altura), NombreCodigoIspol(p.codigo)});
      }
      // The heights are already over the axis: the axis point stands at 0.
      const double pk = LeeNumero(s.pk);
      const SeccionConEje conEje = CompletaEjeSeccion(std::move(puntos), 0, pk);
      GuardaSeccionACU(PlantillaDeSeccion(conEje, opciones.Taludes, ComparacionTalud::Alturas), opciones.Carretera,
                       numero, r, FormaCampoAcu::kBasica);
    });
  }
}

// ---------------------------------------------------------------------------
// The registry's functions

std::vector<LineaIspol> LineasDe(const std::string& ruta, bool* alineacion = nullptr) {
  LectorLineas lector = AbreFicheroTrazado(ruta);
  if (alineacion) {
    *alineacion = EsAlineacion(lector);
  }
  return LineasIspol(lector);
}

// A point of the plan for the geometry check, carrying R and A of the
// element `fin` that ends at it (none for the first point).
Planta PuntoComprobacion(double pk, double x, double y, double azimut, int linea, const ElementoAlineacion* fin) {
  Planta q;
  q.Pkpto = TextoCorto(pk);
  q.Xpto = TextoCorto(x);
  q.Ypto = TextoCorto(y);
  q.Azimut = TextoCorto(azimut);
  q.Radio = "0";
  q.Parametro = "0";
  q.Linea = linea;
  if (!fin) {
    return q;
  }
  const double v = ValorConSigno(*fin);
  if (EsArco(fin->codigo)) {
    q.Radio = TextoCorto(v);
  } else if (EsClotoideEntrada(fin->codigo) && v != 0 && fin->longitud != 0) {
    q.Radio = TextoCorto((v > 0 ? 1 : -1) * v * v / fin->longitud);
    q.Parametro = TextoCorto(std::fabs(v));
  } else if (EsClotoideSalida(fin->codigo)) {
    q.Parametro = TextoCorto(std::fabs(v));
  }
  return q;
}

// For an alignment plan, the check model gets each element's start point and then the computed end
// of the road; a listing is only marked as kListado. For the grade line, each vertex gives its
// chainage and elevation as written, plus a length exit − entry when tangents are present.
ModeloCarretera LeeIspol(const EntradasPrograma& entradas) {
  ModeloCarretera m;
  if (!entradas.Planta.empty()) {
    bool esAlineacion = false;
    const std::vector<LineaIspol> lineas = LineasDe(entradas.Planta, &esAlineacion);
    PlantaLeida p;
    p.Fichero = entradas.Planta;
    if (esAlineacion) {
      // The start point of every element, then the end of the road.
      const Alineacion a = LeeAlineacion(lineas, entradas.Planta);
      double pk = 0;
      const ElementoAlineacion* previo = nullptr;
      for (const ElementoAlineacion& e : a.elementos) {
        EnFichero(entradas.Planta, {e.linea}, [&] {
          // The first element takes the start chainage. Each later one adds the previous element's
          // length, with no rounding, unlike PlantaIspolAcu.
          pk = previo ? pk + previo->longitud : LeeNumero(a.pkInicio);
          p.Puntos.push_back(PuntoComprobacion(pk, e.x, e.y, e.azimut, e.linea, previo));
        });
        previo = &e;
      }
      if (previo) {
        EnFichero(entradas.Planta, {previo->linea}, [&] {
          const PosicionEjePlanta fin = FinDeElemento(*previo);
          // The end point carries the last element's radius or parameter and the azimuth that
          // FinDeElemento computed.
          p.Puntos.push_back(PuntoComprobacion(pk + previo->longitud, fin.x, fin.y, fin.azimut, previo->linea, previo));
        });
      }
    } else {
      // A printed listing rounds its values for people: not checked.
      p.Forma = FormaEntrada::kListado;
    }
    m.Planta = std::move(p);
  }
  if (!entradas.Alzado.empty()) {
    AlzadoLeido a;
    a.Fichero = entradas.Alzado;
    for (const VerticeRasante& v : LeeRasante(LineasDe(entradas.Alzado), entradas.Alzado)) {
      Alzado q;
      q.Pkpto = v.campos[0];
      q.CotaPto = v.campos[1];
      if (!v.SinTangentes()) {
        q.Longitud = EnFichero(entradas.Alzado, {v.linea}, [&] { return TextoCorto(v.pkSalida - v.pkEntrada); });
      }
      q.Linea = v.linea;
      a.Puntos.push_back(std::move(q));
    }
    m.Alzado = std::move(a);
  }
  return m;
}

std::vector<ArchivoGdm> ConvierteIspolGdm(DatoCarretera dato, const EntradasPrograma& entradas,
                                          const std::string& salida, const OpcionesPrograma& opciones) {
  // Pairs an output path with the buffer's text and the record count.
  const auto archivo = [](std::string ruta, const SalidaGdm& s, int registros) {
    return ArchivoGdm{std::move(ruta), s.Texto(), registros};
  };
  // Roles of the buffers depend on the data. For sections and platforms, `a` holds templates, `b`
  // the right assignments and `c` the left. For superelevation, `a` is the right side and `b` the
  // left.
  SalidaGdm a;
  SalidaGdm b;
  SalidaGdm c;
  switch (dato) {
    case DatoCarretera::kPlanta: {
      LectorLineas lector = AbreFicheroTrazado(entradas.Planta);
      const int n = PlantaIspolGdm(lector, a);
      // Without Roadline3D the plan is written to the output path as given. With it, the name
      // comes from NombreGdm.
      return {archivo(opciones.Roadline3D ? NombreGdm(salida, FicheroGdm::kPlanta) : salida, a, n)};
    }
    case DatoCarretera::kAlzado: {
      LectorLineas lector = AbreFicheroTrazado(entradas.Alzado);
      const int n = AlzadoIspolGdm(lector, a);
      return {archivo(NombreGdm(salida, FicheroGdm::kAlzado), a, n)};
    }
    case DatoCarretera::kSecciones:
    case DatoCarretera::kPlataformas: {
      int n = 0;
      if (dato == DatoCarretera::kSecciones) {
        LectorLineas lector = AbreFicheroTrazado(entradas.Secciones);
        n = SeccionesIspolGdm(lector, a, b, c);
      } else {
        LectorLineas plataformas = AbreFicheroTrazado(entradas.Plataformas);
        LectorLineas listado = AbreFicheroTrazado(entradas.SeccionesPlataformas);
        n = PlataformasIspolGdm(plataformas, listado, a, b, c);
      }
      // All three files report the same count, the number of sections or platforms written.
      return {archivo(NombreGdm(salida, FicheroGdm::kPlantillas), a, n),
              archivo(NombreGdm(salida, FicheroGdm::kAsignacionIzquierda), c, n),
              archivo(NombreGdm(salida, FicheroGdm::kAsignacionDerecha), b, n)};
    }
    case DatoCarretera::kPeraltes: {
      LectorLineas lector = AbreFicheroTrazado(entradas.Peraltes);
      const int n = PeraltesIspolGdm(lector, opciones, a, b);
      return {archivo(NombreGdm(salida, FicheroGdm::kPeralteIzquierdo), b, n),
              archivo(NombreGdm(salida, FicheroGdm::kPeralteDerecho), a, n)};
    }
  }
  // Any value not handled above gives no files.
  return {};
}

std::vector<std::string> RegistrosIspolAcuPrograma(const EntradasPrograma& entradas, const OpcionesAcu& opciones,
                                                   PreguntasCarretera&) {
  // Drops the questions argument, which ISPOL does not use.
  return RegistrosIspolAcu(entradas, opciones);
}

}  // namespace

// GDM conversion covers five kinds of data; ACU records cover only plan, profile and sections.
ProgramaCarretera ProgramaIspol() {
  ProgramaCarretera p;
  p.Clave = "ispol";
  p.Nombre = "ISPOL";
  p.DatosGdm = {DatoCarretera::kPlanta, DatoCarretera::kAlzado, DatoCarretera::kSecciones, DatoCarretera::kPeraltes,
                DatoCarretera::kPlataformas};
  p.DatosAcu = {DatoCarretera::kPlanta, DatoCarretera::kAlzado, DatoCarretera::kSecciones};
  p.PreguntaRoadline = true;
  p.DesplazamientoPeralte = true;
  p.TaludesAcu = true;
  p.TrabajoDelTitulo = true;
  p.Lee = &LeeIspol;
  p.ConvierteGdm = &ConvierteIspolGdm;
  p.RegistrosAcu = &RegistrosIspolAcuPrograma;
  return p;
}

int PlantaIspolGdm(LectorLineas& lector, SalidaGdm& salida) {
  // The form is decided before LineasIspol reads any line.
  const bool alineacion = EsAlineacion(lector);
  const std::vector<LineaIspol> lineas = LineasIspol(lector);
  return alineacion ? PlantaAlineacionGdm(lineas, lector.Ruta(), salida)
                    : PlantaListadoGdm(lineas, lector.Ruta(), salida);
}

int AlzadoIspolGdm(LectorLineas& lector, SalidaGdm& salida) {
  return AlzadoRasanteGdm(LeeRasante(LineasIspol(lector), lector.Ruta()), lector.Ruta(), salida);
}

int SeccionesIspolGdm(LectorLineas& lector, SalidaGdm& plantillas, SalidaGdm& derecha, SalidaGdm& izquierda) {
  return SeccionesGdm(LeeSeccionesIspol(LineasIspol(lector), lector.Ruta()), lector.Ruta(), plantillas, derecha,
                      izquierda);
}

// Lines whose first field is numerically 9 stop the reading. Only lines with numerical code 0 are
// used, and a first field that is not a number is skipped. Fields 1–2 are the right chainage and
// slope and fields 3–4 the left, e.g. "0 100 2.0 100 -2.0". Returns the number of rows written to
// each side.
int PeraltesIspolGdm(LectorLineas& lector, const OpcionesPrograma& opciones, SalidaGdm& derecho, SalidaGdm& izquierdo) {
  int filas = 0;
  for (const LineaIspol& l : LineasIspol(lector)) {
    const std::vector<std::string> campos = Campos(lector.Ruta(), l, 1);
    if (CodigoEs(campos[0], 9)) {
      break;
    }
    if (!CodigoEs(campos[0], 0)) {
      continue;
    }
    // Repeated with a minimum of 5 so that a short code-0 line is reported with its line number.
    const std::vector<std::string> datos = Campos(lector.Ruta(), l, 5);
    const auto fila = [&](SalidaGdm& s, const std::string& pk, const std::string& desplazamiento,
                          const std::string& pendiente) {
      s.Pon("80", pk);
      // The offset comes from the options, not the file, and is written only when
      // DesplazamientoPeralte is set.
      if (opciones.DesplazamientoPeralte) {
        s.Pon("83", desplazamiento);
      }
      s.Pon("44", pendiente);
    };
    fila(derecho, datos[1], opciones.DesplazamientoDerecha, datos[2]);
    fila(izquierdo, datos[3], opciones.DesplazamientoIzquierda, datos[4]);
    ++filas;
  }
  return filas;
}

int PlataformasIspolGdm(LectorLineas& plataformas, LectorLineas& listado, SalidaGdm& plantillas, SalidaGdm& derecha,
                        SalidaGdm& izquierda) {
  // Up to the first code "9" the right platform, then up to the second the
  // left one; lines of any other shape are skipped.
  std::vector<LineaPlataforma> lados[2];
  int lado = 0;
  for (const LineaIspol& l : LineasIspol(plataformas)) {
    // Codes in columns 1–3 are compared as text, so only exactly "9" or "0" count. A code-0 line
    // whose chainage (columns 4–15) or widths (columns 19–30 and 33–44) are not numbers is
    // skipped.
    const std::string codigo = Columnas(l.texto, 1, 3);
    if (codigo == "9") {
      if (++lado == 2) {
        break;
      }
      continue;
    }
    LineaPlataforma p{Columnas(l.texto, 4, 15), Columnas(l.texto, 19, 30), Columnas(l.texto, 33, 44), l.numero};
    if (codigo != "0" || !EsNumeroDecimal(p.pk) || !EsNumeroDecimal(p.ancho1) || !EsNumeroDecimal(p.ancho2)) {
      continue;
    }
    lados[lado].push_back(std::move(p));
  }
  const std::vector<LineaPlataforma>& der = lados[0];
  const std::vector<LineaPlataforma>& izq = lados[1];
  // A right platform without a left partner is an error naming the first one left over. Extra left
  // platforms are ignored, because the loops below run over the right side.
  if (izq.size() < der.size()) {
    throw ErrorTrazado(plataformas.Ruta(), der[izq.size()].linea,
                       "falta la plataforma izquierda del Pk " + der[izq.size()].pk);
  }
  std::vector<std::string> lineasListado;
  std::string linea;
  while (listado.Siguiente(linea)) {
    lineasListado.push_back(linea);
  }
  std::size_t desde = 0;
  int n = 1;
  // Right platforms take odd template numbers and left platforms even ones: 1/2, 3/4 and so on.
  for (std::size_t j = 0; j < der.size(); ++j, n += 2) {
    // Only the right platform's chainage is looked up. Left platform j uses the same listing
    // section, though its own chainage is the one written to the left assignment below.
    const SeccionListado s = BuscaSeccion(lineasListado, desde, der[j], listado.Ruta(), plataformas.Ruta());
    EnFichero(plataformas.Ruta(), {der[j].linea}, [&] {
      PlantillaPlataforma(plantillas, n, der[j], s.derecha.front(), s.derecha.back(), s.cotaEje);
      // On the left side, the last listed terrain point is used as the interior point and the
      // first as the exterior, the opposite of the right side.
      PlantillaPlataforma(plantillas, n + 1, izq[j], s.izquierda.back(), s.izquierda.front(), s.cotaEje);
    });
  }
  n = 1;
  for (std::size_t j = 0; j < der.size(); ++j, n += 2) {
    derecha.Pon("80", der[j].pk);
    derecha.Pon("88", TextoEntero(n));
    izquierda.Pon("80", izq[j].pk);
    izquierda.Pon("88", TextoEntero(n + 1));
  }
  // Returns the number of right platforms, which is also the number of template pairs.
  return static_cast<int>(der.size());
}

// Matching is exact on the text: "1.00" gives "Eje" but "1" does not. An unknown code is returned
// unchanged.
std::string NombreCodigoIspol(std::string_view codigo) {
  for (const auto& [c, nombre] : kCodigosIspol) {
    if (c == codigo) {
      return std::string(nombre);
    }
  }
  return std::string(codigo);
}

std::vector<std::string> RegistrosIspolAcu(const EntradasPrograma& entradas, const OpcionesAcu& opciones) {
  std::vector<std::string> r =
      CabeceraCarreteraAcu(!entradas.Planta.empty(), !entradas.Alzado.empty(), !entradas.Secciones.empty(), opciones);
  // The plan is always read as an alignment file, without checking for the '#' marker.
  const Alineacion a = LeeAlineacion(LineasDe(entradas.Planta), entradas.Planta);
  const std::vector<ObjetoPlanta> planta = PlantaIspolAcu(a, entradas.Planta);
  EnFichero(entradas.Planta, {}, [&] { GuardaPlantaACU(planta, opciones.Intervalo, r, FormaCampoAcu::kBasica); });
  if (entradas.Alzado.empty()) {
    return r;
  }
  const std::vector<ObjetoAlzado> alzado = AlzadoIspolAcu(LeeRasante(LineasDe(entradas.Alzado), entradas.Alzado));
  EnFichero(entradas.Alzado, {}, [&] { GuardaAlzadoACU(alzado, r, FormaCampoAcu::kBasica); });
  // Sections are written only when a non-empty profile was written as well.
  if (entradas.Secciones.empty() || alzado.empty()) {
    return r;
  }
  SeccionesIspolAcu(LeeSeccionesIspol(LineasDe(entradas.Secciones), entradas.Secciones), entradas.Secciones, opciones,
                    r);
  return r;
}

// A "5=" line opens a point block; a "2=" line closes any open block without opening a new one.
// Inside a block, "4=" gives the code, "37=" y, "38=" x and "39=" z. A block is written only if it
// had x, y and z. Returns the next point number, which is one more than the number of points
// written.
int GdmAIspol(LectorLineas& gdm, std::string& ispol) {
  // One point block: its code and coordinates, each with whether it was
  // given.
  struct Bloque {
    std::string codigo;
    std::string x;
    std::string y;
    std::string z;
    bool hayX = false;
    bool hayY = false;
    bool hayZ = false;
  };
  int numero = 1;
  int racha = 0;
  bool hayAnterior = false;
  std::string codigoAnterior;
  const auto escribe = [&](const Bloque& b) {
    if (!b.hayX || !b.hayY || !b.hayZ) {
      return;
    }
    // Counts consecutive written points with the same code: codes A, A, B, A give 1, 2, 1, 1.
    // Blocks skipped for missing coordinates do not break a run.
    racha = hayAnterior && codigoAnterior == b.codigo ? racha + 1 : 1;
    hayAnterior = true;
    codigoAnterior = b.codigo;
    // Each output row holds the point number and the run count, each right-aligned in 6
    // characters, a fixed "    1", then x, y and z with 3 decimals in 13 characters each, ending
    // in CR LF.
    ispol += AlineaDer(TextoEntero(numero), 6) + AlineaDer(TextoEntero(racha), 6) + "    1" + FormatoNum(b.x, 3, 13) +
             FormatoNum(b.y, 3, 13) + FormatoNum(b.z, 3, 13) + "\r\n";
    ++numero;
  };
  bool enBloque = false;
  Bloque bloque;
  std::string linea;
  while (gdm.Siguiente(linea)) {
    const bool punto = linea.rfind("5=", 0) == 0;
    if (punto || linea.rfind("2=", 0) == 0) {
      if (enBloque) {
        escribe(bloque);
      }
      enBloque = punto;
      bloque = Bloque();
      continue;
    }
    if (!enBloque) {
      continue;
    }
    if (linea.rfind("4=", 0) == 0) {
      // The code is trimmed, but the coordinates are kept exactly as they follow the '=' sign.
      bloque.codigo = Recorta(std::string_view(linea).substr(2));
    } else if (linea.rfind("37=", 0) == 0) {
      bloque.y = linea.substr(3);
      bloque.hayY = true;
    } else if (linea.rfind("38=", 0) == 0) {
      bloque.x = linea.substr(3);
      bloque.hayX = true;
    } else if (linea.rfind("39=", 0) == 0) {
      bloque.z = linea.substr(3);
      bloque.hayZ = true;
    }
  }
  if (enBloque) {
    escribe(bloque);
  }
  return numero;
}

int ConvierteGdmAIspol(const std::string& gdm, const std::string& ispol) {
  // Refuses to overwrite the source file.
  if (MismoFichero(gdm, ispol)) {
    throw Error(kOrigenIgualDestino);
  }
  LectorLineas lector = AbreFicheroTrazado(gdm);
  std::string texto;
  const int n = GdmAIspol(lector, texto);
  // The whole text is built before the output file is opened, so a read error throws before
  // anything is written.
  FicheroSalida salida(ispol);
  salida.Escribe(texto);
  salida.Confirma();
  return n;
}

}  // namespace velorin
