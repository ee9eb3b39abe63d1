#pragma once

// "Importar...": files that are not processed through the settings dialog
// turned straight into a job. Coordinate lists (nxyzc, AutoCAD style, a
// column layout of the user's), ACU jobs, Sokkia files, ADVANTAGE files and
// Magellan exports each have a reader; one frame around them writes the
// job's result, bases and (for most) lines files beside the chosen file,
// exactly as processing does, and puts them in place only when the import
// ends well.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/acu/registros_acu.h"
#include "core/processing/proceso.h"

namespace velorin {

class LectorLineas;
struct LecturaImportacion;

// The items of the column lists of "Importar Fichero Ascii con formato
// múltiple", in the lists' order (index 0 is the empty entry).
enum class ColumnaAscii {
  kNinguna,
  kPunto,
  kX,
  kY,
  kZ,
  kCodigo,
  kAngH,
  kAngV,
  kDistG,
  kDistRedu,
  kMira,
  kInstrumento,
};
inline constexpr std::size_t kNumListasAscii = 12;
inline constexpr std::array<const char*, 12> kTextosColumnaAscii = {
    "", "Nº Punto", "X", "Y", "Z", "Código", "Ángulo HZ", "Ángulo V", "Dg", "Dr", "Mira", "Instrumento"};

inline constexpr const char* kSinFormatoDefinido = "No hay formato definido";
inline constexpr const char* kFaltaFicheroAscii = "Falta Fichero Ascii";

// The column layout in use: the lists taken in order up to the first empty
// one.
std::vector<ColumnaAscii> ColumnasEnUso(std::span<const ColumnaAscii> listas);
// True when the layout holds angles and distances (an item from "Ángulo HZ"
// to "Instrumento"); otherwise the job holds coordinates.
bool ColumnasAngulares(std::span<const ColumnaAscii> columnas);

// What an import asks and tells beyond the questions of a processing run
// (PreguntasProceso: progress, errors, InsBase, FrmErr).
class PreguntasImportacion {
 public:
  virtual ~PreguntasImportacion() = default;

  // FrmCoord: the reference station of an ADVANTAGE file (the dialog holds
  // 1000, 1000, 100); nullopt is "Cancelar".
  virtual std::optional<std::array<double, 3>> CoordenadasReferencia() = 0;
  // "Propiedades": the point classes and scale factor of an ACU job, shown
  // with the job's own factor (`factor`, or "1.00000000000000").
  virtual PropiedadesImportacionAcu PropiedadesAcu(const std::string& factor) = 0;
  // A notice during the import (information icon, title "Atención"; UTF-8).
  virtual void Informa(const std::string& mensaje) = 0;
};

enum class DatosImportacion { kCoordenadas, kAngulos, kSegunColumnas };

// A reader of an import format.
using LectorImportacion = void (*)(LecturaImportacion& lectura, LectorLineas& lineas);

struct FormatoImportacion {
  const char* Clave;   // the command line's --format value, "nxyzc"
  const char* Menu;    // the menu item, "Fichero ASCII (nxyzc)" (UTF-8)
  const char* Filtro;  // the open dialog's filter, "Fichero Ascii (*.asc)|*.asc|..."
  DatosImportacion Datos;
  bool EscribeLineas;  // false: the job's lines file is left alone
  LectorImportacion Lector;
};

// Every import format, in the menu's order.
std::span<const FormatoImportacion> FormatosImportacion();
// The format of a key, or nullptr.
const FormatoImportacion* FormatoImportacionDeClave(std::string_view clave);
// The keys, "nxyzc, acad, ... o magellan" (help and messages).
std::string ClavesImportacion();

// What an import takes beyond its file: the column layout of "formato
// múltiple".
struct OpcionesImportacion {
  std::vector<ColumnaAscii> Columnas;
};

// Imports `ruta` as the job: the job's files closed, the chosen file made
// the active file, its result, bases and lines files written beside it and
// put in place only when the import ends well; a refused, failed or
// cancelled import leaves nothing behind and the job without results. On
// success MensajeFinal is "Proceso Finalizado" CR LF "NºPuntos: n". A file
// with no usable line is refused with MensajeSinDatos.
ResultadoProceso Importar(Trabajo& trabajo, const FormatoImportacion& formato, const std::string& ruta,
                          PreguntasProceso& preguntas, PreguntasImportacion& importacion,
                          const OpcionesImportacion& opciones = {});

// "No hay datos que importar en " + file.
std::string MensajeSinDatos(const std::string& ruta);

// The question asked when the chosen file looks like another format than the
// menu item's: "El fichero parece " + description + ". ¿Importarlo como " +
// item + "?" (UTF-8); nothing when the file is not recognised or is of the
// item's own format.
std::optional<std::string> PreguntaOtroFormato(std::string_view bytes, const FormatoImportacion& formato);

}  // namespace velorin
