/*
 * Adds two commands over a code library (.cod). One prints the library's listed lines, each
 * converted from cp1252 to UTF-8. The other loads the library, opens a result file's job, replaces
 * the codes found in the table and closes the files. Each Registra function binds positional
 * arguments into a heap-held ArgumentosCodigos that the returned action shares. Missing values are
 * checked only when the action runs and are raised as ErrorDeUso.
 */
#include "cli/codes.h"

#include <memory>
#include <optional>
#include <string>

#include "cli/cli.h"
#include "cli/comun.h"
#include "cli/opciones.h"
#include "cli/trabajo.h"
#include "core/processing/resultados.h"
#include "core/shell/codigos.h"
#include "core/shell/texto.h"

namespace velorin::cli {
namespace {

struct ArgumentosCodigos {
  std::optional<std::string> libreria;
  std::optional<std::string> resultados;
};

}  // namespace

Accion RegistraCodigosMostrar(CLI::App& orden) {
  // The struct is shared with the returned lambda, so the optionals handed to Argumento stay alive
  // after this function returns, until the action reads them.
  auto a = std::make_shared<ArgumentosCodigos>();
  Argumento(orden, "LIBRERIA", a->libreria, "librería de códigos (.cod)");
  orden.footer("Escribe las líneas de la lista de «Librería de Códigos» tras «Importar Libreria».");
  return [a](std::ostream& salida, std::ostream&) {
    if (!a->libreria) {
      throw ErrorDeUso("falta la librería de códigos");
    }
    for (const std::string& linea : LineasLibreria(CargaLibreria(*a->libreria), true)) {
      salida << Cp1252AUtf8(linea) << "\n";
    }
    return kExito;
  };
}

Accion RegistraCodigosAplicar(CLI::App& orden) {
  auto a = std::make_shared<ArgumentosCodigos>();
  Argumento(orden, "LIBRERIA", a->libreria, "librería de códigos (.cod)");
  Argumento(orden, "RESULTADOS", a->resultados, "fichero de resultados (.res)");
  orden.footer(
      "Cambia cada código del fichero de resultados que está en la librería por su etiqueta, como\n"
      "«Actualizar Fich. Obs.», y escribe «Etiquetas Actualizadas».");
  return [a](std::ostream& salida, std::ostream&) {
    if (!a->libreria || !a->resultados) {
      // When both are missing, only the library is named, since it is checked first.
      throw ErrorDeUso(!a->libreria ? "falta la librería de códigos" : "falta el fichero de resultados");
    }
    const TablaCodigos tabla = CargaLibreria(*a->libreria);
    Trabajo trabajo = AbreTrabajo(*a->resultados);
    TraduceCodigos(*trabajo.Resultados, trabajo.NumRegistros, tabla);
    // The files are closed before the confirmation is written, so kEtiquetasActualizadas is
    // printed only after a run with no exception.
    trabajo.CierraFicheros();
    salida << kEtiquetasActualizadas << "\n";
    return kExito;
  };
}

}  // namespace velorin::cli
