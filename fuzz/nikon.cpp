// A Nikon or Trimble M3 field file through an angle or a coordinate run: bit
// 1 of the first byte chooses the M3 reader, bit 2 the coordinate run (the
// other bits as for a GDM file: a working set of bases, the answers).

#include "proceso_gdm.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  if (n == 0) {
    return 0;
  }
  constexpr int kTrimbleM3 = 0;
  constexpr int kNikon = 6;
  velorin::fuzz::ProcesaFamilia(datos, n, /*angulares=*/(datos[0] & 2) == 0, (datos[0] & 1) ? kTrimbleM3 : kNikon);
  return 0;
}
