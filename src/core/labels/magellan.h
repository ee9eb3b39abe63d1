#pragma once

// "Importar Datos Magellan": the fixes of a Magellan ASCII file averaged
// into one point, a list of such points, and the new job made from it.

#include <optional>
#include <string>
#include <vector>

#include "core/processing/trabajo.h"
#include "core/shell/ficheros.h"

namespace velorin {

inline constexpr std::string_view kCabeceraMagellan = "    Nº       X            Y         Z";

// The means of one file's fixes: X and Y the sums of v / n in file order, Z
// the sum of R(z / n, 4); n is the number of lines that are not blank.
struct MediaMagellan {
  double X = 0;
  double Y = 0;
  double Z = 0;
  int fijos = 0;
};

// The fixes of a file (Y in columns 12-24, X in 26-37, Z in 39-47). A file
// without a fix gives `fijos` 0 and the means 0. Throws ErrorConversion for a
// value beyond the range of numbers.
MediaMagellan PromediaMagellan(LectorLineas& fichero);

// A mean as the window shows it, with three decimals ("101.500").
std::string TextoMediaMagellan(double valor);

// The entry of the point list: number (5), X (12), Y (13), Z (10), each with
// three decimals and no separators.
std::string EntradaMagellan(int numero, const MediaMagellan& media);

// "No hay datos en " + file: a file without a fix cannot be inserted.
std::string MensajeSinDatosMagellan(const std::string& fichero);

// Makes the job of the list from the save dialog's name `ruta` (the result,
// bases and lines files named from it, each empty before), one point record
// per entry: name the entry's first 5 characters trimmed, X, Y and Z from its
// columns 6-17, 18-30 and 31-40, no code; a coordinates job. The job becomes
// `trabajo`'s active one. Returns the result file's path. Throws Error; on a
// failure the files already on disk are as they were.
std::string GuardaTrabajoMagellan(Trabajo& trabajo, const std::vector<std::string>& entradas, const std::string& ruta);

}  // namespace velorin
