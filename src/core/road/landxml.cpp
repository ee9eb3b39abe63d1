/*
 * Reads a LandXML file with expat and turns one of its alignments into the CLIP plan ("*PLT1") and
 * profile ("*ALZ1") texts, in metres. LectorXml walks the document once, keeping per alignment its
 * name, staStart, the raw CoordGeom elements with their point texts, the elements of the first
 * ProfAlign with their own text, and the line of any StaEquation. LeeLandXml picks an alignment,
 * checks the unit and the stationing, and writes both texts, recording for each written point the
 * line of the element it came from. PlantaLandXml and AlzadoLandXml then run the CLIP readers on
 * those texts and put those LandXML lines back on the points, so they need a result of LeeLandXml.
 */
#include "core/road/landxml.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>
#include <optional>
#include <utility>

#include "core/road/clip.h"
#include "core/road/comprobacion.h"
#include "core/road/error_trazado.h"
#include "core/road/geometria.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// Elements shorter than this (metres) are left out of the plan.
constexpr double kLongitudMinima = 0.001;
// An element's own staStart may differ this much (metres) from the sum of
// the lengths before it.
constexpr double kToleranciaPk = 0.001;
// Converts radians to gon: π radians is 200 gon.
constexpr double kGonPorRadian = 200.0 / std::numbers::pi;

// One element of a CoordGeom or ProfAlign as read: its name, the line of its
// tag, its attributes and the texts of its points (Start, End, Center, PI),
// or its own text for a profile element.
struct ElementoXml {
  std::string Nombre;
  int Linea = 0;
  std::vector<std::pair<std::string, std::string>> Atributos;
  std::vector<std::pair<std::string, std::string>> Puntos;
  std::string Texto;

  // Linear search by local name; the first match wins and an absent attribute gives nullptr.
  const std::string* Atributo(std::string_view nombre) const {
    for (const auto& [n, v] : Atributos) {
      if (n == nombre) {
        return &v;
      }
    }
    return nullptr;
  }
  // Same search over the point children; with repeated points the first one is used.
  const std::string* Punto(std::string_view nombre) const {
    for (const auto& [n, v] : Puntos) {
      if (n == nombre) {
        return &v;
      }
    }
    return nullptr;
  }
};

struct EjeXml {
  // Converted from the file's UTF-8 when read, so comparisons with a requested name are in cp1252
  // too.
  std::string Nombre;  // cp1252
  int Linea = 0;
  std::string PkInicio;  // staStart, as read
  // Set by any CoordGeom directly under the alignment, even an empty one; LeeLandXml then writes
  // the plan, which fails if no element is long enough.
  bool TienePlanta = false;
  std::vector<ElementoXml> Planta;
  int LineaRasante = 0;  // of the first ProfAlign; 0 without one
  std::vector<ElementoXml> Rasante;
  // Only the first one is kept; non-zero makes LeeLandXml reject the alignment.
  int LineaEcuacion = 0;  // of a StaEquation
};

struct DocumentoXml {
  std::vector<EjeXml> Ejes;
  // The unit used when the file has no Units element; LineaUnidad stays 0 then.
  std::string Unidad = "meter";
  int LineaUnidad = 0;
};

// A text of the file (UTF-8) quoted in a message, cut short when long.
std::string CitaXml(std::string_view texto) { return Cp1252AUtf8(Cita(Utf8ACp1252(texto))); }

// ASCII letters in lower case (names and keywords of the file).
std::string Minus(std::string_view texto) {
  std::string r(texto);
  for (char& c : r) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return r;
}

// The name without its namespace prefix.
std::string Local(const XML_Char* nombre) {
  std::string_view n(nombre);
  // "lx:Alignment" gives "Alignment"; the last colon is used, and a name without one is kept
  // whole.
  const auto dos = n.rfind(':');
  return std::string(dos == std::string_view::npos ? n : n.substr(dos + 1));
}

class LectorXml {
 public:
  // The parser handle is kept for line numbers and for stopping the parse from inside a callback.
  explicit LectorXml(XML_Parser p) : p_(p) {}

  DocumentoXml Documento;
  bool SinMemoria = false;

  // Any exception raised while recording an element is caught here and turned into SinMemoria plus
  // a stop, so that no exception passes through expat's C code; LeeDocumento then reports it.
  static void XMLCALL Inicio(void* datos, const XML_Char* nombre, const XML_Char** atributos) {
    auto* l = static_cast<LectorXml*>(datos);
    try {
      l->Abre(Local(nombre), atributos);
    } catch (...) {
      l->SinMemoria = true;
      XML_StopParser(l->p_, XML_FALSE);
    }
  }

  static void XMLCALL Fin(void* datos, const XML_Char*) {
    auto* l = static_cast<LectorXml*>(datos);
    // Text capture ends at every end tag, so only the text directly inside a captured element,
    // before any child closes, is kept.
    l->captura_ = nullptr;
    // pila_ still holds the closing element here, so its size equals rasante_ only when the
    // ProfAlign being read closes.
    if (l->pila_.size() == l->rasante_) {
      l->rasante_ = 0;  // only the first ProfAlign of an alignment is read
    }
    if (!l->pila_.empty()) {
      l->pila_.pop_back();
    }
  }

  // Expat may hand one text over in several pieces, hence the append rather than an assignment.
  static void XMLCALL Texto(void* datos, const XML_Char* texto, int n) {
    auto* l = static_cast<LectorXml*>(datos);
    if (l->captura_ != nullptr) {
      try {
        l->captura_->append(texto, static_cast<std::size_t>(n));
      } catch (...) {
        l->SinMemoria = true;
        XML_StopParser(l->p_, XML_FALSE);
      }
    }
  }

 private:
  // The name of the element `atras` levels up from the one being opened (1:
  // its parent).
  std::string_view Padre(std::size_t atras) const {
    // Called before the new element is pushed, so the top of pila_ is its parent; too shallow a
    // stack gives an empty view, which matches no name.
    return pila_.size() >= atras ? std::string_view(pila_[pila_.size() - atras]) : std::string_view();
  }

  int LineaActual() const {
    const auto n = XML_GetCurrentLineNumber(p_);
    // XML_Size may be wider than int; large line numbers are clamped to INT_MAX.
    return n > static_cast<XML_Size>(INT_MAX) ? INT_MAX : static_cast<int>(n);
  }

  void Abre(std::string nombre, const XML_Char** atributos) {
    captura_ = nullptr;
    auto& ejes = Documento.Ejes;
    // Expat's attribute array is name, value, name, value, … ended by a null name; the first
    // attribute whose local name matches is returned.
    const auto atributo = [&](std::string_view clave) -> const XML_Char* {
      for (const XML_Char** a = atributos; a[0] != nullptr; a += 2) {
        if (Local(a[0]) == clave) {
          return a[1];
        }
      }
      return nullptr;
    };
    // Only the first Metric or Imperial under Units counts; without linearUnit the system's own
    // unit is assumed.
    if ((nombre == "Metric" || nombre == "Imperial") && Padre(1) == "Units" && Documento.LineaUnidad == 0) {
      const XML_Char* unidad = atributo("linearUnit");
      Documento.Unidad = unidad != nullptr ? unidad : (nombre == "Metric" ? "meter" : "foot");
      Documento.LineaUnidad = LineaActual();
    } else if (nombre == "Alignment" && Padre(1) == "Alignments") {
      EjeXml eje;
      if (const XML_Char* n = atributo("name")) {
        eje.Nombre = Utf8ACp1252(n);
      }
      if (const XML_Char* s = atributo("staStart")) {
        eje.PkInicio = s;
      }
      eje.Linea = LineaActual();
      ejes.push_back(std::move(eje));
    } else if (!ejes.empty() && nombre == "StaEquation" && Padre(1) == "Alignment") {
      if (ejes.back().LineaEcuacion == 0) {
        ejes.back().LineaEcuacion = LineaActual();
      }
    } else if (!ejes.empty() && nombre == "CoordGeom" && Padre(1) == "Alignment") {
      ejes.back().TienePlanta = true;
    } else if (!ejes.empty() && nombre == "ProfAlign" && Padre(1) == "Profile" && Padre(2) == "Alignment") {
      // A second ProfAlign of the same alignment is skipped: LineaRasante is already set, so
      // rasante_ is not reset to it and its children are not read.
      if (ejes.back().LineaRasante == 0) {
        ejes.back().LineaRasante = LineaActual();
        // The depth the ProfAlign will have once pushed, so its direct children see pila_.size()
        // == rasante_.
        rasante_ = pila_.size() + 1;
      }
    } else if (!ejes.empty() && nombre != "Feature" &&
               ((Padre(1) == "CoordGeom" && Padre(2) == "Alignment") ||
                (Padre(1) == "ProfAlign" && rasante_ == pila_.size()))) {
      const bool planta = Padre(1) == "CoordGeom";
      auto& lista = planta ? ejes.back().Planta : ejes.back().Rasante;
      ElementoXml e;
      e.Nombre = nombre;
      e.Linea = LineaActual();
      for (const XML_Char** a = atributos; a[0] != nullptr; a += 2) {
        e.Atributos.emplace_back(Local(a[0]), a[1]);
      }
      lista.push_back(std::move(e));
      // Profile elements carry their station and elevation as text; plan elements carry their data
      // in attributes and point children.
      if (!planta) {
        captura_ = &lista.back().Texto;
      }
    } else if (!ejes.empty() && (nombre == "Start" || nombre == "End" || nombre == "Center" || nombre == "PI") &&
               Padre(2) == "CoordGeom" && Padre(3) == "Alignment" && !ejes.back().Planta.empty()) {
      auto& puntos = ejes.back().Planta.back().Puntos;
      puntos.emplace_back(nombre, std::string());
      captura_ = &puntos.back().second;
    }
    // Every element is pushed, recognised or not, so that Padre and rasante_ count real depths.
    pila_.push_back(std::move(nombre));
  }

  XML_Parser p_;
  std::vector<std::string> pila_;
  std::string* captura_ = nullptr;
  // Depth of the ProfAlign being read (its place in pila_ counted from 1); 0
  // outside one.
  std::size_t rasante_ = 0;
};

// The code point of each byte of Windows-1252, for files that declare it.
int XMLCALL CodificacionDesconocida(void*, const XML_Char* nombre, XML_Encoding* info) {
  std::string n = Minus(nombre);
  if (n != "windows-1252" && n != "cp1252" && n != "x-cp1252") {
    return XML_STATUS_ERROR;
  }
  // Each byte's code point is found by converting it with Cp1252AUtf8 and decoding the resulting
  // one-, two- or three-byte UTF-8 sequence.
  for (int b = 0; b < 256; ++b) {
    const std::string u = Cp1252AUtf8(std::string(1, static_cast<char>(b)));
    const auto c = [&](std::size_t i) { return static_cast<unsigned char>(u[i]); };
    int punto = c(0);
    if (u.size() == 2) {
      punto = ((c(0) & 0x1F) << 6) | (c(1) & 0x3F);
    } else if (u.size() == 3) {
      punto = ((c(0) & 0x0F) << 12) | ((c(1) & 0x3F) << 6) | (c(2) & 0x3F);
    }
    info->map[b] = punto;
  }
  // No conversion function: every byte maps to a single code point through map alone.
  info->data = nullptr;
  info->convert = nullptr;
  info->release = nullptr;
  return XML_STATUS_OK;
}

// Turns an expat error code into the reason shown to the user; codes not listed, including an
// aborted parse, become a generic syntax error.
std::string MotivoXml(XML_Error codigo) {
  std::string motivo;
  switch (codigo) {
    case XML_ERROR_NO_ELEMENTS:
      motivo = "el fichero acaba sin cerrar sus elementos, o no tiene ninguno";
      break;
    case XML_ERROR_INVALID_TOKEN:
      motivo = "hay un carácter o una marca no válidos";
      break;
    case XML_ERROR_UNCLOSED_TOKEN:
      motivo = "el fichero acaba dentro de una marca";
      break;
    case XML_ERROR_PARTIAL_CHAR:
      motivo = "el fichero acaba dentro de un carácter";
      break;
    case XML_ERROR_TAG_MISMATCH:
      motivo = "la etiqueta de cierre no es la del elemento abierto";
      break;
    case XML_ERROR_DUPLICATE_ATTRIBUTE:
      motivo = "un atributo está repetido";
      break;
    case XML_ERROR_JUNK_AFTER_DOC_ELEMENT:
      motivo = "hay datos detrás del elemento principal";
      break;
    case XML_ERROR_UNDEFINED_ENTITY:
      motivo = "una entidad no está definida";
      break;
    case XML_ERROR_UNKNOWN_ENCODING:
    case XML_ERROR_INCORRECT_ENCODING:
      motivo = "la codificación del texto no se conoce o no es la declarada";
      break;
    case XML_ERROR_UNCLOSED_CDATA_SECTION:
      motivo = "una sección CDATA no se cierra";
      break;
    case XML_ERROR_NO_MEMORY:
      motivo = "no hay memoria suficiente";
      break;
    default:
      motivo = "error de sintaxis";
      break;
  }
  return "el XML no es válido: " + motivo;
}

// Reads the whole document; a malformed file is an error at its line.
DocumentoXml LeeDocumento(std::string_view bytes, const std::string& ruta) {
  // Null asks expat to take the encoding from the document's declaration or its bytes.
  XML_Parser p = XML_ParserCreate(nullptr);
  if (p == nullptr) {
    throw ErrorTrazado(ruta, 0, "no hay memoria suficiente para leer el XML");
  }
  // Frees the parser on every way out, including the throws below.
  struct Libera {
    XML_Parser p;
    ~Libera() { XML_ParserFree(p); }
  } libera{p};
  LectorXml lector(p);
  XML_SetUserData(p, &lector);
  XML_SetElementHandler(p, LectorXml::Inicio, LectorXml::Fin);
  XML_SetCharacterDataHandler(p, LectorXml::Texto);
  XML_SetUnknownEncodingHandler(p, CodificacionDesconocida, nullptr);
  // Chunks of 1 MiB keep each length within the int that XML_Parse takes.
  constexpr std::size_t kTrozo = 1 << 20;
  std::size_t i = 0;
  // A do-while so that even empty input gets one final call (n = 0, ultimo true), which expat
  // reports as a document without elements.
  do {
    const std::size_t n = std::min(kTrozo, bytes.size() - i);
    const bool ultimo = i + n == bytes.size();
    if (XML_Parse(p, bytes.data() + i, static_cast<int>(n), ultimo ? XML_TRUE : XML_FALSE) != XML_STATUS_OK) {
      const auto linea = XML_GetCurrentLineNumber(p);
      const int l = linea > static_cast<XML_Size>(INT_MAX) ? INT_MAX : static_cast<int>(linea);
      throw ErrorTrazado(
          ruta, l, lector.SinMemoria ? "no hay memoria suficiente para leer el XML" : MotivoXml(XML_GetErrorCode(p)));
    }
    i += n;
  } while (i < bytes.size());
  return std::move(lector.Documento);
}

// Metres per unit of length of the file.
double Metros(const DocumentoXml& d, const std::string& ruta) {
  // Compared in lower case: "Meter" and "meter" are the same unit. A US survey foot is 1200/3937 m
  // (about 0.3048006).
  const std::string u = Minus(d.Unidad);
  if (u == "meter" || u == "metre") {
    return 1.0;
  }
  if (u == "foot" || u == "internationalfoot") {
    return 0.3048;
  }
  if (u == "ussurveyfoot") {
    return 1200.0 / 3937.0;
  }
  if (u == "millimeter") {
    return 0.001;
  }
  if (u == "centimeter") {
    return 0.01;
  }
  if (u == "kilometer") {
    return 1000.0;
  }
  // Reached only with a unit read from the file, since the default is "meter"; the error points at
  // the line of that Units child.
  throw ErrorTrazado(ruta, d.LineaUnidad, "unidad de longitud desconocida: " + CitaXml(d.Unidad));
}

// Names as «a», «b», … in UTF-8 for messages.
std::string ListaNombres(const DocumentoXml& d) {
  std::string lista;
  for (const EjeXml& e : d.Ejes) {
    lista += (lista.empty() ? "" : ", ") + ("«" + Cp1252AUtf8(e.Nombre) + "»");
  }
  return lista;
}

// With no name requested the file must hold exactly one alignment; with one, the first alignment
// of that name is taken.
const EjeXml& EligeEje(const DocumentoXml& d, const std::string& ruta, const std::string& nombre) {
  if (d.Ejes.empty()) {
    throw ErrorTrazado(ruta, 0, "el fichero no tiene ningún eje (Alignment)");
  }
  if (nombre.empty()) {
    if (d.Ejes.size() > 1) {
      throw ErrorTrazado(ruta, 0, "el fichero tiene varios ejes; elija uno: " + ListaNombres(d));
    }
    return d.Ejes.front();
  }
  for (const EjeXml& e : d.Ejes) {
    if (e.Nombre == nombre) {
      return e;
    }
  }
  throw ErrorTrazado(
      ruta, 0, "no hay ningún eje llamado «" + Cp1252AUtf8(nombre) + "»; los del fichero son: " + ListaNombres(d));
}

// Reads the values of one element; every fault is an error at its line.
class Valores {
 public:
  // Keeps references to the path and the element, so a Valores must not outlive either.
  Valores(const std::string& ruta, const ElementoXml& e, double metros) : ruta_(ruta), e_(e), metros_(metros) {}

  // Every fault names the element in parentheses and is reported at the line of its tag.
  [[noreturn]] void Falla(const std::string& motivo) const {
    throw ErrorTrazado(ruta_, e_.Linea, motivo + " (" + CitaXml(e_.Nombre) + ")");
  }

  // The text is trimmed and its syntax checked first; a conversion that fails is mapped to
  // HUGE_VAL so that it ends in the out-of-range message.
  double Numero(std::string_view texto, std::string_view que) const {
    const std::string t = Recorta(texto);
    if (!EsNumeroDecimal(t)) {
      Falla(std::string(que) + " no es un número: «" + CitaXml(t) + "»");
    }
    double v = 0;
    try {
      v = LeeNumero(t);
    } catch (const ErrorNumero&) {
      v = HUGE_VAL;
    }
    if (!std::isfinite(v)) {
      Falla(std::string(que) + " está fuera de rango");
    }
    return v;
  }

  // A length of the file in metres.
  double Longitud(std::string_view texto, std::string_view que) const { return Finito(Numero(texto, que) * metros_); }

  std::optional<double> AtributoLongitud(std::string_view nombre) const {
    const std::string* v = e_.Atributo(nombre);
    return v != nullptr ? std::optional<double>(Longitud(*v, "el atributo " + std::string(nombre))) : std::nullopt;
  }

  // A radius attribute: "INF" (any case) is a straight, given as 0.
  double Radio(std::string_view nombre) const {
    const std::string* v = e_.Atributo(nombre);
    if (v == nullptr) {
      Falla("falta el atributo " + std::string(nombre));
    }
    // "inf", "INF" or "Inf" with blanks around all read as a straight.
    if (Minus(Recorta(*v)) == "inf") {
      return 0.0;
    }
    // The sign is dropped; the turning side comes from rot. Anything below 1 mm is rejected rather
    // than read as a straight.
    const double r = std::fabs(Longitud(*v, "el atributo " + std::string(nombre)));
    if (r < kLongitudMinima) {
      Falla("el atributo " + std::string(nombre) + " es un radio nulo");
    }
    return r;
  }

  // The numbers of a text separated by blanks (at least `minimo`).
  std::vector<double> Numeros(const std::string& texto, std::size_t minimo, std::string_view que) const {
    // Splits at spaces, tabs, CR and LF; every token must be a number, and numbers beyond the ones
    // a caller uses are ignored.
    std::vector<double> r;
    std::size_t i = 0;
    constexpr std::string_view kBlancos = " \t\r\n";
    while ((i = texto.find_first_not_of(kBlancos, i)) != std::string::npos) {
      const std::size_t fin = std::min(texto.find_first_of(kBlancos, i), texto.size());
      r.push_back(Numero(std::string_view(texto).substr(i, fin - i), que));
      i = fin;
    }
    if (r.size() < minimo) {
      Falla(std::string(que) + " necesita " + TextoEntero(static_cast<long long>(minimo)) + " números y tiene " +
            TextoEntero(static_cast<long long>(r.size())));
    }
    return r;
  }

  // A point "north east [z]" as (east, north) in metres.
  std::pair<double, double> Punto(std::string_view nombre) const {
    const std::string* t = e_.Punto(nombre);
    if (t == nullptr) {
      Falla("falta el punto " + std::string(nombre));
    }
    const auto v = Numeros(*t, 2, "el punto " + std::string(nombre));
    // LandXML points are north then east; the pair returned is (east, north), i.e. (x, y), and a
    // third value (z) is dropped.
    return {Finito(v[1] * metros_), Finito(v[0] * metros_)};
  }

  double Finito(double v) const {
    if (!std::isfinite(v)) {
      Falla("un valor está fuera de rango");
    }
    return v;
  }

  // +1 for "cw" (turning right), -1 for "ccw".
  double Giro() const {
    // Read after trimming and in lower case; no rot, or any other value, is an error.
    const std::string* v = e_.Atributo("rot");
    const std::string g = v != nullptr ? Minus(Recorta(*v)) : std::string();
    if (g == "cw") {
      return 1.0;
    }
    if (g == "ccw") {
      return -1.0;
    }
    Falla(v == nullptr ? "falta el atributo rot" : "el atributo rot no es cw ni ccw");
  }

 private:
  const std::string& ruta_;
  const ElementoXml& e_;
  double metros_;
};

double Azimut(std::pair<double, double> de, std::pair<double, double> a) {
  // atan2 of (Δeast, Δnorth) measures from north clockwise; e.g. due east gives π/2, i.e. 100 gon.
  return NormalizaAzimut(std::atan2(a.first - de.first, a.second - de.second) * kGonPorRadian);
}

double Distancia(std::pair<double, double> a, std::pair<double, double> b) {
  return std::hypot(b.first - a.first, b.second - a.second);
}

// One element of the plan computed from the file: where it starts and ends,
// its tangent azimuths there, its length, and the signed radius at each end
// (0 straight) with its clothoid parameter.
struct ElementoPlanta {
  std::pair<double, double> Inicio;
  std::pair<double, double> Fin;
  double AzimutInicio = 0;
  double AzimutFin = 0;
  double Longitud = 0;
  double RadioInicio = 0;
  double RadioFin = 0;
  double Parametro = 0;
};

ElementoPlanta Recta(const Valores& v) {
  ElementoPlanta e;
  e.Inicio = v.Punto("Start");
  e.Fin = v.Punto("End");
  // Without a length attribute the length is the distance between the two points.
  e.Longitud = v.AtributoLongitud("length").value_or(v.Finito(Distancia(e.Inicio, e.Fin)));
  // A line shorter than 1 mm is left out of the plan, so it may have coincident points.
  if (e.Longitud >= kLongitudMinima && Distancia(e.Inicio, e.Fin) == 0.0) {
    v.Falla("la recta no tiene dirección: sus dos puntos coinciden");
  }
  e.AzimutInicio = e.AzimutFin = Azimut(e.Inicio, e.Fin);
  return e;
}

ElementoPlanta Curva(const Valores& v, const ElementoXml& x) {
  ElementoPlanta e;
  // Without crvType the curve is taken as circular.
  if (const std::string* tipo = x.Atributo("crvType"); tipo != nullptr && Minus(Recorta(*tipo)) != "arc") {
    v.Falla("solo se admiten curvas circulares (crvType=\"arc\")");
  }
  e.Inicio = v.Punto("Start");
  e.Fin = v.Punto("End");
  const auto centro = v.Punto("Center");
  const double giro = v.Giro();
  // Without a radius attribute the radius is the distance from the centre to the start point.
  const double radio = std::fabs(v.AtributoLongitud("radius").value_or(v.Finito(Distancia(centro, e.Inicio))));
  if (radio < kLongitudMinima) {
    v.Falla("la curva tiene radio nulo");
  }
  // The tangent is square to the radius: a quarter turn on from the
  // direction centre to point, clockwise for a curve turning right.
  const double aInicio = Azimut(centro, e.Inicio);
  const double aFin = Azimut(centro, e.Fin);
  // E.g. a right turn with the centre due east of the start: the radial azimuth is 300 gon, and
  // adding 100 gives 0 gon, heading north.
  e.AzimutInicio = NormalizaAzimut(aInicio + giro * 100.0);
  e.AzimutFin = NormalizaAzimut(aFin + giro * 100.0);
  // The swept angle in the turning direction, brought into [0, 400); a quarter turn of R = 100
  // gives 100 gon and a length of 100·π/2 = 157.08 m when no length is given.
  const double angulo = NormalizaAzimut(giro * (aFin - aInicio));
  e.Longitud = v.AtributoLongitud("length").value_or(v.Finito(radio * angulo / kGonPorRadian));
  // The radius takes the sign of the turn, as in the plan objects: positive to the right.
  e.RadioInicio = e.RadioFin = giro * radio;
  return e;
}

ElementoPlanta Clotoide(const Valores& v, const ElementoXml& x) {
  ElementoPlanta e;
  if (const std::string* tipo = x.Atributo("spiType"); tipo != nullptr && Minus(Recorta(*tipo)) != "clothoid") {
    v.Falla("solo se admiten clotoides (spiType=\"clothoid\"), no «" + CitaXml(*tipo) + "»");
  }
  e.Inicio = v.Punto("Start");
  e.Fin = v.Punto("End");
  const auto longitud = v.AtributoLongitud("length");
  if (!longitud) {
    v.Falla("falta el atributo length");
  }
  e.Longitud = *longitud;
  const double giro = v.Giro();
  const double r0 = v.Radio("radiusStart");
  const double r1 = v.Radio("radiusEnd");
  // Curvatures are signed by the turn, 0 at an infinite radius; e.g. rot cw, radiusStart INF and
  // radiusEnd 200 give k0 = 0 and k1 = 0.005.
  const double k0 = r0 == 0 ? 0.0 : giro / r0;
  const double k1 = r1 == 0 ? 0.0 : giro / r1;
  const double dk = std::fabs(k1 - k0);
  if (dk == 0 || !std::isfinite(dk)) {
    v.Falla("la clotoide tiene el mismo radio al principio y al final");
  }
  // Checked after the radii so that a malformed short spiral is still reported.
  if (e.Longitud < kLongitudMinima) {
    return e;  // left out of the plan: neither its parameter nor its directions are needed
  }
  // A² = L/|Δk|: L = 50 with Δk = 0.005 gives A = √10000 = 100.
  e.Parametro = v.Finito(std::sqrt(e.Longitud / dk));
  e.RadioInicio = r0 == 0 ? 0.0 : giro * r0;
  e.RadioFin = r1 == 0 ? 0.0 : giro * r1;
  // Directions from the coordinates: the tangent at the start is the chord's
  // direction less the angle the clothoid's own shape puts between them.
  const PosicionEjePlanta local = RecorreElemento(0, 0, 0, e.Longitud, k0, k1);
  if (Distancia(e.Inicio, e.Fin) == 0.0 || std::hypot(local.x, local.y) == 0.0) {
    v.Falla("la clotoide no tiene dirección: sus dos puntos coinciden");
  }
  // Chord direction in the local walk, measured like Azimut; local.azimut is the turn from start
  // to end added below.
  const double cuerdaLocal = std::atan2(local.x, local.y) * kGonPorRadian;
  e.AzimutInicio = NormalizaAzimut(Azimut(e.Inicio, e.Fin) - cuerdaLocal);
  e.AzimutFin = NormalizaAzimut(e.AzimutInicio + local.azimut);
  return e;
}

std::string Dec4(double v) { return FormatoNum(v, 4, 0); }
std::string Dec5(double v) { return FormatoNum(v, 5, 0); }

// Control characters of a name become blanks, so that it stays one line.
std::string UnaLinea(std::string texto) {
  for (char& c : texto) {
    if (static_cast<unsigned char>(c) < 32) {
      c = ' ';
    }
  }
  return texto;
}

// The "*PLT1" plan of the alignment: each boundary point with the radius and
// parameter of the element that ends there and the azimuth of the tangent
// leaving it (arriving, at the last point).
void EscribePlanta(const EjeXml& eje, const std::string& ruta, double metros, EjeLandXml& r) {
  // Az is the tangent leaving the point; R and A are those of the element that ends at it, as CLIP
  // points carry them.
  struct Punto {
    double Pk, X, Y, Az, R, A;
    int Linea;
  };
  std::vector<Punto> puntos;
  double pk = 0;
  // The alignment's staStart, in the file's unit, sets the first chainage; without one the plan
  // starts at 0.
  if (!eje.PkInicio.empty()) {
    ElementoXml alineacion{"Alignment", eje.Linea, {}, {}, {}};
    pk = Valores(ruta, alineacion, metros).Longitud(eje.PkInicio, "el atributo staStart");
  }
  for (const ElementoXml& x : eje.Planta) {
    const Valores v(ruta, x, metros);
    ElementoPlanta e;
    if (x.Nombre == "Line") {
      e = Recta(v);
    } else if (x.Nombre == "Curve") {
      e = Curva(v, x);
    } else if (x.Nombre == "Spiral") {
      e = Clotoide(v, x);
    } else {
      v.Falla("elemento de planta no admitido; solo se leen Line, Curve y Spiral");
    }
    if (e.Longitud < 0) {
      v.Falla("la longitud es negativa");
    }
    // The element's own staStart is only checked against the running chainage, which is built from
    // lengths alone.
    if (const auto inicio = v.AtributoLongitud("staStart"); inicio && std::fabs(*inicio - pk) > kToleranciaPk) {
      v.Falla("el elemento empieza en el Pk " + FormatoNum(*inicio, 3, 0) + " y los anteriores acaban en el Pk " +
              FormatoNum(pk, 3, 0));
    }
    // Short elements still move the chainage on, but write no point; the next element's start
    // point is not written either, only its start azimuth.
    if (e.Longitud < kLongitudMinima) {
      pk += e.Longitud;
      continue;
    }
    // The first kept element gives the start point with its start radius and no parameter.
    if (puntos.empty()) {
      puntos.push_back({pk, e.Inicio.first, e.Inicio.second, e.AzimutInicio, e.RadioInicio, 0.0, x.Linea});
    }
    // The previous point, written as the end of the element before, takes this element's leaving
    // azimuth; only the last point keeps an arriving one. E.g. Line then right curve R 300: three
    // points with R 0, 0 and 300.
    puntos.back().Az = e.AzimutInicio;
    pk = v.Finito(pk + e.Longitud);
    puntos.push_back({pk, e.Fin.first, e.Fin.second, e.AzimutFin, e.RadioFin, e.Parametro, x.Linea});
  }
  if (puntos.empty()) {
    throw ErrorTrazado(ruta, eje.Linea, "el eje no tiene ningún elemento en planta de 1 mm o más");
  }
  // Header lines: "*PLT1" and the name; after them the points one per line, each element's line
  // recorded in LineasPlanta in the same order.
  r.Planta = "*PLT1\r\n" + UnaLinea(eje.Nombre) + "\r\n";
  for (const Punto& p : puntos) {
    try {
      r.Planta += Dec4(p.Pk) + " " + Dec4(p.X) + " " + Dec4(p.Y) + " " + Dec4(p.Az) + " " + Dec5(p.R) + " " +
                  Dec5(p.A) + "\r\n";
    } catch (const ErrorNumero&) {
      // A value the formatter cannot write is reported at the line of the element that gave the
      // point.
      throw ErrorTrazado(ruta, p.Linea, "un valor está fuera de rango");
    }
    r.LineasPlanta.push_back(p.Linea);
  }
}

// The "*ALZ1" profile: each vertex with its elevation ("C") and the length
// of its vertical curve ("L", 0 without a curve).
void EscribeAlzado(const EjeXml& eje, const std::string& ruta, double metros, EjeLandXml& r) {
  r.Alzado = "*ALZ1\r\n" + UnaLinea(eje.Nombre) + "\r\n";
  for (const ElementoXml& x : eje.Rasante) {
    const Valores v(ruta, x, metros);
    double longitud = 0;
    // Both curve kinds give only their length, written as it stands; one below 1 mm is written as
    // 0, no curve.
    if (x.Nombre == "ParaCurve" || x.Nombre == "CircCurve") {
      const auto l = v.AtributoLongitud("length");
      if (!l) {
        v.Falla("falta el atributo length");
      }
      longitud = std::fabs(*l) < kLongitudMinima ? 0.0 : std::fabs(*l);
    } else if (x.Nombre != "PVI") {
      v.Falla("elemento de rasante no admitido; solo se leen PVI, ParaCurve y CircCurve");
    }
    // The element's text is "station elevation"; both are converted by the unit, so elevations in
    // feet become metres too.
    const auto n = v.Numeros(x.Texto, 2, "el vértice");
    try {
      // Written as "pk elevationC lengthL".
      r.Alzado += Dec4(v.Finito(n[0] * metros)) + " " + Dec4(v.Finito(n[1] * metros)) + "C " + Dec5(longitud) + "L\r\n";
    } catch (const ErrorNumero&) {
      v.Falla("un valor está fuera de rango");
    }
    r.LineasAlzado.push_back(x.Linea);
  }
  if (r.LineasAlzado.size() < 2) {
    // Also reached when the first ProfAlign has no readable elements; the error points at that
    // ProfAlign.
    throw ErrorTrazado(ruta, eje.LineaRasante, "la rasante necesita al menos dos vértices");
  }
}

std::string LeeBytes(const std::string& ruta) {
  try {
    return LeeFicheroEntero(ruta);
  } catch (const ErrorFichero&) {
    throw ErrorTrazado(ruta, 0, "no se ha podido abrir o leer el fichero");
  }
}

// A part of the alignment read by its CLIP reader, each point given back
// the line of its LandXML element.
template <class T>
T LeeParte(const EjeLandXml& eje, const std::string& texto, const std::vector<int>& lineas, const std::string& ruta,
           std::string_view parte, T (*lee)(LectorLineas&)) {
  // An empty text means the alignment had no CoordGeom or no ProfAlign, so LeeLandXml wrote
  // nothing for it.
  if (texto.empty()) {
    throw ErrorTrazado(ruta, 0, "el eje «" + Cp1252AUtf8(eje.Nombre) + "» no tiene " + std::string(parte));
  }
  auto lector = LectorLineas::DeTexto(texto, ruta);
  T leido = lee(lector);
  // Points are paired with lines by position, as written; if the reader returns more points than
  // lines, the extra ones keep the line it gave them.
  for (std::size_t i = 0; i < leido.Puntos.size() && i < lineas.size(); ++i) {
    leido.Puntos[i].Linea = lineas[i];
  }
  return leido;
}

}  // namespace

std::vector<std::string> EjesLandXml(std::string_view bytes, const std::string& ruta) {
  std::vector<std::string> nombres;
  // The whole document is parsed just for the names, which are returned in cp1252.
  for (const EjeXml& e : LeeDocumento(bytes, ruta).Ejes) {
    nombres.push_back(e.Nombre);
  }
  return nombres;
}

EjeLandXml LeeLandXml(std::string_view bytes, const std::string& ruta, const std::string& nombreEje) {
  const DocumentoXml d = LeeDocumento(bytes, ruta);
  const EjeXml& eje = EligeEje(d, ruta, nombreEje);
  // Rejected before any conversion, since chainages would not follow from the lengths alone.
  if (eje.LineaEcuacion != 0) {
    throw ErrorTrazado(ruta, eje.LineaEcuacion, "el eje tiene ecuaciones de Pk (StaEquation), que no se admiten");
  }
  // The unit is checked even if the alignment has neither plan nor profile.
  const double metros = Metros(d, ruta);
  EjeLandXml r;
  r.Nombre = eje.Nombre;
  // A missing plan or profile is not an error here; it surfaces only when PlantaLandXml or
  // AlzadoLandXml is called.
  if (eje.TienePlanta) {
    EscribePlanta(eje, ruta, metros, r);
  }
  if (eje.LineaRasante != 0) {
    EscribeAlzado(eje, ruta, metros, r);
  }
  return r;
}

std::vector<std::string> EjesLandXml(const std::string& ruta) { return EjesLandXml(LeeBytes(ruta), ruta); }

EjeLandXml LeeLandXml(const std::string& ruta, const std::string& nombreEje) {
  return LeeLandXml(LeeBytes(ruta), ruta, nombreEje);
}

PlantaLeida PlantaLandXml(const EjeLandXml& eje, const std::string& ruta) {
  return LeeParte(eje, eje.Planta, eje.LineasPlanta, ruta, "planta (CoordGeom)", LeePlantaClip);
}

AlzadoLeido AlzadoLandXml(const EjeLandXml& eje, const std::string& ruta) {
  return LeeParte(eje, eje.Alzado, eje.LineasAlzado, ruta, "rasante (ProfAlign)", LeeAlzadoClip);
}

}  // namespace velorin
