#pragma once

// "acu reduce": the face-left / face-right reduction of an ACU job, as the
// window "Datos Brutos CD/CI" writes it.

#include "cli/orden.h"

namespace velorin::cli {

// acu reduce FICHERO (SALIDA | --list) [--format asc|obs|lea|txt]
//   [--tolerances DG,HZ,V]
Accion RegistraReduccionAcu(CLI::App& orden);

}  // namespace velorin::cli
