// The two cross-section writers of ".ter" files: from GDM label lines and
// from the road points of an ACU job. The first byte picks the reader and its
// options; the rest is the file. Whatever the bytes, a run either fails with
// an error that names the file or gives "*TER" and whole sections: each
// header's count is the number of point lines after it, and the ACU count of
// processed points is the number of point lines written.

#include <fuzzer/FuzzedDataProvider.h>

#include <string>
#include <vector>

#include "comun.h"
#include "core/road/error_trazado.h"
#include "core/road/perfiles_ter.h"
#include "core/shell/numeros.h"

using namespace velorin;

namespace {

std::vector<std::string> LineasCrLf(const std::string& texto) {
  std::vector<std::string> r;
  std::size_t i = 0;
  while (i < texto.size()) {
    const auto fin = texto.find("\r\n", i);
    EXIGE(fin != std::string::npos);
    r.push_back(texto.substr(i, fin - i));
    i = fin + 2;
  }
  return r;
}

// The count of points a header announces: the number after its first comma.
long long CuentaCabecera(const std::string& linea) {
  const auto coma = linea.find(',');
  EXIGE(coma != std::string::npos);
  return static_cast<long long>(LeeNumero(std::string_view(linea).substr(coma + 1)));
}

// Sections as headers and point lines; returns the number of point lines.
long long CompruebaSecciones(const std::string& ter, bool gdm) {
  const std::vector<std::string> lineas = LineasCrLf(ter);
  EXIGE(!lineas.empty() && lineas.front() == "*TER");
  long long puntos = 0;
  std::size_t i = 1;
  while (i < lineas.size()) {
    const long long n = CuentaCabecera(lineas[i]);
    EXIGE(n >= 1 && static_cast<std::size_t>(n) < lineas.size() - i);
    EXIGE(gdm ? lineas[i].ends_with(" , 0 , 0") : lineas[i].find(' ') == std::string::npos);
    for (long long k = 1; k <= n; ++k) {
      const std::string& p = lineas[i + static_cast<std::size_t>(k)];
      EXIGE(p.find(gdm ? " ," : ",  ") != std::string::npos);
      EXIGE(gdm || (p.find("inf") == std::string::npos && p.find("nan") == std::string::npos));
    }
    puntos += n;
    i += static_cast<std::size_t>(n) + 1;
  }
  return puntos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
  FuzzedDataProvider datos(bytes, n);
  const auto eleccion = datos.ConsumeIntegral<std::uint8_t>();
  const std::string texto = datos.ConsumeRemainingBytesAsString();
  try {
    if (eleccion % 2 == 0) {
      const double tolerancia = (eleccion >> 1) % 4;
      CompruebaSecciones(MenTerPlus(texto, tolerancia, "perfiles"), true);
      return 0;
    }
    OpcionesPerfilesAcu opciones;
    if (eleccion & 2) {
      opciones.Marca = "borde";
    }
    if (eleccion & 4) {
      opciones.Tolerancia = 0.5;
    }
    if (eleccion & 8) {
      opciones.PuntosMinimos = (eleccion >> 4) % 4;
    }
    const ResultadoPerfilesAcu r = PerfilesAcuATer(texto, opciones, "perfiles");
    EXIGE(r.Procesados >= 0 && r.Descartados >= 0);
    if (r.Ter.empty()) {
      EXIGE(r.Procesados == 0);
    } else {
      EXIGE(CompruebaSecciones(r.Ter, false) == r.Procesados);
    }
  } catch (const ErrorTrazado& e) {
    EXIGE(std::string(e.what()).rfind("Error en perfiles, línea ", 0) == 0);
  }
  return 0;
}
