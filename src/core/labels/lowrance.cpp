/*
 * Reads a comma-separated track file line by line and writes one fixed-width ASCII line for each
 * point it outputs. Each record is split into trimmed items: items 14 and 15 give the position,
 * and item 4 the depth that becomes a height. Without interpolation, positioned records are
 * written straight from their plane coordinates. With it, records that have no position are held
 * as heights until the next positioned record, which spreads them along the segment from the
 * previous position. Every one of these lines goes through LineaGeografica.
 */
#include "core/labels/lowrance.h"

#include <cmath>
#include <vector>

#include "core/labels/conversion.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

constexpr double kRadio = 6356752.3142;
constexpr double kGrado = 57.2957795132;

struct Registro {
  bool posicionado = false;
  double x = 0;
  double y = 0;
  double cota = 0;
};

std::vector<std::string> Elementos(std::string_view linea) {
  std::vector<std::string> e;
  std::size_t desde = 0;
  while (true) {
    const std::size_t coma = linea.find(',', desde);
    // For the last item `coma` is npos and substr takes the rest, so "a,,b" gives three items, the
    // middle one empty.
    e.push_back(Recorta(linea.substr(desde, coma == std::string_view::npos ? coma : coma - desde)));
    if (coma == std::string_view::npos) {
      return e;
    }
    desde = coma + 1;
  }
}

// A number as number text cut after its 8th decimal, right-aligned in 12.
std::string Grados(double v) {
  std::string t = TextoNumero(v);
  const std::size_t punto = t.find('.');
  // Only plain notation with more than 8 decimals is cut, with no rounding: 1.123456789 becomes
  // 1.12345678. Exponent forms are kept whole.
  if (punto != std::string::npos && t.find('E') == std::string::npos && t.size() > punto + 9) {
    t.resize(punto + 9);
  }
  return FormatoNum(t, 0, 12);
}

std::string Linea(int numero, const std::string& a, const std::string& b, double cota) {
  // The line holds the number right-aligned in 5, the two coordinate texts as given, and the
  // height with 2 decimals in 7.
  return AlineaDer(TextoEntero(numero), 5) + " " + a + "  " + b + "  " + FormatoNum(cota, 2, 7) + "\r\n";
}

std::string LineaGeografica(int numero, double x, double y, double cota) {
  const double longitud = x * kGrado / kRadio;
  const double latitud = (2 * std::atan(std::exp(y / kRadio)) - 1.570796327) * kGrado;
  return Linea(numero, Grados(longitud), Grados(latitud), cota);
}

}  // namespace

std::string LowranceAAscii(LectorLineas& lowrance, const OpcionesLowrance& opciones, int& registros) {
  std::string salida;
  registros = 0;
  bool hayAnterior = false;
  double xAnterior = 0;
  double yAnterior = 0;
  std::vector<double> pendientes;  // heights of the records without position since the last positioned one
  std::string linea;
  while (lowrance.Siguiente(linea)) {
    if (EstaEnBlanco(linea)) {
      continue;
    }
    const std::vector<std::string> e = Elementos(linea);
    if (e.size() < 15) {
      throw ErrorConversion(
          lowrance.Ruta(), lowrance.NumeroLinea(),
          "el registro tiene " + TextoEntero(static_cast<long long>(e.size())) + " datos y necesita al menos 15");
    }
    try {
      Registro r;
      // The test compares the item text, so "0.0" or "00" counts as a position.
      r.posicionado = e[13] != "0" && e[14] != "0";
      // The sign is flipped when cotaNegativa is set, and the value is scaled by 0.3048.
      r.cota = LeeNumero(e[3]) * (opciones.cotaNegativa ? -1 : 1) * 0.3048;
      if (!r.posicionado) {
        // Records before the first positioned one are dropped even with interpolation, since there
        // is no segment start for them yet.
        if (hayAnterior && opciones.interpolar) {
          pendientes.push_back(r.cota);
        }
        continue;
      }
      r.x = LeeNumero(e[13]);
      r.y = LeeNumero(e[14]);
      ++registros;
      if (!opciones.interpolar) {
        salida += Linea(registros, FormatoNum(r.x, 3, 10), FormatoNum(r.y, 3, 11), r.cota);
        continue;
      }
      // With k held records, the j-th lies at j/(k+1) along the segment: two held records fall at
      // 1/3 and 2/3. They take the number of the positioned record just counted.
      const double k = static_cast<double>(pendientes.size());
      for (std::size_t j = 1; j <= pendientes.size(); ++j) {
        const double f = static_cast<double>(j) / (k + 1);
        salida += LineaGeografica(registros, xAnterior + f * (r.x - xAnterior), yAnterior + f * (r.y - yAnterior),
                                  pendientes[j - 1]);
      }
      pendientes.clear();
      salida += LineaGeografica(registros, r.x, r.y, r.cota);
      hayAnterior = true;
      xAnterior = r.x;
      yAnterior = r.y;
    } catch (const ErrorNumero& error) {
      // A bad number in any item becomes an error that names the file and the current line.
      throw ErrorConversion(lowrance.Ruta(), lowrance.NumeroLinea(), error.what());
    }
  }
  if (registros == 0) {
    throw Error("No hay registros con posición en " + lowrance.Ruta());
  }
  return salida;
}

}  // namespace velorin
