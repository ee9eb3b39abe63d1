#pragma once

// Time for the transfers: a monotonic clock and one single-shot timer.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <functional>

#include "core/comm/puerto.h"

namespace velorin::serie {

class TemporizadorQt : public QObject, public comm::Temporizador {
  Q_OBJECT

 public:
  explicit TemporizadorQt(std::function<void()> alVencer, QObject* padre = nullptr);

  comm::Ms Ahora() const override;
  void Programa(std::optional<comm::Ms> cuando) override;

 private:
  QElapsedTimer reloj_;
  QTimer temporizador_;
  std::function<void()> alVencer_;
};

}  // namespace velorin::serie
