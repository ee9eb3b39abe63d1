#pragma once

#include <string>

#include "core/output/formatos/salida_formato.h"

namespace velorin {

// "ACU Controller": a ".dc" job of "69KI" point records, the bases first
// (control points, "12") and then every record ("11").
std::string EscribeAcu(const TrabajoGuardar& t, const OpcionesGuardar& o);

}  // namespace velorin
