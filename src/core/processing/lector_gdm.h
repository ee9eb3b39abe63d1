#pragma once

// The reader of GDM label files (Geodimeter, Trimble 3600 and 5600). It reads
// station and point blocks; placing and orienting the stations is the shared
// part's (core/processing/estaciones.h).

#include <string>

#include "core/processing/estaciones.h"
#include "core/shell/ficheros.h"

namespace velorin {

// The message of a station block that holds a second station before its
// first point: the two station names (values of their "2=" lines) and, when
// the result file already holds records, the point number of the last one.
std::string MensajeEstacionesConsecutivas(const std::string& primera, const std::string& segunda,
                                          const std::string& ultimoPunto);

// "Formato de Fichero Incorrecto" for a file whose first line is not one a
// reader accepts: a second line quotes it and says which labels were expected.
std::string MensajePrimeraLinea(const std::string& primera, const std::string& esperadas);

// The angle-and-distance run: stations set up and oriented, every observed
// point computed. Throws velorin::Error on a value it cannot store.
void ProcFichGDM(LecturaProceso& lectura, LectorLineas& lineas);

// The coordinate run: stations become bases, points become result records.
// Throws velorin::Error (naming the file and line) on a value it cannot store.
void ProcFichGDMCoord(LecturaProceso& lectura, LectorLineas& lineas);

}  // namespace velorin
