#include "cli/cli.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "cli/bases.h"
#include "cli/comun.h"
#include "cli/proceso.h"
#include "cli/volcado.h"
#include "core/shell/error.h"
#include "core/shell/rutas.h"
#include "core/shell/version.h"

namespace velorin::cli {
namespace {

constexpr const char* kAyuda =
    "Uso: velorin-cli ORDEN [OPCIONES]\n"
    "\n"
    "Órdenes:\n"
    "  dump [--tipo res|bss|lin] [--todos] FICHERO\n"
    "      Muestra los registros de un fichero de resultados (.res), de bases (.bss) o de líneas (.lin):\n"
    "      la cuenta y el tipo de datos del registro 1 y una fila por registro.\n"
    "      --tipo   tipo del fichero cuando su extensión no lo dice\n"
    "      --todos  todos los registros del fichero, no solo los contados en el registro 1\n"
    "\n"
    "  bases convert [--from bss|xyz|are] [--to bss|xyz|are] ENTRADA SALIDA\n"
    "      Convierte un fichero de bases entre los tres tipos: fichero de bases (.bss),\n"
    "      texto nxyzc (.xyz) y fichero Area (.are). El tipo sale de la extensión\n"
    "      salvo que --from o --to lo indiquen. La salida se escribe entera o no se escribe.\n"
    "\n"
    "  process OBS [--instrument TIPO] [--coordinates] [--bases FICHERO] [--skip-incomplete]\n"
    "              [--relative] [--station-prefix TEXTO] [--scale K] [--on-conflict file|bases]\n"
    "              [--start-station NOMBRE,X,Y,Z,ALTURA,DESORIENTACION[,CODIGO]] [--station NOMBRE=X,Y,Z ...]\n"
    "      Procesa un fichero de campo y deja junto a él sus ficheros de resultados (.res),\n"
    "      bases (.bss) y líneas (.lin), como la orden «Procesar» del programa.\n"
    "      --instrument     la familia del instrumento, geodimeter por omisión:\n"
    "                       ";

constexpr const char* kAyudaTrasInstrumentos =
    "\n"
    "                       (también vale el tipo de VARDA.ini: GDM, Trimble 5600, NIKON...)\n"
    "      --coordinates    los datos de campo son coordenadas (X,Y,Z)\n"
    "      --bases          bases de trabajo (.bss, .xyz o .are), como aceptadas en la ventana de bases\n"
    "      --skip-incomplete  omite los puntos a los que les falta una coordenada o una lectura\n"
    "      --relative       orientación relativa (por omisión absoluta, como abre la configuración)\n"
    "      --station-prefix codificación alfanumérica de estaciones con ese prefijo\n"
    "      --scale          factor de escala K (entre 0.75 y 1.25) para las familias GDM\n"
    "      --start-station  estación de inicio cuando el fichero no la define\n"
    "      --station        coordenadas de una estación o visual que el fichero no da (repetible)\n"
    "      --on-conflict    coordenadas que se quedan cuando fichero y bases no coinciden\n"
    "      Una pregunta que el proceso no pueda contestar lo detiene (código 1) y borra\n"
    "      sus ficheros a medias.\n"
    "\n"
    "  --help      muestra esta ayuda\n"
    "  --version   muestra la versión\n"
    "\n"
    "Códigos de salida: 0 correcto, 1 la orden ha fallado, 2 uso incorrecto.\n";

std::optional<TipoVolcado> TipoDeNombre(std::string texto) {
  std::transform(texto.begin(), texto.end(), texto.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (texto == "res") {
    return TipoVolcado::kResultados;
  }
  if (texto == "bss") {
    return TipoVolcado::kBases;
  }
  if (texto == "lin") {
    return TipoVolcado::kLineas;
  }
  return std::nullopt;
}

int OrdenVolcado(const std::vector<std::string>& args, std::ostream& salida, std::ostream& errores) {
  OpcionesVolcado op;
  std::optional<TipoVolcado> tipo;
  std::optional<std::string> ruta;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--todos") {
      op.Todos = true;
    } else if (a == "--tipo") {
      if (i + 1 >= args.size()) {
        return UsoIncorrecto(errores, "falta el tipo tras --tipo (res, bss o lin)");
      }
      tipo = TipoDeNombre(args[++i]);
      if (!tipo) {
        return UsoIncorrecto(errores, "tipo de fichero desconocido: " + args[i] + " (res, bss o lin)");
      }
    } else if (a.size() > 1 && a.front() == '-') {
      return UsoIncorrecto(errores, "opción desconocida: " + a);
    } else if (ruta) {
      return UsoIncorrecto(errores, "sobra el argumento: " + a);
    } else {
      ruta = a;
    }
  }
  if (!ruta) {
    return UsoIncorrecto(errores, "falta el fichero que mostrar");
  }
  if (!tipo) {
    const std::string nombre = NombreFichero(*ruta);
    const auto punto = nombre.rfind('.');
    tipo = punto == std::string::npos ? std::nullopt : TipoDeNombre(nombre.substr(punto + 1));
    if (!tipo) {
      return UsoIncorrecto(errores, "no se reconoce el tipo de " + *ruta + " (indíquelo con --tipo res, bss o lin)");
    }
  }
  op.Ruta = *ruta;
  op.Tipo = *tipo;
  try {
    Vuelca(op, salida);
  } catch (const Error& e) {
    errores << ParaTerminal(e.what()) << "\n";
    return kFallo;
  }
  salida.flush();
  return kExito;
}

}  // namespace

int UsoIncorrecto(std::ostream& errores, const std::string& mensaje) {
  errores << "velorin-cli: " << mensaje << "\n"
          << "Use «velorin-cli --help» para ver las órdenes.\n";
  return kUsoIncorrecto;
}

std::string ParaTerminal(const std::string& mensaje) {
  std::string r;
  for (std::size_t i = 0; i < mensaje.size(); ++i) {
    if (mensaje[i] == '\r' && i + 1 < mensaje.size() && mensaje[i + 1] == '\n') {
      continue;
    }
    r += mensaje[i];
  }
  return r;
}

int EjecutaCli(const std::vector<std::string>& argumentos, std::ostream& salida, std::ostream& errores) {
  if (argumentos.empty()) {
    return UsoIncorrecto(errores, "falta la orden");
  }
  const std::string& orden = argumentos.front();
  if (orden == "--help" || orden == "-h" || orden == "ayuda") {
    salida << kAyuda << AyudaInstrumentos() << kAyudaTrasInstrumentos;
    return kExito;
  }
  if (orden == "--version") {
    salida << "velorin-cli " << kVersion << "\n";
    return kExito;
  }
  if (orden == "dump") {
    return OrdenVolcado(argumentos, salida, errores);
  }
  if (orden == "bases") {
    return OrdenBases(argumentos, salida, errores);
  }
  if (orden == "process") {
    return OrdenProceso(argumentos, salida, errores);
  }
  return UsoIncorrecto(errores, "orden desconocida: " + orden);
}

}  // namespace velorin::cli
