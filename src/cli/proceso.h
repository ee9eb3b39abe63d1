#pragma once

// "process": processes a field file into the job's result and bases files.

#include <ostream>
#include <string>
#include <vector>

namespace velorin::cli {

// process OBS [--instrument TYPE] [--coordinates] [--bases FILE] [--skip-incomplete]
int OrdenProceso(const std::vector<std::string>& argumentos, std::ostream& salida, std::ostream& errores);

// The --instrument values for the help.
std::string AyudaInstrumentos();

}  // namespace velorin::cli
