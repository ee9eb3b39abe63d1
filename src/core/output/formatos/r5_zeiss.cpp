#include "core/output/formatos/r5_zeiss.h"

#include <cmath>

#include "core/shell/error.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// The point number read as a number and rounded half to even to a whole
// number; its text's last four characters, zeros put in front of a shorter
// one (7 gives 0007, 12345 gives 2345).
std::string CuatroCifras(std::string_view punto) {
  const double v = Redondea(LeeNumero(punto), 0);
  // Every whole double of this magnitude fits in 64 bits.
  if (!(std::fabs(v) < 9.2e18)) {
    throw ErrorNumero("El número de punto «" + Cp1252AUtf8(Recorta(punto)) + "» no cabe en un entero");
  }
  std::string texto = TextoEntero(static_cast<long long>(v));
  if (texto.size() > 4) {
    texto.erase(0, texto.size() - 4);
  }
  return std::string(4 - texto.size(), '0') + texto;
}

}  // namespace

std::string EscribeR5Zeiss(const TrabajoGuardar& t, const OpcionesGuardar&) {
  std::string salida;
  for (const RegRes& r : t.registros) {
    Linea(salida, "For R5|Adr    1|KR    " + CuatroCifras(r.Punto) + "|X" + FormatoNum(r.X, 3, 13) + " m   |Y" +
                      FormatoNum(r.Y, 3, 13) + " m   |Z" + FormatoNum(r.Z, 3, 13) + " m   |");
  }
  Linea(salida, "END");
  return salida;
}

}  // namespace velorin
