#pragma once

// The arithmetic of the plan graphic: the visible rectangle of the job in
// metres, its zooms, and finding the point nearest to a click. The drawing
// area keeps the proportions 8415 wide by 5875 high, whatever its pixels.

#include <array>
#include <vector>

namespace velorin {

inline constexpr double kValorHW = 5875.0 / 8415.0;  // height / width
inline constexpr double kValorWH = 8415.0 / 5875.0;  // width / height

struct Rectangulo {
  double xp = 0;  // left
  double xg = 0;  // right
  double yp = 0;  // bottom
  double yg = 0;  // top
  double Ancho() const { return xg - xp; }
  double Alto() const { return yg - yp; }
  bool Contiene(double x, double y) const { return x > xp && x < xg && y > yp && y < yg; }
  friend bool operator==(const Rectangulo&, const Rectangulo&) = default;
};

// The first rectangle of a job whose points span [minX, maxX] x [minY, maxY]:
// at least 100 x 100 for a job that is a single spot, fitted to the drawing's
// proportions, with a margin of a sixtieth of its width.
Rectangulo RectanguloInicial(double minX, double maxX, double minY, double maxY);

struct Zoom {
  Rectangulo rectangulo;
  bool limite = false;  // Zoom +: 1 wide; Zoom --: four times the first; window: a click
};

// Halves the rectangle about its centre, down to 1 unit wide.
Zoom ZoomMas(const Rectangulo& actual);
// Doubles it about its centre, up to four times the first rectangle's width.
// An exact tie changes nothing.
Zoom ZoomMenos(const Rectangulo& actual, const Rectangulo& inicial);
// The box dragged from (x1, y1) to (x2, y2), in drawing coordinates (metres
// from the rectangle's bottom-left corner), fitted to the proportions; a
// click (less than 1 wide) gives a rectangle 1 wide standing on the click.
Zoom ZoomVentana(const Rectangulo& actual, double x1, double y1, double x2, double y2);

// The mouse wheel: `pasos` notches (positive zooms in, each notch to 0.8 of
// the size; negative zooms out, each to 1.25) about the world point (x, y),
// which stays where it is on the screen. Zooming in stops at 1 unit wide and
// zooming out at four times the first rectangle's width, as Zoom + and
// Zoom -- do; `limite` says the stop was reached.
Zoom ZoomRueda(const Rectangulo& actual, const Rectangulo& inicial, double x, double y, int pasos);

// Panning: the rectangle moved so that the world point grabbed, (agarradoX,
// agarradoY), comes under the cursor, which now shows (cursorX, cursorY).
Rectangulo Arrastra(const Rectangulo& actual, double agarradoX, double agarradoY, double cursorX, double cursorY);

// The index of the point nearest to (x, y); the first wins a tie; -1 when
// there is none.
int PuntoMasCercano(const std::vector<std::array<double, 2>>& puntos, double x, double y);

}  // namespace velorin
