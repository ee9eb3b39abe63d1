/*
 * Reads and writes the three base file formats. Each reader returns a LecturaBases. Inside the
 * text readers, a fault at a line is thrown as FalloLinea and caught by that same reader, which
 * adds the path and line number and keeps the bases read so far. File-level faults reach the
 * caller as ErrorFichero from LeeBases. Writers build the whole byte string first (TextoBases),
 * and GuardaBases then writes it through FicheroSalida and confirms it.
 */
#include "core/bases/formatos_bases.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <ios>
#include <system_error>

#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// A fault at one line of the file being read.
class FalloLinea : public std::exception {
 public:
  // Holds only the reason; the catching reader adds the line number, since only it knows the
  // number.
  explicit FalloLinea(std::string motivo) : motivo_(std::move(motivo)) {}
  const std::string& Motivo() const { return motivo_; }

 private:
  std::string motivo_;
};

std::string MensajeLinea(const std::string& ruta, int linea, const std::string& motivo) {
  return "Error en " + ruta + ", línea " + TextoEntero(linea) + ": " + motivo;
}

// A coordinate read from a file: point only, stored to four decimals.
Fijo4 Coordenada(std::string_view texto) {
  try {
    // The ErrorNumero becomes a FalloLinea so the reader's catch can name the line.
    return Fijo4(LeeNumero(texto));
  } catch (const ErrorNumero& e) {
    throw FalloLinea(e.what());
  }
}

void ExigeCabida(const std::vector<RegBase>& bases) {
  // Called before push_back, hence >=: with kMaxRegistros bases already read, one more would not
  // fit the count.
  if (bases.size() >= static_cast<std::size_t>(kMaxRegistros)) {
    throw FalloLinea(ErrorLimiteRegistros().what());
  }
}

// ---------------------------------------------------------------- bases file

LecturaBases LeeBasesVelorin(const std::string& ruta) {
  // Opened for reading only; the number of bases comes from record 1's count through LeeNumBases,
  // not from the file size.
  const FicheroBases f = FicheroBases::AbreLectura(ruta);
  LecturaBases lectura;
  const int n = f.LeeNumBases();
  for (int i = 1; i <= n; ++i) {
    const RegBase leido = f.Lee(i);
    // A fresh record, so Desorientacion and AlturaInst keep their defaults, as a plain base's do.
    RegBase r;
    r.Nombre = leido.Nombre;
    r.Codigo = leido.Codigo;
    r.X = leido.X;
    r.Y = leido.Y;
    r.Z = leido.Z;
    r.NumBases = leido.NumBases;  // each record keeps the count it was saved with
    lectura.bases.push_back(r);
  }
  return lectura;
}

// ---------------------------------------------------------------- nxyzc

bool EsSeparador(char c) { return c == ' ' || c == ',' || c == '\t'; }

// The next field of a line: separators skipped, then up to the next one.
std::string_view Campo(std::string_view linea, std::size_t& i, bool saltaComas) {
  // For the name (saltaComas false) only blanks and tabs are skipped, so a line starting with a
  // comma has an empty name. Later fields skip whole runs of separators: "P1, 10,20" gives name
  // "P1", X "10", Y "20", so an empty field between values cannot be written.
  while (i < linea.size() && (saltaComas ? EsSeparador(linea[i]) : (linea[i] == ' ' || linea[i] == '\t'))) {
    ++i;
  }
  const std::size_t inicio = i;
  while (i < linea.size() && !EsSeparador(linea[i])) {
    ++i;
  }
  return linea.substr(inicio, i - inicio);
}

LecturaBases LeeNxyzc(const std::string& ruta) {
  LecturaBases lectura;
  LectorLineas lector = LectorLineas::DeFichero(ruta);
  std::string linea;
  try {
    while (lector.Siguiente(linea)) {
      // Checked before ExigeCabida, so blank lines never count against the limit.
      if (linea.find_first_not_of(" \t") == std::string::npos) {
        continue;  // a blank line gives no base
      }
      ExigeCabida(lectura.bases);
      const CamposNxyzc campos = DivideNxyzc(linea);
      RegBase r;
      r.Nombre = CampoFijo(campos.Nombre, 5);
      r.X = Coordenada(campos.X);
      r.Y = Coordenada(campos.Y);
      r.Z = Coordenada(campos.Z);
      r.Codigo = CampoFijo(campos.Codigo, 10);
      lectura.bases.push_back(r);
    }
  } catch (const FalloLinea& f) {
    // NumeroLinea is the line just read, the one that failed.
    lectura.error = MensajeLinea(ruta, lector.NumeroLinea(), f.Motivo());
  }
  return lectura;
}

// ---------------------------------------------------------------- Area

// A label line of the given two-digit label: "38=..." ("380=" is another label).
bool EsEtiqueta(const std::string& linea, std::string_view etiqueta) {
  // "38=12" matches label "38"; "380=1" does not, because the character after the two digits must
  // be '='.
  return linea.size() >= etiqueta.size() + 1 && linea.compare(0, etiqueta.size(), etiqueta) == 0 &&
         linea[etiqueta.size()] == '=';
}

LecturaBases LeeArea(const std::string& ruta) {
  LecturaBases lectura;
  std::vector<std::string> lineas;
  {
    // The whole file is read first, inside a block that closes the reader, because a "5=" line
    // needs to know whether another line follows it.
    LectorLineas lector = LectorLineas::DeFichero(ruta);
    std::string linea;
    while (lector.Siguiente(linea)) {
      lineas.push_back(linea);
    }
  }
  // An empty file, or one whose first line does not start with "15", is rejected with no base.
  if (lineas.empty() || lineas[0].compare(0, 2, "15") != 0) {
    lectura.error = kMensajeNoEsArea;
    return lectura;
  }
  // A "5=" line opens a base when another line follows it; the label lines
  // after it fill that base. Label lines before the first "5=" are ignored.
  bool abierta = false;
  for (std::size_t i = 1; i < lineas.size(); ++i) {
    const std::string& linea = lineas[i];
    try {
      if (EsEtiqueta(linea, "5")) {
        // A "5=" on the last line opens no base.
        if (i + 1 < lineas.size()) {
          ExigeCabida(lectura.bases);
          RegBase r;
          r.Nombre = CampoFijo(std::string_view(linea).substr(2), 5);
          r.Codigo = CampoFijo("", 10);
          lectura.bases.push_back(r);
          abierta = true;
        }
      } else if (abierta) {
        // Label lines fill the most recently opened base; a repeated label overwrites the earlier
        // value.
        RegBase& r = lectura.bases.back();
        if (EsEtiqueta(linea, "4")) {
          r.Codigo = CampoFijo(std::string_view(linea).substr(2), 10);
        } else if (EsEtiqueta(linea, "38")) {
          // The value is read from column 4, just after the three-character label and its '='.
          r.X = Coordenada(Medio(linea, 4));
        } else if (EsEtiqueta(linea, "37")) {
          r.Y = Coordenada(Medio(linea, 4));
        } else if (EsEtiqueta(linea, "39")) {
          r.Z = Coordenada(Medio(linea, 4));
        }
      }
    } catch (const FalloLinea& f) {
      // i is 0-based, hence the +1. Reading stops at the first fault, and every base before it is
      // kept, including the partly filled one being read.
      lectura.error = MensajeLinea(ruta, static_cast<int>(i) + 1, f.Motivo());
      break;
    }
  }
  return lectura;
}

// ---------------------------------------------------------------- writers

std::string TextoVelorin(const std::vector<RegBase>& bases) {
  // Exactly kMaxRegistros bases still fit, since the count must go into a 16-bit field.
  if (bases.size() > static_cast<std::size_t>(kMaxRegistros)) {
    throw ErrorLimiteRegistros();
  }
  const auto n = static_cast<std::int16_t>(bases.size());
  std::string bytes;
  for (RegBase r : bases) {
    // Every record, not only record 1, carries the same count.
    r.NumBases = n;
    bytes += CodificaRegBase(r);
  }
  return bytes;
}

std::string TextoNxyzc(const std::vector<RegBase>& bases) {
  std::string t;
  for (const RegBase& r : bases) {
    // The name is padded to 5 bytes and each coordinate is 12 wide with 3 decimals. The code is
    // not written, so an nxyzc save drops codes.
    t += CampoFijo(r.Nombre, 5) + " " + FormatoNum(r.X.Valor(), 3, 12) + " " + FormatoNum(r.Y.Valor(), 3, 12) + " " +
         FormatoNum(r.Z.Valor(), 3, 12) + "\r\n";
  }
  return t;
}

std::string TextoArea(const std::vector<RegBase>& bases) {
  // The "15=" head lets LeeArea accept the file back. Names and codes are written trimmed, and
  // width 0 leaves the numbers unpadded.
  std::string t = "15=Area\r\n";
  for (const RegBase& r : bases) {
    t += "5=" + Recorta(r.Nombre) + "\r\n";
    t += "4=" + Recorta(r.Codigo) + "\r\n";
    t += "38=" + FormatoNum(r.X.Valor(), 3, 0) + "\r\n";
    t += "37=" + FormatoNum(r.Y.Valor(), 3, 0) + "\r\n";
    t += "39=" + FormatoNum(r.Z.Valor(), 3, 0) + "\r\n";
  }
  return t;
}

}  // namespace

CamposNxyzc DivideNxyzc(std::string_view linea) {
  std::size_t i = 0;
  CamposNxyzc c;
  c.Nombre = Campo(linea, i, false);
  c.X = Campo(linea, i, true);
  c.Y = Campo(linea, i, true);
  c.Z = Campo(linea, i, true);
  c.Codigo = Campo(linea, i, true);
  return c;
}

LecturaBases LeeBases(TipoFicheroBases tipo, const std::string& ruta) {
  // A folder opens as a file on some systems and fails only when read, with
  // the library's own (English) words: it is refused here by name.
  std::error_code error;
  // The error_code overload keeps a missing or unreadable path from throwing here; such a path
  // fails later, when opened.
  if (std::filesystem::is_directory(RutaNativa(ruta), error)) {
    throw ErrorFichero(MensajeNoAbierto(ruta) + "\r\nEs una carpeta, no un fichero", ruta);
  }
  try {
    switch (tipo) {
      case TipoFicheroBases::kBasesVelorin:
        return LeeBasesVelorin(ruta);
      case TipoFicheroBases::kNxyzc:
        return LeeNxyzc(ruta);
      case TipoFicheroBases::kArea:
        return LeeArea(ruta);
    }
  } catch (const std::ios_base::failure&) {
    throw ErrorFichero("Error al leer el fichero:\r\n" + ruta, ruta);
  }
  // Reached only for a value outside the three enumerators.
  return {};
}

std::string TextoBases(TipoFicheroBases tipo, const std::vector<RegBase>& bases) {
  switch (tipo) {
    case TipoFicheroBases::kBasesVelorin:
      return TextoVelorin(bases);
    case TipoFicheroBases::kNxyzc:
      return TextoNxyzc(bases);
    case TipoFicheroBases::kArea:
      return TextoArea(bases);
  }
  return {};
}

void GuardaBases(TipoFicheroBases tipo, const std::string& ruta, const std::vector<RegBase>& bases) {
  const std::string bytes = TextoBases(tipo, bases);
  FicheroSalida salida(ruta);
  salida.Escribe(bytes);
  salida.Confirma();
}

std::optional<TipoFicheroBases> TipoPorExtension(const std::string& ruta) {
  const std::string nombre = NombreFichero(ruta);
  // The last dot counts: "a.b.XYZ" gives "xyz".
  const auto punto = nombre.rfind('.');
  if (punto == std::string::npos) {
    return std::nullopt;
  }
  std::string ext = nombre.substr(punto + 1);
  // The byte is passed as unsigned char, because std::tolower is undefined for negative char
  // values such as cp1252 letters.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == "bss") {
    return TipoFicheroBases::kBasesVelorin;
  }
  if (ext == "xyz") {
    return TipoFicheroBases::kNxyzc;
  }
  if (ext == "are") {
    return TipoFicheroBases::kArea;
  }
  return std::nullopt;
}

}  // namespace velorin
