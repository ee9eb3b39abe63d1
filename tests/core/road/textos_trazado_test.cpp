/*
 * Checks the text helpers for alignment listings: short number formatting, Pk normalising, 1-based
 * column slicing and cutting decimals without rounding.
 */
#include "core/road/textos_trazado.h"

#include <gtest/gtest.h>

namespace velorin {
namespace {

TEST(TextosTrazado, TextoCortoConCeroRedondeaYDevuelveElCero) {
  EXPECT_EQ(TextoCortoConCero(0.5, 3), "0.5");
  EXPECT_EQ(TextoCortoConCero(-0.25, 3), "-0.25");
  EXPECT_EQ(TextoCortoConCero(1234.5678, 3), "1234.568");
  EXPECT_EQ(TextoCortoConCero(100.0005, 3), "100");  // halves to even on the decimal form
}

// The + is removed and kilometre and metres are joined. Blanks are trimmed and extra decimals are
// cut, so -12.9999 gives -12.99, and 0+045.2 keeps its zero as 045.2.
TEST(TextosTrazado, PkNormalizadoUneKilometroYMetrosYCorta) {
  const struct {
    const char* texto;
    int decimales;
    const char* esperado;
  } casos[] = {
      {"1+234.567", 6, "1234.567"},   {"0+045.2", 6, "045.2"},     {"0+000.000", 6, "000.000"},
      {"12+345.6789", 2, "12345.67"}, {" 2+000.5 ", 3, "2000.5"},  {"345.67891234", 6, "345.678912"},
      {"-12.9999", 2, "-12.99"},      {"0+100", 3, "100"},         {"7", 3, "7"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(PkNormalizado(c.texto, c.decimales), c.esperado) << c.texto;
  }
}

// Columns are 1-based and inclusive. A range past the end gives what exists, and a start of 0
// gives an empty string.
TEST(TextosTrazado, ColumnasToleranLineasCortas) {
  const std::string linea = "      RECTA     ";
  EXPECT_EQ(Columnas(linea, 7, 11), "RECTA");
  EXPECT_EQ(Columnas(linea, 25, 34), "");
  EXPECT_EQ(Columnas("abc", 2, 10), "bc");
  EXPECT_EQ(Columnas("abc", 0, 2), "");
}

TEST(TextosTrazado, CortaDecimalesNoRedondea) {
  EXPECT_EQ(CortaDecimales("1.99999", 0), "1");
  EXPECT_EQ(CortaDecimales("1.5", 3), "1.5");
  EXPECT_EQ(CortaDecimales("12", 3), "12");
}

}  // namespace
}  // namespace velorin
