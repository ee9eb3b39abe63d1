#pragma once

// What every label and format converter shares: the outcome of a run (the
// files it makes, held in memory until the run has ended well), putting those
// files in place together, and the failure of a run part-way through.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/road/error_trazado.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"

namespace velorin {

// A converter's input that cannot be converted: "Error en " + file + ",
// línea " + n + ": " + reason. Nothing has been written when it is thrown.
// The same failure as a road conversion's, with the same message.
using ErrorConversion = ErrorTrazado;

// One file a run makes: its path and every byte of it.
struct SalidaConversion {
  std::string ruta;
  std::string bytes;
};

// A finished run: the files to put in place and the count its window shows.
struct ResultadoConversion {
  std::vector<SalidaConversion> salidas;
  int registros = 0;
};

// Writes every file of the run beside its target and puts them in place only
// when all are written: a failure leaves every earlier file as it was.
// Throws ErrorFichero.
void GuardaSalidas(const std::vector<SalidaConversion>& salidas);

// A column field: the value followed by blanks up to 12 characters; a longer
// value whole, followed by one blank.
std::string CampoColumna(std::string_view valor);

// True when the line begins with the key and, for a two-character label such
// as "37", when "=" follows it ("370=5" is not label 37). A key that already
// ends in "=" ("5=") needs nothing more; a key of more than two characters
// ("103") matches no line, since a label is read from two characters.
bool LineaDeClave(std::string_view linea, std::string_view clave);

// The value of a line of that key: what follows the "=".
std::string_view ValorDeClave(std::string_view linea, std::string_view clave);

// Copies every line of a file, CR LF ended, each replaced by what `cambia`
// returns for it (nothing: the line as it is). `cambiadas` counts the lines
// replaced.
std::string ReescribeLineas(LectorLineas& lector,
                            const std::function<std::optional<std::string>(const std::string&)>& cambia,
                            int& cambiadas);

}  // namespace velorin
