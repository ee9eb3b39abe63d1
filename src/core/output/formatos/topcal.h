#pragma once

#include <string>

#include "core/output/formatos/salida_formato.h"

namespace velorin {

// "Topcal": station, point and observations of each record.
std::string EscribeTopcal(const TrabajoGuardar& t, const OpcionesGuardar& o);

}  // namespace velorin
