#pragma once

#include <QDialog>
#include <vector>

#include "core/processing/resultados.h"
#include "core/processing/trabajo.h"

class QButtonGroup;
class QComboBox;
class QLabel;
class QListWidget;
class QRadioButton;

namespace velorin::gui {

class ServicioDialogos;

// Calcular Media: the mean X, Y and Z of every record of the open result
// file, of the records with one code, or of records picked from the list of
// points. It only shows the means; nothing is written.
class FrmMedia : public QDialog {
  Q_OBJECT

 public:
  FrmMedia(const Trabajo& trabajo, ServicioDialogos& dialogos, QWidget* padre = nullptr);

 private:
  void EligeOpcion();
  void Calcula();

  ServicioDialogos& dialogos_;
  std::vector<RegRes> registros_;  // records 1..NumRegistros, read when the dialog opens
  QRadioButton* todos_;
  QRadioButton* porCodigo_;
  QRadioButton* porPuntos_;
  QComboBox* codigo_;
  QListWidget* puntos_;
  QLabel* x_;
  QLabel* y_;
  QLabel* z_;
};

}  // namespace velorin::gui
