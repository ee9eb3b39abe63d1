/*
 * Checks the MDT reader the same way. Plan, profile and section files written into a fresh folder
 * are either converted to GDM texts and compared literally, or turned into ACU records compared
 * with those of the same design in CLIP. The ACU helper passes an answer object with no answer
 * scripted, so any terrain-elevation question fails the test. Faulty inputs must fail with
 * messages naming the file and line.
 */
#include "core/road/programas/mdt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "core/road/acu.h"
#include "core/road/conversion.h"
#include "core/road/programas/diseno_cartomap.h"
#include "core/road/programas/ficheros_programa.h"

namespace velorin {
namespace {

using Ficheros = prueba::FicherosPrograma;
using prueba::CarpetaTemporal;
using prueba::EscribeBytes;

// With default options the plan file is still named /obra/eje#1.
std::vector<ArchivoGdm> Gdm(const Ficheros& f, DatoCarretera dato) {
  return ProgramaMdt().ConvierteGdm(dato, f.entradas, "/obra/eje.txt", OpcionesPrograma{});
}

std::vector<std::string> Acu(const Ficheros& f) {
  OpcionesAcu op;
  op.Carretera = "EJE1";
  // MDT runs are expected never to ask the terrain question.
  prueba::Respuestas ninguna(std::nullopt);
  return ProgramaMdt().RegistrosAcu(f.entradas, op, ninguna);
}

TEST(Mdt, PlantaGdmConSuPuntoDeCierre) {
  struct Caso {
    const char* planta;
    const char* esperado;
  };
  // When a point has both a radius and a parameter, only the parameter is written (81=100 at Pk
  // 100); a radius alone gives 64. The closing point repeats the last one with 0.001 added to its
  // chainage and to both coordinates. Four-decimal values such as 1000.0004 come out with three
  // decimals.
  const Caso casos[] = {
      {prueba::kPlantaMdt,
       "80=0.000\r\n37=2000.000\r\n38=1000.000\r\n"
       "80=100.000\r\n37=2070.711\r\n38=1070.711\r\n81=100\r\n"
       "80=150.000\r\n37=2104.539\r\n38=1107.482\r\n64=200\r\n"
       "80=210.000\r\n37=2133.741\r\n38=1159.639\r\n81=100\r\n"
       "80=260.000\r\n37=2147.408\r\n38=1207.699\r\n"
       "80=340.000\r\n37=2166.066\r\n38=1285.493\r\n"
       "80=340.001\r\n37=2166.067\r\n38=1285.494\r\n"},
      // An arc to the left: both clothoids carry its sign; five fields are
      // enough; a title line is skipped.
      {"Eje izquierdo\r\n10 1 2 0 0\r\n20 1 12 -150 -80\r\n30 1 22 -150 0\r\n40 1 32 0 80\r\n50,1,42,0,0\r\n",
       "80=10\r\n37=2\r\n38=1\r\n80=20\r\n37=12\r\n38=1\r\n81=-80\r\n80=30\r\n37=22\r\n38=1\r\n64=-150\r\n"
       "80=40\r\n37=32\r\n38=1\r\n81=-80\r\n80=50\r\n37=42\r\n38=1\r\n80=50.001\r\n37=42.001\r\n38=1.001\r\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.planta);
    Ficheros f(c.planta, nullptr, nullptr);
    const auto a = Gdm(f, DatoCarretera::kPlanta);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].Ruta, "/obra/eje#1");
    EXPECT_EQ(a[0].Texto, c.esperado);
  }
}

TEST(Mdt, AlzadoGdmConLasTangentesDeCadaCurva) {
  struct Caso {
    const char* nombre;
    const char* alzado;
    const char* esperado;
  };
  // A vertex with tangent length T becomes its two tangent points. For example, 200 with T 40
  // gives 160 and 240, both at 104 − 0.02 · 40 = 103.2, and the entry point is followed by its
  // incoming grade 44=0.02 and 84=0. The last vertex carries the final grade, (101.2 − 104)/140 =
  // −0.02.
  const Caso casos[] = {
      {"una curva", prueba::kAlzadoMdt,
       "80=0\r\n39=100\r\n80=160\r\n39=103.2\r\n44=0.02\r\n84=0\r\n80=240\r\n39=103.2\r\n"
       "80=340\r\n39=101.2\r\n44=-0.02\r\n84=0\r\n"},
      {"entrada 0.004 tras la salida anterior: solo su salida",
       "0 100 0 0\r\n100 102 0 20\r\n150.004 101 0 30\r\n300 104 0 0\r\n",
       "80=0\r\n39=100\r\n80=80\r\n39=101.6\r\n44=0.02\r\n84=0\r\n80=120\r\n39=101.6\r\n"
       "80=180.004\r\n39=101.6\r\n80=300\r\n39=104\r\n44=0.02\r\n84=0\r\n"},
      {"entrada 0.006 tras la salida anterior: se escribe",
       "0 100 0 0\r\n100 102 0 20\r\n150.006 101 0 30\r\n300 104 0 0\r\n",
       "80=0\r\n39=100\r\n80=80\r\n39=101.6\r\n44=0.02\r\n84=0\r\n80=120\r\n39=101.6\r\n"
       "80=120.006\r\n39=101.6\r\n44=-0.02\r\n84=0\r\n80=180.006\r\n39=101.6\r\n80=300\r\n39=104\r\n44=0.02\r\n84="
       "0\r\n"},
      {"vértice sin tangente", "0,100\r\n100,101,5000,0,0.1\r\n200,100.5\r\n",
       "80=0\r\n39=100\r\n80=100\r\n39=101\r\n80=200\r\n39=100.5\r\n44=-0.005\r\n84=0\r\n"},
  };
  // In the middle cases the previous exit is at 120: an entry 0.004 later is dropped and only its
  // exit is written, while one 0.006 later is kept. A vertex with T 0 stays a plain point in GDM
  // whatever its Kv and F, and the final grade is (100.5 − 101)/100 = −0.005.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    Ficheros f(nullptr, c.alzado, nullptr);
    const auto a = Gdm(f, DatoCarretera::kAlzado);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].Ruta, "/obra/eje#2");
    EXPECT_EQ(a[0].Texto, c.esperado);
  }
}

TEST(Mdt, SeccionesGdmDesdeElEjeHaciaFuera) {
  Ficheros f(nullptr, nullptr, prueba::kSeccionesMdt);
  const auto a = Gdm(f, DatoCarretera::kSecciones);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].Ruta, "/obra/eje#3");
  // Points run from the axis outwards with their codes, so B1 at −6 follows A1 at −3. At Pk 200,
  // E2 at 0.003 is taken as the axis; its offset is written as 0.003, and T2 lies 103.600 −
  // 103.550 = 0.050 above it.
  EXPECT_EQ(a[0].Texto,
            "88=1\r\n4=EJE\r\n83=0.000\r\n85=0.000\r\n4=B2\r\n83=4.000\r\n85=-0.100\r\n"
            "88=2\r\n4=EJE\r\n83=0.000\r\n85=0.000\r\n4=A1\r\n83=3.000\r\n85=0.000\r\n4=B1\r\n83=6.000\r\n"
            "85=-0.200\r\n"
            "88=3\r\n4=E2\r\n83=0.003\r\n85=0.000\r\n4=T2\r\n83=5.000\r\n85=0.050\r\n"
            "88=4\r\n4=E2\r\n83=0.003\r\n85=0.000\r\n4=T1\r\n83=5.000\r\n85=-0.050\r\n");
  EXPECT_EQ(a[1].Texto, "88=1\r\n80=100.000\r\n88=3\r\n80=200.000\r\n");
  EXPECT_EQ(a[2].Texto, "88=2\r\n80=100.000\r\n88=4\r\n80=200.000\r\n");
  EXPECT_EQ(a[0].Registros, 7);
}

TEST(Mdt, AcuIgualQueElMismoDisenoEnClip) {
  CarpetaTemporal c;
  EntradasClip clip;
  clip.Planta = c.Fichero("eje.plt");
  clip.Alzado = c.Fichero("eje.alz");
  clip.Secciones = c.Fichero("eje.trv");
  EscribeBytes(clip.Planta, prueba::kPlantaClip);
  EscribeBytes(clip.Alzado, prueba::kAlzadoClip);
  EscribeBytes(clip.Secciones, prueba::kSeccionesClip);
  OpcionesAcu op;
  op.Carretera = "EJE1";
  const std::vector<std::string> esperado = RegistrosCarreteraAcu(LeeCarreteraClip(clip), op);
  // Makes sure the comparison covers a real record list, this time including sections.
  ASSERT_GT(esperado.size(), 20u);

  Ficheros f(prueba::kPlantaMdt, prueba::kAlzadoMdt, prueba::kSeccionesMdt);
  EXPECT_EQ(Acu(f), esperado);
}

TEST(Mdt, AcuCurvaDadaPorSuFlecha) {
  // T = 0 and F = 0.4 between grades of 2 % and -2 %: a curve of 8F/Δg = 80.
  Ficheros f(prueba::kPlantaMdt, "0 100 0 0 0\r\n200 104 0 0 0.4\r\n340 101.2 0 0 0\r\n", nullptr);
  const std::vector<std::string> r = Acu(f);
  ASSERT_GE(r.size(), 3u);
  // The last three records are the profile's start, vertex and end; the vertex record carries the
  // derived length 80.
  EXPECT_EQ(r[r.size() - 3], "34KI0.00000000000000100.000000000000");
  EXPECT_EQ(r[r.size() - 2], "36KI200.000000000000104.00000000000080.0000000000000");
  EXPECT_EQ(r[r.size() - 1], "37KI340.000000000000101.200000000000");
}

TEST(Mdt, ErroresConFicheroYLinea) {
  // 1e999 overflows a double, and only the file and line are checked for it. Two vertices at Pk 0
  // are refused at the second one, and the section case has points only at −5 and 5, none on the
  // axis.
  prueba::CompruebaErroresGdm(
      ProgramaMdt(),
      {
          {"* eje\r\n100 1000 2000 0\r\n", nullptr, nullptr,
           "eje.pla, línea 2: faltan datos: la línea tiene 4 campos y se esperan al menos 5"},
          {"100 1000 2000 0 x\r\n", nullptr, nullptr, "eje.pla, línea 1: el parámetro no es un número: x"},
          {"Sin datos\r\n", nullptr, nullptr, "eje.pla: el fichero no tiene ningún punto"},
          {"1e999 1 2 0 0\r\n", nullptr, nullptr, "eje.pla, línea 1: "},
          {nullptr, "0 100 0 0\r\n", nullptr, "eje.alz, línea 1: el alzado necesita al menos dos vértices"},
          {nullptr, "0 100\r\n0 101 0 10\r\n20 102\r\n", nullptr,
           "eje.alz, línea 2: dos vértices con el mismo Pk 0.000"},
          {nullptr, nullptr, "100 -5 10 A\r\n100 5 10 B\r\n",
           "eje.sec, línea 1: la sección del Pk 100.000 no tiene punto en el eje"},
      });
}

TEST(Mdt, ElDisenoPasaLaComprobacion) {
  Ficheros f(prueba::kPlantaMdt, prueba::kAlzadoMdt, nullptr);
  // An empty list means the check reported nothing.
  EXPECT_EQ(CompruebaPrograma(ProgramaMdt(), f.entradas), std::vector<std::string>{});
}

}  // namespace
}  // namespace velorin
