#pragma once

// "prisms import" and "prisms export": the list of prism points of the
// automatic measurement, between its text form ("Importar Puntos" / "Guardar
// Puntos") and the points file (.pnt).

#include "cli/orden.h"

namespace velorin::cli {

// prisms import LISTA SALIDA.pnt
Accion RegistraPrismasImportar(CLI::App& orden);
// prisms export PUNTOS.pnt SALIDA
Accion RegistraPrismasExportar(CLI::App& orden);

}  // namespace velorin::cli
