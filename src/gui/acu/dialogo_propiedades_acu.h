#pragma once

#include <QDialog>
#include <array>
#include <string_view>

#include "core/acu/registros_acu.h"

class QCheckBox;
class QLineEdit;

namespace velorin::gui {

class ServicioDialogos;

// Frm_FactorE_ACU ("Propiedades"): what the ACU job import takes from a job.
// The ten point classes (presets ticked, "Predeterminado" puts them back) and
// the scale factor, which the import puts in the box and the user may apply.
// "Aceptar" with the factor applied checks it first and stays open with the
// message when it is missing or outside 0.5..1.5.
class DialogoPropiedadesAcu : public QDialog {
  Q_OBJECT

 public:
  explicit DialogoPropiedadesAcu(ServicioDialogos& dialogos, QWidget* padre = nullptr);

  // The job's scale factor as the file gives it ("64KI" record), or
  // "1.00000000000000" when it has none.
  void PonFactor(std::string_view texto);

  // What "Aceptar" handed over: the classes, whether the factor is applied and
  // the factor in the box (typed with a point or a comma).
  const PropiedadesImportacionAcu& Propiedades() const { return propiedades_; }

 private:
  void Predeterminado();
  void AplicaFactor(bool aplicar);
  void Acepta();

  ServicioDialogos& dialogos_;
  std::array<QCheckBox*, kNumClasesAcu> clases_{};
  QCheckBox* aplicar_;
  QLineEdit* factor_;
  PropiedadesImportacionAcu propiedades_;
};

}  // namespace velorin::gui
