#pragma once

// The instrument families a field file can be processed as: one entry each,
// in the order of the processing settings' list. The settings dialog, the run
// and the command line all take their names, pictures and readers from here,
// so a new family is one more entry plus its reader's own files.

#include <array>
#include <span>
#include <string>
#include <string_view>

namespace velorin {

class LectorLineas;
struct LecturaProceso;

// A reader of field files: reads the lines and builds the job's result and
// bases files through the shared station rules (core/processing/estaciones.h).
using LectorProceso = void (*)(LecturaProceso& lectura, LectorLineas& lineas);
// The points a reader will meet in a field file's bytes (its own counting
// rule); 0 refuses the file.
using ContadorPuntos = int (*)(std::string_view bytes);

struct Familia {
  const char* Nombre;      // the settings list's entry, "Estaciones Geodimeter" (UTF-8)
  const char* Tipo;        // TipoInstrumento in the settings file, "GDM"
  const char* NombreCli;   // the command line's --instrument value, "geodimeter"
  int Imagen;              // the picture shown beside the list
  bool OpcionesCompletas;  // angle files take station coding, orientation and scale
  LectorProceso Angulos;   // nullptr while the reader is not available
  LectorProceso Coordenadas;
  ContadorPuntos Cuenta;             // the points of an angle file
  ContadorPuntos CuentaCoordenadas;  // of a coordinate file; nullptr: as Cuenta
  const char* SinPuntosCoordenadas;  // a coordinate file without points; nullptr:
                                     // "Formato de Fichero Incorrecto"; "": the
                                     // run ends without a message
};

// Every family; a family's index is its position in the settings' list.
std::span<const Familia> Familias();

// The family the settings dialog and the command line start on, and the one a
// TipoInstrumento the list does not know is read as: Geodimeter ("GDM").
inline constexpr int kFamiliaPorOmision = 4;

// The index of the family of a TipoInstrumento, or -1.
int IndiceDeTipo(std::string_view tipo);
// The index of a command-line name (or of a TipoInstrumento), or -1.
int IndiceDeNombreCli(std::string_view nombre);
// The family a run uses for a TipoInstrumento: a type the list does not know
// is read as "GDM".
const Familia& FamiliaDeTipo(std::string_view tipo);

// The command line's names, "trimble-m3, ..., elta o nikon" (for the help and
// for the message of an unknown name).
std::string NombresCliFamilias();

}  // namespace velorin
