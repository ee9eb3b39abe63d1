#pragma once

// velorin-cli: the batch front end over velorin_core. Data goes to `salida`,
// messages to `errores`. Returns the exit code: 0 success, 1 a failed run,
// 2 bad usage.

#include <ostream>
#include <string>
#include <vector>

namespace velorin::cli {

inline constexpr int kExito = 0;
inline constexpr int kFallo = 1;
inline constexpr int kUsoIncorrecto = 2;

int EjecutaCli(const std::vector<std::string>& argumentos, std::ostream& salida, std::ostream& errores);

}  // namespace velorin::cli
