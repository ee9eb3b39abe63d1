#pragma once

// GDM label lines: a label number, "=" and a value. Processing recognises a
// line by its label at the very start: "2=" for a one-digit label, "37=" for
// a two-digit one ("370=5" is label 370, not 37; a blank before the label
// hides the line).

#include <string>
#include <string_view>

namespace velorin {

// True when the line carries the label ("2", "37", ...).
bool EsEtiqueta(std::string_view linea, std::string_view etiqueta);

// The value of a line of that label: the text after its "=".
std::string ValorEtiqueta(std::string_view linea, std::string_view etiqueta);

// The number of "5=" lines of a file: the points processing will meet. 0 for
// a file that is not a label file. Throws ErrorFichero when it cannot be read.
int AnalizaFichGDM(const std::string& ruta);

}  // namespace velorin
