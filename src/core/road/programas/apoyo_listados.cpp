/*
 * Shared helpers for the listing readers. They check that a field is a number and report the
 * reader's current line when it is not, add 0.001 to a value kept as text to write the point that
 * closes a GDM plan, and pack a filled SalidaGdm into an ArchivoGdm.
 */
#include "core/road/programas/apoyo_listados.h"

#include "core/road/error_trazado.h"
#include "core/shell/numeros.h"

namespace velorin {

// Returns the caller's own string, so a valid field is passed on without a copy.
const std::string& NumeroListado(const LectorLineas& lector, const std::string& texto, std::string_view que) {
  if (!EsNumeroDecimal(texto)) {
    throw ErrorTrazado(lector.Ruta(), lector.NumeroLinea(), std::string(que) + " no es un número: \"" + texto + "\"");
  }
  return texto;
}

// Parses, adds 0.001, then formats with TextoCorto and adds the leading zero with ConCeroDelante.
std::string MasUnMilimetro(std::string_view texto) { return ConCeroDelante(TextoCorto(LeeNumero(texto) + 0.001)); }

void PonCierreGdm(SalidaGdm& salida, std::string_view pk, std::string_view y, std::string_view x) {
  PonPuntoGdm(salida, MasUnMilimetro(pk), MasUnMilimetro(y), MasUnMilimetro(x));
}

ArchivoGdm ArchivoDe(std::string ruta, const SalidaGdm& salida, int registros) {
  return {std::move(ruta), salida.Texto(), registros};
}

}  // namespace velorin
