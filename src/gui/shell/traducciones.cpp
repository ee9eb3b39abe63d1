/*
 * Loads Qt's own Spanish "qtbase" translation from Qt's translations folder and installs it into
 * the application.
 */
#include "gui/shell/traducciones.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace velorin::gui {

QTranslator* InstalaTraduccionesQt(QCoreApplication& aplicacion) {
  // The application is the parent, so an installed translator lives as long as the application
  // does.
  auto* traductor = new QTranslator(&aplicacion);
  // The program speaks Spanish whatever the desktop's language.
  if (!traductor->load(QLocale(QLocale::Spanish, QLocale::Spain), QStringLiteral("qtbase"), QStringLiteral("_"),
                       QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    // When loading fails, the translator is deleted rather than kept uninstalled; this also takes
    // it off the application's children.
    delete traductor;
    return nullptr;
  }
  QCoreApplication::installTranslator(traductor);
  return traductor;
}

}  // namespace velorin::gui
