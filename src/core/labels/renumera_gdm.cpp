/*
 * Renumbers GDM point lines through ReescribeLineas, whose callback gives each "5=" line a running
 * number.
 */
#include "core/labels/renumera_gdm.h"

#include "core/labels/conversion.h"
#include "core/shell/numeros.h"

namespace velorin {

std::string RenumeraGdm(LectorLineas& gdm, long long inicio, int& registros) {
  return ReescribeLineas(
      gdm,
      [&](const std::string& linea) -> std::optional<std::string> {
        if (!LineaDeClave(linea, "5=")) {
          return std::nullopt;
        }
        // Example: inicio 100 with registros at 2 gives "5=102".
        return "5=" + TextoEntero(inicio + registros);
      },
      registros);
}

}  // namespace velorin
