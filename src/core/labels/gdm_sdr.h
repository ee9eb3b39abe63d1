#pragma once

// "Conversión GDM a SDR": a GDM angle-and-distance label file to an SDR
// record file (a fixed header, a station and a backsight record per station,
// an observation record per point), following a traverse: the first point
// observed after a new station is the backsight to the previous one, and a
// point whose code ends in "." is the next station.

#include <string>

#include "core/shell/ficheros.h"

namespace velorin {

// The SDR file. Numbers are rounded half up on their own digits to their
// decimals and right-aligned in 10 characters; an empty field followed by a
// written one is 10 blanks, trailing empty fields are left out. A value that
// is not a decimal number, or does not fit 10 characters, is an
// ErrorConversion naming its line. The count is the number of blocks.
std::string GdmASdr(LectorLineas& gdm, int& registros);

}  // namespace velorin
