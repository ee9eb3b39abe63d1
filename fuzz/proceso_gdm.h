#pragma once

#include <cstddef>
#include <cstdint>

#include "core/processing/familias.h"

namespace velorin::fuzz {

// Processes the input as a GDM field file, as "Procesar" does, through a
// coordinate run or an angle run. The first byte chooses the run's settings
// (bit 1 relative orientation, 2 stations named by text, 4 a scale factor, 8
// a working set of bases and a code table) and, with its high four bits, the
// answers to the run's questions; the rest is the file.
void ProcesaGdm(const std::uint8_t* datos, std::size_t n, bool angulares);

// The same with the reader of another family (its index in the settings'
// list); the settings a family's reader does not take are set all the same.
void ProcesaFamilia(const std::uint8_t* datos, std::size_t n, bool angulares, int familia);

}  // namespace velorin::fuzz
