/*
 * Tests the number routines that read, round and print values in a fixed neutral form. LeeNumero
 * takes the longest numeric prefix with a decimal point and throws ErrorNumero on overflow, while
 * LeeNumeroTecleado also accepts a comma. Redondea, FormatoNum, TextoCorto and the Fijo4 encoding
 * round half to even on the 15-significant-digit decimal form of a value, so 2.675 rounds to 2.68
 * even though its double lies just below. Fijo4 holds a value as a 64-bit count of
 * ten-thousandths. Randomised cross-checks compare each fast path with the decimal route bit for
 * bit, and a locale test checks that a comma locale changes nothing.
 */
#include "core/shell/numeros.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/shell/error.h"

namespace velorin {
namespace {

TEST(LeeNumero, TomaElPrefijoNumericoMasLargo) {
  struct Caso {
    const char* texto;
    double valor;
  };
  // Leading blanks are skipped, and parsing stops at the first character that cannot continue a
  // number: "1,5" gives 1 and "1D3" gives 1. An exponent counts only when digits follow ("1e" and
  // "1e+" give 1). A sign must touch its digits, "nan", "inf" and hex are not read, and "1e-400"
  // underflows to 0 rather than failing.
  const Caso casos[] = {
      {"  -12.5abc", -12.5}, {"1.2.3", 1.2},   {"1,5", 1.0},    {"", 0.0},       {"abc", 0.0},
      {".5", 0.5},           {"-.25", -0.25},  {"\t 7", 7.0},   {"5.", 5.0},     {".", 0.0},
      {"1e3", 1000.0},       {"1E+2x", 100.0}, {"1e", 1.0},     {"1e+", 1.0},    {"2.5E-3", 0.0025},
      {"+7", 7.0},           {"1 2", 1.0},     {"nan", 0.0},    {"inf", 0.0},    {"0x1A", 0.0},
      {"- 5", 0.0},          {"1D3", 1.0},     {"1e-400", 0.0}, {"00012", 12.0}, {"1234.567851", 1234.567851},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    // Exact double equality: each parse must land on the same double as the literal.
    EXPECT_EQ(LeeNumero(c.texto), c.valor);
  }
}

TEST(LeeNumero, UnValorFueraDeRangoEsUnErrorNuncaInfinito) {
  EXPECT_THROW(LeeNumero("1e400"), ErrorNumero);
  // An exponent with far more digits than fit in an int still reports overflow, and the matching
  // negative exponent at 262 gives 0.
  EXPECT_THROW(LeeNumero("-9e999999999999999999"), ErrorNumero);
  EXPECT_EQ(LeeNumero("1e-999999999999999999"), 0.0);
}

TEST(LeeNumero, ElMensajeCitaSoloElNumeroYComoMucho40Caracteres) {
  // Returns the message of the ErrorNumero thrown, or "sin error" when none is thrown.
  const auto mensaje = [](const std::string& texto) {
    try {
      LeeNumero(texto);
    } catch (const ErrorNumero& e) {
      return std::string(e.what());
    }
    return std::string("sin error");
  };
  // Found by fuzzing: the bytes after the number (cp1252, not UTF-8) went
  // into the message.
  EXPECT_EQ(mensaje(" 1E385\x85\r"), "Número fuera de rango: 1E385");
  // Only the numeric prefix is quoted; " metros" is left out.
  EXPECT_EQ(mensaje("-2.5e400 metros"), "Número fuera de rango: -2.5e400");
  // The quoted number is cut to 40 characters followed by "..."; here ten million nines plus "e9"
  // overflow.
  EXPECT_EQ(mensaje(std::string(10'000'000, '9') + "e9"), "Número fuera de rango: " + std::string(40, '9') + "...");
}

TEST(LeeNumero, TecleadoAceptaLaComaDecimal) {
  // A comma acts as the decimal point when typed; PuntoDecimal turns every comma into a point, not
  // just the first.
  EXPECT_EQ(LeeNumeroTecleado("1,0002"), 1.0002);
  EXPECT_EQ(LeeNumeroTecleado(" 123,456"), 123.456);
  EXPECT_EQ(PuntoDecimal("1,2,3"), "1.2.3");
}

TEST(LeeEntero, SoloNumerosEnterosCompletos) {
  EXPECT_EQ(LeeEntero("12"), 12);
  // Blanks around the number are allowed, but any other leftover such as "a" or ".5", or a value
  // too large to hold, gives nullopt.
  EXPECT_EQ(LeeEntero(" -3 "), -3);
  EXPECT_EQ(LeeEntero("+4"), 4);
  EXPECT_EQ(LeeEntero(""), std::nullopt);
  EXPECT_EQ(LeeEntero("12a"), std::nullopt);
  EXPECT_EQ(LeeEntero("1.5"), std::nullopt);
  EXPECT_EQ(LeeEntero("99999999999999999999"), std::nullopt);
}

TEST(Redondea, MitadAlParSobreLaFormaDecimalDe15Cifras) {
  struct Caso {
    double valor;
    int decimales;
    double esperado;
  };
  // Ties go to the even digit at the last kept place: 0.125 gives 0.12, 2.00015 gives 2.0002, 2.5
  // gives 2. 1.00005 is a tie on its 15-digit form and keeps the even 0, giving 1.0; -0.00001
  // gives 0.0.
  const Caso casos[] = {
      {2.675, 2, 2.68},
      {0.125, 2, 0.12},
      {123.45675, 4, 123.4568},
      {1.00005, 4, 1.0},
      {2.00005, 4, 2.0},
      {2.00015, 4, 2.0002},
      {-2.675, 2, -2.68},
      {0.5, 0, 0.0},
      {1.5, 0, 2.0},
      {2.5, 0, 2.0},
      {-0.00001, 2, 0.0},
      {9.99995, 4, 10.0},
      {1234.567851, 4, 1234.5679},
      {0.0004, 3, 0.0},
      {0.0005, 3, 0.0},
      {0.0015, 3, 0.002},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.valor) + " a " + std::to_string(c.decimales));
    EXPECT_EQ(Redondea(c.valor, c.decimales), c.esperado);
  }
}

TEST(Redondea, NoAceptaValoresNoFinitos) {
  EXPECT_THROW(Redondea(std::numeric_limits<double>::quiet_NaN(), 2), ErrorNumero);
  EXPECT_THROW(Redondea(std::numeric_limits<double>::infinity(), 2), ErrorNumero);
}

TEST(Redondea, JuntoAlMayorDobleEsUnErrorNuncaCero) {
  // 15 digits of the largest double, 1.79769313486232E+308, exceed it.
  EXPECT_THROW(Redondea(std::numeric_limits<double>::max(), 2), ErrorNumero);
  EXPECT_THROW(Redondea(-std::numeric_limits<double>::max(), 0), ErrorNumero);
  // This value has only 14 significant digits, so its 15-digit form stays in range and comes back
  // unchanged.
  EXPECT_EQ(Redondea(1.7976931348623e308, 2), 1.7976931348623e308);
  // The smallest subnormal rounds to 0 at two places instead of throwing.
  EXPECT_EQ(Redondea(std::numeric_limits<double>::denorm_min(), 2), 0.0);
}

TEST(TextoNumero, FormaNeutraConBlancoInicial) {
  struct Caso {
    double valor;
    const char* texto;
  };
  // A non-negative value starts with a blank, a negative one with '-', and no zero precedes the
  // point. Up to 15 significant digits are kept (1/3 gives 15 threes). Exponent form E±NN with at
  // least two exponent digits is used below .0001 and from 1E15 up: 0.00001 gives " 1E-05" but
  // 0.0001 gives " .0001". -0.0 prints as " 0".
  const Caso casos[] = {
      {0.5, " .5"},
      {-0.25, "-.25"},
      {1.0 / 3.0, " .333333333333333"},
      {100.0, " 100"},
      {-7.0, "-7"},
      {0.0, " 0"},
      {-0.0, " 0"},
      {123456789012.3456, " 123456789012.346"},
      {0.0001, " .0001"},
      {0.00001, " 1E-05"},
      {-0.000015, "-1.5E-05"},
      {1e15, " 1E+15"},
      {999999999999999.0, " 999999999999999"},
      {1.25e20, " 1.25E+20"},
      {1e-100, " 1E-100"},
      {1234.5, " 1234.5"},
      {0.1 + 0.2, " .3"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(TextoNumero(c.valor), c.texto);
  }
  // Only the leading blank is dropped; a minus sign stays.
  EXPECT_EQ(TextoNumeroSinBlanco(0.5), ".5");
  EXPECT_EQ(TextoNumeroSinBlanco(-0.5), "-.5");
  EXPECT_THROW(TextoNumero(std::numeric_limits<double>::infinity()), ErrorNumero);
}

TEST(TextoEntero, CifrasSinBlancos) {
  // Unlike TextoNumero, no blank precedes non-negative integers.
  EXPECT_EQ(TextoEntero(12), "12");
  EXPECT_EQ(TextoEntero(-32768), "-32768");
  EXPECT_EQ(TextoEntero(0), "0");
}

TEST(FormatoNum, RedondeaYAlinea) {
  struct Caso {
    const char* texto;
    int decimales;
    int ancho;
    const char* esperado;
  };
  // The text is read with a comma also taken as the point, rounded, printed with a leading zero
  // and padded on the left to the width. A wider result is never cut ("123456.789" at width 5).
  // With 0 decimals the trimmed text is kept unrounded: " 12.30 " gives "12.30". Unreadable text
  // gives zero, and "-0.0001" gives "0.000" with no sign. "1234567890123.4567" first drops to 15
  // significant digits, hence ".460".
  const Caso casos[] = {
      {"1234.5", 3, 12, "    1234.500"},
      {"0,25", 2, 8, "    0.25"},
      {"2,5", 3, 8, "   2.500"},
      {"-0.5", 3, 6, "-0.500"},
      {"-0.5", 3, 0, "-0.500"},
      {"abc", 3, 5, "0.000"},
      {" 12.30 ", 0, 7, "  12.30"},
      {" 1,5 ", 0, 0, "1,5"},
      {"123456.789", 3, 5, "123456.789"},
      {"4500123.4565", 3, 12, " 4500123.456"},
      {"4500123.4575", 3, 12, " 4500123.458"},
      {"1.0005", 3, 0, "1.000"},
      {"2.0005", 3, 0, "2.000"},  // a tie on the decimal form, not on the binary product
      {"1.0015", 3, 0, "1.002"},
      {"0.00004", 5, 10, "   0.00004"},
      {"1E15", 3, 0, "1000000000000000.000"},
      {"1234567890123.4567", 3, 0, "1234567890123.460"},
      {"-0.0001", 3, 0, "0.000"},
      {"  7", 2, 6, "  7.00"},
      {"-12", 1, 0, "-12.0"},
      {"99.9996", 3, 0, "100.000"},
      {"0.5", 1, 0, "0.5"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string("\"") + c.texto + "\" " + std::to_string(c.decimales));
    EXPECT_EQ(FormatoNum(c.texto, c.decimales, c.ancho), c.esperado);
  }
}

TEST(FormatoNum, DesdeUnNumero) {
  // The double overload gives the same text as the string overload for the same value.
  EXPECT_EQ(FormatoNum(1234.5, 3, 12), "    1234.500");
  EXPECT_EQ(FormatoNum(-0.5, 3, 0), "-0.500");
  EXPECT_EQ(FormatoNum(2.675, 2, 0), "2.68");
}

TEST(RedondeaTexto, FormaNeutraSinBlancosConCeroDelantero) {
  // The result has a leading zero and no trailing zeros ("12.000" gives "12"); ties go to even
  // ("-.25" gives "-0.2"). Unlike FormatoNum, a comma stops the read, so "1,5" gives "1".
  EXPECT_EQ(RedondeaTexto("0.4567", 2), "0.46");
  EXPECT_EQ(RedondeaTexto("-.25", 1), "-0.2");
  EXPECT_EQ(RedondeaTexto("2.5", 0), "2");
  EXPECT_EQ(RedondeaTexto("3.5", 0), "4");
  EXPECT_EQ(RedondeaTexto("12.000", 2), "12");
  EXPECT_EQ(RedondeaTexto("abc", 2), "0");
  EXPECT_EQ(RedondeaTexto("1,5", 2), "1");  // files only know the point
}

TEST(TextoCorto, LaCifraMasCortaSinCeroDelanteNiExponente) {
  struct Caso {
    double valor;
    int decimales;
    const char* texto;
  };
  // After rounding, trailing zeros, a leading zero and any exponent are dropped: 1e20 prints all
  // 21 digits. -100.005 is a tie on its 15-digit form and rounds to the even -100.00, printed as
  // "-100"; -0.0001 prints as "0" with no sign.
  for (const Caso& c : {Caso{0.5, 3, ".5"}, Caso{-0.25, 3, "-.25"}, Caso{12.30, 3, "12.3"},
                        Caso{1234.5678, 3, "1234.568"}, Caso{2, 3, "2"}, Caso{-0.0001, 3, "0"}, Caso{0.125, 2, ".12"},
                        Caso{2.675, 2, "2.68"}, Caso{12.345675, 5, "12.34568"}, Caso{0.00004, 5, ".00004"},
                        Caso{-100.005, 2, "-100"}, Caso{1e20, 3, "100000000000000000000"}}) {
    EXPECT_EQ(TextoCorto(c.valor, c.decimales), c.texto) << c.valor << " " << c.decimales;
  }
  // Without rounding: 15 significant digits, never an exponent.
  EXPECT_EQ(TextoCorto(0.1 + 0.2), ".3");
  EXPECT_EQ(TextoCorto(200.001), "200.001");
  EXPECT_EQ(TextoCorto(-0.00001), "-.00001");
  EXPECT_EQ(TextoCorto(0.0), "0");
  EXPECT_EQ(TextoCorto(-0.0), "0");
  EXPECT_THROW(TextoCorto(std::numeric_limits<double>::infinity()), ErrorNumero);
}

TEST(TextoCorto, CeroDelanteYCincoDecimales) {
  // A zero goes in front of a leading point, after any minus sign; empty text stays empty.
  EXPECT_EQ(ConCeroDelante(".5"), "0.5");
  EXPECT_EQ(ConCeroDelante("-.25"), "-0.25");
  EXPECT_EQ(ConCeroDelante("12.5"), "12.5");
  EXPECT_EQ(ConCeroDelante(""), "");
  // Formatea5Dec adds the leading zero and pads to five decimals but keeps longer decimals uncut
  // ("-1.123456").
  EXPECT_EQ(Formatea5Dec("-.025"), "-0.02500");
  EXPECT_EQ(Formatea5Dec("3"), "3.00000");
  EXPECT_EQ(Formatea5Dec(".02"), "0.02000");
  EXPECT_EQ(Formatea5Dec("-1.123456"), "-1.123456");
  EXPECT_EQ(Formatea5Dec("0.12345"), "0.12345");
}

TEST(Fijo4, EnteroDesdeLasCifrasDecimales) {
  struct Caso {
    double valor;
    std::int64_t crudo;
  };
  // The raw value is the value times 10000, rounded half to even on the 15-digit form: 1234.567851
  // gives 12345679, 0.00015 gives 2 (odd 1 up) and 0.00025 gives 2 (even 2 kept).
  // 99999999999999.99 first becomes 100000000000000, hence 1e18.
  const Caso casos[] = {
      {1234.567851, 12345679},
      {2.00005, 20000},
      {1.00005, 10000},
      {100.00005, 1000000},
      {0.00015, 2},
      {0.00025, 2},
      {-2.00005, -20000},
      {-0.0001, -1},
      {0.0, 0},
      {-0.0, 0},
      {123.45675, 1234568},
      {400.0, 4000000},
      {0.00004, 0},
      {92233720368.5477, 922337203685477},
      // Each way of reaching the result: 17 shortest digits, 16 ending in an
      // exact half, from 1E14 up, subnormal.
      {0.1 + 0.2, 3000},
      {1.234567890123455, 12346},
      {99999999999999.99, 1000000000000000000},  // 15 digits: 100000000000000.0
      {-5e-5, 0},
      {1e-310, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::to_string(c.valor));
    EXPECT_EQ(CodificaFijo4(c.valor), c.crudo);
  }
  // From a text: the same as reading it and storing the double.
  for (const char* texto : {"1234.567851", "2.00005", " -0.00015", "123.45675", "0.00004", "-.5", "5.", "7e2",
                            "0000000000000000000012.5", "1.0000000000000000001", "99999999999999.99", "abc", ""}) {
    SCOPED_TRACE(texto);
    EXPECT_EQ(LeeFijo4(texto), CodificaFijo4(LeeNumero(texto)));
  }
  EXPECT_EQ(LeeFijo4("123.45675"), 1234568);
  EXPECT_THROW(LeeFijo4("1e300"), ErrorNumero);
  // Valor divides the raw count by 10000, so 12345679 reads back as 1234.5679 and raw -1 as
  // -0.0001.
  EXPECT_EQ(Fijo4(1234.567851).Valor(), 1234.5679);
  EXPECT_EQ(Fijo4::DesdeCrudo(-1).Valor(), -0.0001);
}

TEST(Fijo4, LoQueNoCabeEsUnErrorNuncaUnEnteroDesbordado) {
  // 1e15 times 10000 is 1e19, above the largest std::int64_t (about 9.22e18), so it throws rather
  // than wrapping.
  EXPECT_THROW(CodificaFijo4(1e15), ErrorNumero);
  EXPECT_THROW(CodificaFijo4(-1e300), ErrorNumero);
  EXPECT_THROW(CodificaFijo4(std::numeric_limits<double>::quiet_NaN()), ErrorNumero);
  EXPECT_THROW(CodificaFijo4(-std::numeric_limits<double>::infinity()), ErrorNumero);
}

// Qt switches the C locale to the user's; a Spanish desktop uses a decimal
// comma. None of the number routines may notice.
TEST(Numeros, UnaConfiguracionRegionalConComaDecimalNoCambiaNada) {
  // The current locale name is saved so it can be restored at the end.
  const std::string anterior = std::setlocale(LC_ALL, nullptr);
  const char* elegido = nullptr;
  // Takes the first of these locales that is installed.
  for (const char* nombre :
       {"es_ES.UTF-8", "es_ES.utf8", "es_ES", "de_DE.UTF-8", "fr_FR.UTF-8", "Spanish_Spain.1252"}) {
    if (std::setlocale(LC_ALL, nombre) != nullptr) {
      elegido = nombre;
      break;
    }
  }
  if (elegido == nullptr) {
    GTEST_SKIP() << "no hay ninguna configuración regional con coma decimal instalada";
  }
  // Confirms the chosen locale really uses a comma before the checks below rely on it.
  ASSERT_STREQ(std::localeconv()->decimal_point, ",") << elegido;
  EXPECT_EQ(LeeNumero("1234.567851"), 1234.567851);
  EXPECT_EQ(LeeNumero("1,5"), 1.0);
  EXPECT_EQ(FormatoNum("1234.5", 3, 12), "    1234.500");
  EXPECT_EQ(FormatoNum("0,25", 2, 8), "    0.25");
  EXPECT_EQ(TextoNumero(-0.25), "-.25");
  EXPECT_EQ(TextoNumero(0.00001), " 1E-05");
  EXPECT_EQ(RedondeaTexto("2.675", 2), "2.68");
  EXPECT_EQ(CodificaFijo4(1234.567851), 12345679);
  EXPECT_EQ(Redondea(2.675, 2), 2.68);
  // Restores the locale so later tests see the one they started with.
  std::setlocale(LC_ALL, anterior.c_str());
}

}  // namespace
}  // namespace velorin

namespace velorin {
namespace {

TEST(LeeNumeroSiHay, NadaSoloParaUnTextoEnBlanco) {
  // Only blank or empty text gives an empty result; unreadable text such as "abc" still gives 0.
  EXPECT_FALSE(LeeNumeroSiHay(""));
  EXPECT_FALSE(LeeNumeroSiHay("   "));
  EXPECT_EQ(LeeNumeroSiHay(" 12.5"), 12.5);
  EXPECT_EQ(LeeNumeroSiHay("abc"), 0.0);
}

// A stored value is rounded from its integer; the text must be the same as
// from its double for every value, sign, tie and width.
TEST(FormatoNumFijo4, IgualQueDesdeDouble) {
  // Hand-picked raw values sit on ties at every decimal place (5, 15, 25, 99995), on the edge
  // between 14 and 15 digits, and near the int64 limit.
  std::vector<std::int64_t> crudos = {0,
                                      1,
                                      -1,
                                      4,
                                      5,
                                      -5,
                                      6,
                                      15,
                                      25,
                                      35,
                                      -25,
                                      49999,
                                      50000,
                                      -50000,
                                      150000,
                                      -150000,
                                      99995,
                                      999950,
                                      -99995,
                                      125000,
                                      2675000,
                                      5000,
                                      -5000,
                                      999'999'999'999'999,
                                      -999'999'999'999'999,
                                      1'000'000'000'000'000,
                                      -1'000'000'000'000'000,
                                      9'000'000'000'000'000'000};
  // A xorshift generator with a fixed seed, so the same 20000 values are produced on every run.
  std::uint64_t semilla = 88172645463325252ull;
  for (int i = 0; i < 20000; ++i) {
    semilla ^= semilla << 13;
    semilla ^= semilla >> 7;
    semilla ^= semilla << 17;
    // Chooses 1 to 16 digits and keeps the value below 10 to that power, so all magnitudes are
    // covered; odd iterations are negated.
    const int digitos = 1 + static_cast<int>(semilla % 16);
    std::int64_t modulo = 1;
    for (int d = 0; d < digitos; ++d) {
      modulo *= 10;
    }
    const std::int64_t v = static_cast<std::int64_t>((semilla >> 8) % static_cast<std::uint64_t>(modulo));
    crudos.push_back(i % 2 == 0 ? v : -v);
  }
  for (std::int64_t crudo : crudos) {
    const Fijo4 v = Fijo4::DesdeCrudo(crudo);
    for (int decimales = 1; decimales <= 4; ++decimales) {
      // For each raw value and 1 to 4 decimals, the Fijo4 overload must print exactly what the
      // double from Valor prints.
      ASSERT_EQ(FormatoNum(v, decimales, 12), FormatoNum(v.Valor(), decimales, 12)) << crudo << " " << decimales;
    }
  }
}

// A double is rounded straight from its 15-digit form; the text must be the
// same as through its number-to-text form, for ties, tiny and huge values.
TEST(FormatoNumDouble, IgualQueDesdeSuTexto) {
  // Fixed values cover signed zeros, ties, the 1E14 to 1E17 range, a subnormal and values near
  // 1e299.
  std::vector<double> valores = {
      0.0,      -0.0,      0.5,        -0.5, 1.5,   2.5,    0.0005, -0.0005,           0.00015,   1e-5,  -1e-7,
      123.4565, 1234.5678, 99999.9995, 1e14, -1e15, 1.5e15, 1e17,   123456789012345.6, 4.35e-310, 1e299, -1e299};
  std::uint64_t semilla = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 20000; ++i) {
    semilla ^= semilla << 13;
    semilla ^= semilla >> 7;
    semilla ^= semilla << 17;
    // The top 53 bits divided by 2^53 give a mantissa in [0, 1); the exponent runs from -8 to 15.
    const double mantisa = static_cast<double>(semilla >> 11) / static_cast<double>(1ull << 53);
    const int exponente = static_cast<int>(semilla % 24) - 8;
    double v = mantisa * std::pow(10.0, exponente);
    if (i % 3 == 0) {
      // A tie at some decimal place: the digits end in 5.
      v = (std::floor(v * 1000) + 0.5) / 1000;
    }
    valores.push_back(i % 2 == 0 ? v : -v);
  }
  for (const double v : valores) {
    for (const int decimales : {0, 1, 2, 3, 4, 6}) {
      // Printing the double directly must match rounding its TextoNumero text, so both routes
      // start from the same 15-digit form.
      ASSERT_EQ(FormatoNum(v, decimales, 12), FormatoNum(TextoNumero(v), decimales, 12)) << v << " " << decimales;
    }
  }
}

}  // namespace
}  // namespace velorin

namespace velorin {
namespace {

// Rounding and fixed-4 storage take a short way for most values; it must give
// what the decimal way gives (the 15-digit form rounded, read back), bit for
// bit, for values of every size and for values a hair either side of a half.
TEST(Redondea, ElCaminoCortoDaLoMismoQueElDecimal) {
  // A fixed seed keeps the 50000 cases the same from run to run.
  std::mt19937_64 azar(20261214);
  std::uniform_real_distribution<double> mantisa(-1.0, 1.0);
  std::uniform_int_distribution<int> escala(-6, 14);
  std::uniform_int_distribution<int> decimales(1, 9);
  // The decimal route prints v to n places and reads the text back; Redondea must give that exact
  // double and must not give negative zero. With 4 places and values below 1e13, CodificaFijo4
  // must also match LeeFijo4 of the same text.
  const auto compara = [](double v, int n) {
    const double esperado = LeeNumero(FormatoNum(v, n, 0));
    const double r = Redondea(v, n);
    EXPECT_EQ(r, esperado) << TextoNumero(v) << " a " << n;
    EXPECT_FALSE(r == 0.0 && std::signbit(r)) << TextoNumero(v);
    if (n == 4 && std::fabs(v) < 1e13) {
      EXPECT_EQ(CodificaFijo4(v), LeeFijo4(FormatoNum(v, 4, 0))) << TextoNumero(v);
    }
  };
  for (int i = 0; i < 50000; ++i) {
    const int n = decimales(azar);
    const double v = mantisa(azar) * std::pow(10.0, escala(azar));
    compara(v, n);
    compara(v, 4);
    // The half of the last kept place, and its neighbours.
    const double mitad = (std::round(v * std::pow(10.0, n)) + 0.5) / std::pow(10.0, n);
    // The half itself, the doubles just below and just above it, and its negation.
    for (double w : {mitad, std::nextafter(mitad, 0.0), std::nextafter(mitad, 1e300), -mitad}) {
      compara(w, n);
    }
  }
  for (double v : {2.675, 1.005, 0.125, -0.125, 1234.56785, 0.1 + 0.2, -0.00004, 99999999999.99995}) {
    for (int n = 0; n <= 15; ++n) {
      // n = 0 is skipped: FormatoNum keeps text unrounded at 0 decimals, so the expected value
      // would not be rounded.
      if (n > 0) {
        compara(v, n);
      }
    }
  }
}

}  // namespace
}  // namespace velorin
