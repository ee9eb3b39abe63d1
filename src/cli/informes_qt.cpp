#include "cli/informes_qt.h"

#include <QGuiApplication>

#include "impresion/pintor_informes.h"

namespace velorin::cli {
namespace {

// Fonts need a GUI application; one for the whole run, on the offscreen
// platform unless the caller chose another.
void AseguraAplicacionGrafica() {
  if (QCoreApplication::instance() != nullptr) {
    return;
  }
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  static int argc = 1;
  static char nombre[] = "velorin-cli";
  static char* argv[] = {nombre, nullptr};
  static QGuiApplication aplicacion(argc, argv);
}

}  // namespace

int ServicioInformesQt::EscribePdf(const DatosInforme& datos, ListadoInforme listado, const std::string& ruta) {
  AseguraAplicacionGrafica();
  return impresion::EscribePdf(datos, listado, ruta);
}

}  // namespace velorin::cli
