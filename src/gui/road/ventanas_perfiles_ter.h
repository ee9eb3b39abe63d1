#pragma once

#include <QDialog>
#include <string>

#include "core/shell/configuracion.h"
#include "gui/shell/carpetas_programa.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace velorin::gui {

class ServicioDialogos;

// FrmTerm ("Perfiles GDM a CLIP"): the points of a GDM label file, each with
// its chainage, offset and elevation, grouped into the cross-sections of a
// CLIP ".ter" file. "Tolerancia PK:" is how far apart two chainages may be
// and still make one section.
class VentanaPerfilesGdm : public QDialog {
  Q_OBJECT

 public:
  VentanaPerfilesGdm(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                     QWidget* padre = nullptr);

  // The two paths chosen (UTF-8, empty while none is) and the tolerance typed.
  const std::string& FichGDM() const { return fichGdm_; }
  const std::string& FichTer() const { return fichTer_; }
  QString PKRef() const;

 private:
  void EligeGdm();
  void EligeTer();
  void Convierte();

  Configuracion& config_;
  const CarpetasPrograma& carpetas_;
  ServicioDialogos& dialogos_;
  std::string fichGdm_;
  std::string fichTer_;
  QLineEdit* rutaGdm_;
  QLineEdit* rutaTer_;
  QLineEdit* tolerancia_;
};

// FrmPerfiles_Acu2Ter ("Perfiles ACU a CLIP"): the observed road points of an
// ACU job as the cross-sections of a CLIP ".ter" file, with options to mark
// two points of each section by their code, to drop points whose chainage
// increment is too large and to drop sections with too few points.
class VentanaPerfilesAcu : public QDialog {
  Q_OBJECT

 public:
  VentanaPerfilesAcu(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                     QWidget* padre = nullptr);

  // The paths chosen (UTF-8, empty while none is) and the names shown.
  const std::string& FichDC() const { return fichDc_; }
  const std::string& FichTer() const { return fichTer_; }
  QString NomFichDC() const;
  QString NomFichTer() const;

 private:
  struct Opcion {
    QCheckBox* Casilla;
    QLabel* Etiqueta;
    QLineEdit* Caja;
  };
  Opcion CreaOpcion(const QString& casilla, const QString& etiqueta, const QString& nombre);
  static void ActivaOpcion(const Opcion& o, bool activa);
  void Elige(std::string& ruta, QLineEdit* caja, bool salida);
  void Genera();

  Configuracion& config_;
  const CarpetasPrograma& carpetas_;
  ServicioDialogos& dialogos_;
  std::string fichDc_;
  std::string fichTer_;
  QLineEdit* cajaDc_;
  QLineEdit* cajaTer_;
  Opcion marca_;
  Opcion tolerancia_;
  Opcion puntos_;
};

}  // namespace velorin::gui
