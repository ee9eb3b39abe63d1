// The three readers of the bases window: a bases file, nxyzc text and an
// Area label file. The first byte chooses the type; the rest is the file.
// What is read must save in every type, and what is saved must read back.

#include <algorithm>
#include <array>

#include "comun.h"
#include "core/bases/formatos_bases.h"
#include "core/shell/texto.h"

using namespace velorin;

namespace {

// The bases as a bases file gives them back: a zero byte in a text reads as a
// blank there. The count each record carries is the one it was saved with,
// so it is left out of the comparison.
std::vector<RegBase> ComoEnFicheroDeBases(std::vector<RegBase> bases) {
  for (RegBase& b : bases) {
    std::replace(b.Nombre.begin(), b.Nombre.end(), '\0', ' ');
    std::replace(b.Codigo.begin(), b.Codigo.end(), '\0', ' ');
    b.NumBases = 0;
  }
  return bases;
}

}  // namespace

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

  // Text files read back without error what a survey can hold: coordinates
  // below 1E11 m, names and codes without line breaks.
  const bool corriente = std::all_of(lectura.bases.begin(), lectura.bases.end(), [](const RegBase& b) {
    const auto pequena = [](Fijo4 v) {
      return v.Crudo() > -1'000'000'000'000'000 && v.Crudo() < 1'000'000'000'000'000;
    };
    return pequena(b.X) && pequena(b.Y) && pequena(b.Z) &&
           (b.Nombre + b.Codigo).find_first_of("\r\n") == std::string::npos;
  });
  for (std::size_t otro = 0; otro < kTipos.size(); ++otro) {
    const std::string copia = fuzz::Ruta(std::string("copia-") + kNombres[otro]);
    GuardaBases(kTipos[otro], copia, lectura.bases);
    const LecturaBases releida = LeeBases(kTipos[otro], copia);
    if (kTipos[otro] == TipoFicheroBases::kBasesVelorin) {
      EXIGE(!releida.error && ComoEnFicheroDeBases(releida.bases) == ComoEnFicheroDeBases(lectura.bases));
    } else if (corriente) {
      EXIGE(!releida.error && releida.bases.size() == lectura.bases.size());
    }
  }
  return 0;
}
