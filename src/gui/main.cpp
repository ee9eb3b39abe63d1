#include <QApplication>
#include <QDir>

#include "shell/configuracion.h"
#include "shell/texto_qt.h"
#include "shell/ventana_principal.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Velorin"));

  const velorin::EntornoCarpetas entorno =
      velorin::EntornoDelSistema(velorin::gui::HaciaUtf8(QDir::toNativeSeparators(QApplication::applicationDirPath())));
  const std::string carpetaDatos = velorin::CarpetaDatos(entorno);
  velorin::Configuracion configuracion = velorin::CargaConfiguracion(carpetaDatos, entorno.CarpetaPersonal);

  velorin::gui::VentanaPrincipal ventana(carpetaDatos, std::move(configuracion));
  ventana.show();
  return QApplication::exec();
}
