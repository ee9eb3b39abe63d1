/*
 * Runs the CLIP-to-GDM conversion and the road check end to end on real files. Each test builds
 * its own Obra, so tests share no files. Obra writes the four CLIP inputs into a fresh temporary
 * folder and creates the dotted sub-folder obra.2024, which receives the outputs. The tests check
 * the findings of CompruebaCarretera and the seven numbered outputs derived from the chosen output
 * path. They also check that a failed run leaves earlier outputs untouched and adds none, that no
 * input may also be an output, and that an unreadable input is reported against its own path.
 */
#include "core/road/conversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "carpeta_temporal.h"
#include "core/road/error_trazado.h"
#include "core/shell/error.h"
#include "error_de.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribeBytes;
using prueba::LeeBytes;

// Two points 100 apart in pk whose coordinates also lie 100 apart (70.7107 each way, times √2), so
// the straight closes with the next point.
const char* const kPlanta = "*PLT1\r\nh\r\n0,1000,2000,50,0,0\r\n100,1070.7107,2070.7107,50,0,0\r\n";
// Grades are +2% and -1% about the vertex at pk 100. Its 20T gives the curve from 80 (102 −
// 0.02·20 = 101.6) to 120 (102 − 0.01·20 = 101.8) expected in eje#2.
const char* const kAlzado = "*ALZ1\r\nh\r\n0.000,100.000C,0T\r\n100.000,102.000C,20T\r\n200.000,101.000C,0T\r\n";
// The B row comes out as -2.0 on both sides in eje#6 and eje#7; the plain -1.5 keeps its sign in
// eje#7 and flips in eje#6.
const char* const kPeraltes = "     100.000 B2.0\r\n     120.000 -1.5\r\n";
// One section at pk 1000 after two header lines; A lies 2 out and 11 − 10 = 1 above the axis point
// E, as eje#3 expects.
const char* const kSecciones = "h\r\nh\r\n1000, 2\r\n0, 10, E\r\n2, 11, A\r\nFIN\r\n";

// The file names in a folder (and its sub-folders), relative to it.
std::set<std::string> Contenido(const std::string& carpeta) {
  std::set<std::string> nombres;
  for (const auto& e : std::filesystem::recursive_directory_iterator(carpeta)) {
    if (e.is_regular_file()) {
      // generic_string uses '/' on every platform, so the sets compare equal to the literal names
      // in the tests.
      nombres.insert(std::filesystem::relative(e.path(), carpeta).generic_string());
    }
  }
  return nombres;
}

struct Obra {
  CarpetaTemporal carpeta;
  EntradasClip entradas;
  std::string salida;

  Obra() {
    // A dot in the folder name checks that the numbered names cut the file name, never the folder.
    std::filesystem::create_directory(carpeta.Fichero("obra.2024"));
    entradas = {carpeta.Fichero("eje.pla"), carpeta.Fichero("eje.alz"), carpeta.Fichero("eje.per"),
                carpeta.Fichero("eje.trv")};
    EscribeBytes(entradas.Planta, kPlanta);
    EscribeBytes(entradas.Alzado, kAlzado);
    EscribeBytes(entradas.Peraltes, kPeraltes);
    EscribeBytes(entradas.Secciones, kSecciones);
    salida = carpeta.Fichero("obra.2024/eje.v1.txt");
  }
  // eje.v1.txt gives eje#n: the output name keeps the file name only up to its first dot.
  std::string Gdm(int n) const { return carpeta.Fichero("obra.2024/eje#" + std::to_string(n)); }
};

TEST(CompruebaCarretera, UnDisenoSanoNoTieneHallazgos) {
  Obra obra;
  EXPECT_EQ(CompruebaCarretera(LeeCarreteraClip(obra.entradas)), std::vector<std::string>{});
}

TEST(CompruebaCarretera, CadaFalloConSuFicheroYLinea) {
  Obra obra;
  // The second point moves 5 cm in x (1070.7607), so the straight from pk 0 no longer reaches it;
  // the finding names that point's row, the fourth counting the two headers.
  EscribeBytes(obra.entradas.Planta, "*PLT1\r\nh\r\n0,1000,2000,50,0,0\r\n100,1070.7607,2070.7107,50,0,0\r\n");
  // Curves of 120 m about 100 and of 60 m about 150 overlap.
  EscribeBytes(obra.entradas.Alzado,
               "*ALZ1\r\nh\r\n0.000,100.000C,0T\r\n100.000,102.000C,60T\r\n150.000,101.000C,30T\r\n"
               "300.000,101.500C,0T\r\n");
  const std::vector<std::string> hallazgos = CompruebaCarretera(LeeCarreteraClip(obra.entradas));
  ASSERT_EQ(hallazgos.size(), 2u);
  // rfind(prefix, 0) is 0 only when the finding starts with the prefix; streaming the finding
  // prints the whole text on failure.
  EXPECT_EQ(hallazgos[0].rfind("Error en " + obra.entradas.Planta +
                                   ", línea 4: el elemento que acaba en el Pk 100.000 no cierra con el punto siguiente",
                               0),
            0u)
      << hallazgos[0];
  EXPECT_EQ(hallazgos[1].rfind("Error en " + obra.entradas.Alzado + ", línea 4: la curva vertical del Pk 100.000", 0),
            0u)
      << hallazgos[1];
}

TEST(ConvierteClipAGdm, ElJuegoEnteroConNombresEnLaCarpetaConPunto) {
  Obra obra;
  const auto escritos = ConvierteClipAGdm(obra.entradas, obra.salida, {});
  ASSERT_EQ(escritos.size(), 7u);
  // Counts are rows read, not records written: 2 plan points without the added closing point, 3
  // vertices, one section line plus 2 point lines for each section file, and 2 superelevation
  // rows.
  const int registros[] = {2, 3, 3, 3, 3, 2, 2};
  const int orden[] = {1, 2, 3, 4, 5, 6, 7};
  for (std::size_t i = 0; i < escritos.size(); ++i) {
    EXPECT_EQ(escritos[i].Ruta, obra.Gdm(orden[i]));
    EXPECT_EQ(escritos[i].Registros, registros[i]) << escritos[i].Ruta;
  }
  // Coordinates rounded to three decimals, then a closing point 0.001 further on in pk and both
  // coordinates.
  EXPECT_EQ(LeeBytes(obra.Gdm(1)),
            "80=0\r\n37=2000\r\n38=1000\r\n80=100\r\n37=2070.711\r\n38=1070.711\r\n"
            "80=100.001\r\n37=2070.712\r\n38=1070.712\r\n");
  EXPECT_EQ(LeeBytes(obra.Gdm(2)),
            "80=0.000\r\n39=100.000\r\n80=80\r\n39=101.6\r\n44=0.02000\r\n84=0\r\n80=120\r\n39=101.8\r\n"
            "80=200.000\r\n39=101.000\r\n");
  EXPECT_EQ(LeeBytes(obra.Gdm(3)),
            "88=1\r\n4=SD01\r\n83=0.000\r\n85=0.000\r\n4=A\r\n83=2\r\n85=1.000\r\n"
            "88=2\r\n4=SI01\r\n83=0.000\r\n85=0.000\r\n4=E\r\n83=0\r\n85=0.000\r\n");
  EXPECT_EQ(LeeBytes(obra.Gdm(4)), "88=1\r\n80=1000\r\n");
  EXPECT_EQ(LeeBytes(obra.Gdm(5)), "88=2\r\n80=1000\r\n");
  EXPECT_EQ(LeeBytes(obra.Gdm(6)), "80=100.000\r\n44=-2.0\r\n80=120.000\r\n44=1.5\r\n");
  EXPECT_EQ(LeeBytes(obra.Gdm(7)), "80=100.000\r\n44=-2.0\r\n80=120.000\r\n44=-1.5\r\n");
  // Nothing else: no temporary file is left behind.
  EXPECT_EQ(Contenido(obra.carpeta.Fichero("obra.2024")),
            (std::set<std::string>{"eje#1", "eje#2", "eje#3", "eje#4", "eje#5", "eje#6", "eje#7"}));
}

TEST(ConvierteClipAGdm, SinRoadlineLaPlantaVaAlFicheroElegido) {
  Obra obra;
  // Empty paths mean no input; with {false, false} the lone plan goes to obra.salida itself and no
  // numbered file is made.
  const auto escritos = ConvierteClipAGdm({obra.entradas.Planta, "", "", ""}, obra.salida, {false, false});
  ASSERT_EQ(escritos.size(), 1u);
  EXPECT_EQ(escritos[0].Ruta, obra.salida);
  EXPECT_EQ(LeeBytes(obra.salida).substr(0, 7), "80=0\r\n3");
  EXPECT_EQ(Contenido(obra.carpeta.Fichero("obra.2024")), (std::set<std::string>{"eje.v1.txt"}));
}

// A run that fails leaves every earlier output as it was and adds nothing.
TEST(ConvierteClipAGdm, UnFalloNoEscribeNadaYDejaLosFicherosAnteriores) {
  struct Caso {
    const char* que;
    int cual;  // which input is broken: 0 plan, 1 profile, 2 superelevation, 3 sections
    const char* bytes;
    const char* mensaje;
  };
  // Each case breaks one input: a section announcing 3 points with 1 present, a one-point profile,
  // an F value at pk 100 where both grades are 1%, and a lone point at -2 with no axis point.
  const Caso casos[] = {
      {"sección cortada", 3, "h\r\nh\r\n1000, 3\r\n0, 10, E\r\n", "línea 3: el fichero acaba dentro de la sección"},
      {"alzado de un punto", 1, "*ALZ1\r\nh\r\n0,100C\r\n", "línea 3: el alzado necesita al menos dos puntos"},
      {"división por cero", 1, "*ALZ1\r\nh\r\n0,100C\r\n100,101C,1F\r\n200,102C\r\n", "línea 4: división por cero"},
      {"sección a un lado", 3, "h\r\nh\r\n1000, 1\r\n-2, 10, A\r\n", "todos sus puntos quedan a un lado"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    Obra obra;
    // Every output already exists with known bytes, so any overwrite or deletion shows in the
    // checks after the run.
    for (int n = 1; n <= 7; ++n) {
      EscribeBytes(obra.Gdm(n), "anterior");
    }
    std::string* rutas[] = {&obra.entradas.Planta, &obra.entradas.Alzado, &obra.entradas.Peraltes,
                            &obra.entradas.Secciones};
    EscribeBytes(*rutas[c.cual], c.bytes);
    try {
      ConvierteClipAGdm(obra.entradas, obra.salida, {});
      ADD_FAILURE() << "no falla";
    } catch (const ErrorTrazado& e) {
      // The error names the broken input's path, not an output.
      EXPECT_EQ(e.Fichero(), *rutas[c.cual]);
      EXPECT_NE(std::string(e.what()).find(c.mensaje), std::string::npos) << e.what();
    }
    for (int n = 1; n <= 7; ++n) {
      EXPECT_EQ(LeeBytes(obra.Gdm(n)), "anterior");
    }
    EXPECT_EQ(Contenido(obra.carpeta.Fichero("obra.2024")).size(), 7u);
  }
}

TEST(ConvierteClipAGdm, ElOrigenNoPuedeSerUnDestino) {
  Obra obra;
  // The plan read from the chosen path itself (answer No).
  EXPECT_THROW(
      {
        try {
          // With {false, false} the plan would be written over the very path it is read from.
          ConvierteClipAGdm({obra.entradas.Planta, "", "", ""}, obra.entradas.Planta, {false, false});
        } catch (const Error& e) {
          EXPECT_STREQ(e.what(), kOrigenIgualDestino);
          // Rethrowing lets EXPECT_THROW see the Error after its message was checked.
          throw;
        }
      },
      Error);
  // A profile read from the "#1" the plan goes to.
  const std::string salida = obra.carpeta.Fichero("eje.gdm");
  EscribeBytes(obra.carpeta.Fichero("eje#1"), kAlzado);
  EXPECT_THROW(ConvierteClipAGdm({obra.entradas.Planta, obra.carpeta.Fichero("eje#1"), "", ""}, salida, {}), Error);
  EXPECT_EQ(LeeBytes(obra.carpeta.Fichero("eje#1")), kAlzado);
  EXPECT_EQ(LeeBytes(obra.entradas.Planta), kPlanta);
}

TEST(ConvierteClipAGdm, UnaEntradaQueNoSeAbreEsUnErrorDeFichero) {
  Obra obra;
  const std::string no = obra.carpeta.Fichero("no.pla");
  EXPECT_EQ(prueba::ErrorDe([&] {
              ConvierteClipAGdm({obra.entradas.Planta, no, "", ""}, obra.salida, {});
            }),
            "Error en " + no + ": no se ha podido abrir o leer el fichero");
  // ErrorDe returns a non-empty text only when an ErrorTrazado is thrown, so a folder given as the
  // superelevation input must raise one.
  EXPECT_NE(prueba::ErrorDe([&] { ConvierteClipAGdm({"", "", obra.carpeta.Ruta(), ""}, obra.salida, {}); }), "");
  EXPECT_TRUE(Contenido(obra.carpeta.Fichero("obra.2024")).empty());
}

}  // namespace
}  // namespace velorin
