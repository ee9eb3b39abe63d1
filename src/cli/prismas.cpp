/*
 * Registers "prisms import" and "prisms export". Both read prism points with LeePuntosPrisma and
 * write the other form in one piece. Each action checks its two arguments first, then reads,
 * writes the output whole and prints the number of points.
 */
#include "cli/prismas.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/comun.h"
#include "cli/opciones.h"
#include "core/bases/prismas.h"
#include "core/shell/ficheros.h"
#include "core/shell/texto.h"

namespace velorin::cli {
namespace {

struct ArgumentosPrismas {
  std::optional<std::string> entrada;
  std::optional<std::string> salida;
};

// The content is built completely before the file is opened. Confirma runs only after Escribe has
// returned, so a throw from Escribe never reaches it.
void EscribeEntero(const std::string& ruta, const std::string& bytes) {
  FicheroSalida f(ruta);
  f.Escribe(bytes);
  f.Confirma();
}

void CompruebaArgumentos(const ArgumentosPrismas& a, const char* faltaEntrada) {
  // When both arguments are missing, the input is the one reported.
  if (!a.entrada || !a.salida) {
    throw ErrorDeUso(!a.entrada ? faltaEntrada : "falta el fichero de salida");
  }
}

}  // namespace

Accion RegistraPrismasImportar(CLI::App& orden) {
  auto a = std::make_shared<ArgumentosPrismas>();
  Argumento(orden, "LISTA", a->entrada, "lista de puntos en texto, como la lee «Importar Puntos» (o un .pnt)");
  Argumento(orden, "SALIDA", a->salida, "fichero de puntos de prisma (.pnt) que se escribe");
  orden.footer(
      "Escribe los puntos como registros 1..n del fichero de puntos, sin cabecera, de una vez. Las líneas en\n"
      "blanco se saltan; un número de punto fuera de -32768..32767 detiene la orden sin escribir nada.");
  return [a](std::ostream& salida, std::ostream&) {
    CompruebaArgumentos(*a, "falta la lista de puntos");
    // As the help says, the input may be a text list or a .pnt; LeePuntosPrisma gets only the
    // path.
    const std::vector<RegPrisma> puntos = LeePuntosPrisma(*a->entrada);
    // BytesFicheroPrismas gives the records 1..n without a header, which the whole-file write puts
    // on disk at once.
    EscribeEntero(*a->salida, BytesFicheroPrismas(puntos));
    // The count printed is the number of points read, which is also the number of records written.
    salida << "Puntos: " << TextoEntero(static_cast<long long>(puntos.size())) << "\n";
    return kExito;
  };
}

Accion RegistraPrismasExportar(CLI::App& orden) {
  auto a = std::make_shared<ArgumentosPrismas>();
  Argumento(orden, "PUNTOS", a->entrada, "fichero de puntos de prisma (.pnt), o una lista en texto");
  Argumento(orden, "SALIDA", a->salida, "lista en texto que se escribe");
  orden.footer(
      "Escribe una línea por punto como «Guardar Puntos»: número, distancia, X, Y, Z, ángulo horizontal y\n"
      "vertical separados por \", \", con tres decimales.");
  return [a](std::ostream& salida, std::ostream&) {
    CompruebaArgumentos(*a, "falta el fichero de puntos");
    // The same reader as import, so a text list given here is rewritten as a list.
    const std::vector<RegPrisma> puntos = LeePuntosPrisma(*a->entrada);
    EscribeEntero(*a->salida, TextoListaPrismas(puntos));
    salida << "Puntos: " << TextoEntero(static_cast<long long>(puntos.size())) << "\n";
    return kExito;
  };
}

}  // namespace velorin::cli
