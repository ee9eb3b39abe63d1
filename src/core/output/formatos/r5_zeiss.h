#pragma once

#include <string>

#include "core/output/formatos/salida_formato.h"

namespace velorin {

// "R5 Zeiss": one "For R5" line per record with the point number in four
// digits and X, Y, Z in metres, then "END".
std::string EscribeR5Zeiss(const TrabajoGuardar& t, const OpcionesGuardar& o);

}  // namespace velorin
