#pragma once

// MX-Road reports. The plan and the profile are each the first table of
// their report that opens with a line holding "NOMB.": two lines later a
// line gives the number of points, three more lines are its head, then one
// line per point whose first five characters hold its running number
// (1, 2, 3...). Fields are separated by runs of blanks.
//
// The sections report is read in this layout: a line holding "P.K." opens a
// section, its chainage the first field after "P.K." (k+m or metres); every
// following line whose first two fields are numbers is a point of it,
// "offset elevation [code]", offsets negative to the left, the points from
// left to right. Other lines are skipped.

#include <string>
#include <vector>

#include "core/road/modelo.h"
#include "core/road/programas.h"
#include "core/shell/ficheros.h"

namespace velorin {

// One point line of a table: its fields and its line.
struct PuntoMxRoad {
  std::vector<std::string> Campos;
  int Linea = 0;
};

// The points of the first "NOMB." table of a report, taken while their
// running numbers follow on (a gap ends them). `minimo` is the number of
// fields a point line needs. Throws ErrorTrazado naming the file and line.
std::vector<PuntoMxRoad> LeeTablaMxRoad(LectorLineas& lector, std::size_t minimo);

// The sections report in the layout above.
SeccionesLeidas LeeSeccionesMxRoad(LectorLineas& lector);

ProgramaCarretera ProgramaMxRoad();

}  // namespace velorin
