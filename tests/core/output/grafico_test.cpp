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

TEST(Grafico, RectanguloDeUnSoloPunto) {
  const Rectangulo r = RectanguloInicial(500, 500, 300, 300);
  // 100 x 100 around the point, fitted to the drawing: the height gives the width.
  const double ancho = 100 * kValorWH;
  const double m = ancho / 60;
  EXPECT_DOUBLE_EQ(r.xp, 500 - ancho / 2 - m);
  EXPECT_DOUBLE_EQ(r.xg, 500 + ancho / 2 + m);
  EXPECT_DOUBLE_EQ(r.yp, 250 - m * kValorHW);
  EXPECT_DOUBLE_EQ(r.yg, 350 + m * kValorHW);
}

TEST(Grafico, RectanguloDeUnTrabajoAncho) {
  const Rectangulo r = RectanguloInicial(0, 1000, 0, 100);
  const double m = 1000.0 / 60;
  EXPECT_DOUBLE_EQ(r.xp, -m);
  EXPECT_DOUBLE_EQ(r.xg, 1000 + m);
  EXPECT_DOUBLE_EQ(r.yp, 50 - 1000 * kValorHW / 2 - m * kValorHW);
  EXPECT_NEAR(r.Alto() / r.Ancho(), kValorHW, 1e-12);
}

TEST(Grafico, ZoomMasSeDetieneEnUnMetro) {
  Rectangulo r = RectanguloInicial(0, 10, 0, 10);
  int pasos = 0;
  Zoom z;
  do {
    z = ZoomMas(r);
    r = z.rectangulo;
    ++pasos;
  } while (!z.limite && pasos < 100);
  EXPECT_TRUE(z.limite);
  EXPECT_DOUBLE_EQ(r.Ancho(), 1.0);
  EXPECT_NEAR(r.Alto(), kValorHW, 1e-12);
}

TEST(Grafico, ZoomMenosSeDetieneEnCuatroVecesElPrimero) {
  const Rectangulo inicial = RectanguloInicial(0, 100, 0, 50);
  Zoom z = ZoomMenos(inicial, inicial);
  EXPECT_FALSE(z.limite);
  EXPECT_DOUBLE_EQ(z.rectangulo.Ancho(), 2 * inicial.Ancho());
  z = ZoomMenos(z.rectangulo, inicial);  // 2W x 1.01 > 4 W0: the widest view
  EXPECT_TRUE(z.limite);
  EXPECT_DOUBLE_EQ(z.rectangulo.Ancho(), 4 * inicial.Ancho());
  EXPECT_DOUBLE_EQ(z.rectangulo.xp, inicial.xp - 1.5 * inicial.Ancho());
}

TEST(Grafico, ZoomVentanaYClic) {
  const Rectangulo a{100, 200, 1000, 1070};
  const Zoom caja = ZoomVentana(a, 10, 5, 30, 8);  // wider than high
  EXPECT_FALSE(caja.limite);
  EXPECT_DOUBLE_EQ(caja.rectangulo.xp, 110);
  EXPECT_DOUBLE_EQ(caja.rectangulo.xg, 130);
  EXPECT_NEAR(caja.rectangulo.Alto(), 20 * kValorHW, 1e-9);
  EXPECT_DOUBLE_EQ((caja.rectangulo.yp + caja.rectangulo.yg) / 2, 1006.5);

  const Zoom alta = ZoomVentana(a, 10, 0, 12, 20);
  EXPECT_DOUBLE_EQ(alta.rectangulo.yp, 1000);
  EXPECT_DOUBLE_EQ(alta.rectangulo.yg, 1020);
  EXPECT_NEAR(alta.rectangulo.Ancho(), 20 * kValorWH, 1e-9);

  const Zoom clic = ZoomVentana(a, 50, 30, 50.5, 20);
  EXPECT_TRUE(clic.limite);
  EXPECT_DOUBLE_EQ(clic.rectangulo.Ancho(), 1.0);
  EXPECT_DOUBLE_EQ(clic.rectangulo.yp, 1020);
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
