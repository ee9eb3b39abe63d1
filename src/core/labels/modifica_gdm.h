#pragma once

// "Modificar Ángulos / Alt. Prisma": adds a constant to the horizontal or
// vertical angles or the slope distances of a GDM file, or sets the prism
// height, for every point or for one range of points.

#include <optional>
#include <string>

#include "core/shell/ficheros.h"

namespace velorin {

enum class Modificacion { kAnguloH, kAnguloV, kAlturaPrisma, kDistancia };

struct OpcionesModificacion {
  Modificacion que = Modificacion::kAnguloH;
  double valor = 0;  // the number typed (a comma read as the point)
  // "Por Nº de Punto": the range opens at the first point numbered `desde` and
  // closes after the block of the first point, at or after it, numbered
  // `hasta`. Without them ("Todos los puntos") every line is eligible.
  std::optional<double> desde;
  std::optional<double> hasta;
};

// The drop-down's choices, in order, and the caption of the value box and the
// message of an empty one for each.
struct TextosModificacion {
  Modificacion que;
  const char* eleccion;  // "Ángulo Horizontal"
  const char* caja;      // "+ Grados :"
  const char* falta;     // "Faltan Grados"
};
const TextosModificacion (&ModificacionesGdm())[4];

// The rewritten file: each eligible line of the chosen label gets its new
// value (angles: R(old, 4) + R(typed, 4) brought into 0..400 by one turn;
// distance: R(old + typed, 3); prism height: the typed value), written with
// its decimals and no blanks; every other line is copied. The count is the
// number of lines changed.
std::string ModificaGdm(LectorLineas& gdm, const OpcionesModificacion& opciones, int& registros);

}  // namespace velorin
