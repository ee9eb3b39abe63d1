/*
 * Checks that new start-station coordinates count as a change only when one of X, Y or Z differs
 * from the stored base once both are printed to three decimals, and that overwriting the base
 * stores the three-decimal values.
 */
#include "core/processing/estaciones.h"

#include <gtest/gtest.h>

namespace velorin {
namespace {

TEST(EstacionInicio, CambiaSoloCuandoDifiereATresDecimales) {
  RegBase base;
  base.X = Fijo4(100.0004);
  base.Y = Fijo4(200.0);
  base.Z = Fijo4(-5.0);
  struct Caso {
    double x, y, z;
    bool cambia;
  };
  const Caso casos[] = {
      {100.0, 200.0, -5.0, false},                                    // 100.0004 and 100 are both "100.000"
      {100.0006, 200.0, -5.0, true},                                  // "100.001"
      {100.0, 200.0004, -5.0, false}, {100.0, 200.0, -5.0006, true},  // "-5.001"
      {100.0, 199.9995, -5.0, false},                                 // "200.000" after rounding (half to even)
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.z);
    EXPECT_EQ(EstacionInicioCambiaBase(base, c.x, c.y, c.z), c.cambia);
  }
  // Each value is rounded to three decimals before it is stored: 1.23451 becomes 1.235 and -3.0004
  // becomes -3.000, even though the field holds four decimals.
  SobreescribeConEstacionInicio(base, 1.23451, 2.0006, -3.0004);
  EXPECT_EQ(base.X, Fijo4(1.235));
  EXPECT_EQ(base.Y, Fijo4(2.001));
  EXPECT_EQ(base.Z, Fijo4(-3.0));
}

}  // namespace
}  // namespace velorin
