/*
 * Implements "acu dump". The job is read through TrabajoAcu, and then either its bytes are written
 * back unchanged or each record is printed as one numbered line, converted from cp1252 to UTF-8.
 * RegistraVolcadoAcu ties the arguments to a shared struct, and the action it returns reads that
 * struct after CLI11 has parsed the line.
 */
#include "cli/acu_dump.h"

#include <memory>
#include <optional>

#include "cli/cli.h"
#include "cli/comun.h"
#include "cli/opciones.h"
#include "core/acu/registros_acu.h"
#include "core/acu/volcado_acu.h"
#include "core/shell/texto.h"

namespace velorin::cli {
namespace {

// The command line of acu dump as typed.
struct ArgumentosVolcadoAcu {
  bool dc = false;  // --dc
  std::optional<std::string> ruta;
};

}  // namespace

void VuelcaAcu(const OpcionesVolcadoAcu& opciones, std::ostream& salida) {
  // The job is read whole before anything is written, so a file that cannot be read leaves the
  // output empty.
  const TrabajoAcu trabajo = TrabajoAcu::DeFichero(opciones.Ruta);
  if (opciones.Dc) {
    const std::string bytes = trabajo.Bytes();
    salida.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return;
  }
  // Record numbers start at 1, because the pre-increment gives 1 to the first record.
  std::size_t numero = 0;
  for (const RegistroAcu& r : trabajo.Registros()) {
    salida << Cp1252AUtf8(LineaVolcadoAcu(++numero, r.Texto)) << "\n";
  }
}

Accion RegistraVolcadoAcu(CLI::App& orden) {
  // The struct is shared so that the returned lambda keeps it alive after this function ends;
  // CLI11 writes the parsed values into it.
  auto a = std::make_shared<ArgumentosVolcadoAcu>();
  Argumento(orden, "FICHERO", a->ruta, "trabajo ACU (.dc)");
  orden.add_flag("--dc", a->dc, "escribe el trabajo tal como el programa lo vuelve a escribir, byte a byte");
  orden.footer(
      "Sin --dc, una línea por registro: su número, su cabecera y sus campos de 16 caracteres,\n"
      "separados por tabuladores y sin blancos a los lados (en las observaciones D9, los campos 1 a 6,\n"
      "el carácter de estado y los tres errores).");
  return [a](std::ostream& salida, std::ostream&) {
    // The path is checked here rather than by CLI11, so the missing-argument message is in
    // Spanish.
    if (!a->ruta) {
      throw ErrorDeUso("falta el trabajo que mostrar");
    }
    VuelcaAcu({*a->ruta, a->dc}, salida);
    salida.flush();
    return kExito;
  };
}

}  // namespace velorin::cli
