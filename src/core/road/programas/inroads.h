#pragma once

// InRoads road design listings: the plan (".pla": one line per element start,
// "LIN" straight, "CIR" arc, "SPI" spiral), the profile (".alz": "LIN",
// "PAR" parabola, "CIR" circular vertical curve) and the cross-sections (a
// listing in fixed columns, one line per point). Chainages come as k+m
// ("1+234.567") or as plain metres.

#include <string>
#include <vector>

#include "core/road/gdm.h"
#include "core/road/programas.h"
#include "core/shell/ficheros.h"

namespace velorin {

// One element line of the plan: the element's start point, values cut to 6
// decimals (chainage normalised).
struct LineaPlantaInroads {
  std::string Tipo;  // "LIN", "CIR", "SPI"
  std::string Pk;
  std::string Radio;
  std::string X;
  std::string Y;
  std::string Azimut;
  std::string Longitud;  // length of a spiral
  int Linea = 0;
};

// One line of the profile, values cut to 7 decimals.
struct LineaAlzadoInroads {
  std::string Tipo;  // "LIN", "PAR", "CIR"
  std::string Pk;
  std::string Cota;
  std::string Pendiente;
  std::string Radio;
  int Linea = 0;
};

// One cross-section: its chainage (6 decimals), the points before its "Eje"
// line (left side, file order) and from it on (right side, "Eje" first).
struct PuntoSeccionInroads {
  std::string Codigo;
  std::string Distancia;
  std::string Cota;
  int Linea = 0;
};
struct SeccionInroads {
  std::string Pk;
  std::vector<PuntoSeccionInroads> Izquierda;
  std::vector<PuntoSeccionInroads> Derecha;
  int Linea = 0;
};

// Readers; each throws ErrorTrazado naming the file and line of a fault.
std::vector<LineaPlantaInroads> LeePlantaInroads(LectorLineas& lector);
std::vector<LineaAlzadoInroads> LeeAlzadoInroads(LectorLineas& lector);
std::vector<SeccionInroads> LeeSeccionesInroads(LectorLineas& lector);

// The GDM files, in memory. Each returns the number of input lines
// converted.
int PlantaInroadsGdm(const std::vector<LineaPlantaInroads>& lineas, SalidaGdm& salida);
int AlzadoInroadsGdm(const std::vector<LineaAlzadoInroads>& lineas, SalidaGdm& salida);
int SeccionesInroadsGdm(const std::vector<SeccionInroads>& secciones, SalidaGdm& plantillas, SalidaGdm& derecha,
                        SalidaGdm& izquierda);

ProgramaCarretera ProgramaInroads();

}  // namespace velorin
