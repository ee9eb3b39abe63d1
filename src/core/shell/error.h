#pragma once

#include <stdexcept>
#include <string>

namespace velorin {

// Every failure that core reports to its callers. The message is UTF-8, in
// Spanish, ready to be shown to the surveyor as it stands.
class Error : public std::runtime_error {
 public:
  explicit Error(const std::string& mensaje) : std::runtime_error(mensaje) {}
};

// A number that cannot be read, stored or written (out of range, not finite).
class ErrorNumero : public Error {
 public:
  using Error::Error;
};

// A file that cannot be opened, read or written. The message names the file.
class ErrorFichero : public Error {
 public:
  ErrorFichero(const std::string& mensaje, std::string ruta) : Error(mensaje), ruta_(std::move(ruta)) {}
  const std::string& Ruta() const { return ruta_; }

 private:
  std::string ruta_;
};

// A counted file (results, bases, lines, prism points) is full: its record
// numbers and counts are signed 16-bit on disk.
class ErrorLimiteRegistros : public Error {
 public:
  ErrorLimiteRegistros() : Error("Se ha alcanzado el número máximo de registros (32767)") {}
};

}  // namespace velorin
