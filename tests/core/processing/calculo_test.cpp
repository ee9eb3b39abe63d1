/*
 * Checks the surveying arithmetic. CalcAzimut turns two coordinate pairs into a bearing in gon: 0
 * is north (+Y), 100 east, 200 south and 300 west, growing clockwise. SumaFijo4 and RestaFijo4
 * work on raw Fijo4 values and throw ErrorNumero outside the 64-bit range. Calcoor and its Nikon
 * and ACU variants turn one station observation into a point. Table cases run under SCOPED_TRACE
 * so a failing row shows its input, and expected values are written to four decimals.
 */
#include "core/processing/calculo.h"

#include <gtest/gtest.h>

#include <limits>

#include "core/shell/error.h"

namespace velorin {
namespace {

TEST(CalcAzimut, EjesYCuadrantes) {
  struct Caso {
    double dx;
    double dy;
    double azimut;
  };
  // Worked case {3, 4}: atan2(3, 4) is 36.8699 degrees, and times 400/360 that is 40.9666 gon.
  // {-3, 4} mirrors it to 400 - 40.9666 = 359.0334. A zero difference {0, 0} yields 0 rather than
  // an error.
  const Caso casos[] = {
      {10, 0, 100},      {0, -10, 200},     {-10, 0, 300},      {0, 10, 0},        {0, 0, 0},
      {10, -10, 150},    {-10, 10, 350},    {10, 10, 50},       {-10, -10, 250},   {3, 4, 40.9666},
      {-3, 4, 359.0334}, {3, -4, 159.0334}, {-3, -4, 240.9666}, {1, 1000, 0.0637},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.dx) + ", " + std::to_string(c.dy));
    EXPECT_EQ(CalcAzimut(Fijo4(1000.0), Fijo4(2000.0), Fijo4(1000.0 + c.dx), Fijo4(2000.0 + c.dy)), Fijo4(c.azimut));
  }
}

TEST(CalcAzimut, CoordenadasExtremasSinDesbordar) {
  // Differences that do not fit in 64 bits still give the right quadrant.
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  // DesdeCrudo sets the raw 64-bit value directly, so these are the extreme Fijo4 values, and max
  // minus min is about 2^64, which no int64 holds.
  const Fijo4 max = Fijo4::DesdeCrudo(kMax);
  const Fijo4 min = Fijo4::DesdeCrudo(kMin);
  EXPECT_EQ(CalcAzimut(min, min, max, max), Fijo4(50.0));   // north-east
  EXPECT_EQ(CalcAzimut(max, max, min, min), Fijo4(250.0));  // south-west
  EXPECT_EQ(CalcAzimut(min, max, max, min), Fijo4(150.0));  // south-east
  EXPECT_EQ(CalcAzimut(max, min, min, max), Fijo4(350.0));  // north-west
  EXPECT_EQ(CalcAzimut(min, Fijo4(), max, Fijo4()), Fijo4(100.0));
  EXPECT_EQ(CalcAzimut(Fijo4(), max, Fijo4(), min), Fijo4(200.0));
}

TEST(SumaFijo4, FueraDeRangoEsUnError) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  EXPECT_THROW(SumaFijo4(Fijo4::DesdeCrudo(kMax), Fijo4::DesdeCrudo(1)), ErrorNumero);
  EXPECT_THROW(RestaFijo4(Fijo4::DesdeCrudo(kMin), Fijo4::DesdeCrudo(1)), ErrorNumero);
  EXPECT_THROW(RestaFijo4(Fijo4(), Fijo4::DesdeCrudo(kMin)), ErrorNumero);
  // The boundary itself is still reachable: -1 - (2^63 - 1) is exactly -2^63, the raw minimum.
  EXPECT_EQ(RestaFijo4(Fijo4::DesdeCrudo(-1), Fijo4::DesdeCrudo(kMax)), Fijo4::DesdeCrudo(kMin));
}

TEST(CalcAzimut, CoordenadasExtremasNoDesbordan) {
  // Coordinates a record can store whose differences do not fit in 64 bits.
  const Fijo4 lejos(900000000000000.0);
  const Fijo4 cerca(-900000000000000.0);
  EXPECT_EQ(CalcAzimut(cerca, Fijo4(0.0), lejos, Fijo4(0.0)), Fijo4(100.0));
  EXPECT_EQ(CalcAzimut(lejos, Fijo4(0.0), cerca, Fijo4(0.0)), Fijo4(300.0));
  EXPECT_EQ(CalcAzimut(Fijo4(0.0), lejos, Fijo4(0.0), cerca), Fijo4(200.0));
  EXPECT_EQ(CalcAzimut(cerca, cerca, lejos, lejos), Fijo4(50.0));
  EXPECT_EQ(CalcAzimut(lejos, lejos, cerca, cerca), Fijo4(250.0));
  EXPECT_EQ(CalcAzimut(cerca, lejos, lejos, cerca), Fijo4(150.0));
  // Almost due east: one ten-thousandth north over 1.8E15 m.
  EXPECT_EQ(CalcAzimut(cerca, Fijo4(0.0), lejos, Fijo4(0.0001)), Fijo4(100.0));
}

// Station at 1000, 1000, 100 sighting horizontally (AngV 100) over a 10 m slope distance. Each
// test sets its own AngH, orientation and heights.
Observacion Estacion1000() {
  Observacion o;
  o.Xest = Fijo4(1000.0);
  o.Yest = Fijo4(1000.0);
  o.Zest = Fijo4(100.0);
  o.AngV = Fijo4(100.0);
  o.DistG = Fijo4(10.0);
  return o;
}

TEST(Calcoor, AzimutRelativoYAbsoluto) {
  struct Caso {
    double angH;
    double desorientacion;
    bool relativa;
    double azimut;
  };
  // With relativa the orientation is added and the sum wrapped into the circle: 350 + 100 = 450
  // gives 50, and 10 - 30 = -20 gives 380. A sum of exactly 400 or 0 is kept as it is, and
  // 399.9999 + 0.0002 gives 0.0001. Without relativa the orientation is ignored.
  const Caso casos[] = {
      {350, 100, true, 50},   {10, -30, true, 380},
      {350, 100, false, 350}, {300, 100, true, 400},  // exactly 400 stays 400
      {0, 0, true, 0},        {399.9999, 0.0002, true, 0.0001},
  };
  for (const Caso& c : casos) {
    Observacion o = Estacion1000();
    o.AngH = Fijo4(c.angH);
    o.Desorientacion = Fijo4(c.desorientacion);
    const auto p = Calcoor(o, c.relativa, std::nullopt);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->Azimut, Fijo4(c.azimut)) << c.angH << " " << c.desorientacion;
  }
}

TEST(Calcoor, VisualHorizontalHaciaElEste) {
  Observacion o = Estacion1000();
  o.AngH = Fijo4(100.0);
  o.AlturaI = Fijo4(1.5);
  o.AlturaP = Fijo4(1.5);
  const auto p = Calcoor(o, false, std::nullopt);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->X, Fijo4(1010.0));
  EXPECT_EQ(p->Y, Fijo4(1000.0));
  EXPECT_EQ(p->Z, Fijo4(100.0));
  EXPECT_EQ(p->DistRedu, Fijo4(10.0));

  o.AlturaI = Fijo4(1.6);
  o.AlturaP = Fijo4(2.0);
  EXPECT_EQ(Calcoor(o, false, std::nullopt)->Z, Fijo4(99.6));  // dH 0 + 1.6 - 2.0
}

TEST(Calcoor, PendienteYEscala) {
  Observacion o = Estacion1000();
  o.AngH = Fijo4(0.0);
  o.AngV = Fijo4(50.0);  // 45 degrees
  o.DistG = Fijo4(100.0);
  const auto p = Calcoor(o, true, std::nullopt);
  ASSERT_TRUE(p);
  // AngV 50 gon is 45 degrees, so the reduced distance is 100 x sin 45 = 70.7107.
  EXPECT_EQ(p->DistRedu, Fijo4(70.7107));
  EXPECT_EQ(p->Y, Fijo4(1070.7107));
  EXPECT_EQ(p->X, Fijo4(1000.0));
  EXPECT_EQ(p->Z, Fijo4(170.7107));  // dH from the rounded distance: 70.7107 / tan 45

  // The scale multiplies the reduced distance before the height is taken.
  o.AngV = Fijo4(100.0);
  const auto escalado = Calcoor(o, true, 1.0002);
  ASSERT_TRUE(escalado);
  EXPECT_EQ(escalado->DistRedu, Fijo4(100.02));
  EXPECT_EQ(escalado->Y, Fijo4(1100.02));
}

TEST(Calcoor, ElCenitNoTieneAltura) {
  Observacion o = Estacion1000();
  o.AngV = Fijo4(0.0);
  EXPECT_FALSE(Calcoor(o, true, std::nullopt));
  o.AngV = Fijo4(0.0001);
  o.DistG = Fijo4(9e14);
  EXPECT_TRUE(Calcoor(o, true, std::nullopt));
  EXPECT_FALSE(Calcoor(o, true, 1.25));  // the scaled height difference is beyond the stored range
}

TEST(CalcoorVariantes, NikonSinOrientacionNiEscala) {
  ObservacionSimple o;
  o.AngH = 450;  // normalised to 50
  o.AngV = 100;
  o.DistG = 10;
  o.Desorientacion = 100;  // not added
  o.Xest = 1000;
  o.Yest = 1000;
  o.Zest = 100;
  o.AlturaI = 1.5;
  o.AlturaP = 1.2;
  o.CtePrisma = -30;  // read but not applied
  // CalcoorNikon works on plain doubles. AngH 450 wraps to 50, and the orientation and prism
  // constant are left out. That gives 10 x sin 50 gon = 7.0711 on each axis and Z = 100 + 0 + 1.5
  // - 1.2 = 100.3, and the slope distance comes back as text.
  const auto p = CalcoorNikon(o);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Azimut, 50.0);
  EXPECT_EQ(p->X, 1007.0711);
  EXPECT_EQ(p->Y, 1007.0711);
  EXPECT_EQ(p->Z, 100.3);
  EXPECT_EQ(p->DistRedu, 10.0);
  EXPECT_EQ(p->DistG, "10");
  o.AngV = 0;
  EXPECT_FALSE(CalcoorNikon(o));
}

TEST(CalcoorVariantes, AcuConConstanteYEscalaPropia) {
  ObservacionSimple o;
  o.AngH = 99.99995;  // rounded to four decimals first: 100.0000 (a tie to the even digit)
  o.Desorientacion = 100;
  o.AngV = 50;
  o.DistG = 100;
  o.CtePrisma = 30;  // + 0.03 m
  // The slope distance gains CtePrisma / 1000: 100 + 0.03 = 100.03. AngH 100 plus orientation 100
  // points due south, so the scaled reduced distance is subtracted from the default Yest, while Z
  // uses the unscaled 100.03 x cos 45 = 70.7319.
  const auto p = CalcoorACU(o, 2.0);
  ASSERT_TRUE(p);
  EXPECT_EQ(p->Azimut, 200.0);
  EXPECT_EQ(p->DistG, "100.03");
  EXPECT_EQ(p->DistRedu, 141.4638);  // |2 x 70.7319|
  EXPECT_EQ(p->Y, -141.4638);
  EXPECT_EQ(p->Z, 70.7319);  // from the unscaled distance
}

}  // namespace
}  // namespace velorin
