#pragma once

// "Filtrado Ficheros GDM": keeps the labels of station and point blocks that
// processing reads and writes each point's labels in a fixed order.

#include <string>

#include "core/shell/ficheros.h"

namespace velorin {

// Keeps the lines of labels 5, 4, 6, 7, 8, 9, 50, 51, 2, 3, 62 and 21 (the
// others are dropped); a "50" line is followed by "54=" and its name. A point
// block is written as its "5=" line and the block's last "4=", "7=", "8=",
// "9=" and "6=" lines in this order; any other label inside it is dropped.
// The count is the number of lines written.
std::string FiltraGdm(LectorLineas& gdm, int& registros);

}  // namespace velorin
