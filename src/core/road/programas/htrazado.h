#pragma once

// HTrazado road design listings: the plan (one line per element: number,
// "RECTA", "CLOT." or "CIRC.", chainage, length, X, Y, azimuth, value), the
// profile (labelled lines "P.K. INICIO", "TANGENTE ENTRADA", the vertex,
// "TANGENTE SALIDA", "P.K. FINAL"; values from character 25 on) and the
// superelevation (code, chainage, right and left slope).

#include <optional>
#include <string>
#include <vector>

#include "core/road/gdm.h"
#include "core/road/programas.h"
#include "core/shell/ficheros.h"

namespace velorin {

struct LineaPlantaHtrazado {
  std::string Tipo;  // "RECTA", "CLOT.", "CIRC."
  std::string Pk;
  std::string Longitud;
  std::string X;
  std::string Y;
  std::string Azimut;
  std::string Valor;  // radius of an arc, parameter of a clothoid
  int Linea = 0;
};

// One labelled line of the profile: its label (the first 24 characters,
// trimmed) and the values after it, decimal commas read as points.
struct LineaAlzadoHtrazado {
  std::string Etiqueta;
  std::string Pk;
  std::string Cota;
  std::string Pendiente;  // percent
  int Linea = 0;
};

struct PeralteHtrazado {
  std::string Pk;
  std::string Derecho;
  std::string Izquierdo;
  int Linea = 0;
};

// Readers; each throws ErrorTrazado naming the file and line of a fault.
std::vector<LineaPlantaHtrazado> LeePlantaHtrazado(LectorLineas& lector);
// Every line of the profile with its label and values (lines without values
// have them empty).
std::vector<LineaAlzadoHtrazado> LeeAlzadoHtrazado(LectorLineas& lector);
std::vector<PeralteHtrazado> LeePeraltesHtrazado(LectorLineas& lector);

// Where the last element of the plan ends, computed from its start point,
// azimuth, length and curvature; nothing when it has no length.
struct FinPlantaHtrazado {
  double pk = 0;
  double x = 0;
  double y = 0;
  double azimut = 0;
};
std::optional<FinPlantaHtrazado> FinDePlantaHtrazado(const std::vector<LineaPlantaHtrazado>& lineas);

// The GDM files, in memory; each returns the number of input lines
// converted.
int PlantaHtrazadoGdm(const std::vector<LineaPlantaHtrazado>& lineas, SalidaGdm& salida);
int AlzadoHtrazadoGdm(const std::vector<LineaAlzadoHtrazado>& lineas, SalidaGdm& salida);
int PeraltesHtrazadoGdm(const std::vector<PeralteHtrazado>& peraltes, SalidaGdm& derecho, SalidaGdm& izquierdo);

ProgramaCarretera ProgramaHtrazado();

}  // namespace velorin
