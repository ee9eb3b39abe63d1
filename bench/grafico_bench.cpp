// Times the plan graphic of a generated job: a full redraw with every layer
// on, the redraw after Zoom + and after a wheel notch, the rubber line and
// read-out following the mouse (no redraw), and the nearest-point search of
// a click. Run it by hand (QT_QPA_PLATFORM=offscreen works): it is not a test.
//
//   build/release/bench/velorin_bench_grafico [puntos]

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>

#include "core/output/grafico.h"
#include "core/processing/resultados.h"
#include "gui/output/lienzo_grafico.h"
#include "gui/output/ventana_listados.h"
#include "gui/shell/servicio_dialogos.h"

namespace {

double MsCpu() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int puntos = argc > 1 ? std::atoi(argv[1]) : 32767;
  const auto carpeta = std::filesystem::temp_directory_path() / "velorin-bench-grafico";
  std::filesystem::create_directories(carpeta);
  velorin::Trabajo trabajo;
  trabajo.nomfitxer = (carpeta / "BENCH.res").string();
  trabajo.Resultados.emplace(velorin::FicheroResultados::Crea(trabajo.nomfitxer));
  trabajo.Resultados->RetieneEscrituras(true);
  for (int i = 1; i <= puntos; ++i) {
    velorin::RegRes r;
    r.Estacion = "E1";
    r.Punto = std::to_string(i % 100000);
    r.Codigo = "ARBOL";
    // A spiral of points over about 2 km.
    const double a = i * 0.01;
    r.X = velorin::Fijo4(500000 + a * 3 * std::cos(a));
    r.Y = velorin::Fijo4(4500000 + a * 3 * std::sin(a));
    r.Z = velorin::Fijo4(100 + (i % 50) * 0.1);
    trabajo.Resultados->Escribe(i, r);
  }
  trabajo.Resultados->EscribeCabecera(puntos, false);
  trabajo.Resultados->Vuelca();
  trabajo.NumRegistros = puntos;

  velorin::gui::DialogosQt dialogos;
  velorin::gui::VentanaListados ventana(trabajo, dialogos);
  ventana.show();
  ventana.MuestraGrafico();
  while (ventana.windowHandle() == nullptr || !ventana.windowHandle()->isExposed()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  const bool sinCapas = std::getenv("SIN_CAPAS") != nullptr;
  for (const char* capa : {"CapaCodigo", "CapaCota", "CapaPunto", "CapaEstacion"}) {
    if (sinCapas)
      break;
    ventana.findChild<QCheckBox*>(QLatin1String(capa))->setChecked(true);
  }
  velorin::gui::LienzoGrafico* lienzo = ventana.Lienzo();
  // Ten runs, as wall-clock time and as this thread's processor time (on a
  // busy machine the wall clock counts other programs' turns too).
  const auto mide = [](const char* que, const std::function<void()>& accion) {
    double reloj = 1e9;
    double cpu = 1e9;
    double sumaReloj = 0;
    double sumaCpu = 0;
    for (int i = 0; i < 10; ++i) {
      const double cpu0 = MsCpu();
      QElapsedTimer paso;
      paso.start();
      accion();
      const double r = static_cast<double>(paso.nsecsElapsed()) / 1e6;
      const double c = MsCpu() - cpu0;
      reloj = std::min(reloj, r);
      cpu = std::min(cpu, c);
      sumaReloj += r;
      sumaCpu += c;
    }
    std::printf("%s: mejor %.2f ms, media %.2f ms (procesador: mejor %.2f ms, media %.2f ms)\n", que, reloj,
                sumaReloj / 10, cpu, sumaCpu / 10);
  };
  std::printf("%d puntos, todas las capas\n", puntos);
  mide("redibujo, vista total", [&] { lienzo->Redibuja(); });
  const velorin::Rectangulo total = lienzo->Rect();
  mide("Zoom + y redibujo", [&] {
    lienzo->PonRectangulo(velorin::ZoomMas(total).rectangulo);
    lienzo->Redibuja();
  });
  mide("rueda (un paso) y redibujo", [&] {
    lienzo->PonRectangulo(velorin::ZoomRueda(total, total, total.xp + 100, total.yp + 100, 1).rectangulo);
    lienzo->Redibuja();
  });

  // The rubber line following the mouse and the read-out: the cached image
  // and the line painted again, nothing rebuilt.
  QLabel* lectura = ventana.findChild<QLabel*>(QStringLiteral("Posicion"));
  const velorin::Rectangulo vista = lienzo->Rect();
  lienzo->PonGomaLinea(QPointF((vista.xp + vista.xg) / 2, (vista.yp + vista.yg) / 2), Qt::red);
  lienzo->repaint();
  int movimiento = 0;
  mide("goma y lectura, por movimiento del ratón", [&] {
    ++movimiento;
    const QPointF raton(10 + movimiento * 7, 20 + movimiento * 5);
    QMouseEvent mover(QEvent::MouseMove, raton, lienzo->mapToGlobal(raton), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(lienzo, &mover);
    lienzo->repaint();
    lectura->repaint();
  });
  std::printf("imágenes hechas: %d\n", lienzo->ImagenesHechas());

  std::vector<std::array<double, 2>> posiciones;
  for (int n = 1; n <= puntos; ++n) {
    const velorin::RegRes r = trabajo.Resultados->Lee(n);
    posiciones.push_back({r.X.Valor(), r.Y.Valor()});
  }
  QElapsedTimer reloj;
  reloj.start();
  int encontrado = 0;
  for (int i = 0; i < 100; ++i) {
    encontrado += velorin::PuntoMasCercano(posiciones, 500000 + i, 4500000 - i);
  }
  std::printf("punto más cercano: %.3f ms por clic (%d)\n", static_cast<double>(reloj.nsecsElapsed()) / 1e6 / 100,
              encontrado % 7);
  lienzo->grab().save(QString::fromStdString((carpeta / "grafico.png").string()));
  trabajo.CierraFicheros();
  return 0;
}
