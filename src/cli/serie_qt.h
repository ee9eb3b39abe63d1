#pragma once

// The serial service of the velorin-cli executable: Qt's serial port and
// event loop (not in velorin_cli_lib, which stays free of Qt).

#include "cli/serie.h"

namespace velorin::cli {

class ServicioSerieQt : public ServicioSerie {
 public:
  void Ejecuta(std::unique_ptr<comm::Operacion> operacion, const comm::AjustesLinea& linea,
               comm::AvisosTransferencia& avisos, std::optional<comm::Ms> esperaPrimerByte) override;
  int Emula(const comm::AjustesSimulado& ajustes, const comm::AjustesLinea& linea, bool pseudoterminal, bool unaVez,
            std::ostream& salida, std::ostream& errores) override;
};

}  // namespace velorin::cli
