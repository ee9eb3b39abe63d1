#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/acu/registros_acu.h"
#include "core/road/programas.h"
#include "core/shell/configuracion.h"
#include "gui/road/salida_acu.h"
#include "gui/road/ventanas_programas.h"
#include "gui/shell/carpetas_programa.h"

class QCheckBox;
class QLineEdit;

namespace velorin::gui {

class ServicioDialogos;

// The questions of a conversion asked in message boxes: "Secciones
// Cartomap:" with "Aceptar" (terrain elevations) and "Cancelar" (no
// sections).
class PreguntasCarreteraVentana : public PreguntasCarretera {
 public:
  PreguntasCarreteraVentana(ServicioDialogos& dialogos, QWidget* padre) : dialogos_(dialogos), padre_(padre) {}
  bool UsaCotaTerreno() override;

 private:
  ServicioDialogos& dialogos_;
  QWidget* padre_;
};

// The ACU converter window of a road design program (Frm_IspolACU,
// FrmInroads_ACU, ...), built from its description: writes the program's
// road (plan, and the other inputs given) into a new ACU job or appends it to
// an existing one, through the program's registry entry, as the CLIP window
// does.
class VentanaProgramaAcu : public QDialog {
  Q_OBJECT

 public:
  VentanaProgramaAcu(const DescripcionVentanaAcu& descripcion, const ProgramaCarretera& programa, Configuracion& config,
                     const CarpetasPrograma& carpetas, ServicioDialogos& dialogos, QWidget* padre = nullptr);

  // The inputs chosen (UTF-8, empty while none is).
  const EntradasPrograma& Entradas() const { return entradas_; }
  const TrabajoAcuElegido& FichACU() const { return trabajo_; }
  const DatosProyectoAcu& DatosProyecto() const { return datos_; }

 private:
  void Elige(const BotonVentanaAcu& boton, QLineEdit* caja);
  void Convierte();

  const DescripcionVentanaAcu& descripcion_;
  const ProgramaCarretera& programa_;
  Configuracion& config_;
  const CarpetasPrograma& carpetas_;
  ServicioDialogos& dialogos_;
  EntradasPrograma entradas_;
  TrabajoAcuElegido trabajo_;
  DatosProyectoAcu datos_;
  QLineEdit* cajaAcu_;
  QCheckBox* taludes_ = nullptr;
};

}  // namespace velorin::gui
