#pragma once

// MDT road design files: the axis file (".eje": chainage, X, Y, radius,
// parameter and, for the ACU, the azimuth; each line the start of its
// element), the grade-line file (".ras" or ".trm": chainage, elevation, Kv,
// tangent length T, sagitta F) and the sections file (".tra": chainage,
// offset, elevation, code; the lines of one chainage form a section). Lines
// beginning with "*" are comments; fields are split at runs of blanks,
// commas and tabs.

#include <string>

#include "core/road/modelo.h"
#include "core/road/programas.h"

namespace velorin {

// The plan as a finished list: kind by radius R and parameter A (both 0 a
// straight, R alone an arc, both an entry clothoid, A alone an exit
// clothoid with the radius of the arc before it).
PlantaLeida LeePlantaMdt(const std::string& ruta);

// The vertices: Tangente when T is not 0, else Flecha when F is not 0
// (its curve length then follows from the grades), Kv in KvPto.
AlzadoLeido LeeAlzadoMdt(const std::string& ruta);

SeccionesLeidas LeeSeccionesMdt(const std::string& ruta);

ProgramaCarretera ProgramaMdt();

}  // namespace velorin
