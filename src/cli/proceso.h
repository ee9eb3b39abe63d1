#pragma once

// "process": processes a field file into the job's result and bases files.

#include "cli/orden.h"

namespace velorin::cli {

// process OBS [--instrument TIPO] [--coordinates] [--bases FICHERO] [--skip-incomplete] ...
Accion RegistraProceso(CLI::App& orden);

}  // namespace velorin::cli
