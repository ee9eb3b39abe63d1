#pragma once

// The reports of velorin-cli painted with Qt, headless: the pages go into a
// PDF on the offscreen platform, so no display is needed.

#include "cli/report.h"

namespace velorin::cli {

class ServicioInformesQt : public ServicioInformes {
 public:
  int EscribePdf(const DatosInforme& datos, ListadoInforme listado, const std::string& ruta) override;
};

}  // namespace velorin::cli
