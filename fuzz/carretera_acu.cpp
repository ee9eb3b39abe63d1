// The ACU road writer on CLIP inputs. The bytes are the plan, the profile and
// the sections, split at the first two 0x00 bytes; the first byte picks the
// end-slope option. Whatever the bytes, the road is either a list of records
// each starting with its 4-character head and holding no "inf" or "nan", or
// an error that names one of the inputs (or a missing part).

#include <fuzzer/FuzzedDataProvider.h>

#include <string>

#include "comun.h"
#include "core/road/acu.h"
#include "core/road/clip.h"
#include "core/road/error_trazado.h"

using namespace velorin;

namespace {

// The 4-character head of a record; and, unless the design's own texts
// (codes) hold them, no "inf" or "nan" anywhere.
bool RegistroValido(const std::string& r, bool textosConInfNan) {
  if (r.size() < 4) {
    return false;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    const char c = r[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) {
      return false;
    }
  }
  return textosConInfNan || (r.find("inf") == std::string::npos && r.find("nan") == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
  FuzzedDataProvider datos(bytes, n);
  const auto eleccion = datos.ConsumeIntegral<std::uint8_t>();
  const std::string resto = datos.ConsumeRemainingBytesAsString();
  const bool textosConInfNan = resto.find("inf") != std::string::npos || resto.find("nan") != std::string::npos;
  const std::size_t a = resto.find('\0');
  const std::size_t b = a == std::string::npos ? a : resto.find('\0', a + 1);
  OpcionesAcu opciones;
  opciones.Carretera = "EJE1";
  opciones.Taludes = (eleccion & 1) != 0;
  try {
    ModeloCarretera modelo;
    auto planta = LectorLineas::DeTexto(resto.substr(0, a), "planta");
    modelo.Planta = LeePlantaClip(planta);
    if (a != std::string::npos) {
      auto alzado = LectorLineas::DeTexto(resto.substr(a + 1, b == std::string::npos ? b : b - a - 1), "alzado");
      modelo.Alzado = LeeAlzadoClip(alzado);
    }
    if (b != std::string::npos) {
      auto secciones = LectorLineas::DeTexto(resto.substr(b + 1), "secciones");
      modelo.Secciones = LeeSeccionesClip(secciones);
    }
    for (const std::string& r : RegistrosCarreteraAcu(modelo, opciones)) {
      EXIGE(RegistroValido(r, textosConInfNan));
    }
  } catch (const ErrorTrazado& e) {
    EXIGE(std::string(e.what()).rfind("Error en ", 0) == 0);
  }
  return 0;
}
