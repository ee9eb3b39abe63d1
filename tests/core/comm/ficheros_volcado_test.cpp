/*
 * Checks the helpers that turn raw instrument answers into names, values and files to save.
 * LlenaDirectorio reads names from a directory listing and ValorMemoria reads the memory line.
 * CopiaObs and CopiaP54 normalise line ends before saving. EsLineaMarca, CuentaFicheros and
 * SeparaFitxers split one received stream into several files at marker lines. TreureExtensio cuts
 * a title down to a name.
 */
#include "core/comm/ficheros_volcado.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/shell/texto.h"

namespace velorin::comm {
namespace {

using Nombres = std::vector<std::string>;

TEST(FicherosVolcado, LlenaDirectorio) {
  struct Caso {
    std::string respuesta;
    Nombres nombres;
  };
  // Names come from lines split at CR, where text after the first "=" counts, even when empty; a
  // listing with nothing before the prompt gives no names.
  const Caso casos[] = {
      {"61=UNO\r\n61=DOS\r\n>", {"UNO", "DOS"}},
      {"61=UNO\r\nSIN IGUAL\r\n>", {"UNO"}},
      {"\r\n\r\n61=A  \r\n\n\n62=B=C\r=D\r\n>", {"A  ", "B=C", "D"}},
      {"61=\r\n>", {""}},
      {"61=A\n61=B\n>", {"A61=B>"}},  // split at CR only: line feeds are dropped
      {">", {}},
      {"", {}},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(LlenaDirectorio(caso.respuesta), caso.nombres) << caso.respuesta;
  }
}

TEST(FicherosVolcado, ValorMemoria) {
  EXPECT_EQ(ValorMemoria("123456\r\n>"), "123456");
  EXPECT_EQ(ValorMemoria("\r\n>"), "");
  EXPECT_EQ(ValorMemoria("1>"), "");
  EXPECT_EQ(ValorMemoria(">"), "");
  EXPECT_EQ(ValorMemoria(""), "");
}

TEST(FicherosVolcado, CopiaObsQuitaSoloUnaUltimaLineaVacia) {
  struct Caso {
    std::string recibido;
    std::string guardado;
  };
  // Every line ends in CR LF, including a last line with none; then only one trailing empty line
  // is removed. A line of spaces is not empty.
  const Caso casos[] = {
      {"a\r\nb\r\n\r\n", "a\r\nb\r\n"},
      {"a\r\nb\r\n", "a\r\nb\r\n"},
      {"a\r\n\r\nb\r\n", "a\r\n\r\nb\r\n"},
      {"a\r\n\r\n\r\n", "a\r\n\r\n"},
      {"a\nb\rc", "a\r\nb\r\nc\r\n"},
      {"  \r\n", "  \r\n"},
      {"\r\n", ""},
      {"", ""},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(CopiaObs(caso.recibido), caso.guardado) << caso.recibido;
  }
  // CopiaP54 normalises line ends the same way but keeps the trailing empty line.
  EXPECT_EQ(CopiaP54("a\r\nb\r\n\r\n"), "a\r\nb\r\n\r\n");
  EXPECT_EQ(CopiaP54("a\nb"), "a\r\nb\r\n");
  EXPECT_EQ(CopiaP54(""), "");
}

// A line whose characters 8 to 30 hold `campo`.
std::string Linea(std::string_view campo, std::string_view resto = "   x") {
  // "0001 KD" fills the first seven characters, so the 23-character field covers columns 8 to 30.
  return "0001 KD" + CampoFijo(campo, 23) + std::string(resto);
}

TEST(FicherosVolcado, LineaMarca) {
  // A marker holds exactly 10000 in that field, with only spaces around it. Text after column 30
  // does not matter, and a line cut short after 10000 still counts.
  EXPECT_TRUE(EsLineaMarca(Linea("  10000")));
  EXPECT_TRUE(EsLineaMarca(Linea("10000", "")));
  EXPECT_TRUE(EsLineaMarca("0001 KD10000"));  // a short line
  EXPECT_FALSE(EsLineaMarca(Linea("100000")));
  EXPECT_FALSE(EsLineaMarca(Linea("10000 1")));
  EXPECT_FALSE(EsLineaMarca(Linea("")));
  EXPECT_FALSE(EsLineaMarca("10000"));
  EXPECT_FALSE(EsLineaMarca(""));
  // 10000 past column 30 is outside the field, so this is no marker.
  EXPECT_FALSE(EsLineaMarca(std::string(30, ' ') + "10000"));
}

TEST(FicherosVolcado, DosMarcasDanTresFicheros) {
  const std::string m1 = Linea("10000", " A");
  const std::string m2 = Linea("  10000", " B");
  // The markers' line ends differ, LF alone and then a lone CR, and all come out as CR LF.
  const std::string recibido = "P1\r\nP2\r\n" + m1 + "\r\nQ1\r\n" + m2 + "\nR1\rEND\r\n";
  ASSERT_EQ(CuentaFicheros(recibido), 3);
  const Nombres tres = SeparaFitxers(recibido, 3);
  // Each piece but the last gets END appended; the last already ends with the stream's END.
  EXPECT_EQ(tres, (Nombres{"P1\r\nP2\r\nEND\r\n", m1 + "\r\nQ1\r\nEND\r\n", m2 + "\r\nR1\r\nEND\r\n"}));
  const Nombres uno = SeparaFitxers(recibido, 1);
  EXPECT_EQ(uno, (Nombres{"P1\r\nP2\r\n" + m1 + "\r\nQ1\r\n" + m2 + "\r\nR1\r\nEND\r\n"}));
  // Fewer files than markers: the last file takes the rest, markers and all.
  EXPECT_EQ(SeparaFitxers(recibido, 2), (Nombres{tres[0], m1 + "\r\nQ1\r\n" + m2 + "\r\nR1\r\nEND\r\n"}));
  EXPECT_EQ(CuentaFicheros("P1\r\nEND\r\n"), 1);
  // With no markers, even an empty stream counts as one file.
  EXPECT_EQ(CuentaFicheros(""), 1);
  EXPECT_EQ(SeparaFitxers("", 1), (Nombres{""}));
}

TEST(FicherosVolcado, TreureExtensio) {
  struct Caso {
    std::string_view titulo;
    std::string_view nombre;
  };
  // The title is cut at its first dot. The result is empty when nothing follows the dot or when
  // more than three characters follow it, and a title without a dot stays whole.
  const Caso casos[] = {
      {"JOB12.ARE", "JOB12"}, {"job12.a", "job12"}, {"CALLE", "CALLE"}, {"OBRA.TEXT", ""},
      {"OBRA.", ""},          {"A.B.C", "A"},       {".ARE", ""},       {"", ""},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(TreureExtensio(caso.titulo), caso.nombre) << caso.titulo;
  }
}

}  // namespace
}  // namespace velorin::comm
