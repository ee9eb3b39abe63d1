/*
 * One line per record: its position counted from 1, padded to five digits, the code's first five
 * stored bytes, the point right-aligned in 12, and X, Y, Z with three decimals in 16-character
 * fields; "END" closes the file.
 */
#include "core/output/formatos/m5_zeiss.h"

#include "core/shell/texto.h"

namespace velorin {

std::string EscribeM5Zeiss(const TrabajoGuardar& t, const OpcionesGuardar&) {
  std::string salida;
  long long k = 0;
  for (const RegRes& r : t.registros) {
    const std::string numero = TextoEntero(++k);
    // Record 7 gives "00007"; a number of six or more digits is kept whole.
    const std::string adr = std::string(numero.size() < 5 ? 5 - numero.size() : 0, '0') + numero;
    Linea(salida, "For M5|Adr " + adr + "|PI1           " + Almacenado(r.Codigo, 10).substr(0, 5) +
                      Derecha(r.Punto, 12) + "|X" + FormatoNum(r.X, 3, 16) + " m   |Y" + FormatoNum(r.Y, 3, 16) +
                      " m   |Z" + FormatoNum(r.Z, 3, 16) + " m   | ");
  }
  Linea(salida, "END");
  return salida;
}

}  // namespace velorin
