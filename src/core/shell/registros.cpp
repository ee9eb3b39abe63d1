/*
 * Keeps a file of fixed-length records in memory and writes it back in place. BufferRegistro packs
 * blank-padded text and little-endian integers into one record's bytes. FicheroRegistros reads the
 * whole file on opening, capped at kMaxRegistros + 1 records, and serves Lee from that copy.
 * Escribe changes the copy and widens a single pending byte range. Vuelca writes that range at its
 * offset; it runs after each Escribe unless writes are held, and again from Cierra, Renombra, move
 * assignment and the destructor.
 */
#include "core/shell/registros.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <optional>
#include <utility>

#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/rutas.h"

namespace velorin {

// ---------------------------------------------------------------- BufferRegistro

void BufferRegistro::PonTexto(std::size_t desde, std::size_t ancho, std::string_view texto) {
  // Text longer than `ancho` is cut, and a shorter one is padded with blanks; `at` throws when the
  // field passes the end of the buffer.
  for (std::size_t i = 0; i < ancho; ++i) {
    bytes_.at(desde + i) = i < texto.size() ? texto[i] : ' ';
  }
}

std::string BufferRegistro::Texto(std::size_t desde, std::size_t ancho) const {
  // `substr` returns fewer bytes when the field runs past the end. Zero bytes read back as blanks,
  // so a field never written looks empty.
  std::string t = bytes_.substr(desde, ancho);
  std::replace(t.begin(), t.end(), '\0', ' ');
  return t;
}

void BufferRegistro::PonEntero16(std::size_t desde, std::int16_t valor) {
  // The cast to unsigned keeps the two's-complement bits, so -2 is stored as FE FF (low byte
  // first).
  const auto u = static_cast<std::uint16_t>(valor);
  bytes_.at(desde) = static_cast<char>(u & 0xFF);
  bytes_.at(desde + 1) = static_cast<char>(u >> 8);
}

std::int16_t BufferRegistro::Entero16(std::size_t desde) const {
  const auto lo = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes_.at(desde)));
  const auto hi = static_cast<std::uint16_t>(static_cast<unsigned char>(bytes_.at(desde + 1)));
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(lo | (hi << 8)));
}

void BufferRegistro::PonEntero32(std::size_t desde, std::int32_t valor) {
  auto u = static_cast<std::uint32_t>(valor);
  for (std::size_t i = 0; i < 4; ++i) {
    bytes_.at(desde + i) = static_cast<char>(u & 0xFF);
    u >>= 8;
  }
}

std::int32_t BufferRegistro::Entero32(std::size_t desde) const {
  std::uint32_t u = 0;
  // Counts down from the highest byte so that each shift moves the bytes already read up by one
  // place: bytes 01 00 00 00 give 1.
  for (std::size_t i = 4; i-- > 0;) {
    u = (u << 8) | static_cast<unsigned char>(bytes_.at(desde + i));
  }
  return static_cast<std::int32_t>(u);
}

void BufferRegistro::PonEntero64(std::size_t desde, std::int64_t valor) {
  auto u = static_cast<std::uint64_t>(valor);
  for (std::size_t i = 0; i < 8; ++i) {
    bytes_.at(desde + i) = static_cast<char>(u & 0xFF);
    u >>= 8;
  }
}

std::int64_t BufferRegistro::Entero64(std::size_t desde) const {
  std::uint64_t u = 0;
  for (std::size_t i = 8; i-- > 0;) {
    u = (u << 8) | static_cast<unsigned char>(bytes_.at(desde + i));
  }
  return static_cast<std::int64_t>(u);
}

// ---------------------------------------------------------------- FicheroRegistros

namespace {

std::string MensajeLectura(const std::string& ruta) { return "Error al leer el fichero:\r\n" + ruta; }

}  // namespace

FicheroRegistros::FicheroRegistros(std::string ruta, std::size_t longitud, Modo modo)
    : ruta_(std::move(ruta)), longitud_(longitud) {
  // "w+b" empties an existing file. The remaining mode opens it for update and creates it only
  // when it does not exist.
  if (modo == Modo::kCrear) {
    fichero_ = AbreFicheroC(ruta_, "w+b");
  } else if (modo == Modo::kLeer) {
    fichero_ = AbreFicheroC(ruta_, "rb");
    soloLectura_ = true;
  } else {
    fichero_ = AbreFicheroC(ruta_, "r+b");
    if (fichero_ == nullptr && errno == ENOENT) {
      fichero_ = AbreFicheroC(ruta_, "w+b");
    }
  }
  if (fichero_ == nullptr) {
    throw ErrorFichero(MensajeNoAbierto(ruta_), ruta_);
  }
  // Only what record numbers can reach is kept.
  const std::size_t maximo = (static_cast<std::size_t>(kMaxRegistros) + 1) * longitud_;
  char bloque[65536];
  while (contenido_.size() < maximo) {
    const std::size_t leidos = std::fread(bloque, 1, std::min(sizeof bloque, maximo - contenido_.size()), fichero_);
    contenido_.append(bloque, leidos);
    // A short read that is not zero goes round the loop again; only a read of zero bytes, at end
    // of file or on error, stops it early.
    if (leidos == 0) {
      break;
    }
  }
  if (std::ferror(fichero_)) {
    std::fclose(fichero_);
    fichero_ = nullptr;
    throw ErrorFichero(MensajeLectura(ruta_), ruta_);
  }
}

FicheroRegistros::FicheroRegistros(FicheroRegistros&& otro) noexcept
    : ruta_(std::move(otro.ruta_)),
      longitud_(otro.longitud_),
      fichero_(std::exchange(otro.fichero_, nullptr)),
      contenido_(std::move(otro.contenido_)),
      soloLectura_(otro.soloLectura_),
      retener_(otro.retener_),
      pendienteDesde_(otro.pendienteDesde_),
      pendienteHasta_(std::exchange(otro.pendienteHasta_, 0)) {}

FicheroRegistros& FicheroRegistros::operator=(FicheroRegistros&& otro) noexcept {
  if (this != &otro) {
    try {
      // Flushes and closes the file this object already holds before taking over the other one.
      Cierra();
    } catch (const Error&) {
      // Moving over an open file drops what could not be written.
    }
    ruta_ = std::move(otro.ruta_);
    longitud_ = otro.longitud_;
    fichero_ = std::exchange(otro.fichero_, nullptr);
    contenido_ = std::move(otro.contenido_);
    soloLectura_ = otro.soloLectura_;
    retener_ = otro.retener_;
    pendienteDesde_ = otro.pendienteDesde_;
    pendienteHasta_ = std::exchange(otro.pendienteHasta_, 0);
  }
  return *this;
}

FicheroRegistros::~FicheroRegistros() {
  try {
    Cierra();
  } catch (const Error&) {
    // Nothing can be reported from here; Cierra reports it when called.
  }
}

void FicheroRegistros::Cierra() {
  if (fichero_ == nullptr) {
    return;
  }
  std::optional<ErrorFichero> fallo;
  try {
    Vuelca();
  } catch (const ErrorFichero& e) {
    fallo = e;
  }
  // The file is closed even when the flush fails, and the failure is raised only after that.
  std::fclose(fichero_);
  fichero_ = nullptr;
  if (fallo) {
    throw *fallo;
  }
}

void FicheroRegistros::Renombra(const std::string& nueva) {
  if (fichero_ == nullptr) {
    throw ErrorFichero("El fichero no está abierto:\r\n" + ruta_, ruta_);
  }
  Vuelca();
  // Some systems cannot rename an open file.
  std::fclose(fichero_);
  fichero_ = nullptr;
  std::error_code ec;
  std::filesystem::rename(RutaNativa(ruta_), RutaNativa(nueva), ec);
  const std::string abrir = ec ? ruta_ : nueva;
  // When the rename fails, the old path is opened again so the object stays usable. "r+b" keeps
  // the file's contents, which "w+b" would empty.
  fichero_ = AbreFicheroC(abrir, soloLectura_ ? "rb" : "r+b");
  if (ec) {
    throw ErrorFichero(MensajeNoGuardado(nueva), nueva);
  }
  if (fichero_ == nullptr) {
    throw ErrorFichero(MensajeNoAbierto(nueva), nueva);
  }
  ruta_ = nueva;
}

void FicheroRegistros::Comprueba(int n) const {
  if (n < 1) {
    throw Error("Número de registro no válido en " + ruta_);
  }
  if (fichero_ == nullptr) {
    throw ErrorFichero("El fichero no está abierto:\r\n" + ruta_, ruta_);
  }
}

std::string FicheroRegistros::Lee(int n) const {
  Comprueba(n);
  // Records start at 1: with `longitud_` 10, record 3 starts at byte 20.
  const std::size_t desde = static_cast<std::size_t>(n - 1) * longitud_;
  std::string bytes(longitud_, '\0');
  // A record past the end reads as all zeros. A partial one is padded with zeros: with 25 bytes
  // held, record 3 gets 5 bytes and then 5 zeros.
  if (desde < contenido_.size()) {
    contenido_.copy(bytes.data(), std::min(longitud_, contenido_.size() - desde), desde);
  }
  return bytes;
}

void FicheroRegistros::Escribe(int n, std::string_view bytes) {
  // The limit is checked before Comprueba, so a number above the limit always raises
  // ErrorLimiteRegistros.
  if (n > kMaxRegistros) {
    throw ErrorLimiteRegistros();
  }
  if (bytes.size() != longitud_) {
    throw Error("Longitud de registro no válida en " + ruta_);
  }
  Comprueba(n);
  if (soloLectura_) {
    throw ErrorFichero(MensajeNoGuardado(ruta_), ruta_);
  }
  const std::size_t desde = static_cast<std::size_t>(n - 1) * longitud_;
  const std::size_t hasta = desde + longitud_;
  if (contenido_.size() == desde) {
    contenido_.append(bytes);  // the next record: no zeros written first
  } else {
    if (contenido_.size() < hasta) {
      // Writing past the end fills the gap with zero records.
      contenido_.resize(hasta, '\0');
    }
    contenido_.replace(desde, longitud_, bytes);
  }
  // `pendienteHasta_` of 0 means nothing is pending. The range only grows: writing record 5 and
  // then record 2 (length 10) leaves bytes 10 to 50 pending, unchanged bytes included.
  if (pendienteHasta_ == 0) {
    pendienteDesde_ = desde;
    pendienteHasta_ = hasta;
  } else {
    pendienteDesde_ = std::min(pendienteDesde_, desde);
    pendienteHasta_ = std::max(pendienteHasta_, hasta);
  }
  if (!retener_) {
    Vuelca();
  }
}

void FicheroRegistros::RetieneEscrituras(bool retener) { retener_ = retener; }

void FicheroRegistros::Reserva(int registros) {
  // Only reserves capacity in the copy; the file itself is left alone.
  contenido_.reserve(static_cast<std::size_t>(std::clamp(registros, 0, kMaxRegistros)) * longitud_);
}

void FicheroRegistros::Vuelca() {
  if (pendienteHasta_ == 0 || fichero_ == nullptr) {
    return;
  }
  const std::size_t desde = pendienteDesde_;
  const std::size_t hasta = pendienteHasta_;
  // The range is cleared before writing, so after a failure a later Vuelca or Cierra does not
  // write it again.
  pendienteHasta_ = 0;
  if (std::fseek(fichero_, static_cast<long>(desde), SEEK_SET) != 0 ||
      std::fwrite(contenido_.data() + desde, 1, hasta - desde, fichero_) != hasta - desde ||
      std::fflush(fichero_) != 0) {
    // Clears the stream's error flags so that later calls on the stream start clean.
    std::clearerr(fichero_);
    throw ErrorFichero(MensajeNoGuardado(ruta_), ruta_);
  }
}

int FicheroRegistros::RegistrosEnFichero() const {
  if (fichero_ == nullptr) {
    return 0;
  }
  // Only whole records count, so trailing bytes of a partial record are left out. The cap matches
  // what the constructor reads.
  const std::size_t registros = contenido_.size() / longitud_;
  return static_cast<int>(std::min<std::size_t>(registros, static_cast<std::size_t>(kMaxRegistros) + 1));
}

// A count read from the file is held between 0 and the number of records the file holds.
int CuentaSegura(int leida, int registrosEnFichero) { return std::clamp(leida, 0, std::max(0, registrosEnFichero)); }

// Checks a count before it is stored as a 16-bit field: a negative count raises Error, and one
// above kMaxRegistros raises ErrorLimiteRegistros.
std::int16_t CuentaParaGuardar(int cuenta, const std::string& ruta) {
  if (cuenta < 0) {
    throw Error("Número de registros no válido en " + ruta);
  }
  if (cuenta > kMaxRegistros) {
    throw ErrorLimiteRegistros();
  }
  return static_cast<std::int16_t>(cuenta);
}

}  // namespace velorin
