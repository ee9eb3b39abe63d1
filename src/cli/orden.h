#pragma once

// The commands of velorin-cli. Each lives in its own file: it declares its
// options and arguments on its own CLI11 subcommand and returns the action
// that runs after a good parse. A new command is that file plus one entry in
// ordenes.cpp; the help, the parsing and the exit codes come with it.

#include <functional>
#include <ostream>
#include <span>

namespace CLI {
class App;
}

namespace velorin::cli {

// What a command does once its command line has parsed: data to `salida`,
// messages to `errores`, and the exit code back. Values that make no sense
// throw ErrorDeUso (exit 2); a failed run throws velorin::Error (exit 1, its
// message on standard error) or says so itself and returns kFallo.
using Accion = std::function<int(std::ostream& salida, std::ostream& errores)>;

// A command, or a group of commands ("bases convert") when `registra` is null.
struct DefinicionOrden {
  const char* nombre;
  const char* descripcion;  // one line: the list of commands and the top of the command's own help
  Accion (*registra)(CLI::App& orden) = nullptr;
  std::span<const DefinicionOrden> ordenes = {};
};

// Every command, in the order of the help.
std::span<const DefinicionOrden> Ordenes();

}  // namespace velorin::cli
