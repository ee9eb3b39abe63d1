#pragma once

#include <QDialog>

#include "core/shell/configuracion.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace velorin::gui {

class ServicioDialogos;

// Config ("Configuración"): the serial line settings. The port list holds
// COM1 to COM9 and the ports this system reports, and takes a device typed
// by hand. "Aceptar" stores the settings into `config` and closes; it stays
// open with "Faltan Datos" while the data or stop bits are missing.
class DialogoConfig : public QDialog {
  Q_OBJECT

 public:
  DialogoConfig(Configuracion& config, ServicioDialogos& dialogos, QWidget* padre = nullptr);

 private:
  void Acepta();

  Configuracion& config_;
  ServicioDialogos& dialogos_;
  QComboBox* puerto_;
  QComboBox* baudios_;
  QLineEdit* datos_;
  QLineEdit* stop_;
  QRadioButton* par_;
  QRadioButton* impar_;
  QRadioButton* ninguna_;
};

}  // namespace velorin::gui
