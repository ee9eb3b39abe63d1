#pragma once

// How the commands of velorin-cli declare what they take on CLI11. A value
// lands in a std::optional, so a command tells "not given" from "given
// empty"; whether the value makes sense is the command's own check, after
// parsing, with its Spanish message.

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

#include "cli/comun.h"

namespace velorin::cli {

// An option that takes one value, shown in the help as `metavariable`. The
// parse writes to `destino`: keep it in the value the command's action holds,
// which lives as long as the command line's parser.
inline CLI::Option* OpcionConValor(CLI::App& orden, const std::string& nombre, std::optional<std::string>& destino,
                                   const std::string& metavariable, const std::string& ayuda) {
  return orden
      .add_option_function<std::string>(
          nombre, [&destino](const std::string& v) { destino = QuitaMarcaNumero(v); }, ayuda)
      ->type_name(metavariable);
}

// A positional argument. Each is required: the command says which is missing.
inline CLI::Option* Argumento(CLI::App& orden, const std::string& nombre, std::optional<std::string>& destino,
                              const std::string& ayuda) {
  return OpcionConValor(orden, nombre, destino, "", ayuda);
}

}  // namespace velorin::cli
