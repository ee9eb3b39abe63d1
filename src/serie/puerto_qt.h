#pragma once

// The serial port of the transfers on Qt's QSerialPort, driven by the event
// loop: bytes are handed on as `readyRead` brings them, and errors of the
// line (a read or write error, a hang-up) as they are reported.

#include <QObject>
#include <QSerialPort>

#include "core/comm/puerto.h"

namespace velorin::serie {

class PuertoQt : public QObject, public comm::Puerto {
  Q_OBJECT

 public:
  explicit PuertoQt(QObject* padre = nullptr);
  ~PuertoQt() override;

  void Abre(const comm::AjustesLinea& ajustes, comm::ReceptorPuerto& receptor) override;
  void Escribe(std::string_view bytes) override;
  void Cierra() override;

 private:
  void AlLeer();
  void AlFallar(QSerialPort::SerialPortError error);

  QSerialPort puerto_;
  comm::ReceptorPuerto* receptor_ = nullptr;
  int baudios_ = 9600;
};

// Applies the line settings to a port; false when the port refuses one of
// them (or the text is not a setting at all).
bool AplicaAjustes(QSerialPort& puerto, const comm::AjustesLinea& ajustes);

}  // namespace velorin::serie
