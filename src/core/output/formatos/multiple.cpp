/*
 * Each record line is one blank followed by the columns of o.columnas in their chosen order, each
 * from Columna at its own fixed width and decimals, with the separator only between columns; an
 * empty column list leaves a line holding only the blank.
 */
#include "core/output/formatos/multiple.h"

namespace velorin {
namespace {

// Widths differ by column (X 11, Y 12), so a column lines up across records but not with another
// format's layout.
std::string Columna(const RegRes& r, ColumnaMultiple c) {
  switch (c) {
    case ColumnaMultiple::kPunto:
      return Derecha(r.Punto, 6);
    case ColumnaMultiple::kX:
      return FormatoNum(r.X, 3, 11);
    case ColumnaMultiple::kY:
      return FormatoNum(r.Y, 3, 12);
    case ColumnaMultiple::kZ:
      return FormatoNum(r.Z, 3, 11);
    case ColumnaMultiple::kCodigo:
      return Derecha(r.Codigo, 11);
    case ColumnaMultiple::kAngH:
      return FormatoNum(r.AngH, 4, 9);
    case ColumnaMultiple::kAngV:
      return FormatoNum(r.AngV, 4, 9);
    case ColumnaMultiple::kDistG:
      return FormatoNum(r.DistG, 3, 9);
    case ColumnaMultiple::kDistRedu:
      return FormatoNum(r.DistRedu, 3, 9);
    case ColumnaMultiple::kAlturaP:
      return FormatoNum(r.AlturaP, 3, 6);
    case ColumnaMultiple::kAlturaI:
      return FormatoNum(r.AlturaI, 3, 9);
    case ColumnaMultiple::kEstacion:
      return Derecha(r.Estacion, 6);
  }
  // Reached only for a value outside the listed cases; it gives an empty column while the
  // separators around it are still written.
  return {};
}

}  // namespace

std::string EscribeMultiple(const TrabajoGuardar& t, const OpcionesGuardar& o) {
  std::string salida;
  for (const RegRes& r : t.registros) {
    // With point and X chosen and ",", a line is " ", the point right-aligned in 6, ",", then X in
    // 11 characters.
    std::string l = " ";
    for (std::size_t i = 0; i < o.columnas.size(); ++i) {
      if (i > 0) {
        l += o.separador;
      }
      l += Columna(r, o.columnas[i]);
    }
    Linea(salida, l);
  }
  return salida;
}

}  // namespace velorin
