/*
 * Dialog that writes one LandXML alignment into an ACU job. The constructor builds the same
 * LandXML file and alignment controls as the GDM window plus an "Fichero ACU" row, then connects
 * the buttons. The chosen job lives in trabajo_, which a shared helper fills and shows in
 * cajaAcu_. The project data datos_ are a member passed to every conversion, so whatever the
 * helper keeps in them is reused by the next one.
 */
#include "gui/road/ventana_landxml_acu.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "core/road/conversion.h"
#include "gui/road/piezas_conversion.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"

namespace velorin::gui {

VentanaLandXmlAcu::VentanaLandXmlAcu(Configuracion& config, const CarpetasPrograma& carpetas,
                                     ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), config_(config), carpetas_(carpetas), dialogos_(dialogos) {
  setObjectName(QStringLiteral("FrmLandXmlAcu"));
  setWindowTitle(QStringLiteral("Conversión LandXML --> ACU"));

  const PiezasLandXml piezas = CreaPiezasLandXml(this);
  QPushButton* ficheroLandXml = piezas.Boton;
  rutaLandXml_ = piezas.Ruta;
  eje_ = piezas.Eje;
  QLabel* etiquetaEje = piezas.EtiquetaEje;
  QPushButton* ficheroAcu = Boton(QStringLiteral("Fichero ACU"), QStringLiteral("FicheroAcu"), this);
  cajaAcu_ = CajaSoloLectura(QStringLiteral("RutaAcu"), this);

  auto* rejilla = new QGridLayout;
  rejilla->addWidget(ficheroLandXml, 0, 0);
  rejilla->addWidget(rutaLandXml_, 0, 1, 1, 2);
  rejilla->addWidget(etiquetaEje, 1, 0, Qt::AlignRight);
  rejilla->addWidget(eje_, 1, 1);
  rejilla->addWidget(ficheroAcu, 2, 0);
  rejilla->addWidget(cajaAcu_, 2, 1, 1, 2);
  rejilla->setColumnStretch(2, 1);

  auto* arriba = new QHBoxLayout;
  QPushButton* convertir = ColocaVentanaConversion(this, arriba, rejilla);
  connect(ficheroLandXml, &QPushButton::clicked, this, &VentanaLandXmlAcu::EligeLandXml);
  // The helper updates trabajo_ and cajaAcu_ in place, so the lambda needs to capture only this.
  connect(ficheroAcu, &QPushButton::clicked, this,
          [this] { EligeTrabajoAcu(config_, carpetas_, dialogos_, this, trabajo_, cajaAcu_); });
  connect(convertir, &QPushButton::clicked, this, &VentanaLandXmlAcu::Convierte);
}

void VentanaLandXmlAcu::EligeLandXml() {
  // Unlike the GDM window, a cancelled dialog here returns an empty path that replaces the
  // previous choice and empties its box.
  fichLandXml_ = EligeEntrada(config_, carpetas_, dialogos_, this, QStringLiteral("Fichero LandXML"),
                              QStringLiteral("Ficheros LandXML (*.xml)|*.xml|") + kFiltroTodos);
  rutaLandXml_->setText(NombreEnCaja(fichLandXml_));
  // The name list and the drop-down are both emptied first, so neither a cancel nor an unreadable
  // file leaves alignments from the previous file.
  ejes_.clear();
  eje_->clear();
  if (!fichLandXml_.empty()) {
    ejes_ = ListaEjesLandXml(dialogos_, this, fichLandXml_, eje_);
  }
}

void VentanaLandXmlAcu::Convierte() {
  // Only the LandXML file is checked here; the ACU job is left to the conversion helper.
  if (fichLandXml_.empty()) {
    Atencion(dialogos_, this, QStringLiteral("Falta Fichero LandXML"));
    return;
  }
  // eje is a local of this method that the reader lambda captures by reference.
  const std::string eje = EjeElegido(ejes_, eje_);
  // Only the LandXML path is passed as an input.
  ConvierteAAcu(
      dialogos_, this, {fichLandXml_}, [this, &eje] { return LeeEjeLandXml(fichLandXml_, eje); }, trabajo_, datos_,
      false);
}

}  // namespace velorin::gui
