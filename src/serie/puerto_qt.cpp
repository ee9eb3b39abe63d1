/*
 * Implements the port over QSerialPort. Abre closes any earlier line, opens the device, applies
 * the line settings through AplicaAjustes and only then stores the receiver. After that, readyRead
 * passes every batch of bytes to the receiver, and read, write or resource errors report the line
 * lost once. Cierra drops the receiver and waits for queued output for a time based on the baud
 * rate before closing.
 */
#include "serie/puerto_qt.h"

#include <QByteArray>
#include <QFileInfo>

#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin::serie {

// Returns false at the first setting that is out of range or refused by the port: baud 1 to
// 4000000, parity n, e or o in either case, 5 to 8 data bits, and 1, 1.5 (or 1,5) or 2 stop bits;
// flow control is always turned off.
bool AplicaAjustes(QSerialPort& puerto, const comm::AjustesLinea& ajustes) {
  const auto baudios = LeeEntero(ajustes.baudios);
  if (!baudios || *baudios <= 0 || *baudios > 4000000 || !puerto.setBaudRate(static_cast<qint32>(*baudios))) {
    return false;
  }
  const std::string paridad = Recorta(ajustes.paridad);
  QSerialPort::Parity modo = QSerialPort::NoParity;
  if (paridad == "e" || paridad == "E") {
    modo = QSerialPort::EvenParity;
  } else if (paridad == "o" || paridad == "O") {
    modo = QSerialPort::OddParity;
  } else if (paridad != "n" && paridad != "N") {
    return false;
  }
  if (!puerto.setParity(modo))
    return false;
  const auto datos = LeeEntero(ajustes.datos);
  if (!datos || *datos < 5 || *datos > 8)
    return false;
  if (!puerto.setDataBits(static_cast<QSerialPort::DataBits>(*datos)))
    return false;
  const std::string stop = Recorta(ajustes.stop);
  QSerialPort::StopBits bitsStop = QSerialPort::OneStop;
  if (stop == "2") {
    bitsStop = QSerialPort::TwoStop;
  } else if (stop == "1.5" || stop == "1,5") {
    bitsStop = QSerialPort::OneAndHalfStop;
  } else if (stop != "1") {
    return false;
  }
  if (!puerto.setStopBits(bitsStop))
    return false;
  return puerto.setFlowControl(QSerialPort::NoFlowControl);
}

PuertoQt::PuertoQt(QObject* padre) : QObject(padre) {
  connect(&puerto_, &QSerialPort::readyRead, this, &PuertoQt::AlLeer);
  connect(&puerto_, &QSerialPort::errorOccurred, this, &PuertoQt::AlFallar);
}

PuertoQt::~PuertoQt() { Cierra(); }

void PuertoQt::Abre(const comm::AjustesLinea& ajustes, comm::ReceptorPuerto& receptor) {
  Cierra();
  // Qt reads a bare name as a device under /dev ("ttyUSB0"); a relative path
  // is meant from the current folder.
  QString nombre = QString::fromStdString(ajustes.dispositivo);
  // Only names containing a slash are made absolute against the current folder, so "ttyUSB0" is
  // left for Qt to resolve.
  if (nombre.contains(QLatin1Char('/')) && QFileInfo(nombre).isRelative())
    nombre = QFileInfo(nombre).absoluteFilePath();
  puerto_.setPortName(nombre);
  // An empty device name is refused outright; clearError leaves no stale error behind for the next
  // attempt.
  if (ajustes.dispositivo.empty() || !puerto_.open(QIODevice::ReadWrite)) {
    puerto_.clearError();
    throw Error(std::string(comm::kPuertoNoAbre));
  }
  if (!AplicaAjustes(puerto_, ajustes)) {
    puerto_.close();
    puerto_.clearError();
    throw Error(std::string(comm::kPuertoNoAbre));
  }
  // Modem lines as the instruments expect them; a pseudo-terminal has none,
  // which is no error for the transfer.
  puerto_.setDataTerminalReady(true);
  puerto_.setRequestToSend(false);
  puerto_.clearError();
  // Input buffered before the receiver is set is discarded, so the first callback holds only bytes
  // that arrive afterwards.
  puerto_.clear(QSerialPort::Input);
  puerto_.readAll();
  baudios_ = comm::LeeBaudios(ajustes.baudios);
  receptor_ = &receptor;
}

void PuertoQt::Escribe(std::string_view bytes) {
  if (!puerto_.isOpen())
    return;
  const QByteArray datos(bytes.data(), static_cast<qsizetype>(bytes.size()));
  if (puerto_.write(datos) != datos.size() && receptor_ != nullptr) {
    receptor_->AlPerderLinea(puerto_.errorString().toStdString());
  }
}

void PuertoQt::Cierra() {
  receptor_ = nullptr;
  if (!puerto_.isOpen())
    return;
  // close() may drop what is still waiting to go out (an upload's final ">").
  const qint64 pendientes = puerto_.bytesToWrite();
  // One second plus the time for the queued bytes at 10 bits each: 100 bytes at 9600 baud give
  // 1000 + 100*10000/9600 = 1104 ms; the max with 1 keeps a zero baud rate from dividing by zero.
  const int plazo = static_cast<int>(1000 + pendientes * 10 * 1000 / std::max(baudios_, 1));
  if (pendientes > 0)
    puerto_.waitForBytesWritten(plazo);
  puerto_.close();
  puerto_.clearError();
}

void PuertoQt::AlLeer() {
  const QByteArray datos = puerto_.readAll();
  if (receptor_ != nullptr && !datos.isEmpty())
    receptor_->AlRecibir({datos.constData(), std::size_t(datos.size())});
}

void PuertoQt::AlFallar(QSerialPort::SerialPortError error) {
  // Other error kinds are ignored; only read, write and resource errors count as a lost line.
  if (error != QSerialPort::ReadError && error != QSerialPort::WriteError && error != QSerialPort::ResourceError) {
    return;
  }
  if (receptor_ == nullptr)
    return;
  // The receiver is copied and cleared before the call, so repeated reports after a hang-up go
  // nowhere, and a receiver that reopens the port from inside the callback keeps its new
  // registration.
  comm::ReceptorPuerto* receptor = receptor_;
  const std::string motivo = puerto_.errorString().toStdString();
  // After a hang-up the port keeps reporting: once is enough.
  receptor_ = nullptr;
  receptor->AlPerderLinea(motivo);
}

}  // namespace velorin::serie
