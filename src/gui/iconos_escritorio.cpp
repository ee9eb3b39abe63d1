// Writes the desktop icons of Velorin into a hicolor icon theme tree, made
// from the emblem the program draws: pictures of every usual size and a
// scalable SVG. Run at build time; not installed.
//
//   velorin-iconos CARPETA   writes CARPETA/hicolor/NxN/apps/velorin.png and
//                            CARPETA/hicolor/scalable/apps/velorin.svg

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgGenerator>
#include <cstdio>

#include "gui/shell/iconos.h"

namespace {

constexpr int kLados[] = {16, 22, 24, 32, 48, 64, 128, 256};

bool EscribePng(const QString& carpeta, int lado) {
  const QString ruta = QStringLiteral("%1/hicolor/%2x%2/apps").arg(carpeta).arg(lado);
  if (!QDir().mkpath(ruta)) {
    return false;
  }
  QImage imagen(lado, lado, QImage::Format_ARGB32_Premultiplied);
  imagen.fill(Qt::transparent);
  {
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(lado / 32.0, lado / 32.0);
    velorin::gui::DibujaEmblema(p);
  }
  return imagen.save(ruta + QStringLiteral("/velorin.png"), "PNG");
}

bool EscribeSvg(const QString& carpeta) {
  const QString ruta = carpeta + QStringLiteral("/hicolor/scalable/apps");
  if (!QDir().mkpath(ruta)) {
    return false;
  }
  QSvgGenerator svg;
  svg.setFileName(ruta + QStringLiteral("/velorin.svg"));
  svg.setSize(QSize(32, 32));
  svg.setViewBox(QRectF(0, 0, 32, 32));
  svg.setTitle(QStringLiteral("Velorin"));
  QPainter p;
  if (!p.begin(&svg)) {
    return false;
  }
  p.setRenderHint(QPainter::Antialiasing);
  velorin::gui::DibujaEmblema(p);
  return p.end();
}

}  // namespace

int main(int argc, char** argv) {
  // Pictures only: no window system is needed.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  if (argc != 2) {
    std::fputs("Uso: velorin-iconos CARPETA\n", stderr);
    return 2;
  }
  const QString carpeta = QString::fromLocal8Bit(argv[1]);
  for (const int lado : kLados) {
    if (!EscribePng(carpeta, lado)) {
      std::fprintf(stderr, "velorin-iconos: no se ha podido escribir el icono de %d píxeles en %s\n", lado, argv[1]);
      return 1;
    }
  }
  if (!EscribeSvg(carpeta)) {
    std::fprintf(stderr, "velorin-iconos: no se ha podido escribir el icono SVG en %s\n", argv[1]);
    return 1;
  }
  return 0;
}
