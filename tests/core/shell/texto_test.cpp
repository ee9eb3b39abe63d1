/*
 * Checks the shell's text helpers: conversion between the CP1252 code page and UTF-8, byte-counted
 * fixed-width padding and trimming, 1-based column extraction, and the reversible
 * HaciaTexto/DesdeTexto storage encoding. Each TEST is independent and compares literal inputs
 * with exact expected bytes.
 */
#include "core/shell/texto.h"

#include <gtest/gtest.h>

#include <vector>

namespace velorin {
namespace {

TEST(Cp1252, CadaByteVaYVuelve) {
  std::string todos;
  // Builds every byte value 0 to 255 so the round trip covers each code page position, including
  // the bytes the page leaves unassigned.
  for (int b = 0; b < 256; ++b) {
    todos += static_cast<char>(b);
  }
  const std::string utf8 = Cp1252AUtf8(todos);
  EXPECT_TRUE(EsUtf8Valido(utf8));
  EXPECT_EQ(Utf8ACp1252(utf8), todos);
}

TEST(Cp1252, LetrasEspanolasYSignosDeLaPagina) {
  // The literal is split so that a hex escape does not swallow the letters after it: C++ hex
  // escapes take every following hex digit, and "\xD1a" would be read as one escape.
  EXPECT_EQ(Cp1252AUtf8("\xE1ngulo \xD1"
                        "and\xFA \x80"),
            "ángulo Ñandú €");
  EXPECT_EQ(Utf8ACp1252("Estación Nº “1”"),
            "Estaci\xF3n N\xBA \x93"
            "1\x94");
  EXPECT_EQ(Cp1252AUtf8("\x81\x8D\x8F\x90\x9D"), "\u0081\u008D\u008F\u0090\u009D");
}

TEST(Cp1252, LoQueNoEstaEnLaPaginaSeVuelveInterrogacion) {
  EXPECT_EQ(Utf8ACp1252("π≈3"), "??3");
  EXPECT_EQ(Utf8ACp1252("\u0080"), "?");  // C1 control without a byte of its own
  EXPECT_EQ(Utf8ACp1252("a\xFF"
                        "b"),
            "a?b");                          // malformed UTF-8
  // A truncated sequence gives one '?' per leftover byte here, while the complete four-byte emoji
  // on the next line gives only one.
  EXPECT_EQ(Utf8ACp1252("\xE2\x82"), "??");  // sequence cut short
  EXPECT_EQ(Utf8ACp1252("😀"), "?");
  EXPECT_FALSE(EsUtf8Valido("Estaci\xF3n"));
  EXPECT_TRUE(EsUtf8Valido("Estación"));
}

// CampoFijo pads with spaces or cuts to exactly n bytes, so a width counts bytes and not
// characters.
TEST(CampoFijo, CortaORellenaEnBytes) {
  EXPECT_EQ(CampoFijo("12", 5), "12   ");
  EXPECT_EQ(CampoFijo("123456", 5), "12345");
  EXPECT_EQ(CampoFijo("", 3), "   ");
  EXPECT_EQ(CampoFijo("\xD1\xD1\xD1\xD1\xD1\xD1", 5), "\xD1\xD1\xD1\xD1\xD1");  // 5 characters are 5 bytes
}

TEST(RellenaDer, QuitaTodosLosBlancosYRellenaPorLaDerecha) {
  // RellenaDer removes every space, inner ones included, before padding on the right; a string
  // already longer than the width comes back whole and is not cut.
  EXPECT_EQ(RellenaDer("A 1", 5), "A1   ");
  EXPECT_EQ(RellenaDer(" 12 ", 2), "12");
  EXPECT_EQ(RellenaDer("ABCDEFG", 5), "ABCDEFG");
}

TEST(AlineaDer, RecortaYRellenaPorLaIzquierda) {
  // AlineaDer trims only the outer spaces and then pads on the left: "  A 1 " trims to "A 1",
  // which padded to width 5 gives "  A 1".
  EXPECT_EQ(AlineaDer("A1", 5), "   A1");
  EXPECT_EQ(AlineaDer("  A 1 ", 5), "  A 1");
  EXPECT_EQ(AlineaDer("ABCDEFG", 5), "ABCDEFG");
}

TEST(Recorta, SoloBlancos) {
  EXPECT_EQ(Recorta("  a b  "), "a b");
  // Only spaces count as blanks; tabs are kept.
  EXPECT_EQ(Recorta("\ta\t"), "\ta\t");
  EXPECT_EQ(Recorta("   "), "");
  EXPECT_TRUE(EstaEnBlanco("     "));
  EXPECT_TRUE(EstaEnBlanco(""));
  EXPECT_FALSE(EstaEnBlanco("  0 "));
}

TEST(Medio, ColumnasMasAllaDeUnaLineaCortaDanLoQueHay) {
  // Columns count from 1. With no length the rest of the line is returned. A start past the end,
  // or column 0, gives an empty string rather than an error.
  EXPECT_EQ(Medio("38=1234.5", 4), "1234.5");
  EXPECT_EQ(Medio("38=1234.5", 1, 2), "38");
  EXPECT_EQ(Medio("abc", 2, 10), "bc");
  EXPECT_EQ(Medio("abc", 4, 2), "");
  EXPECT_EQ(Medio("abc", 0, 2), "");
  EXPECT_EQ(Medio("", 1, 1), "");
}

TEST(DesdeTexto, DeshaceElTextoGuardado) {
  const std::vector<std::string> claros = {"Velorin",
                                           "C\xE1lculo topogr\xE1"
                                           "fico",
                                           std::string(300, '\xFF'), ""};
  for (const std::string& claro : claros) {
    // The 300-byte run of 0xFF makes the position shift go past 255, so the round trip holds only
    // if the shift wraps within a byte.
    EXPECT_EQ(DesdeTexto(HaciaTexto(claro)), claro);
  }
  // Each byte at position i is stored raised by i.
  EXPECT_EQ(HaciaTexto("AAA"), "BCD");
  // Positions count from 1: the first 'A' becomes 'B'.
  EXPECT_EQ(DesdeTexto("BCD"), "AAA");
}

}  // namespace
}  // namespace velorin
