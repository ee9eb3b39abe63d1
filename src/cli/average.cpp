/*
 * Implements "average". ModoElegido checks that exactly one of --all, --code and --points is
 * given, and that a result file is named. Promedia then reads the header's count of records,
 * converts the code or point names to cp1252 and passes the selection to CalculaMedia. It prints
 * the three means, or CalculaMedia's message with a failure exit code.
 */
#include "cli/average.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/comun.h"
#include "cli/opciones.h"
#include "core/output/media.h"
#include "core/processing/resultados.h"
#include "core/shell/texto.h"

namespace velorin::cli {
namespace {

// The command line of average as typed.
struct ArgumentosMedia {
  std::optional<std::string> ruta;
  bool todos = false;                 // --all
  std::optional<std::string> codigo;  // --code
  std::optional<std::string> puntos;  // --points
};

// The names of --points, cp1252 as the records hold them. An empty name
// (",," or a trailing comma) is bad usage: no record is named so on purpose.
std::vector<std::string> NombresDePuntos(const std::string& lista) {
  std::vector<std::string> nombres;
  std::size_t desde = 0;
  while (true) {
    const std::size_t coma = lista.find(',', desde);
    // When coma is npos, a substr length of npos takes the rest of the text. "1, 2" gives "1" and
    // "2", while "1,,2" throws at the empty second name.
    const std::string nombre = Recorta(lista.substr(desde, coma == std::string::npos ? coma : coma - desde));
    if (nombre.empty()) {
      throw ErrorDeUso("--points necesita nombres de punto separados por comas: «" + lista + "»");
    }
    // Names are converted to cp1252 so that they compare byte for byte with the records.
    nombres.push_back(Utf8ACp1252(nombre));
    if (coma == std::string::npos) {
      return nombres;
    }
    desde = coma + 1;
  }
}

EleccionMedia::Modo ModoElegido(const ArgumentosMedia& a) {
  // This counts how many modes were chosen; none, or more than one, are usage errors with
  // different messages.
  const int elegidas = (a.todos ? 1 : 0) + (a.codigo ? 1 : 0) + (a.puntos ? 1 : 0);
  if (elegidas != 1) {
    throw ErrorDeUso(elegidas == 0 ? "falta qué puntos promediar: --all, --code o --points"
                                   : "--all, --code y --points no valen juntas");
  }
  // The mode is checked before the path, so a line missing both reports the mode first.
  if (!a.ruta) {
    throw ErrorDeUso("falta el fichero de resultados");
  }
  return a.todos ? EleccionMedia::Modo::kTodos
                 : (a.codigo ? EleccionMedia::Modo::kCodigo : EleccionMedia::Modo::kPuntos);
}

int Promedia(const ArgumentosMedia& a, std::ostream& salida, std::ostream& errores) {
  EleccionMedia eleccion;
  eleccion.modo = ModoElegido(a);
  // The names are parsed before the file is opened, so a bad --points list is reported as usage
  // even when the file cannot be read.
  const std::vector<std::string> nombres = a.puntos ? NombresDePuntos(*a.puntos) : std::vector<std::string>{};
  const FicheroResultados fichero = FicheroResultados::AbreLectura(*a.ruta);
  // Only as many records as the header's NumRegistros are read.
  const std::vector<RegRes> registros = LeeRegistrosMedia(fichero, fichero.LeeCabecera().NumRegistros);
  if (a.codigo) {
    // The code is converted to cp1252 like the names; an empty code is passed on as given.
    eleccion.codigo = Utf8ACp1252(*a.codigo);
  }
  // The dialog's first check (an empty job) comes before the names are looked up.
  if (!registros.empty() && a.puntos) {
    eleccion.posiciones = PosicionesDePuntos(registros, nombres);
  }
  const ResultadoMedia r = CalculaMedia(registros, eleccion);
  // Without means, the message goes to the error stream and the command exits with kFallo.
  if (!r.medias) {
    errores << r.mensaje << "\n";
    return kFallo;
  }
  salida << r.medias->X << " " << r.medias->Y << " " << r.medias->Z << "\n";
  return kExito;
}

}  // namespace

Accion RegistraMedia(CLI::App& orden) {
  auto a = std::make_shared<ArgumentosMedia>();
  Argumento(orden, "RESULTADOS", a->ruta, "fichero de resultados (.res)");
  orden.add_flag("--all", a->todos, "«Todos los puntos»: todos los registros, estaciones incluidas");
  OpcionConValor(orden, "--code", a->codigo, "CODIGO",
                 "los registros con este código (sin blancos a los lados; \"\" para los que no tienen)");
  OpcionConValor(orden, "--points", a->puntos, "PUNTO[,PUNTO...]",
                 "los registros de estos números de punto, cada registro una vez");
  orden.footer(
      "Escribe las medias de X, Y y Z con tres decimales, separadas por un blanco, como las muestra\n"
      "«Calcular Media». Cada coordenada se divide por el número de registros antes de sumarse.");
  return [a](std::ostream& salida, std::ostream& errores) { return Promedia(*a, salida, errores); };
}

}  // namespace velorin::cli
