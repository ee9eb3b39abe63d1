#pragma once

#include <QMainWindow>

#include "shell/configuracion.h"

namespace velorin::gui {

// The main window. It owns the program's settings for the whole run and
// writes them back when it closes.
class VentanaPrincipal : public QMainWindow {
  Q_OBJECT

 public:
  VentanaPrincipal(std::string carpetaDatos, Configuracion configuracion, QWidget* padre = nullptr);

  const Configuracion& Config() const { return configuracion_; }

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  std::string carpetaDatos_;
  Configuracion configuracion_;
};

}  // namespace velorin::gui
