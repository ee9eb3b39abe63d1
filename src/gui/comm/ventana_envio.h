#pragma once

#include <QDialog>
#include <memory>
#include <string>
#include <vector>

#include "core/comm/familias_transferencia.h"
#include "gui/comm/ventana_transferencia.h"

class QLineEdit;
class QListWidget;
class QRadioButton;
class QStackedWidget;

namespace velorin::gui {

// EnvioNmb: the name a file takes on the instrument. "Aceptar" with an empty
// name says so and stays open; Nombre() is the name as typed.
class DialogoEnvioNmb : public QDialog {
  Q_OBJECT

 public:
  DialogoEnvioNmb(const QString& propuesto, ServicioDialogos& dialogos, QWidget* padre = nullptr);
  QString Nombre() const;

 private:
  void Acepta();

  ServicioDialogos& dialogos_;
  QLineEdit* nombre_;
};

// Envio ("Envío ficheros a Estación"): sends a file to an instrument, as a
// label file announced by name (Geodimeter, Trimble 3600/5600) or line by
// line to an instrument waiting for it (the others).
class VentanaEnvio : public VentanaTransferencia {
  Q_OBJECT

 public:
  VentanaEnvio(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
               std::unique_ptr<comm::Puerto> puerto = nullptr, QWidget* padre = nullptr);

 private:
  void EligeFamilia(int fila);
  void Abrir();
  void EnviarEtiquetas();
  void EnviarPlano();
  // The chosen file's bytes; none (after its error box) when it cannot be read.
  std::optional<std::string> LeeElegido();
  bool Etiquetas() const;

  void ActualizaBotones() override;

  std::vector<const comm::FamiliaTransferencia*> lista_;  // the families listed, in order
  const comm::FamiliaTransferencia* familia_ = nullptr;   // the one shown
  std::string elegido_;                                   // the chosen file (UTF-8); empty when none
  // Label-file panel.
  QRadioButton* area_;
  QRadioButton* job_;
  QRadioButton* uds_;
  QPushButton* abrirEtiquetas_;
  QPushButton* enviarEtiquetas_;
  QLabel* ficheroEtiquetas_;
  QLabel* sucesoEtiquetas_;
  // Plain panel.
  QPushButton* abrirPlano_;
  QPushButton* enviarPlano_;
  QPushButton* cancelarEnvio_;
  QLabel* ficheroPlano_;
  QLabel* sucesoPlano_;
};

}  // namespace velorin::gui
