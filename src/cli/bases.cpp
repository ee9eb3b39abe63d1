/*
 * Implements "bases convert". ConversionDe settles the input and output types from --from and
 * --to, or else from the file extensions. Convierte reads the whole input with LeeBases and calls
 * GuardaBases only when the reading reported no error. Unknown types and missing files are usage
 * errors, while a read error is a failure with its message.
 */
#include "cli/bases.h"

#include <memory>
#include <optional>

#include "cli/cli.h"
#include "cli/comun.h"
#include "cli/opciones.h"
#include "core/bases/formatos_bases.h"
#include "core/shell/numeros.h"

namespace velorin::cli {
namespace {

// The command line of bases convert as typed.
struct ArgumentosConversion {
  std::optional<std::string> de;  // --from
  std::optional<std::string> a;   // --to
  std::optional<std::string> entrada;
  std::optional<std::string> salida;
};

struct Conversion {
  TipoFicheroBases de;
  TipoFicheroBases a;
  std::string entrada;
  std::string salida;
};

std::optional<TipoFicheroBases> TipoDado(const std::optional<std::string>& nombre) {
  if (!nombre) {
    return std::nullopt;
  }
  // The type named as its extension is: "bss", "xyz" or "are", any case.
  const bool soloNombre = nombre->find_first_of("./\\") == std::string::npos;
  // The name is given the prefix "x." so that TipoPorExtension reads it as an extension: "XYZ"
  // becomes "x.XYZ".
  const auto tipo = soloNombre ? TipoPorExtension("x." + *nombre) : std::nullopt;
  if (!tipo) {
    throw ErrorDeUso("tipo de fichero de bases desconocido: " + *nombre + " (bss, xyz o are)");
  }
  return tipo;
}

// The two types from --from and --to, or else from the extensions.
Conversion ConversionDe(const ArgumentosConversion& args) {
  // Both type options are checked before the files, so a bad --to is reported even when the file
  // names are missing.
  std::optional<TipoFicheroBases> de = TipoDado(args.de);
  std::optional<TipoFicheroBases> a = TipoDado(args.a);
  if (!args.entrada || !args.salida) {
    throw ErrorDeUso("faltan el fichero de entrada y el de salida");
  }
  if (!de) {
    de = TipoPorExtension(*args.entrada);
  }
  if (!a) {
    a = TipoPorExtension(*args.salida);
  }
  // The message names the file whose type is unknown: the output when the input's type was found,
  // otherwise the input.
  if (!de || !a) {
    throw ErrorDeUso("no se reconoce el tipo de " + (de ? *args.salida : *args.entrada) +
                     " (indíquelo con --from o --to: bss, xyz o are)");
  }
  return {*de, *a, *args.entrada, *args.salida};
}

int Convierte(const Conversion& c, std::ostream& salida, std::ostream& errores) {
  const LecturaBases lectura = LeeBases(c.de, c.entrada);
  if (lectura.error) {
    // Nothing is written from a file that could not be read whole.
    errores << ParaTerminal(*lectura.error) << "\n";
    return kFallo;
  }
  GuardaBases(c.a, c.salida, lectura.bases);
  // The count of bases is printed only after GuardaBases has returned.
  salida << "Bases convertidas: " << TextoEntero(static_cast<long long>(lectura.bases.size())) << "\n";
  return kExito;
}

}  // namespace

Accion RegistraConversionBases(CLI::App& orden) {
  auto a = std::make_shared<ArgumentosConversion>();
  Argumento(orden, "ENTRADA", a->entrada, "fichero de bases que leer");
  Argumento(orden, "SALIDA", a->salida, "fichero de bases que escribir");
  OpcionConValor(orden, "--from", a->de, "bss|xyz|are", "tipo de la entrada cuando su extensión no lo dice");
  OpcionConValor(orden, "--to", a->a, "bss|xyz|are", "tipo de la salida cuando su extensión no lo dice");
  orden.footer(
      "Los tres tipos: fichero de bases (.bss), texto nxyzc (.xyz) y fichero Area (.are).\n"
      "La salida se escribe entera o no se escribe.");
  return [a](std::ostream& salida, std::ostream& errores) { return Convierte(ConversionDe(*a), salida, errores); };
}

}  // namespace velorin::cli
