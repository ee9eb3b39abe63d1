/*
 * Checks the converters between point, level and total-station formats: ASCII point lists to Dini
 * lines plus a control file, Dini lines back to ASCII, GDM tag files to SDR records, and the
 * half-up rounding they rely on. Most tests feed an in-memory LectorLineas to a converter function
 * and compare CRLF text. The error tests run a registered converter on real files in a temporary
 * folder, to show that a failure names the file and line and leaves the target as it was.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "carpeta_temporal.h"
#include "core/labels/dini.h"
#include "core/labels/gdm_sdr.h"
#include "core/labels/registro_conversores.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"
#include "crlf.h"
#include "mensaje_de_error.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::Crlf;
using prueba::EscribeBytes;
using prueba::LeeBytes;
using prueba::MensajeDeError;

TEST(AsciiADini, LineasDe78ColumnasYFicheroDeControl) {
  // Fields may be split by spaces, tabs or commas. Blank lines and " , ," are skipped, fields
  // after the height ("resto") are dropped, and point names stay text, as in "P-3".
  LectorLineas ascii = LectorLineas::DeTexto(Crlf({"  101, 12.3", "", "\t102\t-1.5 resto", " , ,", "P-3 7"}), "a.txt");
  const ResultadoConversion r = AsciiADini(ascii, "/obra/datos/a.txt", "/obra/nivel.dat");
  ASSERT_EQ(r.salidas.size(), 2u);
  // Each line is 78 columns: a running number in 7, the point in 9, 51 blanks, "Z", then the
  // height in 10 with five decimals.
  const std::string linea1 = "      1      101" + std::string(51, ' ') + "Z  12.30000";
  ASSERT_EQ(linea1.size(), 78u);
  EXPECT_EQ(r.salidas[0].ruta, "/obra/nivel.dat");
  EXPECT_EQ(r.salidas[0].bytes,
            Crlf({linea1.c_str(), ("      2      102" + std::string(51, ' ') + "Z  -1.50000").c_str(),
                  ("      3      P-3" + std::string(51, ' ') + "Z   7.00000").c_str(), "end"}));
  EXPECT_EQ(r.registros, 3);
  // The control file goes to the input's folder. Its "file=" names the output's base name, and
  // lastpoint equals the number of points written.
  EXPECT_EQ(r.salidas[1].ruta, "/obra/datos/Ctl$$$01.00");
  EXPECT_EQ(r.salidas[1].bytes,
            Crlf({"file=nivel.dat", "maxpoint=9999", "lastpoint=3", "startsearch=1", "maxmark=7", "aktMark=7",
                  "mark(1)=TM BC44694E69504E3EBC2D432D3E20BC2D54494D452D3E20BC5A4E3E00070E0223000008",
                  "mark(2)=TM BC44694E69504E3EBC2D432D3E20BC413E202020202020BC5A4E3E0007000023000008",
                  "mark(3)=TM 0000000000000000000000000000000000000000000000000000000000000023FFFF08",
                  "mark(4)=TM 0000000000000000000000000000000000000000000000000000000000000023FFFF08",
                  "mark(5)=TM 0000000000000000000000000000000000000000000000000000000000000023FFFF08",
                  "mark(6)=TM 0000000000000000000000000000000000000000000000000000000000000023FFFF08",
                  "mark(7)=TM 0000000000000000000000000000000000000000000000000000000000000023FFFF08"}));
}

TEST(AsciiADini, PuntoSinCotaNoEscribeNada) {
  CarpetaTemporal carpeta;
  const std::string ascii = carpeta.Fichero("a.txt");
  const std::string dini = carpeta.Fichero("n.dat");
  EscribeBytes(ascii, Crlf({"1 10", "2"}));
  EscribeBytes(dini, "antes");
  const Conversor& c = BuscaConversor(IdConversor::kAsciiADini);
  EXPECT_EQ(MensajeDeError([&] { EjecutaConversor(c, ascii, dini, {}); }),
            "Error en " + ascii + ", línea 2: el punto 2 no tiene cota");
  EXPECT_EQ(LeeBytes(dini), "antes");
  // Neither output is written on failure: the Dini target keeps "antes" and no control file
  // appears.
  EXPECT_FALSE(std::filesystem::exists(carpeta.Fichero("Ctl$$$01.00")));
  // A run that ends well writes both files.
  EscribeBytes(ascii, Crlf({"1 10"}));
  // The converter returns the number of points written.
  EXPECT_EQ(EjecutaConversor(c, ascii, dini, {}), 1);
  EXPECT_EQ(LeeBytes(carpeta.Fichero("Ctl$$$01.00")).substr(0, 16), "file=n.dat\r\nmaxp");
}

// A Dini line with its marks in place: point in 11-16, distance in 75-89,
// height in 97-112.
std::string LineaDini(char columna96) {
  std::string l(112, '.');
  l.replace(10, 6, "  P101");
  l.replace(49, 2, "Rz");
  l.replace(72, 2, "HD");
  l.replace(74, 15, "      12.345 m ");
  // Column 96 selects the line: below, only 'Z' is converted.
  l[95] = columna96;
  l.replace(96, 16, "     100.12345 m");
  return l;
}

TEST(DiniAAscii, SoloLasLineasConRzHDyZ) {
  // Cut at 100 characters, the line keeps only the first four columns of its height field.
  std::string corta = LineaDini('Z').substr(0, 100);
  LectorLineas dini =
      LectorLineas::DeTexto(Crlf({LineaDini('Z').c_str(), LineaDini('X').c_str(), "", corta.c_str()}), "n.dat");
  int registros = 0;
  // Each output line joins the point, distance and height fields as they stand. The 'X' line and
  // the empty line are dropped, and the cut line gives what is left of its height.
  EXPECT_EQ(DiniAAscii(dini, registros), Crlf({"  P101      12.345 m      100.12345 m", "  P101      12.345 m     "}));
  EXPECT_EQ(registros, 2);
}

const char* const kCabeceraSdr[] = {"00EDSDR     V01-06  000011-May-89 01:55 211121", "10NMREBALS", "06NM1.000000",
                                    "01NM:SET             000000SET             00000031"};

// Builds expected SDR text: the fixed header records, then the given records, each ending in CRLF.
std::string Sdr(std::initializer_list<const char*> registros) {
  std::string t;
  for (const char* c : kCabeceraSdr) {
    t += std::string(c) + "\r\n";
  }
  return t + Crlf(registros);
}

std::string Blancos(int n) { return std::string(static_cast<std::size_t>(n), ' '); }

TEST(GdmASdr, EstacionYObservacion) {
  // "39=100,5" shows a comma taken as the decimal point. The station's 38= value comes before its
  // 37= value in the 02TP record.
  LectorLineas gdm = LectorLineas::DeTexto(
      Crlf({"50=OBRA", "2=1", "3=1.5", "38=1000.12345", "37=2000", "39=100,5", "5=12", "7=123.4567", "8=99.1234",
            "9=45.678", "4= EDGE ", "5=13", "7=123.45678", "9=45.6785"}),
      "s.raw");
  int registros = 0;
  // Station 1 gives a 02TP and a 07TP record. Each observation gives one 09F1 record with
  // distance, vertical angle and horizontal angle in that order, then the code.
  EXPECT_EQ(GdmASdr(gdm, registros),
            Sdr({"02TP0001 1000.1235 2000.0000   100.500     1.500", "07TP000100120.0000    0.0000   ",
                 "09F100010012    45.678   99.1234  123.4567EDGE",
                 // Half up on the digits; an empty angle in between is 10 blanks.
                 ("09F100010013    45.679" + Blancos(10) + "  123.4568").c_str()}));
  EXPECT_EQ(registros, 3);
}

TEST(GdmASdr, PoligonalConVisualAtras) {
  // "4=5." is the code on the observation to point 5, which later becomes station 5.
  LectorLineas gdm = LectorLineas::DeTexto(Crlf({"2=1", "4=BASE", "5=5", "7=150", "9=100", "4=5.", "2=5", "5=1", "7=0",
                                                 "4=X.", "5=20", "7=10", "2=7", "5=8", "8=1"}),
                                           "s.raw");
  int registros = 0;
  // The 07TP record of station 1 names point 5, and that of station 5 names station 1, each with
  // angles 350.0000.
  EXPECT_EQ(GdmASdr(gdm, registros),
            Sdr({("02TP0001" + Blancos(30) + Blancos(10) + "BASE").c_str(), "07TP000100050.0000    0.0000   ",
                 ("09F100010005   100.000" + Blancos(10) + "  150.00005.").c_str(), ("02TP0005" + Blancos(30)).c_str(),
                 "07TP00050001  350.0000  350.0000",
                 // The backsight observation: its code makes no traverse point.
                 ("09F100050001" + Blancos(20) + "    0.0000X.").c_str(),
                 ("09F100050020" + Blancos(20) + "   10.0000").c_str(), ("02TP0007" + Blancos(30)).c_str(),
                 "07TP00070005  350.0000  350.0000", ("09F100070005" + Blancos(10) + "    1.0000").c_str()}));
  EXPECT_EQ(registros, 7);
}

TEST(GdmASdr, SinPuntoDePoligonalElRegistroAcabaEnLaEstacionAnterior) {
  LectorLineas gdm = LectorLineas::DeTexto(Crlf({"2=1", "2=2", "5=3", "7=250.5"}), "s.raw");
  int registros = 0;
  // Station 2 has no traverse point, so its 07TP record stops after naming station 1 and carries
  // no angles.
  EXPECT_EQ(GdmASdr(gdm, registros), Sdr({("02TP0001" + Blancos(30)).c_str(), "07TP000100000.0000    0.0000   ",
                                          ("02TP0002" + Blancos(30)).c_str(), "07TP00020001",
                                          ("09F100020001" + Blancos(20) + "  250.5000").c_str()}));
}

TEST(GdmASdr, ValoresQueNoCabenONoSonNumeros) {
  struct Caso {
    const char* linea;
    const char* motivo;
  };
  const Caso casos[] = {
      {"38=4500000.12345", "línea 2: el valor «4500000.12345» no cabe en 10 caracteres del SDR"},
      {"3=1.5m", "línea 2: el valor «1.5m» no es un número"},
      {"39=-.", "línea 2: el valor «-.» no es un número"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.linea);
    CarpetaTemporal carpeta;
    const std::string gdm = carpeta.Fichero("s.raw");
    const std::string sdr = carpeta.Fichero("s.sdr");
    EscribeBytes(gdm, Crlf({"2=1", c.linea}));
    EscribeBytes(sdr, "antes");
    EXPECT_EQ(MensajeDeError([&] { EjecutaConversor(BuscaConversor(IdConversor::kGdmASdr), gdm, sdr, {}); }),
              "Error en " + gdm + ", " + c.motivo);
    // After an error the SDR target keeps its old bytes.
    EXPECT_EQ(LeeBytes(sdr), "antes");
  }
}

TEST(RedondeaMitadArriba, SobreLasCifras) {
  struct Caso {
    const char* texto;
    int decimales;
    std::optional<std::string> esperado;
  };
  // Rounding works on the decimal digits of the text. So 45.6785 gives 45.679, a carry runs
  // through (9.99995 gives 10.0000), and a rounded-away negative prints as 0.0000. Blanks, a comma
  // and a leading '+' are accepted; an exponent, empty text, two points or a lone sign give
  // nullopt.
  const Caso casos[] = {
      {"45.6785", 3, "45.679"}, {"123.45678", 4, "123.4568"}, {"-.5", 3, "-0.500"},    {" 9.99995 ", 4, "10.0000"},
      {"100,5", 3, "100.500"},  {"7", 4, "7.0000"},           {".00004", 4, "0.0000"}, {"-0.00004", 4, "0.0000"},
      {"+2.5", 0, "3"},         {"1e3", 2, std::nullopt},     {"", 2, std::nullopt},   {"1.2.3", 2, std::nullopt},
      {"-", 2, std::nullopt},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    EXPECT_EQ(RedondeaMitadArriba(c.texto, c.decimales), c.esperado);
  }
}

}  // namespace
}  // namespace velorin
