#pragma once

// The dialogs of the "Importar..." items: FrmCoord (the reference station of
// an ADVANTAGE file) and frmASCIIM (a text file of the user's own columns).

#include <QDialog>
#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/processing/importaciones/importacion.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace velorin {
struct Configuracion;
}

namespace velorin::gui {

class ServicioDialogos;

// FrmCoord ("Coordenadas"): X, Y and Z of the reference station, typed with
// a point or a comma.
class DialogoCoordenadasReferencia : public QDialog {
  Q_OBJECT

 public:
  explicit DialogoCoordenadasReferencia(QWidget* padre = nullptr);
  std::array<double, 3> Coordenadas() const;

 private:
  std::array<QLineEdit*, 3> campos_{};
};

// frmASCIIM ("Importar Fichero Ascii con formato múltiple"): twelve column
// lists, the file, its first ten lines and "Importar". `importa` runs the
// import of the chosen file with the column layout and gives the records
// written (0 when nothing was imported); the dialog closes when it imported.
class DialogoAsciiMultiple : public QDialog {
  Q_OBJECT

 public:
  using Importa = std::function<int(const std::string& ruta, const OpcionesImportacion& opciones)>;
  DialogoAsciiMultiple(Configuracion& config, const std::string& carpetaPersonal, ServicioDialogos& dialogos,
                       Importa importa, QWidget* padre = nullptr);

 private:
  void EligeFichero();
  void MuestraPrevia();
  void Importar();

  Configuracion& config_;
  std::string carpetaPersonal_;
  ServicioDialogos& dialogos_;
  Importa importa_;
  std::array<QComboBox*, kNumListasAscii> listas_{};
  QLineEdit* fichero_;
  QCheckBox* previa_;
  QPlainTextEdit* texto_;
  QLabel* puntos_;
  std::string ruta_;
};

}  // namespace velorin::gui
