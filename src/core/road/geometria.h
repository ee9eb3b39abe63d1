#pragma once

// Road alignment geometry as pure functions on numbers: element kinds and
// lengths of a plan, the auxiliary elements the ACU controller needs, the
// completion of a vertical alignment (grades, curve lengths, tangent points),
// the grade-line elevation at a chainage, and cross-section templates.
//
// Nothing here computes plan coordinates by trigonometry: coordinates are the
// design's. Chainages, coordinates, offsets and elevations are metres;
// azimuths are gon (400 to the circle, clockwise from grid north); grades are
// ratios. A positive radius turns right (azimuth increasing), a negative one
// left. Values that the design leaves empty are std::nullopt.
//
// The functions take a list and return the completed list; writers turn the
// numbers into text with the helpers of core/shell/numeros.h. Every division
// is checked first: where one would be by zero the function throws
// ErrorGeometria naming the chainage, so a conversion never writes inf or NaN.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell/error.h"

namespace velorin {

// A geometry step that cannot be taken. The message is the reason, naming the
// chainage with three decimals ("división por cero en el Pk 100.000: dos
// puntos con el mismo Pk"); the caller puts "Error en " + file + ", línea " +
// n + ": " in front. Indice() is the 0-based position, in the list passed,
// of the object (point, vertex, section point) where it happened.
class ErrorGeometria : public Error {
 public:
  ErrorGeometria(const std::string& motivo, double pk, std::size_t indice) : Error(motivo), pk_(pk), indice_(indice) {}
  double Pk() const { return pk_; }
  std::size_t Indice() const { return indice_; }

 private:
  double pk_;
  std::size_t indice_;
};

// A chainage as the messages name it: three decimals ("1358.949").
std::string TextoPk(double pk);

// ---------------------------------------------------------------------------
// Plan

// Element kind from an object to the next. Clot is the "CLOT" of inputs that
// do not tell entry from exit clothoids (ResuelveClotoides settles it).
enum class TipoPlanta { Ninguno, Recta, Curva, Clote, Clots, Clot };

// "RECTA", "CURVA", "CLOTE", "CLOTS", "CLOT"; empty for Ninguno.
std::string_view TextoTipoPlanta(TipoPlanta tipo);

// The kind of one of those texts; any other text is Ninguno.
TipoPlanta TipoPlantaDeTexto(std::string_view tipo);

// One object of a plan list: in a finished list, the start point of the
// element that runs to the next object. The last object is the end point and
// has kind Ninguno. Radio 0 means a straight; Parametro 0 means no clothoid.
struct ObjetoPlanta {
  TipoPlanta tipo = TipoPlanta::Ninguno;
  double pk = 0;
  std::optional<double> x;
  std::optional<double> y;
  std::optional<double> azimut;
  double radio = 0;
  double parametro = 0;
  double longitud = 0;
  // True for the zero-length and split elements PreparaPlantaAcu adds.
  bool auxiliar = false;
};

// Element kinds of a plan whose points carry the R and A of the element that
// ends there (CLIP, ISPOL). Object i takes its kind from R and A of object
// i+1: R = 0, A = 0 a straight (R and A become 0); R != 0, A = 0 an arc;
// both non-zero an entry clothoid (R and A copied); R = 0, A != 0 an exit
// clothoid (A copied, object i keeps its own R: the arc that ends at it). The
// last object gets kind Ninguno.
std::vector<ObjetoPlanta> TiposPlantaClip(std::vector<ObjetoPlanta> lista);

// Settles every Clot into Clote or Clots from its neighbours (radius taken
// from the arc it joins). Lists of fewer than two objects are returned as
// they are. A Clot that cannot be settled stays Clot.
std::vector<ObjetoPlanta> ResuelveClotoides(std::vector<ObjetoPlanta> lista);

// Longitud of every object but the last = R(pk(i+1) - pk(i), 5).
std::vector<ObjetoPlanta> LongitudesPlanta(std::vector<ObjetoPlanta> lista);

// The list the ACU horizontal records are written from (run after
// LongitudesPlanta):
//  - every entry clothoid becomes S0, CLOTE, C, S1 and every exit clothoid
//    S0, C, CLOTS, S1: zero-length straights S0 and S1 with the clothoid's
//    azimuth and that of the object after it, a zero-length arc C with the
//    radius of the arc joined; all three at the clothoid's chainage and point;
//  - a zero-length straight with the arc's azimuth, chainage and point
//    before every arc that follows a straight or another arc;
//  - an arc of central angle f = |200·L/(π·R)| over 200 gon (more than
//    1e-9 over) is cut into k equal pieces (k = 2 up to 400 gon), each with
//    f/k <= 200; between pieces a zero-length straight carries the tangent
//    azimuth there, az + sign(R)·f·j/k brought into [0, 400). The first
//    piece keeps the arc's azimuth and point; the others have neither, and
//    start at pk + j·L/k.
// Auxiliary objects have parametro 0, longitud 0 and auxiliar set.
// An arc of radius 0 throws ErrorGeometria.
std::vector<ObjetoPlanta> PreparaPlantaAcu(std::vector<ObjetoPlanta> lista);

// An azimuth brought into [0, 400).
double NormalizaAzimut(double azimut);

// The azimuth half an angle on: azimut + angulo/2 brought into [0, 400). The
// angle carries the turning side (positive to the right).
double AzimutMedio(double angulo, double azimut);

// Central angle in gon of an arc: |200·L/(π·R)|. R = 0 throws ErrorGeometria
// naming pk.
double AnguloCentral(double longitud, double radio, double pk);

// ---------------------------------------------------------------------------
// Vertical alignment

enum class TipoAlzado { Ninguno, Vertex, Pv };

// "VERTEX", "PV"; empty for Ninguno.
std::string_view TextoTipoAlzado(TipoAlzado tipo);

// One vertex of a vertical alignment. The reader fills pk, cota (or
// pendienteDada, for a point given by the grade arriving at it) and at most
// one of the curve values; CompletaAlzado and TangentesAlzado fill the rest.
struct ObjetoAlzado {
  double pk = 0;
  double cota = 0;
  // Grade (ratio) of the stretch arriving at the point, given instead of the
  // elevation; the elevation is then derived from the point before.
  std::optional<double> pendienteDada;
  // Curve value as the design gives it; 0 or empty means no curve.
  std::optional<double> longitudDada;  // curve length itself
  std::optional<double> tangente;      // T, half the length
  std::optional<double> flecha;        // F, sagitta at the vertex
  std::optional<double> kv;            // Kv = L / (gout - gin); filled when empty

  TipoAlzado tipo = TipoAlzado::Ninguno;
  std::optional<double> pendienteIn;
  std::optional<double> pendienteOut;
  double longitud = 0;  // length of the vertical curve, never negative
  double puntoInicio = 0;
  double puntoFinal = 0;
  double puntoInicioCota = 0;
  double puntoFinalCota = 0;
};

// Grades, kinds and curve lengths (vertices 2 to Count-1, then the last):
//  - a point given by grade gets cota = R(z(i-1) + Δk·g, 5) and pendienteIn
//    = g; otherwise pendienteIn = R(Δz/Δk, 7);
//  - a point with a non-zero curve value is a Vertex: gin = R(Δz/Δk, 7),
//    gout = R(next pendienteDada, 7) or R(grade to the next point, 7),
//    pendienteOut = gout; longitud = |L| from the length, R(2T, 5),
//    R(8F/(gout-gin), 5) or R(Kv·(gout-gin), 5) (the later of these wins);
//    an empty Kv becomes R(L/(gout-gin), 5);
//  - any other inner point is a Pv;
//  - the last point is a Pv; without a given grade its pendienteIn and
//    pendienteOut are the pendienteOut of a Vertex before it, or else the
//    grade from the point before (so a straight grade after a Pv keeps its
//    slope).
// The first point is left as it is (kind Ninguno). Throws ErrorGeometria for
// a first point given by grade, two points with the same chainage, and a
// sagitta or missing Kv at a vertex whose grades are equal.
std::vector<ObjetoAlzado> CompletaAlzado(std::vector<ObjetoAlzado> lista);

// Tangent points of a completed alignment: a Vertex at P with length L has
// puntoInicio = R(P - L/2, 5), puntoFinal = R(P + L/2, 5) and their grade
// elevations; a Pv runs from its own chainage to the tangent point of the
// next object, with the next object's incoming grade; the first object is a
// point; the last runs from the previous tangent point (its own chainage
// after a Pv) to its chainage.
std::vector<ObjetoAlzado> TangentesAlzado(std::vector<ObjetoAlzado> lista);

// Elevation of the grade line at chainage pk over a list completed by
// CompletaAlzado and TangentesAlzado: on the parabola of a vertical curve, on
// the grades elsewhere; 0 outside the alignment. Returned as R(z, 5).
double CotaRasante(const std::vector<ObjetoAlzado>& lista, double pk);

// ---------------------------------------------------------------------------
// Cross-sections

// One point of a cross-section, left to right: offset negative on the left,
// 0 at the axis.
struct PuntoSeccion {
  double distancia = 0;
  double cota = 0;
  std::string codigo;
};

// Where the axis stands in a section: the 0-based index where the axis point
// goes (before the first point with a positive offset, or just after the
// first point with offset 0) and whether such a zero-offset point exists.
struct PosicionEje {
  std::size_t posicion = 0;
  bool presente = false;
};
PosicionEje BuscaPosEje(const std::vector<PuntoSeccion>& puntos);

// Elevation at the axis of a section taken by itself: that of its first
// point with offset 0; otherwise R(z(p-1) - d(p-1)·s, 5) with s = R((z(p) -
// z(p-1))/(d(p) - d(p-1)), 7) between the two points around the axis. A
// section without points, or with every point on one side of the axis,
// throws ErrorGeometria naming pk.
double CotaEjeSeccion(const std::vector<PuntoSeccion>& puntos, double pk);

// A section with its axis point A in place and every offset without sign.
struct SeccionConEje {
  std::vector<PuntoSeccion> puntos;
  std::size_t eje = 0;  // 0-based index of A
};

// Puts the axis point A (elevation cotaEje, the grade line's, offset 0, no
// code) into a section: first when every point is right of the axis, last
// when every point is left; between a zero-offset point E and its copy E'
// (E, A, E') when the section has one; otherwise between two copies of a
// point B interpolated at the axis as CotaEjeSeccion does (p-1, B, A, B,
// p). Then every offset loses its sign. Two points around the axis with the
// same offset throw ErrorGeometria naming pk.
SeccionConEje CompletaEjeSeccion(std::vector<PuntoSeccion> puntos, double cotaEje, double pk);

// One template element, walking outwards from the axis. Offsets are without
// sign; heights are relative to the axis point, rounded to 3 decimals.
struct TramoSeccion {
  // '0' level (dh = 0), '1' vertical up, '2' vertical down, '3' sloped.
  char tipo = '0';
  double pendiente = 0;  // kind '3': R(100/(dd/dh), 8) percent; else 0
  double dd = 0;         // R(offset change, 3)
  double dh = 0;         // R(height change, 3)
  double distancia = 0;  // offset of the point
  double altura = 0;     // height of the point over the axis
  std::string codigo;
};

// The outermost segment of a side written as a side slope.
struct TaludSeccion {
  // '0' heights equal, '1' offsets equal and Q higher, '2' offsets equal
  // and Q lower, '3' sloped. Q is the outer point of the segment on the
  // right side and the inner one on the left.
  char tipo = '0';
  double s = 0;          // outward slope, ratio; > 0 a cut, < 0 a fill
  double pendiente = 0;  // |R(s, 5)|·100
  std::string codigo;    // code of the outermost point of the side
};

struct LadoPlantilla {
  // The axis element (kind '0', all values 0, no code) first, then one
  // element per point outwards; without the outermost one when talud is set.
  std::vector<TramoSeccion> tramos;
  std::optional<TaludSeccion> talud;
};

struct PlantillaSeccion {
  LadoPlantilla derecho;
  LadoPlantilla izquierdo;
};

// How the side slope compares heights: relative to the axis (rounded to 3
// decimals, as the template elements) or as absolute elevations.
enum class ComparacionTalud { Alturas, Cotas };

// Template elements of both sides of a section completed by
// CompletaEjeSeccion. With taludes, the outermost segment of a side with at
// least two points besides the axis, whose offset and height changes are
// both non-zero, becomes the side slope. A section without its axis point
// (not made by CompletaEjeSeccion) gives two empty sides.
PlantillaSeccion PlantillaDeSeccion(const SeccionConEje& seccion, bool taludes, ComparacionTalud comparacion);

}  // namespace velorin
