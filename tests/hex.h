/*
 * Turns hexadecimal text into raw bytes for tests, skipping any character that is not a hex digit.
 */
#pragma once

#include <string>
#include <string_view>

namespace velorin::prueba {

// Bytes from a hexadecimal text ("3120ff..."); blanks are ignored.
inline std::string DesdeHex(std::string_view hex) {
  std::string bytes;
  // Pending high digit, or -1 when none; an odd last digit is dropped.
  int alto = -1;
  for (char c : hex) {
    int v = -1;
    if (c >= '0' && c <= '9')
      v = c - '0';
    if (c >= 'a' && c <= 'f')
      v = c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
      v = c - 'A' + 10;
    if (v < 0)
      continue;
    if (alto < 0) {
      alto = v;
    } else {
      // Digits "3" then "1" give 3*16+1 = 49.
      bytes += static_cast<char>(alto * 16 + v);
      alto = -1;
    }
  }
  return bytes;
}

}  // namespace velorin::prueba
