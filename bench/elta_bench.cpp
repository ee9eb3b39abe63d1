// Times processing generated Elta angle jobs (fixed-column M5 lines), from
// the field file to the result and bases files: the largest job a result
// file can hold (32 767 records) and half of it, to see that the time grows
// in proportion. Run it by hand: it is not a test.
//
//   build/release/bench/velorin_bench_elta [registros...]

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "core/processing/proceso.h"
#include "core/shell/numeros.h"
#include "proceso_comun.h"

namespace {

using velorin::TextoEntero;
using velorin::TextoNumeroSinBlanco;

// A line of blanks with each text written from its column (from 1).
std::string Linea(std::initializer_list<std::pair<std::size_t, std::string>> campos) {
  std::string l;
  for (const auto& [columna, texto] : campos) {
    l.resize(std::max(l.size(), columna - 1 + texto.size()), ' ');
    l.replace(columna - 1, texto.size(), texto);
  }
  return l + "\r\n";
}

std::string Derecha(const std::string& t, std::size_t ancho) {
  return std::string(t.size() < ancho ? ancho - t.size() : 0, ' ') + t;
}

// A station every 100 measurements, each with its orientation, heights and
// Z; the first one writes the station record, every measurement one record.
std::string Trabajo(int registros) {
  std::string t;
  for (int punto = 1; punto < registros; ++punto) {
    if (punto % 100 == 1) {
      const int e = punto / 100;
      t += Linea({{18, "PI1"},
                  {32, "S"},
                  {41, Derecha(TextoEntero(e + 1), 8)},
                  {50, "X"},
                  {51, Derecha(TextoNumeroSinBlanco(1000 + e * 10.5), 16)},
                  {73, "Y"},
                  {74, Derecha(TextoNumeroSinBlanco(2000 + e * 7.25), 16)}});
      t += Linea({{18, "TI"}, {73, "Om"}, {75, Derecha(TextoNumeroSinBlanco(e % 400), 15)}});
      t += Linea({{18, "TI  INPUT"}, {50, "th"}, {52, Derecha("1.300", 15)}, {73, "ih"}, {75, Derecha("1.550", 15)}});
      t += Linea({{18, "PI1"}, {96, "Z"}, {97, Derecha(TextoNumeroSinBlanco(100 + e * 0.1), 16)}});
    }
    t += Linea({{18, "PI1"},
                {38, Derecha(TextoEntero(punto), 11)},
                {50, "SD"},
                {52, Derecha(TextoNumeroSinBlanco(5.0 + punto % 50), 15)},
                {73, "Hz"},
                {75, Derecha(TextoNumeroSinBlanco(0.5 + punto % 397), 15)},
                {96, "V1"},
                {98, Derecha(TextoNumeroSinBlanco(95.0 + (punto % 10) * 0.5), 15)}});
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> tamanos = {16384, 32767};
  if (argc > 1) {
    tamanos.clear();
    for (int i = 1; i < argc; ++i) {
      const std::optional<long long> n = velorin::LeeEntero(argv[i]);
      if (!n || *n < 2 || *n > 32767) {
        std::fprintf(stderr, "registros no válidos: %s (entre 2 y 32767)\n", argv[i]);
        return 2;
      }
      tamanos.push_back(static_cast<int>(*n));
    }
  }
  const auto carpeta = std::filesystem::temp_directory_path() / "velorin-bench-elta";
  std::filesystem::create_directories(carpeta);
  for (int registros : tamanos) {
    const std::string obs = (carpeta / ("ELTA" + std::to_string(registros) + ".obs")).string();
    const std::string bytes = Trabajo(registros);
    std::ofstream(obs, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    int escritos = 0;
    const Medida ms = MideProceso("Elta", obs, carpeta.string(), escritos);
    if (ms.pared < 0) {
      std::fprintf(stderr, "el proceso no terminó\n");
      return 1;
    }
    std::printf("Elta %6d registros: %8.1f ms (procesador %.1f ms)\n", escritos, ms.pared, ms.cpu);
  }
  std::filesystem::remove_all(carpeta);
  return 0;
}
