#pragma once

#include <string>

#include "core/output/formatos/salida_formato.h"

namespace velorin {

// "nxyzc": number, X, Y, Z and code of the points, of the bases or of both
// (bases first), as "Tipo:" says, with the chosen separator.
std::string EscribeNxyzc(const TrabajoGuardar& t, const OpcionesGuardar& o);

// Name right-aligned in 5, X, Y and Z each followed by the separator, then
// the code text as given.
std::string LineaNxyz(std::string_view nombre, Fijo4 x, Fijo4 y, Fijo4 z, char s, std::string_view codigo);

// One bases line of "nxyzc" (also used by "Completo" for "Estaciones").
std::string LineaBaseNxyzc(const RegBase& b, char s);

}  // namespace velorin
