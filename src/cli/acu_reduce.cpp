/*
 * Implements "acu reduce". ReduccionDe turns the typed arguments into a Reduccion: it checks usage
 * and picks the output format and the tolerances. Reduce then reads the job as a CirculoAcu and
 * either lists its stations and observations or saves it in the chosen format. The format comes
 * from --format, or else from the output file's extension, and --list and an output file exclude
 * each other. Every usage fault throws ErrorDeUso before the input file is opened, because the
 * action runs ReduccionDe before Reduce.
 */
#include "cli/acu_reduce.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/comun.h"
#include "cli/opciones.h"
#include "core/acu/circulo.h"
#include "core/shell/ficheros.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin::cli {
namespace {

struct ArgumentosReduccion {
  std::optional<std::string> entrada;
  std::optional<std::string> salida;
  std::optional<std::string> formato;      // --format
  std::optional<std::string> tolerancias;  // --tolerances
  bool lista = false;                      // --list
};

struct Reduccion {
  std::string entrada;
  std::optional<std::string> salida;  // nothing with --list
  FormatoCirculo formato = FormatoCirculo::kCompleto;
  ToleranciasCirculo tolerancias;
};

// The extension of a path's file name, without the point; empty when the
// name has none.
std::string ExtensionDe(const std::string& ruta) {
  // The last separator of either kind is taken, so a point in a directory name is ignored:
  // "dir.x/file" gives barra 5 and punto 3, hence empty. "file.asc" gives "asc", and "file." gives
  // empty.
  const std::size_t barra = ruta.find_last_of("/\\");
  const std::size_t punto = ruta.rfind('.');
  if (punto == std::string::npos || (barra != std::string::npos && punto < barra)) {
    return {};
  }
  return ruta.substr(punto + 1);
}

// "DG,HZ,V": three numbers separated by commas; the point is the decimal
// separator inside each.
ToleranciasCirculo ToleranciasDe(const std::string& texto) {
  std::vector<std::string> partes;
  std::size_t desde = 0;
  for (;;) {
    const std::size_t coma = texto.find(',', desde);
    // Each piece between commas is trimmed. A trailing comma gives an empty last piece, which then
    // fails the number test below; "2.5,50,50" gives three pieces.
    partes.push_back(Recorta(texto.substr(desde, coma == std::string::npos ? std::string::npos : coma - desde)));
    if (coma == std::string::npos) {
      break;
    }
    desde = coma + 1;
  }
  std::vector<double> valores;
  for (const std::string& p : partes) {
    // Digits with at most one point: "2.5", but never "2,5" read as "2".
    const bool numero = p.find_first_of("0123456789") != std::string::npos &&
                        p.find_first_not_of("0123456789.") == std::string::npos && p.find('.') == p.rfind('.');
    if (!numero) {
      // The first piece that is not a number stops the reading, so valores ends up shorter than
      // partes and the check below throws.
      break;
    }
    valores.push_back(LeeNumero(p));
  }
  // Both counts must be three: "1,2" has two pieces, and "1,x,3" reads only one value.
  if (partes.size() != 3 || valores.size() != 3) {
    throw ErrorDeUso("--tolerances debe ser tres números separados por comas (DG,HZ,V): " + texto);
  }
  return {valores[0], valores[1], valores[2]};
}

Reduccion ReduccionDe(const ArgumentosReduccion& a) {
  if (!a.entrada) {
    throw ErrorDeUso("falta el fichero ACU que reducir");
  }
  // Exactly one of --list and an output file is required; both, or neither, is bad usage.
  if (a.lista == a.salida.has_value()) {
    throw ErrorDeUso(a.lista ? "--list no lleva fichero de salida" : "falta el fichero de salida (o --list)");
  }
  Reduccion r;
  r.entrada = *a.entrada;
  r.salida = a.salida;
  if (a.formato) {
    // The value is matched in lower case, so "ASC" works. An empty value, or one starting with a
    // point, is refused even when FormatoDeExtensionCirculo returns a format for it.
    const auto f = FormatoDeExtensionCirculo(Minusculas(*a.formato));
    if (!f || a.formato->empty() || a.formato->front() == '.') {
      throw ErrorDeUso("formato desconocido: " + *a.formato + " (asc, obs, lea o txt)");
    }
    r.formato = *f;
  } else if (r.salida) {
    const auto f = FormatoDeExtensionCirculo(ExtensionDe(*r.salida));
    // An output name without an extension is refused even if the empty extension maps to a format.
    if (!f || ExtensionDe(*r.salida).empty()) {
      throw ErrorDeUso("no se reconoce el formato de " + *r.salida + " (indíquelo con --format: asc, obs, lea o txt)");
    }
    r.formato = *f;
  }
  if (a.tolerancias) {
    r.tolerancias = ToleranciasDe(*a.tolerancias);
  }
  return r;
}

int Reduce(const Reduccion& r, std::ostream& salida) {
  LectorLineas lector = LectorLineas::DeFichero(r.entrada);
  const CirculoAcu circulo = CirculoAcu::Lee(lector);
  if (!r.salida) {
    // The listing prints a header and a dash line for stations, then a blank line and the same for
    // observations. Every line goes through Cp1252AUtf8 except the observation header and its
    // dashes.
    salida << Cp1252AUtf8(CabeceraEstacionesCirculo()) << "\n" << GuionesEstacionesCirculo() << "\n";
    for (const ACU_Estacion& e : circulo.Estaciones()) {
      salida << Cp1252AUtf8(LineaEstacionCirculo(e)) << "\n";
    }
    salida << "\n" << CabeceraObservacionesCirculo() << "\n" << GuionesObservacionesCirculo() << "\n";
    for (const ACU_Pto& p : circulo.Observaciones()) {
      salida << Cp1252AUtf8(LineaObservacionCirculo(p)) << "\n";
    }
    return kExito;
  }
  // The success message is printed only after Guarda has returned without throwing.
  circulo.Guarda(*r.salida, r.formato, r.tolerancias);
  salida << kFicheroGuardado << "\n";
  return kExito;
}

}  // namespace

Accion RegistraReduccionAcu(CLI::App& orden) {
  auto a = std::make_shared<ArgumentosReduccion>();
  Argumento(orden, "FICHERO", a->entrada, "trabajo ACU (.dc) con observaciones en círculo directo e inverso");
  Argumento(orden, "SALIDA", a->salida, "fichero que escribir");
  OpcionConValor(orden, "--format", a->formato, "asc|obs|lea|txt",
                 "formato de la salida cuando su extensión no lo dice");
  OpcionConValor(orden, "--tolerances", a->tolerancias, "DG,HZ,V",
                 "tolerancias del formato con promedios (por omisión 2,50,50)");
  orden.add_flag("--list", a->lista, "muestra las listas de estaciones y observaciones en vez de escribir");
  orden.footer(
      "Formatos: asc (Formato Completo), obs (Formato Topcal), lea (Formato MDT) y txt (Formato con promedios).\n"
      "Tolerancias: DG en milímetros, HZ y V en diezmilésimas de gon; se separan con comas, así que el\n"
      "separador decimal de cada valor es el punto (--tolerances 2.5,50,50).\n"
      "La salida se escribe entera o no se escribe; un trabajo sin registros E0, E1, 77 ni D9 da\n"
      "«Fichero Incorecto» y sale con 1.");
  return [a](std::ostream& salida, std::ostream&) { return Reduce(ReduccionDe(*a), salida); };
}

}  // namespace velorin::cli
