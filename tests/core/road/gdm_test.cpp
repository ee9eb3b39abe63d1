/*
 * Checks the GDM writers one at a time on CLIP text held in memory. Each helper reads a string
 * through LectorLineas::DeTexto, which also takes the file name that error messages show. The text
 * then passes to the matching Lee*Clip reader and on to the writer, which appends records to a
 * SalidaGdm. Expected texts are compared after Lineas, with '|' between records. The Guarda* tests
 * skip reading and feed hand-built string lists straight to the lower-level writers.
 */
#include "core/road/gdm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/road/clip.h"
#include "error_de.h"
#include "lineas_gdm.h"

namespace velorin {
namespace {

using prueba::Lineas;

// Optional repetidos goes into the writer's options; when escritos is given it receives the
// writer's count of rows.
std::string PlantaGdm(const std::string& bytes, bool repetidos = false, int* escritos = nullptr) {
  auto lector = LectorLineas::DeTexto(bytes, "eje.pla");
  SalidaGdm salida;
  const int n = EscribePlantaGdm(LeePlantaClip(lector), {repetidos}, salida);
  if (escritos) {
    *escritos = n;
  }
  return Lineas(salida.Texto());
}

std::string AlzadoGdm(const std::string& bytes) {
  auto lector = LectorLineas::DeTexto(bytes, "eje.alz");
  SalidaGdm salida;
  EscribeAlzadoGdm(LeeAlzadoClip(lector), salida);
  return Lineas(salida.Texto());
}

using prueba::ErrorDe;

TEST(SalidaGdm, EtiquetaIgualValorYCrLf) {
  SalidaGdm s;
  s.Pon("80", "1.5");
  // An empty value still gives a record, with nothing after '='.
  s.Pon("4", "");
  EXPECT_EQ(s.Texto(), "80=1.5\r\n4=\r\n");
}

TEST(NombreGdm, CortaElNombreDelFicheroNuncaLaCarpeta) {
  // eje.v1.txt keeps only eje while the dots in obra.2024 and obras.2007 stay, with either
  // separator; a name without a dot just gets the suffix.
  EXPECT_EQ(NombreGdm("obra.2024/eje.v1.txt", FicheroGdm::kPlanta), "obra.2024/eje#1");
  EXPECT_EQ(NombreGdm("C:\\obras.2007\\eje.txt", FicheroGdm::kPeralteIzquierdo), "C:\\obras.2007\\eje#7");
  EXPECT_EQ(NombreGdm("/home/ana.gil/EJE", FicheroGdm::kPlantillas), "/home/ana.gil/EJE#3");
}

// Kinds from R and A of each point (the element ending there) and the sign
// rule: an entry clothoid takes its own radius's sign, the arc writes its
// radius, the exit clothoid after a negative arc keeps "-" though its own
// radius is 0 and its parameter was written with a sign of its own.
TEST(EscribePlantaGdm, Plt1TiposSignoYPuntoDeCierre) {
  int escritos = 0;
  // Each element record comes before the point that ends it: the clothoid parameter before pk 150
  // and 300, the radius before pk 250; straights add nothing. A closing point 0.001 on in pk and
  // both coordinates follows the last one.
  EXPECT_EQ(PlantaGdm("*PLT1\r\nh\r\n"
                      "0,1000,2000,50,0,0\r\n"
                      "100,1070.7107,2070.7107,50,0,0\r\n"
                      "150,1100.123,2110.456,56.3662,-250,111.8034\r\n"
                      "250,1150.5,2200.25,81.831,-250,0\r\n"
                      "300,1180,2240,88.1972,0,-111.8034\r\n"
                      "400,1250,2310,88.1972,0,0\r\n",
                      false, &escritos),
            "80=0|37=2000|38=1000|"
            "80=100|37=2070.711|38=1070.711|"
            "81=-111.8034|80=150|37=2110.456|38=1100.123|"
            "64=-250|80=250|37=2200.25|38=1150.5|"
            "81=-111.8034|80=300|37=2240|38=1180|"
            "80=400|37=2310|38=1250|"
            "80=400.001|37=2310.001|38=1250.001");
  // Six rows read and six counted; the closing point is not counted.
  EXPECT_EQ(escritos, 6);
  // The same road turning right: no sign anywhere.
  EXPECT_EQ(PlantaGdm("*PLT1\r\nh\r\n"
                      "100,0,0,50,0,0\r\n"
                      "150,1,1,50,250,111.8034\r\n"
                      "250,2,2,50,250,0\r\n"
                      "300,3,3,50,0,111.8034\r\n"),
            "80=100|37=0|38=0|81=111.8034|80=150|37=1|38=1|64=250|80=250|37=2|38=2|"
            "81=111.8034|80=300|37=3|38=3|80=300.001|37=3.001|38=3.001");
}

TEST(EscribePlantaGdm, UnSoloPuntoYSuCierreConCeroDelante) {
  // A row with only pk and coordinates is enough. 0.9994 rounds to 0.999, and the closing 0.9994 +
  // 0.001 rounds to 1, while 0.4 keeps its leading zero.
  EXPECT_EQ(PlantaGdm("*PLT1\r\nh\r\n0.4,-0.5,0.9994\r\n"), "80=0.4|37=0.999|38=-0.5|80=0.401|37=1|38=-0.499");
}

TEST(EscribePlantaGdm, ListadoPuntoA5mmQuitadoOConservadoConPksRepetidos) {
  // Two pages, each with its heading and six more lines to skip. Rows give pk, a second value, x,
  // y, azimuth, radius and parameter. The row at 100.005 lies 5 mm after 100.000.
  const std::string listado =
      "LISTADO DE PLANTA   pag. 1\r\n"
      "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n"
      "0.000 0.000 1000.000 2000.000 50.0000 0.000 0.000\r\n"
      "100.000 100.000 1070.711 2070.711 50.0000 0.000 0.000\r\n"
      "100.005 0.000 1070.714 2070.714 50.0000 -250.000 0.000\r\n"
      "LISTADO DE PLANTA   pag. 2\r\n"
      "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n"
      "200.000 99.995 1100.000 2150.000 75.4646 -250.000 0.000\r\n"
      "210.000 10.000 1105.000 2158.000 75.4646 0.000 -30.000\r\n";
  int escritos = 0;
  // Without repeats the 5 mm point is dropped and its -250 radius is written before pk 200, giving
  // 4 rows.
  EXPECT_EQ(PlantaGdm(listado, false, &escritos),
            "80=0.000|37=2000.000|38=1000.000|"
            "80=100.000|37=2070.711|38=1070.711|"
            "64=-250.000|80=200.000|37=2150.000|38=1100.000|"
            "81=-30.000|80=210.000|37=2158.000|38=1105.000|"
            "80=210.001|37=2158.001|38=1105.001");
  EXPECT_EQ(escritos, 4);
  // With repeats the point is kept, written at pk 100.006, and the count rises to 5.
  EXPECT_EQ(PlantaGdm(listado, true, &escritos),
            "80=0.000|37=2000.000|38=1000.000|"
            "80=100.000|37=2070.711|38=1070.711|"
            "64=-250.000|80=100.006|37=2070.714|38=1070.714|"
            "64=-250.000|80=200.000|37=2150.000|38=1100.000|"
            "81=-30.000|80=210.000|37=2158.000|38=1105.000|"
            "80=210.001|37=2158.001|38=1105.001");
  EXPECT_EQ(escritos, 5);
}

TEST(EscribePlantaGdm, ListadoUnPuntoA1cmSeConserva) {
  // A 1 cm gap is kept; this closing pk is written as .011, without a leading zero.
  EXPECT_EQ(PlantaGdm("0.000 0 1 2 50 0 0\r\n0.010 0 3 4 50 0 0\r\n"),
            "80=0.000|37=2|38=1|80=0.010|37=4|38=3|80=.011|37=4.001|38=3.001");
}

// T11: the vertex of a 40 m curve, whichever way the curve is given; the
// letters in any case; a curve value of the wrong sign gives the same curve.
TEST(EscribeAlzadoGdm, Alz1CurvaDesdeTangenteKvFlechaOLongitud) {
  const std::string esperado =
      "80=0.000|39=100.000|80=80|39=101.6|44=0.02000|84=0|80=120|39=101.8|80=200.000|39=101.000";
  for (const char* curva : {"20T", "20t", "-1333.33333R", "1333.33333r", "-.15F", ".15f", "40L", "40x", "-40L"}) {
    EXPECT_EQ(AlzadoGdm(std::string("*ALZ1\r\nh\r\n0.000,100.000C,0T\r\n100.000,102.000C,") + curva +
                        "\r\n200.000,101.000C,0T\r\n"),
              esperado)
        << curva;
  }
}

TEST(EscribeAlzadoGdm, Alz1PendientesDosPuntosYCurvaNula) {
  // Elevations from grades in percent; the last one rounded to 7 decimals.
  EXPECT_EQ(AlzadoGdm("*ALZ1\r\nh\r\n0,100C,0T\r\n100,2P,0T\r\n150,101.5C,0R\r\n200,-1.23456789P\r\n"),
            "80=0|39=100|80=100|39=102|80=150|39=101.5|80=200|39=100.8827161");
  // Two points: one grade.
  EXPECT_EQ(AlzadoGdm("*ALZ1\r\nh\r\n0,100C\r\n100,101C\r\n"), "80=0|39=100|80=100|39=101");
}

TEST(EscribeAlzadoGdm, Alz1DivisionPorCeroNombraElPk) {
  // The same pk 0 twice leaves a zero run between the first two points.
  EXPECT_EQ(ErrorDe([] { AlzadoGdm("*ALZ1\r\nh\r\n0,100C\r\n0,101C,10T\r\n100,102C\r\n"); }),
            "Error en eje.alz, línea 4: división por cero en el Pk 0.000 (dos puntos con el mismo Pk)");
  // A curve given by flecha needs a change of grade, and both sides of pk 100 are 1%.
  EXPECT_EQ(ErrorDe([] { AlzadoGdm("*ALZ1\r\nh\r\n0,100C\r\n100,101C,0.5F\r\n200,102C\r\n"); }),
            "Error en eje.alz, línea 4: división por cero en el Pk 100.000 (pendientes iguales a ambos lados)");
}

TEST(EscribeAlzadoGdm, ListadoTangentesPrimerVerticeYFinal) {
  // A first vertex without curve; a vertex with one.
  EXPECT_EQ(AlzadoGdm("  1     0.000\r\n"
                      "      100.000\r\n"
                      "  2   100.000    80.000   101.600   2.0000   x   1333.333\r\n"
                      "      102.000   120.000   101.800  -1.0000\r\n"
                      "  3   200.000\r\n"
                      "      101.000\r\n"),
            "80=0.000|39=100.000|80=80.000|39=101.600|44=0.02000|84=0|80=120.000|39=101.800|80=200.000|39=101.000");
  // A first vertex with a curve writes its entry point twice, the second
  // 0.001 on; an entry point equal to the exit point before it moves 0.001
  // on; the last vertex's exit point closes the profile 0.001 further on.
  EXPECT_EQ(AlzadoGdm("  1    50.000    40.000   100.000   1.0000   x   500\r\n"
                      "      100.100    60.000   100.300   3.0000\r\n"
                      "  2   150.000    60.000   100.300   3.0000   x   800\r\n"
                      "      103.000   200.000   102.000  -2.0000\r\n"),
            "80=40.000|39=100.000|80=40.001|39=100.000|44=0.01000|84=0|80=60.000|39=100.300|"
            "80=60.001|39=100.300|44=0.03000|84=0|80=200.000|39=102.000|80=200.001|39=102.000");
}

TEST(EscribePeraltesGdm, IzquierdoYDerecho) {
  // B2.0 gives -2.0 on both sides; other values keep their text on the left and change sign on the
  // right (-1.5 to 1.5, 3 to -3). The return counts the 3 rows.
  auto lector = LectorLineas::DeTexto("     100.000 B2.0\r\n     120.000 -1.5\r\n     140.000 3\r\n", "eje.per");
  SalidaGdm derecho;
  SalidaGdm izquierdo;
  EXPECT_EQ(EscribePeraltesGdm(LeePeraltesClip(lector), derecho, izquierdo), 3);
  EXPECT_EQ(Lineas(izquierdo.Texto()), "80=100.000|44=-2.0|80=120.000|44=-1.5|80=140.000|44=3");
  EXPECT_EQ(Lineas(derecho.Texto()), "80=100.000|44=-2.0|80=120.000|44=1.5|80=140.000|44=-3");
}

TEST(EscribeSeccionesGdm, PlantillasConEjeSinPuntosYEjeInterpolado) {
  auto lector = LectorLineas::DeTexto(
      "SECCIONES\r\ncabecera\r\n"
      "1000.000, 5\r\n"
      "-5.000, 99.900, B\r\n"
      "-3.500, 100.000, A\r\n"
      "0.000, 100.050, E\r\n"
      "3.500, 100.000, A\r\n"
      "6.000, 101.000, T\r\n"
      "1020.000 e, 0\r\n"
      "1040.000, 3\r\n"
      "-2.000, 50.000, X\r\n"
      "1.000, 51.000, Y\r\n"
      "4.000, 52.000, Z\r\n"
      "FIN\r\n",
      "eje.trv");
  SalidaGdm plantillas;
  SalidaGdm derecha;
  SalidaGdm izquierda;
  // 11 counts the three section lines and the eight point lines. The pointless section at 1020
  // writes nothing and takes no template number, so 1040 gets 3 and 4.
  EXPECT_EQ(EscribeSeccionesGdm(LeeSeccionesClip(lector), plantillas, derecha, izquierda), 11);
  EXPECT_EQ(Lineas(derecha.Texto()), "88=1|80=1000.000|88=3|80=1040.000");
  EXPECT_EQ(Lineas(izquierda.Texto()), "88=2|80=1000.000|88=4|80=1040.000");
  // Heights are taken from the axis point: A at 100.000 − 100.050 = −0.050, T at 0.950, B at
  // −0.150. Left offsets are written positive, and the axis point E goes only to the left
  // template.
  EXPECT_EQ(Lineas(plantillas.Texto()),
            "88=1|4=SD01|83=0.000|85=0.000|4=A|83=3.500|85=-0.050|4=T|83=6.000|85=0.950|"
            "88=2|4=SI01|83=0.000|85=0.000|4=E|83=0.000|85=0.000|4=A|83=3.500|85=-0.050|4=B|83=5.000|85=-0.150|"
            // No point at offset 0: the axis elevation 50.66667 comes from
            // the points either side of it, each on its own side.
            "88=3|4=SD01|83=0.000|85=0.000|4=Y|83=1.000|85=0.333|4=Z|83=4.000|85=1.333|"
            "88=4|4=SI01|83=0.000|85=0.000|4=X|83=2.000|85=-0.667");
}

TEST(EscribeSeccionesGdm, TodosLosPuntosAUnLadoSinEjeEsUnError) {
  // The first section has its point on the axis; the second has both points right of it, and the
  // message names its header row.
  auto lector = LectorLineas::DeTexto("h\r\nh\r\n1000, 1\r\n0,5,E\r\n1010, 2\r\n1,10,A\r\n2,11,B\r\n", "eje.trv");
  SalidaGdm a;
  SalidaGdm b;
  SalidaGdm c;
  const auto secciones = LeeSeccionesClip(lector);
  EXPECT_EQ(ErrorDe([&] { EscribeSeccionesGdm(secciones, a, b, c); }),
            "Error en eje.trv, línea 5: la sección del Pk 1010.000 no tiene punto en el eje y todos sus puntos quedan "
            "a un lado");
}

TEST(GuardaPlantaGDM, ElementoTrasSuPuntoYNadaParaElFinal) {
  // Every object has the same radius and parameter texts, so only the types decide what is
  // written.
  std::vector<Planta> lista(4);
  const char* tipos[] = {"RECTA", "CLOTE", "CURVA", ""};
  for (std::size_t i = 0; i < lista.size(); ++i) {
    lista[i].Tipo = tipos[i];
    lista[i].Pkpto = std::to_string(i * 100);
    lista[i].Xpto = "x" + std::to_string(i);
    lista[i].Ypto = "y" + std::to_string(i);
    lista[i].Radio = "-250.000";
    lista[i].Parametro = "-111.8";
  }
  SalidaGdm s;
  GuardaPlantaGDM(lista, s);
  // Each point's element record follows it: nothing for RECTA, the parameter after the CLOTE
  // point, the radius after the CURVA one. The last object, with an empty type, writes nothing,
  // not even its point, and texts are copied unchanged.
  EXPECT_EQ(Lineas(s.Texto()), "80=0|37=y0|38=x0|80=100|37=y1|38=x1|81=-111.8|80=200|37=y2|38=x2|64=-250.000");
}

TEST(GuardaAlzadoGDMKv, ParesEntradaSalidaConTextoCorto) {
  std::vector<Alzado> lista(4);
  const char* pks[] = {"0", "80.0004", "120.0006", "200"};
  const char* cotas[] = {"100.0000", "101.6", "101.8", "0.5"};
  for (std::size_t i = 0; i < lista.size(); ++i) {
    lista[i].Pkpto = pks[i];
    lista[i].CotaPto = cotas[i];
  }
  lista[1].KvPto = "-1333.33";
  lista[3].KvPto = "5";  // the last point: no pair follows
  SalidaGdm s;
  GuardaAlzadoGDMKv(lista, s);
  // Numbers are shortened to at most three decimals without trailing or leading zeros (80.0004 to
  // 80, 120.0006 to 120.001, 0.5 to .5). Only the point with a Kv gets the 84=0 record, and the Kv
  // value itself is not written.
  EXPECT_EQ(Lineas(s.Texto()), "80=0|39=100|80=80|39=101.6|84=0|80=120.001|39=101.8|80=200|39=.5");
}

TEST(GuardaSeccionGDM, EjeDeLaListaYDosPlantillas) {
  std::vector<PtoSeccion> seccion(4);
  const char* d[] = {"-3.5", "0.000", "0.000", "2"};
  const char* z[] = {"99.9", "100", "100.2", "100.1"};
  for (std::size_t i = 0; i < seccion.size(); ++i) {
    seccion[i].DistEjeAbs = d[i];
    seccion[i].CotaPto = z[i];
  }
  int numero = 4;
  SalidaGdm plantillas;
  SalidaGdm derecha;
  SalidaGdm izquierda;
  // Position 3 makes the point before it, 100.2 at index 2, the axis. The right template takes
  // index 3, the left one indices 1 then 0, with heights from 100.2 (99.9 − 100.2 = −0.300) and
  // offsets written as 3.500. The pk text is trimmed, and numero moves on by the two templates, 5
  // and 6.
  GuardaSeccionGDM(seccion, 3, " 1000.5 ", numero, plantillas, derecha, izquierda);
  EXPECT_EQ(numero, 6);
  EXPECT_EQ(Lineas(derecha.Texto()), "88=5|80=1000.5");
  EXPECT_EQ(Lineas(izquierda.Texto()), "88=6|80=1000.5");
  EXPECT_EQ(Lineas(plantillas.Texto()),
            "88=5|4=|83=0.000|85=0.000|4=|83=2.000|85=-0.100|"
            "88=6|4=|83=0.000|85=0.000|4=|83=0.000|85=-0.200|4=|83=3.500|85=-0.300");
}

}  // namespace
}  // namespace velorin
