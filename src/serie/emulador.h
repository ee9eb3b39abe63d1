#pragma once

// Runs the simulated instrument over a port (a serial device or the
// instrument's end of a pseudo-terminal) in the event loop: what it sends
// goes out piece by piece at the times it asks, and each dialogue is logged.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

#include "core/comm/instrumento_simulado.h"
#include "core/comm/puerto.h"

namespace velorin::serie {

class Emulador : public QObject, private comm::ReceptorPuerto {
  Q_OBJECT

 public:
  static constexpr int kReposoMs = 2000;

  // `registro` gets one line per dialogue. With `unaVez` it ends once a
  // dialogue has completed and the line has then been quiet for kReposoMs
  // (so the PC's follow-up, such as the memory query after a listing, is
  // still answered).
  Emulador(comm::AjustesSimulado ajustes, comm::Puerto& puerto, std::function<void(const std::string&)> registro,
           bool unaVez, QObject* padre = nullptr);

  // Opens the port (throws Error as the port does) and starts.
  void Empieza(const comm::AjustesLinea& linea);

 signals:
  // The emulator has ended: with --once after its dialogue, after a hang-up,
  // or when the line is lost.
  void Terminado(int codigo);

 private:
  void AlRecibir(std::string_view bytes) override;
  void AlPerderLinea(const std::string& motivo) override;
  void Atiende(comm::SalidaSimulado& salida);
  void Acaba(int codigo);

  comm::InstrumentoSimulado instrumento_;
  comm::Puerto& puerto_;
  std::function<void(const std::string&)> registro_;
  bool unaVez_;
  bool acabado_ = false;
  QElapsedTimer reloj_;
  QTimer temporizador_;
  QTimer reposo_;
};

}  // namespace velorin::serie
