/*
 * Puts the core transfer together with a Qt timer and either the given port or a new QSerialPort.
 */
#include "serie/transferencia_qt.h"

#include "serie/puerto_qt.h"

namespace velorin::serie {

TransferenciaQt::TransferenciaQt(comm::AvisosTransferencia& avisos, std::unique_ptr<comm::Puerto> puerto)
    : puerto_(puerto ? std::move(puerto) : std::make_unique<PuertoQt>()), temporizador_([this] {
        if (transferencia_)
          transferencia_->Vence();
      }) {
  transferencia_ = std::make_unique<comm::Transferencia>(*puerto_, temporizador_, avisos);
}

TransferenciaQt::~TransferenciaQt() = default;

}  // namespace velorin::serie
