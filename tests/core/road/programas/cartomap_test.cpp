/*
 * Checks the Cartomap reader from start to finish. Listings are written to eje.pla, eje.alz and
 * eje.sec in a fresh folder. They are then either converted to GDM texts named after
 * /obra/eje.txt, or turned into ACU records for road EJE1. The output is compared with literal
 * expected text, or with the records the same design yields through the CLIP reader. The ACU runs
 * pass a scripted answer object, so the number of terrain-elevation questions asked is checked as
 * well. Faulty inputs must fail with messages naming the file and line, and the program's registry
 * entry is checked by its flags.
 */
#include "core/road/programas/cartomap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "core/road/acu.h"
#include "core/road/conversion.h"
#include "core/road/error_trazado.h"
#include "core/road/programas/diseno_cartomap.h"
#include "core/road/programas/ficheros_programa.h"
#include "core/shell/error.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribeBytes;

using Ficheros = prueba::FicherosPrograma;
using prueba::Respuestas;

// Roadline3D changes only the name of the single plan file in the first test: on gives
// /obra/eje#1, off keeps /obra/eje.txt, and the text is the same either way.
std::vector<ArchivoGdm> Gdm(const Ficheros& f, DatoCarretera dato, bool roadline = true) {
  OpcionesPrograma op;
  op.Roadline3D = roadline;
  return ProgramaCartomap().ConvierteGdm(dato, f.entradas, "/obra/eje.txt", op);
}

// The caller's answer object both answers and counts any terrain-elevation question that this ACU
// run asks.
std::vector<std::string> Acu(const Ficheros& f, PreguntasCarretera& preguntas) {
  OpcionesAcu op;
  op.Carretera = "EJE1";
  return ProgramaCartomap().RegistrosAcu(f.entradas, op, preguntas);
}

TEST(Cartomap, PlantaGdmConSuPuntoFinalCalculado) {
  Ficheros f(prueba::kPlantaCartomap, nullptr, nullptr);
  // The listing's X 1000 and Y 2000 come out as 38=1000.000 and 37=2000.000. Clothoid rows give
  // their parameter (81=100.000) and the arc gives its radius (64=200.000). The closing point at
  // 340.000 is computed from the last straight, 260 + 80 m.
  const std::string cuerpo =
      "80=000.000\r\n37=2000.000\r\n38=1000.000\r\n"
      "80=100.000\r\n37=2070.711\r\n38=1070.711\r\n81=100.000\r\n"
      "80=150.000\r\n37=2104.539\r\n38=1107.482\r\n64=200.000\r\n"
      "80=210.000\r\n37=2133.741\r\n38=1159.639\r\n81=100.000\r\n"
      "80=260.000\r\n37=2147.408\r\n38=1207.699\r\n"
      "80=340.000\r\n37=2166.066\r\n38=1285.493\r\n";
  struct Caso {
    bool roadline;
    const char* nombre;
  };
  for (const Caso c : {Caso{true, "/obra/eje#1"}, Caso{false, "/obra/eje.txt"}}) {
    const auto a = Gdm(f, DatoCarretera::kPlanta, c.roadline);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].Ruta, c.nombre);
    EXPECT_EQ(a[0].Texto, cuerpo);
    // Five element lines are counted, although six points are written.
    EXPECT_EQ(a[0].Registros, 5);
  }
}

TEST(Cartomap, PlantaGdmCasosDeLaUltimaLineaYDelSigno) {
  struct Caso {
    const char* lineas;
    const char* esperado;
  };
  const Caso casos[] = {
      // The last element has no length: its point is the end point.
      {"1+000.000 500.000 600.000 10.0 100.00000 0.000 Recta 0 0\r\n",
       "80=1000.000\r\n37=600.000\r\n38=500.000\r\n80=1000.000\r\n37=600.000\r\n38=500.000\r\n"},
      // A straight of 25 m due east, k+m chainage normalised.
      {"2+010.5 500.000 600.000 10.0 100.00000 25.000 Recta\r\n",
       "80=2010.5\r\n37=600.000\r\n38=500.000\r\n80=2035.500\r\n37=600.000\r\n38=525.000\r\n"},
      // A quarter circle of radius 100 to the right from due north ends
      // 100 m east and 100 m north.
      {"0+000 0 0 0 0.00000 157.080 Curva 100 0\r\n",
       "80=000\r\n37=0\r\n38=0\r\n64=100\r\n80=157.080\r\n37=100.000\r\n38=100.000\r\n"},
      // An arc to the left: both clothoids take its minus sign, whatever
      // theirs; comma separated fields.
      {"0+000,100,100,0,0,10,Clotoide,0,-50\r\n0+010,100,110,0,0,10,Corba,-250,0\r\n"
       "0+020,100,120,0,0,10,Clotoide,0,+50\r\n0+030,100,130,0,0,0,Recta\r\n",
       "80=000\r\n37=100\r\n38=100\r\n81=-50\r\n80=010\r\n37=110\r\n38=100\r\n64=-250\r\n"
       "80=020\r\n37=120\r\n38=100\r\n81=-50\r\n80=030\r\n37=130\r\n38=100\r\n80=030\r\n37=130\r\n38=100\r\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.lineas);
    Ficheros f(c.lineas, nullptr, nullptr);
    // Each case checks the whole text. Chainages read as k+m are written by joining the two parts,
    // so 2+010.5 gives 2010.5, while computed ones such as 2035.500 carry three decimals.
    EXPECT_EQ(Gdm(f, DatoCarretera::kPlanta)[0].Texto, c.esperado);
  }
}

TEST(Cartomap, AlzadoGdmPorParesDeTangencia) {
  Ficheros f(nullptr, prueba::kAlzadoCartomap, nullptr);
  // The curve is given as tangent points: 160 carries the Kv and is followed by 84=0, and 240 is
  // its exit.
  const auto a = Gdm(f, DatoCarretera::kAlzado);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].Ruta, "/obra/eje#2");
  EXPECT_EQ(a[0].Texto, "80=0\r\n39=100\r\n80=160\r\n39=103.2\r\n84=0\r\n80=240\r\n39=103.2\r\n80=340\r\n39=101.2\r\n");
  // Four, one per data row of the profile listing.
  EXPECT_EQ(a[0].Registros, 4);
}

TEST(Cartomap, SeccionesGdmConElEjeEnElUltimoPuntoNoPositivo) {
  Ficheros f(nullptr, nullptr, prueba::kSeccionesCartomap);
  const auto a = Gdm(f, DatoCarretera::kSecciones);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].Ruta, "/obra/eje#3");
  // Elevations come from the fourth field, written as the difference from the axis: P4 at 4 m
  // gives 101.700 − 102.100 = −0.400. Offsets are written as absolute values. At Pk 200 the axis
  // is the point at −5, the last one that is not positive, so the axis and the point at +5 both
  // show 83=5.000, the latter 103.400 − 103.000 = 0.400 up.
  EXPECT_EQ(a[0].Texto,
            "88=1\r\n4=\r\n83=0.000\r\n85=0.000\r\n4=\r\n83=4.000\r\n85=-0.400\r\n"
            "88=2\r\n4=\r\n83=0.000\r\n85=0.000\r\n4=\r\n83=3.000\r\n85=-0.200\r\n4=\r\n83=6.000\r\n85=-0.600\r\n"
            "88=3\r\n4=\r\n83=5.000\r\n85=0.000\r\n4=\r\n83=5.000\r\n85=0.400\r\n"
            "88=4\r\n4=\r\n83=5.000\r\n85=0.000\r\n");
  EXPECT_EQ(a[1].Ruta, "/obra/eje#4");
  // The other two files give the Pk of each section number: odd numbers hold the positive offsets,
  // even numbers the others.
  EXPECT_EQ(a[1].Texto, "88=1\r\n80=100.000\r\n88=3\r\n80=200.000\r\n");
  EXPECT_EQ(a[2].Ruta, "/obra/eje#5");
  EXPECT_EQ(a[2].Texto, "88=2\r\n80=100.000\r\n88=4\r\n80=200.000\r\n");
  EXPECT_EQ(a[0].Registros, 7);
}

TEST(Cartomap, AcuIgualQueElMismoDisenoEnClip) {
  CarpetaTemporal c;
  EntradasClip clip;
  clip.Planta = c.Fichero("eje.plt");
  clip.Alzado = c.Fichero("eje.alz");
  EscribeBytes(clip.Planta, prueba::kPlantaClip);
  EscribeBytes(clip.Alzado, prueba::kAlzadoClip);
  OpcionesAcu op;
  op.Carretera = "EJE1";
  // The reference records come from the same design written in CLIP; neither side is given
  // sections.
  const std::vector<std::string> esperado = RegistrosCarreteraAcu(LeeCarreteraClip(clip), op);

  Ficheros f(prueba::kPlantaCartomap, prueba::kAlzadoCartomap, nullptr);
  Respuestas ninguna(std::nullopt);
  EXPECT_EQ(Acu(f, ninguna), esperado);
  // The profile record of the vertex where the grades meet.
  EXPECT_NE(std::find(esperado.begin(), esperado.end(), "36KI200.000000000000104.00000000000080.0000000000000"),
            esperado.end());
}

TEST(Cartomap, ClotoideSinRadioUneElArcoDeSuLado) {
  std::string planta = prueba::kPlantaCartomap;
  // Searching again from the start still ends, because the replacement no longer holds the
  // pattern; it has the same 16 characters so the columns stay aligned.
  for (std::size_t p = planta.find("Clotoide 200.000"); p != std::string::npos; p = planta.find("Clotoide 200.000")) {
    planta.replace(p, 16, "Clotoide 0.000  ");
  }
  Ficheros conRadio(prueba::kPlantaCartomap, prueba::kAlzadoCartomap, nullptr);
  Ficheros sinRadio(planta.c_str(), prueba::kAlzadoCartomap, nullptr);
  Respuestas ninguna(std::nullopt);
  const std::vector<std::string> esperado = Acu(conRadio, ninguna);
  EXPECT_EQ(Acu(sinRadio, ninguna), esperado);
  // This record carries 50 and 200, the entry clothoid's length and the adjoining arc's radius,
  // and it must be produced whether or not the clothoid row gives the radius itself.
  EXPECT_NE(std::find(esperado.begin(), esperado.end(), "33KI50.0000000000000200.000000000000"), esperado.end());
}

TEST(Cartomap, LaPreguntaDeLaCotaDelTerreno) {
  Ficheros base(prueba::kPlantaCartomap, prueba::kAlzadoCartomap, nullptr);
  Respuestas ninguna(std::nullopt);
  // The records made without a sections file are the prefix every case must reproduce; sections
  // only append records after them.
  const std::vector<std::string> sinSecciones = Acu(base, ninguna);
  struct Caso {
    const char* secciones;
    std::optional<bool> respuesta;
    int preguntas;
    const char* primeraAsignacion;  // nullptr: no sections written
    const char* tramoB2;            // the right element after the axis and its copy
  };
  // Sections with five fields are used with no question asked. Terrain-only sections ask once, and
  // a "no" answer drops them entirely.
  const Caso casos[] = {
      {prueba::kSeccionesCartomap, std::nullopt, 0, "B9KI100.0000000000000EJE1          1I0EJE1          1D",
       "46KI3-2.50000000000004.00000000000000-0.10000000000004.00000000000000-0.100000000000011"},
      {prueba::kSeccionesCartomapTerreno, true, 1, "B9KI100.0000000000000EJE1          1I0EJE1          1D",
       "46KI3-10.0000000000004.00000000000000-0.40000000000004.00000000000000-0.300000000000011"},
      {prueba::kSeccionesCartomapTerreno, false, 1, nullptr, nullptr},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.preguntas);
    Ficheros f(prueba::kPlantaCartomap, prueba::kAlzadoCartomap, c.secciones);
    Respuestas r(c.respuesta);
    const std::vector<std::string> registros = Acu(f, r);
    EXPECT_EQ(r.veces, c.preguntas);
    ASSERT_GE(registros.size(), sinSecciones.size());
    EXPECT_EQ(std::vector<std::string>(registros.begin(), registros.begin() + static_cast<long>(sinSecciones.size())),
              sinSecciones);
    if (!c.primeraAsignacion) {
      EXPECT_EQ(registros.size(), sinSecciones.size());
      continue;
    }
    ASSERT_GT(registros.size(), sinSecciones.size() + 5);
    EXPECT_EQ(registros[sinSecciones.size()], c.primeraAsignacion);
    EXPECT_EQ(registros[sinSecciones.size() + 1].substr(0, 4), "B9KI");
    EXPECT_EQ(registros[sinSecciones.size() + 2], "39KIEJE1          1D1");
    // The drop to P4 at 4 m is −0.100 with section elevations (101.900 − 102.000) and −0.400 with
    // terrain ones (101.700 − 102.100); over 4 m these give the −2.5 and −10.0 that follow
    // "46KI3".
    EXPECT_EQ(registros[sinSecciones.size() + 5], c.tramoB2);
  }
}

TEST(Cartomap, ErroresConFicheroYLinea) {
  // Each case converts only the first file given. The last case fails because its only point lies
  // at +5, so no point is on the axis or to its left.
  prueba::CompruebaErroresGdm(
      ProgramaCartomap(),
      {
          {"0+000 1000 2000 100 50 10 Recta\r\n0+010 1010 abc 100 50 10 Recta\r\n", nullptr, nullptr,
           "eje.pla, línea 2: la Y no es un número: abc"},
          {"0+000 1000 2000 100 50 10 Espiral 0 0\r\n", nullptr, nullptr,
           "eje.pla, línea 1: tipo de elemento desconocido: Espiral"},
          {"0+000 1000 2000 100 50 10\r\n", nullptr, nullptr, "eje.pla, línea 1: falta el tipo de elemento"},
          {"0+000 1000 2000 100 50 10 Curva 0 0\r\n", nullptr, nullptr, "eje.pla, línea 1: la curva no tiene radio"},
          {"Sin puntos\r\n", nullptr, nullptr, "eje.pla: el fichero no tiene ningún punto"},
          {nullptr, "0+000 99 100 0 2\r\n0+100 99\r\n", nullptr, "eje.alz, línea 2: falta la cota de la rasante"},
          {nullptr, nullptr, "P1 x -5 100 100\r\n", "eje.sec, línea 1: punto de sección antes de la primera sección"},
          {nullptr, nullptr, "0+100 P\r\nP1 x -5\r\n", "eje.sec, línea 2: falta la cota del terreno"},
          {nullptr, nullptr, "0+100 P\r\nP1 x 5 100\r\n",
           "eje.sec, línea 1: la sección del Pk 100.000 no tiene ningún punto en el eje ni a su izquierda"},
      });
}

TEST(Cartomap, CurvaVerticalConLaMismaPendienteAmbosLados) {
  Ficheros f(prueba::kPlantaCartomap,
             "0+000 0 100 0 2\r\n0+100 0 102 0 2 1000\r\n0+200 0 104 0 2\r\n0+300 0 106 0 2\r\n", nullptr);
  Respuestas ninguna(std::nullopt);
  const std::string m = prueba::ErrorDe([&] { Acu(f, ninguna); });
  EXPECT_NE(m.find("eje.alz, línea 2: la curva vertical del Pk 100.000 tiene la misma pendiente a la entrada y a la "
                   "salida"),
            std::string::npos)
      << m;
}

TEST(Cartomap, ElDisenoPasaLaComprobacion) {
  Ficheros f(prueba::kPlantaCartomap, prueba::kAlzadoCartomap, nullptr);
  // An empty list means the check found nothing to report on the shared design.
  EXPECT_EQ(CompruebaPrograma(ProgramaCartomap(), f.entradas), std::vector<std::string>{});
}

TEST(Cartomap, EntradaDelRegistro) {
  // The lookup key is lowercase, while the stored name is capitalised.
  const ProgramaCarretera* p = BuscaProgramaCarretera("cartomap");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->Nombre, "Cartomap");
  EXPECT_TRUE(p->PreguntaRoadline && p->TaludesAcu && p->PreguntaCotaTerreno && p->TrabajoDelTitulo);
  EXPECT_FALSE(p->SinPendientes || p->DesplazamientoPeralte);
}

}  // namespace
}  // namespace velorin
