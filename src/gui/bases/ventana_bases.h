#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/bases/formatos_bases.h"
#include "core/processing/trabajo.h"
#include "core/shell/configuracion.h"
#include "gui/shell/carpetas_programa.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velorin::gui {

class ServicioDialogos;

// ImportBases ("Fichero de  Bases"): the working set of bases, typed,
// imported, edited and saved before a field file is processed. The list
// mirrors the open bases file record by record; "Aceptar" accepts the set.
class VentanaBases : public QDialog {
  Q_OBJECT

 public:
  VentanaBases(Trabajo& trabajo, Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
               QWidget* padre = nullptr);

 private:
  void Insertar();
  void Modificar();
  void Borrar();
  void Importar();
  void Guardar();
  void Aceptar();

  void Selecciona(int fila);
  void LlenaLista();
  void MuestraBase(int numero);
  void MuestraVacio();
  void ActivaEdicion();
  TipoFicheroBases Tipo() const;
  QString Filtro() const;
  void Falla(const std::exception& e);

  Trabajo& trabajo_;
  Configuracion& config_;
  CarpetasPrograma carpetas_;
  ServicioDialogos& dialogos_;
  std::vector<std::string> nombres_;  // the names in the list, as stored

  QComboBox* tipo_;
  QListWidget* lista_;
  QLineEdit* nombre_;
  QLineEdit* x_;
  QLineEdit* y_;
  QLineEdit* z_;
  QLineEdit* codigo_;
  QPushButton* modificar_;
  QPushButton* borrar_;
};

}  // namespace velorin::gui
