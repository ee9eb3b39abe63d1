#pragma once

#include <string>

#include "core/output/formatos/salida_formato.h"

namespace velorin {

// "Completo": every observation and coordinate column of the points; the
// bases as in "nxyzc", or, with "Est + Ptos", with blanks where a point line
// has its observations so that X falls in the same column in both.
std::string EscribeCompleto(const TrabajoGuardar& t, const OpcionesGuardar& o);

}  // namespace velorin
