// The code library file (.cod). Any bytes read as a table whose codes and
// labels are 10 bytes each; the table written back reads as the same table,
// and through a file on disk too.

#include "comun.h"
#include "core/shell/codigos.h"

using namespace velorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
  const TablaCodigos tabla = LeeLibreria(fuzz::Bytes(bytes, n));
  for (const FilaCodigo& f : tabla.Filas()) {
    EXIGE(f.Corto.size() == kLongitudCodigo && f.Largo.size() == kLongitudCodigo);
    EXIGE(tabla.BuscaCodigo(f.Corto) >= 1);
    EXIGE(LineaLibreria(f, true).size() >= 46);
  }
  const std::string escrito = BytesLibreria(tabla);
  EXIGE(escrito.size() == 24 * static_cast<std::size_t>(tabla.NumCodigos()));
  const std::string ruta = fuzz::Ruta("libreria.cod");
  GuardaLibreria(tabla, ruta);
  EXIGE(CargaLibreria(ruta) == tabla);
  EXIGE(fuzz::LeeFichero(ruta) == escrito);
  return 0;
}
