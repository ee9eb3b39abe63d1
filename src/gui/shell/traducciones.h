#pragma once

class QCoreApplication;
class QTranslator;

namespace velorin::gui {

// Qt's own texts (the standard buttons of message boxes, the file dialogs, the
// context menus of text fields) in Spanish: installs Qt's Spanish translation
// ("qtbase_es.qm" from Qt's translations folder) into the application. Returns
// the translator, owned by the application, or nullptr when the translation is
// not installed (Qt's texts then stay in English).
QTranslator* InstalaTraduccionesQt(QCoreApplication& aplicacion);

}  // namespace velorin::gui
