#pragma once

// Reader of LandXML alignments (versions 1.0 to 1.2): the horizontal
// geometry of an alignment (`CoordGeom`: straights, arcs and clothoids) and
// its design profile (`ProfAlign`: vertices, parabolic and circular vertical
// curves). The alignment is written as the CLIP point files the CLIP path of
// the road engine reads: a "*PLT1" plan whose points carry the radius and
// parameter of the element that ends at them, and an "*ALZ1" profile of
// elevations and curve lengths. Values are in metres whatever the file's
// units; coordinates, chainages, azimuths and elevations with 4 decimals,
// radii, parameters and lengths with 5.
//
// Every fault is an ErrorTrazado "Error en " + file + ", línea " + n + ": "
// + reason, n the line of the element's tag (or of the XML fault).

#include <string>
#include <string_view>
#include <vector>

#include "core/road/modelo.h"

namespace velorin {

// One alignment of a LandXML file as CLIP point files. A part the alignment
// does not have is empty; `LineasPlanta` and `LineasAlzado` give, for each
// point line of the texts (from the third line on), the line of the LandXML
// element it comes from.
struct EjeLandXml {
  std::string Nombre;  // cp1252
  std::string Planta;  // "*PLT1" text, CR LF
  std::vector<int> LineasPlanta;
  std::string Alzado;  // "*ALZ1" text, CR LF
  std::vector<int> LineasAlzado;
};

// The names of the file's alignments (cp1252), in the file's order.
std::vector<std::string> EjesLandXml(std::string_view bytes, const std::string& ruta);

// The alignment called `nombreEje` (cp1252). With an empty name the file must
// hold a single alignment; a file with several names them in its message.
EjeLandXml LeeLandXml(std::string_view bytes, const std::string& ruta, const std::string& nombreEje);

// The same from a file (an unreadable file is an ErrorTrazado naming it).
std::vector<std::string> EjesLandXml(const std::string& ruta);
EjeLandXml LeeLandXml(const std::string& ruta, const std::string& nombreEje);

// The plan and the profile of the alignment read by the CLIP readers, named
// after `ruta`, each point carrying the line of its LandXML element. An
// alignment without that part is an ErrorTrazado.
PlantaLeida PlantaLandXml(const EjeLandXml& eje, const std::string& ruta);
AlzadoLeido AlzadoLandXml(const EjeLandXml& eje, const std::string& ruta);

}  // namespace velorin
