#pragma once

// The small windows of the main window: the splash picture, the data-loss
// warning, the observations-or-results question and the About box.

#include <QDialog>
#include <QWidget>

namespace velorin::gui {

class ServicioDialogos;

// frmSplash: a borderless picture, centred; a key press closes it.
class VentanaPresentacion : public QWidget {
  Q_OBJECT

 public:
  explicit VentanaPresentacion(QWidget* padre = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* evento) override;
};

// Atencion2: results are loaded and opening another file loses them.
// Accepted = "Aceptar".
class DialogoPerdidaDatos : public QDialog {
  Q_OBJECT

 public:
  explicit DialogoPerdidaDatos(QWidget* padre = nullptr);
};

// FRmResObs: a result file already exists for the chosen observation file.
class DialogoResultadosExistentes : public QDialog {
  Q_OBJECT

 public:
  // Result codes of exec().
  enum Respuesta { kCancelar = 0, kObservaciones = 1, kResultados = 2 };
  explicit DialogoResultadosExistentes(QWidget* padre = nullptr);
};

// frmAbout.
class DialogoAcercaDe : public QDialog {
  Q_OBJECT

 public:
  DialogoAcercaDe(ServicioDialogos& dialogos, QWidget* padre = nullptr);

 private:
  void InfoSistema();

  ServicioDialogos& dialogos_;
};

}  // namespace velorin::gui
