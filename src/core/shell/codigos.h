#pragma once

// The code translation table: pairs of 10-character codes (short, long) that
// the code library fills and that processing applies to the codes of a result
// file.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

inline constexpr std::size_t kLongitudCodigo = 10;

struct FilaCodigo {
  std::string Corto;  // 10 cp1252 bytes
  std::string Largo;  // 10 cp1252 bytes
};

class TablaCodigos {
 public:
  // Adds a row; both codes are cut or blank-padded to 10 bytes.
  void Anade(std::string_view corto, std::string_view largo);
  void Vacia() { filas_.clear(); }

  int NumCodigos() const { return static_cast<int>(filas_.size()); }
  // Row n, from 1.
  const FilaCodigo& Fila(int n) const { return filas_.at(static_cast<std::size_t>(n - 1)); }

  // The first row whose short code equals `codigo` in all 10 characters,
  // trailing blanks included; 0 when none.
  int BuscaCodigo(std::string_view codigo) const;

 private:
  std::vector<FilaCodigo> filas_;
};

}  // namespace velorin
