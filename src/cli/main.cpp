/*
 * Installs the Qt serial service, and the Qt report service when built with VELORIN_CON_INFORMES,
 * then passes the arguments without the program name to EjecutaCli. Any std::exception that
 * escapes becomes a message and kFallo.
 */
#include <exception>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/serie_qt.h"
#ifdef VELORIN_CON_INFORMES
#include "cli/informes_qt.h"
#endif

int main(int argc, char** argv) {
  try {
    const std::vector<std::string> argumentos(argv + 1, argv + argc);
    // The services are locals whose addresses are handed over, so they stay valid until EjecutaCli
    // has returned.
    velorin::cli::ServicioSerieQt serie;
    velorin::cli::UsaServicioSerie(&serie);
#ifdef VELORIN_CON_INFORMES
    velorin::cli::ServicioInformesQt informes;
    velorin::cli::UsaServicioInformes(&informes);
#endif
    return velorin::cli::EjecutaCli(argumentos, std::cout, std::cerr);
  } catch (const std::exception& e) {
    std::cerr << "velorin-cli: error inesperado: " << e.what() << "\n";
    return velorin::cli::kFallo;
  }
}
