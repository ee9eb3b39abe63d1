// The tamping export's readers (rail points, superelevation) and the design
// lists built from the CLIP plan and profile, with the correction line of a
// few points against them. The first byte picks the file kind; the rest is
// the file. Whatever the bytes, a reader either gives its list or fails with
// an error that names the file, and every line has its 16 fields without
// "inf" or "nan".

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "comun.h"
#include "core/road/clip.h"
#include "core/road/error_trazado.h"
#include "core/tamping/bateadora.h"

using namespace velorin;

namespace {

// A straight design north along X = 0 from Pk 900 to 1300, to measure the
// fuzzed points against, and its rail points for a fuzzed design.
DisenoBateadora DisenoFijo() {
  auto planta = LectorLineas::DeTexto("*PLT1\r\nh\r\n900,0,0,0,0,0\r\n1300,0,400,0,0,0\r\n", "p");
  auto alzado = LectorLineas::DeTexto("*ALZ1\r\nh\r\n900,100C\r\n1100,102C,40T\r\n1300,101C\r\n", "a");
  auto peraltes = LectorLineas::DeTexto("900 100\r\n1300 140\r\n", "s");
  return {LeePlantaBat(LeePlantaClip(planta)), LeeAlzadoBat(LeeAlzadoClip(alzado)), LeePeraltesBat(peraltes)};
}

std::vector<PtoImportado_Bateadora> PuntosFijos() {
  auto puntos = LectorLineas::DeTexto(
      "1 1.266 100 101 ps1.000-d\r\n2 -1.2 250 99 1.150-i\r\n3 10 -5 0 ps0.0-d\r\n4 0.5 0.5 0 ps0.950-i\r\n", "r");
  return LeePuntosBat(puntos);
}

void CompruebaLineas(const std::vector<PtoImportado_Bateadora>& puntos, const DisenoBateadora& diseno) {
  for (const PtoImportado_Bateadora& p : puntos) {
    const LineaBateadora l = LineaDePunto(p, diseno, DistanciasEje{});
    EXIGE(std::count(l.texto.begin(), l.texto.end(), '\t') == 15);
    EXIGE(l.texto.find("inf") == std::string::npos && l.texto.find("nan") == std::string::npos);
    EXIGE(l.texto.find('\r') == std::string::npos && l.texto.find('\n') == std::string::npos);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
  FuzzedDataProvider datos(bytes, n);
  const auto eleccion = datos.ConsumeIntegral<std::uint8_t>();
  auto lector = LectorLineas::DeTexto(datos.ConsumeRemainingBytesAsString(), "entrada");
  static const DisenoBateadora fijo = DisenoFijo();
  static const std::vector<PtoImportado_Bateadora> puntosFijos = PuntosFijos();
  try {
    DisenoBateadora diseno = fijo;
    switch (eleccion % 4) {
      case 0: {
        const auto puntos = LeePuntosBat(lector);
        EXIGE(!puntos.empty());
        CompruebaLineas(puntos, fijo);
        return 0;
      }
      case 1:
        diseno.peraltes = LeePeraltesBat(lector);
        break;
      case 2:
        diseno.alzado = LeeAlzadoBat(LeeAlzadoClip(lector));
        for (const Alzado_Bateadora& a : diseno.alzado) {
          // A vertical curve has a length and a parameter.
          EXIGE(a.Tipo != "VT" || (a.Longitud > 0 && a.KV != 0 && std::isfinite(a.KV)));
        }
        break;
      default:
        diseno.planta = LeePlantaBat(LeePlantaClip(lector));
        break;
    }
    CompruebaLineas(puntosFijos, diseno);
  } catch (const ErrorTrazado& e) {
    EXIGE(std::string(e.what()).rfind("Error en entrada", 0) == 0);
  }
  return 0;
}
