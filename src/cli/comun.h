#pragma once

// What every command of velorin-cli shares.

#include <ostream>
#include <string>

namespace velorin::cli {

// Writes the usage error and returns the exit code of bad usage.
int UsoIncorrecto(std::ostream& errores, const std::string& mensaje);

// Messages keep the CR LF of the message boxes; a terminal wants LF.
std::string ParaTerminal(const std::string& mensaje);

}  // namespace velorin::cli
