// Times the printed report of a generated angle job of 32 767 records and
// 200 bases: the layout alone, and "Completo (Punt+Est)" written as a PDF
// (layout, painting, the file). Run it by hand (it sets the offscreen
// platform itself): it is not a test.
//
//   build/release/bench/velorin_bench_informes [registros]

#include <QElapsedTimer>
#include <QGuiApplication>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/output/informes.h"
#include "impresion/pintor_informes.h"

int main(int argc, char** argv) {
  // The offscreen platform is set before the QGuiApplication is built, so the benchmark needs no
  // display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  // A non-numeric argument makes atoi return 0, and then no records are built.
  const int registros = argc > 1 ? std::atoi(argv[1]) : 32767;
  velorin::DatosInforme datos;
  datos.rutaTrabajo = "/obras/BENCH.obs";
  for (int i = 1; i <= registros; ++i) {
    velorin::RegRes r;
    // The station name changes every 1000 records: i = 999 gives "E0" and i = 1000 gives "E1".
    r.Estacion = "E" + std::to_string(i / 1000);
    r.Punto = std::to_string(i % 100000);
    r.Codigo = "ARBOL";
    // The X and Y coordinates follow a spiral of radius 3a. At i = 32767, a = 327.67, so the
    // radius is about 983 m.
    const double a = i * 0.01;
    // fmod keeps both angles within 0 to 400 however large i grows.
    r.AngH = velorin::Fijo4(std::fmod(i * 1.2345, 400));
    r.AngV = velorin::Fijo4(95 + (i % 100) * 0.1);
    r.DistG = velorin::Fijo4(10 + (i % 500) * 0.731);
    r.DistRedu = velorin::Fijo4(10 + (i % 500) * 0.73);
    r.Azimut = velorin::Fijo4(std::fmod(i * 2.71828, 400));
    r.AlturaP = velorin::Fijo4(1.5);
    r.AlturaI = velorin::Fijo4(1.62);
    r.X = velorin::Fijo4(500000 + a * 3 * std::cos(a));
    r.Y = velorin::Fijo4(4500000 + a * 3 * std::sin(a));
    r.Z = velorin::Fijo4(100 + (i % 50) * 0.1);
    datos.registros.push_back(r);
  }
  // There are always 200 bases, whatever the record count.
  for (int i = 1; i <= 200; ++i) {
    velorin::RegBase b;
    b.Nombre = "B" + std::to_string(i);
    b.Codigo = "CLAVO";
    b.X = velorin::Fijo4(500000 + i);
    b.Y = velorin::Fijo4(4500000 + i);
    b.Z = velorin::Fijo4(100);
    datos.bases.push_back(b);
  }

  QElapsedTimer reloj;
  reloj.start();
  // This times the layout alone and paints nothing; the page count is printed beside it.
  const auto paginas = velorin::MaquetaInforme(datos, velorin::ListadoInforme::kCompletoPuntEst, {181, 16271});
  std::printf("maqueta de %d registros: %zu páginas, %lld ms\n", registros, paginas.size(),
              static_cast<long long>(reloj.elapsed()));

  const auto ruta = std::filesystem::temp_directory_path() / "velorin-bench-informe.pdf";
  reloj.restart();
  // The timer is restarted so this figure covers only the PDF write; the page count printed is n.
  const int n = velorin::impresion::EscribePdf(datos, velorin::ListadoInforme::kCompletoPuntEst, ruta.string());
  std::printf("PDF «Completo (Punt+Est)»: %d páginas, %lld ms, %lld bytes\n", n,
              static_cast<long long>(reloj.elapsed()), static_cast<long long>(std::filesystem::file_size(ruta)));
  std::filesystem::remove(ruta);
  return 0;
}
