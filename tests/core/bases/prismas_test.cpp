/*
 * Tests prism points: the fixed-length RegPrisma codec, the text lines used to export and import
 * point lists, and ListaPrismas, which keeps the points of a .pnt file. LineaPrisma and
 * TextoListaPrismas write text that LeeListaPrismas reads back, with errors naming the file and
 * line. ListaPrismas is opened empty with Vacia or from a file with Abre. Anade, Modifica, Borra
 * and Sustituye keep the file holding exactly the records listed.
 */
#include "core/bases/prismas.h"

#include <gtest/gtest.h>

#include "carpeta_temporal.h"
#include "core/shell/error.h"
#include "hex.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::DesdeHex;
using prueba::LeeBytes;

// The arguments follow the text line's order, number then Dg, X, Y, Z, AHz and AV, which is not
// the byte order of the record.
RegPrisma Punto(std::int16_t numero, double dg, double x, double y, double z, double ahz, double av) {
  RegPrisma r;
  r.Numero = numero;
  r.Dg = Fijo4(dg);
  r.X = Fijo4(x);
  r.Y = Fijo4(y);
  r.Z = Fijo4(z);
  r.AHz = Fijo4(ahz);
  r.AV = Fijo4(av);
  return r;
}

TEST(RegPrisma, BytesExactos) {
  // Fijo4 rounds to four decimals when built, so r.AV already equals 400 and decoding the bytes
  // gives back r itself.
  const RegPrisma r = Punto(-2, 0.5, -1234.5678, 0.0001, 0, 100, 399.99995);
  const std::string esperado = DesdeHex(
      "feff"                // Numero -2
      "b29e43ffffffffff"    // X -1234.5678
      "0100000000000000"    // Y 0.0001
      "0000000000000000"    // Z
      "40420f0000000000"    // AHz 100
      "00093d0000000000"    // AV 399.99995: a tie goes to the even digit, 400.0000
      "8813000000000000");  // Dg 0.5
  ASSERT_EQ(esperado.size(), kLongitudRegPrisma);
  EXPECT_EQ(CodecRegPrisma::Codifica(r), esperado);
  EXPECT_EQ(CodecRegPrisma::Decodifica(esperado), r);
}

TEST(ListaPrismasTexto, LineasDeGuardarPuntos) {
  struct Caso {
    RegPrisma punto;
    const char* linea;
  };
  // Each line holds the number, Dg, X, Y, Z, AHz and AV with three decimals, separated by commas,
  // in the widths of the fixed columns read on import.
  const Caso casos[] = {
      {Punto(12, 123.456, 1000.5, 4500123.4567, 100, 50.25, 99.5),
       " 12,    123.456,    1000.500,  4500123.457,    100.000,     50.250,     99.500"},
      // A four-digit number widens the first field and shifts the rest.
      {Punto(1234, 1, 2, 3, 4, 5, 6),
       "1234,      1.000,       2.000,        3.000,      4.000,      5.000,      6.000"},
      // A value wider than its field pushes the rest of the line right.
      {Punto(-7, 0, 123456789.123, -0.0006, 0, 0, 0),
       " -7,      0.000, 123456789.123,       -0.001,      0.000,      0.000,      0.000"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linea);
    EXPECT_EQ(LineaPrisma(c.punto), c.linea);
  }
  // -0.0006 keeps its minus sign once rounded, unlike a value that rounds to zero.
  EXPECT_EQ(TextoValorPrisma(Fijo4(-0.0006)), "-0.001");
  EXPECT_EQ(TextoValorPrisma(Fijo4(-0.0005)), "0.000");  // a tie goes to the even digit
  EXPECT_EQ(TextoValorPrisma(Fijo4(1000)), "1000.000");
}

TEST(ListaPrismasTexto, ImportarLeeLoQueGuardarEscribe) {
  const std::vector<RegPrisma> puntos = {Punto(12, 123.456, 1000.5, 4500123.4567, 100, 50.25, 99.5),
                                         Punto(1234, 1, 2, 3, 4, 5, 6), Punto(-7, 0, 123456789.123, -0.25, 0, 0, 0),
                                         Punto(12, 9, 9, 9, 9, 9, 9)};  // a repeated number is kept
  // Exporting and reading back keeps the order and any repeated numbers; only Y has more than
  // three decimals here.
  const std::vector<RegPrisma> leidos = LeeListaPrismas(TextoListaPrismas(puntos), "p.asc");
  ASSERT_EQ(leidos.size(), puntos.size());
  for (std::size_t i = 0; i < puntos.size(); ++i) {
    RegPrisma esperado = puntos[i];
    // Three decimals are what the text keeps.
    esperado.Y = Fijo4::DesdeCrudo(LeeFijo4(TextoValorPrisma(esperado.Y)));
    EXPECT_EQ(leidos[i], esperado) << i;
  }
  EXPECT_EQ(leidos[0].Dg, Fijo4(123.456));  // not 123.45: the export's columns are covered
}

TEST(ListaPrismasTexto, LineasPorColumnasYEnBlanco) {
  // Fixed columns without the ", " separators: 1-3, 5-15, 17-28, 30-42,
  // 44-54, 56-66, 68-78. Blank lines (also blanks and tabs) are skipped.
  const std::string porColumnas = "  5 " + std::string("    123.456") + " " + "    1000.123" + " " + "  4500000.125" +
                                  " " + "     99.999" + " " + "    100.000" + " " + "    300.000";
  // The leading empty line and the line of blanks and a tab give no point.
  const std::vector<RegPrisma> leidos = LeeListaPrismas("\r\n" + porColumnas + "\r\n  \t \r\n", "p.asc");
  ASSERT_EQ(leidos.size(), 1u);
  EXPECT_EQ(leidos[0], Punto(5, 123.456, 1000.123, 4500000.125, 99.999, 100, 300));
}

TEST(ListaPrismasTexto, UnNumeroFueraDeRangoRechazaLaImportacion) {
  struct Caso {
    const char* texto;
    const char* error;
  };
  // The line number counts blank lines too, so the third line is reported. Numbers are rounded
  // before the range check, and the message carries the path as given.
  const Caso casos[] = {
      {"1, 0, 0, 0, 0, 0, 0\r\n\r\n40000, 0, 0, 0, 0, 0, 0\r\n", "Error en /obra/p.asc, línea 3: Datos Incorrectos"},
      {"32767.5, 0, 0, 0, 0, 0, 0\r\n", "Error en /obra/p.asc, línea 1: Datos Incorrectos"},  // rounds to 32768
      {"1, 1e300, 0, 0, 0, 0, 0\r\n", "Error en /obra/p.asc, línea 1: Datos Incorrectos"},    // cannot be stored
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    try {
      LeeListaPrismas(c.texto, "/obra/p.asc");
      ADD_FAILURE() << "sin error";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()), c.error);
    }
  }
  // -32768 is accepted, and 32766.5 rounds to the even 32766 instead of failing.
  EXPECT_EQ(LeeListaPrismas("-32768, 0, 0, 0, 0, 0, 0\r\n32766.5, 0, 0, 0, 0, 0, 0", "p")[1].Numero, 32766);
}

TEST(ListaPrismasTexto, ElLimiteDeRegistros) {
  std::string texto;
  // Each line holding only a number makes a point, so 32768 lines throw and 32767 lines are
  // accepted.
  for (int i = 0; i < 32768; ++i) {
    texto += "1\n";
  }
  EXPECT_THROW(LeeListaPrismas(texto, "p"), ErrorLimiteRegistros);
  texto.resize(texto.size() - 2);
  EXPECT_EQ(LeeListaPrismas(texto, "p").size(), 32767u);
}

class ListaPrismasFichero : public ::testing::Test {
 protected:
  // Each test gets its own folder, and the file path lies inside it.
  CarpetaTemporal dir_;
  std::string Ruta() const { return dir_.Fichero("puntos.pnt"); }
};

TEST_F(ListaPrismasFichero, AnadirComprobandoElNumeroRedondeado) {
  ListaPrismas lista = ListaPrismas::Vacia(Ruta());
  // Anade takes seven texts in the order number, AHz, AV, Dg, X, Y, Z, and returns either an error
  // text or the record number. A number that is empty or only blanks is refused.
  EXPECT_EQ(lista.Anade({"", "1", "2", "3", "4", "5", "6"}).error, "No hay número de Punto");
  EXPECT_EQ(lista.Anade({"  ", "1", "2", "3", "4", "5", "6"}).error, "No hay número de Punto");
  const ListaPrismas::Alta primero = lista.Anade({"12", "50,25", "99.5", "123.45678", "1000", "2000", "-5"});
  ASSERT_EQ(primero.error, "");
  EXPECT_EQ(primero.registro, 1);
  // 50,25 is read with a comma as the decimal mark, and 123.45678 rounds to four decimals.
  EXPECT_EQ(lista.Lee(1), Punto(12, 123.4568, 1000, 2000, -5, 50.25, 99.5));
  // 12.4 is point 12 once rounded; 2.5 rounds to the even 2.
  EXPECT_EQ(lista.Anade({"12.4", "", "", "", "", "", ""}).error, "Ya existe este número de punto");
  EXPECT_EQ(lista.Anade({"2.5", "", "", "", "", "", ""}).registro, 2);
  EXPECT_EQ(lista.Lee(2).Numero, 2);
  EXPECT_EQ(lista.Anade({"40000", "", "", "", "", "", ""}).error, "Datos Incorrectos");
  // Failed additions write nothing, so the count stays at 2.
  EXPECT_EQ(lista.NumPrismas(), 2);
  EXPECT_EQ(lista.BuscaPrisma("2"), 2);
  // 02 does not find point 2, and a number not in the list gives 0.
  EXPECT_EQ(lista.BuscaPrisma("02"), 0);
  EXPECT_EQ(lista.BuscaPrisma("13"), 0);
  // The file holds exactly the records written.
  EXPECT_EQ(LeeBytes(Ruta()).size(), 2 * kLongitudRegPrisma);
  EXPECT_EQ(ListaPrismas::Abre(Ruta()).Puntos(), lista.Puntos());
}

TEST_F(ListaPrismasFichero, ModificarEscribeEnSuRegistroYBorrarCorreLosSiguientes) {
  ListaPrismas lista = ListaPrismas::Vacia(Ruta());
  // Sustituye replaces every point at once.
  lista.Sustituye({Punto(7, 1, 1, 1, 1, 1, 1), Punto(7, 2, 2, 2, 2, 2, 2), Punto(9, 3, 3, 3, 3, 3, 3)});
  // Two records share number 7: the second one is changed, its number kept.
  lista.Modifica(2, Punto(99, 5, 5, 5, 5, 5, 5));
  EXPECT_EQ(lista.Lee(1), Punto(7, 1, 1, 1, 1, 1, 1));
  EXPECT_EQ(lista.Lee(2), Punto(7, 5, 5, 5, 5, 5, 5));
  // Borra takes a record number, and each later record moves up one.
  lista.Borra(1);
  EXPECT_EQ(lista.Puntos(), (std::vector<RegPrisma>{Punto(7, 5, 5, 5, 5, 5, 5), Punto(9, 3, 3, 3, 3, 3, 3)}));
  lista.Borra(2);
  EXPECT_EQ(lista.Puntos(), (std::vector<RegPrisma>{Punto(7, 5, 5, 5, 5, 5, 5)}));
  lista.Borra(5);  // no such point: nothing happens
  lista.Borra(1);
  EXPECT_EQ(lista.NumPrismas(), 0);
  // Importing replaces the points defined.
  lista.Anade({"1", "", "", "", "", "", ""});
  lista.Sustituye({Punto(3, 3, 3, 3, 3, 3, 3)});
  EXPECT_EQ(lista.Puntos(), (std::vector<RegPrisma>{Punto(3, 3, 3, 3, 3, 3, 3)}));
  // After Sustituye the file is cut to the single record left.
  EXPECT_EQ(LeeBytes(Ruta()).size(), kLongitudRegPrisma);
  // Opening the measurement window empties the file.
  EXPECT_EQ(ListaPrismas::Vacia(Ruta()).NumPrismas(), 0);
  EXPECT_EQ(LeeBytes(Ruta()), "");
}

}  // namespace
}  // namespace velorin
