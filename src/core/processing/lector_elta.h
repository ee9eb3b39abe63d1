#pragma once

// The readers of Elta and Trimble 3300 field files: fixed-column "M5" lines,
// one value per column range (columns counted from 1). The angle file holds
// station blocks (a station line, then its orientation, height and Z lines)
// and measurement lines; the coordinate file holds point lines and blocks of
// known stations ("ES.CON."). Placing the stations on the bases is the shared
// part's (core/processing/estaciones.h).

#include <string>
#include <string_view>

#include "core/processing/estaciones.h"
#include "core/shell/ficheros.h"

namespace velorin {

// The points of an angle file: its measurement lines (columns 50-51 "SD").
int AnalizaFich_M5(std::string_view bytes);
// The points of a coordinate file: its point lines (column 50 "X" and
// column 73 "Y").
int AnalizaFichEltaCoord_M5(std::string_view bytes);

// A coordinate file without point lines.
inline constexpr const char* kSinPuntosM5 = "No es un Fichero de Coordenadas en formato M5";
// A station block that ends ("FIN", or the end of the file) before its
// orientation and its Z.
inline constexpr const char* kErrorEstacionM5 = "Error en creación de Estación.";

// The question for a station without instrument height, naming the station
// number of its columns 41-48 (UTF-8).
std::string TextoFaltaAlturaInstrumento(const std::string& estacion);

// The angle-and-distance run: stations "E1", "E2"... in the order of the
// file, each measurement computed from the current station with absolute
// orientation. Throws velorin::Error (naming the file and line) on a value it
// cannot store.
void ProcFichElta(LecturaProceso& lectura, LectorLineas& lineas);

// The coordinate run: point lines become result records, the stations of
// "ES.CON." blocks become bases. Throws like ProcFichElta.
void ProcFichEltaCoord(LecturaProceso& lectura, LectorLineas& lineas);

}  // namespace velorin
