/*
 * Turns the settings' texts into what a port needs: a baud rate with a fallback, a device name
 * from a port number or from a "COMn" text, and the line settings taken from the configuration.
 * DispositivoDeTexto chains NumeroDePuertoCom into DispositivoDePuerto, so "com3" becomes "COM3"
 * on Windows and "/dev/ttyS2" elsewhere.
 */
#include "core/comm/puerto.h"

#include "core/shell/configuracion.h"
#include "core/shell/numeros.h"

namespace velorin::comm {

std::string AjustesLinea::Texto() const { return baudios + "," + paridad + "," + datos + "," + stop; }

int LeeBaudios(std::string_view texto) {
  const auto baudios = LeeEntero(texto);
  // Unreadable text, zero, negatives and anything above 4000000 all fall back to 9600; "115200"
  // stays as it is.
  return baudios && *baudios > 0 && *baudios <= 4000000 ? static_cast<int>(*baudios) : 9600;
}

std::string DispositivoDePuerto(int puerto) {
  if (puerto < 1)
    return {};
#ifdef _WIN32
  return "COM" + TextoEntero(puerto);
#else
  // Numbering differs: port 1 is "COM1" on Windows but "/dev/ttyS0" here.
  return "/dev/ttyS" + TextoEntero(puerto - 1);
#endif
}

int NumeroDePuertoCom(std::string_view texto) {
  if (texto.size() < 4)
    return 0;
  for (std::size_t i = 0; i < 3; ++i) {
    // Clearing bit 0x20 folds lower case onto upper case, so "com", "Com" and "COM" all match.
    const char c = static_cast<char>(texto[i] & ~0x20);
    if (c != "COM"[i])
      return 0;
  }
  const std::string_view cifras = texto.substr(3);
  // Every character after the prefix must be a digit, so "COM3a" or "COM-1" gives 0.
  for (const char c : cifras) {
    if (c < '0' || c > '9')
      return 0;
  }
  const auto numero = LeeEntero(cifras);
  return numero && *numero >= 1 && *numero <= 255 ? static_cast<int>(*numero) : 0;
}

std::string DispositivoDeTexto(std::string_view texto) {
  const int numero = NumeroDePuertoCom(texto);
  return numero > 0 ? DispositivoDePuerto(numero) : std::string(texto);
}

AjustesLinea AjustesDeConfiguracion(const Configuracion& configuracion) {
  AjustesLinea ajustes;
  // A set Dispositivo wins; an empty one falls back to the port number, and a number below 1 then
  // gives an empty device.
  ajustes.dispositivo =
      configuracion.Dispositivo.empty() ? DispositivoDePuerto(configuracion.Puerto) : configuracion.Dispositivo;
  ajustes.baudios = configuracion.Baudios;
  ajustes.paridad = configuracion.Paridad;
  ajustes.datos = configuracion.Datos;
  ajustes.stop = configuracion.Stop;
  return ajustes;
}

}  // namespace velorin::comm
