#pragma once

#include <string>

#include "core/output/formatos/salida_formato.h"

namespace velorin {

// "SDR33": the SDR header with the given date and time, the job name, then
// one "08TP" line per record.
std::string EscribeSdr33(const TrabajoGuardar& t, const OpcionesGuardar& o);

}  // namespace velorin
