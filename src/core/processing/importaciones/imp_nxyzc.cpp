// "Fichero ASCII (nxyzc)" and "Fichero ASCII (ACAD)": one point per line that
// is not blank, split as the nxyzc text of the bases files.

#include "core/bases/formatos_bases.h"
#include "core/processing/importaciones/lectores.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// The AutoCAD form has one character before the name and one after Z.
void LeeListaCoordenadas(LecturaImportacion& l, LectorLineas& lineas, bool acad) {
  std::string linea;
  while (lineas.Siguiente(linea)) {
    if (LineaEnBlanco(linea)) {
      continue;
    }
    CamposNxyzc c = DivideNxyzc(linea);
    if (acad) {
      c.Nombre.remove_prefix(std::min<std::size_t>(1, c.Nombre.size()));
      c.Z.remove_suffix(std::min<std::size_t>(1, c.Z.size()));
    }
    EscribeRegistro(l, RegistroCoordenadas(l, c.Nombre, Valor(c.X), Valor(c.Y), Valor(c.Z), c.Codigo));
  }
}

}  // namespace

void ImpNxyzc(LecturaImportacion& l, LectorLineas& lineas) { LeeListaCoordenadas(l, lineas, false); }

void ImpAcad(LecturaImportacion& l, LectorLineas& lineas) { LeeListaCoordenadas(l, lineas, true); }

}  // namespace velorin
