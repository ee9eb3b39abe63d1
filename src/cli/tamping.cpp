/*
 * Registers "tamping export": the options fill an ArgumentosBateadora that is shared with the
 * action returned, and the action checks that every input file was given, reads the optional rail
 * offsets, calls ExportaBateadora, and prints its closing message. Usage errors are thrown as
 * ErrorDeUso and not written to a stream.
 */
#include "cli/tamping.h"

#include <memory>
#include <optional>
#include <string>

#include "cli/cli.h"
#include "cli/comun.h"
#include "cli/opciones.h"
#include "core/shell/numeros.h"
#include "core/tamping/bateadora.h"

namespace velorin::cli {
namespace {

// The command line of tamping export as typed.
struct ArgumentosBateadora {
  std::optional<std::string> puntos;
  std::optional<std::string> planta;
  std::optional<std::string> alzado;
  std::optional<std::string> peraltes;
  std::optional<std::string> izquierda;
  std::optional<std::string> derecha;
  std::optional<std::string> salida;
};

// The window's checks, in its order and with its messages.
EntradasBateadora Entradas(const ArgumentosBateadora& a) {
  // The array order is the order of the checks, so only the first missing file is reported; a
  // value given but empty counts as missing.
  const std::pair<const std::optional<std::string>*, const char*> exigidas[] = {
      {&a.puntos, "Falta Fichero RM3D"},
      {&a.planta, "Falta Fichero de Planta"},
      {&a.alzado, "Falta Fichero de Alzado"},
      {&a.peraltes, "Falta Fichero de Peraltes"},
  };
  for (const auto& [valor, mensaje] : exigidas) {
    if (!*valor || valor->value().empty()) {
      throw ErrorDeUso(mensaje);
    }
  }
  // SALIDA is checked after the four input files, so with everything missing the RM3D message
  // comes first.
  if (!a.salida || a.salida->empty()) {
    throw ErrorDeUso("falta el fichero de salida: SALIDA");
  }
  return {*a.puntos, *a.planta, *a.alzado, *a.peraltes};
}

int Exporta(const ArgumentosBateadora& a, std::ostream& salida) {
  const EntradasBateadora entradas = Entradas(a);
  // An offset that is not given keeps the value DistanciasEje starts with.
  DistanciasEje distancias;
  // Typed as in the window's boxes: a comma is a decimal point.
  if (a.izquierda) {
    distancias.izquierda = LeeNumeroTecleado(*a.izquierda);
  }
  if (a.derecha) {
    distancias.derecha = LeeNumeroTecleado(*a.derecha);
  }
  // The corrections file is written to the path given as SALIDA.
  const ResultadoBateadora r = ExportaBateadora(entradas, distancias, *a.salida);
  salida << MensajeFinBateadora(r, "\n") << "\n";
  return kExito;
}

}  // namespace

Accion RegistraExportacionBateadora(CLI::App& orden) {
  // Held by shared_ptr because the options write into its fields by reference after registration,
  // and the returned action keeps it alive until it runs.
  auto a = std::make_shared<ArgumentosBateadora>();
  Argumento(orden, "SALIDA", a->salida, "fichero de correcciones que se escribe");
  OpcionConValor(orden, "--points", a->puntos, "FICHERO", "«Puntos :», los puntos medidos en los carriles");
  OpcionConValor(orden, "--plan", a->planta, "FICHERO", "«Planta :», la planta CLIP (*PLT1)");
  OpcionConValor(orden, "--profile", a->alzado, "FICHERO", "«Alzado :», el alzado CLIP (*ALZ1)");
  OpcionConValor(orden, "--superelevation", a->peraltes, "FICHERO", "«Peraltes :», un Pk y un peralte por línea");
  OpcionConValor(orden, "--left-offset", a->izquierda, "M", "«Dist. Eje Izquierda :» en metros (-1.266 si no se da)");
  OpcionConValor(orden, "--right-offset", a->derecha, "M", "«Dist. Eje Derecha :» en metros (1.266 si no se da)");
  orden.footer(
      "Escribe una línea por punto con su Pk, la corrección vertical y la lateral en milímetros y, en\n"
      "los puntos «ps», el radio y el peralte del diseño. Dice «Fichero Generado» y, si algún punto\n"
      "quedó sin valor de diseño, «Puntos sin diseño: n». Las distancias admiten coma decimal.");
  // The error stream is unused; failures leave as exceptions.
  return [a](std::ostream& salida, std::ostream&) { return Exporta(*a, salida); };
}

}  // namespace velorin::cli
