#pragma once

// "codes show" and "codes apply": the code library (.cod) as the "Librería
// de Códigos" window lists it and applies it to a result file.

#include "cli/orden.h"

namespace velorin::cli {

// codes show LIBRERIA
Accion RegistraCodigosMostrar(CLI::App& orden);
// codes apply LIBRERIA RESULTADOS
Accion RegistraCodigosAplicar(CLI::App& orden);

}  // namespace velorin::cli
