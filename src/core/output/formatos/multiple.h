#pragma once

#include <string>

#include "core/output/formatos/salida_formato.h"

namespace velorin {

// "Múltiple": one line per record, one blank and then the chosen columns in
// their order, separated by the chosen separator.
std::string EscribeMultiple(const TrabajoGuardar& t, const OpcionesGuardar& o);

}  // namespace velorin
