/*
 * Reads text files whole and writes output files whole or not at all. LeeFicheroEntero loads every
 * byte up front, and LectorLineas then walks those bytes with a cursor, splitting lines and
 * counting them. FicheroSalida creates a hidden, randomly numbered temporary beside the target and
 * collects writes there. Confirma flushes and closes it, then renames it over the target; a
 * failure, or destruction before Confirma, deletes the temporary. GuardaJuntos fills every
 * temporary of a group before confirming any. Errors surface as ErrorFichero carrying the target
 * path.
 */
#include "core/shell/ficheros.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <system_error>

#include "core/shell/error.h"
#include "core/shell/rutas.h"

namespace velorin {
namespace fs = std::filesystem;

namespace {

// Code 0 gives an empty reason, which MensajeNoGuardado then leaves out of the message.
std::string TextoErrno(int codigo) {
  // strerror texts come in the C locale's language; only the path matters to
  // the user, the reason is a hint.
  return codigo == 0 ? std::string() : std::string(std::strerror(codigo));
}

}  // namespace

std::FILE* AbreFicheroC(const std::string& ruta, const char* modo) {
#ifdef _WIN32
  // Widening byte by byte keeps the characters of ASCII modes such as "rb" and "wbx", the modes
  // used here.
  const std::wstring wmodo(modo, modo + std::strlen(modo));
  return _wfopen(RutaNativa(ruta).c_str(), wmodo.c_str());
#else
  return std::fopen(RutaNativa(ruta).c_str(), modo);
#endif
}

std::string LeeFicheroEntero(const std::string& ruta) {
  // A folder opens like a file on some systems and only fails when read.
  std::error_code ec;
  if (fs::is_directory(RutaNativa(ruta), ec)) {
    throw ErrorFichero(MensajeNoAbierto(ruta), ruta);
  }
  std::FILE* f = AbreFicheroC(ruta, "rb");
  if (f == nullptr) {
    throw ErrorFichero(MensajeNoAbierto(ruta), ruta);
  }
  // Read straight into the string, in blocks, so a file that grows or a
  // size the system cannot tell still reads whole.
  std::string bytes;
  // The first block is the file length plus one, so a known length reads in one pass: 1000 bytes
  // give a block of 1001, fread returns 1000, and the short read ends the loop. When the length is
  // unknown, 64 KiB blocks are used.
  std::size_t bloque = 1 << 16;
  if (std::fseek(f, 0, SEEK_END) == 0) {
    const long largo = std::ftell(f);
    if (largo > 0) {
      bloque = static_cast<std::size_t>(largo) + 1;
    }
  }
  // Back to the start after measuring; rewind also clears the stream's error and end indicators.
  std::rewind(f);
  std::size_t total = 0;
  while (true) {
    bytes.resize(total + bloque);
    const std::size_t leidos = std::fread(bytes.data() + total, 1, bloque, f);
    total += leidos;
    // A short read means either the end of the file or an error; ferror below tells the two apart.
    if (leidos < bloque) {
      break;
    }
  }
  // Drops the unused tail of the last block.
  bytes.resize(total);
  const bool fallo = std::ferror(f) != 0;
  std::fclose(f);
  if (fallo) {
    throw ErrorFichero("Error al leer el fichero:\r\n" + ruta, ruta);
  }
  return bytes;
}

// ---------------------------------------------------------------- LectorLineas

LectorLineas LectorLineas::DeFichero(const std::string& ruta) { return LectorLineas(LeeFicheroEntero(ruta), ruta); }

LectorLineas LectorLineas::DeTexto(std::string bytes, std::string ruta) {
  return LectorLineas(std::move(bytes), std::move(ruta));
}

bool LectorLineas::Siguiente(std::string& linea) {
  // An empty source gives no lines. A terminator at the very end gives no extra empty line:
  // "a\r\n" yields only "a".
  if (posicion_ >= bytes_.size()) {
    linea.clear();
    return false;
  }
  // A plain loop: find_first_of would search the two terminators for every byte.
  std::size_t fin = posicion_;
  while (fin < bytes_.size() && bytes_[fin] != '\r' && bytes_[fin] != '\n') {
    ++fin;
  }
  if (fin == bytes_.size()) {
    linea.assign(bytes_, posicion_, std::string::npos);
    posicion_ = bytes_.size();
  } else {
    linea.assign(bytes_, posicion_, fin - posicion_);
    posicion_ = fin + 1;
    // CR followed by LF is one terminator, but LF followed by CR is two: "a\n\rb" gives "a", ""
    // and "b".
    if (bytes_[fin] == '\r' && posicion_ < bytes_.size() && bytes_[posicion_] == '\n') {
      ++posicion_;
    }
  }
  ++numeroLinea_;
  return true;
}

// ---------------------------------------------------------------- FicheroSalida

void GuardaJuntos(const std::vector<SalidaDelGrupo>& salidas) {
  // FicheroSalida cannot be copied or moved, so the vector holds pointers. If creating or writing
  // any file throws, unwinding destroys every FicheroSalida and each deletes its temporary,
  // leaving all targets unchanged. Once confirming has begun, files renamed before a failing one
  // stay replaced; the rest are discarded.
  std::vector<std::unique_ptr<FicheroSalida>> ficheros;
  for (const SalidaDelGrupo& s : salidas) {
    ficheros.push_back(std::make_unique<FicheroSalida>(s.ruta));
    ficheros.back()->Escribe(s.bytes);
  }
  for (const auto& f : ficheros) {
    f->Confirma();
  }
}

std::string MensajeNoAbierto(const std::string& ruta) { return "No se ha podido abrir el fichero:\r\n" + ruta; }

std::string MensajeNoGuardado(const std::string& ruta, const std::string& motivo) {
  std::string m = "No se ha podido guardar el fichero:\r\n" + ruta;
  if (!motivo.empty()) {
    m += "\r\n" + motivo;
  }
  return m;
}

FicheroSalida::FicheroSalida(std::string ruta) : ruta_(std::move(ruta)) {
  const fs::path destino = RutaNativa(ruta_);
  std::random_device azar;
  // "wbx" fails with EEXIST when the random name is taken, which only leads to a new name. Any
  // other failure stops at once with its reason. After 50 taken names the constructor fails
  // without one.
  for (int intento = 0; intento < 50 && fichero_ == nullptr; ++intento) {
    const std::string nombre = "." + RutaUtf8(destino.filename()) + "." + std::to_string(azar() % 1000000) + ".tmp";
    temporal_ = RutaUtf8(destino.parent_path() / RutaNativa(nombre));
    // Cleared so that a stale errno is not read as EEXIST.
    errno = 0;
    fichero_ = AbreFicheroC(temporal_, "wbx");  // "x": never reuse an existing file
    if (fichero_ == nullptr && errno != EEXIST) {
      Falla(TextoErrno(errno));
    }
  }
  if (fichero_ == nullptr) {
    Falla({});
  }
}

FicheroSalida::~FicheroSalida() {
  // Covers an exception between writes: the temporary is closed and deleted, and the target is
  // kept.
  if (!confirmado_) {
    Descarta();
  }
}

void FicheroSalida::Descarta() noexcept {
  if (fichero_ != nullptr) {
    std::fclose(fichero_);
    fichero_ = nullptr;
  }
  if (!temporal_.empty()) {
    std::error_code ec;
    fs::remove(RutaNativa(temporal_), ec);
  }
}

void FicheroSalida::Falla(const std::string& motivo) {
  // Discarding first means the temporary never outlives the error that is thrown.
  Descarta();
  throw ErrorFichero(MensajeNoGuardado(ruta_, motivo), ruta_);
}

void FicheroSalida::Escribe(std::string_view bytes) {
  // fichero_ is null after Confirma or after a failure, so a later write throws instead of
  // writing.
  if (fichero_ == nullptr) {
    Falla({});
  }
  if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), fichero_) != bytes.size()) {
    Falla(TextoErrno(errno));
  }
}

void FicheroSalida::EscribeLinea(std::string_view linea) {
  Escribe(linea);
  Escribe("\r\n");
}

void FicheroSalida::Confirma() {
  if (fichero_ == nullptr) {
    Falla({});
  }
  const bool ok = std::fflush(fichero_) == 0 && !std::ferror(fichero_);
  // errno is saved before fclose, which may change it. The file is closed even when the flush
  // failed, and fichero_ is cleared so that Descarta does not close it again.
  const int codigo = errno;
  const bool cerrado = std::fclose(fichero_) == 0;
  fichero_ = nullptr;
  if (!ok || !cerrado) {
    Falla(TextoErrno(codigo));
  }
  std::error_code ec;
  const fs::path destino = RutaNativa(ruta_);
  const fs::path temporal = RutaNativa(temporal_);
  // Keep the permissions of the file being replaced.
  const auto estado = fs::status(destino, ec);
  // Permissions are copied only when the target already exists as a regular file. Errors from
  // status and permissions are not reported; ec then holds only the rename's result.
  if (!ec && fs::is_regular_file(estado)) {
    fs::permissions(temporal, estado.permissions(), ec);
  }
  // The temporary sits in the target's folder, so the rename stays within one file system and
  // replaces the existing target.
  fs::rename(temporal, destino, ec);
  if (ec) {
    Falla(ec.message());
  }
  // Set only after the rename, so any earlier failure still lets the destructor delete the
  // temporary.
  confirmado_ = true;
}

std::string RutaTemporalJunto(const std::string& ruta) {
  const fs::path destino = RutaNativa(ruta);
  std::random_device azar;
  std::error_code ec;
  // Only checks that the name does not exist; nothing is created or reserved under it.
  for (int intento = 0; intento < 50; ++intento) {
    const fs::path p = destino.parent_path() /
                       RutaNativa("." + RutaUtf8(destino.filename()) + "." + std::to_string(azar() % 1000000) + ".tmp");
    if (!fs::exists(p, ec)) {
      return RutaUtf8(p);
    }
  }
  throw ErrorFichero(MensajeNoGuardado(ruta), ruta);
}

void BorraFichero(const std::string& ruta) noexcept {
  std::error_code ec;
  fs::remove(RutaNativa(ruta), ec);
}

}  // namespace velorin
