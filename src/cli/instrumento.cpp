#include "cli/instrumento.h"

#include "cli/comun.h"
#include "core/processing/proceso.h"

namespace velorin::cli {

std::string FamiliaDeInstrumento(const std::string& texto) {
  if (!EsTipoProceso(texto)) {
    throw ErrorDeUso("instrumento desconocido: " + texto + " (" + ListaDeFamilias() + ")");
  }
  return texto;
}

std::string ListaDeFamilias() {
  std::string lista;
  for (std::size_t i = 0; i < kTiposProceso.size(); ++i) {
    lista += (i == 0 ? "" : i + 1 == kTiposProceso.size() ? " o " : ", ");
    lista += kTiposProceso[i];
  }
  return lista;
}

bool FamiliaConEscala(const std::string& familia) {
  return familia == "GDM" || familia == "Trimble 3600" || familia == "Trimble 5600";
}

}  // namespace velorin::cli
