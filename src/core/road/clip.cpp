/*
 * Reads the CLIP plan, profile, superelevation and cross-section files into text-valued models.
 * Each public reader taking a path opens the file through DesdeFichero, which turns an open or
 * read failure into ErrorTrazado, and then runs the reader that takes a LectorLineas. Plan and
 * profile pick their format from the first line in SegunPrimeraLinea: a point-file reader, or a
 * listing reader that gets its data lines from LineasDeListado. Every error is raised with the
 * reader's current line number, so each step that can fail runs while the reader still stands on
 * the line it concerns.
 */
#include "core/road/clip.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>
#include <vector>

#include "core/road/error_trazado.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// The three separator sets: blanks only for listings, blanks and commas for section files, and
// blanks, commas and tabs for point files.
constexpr std::string_view kBlancos = " ";
constexpr std::string_view kBlancosComas = " ,";
constexpr std::string_view kBlancosComasTabs = " ,\t";

std::vector<std::string> Campos(std::string_view linea, std::string_view separadores) {
  return CamposTrazado(linea, separadores);
}

// A missing optional column reads as an empty text instead of throwing; for example, Campo(c, 3)
// on a three-field line gives "".
std::string Campo(const std::vector<std::string>& campos, std::size_t i) {
  return i < campos.size() ? campos[i] : std::string();
}

// An empty line also counts as blank.
bool EnBlanco(std::string_view linea) { return linea.find_first_not_of(" \t") == std::string_view::npos; }

// Compares ignoring case; a prefix longer than the line never matches, and an empty prefix always
// matches.
bool Empieza(std::string_view linea, std::string_view prefijo) {
  return linea.size() >= prefijo.size() &&
         std::equal(prefijo.begin(), prefijo.end(), linea.begin(), [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
         });
}

// Tries the piece at every start position with Empieza, so the search ignores case: "G." is found
// as well as "g.".
bool Contiene(std::string_view linea, std::string_view trozo) {
  for (std::size_t i = 0; i + trozo.size() <= linea.size(); ++i) {
    if (Empieza(linea.substr(i), trozo)) {
      return true;
    }
  }
  return false;
}

char Mayuscula(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Runs one line's work; a number that cannot be read there (out of range)
// becomes the error of that line.
template <class F>
void EnLinea(const LectorLineas& lector, F&& trabajo) {
  EnLineaDeFichero(lector.Ruta(), lector.NumeroLinea(), std::forward<F>(trabajo));
}

[[noreturn]] void SinPuntos(const LectorLineas& lector) {
  throw ErrorTrazado(lector.Ruta(), 0, "el fichero no tiene ningún punto");
}

// A text rounded to `decimales` places, with its leading zero.
std::string Redondeado(std::string_view texto, int decimales) {
  return ConCeroDelante(TextoCorto(LeeNumero(texto), decimales));
}

// The lines of a printed listing that carry data: a page header (a line that
// holds "g.", in any case) and the `cabecera` lines after it are skipped, and
// so are lines shorter than 5 characters and blank lines. False at the end.
class LineasDeListado {
 public:
  LineasDeListado(LectorLineas& lector, int cabecera) : lector_(lector), cabecera_(cabecera) {}

  // The skip counter is checked before anything else, so the lines after a page header are dropped
  // even if they look like data or hold "g." themselves. A "g." line sets the counter again; with
  // cabecera 6, the header and the next six lines are dropped.
  bool Siguiente(std::string& linea) {
    while (lector_.Siguiente(linea)) {
      if (saltar_ > 0) {
        --saltar_;
      } else if (Contiene(linea, "g.")) {
        saltar_ = cabecera_;
      } else if (linea.size() >= 5 && !EnBlanco(linea)) {
        return true;
      }
    }
    return false;
  }

 private:
  LectorLineas& lector_;
  int cabecera_;
  // Header lines still to drop; it lasts between calls, so a page break falls in the right place
  // whatever the caller reads.
  int saltar_ = 0;
};

// The point lines of a "*PLT1" or "*ALZ1" file: from line 3 on, every
// non-blank line that does not begin with "*".
bool SiguientePunto(LectorLineas& lector, std::string& linea) {
  while (lector.Siguiente(linea)) {
    if (lector.NumeroLinea() > 2 && !EnBlanco(linea) && linea[0] != '*') {
      return true;
    }
  }
  return false;
}

PlantaLeida LeePlt1(LectorLineas& lector) {
  PlantaLeida planta{lector.Ruta(), FormaEntrada::kPuntos, {}};
  std::string linea;
  while (SiguientePunto(lector, linea)) {
    EnLinea(lector, [&] {
      const auto c = Campos(linea, kBlancosComasTabs);
      ExigeCamposTrazado(lector, c, 3, "Pk, X e Y");
      Planta p;
      p.Pkpto = Redondeado(c[0], 3);
      p.Xpto = Redondeado(c[1], 3);
      p.Ypto = Redondeado(c[2], 3);
      // The azimuth is kept exactly as read; only chainage, X, Y, R and A are rounded.
      p.Azimut = Campo(c, 3);
      if (c.size() > 4) {
        p.Radio = Redondeado(c[4], 5);
      }
      if (c.size() > 5) {
        p.Parametro = Redondeado(c[5], 5);
      }
      // The line number stays with the point, so later geometry faults can name it.
      p.Linea = lector.NumeroLinea();
      planta.Puntos.push_back(std::move(p));
    });
  }
  if (planta.Puntos.empty()) {
    SinPuntos(lector);
  }
  return planta;
}

PlantaLeida LeeListadoPlanta(LectorLineas& lector) {
  PlantaLeida planta{lector.Ruta(), FormaEntrada::kListado, {}};
  LineasDeListado lineas(lector, 6);
  std::string linea;
  while (lineas.Siguiente(linea)) {
    // Listing values stay texts as read, with no number parsed here, so these steps run without
    // EnLinea; a short line still throws at its own line.
    const auto c = Campos(linea, kBlancos);
    ExigeCamposTrazado(lector, c, 4, "Pk, longitud, X e Y");
    Planta p;
    p.Pkpto = c[0];
    p.Longitud = c[1];
    p.Xpto = c[2];
    p.Ypto = c[3];
    p.Azimut = Campo(c, 4);
    p.Radio = Campo(c, 5);
    // A line of eight fields has no parameter in its seventh.
    p.Parametro = c.size() == 8 ? std::string() : Campo(c, 6);
    p.Linea = lector.NumeroLinea();
    planta.Puntos.push_back(std::move(p));
  }
  if (planta.Puntos.empty()) {
    SinPuntos(lector);
  }
  return planta;
}

// A column of an "*ALZ1" line: its value and, cut off it, its kind letter
// (upper case). A column without a letter loses its last character all the
// same.
struct Columna {
  std::string Valor;
  char Tipo = 0;
};

// An empty column gives kind 0, which the profile reader treats as no data. For example, "123.4C"
// gives "123.4" and 'C', and "5p" gives "5" and 'P'.
Columna PartirColumna(const std::string& texto) {
  if (texto.empty()) {
    return {};
  }
  return {texto.substr(0, texto.size() - 1), Mayuscula(texto.back())};
}

// A percentage becomes a ratio: "2.5" gives the text of 0.025.
std::string RazonDePorcentaje(std::string_view porcentaje) { return TextoCorto(LeeNumero(porcentaje) / 100.0); }

AlzadoLeido LeeAlz1(LectorLineas& lector) {
  AlzadoLeido alzado{lector.Ruta(), FormaEntrada::kPuntos, {}};
  std::string linea;
  while (SiguientePunto(lector, linea)) {
    EnLinea(lector, [&] {
      const auto c = Campos(linea, kBlancosComasTabs);
      ExigeCamposTrazado(lector, c, 2, "Pk y cota o pendiente");
      Alzado a;
      a.Pkpto = c[0];
      a.Linea = lector.NumeroLinea();
      const Columna col1 = PartirColumna(c[1]);
      // Only 'P' is a grade; 'C', or any other letter, makes the column an elevation.
      if (col1.Tipo == 'P') {
        // The first vertex must give an elevation, because there is no earlier point to take a
        // grade from.
        if (alzado.Puntos.empty()) {
          throw ErrorTrazado(lector.Ruta(), lector.NumeroLinea(),
                             "el primer punto del alzado da una pendiente y no su cota");
        }
        a.PendienteIn = RazonDePorcentaje(col1.Valor);
      } else {
        a.CotaPto = col1.Valor;
      }
      // A line without a second column gives an empty text, so the switch takes case 0 and the
      // vertex gets no curve data.
      const Columna col2 = PartirColumna(Campo(c, 2));
      switch (col2.Tipo) {
        case 0:
          break;
        case 'T':
          a.Tangente = col2.Valor;
          break;
        case 'R':
          a.KvPto = col2.Valor;
          break;
        case 'F':
          a.Flecha = col2.Valor;
          break;
        default:
          a.Longitud = col2.Valor;
          break;
      }
      alzado.Puntos.push_back(std::move(a));
    });
  }
  if (alzado.Puntos.empty()) {
    SinPuntos(lector);
  }
  // Reached only with at least one point, since SinPuntos never returns, so front() has a point to
  // name.
  if (alzado.Puntos.size() < 2) {
    throw ErrorTrazado(lector.Ruta(), alzado.Puntos.front().Linea, "el alzado necesita al menos dos puntos");
  }
  return alzado;
}

AlzadoLeido LeeListadoAlzado(LectorLineas& lector) {
  AlzadoLeido alzado{lector.Ruta(), FormaEntrada::kListado, {}};
  // Seven header lines follow each page header, and every vertex takes two data lines.
  LineasDeListado lineas(lector, 7);
  std::string primera;
  std::string segunda;
  while (lineas.Siguiente(primera)) {
    // Taken before the second line is read, so both the message about a missing second line and
    // the vertex's Linea point to the vertex's first line.
    const int numeroPrimera = lector.NumeroLinea();
    EnLinea(lector, [&] {
      const auto c1 = Campos(primera, kBlancos);
      ExigeCamposTrazado(lector, c1, 2, "número y Pk del vértice");
      // The second line also comes through LineasDeListado, so a page header between a vertex's
      // two lines is skipped.
      if (!lineas.Siguiente(segunda)) {
        throw ErrorTrazado(
            lector.Ruta(), numeroPrimera,
            "el fichero acaba a mitad del vértice del Pk " + TextoPkMensaje(c1[1]) + " (falta su segunda línea)");
      }
      const auto c2 = Campos(segunda, kBlancos);
      ExigeCamposTrazado(lector, c2, 1, "cota del vértice");
      Alzado a;
      a.Pkpto = c1[1];
      a.TgEntrada = Campo(c1, 2);
      a.CotaTE = Campo(c1, 3);
      if (c1.size() > 4) {
        a.PendienteIn = RazonDePorcentaje(c1[4]);
      }
      // Kv is "0" when the first line has fewer than seven fields.
      a.KvPto = c1.size() > 6 ? c1[6] : "0";
      a.CotaPto = c2[0];
      a.TgSalida = Campo(c2, 1);
      a.CotaTS = Campo(c2, 2);
      if (c2.size() > 3) {
        a.PendienteOut = RazonDePorcentaje(c2[3]);
      }
      a.Linea = numeroPrimera;
      alzado.Puntos.push_back(std::move(a));
    });
  }
  if (alzado.Puntos.empty()) {
    SinPuntos(lector);
  }
  return alzado;
}

// "E,0", "E, 0" or "E,  0" in a section header: a section without points.
bool SinPuntosMarcado(std::string_view cabecera) {
  return Contiene(cabecera, "E,0") || Contiene(cabecera, "E, 0") || Contiene(cabecera, "E,  0");
}

// Only the trimmed text "FIN" in upper case matches, because this is a plain comparison.
bool EsFin(std::string_view linea) { return Recorta(linea) == "FIN"; }

// The point file when the first line begins with its mark, else the listing
// (read from its first line on).
template <class T>
T SegunPrimeraLinea(LectorLineas& lector, std::string_view marca, T (*puntos)(LectorLineas&),
                    T (*listado)(LectorLineas&)) {
  std::string primera;
  // A file with no lines fails like a file with no points.
  if (!lector.Siguiente(primera)) {
    SinPuntos(lector);
  }
  // The mark must open the line, and case counts here, unlike in Empieza.
  if (primera.compare(0, marca.size(), marca) == 0) {
    return puntos(lector);
  }
  auto desdeElPrincipio = LectorLineas::DeTexto(std::string(lector.Bytes()), lector.Ruta());
  return listado(desdeElPrincipio);
}

// An input that cannot be opened or read fails the conversion like any
// other input fault: its message names the file.
template <class T>
T DesdeFichero(const std::string& ruta, T (*lee)(LectorLineas&)) {
  LectorLineas lector = AbreFicheroTrazado(ruta);
  return lee(lector);
}

}  // namespace

// Each pass skips a run of separators and then takes everything up to the next separator or the
// end, with min turning npos into the line length. For example, "  1,2 ,,3" split at " ," gives
// "1", "2" and "3".
std::vector<std::string> CamposTrazado(std::string_view linea, std::string_view separadores) {
  std::vector<std::string> campos;
  std::size_t i = 0;
  while (true) {
    i = linea.find_first_not_of(separadores, i);
    if (i == std::string_view::npos) {
      return campos;
    }
    const std::size_t fin = std::min(linea.find_first_of(separadores, i), linea.size());
    campos.emplace_back(linea.substr(i, fin - i));
    i = fin;
  }
}

void ExigeCamposTrazado(const LectorLineas& lector, const std::vector<std::string>& campos, std::size_t minimo,
                        std::string_view que) {
  if (campos.size() < minimo) {
    throw ErrorTrazado(lector.Ruta(), lector.NumeroLinea(),
                       "faltan datos: la línea tiene " + TextoEntero(static_cast<long long>(campos.size())) +
                           " campos y se esperan al menos " + TextoEntero(static_cast<long long>(minimo)) + " (" +
                           std::string(que) + ")");
  }
}

// Only ErrorFichero is turned into ErrorTrazado; any other exception passes through unchanged.
LectorLineas AbreFicheroTrazado(const std::string& ruta) {
  try {
    return LectorLineas::DeFichero(ruta);
  } catch (const ErrorFichero&) {
    throw ErrorTrazado(ruta, 0, "no se ha podido abrir o leer el fichero");
  }
}

PlantaLeida LeePlantaClip(LectorLineas& lector) {
  return SegunPrimeraLinea(lector, "*PLT1", LeePlt1, LeeListadoPlanta);
}

PlantaLeida LeePlantaClip(const std::string& ruta) { return DesdeFichero(ruta, LeePlantaClip); }

AlzadoLeido LeeAlzadoClip(LectorLineas& lector) {
  return SegunPrimeraLinea(lector, "*ALZ1", LeeAlz1, LeeListadoAlzado);
}

AlzadoLeido LeeAlzadoClip(const std::string& ruta) { return DesdeFichero(ruta, LeeAlzadoClip); }

PeraltesLeidos LeePeraltesClip(LectorLineas& lector) {
  PeraltesLeidos peraltes{lector.Ruta(), {}};
  std::string linea;
  while (lector.Siguiente(linea)) {
    // Short lines, blank lines and "*PER" lines (in any case) are skipped, not rejected.
    if (linea.size() < 5 || EnBlanco(linea) || Empieza(linea, "*PER")) {
      continue;
    }
    Peralte p;
    // The column positions count from 1, as in the comments on the reader.
    p.Pkpto = Recorta(Medio(linea, 1, 12));
    const std::string valor = Recorta(Medio(linea, 14, 8));
    p.Linea = lector.NumeroLinea();
    if (p.Pkpto.empty() || valor.empty()) {
      throw ErrorTrazado(lector.Ruta(), p.Linea,
                         p.Pkpto.empty() ? "falta el Pk (columnas 1 a 12)" : "falta el peralte (columnas 14 a 21)");
    }
    // Values stay texts. For example, "B2.0" gives -2.0 on both sides, "-3.5" gives left -3.5 and
    // right 3.5, and "3.5" gives left 3.5 and right -3.5.
    if (Mayuscula(valor[0]) == 'B') {
      p.Izquierdo = "-" + valor.substr(1);
      p.Derecho = p.Izquierdo;
    } else if (valor[0] == '-') {
      p.Izquierdo = valor;
      p.Derecho = valor.substr(1);
    } else {
      p.Izquierdo = valor;
      p.Derecho = "-" + valor;
    }
    peraltes.Filas.push_back(std::move(p));
  }
  if (peraltes.Filas.empty()) {
    SinPuntos(lector);
  }
  return peraltes;
}

PeraltesLeidos LeePeraltesClip(const std::string& ruta) { return DesdeFichero(ruta, LeePeraltesClip); }

SeccionesLeidas LeeSeccionesClip(LectorLineas& lector) {
  // Lineas counts every section header and point line read, but not the skipped lines.
  SeccionesLeidas secciones{lector.Ruta(), {}, 0};
  std::string linea;
  while (lector.Siguiente(linea)) {
    // Blank lines between sections are ignored; a blank line inside a section's points has no
    // fields and fails the field check.
    if (lector.NumeroLinea() <= 2 || EnBlanco(linea)) {
      continue;
    }
    if (EsFin(linea)) {
      break;
    }
    Seccion s;
    s.Linea = lector.NumeroLinea();
    ++secciones.Lineas;
    long long puntos = 0;
    EnLinea(lector, [&] {
      // Chainage up to the first blank or comma, then the number of points.
      const auto inicio = std::min(linea.find_first_not_of(' '), linea.size());
      const auto fin = std::min(linea.find_first_of(kBlancosComas, inicio), linea.size());
      s.Pkpto = linea.substr(inicio, fin - inicio);
      const auto cuenta = std::min(linea.find_first_not_of(kBlancosComas, fin), linea.size());
      // The no-points mark is tested first, so a header carrying it needs no count. Otherwise the
      // count is read from the first non-separator after the chainage.
      const double n = SinPuntosMarcado(linea) ? 0.0 : LeeNumero(std::string_view(linea).substr(cuenta));
      // A count below 1 means no points. The count is capped at 1e9 before the cast so the
      // conversion cannot overflow, and a fraction is dropped, so 3.7 gives 3.
      puntos = n < 1 ? 0 : static_cast<long long>(std::min(n, 1e9));
    });
    for (long long i = 0; i < puntos; ++i) {
      // A "FIN" line or the end of the file before the announced points is reported at the section
      // header's line, with the number announced and the number found.
      if (!lector.Siguiente(linea) || EsFin(linea)) {
        throw ErrorTrazado(lector.Ruta(), s.Linea,
                           "el fichero acaba dentro de la sección del Pk " + TextoPkMensaje(s.Pkpto) + ": anuncia " +
                               TextoEntero(puntos) + " puntos y tiene " + TextoEntero(i));
      }
      ++secciones.Lineas;
      const auto c = Campos(linea, kBlancosComas);
      ExigeCamposTrazado(lector, c, 2, "distancia al eje y cota");
      PtoSeccion p;
      p.DistEjeAbs = c[0];
      p.CotaPto = c[1];
      p.CodiPto = Campo(c, 2);
      // Each point carries its section's chainage as well as its own line.
      p.Pkpto = s.Pkpto;
      p.Linea = lector.NumeroLinea();
      s.Puntos.push_back(std::move(p));
    }
    secciones.Secciones.push_back(std::move(s));
  }
  if (secciones.Secciones.empty()) {
    throw ErrorTrazado(lector.Ruta(), 0, "el fichero no tiene ninguna sección");
  }
  return secciones;
}

SeccionesLeidas LeeSeccionesClip(const std::string& ruta) { return DesdeFichero(ruta, LeeSeccionesClip); }

}  // namespace velorin
