// The prism run fed with any bytes, cut by the input into pieces that arrive
// at times the input chooses, over a list of points the input makes. It never
// stalls and always ends by itself (every wait and pause has its end); each
// measurement has its seven values, and its differences are all given or all
// blank, and given only when every coordinate was read.

#include <fuzzer/FuzzedDataProvider.h>

#include "../tests/core/comm/conduce.h"
#include "comun.h"
#include "core/comm/prismas.h"

using namespace velorin;
using namespace velorin::comm;
using prueba::Conduccion;
using prueba::Trozo;

namespace {

class Avisos : public AvisosRonda {
 public:
  void Punto(int, const RegPrisma&) override { ++puntos; }
  void Medicion(int, int) override { ++mediciones; }
  void Orden(const std::string& orden) override { EXIGE(!orden.empty()); }
  void Medida(const MedidaPrisma& m) override { medidas.push_back(m); }
  int puntos = 0;
  int mediciones = 0;
  std::vector<MedidaPrisma> medidas;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
  FuzzedDataProvider f(bytes, n);
  std::vector<RegPrisma> puntos(f.ConsumeIntegralInRange<std::size_t>(1, 3));
  for (RegPrisma& p : puntos) {
    p.Numero = f.ConsumeIntegral<std::int16_t>();
    for (Fijo4* v : {&p.X, &p.Y, &p.Z, &p.AHz, &p.AV}) {
      *v = Fijo4::DesdeCrudo(f.ConsumeIntegral<std::int64_t>());
    }
  }
  AjustesRonda ajustes;
  ajustes.modo = static_cast<ModoMedida>(f.ConsumeIntegralInRange<int>(0, 3));
  ajustes.repeticiones = f.ConsumeIntegralInRange<int>(1, 2);
  ajustes.mediciones = f.ConsumeIntegralInRange<int>(1, 2);
  ajustes.toleranciaMm = f.ConsumeIntegralInRange<int>(0, 100);
  std::vector<Trozo> trozos;
  Ms t = 0;
  while (f.remaining_bytes() > 0 && trozos.size() < 400) {
    t += f.ConsumeIntegralInRange<Ms>(0, 40000);
    trozos.push_back({t, f.ConsumeRandomLengthString(48)});
  }
  Avisos avisos;
  DialogoRonda d(puntos, ajustes, avisos);
  const Conduccion c = prueba::Conduce(d, trozos);
  EXIGE(!c.atascado);
  EXIGE(d.Terminado());
  EXIGE(d.Estado() == Fin::kHecho || d.Estado() == Fin::kFallo);
  EXIGE(avisos.medidas.size() <= static_cast<std::size_t>(avisos.mediciones));
  for (const MedidaPrisma& m : avisos.medidas) {
    const bool dadas = !m.Diferencias[0].empty();
    for (const std::string& dif : m.Diferencias) {
      EXIGE(dif.empty() != dadas);
    }
    if (dadas) {
      for (std::size_t i = 3; i < 6; ++i) {
        EXIGE(!m.Valores[i].empty() && m.Valores[i] != kValorError);
      }
    }
  }
  if (d.Estado() == Fin::kHecho) {
    EXIGE(avisos.medidas.size() == puntos.size() * static_cast<std::size_t>(ajustes.repeticiones * ajustes.mediciones));
  }
  return 0;
}
