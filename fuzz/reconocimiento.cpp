// Recognising a field file. Any bytes give a known key or nothing; the lines
// that told are real lines of the file, at most ten and in order; a file's
// format does not change when blank lines and download framing are added
// around it.

#include <string>

#include "comun.h"
#include "core/processing/reconocimiento.h"

using namespace velorin;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
  const std::string_view texto = fuzz::Bytes(bytes, n);
  const auto r = ReconoceFormato(texto);
  if (!r) {
    return 0;
  }
  EXIGE(FormatoDeClave(r->Clave) != nullptr);
  EXIGE(!r->Lineas.empty());
  EXIGE(r->Lineas.size() <= kMaxLineasIndicio);
  EXIGE(r->LineasIndicio >= static_cast<int>(r->Lineas.size()));
  for (std::size_t i = 1; i < r->Lineas.size(); ++i) {
    EXIGE(r->Lineas[i - 1] < r->Lineas[i]);
  }
  for (const DeclaracionNoSeguida& d : r->Declaraciones) {
    EXIGE(d.Linea >= 1 && !d.Nota.empty());
  }
  // Framing lines and blank lines are not data: before and after, they leave
  // the key and the kind of data as they were.
  const std::string enmarcado = "\x02\r\n \t\r\n" + std::string(texto) +
                                "\r\n\x03"
                                "4F\r\n\x1A";
  const auto e = ReconoceFormato(enmarcado);
  EXIGE(e && e->Clave == r->Clave && e->DatosAngulares == r->DatosAngulares);
  return 0;
}
