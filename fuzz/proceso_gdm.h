#pragma once

#include <cstddef>
#include <cstdint>

#include "core/processing/familias.h"

namespace velorin::fuzz {

// Processes the input as a GDM field file, as "Procesar" does, through a
// coordinate run or an angle run. The first byte chooses the run's settings
// (bit 1 relative orientation, 2 stations named by text, 4 a scale factor, 8
// a working set of bases and a code table) and, with its high four bits, the
// answers to the run's questions; the rest is the file. `familia` chooses
// the reader (another family's files go through the same run).
void ProcesaGdm(const std::uint8_t* datos, std::size_t n, bool angulares, int familia = kFamiliaPorOmision);

}  // namespace velorin::fuzz
