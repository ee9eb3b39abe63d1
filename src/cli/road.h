#pragma once

// "road": road designs to the instrument's road files.

#include "cli/orden.h"

namespace velorin::cli {

// road convert --from clip|landxml --to gdm [--plan F] [--profile F]
//   [--superelevation F] [--sections F] [--alignment NOMBRE] [--plan-as-given]
//   [--repeated-stations] [--force] SALIDA
Accion RegistraConversionCarretera(CLI::App& orden);

// road check --from clip [--plan F] [--profile F]: the geometry check alone.
Accion RegistraComprobacionCarretera(CLI::App& orden);

// road gdm-to-ispol FICHERO_GDM SALIDA: the surveyed points of a GDM label
// file as an ISPOL points list ("Trazado GDM a ISPOL").
Accion RegistraGdmAIspol(CLI::App& orden);

}  // namespace velorin::cli
