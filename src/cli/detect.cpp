/*
 * Reads a whole file and lets ReconoceFormato identify its format from the content alone. On
 * success it prints, in a fixed order: the format key, the description, the kind of data, the
 * velorin-cli command that reads the file, the evidence with its lines, and one line per
 * declaration the readers do not follow. An unrecognised file is a failed run (kFallo) with a
 * message on errores. Only a missing path is bad usage.
 */
#include "cli/detect.h"

#include <memory>
#include <optional>
#include <string>

#include "cli/cli.h"
#include "cli/comun.h"
#include "cli/opciones.h"
#include "core/processing/familias.h"
#include "core/processing/reconocimiento.h"
#include "core/shell/ficheros.h"

namespace velorin::cli {
namespace {

// The command that reads a recognised file.
std::string LeerCon(const FormatoReconocido& r) {
  // An import format takes priority over an instrument type. If neither is set, the text says that
  // no command reads the file.
  const FormatoConocido& f = *FormatoDeClave(r.Clave);
  if (f.Importacion != nullptr) {
    return std::string("velorin-cli import --format ") + f.Importacion;
  }
  if (f.TipoInstrumento != nullptr) {
    const int familia = IndiceDeTipo(f.TipoInstrumento);
    // An instrument family whose data are coordinates rather than angles gets " --coordinates"
    // appended. For example, a family with NombreCli X and DatosAngulares false gives "velorin-cli
    // process --instrument X --coordinates".
    return std::string("velorin-cli process --instrument ") + Familias()[static_cast<std::size_t>(familia)].NombreCli +
           (r.DatosAngulares ? "" : " --coordinates");
  }
  return "ninguna orden de velorin-cli";
}

// Lists the evidence lines and counts the ones left unlisted. For example, Lineas {3, 7} with
// LineasIndicio 5 gives "líneas 3, 7 y 3 más".
std::string ListaDeLineas(const FormatoReconocido& r) {
  std::string t = r.Lineas.size() == 1 ? "línea " : "líneas ";
  for (std::size_t i = 0; i < r.Lineas.size(); ++i) {
    t += (i > 0 ? ", " : "") + std::to_string(r.Lineas[i]);
  }
  const int resto = r.LineasIndicio - static_cast<int>(r.Lineas.size());
  // No tail is added when every evidence line is listed, or when the count is smaller than the
  // list.
  if (resto > 0) {
    t += " y " + std::to_string(resto) + " más";
  }
  return t;
}

int Detecta(const std::string& ruta, std::ostream& salida, std::ostream& errores) {
  const std::optional<FormatoReconocido> r = ReconoceFormato(LeeFicheroEntero(ruta));
  if (!r) {
    errores << "No se reconoce el formato de " << ruta << "\n";
    return kFallo;
  }
  salida << r->Clave << "\n"
         << "Formato: " << r->Descripcion << "\n"
         << (r->DatosAngulares ? "Datos: ángulos y distancias" : "Datos: coordenadas") << "\n"
         << "Leer con: " << LeerCon(*r) << "\n"
         << "Indicios: " << r->Indicio << " (" << ListaDeLineas(*r) << ")\n";
  for (const DeclaracionNoSeguida& d : r->Declaraciones) {
    salida << TextoDeclaracion(d) << "\n";
  }
  return kExito;
}

}  // namespace

Accion RegistraDeteccion(CLI::App& orden) {
  // The optional is heap-held and shared with the action, so the value CLI11 fills in later is the
  // one the action reads.
  auto ruta = std::make_shared<std::optional<std::string>>();
  Argumento(orden, "FICHERO", *ruta, "fichero de campo o de importación");
  orden.footer(
      "Lee el contenido (nunca la extensión). La primera línea es la clave del formato (gdm, m5, nikon, m3,\n"
      "dini, acu, sokkia, set530, advantage, magellan o nxyzc); siguen la descripción, el tipo de datos,\n"
      "la orden que lo lee, las líneas que lo muestran y lo que el fichero declara y los lectores no siguen.");
  return [ruta](std::ostream& salida, std::ostream& errores) {
    if (!*ruta) {
      throw ErrorDeUso("falta el fichero");
    }
    return Detecta(**ruta, salida, errores);
  };
}

}  // namespace velorin::cli
