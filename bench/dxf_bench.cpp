// Times "Generar DXF" on the largest job a result file can hold (32 767
// records, a station every 100), with every box ticked, crosses and 3D, from
// the job's files to the written drawing. Run it by hand: it is not a test.
//
//   build/release/bench/velorin_bench_dxf [CARPETA]

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "core/output/dxf.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"

namespace {

using namespace velorin;

constexpr int kRegistros = 32767;

Trabajo EscribeTrabajo(const std::string& carpeta) {
  Trabajo t;
  t.nomfitxer = carpeta + "/BENCH.res";
  t.nomfpunt = t.nomfitxer;
  FicheroResultados r = FicheroResultados::Crea(t.nomfitxer);
  r.RetieneEscrituras(true);
  FicheroBases b = FicheroBases::Crea(NombreDerivado(t.nomfitxer, ".bss"));
  FicheroLineas l = FicheroLineas::Crea(NombreLin(t.nomfitxer));
  l.RetieneEscrituras(true);
  int bases = 0;
  int lineas = 0;
  for (int i = 1; i <= kRegistros; ++i) {
    RegRes reg;
    const bool estacion = i % 100 == 1;
    reg.Estacion = TextoEntero(1000 + i / 100);
    reg.Punto = estacion ? " 0" : TextoEntero(i);
    reg.Codigo = "ARBOL\tN";
    reg.X = Fijo4(400000.1234 + (i % 997) * 1.37);
    reg.Y = Fijo4(4600000.5678 + (i % 991) * 1.91);
    reg.Z = Fijo4(100.0 + (i % 89) * 0.125);
    reg.EsEstacion = estacion ? -1 : 0;
    r.Escribe(i, reg);
    if (estacion) {
      RegBase base;
      base.Nombre = reg.Estacion;
      base.X = reg.X;
      base.Y = reg.Y;
      b.Escribe(++bases, base);
    } else if (i % 3 == 0 && lineas < 5000) {
      RegLinea linea;
      linea.XA = reg.X;
      linea.YA = reg.Y;
      linea.XB = Fijo4(reg.X.Valor() + 3);
      linea.YB = Fijo4(reg.Y.Valor() + 4);
      l.Escribe(++lineas, linea);
    }
  }
  r.EscribeCabecera(kRegistros, true);
  b.EscribeNumBases(bases);
  l.EscribeNumLineas(lineas);
  l.Cierra();
  t.Resultados.emplace(std::move(r));
  t.NumRegistros = kRegistros;
  t.Bases.emplace(std::move(b));
  t.NumBases = bases;
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string carpeta =
      argc > 1 ? argv[1] : RutaUtf8(std::filesystem::temp_directory_path() / "velorin_bench_dxf");
  std::filesystem::create_directories(RutaNativa(carpeta));
  const Trabajo trabajo = EscribeTrabajo(carpeta);
  OpcionesDxf o;
  o.Simbolos = OpcionesDxf::Simbolo::kAspa;
  o.Cota = o.Codigo = o.NumPunto = o.EstacionEnlace = o.Lineas = true;
  o.TresDimensiones = true;
  const std::string salida = carpeta + "/BENCH.dxf";
  // The best of five runs, as wall time and as processor time (the second
  // tells the program's own cost on a busy machine).
  double mejor = 1e9;
  double mejorCpu = 1e9;
  for (int vez = 0; vez < 5; ++vez) {
    const auto inicio = std::chrono::steady_clock::now();
    const std::clock_t cpu = std::clock();
    EscribeDxf(salida, trabajo, o);
    const double msCpu = 1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
    const std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - inicio;
    mejor = ms.count() < mejor ? ms.count() : mejor;
    mejorCpu = msCpu < mejorCpu ? msCpu : mejorCpu;
  }
  std::printf("DXF de %d registros (todas las casillas, aspas, 3D): %.1f ms, %.1f ms de CPU (%ju bytes)\n", kRegistros,
              mejor, mejorCpu, static_cast<std::uintmax_t>(std::filesystem::file_size(RutaNativa(salida))));
  return 0;
}
