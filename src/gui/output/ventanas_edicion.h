#pragma once

// The two editing windows of a processed job: "Edición de puntos" changes
// single point records of the open result file (and adds stations to the
// bases file), "Edición de Estaciones" shows the records of the bases file.
// Neither keeps a copy of the files: every change is written at once by the
// editing operations of core, and the windows read the records back.

#include <QDialog>
#include <QString>
#include <array>
#include <string>
#include <vector>

#include "core/output/edicion_puntos.h"
#include "core/processing/trabajo.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace velorin::gui {

class ServicioDialogos;

// EdicionPun ("Edición de puntos"): the list of point records, a panel with
// the selected point in one of three views, the options "Cambiar Código",
// "Renumerar", "Buscar punto" and "Eliminar entre 2 puntos" run with "OK",
// and the buttons that change the shown point.
class EdicionPun : public QDialog {
  Q_OBJECT

 public:
  // The views of the value fields.
  enum class Vista { kCoordenadas, kAngulosDistancia, kAnguloReducidaDesnivel };
  // The options, in the order of their list.
  enum class Opcion { kCambiarCodigo, kRenumerar, kBuscarPunto, kEliminar };

  // The job's result file must be open and hold at least one point record
  // (AbreEdicionPuntos checks it).
  EdicionPun(Trabajo& trabajo, ServicioDialogos& dialogos, QWidget* padre = nullptr);

  // The record shown in the panel; 0 when the list is empty.
  int RegistroMostrado() const { return registro_; }

 private:
  void LlenaLista();
  void MuestraPunto();
  void EligeOpcion();
  void PulsaOk();
  void SeleccionaRegistro(int registro);
  void ModificaCoordenadasPunto();
  void ModificaAlturaMiraPunto();
  void PasaPuntoAEstacion();
  // Shows what a refused operation says; true when it was done.
  bool Informa(const ResultadoEdicion& r);
  std::string Campo(int i) const;

  Trabajo& trabajo_;
  ServicioDialogos& dialogos_;
  std::vector<std::string> puntos_;  // the list's entries, as stored (cp1252)
  int registro_ = 0;

  QComboBox* vista_;
  QListWidget* lista_;
  QLabel* nombre_;
  QLabel* alturaMira_;
  std::array<QLabel*, 3> rotulosValor_{};
  std::array<QLabel*, 3> valores_{};
  QLabel* codigo_;
  QComboBox* opcion_;
  std::array<QLabel*, 3> rotulosCampo_{};
  std::array<QLineEdit*, 3> campos_{};
  QPushButton* modAlturaMira_;
};

// Opens "Edición Puntos": "No hay Puntos Definidos" when the result file has
// no point record, otherwise the modal EdicionPun.
void AbreEdicionPuntos(Trabajo& trabajo, ServicioDialogos& dialogos, QWidget* padre);

// modaltm ("Modificar Altura Mira"): the current prism height and an entry
// for the new one. "Aceptar" refuses an empty entry ("Faltan Datos").
class DialogoAlturaMira : public QDialog {
  Q_OBJECT

 public:
  DialogoAlturaMira(const QString& alturaActual, ServicioDialogos& dialogos, QWidget* padre = nullptr);
  // The typed height (cp1252, as typed); valid after "Aceptar".
  std::string Altura() const;

 private:
  void Acepta();

  ServicioDialogos& dialogos_;
  QLineEdit* nueva_;
};

// avisest ("Atención"): the warning that a station already has the point's
// name and the entry "Nuevo Nombre Estación:".
class DialogoAvisoEstacion : public QDialog {
  Q_OBJECT

 public:
  explicit DialogoAvisoEstacion(QWidget* padre = nullptr);
  // Shows a new warning and empties the entry.
  void Avisa(const QString& aviso);
  // The typed name (cp1252); valid after "Aceptar".
  std::string Nombre() const;

 private:
  QLabel* aviso_;
  QLineEdit* nombre_;
};

// The questions of "Pasar a Estación" answered with one avisest dialog that
// keeps its place between the answers.
class PreguntaNombreEstacionQt : public PreguntaNombreEstacion {
 public:
  PreguntaNombreEstacionQt(ServicioDialogos& dialogos, QWidget* padre);
  std::optional<std::string> NuevoNombre(const std::string& aviso) override;
  void Avisa(const std::string& mensaje) override;

 private:
  ServicioDialogos& dialogos_;
  DialogoAvisoEstacion dialogo_;
};

// Edicion ("Edición de Estaciones"): the names of every record of the bases
// file and the selected one's name, instrument height, X, Y, Z and code.
// It changes nothing.
class Edicion : public QDialog {
  Q_OBJECT

 public:
  Edicion(const Trabajo& trabajo, QWidget* padre = nullptr);

 private:
  void MuestraBase();

  // For each entry of the list, the record that a lookup of its name finds
  // (the first of that name), read when the dialog opens.
  std::vector<RegBase> bases_;
  QListWidget* lista_;
  QLabel* nombre_;
  QLabel* alturaInst_;
  std::array<QLabel*, 3> valores_{};
  QLabel* codigo_;
};

// Opens "Edición Estaciones": "No hay Estaciones" when the bases file has no
// record, otherwise the modal Edicion.
void AbreEdicionEstaciones(const Trabajo& trabajo, ServicioDialogos& dialogos, QWidget* padre);

}  // namespace velorin::gui
