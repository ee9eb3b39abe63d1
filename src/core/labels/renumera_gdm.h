#pragma once

// "Renumerar Fichero GDM": every point line "5=" gets the next number.

#include <string>

#include "core/shell/ficheros.h"

namespace velorin {

// Copies every line; each "5=" line becomes "5=" followed by the running
// number, from `inicio` up. The count is the number of points renumbered.
std::string RenumeraGdm(LectorLineas& gdm, long long inicio, int& registros);

}  // namespace velorin
