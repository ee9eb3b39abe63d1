// Times the thirteen save-as writers on an angles job of 32 767 records (the
// largest a result file holds) with a few hundred bases, each written to a
// file in a temporary folder as "Guardar como ..." does. Run it by hand: it is
// not a test.
//
//   build/release/bench/velorin_bench_formatos [registros]

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "core/output/formatos/registro_formatos.h"
#include "core/shell/numeros.h"

namespace {

using namespace velorin;

TrabajoGuardar Trabajo(int registros) {
  TrabajoGuardar t;
  for (int k = 1; k <= registros; ++k) {
    RegRes r;
    const bool estacion = k % 100 == 1;
    r.Estacion = TextoEntero(1000 + k / 100);
    r.Punto = estacion ? " 0" : TextoEntero(k);
    r.AngH = Fijo4(0.5 + (k % 3997) * 0.1);
    r.AngV = Fijo4(95.0 + (k % 10) * 0.5123);
    r.DistG = Fijo4(5.0 + (k % 50) * 1.2345);
    r.DistRedu = Fijo4(4.9 + (k % 50) * 1.2344);
    r.Azimut = Fijo4((k % 4000) * 0.0999);
    r.AlturaP = Fijo4(1.3);
    r.AlturaI = Fijo4(1.55);
    r.X = Fijo4(431000.1234 + k * 0.731);
    r.Y = Fijo4(4581000.5678 - k * 0.377);
    r.Z = Fijo4(100.0 + (k % 200) * 0.0125);
    r.Codigo = estacion ? TextoEntero(1001 + k / 100) + "." : "ARBOL";
    r.EsEstacion = estacion ? -1 : 0;
    t.registros.push_back(r);
  }
  for (int b = 0; b < registros / 100 + 1; ++b) {
    RegBase base;
    base.Nombre = TextoEntero(1000 + b);
    base.Codigo = "BASE";
    base.X = Fijo4(431000 + b * 73.1);
    base.Y = Fijo4(4581000 - b * 37.7);
    base.Z = Fijo4(100 + b * 0.5);
    t.bases.push_back(base);
  }
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  const int registros = argc > 1 ? std::stoi(argv[1]) : 32767;
  const TrabajoGuardar t = Trabajo(registros);
  const std::filesystem::path carpeta = std::filesystem::temp_directory_path() / "velorin_bench_formatos";
  std::filesystem::create_directories(carpeta);
  for (const FormatoGuardar& f : FormatosGuardar()) {
    OpcionesGuardar o;
    o.tipo = TipoGuardar::kEstYPtos;
    o.columnas = ColumnasDisponibles(true, (f.opciones & kOpcionSeparador) == 0);
    o.codigos = true;
    o.fecha = "01/01/2026";
    o.hora = "12:00:00";
    const std::string ruta = (carpeta / (std::string("bench") + f.extension)).string();
    // The whole save as the dialog does it, in wall-clock and processor
    // time (the second hardly changes on a busy machine).
    const auto inicio = std::chrono::steady_clock::now();
    const std::clock_t cpu = std::clock();
    GuardaFormato(f, t, o, ruta);
    const double msCpu = 1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
    const auto fin = std::chrono::steady_clock::now();
    std::printf("%-14s %8.1f ms (%6.1f ms de procesador)\n", f.clave,
                std::chrono::duration<double, std::milli>(fin - inicio).count(), msCpu);
  }
  std::filesystem::remove_all(carpeta);
  return 0;
}
