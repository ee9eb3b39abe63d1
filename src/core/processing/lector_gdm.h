#pragma once

// The reader of GDM label files (Geodimeter, Trimble 3600 and 5600).

#include "core/processing/proceso.h"
#include "core/shell/ficheros.h"

namespace velorin {

// What a reader works on during a run.
struct LecturaProceso {
  Trabajo& trabajo;
  PreguntasProceso& preguntas;
  EstacionActual estacion;
  bool cancelado = false;
  int puntosOmitidos = 0;
};

// The message of a station block that holds a second station before its
// first point: the two station names (values of their "2=" lines) and, when
// the result file already holds records, the point number of the last one.
std::string MensajeEstacionesConsecutivas(const std::string& primera, const std::string& segunda,
                                          const std::string& ultimoPunto);

// The angle-and-distance run: stations set up and oriented, every observed
// point computed. Throws velorin::Error on a value it cannot store.
void ProcFichGDM(LecturaProceso& lectura);

// The coordinate run: stations become bases, points become result records.
// Throws velorin::Error (naming the file and line) on a value it cannot store.
void ProcFichGDMCoord(LecturaProceso& lectura);

}  // namespace velorin
