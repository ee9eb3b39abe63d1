#pragma once

#include <QDialog>
#include <string>

#include "core/shell/configuracion.h"
#include "gui/shell/carpetas_programa.h"

class QCheckBox;
class QLineEdit;
class QRadioButton;

namespace velorin::gui {

class ServicioDialogos;

// FrmClip ("Conversión CLIP --> GDM"): converts one CLIP file (plan, profile,
// superelevation or sections) into its files of the GDM road set named after
// the chosen GDM path. The design is checked before anything is written; a
// faulty one is converted only when the user goes on.
class VentanaClip : public QDialog {
  Q_OBJECT

 public:
  VentanaClip(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
              QWidget* padre = nullptr);

  // The two paths chosen (UTF-8, empty while none is).
  const std::string& FichClip() const { return fichClip_; }
  const std::string& FichGDM() const { return fichGdm_; }

 private:
  enum class Tipo { kPlanta, kAlzado, kPeraltes, kSecciones };

  Tipo TipoElegido() const;
  void EligeTipo(Tipo tipo);
  void EligeClip();
  void EligeGdm();
  void Convierte();

  Configuracion& config_;
  const CarpetasPrograma& carpetas_;
  ServicioDialogos& dialogos_;
  std::string fichClip_;
  std::string fichGdm_;
  QRadioButton* planta_;
  QRadioButton* alzado_;
  QRadioButton* peraltes_;
  QRadioButton* secciones_;
  QCheckBox* pksRepetidos_;
  QLineEdit* rutaClip_;
  QLineEdit* rutaGdm_;
  QLineEdit* registros_;
};

}  // namespace velorin::gui
