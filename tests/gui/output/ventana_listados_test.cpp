#include "gui/output/ventana_listados.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QWheelEvent>
#include <QtTest>

#include "carpeta_temporal.h"
#include "core/processing/resultados.h"
#include "dialogos_guionados.h"
#include "gui/output/lienzo_grafico.h"
#include "gui/output/rotulos.h"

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

  // A job of three points with the listing window shown on its graphic.
  struct GraficoAbierto {
    Trabajo20 t;
    VentanaListados v;
    explicit GraficoAbierto(int n) : t(n), v(t.trabajo, t.dialogos) {
      v.show();
      v.MuestraGrafico();
    }
  };

  static void Clic(VentanaListados& v, double x, double y, Qt::MouseButton boton = Qt::LeftButton) {
    LienzoGrafico* l = v.Lienzo();
    QTest::mouseClick(l, boton, Qt::NoModifier, l->APixel(x, y).toPoint());
  }

  // The wheel turned by `angulo` eighths of a degree (120 a notch; positive
  // away from the user) with the cursor at `pixel`.
  static void Rueda(QWidget* w, QPointF pixel, int angulo) {
    QWheelEvent e(pixel, w->mapToGlobal(pixel), QPoint(), QPoint(0, angulo), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &e);
  }

  static QString PrimerNumero(QPlainTextEdit* texto) {
    return texto->toPlainText().section(QLatin1Char('\n'), 0, 0).left(5).trimmed();
  }
  static QString UltimoNumero(QPlainTextEdit* texto) {
    return texto->toPlainText().section(QLatin1Char('\n'), -1).left(5).trimmed();
  }

  // With VELORIN_CAPTURAS set to a folder, the window's look is saved there.
  static void Captura(QWidget& w, const char* nombre) {
    const QByteArray carpeta = qgetenv("VELORIN_CAPTURAS");
    if (!carpeta.isEmpty()) {
      w.grab().save(QString::fromLocal8Bit(carpeta) + QLatin1Char('/') + QLatin1String(nombre) + ".png");
    }
  }

  // Shows the window with its graphic tab, active (for its shortcuts).
  static void MuestraActiva(VentanaListados& v) {
    v.show();
    v.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&v));
    v.MuestraGrafico();
  }

  // A pixel of black text (grey when smoothed), not the blue of a cross.
  static bool HayTexto(const QImage& imagen, QRect caja) {
    for (int y = caja.top(); y <= caja.bottom(); ++y) {
      for (int x = caja.left(); x <= caja.right(); ++x) {
        const QColor c = imagen.pixelColor(x, y);
        if (c.red() < 140 && c.green() < 140 && c.blue() < 140) {
          return true;
        }
      }
    }
    return false;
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
    GraficoAbierto g(3);
    auto& [t, v] = g;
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
    GraficoAbierto g(3);
    auto& [t, v] = g;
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
    GraficoAbierto g(3);
    auto& [t, v] = g;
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
    GraficoAbierto g(3);
    auto& [t, v] = g;
    const Rectangulo antes = v.Lienzo()->Rect();
    Hijo<QAction>(v, "Mes")->trigger();
    QCOMPARE(v.Lienzo()->Rect().Ancho(), antes.Ancho() / 2);
    Hijo<QAction>(v, "Total")->trigger();
    QCOMPARE(v.Lienzo()->Rect(), antes);

    // Half a metre a pixel from (500, 200) at the bottom-left corner: the
    // pixel (101, height - 33) is (550.5, 216.5).
    LienzoGrafico* l = v.Lienzo();
    l->PonRectangulo({500, 500 + l->width() * 0.5, 200, 200 + l->height() * 0.5});
    const int hechas = l->ImagenesHechas();
    QTest::mouseMove(l, QPoint(101, l->height() - 33));
    QCOMPARE(Hijo<QLabel>(v, "Posicion")->text(), QStringLiteral("(550.500,216.500)"));
    QTest::mouseMove(l, QPoint(20, l->height() - 1));
    QCOMPARE(Hijo<QLabel>(v, "Posicion")->text(), QStringLiteral("(510.000,200.500)"));
    l->repaint();
    QCOMPARE(l->ImagenesHechas(), hechas + 1);  // the new view is drawn once; moving draws nothing
    l->repaint();
    QCOMPARE(l->ImagenesHechas(), hechas + 1);
  }

  // The drawing itself: one metre a pixel, point 2 (10, 0) on the centre of
  // pixel (cx, 60), so its cross is pure colour; every point's number is
  // drawn, even one a few pixels from another.
  void DibujoConTodasLasEtiquetas() {
    Trabajo20 t(3);
    // Point 3 one text height less a pixel to the right of point 2, both in
    // the same text-height cell of the drawing counted from its left edge.
    QFont letra;
    letra.setPointSize(7);
    const int alto = QFontMetrics(letra).height();
    const int cx = 10 * alto;
    RegRes tercero = t.trabajo.Resultados->Lee(3);
    tercero.X = Fijo4(10.0 + alto - 1);
    t.trabajo.Resultados->Escribe(3, tercero);
    VentanaListados v(t.trabajo, t.dialogos);
    v.show();
    v.MuestraGrafico();
    LienzoGrafico* l = v.Lienzo();
    const double ancho = l->width();
    const double xp = 10 - cx - 0.5;
    l->PonRectangulo({xp, xp + ancho, 60.5 - l->height(), 60.5});
    QImage imagen = l->grab().toImage();
    QCOMPARE(imagen.pixelColor(cx, 60), QColor(0, 0, 255));  // the cross, blue on white
    QCOMPARE(imagen.pixelColor(cx, 200), QColor(255, 255, 255));
    const double r = ancho / 180;
    const QRect etiqueta2(int(cx + r / 2), 61, alto - 3, alto);
    const QRect etiqueta3(int(cx + alto - 1 + r / 2), 61, alto - 3, alto);
    QVERIFY(!HayTexto(imagen, etiqueta2));
    Hijo<QCheckBox>(v, "CapaPunto")->setChecked(true);
    imagen = l->grab().toImage();
    QVERIFY(HayTexto(imagen, etiqueta2));
    QVERIFY(HayTexto(imagen, etiqueta3));

    Hijo<QAction>(v, "CanviFons")->trigger();
    imagen = l->grab().toImage();
    QCOMPARE(imagen.pixelColor(cx, 60), QColor(255, 255, 0));  // yellow on black
    QCOMPARE(imagen.pixelColor(cx, 200), QColor(0, 0, 0));
  }

  // Labels blended at and beyond the image's edges: what falls inside is
  // drawn, nothing is written outside, and a label wholly outside is skipped.
  void RotulosEnLosBordes() {
    Rotulos rotulos;
    QFont letra;
    letra.setPointSize(7);
    rotulos.Reinicia(letra);
    CapaRotulos capa;
    rotulos.Anade(QStringLiteral("88888"), capa);
    rotulos.Anade(QStringLiteral("   "), capa);
    QImage imagen(24, 16, QImage::Format_RGB32);
    imagen.fill(Qt::white);
    const QRgb negro = qRgb(0, 0, 0);
    rotulos.Dibuja(imagen, capa, 0, QPointF(-200, -200), negro);
    rotulos.Dibuja(imagen, capa, 0, QPointF(30, 4), negro);
    rotulos.Dibuja(imagen, capa, 1, QPointF(2, 2), negro);  // blanks draw nothing
    QVERIFY(!HayTexto(imagen, imagen.rect()));
    rotulos.Dibuja(imagen, capa, 0, QPointF(-6, -4), negro);  // cut on the left and at the top
    QVERIFY(HayTexto(imagen, QRect(0, 0, 12, 8)));
    rotulos.Dibuja(imagen, capa, 0, QPointF(18, 10), negro);  // cut on the right and at the bottom
    QVERIFY(HayTexto(imagen, QRect(16, 10, 8, 6)));
  }

  void ZoomConLaRuedaAlrededorDelCursor() {
    GraficoAbierto g(3);
    auto& [t, v] = g;
    LienzoGrafico* l = v.Lienzo();
    const QPointF cursor(l->width() * 0.3, l->height() * 0.6);
    const QPointF bajo = l->AMundo(cursor);
    const double ancho = l->Rect().Ancho();
    Rueda(l, cursor, 120);  // one notch in
    QVERIFY(std::abs(l->Rect().Ancho() - ancho * 0.8) < 1e-9);
    QVERIFY(std::abs(l->AMundo(cursor).x() - bajo.x()) < 1e-9);
    QVERIFY(std::abs(l->AMundo(cursor).y() - bajo.y()) < 1e-9);
    QVERIFY(Hijo<QAction>(v, "Menys")->isEnabled());
    Rueda(l, cursor, 60);  // half a notch: nothing yet
    QVERIFY(std::abs(l->Rect().Ancho() - ancho * 0.8) < 1e-9);
    Rueda(l, cursor, -60 - 240);  // the half back and two notches out
    QVERIFY(std::abs(l->Rect().Ancho() - ancho * 1.25) < 1e-9);
    QVERIFY(std::abs(l->AMundo(cursor).x() - bajo.x()) < 1e-9);
    QVERIFY(std::abs(l->AMundo(cursor).y() - bajo.y()) < 1e-9);
    Rueda(l, cursor, -120 * 20);  // stops at four times the first width
    QVERIFY(std::abs(l->Rect().Ancho() - ancho * 4) < 1e-9);
    QVERIFY(!Hijo<QAction>(v, "Menys")->isEnabled());
    Rueda(l, cursor, 120 * 40);  // and at one metre
    QVERIFY(std::abs(l->Rect().Ancho() - 1) < 1e-9);
    QVERIFY(!Hijo<QAction>(v, "Mes")->isEnabled());
    QVERIFY(!Hijo<QAction>(v, "Finestra")->isEnabled());
  }

  void ArrastrarConElBotonCentral() {
    GraficoAbierto g(3);
    auto& [t, v] = g;
    LienzoGrafico* l = v.Lienzo();
    Hijo<QAction>(v, "L1")->trigger();
    const Rectangulo antes = l->Rect();
    const QPoint desde(200, 150);
    const QPoint hasta(260, 100);
    const QPointF agarrado = l->AMundo(desde);
    QTest::mousePress(l, Qt::MiddleButton, Qt::NoModifier, desde);
    QTest::mouseMove(l, QPoint(230, 120));
    QTest::mouseMove(l, hasta);
    QTest::mouseRelease(l, Qt::MiddleButton, Qt::NoModifier, hasta);
    QVERIFY(std::abs(l->AMundo(hasta).x() - agarrado.x()) < 1e-9);
    QVERIFY(std::abs(l->AMundo(hasta).y() - agarrado.y()) < 1e-9);
    QVERIFY(std::abs(l->Rect().Ancho() - antes.Ancho()) < 1e-9);
    QVERIFY(std::abs(l->Rect().Alto() - antes.Alto()) < 1e-9);
    QVERIFY(l->Rect().xp < antes.xp);  // dragged right: the view moved left
    QVERIFY(l->Rect().yp < antes.yp);  // dragged up: the view moved down
    // After the release, moving the mouse no longer pans; the line mode is untouched.
    const Rectangulo suelto = l->Rect();
    QTest::mouseMove(l, QPoint(300, 300));
    QCOMPARE(l->Rect(), suelto);
    QVERIFY(Hijo<QAction>(v, "L1")->isChecked());
    QCOMPARE(v.Edicion()->NumLineas(), 0);
  }

  void CtrlZYCtrlY() {
    Trabajo20 t(3);
    VentanaListados v(t.trabajo, t.dialogos);
    MuestraActiva(v);
    Hijo<QAction>(v, "L1")->trigger();
    Clic(v, 0, 0);
    Clic(v, 10, 0);
    Clic(v, 20, 0);
    QCOMPARE(v.Edicion()->NumLineas(), 2);
    QTest::keyClick(&v, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(v.Edicion()->NumLineas(), 1);
    QVERIFY(!Hijo<QAction>(v, "L1")->isChecked());  // Deshacer switches the modes off
    QTest::keyClick(&v, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(v.Edicion()->NumLineas(), 0);
    QTest::keyClick(&v, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(v.Edicion()->NumLineas(), 1);
    QTest::keyClick(&v, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(v.Edicion()->NumLineas(), 2);
    QCOMPARE(v.Edicion()->Linea(2).PuntoB, std::string("3    "));
  }

  // "Zoom +" and "Zoom --" go on with the line; only a right click or the
  // line's own button ends it (FinPolilinea -1); changing the type, Deshacer,
  // "Zoom Total" and the other modes leave the last segment unmarked.
  void ModosDelDibujoDeLineas() {
    GraficoAbierto g(3);
    auto& [t, v] = g;
    EdicionGrafica& e = *v.Edicion();
    auto* l1 = Hijo<QAction>(v, "L1");
    auto* l2 = Hijo<QAction>(v, "L2");
    l1->trigger();
    Clic(v, 0, 0);
    Clic(v, 10, 0);
    QCOMPARE(e.NumLineas(), 1);
    for (const char* zoom : {"Mes", "Menys"}) {
      Hijo<QAction>(v, zoom)->trigger();
      QVERIFY2(l1->isChecked(), zoom);
    }
    Clic(v, 20, 0);  // the line goes on from point 2
    QCOMPARE(e.NumLineas(), 2);
    QCOMPARE(e.Linea(2).PuntoA, std::string("2    "));
    QCOMPARE(e.Linea(1).FinPolilinea, std::int16_t{0});
    QCOMPARE(e.Linea(2).FinPolilinea, std::int16_t{0});

    l1->trigger();  // the active button again: the line ends, the mode stays
    QVERIFY(l1->isChecked());
    QCOMPARE(e.Linea(2).FinPolilinea, std::int16_t{-1});
    Clic(v, 0, 0);  // a new line starts here
    QCOMPARE(e.NumLineas(), 2);
    Clic(v, 20, 0);
    QCOMPARE(e.NumLineas(), 3);
    QCOMPARE(e.Linea(3).PuntoA, std::string("1    "));

    l2->trigger();  // another type: no mark, a new start
    QVERIFY(l2->isChecked());
    QVERIFY(!l1->isChecked());
    QCOMPARE(e.Linea(3).FinPolilinea, std::int16_t{0});
    Clic(v, 10, 0);
    QCOMPARE(e.NumLineas(), 3);
    Clic(v, 0, 0);
    QCOMPARE(e.NumLineas(), 4);
    QCOMPARE(e.Linea(4).ColorLinea, 4210816);

    Hijo<QAction>(v, "UnDo")->trigger();  // all modes off, nothing marked
    QVERIFY(!l2->isChecked());
    QCOMPARE(e.NumLineas(), 3);
    QCOMPARE(e.Linea(3).FinPolilinea, std::int16_t{0});
    QCOMPARE(e.Linea(4).FinPolilinea, std::int16_t{0});  // beyond the count, still in the file

    // A right click ends the line and releases every mode button.
    Hijo<QAction>(v, "L3")->trigger();
    Clic(v, 20, 0);
    Clic(v, 10, 0);
    QCOMPARE(e.NumLineas(), 4);
    Clic(v, 0, 0, Qt::RightButton);
    QCOMPARE(e.Linea(4).FinPolilinea, std::int16_t{-1});
    QVERIFY(!Hijo<QAction>(v, "L3")->isChecked());
    Hijo<QAction>(v, "InsertPoint")->trigger();
    QVERIFY(Hijo<QAction>(v, "InsertPoint")->isChecked());
    Clic(v, 0, 0, Qt::RightButton);
    QVERIFY(!Hijo<QAction>(v, "InsertPoint")->isChecked());

    // "Zoom Total" releases every mode, like the first drawing; the line
    // stops unmarked.
    auto* l4 = Hijo<QAction>(v, "L4");
    l4->trigger();
    Clic(v, 10, 0);
    Clic(v, 0, 0);
    QCOMPARE(e.NumLineas(), 5);
    Hijo<QAction>(v, "Total")->trigger();
    QVERIFY(!l4->isChecked());
    QCOMPARE(e.Linea(5).FinPolilinea, std::int16_t{0});
    Clic(v, 0, 0);  // no mode: the click adds nothing
    QCOMPARE(e.NumLineas(), 5);

    // The zooms disarm the window zoom.
    auto* ventana = Hijo<QAction>(v, "Finestra");
    for (const char* zoom : {"Mes", "Menys", "Total"}) {
      ventana->trigger();
      QVERIFY(ventana->isChecked());
      Hijo<QAction>(v, zoom)->trigger();
      QVERIFY2(!ventana->isChecked(), zoom);
    }
  }

  // The text areas show a window of records from the bar's position; the
  // wheel and the keys over them move the bar, so the two stay in step.
  void ListadoDesplazaConLaBarra() {
    Trabajo20 t(40);
    VentanaListados v(t.trabajo, t.dialogos);
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    auto* texto = Hijo<QPlainTextEdit>(v, "TextoResultados");
    auto* barra = Hijo<QScrollBar>(v, "BarraResultados");
    const int visibles = barra->pageStep();
    QVERIFY(visibles >= 8);
    QCOMPARE(barra->maximum(), 40 - visibles + 1);
    QCOMPARE(texto->toPlainText().split(QLatin1Char('\n')).size(), visibles);
    const auto enPaso = [&](int posicion) {
      QCOMPARE(barra->value(), posicion);
      QCOMPARE(PrimerNumero(texto), QString::number(posicion));
    };
    Rueda(texto->viewport(), QPointF(20, 20), -120);  // one notch towards the user: three lines on
    enPaso(4);
    Rueda(texto->viewport(), QPointF(20, 20), 120);
    enPaso(1);
    QTest::keyClick(texto, Qt::Key_Down);
    enPaso(2);
    QTest::keyClick(texto, Qt::Key_PageDown);
    enPaso(2 + visibles);
    QTest::keyClick(texto, Qt::Key_Up);
    enPaso(1 + visibles);
    QTest::keyClick(texto, Qt::Key_PageUp);
    enPaso(1);
    QTest::keyClick(texto, Qt::Key_End);
    enPaso(40 - visibles + 1);
    QCOMPARE(UltimoNumero(texto), QStringLiteral("40"));
    QTest::keyClick(texto, Qt::Key_Home);
    enPaso(1);
    barra->setValue(7);
    enPaso(7);

    auto* bases = Hijo<QPlainTextEdit>(v, "TextoBases");
    Rueda(bases->viewport(), QPointF(10, 10), -120);  // two bases: nothing to scroll
    QCOMPARE(Hijo<QScrollBar>(v, "BarraBases")->value(), 1);
    QCOMPARE(PrimerNumero(bases), QStringLiteral("E1"));
  }

  // The window opens within a 1366 x 768 screen and grows: the listings show
  // more records, the drawing grows at its proportions and keeps its view.
  void LaVentanaCrece() {
    Trabajo20 t(40);
    VentanaListados v(t.trabajo, t.dialogos);
    // Its natural size leaves room for a title bar and a panel on a 768-high screen.
    QVERIFY(v.sizeHint().width() <= 1366);
    QVERIFY(v.sizeHint().height() <= 700);
    QVERIFY(v.minimumSizeHint().height() < v.sizeHint().height());
    v.show();
    QVERIFY(QTest::qWaitForWindowExposed(&v));
    QCOMPARE(v.size(), v.sizeHint());
    v.resize(v.minimumSizeHint());
    QTRY_COMPARE(v.size(), v.minimumSizeHint());
    auto* texto = Hijo<QPlainTextEdit>(v, "TextoResultados");
    auto* barra = Hijo<QScrollBar>(v, "BarraResultados");
    auto* bases = Hijo<QPlainTextEdit>(v, "TextoBases");
    const int altoTexto = texto->height();
    const int altoBases = bases->height();
    const int visibles = barra->pageStep();
    Captura(v, "listados-minimo");
    v.MuestraGrafico();
    LienzoGrafico* l = v.Lienzo();
    const QSize lienzoPequeno = l->size();
    const Rectangulo vista = l->Rect();
    const QPointF pixel = l->APixel(10, 0);
    Captura(v, "grafico-minimo");

    v.resize(1366 - 16, 768 - 48);
    QTRY_COMPARE(v.size(), QSize(1366 - 16, 768 - 48));
    QVERIFY(l->width() > lienzoPequeno.width() + 100);
    QVERIFY(std::abs(l->height() - l->width() * kValorHW) <= 1);
    QCOMPARE(l->Rect(), vista);  // the same view, larger
    QVERIFY(std::abs(l->APixel(10, 0).x() - pixel.x() * l->width() / lienzoPequeno.width()) < 1);
    Captura(v, "grafico-1366");
    if (!qgetenv("VELORIN_CAPTURAS").isEmpty()) {
      for (const char* capa : {"CapaCodigo", "CapaCota", "CapaPunto", "CapaEstacion"}) {
        Hijo<QCheckBox>(v, capa)->setChecked(true);
      }
      Hijo<QAction>(v, "Mes")->trigger();
      Hijo<QAction>(v, "Mes")->trigger();
      Captura(v, "grafico-1366-capas");
    }
    Hijo<QTabWidget>(v, "Pestanas")->setCurrentIndex(0);
    QTRY_VERIFY(texto->height() > altoTexto);
    QVERIFY(bases->height() > altoBases);
    QVERIFY(barra->pageStep() > visibles);
    QCOMPARE(barra->maximum(), 40 - barra->pageStep() + 1);
    QCOMPARE(texto->toPlainText().split(QLatin1Char('\n')).size(), barra->pageStep());
    Captura(v, "listados-1366");
  }
};

}  // namespace velorin::gui

QTEST_MAIN(velorin::gui::PruebaListados)
#include "ventana_listados_test.moc"
