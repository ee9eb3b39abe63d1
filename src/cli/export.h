#pragma once

// "export": a processed job saved in one of the thirteen formats of
// "Guardar como ...", or the list of those formats.

#include "cli/orden.h"

namespace velorin::cli {

// export --list
// export --format KEY [--type ...] [--separator ...] [--columns ...] [--codes]
//        [--xy-only] [--date DD/MM/AAAA] [--time HH:MM:SS] RESULTADOS SALIDA
Accion RegistraExportacion(CLI::App& orden);

}  // namespace velorin::cli
