#pragma once

// The line files of the Dini 12/22 digital levels: a list of points with
// heights becomes a Dini point file and the level's control file
// "Ctl$$$01.00"; the measurement lines of a Dini file become a list of
// point, distance and height.

#include <string>

#include "core/labels/conversion.h"
#include "core/shell/ficheros.h"

namespace velorin {

inline constexpr std::string_view kFicheroControlDini = "Ctl$$$01.00";

// "Ctl$$$01.00" in the folder of the ASCII source.
std::string RutaControlDini(const std::string& rutaAscii);

// "Conversión Ascii a Dini": one 78-character line per point (running
// number, point number, "Z", height with five decimals), then "end"; and the
// control file naming `rutaDini`'s file and the number of points. Lines are
// split at blanks, commas and tabs; blank lines and lines without a point
// number are skipped; a point without a height is an ErrorConversion. Both
// files go to the result, the control file beside `rutaAscii`.
ResultadoConversion AsciiADini(LectorLineas& ascii, const std::string& rutaAscii, const std::string& rutaDini);

// "Conversión Dini a Ascii": each line with "Rz" in columns 50-51, "HD" in
// 73-74 and "Z" in 96 gives columns 11-16, 75-89 and 97-112 of it; other lines
// are skipped. The count is the number of lines written.
std::string DiniAAscii(LectorLineas& dini, int& registros);

}  // namespace velorin
