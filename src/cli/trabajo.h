#pragma once

// The job a command works on, opened from its result file as the main window
// reopens it.

#include <string>

#include "core/processing/trabajo.h"

namespace velorin::cli {

// The result file given and the bases file beside it (its name as the job's
// files are named). A missing bases file counts as one with no base; it is
// not created here. The lines file is the one named after the result file.
// Throws ErrorFichero when the result file is missing or cannot be opened.
Trabajo AbreTrabajo(const std::string& resultados);

}  // namespace velorin::cli
