#pragma once

// Settings files with the semantics of the Windows profile functions:
// section and key names match ignoring case (the first match wins); a value is
// the text after "=" without the blanks around it and without one pair of
// enclosing quotes; a write replaces the value in place, appends a missing key
// at the end of its section and a missing section at the end of the file, and
// keeps every other line as it was. Lines are written with CR LF.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

class FicheroIni {
 public:
  // The lines of a settings file; a missing file gives an empty one. Throws
  // ErrorFichero when the file exists but cannot be read.
  static FicheroIni Carga(const std::string& ruta);
  static FicheroIni DeTexto(std::string_view bytes);

  std::optional<std::string> Lee(std::string_view seccion, std::string_view clave) const;
  void Escribe(std::string_view seccion, std::string_view clave, std::string_view valor);

  // The whole file, every line ended by CR LF.
  std::string Texto() const;
  // Writes the file whole or not at all; throws ErrorFichero on failure.
  void Guarda(const std::string& ruta) const;

 private:
  std::vector<std::string> lineas_;
};

// The value under [seccion] clave of the file, or `defecto` when the file, the
// section or the key is missing or the file cannot be read.
std::string LeeIni(std::string_view seccion, std::string_view clave, const std::string& ruta, std::string_view defecto);

// Writes [seccion] clave=valor into the file, creating the file and the
// section when missing. Throws ErrorFichero when the file cannot be written.
void EscribeIni(std::string_view valor, std::string_view seccion, std::string_view clave, const std::string& ruta);

}  // namespace velorin
