// Number reading, rounding, formatting and fixed-4 storage. The first byte
// chooses the decimals and the width; the rest is the text (and, read as
// raw bytes, a double and a fixed-4 integer). Only velorin::Error may be
// thrown, and only where the functions say; what they write reads back.

#include <cmath>
#include <cstring>

#include "comun.h"
#include "core/shell/error.h"
#include "core/shell/numeros.h"

using namespace velorin;

namespace {

// Calls f; an ErrorNumero counts as "no result". Any other exception escapes
// and stops the fuzzer.
template <typename F>
bool SinErrorNumero(F f) {
  try {
    f();
    return true;
  } catch (const ErrorNumero&) {
    return false;
  }
}

bool QuinceCifras(std::int64_t crudo) { return crudo > -1'000'000'000'000'000 && crudo < 1'000'000'000'000'000; }

// Reading `texto` gives what `esperado` gives: the same number, or both an
// ErrorNumero.
template <typename F>
bool MismoNumero(const std::string& texto, F esperado) {
  double leido = 0;
  double valor = 0;
  const bool hayLeido = SinErrorNumero([&] { leido = LeeNumero(texto); });
  const bool hayValor = SinErrorNumero([&] { valor = esperado(); });
  return hayLeido == hayValor && leido == valor;
}

// The decimals after the point of a fixed-notation text.
std::size_t Decimales(const std::string& texto) {
  const auto punto = texto.find('.');
  return punto == std::string::npos ? 0 : texto.size() - punto - 1;
}

void CompruebaTexto(std::string_view texto, int decimales, int ancho) {
  double valor = 0;
  if (!SinErrorNumero([&] { valor = LeeNumero(texto); })) {
    return;
  }
  EXIGE(std::isfinite(valor));
  double tecleado = 0;
  if (SinErrorNumero([&] { tecleado = LeeNumeroTecleado(texto); })) {
    EXIGE(std::isfinite(tecleado));
    // FormatoNum: exactly `decimales` decimals, right-aligned, and the
    // number it shows is the typed one rounded.
    const std::string f = FormatoNum(texto, decimales, ancho);
    EXIGE(f.size() >= static_cast<std::size_t>(ancho));
    if (decimales > 0) {
      EXIGE(Decimales(f) == static_cast<std::size_t>(decimales));
      EXIGE(f.find_first_of("eE") == std::string::npos);
      EXIGE(MismoNumero(f, [&] { return Redondea(tecleado, decimales); }));
    }
  }
  // RedondeaTexto: no blank, no bare point, and the rounded number.
  const std::string r = RedondeaTexto(texto, decimales);
  EXIGE(!r.empty() && r.front() != ' ' && r.front() != '.' && r.compare(0, 2, "-.") != 0);
  EXIGE(MismoNumero(r, [&] { return Redondea(valor, decimales); }));

  // Fixed-4 storage keeps R(v, 4) exactly.
  std::int64_t crudo = 0;
  if (SinErrorNumero([&] { crudo = CodificaFijo4(valor); }) && QuinceCifras(crudo)) {
    EXIGE(LeeNumero(RedondeaTexto(texto, 4)) == DecodificaFijo4(crudo));
  }

  if (const auto entero = LeeEntero(texto)) {
    EXIGE(LeeEntero(TextoEntero(*entero)) == entero);
  }
}

void CompruebaDoble(double valor, int decimales) {
  std::string texto;
  if (!SinErrorNumero([&] { texto = TextoNumero(valor); })) {
    EXIGE(!std::isfinite(valor));
    return;
  }
  if (valor != 0 && (std::fabs(valor) < 1e-300 || std::fabs(valor) > 1e300)) {
    return;  // 15 digits of these may read back outside the normal range
  }
  // The neutral text is read back to the same 15 digits.
  const double leido = LeeNumero(texto);
  EXIGE(TextoNumero(leido) == texto);
  EXIGE(Redondea(valor, decimales) == LeeNumero(RedondeaTexto(texto, decimales)));
  EXIGE(TextoNumeroSinBlanco(valor) == (texto.front() == ' ' ? texto.substr(1) : texto));
}

void CompruebaCrudo(std::int64_t crudo) {
  if (QuinceCifras(crudo)) {
    // Up to 15 digits a stored value comes back exactly.
    EXIGE(CodificaFijo4(DecodificaFijo4(crudo)) == crudo);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  if (n == 0) {
    return 0;
  }
  const int decimales = datos[0] % 12;
  const int ancho = datos[0] / 12;
  const std::string_view texto = fuzz::Bytes(datos + 1, n - 1);
  CompruebaTexto(texto, decimales, ancho);
  if (texto.size() >= sizeof(double)) {
    double valor = 0;
    std::int64_t crudo = 0;
    std::memcpy(&valor, texto.data(), sizeof valor);
    std::memcpy(&crudo, texto.data(), sizeof crudo);
    CompruebaDoble(valor, decimales);
    CompruebaCrudo(crudo);
  }
  return 0;
}
