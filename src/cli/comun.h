#pragma once

// What every command of velorin-cli shares.

#include <array>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>

namespace velorin::cli {

// Bad usage found in a command's values once its command line has parsed (a
// type name it does not know, a number out of range): exit code 2, the
// message on standard error with the hint to the command's help.
class ErrorDeUso : public std::runtime_error {
 public:
  explicit ErrorDeUso(const std::string& mensaje) : std::runtime_error(mensaje) {}
};

// Messages keep the CR LF of the message boxes; a terminal wants LF.
std::string ParaTerminal(const std::string& mensaje);

// A negative number written without its leading zero ("-.25", "-,5") is a
// value, but CLI11 would take it for a short option. Such an argument goes to
// the parser behind a mark, which the value's callback takes off again.
inline constexpr char kMarcaNumero = '\x1F';
std::string MarcaNumeroNegativo(const std::string& argumento);
std::string QuitaMarcaNumero(std::string valor);

// The local time now, written with a strftime format.
std::string HoraLocal(const char* formato);

// ASCII lower case, for the type names the options take ("BSS" is "bss").
std::string Minusculas(std::string texto);

// "X,Y,Z": three plain decimals separated by commas (blanks around each
// allowed); nullopt otherwise.
std::optional<std::array<double, 3>> CoordenadasDeTexto(const std::string& texto);
// A --station value, "NOMBRE=X,Y,Z", added to `estaciones` (by name, UTF-8).
// Throws ErrorDeUso when it is not written so.
void AnadeEstacionDeOpcion(const std::string& valor, std::map<std::string, std::array<double, 3>>& estaciones);

}  // namespace velorin::cli
