// Times importing generated nxyzc lists, from the text file to the job's
// result, bases and lines files: half the largest size and the largest a
// result file can hold (32 767 records). Run it by hand: it is not a test.
//
//   build/release/bench/velorin_bench_importar [lineas...]

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/processing/importaciones/importacion.h"
#include "core/shell/numeros.h"
#include "proceso_comun.h"

namespace {

using velorin::TextoEntero;
using velorin::TextoNumeroSinBlanco;

// One point a line: name, X, Y, Z and a code.
std::string Lista(int lineas) {
  std::string t;
  for (int i = 1; i <= lineas; ++i) {
    t += TextoEntero(i) + " " + TextoNumeroSinBlanco(400000.125 + i * 0.5) + " " +
         TextoNumeroSinBlanco(4500000.25 + (i % 997) * 0.25) + " " + TextoNumeroSinBlanco(100.5 + i % 50) +
         (i % 3 == 0 ? " ARBOL" : " BORDE") + "\r\n";
  }
  return t;
}

// Answers nothing: an nxyzc import asks no question.
class SinPreguntasImportacion : public SinPreguntas, public velorin::PreguntasImportacion {
 public:
  std::optional<std::array<double, 3>> CoordenadasReferencia() override { return std::nullopt; }
  velorin::PropiedadesImportacionAcu PropiedadesAcu(const std::string&) override { return {}; }
  void Informa(const std::string&) override {}
};

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> tamanos = {16384, 32767};
  if (argc > 1) {
    tamanos.clear();
    for (int i = 1; i < argc; ++i) {
      tamanos.push_back(std::stoi(argv[i]));
    }
  }
  const std::filesystem::path carpeta = std::filesystem::temp_directory_path() / "velorin_bench_importar";
  std::filesystem::create_directories(carpeta);
  for (int lineas : tamanos) {
    const std::string ruta = (carpeta / "LISTA.asc").string();
    std::ofstream(ruta, std::ios::binary) << Lista(lineas);
    double mejor = 1e9;
    int registros = 0;
    for (int vuelta = 0; vuelta < 5; ++vuelta) {
      velorin::Trabajo trabajo;
      SinPreguntasImportacion preguntas;
      const auto inicio = std::chrono::steady_clock::now();
      const velorin::ResultadoProceso r =
          velorin::Importar(trabajo, *velorin::FormatoImportacionDeClave("nxyzc"), ruta, preguntas, preguntas);
      trabajo.CierraFicheros();
      const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - inicio;
      mejor = std::min(mejor, ms.count());
      registros = r.NumRegistros;
    }
    std::printf("nxyzc %6d líneas: %6d registros en %.1f ms (la mejor de 5)\n", lineas, registros, mejor);
  }
  std::filesystem::remove_all(carpeta);
  return 0;
}
