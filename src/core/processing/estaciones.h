#pragma once

// What every reader of field files shares once it has read a station, a
// back-sight or a point: placing them on the job's bases (asking the user
// where the file and the bases leave a doubt), orienting the station, the
// start station typed when a file has none, and the stations that point
// codes make. The readers only read; they call these rules.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/bases/bases.h"
#include "core/processing/proceso.h"

namespace velorin {

// What a reader works on during a run.
struct LecturaProceso {
  Trabajo& trabajo;
  PreguntasProceso& preguntas;
  EstacionActual estacion;
  bool cancelado = false;
  int puntosOmitidos = 0;
  int nombresRecortados = 0;  // point and station names cut to 5 characters
  int lineasNoLeidas = 0;     // non-blank lines the reader took nothing from
  std::string mensajeFinal;   // the run's closing message in place of the summary
};

// A coordinate as the file writes it and as it is stored (four decimals).
struct CoordenadaLeida {
  double escrita = 0;
  Fijo4 guardada;
};
// X, Y, Z of a named point; a coordinate the file does not give is nullopt.
using CoordenadasLeidas = std::array<std::optional<CoordenadaLeida>, 3>;

// A named point placed on the bases: its record there and the coordinates a
// station record takes.
struct PuntoResuelto {
  int registro = 0;
  std::array<Fijo4, 3> coordenadas;
};

// A station or point name as stored (5 bytes), counting it when it was cut.
std::string NombreGuardado(LecturaProceso& l, std::string_view nombre);
// A point number as stored: blanks around it removed, counted when cut.
std::string PuntoGuardado(LecturaProceso& l, std::string_view punto);

// EligBase on a station's base and other coordinates (the file's, or
// computed ones): kPrimera takes the others.
PreguntasProceso::Eleccion Elige(LecturaProceso& l, const RegBase& base, const std::array<Fijo4, 3>& otras);

// True when a coordinate of one set differs from the other's by more than
// 0.01.
bool DifierenCoordenadas(const std::array<Fijo4, 3>& a, const std::array<Fijo4, 3>& b);

// Appends a base with a blank code; returns its record number.
int AnadeBase(Trabajo& t, std::string_view nombre, const std::array<Fijo4, 3>& coordenadas);

// A base takes other coordinates and loses its code.
void PonCoordenadasBase(Trabajo& t, int registro, const std::array<Fijo4, 3>& coordenadas);

// A station or back-sight P against the bases: appended when new, asked for
// (InsBase) when the file gives it incompletely or not at all, chosen
// (EligBase) when the file and the base differ by more than 0.01. The typed
// coordinates of a new first station are rounded to three decimals. nullopt
// when the user ended the run (l.cancelado is set).
std::optional<PuntoResuelto> ResuelvePunto(LecturaProceso& l, const std::string& nombre,
                                           const CoordenadasLeidas& leidas, bool primeraEstacion);

// The station of `registroEstacion` oriented: on the back-sight when there is
// one (orientation = azimuth to it - reading), else the reading itself. Its
// base takes the instrument height and the orientation, and it becomes the
// current station. Returns the orientation.
Fijo4 OrientaEstacion(LecturaProceso& l, int registroEstacion, std::optional<int> registroVisual, Fijo4 lectura,
                      Fijo4 alturaI);

// The file has no station before its first point: FrmInitEst, the station
// record, the base when new (or overwritten when agreed and different). False
// when the user ended the run.
bool EstacionInicio(LecturaProceso& l);

// The start station typed in FrmInitEst against a base of the same name:
// true when X, Y or Z written with three decimals differ (only then the base
// may be overwritten).
bool EstacionInicioCambiaBase(const RegBase& base, double x, double y, double z);

// The base overwritten by the typed start station: X, Y and Z become the
// typed values rounded to three decimals.
void SobreescribeConEstacionInicio(RegBase& base, double x, double y, double z);

// The station a point code marks: numeric coding, a code ending in "."
// ("12." names "12"); alphanumeric, a code that begins with the prefix (the
// whole code). nullopt for any other code.
std::optional<std::string> EstacionDeCodigo(const std::string& codigo, bool codifNumerica,
                                            const std::string& textoEstacion);

// A point whose code marks a station, before its record is written: the base
// of that name, appended (coordinates 0) when new.
struct EstacionCodificada {
  int registro = 0;
  bool nueva = false;
};
EstacionCodificada PreparaEstacionCodificada(LecturaProceso& l, const std::string& nombre);

// The coded station after its point was computed: a new base takes the
// computed coordinates; an existing one that differs by more than 0.01 asks
// (EligBase). False when the user ended the run.
bool ColocaEstacionCodificada(LecturaProceso& l, const EstacionCodificada& e, const std::array<Fijo4, 3>& calculadas);

}  // namespace velorin
