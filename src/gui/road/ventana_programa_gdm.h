#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/road/programas.h"
#include "core/shell/configuracion.h"
#include "gui/road/ventanas_programas.h"
#include "gui/shell/carpetas_programa.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace velorin::gui {

class ServicioDialogos;

// The GDM converter window of a road design program (FrmIspol, FrmInRoads,
// ...), built from its description: converts one file of the kind chosen
// under "Tipo :" into its files of the GDM road set named after the chosen
// GDM path, through the program's registry entry. The design is checked
// before anything is written; a faulty one is converted only when the user
// goes on.
class VentanaProgramaGdm : public QDialog {
  Q_OBJECT

 public:
  VentanaProgramaGdm(const DescripcionVentanaGdm& descripcion, const ProgramaCarretera& programa, Configuracion& config,
                     const CarpetasPrograma& carpetas, ServicioDialogos& dialogos, QWidget* padre = nullptr);

  // The paths chosen (UTF-8, empty while none is).
  const std::string& FichPrograma() const { return fichPrograma_; }
  const std::string& FichExtra() const { return fichExtra_; }
  const std::string& FichGDM() const { return fichGdm_; }
  DatoCarretera TipoElegido() const;

 private:
  void CambiaTipo();
  void ActualizaControles();
  const QString& FiltroElegido() const;
  void EligePrograma();
  void EligeExtra();
  void EligeGdm();
  bool EntradasValidas();
  void Convierte();

  const DescripcionVentanaGdm& descripcion_;
  const ProgramaCarretera& programa_;
  Configuracion& config_;
  const CarpetasPrograma& carpetas_;
  ServicioDialogos& dialogos_;
  std::string fichPrograma_;
  std::string fichExtra_;
  std::string fichGdm_;
  QComboBox* lista_ = nullptr;           // "Tipo :" as a list
  std::vector<QRadioButton*> opciones_;  // or as option buttons
  QPushButton* botonExtra_ = nullptr;
  QLineEdit* rutaExtra_ = nullptr;
  QCheckBox* desplazamiento_ = nullptr;
  QLabel* etiquetaIzquierda_ = nullptr;
  QLabel* etiquetaDerecha_ = nullptr;
  QLineEdit* izquierda_ = nullptr;
  QLineEdit* derecha_ = nullptr;
  QCheckBox* sinPendientes_ = nullptr;
  QLineEdit* rutaPrograma_;
  QLineEdit* rutaGdm_;
  QLineEdit* registros_;
};

}  // namespace velorin::gui
