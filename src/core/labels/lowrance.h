#pragma once

// "Importar Fichero Lowrance": a Lowrance sounder/receiver track export (one
// comma-separated record a line) to an ASCII list of numbered positions with
// heights from the depths, interpolating positions for records that carry
// only a depth.

#include <string>

#include "core/shell/ficheros.h"

namespace velorin {

struct OpcionesLowrance {
  bool interpolar = true;    // "Interpolar Datos"
  bool cotaNegativa = true;  // "Cota Negativa"
};

// The ASCII list. Blank lines are skipped; a record of fewer than 15 items is
// an ErrorConversion. A record is positioned when both coordinate items
// (14, 15) differ from "0". With interpolation each line holds the
// geographic longitude and latitude, and the records between two positioned
// ones are spread evenly between them (numbered as the positioned record that
// follows them); those after the last positioned one are not written.
// Without it only positioned records are written, with the plane
// coordinates. No positioned record at all is an Error ("No hay registros
// con posición en " + file). The count is the number of positioned records.
std::string LowranceAAscii(LectorLineas& lowrance, const OpcionesLowrance& opciones, int& registros);

}  // namespace velorin
