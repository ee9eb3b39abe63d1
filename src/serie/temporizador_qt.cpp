/*
 * Supplies the transfers with a clock that counts milliseconds from construction and with one
 * single-shot timer. Programa takes an absolute deadline on that clock and arms the timer with the
 * delay still left, and the timer's timeout calls the callback given at construction.
 */
#include "serie/temporizador_qt.h"

#include <algorithm>

namespace velorin::serie {

TemporizadorQt::TemporizadorQt(std::function<void()> alVencer, QObject* padre)
    : QObject(padre), alVencer_(std::move(alVencer)) {
  reloj_.start();
  temporizador_.setSingleShot(true);
  temporizador_.setTimerType(Qt::PreciseTimer);
  // The check matters because calling an empty std::function throws bad_function_call inside the
  // Qt event loop.
  connect(&temporizador_, &QTimer::timeout, this, [this] {
    if (alVencer_)
      alVencer_();
  });
}

comm::Ms TemporizadorQt::Ahora() const { return reloj_.elapsed(); }

void TemporizadorQt::Programa(std::optional<comm::Ms> cuando) {
  // An empty optional cancels any timeout still pending.
  if (!cuando) {
    temporizador_.stop();
    return;
  }
  // A deadline already past gives a zero delay, so it fires on the next pass of the loop; for
  // example, cuando 1000 with Ahora 1500 gives 0, not -500.
  const comm::Ms espera = std::max<comm::Ms>(0, *cuando - Ahora());
  // The delay is capped at one day (86,400,000 ms) so that it fits the int QTimer takes; a farther
  // deadline fires after one day.
  temporizador_.start(static_cast<int>(std::min<comm::Ms>(espera, 24 * 3600 * 1000)));
}

}  // namespace velorin::serie
