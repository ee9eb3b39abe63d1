#include "core/shell/codigos.h"

#include "core/shell/texto.h"

namespace velorin {

void TablaCodigos::Anade(std::string_view corto, std::string_view largo) {
  filas_.push_back({CampoFijo(corto, kLongitudCodigo), CampoFijo(largo, kLongitudCodigo)});
}

int TablaCodigos::BuscaCodigo(std::string_view codigo) const {
  const std::string buscado = CampoFijo(codigo, kLongitudCodigo);
  for (std::size_t i = 0; i < filas_.size(); ++i) {
    if (filas_[i].Corto == buscado) {
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

}  // namespace velorin
