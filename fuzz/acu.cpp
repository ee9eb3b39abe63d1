// ACU job files (".dc"). Whatever the bytes, the job read from them is
// written back as the same bytes; every record answers every field accessor
// within its own line, and its dump line is one line of valid text.

#include <algorithm>
#include <string>
#include <string_view>

#include "comun.h"
#include "core/acu/registros_acu.h"
#include "core/acu/volcado_acu.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

using namespace velorin;

namespace {

// True when `parte` lies inside `linea` (a view into it, or empty).
bool Dentro(std::string_view parte, std::string_view linea) {
  return parte.empty() || (parte.data() >= linea.data() && parte.data() + parte.size() <= linea.data() + linea.size());
}

void CompruebaRegistro(std::string_view t, std::size_t numero) {
  EXIGE(t.find_first_of("\r\n") == std::string_view::npos);
  EXIGE(CabezaAcu(t) == t.substr(0, 4));
  EXIGE(TipoAcu(t) == t.substr(0, 2));
  for (int n = 0; n <= 8; ++n) {
    const std::string_view campo = CampoAcu(t, n);
    EXIGE(campo.size() <= kAnchoCampoAcu && Dentro(campo, t));
    const std::size_t desde = 4 + kAnchoCampoAcu * static_cast<std::size_t>(std::max(n - 1, 0));
    EXIGE(n < 1 || campo == (desde < t.size() ? t.substr(desde, kAnchoCampoAcu) : std::string_view{}));
  }
  for (int n = 0; n <= 4; ++n) {
    const std::string_view error = ErrorObservacionAcu(t, n);
    EXIGE(error.size() <= kAnchoCampoAcu && Dentro(error, t));
    EXIGE((n >= 1 && n <= 3) || error.empty());
  }
  const char estado = EstadoObservacionAcu(t);
  EXIGE(t.size() < 101 ? estado == '\0' : estado == t[100]);
  if (const auto clase = ClaseDeEstadoAcu(estado)) {
    EXIGE(!NombreClaseAcu(*clase).empty());
  }
  if (const auto clase = ClaseDePuntoAcu(t)) {
    EXIGE(!NombreClaseAcu(*clase).empty());
  }
  EXIGE(OrigenPuntoAcu(t).size() <= 2 && Dentro(OrigenPuntoAcu(t), t));
  static_cast<void>(CompruebaFactorEscalaAcu(t));

  // The dump's pieces are the line cut in order; an observation's are its
  // fields, status and errors.
  const auto piezas = PiezasRegistroAcu(t);
  std::string junto;
  for (const std::string_view p : piezas) {
    junto += p;
  }
  EXIGE(junto == t);
  if (TipoAcu(t) == "D9") {
    for (std::size_t i = 1; i < piezas.size() && i <= 6; ++i) {
      EXIGE(piezas[i] == CampoAcu(t, static_cast<int>(i)));
    }
    EXIGE(piezas.size() <= 7 || piezas[7] == std::string_view(&t[100], 1));
    for (std::size_t i = 8; i < piezas.size() && i <= 10; ++i) {
      EXIGE(piezas[i] == ErrorObservacionAcu(t, static_cast<int>(i - 7)));
    }
  }
  const std::string linea = LineaVolcadoAcu(numero, t);
  EXIGE(linea.find_first_of("\r\n") == std::string::npos);
  EXIGE(linea.rfind(TextoEntero(static_cast<long long>(numero)) + "\t", 0) == 0);
  EXIGE(EsUtf8Valido(Cp1252AUtf8(linea)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  const std::string_view bytes = fuzz::Bytes(datos, n);
  const TrabajoAcu trabajo = TrabajoAcu::DeBytes(bytes);
  const std::string escrito = trabajo.Bytes();
  if (escrito != bytes) {
    fuzz::Falla("TrabajoAcu::DeBytes(bytes).Bytes() == bytes", __FILE__, __LINE__);
  }
  const auto& registros = trabajo.Registros();
  for (std::size_t i = 0; i < registros.size(); ++i) {
    const RegistroAcu& r = registros[i];
    const bool ultimo = i + 1 == registros.size();
    EXIGE(r.Fin == "\r\n" || r.Fin == "\n" || r.Fin == "\r" || (r.Fin.empty() && ultimo));
    CompruebaRegistro(r.Texto, i + 1);
  }
  if (const auto factor = trabajo.FactorEscala()) {
    EXIGE(factor->size() <= kAnchoCampoAcu && *factor == Recorta(*factor));
  }

  // A record added starts a line of its own after the job as it was.
  TrabajoAcu ampliado = trabajo;
  ampliado.Anade("10NM");
  const std::string mas = ampliado.Bytes();
  const bool sinFin = !registros.empty() && registros.back().Fin.empty();
  EXIGE(mas == escrito + (sinFin ? "\r\n" : "") + "10NM\r\n");
  return 0;
}
