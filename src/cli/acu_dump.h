#pragma once

// "acu dump": shows the records of an ACU job file (".dc"), or writes the
// job back as the program writes it.

#include <ostream>
#include <string>

#include "cli/orden.h"

namespace velorin::cli {

struct OpcionesVolcadoAcu {
  std::string Ruta;
  bool Dc = false;  // the job's bytes as written back, instead of the table
};

// Reads the whole job first, so a file that cannot be read writes nothing;
// throws velorin::Error then.
void VuelcaAcu(const OpcionesVolcadoAcu& opciones, std::ostream& salida);

// acu dump [--dc] FICHERO
Accion RegistraVolcadoAcu(CLI::App& orden);

}  // namespace velorin::cli
