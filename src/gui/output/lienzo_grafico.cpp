/*
 * Draws the plan into a cached QImage. Every setter stores its data, marks the image dirty and
 * asks for a repaint. paintEvent rebuilds the image only when it is dirty, then paints the rubber
 * line or rectangle over it from the last mouse position, so following the mouse never rebuilds
 * the drawing. Redibuja draws lines, stations and crosses with QPainter, then has Rotulos blend
 * the label layers straight into the image's pixels. Mouse and wheel events are converted to job
 * coordinates and sent out as signals. MarcoGrafico keeps the canvas at the drawing's proportions,
 * centred in its own area.
 */
#include "gui/output/lienzo_grafico.h"

#include <QElapsedTimer>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <cmath>

namespace velorin::gui {
namespace {

constexpr int kTextoNegro = 0;
constexpr int kTextoBlanco = 16777215;
constexpr int kCruzBlanco = 16711680;  // blue on white
constexpr int kCruzNegro = 65535;      // yellow on black
constexpr int kCodigo = 65280;
constexpr int kCota = 255;
constexpr int kEstacion = 255;
constexpr int kGoma = 192;

}  // namespace

// The low byte is red, the next is green and the third is blue. For example, 258 gives red 2,
// green 1, blue 0.
QColor LienzoGrafico::Color(int valor) { return QColor(valor & 0xFF, (valor >> 8) & 0xFF, (valor >> 16) & 0xFF); }

LienzoGrafico::LienzoGrafico(QWidget* padre) : QWidget(padre) {
  setObjectName(QStringLiteral("Lienzo"));
  setMouseTracking(true);
  setAttribute(Qt::WA_OpaquePaintEvent);
  setCursor(Qt::CrossCursor);
}

void LienzoGrafico::PonPuntos(std::vector<PuntoDibujo> puntos, std::vector<EstacionDibujo> estaciones) {
  puntos_ = std::move(puntos);
  estaciones_ = std::move(estaciones);
  // Labels are laid out here, once per change of points, not on every rebuild.
  PreparaTextos();
  sucia_ = true;
  update();
}

void LienzoGrafico::PonLineas(std::vector<LineaDibujo> lineas) {
  lineas_ = std::move(lineas);
  sucia_ = true;
  update();
}

void LienzoGrafico::PreparaTextos() {
  QFont letra = font();
  letra.setPointSize(7);
  rotulos_.Reinicia(letra);
  // The layers are emptied after rotulos_ is reset, because all three hold glyph indices into the
  // one table that Reinicia clears.
  numeros_ = {};
  codigos_ = {};
  cotas_ = {};
  for (const PuntoDibujo& p : puntos_) {
    rotulos_.Anade(p.numero, numeros_);
    rotulos_.Anade(p.codigo, codigos_);
    rotulos_.Anade(p.cota, cotas_);
  }
  nombres_.clear();
  for (const EstacionDibujo& e : estaciones_) {
    QStaticText s(e.nombre);
    s.setTextFormat(Qt::PlainText);
    s.prepare(QTransform(), letra);
    // nombres_[i] belongs to estaciones_[i], since both follow the same order; Redibuja relies on
    // this.
    nombres_.push_back(s);
  }
}

void LienzoGrafico::PonRectangulo(const Rectangulo& r) {
  rect_ = r;
  sucia_ = true;
  update();
}

void LienzoGrafico::PonCapas(const CapasDibujo& capas) {
  capas_ = capas;
  sucia_ = true;
  update();
}

void LienzoGrafico::PonFondoBlanco(bool blanco) {
  fondoBlanco_ = blanco;
  sucia_ = true;
  update();
}

void LienzoGrafico::PonGomaLinea(std::optional<QPointF> desde, QColor color) {
  gomaDesde_ = desde;
  gomaColor_ = color;
  // Only update, not sucia_: the rubber shapes are painted over the cached image in paintEvent.
  update();
}

void LienzoGrafico::PonGomaRectangulo(std::optional<QPointF> esquina) {
  gomaEsquina_ = esquina;
  update();
}

QPointF LienzoGrafico::AMundo(QPointF p) const {
  if (width() <= 0 || height() <= 0) {
    // Avoids dividing by a zero widget size by answering the rectangle's origin.
    return {rect_.xp, rect_.yp};
  }
  // Pixel Y grows downward and world Y grows upward, hence height() - y. For example, with height
  // 500, yp 100 and Alto 50, pixel y 500 maps to 100 and pixel y 0 maps to 150.
  return {rect_.xp + p.x() / width() * rect_.Ancho(), rect_.yp + (height() - p.y()) / height() * rect_.Alto()};
}

QPointF LienzoGrafico::APixel(double x, double y) const {
  // The inverse of AMundo, with the same Y flip. It divides by the rectangle's size, so it expects
  // a non-empty rectangle.
  return {(x - rect_.xp) / rect_.Ancho() * width(), height() - (y - rect_.yp) / rect_.Alto() * height()};
}

double LienzoGrafico::Redibuja() {
  QElapsedTimer reloj;
  reloj.start();
  const qreal escala = devicePixelRatioF();
  const QSize tamano = size() * escala;
  if (imagen_.size() != tamano) {
    imagen_ = QImage(tamano, QImage::Format_RGB32);
    // The image is sized in device pixels but tagged with the ratio, so painting on it still uses
    // logical widget coordinates.
    imagen_.setDevicePixelRatio(escala);
  }
  imagen_.fill(fondoBlanco_ ? Qt::white : Qt::black);
  // Cleared before the early return, so an empty view is not rebuilt on every paint.
  sucia_ = false;
  ++imagenesHechas_;
  if (rect_.Ancho() <= 0 || rect_.Alto() <= 0 || width() <= 0) {
    return static_cast<double>(reloj.nsecsElapsed()) / 1e6;
  }
  QPainter p(&imagen_);
  // Antialiasing is switched off from 5000 points up, to bound the cost of a rebuild.
  p.setRenderHint(QPainter::Antialiasing, puntos_.size() < 5000);
  // Metres to pixels: a uniform world transform, Y up.
  const double sx = width() / rect_.Ancho();
  const double sy = height() / rect_.Alto();
  const auto px = [&](double x, double y) { return QPointF((x - rect_.xp) * sx, height() - (y - rect_.yp) * sy); };
  // Ancho/180 times sx reduces to width()/180, so symbols keep their pixel size at any zoom. For
  // example, a 720-pixel-wide widget gives r = 4.
  const double r = rect_.Ancho() / 180 * sx;  // the symbol unit, in pixels

  for (const LineaDibujo& l : lineas_) {
    p.setPen(QPen(l.color, 1.5));
    p.drawLine(px(l.xa, l.ya), px(l.xb, l.yb));
  }

  QFont letra = font();
  letra.setPointSize(7);
  p.setFont(letra);
  const QColor texto = Color(fondoBlanco_ ? kTextoNegro : kTextoBlanco);

  for (std::size_t i = 0; i < estaciones_.size(); ++i) {
    const EstacionDibujo& e = estaciones_[i];
    if (!rect_.Contiene(e.x, e.y)) {
      continue;
    }
    const QPointF c = px(e.x, e.y);
    p.setPen(QPen(Color(kEstacion), 1));
    p.setBrush(Color(kEstacion));
    p.drawEllipse(c, r, r);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // The black centre stays at least 1 pixel wide, even when r is small.
    p.drawEllipse(c, std::max(1.0, r / 5), std::max(1.0, r / 5));
    if (capas_.estacion) {
      p.setPen(texto);
      p.drawStaticText(QPointF(c.x() + r / 2, c.y() + r / 2), nombres_[i]);
    }
  }
  p.setBrush(Qt::NoBrush);

  // Crosses first, in one pen, then the texts of each layer.
  std::vector<QLineF> cruces;
  // Two segments per point: a horizontal one and a vertical one, each 2r long.
  cruces.reserve(puntos_.size() * 2);
  for (const PuntoDibujo& pt : puntos_) {
    if (!rect_.Contiene(pt.x, pt.y)) {
      continue;
    }
    const QPointF c = px(pt.x, pt.y);
    cruces.emplace_back(c.x() - r, c.y(), c.x() + r, c.y());
    cruces.emplace_back(c.x(), c.y() - r, c.x(), c.y() + r);
  }
  p.setPen(QPen(Color(fondoBlanco_ ? kCruzBlanco : kCruzNegro), 1));
  p.drawLines(cruces.data(), static_cast<int>(cruces.size()));

  // The label layers write straight into imagen_'s pixel memory, so the painter must be finished
  // with the image first.
  p.end();

  // Text stands with its top-left corner at the anchor. Every label of the
  // view is drawn, however close to another.
  if (capas_.codigo) {
    // In pixels Y grows downward, so codes sit 3r below the cross, heights 3r above it, and
    // numbers r/2 to its right.
    DibujaCapa(codigos_, Color(kCodigo).rgb(), QPointF(0, 3 * r));
  }
  if (capas_.numero) {
    DibujaCapa(numeros_, texto.rgb(), QPointF(r / 2, 0));
  }
  if (capas_.cota) {
    DibujaCapa(cotas_, Color(kCota).rgb(), QPointF(0, -3 * r));
  }
  return static_cast<double>(reloj.nsecsElapsed()) / 1e6;
}

// The labels of the points inside the view.
void LienzoGrafico::DibujaCapa(const CapaRotulos& capa, QRgb color, QPointF desplazamiento) {
  // Index i picks the point's label in each layer, since PreparaTextos added exactly one label per
  // point, in this order.
  for (std::size_t i = 0; i < puntos_.size(); ++i) {
    const PuntoDibujo& pt = puntos_[i];
    if (rect_.Contiene(pt.x, pt.y)) {
      rotulos_.Dibuja(imagen_, capa, i, APixel(pt.x, pt.y) + desplazamiento, color);
    }
  }
}

void LienzoGrafico::paintEvent(QPaintEvent*) {
  if (sucia_) {
    // Only a dirty image is rebuilt; repaints caused by the mouse reuse the cached one.
    Redibuja();
  }
  QPainter p(this);
  p.drawImage(0, 0, imagen_);
  if (gomaDesde_) {
    p.setPen(QPen(gomaColor_, 1.5));
    p.drawLine(APixel(gomaDesde_->x(), gomaDesde_->y()), raton_);
  }
  if (gomaEsquina_) {
    p.setPen(QPen(Color(kGoma), 1, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    // normalized() keeps the rectangle valid when the mouse is above or to the left of the fixed
    // corner.
    p.drawRect(QRectF(APixel(gomaEsquina_->x(), gomaEsquina_->y()), raton_).normalized());
  }
}

// Only marks the image dirty; the repaint that follows a resize rebuilds it at the new size.
void LienzoGrafico::resizeEvent(QResizeEvent*) { sucia_ = true; }

void LienzoGrafico::mouseMoveEvent(QMouseEvent* evento) {
  raton_ = evento->position();
  // Repaints only when a rubber shape has to follow the cursor.
  if (gomaDesde_ || gomaEsquina_) {
    update();
  }
  emit Movido(AMundo(raton_));
}

void LienzoGrafico::mousePressEvent(QMouseEvent* evento) {
  raton_ = evento->position();
  emit Pulsado(AMundo(raton_), evento->button());
}

void LienzoGrafico::mouseReleaseEvent(QMouseEvent* evento) {
  raton_ = evento->position();
  emit Soltado(AMundo(raton_), evento->button());
}

void LienzoGrafico::wheelEvent(QWheelEvent* evento) {
  restoRueda_ += evento->angleDelta().y();
  const int pasos = restoRueda_ / 120;
  // Keeps the part of angleDelta that is not yet a whole 120-unit notch. For example, deltas of
  // 40, 50 and 40 give 130: one step, with 10 kept. Division truncates toward zero, so -130 gives
  // -1 with -10 kept.
  restoRueda_ -= pasos * 120;
  if (pasos != 0) {
    emit Rueda(AMundo(evento->position()), pasos);
  }
  // Accepted, so the wheel event does not reach the parent widget.
  evento->accept();
}

MarcoGrafico::MarcoGrafico(LienzoGrafico* lienzo, QWidget* padre) : QWidget(padre), lienzo_(lienzo) {
  // The canvas is not in a layout; resizeEvent places it by hand.
  lienzo_->setParent(this);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize MarcoGrafico::sizeHint() const { return lienzo_->sizeHint(); }
QSize MarcoGrafico::minimumSizeHint() const { return lienzo_->minimumSizeHint(); }

void MarcoGrafico::resizeEvent(QResizeEvent*) {
  int ancho = width();
  int alto = static_cast<int>(std::lround(ancho * kValorHW));
  if (alto > height()) {
    alto = height();
    // The canvas first fills the width; if that would make it taller than the frame, it fills the
    // height and takes its width from the proportions.
    ancho = static_cast<int>(std::lround(alto * kValorWH));
  }
  // Any space left over is split evenly on both sides, which centres the canvas.
  lienzo_->setGeometry((width() - ancho) / 2, (height() - alto) / 2, ancho, alto);
}

}  // namespace velorin::gui
