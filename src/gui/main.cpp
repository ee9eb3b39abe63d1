#include <QApplication>
#include <QDir>
#include <QScreen>

#include "core/shell/configuracion.h"
#include "gui/shell/dialogos_principales.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"
#include "gui/shell/traducciones.h"
#include "gui/shell/ventana_principal.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velorin"));
  velorin::gui::InstalaTraduccionesQt(app);

  // The splash picture shows while the main window loads.
  velorin::gui::VentanaPresentacion presentacion;
  if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
    presentacion.move(pantalla->availableGeometry().center() - presentacion.rect().center());
  }
  presentacion.show();
  presentacion.repaint();
  QApplication::processEvents();

  const std::string carpetaPrograma =
      velorin::gui::HaciaUtf8(QDir::toNativeSeparators(QApplication::applicationDirPath()));
  const velorin::EntornoCarpetas entorno = velorin::EntornoDelSistema(carpetaPrograma);
  velorin::gui::CarpetasPrograma carpetas{velorin::CarpetaDatos(entorno), entorno.CarpetaPersonal, carpetaPrograma};
  velorin::Configuracion configuracion = velorin::CargaConfiguracion(carpetas.Datos, carpetas.Personal);

  velorin::gui::DialogosQt dialogos;
  velorin::gui::VentanaPrincipal ventana(std::move(carpetas), std::move(configuracion), dialogos);
  presentacion.close();
  ventana.show();
  return QApplication::exec();
}
