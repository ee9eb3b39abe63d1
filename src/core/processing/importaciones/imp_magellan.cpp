// "Ficheros Ascii MAGELLAN": comma-separated points, number, Y, X, Z, four
// fields skipped, then the code.

#include "core/processing/importaciones/lectores.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

std::string SinBlancos(std::string_view texto) {
  const auto inicio = texto.find_first_not_of(" \t");
  if (inicio == std::string_view::npos) {
    return {};
  }
  return std::string(texto.substr(inicio, texto.find_last_not_of(" \t") - inicio + 1));
}

bool EsNumero(std::string_view campo) { return EsNumeroDecimal(SinBlancos(campo)); }

// The point number written back as a number ("007" gives "7"); a name that
// is not a number stays as it is ("WPT1").
std::string NumeroDePunto(std::string_view campo) {
  const std::string texto = SinBlancos(campo);
  return EsNumeroDecimal(texto) ? TextoNumeroSinBlanco(LeeNumero(texto)) : texto;
}

// The code field loses its first and last characters (its quotes).
std::string_view CodigoMagellan(std::string_view campo) {
  if (campo.size() <= 2) {
    return {};
  }
  return campo.substr(1, campo.size() - 2);
}

}  // namespace

void ImpMagellan(LecturaImportacion& l, LectorLineas& lineas) {
  constexpr std::size_t kCampoCodigo = 8;  // the ninth field
  std::string linea;
  while (lineas.Siguiente(linea)) {
    if (LineaEnBlanco(linea)) {
      continue;
    }
    const std::vector<std::string_view> c = PartePorComas(linea);
    // A line without a number in each of Y, X and Z (a heading) is no point.
    if (c.size() < 4 || !EsNumero(c[1]) || !EsNumero(c[2]) || !EsNumero(c[3])) {
      ++l.lineasNoLeidas;
      continue;
    }
    const std::string_view codigo = c.size() > kCampoCodigo ? CodigoMagellan(c[kCampoCodigo]) : std::string_view();
    EscribeRegistro(
        l, RegistroCoordenadas(l, NumeroDePunto(c[0]), Valor(c[2]), Valor(c[1]), Valor(c[3]), Recorta(codigo)));
  }
}

}  // namespace velorin
