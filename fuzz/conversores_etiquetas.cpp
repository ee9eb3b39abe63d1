// Every label and format converter of "Utilidades" over the same bytes: each
// either converts or refuses with an Error, never anything else; the line
// rewriters keep one output line per input line, and Magellan's means stay
// finite.

#include <cmath>
#include <string>

#include "comun.h"
#include "core/labels/magellan.h"
#include "core/labels/registro_conversores.h"
#include "core/shell/error.h"

namespace {

using velorin::LectorLineas;

// Drains the reader and takes NumeroLinea after the last Siguiente as the number of input lines.
int Lineas(std::string_view bytes) {
  LectorLineas l = LectorLineas::DeTexto(std::string(bytes), "f");
  std::string linea;
  while (l.Siguiente(linea)) {
  }
  return l.NumeroLinea();
}

// Counts CR LF pairs without overlap: the search resumes at p + 2, so "\r\n\r\n" gives 2, while a
// lone CR or LF counts nothing.
int Finales(const std::string& bytes) {
  int n = 0;
  for (std::size_t p = bytes.find("\r\n"); p != std::string::npos; p = bytes.find("\r\n", p + 2)) {
    ++n;
  }
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t n) {
  const std::string_view bytes = velorin::fuzz::Bytes(datos, n);
  velorin::OpcionesConversion o;
  o.etiquetas = {"5", "4", "37", "62", "103"};
  o.etiquetaInicio = "4";
  o.primerPunto = 7;
  o.modificacion.desde = 1;
  o.modificacion.hasta = 3;
  // Each converter runs twice over the same bytes, with the Lowrance interpolation tied to the
  // same flag.
  for (bool taquimetrico : {false, true}) {
    o.taquimetrico = taquimetrico;
    o.lowrance.interpolar = taquimetrico;
    for (const velorin::Conversor& c : velorin::Conversores()) {
      // Each converter gets a fresh reader, because convierte consumes the lines of the one it is
      // given.
      LectorLineas lector = LectorLineas::DeTexto(std::string(bytes), "entrada");
      try {
        const velorin::ResultadoConversion r = c.convierte(lector, "/a/entrada", "/b/salida", o);
        EXIGE(!r.salidas.empty());
        if (c.id == velorin::IdConversor::kRenumerarGdm || c.id == velorin::IdConversor::kModificarGdm) {
          EXIGE(Finales(r.salidas[0].bytes) == Lineas(bytes));
        }
      } catch (const velorin::Error&) {
      }
    }
  }
  LectorLineas magellan = LectorLineas::DeTexto(std::string(bytes), "m");
  try {
    const velorin::MediaMagellan m = velorin::PromediaMagellan(magellan);
    EXIGE(std::isfinite(m.X) && std::isfinite(m.Y) && std::isfinite(m.Z));
    // EntradaMagellan is only called with a mean built from at least one fix.
    if (m.fijos > 0) {
      velorin::EntradaMagellan(1, m);
    }
  } catch (const velorin::Error&) {
  }
  return 0;
}
