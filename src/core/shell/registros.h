#pragma once

// Random-access files of fixed-length records, numbered from 1, and the
// little-endian field codec their records are built with. Records are always
// written field by field, never by copying a struct.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "core/shell/numeros.h"

namespace velorin {

// Highest record number of a counted file: counts are signed 16-bit on disk.
inline constexpr int kMaxRegistros = 32767;

// The bytes of one record, with typed access to its fields.
class BufferRegistro {
 public:
  explicit BufferRegistro(std::size_t longitud) : bytes_(longitud, '\0') {}
  explicit BufferRegistro(std::string bytes) : bytes_(std::move(bytes)) {}

  const std::string& Bytes() const { return bytes_; }

  // A text field: cp1252 bytes, cut or blank-padded to `ancho`. Bytes never
  // written (zero) read as blanks.
  void PonTexto(std::size_t desde, std::size_t ancho, std::string_view texto);
  std::string Texto(std::size_t desde, std::size_t ancho) const;

  void PonEntero16(std::size_t desde, std::int16_t valor);
  std::int16_t Entero16(std::size_t desde) const;

  void PonEntero32(std::size_t desde, std::int32_t valor);
  std::int32_t Entero32(std::size_t desde) const;

  void PonEntero64(std::size_t desde, std::int64_t valor);
  std::int64_t Entero64(std::size_t desde) const;

  void PonFijo4(std::size_t desde, Fijo4 valor) { PonEntero64(desde, valor.Crudo()); }
  Fijo4 LeeFijo4(std::size_t desde) const { return Fijo4::DesdeCrudo(Entero64(desde)); }

 private:
  std::string bytes_;
};

// A file of records of one length. A record beyond the end of the file reads
// as zeros (blank texts, zero numbers); writing one beyond the end extends the
// file. The records are kept in memory as well, so reading costs no disk
// access. Every write goes to disk at once, because other windows read the
// same files; a long run that writes many records can hold its writes back
// (RetieneEscrituras) and put them on disk in one go (Vuelca).
class FicheroRegistros {
 public:
  enum class Modo {
    kAbrir,  // open for reading and writing, creating the file when missing
    kCrear,  // create empty, truncating an earlier file
    kLeer,   // open an existing file for reading only
  };

  // Throws ErrorFichero when the file cannot be opened, created or read.
  FicheroRegistros(std::string ruta, std::size_t longitud, Modo modo);
  FicheroRegistros(FicheroRegistros&& otro) noexcept;
  FicheroRegistros& operator=(FicheroRegistros&& otro) noexcept;
  FicheroRegistros(const FicheroRegistros&) = delete;
  FicheroRegistros& operator=(const FicheroRegistros&) = delete;
  // Puts held-back writes on disk, ignoring errors (call Cierra to see them).
  ~FicheroRegistros();

  // Record n (1 ..). Throws Error for n < 1 or a closed file.
  std::string Lee(int n) const;
  // Writes record n (1 .. kMaxRegistros); `bytes` must be one record long.
  // Throws ErrorLimiteRegistros beyond kMaxRegistros, ErrorFichero on a
  // write error.
  void Escribe(int n, std::string_view bytes);

  // Room for `registros` records in memory (a long run knows about how many
  // it will write).
  void Reserva(int registros);

  // While true, writes stay in memory until Vuelca.
  void RetieneEscrituras(bool retener);
  // Puts the writes held back on disk. Throws ErrorFichero on failure.
  void Vuelca();

  // Whole records the file holds now.
  int RegistrosEnFichero() const;

  // Puts the file in place of `nueva` (replacing a file of that name): held-
  // back writes go to disk, the file is closed, renamed and opened again
  // under its new name. Throws ErrorFichero when it cannot be renamed (the
  // file then stays open under its old name).
  void Renombra(const std::string& nueva);

  // Puts held-back writes on disk and closes. Throws ErrorFichero when they
  // cannot be written (the file is closed all the same).
  void Cierra();
  bool Abierto() const { return fichero_ != nullptr; }
  const std::string& Ruta() const { return ruta_; }
  std::size_t Longitud() const { return longitud_; }

 private:
  void Comprueba(int n) const;

  std::string ruta_;
  std::size_t longitud_ = 0;
  std::FILE* fichero_ = nullptr;
  std::string contenido_;  // the file's bytes
  bool soloLectura_ = false;
  bool retener_ = false;
  std::size_t pendienteDesde_ = 0;  // bytes [desde, hasta) not on disk yet
  std::size_t pendienteHasta_ = 0;
};

// A count read from record 1, made safe: a negative count is 0, and a count
// larger than the file holds is lowered to what it holds.
int CuentaSegura(int leida, int registrosEnFichero);

// A count as stored in a record: throws Error when negative and
// ErrorLimiteRegistros when it does not fit in 16 bits.
std::int16_t CuentaParaGuardar(int cuenta, const std::string& ruta);

// A record file whose records a codec turns into a struct and back:
//   struct Codec {
//     using Registro = ...;
//     static constexpr std::size_t kLongitud = ...;
//     static std::string Codifica(const Registro&);
//     static Registro Decodifica(std::string_view);
//   };
// `Derivada` is the concrete file class (it adds what is particular to its
// kind, such as the count in record 1).
template <typename Derivada, typename Codec>
class FicheroTipado {
 public:
  using Registro = typename Codec::Registro;

  // Creates the file empty, truncating an earlier one.
  static Derivada Crea(const std::string& ruta) { return Abre(ruta, FicheroRegistros::Modo::kCrear); }
  // Opens an existing file (creating it empty when missing).
  static Derivada Abre(const std::string& ruta) { return Abre(ruta, FicheroRegistros::Modo::kAbrir); }
  // Opens an existing file for reading only (no record can be written).
  static Derivada AbreLectura(const std::string& ruta) { return Abre(ruta, FicheroRegistros::Modo::kLeer); }

  Registro Lee(int n) const { return Codec::Decodifica(fichero_.Lee(n)); }
  void Escribe(int n, const Registro& r) { fichero_.Escribe(n, Codec::Codifica(r)); }

  int RegistrosEnFichero() const { return fichero_.RegistrosEnFichero(); }
  void Renombra(const std::string& nueva) { fichero_.Renombra(nueva); }
  const std::string& Ruta() const { return fichero_.Ruta(); }
  void RetieneEscrituras(bool retener) { fichero_.RetieneEscrituras(retener); }
  void Reserva(int registros) { fichero_.Reserva(registros); }
  void Vuelca() { fichero_.Vuelca(); }
  void Cierra() { fichero_.Cierra(); }

 protected:
  explicit FicheroTipado(FicheroRegistros fichero) : fichero_(std::move(fichero)) {}

 private:
  static Derivada Abre(const std::string& ruta, FicheroRegistros::Modo modo) {
    return Derivada(FicheroRegistros(ruta, Codec::kLongitud, modo));
  }

  FicheroRegistros fichero_;
};

}  // namespace velorin
