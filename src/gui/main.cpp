/*
 * Starts the desktop program. It answers --help and --version from the raw arguments before any
 * window exists, then builds the QApplication and takes at most one file name from the arguments
 * that are left. It then shows the splash picture, loads the folders and configuration, and opens
 * the main window, which is given the file once it is shown. Exit code 2 means the arguments were
 * refused.
 */
#include <QApplication>
#include <QDir>
#include <QScreen>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "core/shell/configuracion.h"
#include "core/shell/version.h"
#include "gui/shell/dialogos_principales.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"
#include "gui/shell/traducciones.h"
#include "gui/shell/ventana_principal.h"

namespace {

constexpr const char* kAyuda =
    "Uso: velorin [OPCIONES] [FICHERO]\n"
    "Velorin, el programa de gabinete del topógrafo: procesa las observaciones de estaciones totales y\n"
    "niveles, edita, lista, dibuja, imprime y exporta los puntos, convierte trazados de carreteras y\n"
    "habla con los instrumentos por el puerto serie.\n"
    "\n"
    "Argumentos:\n"
    "  FICHERO       fichero de campo o de resultados (.res) que se abre al empezar, como con\n"
    "                «Abrir Fichero Puntos»\n"
    "\n"
    "Opciones:\n"
    "  -h, --help    muestra esta ayuda\n"
    "  --version     muestra la versión\n"
    "\n"
    "Las órdenes por lotes están en velorin-cli (velorin-cli --help).\n";

// --help and --version are answered before any window system is needed, so
// that they work without a display. Returns the exit code when one of them,
// or an unknown option, was given.
std::optional<int> AtiendeOpciones(int argc, char** argv) {
  // Every argument is scanned, so "velorin a.res --version" still prints the version; whichever of
  // the two options comes first decides the answer.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0) {
      std::fputs(kAyuda, stdout);
      return 0;
    }
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("velorin %s\n", std::string(velorin::kVersion).c_str());
      return 0;
    }
  }
  // Nothing matched here, so startup goes on and FicheroDado judges the remaining arguments.
  return std::nullopt;
}

// The file named on the command line once Qt has taken its own options; an
// unknown option is refused.
std::optional<QString> FicheroDado(const QStringList& argumentos, int& codigo) {
  std::optional<QString> fichero;
  // mid(1) skips the program name. Any argument starting with '-', even a lone '-', is refused,
  // and so is a second file: "velorin a.res b.res" prints "sobra el argumento: b.res" and sets
  // codigo to 2.
  for (const QString& a : argumentos.mid(1)) {
    if (a.startsWith(QLatin1Char('-')) || fichero) {
      std::fprintf(stderr, "velorin: %s: %s\n",
                   a.startsWith(QLatin1Char('-')) ? "opción desconocida" : "sobra el argumento", qPrintable(a));
      codigo = 2;
      return std::nullopt;
    }
    fichero = a;
  }
  return fichero;
}

}  // namespace

int main(int argc, char** argv) {
  if (const std::optional<int> codigo = AtiendeOpciones(argc, argv)) {
    return *codigo;
  }
  // The QApplication must exist before FicheroDado reads QApplication::arguments().
  QApplication app(argc, argv);
  int codigo = 0;
  const std::optional<QString> fichero = FicheroDado(QApplication::arguments(), codigo);
  if (codigo != 0) {
    return codigo;
  }
  QApplication::setApplicationName(QStringLiteral("Velorin"));
  velorin::gui::InstalaTraduccionesQt(app);

  // The splash picture shows while the main window loads.
  velorin::gui::VentanaPresentacion presentacion;
  if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
    presentacion.move(pantalla->availableGeometry().center() - presentacion.rect().center());
  }
  presentacion.show();
  // The event loop only starts at exec(), so repaint and processEvents draw the splash now;
  // otherwise it would stay blank while the slow loading below runs.
  presentacion.repaint();
  QApplication::processEvents();

  const std::string carpetaPrograma =
      velorin::gui::HaciaUtf8(QDir::toNativeSeparators(QApplication::applicationDirPath()));
  const velorin::EntornoCarpetas entorno = velorin::EntornoDelSistema(carpetaPrograma);
  velorin::gui::CarpetasPrograma carpetas{velorin::CarpetaDatos(entorno), entorno.CarpetaPersonal, carpetaPrograma};
  // The configuration is read from the data and personal folders; the main window then takes both
  // it and the folders by move.
  velorin::Configuracion configuracion = velorin::CargaConfiguracion(carpetas.Datos, carpetas.Personal);

  velorin::gui::DialogosQt dialogos;
  velorin::gui::VentanaPrincipal ventana(std::move(carpetas), std::move(configuracion), dialogos);
  presentacion.close();
  ventana.show();
  // The file is opened only after show(), so its loading runs with the main window already
  // visible.
  if (fichero) {
    ventana.AbreFicheroDado(*fichero);
  }
  return QApplication::exec();
}
