/*
 * Holds the table of save-as formats and the column table of the multiple formats, answers lookups
 * by key or column, and writes a chosen format to disk. GuardaFormato runs the format's writer
 * into one byte string and commits it through FicheroSalida. The entry without a writer goes
 * through GuardaLumeda and its four files instead.
 */
#include "core/output/formatos/registro_formatos.h"

#include <filesystem>
#include <memory>

#include "core/output/formatos/acu.h"
#include "core/output/formatos/area.h"
#include "core/output/formatos/completo.h"
#include "core/output/formatos/hypack.h"
#include "core/output/formatos/lumeda.h"
#include "core/output/formatos/m5_zeiss.h"
#include "core/output/formatos/multiple.h"
#include "core/output/formatos/multiple_gdm.h"
#include "core/output/formatos/nikon.h"
#include "core/output/formatos/nxyzc.h"
#include "core/output/formatos/r5_zeiss.h"
#include "core/output/formatos/sdr33.h"
#include "core/output/formatos/topcal.h"
#include "core/shell/ficheros.h"
#include "core/shell/rutas.h"

namespace velorin {
namespace {

// Each filter string alternates a label and its pattern, separated by '|'.
constexpr const char* kFiltroAscii =
    "Fichero ASCII (*.asc)|*.asc|Fichero PUN (*.pun)|*.pun|Todos los Archivos (*.*)|*.*";
constexpr const char* kFiltroDat = "Fichero ASCII (*.dat)|*.dat|Todos los Archivos (*.*)|*.*";

// Rows follow the "Formato:" list and give key, shown name, filter, default extension,
// OpcionFormato bits, dialog look and writer. Only "lumeda" has a null writer, which is how
// GuardaFormato picks GuardaLumeda.
constexpr FormatoGuardar kFormatos[] = {
    {"nxyzc", "nxyzc", kFiltroAscii, ".asc", kOpcionTipo | kOpcionSeparador, AspectoMarco::kHabilitado, &EscribeNxyzc},
    {"multiple", "Múltiple", kFiltroAscii, ".asc", kOpcionColumnas | kOpcionSeparador, AspectoMarco::kDeshabilitado,
     &EscribeMultiple},
    {"multiple-gdm", "Múltiple GDM",
     "Fichero GDM (*.obs)|*.obs|Fichero Ascii (*.asc)|*.asc|Todos los Archivos (*.*)|*.*", ".obs", kOpcionColumnas,
     AspectoMarco::kDeshabilitado, &EscribeMultipleGdm},
    {"complete", "Completo", kFiltroAscii, ".asc", kOpcionTipo | kOpcionSeparador, AspectoMarco::kHabilitado,
     &EscribeCompleto},
    {"area", "Fichero Area", "Fichero Area (*.are)|*.are|Fichero ASCII (*.asc)|*.asc|Todos los archivos (*.*)|*.*",
     ".are", kOpcionCodigos, AspectoMarco::kDeshabilitado, &EscribeArea},
    {"r5", "R5 Zeiss", kFiltroDat, ".dat", 0, AspectoMarco::kDeshabilitado, &EscribeR5Zeiss},
    {"m5", "M5 Zeiss", kFiltroDat, ".dat", 0, AspectoMarco::kDeshabilitado, &EscribeM5Zeiss},
    {"lumeda", "Lumeda", "Ficheros Lumeda (*.pun)|*.pun", ".pun", 0, AspectoMarco::kDeshabilitado, nullptr},
    {"acu", "ACU Controller", "Fichero DC (*.dc)|*.dc|Todos los Archivos (*.*)|*.*", ".dc", kOpcionSoloXY,
     AspectoMarco::kAcu, &EscribeAcu},
    {"nikon", "Formato Nikon", kFiltroAscii, ".asc", 0, AspectoMarco::kDeshabilitado, &EscribeNikon},
    {"topcal", "Topcal", kFiltroAscii, ".asc", 0, AspectoMarco::kSinCambio, &EscribeTopcal},
    {"hypack", "HYPACK XYZ", "Fichero XYZ (*.xyz)|*.xyz|Todos los Archivos (*.*)|*.*", ".xyz", 0,
     AspectoMarco::kDeshabilitado, &EscribeHypack},
    {"sdr33", "SDR33", "Fichero SDR (*.sdr)|*.sdr|Todos los Archivos (*.*)|*.*", ".sdr", kOpcionFechaHora,
     AspectoMarco::kDeshabilitado, &EscribeSdr33},
};

// One row per column: the enum value, its drop-down name and its command-line key.
struct DatosColumna {
  ColumnaMultiple columna;
  const char* nombre;
  const char* clave;
};

// NombreColumna and ClaveColumna index this table by the enum's value, so its rows must stay in
// the enum's order.
constexpr DatosColumna kColumnas[] = {
    {ColumnaMultiple::kPunto, "Nº Punto", "number"},
    {ColumnaMultiple::kX, "X", "x"},
    {ColumnaMultiple::kY, "Y", "y"},
    {ColumnaMultiple::kZ, "Z", "z"},
    {ColumnaMultiple::kCodigo, "Código", "code"},
    {ColumnaMultiple::kAngH, "Ángulo Hz", "hz"},
    {ColumnaMultiple::kAngV, "Ángulo V", "v"},
    {ColumnaMultiple::kDistG, "Dist Geométrica", "slope"},
    {ColumnaMultiple::kDistRedu, "Dist Reducida", "reduced"},
    {ColumnaMultiple::kAlturaP, "Alt Mira", "target"},
    {ColumnaMultiple::kAlturaI, "Alt Instrumento", "instrument"},
    {ColumnaMultiple::kEstacion, "Estación", "station"},
};

// Every column in enum order; ColumnasDisponibles filters this list.
constexpr ColumnaMultiple kTodas[] = {
    ColumnaMultiple::kPunto,    ColumnaMultiple::kX,       ColumnaMultiple::kY,       ColumnaMultiple::kZ,
    ColumnaMultiple::kCodigo,   ColumnaMultiple::kAngH,    ColumnaMultiple::kAngV,    ColumnaMultiple::kDistG,
    ColumnaMultiple::kDistRedu, ColumnaMultiple::kAlturaP, ColumnaMultiple::kAlturaI, ColumnaMultiple::kEstacion,
};

// The error_code overload keeps a filesystem failure in ec, so a path that cannot be queried
// counts as absent instead of throwing.
bool Existe(const std::string& ruta) {
  std::error_code ec;
  return std::filesystem::is_regular_file(RutaNativa(ruta), ec);
}

std::vector<std::string> GuardaLumeda(const TrabajoGuardar& t, const std::string& ruta) {
  const RutasLumeda rutas = NombresLumeda(ruta);
  // The current .trz and .cfg contents are read when those files exist and handed to
  // EscribeLumeda; otherwise it gets empty strings.
  const FicherosLumeda bytes = EscribeLumeda(t, Existe(rutas.trz) ? LeeFicheroEntero(rutas.trz) : std::string(),
                                             Existe(rutas.cfg) ? LeeFicheroEntero(rutas.cfg) : std::string());
  // All four are complete beside their targets before any is put in place.
  GuardaJuntos({{rutas.pun, bytes.pun}, {rutas.nes, bytes.nes}, {rutas.trz, bytes.trz}, {rutas.cfg, bytes.cfg}});
  // The four paths written, the .pun first.
  return {rutas.pun, rutas.nes, rutas.trz, rutas.cfg};
}

}  // namespace

std::span<const FormatoGuardar> FormatosGuardar() { return kFormatos; }

// Linear search by exact key; the pointer points into the static table.
const FormatoGuardar* BuscaFormato(std::string_view clave) {
  for (const FormatoGuardar& f : kFormatos) {
    if (clave == f.clave) {
      return &f;
    }
  }
  return nullptr;
}

const char* NombreColumna(ColumnaMultiple c) { return kColumnas[static_cast<std::size_t>(c)].nombre; }
const char* ClaveColumna(ColumnaMultiple c) { return kColumnas[static_cast<std::size_t>(c)].clave; }
std::span<const ColumnaMultiple> TodasLasColumnas() { return kTodas; }

std::vector<ColumnaMultiple> ColumnasDisponibles(bool angular, bool gdm) {
  std::vector<ColumnaMultiple> columnas;
  for (ColumnaMultiple c : kTodas) {
    // Relies on enum order: every column after kCodigo is an observation column, dropped for a
    // coordinates job.
    const bool deAngulos = c > ColumnaMultiple::kCodigo;
    // For the GDM format kEstacion is left out too, so angular with gdm gives the eleven columns
    // kPunto to kAlturaI.
    if ((deAngulos && !angular) || (gdm && c == ColumnaMultiple::kEstacion)) {
      continue;
    }
    columnas.push_back(c);
  }
  return columnas;
}

// An angles job starts with point, code, target height, Hz, V and slope distance; a coordinates
// job starts with point, X, Y, Z and code.
std::vector<ColumnaMultiple> ColumnasIniciales(bool angular) {
  if (angular) {
    return {ColumnaMultiple::kPunto, ColumnaMultiple::kCodigo, ColumnaMultiple::kAlturaP,
            ColumnaMultiple::kAngH,  ColumnaMultiple::kAngV,   ColumnaMultiple::kDistG};
  }
  return {ColumnaMultiple::kPunto, ColumnaMultiple::kX, ColumnaMultiple::kY, ColumnaMultiple::kZ,
          ColumnaMultiple::kCodigo};
}

std::vector<std::string> GuardaFormato(const FormatoGuardar& formato, const TrabajoGuardar& t, OpcionesGuardar o,
                                       const std::string& ruta) {
  if (formato.escritor == nullptr) {
    return GuardaLumeda(t, ruta);
  }
  // o is taken by value, so filling its name from the path leaves the caller's options as they
  // were.
  if (o.nombre.empty()) {
    o.nombre = NombreFichero(ruta);
  }
  // All bytes are built before the output file is opened, so a writer that throws never creates a
  // FicheroSalida.
  const std::string bytes = formato.escritor(t, o);
  FicheroSalida salida(ruta);
  salida.Escribe(bytes);
  salida.Confirma();
  return {ruta};
}

}  // namespace velorin
