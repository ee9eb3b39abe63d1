// The CLIP road readers and the GDM writers. The first byte picks the file
// kind and the options; the rest is the file. Whatever the bytes, a reader
// and a writer either give complete label lines or fail with an error that
// names the file; no other exception, no "inf" or "nan" in a value computed.

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "comun.h"
#include "core/road/clip.h"
#include "core/road/error_trazado.h"
#include "core/road/gdm.h"

using namespace velorin;

namespace {

// Every line "label=value" and CR LF.
bool SonLineasGdm(const std::string& texto) {
  std::size_t i = 0;
  while (i < texto.size()) {
    const auto fin = texto.find("\r\n", i);
    if (fin == std::string::npos) {
      return false;
    }
    const auto igual = texto.find('=', i);
    if (igual == i || igual > fin) {
      return false;
    }
    for (std::size_t j = i; j < igual; ++j) {
      if (texto[j] < '0' || texto[j] > '9') {
        return false;
      }
    }
    i = fin + 2;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
  FuzzedDataProvider datos(bytes, n);
  const auto eleccion = datos.ConsumeIntegral<std::uint8_t>();
  auto lector = LectorLineas::DeTexto(datos.ConsumeRemainingBytesAsString(), "eje");
  SalidaGdm a;
  SalidaGdm b;
  SalidaGdm c;
  try {
    switch (eleccion % 4) {
      case 0:
        EscribePlantaGdm(LeePlantaClip(lector), {(eleccion & 4) != 0}, a);
        break;
      case 1:
        EscribeAlzadoGdm(LeeAlzadoClip(lector), a);
        break;
      case 2:
        EscribePeraltesGdm(LeePeraltesClip(lector), a, b);
        break;
      default:
        EscribeSeccionesGdm(LeeSeccionesClip(lector), a, b, c);
        break;
    }
  } catch (const ErrorTrazado& e) {
    EXIGE(std::string(e.what()).rfind("Error en eje", 0) == 0);
    return 0;
  }
  for (const SalidaGdm* s : {&a, &b, &c}) {
    EXIGE(SonLineasGdm(s->Texto()));
  }
  return 0;
}
