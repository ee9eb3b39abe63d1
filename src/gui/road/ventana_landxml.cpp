/*
 * Dialog that converts a LandXML alignment to GDM. The constructor lays out a "Tipo :" choice
 * between plan and profile, the LandXML file row with its alignment drop-down, and the GDM output
 * rows, then connects the three buttons. Choosing a LandXML file stores its path and refills both
 * the drop-down eje_ and the name list ejes_, which must stay in step. Convierte checks both
 * paths, builds the inputs from the same file as either plan or profile for the selected
 * alignment, and hands reading and writing to the shared GDM conversion routine together with
 * registros_.
 */
#include "gui/road/ventana_landxml.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/road/conversion.h"
#include "core/road/landxml.h"
#include "core/shell/error.h"
#include "gui/road/piezas_conversion.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {

VentanaLandXml::VentanaLandXml(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                               QWidget* padre)
    : QDialog(padre), config_(config), carpetas_(carpetas), dialogos_(dialogos) {
  setObjectName(QStringLiteral("FrmLandXml"));
  setWindowTitle(QStringLiteral("Conversión LandXML --> GDM"));

  auto* tipo = new QGroupBox(QStringLiteral("Tipo :"), this);
  tipo->setObjectName(QStringLiteral("Tipo"));
  planta_ = Opcion(QStringLiteral("Planta"), QStringLiteral("Planta"), tipo);
  alzado_ = Opcion(QStringLiteral("Alzado"), QStringLiteral("Alzado"), tipo);
  // Plan is ticked from the start and the button group keeps the two options exclusive, so
  // Convierte always finds exactly one of them checked.
  planta_->setChecked(true);
  auto* grupo = new QButtonGroup(this);
  auto* capaTipo = new QVBoxLayout(tipo);
  for (QRadioButton* o : {planta_, alzado_}) {
    grupo->addButton(o);
    capaTipo->addWidget(o);
  }

  // The LandXML button, path box, alignment drop-down and its label come from a helper shared with
  // the ACU window; the widgets are parented to this dialog, so keeping their pointers is enough.
  const PiezasLandXml piezas = CreaPiezasLandXml(this);
  QPushButton* ficheroLandXml = piezas.Boton;
  rutaLandXml_ = piezas.Ruta;
  eje_ = piezas.Eje;
  QLabel* etiquetaEje = piezas.EtiquetaEje;

  auto* rejilla = new QGridLayout;
  rejilla->addWidget(ficheroLandXml, 0, 0);
  rejilla->addWidget(rutaLandXml_, 0, 1, 1, 3);
  rejilla->addWidget(etiquetaEje, 1, 0, Qt::AlignRight);
  rejilla->addWidget(eje_, 1, 1, 1, 2);
  // The GDM button and its boxes go on row 2; rutaGdm_ and registros_ are handed to the helper and
  // are not set anywhere else in the constructor.
  QPushButton* ficheroGdm = ColocaSalidaGdm(this, rejilla, 2, rutaGdm_, registros_);
  // Column 3 takes the spare width; the path box spans columns 1 to 3 while the drop-down spans
  // only 1 to 2.
  rejilla->setColumnStretch(3, 1);

  auto* arriba = new QHBoxLayout;
  arriba->addWidget(tipo);
  arriba->addStretch(1);

  QPushButton* convertir = ColocaVentanaConversion(this, arriba, rejilla);
  connect(ficheroLandXml, &QPushButton::clicked, this, &VentanaLandXml::EligeLandXml);
  connect(ficheroGdm, &QPushButton::clicked, this, &VentanaLandXml::EligeGdm);
  connect(convertir, &QPushButton::clicked, this, &VentanaLandXml::Convierte);
}

// The file stays chosen even when its alignments cannot be read: the list is
// then empty and converting reports the fault again.
void VentanaLandXml::EligeLandXml() {
  const std::string ruta = EligeEntrada(config_, carpetas_, dialogos_, this, QStringLiteral("Fichero LandXML"),
                                        QStringLiteral("Ficheros LandXML (*.xml)|*.xml|") + kFiltroTodos);
  // Cancelling returns an empty path, and the previous file, its box and its alignment list are
  // then left as they were.
  if (ruta.empty()) {
    return;
  }
  fichLandXml_ = ruta;
  rutaLandXml_->setText(DesdeUtf8(ruta));
  // The drop-down and ejes_ are refilled together because EjeElegido maps the drop-down's
  // selection back through ejes_.
  ejes_ = ListaEjesLandXml(dialogos_, this, ruta, eje_);
}

void VentanaLandXml::EligeGdm() { EligeSalidaGdm(config_, carpetas_, dialogos_, this, fichGdm_, rutaGdm_); }

void VentanaLandXml::Convierte() {
  // The LandXML path is checked first, then the GDM path; the first one missing is reported and
  // nothing is converted.
  if (!RutasValidas(dialogos_, this, fichLandXml_, QStringLiteral("Falta Fichero LandXML"), fichGdm_)) {
    return;
  }
  EntradasLandXml entradas;
  // The alignment is read only now, so a change in the drop-down after the file was chosen still
  // counts.
  entradas.Eje = EjeElegido(ejes_, eje_);
  OpcionesGdm opciones;
  // Only one of Planta or Alzado is filled, both from the same file; the Roadline 3D question is
  // asked only for the plan.
  if (planta_->isChecked()) {
    entradas.Planta = fichLandXml_;
    opciones.Roadline3D = PreguntaRoadline3D(dialogos_, this);
  } else {
    entradas.Alzado = fichLandXml_;
  }
  // The profile of an alignment is read as points; its count is shown all the same.
  ConvierteAGdm(
      dialogos_, this, [&entradas] { return LeeCarreteraLandXml(entradas); }, fichGdm_, opciones, registros_, true);
}

}  // namespace velorin::gui
