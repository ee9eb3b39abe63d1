/*
 * Tests the readers of CLIP text inputs for plan, profile, superelevation and cross sections, each
 * reading from a LectorLineas built over bytes with a file name. Values are kept as text,
 * shortened or rounded where the test names it. Each point remembers the input line it came from.
 * A file opening with *PLT1 or *ALZ1 is read as points after two header lines; otherwise plan and
 * profile are read as a printed listing. The last test checks that each malformed input fails with
 * a message naming the file, the line where known, and the reason.
 */
#include "core/road/clip.h"

#include <gtest/gtest.h>

#include <string>

#include "error_de.h"

namespace velorin {
namespace {

// The file name given here is the one the readers put in their error messages.
LectorLineas Texto(const std::string& bytes, const std::string& nombre = "eje.pla") {
  return LectorLineas::DeTexto(bytes, nombre);
}

using prueba::ErrorDe;

TEST(LeePlantaClip, Plt1RedondeaPkXyYaTresDecimalesYRyAaCinco) {
  auto lector = Texto(
      "*PLT1 EJE\r\nlinea de cabecera\r\n"
      "0.4,1000.12345,2000.0004,50.1234,0,0\r\n"
      "  \t \r\n"
      "* comentario\r\n"
      "100\t-.5 , 2070.7107,50,-250.123456,-111.803399\r\n"
      "150,1,2\r\n");
  const PlantaLeida p = LeePlantaClip(lector);
  EXPECT_EQ(p.Forma, FormaEntrada::kPuntos);
  ASSERT_EQ(p.Puntos.size(), 3u);
  EXPECT_EQ(p.Puntos[0].Pkpto, "0.4");
  EXPECT_EQ(p.Puntos[0].Xpto, "1000.123");
  EXPECT_EQ(p.Puntos[0].Ypto, "2000");
  EXPECT_EQ(p.Puntos[0].Azimut, "50.1234");
  EXPECT_EQ(p.Puntos[0].Linea, 3);
  EXPECT_EQ(p.Puntos[1].Xpto, "-0.5");
  EXPECT_EQ(p.Puntos[1].Radio, "-250.12346");
  EXPECT_EQ(p.Puntos[1].Parametro, "-111.8034");
  EXPECT_EQ(p.Puntos[1].Linea, 6);
  // R and A missing: left empty (a straight).
  EXPECT_EQ(p.Puntos[2].Radio, "");
  EXPECT_EQ(p.Puntos[2].Parametro, "");
}

// The line after *PLT1 is read as header even though its six numbers look like a point.
TEST(LeePlantaClip, LasDosPrimerasLineasSonCabeceraAunqueParezcanPuntos) {
  auto lector = Texto("*PLT1\r\n1,2,3,4,5,6\r\n7,8,9\r\n");
  const PlantaLeida p = LeePlantaClip(lector);
  ASSERT_EQ(p.Puntos.size(), 1u);
  EXPECT_EQ(p.Puntos[0].Pkpto, "7");
}

// The title line and the six lines after it are page header. The line "abc" has too few fields and
// is skipped. A row gives chainage, length, X, Y, azimuth and R. Whether it also carries A depends
// on its field count, as the comment below states.
TEST(LeePlantaClip, ListadoSaltaCabecerasDePaginaYLineasCortas) {
  auto lector = Texto(
      "LISTADO DE PLANTA          Pag. 1\r\n"
      "1\r\n2\r\n3\r\n4\r\n5\r\n6 esta tambien se salta\r\n"
      "0.000 0.000 1000.000 2000.000 50.0000 0.000 0.000\r\n"
      "abc\r\n"
      "300.000 100.000 1200.000 2200.000 80.0000 -250.000 111.800 X\r\n"
      "400.000 100.000 1300.000 2300.000 80.0000 -250.000 111.800 X Y\r\n");
  const PlantaLeida p = LeePlantaClip(lector);
  EXPECT_EQ(p.Forma, FormaEntrada::kListado);
  ASSERT_EQ(p.Puntos.size(), 3u);
  EXPECT_EQ(p.Puntos[0].Pkpto, "0.000");
  EXPECT_EQ(p.Puntos[0].Linea, 8);
  EXPECT_EQ(p.Puntos[1].Longitud, "100.000");
  EXPECT_EQ(p.Puntos[1].Xpto, "1200.000");
  EXPECT_EQ(p.Puntos[1].Ypto, "2200.000");
  EXPECT_EQ(p.Puntos[1].Radio, "-250.000");
  // Eight fields: no parameter; nine: the seventh is the parameter.
  EXPECT_EQ(p.Puntos[1].Parametro, "");
  EXPECT_EQ(p.Puntos[2].Parametro, "111.800");
}

// Letters choose the field and may be either case: C elevation, P grade, T tangent, R Kv, F
// sagitta, X length. A grade of 2.5 is read as a percentage and stored as .025. A point with only
// its elevation gets no curve field.
TEST(LeeAlzadoClip, Alz1LetrasDeTipoSinDistinguirMayusculas) {
  auto lector = Texto(
      "*ALZ1\r\ncabecera\r\n"
      "0.000,100.000C,0T\r\n"
      "100.000\t2.5p\t20.000t\r\n"
      "150.000 101.000c -1333.3r\r\n"
      "200.000,101.000C,.15F\r\n"
      "250.000,101.000C,40X\r\n"
      "300.000,101.5C\r\n",
      "eje.alz");
  const AlzadoLeido a = LeeAlzadoClip(lector);
  EXPECT_EQ(a.Forma, FormaEntrada::kPuntos);
  ASSERT_EQ(a.Puntos.size(), 6u);
  EXPECT_EQ(a.Puntos[0].CotaPto, "100.000");
  EXPECT_EQ(a.Puntos[0].Tangente, "0");
  EXPECT_EQ(a.Puntos[1].CotaPto, "");
  EXPECT_EQ(a.Puntos[1].PendienteIn, ".025");
  EXPECT_EQ(a.Puntos[1].Tangente, "20.000");
  EXPECT_EQ(a.Puntos[2].KvPto, "-1333.3");
  EXPECT_EQ(a.Puntos[3].Flecha, ".15");
  EXPECT_EQ(a.Puntos[4].Longitud, "40");
  EXPECT_EQ(a.Puntos[5].CotaPto, "101.5");
  EXPECT_EQ(a.Puntos[5].Linea, 8);
}

// The title and seven more lines are header. Each vertex takes two lines: the first holds the
// chainage, tangent entry, its elevation, grade in and Kv. The second holds the elevation, tangent
// exit, its elevation and grade out. Grades in percent are stored as fractions, so 2.0000 becomes
// .02. The vertex keeps the line number of its first line.
TEST(LeeAlzadoClip, ListadoDosLineasPorVerticeYCabecerasDeSieteLineas) {
  auto lector = Texto(
      "RASANTE                     PAG. 1\r\n"
      "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7 tambien se salta\r\n"
      "  1     0.000\r\n"
      "      100.000\r\n"
      "  2   100.000    80.000   101.600   2.0000   x   1333.333\r\n"
      "      102.000   120.000   101.800  -1.0000\r\n",
      "eje.alz");
  const AlzadoLeido a = LeeAlzadoClip(lector);
  EXPECT_EQ(a.Forma, FormaEntrada::kListado);
  ASSERT_EQ(a.Puntos.size(), 2u);
  EXPECT_EQ(a.Puntos[0].Pkpto, "0.000");
  EXPECT_EQ(a.Puntos[0].CotaPto, "100.000");
  EXPECT_EQ(a.Puntos[0].KvPto, "0");  // no Kv: no curve
  EXPECT_EQ(a.Puntos[1].TgEntrada, "80.000");
  EXPECT_EQ(a.Puntos[1].CotaTE, "101.600");
  EXPECT_EQ(a.Puntos[1].PendienteIn, ".02");
  EXPECT_EQ(a.Puntos[1].KvPto, "1333.333");
  EXPECT_EQ(a.Puntos[1].TgSalida, "120.000");
  EXPECT_EQ(a.Puntos[1].CotaTS, "101.800");
  EXPECT_EQ(a.Puntos[1].PendienteOut, "-.01");
  EXPECT_EQ(a.Puntos[1].Linea, 11);
}

// A value with a B prefix in either case gives both sides the same negative value, and a signed
// value gives the left side that value and the right side its opposite. Blank and unreadable lines
// are skipped.
TEST(LeePeraltesClip, CoronaSignoYValorSencillo) {
  auto lector = Texto(
      "*PER\r\n"
      "     100.000 B2.0\r\n"
      "     120.000 -1.5\r\n"
      "\r\n"
      "abcd\r\n"
      "     140.000 3\r\n"
      "     160.000 b1.0\r\n",
      "eje.per");
  const PeraltesLeidos p = LeePeraltesClip(lector);
  ASSERT_EQ(p.Filas.size(), 4u);
  struct Esperado {
    const char* pk;
    const char* izquierdo;
    const char* derecho;
  };
  const Esperado esperados[] = {
      {"100.000", "-2.0", "-2.0"}, {"120.000", "-1.5", "1.5"}, {"140.000", "3", "-3"}, {"160.000", "-1.0", "-1.0"}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(p.Filas[i].Pkpto, esperados[i].pk);
    EXPECT_EQ(p.Filas[i].Izquierdo, esperados[i].izquierdo);
    EXPECT_EQ(p.Filas[i].Derecho, esperados[i].derecho);
  }
  EXPECT_EQ(p.Filas[2].Linea, 6);
}

// A section line gives chainage and point count. A letter after the chainage is allowed, and a
// count of 0 or -1 means a section with no points. A point without a code keeps an empty code, and
// FIN stops the reading, so the section at 1060 is never read.
TEST(LeeSeccionesClip, CabecerasMarcasSinPuntosYFin) {
  auto lector = Texto(
      "SECCIONES\r\ncabecera\r\n"
      "  1000.000, 2\r\n"
      "  -3.5, 100.0, A\r\n"
      "   0.0 100.05 E\r\n"
      "1020.000 e, 0\r\n"
      "1030.000 E,0\r\n"
      "1040.000,-1\r\n"
      "\r\n"
      "1050.000 1\r\n"
      "2,3\r\n"
      " FIN \r\n"
      "1060.000 1\r\n",
      "eje.trv");
  const SeccionesLeidas s = LeeSeccionesClip(lector);
  ASSERT_EQ(s.Secciones.size(), 5u);
  EXPECT_EQ(s.Secciones[0].Pkpto, "1000.000");
  ASSERT_EQ(s.Secciones[0].Puntos.size(), 2u);
  EXPECT_EQ(s.Secciones[0].Puntos[0].DistEjeAbs, "-3.5");
  EXPECT_EQ(s.Secciones[0].Puntos[0].CotaPto, "100.0");
  EXPECT_EQ(s.Secciones[0].Puntos[0].CodiPto, "A");
  EXPECT_EQ(s.Secciones[0].Puntos[1].CodiPto, "E");
  for (int i = 1; i < 4; ++i) {
    EXPECT_TRUE(s.Secciones[static_cast<std::size_t>(i)].Puntos.empty()) << i;
  }
  EXPECT_EQ(s.Secciones[1].Pkpto, "1020.000");
  EXPECT_EQ(s.Secciones[4].Puntos[0].CodiPto, "");
  EXPECT_EQ(s.Lineas, 8);
}

// Each malformed input is refused with its file, its line and the reason.
TEST(LectoresClip, CadaEntradaMalFormadaDiceFicheroYLinea) {
  // The tipo field picks the reader the input is sent to.
  struct Caso {
    const char* nombre;
    std::string bytes;
    int tipo;  // 0 plan, 1 profile, 2 superelevation, 3 sections
    const char* mensaje;
  };
  // Plan bytes without *PLT1 are taken as a listing and so need four fields. A section whose
  // announced points run past the end or past FIN is refused with the count it found.
  const Caso casos[] = {
      {"corta.pla", "*PLT1\r\nh\r\n0,1,2\r\n100,5\r\n", 0,
       "Error en corta.pla, línea 4: faltan datos: la línea tiene 2 campos y se esperan al menos 3 (Pk, X e Y)"},
      {"vacia.pla", "*PLT1\r\nh\r\n\r\n", 0, "Error en vacia.pla: el fichero no tiene ningún punto"},
      {"nada.pla", "", 0, "Error en nada.pla: el fichero no tiene ningún punto"},
      {"listado.pla", "1 2 3\r\n", 0,
       "Error en listado.pla, línea 1: faltan datos: la línea tiene 3 campos y se esperan al menos 4 (Pk, longitud, X "
       "e Y)"},
      {"enorme.pla", "*PLT1\r\nh\r\n0,1e999,2\r\n", 0, "Error en enorme.pla, línea 3: Número fuera de rango: 1e999"},
      {"corta.alz", "*ALZ1\r\nh\r\n0,100C\r\n100\r\n", 1,
       "Error en corta.alz, línea 4: faltan datos: la línea tiene 1 campos y se esperan al menos 2 (Pk y cota o "
       "pendiente)"},
      {"pendiente.alz", "*ALZ1\r\nh\r\n0,2P\r\n100,102C\r\n", 1,
       "Error en pendiente.alz, línea 3: el primer punto del alzado da una pendiente y no su cota"},
      {"uno.alz", "*ALZ1\r\nh\r\n0,100C\r\n", 1, "Error en uno.alz, línea 3: el alzado necesita al menos dos puntos"},
      {"impar.alz", "  1   0.000\r\n      100.000\r\n  2   100.000   80.000\r\n", 1,
       "Error en impar.alz, línea 3: el fichero acaba a mitad del vértice del Pk 100.000 (falta su segunda línea)"},
      {"sinvalor.per", "     100.000\r\n", 2, "Error en sinvalor.per, línea 1: falta el peralte (columnas 14 a 21)"},
      {"sinpk.per", "             2.0\r\n", 2, "Error en sinpk.per, línea 1: falta el Pk (columnas 1 a 12)"},
      {"corta.trv", "h\r\nh\r\n1000, 3\r\n-1,10,A\r\n0,11,E\r\n", 3,
       "Error en corta.trv, línea 3: el fichero acaba dentro de la sección del Pk 1000.000: anuncia 3 puntos y tiene "
       "2"},
      {"fin.trv", "h\r\nh\r\n1000, 2\r\n-1,10,A\r\nFIN\r\n", 3,
       "Error en fin.trv, línea 3: el fichero acaba dentro de la sección del Pk 1000.000: anuncia 2 puntos y tiene 1"},
      {"punto.trv", "h\r\nh\r\n1000, 1\r\n-1\r\n", 3,
       "Error en punto.trv, línea 4: faltan datos: la línea tiene 1 campos y se esperan al menos 2 (distancia al eje y "
       "cota)"},
      {"vacia.trv", "h\r\nh\r\nFIN\r\n", 3, "Error en vacia.trv: el fichero no tiene ninguna sección"},
      {"pkenorme.trv", "h\r\nh\r\n1e999, 2\r\n", 3,
       "Error en pkenorme.trv, línea 3: el fichero acaba dentro de la sección del Pk 1e999: anuncia 2 puntos y tiene "
       "0"},
  };
  for (const Caso& c : casos) {
    auto lector = Texto(c.bytes, c.nombre);
    // ErrorDe runs the reader and returns the message of the error it throws.
    const std::string mensaje = ErrorDe([&] {
      switch (c.tipo) {
        case 0:
          LeePlantaClip(lector);
          break;
        case 1:
          LeeAlzadoClip(lector);
          break;
        case 2:
          LeePeraltesClip(lector);
          break;
        default:
          LeeSeccionesClip(lector);
          break;
      }
    });
    EXPECT_EQ(mensaje, c.mensaje) << c.nombre;
  }
}

}  // namespace
}  // namespace velorin
