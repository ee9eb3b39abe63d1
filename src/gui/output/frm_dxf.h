#pragma once

#include <QDialog>
#include <string>

#include "core/output/dxf.h"
#include "core/processing/trabajo.h"
#include "core/shell/configuracion.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QLineEdit;

namespace velorin::gui {

class ServicioDialogos;

// Generar DXF: the processed job drawn as a DXF file, with the symbols,
// texts, layers and dimensions chosen. The file is written whole when
// "Generar" is pressed, and the dialog closes.
class FrmDXF : public QDialog {
  Q_OBJECT

 public:
  FrmDXF(const Trabajo& trabajo, Configuracion& config, std::string carpetaPersonal, ServicioDialogos& dialogos,
         QWidget* padre = nullptr);

 private:
  void EligeFichero();
  void Generar();
  OpcionesDxf Opciones() const;

  const Trabajo& trabajo_;
  Configuracion& config_;
  std::string carpetaPersonal_;
  ServicioDialogos& dialogos_;
  std::string ruta_;  // the chosen file; empty until one is chosen
  QLabel* nombre_;
  QLineEdit* escala_;
  QLineEdit* tamano_;
  QButtonGroup* simbolos_;
  QCheckBox* cota_;
  QCheckBox* codigo_;
  QCheckBox* numPunto_;
  QCheckBox* enlace_;
  QCheckBox* lineas_;
  QButtonGroup* formato_;
  QButtonGroup* enEstacion_;
  QButtonGroup* decimales_;
  QButtonGroup* capas_;
  QButtonGroup* dimensiones_;
  QLabel* numReg_;
};

}  // namespace velorin::gui
