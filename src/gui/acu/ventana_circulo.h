#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "core/shell/configuracion.h"
#include "gui/shell/carpetas_programa.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;

// The core reduction stays out of this header: Qt compiles every window's
// meta-object code in one unit, where the ACU records and the processing
// options must not meet.
namespace velorin {
class CirculoAcu;
struct ToleranciasCirculo;
}  // namespace velorin

namespace velorin::gui {

class ServicioDialogos;

// Frm_ACU_Circulo ("Datos Brutos CD/CI"): reads the raw face-left /
// face-right observations of an ACU job, lists its setups and observations
// and saves them in one of the four formats of the reduction.
class VentanaCirculo : public QDialog {
  Q_OBJECT

 public:
  VentanaCirculo(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                 QWidget* padre = nullptr);
  ~VentanaCirculo() override;

  // The job read; null while none is.
  const CirculoAcu* Circulo() const { return circulo_.get(); }

 private:
  void EligeFichero();
  void Lee(const std::string& ruta);
  void Limpia();
  void Guarda();

  Configuracion& config_;
  const CarpetasPrograma& carpetas_;
  ServicioDialogos& dialogos_;
  std::unique_ptr<CirculoAcu> circulo_;
  QLineEdit* fichero_;
  QListWidget* estaciones_;
  QListWidget* observaciones_;
  QLabel* etiquetaProgreso_;
  QProgressBar* progreso_;
  QPushButton* guardar_;
};

// "Tolerancias": the three tolerances of "Formato con promedios", preset
// 2, 50 and 50 each time it is shown; a typed comma is a decimal point.
class DialogoTolerancias : public QDialog {
  Q_OBJECT

 public:
  explicit DialogoTolerancias(QWidget* padre = nullptr);
  ToleranciasCirculo Valores() const;

 private:
  QLineEdit* distancia_;
  QLineEdit* horizontal_;
  QLineEdit* vertical_;
};

}  // namespace velorin::gui
