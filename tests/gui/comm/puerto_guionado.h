#pragma once

// A port for window tests that stands in for an instrument: each command the
// window sends (the bytes up to a CR) that the script knows is answered from
// the event loop, as a real line would; it can also refuse to open, say
// nothing at all, or lose the line when written to. Everything written is
// kept for the test to check.

#include <QObject>
#include <QTimer>
#include <map>
#include <string>

#include "core/comm/puerto.h"
#include "core/shell/error.h"

namespace velorin::gui::prueba {

class PuertoGuionado : public comm::Puerto {
 public:
  // Command (without its CR) -> answer.
  std::map<std::string, std::string> respuestas;
  bool noAbre = false;
  bool pierdeLinea = false;  // the first write loses the line

  std::string escrito;  // every byte written, in order
  int aperturas = 0;
  bool abierto = false;

  void Abre(const comm::AjustesLinea&, comm::ReceptorPuerto& receptor) override {
    if (noAbre) {
      throw Error("El puerto no puede abrirse");
    }
    receptor_ = &receptor;
    abierto = true;
    ++aperturas;
    pendiente_.clear();
  }

  void Escribe(std::string_view bytes) override {
    escrito += bytes;
    if (pierdeLinea) {
      Despues([this] { receptor_->AlPerderLinea("línea perdida"); });
      return;
    }
    pendiente_ += bytes;
    for (std::size_t cr = pendiente_.find('\r'); cr != std::string::npos; cr = pendiente_.find('\r')) {
      const std::string orden = pendiente_.substr(0, cr);
      pendiente_.erase(0, cr + 1);
      if (const auto it = respuestas.find(orden); it != respuestas.end()) {
        Envia(it->second);
      }
    }
  }

  void Cierra() override { abierto = false; }

  // Bytes from the instrument, delivered from the event loop.
  void Envia(const std::string& bytes) {
    Despues([this, bytes] { receptor_->AlRecibir(bytes); });
  }

 private:
  template <typename F>
  void Despues(F f) {
    QTimer::singleShot(0, &contexto_, [this, f] {
      if (abierto) {
        f();
      }
    });
  }

  QObject contexto_;  // cancels what is still to come when the port goes
  comm::ReceptorPuerto* receptor_ = nullptr;
  std::string pendiente_;
};

}  // namespace velorin::gui::prueba
