#pragma once

// "bases": work on control-point files from the command line.

#include "cli/orden.h"

namespace velorin::cli {

// bases convert [--from bss|xyz|are] [--to bss|xyz|are] ENTRADA SALIDA
Accion RegistraConversionBases(CLI::App& orden);

}  // namespace velorin::cli
