#pragma once

#include <string>

#include "core/output/formatos/salida_formato.h"

namespace velorin {

// "Formato Nikon": point, X, Y, Z and code of each record, separated by
// commas, without blanks.
std::string EscribeNikon(const TrabajoGuardar& t, const OpcionesGuardar& o);

}  // namespace velorin
