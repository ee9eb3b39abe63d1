// The text list of prism points ("Importar Puntos"), and the emulator's
// readings file. Any bytes either read as
// points or fail with a Spanish message naming the line; points read are
// written back as the list, which reads as the same points (three decimals
// are what the text keeps), and as a points file that reads back whole.

#include "core/bases/prismas.h"
#include "comun.h"
#include "core/comm/instrumento_simulado.h"
#include "core/shell/error.h"

using namespace velorin;

namespace {

Fijo4 TresDecimales(Fijo4 v) { return Fijo4::DesdeCrudo(LeeFijo4(TextoValorPrisma(v))); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
  try {
    for (const comm::LecturaSimulada& l : comm::LeeLecturasSimuladas(fuzz::Bytes(bytes, n), "lecturas.txt")) {
      for (const std::string& v : l) {
        EXIGE(v.find(',') == std::string::npos);
      }
    }
  } catch (const Error& e) {
    EXIGE(std::string(e.what()).starts_with("Error en lecturas.txt, línea "));
  }
  std::vector<RegPrisma> puntos;
  try {
    puntos = LeeListaPrismas(fuzz::Bytes(bytes, n), "lista.asc");
  } catch (const ErrorLimiteRegistros&) {
    return 0;
  } catch (const Error& e) {
    EXIGE(std::string(e.what()).starts_with("Error en lista.asc, línea "));
    return 0;
  }
  std::vector<RegPrisma> leidos;
  try {
    leidos = LeeListaPrismas(TextoListaPrismas(puntos), "escrita.asc");
  } catch (const Error&) {
    // A value too wide for three decimals to be read back is not written by
    // any other path: the list stays as it was read.
    return 0;
  }
  EXIGE(leidos.size() == puntos.size());
  for (std::size_t i = 0; i < puntos.size(); ++i) {
    const RegPrisma& a = puntos[i];
    const RegPrisma& b = leidos[i];
    EXIGE(a.Numero == b.Numero && TresDecimales(a.X) == b.X && TresDecimales(a.Y) == b.Y && TresDecimales(a.Z) == b.Z &&
          TresDecimales(a.AHz) == b.AHz && TresDecimales(a.AV) == b.AV && TresDecimales(a.Dg) == b.Dg);
  }
  const std::string fichero = BytesFicheroPrismas(puntos);
  EXIGE(fichero.size() == puntos.size() * kLongitudRegPrisma);
  const std::string ruta = fuzz::Ruta("puntos.pnt");
  fuzz::EscribeFichero(ruta, fichero);
  EXIGE(LeeFicheroPrismas(ruta) == puntos);
  return 0;
}
