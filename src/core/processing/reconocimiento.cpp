/*
 * Recognises a field file's format from its content. LineasConDatos first drops blank lines and
 * serial framing. Elige then tries the line tests in a fixed order, and the first test that holds
 * gives a key from kFormatos together with the numbers of the lines that showed it.
 * ReconoceFormato completes the result with the description, whether the data are angular, and the
 * declarations the readers do not follow. DeclaracionesNoSeguidas reaches the same declarations
 * without recognising the file, by looking only at comment lines or M5 lines.
 */
#include "core/processing/reconocimiento.h"

#include <array>

#include "core/shell/ficheros.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// Listed in the same order as the rules Elige tries. FormatoDeClave searches this table linearly,
// and every key Elige can return is one of these eleven.
constexpr std::array<FormatoConocido, 11> kFormatos = {{
    {"advantage", "fichero ADVANTAGE", nullptr, "advantage"},
    {"sokkia", "fichero de Tarjetas Magnéticas SOKKIA", nullptr, "sokkia"},
    {"set530", "fichero Sokkia Set530", nullptr, "set530"},
    {"acu", "trabajo ACU (.dc)", nullptr, "acu"},
    {"dini", "fichero M5 de nivel Dini", nullptr, nullptr},
    {"m5", "fichero M5 de Elta / Trimble 3300", "Elta", nullptr},
    {"m3", "fichero de Trimble M3", "Trimble M3", nullptr},
    {"nikon", "fichero de registros Nikon", "NIKON", nullptr},
    {"gdm", "fichero de etiquetas GDM (Geodimeter, Trimble 3600/5600)", "GDM", nullptr},
    {"magellan", "fichero Ascii MAGELLAN", nullptr, "magellan"},
    {"nxyzc", "fichero ASCII (nxyzc)", nullptr, "nxyzc"},
}};

// The number is the one LectorLineas gave the line, so the clue lines and declarations still cite
// the file's own numbering after ignored lines are dropped.
struct Linea {
  int numero;
  std::string texto;
};

// substr(0, n) clamps at the end of the text, so a text shorter than `inicio` gives false instead
// of throwing.
bool Empieza(std::string_view texto, std::string_view inicio) { return texto.substr(0, inicio.size()) == inicio; }

bool EsBlancoOTab(char c) { return c == ' ' || c == '\t'; }

bool SoloBlancos(std::string_view texto) {
  for (char c : texto) {
    if (!EsBlancoOTab(c)) {
      return false;
    }
  }
  return true;
}

// Blank lines and the framing of a serial download say nothing of the format.
bool LineaIgnorada(std::string_view l) {
  if (SoloBlancos(l)) {
    return true;
  }
  // front() is reached only for non-empty lines, because SoloBlancos returns true on an empty one.
  switch (l.front()) {
    // A line that has data after the STX is kept.
    case '\x02':  // STX alone
      return SoloBlancos(l.substr(1));
    case '\x03':  // ETX and its checksum
      return true;
    case '\x1A': {  // Ctrl-Z
      for (char c : l) {
        if (c != '\x1A' && !EsBlancoOTab(c)) {
          return false;
        }
      }
      return true;
    }
    default:
      return false;
  }
}

std::vector<Linea> LineasConDatos(std::string_view bytes) {
  std::vector<Linea> lineas;
  LectorLineas lector = LectorLineas::DeTexto(std::string(bytes));
  std::string texto;
  while (lector.Siguiente(texto)) {
    if (!LineaIgnorada(texto)) {
      lineas.push_back({lector.NumeroLinea(), texto});
    }
  }
  return lineas;
}

bool EsMayuscula(char c) { return c >= 'A' && c <= 'Z'; }
bool EsDigito(char c) { return c >= '0' && c <= '9'; }
bool EsLetra(char c) { return EsMayuscula(c) || (c >= 'a' && c <= 'z'); }

// "00" + two letters + `marca` at the start of the line.
bool Cabecera(std::string_view l, std::string_view marca) {
  // The size test comes first so that l[2] and l[3] are in range. Example: "00NMSDR33" has "00",
  // the letters 'N' and 'M', then "SDR".
  return l.size() >= 4 + marca.size() && Empieza(l, "00") && EsLetra(l[2]) && EsLetra(l[3]) &&
         l.substr(4, marca.size()) == marca;
}

bool RegistroConComa(std::string_view l) {
  // A leading '*' shifts the test by one. For example, "*SS,..." is tested as "SS," and "C1,..."
  // passes as a capital followed by a digit.
  std::size_t i = l.empty() || l[0] != '*' ? 0 : 1;
  return l.size() >= i + 3 && EsMayuscula(l[i]) && (EsMayuscula(l[i + 1]) || EsDigito(l[i + 1])) && l[i + 2] == ',';
}

bool EtiquetaGdm(std::string_view l) {
  std::size_t i = 0;
  // Up to four leading digits are counted, so the later test `i <= 3` rejects four-digit labels.
  // For example, "37=" gives i=2 with '=' at l[2], while "1234=" gives i=4 and fails. An empty
  // line gives i=0 and fails.
  while (i < l.size() && i < 4 && EsDigito(l[i])) {
    ++i;
  }
  return i >= 1 && i <= 3 && i < l.size() && l[i] == '=';
}

// A whole field that is a number, blanks and tabs around it allowed.
bool EsNumero(std::string_view campo) {
  // A field that is empty or all blanks is not a number. Once `inicio` is found, find_last_not_of
  // cannot return npos.
  const auto inicio = campo.find_first_not_of(" \t");
  if (inicio == std::string_view::npos) {
    return false;
  }
  return EsNumeroDecimal(campo.substr(inicio, campo.find_last_not_of(" \t") - inicio + 1));
}

// Fields between runs of blanks, commas and tabs.
std::vector<std::string_view> PartePorSeparadores(std::string_view l) {
  std::vector<std::string_view> campos;
  std::size_t i = 0;
  while (i < l.size()) {
    // Runs of separators collapse, so no field is empty. For example, "P1  10.0,,20.0\t5" splits
    // into "P1", "10.0", "20.0" and "5".
    const std::size_t desde = l.find_first_not_of(" ,\t", i);
    if (desde == std::string_view::npos) {
      break;
    }
    const std::size_t hasta = l.find_first_of(" ,\t", desde);
    campos.push_back(l.substr(desde, hasta == std::string_view::npos ? std::string_view::npos : hasta - desde));
    i = hasta == std::string_view::npos ? l.size() : hasta;
  }
  return campos;
}

bool CamposDosACuatroNumeros(const std::vector<std::string_view>& campos, std::size_t minimo) {
  // Indices 1 to 3 are the second to fourth fields. Both callers pass a `minimo` of at least 4, so
  // the indexing stays in range.
  return campos.size() >= minimo && EsNumero(campos[1]) && EsNumero(campos[2]) && EsNumero(campos[3]);
}

bool LineaMagellan(std::string_view l) { return CamposDosACuatroNumeros(PartePorComas(l), 9); }
bool LineaNxyzc(std::string_view l) { return CamposDosACuatroNumeros(PartePorSeparadores(l), 4); }
bool LineaM5(std::string_view l) { return Empieza(l, "For M5|"); }
bool LineaDini(std::string_view l) { return Medio(l, 50, 2) == "Rz" && Medio(l, 73, 2) == "HD"; }
bool LineaM3(std::string_view l) {
  return Empieza(l, "CO,TI  ") || Empieza(l, "CO,Pt:") || Empieza(l, "CO,Instrument: M3");
}
bool LineaSokkia(std::string_view l) { return Empieza(l, "09"); }
bool LineaSet530(std::string_view l) { return Empieza(l, "08KI") || Empieza(l, "08TP"); }

template <typename Regla>
std::vector<int> LineasQue(const std::vector<Linea>& lineas, Regla regla) {
  std::vector<int> numeros;
  for (const Linea& l : lineas) {
    if (regla(l.texto)) {
      numeros.push_back(l.numero);
    }
  }
  return numeros;
}

template <typename Regla>
bool Alguna(const std::vector<Linea>& lineas, Regla regla) {
  for (const Linea& l : lineas) {
    if (regla(l.texto)) {
      return true;
    }
  }
  return false;
}

// Integer arithmetic avoids rounding. For example, 4 of 7 lines gives 8 >= 7 and passes, while 3
// of 7 gives 6 >= 7 and fails. Callers pass a non-empty `lineas`.
bool AlMenosLaMitad(const std::vector<int>& que, const std::vector<Linea>& lineas) {
  return 2 * que.size() >= lineas.size();
}

// The record type of a Nikon-style line, past an optional "*".
std::string_view TipoRegistro(std::string_view l) { return Medio(l, !l.empty() && l[0] == '*' ? 2 : 1, 3); }

// The keys not named here keep the default of true. For gdm, angle labels 7-9 mean angular data,
// and so does a file with no coordinate labels 37-39; only coordinates without angles give false.
// For m5, the data are angular only when some M5 line has "SD" at column 50. For m3, station or
// side-shot records mean angular data, and so does a file with no "CO,Pt:" lines.
bool DatosAngularesDe(std::string_view clave, const std::vector<Linea>& lineas) {
  if (clave == "gdm") {
    const bool angulos =
        Alguna(lineas, [](std::string_view l) { return Empieza(l, "7=") || Empieza(l, "8=") || Empieza(l, "9="); });
    const bool coordenadas =
        Alguna(lineas, [](std::string_view l) { return Empieza(l, "37=") || Empieza(l, "38=") || Empieza(l, "39="); });
    return angulos || !coordenadas;
  }
  if (clave == "m5") {
    return Alguna(lineas, [](std::string_view l) { return LineaM5(l) && Medio(l, 50, 2) == "SD"; });
  }
  if (clave == "m3") {
    const bool puntos = Alguna(lineas, [](std::string_view l) { return Empieza(l, "CO,Pt:"); });
    const bool medidas = Alguna(lineas, [](std::string_view l) {
      const std::string_view tipo = TipoRegistro(l);
      return tipo == "ST," || tipo == "SS,";
    });
    return medidas || !puntos;
  }
  // Lists of points with their coordinates: nothing else is in them.
  if (clave == "nxyzc" || clave == "magellan") {
    return false;
  }
  return true;
}

DeclaracionNoSeguida Declaracion(const Linea& l, const char* nota) {
  // The line is trimmed, quoted with Cita, and converted from cp1252 to UTF-8 for the report.
  return {l.numero, Cp1252AUtf8(Cita(Recorta(l.texto))), nota};
}

std::vector<DeclaracionNoSeguida> DeclaracionesDe(std::string_view clave, const std::vector<Linea>& lineas) {
  std::vector<DeclaracionNoSeguida> d;
  // For nikon and m3 only comment lines, those starting "CO,", are examined. Each matching line
  // adds its own declaration, so a repeated setting is reported once per line.
  if (clave == "nikon" || clave == "m3") {
    for (const Linea& l : lineas) {
      if (!Empieza(l.texto, "CO,")) {
        continue;
      }
      // 12 is the length of both "Angle Units:" and "Coord Order:", so the substring starts right
      // after the label.
      if (const std::size_t p = l.texto.find("Angle Units:"); p != std::string::npos) {
        // Any unit text other than "Gons" is reported, an empty one included.
        if (Recorta(l.texto.substr(p + 12)) != "Gons") {
          d.push_back(Declaracion(l, "los ángulos se leen en gon"));
        }
      }
      if (const std::size_t p = l.texto.find("Coord Order:"); p != std::string::npos) {
        if (Recorta(l.texto.substr(p + 12)) == "NEZ") {
          d.push_back(Declaracion(l, "las coordenadas se leen en el orden X, Y, Z"));
        }
      }
    }
  } else if (clave == "m5") {
    // A value block starts at column 50, 73 or 96: name, value, and the unit
    // 18 columns on.
    for (const Linea& l : lineas) {
      // The unit is read 18 columns past each block start, and the 21 characters from the block
      // start are quoted. The early return means m5 gives at most one declaration.
      for (const std::size_t bloque : {50u, 73u, 96u}) {
        if (LineaM5(l.texto) && Medio(l.texto, bloque + 18, 3) == "DMS") {
          d.push_back(
              {l.numero, Cp1252AUtf8(Recorta(Medio(l.texto, bloque, 21))), "los ángulos en DMS se leen en gon"});
          return d;  // the unit of every angle line: once is enough
        }
      }
    }
  }
  return d;
}

// A null clave means no rule matched, which is the state of a default-constructed Eleccion.
struct Eleccion {
  const char* clave = nullptr;
  const char* indicio = "";
  std::vector<int> lineas;
};

// Requires at least one line. Rules 1 to 3 decide from the first line only. An SDR header with
// neither "09" nor "08KI"/"08TP" lines falls through to the later rules.
Eleccion Elige(const std::vector<Linea>& lineas) {
  const std::string& primera = lineas.front().texto;
  const int uno = lineas.front().numero;
  if (Empieza(primera, "$LA1KA")) {
    return {"advantage", "la primera línea empieza por «$LA1KA»",
            LineasQue(lineas, [](std::string_view l) { return Empieza(l, "$LA1KA"); })};
  }
  if (Cabecera(primera, "SDR")) {
    if (std::vector<int> n = LineasQue(lineas, LineaSokkia); !n.empty()) {
      // The header's number goes first, so the header line leads the clue list; the other lines
      // follow in file order.
      n.insert(n.begin(), uno);
      return {"sokkia", "cabecera SDR y registros «09»", n};
    }
    if (std::vector<int> n = LineasQue(lineas, LineaSet530); !n.empty()) {
      n.insert(n.begin(), uno);
      return {"set530", "cabecera SDR y registros «08KI» o «08TP»", n};
    }
  }
  if (Cabecera(primera, "SC V")) {
    return {"acu", "cabecera «00..SC V» de un trabajo ACU", {uno}};
  }
  // The dini test runs only once the M5 majority holds. A dini result lists only the Rz/HD lines,
  // not every M5 line.
  if (std::vector<int> m5 = LineasQue(lineas, LineaM5); AlMenosLaMitad(m5, lineas)) {
    if (std::vector<int> n = LineasQue(lineas, LineaDini); !n.empty()) {
      return {"dini", "líneas «For M5|» con «Rz» en las columnas 50-51 y «HD» en las 73-74", n};
    }
    return {"m5", "líneas «For M5|»", m5};
  }
  // "CO," lines pass RegistroConComa themselves, so they count toward the majority that leads to
  // the m3 test.
  if (std::vector<int> registros = LineasQue(lineas, RegistroConComa); AlMenosLaMitad(registros, lineas)) {
    if (std::vector<int> n = LineasQue(lineas, LineaM3); !n.empty()) {
      return {"m3", "registros con coma y líneas «CO,TI  », «CO,Pt:» o «CO,Instrument: M3»", n};
    }
    return {"nikon", "registros de dos caracteres seguidos de coma", registros};
  }
  if (std::vector<int> n = LineasQue(lineas, EtiquetaGdm); AlMenosLaMitad(n, lineas)) {
    return {"gdm", "líneas de etiqueta «N=»", n};
  }
  if (std::vector<int> n = LineasQue(lineas, LineaMagellan); AlMenosLaMitad(n, lineas)) {
    return {"magellan", "nueve o más campos separados por comas con números en los campos 2 a 4", n};
  }
  if (std::vector<int> n = LineasQue(lineas, LineaNxyzc); AlMenosLaMitad(n, lineas)) {
    return {"nxyzc", "cuatro o más campos con números en los campos 2 a 4", n};
  }
  return {};
}

}  // namespace

std::span<const FormatoConocido> FormatosConocidos() { return kFormatos; }

const FormatoConocido* FormatoDeClave(std::string_view clave) {
  for (const FormatoConocido& f : kFormatos) {
    if (clave == f.Clave) {
      return &f;
    }
  }
  return nullptr;
}

std::optional<FormatoReconocido> ReconoceFormato(std::string_view bytes) {
  const std::vector<Linea> lineas = LineasConDatos(bytes);
  if (lineas.empty()) {
    return std::nullopt;
  }
  // Elige is only reached with lines present; the check above returns nullopt for a file with no
  // data lines.
  Eleccion e = Elige(lineas);
  if (e.clave == nullptr) {
    return std::nullopt;
  }
  FormatoReconocido r;
  r.Clave = e.clave;
  // FormatoDeClave finds an entry here, because each key Elige returns is in kFormatos.
  r.Descripcion = FormatoDeClave(r.Clave)->Descripcion;
  r.DatosAngulares = DatosAngularesDe(r.Clave, lineas);
  r.Indicio = e.indicio;
  // The count is taken before the list is cut. For example, 25 clue lines give LineasIndicio 25
  // and a Lineas list holding the first 10.
  r.LineasIndicio = static_cast<int>(e.lineas.size());
  if (e.lineas.size() > kMaxLineasIndicio) {
    e.lineas.resize(kMaxLineasIndicio);
  }
  r.Lineas = std::move(e.lineas);
  // Only nikon, m3 and m5 can yield declarations; every other key, dini included, gets an empty
  // list.
  r.Declaraciones = DeclaracionesDe(r.Clave, lineas);
  return r;
}

std::string TextoFormatoReconocido(const FormatoReconocido& formato) {
  return "Formato reconocido: " + formato.Descripcion;
}

// Keys other than m5, nikon and m3 return at once without reading the bytes.
std::vector<DeclaracionNoSeguida> DeclaracionesNoSeguidas(std::string_view bytes, std::string_view clave) {
  const bool m5 = clave == "m5";
  if (!m5 && clave != "nikon" && clave != "m3") {
    return {};
  }
  std::vector<Linea> comentarios;
  std::vector<DeclaracionNoSeguida> m5Dms;
  int numero = 0;
  // Numbered as the readers number the lines.
  CadaLinea(bytes, [&](std::string_view l) {
    ++numero;
    if (m5 && m5Dms.empty() && LineaM5(l)) {
      // The unit of every angle line: the first one that says it is enough.
      m5Dms = DeclaracionesDe(clave, {Linea{numero, std::string(l)}});
    } else if (!m5 && Empieza(l, "CO,")) {
      comentarios.push_back({numero, std::string(l)});
    }
  });
  if (m5) {
    return m5Dms;
  }
  return DeclaracionesDe(clave, comentarios);
}

std::string TextoDeclaracion(const DeclaracionNoSeguida& d) {
  // Example: "No se sigue: línea 3: «...»: los ángulos se leen en gon".
  return "No se sigue: línea " + TextoEntero(d.Linea) + ": «" + d.Texto + "»: " + d.Nota;
}

}  // namespace velorin
