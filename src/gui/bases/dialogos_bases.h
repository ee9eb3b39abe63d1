#pragma once

// The dialogs of control points: typing or changing one base (InsertBase,
// ModiBase), confirming that the working set is replaced (AtenBases), and the
// two questions processing asks about a station (InsBase, EligBase).

#include <QDialog>
#include <array>
#include <optional>

#include "core/bases/bases.h"
#include "gui/shell/dialogos_principales.h"

class QLineEdit;
class QLabel;

namespace velorin::gui {

class ServicioDialogos;

// InsertBase ("Insertar Base") and ModiBase ("Modificar Base"): name, X, Y, Z
// and code of one base. "Aceptar" refuses to close while the name or a
// coordinate is blank ("Faltan Datos").
class DialogoDatosBase : public QDialog {
  Q_OBJECT

 public:
  enum class Modo { kInsertar, kModificar };
  DialogoDatosBase(Modo modo, ServicioDialogos& dialogos, QWidget* padre = nullptr);

  // Fills the fields from a base (trimmed name and code, 3 decimals).
  void Muestra(const RegBase& base);
  // The base typed (name, code, coordinates to four decimals); valid after
  // the dialog was accepted.
  const RegBase& Base() const { return base_; }

 private:
  void Acepta();

  ServicioDialogos& dialogos_;
  QLineEdit* nombre_;
  QLineEdit* x_;
  QLineEdit* y_;
  QLineEdit* z_;
  QLineEdit* codigo_;
  RegBase base_;
};

// AtenBases: importing replaces the bases of the working set.
class DialogoBorrarBases : public DialogoPregunta {
  Q_OBJECT

 public:
  explicit DialogoBorrarBases(QWidget* padre = nullptr);
};

// InsBase ("Insertar Bases"): the caller's prompt and X, Y, Z, pre-filled
// with what is known. "Aceptar" refuses to close while a field is blank;
// "Finalizar" (rejected) ends the caller's run.
class DialogoInsBase : public QDialog {
  Q_OBJECT

 public:
  DialogoInsBase(ServicioDialogos& dialogos, const QString& mensaje, const std::array<QString, 3>& valores,
                 QWidget* padre = nullptr);
  // The numbers typed (a comma counts as the decimal point); valid after the
  // dialog was accepted.
  const std::array<double, 3>& Coordenadas() const { return coordenadas_; }

 private:
  void Acepta();

  ServicioDialogos& dialogos_;
  std::array<QLineEdit*, 3> campos_{};
  std::array<double, 3> coordenadas_{};
};

// The column headings and first two buttons of EligBase.
struct TextosEligBase {
  QString columna1 = QStringLiteral("Coordenadas  Fichero Puntos");
  QString columna2 = QStringLiteral("Coordenadas fichero Bases");
  QString boton1 = QStringLiteral("Coord Fich Puntos");
  QString boton2 = QStringLiteral("Fich Bases");
};

// The texts of the Nikon coordinate reader.
TextosEligBase TextosEligBaseManuales();

// EligBase ("Elegir Base"): two columns of X, Y, Z side by side; each pair
// that differs by more than 0.01 is painted light red.
class DialogoEligBase : public QDialog {
  Q_OBJECT

 public:
  enum Respuesta { kFinalizar = 0, kPuntos = 1, kBase = 2 };

  DialogoEligBase(const QString& encabezado, const std::array<Fijo4, 3>& izquierda, const std::array<Fijo4, 3>& derecha,
                  const TextosEligBase& textos = TextosEligBase(), QWidget* padre = nullptr);

  static const QColor kRojoClaro;
};

}  // namespace velorin::gui
