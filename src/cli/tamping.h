#pragma once

// "tamping": the correction file of a track tamping machine, as "Exportar
// Ficheros a Bateadora" writes it.

#include "cli/orden.h"

namespace velorin::cli {

// tamping export --points F --plan F --profile F --superelevation F
//                [--left-offset M] [--right-offset M] SALIDA
Accion RegistraExportacionBateadora(CLI::App& orden);

}  // namespace velorin::cli
