#pragma once

#include <QDialog>
#include <string>
#include <vector>

#include "core/output/formatos/registro_formatos.h"
#include "core/processing/trabajo.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QListWidget;
class QRadioButton;

namespace velorin::gui {

class ServicioDialogos;

// "Guardar Formato Múltiple": the columns of "Múltiple" and "Múltiple GDM" in
// output order, and for "Múltiple" the separator.
class FrmExporMultiple : public QDialog {
  Q_OBJECT

 public:
  FrmExporMultiple(bool angular, bool gdm, QWidget* padre = nullptr);

  std::vector<ColumnaMultiple> Columnas() const;
  char Separador() const;

 private:
  void Inserta();
  void Elimina();
  void Acepta();

  std::vector<ColumnaMultiple> disponibles_;
  QComboBox* columna_;
  QListWidget* lista_;
  QRadioButton* comas_;
};

// "Guardar Fichero": the processed job written in one of the thirteen
// formats. The job's files are read, never changed.
class FrmGuardar : public QDialog {
  Q_OBJECT

 public:
  FrmGuardar(const Trabajo& trabajo, Configuracion& config, std::string carpetaPersonal, ServicioDialogos& dialogos,
             QWidget* padre = nullptr);

 private:
  void EligeFormato(int indice);
  void Guarda();
  // The format's own choices after the file was chosen; false when the user
  // gave up.
  bool Completa(const FormatoGuardar& f, OpcionesGuardar& o);
  // The kind of the open result file (record 1).
  bool Angular() const;

  const Trabajo& trabajo_;
  Configuracion& config_;
  std::string carpetaPersonal_;
  ServicioDialogos& dialogos_;
  QComboBox* formato_;
  QComboBox* tipo_;
  QGroupBox* marco_;
  QRadioButton* espacios_;
  QRadioButton* comas_;
  QCheckBox* soloXY_;
};

}  // namespace velorin::gui
