/*
 * Checks two importers against hand-built input. LowranceAAscii turns comma-separated records into
 * numbered text lines and reports through its last argument how many records it used.
 * PromediaMagellan averages fixed-column fix lines, and GuardaTrabajoMagellan writes averaged
 * lines out as a job's result, bases and lines files. Input goes in through LectorLineas::DeTexto
 * with CRLF line ends and a file name that the error messages quote. Bad input is caught as an
 * Error and its message is compared word for word.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "core/labels/lowrance.h"
#include "core/labels/magellan.h"
#include "core/processing/resultados.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"
#include "crlf.h"
#include "mensaje_de_error.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::Crlf;
using prueba::MensajeDeError;

// A Lowrance record of 20 items: depth in item 4, easting and northing in
// items 14 and 15.
std::string Registro(const char* profundidad, const char* x, const char* y) {
  // The blanks around x belong to the input, and the expected outputs show that such items are
  // still read as plain numbers.
  return std::string("1,2,3,") + profundidad + ",5,6,7,8,9,10,11,12,13, " + x + " ," + y + ",16,17,18,19,20";
}

// Records whose easting is 0 have no position. The depth-20 record lies between the fixes at
// (1000, 2000) and (3000, 4000), so it comes out midway between their converted positions. The
// depth-5 record before the first fix and the depth-40 record after the last are dropped, and the
// blank line is skipped.
TEST(Lowrance, InterpolaLosRegistrosSinPosicion) {
  LectorLineas l =
      LectorLineas::DeTexto(Crlf({Registro("5", "0", "7").c_str(), Registro("10", "1000", "2000").c_str(), "",
                                  Registro("20", "0", "3000").c_str(), Registro("30", "3000", "4000").c_str(),
                                  Registro("40", "0", "0").c_str()}),
                            "l.txt");
  int registros = 0;
  // Depths come out negated: 10 gives -3.05, 20 gives -6.10 and 30 gives -9.14.
  EXPECT_EQ(LowranceAAscii(l, {}, registros),
            Crlf({"    1    .00901337     .01802673    -3.05", "    2    .01802674     .02704010    -6.10",
                  "    2    .02704011     .03605347    -9.14"}));
  // The count is 2, not the three lines written.
  EXPECT_EQ(registros, 2);
}

TEST(Lowrance, SinInterpolarCoordenadasPlanas) {
  LectorLineas l =
      LectorLineas::DeTexto(Crlf({Registro("10", "1000", "2000").c_str(), Registro("20", "0", "3000").c_str(),
                                  Registro("1.5", "3000.25", "-4000").c_str()}),
                            "l.txt");
  int registros = 0;
  // With both options false the coordinates are printed as read and the positionless record is
  // dropped rather than interpolated. Depth keeps its sign: 10 gives 3.05 and 1.5 gives 0.46.
  EXPECT_EQ(LowranceAAscii(l, {false, false}, registros),
            Crlf({"    1   1000.000     2000.000     3.05", "    2   3000.250    -4000.000     0.46"}));
}

TEST(Lowrance, RegistrosCortosYFicherosSinPosicion) {
  LectorLineas corto =
      LectorLineas::DeTexto(Crlf({Registro("1", "1", "1").c_str(), "1,2,3,4,5,6,7,8,9,10,11,12,13,14"}), "l.txt");
  int registros = 0;
  // The northing is item 15, so a record needs at least 15 items; the message names the file and
  // the line counted from 1.
  EXPECT_EQ(MensajeDeError([&] { LowranceAAscii(corto, {}, registros); }),
            "Error en l.txt, línea 2: el registro tiene 14 datos y necesita al menos 15");
  LectorLineas sinPosicion = LectorLineas::DeTexto(Crlf({Registro("1", "0", "5").c_str()}), "l.txt");
  // A file whose only record has no position is refused as a whole.
  EXPECT_EQ(MensajeDeError([&] { LowranceAAscii(sinPosicion, {}, registros); }),
            "No hay registros con posición en l.txt");
}

// A Magellan fix line: Y in columns 12-24, X in 26-37, Z in 39-47.
std::string Fijo(const char* y, const char* x, const char* z) {
  // Eleven filler columns come before Y, so 11 + 13 + 1 puts X at column 26.
  std::string l(11, '#');
  std::string campo(y);
  campo.resize(13, ' ');
  l += campo + " ";
  campo = x;
  campo.resize(12, ' ');
  l += campo + " ";
  return l + z;
}

TEST(Magellan, MediasDeLosFijos) {
  // The blank line between fixes is skipped, so four fixes are averaged, and Y from 4000000.5 to
  // 4000003.5 averages to 4000002.0.
  LectorLineas f = LectorLineas::DeTexto(
      Crlf({Fijo("4000000.5", "100", "10.0001").c_str(), "  ", Fijo("4000001.5", "101", "10.0001").c_str(),
            Fijo("4000002.5", "102", "10.0001").c_str(), Fijo("4000003.5", "103", "0").c_str()}),
      "m.txt");
  const MediaMagellan m = PromediaMagellan(f);
  EXPECT_EQ(m.fijos, 4);
  EXPECT_EQ(TextoMediaMagellan(m.X), "101.500");
  EXPECT_EQ(TextoMediaMagellan(m.Y), "4000002.000");
  EXPECT_DOUBLE_EQ(m.Z, 7.5);  // each z / n rounded to four decimals: 2.5000 three times
  EXPECT_EQ(EntradaMagellan(1, m), "    1     101.500  4000002.000     7.500");
  LectorLineas vacio = LectorLineas::DeTexto("\r\n  \r\n", "v.txt");
  // A file with no fixes gives a zero count, and its means print as 0.000.
  EXPECT_EQ(PromediaMagellan(vacio).fijos, 0);
  EXPECT_EQ(TextoMediaMagellan(PromediaMagellan(vacio).X), "0.000");
}

TEST(Magellan, GuardaElTrabajo) {
  CarpetaTemporal carpeta;
  std::filesystem::create_directory(carpeta.Fichero("obra.2"));
  Trabajo trabajo;
  // The name campo.v1.res becomes campo.res in the same folder, and the dot in obra.2 is left
  // alone.
  const std::string res = GuardaTrabajoMagellan(
      trabajo, {"    1     101.500  4000002.000     7.500", "    2      -1.250       12.000   -10.125"},
      carpeta.Fichero("obra.2/campo.v1.res"));
  EXPECT_EQ(res, carpeta.Fichero("obra.2/campo.res"));
  EXPECT_EQ(trabajo.nomfitxer, res);
  EXPECT_EQ(trabajo.NumRegistros, 2);
  EXPECT_FALSE(trabajo.DatosAngulares);
  // The bases file must give a nonzero ExisteFichero result; the lines file only has to exist.
  EXPECT_GT(ExisteFichero(carpeta.Fichero("obra.2/campo.bss")), 0u);
  EXPECT_TRUE(std::filesystem::exists(carpeta.Fichero("obra.2/campo.lin")));
  const FicheroResultados f = FicheroResultados::AbreLectura(res);
  EXPECT_EQ(f.LeeCabecera().NumRegistros, 2);
  EXPECT_FALSE(f.LeeCabecera().DatosAngulares);
  // Each text line becomes one record, with its number as the point name, its three values as X, Y
  // and Z, and an empty code.
  const RegRes r1 = f.Lee(1);
  const RegRes r2 = f.Lee(2);
  EXPECT_EQ(Recorta(r1.Punto), "1");
  EXPECT_EQ(r1.X, Fijo4(101.5));
  EXPECT_EQ(r1.Y, Fijo4(4000002));
  EXPECT_EQ(r1.Z, Fijo4(7.5));
  EXPECT_EQ(Recorta(r2.Punto), "2");
  EXPECT_EQ(r2.X, Fijo4(-1.25));
  EXPECT_EQ(r2.Z, Fijo4(-10.125));
  EXPECT_EQ(Recorta(r2.Codigo), "");
}

}  // namespace
}  // namespace velorin
