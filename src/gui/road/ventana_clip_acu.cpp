/*
 * Converts CLIP plan, profile and section files into an ACU job. Three buttons each fill a path
 * and its box, and the ACU button picks the job through EligeTrabajoAcu into trabajo_. Convierte
 * requires a plan, then passes the paths to ConvierteAAcu, which runs the checks, the project
 * data, the reading and the writing. trabajo_ and datos_ are members, so the job choice and the
 * project data carry over to the next "Convertir".
 */
#include "gui/road/ventana_clip_acu.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

#include "core/road/conversion.h"
#include "gui/road/piezas_conversion.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"

namespace velorin::gui {

VentanaClipAcu::VentanaClipAcu(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                               QWidget* padre)
    : QDialog(padre), config_(config), carpetas_(carpetas), dialogos_(dialogos) {
  setObjectName(QStringLiteral("FrmCLIP_ACU"));
  setWindowTitle(QStringLiteral("Conversón CLIP --> ACU"));

  QPushButton* planta = Boton(QStringLiteral("Planta CLIP"), QStringLiteral("PlantaClip"), this);
  QPushButton* alzado = Boton(QStringLiteral("Alzado CLIP"), QStringLiteral("AlzadoClip"), this);
  QPushButton* seccion = Boton(QStringLiteral("Sección CLIP"), QStringLiteral("SeccionClip"), this);
  QPushButton* acu = Boton(QStringLiteral("Fichero ACU"), QStringLiteral("FicheroAcu"), this);
  cajaPlanta_ = CajaSoloLectura(QStringLiteral("RutaPlanta"), this);
  cajaAlzado_ = CajaSoloLectura(QStringLiteral("RutaAlzado"), this);
  cajaSeccion_ = CajaSoloLectura(QStringLiteral("RutaSeccion"), this);
  cajaAcu_ = CajaSoloLectura(QStringLiteral("RutaAcu"), this);
  cajaPlanta_->setMinimumWidth(320);
  taludes_ = new QCheckBox(QStringLiteral("Aplicar Taludes en elementos extremos"), this);
  taludes_->setObjectName(QStringLiteral("Taludes"));

  auto* rejilla = new QGridLayout;
  int fila = 0;
  // Builds rows 0 to 3, each with a button and its box; the slopes check box goes on row 4, under
  // the boxes.
  for (const auto& [boton, caja] :
       {std::pair{planta, cajaPlanta_}, {alzado, cajaAlzado_}, {seccion, cajaSeccion_}, {acu, cajaAcu_}}) {
    rejilla->addWidget(boton, fila, 0);
    rejilla->addWidget(caja, fila, 1);
    ++fila;
  }
  rejilla->addWidget(taludes_, fila, 1);
  rejilla->setColumnStretch(1, 1);

  // This window has no options above its rows, so `arriba` stays empty.
  auto* arriba = new QHBoxLayout;
  QPushButton* convertir = ColocaVentanaConversion(this, arriba, rejilla);
  const QString todos = QStringLiteral("|") + kFiltroTodos;
  connect(planta, &QPushButton::clicked, this, [this, todos] {
    // planta_, alzado_ and seccion_ are the member path strings, distinct from the local buttons
    // with similar names.
    Elige(planta_, cajaPlanta_, QStringLiteral("Planta CLIP"), QStringLiteral("Fichero Planta (*.plt)|*.plt") + todos);
  });
  connect(alzado, &QPushButton::clicked, this, [this, todos] {
    Elige(alzado_, cajaAlzado_, QStringLiteral("Alzado CLIP"), QStringLiteral("Fichero Alzado (*.alz)|*.alz") + todos);
  });
  connect(seccion, &QPushButton::clicked, this, [this, todos] {
    Elige(seccion_, cajaSeccion_, QStringLiteral("Sección CLIP"),
          QStringLiteral("Fichero Secciones (*.trv)|*.trv") + todos);
  });
  connect(acu, &QPushButton::clicked, this,
          [this] { EligeTrabajoAcu(config_, carpetas_, dialogos_, this, trabajo_, cajaAcu_); });
  connect(convertir, &QPushButton::clicked, this, &VentanaClipAcu::Convierte);
}

// Cancelling a dialog clears that choice.
void VentanaClipAcu::Elige(std::string& ruta, QLineEdit* caja, const QString& titulo, const QString& filtro) {
  ruta = EligeEntrada(config_, carpetas_, dialogos_, this, titulo, filtro);
  // An empty path gives an empty box, so cancelling also clears what the box showed.
  caja->setText(NombreEnCaja(ruta));
}

void VentanaClipAcu::Convierte() {
  // Only the plan is required; the profile and sections may stay empty.
  if (planta_.empty()) {
    Atencion(dialogos_, this, QStringLiteral("Falta Fichero de Planta"));
    return;
  }
  // Copies the three paths into `entradas`, which the reader lambda uses by reference while
  // ConvierteAAcu runs. The paths are also passed as the list checked against the job, and empty
  // ones are skipped there. The slopes option is read when "Convertir" is pressed.
  const EntradasClip entradas{planta_, alzado_, {}, seccion_};
  ConvierteAAcu(
      dialogos_, this, {planta_, alzado_, seccion_}, [&entradas] { return LeeCarreteraClip(entradas); }, trabajo_,
      datos_, taludes_->isChecked());
}

}  // namespace velorin::gui
