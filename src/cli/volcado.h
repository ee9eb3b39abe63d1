#pragma once

// "dump": prints the records of a binary job file as a readable table.

#include <ostream>
#include <string>

#include "cli/orden.h"

namespace velorin::cli {

enum class TipoVolcado { kResultados, kBases, kLineas, kPrismas };

struct OpcionesVolcado {
  std::string Ruta;
  TipoVolcado Tipo = TipoVolcado::kResultados;
  bool Todos = false;  // every record the file holds, not only the counted ones
};

// Throws velorin::Error when the file cannot be read.
void Vuelca(const OpcionesVolcado& opciones, std::ostream& salida);

// dump [--type res|bss|lin|pnt] [--all] FICHERO
Accion RegistraVolcado(CLI::App& orden);

}  // namespace velorin::cli
