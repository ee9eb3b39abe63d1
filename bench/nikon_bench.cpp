// Times processing generated Nikon and Trimble M3 angle jobs, from the field
// file to the result and bases files, at half and at the full size a result
// file can hold (32 767 records): the best of five runs, wall-clock and
// processor time (on a busy machine the second is the one to compare). Run it
// by hand: it is not a test.
//
//   build/release/bench/velorin_bench_nikon

#include <chrono>
#include <cstdio>
#include <ctime>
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

// A side shot of point `punto`, readings varied along the job.
std::string Visual(int punto) {
  return "SS," + TextoEntero(punto) + ",1.300," + TextoNumeroSinBlanco(5.0 + punto % 50) + "," +
         TextoNumeroSinBlanco(0.5 + punto % 397) + "," + TextoNumeroSinBlanco(95.0 + (punto % 10) * 0.5) +
         ",10:00:00,ARBOL\r\n";
}

// Two manual points, then side shots; every 100 points the last one becomes
// the next station, oriented on the station before. The M3 job sets each new
// station up in a known-station sequence that moves its back-sight.
std::string Trabajo(int registros, bool m3) {
  std::string t =
      "CO,Nikon RAW data format V2.00\r\nCO,Angle Units: Gons\r\nCO,Temp:20C Press:1010hPa Prism:0\r\n"
      "MP,1,,1000.000,1000.000,100.000,ST\r\nMP,2,,1000.000,900.000,100.000,\r\nST,1,,2,,1.550,0.0000,0.0000\r\n";
  int estacion = 1;
  for (int punto = 3; punto <= registros; ++punto) {
    const bool nuevaEstacion = punto % 100 == 0 && punto < registros;
    if (m3 && nuevaEstacion) {
      t += "CO,TI  KN STAT\r\nCC," + TextoEntero(estacion) + ",,1000.000,1000.000,100.000,\r\nST," +
           TextoEntero(punto - 1) + ",," + TextoEntero(estacion) + ",,1.550,0.0000,0.0000\r\n" + Visual(punto);
      estacion = punto - 1;
      continue;
    }
    t += Visual(punto);
    if (nuevaEstacion) {
      t += "ST," + TextoEntero(punto) + ",," + TextoEntero(estacion) + ",,1.550,0.0000,0.0000\r\nF1,1\r\n";
      estacion = punto;
    }
  }
  return t;
}

}  // namespace

int main() {
  const auto carpeta = std::filesystem::temp_directory_path() / "velorin-bench-nikon";
  std::filesystem::create_directories(carpeta);
  for (const bool m3 : {false, true}) {
    for (const int registros : {16384, 32767}) {
      const std::string obs = (carpeta / (std::string(m3 ? "M3" : "NIKON") + ".raw")).string();
      {
        const std::string bytes = Trabajo(registros, m3);
        std::ofstream f(obs, std::ios::binary);
        f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
      }
      int escritos = 0;
      const Medida mejor = MideProceso(m3 ? "Trimble M3" : "NIKON", obs, carpeta.string(), escritos);
      if (mejor.pared < 0) {
        std::fprintf(stderr, "el proceso no terminó\n");
        return 1;
      }
      std::printf("%-10s %6d registros: %8.1f ms (procesador %.1f ms)\n", m3 ? "Trimble M3" : "Nikon", escritos,
                  mejor.pared, mejor.cpu);
    }
  }
  std::filesystem::remove_all(carpeta);
  return 0;
}
