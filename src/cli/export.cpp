/*
 * Implements the export command, which saves a processed job in a chosen format or, with --list,
 * prints the format table. Each parsed option is checked against the bit mask of options the
 * format accepts, then converted into OpcionesGuardar. Only after these checks is the results file
 * read. The columns are then completed and checked against whether the job is angular.
 * GuardaFormato writes the files, and each path it returns is printed.
 */
#include "cli/export.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/comun.h"
#include "cli/opciones.h"
#include "core/output/formatos/registro_formatos.h"
#include "core/shell/error.h"
#include "core/shell/texto.h"

namespace velorin::cli {
namespace {

// The command line of export as typed.
struct ArgumentosExportacion {
  // With --list, giving a format or a results file is a usage error.
  bool lista = false;  // --list
  std::optional<std::string> formato;
  std::optional<std::string> tipo;
  std::optional<std::string> separador;
  std::optional<std::string> columnas;
  bool codigos = false;
  bool soloXY = false;
  std::optional<std::string> fecha;
  std::optional<std::string> hora;
  std::optional<std::string> resultados;
  std::optional<std::string> salida;
};

// An option that was not given is never checked; a given one must have its bit in the format's
// mask.
void ExigeOpcion(const FormatoGuardar& f, unsigned opcion, bool dada, const char* nombre) {
  if (dada && (f.opciones & opcion) == 0) {
    throw ErrorDeUso(std::string("el formato ") + f.clave + " no admite " + nombre);
  }
}

TipoGuardar TipoElegido(const std::string& texto) {
  if (texto == "points") {
    return TipoGuardar::kPuntos;
  }
  if (texto == "stations") {
    return TipoGuardar::kEstaciones;
  }
  if (texto == "both") {
    return TipoGuardar::kEstYPtos;
  }
  throw ErrorDeUso("--type no admite «" + texto + "»: points, stations o both");
}

char SeparadorElegido(const std::string& texto) {
  if (texto == "spaces") {
    return ' ';
  }
  if (texto == "commas") {
    return ',';
  }
  throw ErrorDeUso("--separator no admite «" + texto + "»: spaces o commas");
}

// Matches each comma-separated key against the key of every column. Repeated keys are kept, so
// "x,x" gives two X columns. For multiple-gdm the station column is left out, so "station" is
// reported as unknown there.
std::vector<ColumnaMultiple> ColumnasElegidas(const std::string& lista, bool gdm) {
  std::vector<ColumnaMultiple> columnas;
  std::size_t desde = 0;
  while (true) {
    const std::size_t coma = lista.find(',', desde);
    const std::string clave = lista.substr(desde, coma == std::string::npos ? coma : coma - desde);
    bool hallada = false;
    for (ColumnaMultiple c : TodasLasColumnas()) {
      if (clave == ClaveColumna(c) && !(gdm && c == ColumnaMultiple::kEstacion)) {
        columnas.push_back(c);
        hallada = true;
      }
    }
    if (!hallada) {
      throw ErrorDeUso("--columns no admite la columna «" + clave + "»");
    }
    if (coma == std::string::npos) {
      return columnas;
    }
    desde = coma + 1;
  }
}

// A '9' in the pattern stands for any digit and every other character must match exactly. Lengths
// must be equal, so a one-digit day fails "99/99/9999" by length alone; only the digit positions
// are checked, not the ranges.
bool EsPatron(const std::string& texto, const char* patron) {
  const std::string p(patron);
  if (texto.size() != p.size()) {
    return false;
  }
  for (std::size_t i = 0; i < p.size(); ++i) {
    if (p[i] == '9' ? (texto[i] < '0' || texto[i] > '9') : texto[i] != p[i]) {
      return false;
    }
  }
  return true;
}

// One tab-separated line per format: key, name and extension.
int Lista(std::ostream& salida) {
  for (const FormatoGuardar& f : FormatosGuardar()) {
    salida << f.clave << "\t" << f.nombre << "\t" << f.extension << "\n";
  }
  return kExito;
}

OpcionesGuardar Opciones(const ArgumentosExportacion& a, const FormatoGuardar& f) {
  // Every option is checked against the format before any value is parsed, so an unsupported
  // option is reported ahead of a malformed value.
  ExigeOpcion(f, kOpcionTipo, a.tipo.has_value(), "--type");
  ExigeOpcion(f, kOpcionSeparador, a.separador.has_value(), "--separator");
  ExigeOpcion(f, kOpcionColumnas, a.columnas.has_value(), "--columns");
  ExigeOpcion(f, kOpcionCodigos, a.codigos, "--codes");
  ExigeOpcion(f, kOpcionSoloXY, a.soloXY, "--xy-only");
  ExigeOpcion(f, kOpcionFechaHora, a.fecha.has_value(), "--date");
  ExigeOpcion(f, kOpcionFechaHora, a.hora.has_value(), "--time");
  OpcionesGuardar o;
  if (a.tipo) {
    o.tipo = TipoElegido(*a.tipo);
  }
  if (a.separador) {
    o.separador = SeparadorElegido(*a.separador);
  }
  if (a.columnas) {
    // The station column is excluded only for the format whose key is "multiple-gdm" and whose
    // writer is set.
    o.columnas = ColumnasElegidas(*a.columnas, f.escritor != nullptr && std::string(f.clave) == "multiple-gdm");
  }
  o.codigos = a.codigos;
  o.soloXY = a.soloXY;
  if (a.fecha && !EsPatron(*a.fecha, "99/99/9999")) {
    throw ErrorDeUso("--date espera DD/MM/AAAA: «" + *a.fecha + "»");
  }
  if (a.hora && !EsPatron(*a.hora, "99:99:99")) {
    throw ErrorDeUso("--time espera HH:MM:SS: «" + *a.hora + "»");
  }
  // For formats with a date and time, missing values are filled from the local clock at this
  // moment; for other formats both keep their defaults.
  if ((f.opciones & kOpcionFechaHora) != 0) {
    // The clock as the SDR33 header writes it.
    o.fecha = a.fecha.value_or(HoraLocal("%d/%m/%Y"));
    o.hora = a.hora.value_or(HoraLocal("%H:%M:%S"));
  }
  return o;
}

// The options are parsed and validated before the check for the two files, so a bad option is
// reported even when a file is also missing.
int Exporta(const ArgumentosExportacion& a, std::ostream& salida) {
  if (a.lista) {
    if (a.formato || a.resultados) {
      throw ErrorDeUso("--list no va con un formato ni con ficheros");
    }
    return Lista(salida);
  }
  if (!a.formato) {
    throw ErrorDeUso("falta --format CLAVE (o --list)");
  }
  const FormatoGuardar* f = BuscaFormato(*a.formato);
  if (f == nullptr) {
    throw ErrorDeUso("formato desconocido: «" + *a.formato + "» (export --list da las claves)");
  }
  OpcionesGuardar o = Opciones(a, *f);
  if (!a.resultados || !a.salida) {
    throw ErrorDeUso(!a.resultados ? "falta el fichero de resultados" : "falta el fichero de salida");
  }
  const TrabajoGuardar t = LeeTrabajoGuardar(*a.resultados);
  // A column format without --columns starts from the default columns for the job's kind, angular
  // or coordinates.
  if ((f->opciones & kOpcionColumnas) != 0) {
    if (!a.columnas) {
      o.columnas = ColumnasIniciales(t.angular);
    }
    for (ColumnaMultiple c : o.columnas) {
      // In a coordinates job, any column after kCodigo in the enum order has no data; this is a
      // plain Error because it depends on the file read, not on the command line.
      if (!t.angular && c > ColumnaMultiple::kCodigo) {
        throw velorin::Error(std::string("La columna ") + ClaveColumna(c) + " no existe en un trabajo de coordenadas");
      }
    }
  }
  // GuardaFormato may write more than one file, and each path is printed on its own line.
  for (const std::string& ruta : GuardaFormato(*f, t, o, *a.salida)) {
    salida << ruta << "\n";
  }
  return kExito;
}

}  // namespace

Accion RegistraExportacion(CLI::App& orden) {
  auto a = std::make_shared<ArgumentosExportacion>();
  orden.add_flag("--list", a->lista, "lista los formatos: CLAVE, nombre y extensión, separados por tabuladores");
  OpcionConValor(orden, "--format", a->formato, "CLAVE", "el formato (las claves de --list)");
  OpcionConValor(orden, "--type", a->tipo, "points|stations|both",
                 "«Tipo:» de nxyzc y complete: «Puntos» (por defecto), «Estaciones» o «Est + Ptos»");
  OpcionConValor(orden, "--separator", a->separador, "spaces|commas",
                 "«Separación:» de nxyzc, complete y multiple: «Espacios» (por defecto) o «Comas»");
  OpcionConValor(orden, "--columns", a->columnas, "COL[,COL...]",
                 "columnas de multiple y multiple-gdm: number x y z code hz v slope reduced target instrument "
                 "station (station sólo en multiple)");
  orden.add_flag("--codes", a->codigos, "area: guarda los códigos (responde Sí a «¿Desea guardar los códigos?»)");
  orden.add_flag("--xy-only", a->soloXY, "acu: «Sólo  X, Y  (sin cota)»");
  OpcionConValor(orden, "--date", a->fecha, "DD/MM/AAAA", "sdr33: la fecha de la cabecera en lugar de la de hoy");
  OpcionConValor(orden, "--time", a->hora, "HH:MM:SS", "sdr33: la hora de la cabecera en lugar de la actual");
  Argumento(orden, "RESULTADOS", a->resultados, "fichero de resultados (.res), con su .bss al lado");
  Argumento(orden, "SALIDA", a->salida, "el fichero elegido (en lumeda, el .pun)");
  orden.footer(
      "Escribe el trabajo como «Guardar como ...» sin cambiarlo y muestra cada fichero escrito. Un fichero\n"
      "de bases que falta es un trabajo sin bases.");
  // Export writes no messages of its own to the error stream.
  return [a](std::ostream& salida, std::ostream&) { return Exporta(*a, salida); };
}

}  // namespace velorin::cli
