/*
 * Checks TablaCodigos, a list of code and label pairs stored as 10-character fields and numbered
 * from 1, where 0 means not found. It also checks the listing lines and the library file, which
 * holds two CR LF lines per code. Nuevo refuses a code already present, while Anade adds it
 * anyway. Acepta marks a table that CierraSinAceptar must then keep.
 */
#include "core/shell/codigos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "core/shell/error.h"

namespace velorin {
namespace {

// The match is exact on all ten characters: case and leading blanks count, and a longer code
// matches only on its first ten.
TEST(TablaCodigos, BuscaCodigoComparaLosDiezCaracteres) {
  TablaCodigos tabla;
  tabla.Anade("AR", "ARBOL");
  tabla.Anade("AR  ", "OTRO");
  tabla.Anade("FAROLA-ALTA-1", "FAROLA");
  tabla.Anade("ar", "arbusto");
  EXPECT_EQ(tabla.NumCodigos(), 4);
  EXPECT_EQ(tabla.BuscaCodigo("AR        "), 1);  // "AR  " pads to the same 10 characters: the first wins
  EXPECT_EQ(tabla.BuscaCodigo("ar        "), 4);
  EXPECT_EQ(tabla.BuscaCodigo(" AR       "), 0);
  EXPECT_EQ(tabla.BuscaCodigo("FAROLA-ALT"), 3);
  EXPECT_EQ(tabla.BuscaCodigo("XX        "), 0);
  EXPECT_EQ(tabla.Fila(1).Largo, "ARBOL     ");
  tabla.Vacia();
  EXPECT_EQ(tabla.BuscaCodigo("AR        "), 0);
}

TEST(TablaCodigos, NuevoRechazaUnCodigoQueYaEstaComoCampoDeDiez) {
  TablaCodigos tabla;
  ASSERT_TRUE(tabla.Nuevo("12", "MURO"));
  EXPECT_FALSE(tabla.Nuevo("12", "OTRO"));
  EXPECT_FALSE(tabla.Nuevo("12   ", "OTRO"));  // the same 10-character field
  EXPECT_TRUE(tabla.Nuevo("012", "CERCA"));    // a different code
  EXPECT_TRUE(tabla.Nuevo(" 12", "ARQUETA"));  // a leading blank is part of the code
  ASSERT_EQ(tabla.NumCodigos(), 3);
  EXPECT_EQ(tabla.Fila(1), (FilaCodigo{"12        ", "MURO      "}));
  EXPECT_EQ(tabla.Fila(2), (FilaCodigo{"012       ", "CERCA     "}));
  EXPECT_EQ(tabla.Fila(3), (FilaCodigo{" 12       ", "ARQUETA   "}));
}

TEST(TablaCodigos, EtiquetasYCodigosLargosSeCortanADiez) {
  TablaCodigos tabla;
  ASSERT_TRUE(tabla.Nuevo("12345678901", "FAROLA-ALUMBRADO"));
  EXPECT_EQ(tabla.Fila(1), (FilaCodigo{"1234567890", "FAROLA-ALU"}));
  EXPECT_FALSE(tabla.Nuevo("1234567890X", "OTRA"));  // cut, it is the same code
  // CambiaEtiqueta returns the row it changed, or 0, and cuts the new label to ten.
  EXPECT_EQ(tabla.CambiaEtiqueta("1234567890", "ALCANTARILLA"), 1);
  EXPECT_EQ(tabla.Fila(1).Largo, "ALCANTARIL");
}

TEST(TablaCodigos, CambiaEtiquetaYBorra) {
  TablaCodigos tabla;
  tabla.Anade("1", "UNO");
  tabla.Anade("2", "DOS");
  tabla.Anade("3", "TRES");
  EXPECT_EQ(tabla.CambiaEtiqueta("2", "ZWEI"), 2);
  EXPECT_EQ(tabla.CambiaEtiqueta("9", "NUEVE"), 0);
  EXPECT_EQ(tabla.Fila(2).Largo, "ZWEI      ");
  // Row 0 and a row past the end are ignored. Removing row 1 moves the others up.
  tabla.Borra(0);
  tabla.Borra(4);
  EXPECT_EQ(tabla.NumCodigos(), 3);
  tabla.Borra(1);
  ASSERT_EQ(tabla.NumCodigos(), 2);
  EXPECT_EQ(tabla.Fila(1).Corto, "2         ");
  EXPECT_EQ(tabla.Fila(2).Corto, "3         ");
  // The search text is padded, so "3" finds "3         ".
  EXPECT_EQ(tabla.BuscaCodigo("1"), 0);
  EXPECT_EQ(tabla.BuscaCodigo("3"), 2);
}

TEST(TablaCodigos, ElCierreSinAceptarVaciaSoloLaTablaNuncaAceptada) {
  TablaCodigos tabla;
  tabla.Anade("1", "UNO");
  tabla.CierraSinAceptar();
  EXPECT_EQ(tabla.NumCodigos(), 0);

  tabla.Anade("1", "UNO");
  tabla.Acepta();
  tabla.Anade("2", "DOS");
  // Vacia does not clear the accepted flag.
  tabla.CierraSinAceptar();  // accepted once: kept for the rest of the run, later changes too
  EXPECT_EQ(tabla.NumCodigos(), 2);
  tabla.Vacia();
  EXPECT_TRUE(tabla.Aceptada());
}

// A line is 4 blanks, the code without blanks padded to 25, and 2 blanks. A saved label follows as
// stored; an imported one loses its blanks and is padded to 15.
TEST(LineasLibreria, CodigoSinBlancosA25YEtiquetaGuardadaOImportadaA15) {
  struct Caso {
    const char* corto;
    const char* largo;
    bool importada;
    const char* linea;
  };
  const Caso casos[] = {
      {"12", "MURO", false, "    12                         MURO      "},
      {"12", "MURO", true, "    12                         MURO           "},
      {"1 2", "ARBOL ALTO", false, "    12                         ARBOL ALTO"},
      {"1 2", "ARBOL ALTO", true, "    12                         ARBOLALTO      "},
      {" 7", "", false, "    7                                    "},
      {"", "", true, "                                              "},  // 4 + 25 + 2 + 15
  };
  for (const Caso& c : casos) {
    TablaCodigos tabla;
    tabla.Anade(c.corto, c.largo);
    EXPECT_EQ(LineaLibreria(tabla.Fila(1), c.importada), c.linea) << c.corto << "|" << c.largo;
  }
  TablaCodigos dos;
  dos.Anade("A", "B");
  dos.Anade("C", "D");
  EXPECT_EQ(LineasLibreria(dos, false), (std::vector<std::string>{"    A                          B         ",
                                                                  "    C                          D         "}));
}

// Each code and label is written as ten characters and CR LF, bytes kept as they are. An empty
// table gives no bytes.
TEST(Libreria, ElFicheroTieneDosLineasDeDiezPorCodigoConCrLf) {
  TablaCodigos tabla;
  tabla.Anade("12", "MURO");
  tabla.Anade(" 3 ",
              "\xD1"
              "ANDU");  // cp1252 bytes as they are
  EXPECT_EQ(BytesLibreria(tabla),
            "12        \r\nMURO      \r\n 3        \r\n\xD1"
            "ANDU     \r\n");
  EXPECT_EQ(BytesLibreria(TablaCodigos()), "");
}

// CR LF, LF or CR all end a line. Long text is cut to ten, and an odd last line repeats its code
// as the label.
TEST(Libreria, LeeDosLineasPorCodigoYUnaLineaImparTomaSuCodigoComoEtiqueta) {
  struct Caso {
    const char* bytes;
    std::vector<FilaCodigo> filas;
  };
  const Caso casos[] = {
      {"", {}},
      {"12\r\nMURO\r\n", {{"12        ", "MURO      "}}},
      {"12\nMURO\n13", {{"12        ", "MURO      "}, {"13        ", "13        "}}},
      {"12\rMURO\r13\r", {{"12        ", "MURO      "}, {"13        ", "13        "}}},
      {"ABCDEFGHIJKL\r\nETIQUETA-LARGA\r\n", {{"ABCDEFGHIJ", "ETIQUETA-L"}}},
      {"7\r\n\r\n", {{"7         ", "          "}}},  // an empty label line is a blank label
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(LeeLibreria(c.bytes).Filas(), c.filas) << c.bytes;
  }
}

// 150 codes take 24 bytes each: two 10-character lines plus their CR LF.
TEST(Libreria, GuardarEImportarDanLaMismaTablaSinLimiteDeCien) {
  prueba::CarpetaTemporal dir;
  TablaCodigos tabla;
  for (int i = 1; i <= 150; ++i) {
    tabla.Anade(" " + std::to_string(i) + " ", "ET " + std::to_string(i) + "\xE9");
  }
  const std::string ruta = dir.Fichero("codigos.cod");
  GuardaLibreria(tabla, ruta);
  const TablaCodigos leida = CargaLibreria(ruta);
  EXPECT_EQ(leida, tabla);
  EXPECT_EQ(leida.NumCodigos(), 150);
  EXPECT_EQ(prueba::LeeBytes(ruta), BytesLibreria(tabla));
  EXPECT_EQ(prueba::LeeBytes(ruta).size(), 150u * 24u);
}

TEST(Libreria, UnFicheroQueNoSePuedeLeerEsUnErrorQueLoNombra) {
  prueba::CarpetaTemporal dir;
  const std::string ruta = dir.Fichero("no-existe.cod");
  try {
    CargaLibreria(ruta);
    FAIL();
  } catch (const ErrorFichero& e) {
    EXPECT_NE(std::string(e.what()).find(ruta), std::string::npos);
  }
  // Saving into a folder that does not exist also throws ErrorFichero.
  EXPECT_THROW(GuardaLibreria(TablaCodigos(), dir.Fichero("falta/dentro.cod")), ErrorFichero);
}

}  // namespace
}  // namespace velorin
