#pragma once

#include <QDialog>
#include <string>

#include "core/acu/registros_acu.h"
#include "core/shell/configuracion.h"
#include "gui/road/salida_acu.h"
#include "gui/shell/carpetas_programa.h"

class QCheckBox;
class QLineEdit;

namespace velorin::gui {

class ServicioDialogos;

// FrmCLIP_ACU ("Conversón CLIP --> ACU"): writes a CLIP road (plan, and
// optionally its profile and cross-sections) into a new ACU job or appends
// it to an existing one. The job's name, the road's name and the stake-out
// interval come from "Datos Proyecto", whose texts stay from one conversion
// to the next.
class VentanaClipAcu : public QDialog {
  Q_OBJECT

 public:
  VentanaClipAcu(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                 QWidget* padre = nullptr);

  // The files chosen (UTF-8, empty while none is).
  const std::string& FichClipPlanta() const { return planta_; }
  const std::string& FichClipAlzado() const { return alzado_; }
  const std::string& FichClipSeccion() const { return seccion_; }
  const TrabajoAcuElegido& FichACU() const { return trabajo_; }
  const DatosProyectoAcu& DatosProyecto() const { return datos_; }

 private:
  void Elige(std::string& ruta, QLineEdit* caja, const QString& titulo, const QString& filtro);
  void Convierte();

  Configuracion& config_;
  const CarpetasPrograma& carpetas_;
  ServicioDialogos& dialogos_;
  std::string planta_;
  std::string alzado_;
  std::string seccion_;
  TrabajoAcuElegido trabajo_;
  DatosProyectoAcu datos_;
  QLineEdit* cajaPlanta_;
  QLineEdit* cajaAlzado_;
  QLineEdit* cajaSeccion_;
  QLineEdit* cajaAcu_;
  QCheckBox* taludes_;
};

}  // namespace velorin::gui
