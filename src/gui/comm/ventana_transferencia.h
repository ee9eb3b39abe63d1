#pragma once

// What the download and upload windows share: the transfer that runs their
// operations one at a time in the event loop, the answers to what an
// operation shows or asks (status field, message boxes, save dialog), the
// serial settings field with its "Configuración" button, and the rules for
// closing while a transfer runs.

#include <QDialog>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "core/comm/transferencia.h"
#include "core/shell/configuracion.h"
#include "gui/shell/carpetas_programa.h"

class QLabel;
class QPushButton;

class QListWidget;
class QStackedWidget;

namespace velorin::serie {
class TransferenciaQt;
}

namespace velorin::gui {

class ServicioDialogos;

// The picture shown for an instrument type (a neutral drawing per maker).
QPixmap ImagenInstrumento(const std::string& tipo, int lado);

class VentanaTransferencia : public QDialog, private comm::AvisosTransferencia {
  Q_OBJECT

 public:
  ~VentanaTransferencia() override;

  // Whether an operation is running.
  bool Ocupada() const { return ocupada_; }

 protected:
  // `puerto` null: the system's serial port. `blancoAlAbrir`: the settings
  // field shows the port number with a leading blank until the settings are
  // changed ("COM 1,9600,n,8,1").
  VentanaTransferencia(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                       std::unique_ptr<comm::Puerto> puerto, bool blancoAlAbrir, QWidget* padre);

  // The setting of a new operation: the configured line, instrument type and
  // data folder.
  comm::EntornoTransferencia Entorno() const;
  // Runs an operation; its status texts go to `estado`. `reloj` shows the
  // hourglass while it runs.
  void Inicia(std::unique_ptr<comm::Operacion> operacion, QLabel* estado, bool reloj);
  // "Cancelar" of a passive transfer.
  void Cancela();

  // A status field and the serial settings field with its button.
  static QLabel* CampoEstado(const QString& nombre, QWidget* padre);
  QLabel* CampoAjustes() const { return ajustes_; }
  // Lays the window out as both transfer windows are: the family list over
  // its picture on the left, the panels on the right, and along the bottom
  // "Configuración", the line settings and the closing button.
  void Coloca(QWidget* cierre);
  // The pieces both windows share: the family list with these entries (the
  // list `altoLista` pixels high), the family's picture and the panel stack.
  void CreaPiezas(const QStringList& entradas, int altoLista);
  QListWidget* familias_ = nullptr;
  QLabel* imagen_ = nullptr;
  QStackedWidget* paneles_ = nullptr;
  QPushButton* BotonConfiguracion() const { return configuracion_; }
  void MuestraAjustes(bool alAbrir);

  // What the window shows when an operation begins or ends: it enables the
  // buttons that may start one.
  virtual void ActualizaBotones() = 0;
  virtual void AlTerminar(const comm::ResultadoOperacion& resultado);
  // Whether closing the window cancels the running transfer (the passive
  // ones of the download window); otherwise closing waits for its end.
  virtual bool CierreCancela() const { return false; }

  // Closes the window unless a transfer runs (see CierreCancela).
  void Cierra();
  void closeEvent(QCloseEvent* evento) override;
  void reject() override;

  void Mensaje(const std::string& texto, bool error) override;
  void Directorio(const std::vector<std::string>& nombres) override;
  void Memoria(const std::string& linea) override;

  Configuracion& config_;
  CarpetasPrograma carpetas_;
  ServicioDialogos& dialogos_;

 private:
  void Estado(const std::string& texto) override;
  std::optional<std::string> RutaGuardar(const std::string& propuesto) override;
  bool Separar(int n) override;
  void Terminada(const comm::ResultadoOperacion& resultado) override;
  void AbreConfiguracion();
  // Refuses to close while an operation runs; a passive one is cancelled
  // and the window closes when it ends.
  bool PuedeCerrar();

  std::unique_ptr<serie::TransferenciaQt> transferencia_;
  QLabel* estado_ = nullptr;
  QLabel* ajustes_;
  QPushButton* configuracion_;
  bool blancoAlAbrir_;
  bool ocupada_ = false;
  bool reloj_ = false;
  bool cerrarAlTerminar_ = false;
};

}  // namespace velorin::gui
