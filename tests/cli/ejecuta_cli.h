#pragma once

// Runs velorin-cli in-process for the command-line tests.

#include <gtest/gtest.h>

#include <initializer_list>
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

// A command line that is bad usage: exit code 2, the reason on standard
// error, nothing on standard output.
struct UsoMal {
  std::vector<std::string> args;
  const char* motivo;
};

inline void CompruebaUsoIncorrecto(std::initializer_list<UsoMal> casos) {
  for (const UsoMal& c : casos) {
    SCOPED_TRACE(c.motivo);
    const Resultado r = Ejecuta(c.args);
    EXPECT_EQ(r.codigo, kUsoIncorrecto);
    EXPECT_NE(r.errores.find(c.motivo), std::string::npos) << r.errores;
    EXPECT_EQ(r.salida, "");
  }
}

}  // namespace velorin::cli
