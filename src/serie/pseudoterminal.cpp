/*
 * Gives the emulator a POSIX pseudo-terminal master as its port: the constructor creates it in raw
 * mode, keeps the slave end open and watches the master with two socket notifiers. Escribe queues
 * bytes in pendiente_ and AlPoderEscribir drains them, while AlLeer passes incoming bytes to the
 * receiver set by Abre. On Windows the constructor always throws.
 */
#include "serie/pseudoterminal.h"

#include "core/shell/error.h"

#ifndef _WIN32
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#endif

namespace velorin::serie {

#ifdef _WIN32

Pseudoterminal::Pseudoterminal(QObject* padre) : QObject(padre) {
  throw Error("Este sistema no tiene pseudoterminales: indique un puerto con --port");
}
Pseudoterminal::~Pseudoterminal() = default;
void Pseudoterminal::Abre(const comm::AjustesLinea&, comm::ReceptorPuerto&) {}
void Pseudoterminal::Escribe(std::string_view) {}
void Pseudoterminal::Cierra() {}
void Pseudoterminal::AlLeer() {}
void Pseudoterminal::AlPoderEscribir() {}

#else

Pseudoterminal::Pseudoterminal(QObject* padre) : QObject(padre) {
  // Non-blocking so that read and write return EAGAIN instead of stalling the event loop; O_NOCTTY
  // keeps it from becoming the controlling terminal.
  maestro_ = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
  if (maestro_ < 0 || grantpt(maestro_) != 0 || unlockpt(maestro_) != 0) {
    if (maestro_ >= 0)
      ::close(maestro_);
    throw Error("No se ha podido crear un pseudoterminal");
  }
  const char* nombre = ptsname(maestro_);
  esclavo_ = nombre != nullptr ? nombre : "";
  // Raw bytes both ways: no echo, no line editing, no CR or LF changed.
  termios modo{};
  if (tcgetattr(maestro_, &modo) == 0) {
    cfmakeraw(&modo);
    tcsetattr(maestro_, TCSANOW, &modo);
  }
  esclavoAbierto_ = ::open(esclavo_.c_str(), O_RDWR | O_NOCTTY);
  lectura_ = std::make_unique<QSocketNotifier>(maestro_, QSocketNotifier::Read);
  escritura_ = std::make_unique<QSocketNotifier>(maestro_, QSocketNotifier::Write);
  // Write readiness is watched only while bytes are queued; the master is almost always writable,
  // so an always-on notifier would fire continually.
  escritura_->setEnabled(false);
  connect(lectura_.get(), &QSocketNotifier::activated, this, &Pseudoterminal::AlLeer);
  connect(escritura_.get(), &QSocketNotifier::activated, this, &Pseudoterminal::AlPoderEscribir);
}

Pseudoterminal::~Pseudoterminal() {
  lectura_.reset();
  escritura_.reset();
  if (maestro_ >= 0)
    ::close(maestro_);
  if (esclavoAbierto_ >= 0)
    ::close(esclavoAbierto_);
}

void Pseudoterminal::Abre(const comm::AjustesLinea&, comm::ReceptorPuerto& receptor) { receptor_ = &receptor; }

void Pseudoterminal::Escribe(std::string_view bytes) {
  if (maestro_ < 0)
    return;
  pendiente_.append(bytes);
  AlPoderEscribir();
}

void Pseudoterminal::AlPoderEscribir() {
  while (!pendiente_.empty()) {
    const ssize_t escritos = ::write(maestro_, pendiente_.data(), pendiente_.size());
    if (escritos < 0) {
      if (errno == EINTR)
        continue;
      // A full buffer leaves the rest queued until the write notifier fires.
      if (errno == EAGAIN || errno == EWOULDBLOCK)
        break;
      pendiente_.clear();
      if (receptor_ != nullptr)
        receptor_->AlPerderLinea("Error de escritura en el pseudoterminal");
      break;
    }
    // A partial write drops only what went out: 10 queued bytes with 6 written leave 4 for the
    // next readiness signal.
    pendiente_.erase(0, static_cast<std::size_t>(escritos));
  }
  if (escritura_)
    escritura_->setEnabled(!pendiente_.empty());
}

void Pseudoterminal::AlLeer() {
  char buffer[4096];
  for (;;) {
    const ssize_t leidos = ::read(maestro_, buffer, sizeof buffer);
    if (leidos > 0) {
      if (receptor_ != nullptr)
        receptor_->AlRecibir({buffer, static_cast<std::size_t>(leidos)});
      // The receiver may have closed the port while handling the bytes, so reading stops here
      // rather than using a closed descriptor.
      if (maestro_ < 0)
        return;
      continue;
    }
    if (leidos < 0 && errno == EINTR)
      continue;
    return;
  }
}

void Pseudoterminal::Cierra() {
  // The receiver is dropped first and the notifiers before the descriptors, so no callback arrives
  // during or after the close.
  receptor_ = nullptr;
  lectura_.reset();
  escritura_.reset();
  pendiente_.clear();
  if (esclavoAbierto_ >= 0)
    ::close(esclavoAbierto_);
  esclavoAbierto_ = -1;
  if (maestro_ >= 0)
    ::close(maestro_);
  maestro_ = -1;
}

#endif

}  // namespace velorin::serie
