#pragma once

// The readers of Trimble M3 files: Nikon records (core/processing/lector_nikon.h)
// with the instrument's own comment lines. In an angle file a comment
// "CO,TI  KN STAT" starts a known-station sequence; a coordinate file lists
// its points on "CO,Pt:" lines.

#include <optional>
#include <string>
#include <string_view>

#include "core/processing/estaciones.h"
#include "core/shell/ficheros.h"

namespace velorin {

inline constexpr const char* kSinPuntosM3 = "No es un Fichero de Coordenadas en formato M3";

// The points of an M3 coordinate file: its "CO,Pt:" lines (any case) that
// hold an "X" (any case).
int CuentaPuntosM3(std::string_view bytes);

// A point of a "CO,Pt:" line, its texts with the blanks around them removed.
struct PuntoM3 {
  std::string Nombre;
  std::string Codigo;
  std::string X;
  std::string Y;
  std::string Z;
};

// Reads a point line: the name from column 7 up to "Code:" or, without it,
// up to " X "; the code after "Code:" up to " X "; X from the 16 characters
// that start at the blank after the "X", Y 23 and Z 46 columns further
// ("CO,Pt:", "Code:" and " X " in any case). nullopt for a line that is not
// a point line or has no " X ".
std::optional<PuntoM3> LeePuntoM3(std::string_view linea);

// The angle-and-distance run: as the Nikon run, and each known-station
// sequence read as a whole. Throws velorin::Error (naming the file and line)
// on a value it cannot store.
void ProcFichM3(LecturaProceso& lectura, LectorLineas& lineas);

// The coordinate run: one record per point line.
void ProcFichM3Coord(LecturaProceso& lectura, LectorLineas& lineas);

}  // namespace velorin
