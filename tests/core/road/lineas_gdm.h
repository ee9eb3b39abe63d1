#pragma once

#include <string>

namespace velorin::prueba {

// Label lines written as "80=1|37=2|..." for readable expectations.
inline std::string Lineas(const std::string& texto) {
  std::string r;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto.compare(i, 2, "\r\n") == 0) {
      r += '|';
      ++i;
    } else {
      r += texto[i];
    }
  }
  if (!r.empty()) {
    r.pop_back();
  }
  return r;
}

}  // namespace velorin::prueba
