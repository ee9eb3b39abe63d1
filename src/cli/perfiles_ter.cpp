/*
 * Runs "road profiles": checks the options after parsing, then converts either a GDM labels file
 * or an ACU job into a CLIP .ter file. The GDM path takes only a PK tolerance. The ACU path fills
 * the window's boxes from which options were given and leaves their validation to
 * LeeOpcionesPerfilesAcu, whose message becomes a usage error.
 */
#include "cli/perfiles_ter.h"

#include <memory>
#include <optional>
#include <string>

#include "cli/cli.h"
#include "cli/comun.h"
#include "cli/opciones.h"
#include "core/road/conversion.h"
#include "core/road/perfiles_ter.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin::cli {
namespace {

// Filled by the option callbacks. Each member stays nullopt when its option is absent, which on
// the ACU path means its box is off.
struct ArgumentosPerfiles {
  std::optional<std::string> de;  // --from
  std::optional<std::string> entrada;
  std::optional<std::string> salida;
  std::optional<std::string> tolerancia;  // --tolerance
  std::optional<std::string> marca;       // --mark
  std::optional<std::string> puntos;      // --min-points
};

// A typed number: refused when it is not one (the window would read it as 0).
void ExigeNumero(const std::optional<std::string>& valor, const char* opcion) {
  // The value is normalised with PuntoDecimal and trimmed before the test. An option that was not
  // given is not checked.
  if (valor && !EsNumeroDecimal(Recorta(PuntoDecimal(*valor)))) {
    throw ErrorDeUso(std::string(opcion) + " no es un número: " + *valor);
  }
}

int Perfiles(const ArgumentosPerfiles& a, std::ostream& salida) {
  // A missing --from becomes the empty string. Matching ignores case, so "GDM" is accepted.
  const std::string de = Minusculas(a.de.value_or(""));
  if (de != "gdm" && de != "acu") {
    // An empty --from value also counts as missing. *a.de is read only when de is non-empty, so it
    // is set at that point.
    throw ErrorDeUso(de.empty() ? "falta --from (gdm o acu)" : "origen desconocido: " + *a.de + " (gdm o acu)");
  }
  if (!a.entrada || a.entrada->empty()) {
    // The missing-input message depends on the source, so it is chosen only after --from is known.
    throw ErrorDeUso(de == "gdm" ? kFaltaFicheroGdm : kFaltaFicheroAcu);
  }
  if (!a.salida || a.salida->empty()) {
    throw ErrorDeUso(kFaltaFicheroTer);
  }
  // Both numbers are checked before the rules for each source. So with --from gdm, a bad
  // --min-points is reported as not a number rather than as not allowed.
  ExigeNumero(a.tolerancia, "--tolerance");
  ExigeNumero(a.puntos, "--min-points");
  if (de == "gdm") {
    // The ACU-only options are refused for GDM, not ignored silently.
    if (a.marca || a.puntos) {
      throw ErrorDeUso("--mark y --min-points solo valen con --from acu");
    }
    // Without --tolerance, the GDM tolerance is the window's default "1".
    ConviertePerfilesGdm(*a.entrada, *a.salida, ToleranciaPkGdm(a.tolerancia.value_or("1")));
    salida << kConversionFinalizada << "\n";
    return kExito;
  }
  CasillasPerfilesAcu casillas;
  casillas.AplicarMarca = a.marca.has_value();
  // The mark goes through Utf8ACp1252. The tolerance and the points stay as typed, for
  // LeeOpcionesPerfilesAcu to parse.
  casillas.Marca = Utf8ACp1252(a.marca.value_or(""));
  casillas.AplicarTolerancia = a.tolerancia.has_value();
  casillas.Tolerancia = a.tolerancia.value_or("");
  casillas.AplicarPuntos = a.puntos.has_value();
  casillas.Puntos = a.puntos.value_or("");
  const LecturaOpcionesAcu opciones = LeeOpcionesPerfilesAcu(casillas);
  // A message means the box values were refused. It is thrown as ErrorDeUso before any file is
  // read or written.
  if (opciones.Mensaje) {
    throw ErrorDeUso(*opciones.Mensaje);
  }
  const ResultadoPerfilesAcu r = ConviertePerfilesAcu(*a.entrada, *a.salida, opciones.Opciones);
  // The summary of the result goes through ParaTerminal before printing.
  salida << ParaTerminal(MensajePerfilesAcu(r)) << "\n";
  return kExito;
}

}  // namespace

Accion RegistraPerfilesCarretera(CLI::App& orden) {
  // The callbacks write through references into this object, and the returned action keeps the
  // shared_ptr, so the targets live as long as the action.
  auto a = std::make_shared<ArgumentosPerfiles>();
  OpcionConValor(orden, "--from", a->de, "gdm|acu",
                 "gdm: fichero GDM de etiquetas con Pk (80), distancia al eje (83) y cota (39); acu: puntos de "
                 "carretera observados de un trabajo ACU (.dc)");
  Argumento(orden, "ENTRADA", a->entrada, "el fichero GDM o el trabajo ACU");
  Argumento(orden, "SALIDA", a->salida, "el fichero de perfiles de CLIP (.ter) que se escribe");
  OpcionConValor(orden, "--tolerance", a->tolerancia, "T",
                 "gdm: «Tolerancia PK:» (1); acu: «Aplicar Factor de Tolerancia :», el mayor incremento de Pk "
                 "admitido");
  OpcionConValor(orden, "--mark", a->marca, "CODIGO",
                 "acu: «Aplicar Marcas de Carretera :», el código de los puntos que se marcan");
  OpcionConValor(orden, "--min-points", a->puntos, "N", "acu: «Puntos mínimos  por Perfil :»");
  orden.footer(
      "Como las ventanas «Perfiles GDM a CLIP» y «Perfiles ACU a CLIP». El fichero .ter se escribe entero o\n"
      "no se escribe; un fallo dice el fichero y la línea.");
  // The error stream is not used: every failure is thrown.
  return [a](std::ostream& salida, std::ostream&) { return Perfiles(*a, salida); };
}

}  // namespace velorin::cli
