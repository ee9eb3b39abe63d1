/*
 * Maps the text of `--instrument` to an index into the registry of families, refusing unknown
 * names with ErrorDeUso, and reports whether a family takes the scale factor.
 */
#include "cli/instrumento.h"

#include "cli/comun.h"
#include "core/processing/familias.h"

namespace velorin::cli {

int FamiliaDeInstrumento(const std::string& texto) {
  // A negative index means the name matches neither a command-line name nor a settings-file type;
  // any index of zero or more is returned as it is.
  const int i = IndiceDeNombreCli(texto);
  if (i < 0) {
    throw ErrorDeUso("instrumento desconocido: " + texto + " (" + ListaDeFamilias() + ")");
  }
  return i;
}

std::string ListaDeFamilias() { return NombresCliFamilias(); }

// The index is used unchecked to reach the family, so it must come from FamiliaDeInstrumento or
// otherwise lie inside Familias().
bool FamiliaConEscala(int familia) { return Familias()[static_cast<std::size_t>(familia)].OpcionesCompletas; }

}  // namespace velorin::cli
