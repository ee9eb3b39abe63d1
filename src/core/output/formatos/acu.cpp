/*
 * Builds the ACU Controller text line by line: a fixed first line, then a job line from the chosen
 * name cut at its first dot and trimmed, then one LineaPunto line per base and then per record.
 */
#include "core/output/formatos/acu.h"

#include "core/acu/registros_acu.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// A number in its 16-character field; fixed-4 values never reach the
// exponent form of the number text.
std::string Campo(Fijo4 v) { return CampoNumeroAcu(v.Valor(), FormaCampoAcu::kBasica); }

// Layout: "69KI" and eight blanks, the name fitted to 5 bytes and padded to 8, X and Y in
// 16-character fields, Z as ready text so a caller can blank it, the code fitted to 10 and padded
// to 16, then the origin tag.
std::string LineaPunto(std::string_view nombre, Fijo4 x, Fijo4 y, const std::string& z, std::string_view codigo,
                       const char* origen) {
  return "69KI        " + RellenaHasta(Almacenado(nombre, 5), 8) + Campo(x) + Campo(y) + z +
         RellenaHasta(Almacenado(codigo, 10), 16) + origen;
}

}  // namespace

std::string EscribeAcu(const TrabajoGuardar& t, const OpcionesGuardar& o) {
  std::string salida;
  Linea(salida, "00EDSC V10-70       0000                211121");
  Linea(salida, LineaTrabajoAcu(Recorta(HastaPrimerPunto(o.nombre))));
  for (const RegBase& b : t.bases) {
    Linea(salida, LineaPunto(b.Nombre, b.X, b.Y, Campo(b.Z), b.Codigo, "12"));
  }
  for (const RegRes& r : t.registros) {
    // With soloXY the Z field becomes 16 blanks, so the code and tag stay in their columns; base
    // lines always keep Z.
    Linea(salida, LineaPunto(r.Punto, r.X, r.Y, o.soloXY ? std::string(16, ' ') : Campo(r.Z), r.Codigo, "11"));
  }
  return salida;
}

}  // namespace velorin
