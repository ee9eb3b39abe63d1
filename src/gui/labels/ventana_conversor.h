#pragma once

// The one window of the label and format converters, built from the
// converter's entry of the registry: its title, the source and target file
// buttons (filters, kind of dialog, "Falta ..." messages in the checked
// order), the counter, the run button and the closing button. The windows
// with options of their own ("Nº Punto Inicio:", "Modificar :", the two
// Lowrance check boxes, the label list) add them above the files and take
// part in the run through a few hooks.

#include <QDialog>
#include <QString>
#include <optional>
#include <string>

#include "core/labels/registro_conversores.h"
#include "core/shell/configuracion.h"
#include "gui/shell/carpetas_programa.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QVBoxLayout;

namespace velorin::gui {

class ServicioDialogos;

class VentanaConversor : public QDialog {
  Q_OBJECT

 public:
  VentanaConversor(IdConversor id, Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                   QWidget* padre = nullptr);

  // "Procesar"/"Convertir": the checks, the run and its message.
  void Ejecuta();

 protected:
  // The place for the window's own options, above the files.
  QVBoxLayout* Opciones() const { return opciones_; }
  ServicioDialogos& Dialogos() const { return dialogos_; }
  const CarpetasPrograma& Carpetas() const { return carpetas_; }
  // An error box titled "Atención".
  void Atencion(const QString& texto);

  // A check made before the file checks (an empty value box).
  virtual std::optional<QString> CompruebaAntes() { return std::nullopt; }
  // A check made after the files are chosen and before the same-file check.
  virtual std::optional<std::string> CompruebaAntesDeIdentidad() { return std::nullopt; }
  // The run's options; false stops the run (a message already shown, or a
  // question cancelled).
  virtual bool Prepara(OpcionesConversion&) { return true; }
  // After "Conversión Finalizada".
  virtual void Terminada() {}

 private:
  void EligeFichero(bool origen);

  const Conversor& conversor_;
  Configuracion& config_;
  CarpetasPrograma carpetas_;
  ServicioDialogos& dialogos_;
  QVBoxLayout* opciones_;
  QLineEdit* rutaOrigen_;
  QLineEdit* rutaDestino_;
  QLineEdit* registros_ = nullptr;
  std::string origen_;
  std::string destino_;
};

// FrmConvNum: "Renumerar Fichero GDM ", with "Nº Punto Inicio:".
class FrmConvNum : public VentanaConversor {
  Q_OBJECT
 public:
  FrmConvNum(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
             QWidget* padre = nullptr);

 protected:
  bool Prepara(OpcionesConversion& o) override;

 private:
  QLineEdit* inicio_;
};

// FrmCambAng: "Modificar Ángulos / Alt. Prisma".
class FrmCambAng : public VentanaConversor {
  Q_OBJECT
 public:
  FrmCambAng(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
             QWidget* padre = nullptr);

 protected:
  std::optional<QString> CompruebaAntes() override;
  std::optional<std::string> CompruebaAntesDeIdentidad() override;
  bool Prepara(OpcionesConversion& o) override;
  void Terminada() override { accept(); }

 private:
  void EligeModificacion(int indice);
  void EligeOpcion();

  QComboBox* modificar_;
  QLabel* rotulo_;
  QLineEdit* valor_;
  QRadioButton* todos_;
  QRadioButton* porPunto_;
  QLineEdit* desde_;
  QLineEdit* hasta_;
};

// FrmImpLowrance: "Importar Fichero Lowrance", with "Interpolar Datos" and
// "Cota Negativa", both ticked.
class FrmImpLowrance : public VentanaConversor {
  Q_OBJECT
 public:
  FrmImpLowrance(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                 QWidget* padre = nullptr);

 protected:
  bool Prepara(OpcionesConversion& o) override;

 private:
  QCheckBox* interpolar_;
  QCheckBox* cotaNegativa_;
};

}  // namespace velorin::gui
