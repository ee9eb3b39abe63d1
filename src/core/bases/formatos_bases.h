#pragma once

// The three file types a working set of bases is imported from and saved to:
// a bases file (57-byte records), "nxyzc" text and an Area label file.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/bases/bases.h"

namespace velorin {

enum class TipoFicheroBases {
  kBasesVelorin = 0,  // ".bss"
  kNxyzc = 1,         // ".xyz"
  kArea = 2,          // ".are"
};

// The bases a file holds, in order. When reading stopped at a fault, `bases`
// holds what was read before it and `error` says where and why.
struct LecturaBases {
  std::vector<RegBase> bases;
  std::optional<std::string> error;
};

inline constexpr const char* kMensajeNoEsArea = "Formato de fichero incorrecto\r\nNo es un fichero Area";

// Reads a file of the given type. The station fields of every base read are
// zero, as those of a plain base; a bases file's records keep the count
// (`NumBases`) each one holds. Throws ErrorFichero, in Spanish and naming the
// file, when the file cannot be opened or read or is a folder; an Area file
// that does not begin with "15" gives kMensajeNoEsArea as its error and no
// base.
LecturaBases LeeBases(TipoFicheroBases tipo, const std::string& ruta);

// Writes the bases as a file of the given type, whole or not at all. Throws
// ErrorFichero ("No se ha podido guardar el fichero:" ...) on failure and
// ErrorLimiteRegistros when there are more bases than a file can count.
void GuardaBases(TipoFicheroBases tipo, const std::string& ruta, const std::vector<RegBase>& bases);

// The bytes GuardaBases writes.
std::string TextoBases(TipoFicheroBases tipo, const std::vector<RegBase>& bases);

// The five fields of an nxyzc line: the name up to the first blank, comma or
// tab (blanks and tabs before it skipped), then X, Y, Z and the code, each
// after a run of blanks, commas and tabs. Fields the line does not reach are
// empty.
struct CamposNxyzc {
  std::string_view Nombre;
  std::string_view X;
  std::string_view Y;
  std::string_view Z;
  std::string_view Codigo;
};
CamposNxyzc DivideNxyzc(std::string_view linea);

// The type of a file by its extension (".bss", ".xyz", ".are", any case).
std::optional<TipoFicheroBases> TipoPorExtension(const std::string& ruta);

}  // namespace velorin
