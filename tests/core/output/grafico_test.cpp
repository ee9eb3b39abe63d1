#include "core/output/grafico.h"

#include <gtest/gtest.h>

#include "core/output/listados.h"

namespace velorin {
namespace {

TEST(Listados, LineasDeLasTresVistas) {
  RegRes estacion;
  estacion.Estacion = "E1   ";
  estacion.Punto = " 0   ";
  estacion.X = Fijo4(1000.0);
  estacion.Y = Fijo4(4500123.4565);
  estacion.Z = Fijo4(-12.3);
  estacion.Codigo = "          ";
  EXPECT_EQ(LineaCoordenadas(estacion), "    0    1000.000  4500123.456   -12.300              E1   ");
  RegRes p;
  p.Estacion = "E1   ";
  p.Punto = "12   ";
  p.AngH = Fijo4(123.4567);
  p.AngV = Fijo4(99.5);
  p.DistG = Fijo4(25.5);
  p.DistRedu = Fijo4(25.4992);
  p.AlturaP = Fijo4(1.5);
  p.AlturaI = Fijo4(1.55);
  p.Codigo = "ARBOL     ";
  EXPECT_EQ(LineaAngulos(p), "   12  123.4567   99.5000    25.500    25.499  1.500  1.550  ARBOL       E1   ");
  RegBase b;
  b.Nombre = "B1   ";
  b.Codigo = "CLAVO     ";
  b.X = Fijo4(1.5);
  b.Y = Fijo4(2.0);
  b.Z = Fijo4(3.0);
  EXPECT_EQ(LineaBases(b), "B1           1.500        2.000     3.000  CLAVO");
}

TEST(Listados, PosicionesDeDesplazamiento) {
  EXPECT_EQ(UltimaPosicion(7, 8), 1);
  EXPECT_EQ(UltimaPosicion(8, 8), 1);
  EXPECT_EQ(UltimaPosicion(20, 8), 13);
  EXPECT_EQ(UltimaPosicion(4, 5), 1);
  EXPECT_EQ(UltimaPosicion(9, 5), 5);
  EXPECT_EQ(UltimaPosicion(0, 8), 1);
}

// The drawing area is 8415 x 5875: height / width = 0.698158051, width /
// height = 1.432340426. The numbers below are worked from those by hand.

TEST(Grafico, RectanguloDeUnSoloPunto) {
  // A point at (500, 300): 100 x 100 around it, X from 450 to 550, Y from 250
  // to 350. 100 x 0.698 < 100, so Y keeps 250..350 and X is 500 +- 100 x
  // 1.432340 / 2 = 500 +- 71.617021, 143.234043 wide; the margin is 143.234043
  // / 60 = 2.387234 on the sides and 2.387234 x 0.698158 = 1.666667 above and
  // below.
  const Rectangulo r = RectanguloInicial(500, 500, 300, 300);
  EXPECT_NEAR(r.xp, 425.995745, 1e-6);
  EXPECT_NEAR(r.xg, 574.004255, 1e-6);
  EXPECT_NEAR(r.yp, 248.333333, 1e-6);
  EXPECT_NEAR(r.yg, 351.666667, 1e-6);
}

TEST(Grafico, RectanguloDeUnTrabajoAncho) {
  // 1000 x 100: 1000 x 0.698158 = 698.158 > 100, so X keeps 0..1000 and Y is
  // 50 +- 349.079026; margin 16.666667 on the sides, 11.635968 above and below.
  const Rectangulo r = RectanguloInicial(0, 1000, 0, 100);
  EXPECT_NEAR(r.xp, -16.666667, 1e-6);
  EXPECT_NEAR(r.xg, 1016.666667, 1e-6);
  EXPECT_NEAR(r.yp, -310.714993, 1e-6);
  EXPECT_NEAR(r.yg, 410.714993, 1e-6);
}

TEST(Grafico, ZoomMasSeDetieneEnUnMetro) {
  // 10 x 10 centred on (5, 5): 14.800851 wide with its margin; halving gives
  // 7.400, 3.700, 1.850, and a half of 1.850 would be under 1: the last
  // rectangle is 1 wide and 0.698158 high about (5, 5).
  Rectangulo r = RectanguloInicial(0, 10, 0, 10);
  EXPECT_NEAR(r.Ancho(), 14.800851, 1e-6);
  const double anchos[] = {7.400426, 3.700213, 1.850106};
  for (const double ancho : anchos) {
    const Zoom z = ZoomMas(r);
    EXPECT_FALSE(z.limite);
    EXPECT_NEAR(z.rectangulo.Ancho(), ancho, 1e-6);
    r = z.rectangulo;
  }
  const Zoom z = ZoomMas(r);
  EXPECT_TRUE(z.limite);
  EXPECT_NEAR(z.rectangulo.xp, 4.5, 1e-9);
  EXPECT_NEAR(z.rectangulo.xg, 5.5, 1e-9);
  EXPECT_NEAR(z.rectangulo.yp, 4.650921, 1e-6);
  EXPECT_NEAR(z.rectangulo.yg, 5.349079, 1e-6);
}

TEST(Grafico, ZoomMenosSeDetieneEnCuatroVecesElPrimero) {
  // 100 x 50: X 0..100 plus the margin 1.666667, so W0 = 103.333333 and the
  // first rectangle runs from -1.666667 to 101.666667, Y 25 +- 36.071495
  // (H0 = 72.142999).
  const Rectangulo inicial = RectanguloInicial(0, 100, 0, 50);
  Zoom z = ZoomMenos(inicial, inicial);  // 2 x 103.33 x 1.01 = 208.73 < 413.33: doubled
  EXPECT_FALSE(z.limite);
  EXPECT_NEAR(z.rectangulo.xp, -53.333333, 1e-6);
  EXPECT_NEAR(z.rectangulo.xg, 153.333333, 1e-6);
  EXPECT_NEAR(z.rectangulo.yp, -47.142999, 1e-6);
  z = ZoomMenos(z.rectangulo, inicial);  // 2 x 206.67 x 1.01 = 417.47 > 413.33: the widest view
  EXPECT_TRUE(z.limite);
  EXPECT_NEAR(z.rectangulo.xp, -156.666667, 1e-6);  // -1.666667 - 1.5 x 103.333333
  EXPECT_NEAR(z.rectangulo.xg, 256.666667, 1e-6);
  EXPECT_NEAR(z.rectangulo.yp, -119.285998, 1e-6);  // -11.071499 - 1.5 x 72.142999
  EXPECT_NEAR(z.rectangulo.yg, 169.285998, 1e-6);
}

TEST(Grafico, ZoomVentanaYClic) {
  const Rectangulo a{100, 200, 1000, 1070};
  // Wider than high: X 110..130, Y about 1006.5 with height 20 x 0.698158.
  const Zoom caja = ZoomVentana(a, 10, 5, 30, 8);
  EXPECT_FALSE(caja.limite);
  EXPECT_DOUBLE_EQ(caja.rectangulo.xp, 110);
  EXPECT_DOUBLE_EQ(caja.rectangulo.xg, 130);
  EXPECT_NEAR(caja.rectangulo.yp, 999.518419, 1e-6);
  EXPECT_NEAR(caja.rectangulo.yg, 1013.481581, 1e-6);

  // Higher than wide: Y 1000..1020, X about 111 with width 20 x 1.432340.
  const Zoom alta = ZoomVentana(a, 10, 0, 12, 20);
  EXPECT_DOUBLE_EQ(alta.rectangulo.yp, 1000);
  EXPECT_DOUBLE_EQ(alta.rectangulo.yg, 1020);
  EXPECT_NEAR(alta.rectangulo.xp, 96.676596, 1e-6);
  EXPECT_NEAR(alta.rectangulo.xg, 125.323404, 1e-6);

  // A click: 1 wide about x = 150.25, standing on y = 1020.
  const Zoom clic = ZoomVentana(a, 50, 30, 50.5, 20);
  EXPECT_TRUE(clic.limite);
  EXPECT_DOUBLE_EQ(clic.rectangulo.xp, 149.75);
  EXPECT_DOUBLE_EQ(clic.rectangulo.xg, 150.75);
  EXPECT_DOUBLE_EQ(clic.rectangulo.yp, 1020);
  EXPECT_NEAR(clic.rectangulo.yg, 1020.698158, 1e-6);
}

TEST(Grafico, ZoomConLaRuedaAlrededorDelCursor) {
  struct Caso {
    Rectangulo actual;
    double x, y;
    int pasos;
    Rectangulo esperado;
    bool limite;
  };
  const Rectangulo inicial{0, 100, 0, 70};
  const Caso casos[] = {
      // One notch in about (20, 10): every side to 0.8 of its distance from it.
      {{0, 100, 0, 70}, 20, 10, 1, {4, 84, 2, 58}, false},
      // Two notches: 0.64.
      {{0, 100, 0, 70}, 20, 10, 2, {7.2, 71.2, 3.6, 48.4}, false},
      // One notch out: 1.25.
      {{0, 100, 0, 70}, 20, 10, -1, {-5, 120, -2.5, 85}, false},
      // No notch: nothing changes.
      {{0, 100, 0, 70}, 20, 10, 0, {0, 100, 0, 70}, false},
      // In to under 1 wide: stops at 1 wide (a half of 2) about (0.5, 0.7).
      {{0, 2, 0, 1.4}, 0.5, 0.7, 5, {0.25, 1.25, 0.35, 1.05}, true},
      // Out from 300 to 375: still under 400 = 4 x W0.
      {{0, 300, 0, 210}, 150, 105, -1, {-37.5, 337.5, -26.25, 236.25}, false},
      // Out from 300 to 468.75: stops at 400 wide (4/3) about (150, 105).
      {{0, 300, 0, 210}, 150, 105, -2, {-50, 350, -35, 245}, true},
  };
  for (const Caso& c : casos) {
    const Zoom z = ZoomRueda(c.actual, inicial, c.x, c.y, c.pasos);
    EXPECT_NEAR(z.rectangulo.xp, c.esperado.xp, 1e-9) << c.pasos;
    EXPECT_NEAR(z.rectangulo.xg, c.esperado.xg, 1e-9) << c.pasos;
    EXPECT_NEAR(z.rectangulo.yp, c.esperado.yp, 1e-9) << c.pasos;
    EXPECT_NEAR(z.rectangulo.yg, c.esperado.yg, 1e-9) << c.pasos;
    EXPECT_EQ(z.limite, c.limite) << c.pasos;
  }
}

TEST(Grafico, ArrastrarLlevaElPuntoAgarradoAlCursor) {
  struct Caso {
    double agarradoX, agarradoY, cursorX, cursorY;
    Rectangulo esperado;
  };
  const Rectangulo actual{10, 20, 5, 12};
  const Caso casos[] = {
      {12, 6, 15, 9, {7, 17, 2, 9}},          // dragged right and up: the view goes left and down
      {12, 6, 11, 6, {11, 21, 5, 12}},        // dragged left
      {12, 6, 12, 6, {10, 20, 5, 12}},        // not moved
      {12, 6, 12, 4.5, {10, 20, 6.5, 13.5}},  // dragged down
  };
  for (const Caso& c : casos) {
    const Rectangulo r = Arrastra(actual, c.agarradoX, c.agarradoY, c.cursorX, c.cursorY);
    EXPECT_DOUBLE_EQ(r.xp, c.esperado.xp);
    EXPECT_DOUBLE_EQ(r.xg, c.esperado.xg);
    EXPECT_DOUBLE_EQ(r.yp, c.esperado.yp);
    EXPECT_DOUBLE_EQ(r.yg, c.esperado.yg);
  }
}

TEST(Grafico, PuntoMasCercano) {
  const std::vector<std::array<double, 2>> puntos = {{0, 0}, {10, 0}, {0, 10}, {10, 0}};
  EXPECT_EQ(PuntoMasCercano(puntos, 9, 1), 1);  // the first of two at the same place
  EXPECT_EQ(PuntoMasCercano(puntos, 1, 1), 0);
  EXPECT_EQ(PuntoMasCercano(puntos, 5, 5), 0);  // a tie: the first in file order
  EXPECT_EQ(PuntoMasCercano({}, 1, 1), -1);
}

}  // namespace
}  // namespace velorin
