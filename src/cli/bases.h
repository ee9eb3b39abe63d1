#pragma once

// "bases": work on control-point files from the command line.

#include <ostream>
#include <string>
#include <vector>

namespace velorin::cli {

// bases convert [--from T] [--to T] IN OUT
int OrdenBases(const std::vector<std::string>& argumentos, std::ostream& salida, std::ostream& errores);

}  // namespace velorin::cli
