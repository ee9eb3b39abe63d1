#pragma once

// The small windows of the main window: the splash picture, the data-loss
// warning, the observations-or-results question and the About box.

#include <QDialog>
#include <QStyle>
#include <QWidget>
#include <vector>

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

// A small question: a standard icon beside bold texts and a row of buttons,
// each closing the dialog with its own result code.
class DialogoPregunta : public QDialog {
  Q_OBJECT

 public:
  struct Opcion {
    QString texto;
    QString nombre;  // objectName of the button
    int codigo;      // result code of exec()
    bool porDefecto = false;
  };
  DialogoPregunta(const QString& titulo, const QString& nombre, QStyle::StandardPixmap icono, const QStringList& textos,
                  const std::vector<Opcion>& opciones, QWidget* padre = nullptr);
};

// Atencion2: results are loaded and opening another file loses them.
// Accepted = "Aceptar".
class DialogoPerdidaDatos : public DialogoPregunta {
  Q_OBJECT

 public:
  explicit DialogoPerdidaDatos(QWidget* padre = nullptr);
};

// FRmResObs: a result file already exists for the chosen observation file.
class DialogoResultadosExistentes : public DialogoPregunta {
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
