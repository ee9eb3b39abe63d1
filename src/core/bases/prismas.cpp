/*
 * Prism points: typed points, text lists and ".pnt" record files. PrismaDeTecleado and
 * LeeListaPrismas turn text into RegPrisma, and LineaPrisma and TextoListaPrismas write the list
 * format back in the field order CamposDeLinea reads. ListaPrismas keeps an open FicheroPrismas
 * with its own count, numPrismas_. Anade, Borra and Sustituye keep that count in step with the
 * file, and Lee, Puntos and BuscaPrisma rely on it. Record numbers start at 1.
 */
#include "core/bases/prismas.h"

#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// A point number as stored: the value rounded to a whole number (a tie to the
// even one), inside the signed 16-bit range.
std::optional<std::int16_t> NumeroPrisma(double valor) {
  const double n = Redondea(valor, 0);
  // Checked before the cast, so a value such as 40000 gives nullopt instead of an out-of-range
  // conversion.
  if (n < -32768.0 || n > 32767.0) {
    return std::nullopt;
  }
  return static_cast<std::int16_t>(n);
}

// The seven values of a list line in file order: number, distance, X, Y, Z,
// horizontal angle, vertical angle.
std::array<std::string_view, 7> CamposDeLinea(std::string_view linea) {
  std::array<std::string_view, 7> campos;
  std::array<std::size_t, 6> separadores{};
  std::size_t hallados = 0;
  // Looks for at most six ", " separators, each search starting past the previous one.
  for (std::size_t desde = 0; hallados < separadores.size();) {
    const std::size_t p = linea.find(", ", desde);
    if (p == std::string_view::npos) {
      break;
    }
    separadores[hallados++] = p;
    desde = p + 2;
  }
  // With all six found, the line is split on them; the seventh field is the rest of the line,
  // whatever more ", " it holds.
  if (hallados == separadores.size()) {
    std::size_t desde = 0;
    for (std::size_t i = 0; i < separadores.size(); ++i) {
      campos[i] = linea.substr(desde, separadores[i] - desde);
      desde = separadores[i] + 2;
    }
    campos[6] = linea.substr(desde);
    return campos;
  }
  // Columns: the number, then each field from one column before where the
  // export puts it up to where the export's field ends.
  constexpr std::array<std::pair<std::size_t, std::size_t>, 7> kColumnas = {
      {{1, 3}, {5, 11}, {17, 12}, {30, 13}, {44, 11}, {56, 11}, {68, 11}}};
  for (std::size_t i = 0; i < campos.size(); ++i) {
    campos[i] = Medio(linea, kColumnas[i].first, kColumnas[i].second);
  }
  return campos;
}

}  // namespace

RegPrisma PrismaDeTecleado(const PuntoTecleado& p) {
  try {
    const auto numero = NumeroPrisma(LeeNumeroTecleado(p.Punto));
    if (!numero) {
      // A number outside the 16-bit range gets the same message as one that cannot be read.
      throw Error(kDatosIncorrectos);
    }
    RegPrisma r;
    r.Numero = *numero;
    r.AHz = Fijo4(LeeNumeroTecleado(p.AHz));
    r.AV = Fijo4(LeeNumeroTecleado(p.AV));
    r.Dg = Fijo4(LeeNumeroTecleado(p.Dg));
    r.X = Fijo4(LeeNumeroTecleado(p.X));
    r.Y = Fijo4(LeeNumeroTecleado(p.Y));
    r.Z = Fijo4(LeeNumeroTecleado(p.Z));
    return r;
  } catch (const ErrorNumero&) {
    throw Error(kDatosIncorrectos);
  }
}

std::string TextoValorPrisma(Fijo4 valor) { return Recorta(FormatoNum(valor, 3, 0)); }

std::string LineaPrisma(const RegPrisma& r) {
  const std::string sep = ", ";
  // Fields go in the order number, distance, X, Y, Z, horizontal angle, vertical angle, with ", "
  // between them, the order CamposDeLinea expects.
  return FormatoNum(TextoNumero(r.Numero), 0, 3) + sep + FormatoNum(r.Dg, 3, 10) + sep + FormatoNum(r.X, 3, 11) + sep +
         FormatoNum(r.Y, 3, 12) + sep + FormatoNum(r.Z, 3, 10) + sep + FormatoNum(r.AHz, 3, 10) + sep +
         FormatoNum(r.AV, 3, 10);
}

std::vector<RegPrisma> LeeListaPrismas(std::string_view bytes, const std::string& ruta) {
  LectorLineas lineas = LectorLineas::DeTexto(std::string(bytes), ruta);
  std::vector<RegPrisma> puntos;
  std::string linea;
  while (lineas.Siguiente(linea)) {
    if (LineaEnBlanco(linea)) {
      continue;
    }
    // Builds the message with the number of the line being read when it is called.
    const auto falla = [&] {
      throw Error("Error en " + ruta + ", línea " + TextoEntero(lineas.NumeroLinea()) + ": " + kDatosIncorrectos);
    };
    // Checked before parsing, so a list with more than kMaxRegistros non-blank lines throws
    // ErrorLimiteRegistros rather than a line error.
    if (puntos.size() >= static_cast<std::size_t>(kMaxRegistros)) {
      throw ErrorLimiteRegistros();
    }
    const std::array<std::string_view, 7> c = CamposDeLinea(linea);
    RegPrisma r;
    try {
      // Only the number goes through a double and is rounded; the other values are read straight
      // into their raw four-decimal form by LeeFijo4.
      const auto numero = NumeroPrisma(LeeNumero(c[0]));
      if (!numero) {
        falla();
      }
      r.Numero = *numero;
      r.Dg = Fijo4::DesdeCrudo(LeeFijo4(c[1]));
      r.X = Fijo4::DesdeCrudo(LeeFijo4(c[2]));
      r.Y = Fijo4::DesdeCrudo(LeeFijo4(c[3]));
      r.Z = Fijo4::DesdeCrudo(LeeFijo4(c[4]));
      r.AHz = Fijo4::DesdeCrudo(LeeFijo4(c[5]));
      r.AV = Fijo4::DesdeCrudo(LeeFijo4(c[6]));
    } catch (const ErrorNumero&) {
      falla();
    }
    puntos.push_back(r);
  }
  return puntos;
}

std::string TextoListaPrismas(const std::vector<RegPrisma>& puntos) {
  std::string texto;
  for (const RegPrisma& r : puntos) {
    texto += LineaPrisma(r) + "\r\n";
  }
  return texto;
}

std::vector<RegPrisma> LeeFicheroPrismas(const std::string& ruta) {
  const FicheroPrismas f = FicheroPrismas::AbreLectura(ruta);
  std::vector<RegPrisma> puntos;
  // Every record in the file is a point; there is no count record.
  for (int n = 1; n <= f.RegistrosEnFichero(); ++n) {
    puntos.push_back(f.Lee(n));
  }
  return puntos;
}

std::vector<RegPrisma> LeePuntosPrisma(const std::string& ruta) {
  const std::string nombre = NombreFichero(ruta);
  const auto punto = nombre.rfind('.');
  std::string extension = punto == std::string::npos ? std::string() : nombre.substr(punto + 1);
  // Only ASCII letters are lowered.
  for (char& c : extension) {
    c = (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
  }
  // Only ".pnt" is read as records; any other extension, or none, is read as a text list.
  if (extension == "pnt") {
    return LeeFicheroPrismas(ruta);
  }
  return LeeListaPrismas(LeeFicheroEntero(ruta), ruta);
}

std::string BytesFicheroPrismas(const std::vector<RegPrisma>& puntos) {
  if (puntos.size() > static_cast<std::size_t>(kMaxRegistros)) {
    throw ErrorLimiteRegistros();
  }
  std::string bytes;
  bytes.reserve(puntos.size() * kLongitudRegPrisma);
  for (const RegPrisma& r : puntos) {
    bytes += CodecRegPrisma::Codifica(r);
  }
  return bytes;
}

// The file is created anew with no point.
ListaPrismas ListaPrismas::Vacia(const std::string& ruta) { return ListaPrismas(FicheroPrismas::Crea(ruta), 0); }

ListaPrismas ListaPrismas::Abre(const std::string& ruta) {
  FicheroPrismas f = FicheroPrismas::Abre(ruta);
  // On opening, every record already in the file counts as a point.
  const int n = f.RegistrosEnFichero();
  return ListaPrismas(std::move(f), n);
}

RegPrisma ListaPrismas::Lee(int n) const { return fichero_.Lee(n); }

std::vector<RegPrisma> ListaPrismas::Puntos() const {
  std::vector<RegPrisma> puntos;
  puntos.reserve(static_cast<std::size_t>(numPrismas_));
  for (int n = 1; n <= numPrismas_; ++n) {
    puntos.push_back(fichero_.Lee(n));
  }
  return puntos;
}

int ListaPrismas::BuscaPrisma(std::string_view texto) const {
  for (int n = 1; n <= numPrismas_; ++n) {
    // Compared as text, so `texto` must match TextoEntero's form of the number exactly.
    if (TextoEntero(fichero_.Lee(n).Numero) == texto) {
      return n;
    }
  }
  return 0;
}

ListaPrismas::Alta ListaPrismas::Anade(const PuntoTecleado& p) {
  // A blank number is reported before any field is parsed.
  if (EstaEnBlanco(p.Punto)) {
    return {0, kNoHayNumeroPunto};
  }
  RegPrisma r;
  try {
    r = PrismaDeTecleado(p);
  } catch (const Error& e) {
    return {0, e.what()};
  }
  // Duplicates are checked before the limit, so a full list reports kYaExistePunto for a number it
  // already holds.
  for (int n = 1; n <= numPrismas_; ++n) {
    if (fichero_.Lee(n).Numero == r.Numero) {
      return {0, kYaExistePunto};
    }
  }
  if (numPrismas_ >= kMaxRegistros) {
    return {0, ErrorLimiteRegistros().what()};
  }
  fichero_.Escribe(numPrismas_ + 1, r);
  ++numPrismas_;
  // Returns the new record number with an empty message.
  return {numPrismas_, {}};
}

void ListaPrismas::Modifica(int n, const RegPrisma& valores) {
  RegPrisma r = valores;
  // The stored number is kept, so Modifica never renumbers a point; `n` is not range-checked.
  r.Numero = fichero_.Lee(n).Numero;
  fichero_.Escribe(n, r);
}

void ListaPrismas::Borra(int n) {
  if (n < 1 || n > numPrismas_) {
    return;
  }
  // With 3 points, Borra(1) copies record 2 to 1 and 3 to 2, then the count drops to 2; record 3
  // stays in the file.
  for (int r = n; r < numPrismas_; ++r) {
    fichero_.Escribe(r, fichero_.Lee(r + 1));
  }
  --numPrismas_;
}

void ListaPrismas::Sustituye(const std::vector<RegPrisma>& puntos) {
  if (puntos.size() > static_cast<std::size_t>(kMaxRegistros)) {
    throw ErrorLimiteRegistros();
  }
  // The list is checked against the limit first, so an over-long list leaves the file untouched.
  // The path is taken before Cierra, and the file is then created anew, so no record past the new
  // count remains.
  const std::string ruta = fichero_.Ruta();
  fichero_.Cierra();
  fichero_ = FicheroPrismas::Crea(ruta);
  numPrismas_ = 0;
  for (const RegPrisma& r : puntos) {
    // The count is raised before each write, so the records are numbered from 1.
    fichero_.Escribe(++numPrismas_, r);
  }
}

}  // namespace velorin
