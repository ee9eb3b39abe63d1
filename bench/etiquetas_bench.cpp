// Times three label utilities on a generated GDM job of 32 767 points (a
// station every 100, each point with angles, distance, prism height and
// code): labels to ASCII (free list), filtering and GDM to SDR, each from
// the file on disk to the written output, and the same at half the size to
// show that the time grows linearly. Station coordinates are local (an SDR
// field holds 10 characters, so UTM coordinates do not fit). Run it by hand: it is not a test.
//
//   build/release/bench/velorin_bench_etiquetas [CARPETA]

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/labels/registro_conversores.h"
#include "core/shell/ficheros.h"
#include "core/shell/numeros.h"

namespace {

using namespace velorin;

std::string Trabajo(int puntos) {
  std::string t = "50=BENCH\r\n51=13-12-2026\r\n";
  for (int i = 1; i <= puntos; ++i) {
    if (i % 100 == 1) {
      t += "2=" + TextoEntero(1000 + i / 100) + "\r\n3=1.550\r\n37=4600.123\r\n38=5400.456\r\n39=100.5\r\n";
    }
    t += "5=" + TextoEntero(i) + "\r\n7=" + FormatoNum((i % 4000) * 0.1, 4, 0) +
         "\r\n8=99.8765\r\n9=" + FormatoNum(10 + (i % 997) * 0.137, 3, 0) + "\r\n6=1.300\r\n4=ARBOL\r\n";
  }
  return t;
}

double Mide(const Conversor& c, const std::string& gdm, const std::string& salida, const OpcionesConversion& o) {
  double mejor = 1e9;
  for (int vez = 0; vez < 5; ++vez) {
    const auto t0 = std::chrono::steady_clock::now();
    EjecutaConversor(c, gdm, salida, o);
    const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - t0;
    mejor = std::min(mejor, ms.count());
  }
  return mejor;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string carpeta = argc > 1 ? argv[1] : std::filesystem::temp_directory_path().string();
  OpcionesConversion o;
  o.etiquetas = {"5", "7", "8", "9", "6", "4"};
  o.etiquetaInicio = "5";
  for (int puntos : {16384, 32767}) {
    const std::string gdm = carpeta + "/bench_etiquetas.raw";
    {
      FicheroSalida f(gdm);
      f.Escribe(Trabajo(puntos));
      f.Confirma();
    }
    std::printf("%d puntos (%ju bytes):\n", puntos, static_cast<std::uintmax_t>(std::filesystem::file_size(gdm)));
    for (IdConversor id : {IdConversor::kEtiquetasAAscii, IdConversor::kFiltrarGdm, IdConversor::kGdmASdr}) {
      const Conversor& c = BuscaConversor(id);
      const std::string salida = carpeta + "/bench_etiquetas.out";
      std::printf("  %-32s %8.1f ms\n", std::string(c.titulo).c_str(), Mide(c, gdm, salida, o));
      std::filesystem::remove(salida);
    }
    std::filesystem::remove(gdm);
  }
  return 0;
}
