/*
 * Computes the world rectangle the plan graphic shows and how it changes: the first fit, zooms,
 * panning and the point nearest to a click. Each zoom returns a Zoom whose flag marks a size stop.
 * The first rectangle caps zooming out at four times its width.
 */
#include "core/output/grafico.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace velorin {

Rectangulo RectanguloInicial(double minX, double maxX, double minY, double maxY) {
  double dx = maxX - minX;
  double dy = maxY - minY;
  const double cx = (minX + maxX) / 2;
  const double cy = (minY + maxY) / 2;
  // A spread under 0.5 on both axes becomes a 100 by 100 square about the centre, so a single spot
  // still shows an area.
  if (dx < 0.5 && dy < 0.5) {
    dx = 100;
    dy = 100;
    minX = cx - 50;
    minY = cy - 50;
  }
  Rectangulo r;
  // The wider side decides. For example, dx 100 and dy 50 give 100 × 0.698 = 69.8 > 50, so X keeps
  // its span and Y widens to 69.8 about its centre.
  if (dx * kValorHW > dy) {
    r.xp = minX;
    r.xg = minX + dx;
    r.yp = cy - dx * kValorHW / 2;
    r.yg = cy + dx * kValorHW / 2;
  } else {
    r.yp = minY;
    r.yg = minY + dy;
    r.xp = cx - dy * kValorWH / 2;
    r.xg = cx + dy * kValorWH / 2;
  }
  // The same margin on every side, scaled by the height ratio vertically, keeps the proportions.
  const double m = r.Ancho() / 60;
  r.xp -= m;
  r.xg += m;
  r.yp -= m * kValorHW;
  r.yg += m * kValorHW;
  return r;
}

Zoom ZoomMas(const Rectangulo& a) {
  const double cx = (a.xp + a.xg) / 2;
  const double cy = (a.yp + a.yg) / 2;
  Zoom z;
  // Halving a rectangle under 2 wide would pass 1, so it snaps to exactly 1 wide about the centre.
  if (a.Ancho() / 2 < 1) {
    z.rectangulo = {cx - 0.5, cx + 0.5, cy - kValorHW / 2, cy + kValorHW / 2};
    z.limite = true;
    return z;
  }
  const double w = a.Ancho() / 4;
  const double h = a.Alto() / 4;
  z.rectangulo = {a.xp + w, a.xg - w, a.yp + h, a.yg - h};
  return z;
}

Zoom ZoomMenos(const Rectangulo& a, const Rectangulo& inicial) {
  const double w0 = inicial.Ancho();
  const double doble = 2 * a.Ancho() * 1.01;
  Zoom z{a, false};
  // Below four first widths the rectangle doubles. Above them it becomes the first rectangle grown
  // by 1.5 of its size on each side, which is exactly four widths. The added 1% makes a doubling
  // that nearly reaches the cap take the cap.
  if (doble < 4 * w0) {
    const double w = a.Ancho() / 2;
    const double h = a.Alto() / 2;
    z.rectangulo = {a.xp - w, a.xg + w, a.yp - h, a.yg + h};
  } else if (doble > 4 * w0) {
    const double h0 = inicial.Alto();
    z.rectangulo = {inicial.xp - 1.5 * w0, inicial.xg + 1.5 * w0, inicial.yp - 1.5 * h0, inicial.yg + 1.5 * h0};
    z.limite = true;
  }
  return z;
}

Zoom ZoomVentana(const Rectangulo& a, double x1, double y1, double x2, double y2) {
  Zoom z;
  const double ancho = std::fabs(x2 - x1);
  const double alto = std::fabs(y2 - y1);
  // The longer side of the box sets the size, and the other side is fitted to the proportions
  // about the box's middle, shifted by the rectangle's corner.
  if (ancho >= 1) {
    if (ancho > alto) {
      const double medio = a.yp + (y1 + y2) / 2;
      z.rectangulo = {a.xp + std::min(x1, x2), a.xp + std::max(x1, x2), medio - ancho * kValorHW / 2,
                      medio + ancho * kValorHW / 2};
    } else {
      const double medio = a.xp + (x1 + x2) / 2;
      z.rectangulo = {medio - alto * kValorWH / 2, medio + alto * kValorWH / 2, a.yp + std::min(y1, y2),
                      a.yp + std::max(y1, y2)};
    }
    return z;
  }
  const double medio = a.xp + (x1 + x2) / 2;
  const double base = a.yp + std::min(y1, y2);
  z.rectangulo = {medio - 0.5, medio + 0.5, base, base + kValorHW};
  z.limite = true;
  return z;
}

Zoom ZoomRueda(const Rectangulo& a, const Rectangulo& inicial, double x, double y, int pasos) {
  Zoom z{a, false};
  if (pasos == 0 || a.Ancho() <= 0) {
    return z;
  }
  double factor = std::pow(pasos > 0 ? 0.8 : 1.25, std::abs(pasos));
  // The factor is clamped so the width lands on exactly 1 going in, or on four first widths going
  // out.
  if (pasos > 0 && a.Ancho() * factor <= 1) {
    factor = 1 / a.Ancho();
    z.limite = true;
  } else if (pasos < 0 && a.Ancho() * factor >= 4 * inicial.Ancho()) {
    factor = 4 * inicial.Ancho() / a.Ancho();
    z.limite = true;
  }
  z.rectangulo = {x - (x - a.xp) * factor, x + (a.xg - x) * factor, y - (y - a.yp) * factor, y + (a.yg - y) * factor};
  return z;
}

Rectangulo Arrastra(const Rectangulo& a, double agarradoX, double agarradoY, double cursorX, double cursorY) {
  const double dx = agarradoX - cursorX;
  const double dy = agarradoY - cursorY;
  return {a.xp + dx, a.xg + dx, a.yp + dy, a.yg + dy};
}

int PuntoMasCercano(const std::vector<std::array<double, 2>>& puntos, double x, double y) {
  int mejor = -1;
  double distancia = 0;
  for (std::size_t i = 0; i < puntos.size(); ++i) {
    const double dx = puntos[i][0] - x;
    const double dy = puntos[i][1] - y;
    const double d = dx * dx + dy * dy;
    if (mejor < 0 || d < distancia) {
      mejor = static_cast<int>(i);
      distancia = d;
    }
  }
  return mejor;
}

}  // namespace velorin
