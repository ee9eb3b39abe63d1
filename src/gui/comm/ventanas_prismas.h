#pragma once

// The automatic prism measurement: the window "Prisma GDM600" (Medicion)
// that measures the list of prisms pass after pass, the point definition
// DefPunt ("Definir Puntos") that edits the list, typed or measured with
// "Medir Prisma", and ModiPunt that changes one point.

#include <QDialog>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/bases/prismas.h"
#include "core/comm/prismas.h"
#include "gui/comm/ordenes_comunicacion.h"
#include "gui/comm/ventana_transferencia.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velorin::gui {

// ModiPunt ("Modificación Puntos"): the six values of a point; its number
// cannot change. Valores() holds what "Aceptar" read.
class DialogoModiPunt : public QDialog {
  Q_OBJECT

 public:
  DialogoModiPunt(const RegPrisma& punto, ServicioDialogos& dialogos, QWidget* padre = nullptr);
  const RegPrisma& Valores() const { return valores_; }

 private:
  void Acepta();

  ServicioDialogos& dialogos_;
  RegPrisma valores_;
  QLineEdit* punto_;
  std::array<QLineEdit*, 6> cajas_{};  // AHz, AV, Dg, X, Y, Z
};

// DefPunt ("Definir Puntos"): the list of prisms, kept in step with the
// points file. Its buttons are disabled while "Medir Prisma" runs.
class DialogoDefPunt : public VentanaTransferencia, private comm::AvisosMedirPrisma {
  Q_OBJECT

 public:
  DialogoDefPunt(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                 ListaPrismas& lista, std::unique_ptr<comm::Puerto> puerto, QWidget* padre = nullptr);

 private:
  void MedirPrisma();
  void Anadir();
  void Selecciona();
  void Modificar();
  void Borrar();
  void Importar();
  void Guardar();
  void Muestra(const RegPrisma& r);
  void Blanquea();
  void LlenaLista();
  void CajasACero();
  void ColorEstado(const QColor& color);

  void Valor(int etiqueta, const std::string& valor) override;
  void ActualizaBotones() override;
  void AlTerminar(const comm::ResultadoOperacion& resultado) override;

  ListaPrismas& lista_;
  QLineEdit* punto_;
  QPushButton* medir_;
  QLabel* estado_;
  std::array<QLineEdit*, 6> cajas_{};  // AHz, AV, Dg, X, Y, Z
  QPushButton* anadir_;
  QListWidget* puntos_;
  std::array<QLabel*, 6> vista_{};  // AHz, AV, Dg, X, Y, Z of the selected point
  QPushButton* modificar_;
  QPushButton* borrar_;
  QPushButton* importar_;
  QPushButton* guardar_;
  QPushButton* aceptar_;
};

// Medicion ("Prisma GDM600"). Opening it empties the points file.
class VentanaMedicion : public VentanaTransferencia, private comm::AvisosRonda {
  Q_OBJECT

 public:
  VentanaMedicion(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                  FabricaPuerto fabrica, QWidget* padre = nullptr);
  ~VentanaMedicion() override;

 private:
  void FicheroPuntos();
  void FicheroLog();
  void Iniciar();
  void Detener();
  void LimpiaVista();

  void Punto(int repeticion, const RegPrisma& punto) override;
  void Medicion(int repeticion, int medicion) override;
  void Orden(const std::string& orden) override;
  void Medida(const comm::MedidaPrisma& medida) override;
  void ActualizaBotones() override;
  void AlTerminar(const comm::ResultadoOperacion& resultado) override;

  FabricaPuerto fabrica_;
  std::optional<ListaPrismas> lista_;
  std::optional<comm::LogRonda> log_;
  std::string rutaLog_;
  double toleranciaMm_ = 10;

  QComboBox* modo_;
  QLineEdit* repeticiones_;
  QLineEdit* tolerancia_;
  QLineEdit* mediciones_;
  QCheckBox* conLog_;
  QGroupBox* marcoLog_;
  QPushButton* ficheroLog_;
  QLabel* nombreLog_;
  QLabel* punto_;
  QLabel* repeticion_;
  QLabel* medicion_;
  std::array<QLabel*, 6> medidos_{};      // Hz, V, Dist, X, Y, Z
  std::array<QLabel*, 3> teoricos_{};     // Xt, Yt, Zt
  std::array<QLabel*, 3> diferencias_{};  // DX, DY, DZ
  QLabel* estado_;
  QLabel* orden_;
  QLabel* numPuntos_;
  QLabel* horaInicio_;
  QLabel* horaFin_;
  QPushButton* ficheroPuntos_;
  QPushButton* iniciar_;
  QPushButton* detener_;
  QPushButton* cerrar_;
};

}  // namespace velorin::gui
