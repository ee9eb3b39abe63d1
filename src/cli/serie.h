#pragma once

// The serial line of velorin-cli's transfer commands. velorin_cli_lib holds
// the commands and stays free of Qt; the executable gives them a
// ServicioSerie that runs the transfers and the emulator on Qt's serial port
// and event loop (cli/serie_qt.cpp).

#include <memory>
#include <optional>
#include <ostream>

#include "core/comm/instrumento_simulado.h"
#include "core/comm/transferencia.h"

namespace velorin::cli {

class ServicioSerie {
 public:
  virtual ~ServicioSerie() = default;
  // Runs the operation over the line until it ends. With `esperaPrimerByte`,
  // "Cancelar" when no byte has come by then; Ctrl+C is "Cancelar".
  virtual void Ejecuta(std::unique_ptr<comm::Operacion> operacion, const comm::AjustesLinea& linea,
                       comm::AvisosTransferencia& avisos, std::optional<comm::Ms> esperaPrimerByte) = 0;
  // Runs the simulated instrument on `linea` or, with `pseudoterminal`, on a
  // new pseudo-terminal whose path goes to `salida` first. Each dialogue is
  // logged on `errores`. Returns the exit code.
  virtual int Emula(const comm::AjustesSimulado& ajustes, const comm::AjustesLinea& linea, bool pseudoterminal,
                    bool unaVez, std::ostream& salida, std::ostream& errores) = 0;
};

// The service the transfer commands use; none until the executable sets it.
void UsaServicioSerie(ServicioSerie* servicio);
ServicioSerie* ServicioSerieActual();

}  // namespace velorin::cli
