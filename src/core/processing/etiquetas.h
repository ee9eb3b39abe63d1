#pragma once

// GDM label lines: a label number, "=" and a value. Processing recognises a
// line by its label at the very start: "2=" for a one-digit label, "37=" for
// a two-digit one ("370=5" is label 370, not 37; a blank before the label
// hides the line).

#include <string>
#include <string_view>

namespace velorin {

// The labels processing reads.
namespace etiqueta {
inline constexpr std::string_view kTrabajo = "50";           // first line of a job file
inline constexpr std::string_view kArea = "15";              // first line of an area file
inline constexpr std::string_view kEstacion = "2";           // station name: starts a station block
inline constexpr std::string_view kAlturaInstrumento = "3";  // instrument height
inline constexpr std::string_view kCodigo = "4";             // point code
inline constexpr std::string_view kPunto = "5";              // point number: starts a point block
inline constexpr std::string_view kAlturaPrisma = "6";       // prism (signal) height
inline constexpr std::string_view kAnguloH = "7";            // horizontal circle reading
inline constexpr std::string_view kAnguloV = "8";            // vertical angle, zenith 0
inline constexpr std::string_view kDistancia = "9";          // slope distance
inline constexpr std::string_view kLecturaVisual = "21";     // horizontal reading to the back-sight
inline constexpr std::string_view kY = "37";                 // northing
inline constexpr std::string_view kX = "38";                 // easting
inline constexpr std::string_view kZ = "39";                 // height
inline constexpr std::string_view kVisual = "62";            // back-sight (reference object) name
}  // namespace etiqueta

// True when the line carries the label ("2", "37", ...).
bool EsEtiqueta(std::string_view linea, std::string_view etiqueta);

// True when the line is a label line: one to three digits and "=" at its
// start.
bool EsLineaDeEtiqueta(std::string_view linea);

// The value of a line of that label: the text after its "=".
std::string ValorEtiqueta(std::string_view linea, std::string_view etiqueta);

// The number of lines of a text that begin with "5=": the points processing
// will meet. 0 for a text that is not a label file.
int CuentaPuntosGdm(std::string_view bytes);

// The same for a file. Throws ErrorFichero when it cannot be read.
int AnalizaFichGDM(const std::string& ruta);

}  // namespace velorin
