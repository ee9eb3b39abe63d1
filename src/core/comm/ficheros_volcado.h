#pragma once

// What a download leaves on the PC: the file list of a directory answer, the
// free-memory value, the saved forms of a received file, and the splitting of
// a passive transfer that holds several instrument files. Also the name an
// upload proposes for a file. Bytes are cp1252 as received.

#include <string>
#include <string_view>
#include <vector>

namespace velorin::comm {

// The lines of a text (CR LF, CR or LF ends, a last line without one still a
// line), without their ends.
std::vector<std::string> Lineas(std::string_view texto);

// The file names of a directory answer: split at CR, LF dropped, empty lines
// skipped; each line's text after its first "=" exactly (trailing blanks
// kept); lines without "=" (the final ">") add nothing.
std::vector<std::string> LlenaDirectorio(std::string_view respuesta);

// The free memory in a memory answer: the answer without its last 3 bytes
// (the CR LF and ">"), empty when it is shorter.
std::string ValorMemoria(std::string_view respuesta);

// A received download as it is saved: its lines (any line end), each followed
// by CR LF, leaving out the last line only when it is empty (the one the
// prompt's added CR LF leaves).
std::string CopiaObs(std::string_view recibido);

// Every line, each followed by CR LF.
std::string CopiaP54(std::string_view recibido);

// A line that begins another instrument file in a passive "END" transfer:
// its characters 8 to 30, without surrounding blanks, are exactly "10000".
bool EsLineaMarca(std::string_view linea);

// The number of instrument files in a passive "END" transfer: 1 plus its
// marker lines.
int CuentaFicheros(std::string_view recibido);

// Splits a passive "END" transfer into `n` files (n = CuentaFicheros, or 1 to
// keep one file). Each line is copied with CR LF; with n > 1 a marker line
// ends the current file (which then gets a line "END") and begins the next;
// the last file takes everything to the end.
std::vector<std::string> SeparaFitxers(std::string_view recibido, int n);

// The name an upload proposes for a file title: the title whole when it has
// no "."; without the "." and what follows when 1 to 3 characters follow its
// first "."; otherwise empty. Upper-cased (ASCII) for display by the caller.
std::string TreureExtensio(std::string_view titulo);

}  // namespace velorin::comm
