#include "gui/output/ventana_listados.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

#include "carpeta_temporal.h"
#include "core/processing/resultados.h"
#include "dialogos_guionados.h"
#include "gui/output/lienzo_grafico.h"

namespace velorin::gui {

using prueba::DialogosGuionados;

namespace {

template <typename T>
T* Hijo(QWidget& w, const char* nombre) {
  T* h = w.findChild<T*>(QLatin1String(nombre));
  if (h == nullptr) {
    qFatal("no existe %s", nombre);
  }
  return h;
}

}  // namespace

class PruebaListados : public QObject {
  Q_OBJECT

 private:
  // A job of `n` points on a line from (0, 0) eastwards, 10 m apart, and two
  // bases.
  struct Trabajo20 {
    velorin::prueba::CarpetaTemporal obra;
    Trabajo trabajo;
    DialogosGuionados dialogos;
    explicit Trabajo20(int n, bool angulos = true) {
      trabajo.nomfitxer = obra.Fichero("OBRA.obs");
      trabajo.DatosAngulares = angulos;
      trabajo.Resultados.emplace(FicheroResultados::Crea(obra.Fichero("OBRA.res")));
      for (int i = 1; i <= n; ++i) {
        RegRes r;
        r.Estacion = "E1";
        r.Punto = std::to_string(i);
        r.X = Fijo4(10.0 * (i - 1));
        r.Y = Fijo4(0.0);
        r.Z = Fijo4(100.0 + i);
        trabajo.Resultados->Escribe(i, r);
      }
      if (n > 0) {
        trabajo.Resultados->EscribeCabecera(n, angulos);
      }
      trabajo.NumRegistros = n;
      trabajo.Bases.emplace(FicheroBases::Crea(obra.Fichero("OBRA.bss")));
      RegBase b;
      b.Nombre = "E1";
      trabajo.Bases->Escribe(1, b);
      b.Nombre = "E2";
      b.X = Fijo4(10.0);
      trabajo.Bases->Escribe(2, b);
      trabajo.NumBases = 2;
    }
  };

  static void Clic(VentanaListados& v, double x, double y, Qt::MouseButton boton = Qt::LeftButton) {
    LienzoGrafico* l = v.Lienzo();
    QTest::mouseClick(l, boton, Qt::NoModifier, l->APixel(x, y).toPoint());
  }

 private slots:
  void init() { qputenv("QT_QPA_PLATFORM", "offscreen"); }

  void SinRegistrosNoHayGrafico() {
    Trabajo20 t(0);
    VentanaListados v(t.trabajo, t.dialogos);
    QVERIFY(!Hijo<QTabWidget>(v, "Pestanas")->tabBar()->isEnabled());
    QCOMPARE(v.windowTitle(), QStringLiteral("Listados"));
  }

  void ListadoConDesplazamiento() {
    Trabajo20 t(20);
    VentanaListados v(t.trabajo, t.dialogos);
    auto* vista = Hijo<QComboBox>(v, "Vista");
    QCOMPARE(vista->count(), 2);
    QCOMPARE(vista->itemText(0), QStringLiteral("Angulos"));
    vista->setCurrentIndex(1);
    QCOMPARE(Hijo<QLabel>(v, "CabeceraResultados")->text(),
             QStringLiteral("Punto        X            Y         Z     Codigo      Estación"));
    auto* barra = Hijo<QScrollBar>(v, "BarraResultados");
    QCOMPARE(barra->minimum(), 1);
    QCOMPARE(barra->maximum(), 13);
    auto* texto = Hijo<QPlainTextEdit>(v, "TextoResultados");
    QStringList lineas = texto->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lineas.size(), 8);
    QCOMPARE(lineas[0], QStringLiteral("    1       0.000        0.000   101.000              E1   "));
    barra->setValue(13);
    lineas = texto->toPlainText().split(QLatin1Char('\n'));
    QCOMPARE(lineas.first().left(5), QStringLiteral("   13"));
    QCOMPARE(lineas.last().left(5), QStringLiteral("   20"));

    auto* bases = Hijo<QPlainTextEdit>(v, "TextoBases");
    QCOMPARE(bases->toPlainText().split(QLatin1Char('\n')).size(), 2);
    QCOMPARE(Hijo<QScrollBar>(v, "BarraBases")->maximum(), 1);

    Trabajo20 coordenadas(7, false);
    VentanaListados c(coordenadas.trabajo, coordenadas.dialogos);
    QCOMPARE(Hijo<QComboBox>(c, "Vista")->count(), 1);
    QCOMPARE(Hijo<QScrollBar>(c, "BarraResultados")->maximum(), 1);
  }

  void DibujarLineasYDeshacer() {
    Trabajo20 t(3);
    VentanaListados v(t.trabajo, t.dialogos);
    v.show();
    v.MuestraGrafico();
    QVERIFY(v.Edicion() != nullptr);
    Hijo<QAction>(v, "L2")->trigger();
    Clic(v, 0.2, 0.1);   // near point 1
    Clic(v, 9.7, -0.2);  // near point 2
    Clic(v, 19.9, 0.3);  // near point 3
    Clic(v, 0, 0, Qt::RightButton);
    QCOMPARE(v.Edicion()->NumLineas(), 2);
    const RegLinea primera = v.Edicion()->Linea(1);
    QCOMPARE(primera.PuntoA, std::string("1    "));
    QCOMPARE(primera.PuntoB, std::string("2    "));
    QCOMPARE(primera.ColorLinea, 4210816);
    QCOMPARE(v.Edicion()->Linea(2).FinPolilinea, std::int16_t{-1});
    QVERIFY(!Hijo<QAction>(v, "L2")->isChecked());  // a right click releases the line buttons
    const FicheroLineas lin = FicheroLineas::Abre(t.obra.Fichero("OBRA.lin"));
    QCOMPARE(lin.LeeNumLineas(), 2);

    auto* deshacer = Hijo<QAction>(v, "UnDo");
    auto* rehacer = Hijo<QAction>(v, "ReDo");
    QVERIFY(deshacer->isEnabled());
    QVERIFY(!rehacer->isEnabled());
    deshacer->trigger();
    QCOMPARE(v.Edicion()->NumLineas(), 1);
    QVERIFY(rehacer->isEnabled());
    rehacer->trigger();
    QCOMPARE(v.Edicion()->NumLineas(), 2);

    t.dialogos.confirmados.push_back(true);
    Hijo<QAction>(v, "EliminaLineas")->trigger();
    QCOMPARE(t.dialogos.confirmaciones.at(0), QStringLiteral("¿Desea borrar todas las lineas?"));
    QCOMPARE(v.Edicion()->NumLineas(), 0);
    QVERIFY(!deshacer->isEnabled());
  }

  void InsertarUnPunto() {
    Trabajo20 t(3);
    VentanaListados v(t.trabajo, t.dialogos);
    v.show();
    v.MuestraGrafico();
    QString propuesto;
    t.dialogos.ventanas.push_back([&](QDialog& d) {
      propuesto = Hijo<QLineEdit>(d, "Punto")->text() + "|" + Hijo<QLineEdit>(d, "Z")->text();
      Hijo<QLineEdit>(d, "Codigo")->setText(QStringLiteral("NUEVO"));
      return int(QDialog::Accepted);
    });
    Hijo<QAction>(v, "InsertPoint")->trigger();
    Clic(v, 5, 2);
    QCOMPARE(propuesto, QStringLiteral("4|0.000"));
    QCOMPARE(t.trabajo.NumRegistros, 4);
    const RegRes nuevo = t.trabajo.Resultados->Lee(4);
    QCOMPARE(nuevo.Punto, std::string("4    "));
    QCOMPARE(nuevo.Codigo, std::string("NUEVO     "));
    QVERIFY(std::abs(nuevo.X.Valor() - 5) < 0.1);
    QCOMPARE(t.trabajo.Resultados->LeeCabecera().NumRegistros, 4);
    QVERIFY(Hijo<QAction>(v, "InsertPoint")->isChecked());  // the mode stays on

    // Back on the listing, the new point is there.
    Hijo<QTabWidget>(v, "Pestanas")->setCurrentIndex(0);
    QVERIFY(Hijo<QPlainTextEdit>(v, "TextoResultados")->toPlainText().contains(QStringLiteral("NUEVO")));
  }

  void ZoomVentanaArrastrando() {
    Trabajo20 t(3);
    VentanaListados v(t.trabajo, t.dialogos);
    v.show();
    v.MuestraGrafico();
    LienzoGrafico* l = v.Lienzo();
    Hijo<QAction>(v, "Finestra")->trigger();
    QVERIFY(Hijo<QAction>(v, "Finestra")->isChecked());
    QTest::mousePress(l, Qt::LeftButton, Qt::NoModifier, l->APixel(0, -2).toPoint());
    QTest::mouseMove(l, l->APixel(5, 0).toPoint());
    QTest::mouseRelease(l, Qt::LeftButton, Qt::NoModifier, l->APixel(10, 2).toPoint());
    QVERIFY(!Hijo<QAction>(v, "Finestra")->isChecked());  // released after the zoom
    QVERIFY(std::abs(l->Rect().xp - 0) < 0.1);
    QVERIFY(std::abs(l->Rect().xg - 10) < 0.1);
    QVERIFY(Hijo<QAction>(v, "Menys")->isEnabled());
  }

  void ZoomYLectura() {
    Trabajo20 t(3);
    VentanaListados v(t.trabajo, t.dialogos);
    v.show();
    v.MuestraGrafico();
    const Rectangulo antes = v.Lienzo()->Rect();
    Hijo<QAction>(v, "Mes")->trigger();
    QCOMPARE(v.Lienzo()->Rect().Ancho(), antes.Ancho() / 2);
    Hijo<QAction>(v, "Total")->trigger();
    QCOMPARE(v.Lienzo()->Rect(), antes);
    QTest::mouseMove(v.Lienzo(), v.Lienzo()->APixel(10, 0).toPoint());
    QVERIFY(Hijo<QLabel>(v, "Posicion")->text().startsWith(QStringLiteral("(")));
    QVERIFY(v.Lienzo()->Redibuja() >= 0);
  }
};

}  // namespace velorin::gui

QTEST_MAIN(velorin::gui::PruebaListados)
#include "ventana_listados_test.moc"
