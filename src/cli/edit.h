#pragma once

// "edit": the operations of "Edición de puntos" on a job's files, one
// command each. RESULTADOS is the job's result file; its bases and lines
// files are found beside it. Success prints nothing; a refusal prints the
// dialog's message and leaves every file as it was.

#include "cli/orden.h"

namespace velorin::cli {

// edit code RESULTADOS PUNTO CODIGO
Accion RegistraEdicionCodigo(CLI::App& orden);
// edit renumber RESULTADOS PRIMERO ULTIMO NUEVO
Accion RegistraEdicionRenumerar(CLI::App& orden);
// edit delete RESULTADOS DESDE HASTA
Accion RegistraEdicionEliminar(CLI::App& orden);
// edit coordinates RESULTADOS PUNTO X Y Z
Accion RegistraEdicionCoordenadas(CLI::App& orden);
// edit target-height RESULTADOS PUNTO ALTURA
Accion RegistraEdicionAlturaMira(CLI::App& orden);
// edit to-station RESULTADOS PUNTO [--name NOMBRE]
Accion RegistraEdicionAEstacion(CLI::App& orden);

}  // namespace velorin::cli
