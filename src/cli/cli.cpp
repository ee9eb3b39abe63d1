/*
 * Builds the velorin-cli command tree with CLI11 and runs one command. EjecutaCli registers the
 * definitions from Ordenes() through Registra, which keeps each leaf command's action paired with
 * its CLI::App. It then parses, rejects leftovers and missing commands with CompruebaSobrantes,
 * and calls the action of the deepest chosen command. CLI11 parse errors and ErrorDeUso become the
 * usage exit code, and Error becomes a failure; usage messages begin with the command's full name.
 * The file also holds helpers the commands share: line-ending cleanup, negative-number marking,
 * local time, coordinate parsing and --station values.
 */
#include "cli/cli.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <ctime>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "cli/comun.h"
#include "cli/orden.h"
#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"
#include "core/shell/version.h"

namespace velorin::cli {
namespace {

constexpr const char* kDescripcion = "Las órdenes de Velorin por lotes, sobre los ficheros de una obra.";
constexpr const char* kCodigos = "Códigos de salida: 0 correcto, 1 la orden ha fallado, 2 uso incorrecto.";

// CLI11's help in Spanish.
class FormatoAyuda : public CLI::Formatter {
 public:
  FormatoAyuda() {
    label("Usage", "Uso");
    label("OPTIONS", "OPCIONES");
    label("Positionals", "Argumentos");
    label("SUBCOMMAND", "ORDEN");
    label("SUBCOMMANDS", "ÓRDENES");
    label("REQUIRED", "OBLIGATORIO");
  }

  // Every argument of every command is required: the command checks it
  // after parsing, to say in Spanish which one is missing.
  std::string make_option_usage(const CLI::Option* opcion) const override { return opcion->get_name(true, false); }

  // A group of commands needs one of them, which "[ORDEN]" would deny.
  std::string make_usage(const CLI::App* app, std::string nombre) const override {
    // The first " [ORDEN]" in CLI11's usage line is replaced by " ORDEN".
    std::string uso = CLI::Formatter::make_usage(app, std::move(nombre));
    const std::string opcional = " [" + get_label("SUBCOMMAND") + "]";
    if (const auto p = uso.find(opcional); p != std::string::npos) {
      uso.replace(p, opcional.size(), " " + get_label("SUBCOMMAND"));
    }
    return uso;
  }
};

using Acciones = std::vector<std::pair<const CLI::App*, Accion>>;

// Adds the commands below `padre`, a group's commands below the group.
void Registra(CLI::App& padre, std::span<const DefinicionOrden> ordenes, Acciones& acciones) {
  for (const DefinicionOrden& d : ordenes) {
    CLI::App* orden = padre.add_subcommand(d.nombre, d.descripcion);
    orden->group("Órdenes");
    // CLI11 copies the help flag before the options' group: among the others.
    orden->get_help_ptr()->group(padre.get_help_ptr()->get_group());
    // A definition with a registra function is a leaf, and its action is kept; otherwise it is a
    // group, and its commands are added beneath it recursively.
    if (d.registra != nullptr) {
      acciones.emplace_back(orden, d.registra(*orden));
    } else {
      Registra(*orden, d.ordenes, acciones);
    }
  }
}

// Every help ends with the exit codes.
void AnadeCodigos(CLI::App& app) {
  const std::string pie = app.get_footer();
  // A command's own footer is kept, with a blank line before the exit codes; the recursion reaches
  // every command.
  app.footer(pie.empty() ? kCodigos : pie + "\n\n" + kCodigos);
  for (CLI::App* orden : app.get_subcommands([](CLI::App*) { return true; })) {
    AnadeCodigos(*orden);
  }
}

bool EsGrupo(const CLI::App& app) {
  return !app.get_subcommands([](const CLI::App*) { return true; }).empty();
}

// The command the line chose: the deepest one parsed (the program itself
// when none was).
const CLI::App& Elegida(const CLI::App& app) {
  const CLI::App* a = &app;
  // The walk follows the first parsed subcommand at each level, down to a command with none
  // parsed.
  while (!a->get_subcommands().empty()) {
    a = a->get_subcommands().front();
  }
  return *a;
}

// "velorin-cli bases convert"
std::string NombreCompleto(const CLI::App& orden) {
  return orden.get_parent() == nullptr ? orden.get_name()
                                       : NombreCompleto(*orden.get_parent()) + " " + orden.get_name();
}

// What CLI11 leaves over on each chosen command, and a group of commands
// without its command, are bad usage.
void CompruebaSobrantes(const CLI::App& app) {
  // This walks the same chain as Elegida, from the program down to the chosen command.
  for (const CLI::App* a = &app; a != nullptr;
       a = a->get_subcommands().empty() ? nullptr : a->get_subcommands().front()) {
    std::vector<std::string> sobrantes = a->remaining();
    // A bare "--" left over is not reported.
    std::erase(sobrantes, "--");
    const bool sinOrden = EsGrupo(*a) && a->get_subcommands().empty();
    const std::string deGrupo = a->get_parent() == nullptr ? "" : " de " + a->get_name();
    if (!sobrantes.empty()) {
      // The number mark is removed so the message shows the argument as typed. A leftover longer
      // than one character that starts with '-' is an unknown option.
      const std::string s = QuitaMarcaNumero(sobrantes.front());
      if (s.size() > 1 && s.front() == '-') {
        throw ErrorDeUso("opción desconocida: " + s);
      }
      // In a group with no chosen command, the leftover is taken as an unknown command name.
      throw ErrorDeUso(sinOrden ? "orden" + deGrupo + " desconocida: " + s : "sobra el argumento: " + s);
    }
    if (sinOrden) {
      std::string nombres;
      for (const CLI::App* orden : a->get_subcommands([](const CLI::App*) { return true; })) {
        nombres += (nombres.empty() ? "" : ", ") + orden->get_name();
      }
      throw ErrorDeUso("falta la orden" + deGrupo + " (" + nombres + ")");
    }
  }
}

// CLI11's own message, except for an option left without its value at the
// end of the line, which is said in Spanish.
std::string MensajeDeCli11(const CLI::ParseError& e, const CLI::App& orden, const std::vector<std::string>& args) {
  // An ArgumentMismatch whose last argument names an option that takes a value means that value is
  // missing at the end of the line. args is the original order, so back() is the last argument
  // typed.
  if (dynamic_cast<const CLI::ArgumentMismatch*>(&e) != nullptr && !args.empty()) {
    const CLI::Option* opcion = orden.get_option_no_throw(args.back());
    if (opcion != nullptr && opcion->get_type_size() > 0) {
      return "falta el valor tras " + args.back();
    }
  }
  return e.what();
}

int UsoIncorrecto(std::ostream& errores, const CLI::App& app, const std::string& mensaje) {
  const CLI::App& orden = Elegida(app);
  const std::string nombre = NombreCompleto(orden);
  errores << nombre << ": " << mensaje << "\n"
          << "Use «" << nombre << " --help» para ver " << (EsGrupo(orden) ? "las órdenes" : "las opciones") << ".\n";
  return kUsoIncorrecto;
}

}  // namespace

std::string ParaTerminal(const std::string& mensaje) {
  std::string r;
  for (std::size_t i = 0; i < mensaje.size(); ++i) {
    // Only the CR of a CR LF pair is dropped, and a lone CR stays: "a\r\nb" becomes "a\nb".
    if (mensaje[i] == '\r' && i + 1 < mensaje.size() && mensaje[i + 1] == '\n') {
      continue;
    }
    r += mensaje[i];
  }
  return r;
}

std::string MarcaNumeroNegativo(const std::string& argumento) {
  // Only arguments such as "-.5" or "-,5" get kMarcaNumero in front; "-5" and "-x" pass unchanged,
  // and QuitaMarcaNumero removes the mark again.
  const bool numero = argumento.size() >= 3 && argumento[0] == '-' && (argumento[1] == '.' || argumento[1] == ',') &&
                      argumento[2] >= '0' && argumento[2] <= '9';
  return numero ? kMarcaNumero + argumento : argumento;
}

std::string QuitaMarcaNumero(std::string valor) {
  if (!valor.empty() && valor.front() == kMarcaNumero) {
    valor.erase(0, 1);
  }
  return valor;
}

std::string HoraLocal(const char* formato) {
  const std::time_t t = std::time(nullptr);
  std::tm partes{};
#ifdef _WIN32
  // localtime_s on Windows and localtime_r elsewhere both fill partes from t.
  localtime_s(&partes, &t);
#else
  localtime_r(&t, &partes);
#endif
  char texto[64];
  std::strftime(texto, sizeof texto, formato, &partes);
  return texto;
}

std::optional<std::array<double, 3>> CoordenadasDeTexto(const std::string& texto) {
  // It needs exactly three comma-separated parts, each trimmed and accepted by EsNumeroDecimal.
  // Any failure, including an Error from LeeNumero, gives nullopt.
  const std::vector<std::string_view> partes = PartePorComas(texto);
  if (partes.size() != 3) {
    return std::nullopt;
  }
  std::array<double, 3> c{};
  for (std::size_t i = 0; i < 3; ++i) {
    const std::string p = Recorta(partes[i]);
    if (!EsNumeroDecimal(p)) {
      return std::nullopt;
    }
    try {
      c[i] = LeeNumero(p);
    } catch (const Error&) {
      return std::nullopt;
    }
  }
  return c;
}

void AnadeEstacionDeOpcion(const std::string& valor, std::map<std::string, std::array<double, 3>>& estaciones) {
  const auto igual = valor.find('=');
  // The value is split at the first '=', so "E1=1,2,3" gives E1 at (1,2,3). An empty name or bad
  // coordinates is bad usage, and a repeated name overwrites the earlier coordinates.
  const auto c = igual == std::string::npos ? std::nullopt : CoordenadasDeTexto(valor.substr(igual + 1));
  if (!c || igual == 0) {
    throw ErrorDeUso("--station espera NOMBRE=X,Y,Z");
  }
  estaciones[valor.substr(0, igual)] = *c;
}

std::string Minusculas(std::string texto) {
  // Each byte is cast to unsigned char so that bytes above 127 never reach tolower as negative
  // values.
  std::transform(texto.begin(), texto.end(), texto.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return texto;
}

int EjecutaCli(const std::vector<std::string>& argumentos, std::ostream& salida, std::ostream& errores) {
  CLI::App app(kDescripcion, "velorin-cli");
  app.formatter(std::make_shared<FormatoAyuda>());
  app.option_defaults()->group("Opciones");
  app.set_help_flag("-h,--help", "muestra esta ayuda");
  app.set_version_flag("--version", "velorin-cli " + std::string(kVersion), "muestra la versión");
  // Unknown options and arguments are left over and said in Spanish by
  // CompruebaSobrantes; one command at a time.
  app.allow_extras();
  // At most one command is allowed at the top. None is accepted by CLI11, so CompruebaSobrantes
  // reports the missing command in Spanish.
  app.require_subcommand(0, 1);
  Acciones acciones;
  Registra(app, Ordenes(), acciones);
  app.footer("Use «velorin-cli ORDEN --help» para ver las opciones de cada orden.");
  AnadeCodigos(app);

  // CLI11 takes the arguments last first.
  std::vector<std::string> alReves;
  // Each argument passes through MarcaNumeroNegativo as it is copied.
  std::transform(argumentos.rbegin(), argumentos.rend(), std::back_inserter(alReves), MarcaNumeroNegativo);
  try {
    app.parse(alReves);
    CompruebaSobrantes(app);
    const CLI::App& orden = Elegida(app);
    // After CompruebaSobrantes, the chosen command is a leaf, which Registra has paired with its
    // action in acciones.
    const auto accion =
        std::find_if(acciones.begin(), acciones.end(), [&](const auto& a) { return a.first == &orden; });
    return accion->second(salida, errores);
  } catch (const CLI::CallForHelp&) {
    salida << app.help();
    return kExito;
  } catch (const CLI::CallForVersion& e) {
    salida << e.what() << "\n";
    return kExito;
  } catch (const CLI::ParseError& e) {
    // The original arguments are passed, not the reversed ones, so MensajeDeCli11 sees the last
    // typed argument at the back.
    return UsoIncorrecto(errores, app, MensajeDeCli11(e, Elegida(app), argumentos));
  } catch (const ErrorDeUso& e) {
    return UsoIncorrecto(errores, app, e.what());
  } catch (const Error& e) {
    // A failure's message is written without the CR of each CR LF.
    errores << ParaTerminal(e.what()) << "\n";
    return kFallo;
  }
}

}  // namespace velorin::cli
