// A GDM field file through an angle run.

#include "proceso_gdm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  velorin::fuzz::ProcesaGdm(datos, n, /*angulares=*/true);
  return 0;
}
