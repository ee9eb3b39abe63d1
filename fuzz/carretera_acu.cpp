// The ACU road writer on CLIP inputs. The bytes are the plan, the profile and
// the sections, split at the first two 0x00 bytes; the first byte picks the
// end-slope option. Whatever the bytes, the road is either a list of records
// each starting with its 4-character head and holding no "inf" or "nan", or
// an error that names one of the inputs (or a missing part).

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <string>

#include "comun.h"
#include "core/road/acu.h"
#include "core/road/clip.h"
#include "core/road/error_trazado.h"

using namespace velorin;

namespace {

bool CabezaValida(const std::string& r) {
  if (r.size() < 4) {
    return false;
  }
  for (std::size_t i = 0; i < 4; ++i) {
    const char c = r[i];
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z'))) {
      return false;
    }
  }
  // The code at the end of a template element or side slope is the
  // design's own text.
  std::size_t fin = r.size();
  if (r.compare(0, 4, "46KI") == 0) {
    fin = std::min(fin, std::size_t{87});
  } else if (r.compare(0, 4, "97NM") == 0) {
    fin = std::min(fin, std::size_t{54});
  }
  const std::string numeros = r.substr(0, fin);
  return numeros.find("inf") == std::string::npos && numeros.find("nan") == std::string::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
  FuzzedDataProvider datos(bytes, n);
  const auto eleccion = datos.ConsumeIntegral<std::uint8_t>();
  const std::string resto = datos.ConsumeRemainingBytesAsString();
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
      EXIGE(CabezaValida(r));
    }
  } catch (const ErrorTrazado& e) {
    EXIGE(std::string(e.what()).rfind("Error en ", 0) == 0);
  }
  return 0;
}
