/*
 * Provides the helpers the fuzz targets share: one temporary folder per process, made lazily by a
 * function-local static and removed by its destructor at a normal exit, binary read and write of
 * files, and the failure report that aborts. Ruta builds its paths through Carpeta, so the first
 * path asked for also creates the folder.
 */
#include "comun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <unistd.h>

namespace velorin::fuzz {
namespace {

namespace fs = std::filesystem;

class CarpetaProceso {
 public:
  CarpetaProceso() {
    std::string plantilla = (fs::temp_directory_path() / "velorin-fuzz-XXXXXX").string();
    // mkdtemp rewrites the trailing X's of the template in place, so it gets the string's writable
    // buffer; without a folder no target can run, so failure aborts.
    if (mkdtemp(plantilla.data()) == nullptr) {
      std::perror("mkdtemp");
      std::abort();
    }
    ruta_ = plantilla;
  }
  ~CarpetaProceso() {
    std::error_code ec;
    // The error_code overload keeps the cleanup at exit from throwing.
    fs::remove_all(ruta_, ec);
  }
  CarpetaProceso(const CarpetaProceso&) = delete;
  CarpetaProceso& operator=(const CarpetaProceso&) = delete;
  const std::string& Ruta() const { return ruta_; }

 private:
  std::string ruta_;
};

}  // namespace

const std::string& Carpeta() {
  static const CarpetaProceso carpeta;
  return carpeta.Ruta();
}

std::string Ruta(const std::string& nombre) { return Carpeta() + "/" + nombre; }

void Borra(const std::string& ruta) {
  std::error_code ec;
  fs::remove_all(ruta, ec);
}

void EscribeFichero(const std::string& ruta, std::string_view bytes) {
  std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  EXIGE(f.good());
}

std::string LeeFichero(const std::string& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  EXIGE(f.good());
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

void Falla(const char* condicion, const char* fichero, int linea) {
  std::fprintf(stderr, "%s:%d: no se cumple: %s\n", fichero, linea, condicion);
  std::abort();
}

}  // namespace velorin::fuzz
