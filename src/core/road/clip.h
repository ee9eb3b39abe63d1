#pragma once

// Readers of the CLIP road design listings, one per file kind. Each reads the
// whole input into the alignment model, keeping the values as texts, and
// throws ErrorTrazado naming the file and line of anything it cannot read: a
// point line with too few fields is an error, never a lost point; so is a
// file that cannot be opened.

#include <string>
#include <string_view>
#include <vector>

#include "core/road/modelo.h"
#include "core/shell/ficheros.h"

namespace velorin {

// The fields of a line split at runs of the given separator characters;
// leading separators are skipped, so no field is empty.
std::vector<std::string> CamposTrazado(std::string_view linea, std::string_view separadores);

// Throws ErrorTrazado at the reader's current line when the line has fewer
// than `minimo` fields; `que` names what the line was taken for.
void ExigeCamposTrazado(const LectorLineas& lector, const std::vector<std::string>& campos, std::size_t minimo,
                        std::string_view que);

// The lines of a design file read whole; a file that cannot be opened or
// read throws ErrorTrazado naming it.
LectorLineas AbreFicheroTrazado(const std::string& ruta);

// Plan: a "*PLT1" point file (first line begins with "*PLT1"; lines 1 and 2
// are its header; every later non-blank line not beginning with "*" is a
// point "chainage, X, Y[, azimuth[, R[, A]]]", split at blanks, commas and
// tabs; chainage, X and Y rounded to 3 decimals, R and A to 5) or else a
// printed plan listing (page headers: a line holding "g." and the 6 lines
// after it; lines shorter than 5 characters skipped; points "chainage,
// length, X, Y, azimuth, R, A" split at blanks, values as read). R, A and the
// length describe the element that ends at the point.
PlantaLeida LeePlantaClip(LectorLineas& lector);
PlantaLeida LeePlantaClip(const std::string& ruta);

// Profile: an "*ALZ1" point file (lines 1 and 2 header; points "chainage,
// column 1, column 2" split at blanks, commas and tabs; the last character of
// each column is its kind: "C" elevation, "P" grade in percent of the
// stretch arriving at the point; "T" tangent length, "R" Kv, "F" sagitta, any
// other a curve length) or else a vertical listing (page headers: a line
// holding "g." and the 7 lines after it; two lines per vertex). Kind letters
// are compared ignoring case. A grade becomes a ratio in `PendienteIn`.
AlzadoLeido LeeAlzadoClip(LectorLineas& lector);
AlzadoLeido LeeAlzadoClip(const std::string& ruta);

// Superelevation: chainage in characters 1 to 12, value in 14 to 21; "B"
// (crown) gives both sides "-" and the rest, "-" gives the left side the
// value and the right side the value without its sign, anything else the
// left side the value and the right side "-" and the value.
PeraltesLeidos LeePeraltesClip(LectorLineas& lector);
PeraltesLeidos LeePeraltesClip(const std::string& ruta);

// Cross-sections: lines 1 and 2 header; per section a header "chainage, N"
// (a header holding "E,0", "E, 0" or "E,  0", or a count of 0 or less, opens a
// section without points) and N point lines "offset, elevation, code"; a line
// "FIN" ends the file, and so does the end of the file between sections.
SeccionesLeidas LeeSeccionesClip(LectorLineas& lector);
SeccionesLeidas LeeSeccionesClip(const std::string& ruta);

}  // namespace velorin
