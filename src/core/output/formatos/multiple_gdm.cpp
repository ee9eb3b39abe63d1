/*
 * Writes a "50=" line with the name as given, then, for each record, one label line per chosen
 * column in the chosen order; the station column gives no line, and the first record is skipped
 * when it is an empty station.
 */
#include "core/output/formatos/multiple_gdm.h"

namespace velorin {
namespace {

// Each label is a fixed number, "=", then the value: texts without blanks (the code too, unlike
// Area's fitted code) and numbers trimmed to 3 or 4 decimals.
std::string LineaEtiqueta(const RegRes& r, ColumnaMultiple c) {
  switch (c) {
    case ColumnaMultiple::kPunto:
      return "5=" + SinBlancos(r.Punto);
    case ColumnaMultiple::kCodigo:
      return "4=" + SinBlancos(r.Codigo);
    case ColumnaMultiple::kX:
      return "38=" + NumRecortado(r.X, 3);
    case ColumnaMultiple::kY:
      return "37=" + NumRecortado(r.Y, 3);
    case ColumnaMultiple::kZ:
      return "39=" + NumRecortado(r.Z, 3);
    case ColumnaMultiple::kAngH:
      return "7=" + NumRecortado(r.AngH, 4);
    case ColumnaMultiple::kAngV:
      return "8=" + NumRecortado(r.AngV, 4);
    case ColumnaMultiple::kDistG:
      return "9=" + NumRecortado(r.DistG, 3);
    case ColumnaMultiple::kDistRedu:
      return "10=" + NumRecortado(r.DistRedu, 3);
    case ColumnaMultiple::kAlturaP:
      return "6=" + NumRecortado(r.AlturaP, 3);
    case ColumnaMultiple::kAlturaI:
      return "3=" + NumRecortado(r.AlturaI, 3);
    case ColumnaMultiple::kEstacion:
      break;  // not offered by this format
  }
  return {};
}

// Point must read as 0 through LeeNumero and the raw HZ, V and DG must all be exactly zero.
bool EsEstacionVaciaInicial(const RegRes& r) {
  return LeeNumero(r.Punto) == 0 && r.AngH.Crudo() == 0 && r.AngV.Crudo() == 0 && r.DistG.Crudo() == 0;
}

}  // namespace

std::string EscribeMultipleGdm(const TrabajoGuardar& t, const OpcionesGuardar& o) {
  std::string salida;
  Linea(salida, "50=" + o.nombre);
  for (std::size_t k = 0; k < t.registros.size(); ++k) {
    const RegRes& r = t.registros[k];
    // Only the first record is tested, so a later record of the same kind is still written.
    if (k == 0 && EsEstacionVaciaInicial(r)) {
      continue;
    }
    for (ColumnaMultiple c : o.columnas) {
      // Filtered here because LineaEtiqueta gives an empty text for the station column, which
      // would otherwise become an empty line.
      if (c != ColumnaMultiple::kEstacion) {
        Linea(salida, LineaEtiqueta(r, c));
      }
    }
  }
  return salida;
}

}  // namespace velorin
