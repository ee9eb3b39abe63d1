/*
 * Couples the simulated instrument to a port: received bytes and timer expiries both go to the
 * instrument, and Atiende acts on what it returns by writing bytes, logging lines, hanging up or
 * rearming the timer for the instrument's next deadline. Acaba closes the port and emits Terminado
 * at most once, and the acabado_ flag makes later events do nothing.
 */
#include "serie/emulador.h"

#include <algorithm>

namespace velorin::serie {

Emulador::Emulador(comm::AjustesSimulado ajustes, comm::Puerto& puerto,
                   std::function<void(const std::string&)> registro, bool unaVez, QObject* padre)
    : QObject(padre),
      instrumento_(std::move(ajustes)),
      puerto_(puerto),
      registro_(std::move(registro)),
      unaVez_(unaVez) {
  temporizador_.setSingleShot(true);
  temporizador_.setTimerType(Qt::PreciseTimer);
  reposo_.setSingleShot(true);
  connect(&reposo_, &QTimer::timeout, this, [this] { Acaba(0); });
  connect(&temporizador_, &QTimer::timeout, this, [this] {
    comm::SalidaSimulado salida;
    instrumento_.Tiempo(reloj_.elapsed(), salida);
    Atiende(salida);
  });
}

void Emulador::Empieza(const comm::AjustesLinea& linea) {
  puerto_.Abre(linea, *this);
  reloj_.start();
  comm::SalidaSimulado salida;
  instrumento_.Empieza(reloj_.elapsed(), salida);
  Atiende(salida);
}

void Emulador::AlRecibir(std::string_view bytes) {
  if (acabado_)
    return;
  comm::SalidaSimulado salida;
  instrumento_.Recibe(bytes, reloj_.elapsed(), salida);
  Atiende(salida);
}

void Emulador::AlPerderLinea(const std::string& motivo) {
  if (registro_)
    registro_("Línea perdida: " + motivo);
  Acaba(1);
}

void Emulador::Atiende(comm::SalidaSimulado& salida) {
  if (acabado_)
    return;
  if (!salida.envio.empty())
    puerto_.Escribe(salida.envio);
  for (const std::string& linea : salida.diario) {
    if (registro_)
      registro_(linea);
  }
  if (salida.colgar) {
    if (registro_)
      registro_("Línea colgada");
    Acaba(0);
    return;
  }
  const auto plazo = instrumento_.Plazo();
  if (plazo) {
    // Plazo is an absolute time on reloj_, so the wait is what remains, clamped at zero: a
    // deadline of 1500 ms at 1200 ms elapsed waits 300 ms, and one already past fires at once.
    temporizador_.start(static_cast<int>(std::max<comm::Ms>(0, *plazo - reloj_.elapsed())));
  } else {
    temporizador_.stop();
    // With no deadline pending and a complete dialogue, the quiet period starts; each later call
    // that reaches here restarts it.
    if (unaVez_ && instrumento_.DialogoCompleto())
      reposo_.start(kReposoMs);
  }
}

void Emulador::Acaba(int codigo) {
  if (acabado_)
    return;
  acabado_ = true;
  temporizador_.stop();
  puerto_.Cierra();
  emit Terminado(codigo);
}

}  // namespace velorin::serie
