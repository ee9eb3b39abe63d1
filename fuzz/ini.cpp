// The settings file reader. The input is split into a section, a key, a value
// and the file. Written back, the file reads the same; a value written reads
// back as written and leaves every other key as it was.

#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cctype>

#include "comun.h"
#include "core/shell/ini.h"

using namespace velorin;

namespace {

// Letters, digits and blanks only, so the name survives being written.
std::string Nombre(FuzzedDataProvider& datos) {
  std::string nombre = datos.ConsumeRandomLengthString(12);
  std::erase_if(nombre, [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); });
  return nombre;
}

bool MismoNombre(const std::string& a, const std::string& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
  FuzzedDataProvider datos(bytes, n);
  const std::string seccion = Nombre(datos);
  const std::string clave = Nombre(datos);
  const std::string otra = Nombre(datos);
  const std::string valor = Nombre(datos);
  const std::string texto = datos.ConsumeRemainingBytesAsString();

  FicheroIni ini = FicheroIni::DeTexto(texto);
  const std::string normal = ini.Texto();
  EXIGE(FicheroIni::DeTexto(normal).Texto() == normal);
  const auto antes = ini.Lee(seccion, otra);
  ini.Escribe(seccion, clave, valor);
  EXIGE(ini.Lee(seccion, clave) == valor);
  if (!MismoNombre(clave, otra)) {
    EXIGE(ini.Lee(seccion, otra) == antes);
  }

  // The same through a file on disk.
  const std::string ruta = fuzz::Ruta("VARDA.ini");
  fuzz::EscribeFichero(ruta, texto);
  EXIGE(FicheroIni::Carga(ruta).Texto() == normal);
  EscribeIni(valor, seccion, clave, ruta);
  EXIGE(LeeIni(seccion, clave, ruta, "?") == valor);
  EXIGE(fuzz::LeeFichero(ruta) == ini.Texto());
  return 0;
}
