/*
 * Draws every toolbar icon, the emblem and the instrument-family pictures with QPainter in a
 * 32-unit square, so no image files are involved. Small helpers (sheet, arrow, station, computer,
 * pencil) are combined inside lambdas kept in a static map keyed by the toolbar image key. Pinta
 * turns any such drawing into a transparent square pixmap of the asked size by scaling the
 * painter. IconoBarra renders one map entry at several sizes into a QIcon, and Emblema and
 * ImagenFamilia hand their own drawings to the same Pinta. Most helpers leave the painter's pen
 * and brush as they set them, so code drawing after one sets its own; only Lapiz restores the
 * painter.
 */
#include "gui/shell/iconos.h"

#include <QPainter>
#include <QPainterPath>
#include <functional>
#include <map>

namespace velorin::gui {
namespace {

// One palette for every icon, so the toolbar reads as one set.
const QColor kTinta(0x2f, 0x3e, 0x4e);   // outlines
const QColor kPapel(0xfb, 0xfb, 0xf7);   // sheets and screens
const QColor kAcento(0xd9, 0x6c, 0x1e);  // arrows and highlights
const QColor kVerde(0x2e, 0x7d, 0x5b);   // survey marks
const QColor kAzul(0x3b, 0x6e, 0xa8);    // instruments and devices
// Light fill, used for a sheet's folded corner and the printer body.
const QColor kGrisClaro(0xc9, 0xd1, 0xd9);

using Dibujo = std::function<void(QPainter&)>;

// Width is in drawing units and scales with the icon: a 1.6 stroke is 0.8 px at 16 px and 3.2 px
// at 64 px. Round caps and joins keep line ends and corners soft at every size.
QPen Trazo(const QColor& color, qreal ancho = 1.6) {
  return QPen(color, ancho, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A sheet of paper with a folded corner, the base of the file icons.
void Hoja(QPainter& p, const QRectF& r) {
  // The fold is cut the same length along the top and down the right edge, so the corner is a 45°
  // triangle; for a sheet 20 wide it is 6 units.
  const qreal pliegue = r.width() * 0.3;
  QPainterPath hoja;
  hoja.moveTo(r.topLeft());
  hoja.lineTo(r.right() - pliegue, r.top());
  hoja.lineTo(r.right(), r.top() + pliegue);
  hoja.lineTo(r.bottomRight());
  hoja.lineTo(r.bottomLeft());
  hoja.closeSubpath();
  p.setPen(Trazo(kTinta));
  p.setBrush(kPapel);
  p.drawPath(hoja);
  // The grey corner is drawn over the sheet after it, still with the outline pen set above.
  p.setBrush(kGrisClaro);
  QPainterPath esquina;
  esquina.moveTo(r.right() - pliegue, r.top());
  esquina.lineTo(r.right() - pliegue, r.top() + pliegue);
  esquina.lineTo(r.right(), r.top() + pliegue);
  esquina.closeSubpath();
  p.drawPath(esquina);
}

// u is the unit direction of the shaft and n its perpendicular, so the head's tip sits 3 units
// past `hasta` and its two back corners 5 units behind it, 5.5 to either side.
void Flecha(QPainter& p, QPointF desde, QPointF hasta) {
  p.setPen(Trazo(kAcento, 3.0));
  p.drawLine(desde, hasta);
  const QPointF d = hasta - desde;
  const qreal largo = std::hypot(d.x(), d.y());
  const QPointF u = d / largo;
  const QPointF n(-u.y(), u.x());
  QPolygonF punta;
  punta << hasta + u * 3.0 << hasta - u * 5.0 + n * 5.5 << hasta - u * 5.0 - n * 5.5;
  // The head is outlined thinly in the same colour and filled, after the 3-unit shaft.
  p.setPen(Trazo(kAcento, 1.0));
  p.setBrush(kAcento);
  p.drawPolygon(punta);
}

// A total station on a tripod, in the left part of the icon.
void Estacion(QPainter& p, QPointF base, qreal escala) {
  p.setPen(Trazo(kTinta, 1.4));
  // `base` is the ground point under the tripod. The head is 12·escala above it, the outer legs
  // land 6·escala to each side, and the body reaches 9·escala above the head. With escala 1.25, as
  // in the emblem, the head is 15 units above the base.
  const QPointF cabeza = base + QPointF(0, -12 * escala);
  p.drawLine(cabeza, base + QPointF(-6 * escala, 0));
  p.drawLine(cabeza, base);
  p.drawLine(cabeza, base + QPointF(6 * escala, 0));
  p.setBrush(kAzul);
  p.drawRoundedRect(QRectF(cabeza.x() - 4.5 * escala, cabeza.y() - 9 * escala, 9 * escala, 8 * escala), 1.5, 1.5);
  p.setBrush(kPapel);
  p.drawEllipse(QPointF(cabeza.x(), cabeza.y() - 5 * escala), 2 * escala, 2 * escala);
}

// The stand hangs below r: a 4×3 neck centred on it, then a 12-wide foot 3 units lower, so the
// drawing reaches 4.5 units below r's bottom.
void Ordenador(QPainter& p, const QRectF& r) {
  p.setPen(Trazo(kTinta));
  p.setBrush(kPapel);
  p.drawRoundedRect(r, 1.5, 1.5);
  p.setBrush(kTinta);
  p.drawRect(QRectF(r.center().x() - 2, r.bottom(), 4, 3));
  p.drawRect(QRectF(r.center().x() - 6, r.bottom() + 3, 12, 1.5));
}

// The painter is moved to `punta` and turned −45°, so the cone (x 0 to 4) and the orange body (x 4
// to 17) run up and to the right and the point faces down-left. save/restore gives the caller back
// its transform, pen and brush.
void Lapiz(QPainter& p, QPointF punta) {
  p.save();
  p.translate(punta);
  p.rotate(-45);
  p.setPen(Trazo(kTinta, 1.2));
  p.setBrush(kAcento);
  p.drawRect(QRectF(4, -2.5, 13, 5));
  p.setBrush(kPapel);
  QPolygonF cono;
  cono << QPointF(0, 0) << QPointF(4, -2.5) << QPointF(4, 2.5);
  p.drawPolygon(cono);
  p.restore();
}

// Built once on the first call and shared after that. The keys are the `imagen` strings of the
// toolbar table, and each lambda draws in the 32-unit square with its origin at the top left.
const std::map<QString, Dibujo>& Dibujos() {
  static const std::map<QString, Dibujo> dibujos = {
      {QStringLiteral("volcar"),
       [](QPainter& p) {
         // Station on the left, computer on the right, and an arrow from above the station toward
         // the computer.
         Estacion(p, {8, 30}, 1.0);
         Ordenador(p, QRectF(17, 14, 13, 10));
         Flecha(p, {9, 5}, {22, 10});
       }},
      {QStringLiteral("envio"),
       [](QPainter& p) {
         // The mirror of "volcar": computer on the left, station on the right, and the arrow
         // rising toward the station.
         Ordenador(p, QRectF(2, 14, 13, 10));
         Estacion(p, {24, 30}, 1.0);
         Flecha(p, {9, 10}, {21, 4});
       }},
      {QStringLiteral("puntos"),
       [](QPainter& p) {
         Hoja(p, QRectF(6, 3, 20, 26));
         p.setPen(Trazo(kTinta, 1.0));
         // Four rows 4.5 units apart (y 11, 15.5, 20, 24.5), each with a green dot at x 10 in
         // front of it.
         for (int i = 0; i < 4; ++i) {
           p.drawLine(QPointF(13, 11 + 4.5 * i), QPointF(22, 11 + 4.5 * i));
         }
         // With no pen the dots are fill only.
         p.setPen(Qt::NoPen);
         p.setBrush(kVerde);
         for (int i = 0; i < 4; ++i) {
           p.drawEllipse(QPointF(10, 11 + 4.5 * i), 1.6, 1.6);
         }
       }},
      {QStringLiteral("bases"),
       [](QPainter& p) {
         QPolygonF triangulo;
         triangulo << QPointF(16, 3) << QPointF(29, 27) << QPointF(3, 27);
         p.setPen(Trazo(kTinta, 1.8));
         p.setBrush(kVerde);
         p.drawPolygon(triangulo);
         p.setBrush(kPapel);
         p.drawEllipse(QPointF(16, 19), 3.5, 3.5);
         p.setBrush(kTinta);
         p.drawEllipse(QPointF(16, 19), 1.0, 1.0);
       }},
      {QStringLiteral("guardar"),
       [](QPainter& p) {
         p.setPen(Trazo(kTinta));
         p.setBrush(kAzul);
         QPainterPath disco;
         disco.moveTo(4, 4);
         disco.lineTo(24, 4);
         disco.lineTo(28, 8);
         disco.lineTo(28, 28);
         disco.lineTo(4, 28);
         disco.closeSubpath();
         p.drawPath(disco);
         p.setBrush(kPapel);
         p.drawRect(QRectF(9, 4, 13, 8));
         p.drawRect(QRectF(8, 17, 16, 11));
         p.setBrush(kTinta);
         p.drawRect(QRectF(17, 6, 3, 4));
       }},
      {QStringLiteral("libreria"),
       [](QPainter& p) {
         p.setPen(Trazo(kTinta));
         const QColor tapas[] = {kVerde, kAzul, kAcento};
         for (int i = 0; i < 3; ++i) {
           p.setBrush(tapas[i]);
           // Books sit 8 units apart. The middle one starts 2 units lower and is 2 shorter, so all
           // three bottoms meet at y 28, just above the shelf line at 28.5.
           p.drawRoundedRect(QRectF(4 + 8 * i, 5 + (i == 1 ? 2 : 0), 7, 23 - (i == 1 ? 2 : 0)), 1, 1);
           p.setPen(Trazo(kPapel, 1.2));
           p.drawLine(QPointF(6 + 8 * i, 10), QPointF(9 + 8 * i, 10));
           // The outline pen is set back after each spine band, because the next book and the
           // shelf use it.
           p.setPen(Trazo(kTinta));
         }
         p.drawLine(QPointF(2, 28.5), QPointF(30, 28.5));
       }},
      {QStringLiteral("procesar"),
       [](QPainter& p) {
         // A gear: teeth around a wheel.
         p.setPen(Trazo(kTinta, 1.2));
         p.setBrush(kAzul);
         // Moving the origin to the centre lets one rectangle, 8 to 14 units above it, serve for
         // every tooth. Turning 45° after each tooth takes eight teeth once around. The wheel of
         // radius 10, drawn after restore, covers the teeth's inner ends.
         p.save();
         p.translate(16, 16);
         for (int i = 0; i < 8; ++i) {
           p.drawRect(QRectF(-2.5, -14, 5, 6));
           p.rotate(45);
         }
         p.restore();
         p.drawEllipse(QPointF(16, 16), 10, 10);
         p.setBrush(kPapel);
         p.drawEllipse(QPointF(16, 16), 4, 4);
       }},
      {QStringLiteral("editpunt"),
       [](QPainter& p) {
         p.setPen(Trazo(kTinta, 1.4));
         p.drawLine(QPointF(4, 12), QPointF(18, 12));
         p.drawLine(QPointF(11, 5), QPointF(11, 19));
         p.setBrush(kVerde);
         p.drawEllipse(QPointF(11, 12), 3, 3);
         // The pencil's point lands at the bottom of the icon, below and to the right of the
         // cross.
         Lapiz(p, {16, 29});
       }},
      {QStringLiteral("editest"),
       [](QPainter& p) {
         // A slightly larger station, scaled 1.15, leaves room for the pencil at its right.
         Estacion(p, {11, 27}, 1.15);
         Lapiz(p, {18, 29});
       }},
      {QStringLiteral("listado"),
       [](QPainter& p) {
         Hoja(p, QRectF(6, 3, 20, 26));
         p.setPen(Trazo(kTinta, 1.0));
         for (int i = 0; i < 5; ++i) {
           // Five rows 4 units apart, alternately 12 and 9 units long (even rows end at x 22, odd
           // ones at 19).
           p.drawLine(QPointF(10, 9 + 4 * i), QPointF(i % 2 == 0 ? 22 : 19, 9 + 4 * i));
         }
       }},
      {QStringLiteral("imprimir"),
       [](QPainter& p) {
         p.setPen(Trazo(kTinta));
         p.setBrush(kPapel);
         // The order sets the overlap: the top sheet comes first so the body hides its lower edge,
         // and the printed sheet comes after the body so it lies in front of it.
         p.drawRect(QRectF(9, 3, 14, 10));
         p.setBrush(kGrisClaro);
         p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
         p.setBrush(kPapel);
         p.drawRect(QRectF(9, 19, 14, 10));
         p.setPen(Trazo(kTinta, 1.0));
         p.drawLine(QPointF(12, 23), QPointF(20, 23));
         p.drawLine(QPointF(12, 26), QPointF(18, 26));
         p.setPen(Qt::NoPen);
         p.setBrush(kVerde);
         p.drawEllipse(QPointF(25, 16), 1.5, 1.5);
       }},
      {QStringLiteral("dxf"),
       [](QPainter& p) {
         Hoja(p, QRectF(4, 3, 24, 26));
         p.setPen(Trazo(kAzul, 1.6));
         QPolygonF traza;
         traza << QPointF(8, 24) << QPointF(13, 15) << QPointF(18, 19) << QPointF(24, 9);
         p.drawPolyline(traza);
         p.setPen(Qt::NoPen);
         p.setBrush(kAcento);
         // Each vertex of the same polyline gets an accent dot.
         for (const QPointF& v : traza) {
           p.drawEllipse(v, 1.8, 1.8);
         }
       }},
  };
  return dibujos;
}

// One 32-unit drawing gives any size: scaling by lado/32 maps 0–32 onto the pixmap, so 48 px gives
// a factor of 1.5. The pixmap is filled transparent before drawing because a new QPixmap's
// contents are undefined.
QPixmap Pinta(const Dibujo& dibujo, int lado) {
  QPixmap pixmap(lado, lado);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(lado / 32.0, lado / 32.0);
  dibujo(p);
  return pixmap;
}

}  // namespace

// An unknown key returns a null QIcon. Otherwise the same drawing is rendered at 16, 24, 32, 48
// and 64 px and added as separate pixmaps, so Qt can take the size nearest to what each widget
// asks for.
QIcon IconoBarra(const QString& imagen) {
  const auto it = Dibujos().find(imagen);
  if (it == Dibujos().end()) {
    return {};
  }
  QIcon icono;
  for (int lado : {16, 24, 32, 48, 64}) {
    icono.addPixmap(Pinta(it->second, lado));
  }
  return icono;
}

// Sets no transform of its own, so it relies on the caller's painter mapping 32 units: Emblema
// gets that from Pinta. The ground, the sight line and the prism pole go first, and the station is
// drawn last so it lies on top.
void DibujaEmblema(QPainter& p) {
  // Ground, the prism pole far right, and the instrument sighting it.
  p.setPen(Trazo(kTinta, 0.6));
  p.drawLine(QPointF(1, 29), QPointF(31, 29));
  p.setPen(Trazo(kAcento, 0.5));
  p.drawLine(QPointF(14, 13.5), QPointF(26, 8.5));
  p.setPen(Trazo(kTinta, 0.7));
  p.drawLine(QPointF(27, 8), QPointF(27, 29));
  p.setBrush(kAcento);
  p.drawEllipse(QPointF(27, 8), 1.6, 1.6);
  Estacion(p, {10, 29}, 1.25);
}

// The free function is passed directly as the Dibujo.
QPixmap Emblema(int lado) { return Pinta(DibujaEmblema, lado); }

QPixmap ImagenFamilia(int familia, int lado) {
  // One drawing, the body in the family's colour and its initial on the side.
  static const QColor kCuerpos[4] = {QColor(0x3b, 0x6e, 0xa8), QColor(0xd9, 0x6c, 0x1e), QColor(0x2e, 0x7d, 0x5b),
                                     QColor(0xc9, 0xa2, 0x27)};
  static const char* const kIniciales[4] = {"T", "G", "E", "N"};
  // Any index outside 0–3 falls back to 0, so both tables are read in range; familia 7 gives the
  // first colour and "T".
  const int f = familia < 0 || familia > 3 ? 0 : familia;
  return Pinta(
      [f](QPainter& p) {
        p.setPen(Trazo(kTinta, 0.9));
        // Tripod.
        p.drawLine(QPointF(16, 19), QPointF(8, 31));
        p.drawLine(QPointF(16, 19), QPointF(16, 31));
        p.drawLine(QPointF(16, 19), QPointF(24, 31));
        // Standards and telescope.
        p.setBrush(kCuerpos[f]);
        p.drawRoundedRect(QRectF(9, 5, 14, 14), 2, 2);
        p.setBrush(kPapel);
        p.drawEllipse(QPointF(16, 11), 3.2, 3.2);
        p.setBrush(kTinta);
        p.drawRect(QRectF(11, 16, 10, 1.5));
        // The pixel size is in drawing units and scales with the painter. The initial is centred
        // in a 5×6 box at the body's top right (x 18.5–23.5 on a body spanning 9–23).
        QFont letra;
        letra.setPixelSize(6);
        letra.setBold(true);
        p.setFont(letra);
        p.setPen(kPapel);
        p.drawText(QRectF(18.5, 5, 5, 6), Qt::AlignCenter, QString::fromLatin1(kIniciales[f]));
      },
      lado);
}

}  // namespace velorin::gui
