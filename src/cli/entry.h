#pragma once

// "entry": a field book typed as text becomes a job as "Entrada Manual de
// datos" makes it, or (coordinates) a GDM Area file.

#include "cli/orden.h"

namespace velorin::cli {

// entry angles LIBRETA SALIDA
Accion RegistraEntradaAngulos(CLI::App& orden);
// entry coordinates LIBRETA SALIDA
Accion RegistraEntradaCoordenadas(CLI::App& orden);

}  // namespace velorin::cli
