#pragma once

// FrmImpMagellan ("Importar Datos Magellan"): each Magellan file averaged
// into one point ("Calcular"), the points collected in a list ("Insertar")
// and saved as a new job that becomes the main window's active one
// ("Aceptar").

#include <QDialog>
#include <string>
#include <vector>

#include "core/labels/magellan.h"
#include "core/shell/configuracion.h"
#include "gui/shell/carpetas_programa.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velorin::gui {

class ServicioDialogos;

class FrmImpMagellan : public QDialog {
  Q_OBJECT

 public:
  FrmImpMagellan(Trabajo& trabajo, Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                 QWidget* padre = nullptr);

  // True once "Aceptar" has saved the list as the active job.
  bool TrabajoCreado() const { return creado_; }

 private:
  void EligeFichero();
  void Calcula();
  void Inserta();
  void Acepta();
  void MuestraMedias();

  Trabajo& trabajo_;
  Configuracion& config_;
  CarpetasPrograma carpetas_;
  ServicioDialogos& dialogos_;
  std::string fichero_;
  MediaMagellan media_;
  std::vector<std::string> entradas_;
  bool creado_ = false;
  QLineEdit* ruta_;
  QPushButton* calcular_;
  QPushButton* insertar_;
  QLabel* x_;
  QLabel* y_;
  QLabel* z_;
  QListWidget* lista_;
};

}  // namespace velorin::gui
