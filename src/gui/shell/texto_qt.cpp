/*
 * Converts texts between QString and core's byte strings, with cp1252 handled by going through
 * UTF-8 with core's Cp1252AUtf8 and Utf8ACp1252.
 */
#include "gui/shell/texto_qt.h"

#include "core/shell/texto.h"

namespace velorin::gui {

QString DesdeCp1252(std::string_view bytes) { return DesdeUtf8(Cp1252AUtf8(bytes)); }

std::string HaciaCp1252(const QString& texto) { return Utf8ACp1252(HaciaUtf8(texto)); }

// The size is passed explicitly because a string_view need not end in a null byte.
QString DesdeUtf8(std::string_view utf8) { return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size())); }

std::string HaciaUtf8(const QString& texto) { return texto.toUtf8().toStdString(); }

}  // namespace velorin::gui
