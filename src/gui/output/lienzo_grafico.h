#pragma once

// The drawing area of the plan graphic: the job's points, stations and lines
// drawn through a world transform (metres of the visible rectangle onto the
// widget), so the geometry does not depend on the widget's pixels. The
// drawing is kept in an image and rebuilt only when something changes.

#include <QImage>
#include <QPointF>
#include <QStaticText>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "core/output/grafico.h"
#include "core/output/lineas.h"
#include "gui/output/rotulos.h"

namespace velorin::gui {

struct PuntoDibujo {
  double x = 0;
  double y = 0;
  double z = 0;
  QString numero;  // trimmed
  QString codigo;  // 10 characters
  QString cota;    // Z in number-to-text form
};

struct EstacionDibujo {
  double x = 0;
  double y = 0;
  QString nombre;  // trimmed
};

struct LineaDibujo {
  double xa = 0, ya = 0, xb = 0, yb = 0;
  QColor color;
};

struct CapasDibujo {
  bool codigo = false;
  bool cota = false;
  bool numero = false;
  bool estacion = false;
};

class LienzoGrafico : public QWidget {
  Q_OBJECT

 public:
  explicit LienzoGrafico(QWidget* padre = nullptr);

  // The points and stations (their texts are laid out here, once) and the
  // lines, which change more often and cost nothing to replace.
  void PonPuntos(std::vector<PuntoDibujo> puntos, std::vector<EstacionDibujo> estaciones);
  void PonLineas(std::vector<LineaDibujo> lineas);
  void PonRectangulo(const Rectangulo& r);
  const Rectangulo& Rect() const { return rect_; }
  void PonCapas(const CapasDibujo& capas);
  void PonFondoBlanco(bool blanco);
  bool FondoBlanco() const { return fondoBlanco_; }

  // A rubber line from a point of the job to the mouse, or a rubber
  // rectangle from a corner; nullopt clears it.
  void PonGomaLinea(std::optional<QPointF> desde, QColor color);
  void PonGomaRectangulo(std::optional<QPointF> esquina);

  // Widget position <-> job coordinates.
  QPointF AMundo(QPointF pixel) const;
  QPointF APixel(double x, double y) const;

  // Rebuilds the drawing now (the image the widget shows); returns the
  // milliseconds it took.
  double Redibuja();
  // How many images were built (for tests: moving the mouse builds none).
  int ImagenesHechas() const { return imagenesHechas_; }

  // The drawing's proportions, 8415 by 5875, at a size that leaves the
  // listing window room on a 768-high screen.
  QSize sizeHint() const override { return {720, 503}; }
  QSize minimumSizeHint() const override { return {421, 294}; }

  // Colours of the drawing, as red + 256 green + 65 536 blue.
  static QColor Color(int valor);

 signals:
  void Movido(QPointF mundo);
  void Pulsado(QPointF mundo, Qt::MouseButton boton);
  void Soltado(QPointF mundo, Qt::MouseButton boton);
  // The wheel turned by `pasos` notches (positive away from the user) with
  // the cursor on `mundo`.
  void Rueda(QPointF mundo, int pasos);

 protected:
  void paintEvent(QPaintEvent* evento) override;
  void resizeEvent(QResizeEvent* evento) override;
  void mouseMoveEvent(QMouseEvent* evento) override;
  void mousePressEvent(QMouseEvent* evento) override;
  void mouseReleaseEvent(QMouseEvent* evento) override;
  void wheelEvent(QWheelEvent* evento) override;

 private:
  void PreparaTextos();
  void DibujaCapa(const CapaRotulos& capa, QRgb color, QPointF desplazamiento);

  std::vector<PuntoDibujo> puntos_;
  Rotulos rotulos_;
  CapaRotulos numeros_;
  CapaRotulos codigos_;
  CapaRotulos cotas_;
  std::vector<QStaticText> nombres_;  // of the stations
  std::vector<EstacionDibujo> estaciones_;
  std::vector<LineaDibujo> lineas_;
  Rectangulo rect_;
  CapasDibujo capas_;
  bool fondoBlanco_ = true;
  QImage imagen_;
  bool sucia_ = true;
  std::optional<QPointF> gomaDesde_;
  QColor gomaColor_;
  std::optional<QPointF> gomaEsquina_;
  QPointF raton_;
  int restoRueda_ = 0;  // eighths of a degree not yet a whole notch
  int imagenesHechas_ = 0;
};

// Holds the drawing area at the drawing's proportions (height / width =
// kValorHW), as large as its own size allows, centred.
class MarcoGrafico : public QWidget {
 public:
  MarcoGrafico(LienzoGrafico* lienzo, QWidget* padre);
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* evento) override;

 private:
  LienzoGrafico* lienzo_;
};

}  // namespace velorin::gui
