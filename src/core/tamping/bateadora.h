#pragma once

// The correction file of a railway track tamping machine: rail points
// measured in the field against the track design given as CLIP files (plan
// "*PLT1", profile "*ALZ1" and a superelevation list). For every point the
// export finds its offset from the axis and the design elevation, radius and
// superelevation at the chainage its code carries, and writes one line of 16
// tab-separated fields with the corrections in whole millimetres.
//
// Angles are gon (400 to the circle, azimuths clockwise from grid north),
// distances metres. Where the design gives no value at a point (outside the
// profile, off the plan, a step that cannot be taken) the field stays empty
// and the point is counted, never written as a made-up correction.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/road/modelo.h"
#include "core/shell/ficheros.h"

namespace velorin {

// One measured rail point.
struct PtoImportado_Bateadora {
  double NPto = 0;
  double X = 0;
  double Y = 0;
  double Z = 0;
  std::string Codigo;
  double Pk = 0;  // from the code (PkDeCodigo)
  int Linea = 0;
};

// One plan element, from its start point to its end point. Tipo "RECTA",
// "CUR" (circular arc) or "CLOT" (clothoid). A radius is signed (positive
// turning right); 0 stands for a straight.
struct Planta_Bateadora {
  std::string Tipo;
  double PkIni = 0;
  double PkFin = 0;
  double Xini = 0;
  double Yini = 0;
  double Xfin = 0;
  double Yfin = 0;
  double Azimut = 0;        // tangent at the start
  double AzimutSalida = 0;  // tangent at the end
  double Radio = 0;         // of the arc, or of the arc a clothoid joins
  double RadioIni = 0;
  double RadioFin = 0;
  double Parametro = 0;  // clothoid A
  double Longitud = 0;
};

// One stretch of the vertical alignment: "PV" a straight grade, "VT" a
// parabolic vertical curve. Grades are ratios.
struct Alzado_Bateadora {
  std::string Tipo;
  double PKVtx = 0;
  double CotaVtx = 0;
  char CodigoCLIP1 = 'C';  // 'C' elevation, 'P' grade given
  char CodigoCLIP2 = 0;    // 'T', 'F', 'R', another letter (a length) or 0
  double PendienteIni = 0;
  double PendienteFin = 0;
  double Tangente = 0;
  double Flecha = 0;
  double KV = 0;
  double Longitud = 0;
  double PkIni = 0;
  double PkFin = 0;
  double Cota = 0;     // at PkIni
  double CotaFin = 0;  // at PkFin
  int Linea = 0;
};

// One superelevation stretch; values are the file's multiplied by 1000.
struct Peraltes_Bateadora {
  double PkInicio = 0;
  double PkFin = 0;
  double PeralteIni = 0;
  double PeralteFin = 0;
};

// ---------------------------------------------------------------------------
// Reading. Every reader throws ErrorTrazado naming the file (and the line) of
// an input it cannot read: nothing is written from half a design.

// The chainage a point code carries: its characters other than ".", "p",
// "s", "-", "i" and "d" (lower case) joined and read as a number, so
// "ps1.250-d" and "1.250-i" both give 1250.
double PkDeCodigo(std::string_view codigo);
// A code beginning with "ps": radius and superelevation wanted.
bool EsPuntoPs(std::string_view codigo);
// A code holding "-i" in any case: a point of the left rail.
bool EsCarrilIzquierdo(std::string_view codigo);

// Points: one per non-blank line, "number X Y Z code" split at blanks,
// commas and tabs.
std::vector<PtoImportado_Bateadora> LeePuntosBat(LectorLineas& lector);
std::vector<PtoImportado_Bateadora> LeePuntosBat(const std::string& ruta);

// The plan elements of a plan read by LeePlantaClip: each point closes the
// element that ends at it (R = 0 and A = 0 "RECTA"; R alone "CUR"; R and A an
// entry "CLOT" from radius 0 to R; A alone an exit "CLOT" from the radius of
// the element before to 0) and starts where the one before ended. A plan
// needs two points.
std::vector<Planta_Bateadora> LeePlantaBat(const PlantaLeida& planta);
std::vector<Planta_Bateadora> LeePlantaBat(const std::string& ruta);

// The stretches of a profile read by LeeAlzadoClip, completed: grades and
// elevations of points given by grade, vertical curves ("VT") with their
// tangent points, straight grades ("PV") running on to the next stretch and
// filling every gap, so the stretches cover the profile end to end. A curve
// length is never negative and Kv carries the sign of the grade change.
std::vector<Alzado_Bateadora> LeeAlzadoBat(const AlzadoLeido& alzado);
std::vector<Alzado_Bateadora> LeeAlzadoBat(const std::string& ruta);

// Superelevation: every line "chainage value" (split at blanks, commas and
// tabs; a line beginning with "*" is a header) closes the stretch before and,
// but the last, opens the next.
std::vector<Peraltes_Bateadora> LeePeraltesBat(LectorLineas& lector);
std::vector<Peraltes_Bateadora> LeePeraltesBat(const std::string& ruta);

// ---------------------------------------------------------------------------
// Geometry. Every look-up takes the first element whose range holds the
// chainage, bounds included; nothing when none does.

// Azimuth from one point to another, in [0, 400); the four cardinal
// directions exact.
double AzimutDosPuntos(double x1, double y1, double x2, double y2);
// The angle between two azimuths, in [0, 200].
double AnguloEntreAzimutes(double a, double b);

std::optional<double> CotaEnPk(const std::vector<Alzado_Bateadora>& alzado, double pk);
// Superelevation as stored (the file's value times 1000).
std::optional<double> PeralteEnPk(const std::vector<Peraltes_Bateadora>& peraltes, double pk);
// On a clothoid the curvature (1/R) runs linearly from one end to the other;
// a straight is 0.
std::optional<double> RadioEnPk(const std::vector<Planta_Bateadora>& planta, double pk);

struct Proyeccion {
  double Pk = 0;
  double X = 0;
  double Y = 0;
  double Desplazamiento = 0;  // positive right of increasing chainage
};

// The point against the plan: of the elements whose foot point falls within
// them, the one nearest the point.
std::optional<Proyeccion> ProyectaPunto(const std::vector<Planta_Bateadora>& planta, double x, double y);
// The candidate of one element, for tests and the search above.
std::optional<Proyeccion> ProyectaEnElemento(const Planta_Bateadora& elemento, double x, double y);

// ---------------------------------------------------------------------------
// The export.

struct DisenoBateadora {
  std::vector<Planta_Bateadora> planta;
  std::vector<Alzado_Bateadora> alzado;
  std::vector<Peraltes_Bateadora> peraltes;
};

// The nominal rail offsets ("Dist. Eje Izquierda :", "Dist. Eje Derecha :").
struct DistanciasEje {
  double izquierda = -1.266;
  double derecha = 1.266;
};

struct LineaBateadora {
  std::string texto;       // 16 fields, 15 tabs, no line end
  bool sinDiseno = false;  // a field the point needs was left empty
};

LineaBateadora LineaDePunto(const PtoImportado_Bateadora& punto, const DisenoBateadora& diseno,
                            const DistanciasEje& distancias);

struct EntradasBateadora {
  std::string puntos;
  std::string planta;
  std::string alzado;
  std::string peraltes;
};

struct ResultadoBateadora {
  int puntos = 0;
  int sinDiseno = 0;
};

// Called after each point with its 1-based index and the number of points.
using AvanceBateadora = std::function<void(int, int)>;

// Reads the four inputs, then writes the correction file whole to `salida`
// (nothing is written when an input cannot be read).
ResultadoBateadora ExportaBateadora(const EntradasBateadora& entradas, const DistanciasEje& distancias,
                                    const std::string& salida, const AvanceBateadora& avance = {});

// "Fichero Generado", and on a second line "Puntos sin diseño: n" when some
// point lacked a design value (UTF-8; lines joined by `salto`).
std::string MensajeFinBateadora(const ResultadoBateadora& resultado, std::string_view salto);

}  // namespace velorin
