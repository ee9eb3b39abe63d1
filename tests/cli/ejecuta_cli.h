#pragma once

// Runs velorin-cli in-process for the command-line tests.

#include <sstream>
#include <string>
#include <vector>

#include "cli/cli.h"

namespace velorin::cli {

struct Resultado {
  int codigo;
  std::string salida;
  std::string errores;
};

inline Resultado Ejecuta(const std::vector<std::string>& args) {
  std::ostringstream salida;
  std::ostringstream errores;
  const int codigo = EjecutaCli(args, salida, errores);
  return {codigo, salida.str(), errores.str()};
}

}  // namespace velorin::cli
