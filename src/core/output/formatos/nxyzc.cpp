/*
 * Builds the "nxyzc" text: bases first, then result records, each line made by LineaNxyz from
 * name, X, Y, Z and code joined by the chosen separator.
 */
#include "core/output/formatos/nxyzc.h"

namespace velorin {
std::string LineaNxyz(std::string_view nombre, Fijo4 x, Fijo4 y, Fijo4 z, char s, std::string_view codigo) {
  std::string l = Derecha(nombre, 5);
  l += s;
  l += FormatoNum(x, 3, 12);
  l += s;
  l += FormatoNum(y, 3, 13);
  l += s;
  l += FormatoNum(z, 3, 10);
  l += s;
  l += codigo;
  return l;
}

std::string LineaBaseNxyzc(const RegBase& b, char s) {
  return LineaNxyz(b.Nombre, b.X, b.Y, b.Z, s, Almacenado(b.Codigo, 10));
}

std::string EscribeNxyzc(const TrabajoGuardar& t, const OpcionesGuardar& o) {
  std::string salida;
  // kPuntos skips the bases and kEstaciones skips the points below, so kEstYPtos writes both.
  if (o.tipo != TipoGuardar::kPuntos) {
    for (const RegBase& b : t.bases) {
      Linea(salida, LineaBaseNxyzc(b, o.separador));
    }
  }
  if (o.tipo != TipoGuardar::kEstaciones) {
    for (const RegRes& r : t.registros) {
      // Point lines put two blanks before their 10-character code; base lines (LineaBaseNxyzc) put
      // none.
      Linea(salida, LineaNxyz(r.Punto, r.X, r.Y, r.Z, o.separador, "  " + Almacenado(r.Codigo, 10)));
    }
  }
  return salida;
}

}  // namespace velorin
