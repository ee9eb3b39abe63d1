// "Fichero ASCII (formato múltiple)": every line that is not blank is one
// record, its fields in the order of the user's column layout.

#include "core/processing/importaciones/lectores.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// Blanks, commas and tabs are all separators, so "1, 2.5" and "1 2.5" split the same way.
bool EsSeparador(char c) { return c == ' ' || c == ',' || c == '\t'; }

// The next field: blanks, commas and tabs skipped, then up to the next one.
std::string_view SiguienteCampo(std::string_view linea, std::size_t& i) {
  // A run of separators counts as one, so an empty field such as ",," is not kept and later
  // columns shift left.
  while (i < linea.size() && EsSeparador(linea[i])) {
    ++i;
  }
  const std::size_t inicio = i;
  while (i < linea.size() && !EsSeparador(linea[i])) {
    ++i;
  }
  // Past the line's end this returns an empty view, so a layout longer than the line reads empty
  // fields for its last columns.
  return linea.substr(inicio, i - inicio);
}

}  // namespace

void ImpMultiple(LecturaImportacion& l, LectorLineas& lineas) {
  // An empty layout would leave every record without data, so the import is refused before any
  // line is read.
  if (l.opciones.Columnas.empty()) {
    l.preguntas.Error(kSinFormatoDefinido);
    l.cancelado = true;
    return;
  }
  std::string linea;
  while (lineas.Siguiente(linea)) {
    if (LineaEnBlanco(linea)) {
      continue;
    }
    RegRes r;
    r.Estacion = CampoFijo("", 5);
    // The point name defaults to the record's number (the fifth record is "5"); a "Nº Punto"
    // column replaces it.
    std::string punto = TextoEntero(l.trabajo.NumRegistros + 1);
    std::size_t i = 0;
    // Each column of the layout takes the next field in order, and a kNinguna column takes a field
    // and drops it.
    for (ColumnaAscii columna : l.opciones.Columnas) {
      const std::string_view campo = SiguienteCampo(linea, i);
      // Fields with no column in the layout keep the default values of RegRes.
      switch (columna) {
        case ColumnaAscii::kNinguna:
          break;
        case ColumnaAscii::kPunto:
          punto = std::string(campo);
          break;
        case ColumnaAscii::kX:
          r.X = Valor(campo);
          break;
        case ColumnaAscii::kY:
          r.Y = Valor(campo);
          break;
        case ColumnaAscii::kZ:
          r.Z = Valor(campo);
          break;
        case ColumnaAscii::kCodigo:
          r.Codigo = std::string(campo);
          break;
        case ColumnaAscii::kAngH:
          r.AngH = Valor(campo);
          break;
        case ColumnaAscii::kAngV:
          r.AngV = Valor(campo);
          break;
        case ColumnaAscii::kDistG:
          r.DistG = Valor(campo);
          break;
        case ColumnaAscii::kDistRedu:
          r.DistRedu = Valor(campo);
          break;
        case ColumnaAscii::kMira:
          r.AlturaP = Valor(campo);
          break;
        case ColumnaAscii::kInstrumento:
          r.AlturaI = Valor(campo);
          break;
      }
    }
    // PuntoGuardado runs after every column has been read, so the point column may stand anywhere
    // in the layout.
    r.Punto = PuntoGuardado(l, punto);
    EscribeRegistro(l, r);
  }
}

}  // namespace velorin
