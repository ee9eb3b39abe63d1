// The three readers of the bases window: a bases file, nxyzc text and an
// Area label file. The first byte chooses the type; the rest is the file.
// What is read must save in every type, and what is saved must read back.

#include <array>

#include "comun.h"
#include "core/bases/formatos_bases.h"
#include "core/shell/texto.h"

using namespace velorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  if (n == 0) {
    return 0;
  }
  constexpr std::array<TipoFicheroBases, 3> kTipos = {TipoFicheroBases::kBasesVelorin, TipoFicheroBases::kNxyzc,
                                                      TipoFicheroBases::kArea};
  constexpr std::array<const char*, 3> kNombres = {"b.bss", "b.xyz", "b.are"};
  const std::size_t t = datos[0] % 3;
  const std::string ruta = fuzz::Ruta(kNombres[t]);
  fuzz::EscribeFichero(ruta, fuzz::Bytes(datos + 1, n - 1));
  const LecturaBases lectura = LeeBases(kTipos[t], ruta);
  EXIGE(!lectura.error || (!lectura.error->empty() && EsUtf8Valido(*lectura.error)));

  for (std::size_t otro = 0; otro < kTipos.size(); ++otro) {
    const std::string copia = fuzz::Ruta(std::string("copia-") + kNombres[otro]);
    GuardaBases(kTipos[otro], copia, lectura.bases);
    const LecturaBases releida = LeeBases(kTipos[otro], copia);
    EXIGE(!releida.error);
    if (kTipos[otro] == TipoFicheroBases::kBasesVelorin) {
      EXIGE(releida.bases == lectura.bases);
    }
  }
  return 0;
}
