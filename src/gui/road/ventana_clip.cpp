/*
 * Converts a single CLIP file into GDM files. A radio group picks the kind of CLIP file, and that
 * kind decides the file filter, whether repeated chainages may be processed and which EntradasClip
 * field receives the file. The chosen paths live in fichClip_ and fichGdm_, each with its box.
 * Convierte checks both paths, fills the input and the GDM options for the kind, and leaves
 * reading, checking and writing to ConvierteAGdm.
 */
#include "gui/road/ventana_clip.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/road/conversion.h"
#include "gui/road/piezas_conversion.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {

VentanaClip::VentanaClip(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                         QWidget* padre)
    : QDialog(padre), config_(config), carpetas_(carpetas), dialogos_(dialogos) {
  setObjectName(QStringLiteral("FrmClip"));
  setWindowTitle(QStringLiteral("Conversión CLIP --> GDM"));

  auto* tipo = new QGroupBox(QStringLiteral("Tipo :"), this);
  tipo->setObjectName(QStringLiteral("Tipo"));
  planta_ = Opcion(QStringLiteral("Planta"), QStringLiteral("Planta"), tipo);
  alzado_ = Opcion(QStringLiteral("Alzado"), QStringLiteral("Alzado"), tipo);
  peraltes_ = Opcion(QStringLiteral("Peraltes"), QStringLiteral("Peraltes"), tipo);
  secciones_ = Opcion(QStringLiteral("Secciones"), QStringLiteral("Secciones"), tipo);
  planta_->setChecked(true);
  // The group keeps exactly one of the four kinds checked, with Planta checked first.
  auto* grupo = new QButtonGroup(this);
  auto* capaTipo = new QVBoxLayout(tipo);
  for (QRadioButton* o : {planta_, alzado_, peraltes_, secciones_}) {
    grupo->addButton(o);
    capaTipo->addWidget(o);
  }
  // The connections use `clicked`, so setChecked above does not run EligeTipo. Clicking the kind
  // that is already checked still runs it and clears a plan or profile file.
  connect(planta_, &QRadioButton::clicked, this, [this] { EligeTipo(Tipo::kPlanta); });
  connect(alzado_, &QRadioButton::clicked, this, [this] { EligeTipo(Tipo::kAlzado); });
  connect(peraltes_, &QRadioButton::clicked, this, [this] { EligeTipo(Tipo::kPeraltes); });
  connect(secciones_, &QRadioButton::clicked, this, [this] { EligeTipo(Tipo::kSecciones); });

  pksRepetidos_ = new QCheckBox(QStringLiteral("Procesar Pk's repetidos"), this);
  pksRepetidos_->setObjectName(QStringLiteral("PksRepetidos"));

  QPushButton* ficheroClip = Boton(QStringLiteral("Fichero CLIP"), QStringLiteral("FicheroClip"), this);
  rutaClip_ = CajaSoloLectura(QStringLiteral("RutaClip"), this);
  rutaClip_->setMinimumWidth(320);

  auto* rejilla = new QGridLayout;
  rejilla->addWidget(ficheroClip, 0, 0);
  rejilla->addWidget(rutaClip_, 0, 1, 1, 3);
  // Places the GDM rows at rows 1 and 2 and fills rutaGdm_ and registros_ through their
  // references.
  QPushButton* ficheroGdm = ColocaSalidaGdm(this, rejilla, 1, rutaGdm_, registros_);
  // Column 3 takes the spare width, so the path boxes spanning into it widen with the window.
  rejilla->setColumnStretch(3, 1);

  auto* arriba = new QHBoxLayout;
  arriba->addWidget(tipo);
  arriba->addWidget(pksRepetidos_, 0, Qt::AlignTop);
  arriba->addStretch(1);

  QPushButton* convertir = ColocaVentanaConversion(this, arriba, rejilla);
  connect(ficheroClip, &QPushButton::clicked, this, &VentanaClip::EligeClip);
  connect(ficheroGdm, &QPushButton::clicked, this, &VentanaClip::EligeGdm);
  connect(convertir, &QPushButton::clicked, this, &VentanaClip::Convierte);
}

VentanaClip::Tipo VentanaClip::TipoElegido() const {
  // Planta is returned when none of the other three is checked.
  if (alzado_->isChecked()) {
    return Tipo::kAlzado;
  }
  if (peraltes_->isChecked()) {
    return Tipo::kPeraltes;
  }
  if (secciones_->isChecked()) {
    return Tipo::kSecciones;
  }
  return Tipo::kPlanta;
}

// A plan or a profile file is never taken for the other kind: choosing
// either clears the CLIP file. Only a plan listing has repeated chainages.
void VentanaClip::EligeTipo(Tipo tipo) {
  if (tipo == Tipo::kPlanta || tipo == Tipo::kAlzado) {
    fichClip_.clear();
    rutaClip_->clear();
  }
  // A disabled check box keeps its state; Convierte reads it only for Planta, so a leftover tick
  // has no effect on other kinds.
  pksRepetidos_->setEnabled(tipo == Tipo::kPlanta);
}

void VentanaClip::EligeClip() {
  // Secciones leaves `filtro` empty, and EligeEntrada receives it that way.
  QString filtro;
  switch (TipoElegido()) {
    case Tipo::kPlanta:
      filtro = QStringLiteral("Fichero Planta (*.pla)|*.pla|") + kFiltroTodos;
      break;
    case Tipo::kAlzado:
      filtro = QStringLiteral("Fichero Alzado (*.alz)|*.alz|") + kFiltroTodos;
      break;
    case Tipo::kPeraltes:
      filtro = QStringLiteral("Fichero Peraltes (*.per)|*.per|") + kFiltroTodos;
      break;
    case Tipo::kSecciones:
      break;  // every file
  }
  const std::string ruta = EligeEntrada(config_, carpetas_, dialogos_, this, QStringLiteral("Fichero CLIP"), filtro);
  // A cancelled dialog keeps the previous file and box. This box shows the whole path rather than
  // the name alone.
  if (!ruta.empty()) {
    fichClip_ = ruta;
    rutaClip_->setText(DesdeUtf8(ruta));
  }
}

void VentanaClip::EligeGdm() { EligeSalidaGdm(config_, carpetas_, dialogos_, this, fichGdm_, rutaGdm_); }

void VentanaClip::Convierte() {
  // RutasValidas shows its own error box, so nothing more is needed here on failure.
  if (!RutasValidas(dialogos_, this, fichClip_, QStringLiteral("Falta Fichero CLIP"), fichGdm_)) {
    return;
  }
  const Tipo tipo = TipoElegido();
  // Only the field of the chosen kind is filled; the others stay empty.
  EntradasClip entradas;
  OpcionesGdm opciones;
  switch (tipo) {
    case Tipo::kPlanta:
      entradas.Planta = fichClip_;
      opciones.PksRepetidos = pksRepetidos_->isChecked();
      // The Roadline question is asked only for a plan, after the paths pass and before anything
      // is read.
      opciones.Roadline3D = PreguntaRoadline3D(dialogos_, this);
      break;
    case Tipo::kAlzado:
      entradas.Alzado = fichClip_;
      break;
    case Tipo::kPeraltes:
      entradas.Peraltes = fichClip_;
      break;
    case Tipo::kSecciones:
      entradas.Secciones = fichClip_;
      break;
  }
  // A profile given as points has no count of its own: the box keeps what
  // it showed.
  ConvierteAGdm(
      dialogos_, this, [&entradas] { return LeeCarreteraClip(entradas); }, fichGdm_, opciones, registros_, false);
}

}  // namespace velorin::gui
