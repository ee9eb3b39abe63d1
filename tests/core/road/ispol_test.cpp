/*
 * Exercises the ISPOL converters on text held in memory or written to a temporary folder. Plan
 * listings, alignments, grade lines, cross-sections, superelevations and platform files become GDM
 * text, and alignments and grade lines also become ACU records, which are compared with the
 * records built from the same design read from CLIP. GDM points become ISPOL point lines. Helpers
 * build fixed-column lines with EnColumnas and run each converter under a fixed file name, so
 * error messages can be checked word for word, including that name and a 1-based line number.
 */
#include "core/road/programas/ispol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "core/road/acu.h"
#include "core/road/conversion.h"
#include "core/shell/error.h"
#include "error_de.h"
#include "lineas_gdm.h"

namespace velorin {
namespace {

using prueba::ErrorDe;

using prueba::Lineas;

// A line of fixed columns: each text placed from its 1-based column.
std::string EnColumnas(const std::vector<std::pair<std::size_t, std::string>>& campos) {
  // Fields are placed one at a time, so a later field whose column falls inside text already
  // placed overwrites from there. For example, {{7, "RECTA"}, {25, "0.000"}} gives six spaces,
  // RECTA, thirteen spaces, then 0.000.
  std::string l;
  for (const auto& [columna, texto] : campos) {
    // The line is padded only when it ends before the column. When it ends exactly at column - 1,
    // replace appends. An empty text still leaves its padding, so blank trailing fields lengthen
    // the line.
    if (l.size() < columna - 1) {
      l.resize(columna - 1, ' ');
    }
    l.replace(columna - 1, texto.size(), texto);
  }
  return l;
}

// A plan listing line: kind, chainage, X, Y, radius, parameter.
std::string LineaListado(const std::string& tipo, const std::string& pk, const std::string& x, const std::string& y,
                         const std::string& radio = "", const std::string& parametro = "") {
  // Empty radius and parameter still pad the line out to 76 characters, so every listing line has
  // at least that length before its CRLF.
  return EnColumnas({{7, tipo}, {25, pk}, {37, x}, {50, y}, {63, radio}, {77, parametro}}) + "\r\n";
}

// Reads the bytes under the name eje.eje, which the error tests expect in their messages. It hands
// back PlantaIspolGdm's return value through elementos only when a pointer is given.
std::string Planta(const std::string& bytes, int* elementos = nullptr) {
  auto lector = LectorLineas::DeTexto(bytes, "eje.eje");
  SalidaGdm s;
  const int n = PlantaIspolGdm(lector, s);
  if (elementos) {
    *elementos = n;
  }
  return Lineas(s.Texto());
}

// Each element is a kind line followed by an end line with a blank kind, and the heading line
// yields nothing. Both clothoids take the sign of the -250 arc, so 111.803 comes out as -111.803.
// The listing's Y is written before its X. After the last end point, one more point follows with
// chainage, Y and X each 0.001 larger: 400.001, 1915.001 and 1370.001.
TEST(PlantaIspolGdm, ListadoConClotoidesDelSignoDeSuArcoYPuntoDeCierre) {
  const std::string listado = "LISTADO DE PLANTA\r\n" + LineaListado("RECTA", "0.000", "1000.000", "2000.000") +
                              LineaListado("", "100.000", "1100.000", "2000.000") +
                              LineaListado("CLOT.", "100.000", "1100.000", "2000.000", "", "111.803") +
                              LineaListado("", "150.000", "1150.000", "1999.000") +
                              LineaListado("CIRC.", "150.000", "1150.000", "1999.000", "-250.000") +
                              LineaListado("", "250.000", "1240.000", "1980.000") +
                              LineaListado("CLOT.", "250.000", "1240.000", "1980.000", "", "111.803") +
                              LineaListado("", "300.000", "1280.000", "1960.000") +
                              LineaListado("RECTA", "300.000", "1280.000", "1960.000") +
                              LineaListado("", "400.000", "1370.000", "1915.000");
  int n = 0;
  EXPECT_EQ(Planta(listado, &n),
            "80=0.000|37=2000.000|38=1000.000|"
            "80=100.000|37=2000.000|38=1100.000|81=-111.803|"
            "80=150.000|37=1999.000|38=1150.000|64=-250.000|"
            "80=250.000|37=1980.000|38=1240.000|81=-111.803|"
            "80=300.000|37=1960.000|38=1280.000|"
            "80=400.000|37=1915.000|38=1370.000|80=400.001|37=1915.001|38=1370.001");
  // Five kind lines give 5; the end lines and the closing point add nothing to the count.
  EXPECT_EQ(n, 5);
}

TEST(PlantaIspolGdm, ClotoidesDeUnaCurvaEnSYSinFinNadaAlFinal) {
  // Exit clothoid of a right arc, then the entry clothoid of a left one: each
  // takes the sign of the arc it touches. The last element has no end line.
  const std::string listado =
      LineaListado("CIRC.", "0.000", "0.000", "0.000", "300.000") + LineaListado("", "50.000", "10.000", "10.000") +
      LineaListado("CLOT.", "50.000", "10.000", "10.000", "", "120.000") +
      LineaListado("", "60.000", "20.000", "20.000") +
      LineaListado("CLOT.", "60.000", "20.000", "20.000", "", "130.000") +
      LineaListado("", "70.000", "30.000", "30.000") + LineaListado("CIRC.", "70.000", "30.000", "30.000", "-400.000");
  // No heading line is needed here, since the listing opens directly with an arc.
  EXPECT_EQ(Planta(listado),
            "80=0.000|37=0.000|38=0.000|64=300.000|"
            "80=50.000|37=10.000|38=10.000|81=120.000|"
            "80=60.000|37=20.000|38=20.000|81=-130.000|"
            "80=70.000|37=30.000|38=30.000|64=-400.000");
}

// Unlike the other plan tests, Texto is compared raw: every line ends in CRLF, the last one
// included.
TEST(PlantaIspolGdm, SalidaConCrLf) {
  SalidaGdm s;
  auto lector = LectorLineas::DeTexto(
      LineaListado("RECTA", "0.000", "1.000", "2.000") + LineaListado("", "5.000", "6.000", "2.000"), "eje.eje");
  PlantaIspolGdm(lector, s);
  EXPECT_EQ(s.Texto(),
            "80=0.000\r\n37=2.000\r\n38=1.000\r\n80=5.000\r\n37=2.000\r\n38=6.000\r\n80=5.001\r\n37=2.001\r\n38=6."
            "001\r\n");
}

// One alignment case. nombre names the instantiated test, fichero is the alignment text, and
// esperado is the expected output in the form Lineas gives.
struct CasoAlineacion {
  const char* nombre;
  std::string fichero;
  std::string esperado;
};

class PlantaAlineacion : public testing::TestWithParam<CasoAlineacion> {};

// Chainages in these cases follow one rule. The first element sits 0.001 past the start line's
// chainage, and each next element starts at the previous one plus its length. In codigos that
// gives 1000.001, 1010.001 and so on up to 1040.001. The code 3 arc then adds 10 and the code 8
// element adds 50, so the code 5 element starts at 1100.001.
TEST_P(PlantaAlineacion, Lineas) { EXPECT_EQ(Planta(GetParam().fichero), GetParam().esperado); }

// In codigos, the parameter or radius comes out positive for codes 7, 6 and 2 and negative for
// codes 4, 5 and 3, and 80.123456 is written as 80.12346. The arco_final length 157.079632679 is
// π·100/2, a quarter of a circle of radius 100. The lambda names each case after nombre, which
// gtest requires to be unique and made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    IspolGdm, PlantaAlineacion,
    testing::Values(
        // One straight eastwards: start point, the element 0.001 on, and the
        // end point computed 100 m on.
        CasoAlineacion{"recta", "# eje\r\n  0.000\r\n1  100.000  1000.000  2000.000  0  100.0000  0.00000  0\r\n",
                       "80=0.000|37=2000|38=1000|80=0.001|37=2000|38=1000.001|80=100.002|37=2000|38=1100.001"},
        // Every code with its sign; code 8 writes nothing but moves the
        // chainage on; after a last element that is not a straight, two
        // closing points.
        CasoAlineacion{"codigos",
                       "# eje\r\n# otro comentario\r\n\r\n 1000\r\n"
                       "1  10.000  0.5  0.25  0  100.0000  0.00000  0\r\n"
                       "7  10.000  10.5  0.25  0  100.0000  80.123456  0\r\n"
                       "4  10.000  20.5  0.25  0  100.0000  80.5  0\r\n"
                       "2  10.000  30.5  0.25  0  100.0000  250.0  0\r\n"
                       "3  10.000  40.5  0.25  0  100.0000  250.0  0\r\n"
                       "8  50.000  50.5  0.25  0  100.0000  0.0  0\r\n"
                       "5  10.000  100.5  0.25  0  100.0000  90  0\r\n"
                       "6  0.000  110.5  0.25  0  100.0000  0.5  0\r\n",
                       "80=1000|37=0.25|38=0.5|80=1000.001|37=0.25|38=0.501|"
                       "80=1010.001|37=0.25|38=10.5|81=80.12346|"
                       "80=1020.001|37=0.25|38=20.5|81=-80.5|"
                       "80=1030.001|37=0.25|38=30.5|64=250|"
                       "80=1040.001|37=0.25|38=40.5|64=-250|"
                       "80=1100.001|37=0.25|38=100.5|81=-90|"
                       "80=1110.001|37=0.25|38=110.5|81=0.5|"
                       "80=1110.002|37=0.25|38=110.501|80=1110.003|37=0.25|38=110.502"},
        // A quarter circle to the right from (0, 0) heading north ends at
        // (100, 100): the end point is the arc's, not its start point.
        CasoAlineacion{"arco_final", "#\r\n0\r\n2  157.079632679  0.000  0.000  0  0.0000  100.000  0\r\n",
                       "80=0|37=0|38=0|80=0.001|37=0|38=0.001|64=100|80=157.082|37=100|38=100.001|80=157.083|37=100|"
                       "38=100.002"},
        CasoAlineacion{"vacio", "# nada\r\n 0.000\r\n", ""}),
    [](const testing::TestParamInfo<CasoAlineacion>& i) { return std::string(i.param.nombre); });

TEST(PlantaIspolGdm, FallosDeLaAlineacionConFicheroYLinea) {
  EXPECT_EQ(ErrorDe([] { Planta("# eje\r\n 0\r\n1  100.000  1000.000  2000.000  0  100.0000\r\n"); }),
            "Error en eje.eje, línea 3: faltan datos: la línea tiene 6 campos y se esperan 7");
  EXPECT_EQ(ErrorDe([] { Planta("# eje\r\n1  100.000  1000.000  2000.000  0  100.0000  0.0  0\r\n"); }),
            "Error en eje.eje, línea 2: falta la línea del Pk inicial antes del primer elemento");
}

// Same pattern as Planta for the grade line, under the name eje.ras; the return value of
// AlzadoIspolGdm is not used.
std::string Alzado(const std::string& bytes) {
  auto lector = LectorLineas::DeTexto(bytes, "eje.ras");
  SalidaGdm s;
  AlzadoIspolGdm(lector, s);
  return Lineas(s.Texto());
}

// Every line needs 8 fields. The seventh is the grade in percent and comes out under 44 divided by
// 100: -1.000 gives -0.01 and 0.5 gives 0.005. A vertical curve writes its tangent points, 150 and
// 250, and never its vertex at 200. Likewise, the 100.00049 vertex of the second case is never
// written.
TEST(AlzadoIspolGdm, CasosDeLaRasante) {
  struct Caso {
    std::string ras;
    std::string esperado;
  } casos[] = {
      // Start point, a curve (its exit waits for the next line), a plain
      // vertex, one closing point.
      {"0.000 100.0000 0 0 0 0 2.000 0\r\n"
       "200.000 104.0000 150.000 103.0000 250.000 103.5000 -1.000 5000\r\n"
       "400.000 101.5000 0 0 0 0 -1.000 0\r\n",
       "80=0|39=100|80=150|39=103|44=-0.01|84=0|80=250|39=103.5|44=-0.01|84=0|80=400|39=101.5|80=400.001|39=101.5"},
      // A first curve with no start point before it writes its entry point
      // and moves its own entry 0.001 on; a last curve closes with two
      // points after its exit.
      {"100.00049 50.12345 50.0 49.5 150.0 49.25 0.5 -4000\r\n",
       "80=50|39=49.5|80=50.001|39=49.5|44=0.005|84=0|80=150.001|39=49.25|80=150.002|39=49.25"},
      // Kv 0, or the vertex at both tangent points, is a plain vertex.
      {"0 10 0 0 0 0 0 0\r\n10 11 5 10.5 15 11.5 1 0\r\n20 12 20 12 20 12 1 300\r\n",
       "80=0|39=10|80=10|39=11|80=20|39=12|80=20.001|39=12"},
  };
  // Each failure prints the grade-line text that produced it.
  for (const Caso& c : casos) {
    EXPECT_EQ(Alzado(c.ras), c.esperado) << c.ras;
  }
  EXPECT_EQ(ErrorDe([] { Alzado("0 100 0 0 0 0 2\r\n"); }),
            "Error en eje.ras, línea 1: faltan datos: la línea tiene 7 campos y se esperan 8");
}

// Holds the three outputs of SeccionesIspolGdm in Lineas form, plus its return value in n.
struct Secciones {
  std::string plantillas;
  std::string derecha;
  std::string izquierda;
  int n = 0;
};

// Templates, the right side and the left side go to three separate outputs, and the file is named
// eje.sc1.
Secciones SeccionesGdm(const std::string& bytes) {
  auto lector = LectorLineas::DeTexto(bytes, "eje.sc1");
  SalidaGdm p;
  SalidaGdm d;
  SalidaGdm i;
  Secciones r;
  r.n = SeccionesIspolGdm(lector, p, d, i);
  r.plantillas = Lineas(p.Texto());
  r.derecha = Lineas(d.Texto());
  r.izquierda = Lineas(i.Texto());
  return r;
}

// After the chainage, each line is a run of offset, height and code triples. The sign of the
// offset splits the points by side: the left side is written without sign and from the axis
// outwards (3.500, then 6.000), and the axis point goes to both sides. Where a line has no axis
// point, each side gets one at offset and height 0.000 with code 1.00. The second 100.000 line
// writes no template and no chainage, number 3 is never used, and n counts 3 sections.
TEST(SeccionesIspolGdm, LadosPorElSignoPkRepetidoYSeccionQueEmpiezaEnElEje) {
  const Secciones s = SeccionesGdm(
      "# secciones\r\n"
      "100.000 -6.000 -1.000 1101.00 -3.500 -0.070 -11.00 -0.000 0.010 1.00 3.500 -0.070 11.00 6.000 -1.000 600.00\r\n"
      "100.000 -9 -9 0 0 0 1.00\r\n"
      "120.000 0.000 0.000 1.00 3.000 -0.060 11.00\r\n"
      "140.000 2.000 0.5 2.00 -2.000 0.4 -50\r\n");
  // Values keep the text they were written with, so codes such as 1.00 and -50 and heights such as
  // 0.5 are not reformatted. The only change is that -0.000 becomes 0.000.
  EXPECT_EQ(s.plantillas,
            "88=1|4=1.00|83=0.000|85=0.010|4=11.00|83=3.500|85=-0.070|4=600.00|83=6.000|85=-1.000|"
            "88=2|4=1.00|83=0.000|85=0.010|4=-11.00|83=3.500|85=-0.070|4=1101.00|83=6.000|85=-1.000|"
            "88=4|4=1.00|83=0.000|85=0.000|4=11.00|83=3.000|85=-0.060|"
            "88=5|4=1.00|83=0.000|85=0.000|"
            "88=6|4=1.00|83=0.000|85=0.000|4=2.00|83=2.000|85=0.5|"
            "88=7|4=1.00|83=0.000|85=0.000|4=-50|83=2.000|85=0.4");
  EXPECT_EQ(s.derecha, "80=100.000|88=1|80=120.000|88=4|80=140.000|88=6");
  EXPECT_EQ(s.izquierda, "80=100.000|88=2|80=120.000|88=5|80=140.000|88=7");
  EXPECT_EQ(s.n, 3);
  // Five numbers after the chainage leave a last triple with only two values.
  EXPECT_EQ(ErrorDe([] { SeccionesGdm("100 -1 0.5 2 0 0\r\n"); }),
            "Error en eje.sc1, línea 1: el último punto de la sección está incompleto (se esperan desplazamiento, "
            "altura y código)");
}

// Runs PeraltesIspolGdm under the name eje.prl with the given options and returns the d and i
// outputs in Lineas form.
std::pair<std::string, std::string> Peraltes(const std::string& bytes, const OpcionesPrograma& op = {}) {
  auto lector = LectorLineas::DeTexto(bytes, "eje.prl");
  SalidaGdm d;
  SalidaGdm i;
  PeraltesIspolGdm(lector, op, d, i);
  return {Lineas(d.Texto()), Lineas(i.Texto())};
}

// Each line holds a code, then a chainage and a value for each side. The code-1 line writes
// nothing. The line holding only 9 stops the reading, so the 300.000 line is never written. Each
// side keeps its own sign, 4.5 and -4.5.
TEST(PeraltesIspolGdm, CodigoNueveTerminaYDesplazamiento) {
  const std::string prl =
      "0 100.000 -2.000 100.000 -2.000\r\n"
      "1 150.000 9 150.000 9\r\n"
      "0 200.000 4.5 200.000 -4.5\r\n"
      "9\r\n"
      "0 300.000 1 300.000 1\r\n";
  EXPECT_EQ(Peraltes(prl), std::make_pair(std::string("80=100.000|44=-2.000|80=200.000|44=4.5"),
                                          std::string("80=100.000|44=-2.000|80=200.000|44=-4.5")));
  // With DesplazamientoPeralte on, each side gets an 83 line carrying its offset text as written,
  // placed between its chainage and its value. Each side also keeps its own chainage, 100.000 and
  // 101.000.
  OpcionesPrograma op;
  op.DesplazamientoPeralte = true;
  op.DesplazamientoIzquierda = "1.5";
  op.DesplazamientoDerecha = "0.000";
  EXPECT_EQ(Peraltes("0 100.000 -2.000 101.000 -3.000\r\n", op),
            std::make_pair(std::string("80=100.000|83=0.000|44=-2.000"), std::string("80=101.000|83=1.5|44=-3.000")));
  EXPECT_EQ(ErrorDe([] { Peraltes("0 100.000 -2.000 100.000\r\n"); }),
            "Error en eje.prl, línea 1: faltan datos: la línea tiene 4 campos y se esperan 5");
}

// A platforms line: code, chainage, width 1, width 2.
std::string LineaPlataforma(const std::string& codigo, const std::string& pk = "", const std::string& a1 = "",
                            const std::string& a2 = "") {
  // An empty chainage and empty widths still pad the line to 32 characters, so a bare "9" line is
  // 32 characters long before its CRLF.
  return EnColumnas({{1, codigo}, {4, pk}, {19, a1}, {33, a2}}) + "\r\n";
}

// A section of the terrain listing at one chainage: the "pk:" line, 8
// lines of heading, the left side (its last line marked), the axis line,
// the right side.
std::string SeccionListado(const std::string& pk, const std::vector<std::pair<std::string, std::string>>& izquierda,
                           const std::string& cotaEje,
                           const std::vector<std::pair<std::string, std::string>>& derecha) {
  // The chainage line puts "pk:" at column 2 and the value at column 5.
  std::string s = EnColumnas({{2, "pk:"}, {5, pk}}) + "\r\n";
  for (int i = 0; i < 8; ++i) {
    s += "  cabecera\r\n";
  }
  // Marks FIN on the last point of whichever side it builds, so both the left run and the right
  // run end with a marked line. Every other point line is still padded out to 18 characters.
  const auto lado = [&](const std::vector<std::pair<std::string, std::string>>& puntos) {
    for (std::size_t i = 0; i < puntos.size(); ++i) {
      s += EnColumnas({{2, puntos[i].first}, {10, puntos[i].second}, {19, i + 1 == puntos.size() ? "FIN" : ""}}) +
           "\r\n";
    }
  };
  lado(izquierda);
  // The axis line carries 0.00 at column 78 and the axis elevation at column 85.
  s += EnColumnas({{78, "0.00"}, {85, cotaEje}}) + "\r\n";
  lado(derecha);
  return s;
}

TEST(PlataformasIspolGdm, PlantillasConLosExtremosDelTerreno) {
  const std::string anc = "PLATAFORMAS\r\n" + LineaPlataforma("0", "100.000", "3.500", "1.25") +
                          LineaPlataforma("0", "120.000", "3.000", "1.00") + LineaPlataforma("9") +
                          LineaPlataforma("0", "100.000", "3.600", "1.5") + "una línea cualquiera\r\n" +
                          LineaPlataforma("0", "120.000", "3.100", "0.5") + LineaPlataforma("9");
  const std::string listado = "LISTADO\r\n" + SeccionListado("90.000", {{"-9", "1"}}, "1", {{"9", "1"}}) +
                              SeccionListado("100.000", {{"-12.50", "98.250"}, {"-4.00", "99.100"}}, "100.000",
                                             {{"4.20", "99.000"}, {"7.00", "98.5"}, {"11.30", "101.500"}}) +
                              SeccionListado("120.000", {{"-8.00", "-97.000"}}, "99.5", {{"5.00", "100.25"}});
  auto lp = LectorLineas::DeTexto(anc, "eje.anc");
  auto ll = LectorLineas::DeTexto(listado, "secciones.lis");
  SalidaGdm p;
  SalidaGdm d;
  SalidaGdm i;
  // The return is 2 here, the same as the number of chainages in each block.
  EXPECT_EQ(PlataformasIspolGdm(lp, ll, p, d, i), 2);
  EXPECT_EQ(Lineas(p.Texto()),
            "88=1|83=0|85=0|83=3.500|85=0|83=4.7500|85=0|83=4.20|85=-1.000|83=11.30|85=1.500|"
            "88=2|83=0|85=0|83=3.600|85=0|83=5.1000|85=0|83=4.00|85=-0.900|83=12.50|85=-1.750|"
            "88=3|83=0|85=0|83=3.000|85=0|83=4.0000|85=0|83=5.00|85=0.750|83=5.00|85=0.750|"
            "88=4|83=0|85=0|83=3.100|85=0|83=3.6000|85=0|83=8.00|85=-2.500|83=8.00|85=-2.500");
  EXPECT_EQ(Lineas(d.Texto()), "80=100.000|88=1|80=120.000|88=3");
  EXPECT_EQ(Lineas(i.Texto()), "80=100.000|88=2|80=120.000|88=4");
}

TEST(PlataformasIspolGdm, UnPkQueElListadoNoTieneEsUnError) {
  const std::string anc = LineaPlataforma("0", "100.000", "3.5", "1") + LineaPlataforma("0", "130.000", "3.5", "1") +
                          LineaPlataforma("9") + LineaPlataforma("0", "100.000", "3.5", "1") +
                          LineaPlataforma("0", "130.000", "3.5", "1");
  const std::string listado = SeccionListado("100.000", {{"-5", "99"}}, "100", {{"5", "99"}});
  EXPECT_EQ(ErrorDe([&] {
              auto lp = LectorLineas::DeTexto(anc, "eje.anc");
              auto ll = LectorLineas::DeTexto(listado, "secciones.lis");
              SalidaGdm p;
              SalidaGdm d;
              SalidaGdm i;
              PlataformasIspolGdm(lp, ll, p, d, i);
            }),
            "Error en eje.anc, línea 2: el Pk 130.000 no está en el listado de secciones secciones.lis");
}

// One design (straight, entry clothoid, arc, exit clothoid, straight; one
// vertical curve) in the ISPOL files and in CLIP point files.
constexpr const char* kAlineacion =
    "# eje de prueba\r\n"
    "  0.000\r\n"
    "1  100.000  1000.000  2000.000  0  100.0000  0.00000  0\r\n"
    "7  50.000  1100.000  2000.000  0  100.0000  111.80340  0\r\n"
    "2  100.000  1149.950  1998.335  0  106.3662  250.000  0\r\n"
    "6  50.000  1244.848  1968.979  0  131.8310  111.80340  0\r\n"
    "1  100.000  1287.014  1942.150  0  138.1972  0.00000  0\r\n";
// Lists the same chainages, points and azimuths as kAlineacion, with radius and parameter columns,
// ending at the 400.000 end of the last straight.
constexpr const char* kPlantaClip =
    "*PLT1\r\nEJE DE PRUEBA\r\n"
    "0.000, 1000.000, 2000.000, 100.0000, 0, 0\r\n"
    "100.000, 1100.000, 2000.000, 100.0000, 0, 0\r\n"
    "150.000, 1149.950, 1998.335, 106.3662, 250, 111.8034\r\n"
    "250.000, 1244.848, 1968.979, 131.8310, 250, 0\r\n"
    "300.000, 1287.014, 1942.150, 138.1972, 0, 111.8034\r\n"
    "400.000, 1369.548, 1885.686, 138.1972, 0, 0\r\n";
// The curve is the same as in the grade-line case above, but here the last vertex stands at
// 102.0000.
constexpr const char* kRasante =
    "0.000 100.0000 0 0 0 0 2.000 0\r\n"
    "200.000 104.0000 150.000 103.0000 250.000 103.5000 -1.000 5000\r\n"
    "400.000 102.0000 0 0 0 0 -1.000 0\r\n";
// Gives each vertex with a C-suffixed elevation and a T-suffixed value; the only nonzero T value
// is 50.000, at the 200.000 vertex.
constexpr const char* kAlzadoClip =
    "*ALZ1\r\nEJE DE PRUEBA\r\n"
    "0.000,    100.0000C,    0.000T\r\n"
    "200.000,  104.0000C,   50.000T\r\n"
    "400.000,  102.0000C,    0.000T\r\n";

// The ISPOL inputs are written to a temporary folder because RegistrosIspolAcu reads them by path.
// Both readers must yield identical ACU records. CompruebaPrograma must report nothing for a
// design whose elements meet end to start. Carretera shows up padded in the 28KI record.
TEST(RegistrosIspolAcu, PlantaYAlzadoComoElMismoDisenoEnClip) {
  prueba::CarpetaTemporal c;
  EntradasPrograma e;
  e.Planta = c.Fichero("eje.ali");
  e.Alzado = c.Fichero("eje.ras");
  prueba::EscribeBytes(e.Planta, kAlineacion);
  prueba::EscribeBytes(e.Alzado, kRasante);
  EntradasClip clip{c.Fichero("eje.plt"), c.Fichero("eje.alz"), {}, {}};
  prueba::EscribeBytes(clip.Planta, kPlantaClip);
  prueba::EscribeBytes(clip.Alzado, kAlzadoClip);
  OpcionesAcu op;
  op.Carretera = "EJE1";
  const std::vector<std::string> ispol = RegistrosIspolAcu(e, op);
  EXPECT_EQ(ispol, RegistrosCarreteraAcu(LeeCarreteraClip(clip), op));
  EXPECT_TRUE(CompruebaPrograma(ProgramaIspol(), e).empty());
  std::string todos;
  for (const std::string& r : ispol) {
    todos += r + "|";
  }
  EXPECT_EQ(todos,
            "28KI        EJE1    1|"
            "84KI0.00000000000000100.0000000000001000.000000000002000.0000000000010.0000000000000|"
            "31KI100.000000000000100.000000000000|"
            "31KI100.0000000000000.00000000000000|"
            "33KI50.0000000000000250.000000000000|"
            "32KI0.00000000000000250.000000000000|"
            "31KI106.3662000000000.00000000000000|"
            "31KI106.3662000000000.00000000000000|"
            "32KI100.000000000000250.000000000000|"
            "31KI131.8310000000000.00000000000000|"
            "31KI131.8310000000000.00000000000000|"
            "32KI0.00000000000000250.000000000000|"
            "33KI50.0000000000000250.000000000000|"
            "31KI138.1972000000000.00000000000000|"
            "31KI138.197200000000100.000000000000|"
            "34KI0.00000000000000100.000000000000|"
            "36KI200.000000000000104.000000000000100.000000000000|"
            "37KI400.000000000000102.000000000000|");
}

TEST(RegistrosIspolAcu, LaComprobacionVeUnFinDeEjeQueNoCierra) {
  // The second straight starts 0.5 m off the end of the first; the grade
  // line has a vertical curve between two equal grades.
  prueba::CarpetaTemporal c;
  EntradasPrograma e;
  e.Planta = c.Fichero("eje.ali");
  e.Alzado = c.Fichero("eje.ras");
  prueba::EscribeBytes(e.Planta,
                       "#\r\n0\r\n"
                       "1  100.000  1000.000  2000.000  0  100.0000  0.00000  0\r\n"
                       "1  100.000  1100.000  2000.500  0  100.0000  0.00000  0\r\n");
  prueba::EscribeBytes(e.Alzado, "0 100 0 0 0 0 1 0\r\n100 101 90 100.9 110 101.1 1 5000\r\n150 101.5 0 0 0 0 1 0\r\n");
  const std::vector<std::string> hallazgos = CompruebaPrograma(ProgramaIspol(), e);
  ASSERT_EQ(hallazgos.size(), 2u);
  EXPECT_EQ(
      hallazgos[0].rfind("Error en " + e.Planta + ", línea 4: el elemento que acaba en el Pk 100.000 no cierra", 0), 0u)
      << hallazgos[0];
  EXPECT_EQ(hallazgos[1], "Error en " + e.Alzado +
                              ", línea 2: división por cero en el Pk 100.000: las pendientes de entrada y salida son "
                              "iguales");
}

// The code 3 arc's -300.0 appears in the records as a positive 300, and the records of the code 5
// clothoid carry that same 300.
TEST(RegistrosIspolAcu, ArcoNegadoClotoidesConElRadioYRectaTrasLaSalidaAntesDeUnArco) {
  prueba::CarpetaTemporal c;
  EntradasPrograma e;
  e.Planta = c.Fichero("eje.ali");
  prueba::EscribeBytes(e.Planta,
                       "#\r\n1000\r\n"
                       "3  20.000  0.5  0.25  0  50.0000  -300.0  0\r\n"
                       "5  10.000  10.5  1.25  0  52.0000  60.0  0\r\n"
                       "2  30.000  20.5  2.25  0  53.0000  400.0  0\r\n");
  OpcionesAcu op;
  op.Carretera = "EJE1";
  std::string todos;
  for (const std::string& r : RegistrosIspolAcu(e, op)) {
    todos += r + "|";
  }
  EXPECT_EQ(todos,
            "28KI        EJE1    1|"
            "84KI1000.0000000000050.0000000000000.500000000000000.25000000000000010.0000000000000|"
            "31KI50.00000000000000.00000000000000|"
            "32KI20.0000000000000300.000000000000|"
            "31KI52.00000000000000.00000000000000|"
            "31KI52.00000000000000.00000000000000|"
            "32KI0.00000000000000300.000000000000|"
            "33KI10.0000000000000300.000000000000|"
            "31KI53.00000000000000.00000000000000|"
            "31KI53.0000000000000.000100000000000|"
            "31KI53.00000000000000.00000000000000|"
            "32KI30.0000000000000400.000000000000|");
}

// The repeated 100.000 section is moved to 100.001 and numbered 2 in the B9KI records. Taludes is
// set before the records are built.
TEST(RegistrosIspolAcu, SeccionesConAlturasSobreElEjeYPkRepetidoMovido) {
  prueba::CarpetaTemporal c;
  EntradasPrograma e;
  e.Planta = c.Fichero("eje.ali");
  e.Alzado = c.Fichero("eje.ras");
  e.Secciones = c.Fichero("eje.sc1");
  prueba::EscribeBytes(e.Planta, kAlineacion);
  prueba::EscribeBytes(e.Alzado, kRasante);
  prueba::EscribeBytes(e.Secciones,
                       "# secciones\r\n"
                       "100.000 -3.500 -0.070 11.00 0.000 0.000 1.00 3.500 -0.070 11.00 6.000 1.000 1101.00\r\n"
                       "100.000 0.000 0.000 1.00 3.500 -0.070 77\r\n");
  OpcionesAcu op;
  op.Carretera = "EJE1";
  op.Taludes = true;
  const std::vector<std::string> r = RegistrosIspolAcu(e, op);
  std::string todos;
  // Records 0 to 9 are the same plan records already checked in the CLIP test, so only the rest
  // are compared.
  for (std::size_t i = 10; i < r.size(); ++i) {
    todos += r[i] + "|";
  }
  EXPECT_EQ(todos,
            "31KI131.8310000000000.00000000000000|"
            "32KI0.00000000000000250.000000000000|"
            "33KI50.0000000000000250.000000000000|"
            "31KI138.1972000000000.00000000000000|"
            "31KI138.197200000000100.000000000000|"
            "34KI0.00000000000000100.000000000000|"
            "36KI200.000000000000104.000000000000100.000000000000|"
            "37KI400.000000000000102.000000000000|"
            "B9KI100.0000000000000EJE1          1I0EJE1          1D|"
            "B9KI100.0010000000000EJE1          2I0EJE1          2D|"
            "39KIEJE1          1D1|"
            "46KI0                0.000000000000000.000000000000000.000000000000000.0000000000000011|"
            "46KI00.000000000000000.000000000000000.00000000000000                                11Eje|"
            "46KI3-2.00000000000003.50000000000000-.070000000000003.50000000000000-.0700000000000011Arcen1 Exterior|"
            "97NM342.80000000000000                0.00000000000000Punto1 Cuneta|"
            "39KIEJE1          1I1|"
            "46KI0                0.000000000000000.000000000000000.000000000000000.0000000000000011|"
            "46KI00.000000000000000.000000000000000.00000000000000                                11Eje|"
            "97NM0                32.000000000000000.00000000000000Arcen1 Exterior|"
            "39KIEJE1          2D1|"
            "46KI0                0.000000000000000.000000000000000.000000000000000.0000000000000011|"
            "46KI00.000000000000000.000000000000000.00000000000000                                11Eje|"
            "97NM0                32.000000000000000.0000000000000077|"
            "39KIEJE1          2I1|"
            "46KI0                0.000000000000000.000000000000000.000000000000000.0000000000000011|"
            "46KI00.000000000000000.000000000000000.00000000000000                                11Eje|");
  // A copy with no grade line is refused with kSeccionesSinAlzado, and e itself is left as it was.
  EntradasPrograma sinAlzado = e;
  sinAlzado.Alzado.clear();
  try {
    RegistrosIspolAcu(sinAlzado, op);
    ADD_FAILURE();
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), kSeccionesSinAlzado);
  }
}

// Lookup is on the exact text: 1.00 and -50 have names, while 1 and -50.00 do not. Text with no
// name, the empty text included, comes back unchanged.
TEST(NombreCodigoIspol, TablaDeCodigos) {
  const std::pair<const char*, const char*> casos[] = {{"0.00", "P.Sin definir"},
                                                       {"1.00", "Eje"},
                                                       {"-11.00", "Arcen1 Interior"},
                                                       {"14.00", "Arcen3 Exterior"},
                                                       {"601.10", "Final Sc Terr 10"},
                                                       {"-50", "Berma interior"},
                                                       {"-50.00", "-50.00"},
                                                       {"1", "1"},
                                                       {"", ""}};
  for (const auto& [codigo, nombre] : casos) {
    EXPECT_EQ(NombreCodigoIspol(codigo), nombre) << codigo;
  }
}

TEST(GdmAIspol, PuntosConSuRachaDeCodigoYBloquesSinCota) {
  const std::string gdm =
      "1=obra\r\n5=1\r\n4=BORDE\r\n37=4000.5\r\n38=300.25\r\n39=10\r\n"
      "5=2\r\n4= BORDE \r\n37=4001\r\n38=301\r\n39=10.0005\r\n"
      "5=3\r\n4=BORDE\r\n37=4002\r\n38=302\r\n"  // no elevation: not written, no number used
      "2=EST\r\n37=1\r\n38=1\r\n39=1\r\n"        // a station is no point
      "5=4\r\n4=EJE\r\n37=4003\r\n38=303\r\n39=11\r\n"
      "5=5\r\n4=BORDE\r\n39=12\r\n38=304\r\n37=4004\r\n";
  auto lector = LectorLineas::DeTexto(gdm, "puntos.gdm");
  std::string ispol;
  EXPECT_EQ(GdmAIspol(lector, ispol), 5);
  EXPECT_EQ(ispol,
            "     1     1    1      300.250     4000.500       10.000\r\n"
            "     2     2    1      301.000     4001.000       10.000\r\n"
            "     3     1    1      303.000     4003.000       11.000\r\n"
            "     4     1    1      304.000     4004.000       12.000\r\n");
}

// One point written gives a return of 2, again one more than the points written. Naming the source
// as the destination throws, and the last check confirms the source still holds its original
// bytes.
TEST(ConvierteGdmAIspol, EscribeElFicheroYRechazaElMismo) {
  prueba::CarpetaTemporal carpeta;
  const std::string gdm = carpeta.Fichero("p.gdm");
  const std::string ispol = carpeta.Fichero("p.isp");
  prueba::EscribeBytes(gdm, "5=1\r\n37=1\r\n38=2\r\n39=3\r\n");
  EXPECT_EQ(ConvierteGdmAIspol(gdm, ispol), 2);
  EXPECT_EQ(prueba::LeeBytes(ispol), "     1     1    1        2.000        1.000        3.000\r\n");
  try {
    ConvierteGdmAIspol(gdm, gdm);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "El origen y el destino no pueden coincidir");
  }
  EXPECT_EQ(prueba::LeeBytes(gdm), "5=1\r\n37=1\r\n38=2\r\n39=3\r\n");
}

}  // namespace
}  // namespace velorin
