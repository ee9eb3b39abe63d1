#include "shell/ventana_principal.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>

#include "shell/error.h"
#include "shell/texto_qt.h"
#include "shell/version.h"

namespace velorin::gui {

VentanaPrincipal::VentanaPrincipal(std::string carpetaDatos, Configuracion configuracion, QWidget* padre)
    : QMainWindow(padre), carpetaDatos_(std::move(carpetaDatos)), configuracion_(std::move(configuracion)) {
  setObjectName(QStringLiteral("Calculo"));
  setWindowTitle(DesdeUtf8(kNombreYVersion));
  // A fixed size, as the window has always had; no maximise button.
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);
  setFixedSize(760, 520);

  auto* area = new QLabel(this);
  area->setObjectName(QStringLiteral("AreaCentral"));
  area->setAutoFillBackground(true);
  area->setStyleSheet(QStringLiteral("background-color: #808080;"));
  setCentralWidget(area);

  auto* panel = new QLabel(QStringLiteral(" No hay fichero Activo"), this);
  panel->setObjectName(QStringLiteral("PanelEstado"));
  panel->setTextFormat(Qt::PlainText);
  statusBar()->addWidget(panel, 1);
}

void VentanaPrincipal::closeEvent(QCloseEvent* evento) {
  try {
    GuardaConfiguracion(configuracion_, carpetaDatos_);
  } catch (const Error&) {
    // Settings that cannot be written are lost for the next run only; closing
    // must not be blocked by them.
  }
  BorraFicherosTrabajo(carpetaDatos_);
  evento->accept();
}

}  // namespace velorin::gui
