#pragma once

// The thirteen save-as formats in the order of the "Formato:" list: what the
// dialog, the command line and its list show, the options each one takes and
// its writer.

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/output/formatos/salida_formato.h"

namespace velorin {

// The choices a format takes besides the file name.
enum OpcionFormato : unsigned {
  kOpcionTipo = 1u << 0,       // "Tipo:"
  kOpcionSeparador = 1u << 1,  // "Espacios" / "Comas"
  kOpcionColumnas = 1u << 2,   // the columns of FrmExporMultiple
  kOpcionCodigos = 1u << 3,    // "¿Desea guardar los códigos?"
  kOpcionSoloXY = 1u << 4,     // "Sólo  X, Y  (sin cota)"
  kOpcionFechaHora = 1u << 5,  // the clock
};

// How the dialog's "Tipo:" list, options and frame look for a format.
enum class AspectoMarco { kHabilitado, kDeshabilitado, kAcu, kSinCambio };

using EscritorTexto = std::string (*)(const TrabajoGuardar&, const OpcionesGuardar&);

struct FormatoGuardar {
  const char* clave;      // key of velorin-cli export
  const char* nombre;     // as the "Formato:" list shows it (UTF-8)
  const char* filtro;     // filter of the file dialog
  const char* extension;  // the filter's first extension, with its point
  unsigned opciones;      // OpcionFormato bits
  AspectoMarco aspecto;
  EscritorTexto escritor;  // nullptr for "Lumeda", which writes four files
};

std::span<const FormatoGuardar> FormatosGuardar();
// The format of a key; nullptr when none has it.
const FormatoGuardar* BuscaFormato(std::string_view clave);

// The columns: their names in the drop-down (UTF-8) and keys on the command
// line, in the drop-down's order.
const char* NombreColumna(ColumnaMultiple c);
const char* ClaveColumna(ColumnaMultiple c);
std::span<const ColumnaMultiple> TodasLasColumnas();
// The drop-down's entries: "Nº Punto" to "Código", and for an angles job the
// observation columns too ("Estación" only for "Múltiple", not for "Múltiple
// GDM").
std::vector<ColumnaMultiple> ColumnasDisponibles(bool angular, bool gdm);
// The list of chosen columns when the dialog opens.
std::vector<ColumnaMultiple> ColumnasIniciales(bool angular);

// Writes a format to `ruta` (for "Lumeda", the ".pun" file and the three
// beside it), each file whole or not at all; `o.nombre` is taken from the
// path when empty. Returns the paths written. Throws ErrorFichero
// ("No se ha podido guardar el fichero:" ...) when a file cannot be written;
// the earlier file is then untouched.
std::vector<std::string> GuardaFormato(const FormatoGuardar& formato, const TrabajoGuardar& t, OpcionesGuardar o,
                                       const std::string& ruta);

}  // namespace velorin
