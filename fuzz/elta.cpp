// An Elta / Trimble 3300 field file through an angle run and a coordinate
// run.

#include "proceso_gdm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  constexpr int kElta = 5;
  velorin::fuzz::ProcesaFamilia(datos, n, /*angulares=*/true, kElta);
  velorin::fuzz::ProcesaFamilia(datos, n, /*angulares=*/false, kElta);
  return 0;
}
