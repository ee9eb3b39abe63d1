/*
 * Builds each listing line by joining fixed-width pieces: the point right-aligned in five
 * characters, numbers from FormatoNum with set decimals and width, and text fields from CampoFijo.
 * The columns therefore line up under the matching headers. The bases line ends with its trimmed
 * code.
 */
#include "core/output/listados.h"

#include <algorithm>

#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

std::string Num(Fijo4 v, int decimales, int ancho) { return FormatoNum(v, decimales, ancho); }

std::string PuntoAlineado(const std::string& punto) { return AlineaDer(punto, 5); }

}  // namespace

std::string LineaCoordenadas(const RegRes& r) {
  return PuntoAlineado(r.Punto) + Num(r.X, 3, 12) + Num(r.Y, 3, 13) + Num(r.Z, 3, 10) + "  " + CampoFijo(r.Codigo, 10) +
         "  " + CampoFijo(r.Estacion, 5);
}

std::string LineaAngulos(const RegRes& r) {
  return PuntoAlineado(r.Punto) + Num(r.AngH, 4, 10) + Num(r.AngV, 4, 10) + Num(r.DistG, 3, 10) +
         Num(r.DistRedu, 3, 10) + Num(r.AlturaP, 3, 7) + Num(r.AlturaI, 3, 7) + "  " + CampoFijo(r.Codigo, 10) + "  " +
         CampoFijo(r.Estacion, 5);
}

std::string LineaBases(const RegBase& r) {
  return CampoFijo(r.Nombre, 5) + " " + Num(r.X, 3, 12) + Num(r.Y, 3, 13) + Num(r.Z, 3, 10) + "  " + Recorta(r.Codigo);
}

// Example: 50 records with 20 visible give 31, so the last window shows records 31..50. Ten
// records with 20 visible give 1.
int UltimaPosicion(int registros, int visibles) { return std::max(1, registros - visibles + 1); }

}  // namespace velorin
