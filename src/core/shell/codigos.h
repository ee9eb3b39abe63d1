#pragma once

// The code translation table: pairs of 10-character codes (short, long) that
// the code library fills and that processing applies to the codes of a result
// file. The library window edits it, and it is saved to and loaded from a
// ".cod" file: two lines per entry, the short code and then the label, each
// as stored (10 characters, trailing blanks kept), CR LF, no header, no count.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

inline constexpr std::size_t kLongitudCodigo = 10;

inline constexpr const char* kCodigoYaExistente = "Atención: Código ya existente";
inline constexpr const char* kEtiquetasActualizadas = "Etiquetas Actualizadas";

struct FilaCodigo {
  std::string Corto;  // 10 cp1252 bytes
  std::string Largo;  // 10 cp1252 bytes

  friend bool operator==(const FilaCodigo&, const FilaCodigo&) = default;
};

class TablaCodigos {
 public:
  // Adds a row; both codes are cut or blank-padded to 10 bytes. The table
  // grows as needed: the library file has no count, so nothing limits it.
  void Anade(std::string_view corto, std::string_view largo);
  void Vacia() { filas_.clear(); }

  int NumCodigos() const { return static_cast<int>(filas_.size()); }
  // Row n, from 1.
  const FilaCodigo& Fila(int n) const { return filas_.at(static_cast<std::size_t>(n - 1)); }
  const std::vector<FilaCodigo>& Filas() const { return filas_; }

  // The first row whose short code equals `codigo` in all 10 characters,
  // trailing blanks included; 0 when none.
  int BuscaCodigo(std::string_view codigo) const;

  // "Nuevo": appends the row unless its short code, as a 10-character field,
  // is already in the table (false: nothing added).
  bool Nuevo(std::string_view corto, std::string_view largo);
  // "Modificar": the first row whose short code matches gets the label (cut or
  // padded to 10). Returns that row, or 0 when no row has the code.
  int CambiaEtiqueta(std::string_view corto, std::string_view largo);
  // "Borrar": removes row n (from 1); the later rows move up by one. A row
  // that does not exist changes nothing.
  void Borra(int n);

  // "Aceptar" in the library window: the table is kept for the rest of the
  // program run, whatever way the window is closed later.
  void Acepta() { aceptada_ = true; }
  bool Aceptada() const { return aceptada_; }
  // The window closed by its close box: a table never accepted since the
  // program started is emptied.
  void CierraSinAceptar() {
    if (!aceptada_) {
      Vacia();
    }
  }

  friend bool operator==(const TablaCodigos& a, const TablaCodigos& b) { return a.filas_ == b.filas_; }

 private:
  std::vector<FilaCodigo> filas_;
  bool aceptada_ = false;
};

// The table of a library file's bytes: two lines per entry (short code, then
// label), any line end. An odd last line gets its own short code as label.
TablaCodigos LeeLibreria(std::string_view bytes);
// The library file's bytes for a table.
std::string BytesLibreria(const TablaCodigos& tabla);

// Reads a library file; throws ErrorFichero when it cannot be read.
TablaCodigos CargaLibreria(const std::string& ruta);
// Writes a library file whole (the earlier file stays when anything fails);
// throws ErrorFichero.
void GuardaLibreria(const TablaCodigos& tabla, const std::string& ruta);

// A line of the library window's list: four blanks, the short code without
// its blanks filled on the right to 25, two blanks, and the label as stored;
// after an import (`importada`) the label is shown like the code, filled to 15.
std::string LineaLibreria(const FilaCodigo& fila, bool importada);
// Every line of the list.
std::vector<std::string> LineasLibreria(const TablaCodigos& tabla, bool importada);

}  // namespace velorin
