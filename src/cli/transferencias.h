#pragma once

// velorin-cli download, upload, emulate and journal: transfers with an
// instrument over a serial line, the simulated instrument, and the transfer
// journals.

#include "cli/orden.h"

namespace velorin::cli {

Accion RegistraDescarga(CLI::App& orden);
Accion RegistraEnvio(CLI::App& orden);
Accion RegistraEmulador(CLI::App& orden);
// monitor --points LISTA [--cycles N] [--measurements N] [--mode M] [--tolerance MM] [--log F]
Accion RegistraMonitor(CLI::App& orden);
// prisms measure [--add NUMERO --points LISTA]
Accion RegistraMedidaPrisma(CLI::App& orden);
Accion RegistraDiarioMostrar(CLI::App& orden);
Accion RegistraDiarioRecuperar(CLI::App& orden);

}  // namespace velorin::cli
