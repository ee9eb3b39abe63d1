#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/comm/familias_transferencia.h"
#include "gui/comm/ventana_transferencia.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QRadioButton;
class QStackedWidget;

namespace velorin::gui {

// Volcar ("Volcado Estaciones Trimble/Geodimeter/Elta"): downloads from an
// instrument. The family list sets the instrument type and shows its panel:
// the directory of a command-mode instrument (list, save, delete, free
// memory), a passive transfer started on the instrument, or the Geodat
// collector's download by name. UltimoVolcado() is the last file saved.
class VentanaVolcar : public VentanaTransferencia {
  Q_OBJECT

 public:
  VentanaVolcar(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                std::unique_ptr<comm::Puerto> puerto = nullptr, QWidget* padre = nullptr);

  const std::string& UltimoVolcado() const { return ultimoVolcado_; }

 private:
  void EligeFamilia(int fila);
  char Tipo() const;
  void CambiaTipo();
  void Listar();
  // The names of the selected entries, in list order, as the instrument gave them.
  std::vector<std::string> Seleccionados() const;
  void Guardar();
  void VolcarCrudo(QListWidgetItem* item);
  void Borrar();
  void VolcarPasivo();
  void VolcarGeodat();

  void ActualizaBotones() override;
  void AlTerminar(const comm::ResultadoOperacion& resultado) override;
  bool CierreCancela() const override;
  void Directorio(const std::vector<std::string>& nombres) override;
  void Memoria(const std::string& linea) override;

  std::string ultimoVolcado_;
  comm::ModoVolcado modo_ = comm::ModoVolcado::kDirectorio;  // of the family shown
  // Directory panel.
  QRadioButton* job_;
  QRadioButton* area_;
  QRadioButton* uds_;
  QListWidget* ficheros_;
  QPushButton* listar_;
  QPushButton* guardar_;
  QPushButton* borrar_;
  QLabel* suceso_;
  QLabel* memoria_;
  // Passive panel.
  QPushButton* volcarPasivo_;
  QPushButton* cancelar_;
  QLabel* sucesoPasivo_;
  // Geodat panel.
  QLineEdit* ficheroGeodat_;
  QPushButton* volcarGeodat_;
  QLabel* sucesoGeodat_;
  QPushButton* aceptar_;
};

}  // namespace velorin::gui
