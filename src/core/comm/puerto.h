#pragma once

// The serial port as the transfers see it: a small interface that the
// desktop program and velorin-cli implement with Qt's serial port, and the
// tests with a fake. Received bytes and a lost line are pushed to a
// ReceptorPuerto as they happen; time comes from a Temporizador.

#include <optional>
#include <string>
#include <string_view>

#include "core/comm/dialogos.h"

namespace velorin {
struct Configuracion;
}

namespace velorin::comm {

// A serial device and its line settings, as texts as the settings keep them
// ("9600", "n", "8", "1"): the port refuses what it cannot set.
struct AjustesLinea {
  std::string dispositivo;  // "/dev/ttyS0", "/dev/ttyUSB0", "COM3" (UTF-8)
  std::string baudios = "9600";
  std::string paridad = "n";
  std::string datos = "8";
  std::string stop = "1";

  // "9600,n,8,1"
  std::string Texto() const;
};

// The baud rate of a settings text; 9600 when it is not a whole number
// above 0 (the port itself refuses what it cannot set).
int LeeBaudios(std::string_view texto);

// The device of port number n on this system: "COMn" on Windows,
// "/dev/ttyS(n-1)" elsewhere. Empty for n < 1.
std::string DispositivoDePuerto(int puerto);

// The port number of a text "COMn" (any case; n from 1), or 0.
int NumeroDePuertoCom(std::string_view texto);

// A device named by the user: "COMn" is port n; anything else is a device
// path as it stands.
std::string DispositivoDeTexto(std::string_view texto);

// The line of the settings: [Comunicacion] Dispositivo when set, else the
// port number's device.
AjustesLinea AjustesDeConfiguracion(const Configuracion& configuracion);

class ReceptorPuerto {
 public:
  virtual ~ReceptorPuerto() = default;
  virtual void AlRecibir(std::string_view bytes) = 0;
  // A read or write error, or a hang-up.
  virtual void AlPerderLinea(const std::string& motivo) = 0;
};

class Puerto {
 public:
  virtual ~Puerto() = default;
  // Opens the device with the line settings and throws away pending input.
  // Throws Error("El puerto no puede abrirse") when the port is missing, held
  // by another program or refuses the settings.
  virtual void Abre(const AjustesLinea& ajustes, ReceptorPuerto& receptor) = 0;
  // Hands bytes to the port; a failure is reported through AlPerderLinea.
  virtual void Escribe(std::string_view bytes) = 0;
  // Lets pending output drain, then closes. Never throws.
  virtual void Cierra() = 0;
};

class Temporizador {
 public:
  virtual ~Temporizador() = default;
  // Now, on a monotonic clock.
  virtual Ms Ahora() const = 0;
  // Call back (Transferencia::Vence) at `cuando`, replacing any earlier
  // request; none cancels it.
  virtual void Programa(std::optional<Ms> cuando) = 0;
};

}  // namespace velorin::comm
