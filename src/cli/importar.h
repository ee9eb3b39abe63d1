#pragma once

// "import": a file of an import format turned into a job, as the
// "Importar..." items of the program do.

#include "cli/orden.h"

namespace velorin::cli {

// import [--format FORMATO] FICHERO [--codes LIBRERIA.cod] [--station NOMBRE=X,Y,Z ...] ...
Accion RegistraImportacion(CLI::App& orden);

}  // namespace velorin::cli
