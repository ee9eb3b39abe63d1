#pragma once

// Field data typed in by hand: stations with the angles and distances
// observed from them, or points with known coordinates. The typed lines are
// kept here as the windows list them (fixed columns, cp1252 bytes) together
// with the values they show, and turn into a new job (result, bases and
// empty lines files) or, for coordinates, a GDM Area file.
//
// Each value is kept as its line shows it: read with a comma as decimal
// point and rounded to its column's decimals (coordinates, heights, slope
// distance and orientation 3, angles 4). Records are built from those values,
// never cut again from the line's text, so a value wider than its column
// still reaches the job whole.
//
// Texts that go into lines and records (names, codes) are cp1252 bytes;
// messages are UTF-8, ready to show.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/processing/trabajo.h"

namespace velorin {

// The headers above the three lists (UTF-8).
inline constexpr const char* kCabeceraEstacionesManual = "  Est      X           Y         Z      Inst   Desori. Cód.";
inline constexpr const char* kCabeceraObservacionesManual =
    "Punto    HZ       V         DG   Prisma   Inst   Est. Cód.";
inline constexpr const char* kCabeceraPuntosManual = "Punto      X           Y         Z      Código";

inline constexpr const char* kMensajeYaExisteEstacion = "Ya existe esta estación";
inline constexpr const char* kMensajeSinEstaciones = "No hay ninguna Estación creada";
inline constexpr const char* kMensajeFaltaEstacion = "Falta Estación";
inline constexpr const char* kMensajeBorraPuntosEstacion = "Se borrarán los puntos de esta Estación";
inline constexpr const char* kMensajeNombreLargo = "Nombre demasiado largo";
inline constexpr const char* kMensajeCodigoLargo = "Código demasiado largo";
inline constexpr const char* kMensajeSinDatosQueGuardar = "El fichero no tiene datos que guardar";

// Widths the entry boxes allow (bytes).
inline constexpr std::size_t kLongitudNombreManual = 5;
inline constexpr std::size_t kLongitudCodigoManual = 10;

// The typed fields that are checked when they lose the focus, and again when
// a line is inserted or modified.
enum class CampoManual {
  kHz,              // 0 to 400, "Valor Hz Incorrecto"
  kV,               // 0 to 400, "Valor V Incorrecto"
  kDg,              // 0 to 100000, "Valor DG Incorrecto"
  kAlturaMira,      // at least 0, below 10, "Altura Mira Incorrecta"
  kX,               // at least -1000000, below 1000000, "Valor X Incorrecto"
  kY,               // at least -10000000, below 10000000, "Valor Y Incorrecto"
  kZ,               // at least -10000, below 10000, "Valor Z Incorrecto"
  kAlturaInst,      // at least 0, below 10, "Altura Instrumento Incorrecta"
  kDesorientacion,  // 0 to 400, "Desorientación Incorrecta"
};

// The message for a typed text outside its field's range; nullopt when it is
// accepted. The text is read with a comma as decimal point; a blank text is
// accepted here (insertion asks for missing data).
std::optional<std::string> CompruebaCampoManual(CampoManual campo, std::string_view tecleado);

// The value a typed text keeps: read with a comma as decimal point and
// rounded to the field's decimals (4 for HZ and V, 3 for the others).
// Throws ErrorNumero for a number beyond any double (a text that
// CompruebaCampoManual refuses).
double ValorCampoManual(CampoManual campo, std::string_view tecleado);

struct EstacionManual {
  std::string Nombre;  // cp1252, without blanks around, at most 5 bytes
  double X = 0;
  double Y = 0;
  double Z = 0;
  double AlturaInst = 0;
  double Desorientacion = 0;
  std::string Codigo;  // cp1252, without blanks around, at most 10 bytes
  friend bool operator==(const EstacionManual&, const EstacionManual&) = default;
};

struct ObservacionManual {
  std::string Punto;  // cp1252, without blanks around, at most 5 bytes
  double HZ = 0;
  double V = 0;
  double DG = 0;
  double AlturaMira = 0;
  double AlturaInst = 0;  // the station's instrument height when the line was made
  std::string Estacion;   // station name, without blanks around
  std::string Codigo;     // cp1252, without blanks around, at most 10 bytes
  friend bool operator==(const ObservacionManual&, const ObservacionManual&) = default;
};

struct PuntoManual {
  std::string Punto;  // cp1252, without blanks around, at most 5 bytes
  double X = 0;
  double Y = 0;
  double Z = 0;
  std::string Codigo;  // cp1252, as typed, at most 10 bytes
  friend bool operator==(const PuntoManual&, const PuntoManual&) = default;
};

// The list lines (cp1252, fixed columns, no line end).
std::string LineaEstacionManual(const EstacionManual& e);
std::string LineaObservacionManual(const ObservacionManual& o);
std::string LineaPuntoManual(const PuntoManual& p);

// What the user typed in the station fields.
struct TextosEstacion {
  std::string Nombre, X, Y, Z, AlturaInst, Desorientacion, Codigo;
};
// What the user typed in the observation fields. AlturaInst is the display of
// the chosen station's instrument height; Estacion the chosen station (empty
// when none is chosen).
struct TextosObservacion {
  std::string Punto, HZ, V, DG, AlturaMira, AlturaInst, Estacion, Codigo;
};
// What the user typed in the coordinate fields.
struct TextosPunto {
  std::string Punto, X, Y, Z, Codigo;
};

// The next point number after an insertion: the typed number plus one when
// it reads as a positive number, otherwise empty.
std::string SiguientePuntoManual(std::string_view punto);

// The stations and observations of "Ángulos y Distancias". Insert and
// modify return the message that refuses the line (nullopt when it was
// taken); a refused line changes nothing.
class EntradaAngulos {
 public:
  // Checks in order: "Faltan Datos" (name, X, Y, Z or instrument height
  // blank), each range in field order, name and code widths, "Ya existe esta
  // estación".
  std::optional<std::string> InsertaEstacion(const TextosEstacion& t);
  // Checks in order: "No hay ninguna Estación creada", "Faltan Datos"
  // (point, HZ, V, DG or prism height blank), each range in field order,
  // name and code widths, "Falta Estación" (none chosen).
  std::optional<std::string> InsertaObservacion(const TextosObservacion& t);
  // The modify dialogs: the same checks as insertion ("Faltan Datos" also for
  // a blank orientation; the station keeps its name).
  std::optional<std::string> ModificaEstacion(int indice, const TextosEstacion& t);
  std::optional<std::string> ModificaObservacion(int indice, const TextosObservacion& t);

  // True when observation lines name station `indice` (the question before
  // deleting it).
  bool EstacionConObservaciones(int indice) const;
  // Removes station `indice` and every observation that names it.
  void EliminaEstacion(int indice);
  void EliminaObservacion(int indice);

  const std::vector<EstacionManual>& Estaciones() const { return estaciones_; }
  const std::vector<ObservacionManual>& Observaciones() const { return observaciones_; }
  // The station named `nombre` (blanks around ignored); nullptr when none.
  const EstacionManual* Estacion(std::string_view nombre) const;
  // The instrument height a station shows in the drop-down (its line's
  // columns, without blanks).
  std::string AlturaInstTexto(std::string_view nombre) const;

  std::vector<std::string> LineasEstaciones() const;
  std::vector<std::string> LineasObservaciones() const;

 private:
  std::vector<EstacionManual> estaciones_;
  std::vector<ObservacionManual> observaciones_;
};

// The points of "Coordenadas".
class EntradaCoordenadas {
 public:
  // "Faltan Datos" (point, X, Y or Z blank), ranges, widths.
  std::optional<std::string> InsertaPunto(const TextosPunto& t);
  // "Faltan Datos" when any of the five is blank, then as insertion.
  std::optional<std::string> ModificaPunto(int indice, const TextosPunto& t);
  void EliminaPunto(int indice);

  const std::vector<PuntoManual>& Puntos() const { return puntos_; }
  std::vector<std::string> LineasPuntos() const;

 private:
  std::vector<PuntoManual> puntos_;
};

// The outcome of making a job.
struct ResultadoEntradaManual {
  std::string resultados;              // the new result file (UTF-8 path)
  std::vector<std::string> sinAltura;  // points (cp1252) whose height could not be taken (zenith 0)
};

// Makes the job of "Ángulos y Distancias" from the save dialog's name `ruta`:
// the result, bases and lines files derived from it are written whole and
// put in place only when complete, then opened as the job's (an angles job,
// bases not accepted). A point whose height cannot be taken is stored with
// X = Y = Z = 0 and named in `sinAltura`; the job is still made. Throws Error
// without observations (kMensajeSinDatosQueGuardar), with more than 32 767
// stations or observations, and when the bases or lines file would be `ruta`
// itself (kMensajeFicheroDerivado; `ruta` may be the result file); on any
// failure the job and the files already on disk are as they were.
ResultadoEntradaManual GeneraRes(Trabajo& trabajo, const EntradaAngulos& entrada, const std::string& ruta);

// The same for "Coordenadas": a coordinates job, its bases file empty.
ResultadoEntradaManual GeneraRes(Trabajo& trabajo, const EntradaCoordenadas& entrada, const std::string& ruta);

// The GDM Area file of "Coordenadas": "15=" + the file's name without folder,
// then per point "5=", "38=", "37=", "39=", "4=" lines, CR LF, written whole
// (ErrorFichero on failure, the earlier file untouched; Error
// kMensajeSinDatosQueGuardar without points).
void GeneraAre(const EntradaCoordenadas& entrada, const std::string& ruta);

// The field-book file of the command line. Lines of cp1252 text, any line
// end; fields split at ";" and trimmed; blank lines and lines starting with
// "#" skipped.
//   angles:      E;ESTACION;X;Y;Z;ALT_INST;DESORIENTACION[;CODIGO]
//                P;PUNTO;HZ;V;DG;PRISMA;ESTACION[;CODIGO]
//   coordinates: PUNTO;X;Y;Z[;CODIGO]
// Each line gets the window's checks; the first failure throws Error
// "Error en LIBRETA, línea N: " + message (LIBRETA the path as given).
EntradaAngulos LeeLibretaAngulos(std::string_view bytes, const std::string& nombre);
EntradaCoordenadas LeeLibretaCoordenadas(std::string_view bytes, const std::string& nombre);

}  // namespace velorin
