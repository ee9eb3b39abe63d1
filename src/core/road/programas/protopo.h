#pragma once

// Protopo road design listings (GDM only): the plan listing (a header of 7
// lines, then fixed columns: chainage 1 to 9, radius 19 to 27, parameter 28
// to 37, X 72 to 81, Y 83 to 92; each line the start of its element) and the
// vertical listing (two lines per vertex, as the CLIP vertical listing).

#include <string>

#include "core/road/modelo.h"
#include "core/road/programas.h"

namespace velorin {

PlantaLeida LeePlantaProtopo(const std::string& ruta);

ProgramaCarretera ProgramaProtopo();

}  // namespace velorin
