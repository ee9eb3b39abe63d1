#pragma once

// The alignment model shared by every road converter: the points of the plan,
// of the profile, of the cross-sections and the superelevation rows, in the
// order of the input. Values are kept as the texts read (cp1252 bytes), so
// that every output carries the design's own digits; they become numbers only
// where a step needs one (LeeNumero). `Linea` is the input line a value came
// from, for messages (0 when it came from no line).

#include <string>
#include <vector>

namespace velorin {

// One point of the horizontal alignment. In a finished list it is the start
// of the element that runs to the next point, of kind `Tipo` ("RECTA",
// "CURVA", "CLOTE", "CLOTS"; empty on the end point). As read from a CLIP
// file (or any reader in that convention) `Radio`, `Parametro` and
// `Longitud` describe the element that ENDS at the point and `Tipo` is empty.
struct Planta {
  std::string Tipo;
  std::string Xpto;
  std::string Ypto;
  std::string Pkpto;
  std::string Radio;      // signed; 0 or empty for a straight
  std::string Parametro;  // clothoid A (A² = R·L); 0 or empty when none
  std::string Codigo;
  std::string Azimut;  // gon; may be empty
  std::string Longitud;
  int Linea = 0;
};

// One point of the vertical alignment (the vertex, for a curve). Grades are
// ratios (0.025 for 2.5 %). Of `Longitud`, `Flecha`, `Tangente` and `KvPto`
// a reader fills the one the design program gives.
struct Alzado {
  std::string Pkpto;
  std::string CotaPto;      // empty when the input gave the grade instead
  std::string PendienteIn;  // grade arriving at the point
  std::string PendienteOut;
  std::string KvPto;
  std::string Tipo;  // "VERTEX", "PV" or empty
  std::string Codigo;
  std::string Longitud;  // length of the vertical curve
  std::string Flecha;    // sagitta at the vertex
  std::string Tangente;  // half the curve length
  double PuntoInicio = 0;
  double PuntoFinal = 0;
  double PuntoInicioCota = 0;
  double PuntoFinalCota = 0;
  // The tangent points as a vertical listing prints them: chainage and
  // elevation where the curve starts and ends.
  std::string TgEntrada;
  std::string CotaTE;
  std::string TgSalida;
  std::string CotaTS;
  int Linea = 0;
};

// One point of a cross-section, from left to right.
struct PtoSeccion {
  std::string PKRef;
  std::string CotaRef;
  std::string Pkpto;
  std::string CotaPto;  // absolute elevation
  std::string CodiPto;
  std::string DifCotaRel;
  std::string DifCotaAbs;
  std::string Pendiente;
  std::string DisEjeRel;
  std::string DistEjeAbs;  // offset from the axis, negative to the left
  int Linea = 0;
};

// One cross-section: its chainage and its points from left to right.
struct Seccion {
  std::string Pkpto;
  std::vector<PtoSeccion> Puntos;
  int Linea = 0;  // of the section's header
};

// The cross slope of each side at one chainage, signed as the instrument
// wants it (negative when the side falls away from the axis).
struct Peralte {
  std::string Pkpto;
  std::string Izquierdo;
  std::string Derecho;
  int Linea = 0;
};

// How a plan or profile was given: the point file of the design program or
// its printed listing. The writers treat the two as the design program's
// own converters do (closing point, repeated chainages, tangent points).
enum class FormaEntrada { kPuntos, kListado };

struct PlantaLeida {
  std::string Fichero;
  FormaEntrada Forma = FormaEntrada::kPuntos;
  std::vector<Planta> Puntos;
};

struct AlzadoLeido {
  std::string Fichero;
  FormaEntrada Forma = FormaEntrada::kPuntos;
  std::vector<Alzado> Puntos;
};

struct PeraltesLeidos {
  std::string Fichero;
  std::vector<Peralte> Filas;
};

struct SeccionesLeidas {
  std::string Fichero;
  std::vector<Seccion> Secciones;
  int Lineas = 0;  // header and point lines read
};

}  // namespace velorin
