#pragma once

// The mean X, Y and Z of a chosen set of records of the job's result file:
// every record, the records with one code, or records picked from the list
// of points. Station records are records like any other and take part.
// Nothing is written; the means are only shown.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/processing/resultados.h"

namespace velorin {

inline constexpr const char* kMensajeSinPuntos = "No hay puntos Definidos";
inline constexpr const char* kMensajeSinCodigo = "No hay puntos con este código";
inline constexpr const char* kMensajeSinSeleccion = "No hay puntos seleccionados";

// Records 1..numRegistros of the result file, in order.
std::vector<RegRes> LeeRegistrosMedia(const FicheroResultados& fichero, int numRegistros);

// The lines of the list of points: each record's Punto without the blanks
// around it, one line per record (position k stands for record k + 1), so
// stations ("0") and repeated numbers have their own lines.
std::vector<std::string> PuntosParaMedia(std::span<const RegRes> registros);

// The items of the code list: an empty item first, then every non-blank
// Codigo (blanks around it removed) once, in the order of first occurrence.
std::vector<std::string> CodigosParaMedia(std::span<const RegRes> registros);

// The list positions of the records whose Punto, without blanks around it,
// is one of `nombres` (cp1252, compared without their blanks), each record
// once and in record order. Throws Error "No existe el punto NOMBRE" for the
// first name that no record carries.
std::vector<int> PosicionesDePuntos(std::span<const RegRes> registros, std::span<const std::string> nombres);

// Which records are averaged.
struct EleccionMedia {
  enum class Modo {
    kNinguna,  // no option chosen: nothing happens
    kTodos,    // every record
    kCodigo,   // records whose Codigo (blanks around removed) equals `codigo` (blanks around removed)
    kPuntos,   // the records of the list positions `posiciones` (0-based), once per position
  };
  Modo modo = Modo::kNinguna;
  std::string codigo;
  std::vector<int> posiciones;
};

// The three means as shown: three decimals, no blanks around ("1000.250").
struct MediasTexto {
  std::string X;
  std::string Y;
  std::string Z;
  friend bool operator==(const MediasTexto&, const MediasTexto&) = default;
};

// What a computation gives: the means, or the message that stopped it (and
// whether that message is a refusal shown with the error icon), or neither
// when no option was chosen.
struct ResultadoMedia {
  std::optional<MediasTexto> medias;
  std::string mensaje;   // empty when there is nothing to report
  bool esError = false;  // "No hay puntos Definidos" is an error; the others are plain notices
};

// The computation of the dialog's "Calcular". Each mean is the sum of X/n
// (Y/n, Z/n) in record order in double precision, stored as fixed-4 and
// shown with three decimals. A list position outside the records throws
// Error.
ResultadoMedia CalculaMedia(std::span<const RegRes> registros, const EleccionMedia& eleccion);

// A mean as the dialog shows it: `suma` stored as fixed-4, turned into
// number-to-text form, formatted with three decimals, blanks removed.
std::string TextoMedia(double suma);

}  // namespace velorin
