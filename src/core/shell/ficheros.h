#pragma once

// Reading and writing text files. Lines end in CR LF when written, on every
// platform; a reader accepts CR LF, a lone CR and a lone LF, and a last line
// without a terminator is still a line.

#include <cstdio>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

// Reads the lines of a text file (or of bytes already in memory), without
// their terminators, counting them from 1. A file is read whole when opened.
class LectorLineas {
 public:
  // Reads a file; throws ErrorFichero when it cannot be opened or read (a
  // folder included).
  static LectorLineas DeFichero(const std::string& ruta);
  // Bytes in memory; `ruta` names them in messages.
  static LectorLineas DeTexto(std::string bytes, std::string ruta = {});

  // The next line, or false at the end.
  bool Siguiente(std::string& linea);

  // Number of the line last returned (0 before the first).
  int NumeroLinea() const { return numeroLinea_; }
  const std::string& Ruta() const { return ruta_; }
  // Every byte of the source.
  std::string_view Bytes() const { return bytes_; }

 private:
  LectorLineas(std::string bytes, std::string ruta) : bytes_(std::move(bytes)), ruta_(std::move(ruta)) {}

  std::string bytes_;
  std::size_t posicion_ = 0;
  std::string ruta_;
  int numeroLinea_ = 0;
};

// Calls `f` with each line of the bytes, split as LectorLineas splits them
// (CR LF, a lone CR or a lone LF; a last line without one is a line).
template <class F>
void CadaLinea(std::string_view bytes, F&& f) {
  std::size_t inicio = 0;
  while (inicio < bytes.size()) {
    std::size_t fin = inicio;
    while (fin < bytes.size() && bytes[fin] != '\r' && bytes[fin] != '\n') {
      ++fin;
    }
    f(bytes.substr(inicio, fin - inicio));
    if (fin + 1 < bytes.size() && bytes[fin] == '\r' && bytes[fin + 1] == '\n') {
      ++fin;
    }
    inicio = fin + 1;
  }
}

// An output file that is written whole or not at all: the bytes go to a
// temporary file beside the target, which replaces the target only on
// Confirma(). Until then, and whenever anything fails, the earlier file is
// left untouched; a FicheroSalida destroyed without Confirma() removes its
// temporary file.
class FicheroSalida {
 public:
  // Throws ErrorFichero when the temporary file cannot be created.
  explicit FicheroSalida(std::string ruta);
  FicheroSalida(const FicheroSalida&) = delete;
  FicheroSalida& operator=(const FicheroSalida&) = delete;
  ~FicheroSalida();

  void Escribe(std::string_view bytes);
  // The line followed by CR LF.
  void EscribeLinea(std::string_view linea);
  // Completes the file and puts it in place of the target. Throws ErrorFichero
  // ("No se ha podido guardar el fichero:" ...) on failure.
  void Confirma();

  const std::string& Ruta() const { return ruta_; }

 private:
  [[noreturn]] void Falla(const std::string& motivo);
  void Descarta() noexcept;

  std::string ruta_;
  std::string temporal_;
  std::FILE* fichero_ = nullptr;
  bool confirmado_ = false;
};

// One file of a group of outputs that go in place together.
struct SalidaDelGrupo {
  std::string ruta;
  std::string_view bytes;
};

// Writes every file of the group complete beside its target, then puts them
// all in place: a failure while writing leaves every earlier file untouched.
void GuardaJuntos(const std::vector<SalidaDelGrupo>& salidas);

// The message of a file that cannot be opened: "No se ha podido abrir el
// fichero:", CR LF and the path.
std::string MensajeNoAbierto(const std::string& ruta);

// The message of a failed save: "No se ha podido guardar el fichero:", CR LF,
// the path and, when known, the reason.
std::string MensajeNoGuardado(const std::string& ruta, const std::string& motivo = {});

// Opens a C file from a UTF-8 path.
std::FILE* AbreFicheroC(const std::string& ruta, const char* modo);

// Every byte of a file; throws ErrorFichero when it cannot be read.
std::string LeeFicheroEntero(const std::string& ruta);

// A free name beside a file (hidden, numbered at random), for a file that is
// written there first and renamed over it when complete. Throws ErrorFichero
// when no free name is found.
std::string RutaTemporalJunto(const std::string& ruta);

// Removes a file; one that is missing or cannot be removed is left alone.
void BorraFichero(const std::string& ruta) noexcept;

}  // namespace velorin
