#pragma once

// A processing run: the field file of the active job read by the reader of
// its instrument family, its points and stations written to the job's result
// and bases files. The run asks and tells the user through PreguntasProceso:
// the window answers with dialogs, the command line from its options, tests
// from a script.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bases/bases.h"
#include "core/processing/opciones.h"
#include "core/processing/trabajo.h"
#include "core/shell/numeros.h"

namespace velorin {

// The station in use while a file is read.
struct EstacionActual {
  std::string Nombre;  // 5 cp1252 bytes; blank when there is none yet
  Fijo4 X;
  Fijo4 Y;
  Fijo4 Z;
  Fijo4 Desorientacion;
  Fijo4 AlturaI;
  Fijo4 AlturaP;  // the current prism height, for the families whose files set it apart from the points
};

// A point of a coordinate file that lacks a coordinate, as read (UTF-8).
struct DatosPuntoIncompleto {
  std::string Punto;
  std::string X;
  std::string Y;
  std::string Z;
  std::string Codigo;
};

// An observation of an angle file that lacks a reading, as read (UTF-8).
struct DatosObservacionIncompleta {
  std::string Punto;
  std::string AngH;
  std::string AngV;
  std::string DistG;
  std::string Codigo;
  std::string AlturaP;
};

// The start station typed when a file has none (FrmInitEst).
struct DatosEstacionInicio {
  std::string Nombre;  // cp1252, blanks around it removed
  double X = 0;
  double Y = 0;
  double Z = 0;
  double AlturaI = 0;
  double Desorientacion = 0;
  std::string Codigo;  // cp1252
  // The user agreed to overwrite a base of that name ("¿Sobreescribir
  // Datos?"); the run does so only when its X, Y or Z differ at three
  // decimals (EstacionInicioCambiaBase).
  bool SobreescribeBase = false;
};

class PreguntasProceso {
 public:
  enum class Omitir { kIgnorarPunto, kFinalizar };
  enum class Eleccion { kPrimera, kSegunda, kFinalizar };

  virtual ~PreguntasProceso() = default;

  // The reading starts: `puntos` points to go.
  virtual void Empieza(int puntos) = 0;
  // After each station or point block: the records written so far.
  virtual void Avanza(int numRegistros) = 0;
  // The reading ended (also when it failed).
  virtual void Termina() = 0;
  // A failure that ends the run (UTF-8; title "Atención", error icon).
  virtual void Error(const std::string& mensaje) = 0;

  // FrmOmitirPnt: a point of a coordinate file lacks a coordinate.
  virtual Omitir PuntoIncompleto(const DatosPuntoIncompleto& punto) = 0;
  // FrmOmitir: an observation of an angle file lacks a reading.
  virtual Omitir ObservacionIncompleta(const DatosObservacionIncompleta& observacion) = 0;
  // FrmErr: the height of a point cannot be computed; the run stops.
  virtual void ErrorFormato(const std::string& punto) = 0;
  // FrmInitEst: the file has no start station. `bases` are the job's bases
  // (for the drop-down); nullopt is "Finalizar".
  virtual std::optional<DatosEstacionInicio> PideEstacionInicio(const std::vector<RegBase>& bases) = 0;
  // InsBase: coordinates of the point `nombre` (UTF-8) that the file does
  // not give. `conocidas` pre-fills the fields; nullopt is "Finalizar".
  virtual std::optional<std::array<double, 3>> PideCoordenadas(const std::string& nombre, const std::string& mensaje,
                                                               const std::array<std::string, 3>& conocidas) = 0;
  // EligBase: two sets of coordinates disagree. kPrimera answers the first
  // button ("Coord Fich Puntos", or "Coord Manuales" when `manuales`).
  virtual Eleccion EligeCoordenadas(const std::string& encabezado, const std::array<Fijo4, 3>& primeras,
                                    const std::array<Fijo4, 3>& segundas, bool manuales) = 0;
  // FrmInsAltElta: a station of an Elta file without instrument height;
  // `estacion` is the station number the file gives (UTF-8). nullopt is
  // "Cancelar".
  virtual std::optional<double> PideAlturaInstrumento(const std::string& estacion) = 0;
};

struct ResultadoProceso {
  enum class Fin {
    kCompleto,    // results written; the job has results
    kCancelado,   // cancelled or failed: the job's earlier files left as they were
    kNoIniciado,  // refused before any file was touched
  };
  Fin fin = Fin::kNoIniciado;
  int NumRegistros = 0;
  int NumBases = 0;
  int PuntosOmitidos = 0;
  int NombresRecortados = 0;  // point and station names longer than 5 characters
  int LineasNoLeidas = 0;     // non-blank lines the reader took nothing from
  // What the file declares that the reader did not follow ("No se sigue:
  // línea n: «...»: ...", UTF-8).
  std::vector<std::string> Declaraciones;
  // When not empty, the run ends with this message (information icon, title
  // "Atención") in place of the summary window: "Proceso Finalizado" CR LF
  // "NºPuntos: n" of the plain point lists.
  std::string MensajeFinal;
};

inline constexpr const char* kFormatoIncorrecto = "Formato de Fichero Incorrecto";
inline constexpr const char* kNoDisponible = "Función no disponible todavía";

// The processing command after the settings dialog: the job takes the
// options, and its field file (trabajo.nomfitxer) is read with the reader of
// the options' family. The result, bases and lines files are written beside
// their final names and put in place only when the run ends well, so a run
// that fails or is cancelled leaves the job's earlier files as they were. On
// success the job holds the new result and bases files open; record 1 of the
// result file carries the count and the kind of data, record 1 of the bases
// file its count, and the code table has been applied.
ResultadoProceso Procesar(Trabajo& trabajo, const OpcionesProceso& opciones, const std::string& carpetaDatos,
                          PreguntasProceso& preguntas);

// The same with the options the job holds and the family of a TipoInstrumento
// (an unknown type is read as "GDM").
ResultadoProceso Procesar(Trabajo& trabajo, const std::string& tipoInstrumento, const std::string& carpetaDatos,
                          PreguntasProceso& preguntas);

// Opens an existing result file as the job's: the kind of data and the count
// from its record 1, the bases file beside it (created empty when missing)
// with its count.
void AbreFicheroResultados(Trabajo& trabajo, const std::string& ruta);

// "Nº Puntos Procesados: " and the count in number-to-text form.
std::string TextoProgreso(int numRegistros);

// "Proceso Finalizado" CR LF "NºPuntos: " and the count in number-to-text
// form: the end of a point list run and of every import.
std::string TextoProcesoFinalizado(int numRegistros);

// The report of a run or an import, only what there is to say: "Nombres
// recortados a 5 caracteres: n", "Líneas no leídas: n" and each declaration
// not followed.
std::vector<std::string> LineasInforme(const ResultadoProceso& resultado);

// The summary lines: "Puntos Procesados = n", "Estaciones Procesadas = n",
// "Puntos Omitidos: n" and, only when there is something to say, the report:
// "Nombres recortados a 5 caracteres: n", "Líneas no leídas: n" and each
// declaration not followed.
std::vector<std::string> LineasResumen(const ResultadoProceso& resultado);

}  // namespace velorin
