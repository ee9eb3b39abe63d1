#pragma once

// What the fuzz targets share: a private folder for the files a target
// writes, and a check that stops the run (so libFuzzer keeps the input) when
// the code breaks one of its promises.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velorin::fuzz {

// A folder of this process under the temporary folder (TMPDIR), created on
// first use and removed at a normal exit; libFuzzer's own exits skip that, so
// scripts/fuzz points TMPDIR into build/fuzz and empties it.
const std::string& Carpeta();
// The path of an entry of that folder.
std::string Ruta(const std::string& nombre);
// Removes the entry (file or folder) and everything in it.
void Borra(const std::string& ruta);
void EscribeFichero(const std::string& ruta, std::string_view bytes);
std::string LeeFichero(const std::string& ruta);

inline std::string_view Bytes(const std::uint8_t* datos, std::size_t n) {
  return {reinterpret_cast<const char*>(datos), n};
}

[[noreturn]] void Falla(const char* condicion, const char* fichero, int linea);

}  // namespace velorin::fuzz

#define EXIGE(condicion) ((condicion) ? static_cast<void>(0) : ::velorin::fuzz::Falla(#condicion, __FILE__, __LINE__))
