#pragma once

#include <string>

#include "core/output/formatos/salida_formato.h"

namespace velorin {

// "HYPACK XYZ": X, Y and Z of each record with two decimals.
std::string EscribeHypack(const TrabajoGuardar& t, const OpcionesGuardar& o);

}  // namespace velorin
