// "Fichero ADVANTAGE": "$LA1KA" lines of a slope distance and two angles in
// degrees, observed from a reference station the user types.

#include <optional>

#include "core/processing/importaciones/lectores.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

constexpr std::string_view kCabeza = "$LA1KA";
// Degrees to gons, so 90 degrees becomes 100 gons.
constexpr double kGonPorGrado = 400.0 / 360.0;

}  // namespace

void ImpAdvantage(LecturaImportacion& l, LectorLineas& lineas) {
  const std::optional<std::array<double, 3>> referencia = l.importacion.CoordenadasReferencia();
  // Without a reference station, "Cancelar" in the dialog, the import stops before any line is
  // read.
  if (!referencia) {
    l.cancelado = true;
    return;
  }
  l.trabajo.OrientRelativa = false;
  const std::array<Fijo4, 3> estacion = {Fijo4((*referencia)[0]), Fijo4((*referencia)[1]), Fijo4((*referencia)[2])};
  std::string linea;
  // The loop also ends when EscribeObservacion cancels the import on a point it cannot compute.
  while (lineas.Siguiente(linea) && !l.cancelado) {
    if (LineaEnBlanco(linea)) {
      continue;
    }
    // Any line that is not blank and lacks the "$LA1KA" head ends the whole import, with its line
    // number in the message.
    if (linea.compare(0, kCabeza.size(), kCabeza) != 0) {
      l.preguntas.Error(std::string(kFormatoIncorrecto) + "\r\nError en linea:" + TextoNumero(lineas.NumeroLinea()));
      l.cancelado = true;
      return;
    }
    const std::string_view distancia = Medio(linea, 8, 7);
    const std::string_view horizontal = Medio(linea, 18, 5);
    const std::string_view vertical = Medio(linea, 28, 5);
    // A field that begins with a comma is counted as an unread line and skipped.
    if (distancia.starts_with(',') || horizontal.starts_with(',') || vertical.starts_with(',')) {
      ++l.lineasNoLeidas;
      continue;
    }
    RegRes r;
    r.Estacion = CampoFijo("", 5);
    // Points are numbered by their record, so the third record written is "3".
    r.Punto = TextoEntero(l.trabajo.NumRegistros + 1);
    r.AngH = Fijo4(kGonPorGrado * LeeNumero(horizontal));
    // The file's vertical angle is turned into its complement in gons: 10 degrees gives 200 -
    // 11.1111 = 188.8889.
    r.AngV = Fijo4(200.0 - kGonPorGrado * LeeNumero(vertical));
    r.DistG = Valor(distancia);
    r.AlturaI = Fijo4(1.5);
    EscribeObservacion(l, r, estacion);
  }
}

}  // namespace velorin
