#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/serie_qt.h"

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> argumentos(argv + 1, argv + argc);
    velorin::cli::ServicioSerieQt serie;
    velorin::cli::UsaServicioSerie(&serie);
    return velorin::cli::EjecutaCli(argumentos, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "velorin-cli: error inesperado: " << e.what() << "\n";
    return velorin::cli::kFallo;
  }
}
