/*
 * Lets the user pick which point classes an import reads and whether a scale factor applies. The
 * class check boxes follow ClaseAcu order, and the Predeterminado button restores the preset
 * selection. The factor box is enabled only while the apply box is checked, and unchecking it
 * resets the text. Callers put the job's factor in with PonFactor after construction. Acepta
 * checks an applied factor, keeps the dialog open with a message if it fails, and otherwise stores
 * the choices in propiedades_ before accepting. Text crosses to and from Qt as Cp1252.
 */
#include "gui/acu/dialogo_propiedades_acu.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {

namespace {

// The objectNames of the class check boxes, in the order of ClaseAcu.
constexpr std::array<const char*, kNumClasesAcu> kNombresClase = {
    "Normal",     "Control",      "Replanteados", "Comprobacion", "Referencia",
    "Eliminados", "Construccion", "Ajustados",    "Medios",       "Cargados",
};

// What the box shows when the dialog opens, before the import puts the job's
// factor in it.
constexpr std::string_view kFactorAlCargar = "1.00000000";

// Five rows put the classes in two columns. Index 7 goes to row 2, column 1.
constexpr int kFilasClases = 5;

}  // namespace

DialogoPropiedadesAcu::DialogoPropiedadesAcu(ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), dialogos_(dialogos) {
  setObjectName(QStringLiteral("Frm_FactorE_ACU"));
  setWindowTitle(QStringLiteral("Propiedades"));

  auto* marco = new QGroupBox(QStringLiteral(" Clase de Puntos a Importar :"), this);
  marco->setObjectName(QStringLiteral("Clases"));
  auto* rejilla = new QGridLayout(marco);
  for (std::size_t i = 0; i < kNumClasesAcu; ++i) {
    clases_[i] = new QCheckBox(DesdeCp1252(NombreClaseAcu(static_cast<ClaseAcu>(i))), marco);
    clases_[i]->setObjectName(QLatin1String(kNombresClase[i]));
    const int n = static_cast<int>(i);
    rejilla->addWidget(clases_[i], n % kFilasClases, n / kFilasClases);
  }
  QPushButton* predeterminado = Boton(QStringLiteral("Predeterminado"), QStringLiteral("Predeterminado"), marco);
  // The button sits in the row below the classes and spans both columns.
  rejilla->addWidget(predeterminado, kFilasClases, 0, 1, 2, Qt::AlignHCenter);

  aplicar_ = new QCheckBox(QStringLiteral(" Aplicar factor de escala :"), this);
  aplicar_->setObjectName(QStringLiteral("AplicarFactor"));
  factor_ = new QLineEdit(this);
  factor_->setObjectName(QStringLiteral("Factor"));
  auto* etiqueta = new QLabel(QStringLiteral("K :"), this);
  etiqueta->setBuddy(factor_);
  auto* filaFactor = new QHBoxLayout;
  filaFactor->addWidget(aplicar_);
  filaFactor->addWidget(etiqueta);
  filaFactor->addWidget(factor_);

  QPushButton* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this, 90);
  aceptar->setDefault(true);
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(marco);
  capa->addLayout(filaFactor);
  capa->addLayout(FilaBotonesDerecha({aceptar}));
  capa->setSizeConstraint(QLayout::SetFixedSize);

  connect(predeterminado, &QPushButton::clicked, this, &DialogoPropiedadesAcu::Predeterminado);
  connect(aplicar_, &QCheckBox::toggled, this, &DialogoPropiedadesAcu::AplicaFactor);
  connect(aceptar, &QPushButton::clicked, this, &DialogoPropiedadesAcu::Acepta);

  // The apply box starts unchecked, so the factor box is disabled here directly rather than
  // through AplicaFactor.
  Predeterminado();
  factor_->setText(DesdeCp1252(kFactorAlCargar));
  factor_->setEnabled(false);
}

// This changes only the text; the apply box and the enabled state are left as they are.
void DialogoPropiedadesAcu::PonFactor(std::string_view texto) { factor_->setText(DesdeCp1252(texto)); }

void DialogoPropiedadesAcu::Predeterminado() {
  const ClasesAcu presets = ClasesAcuPredeterminadas();
  for (std::size_t i = 0; i < kNumClasesAcu; ++i) {
    clases_[i]->setChecked(presets[i]);
  }
}

void DialogoPropiedadesAcu::AplicaFactor(bool aplicar) {
  factor_->setEnabled(aplicar);
  // Unchecking discards whatever was typed.
  if (!aplicar) {
    factor_->setText(DesdeCp1252(kFactorPorDefectoAcu));
  }
}

void DialogoPropiedadesAcu::Acepta() {
  const std::string tecleado = HaciaCp1252(factor_->text());
  const bool aplicar = aplicar_->isChecked();
  if (aplicar) {
    // The check runs only for an applied factor. On failure the dialog stays open and propiedades_
    // is left as it was.
    if (const auto mensaje = CompruebaFactorEscalaAcu(tecleado)) {
      dialogos_.Mensaje(this, IconoMensaje::kInformacion, QStringLiteral("Atención"), DesdeCp1252(*mensaje));
      return;
    }
  }
  PropiedadesImportacionAcu p;
  for (std::size_t i = 0; i < kNumClasesAcu; ++i) {
    p.Clases[i] = clases_[i]->isChecked();
  }
  p.AplicarFactor = aplicar;
  // An applied factor has passed the check; one not applied is the job's own
  // and only read, and a value out of any range reads as no factor.
  try {
    p.Factor = LeeNumeroTecleado(tecleado);
  } catch (const ErrorNumero&) {
    p.Factor = 1.0;
  }
  propiedades_ = p;
  accept();
}

}  // namespace velorin::gui
