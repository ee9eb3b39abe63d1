#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace velorin::prueba {

// Lines joined with CR LF, as instruments write them.
inline std::string Crlf(std::initializer_list<const char*> lineas) {
  std::string t;
  for (const char* l : lineas) {
    t += l;
    t += "\r\n";
  }
  return t;
}

inline std::string Crlf(const std::vector<std::string>& lineas) {
  std::string t;
  for (const std::string& l : lineas) {
    t += l;
    t += "\r\n";
  }
  return t;
}

}  // namespace velorin::prueba
