#pragma once

// Pieces shared by the windows that write a road into an ACU job: the
// "Datos Proyecto" dialog, the choice of the job file with its question
// about an existing file, and the conversion run.

#include <QDialog>
#include <QString>
#include <functional>
#include <string>
#include <vector>

#include "core/acu/registros_acu.h"
#include "core/road/acu.h"
#include "core/road/conversion.h"
#include "core/shell/configuracion.h"
#include "gui/shell/carpetas_programa.h"

class QLineEdit;

namespace velorin::gui {

class ServicioDialogos;

// "Datos Proyecto" (FrmCliAcuData): the job name, the road name (at most 8
// characters) and the chainage interval of the stake-out; "Aceptar" closes
// it. The texts are cp1252 in DatosProyectoAcu.
class DialogoDatosProyecto : public QDialog {
  Q_OBJECT

 public:
  explicit DialogoDatosProyecto(const DatosProyectoAcu& datos, QWidget* padre = nullptr);
  DatosProyectoAcu Datos() const;

 private:
  QLineEdit* trabajo_;
  QLineEdit* carretera_;
  QLineEdit* intervalo_;
};

// The job file of a window and what to do with it when it exists.
struct TrabajoAcuElegido {
  std::string Ruta;         // UTF-8; empty while none is chosen
  bool SobreEscriu = true;  // overwrite (true) or append the road (false)
  // The question is asked again at "Convertir" (after a finished run).
  bool PreguntaSobreescriu = false;
};

inline const QString kFiltroAcu = QStringLiteral("Fichero ACU (*.dc)|*.dc|Todos los Archivos (*.*)|*.*");

// The overwrite question about an existing job: Yes overwrites, No appends,
// Cancel (false) gives up the file.
bool PreguntaSobreescribir(ServicioDialogos& dialogos, QWidget* padre, TrabajoAcuElegido& trabajo);

// "Fichero ACU": the save dialog; an existing file gets the question at
// once. The box shows two blanks and the file's name; cancelling clears the
// choice and the box.
void EligeTrabajoAcu(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                     QWidget* padre, TrabajoAcuElegido& trabajo, QLineEdit* caja);

// The two blanks and the file name a window shows for a chosen file.
QString NombreEnCaja(const std::string& ruta);

// What an ACU run does with its design: `Comprueba` reads it and gives the
// findings of its geometry check, `Escribe` writes the road into the job with
// the options gathered. `TrabajoDelTitulo`: the job name shown in "Datos
// Proyecto" comes from a ".DC" title.
struct PasosConversionAcu {
  std::function<std::vector<std::string>()> Comprueba;
  std::function<void(const OpcionesAcu&)> Escribe;
  bool TrabajoDelTitulo = true;
};

// The conversion run after the window's own check of its inputs, as
// ConvierteAAcu below with the design's steps in `pasos`.
bool EjecutaConversionAcu(ServicioDialogos& dialogos, QWidget* padre, const std::vector<std::string>& entradas,
                          const PasosConversionAcu& pasos, TrabajoAcuElegido& trabajo, DatosProyectoAcu& datos,
                          bool taludes);

// The conversion run after the window's own check of its inputs:
// "Falta Fichero ACU" and "El origen y el destino no pueden coincidir"
// (against `entradas`), the question again when due, "Datos Proyecto" (the
// job name from a ".DC" title) until none of its boxes is blank, the check of
// an existing road name when appending, then the design read with `lee`, its
// geometry check, the job written and "Conversión Finalizada". Returns true
// when the road was written.
bool ConvierteAAcu(ServicioDialogos& dialogos, QWidget* padre, const std::vector<std::string>& entradas,
                   const std::function<ModeloCarretera()>& lee, TrabajoAcuElegido& trabajo, DatosProyectoAcu& datos,
                   bool taludes);

}  // namespace velorin::gui
