/*
 * Turns the dxf command line into OpcionesDxf and writes a job's result file as a DXF. The option
 * values are kept as typed strings in ArgumentosDxf and checked only when the action runs. Scale
 * and text height go through LeeNumerosDxf after conversion to cp1252. The three choice options go
 * through Eleccion. The flags are bound straight into OpcionesDxf. Every value is validated before
 * the job is opened, so bad usage never opens or writes a file.
 */
#include "cli/dxf.h"

#include <memory>
#include <optional>
#include <string>

#include "cli/cli.h"
#include "cli/comun.h"
#include "cli/opciones.h"
#include "cli/trabajo.h"
#include "core/output/dxf.h"
#include "core/shell/texto.h"

namespace velorin::cli {
namespace {

// The command line of dxf as typed.
struct ArgumentosDxf {
  std::optional<std::string> resultados;
  std::optional<std::string> salida;
  std::optional<std::string> escala;     // --scale
  std::optional<std::string> tamano;     // --text-height
  std::optional<std::string> simbolo;    // --symbol
  std::optional<std::string> estacion;   // --station-label
  std::optional<std::string> decimales;  // --height-decimals
  // add_flag writes into these fields directly. Opciones starts from a copy of them and then sets
  // the numeric and choice fields.
  OpcionesDxf casillas;                  // the flags
};

// The value of a choice among the names given, in their order; `porDefecto`
// when the option was not given.
int Eleccion(const std::optional<std::string>& valor, const char* opcion, std::initializer_list<const char*> nombres,
             int porDefecto) {
  // Matching is case-insensitive against names given in lower case. The result is the position of
  // the first match, for example "CROSS" among point, circle, cross gives 2.
  if (!valor) {
    return porDefecto;
  }
  int i = 0;
  std::string lista;
  for (const char* n : nombres) {
    if (Minusculas(*valor) == n) {
      return i;
    }
    lista += (i++ == 0 ? "" : ", ") + std::string(n);
  }
  // Reached only after every name has been tried, so the message lists all of them, for example
  // "--symbol no admite «square» (point, circle, cross)".
  throw ErrorDeUso(std::string(opcion) + " no admite «" + *valor + "» (" + lista + ")");
}

OpcionesDxf Opciones(const ArgumentosDxf& a) {
  OpcionesDxf o = a.casillas;
  // The defaults are passed as text, so they go through the same parsing and checks as a typed
  // value.
  const NumerosDxf numeros =
      LeeNumerosDxf(Utf8ACp1252(a.escala.value_or("1000")), Utf8ACp1252(a.tamano.value_or("1.4")));
  // A non-empty message means a value was refused. The two numbers are dereferenced only when it
  // is empty.
  if (!numeros.mensaje.empty()) {
    throw ErrorDeUso(numeros.mensaje);
  }
  o.Escala = *numeros.escala;
  o.TamanoTexto = *numeros.tamanoTexto;
  // The index is cast straight to Simbolo, so the order of the names must follow the order of the
  // enumerators.
  o.Simbolos = static_cast<OpcionesDxf::Simbolo>(Eleccion(a.simbolo, "--symbol", {"point", "circle", "cross"}, 0));
  // "station" (index 0), or no option, names the station by its station number. "point" gives
  // false.
  o.NombreDeEstacion = Eleccion(a.estacion, "--station-label", {"station", "point"}, 0) == 0;
  // The index is offset into the decimal count: "2" gives 0 + 2 = 2, and "3" gives 1 + 2 = 3.
  o.DecimalesCota = Eleccion(a.decimales, "--height-decimals", {"2", "3"}, 0) + 2;
  return o;
}

int GeneraFicheroDxf(const ArgumentosDxf& a, std::ostream& salida) {
  if (!a.resultados || !a.salida) {
    throw ErrorDeUso("faltan argumentos: RESULTADOS SALIDA");
  }
  // The options are built before the job is opened, so an ErrorDeUso leaves the files untouched.
  const OpcionesDxf o = Opciones(a);
  const Trabajo trabajo = AbreTrabajo(*a.resultados);
  EscribeDxf(*a.salida, trabajo, o);
  // The path is printed only after EscribeDxf returns.
  salida << *a.salida << "\n";
  return kExito;
}

}  // namespace

Accion RegistraDxf(CLI::App& orden) {
  auto a = std::make_shared<ArgumentosDxf>();
  Argumento(orden, "RESULTADOS", a->resultados, "fichero de resultados (.res); sus bases y líneas al lado");
  Argumento(orden, "SALIDA", a->salida, "fichero DXF que se escribe");
  OpcionConValor(orden, "--scale", a->escala, "S", "«Escala :», denominador de la escala (1000 si no se da)");
  OpcionConValor(orden, "--text-height", a->tamano, "T", "«Tamaño Texto :» en milímetros (1.4 si no se da)");
  OpcionConValor(orden, "--symbol", a->simbolo, "point|circle|cross",
                 "«Símbolos:» de los puntos: Puntos (por defecto), Círculos o Aspas");
  orden.add_flag("--height", a->casillas.Cota, "representar la «Cota»");
  orden.add_flag("--code", a->casillas.Codigo, "representar el «Código»");
  orden.add_flag("--number", a->casillas.NumPunto, "representar el «Nº de Punto»");
  orden.add_flag("--link-station", a->casillas.EstacionEnlace, "representar la «Estación de Enlace»");
  orden.add_flag("--lines", a->casillas.Lineas, "representar las «Líneas dibujadas» del fichero de líneas");
  OpcionConValor(orden, "--station-label", a->estacion, "station|point",
                 "en la estación representar el «Nº de estación» (por defecto) o el «Nº de Punto»");
  OpcionConValor(orden, "--height-decimals", a->decimales, "2|3", "«Nº Decimales Cota:» (2 si no se da)");
  orden.add_flag("--numeric-layers", a->casillas.CapasNumericas, "capas «Numéricas» en vez de «Alfanuméricas»");
  orden.add_flag("--3d", a->casillas.TresDimensiones, "dibujar en «3 Dimensiones» (con las Z)");
  orden.footer(
      "Escribe el fichero entero o nada y muestra su nombre. Los números pueden llevar coma decimal.\n"
      "Una escala vacía, cero o que no es un número, o un tamaño de texto que no es positivo, es uso\n"
      "incorrecto (código 2) con el mensaje de la ventana.");
  return [a](std::ostream& salida, std::ostream&) { return GeneraFicheroDxf(*a, salida); };
}

}  // namespace velorin::cli
