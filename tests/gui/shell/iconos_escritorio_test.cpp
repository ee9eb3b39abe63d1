#include <QImage>
#include <QSvgRenderer>
#include <QtTest>

// The desktop icons made at build time from the emblem: every picture has its
// size and is not blank, and the SVG is valid and 32 units square.
class PruebaIconosEscritorio : public QObject {
  Q_OBJECT

 private slots:
  void PngDeCadaTamano_data() {
    QTest::addColumn<int>("lado");
    for (const int lado : {16, 22, 24, 32, 48, 64, 128, 256}) {
      QTest::newRow(qPrintable(QString::number(lado))) << lado;
    }
  }
  void PngDeCadaTamano() {
    QFETCH(int, lado);
    const QImage imagen(QStringLiteral(VELORIN_ICONOS_DIR "/hicolor/%1x%1/apps/velorin.png").arg(lado));
    QVERIFY(!imagen.isNull());
    QCOMPARE(imagen.size(), QSize(lado, lado));
    QVERIFY(imagen.hasAlphaChannel());
    int pintados = 0;
    for (int y = 0; y < lado; ++y) {
      for (int x = 0; x < lado; ++x) {
        pintados += qAlpha(imagen.pixel(x, y)) > 0 ? 1 : 0;
      }
    }
    QVERIFY(pintados > lado);                 // the emblem is there
    QVERIFY(pintados < lado * lado * 3 / 4);  // on a transparent ground
  }

  void SvgValido() {
    QSvgRenderer svg(QStringLiteral(VELORIN_ICONOS_DIR "/hicolor/scalable/apps/velorin.svg"));
    QVERIFY(svg.isValid());
    QCOMPARE(svg.viewBoxF(), QRectF(0, 0, 32, 32));
  }
};

QTEST_MAIN(PruebaIconosEscritorio)
#include "iconos_escritorio_test.moc"
