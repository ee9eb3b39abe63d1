/*
 * Provides message-box answers to the road conversion questions and the generic ACU converter
 * window of a road design program. The constructor builds one button and one read-only path box
 * for each entry of the description, then the ACU job row and, when the description asks for it,
 * the slopes check box. Each button stores its path into the matching field of entradas_.
 * Converting needs at least the plan and hands the program's check and write steps, four input
 * paths, the job and the project data to the shared ACU conversion driver.
 */
#include "gui/road/ventana_programa_acu.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "gui/road/piezas_conversion.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {

// A confirmed box means terrain elevations are used, and a refused one returns false.
bool PreguntasCarreteraVentana::UsaCotaTerreno() {
  return dialogos_.Confirma(padre_, QStringLiteral("Atención"), DesdeUtf8(kPreguntaCotaTerreno));
}

VentanaProgramaAcu::VentanaProgramaAcu(const DescripcionVentanaAcu& descripcion, const ProgramaCarretera& programa,
                                       Configuracion& config, const CarpetasPrograma& carpetas,
                                       ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre),
      descripcion_(descripcion),
      programa_(programa),
      config_(config),
      carpetas_(carpetas),
      dialogos_(dialogos) {
  setObjectName(descripcion.Formulario);
  setWindowTitle(descripcion.Titulo);

  auto* rejilla = new QGridLayout;
  int fila = 0;
  // b refers into descripcion.Botones, and the click lambdas capture it by reference, so the
  // description the window keeps by reference must outlive the window.
  for (const BotonVentanaAcu& b : descripcion.Botones) {
    const QString nombre = NombreControl(b.Dato);
    QPushButton* boton = Boton(b.Texto, nombre, this);
    QLineEdit* caja = CajaSoloLectura(QStringLiteral("Ruta") + nombre, this);
    caja->setMinimumWidth(320);
    // An inactive entry has both its button and its box disabled, so its path stays empty.
    boton->setEnabled(b.Activo);
    caja->setEnabled(b.Activo);
    rejilla->addWidget(boton, fila, 0);
    rejilla->addWidget(caja, fila++, 1);
    connect(boton, &QPushButton::clicked, this, [this, &b, caja] { Elige(b, caja); });
  }
  QPushButton* acu = Boton(QStringLiteral("Fichero ACU"), QStringLiteral("FicheroAcu"), this);
  cajaAcu_ = CajaSoloLectura(QStringLiteral("RutaAcu"), this);
  rejilla->addWidget(acu, fila, 0);
  rejilla->addWidget(cajaAcu_, fila++, 1);
  // When the description has no slopes option, taludes_ stays null; Convierte tests for this
  // before reading it.
  if (descripcion.Taludes) {
    taludes_ = new QCheckBox(QStringLiteral("Aplicar Taludes en elementos extremos"), this);
    taludes_->setObjectName(QStringLiteral("Taludes"));
    rejilla->addWidget(taludes_, fila, 1);
  }
  rejilla->setColumnStretch(1, 1);

  auto* arriba = new QHBoxLayout;
  QPushButton* convertir = ColocaVentanaConversion(this, arriba, rejilla);
  connect(acu, &QPushButton::clicked, this,
          [this] { EligeTrabajoAcu(config_, carpetas_, dialogos_, this, trabajo_, cajaAcu_); });
  connect(convertir, &QPushButton::clicked, this, &VentanaProgramaAcu::Convierte);
}

// Cancelling a dialog clears that choice.
void VentanaProgramaAcu::Elige(const BotonVentanaAcu& boton, QLineEdit* caja) {
  // RutaDe returns a reference to the field of entradas_ for the entry's kind of data, so the
  // assignment writes straight into entradas_.
  std::string& ruta = RutaDe(entradas_, boton.Dato);
  ruta = EligeEntrada(config_, carpetas_, dialogos_, this, boton.Texto, boton.Filtro);
  caja->setText(NombreEnCaja(ruta));
}

void VentanaProgramaAcu::Convierte() {
  // Only the plan is required; the other inputs may be empty.
  if (entradas_.Planta.empty()) {
    Atencion(dialogos_, this, descripcion_.FaltaPlanta);
    return;
  }
  // preguntas is a local captured by reference in Escribe, so the steps have to run before
  // Convierte returns.
  PreguntasCarreteraVentana preguntas(dialogos_, this);
  PasosConversionAcu pasos;
  pasos.Comprueba = [this] { return CompruebaPrograma(programa_, entradas_); };
  pasos.Escribe = [this, &preguntas](const OpcionesAcu& opciones) {
    EscribeProgramaAcu(programa_, entradas_, trabajo_.Ruta, opciones, preguntas);
  };
  pasos.TrabajoDelTitulo = programa_.TrabajoDelTitulo;
  // The paths go in the order plan, profile, sections, superelevation, and empty strings are kept.
  const std::vector<std::string> rutas = {entradas_.Planta, entradas_.Alzado, entradas_.Secciones, entradas_.Peraltes};
  // The slopes flag is false whenever the window has no slopes box.
  EjecutaConversionAcu(dialogos_, this, rutas, pasos, trabajo_, datos_, taludes_ != nullptr && taludes_->isChecked());
}

}  // namespace velorin::gui
