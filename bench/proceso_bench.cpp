// Times processing generated GDM angle jobs, from the field file to the
// result and bases files: a traverse of a few job sizes up to the largest a
// result file can hold (32 767 records), and a traverse that sets up a new
// station in every block (16 000 stations). Run it by hand: it is not a test.
//
//   build/release/bench/velorin_bench [registros...]
//   build/release/bench/velorin_bench --genera FICHERO registros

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

// A traverse: every 100 points one coded "N." becomes the next station,
// oriented back on the one before.
std::string Trabajo(int registros) {
  std::string t =
      "50=BENCH\r\n2=1000\r\n3=1.55\r\n38=1000\r\n37=1000\r\n39=100\r\n62=999\r\n38=1000\r\n"
      "37=900\r\n39=100\r\n21=0\r\n";
  int estacion = 1000;
  for (int punto = 1; punto < registros; ++punto) {
    const bool codificado = punto % 100 == 0;
    t += "5=" + TextoEntero(punto) + "\r\n";
    t += codificado ? "4=" + TextoEntero(estacion + 1) + ".\r\n" : "4=ARBOL\r\n";
    t += "6=1.3\r\n7=" + TextoNumeroSinBlanco(0.5 + punto % 397) +
         "\r\n8=" + TextoNumeroSinBlanco(95.0 + (punto % 10) * 0.5) +
         "\r\n9=" + TextoNumeroSinBlanco(5.0 + punto % 50) + "\r\n";
    if (codificado) {
      t += "2=" + TextoEntero(estacion + 1) + "\r\n3=1.55\r\n62=" + TextoEntero(estacion) + "\r\n21=200\r\n";
      ++estacion;
    }
  }
  return t;
}

// A traverse of `estaciones` blocks, each station new: set up on the point
// coded in the block before and oriented back on the station before it.
std::string Poligonal(int estaciones) {
  std::string t =
      "50=POLIG\r\n2=1\r\n3=1.5\r\n38=1000\r\n37=1000\r\n39=100\r\n62=0\r\n38=1000\r\n37=900\r\n39=100\r\n"
      "21=0\r\n";
  for (int e = 1; e <= estaciones; ++e) {
    if (e > 1) {
      t += "2=" + TextoEntero(e) + "\r\n3=1.5\r\n62=" + TextoEntero(e - 1) + "\r\n21=200\r\n";
    }
    t += "5=" + TextoEntero(e) + "\r\n4=" + TextoEntero(e + 1) +
         ".\r\n6=1.5\r\n7=" + TextoNumeroSinBlanco(0.5 + e % 397) + "\r\n8=100\r\n9=25\r\n";
  }
  return t;
}

void Escribe(const std::string& ruta, const std::string& bytes) {
  std::ofstream f(ruta, std::ios::binary);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

constexpr const char* kUso =
    "Uso: velorin_bench [registros...]\n"
    "     velorin_bench --genera FICHERO registros\n"
    "Mide el proceso de trabajos GDM generados (lo mejor de cinco vueltas).\n";

std::optional<int> Registros(const char* texto) {
  const std::optional<long long> n = velorin::LeeEntero(texto);
  if (!n || *n < 2 || *n > 32767) {
    return std::nullopt;
  }
  return static_cast<int>(*n);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    std::printf("%s", kUso);
    return 0;
  }
  if (!args.empty() && args[0] == "--genera") {
    const std::optional<int> n = args.size() == 3 ? Registros(args[2].c_str()) : std::nullopt;
    if (!n) {
      std::fprintf(stderr, "%s", kUso);
      return 2;
    }
    Escribe(args[1], Trabajo(*n));
    return 0;
  }
  std::vector<int> tamanos = {4096, 8192, 16384, 32767};
  if (!args.empty()) {
    tamanos.clear();
    for (const std::string& a : args) {
      const std::optional<int> n = Registros(a.c_str());
      if (!n) {
        std::fprintf(stderr, "registros no válidos: %s (entre 2 y 32767)\n%s", a.c_str(), kUso);
        return 2;
      }
      tamanos.push_back(*n);
    }
  }
  const auto carpeta = std::filesystem::temp_directory_path() / "velorin-bench";
  std::filesystem::create_directories(carpeta);
  // Writes the job, times it and prints the line; false when it failed.
  const auto Cronometra = [&](const std::string& nombre, const std::string& bytes, const char* formato) {
    const std::string obs = (carpeta / nombre).string();
    Escribe(obs, bytes);
    int escritos = 0;
    const Medida ms = MideProceso("GDM", obs, carpeta.string(), escritos);
    if (ms.pared < 0) {
      std::fprintf(stderr, "el proceso no terminó\n");
      return false;
    }
    std::printf(formato, escritos, ms.pared, ms.cpu);
    return true;
  };
  for (int registros : tamanos) {
    if (!Cronometra("BENCH" + std::to_string(registros) + ".obs", Trabajo(registros),
                    "%6d registros: %8.1f ms (procesador %.1f ms)\n")) {
      return 1;
    }
  }
  if (args.empty() && !Cronometra("POLIG.obs", Poligonal(16000),
                                  "poligonal de 16000 estaciones (%d registros): %8.1f ms (procesador %.1f ms)\n")) {
    return 1;
  }
  std::filesystem::remove_all(carpeta);
  return 0;
}
