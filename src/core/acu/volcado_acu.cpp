#include "core/acu/volcado_acu.h"

#include <algorithm>

#include "core/acu/registros_acu.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// The widths of the pieces after the head: an observation's status
// character is one column wide after its six fields; every other piece is a
// field.
std::size_t AnchoPieza(bool observacion, std::size_t indice) {
  constexpr std::size_t kCamposAntesDelEstado = 6;
  return observacion && indice == kCamposAntesDelEstado ? 1 : kAnchoCampoAcu;
}

}  // namespace

std::vector<std::string_view> PiezasRegistroAcu(std::string_view linea) {
  std::vector<std::string_view> piezas{CabezaAcu(linea)};
  const bool observacion = TipoAcu(linea) == "D9";
  std::size_t desde = piezas.front().size();
  for (std::size_t i = 0; desde < linea.size(); ++i) {
    const std::size_t ancho = std::min(AnchoPieza(observacion, i), linea.size() - desde);
    piezas.push_back(linea.substr(desde, ancho));
    desde += ancho;
  }
  return piezas;
}

std::string LineaVolcadoAcu(std::size_t numero, std::string_view linea) {
  std::string texto = TextoEntero(static_cast<long long>(numero));
  for (const std::string_view pieza : PiezasRegistroAcu(linea)) {
    texto += '\t';
    texto += Recorta(pieza);
  }
  return texto;
}

}  // namespace velorin
