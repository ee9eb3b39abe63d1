#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/shell/configuracion.h"
#include "gui/shell/carpetas_programa.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

namespace velorin::gui {

class ServicioDialogos;

// "Conversión LandXML --> GDM": converts the plan or the profile of one
// alignment of a LandXML file into its file of the GDM road set named after
// the chosen GDM path. The drop-down "Eje :" lists the file's alignments.
// The design is checked before anything is written; a faulty one is
// converted only when the user goes on.
class VentanaLandXml : public QDialog {
  Q_OBJECT

 public:
  VentanaLandXml(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                 QWidget* padre = nullptr);

  // The two paths chosen (UTF-8, empty while none is).
  const std::string& FichLandXml() const { return fichLandXml_; }
  const std::string& FichGDM() const { return fichGdm_; }

 private:
  void EligeLandXml();
  void EligeGdm();
  void Convierte();

  Configuracion& config_;
  const CarpetasPrograma& carpetas_;
  ServicioDialogos& dialogos_;
  std::string fichLandXml_;
  std::string fichGdm_;
  std::vector<std::string> ejes_;  // cp1252, as listed in "Eje :"
  QRadioButton* planta_;
  QRadioButton* alzado_;
  QLineEdit* rutaLandXml_;
  QComboBox* eje_;
  QLineEdit* rutaGdm_;
  QLineEdit* registros_;
};

}  // namespace velorin::gui
