#pragma once

// "average": the mean X, Y and Z of records of a result file, as "Calcular
// Media" shows them.

#include "cli/orden.h"

namespace velorin::cli {

// average RESULTADOS (--all | --code CODIGO | --points PUNTO[,PUNTO...])
Accion RegistraMedia(CLI::App& orden);

}  // namespace velorin::cli
