#pragma once

#include <string>

#include "core/output/formatos/salida_formato.h"

namespace velorin {

// "M5 Zeiss": one "For M5" line per record, numbered in five digits, with
// code, point number and X, Y, Z in metres, then "END".
std::string EscribeM5Zeiss(const TrabajoGuardar& t, const OpcionesGuardar& o);

}  // namespace velorin
