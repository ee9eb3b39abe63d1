/*
 * Checks the MDW and Protopo road programs, which turn plan, profile and cross-section listings
 * into GDM label text made of CR LF lines of the form code=value. The Gdm helper runs a program's
 * ConvierteGdm on fixed inputs with the output path /obra/eje.txt. Each test compares the returned
 * paths and text with the expected ones: #1 for plan, #2 for profile, and #3 to #5 for sections.
 * Protopo plan lines are built column by column under a fixed header, and the last test checks
 * both registry entries.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/road/programas/ficheros_programa.h"
#include "core/road/programas/mdw.h"
#include "core/road/programas/protopo.h"

namespace velorin {
namespace {

using Ficheros = prueba::FicherosPrograma;

// Only SinPendientes is set and the other options keep their defaults. The .txt of the output path
// does not reach the returned paths, which end in #n.
std::vector<ArchivoGdm> Gdm(const ProgramaCarretera& programa, const Ficheros& f, DatoCarretera dato,
                            bool sinPendientes = false) {
  OpcionesPrograma op;
  op.SinPendientes = sinPendientes;
  return programa.ConvierteGdm(dato, f.entradas, "/obra/eje.txt", op);
}

std::string Texto(const ProgramaCarretera& programa, const Ficheros& f, DatoCarretera dato,
                  bool sinPendientes = false) {
  const auto a = Gdm(programa, f, dato, sinPendientes);
  // Gives only the first file's text, or an empty string when the program writes no file.
  return a.empty() ? std::string() : a[0].Texto;
}

TEST(Mdw, PlantaGdmSinPuntoDeCierreYConElSignoDelArco) {
  struct Caso {
    const char* planta;
    const char* esperado;
  };
  // Plan lines are Pk, two coordinates and three numbers. The Pk goes to 80, the third column to
  // 37 and the second to 38. A non-zero fourth number gives 64, and a non-zero fifth gives 81 with
  // the sign of the neighbouring 64: 100 and -100 around the arc 200 both become 81=100, while 80
  // around -160 becomes 81=-80. The sixth number is not written, the blank line is skipped and no
  // closing point is added.
  const Caso casos[] = {
      {"0.000 1000.000 2000.000 0 0 100\r\n100.000 1070.711 2070.711 0 100 50\r\n"
       "150.000 1107.482 2104.539 200 0 60\r\n210.000 1159.639 2133.741 0 -100 50\r\n"
       "\r\n260.000 1207.699 2147.408 0 0 80\r\n340.000 1285.493 2166.066\r\n",
       "80=0.000\r\n37=2000.000\r\n38=1000.000\r\n80=100.000\r\n37=2070.711\r\n38=1070.711\r\n81=100\r\n"
       "80=150.000\r\n37=2104.539\r\n38=1107.482\r\n64=200\r\n80=210.000\r\n37=2133.741\r\n38=1159.639\r\n81=100\r\n"
       "80=260.000\r\n37=2147.408\r\n38=1207.699\r\n80=340.000\r\n37=2166.066\r\n38=1285.493\r\n"},
      {"0 0 0 0 80 40\r\n40 0 40 -160 0 40\r\n80 0 80 0 80 40\r\n",
       "80=0\r\n37=0\r\n38=0\r\n81=-80\r\n80=40\r\n37=40\r\n38=0\r\n64=-160\r\n80=80\r\n37=80\r\n38=0\r\n81=-80\r\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.planta);
    Ficheros f(c.planta, nullptr, nullptr);
    const auto a = Gdm(ProgramaMdw(), f, DatoCarretera::kPlanta);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].Ruta, "/obra/eje#1");
    EXPECT_EQ(a[0].Texto, c.esperado);
  }
}

TEST(Mdw, AlzadoGdm) {
  struct Caso {
    const char* alzado;
    const char* esperado;
  };
  // A grade on a line adds 44 with the grade as written, then 84=0. The first line of the first
  // case has no grade and gives only 80 and 39.
  const Caso casos[] = {
      {"0.000 100.000\r\n160.000 103.200 0.02\r\n240.000 103.200 -0.02\r\n340.000 101.200 -0.02\r\n",
       "80=0.000\r\n39=100.000\r\n80=160.000\r\n39=103.200\r\n44=0.02\r\n84=0\r\n"
       "80=240.000\r\n39=103.200\r\n44=-0.02\r\n84=0\r\n80=340.000\r\n39=101.200\r\n44=-0.02\r\n84=0\r\n"},
      // A profile of one line: one point, no grade line.
      {"0.000 100.000 0.015\r\n", "80=0.000\r\n39=100.000\r\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.alzado);
    Ficheros f(nullptr, c.alzado, nullptr);
    const auto a = Gdm(ProgramaMdw(), f, DatoCarretera::kAlzado);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].Ruta, "/obra/eje#2");
    EXPECT_EQ(a[0].Texto, c.esperado);
  }
}

// A line without a leading tab opens a section at that Pk. Each tabbed line holds a distance and
// up to five elevation columns. The Pk 200 section is written only when the input ends, because no
// later Pk line closes it.
TEST(Mdw, SeccionesGdmLaUltimaSeEscribeAlAcabar) {
  Ficheros f(nullptr, nullptr,
             "100.000\t\t\t\t\t\t\r\n"
             "\t-6.000\t\t\t\t\t101.500\r\n"
             "\t-3.000\t102.000\t101.500\t\t\t\r\n"
             "\t0.000\t102.100\t\t\t\t\r\n"
             "\t3.000\t102.000\t\t101.800\t\t\r\n"
             "\t6.000\t\t\t\t101.900\t101.700\r\n"
             "200.000\r\n"
             "\t0\t103.000\r\n"
             "\t4.5\t102.950\r\n");
  const auto a = Gdm(ProgramaMdw(), f, DatoCarretera::kSecciones);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].Ruta, "/obra/eje#3");
  // Each section gives a right template from positive distances and a left one from negative
  // distances, with the sign dropped and the points in reverse reading order. The columns label
  // the points C, Sbr, Cnt, Mrg and Trr. Each point gets 83 with its distance and 85 with its
  // elevation minus the axis elevation, so Cnt at 3.000 gives 101.800 - 102.100 = -0.300. Every
  // template starts with Eje, so the empty left side of Pk 200 still gives template 4.
  EXPECT_EQ(a[0].Texto,
            "88=1\r\n4=Eje\r\n83=0.000\r\n85=0.000\r\n4=C\r\n83=3.000\r\n85=-0.100\r\n4=Cnt\r\n83=3.000\r\n"
            "85=-0.300\r\n4=Mrg\r\n83=6.000\r\n85=-0.200\r\n4=Trr\r\n83=6.000\r\n85=-0.400\r\n"
            "88=2\r\n4=Eje\r\n83=0.000\r\n85=0.000\r\n4=Sbr\r\n83=3.000\r\n85=-0.600\r\n4=C\r\n83=3.000\r\n"
            "85=-0.100\r\n4=Trr\r\n83=6.000\r\n85=-0.600\r\n"
            "88=3\r\n4=Eje\r\n83=0.000\r\n85=0.000\r\n4=C\r\n83=4.5\r\n85=-0.050\r\n"
            "88=4\r\n4=Eje\r\n83=0.000\r\n85=0.000\r\n");
  EXPECT_EQ(a[1].Ruta, "/obra/eje#4");
  // The #4 file pairs each right template number with its Pk, and #5 does the same for each left
  // one.
  EXPECT_EQ(a[1].Texto, "88=1\r\n80=100.000\r\n88=3\r\n80=200.000\r\n");
  EXPECT_EQ(a[2].Ruta, "/obra/eje#5");
  EXPECT_EQ(a[2].Texto, "88=2\r\n80=100.000\r\n88=4\r\n80=200.000\r\n");
  // Nine matches the nine lines of the input, not the twelve points written.
  EXPECT_EQ(a[0].Registros, 9);
}

TEST(Mdw, Errores) {
  // Each case gives plan, profile and section text, with nullptr for an input not given, followed
  // by the expected message. Only a profile's first line may omit its grade, and a section needs a
  // distance-0 point with an elevation in its first column.
  prueba::CompruebaErroresGdm(
      ProgramaMdw(),
      {
          {"0 1000\r\n", nullptr, nullptr, "eje.pla, línea 1: falta la Y"},
          {nullptr, "0 100\r\n10 101\r\n", nullptr, "eje.alz, línea 2: falta la pendiente"},
          {nullptr, nullptr, "\t-3\t100\r\n", "eje.sec, línea 1: punto de sección antes de la primera sección"},
          {nullptr, nullptr, "100\r\n\t-3\t100\r\n\t3\t100\r\n",
           "eje.sec, línea 1: la sección del Pk 100.000 no tiene eje (distancia 0 con cota de corona)"},
          {nullptr, nullptr, "100\r\n\t0\tabc\r\n", "eje.sec, línea 2: la cota no es un número: abc"},
      });
}

// A plan line of the Protopo listing: each value right-aligned in its
// columns.
std::string LineaProtopo(const std::string& pk, const std::string& radio, const std::string& parametro,
                         const std::string& x, const std::string& y) {
  // pon puts v so that its last character lands in the 1-based column hasta, so the Pk fills
  // columns 1 to 9. 92 is the end column of y.
  std::string l(92, ' ');
  const auto pon = [&](const std::string& v, std::size_t hasta) { l.replace(hasta - v.size(), v.size(), v); };
  pon(pk, 9);
  pon(radio, 27);
  pon(parametro, 37);
  pon(x, 81);
  pon(y, 92);
  return l + "\r\n";
}

const std::string kCabeceraProtopo = "PROTOPO\r\nEje 1\r\n\r\nPK  RADIO  PARAMETRO\r\n---\r\n\r\n\r\n";

TEST(Protopo, PlantaGdmPorColumnas) {
  // Radius and parameter become 64 and 81, and both spiral parameters of 100 next to the radius
  // -200 become 81=-100.000. The short line "corta" is skipped. After the last point, a closing
  // point adds 0.001 to the Pk and to both coordinates, written short so that 1207.700 appears as
  // 1207.7.
  const std::string planta = kCabeceraProtopo + LineaProtopo("0.000", "0.000", "0.000", "1000.000", "2000.000") +
                             LineaProtopo("100.000", "-200.000", "100.000", "1070.711", "2070.711") + "corta\r\n" +
                             LineaProtopo("150.000", "-200.000", "0.000", "1107.482", "2104.539") +
                             LineaProtopo("210.000", "0.000", "100.000", "1159.639", "2133.741") +
                             LineaProtopo("260.000", "", "", "1207.699", "2147.408");
  Ficheros f(planta.c_str(), nullptr, nullptr);
  const auto a = Gdm(ProgramaProtopo(), f, DatoCarretera::kPlanta);
  ASSERT_EQ(a.size(), 1u);
  EXPECT_EQ(a[0].Ruta, "/obra/eje#1");
  EXPECT_EQ(a[0].Texto,
            "80=0.000\r\n37=2000.000\r\n38=1000.000\r\n80=100.000\r\n37=2070.711\r\n38=1070.711\r\n81=-100.000\r\n"
            "80=150.000\r\n37=2104.539\r\n38=1107.482\r\n64=-200.000\r\n"
            "80=210.000\r\n37=2133.741\r\n38=1159.639\r\n81=-100.000\r\n"
            "80=260.000\r\n37=2147.408\r\n38=1207.699\r\n80=260.001\r\n37=2147.409\r\n38=1207.7\r\n");
  // Only the five column lines are counted, not the header or "corta".
  EXPECT_EQ(a[0].Registros, 5);

  const std::string mala = kCabeceraProtopo + LineaProtopo("1+00", "0", "0", "1", "2");
  Ficheros g(mala.c_str(), nullptr, nullptr);
  EXPECT_NE(prueba::ErrorDe([&] {
              Gdm(ProgramaProtopo(), g, DatoCarretera::kPlanta);
            }).find("eje.pla, línea 8: el Pk (columnas 1 a 9) no es un número: 1+00"),
            std::string::npos);
}

TEST(Protopo, AlzadoGdmConYSinPendientes) {
  const char* const alzado =
      "1 0.000\r\n100.000 0.000 100.000 2.000\r\n"
      "2 200.000 160.000 103.200 2.000 0 2000\r\n104.000 240.000 103.200 -2.000\r\n"
      "3 300.000 300.000 102.000 -2.000 0 0\r\n102.000 300.000 102.000 -1.000\r\n"
      "4 400.000 400.000 101.000 -1.000 0 0\r\n101.000\r\n";
  struct Caso {
    bool sinPendientes;
    const char* esperado;
  };
  // Each tangent point becomes 80, 39 and 44, with the percent grade divided by 100 (2.000 gives
  // 0.02), then 84=0. Without grades, the two 300.000 points differ only in grade and give a
  // single point.
  const Caso casos[] = {
      {false,
       "80=0.000\r\n39=100.000\r\n44=0.02\r\n84=0\r\n"
       "80=160.000\r\n39=103.200\r\n44=0.02\r\n84=0\r\n80=240.000\r\n39=103.200\r\n44=-0.02\r\n84=0\r\n"
       "80=300.000\r\n39=102.000\r\n44=-0.02\r\n84=0\r\n80=300.000\r\n39=102.000\r\n44=-0.01\r\n84=0\r\n"
       "80=400.000\r\n39=101.000\r\n44=-0.01\r\n84=0\r\n"},
      {true,
       "80=0.000\r\n39=100.000\r\n80=160.000\r\n39=103.200\r\n80=240.000\r\n39=103.200\r\n"
       "80=300.000\r\n39=102.000\r\n80=400.000\r\n39=101.000\r\n"},
  };
  Ficheros f(nullptr, alzado, nullptr);
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.sinPendientes);
    const auto a = Gdm(ProgramaProtopo(), f, DatoCarretera::kAlzado, c.sinPendientes);
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].Ruta, "/obra/eje#2");
    EXPECT_EQ(a[0].Texto, c.esperado);
  }
  // The first vertex writes its own point when its exit is elsewhere.
  Ficheros g(nullptr, "1 0.000\r\n100.000 10.000 100.200 2.000\r\n2 50.000\r\n101.000\r\n", nullptr);
  // The exit at 10.000 follows the vertex point at 0.000, and the later vertex at 50.000 adds no
  // point.
  EXPECT_EQ(Texto(ProgramaProtopo(), g, DatoCarretera::kAlzado, true),
            "80=0.000\r\n39=100.000\r\n80=10.000\r\n39=100.200\r\n");
}

TEST(MdwProtopo, EntradasDelRegistro) {
  // Keys are looked up in lower case, while Nombre keeps its own spelling. Protopo converts only
  // plan and profile to GDM, and neither program lists ACU data.
  const ProgramaCarretera* mdw = BuscaProgramaCarretera("mdw");
  const ProgramaCarretera* protopo = BuscaProgramaCarretera("protopo");
  ASSERT_TRUE(mdw && protopo);
  EXPECT_EQ(mdw->Nombre, "MDW");
  EXPECT_TRUE(mdw->DatosAcu.empty() && mdw->PreguntaRoadline && !mdw->SinPendientes);
  EXPECT_EQ(protopo->Nombre, "Protopo");
  EXPECT_EQ(protopo->DatosGdm, (std::vector<DatoCarretera>{DatoCarretera::kPlanta, DatoCarretera::kAlzado}));
  EXPECT_TRUE(protopo->DatosAcu.empty() && protopo->PreguntaRoadline && protopo->SinPendientes);
}

}  // namespace
}  // namespace velorin
