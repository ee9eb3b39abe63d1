#pragma once

// The boundary between core texts and Qt: core holds file texts as cp1252
// bytes and messages and paths as UTF-8; widgets hold QString.

#include <QString>
#include <string>
#include <string_view>

namespace velorin::gui {

// A text read from a file or a record (cp1252 bytes).
QString DesdeCp1252(std::string_view bytes);
// A text to put into a file or a record (characters outside cp1252 become "?").
std::string HaciaCp1252(const QString& texto);

// Messages and paths (UTF-8).
QString DesdeUtf8(std::string_view utf8);
std::string HaciaUtf8(const QString& texto);

}  // namespace velorin::gui
