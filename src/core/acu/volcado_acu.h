#pragma once

// A job record taken apart for reading: its head and the columns after it.
// "velorin-cli acu dump" shows one record a line this way.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

// The pieces of a record, as they stand in the line (not trimmed): the head
// (columns 1-4), then the 16-character fields from column 5 on, the last one
// shorter when the line ends. An observation ("D9") has fields 1 to 6, its
// status character (column 101), its three error fields (columns 102-149),
// then again 16-character fields for whatever follows. A piece starts only
// where the line still has a character, so a short record has fewer pieces;
// an empty line has only its empty head.
std::vector<std::string_view> PiezasRegistroAcu(std::string_view linea);

// One line of the dump: the record's number (from 1), its head and its
// fields, each trimmed of blanks and separated by tabs. Still cp1252 bytes;
// no line end.
std::string LineaVolcadoAcu(std::size_t numero, std::string_view linea);

}  // namespace velorin
