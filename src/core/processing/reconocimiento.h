#pragma once

// Recognising a field file by its content (never by its extension): which
// instrument family or import format wrote it, whether it holds angles and
// distances or coordinates, the lines that told, and what the file declares
// that the readers will not follow (angle units, coordinate order).
//
// The rules, first match wins, on the lines that are neither blank nor the
// framing of a serial download (STX; ETX with its checksum; Ctrl-Z):
//  1. advantage: the first line begins "$LA1KA";
//  2. an SDR header ("00" + two letters + "SDR") as first line: sokkia when a
//     line begins "09", else set530 when one begins "08KI" or "08TP";
//  3. acu: the first line is "00" + two letters + "SC V";
//  4. at least half the lines begin "For M5|": dini when a line has "Rz" at
//     columns 50-51 and "HD" at 73-74, else m5;
//  5. at least half begin with a record type (an optional "*", a capital, a
//     capital or digit) and a comma: m3 when a line begins "CO,TI  ",
//     "CO,Pt:" or "CO,Instrument: M3", else nikon;
//  6. gdm: at least half begin with one to three digits and "=";
//  7. magellan: at least half have nine or more comma-separated fields whose
//     fields 2-4 are numbers;
//  8. nxyzc: at least half split (blanks, commas, tabs) into four or more
//     fields whose fields 2-4 are numbers.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

// What a file declares that the reader will not follow.
struct DeclaracionNoSeguida {
  int Linea = 0;
  std::string Texto;  // the line as found (UTF-8, cut when long)
  std::string Nota;   // what the reader does instead (UTF-8)

  friend bool operator==(const DeclaracionNoSeguida&, const DeclaracionNoSeguida&) = default;
};

struct FormatoReconocido {
  std::string Clave;           // "gdm", "m5", "nikon", ...
  std::string Descripcion;     // UTF-8, Spanish
  bool DatosAngulares = true;  // false: the field data are coordinates
  std::string Indicio;         // the rule that matched (UTF-8)
  std::vector<int> Lineas;     // the lines that show it, the first kMaxLineasIndicio
  int LineasIndicio = 0;       // how many lines show it in all
  std::vector<DeclaracionNoSeguida> Declaraciones;
};

inline constexpr std::size_t kMaxLineasIndicio = 10;

// The format of a file's bytes, or nullopt when no rule matches.
std::optional<FormatoReconocido> ReconoceFormato(std::string_view bytes);

// Every key the recognition gives, with what reads it.
struct FormatoConocido {
  const char* Clave;
  const char* Descripcion;      // UTF-8
  const char* TipoInstrumento;  // the processing family's type, or nullptr
  const char* Importacion;      // the import format's key, or nullptr
};

std::span<const FormatoConocido> FormatosConocidos();
// The entry of a key, or nullptr.
const FormatoConocido* FormatoDeClave(std::string_view clave);

// What a file of format `clave` declares that the readers will not follow,
// found without recognising the file: only the lines that can declare
// something are looked at (a processing run asks this of every file it reads).
std::vector<DeclaracionNoSeguida> DeclaracionesNoSeguidas(std::string_view bytes, std::string_view clave);

// "No se sigue: línea n: «texto»: nota" (UTF-8).
std::string TextoDeclaracion(const DeclaracionNoSeguida& d);

// "Formato reconocido: " + the description (UTF-8).
std::string TextoFormatoReconocido(const FormatoReconocido& formato);

}  // namespace velorin
