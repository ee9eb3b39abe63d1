#pragma once

// A transfer over a real port: the driver of core/comm/transferencia.h with
// Qt's serial port and timer. The port may be given instead (tests give a
// scripted one).

#include <memory>

#include "core/comm/transferencia.h"
#include "serie/temporizador_qt.h"

namespace velorin::serie {

class TransferenciaQt {
 public:
  // With `puerto` null, a QSerialPort.
  explicit TransferenciaQt(comm::AvisosTransferencia& avisos, std::unique_ptr<comm::Puerto> puerto = nullptr);
  ~TransferenciaQt();

  bool Ejecuta(std::unique_ptr<comm::Operacion> operacion, const comm::AjustesLinea& linea) {
    return transferencia_->Ejecuta(std::move(operacion), linea);
  }
  void Cancela() { transferencia_->Cancela(); }
  bool Ocupada() const { return transferencia_->Ocupada(); }
  bool Cancelable() const { return transferencia_->Cancelable(); }
  bool RecibioDatos() const { return transferencia_->RecibioDatos(); }
  comm::Temporizador& Reloj() { return temporizador_; }

 private:
  std::unique_ptr<comm::Puerto> puerto_;
  TemporizadorQt temporizador_;
  std::unique_ptr<comm::Transferencia> transferencia_;
};

}  // namespace velorin::serie
