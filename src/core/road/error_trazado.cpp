/*
 * Builds the message of a road conversion error from file, line and reason, and formats chainages
 * for such messages.
 */
#include "core/road/error_trazado.h"

#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {

ErrorTrazado::ErrorTrazado(std::string fichero, int linea, std::string motivo)
    : Error(MensajeErrorEn(fichero, linea, motivo)),
      fichero_(std::move(fichero)),
      linea_(linea),
      motivo_(std::move(motivo)) {}

std::string MensajeErrorEn(std::string_view fichero, int linea, std::string_view motivo) {
  std::string m = "Error en ";
  m += fichero;
  // A line of 0 or below leaves ", línea n" out of the message.
  if (linea > 0) {
    m += ", línea ";
    m += TextoEntero(linea);
  }
  m += ": ";
  m += motivo;
  return m;
}

std::string TextoPkMensaje(std::string_view pk) {
  try {
    return FormatoNum(pk, 3, 0);
  } catch (const ErrorNumero&) {
    // A chainage FormatoNum rejects is shown trimmed, quoted and converted from CP1252 to UTF-8.
    return Cp1252AUtf8(Cita(Recorta(pk)));  // not a number: as it stands
  }
}

}  // namespace velorin
