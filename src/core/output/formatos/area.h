#pragma once

#include <string>

#include "core/output/formatos/salida_formato.h"

namespace velorin {

// "Fichero Area": a GDM Area label file, "15=" and the file's name, then
// point, code (when the codes are kept), X, Y and Z of each record.
std::string EscribeArea(const TrabajoGuardar& t, const OpcionesGuardar& o);

}  // namespace velorin
