#pragma once

// The GDM road-line file set: up to seven label files that together describe
// one axis (plan, profile, templates, template assignments and
// superelevation per side). Each line is a label, "=", its value and CR LF;
// nothing else is written. The writers fill label files in memory, so that a
// run can put all its files in place only once every one is complete.

#include <string>
#include <string_view>
#include <vector>

#include "core/road/modelo.h"

namespace velorin {

// The files of the set, by the number after "#" in their names.
enum class FicheroGdm {
  kPlanta = 1,
  kAlzado = 2,
  kPlantillas = 3,
  kAsignacionDerecha = 4,
  kAsignacionIzquierda = 5,
  kPeralteDerecho = 6,
  kPeralteIzquierdo = 7,
};

// The name of a file of the set: the chosen path with its file name cut
// before its first "." (never a folder's) and "#n" appended:
// "obra.2024/eje.v1.txt" gives "obra.2024/eje#1".
std::string NombreGdm(std::string_view ruta, FicheroGdm fichero);

// The lines of one label file, in memory.
class SalidaGdm {
 public:
  void Pon(std::string_view etiqueta, std::string_view valor);
  const std::string& Texto() const { return texto_; }

 private:
  std::string texto_;
};

// A plan point: "80=" chainage, "37=" Y, "38=" X.
void PonPuntoGdm(SalidaGdm& salida, std::string_view pk, std::string_view y, std::string_view x);

// Options of the plan writer for a printed listing. Off: a point less than
// 0.01 on from the last point written is left out. On ("Procesar Pk's
// repetidos"): every point is written, and a point that closes an arc of
// length 0 is written 0.001 further on.
struct OpcionesPlantaGdm {
  bool PksRepetidos = false;
};

// The plan of a CLIP-convention list (R, A and length of the element ending
// at each point): each point as "80=", "37=", "38=", with the line of the
// element that ends there before it ("81=" the signed parameter of a
// clothoid, "64=" the radius of an arc, nothing for a straight). A clothoid
// takes the sign of its own radius, or of the last radius when it closes on a
// straight; the parameter's own sign is not used. After the last point a
// closing point 0.001 further on in chainage, Y and X. Returns the number of
// input points written.
int EscribePlantaGdm(const PlantaLeida& planta, const OpcionesPlantaGdm& opciones, SalidaGdm& salida);

// The profile: from a point list (elevation or grade per point, and the
// curve value of each vertex), each vertex with a curve as its entry tangent
// point, "44=" its entry grade, "84=0" and its exit tangent point; from a
// vertical listing, the tangent points the listing gives. Returns the number
// of input points written. Throws ErrorTrazado when a grade or a curve
// length would divide by zero.
int EscribeAlzadoGdm(const AlzadoLeido& alzado, SalidaGdm& salida);

// The superelevation files: per row, "80=" and "44=" of each side. Returns
// the number of rows.
int EscribePeraltesGdm(const PeraltesLeidos& peraltes, SalidaGdm& derecho, SalidaGdm& izquierdo);

// The templates and their assignments: two templates per section with points
// (right "SD01" with odd numbers, left "SI01"), heights over the axis point.
// The axis is the first point at offset 0; a section without one takes the
// elevation at the axis interpolated between the points either side of it
// (ErrorTrazado when all its points lie on one side). Returns the number of
// header and point lines read.
int EscribeSeccionesGdm(const SeccionesLeidas& secciones, SalidaGdm& plantillas, SalidaGdm& derecha,
                        SalidaGdm& izquierda);

// Writers for finished lists, used by converters that build the model.
// A finished plan list: "RECTA" writes its point, "CURVA" its point and
// "64=" its radius, a clothoid ("CLOT", "CLOTE", "CLOTS") its point and "81="
// its parameter; the end point (any other kind) writes nothing. Values as
// they stand.
void GuardaPlantaGDM(const std::vector<Planta>& planta, SalidaGdm& salida);

// A profile whose points come in entry/exit pairs: each point as
// TextoCorto(chainage, 3) and TextoCorto(elevation, 3); a point with a Kv is
// followed by "84=0" and the next point, which is then skipped.
void GuardaAlzadoGDMKv(const std::vector<Alzado>& alzado, SalidaGdm& salida);

// One section whose axis point stands at `eje` (counted from 1): the right
// template (points `eje` to the last) and then the left one (`eje` down to
// the first), each raising `numero` first; offsets without sign and heights
// over the axis point with three decimals, "4=" empty.
void GuardaSeccionGDM(const std::vector<PtoSeccion>& seccion, std::size_t eje, std::string_view pk, int& numero,
                      SalidaGdm& plantillas, SalidaGdm& derecha, SalidaGdm& izquierda);

}  // namespace velorin
