#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/acu/registros_acu.h"
#include "core/shell/configuracion.h"
#include "gui/road/salida_acu.h"
#include "gui/shell/carpetas_programa.h"

class QComboBox;
class QLineEdit;

namespace velorin::gui {

class ServicioDialogos;

// "Conversión LandXML --> ACU": writes one alignment of a LandXML file (its
// plan and, when it has one, its profile) into a new ACU job or appends it to
// an existing one, as the CLIP to ACU window does.
class VentanaLandXmlAcu : public QDialog {
  Q_OBJECT

 public:
  VentanaLandXmlAcu(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                    QWidget* padre = nullptr);

  const std::string& FichLandXml() const { return fichLandXml_; }
  const TrabajoAcuElegido& FichACU() const { return trabajo_; }

 private:
  void EligeLandXml();
  void Convierte();

  Configuracion& config_;
  const CarpetasPrograma& carpetas_;
  ServicioDialogos& dialogos_;
  std::string fichLandXml_;
  std::vector<std::string> ejes_;  // cp1252, as listed in "Eje :"
  TrabajoAcuElegido trabajo_;
  DatosProyectoAcu datos_;
  QLineEdit* rutaLandXml_;
  QComboBox* eje_;
  QLineEdit* cajaAcu_;
};

}  // namespace velorin::gui
