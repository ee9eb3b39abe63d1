#pragma once

// Cartomap road design listings: the plan listing (one line per element,
// from its start point: chainage as k+m, X, Y, elevation, azimuth, length,
// kind, radius, parameter; a clothoid carries the radius of the arc it
// joins, which tells entry from exit; one listed without a radius takes that
// of the arc beside it), the profile listing (chainage, terrain
// elevation, grade-line elevation, height difference, grade in percent, Kv;
// a vertical curve as the pair of its entry and exit tangent points, the
// entry carrying the Kv) and the sections listing (a header line with the
// chainage, then point lines whose third and fourth fields are offset and
// terrain elevation, and whose fifth, when the listing has it, is the
// section's own elevation; only lines holding "P" count, and of those a line
// without a number for the offset is a title).

#include <string>
#include <vector>

#include "core/road/modelo.h"
#include "core/road/programas.h"

namespace velorin {

// The plan as a finished list with its end point appended: computed from
// the last element when that has a length, else the last point again.
// Clothoids ("CLOT") carry the sign of the arc beside them.
PlantaLeida LeePlantaCartomap(const std::string& ruta);

// The profile listing's points as read (grade in `PendienteOut`, percent as
// read; Kv as read, empty when the line has none).
AlzadoLeido LeeAlzadoCartomap(const std::string& ruta);

// The vertices of the profile: each entry/exit pair of tangent points
// becomes one vertex where the two grades meet, its curve length the
// chainage difference of the pair; every other point stays a vertex without
// curve. The grades are those of the straight stretches before and after the
// pair (the listing's grade where the pair stands at an end).
AlzadoLeido VerticesAlzadoCartomap(const AlzadoLeido& listado);

// Which elevation of a section point is taken.
enum class CotaSeccionCartomap { kTerreno, kSeccion };

// The sections, each point with the chosen elevation.
SeccionesLeidas LeeSeccionesCartomap(const std::string& ruta, CotaSeccionCartomap cota);

// True when the sections listing gives the sections' own elevations.
bool TieneCotaSeccionCartomap(const std::string& ruta);

ProgramaCarretera ProgramaCartomap();

}  // namespace velorin
