#pragma once

// "detect": which instrument family or import format a field file is, read
// from its content.

#include "cli/orden.h"

namespace velorin::cli {

// detect FICHERO
Accion RegistraDeteccion(CLI::App& orden);

}  // namespace velorin::cli
