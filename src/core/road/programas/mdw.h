#pragma once

// MDW road design files (GDM only): the plan (one line per point: chainage,
// X, Y, radius, parameter, length), the profile (chainage, elevation, grade)
// and the sections file (tab-separated: chainage, offset, and the elevations
// of the crown, subgrade, ditch, edge and terrain points at that offset, any
// of them empty; a line with a chainage opens a section, the lines after it
// are its points from left to right).

#include <string>

#include "core/road/modelo.h"
#include "core/road/programas.h"

namespace velorin {

// The plan as a finished list: radius and parameter 0 "RECTA", a parameter
// "CLOT", a radius alone "CURVA"; the clothoids next to an arc take its sign.
PlantaLeida LeePlantaMdw(const std::string& ruta);

// The profile points (grade in `PendienteIn`, as read).
AlzadoLeido LeeAlzadoMdw(const std::string& ruta);

ProgramaCarretera ProgramaMdw();

}  // namespace velorin
