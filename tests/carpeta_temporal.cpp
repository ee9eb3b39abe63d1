/*
 * Helpers for tests that touch the disk: a uniquely named folder under the system temp directory
 * that is removed when the object goes, and whole-file byte writes and reads in binary mode with
 * no newline translation.
 */
#include "carpeta_temporal.h"

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace velorin::prueba {
namespace fs = std::filesystem;

CarpetaTemporal::CarpetaTemporal() {
  std::random_device azar;
  // create_directory returns false when the name already exists, so another random name is tried;
  // after 100 clashes the constructor throws.
  for (int intento = 0; intento < 100; ++intento) {
    const fs::path p = fs::temp_directory_path() / ("velorin-prueba-" + std::to_string(azar()));
    if (fs::create_directory(p)) {
      ruta_ = p.string();
      return;
    }
  }
  throw std::runtime_error("no se pudo crear una carpeta temporal");
}

CarpetaTemporal::~CarpetaTemporal() {
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::error_code ec;
  fs::remove_all(ruta_, ec);
}

std::string CarpetaTemporal::Fichero(const std::string& nombre) const { return (fs::path(ruta_) / nombre).string(); }

void EscribeBytes(const std::string& ruta, const std::string& bytes) {
  // trunc replaces any earlier content, so a file holds exactly the bytes given, and an empty
  // string leaves an empty file.
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!f) {
    throw std::runtime_error("no se pudo escribir " + ruta);
  }
}

std::string LeeBytes(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  std::ostringstream s;
  // A file that cannot be opened gives no characters, so the result is an empty string rather than
  // an error.
  s << f.rdbuf();
  return s.str();
}

}  // namespace velorin::prueba
