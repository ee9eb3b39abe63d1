#pragma once

// The instrument's end of a new pseudo-terminal (Linux and other POSIX
// systems): the emulator listens on it, and the transfer program opens the
// other end, RutaEsclavo(), as if it were a serial port.

#include <QObject>
#include <QSocketNotifier>
#include <memory>
#include <string>

#include "core/comm/puerto.h"

namespace velorin::serie {

class Pseudoterminal : public QObject, public comm::Puerto {
  Q_OBJECT

 public:
  // Throws Error when the system gives no pseudo-terminal.
  explicit Pseudoterminal(QObject* padre = nullptr);
  ~Pseudoterminal() override;

  // The device path the other program opens (/dev/pts/N).
  const std::string& RutaEsclavo() const { return esclavo_; }

  // The line settings mean nothing to a pseudo-terminal.
  void Abre(const comm::AjustesLinea& ajustes, comm::ReceptorPuerto& receptor) override;
  void Escribe(std::string_view bytes) override;
  // Hangs the line up: the other end sees it closed.
  void Cierra() override;

 private:
  void AlLeer();
  void AlPoderEscribir();

  int maestro_ = -1;
  int esclavoAbierto_ = -1;  // held open so the line stays up between the other end's opens
  std::string esclavo_;
  std::string pendiente_;
  std::unique_ptr<QSocketNotifier> lectura_;
  std::unique_ptr<QSocketNotifier> escritura_;
  comm::ReceptorPuerto* receptor_ = nullptr;
};

}  // namespace velorin::serie
