#include "cli/bases.h"

#include <optional>

#include "cli/cli.h"
#include "cli/comun.h"
#include "core/bases/formatos_bases.h"
#include "core/shell/error.h"
#include "core/shell/numeros.h"

namespace velorin::cli {
namespace {

std::optional<TipoFicheroBases> TipoDeNombre(const std::string& texto) { return TipoPorExtension("x." + texto); }

}  // namespace

int OrdenBases(const std::vector<std::string>& args, std::ostream& salida, std::ostream& errores) {
  if (args.size() < 2 || args[1] != "convert") {
    return UsoIncorrecto(
        errores, args.size() < 2 ? "falta la orden de bases (convert)" : "orden de bases desconocida: " + args[1]);
  }
  std::optional<TipoFicheroBases> de;
  std::optional<TipoFicheroBases> a;
  std::vector<std::string> rutas;
  for (std::size_t i = 2; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--from" || arg == "--to") {
      if (i + 1 >= args.size()) {
        return UsoIncorrecto(errores, "falta el tipo tras " + arg + " (bss, xyz o are)");
      }
      const auto tipo = TipoDeNombre(args[++i]);
      if (!tipo) {
        return UsoIncorrecto(errores, "tipo de fichero de bases desconocido: " + args[i] + " (bss, xyz o are)");
      }
      (arg == "--from" ? de : a) = tipo;
    } else if (arg.size() > 1 && arg.front() == '-') {
      return UsoIncorrecto(errores, "opción desconocida: " + arg);
    } else {
      rutas.push_back(arg);
    }
  }
  if (rutas.size() != 2) {
    return UsoIncorrecto(
        errores, rutas.size() < 2 ? "faltan el fichero de entrada y el de salida" : "sobra el argumento: " + rutas[2]);
  }
  if (!de) {
    de = TipoPorExtension(rutas[0]);
  }
  if (!a) {
    a = TipoPorExtension(rutas[1]);
  }
  if (!de || !a) {
    return UsoIncorrecto(errores, "no se reconoce el tipo de " + (de ? rutas[1] : rutas[0]) +
                                      " (indíquelo con --from o --to: bss, xyz o are)");
  }
  try {
    const LecturaBases lectura = LeeBases(*de, rutas[0]);
    if (lectura.error) {
      // Nothing is written from a file that could not be read whole.
      errores << ParaTerminal(*lectura.error) << "\n";
      return kFallo;
    }
    GuardaBases(*a, rutas[1], lectura.bases);
    salida << "Bases convertidas: " << TextoEntero(static_cast<long long>(lectura.bases.size())) << "\n";
  } catch (const Error& e) {
    errores << ParaTerminal(e.what()) << "\n";
    return kFallo;
  }
  return kExito;
}

}  // namespace velorin::cli
