#include "cli/bases.h"
#include "cli/orden.h"
#include "cli/proceso.h"
#include "cli/volcado.h"

namespace velorin::cli {

std::span<const DefinicionOrden> Ordenes() {
  static constexpr DefinicionOrden kBases[] = {
      {"convert", "Convierte un fichero de bases entre los tipos .bss, .xyz y .are", &RegistraConversionBases},
  };
  static constexpr DefinicionOrden kOrdenes[] = {
      {"dump", "Muestra los registros de un fichero de resultados (.res), de bases (.bss) o de líneas (.lin)",
       &RegistraVolcado},
      {"bases", "Trabaja con ficheros de bases", nullptr, kBases},
      {"process", "Procesa un fichero de campo como la orden «Procesar» del programa", &RegistraProceso},
  };
  return kOrdenes;
}

}  // namespace velorin::cli
