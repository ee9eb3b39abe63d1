#pragma once

#include <QDialog>
#include <string>

#include "core/shell/configuracion.h"
#include "gui/shell/carpetas_programa.h"

class QLineEdit;
class QProgressBar;

namespace velorin::gui {

class ServicioDialogos;

// Frm_ExportarBateadora ("Exportar Ficheros a Bateadora"): the rail points
// measured along a track and its CLIP design (plan, profile,
// superelevation) give the correction file of a tamping machine. The files
// chosen stay chosen while the window is open.
class FrmExportarBateadora : public QDialog {
  Q_OBJECT

 public:
  FrmExportarBateadora(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                       QWidget* padre = nullptr);

  // The paths chosen (UTF-8, empty while none is).
  const std::string& FichRM3DBat() const { return fichPuntos_; }
  const std::string& FichPlantaBat() const { return fichPlanta_; }
  const std::string& FichAlzadoBat() const { return fichAlzado_; }
  const std::string& FichPeralteBat() const { return fichPeraltes_; }
  // The output last written.
  const std::string& FichRM3DExportBat() const { return fichSalida_; }

 private:
  void Elige(std::string& fichero, QLineEdit* caja, const QString& titulo, const QString& filtro);
  void GeneraFichero();

  Configuracion& config_;
  const CarpetasPrograma& carpetas_;
  ServicioDialogos& dialogos_;
  std::string fichPuntos_;
  std::string fichPlanta_;
  std::string fichAlzado_;
  std::string fichPeraltes_;
  std::string fichSalida_;
  QLineEdit* izquierda_;
  QLineEdit* derecha_;
  QProgressBar* progreso_;
};

}  // namespace velorin::gui
