#pragma once

#include <string>

#include "core/output/formatos/salida_formato.h"

namespace velorin {

// "Múltiple GDM": a GDM label file, "50=" and the file's name, then one label
// line per chosen column of each record. An empty first station record (point
// 0 with no angles and no distance) is left out.
std::string EscribeMultipleGdm(const TrabajoGuardar& t, const OpcionesGuardar& o);

}  // namespace velorin
