#pragma once

// Small pieces shared by the readers of the InRoads, HTrazado and MX-Road
// listings: the fields of a line, a value that must be a number, the point
// that closes a GDM plan, the file of one GDM kind.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/road/clip.h"
#include "core/road/gdm.h"
#include "core/road/programas.h"
#include "core/shell/ficheros.h"

namespace velorin {

// The text itself when it is a plain decimal number; otherwise throws
// ErrorTrazado at the reader's current line naming `que`.
const std::string& NumeroListado(const LectorLineas& lector, const std::string& texto, std::string_view que);

// A value plus 0.001 as its shortest text with the leading zero: the
// closing point of a plan that ends on a point read.
std::string MasUnMilimetro(std::string_view texto);

// "80=", "37=", "38=" of a point 0.001 on in chainage, Y and X.
void PonCierreGdm(SalidaGdm& salida, std::string_view pk, std::string_view y, std::string_view x);

// One GDM file of a conversion.
ArchivoGdm ArchivoDe(std::string ruta, const SalidaGdm& salida, int registros);

// What the reader `lee` takes from the design file `ruta` (ErrorTrazado when
// it cannot be opened).
template <class Lector>
auto LeeFicheroListado(const std::string& ruta, Lector&& lee) {
  LectorLineas lector = AbreFicheroTrazado(ruta);
  return lee(lector);
}

// The GDM file `nombre` that `escribe` makes of what `lee` reads from `ruta`;
// `escribe` returns the "Nº Regs." count.
template <class Lector, class Escritor>
ArchivoGdm ArchivoGdmDe(const std::string& ruta, Lector&& lee, Escritor&& escribe, std::string nombre) {
  SalidaGdm salida;
  const int registros = escribe(LeeFicheroListado(ruta, lee), salida);
  return ArchivoDe(std::move(nombre), salida, registros);
}

}  // namespace velorin
