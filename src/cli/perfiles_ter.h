#pragma once

// "road profiles": measured cross-sections to a CLIP ".ter" file.

#include "cli/orden.h"

namespace velorin::cli {

// road profiles --from gdm|acu ENTRADA SALIDA [--tolerance T] [--mark CODIGO]
//   [--min-points N]
Accion RegistraPerfilesCarretera(CLI::App& orden);

}  // namespace velorin::cli
