#pragma once

// GDM label file to a table of 12-character columns ("Conversión Etiquetas a
// Ascii"): by a free list of labels, one record a line, or in the fixed
// tachymetric layout of station and point lines.

#include <string>
#include <string_view>
#include <vector>

#include "core/labels/conversion.h"
#include "core/shell/ficheros.h"

namespace velorin {

// How a list entry is matched against a GDM line: trimmed, and an entry of
// one character n becomes "n=".
std::string ClaveEtiqueta(std::string_view entrada);

// The free list: every record begins at a line of the start label and runs
// to the next one; its line holds the value of each entry in list order (the
// start label's value in its own column; a later line of the same label
// overwrites an earlier one). A start label that never occurs gives one line
// of empty columns. `inicio` must be one of the entries. The count is the
// number of lines written.
std::string EtiquetasAAscii(LectorLineas& gdm, const std::vector<std::string>& lista, std::string_view inicio,
                            int& registros);

// The tachymetric layout: a station line per "2=" block (labels 2, 62, 3,
// 21, blanks, 9, blanks; 62, 21, 9 and 3 kept from earlier stations when a
// block lacks them) and a point line per "5=" block (2 and 3 of the station,
// then 5, 7, 8, 9, 6, 4, these five empty for every point). The count is the
// number of blocks written.
std::string EtiquetasAAsciiTaquimetrico(LectorLineas& gdm, int& registros);

// ASCII table to GDM labels ("Conversión Ascii a Etiquetas"): each line's
// blank-separated tokens become the lines key=token of the list's entries in
// order, as far as there are tokens. The count is the number of lines read.
std::string AsciiAEtiquetas(LectorLineas& ascii, const std::vector<std::string>& lista, int& registros);

}  // namespace velorin
