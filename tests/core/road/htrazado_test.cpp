/*
 * Checks how HTrazado plan, profile and superelevation listings are read and turned into GDM text
 * and ACU records. The GDM tests pass in-memory text through LectorLineas::DeTexto to a Lee*
 * reader, hand the result to the matching *Gdm writer, and compare both the text and the count the
 * writer returns. The ACU tests write the files into a CarpetaTemporal and compare the records
 * from ProgramaHtrazado with those built from the same design in CLIP files. The error tests catch
 * the thrown message through ErrorDe.
 */
#include "core/road/programas/htrazado.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "core/road/acu.h"
#include "core/road/conversion.h"
#include "diseno_prueba.h"
#include "error_de.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::ErrorDe;
using prueba::EscribeBytes;
using prueba::LeeBytes;
using prueba::SinPreguntas;

// The design of diseno_prueba.h as an HTrazado plan listing.
const std::string kPlanta =
    "LISTADO DE ALINEACIONES\r\n"
    " N   TIPO    P.K.       LONG.     X          Y          AZIMUT     VALOR\r\n"
    "   1  RECTA   1+000.000  100.000  1000.000  2000.000  50.000000  0\r\n"
    "   2  CLOT.   1+100.000   40.000  1070.711  2070.711  50.000000  89.4427\r\n"
    "   3  CIRC.   1+140.000   60.000  1099.909  2098.025  56.366198  200.000\r\n"
    "   4  CLOT.   1+200.000   40.000  1151.320  2128.521  75.464791  89.4427\r\n"
    "   5  RECTA   1+240.000  100.000  1189.288  2141.050  81.830989  0\r\n";

// A profile line: the label in 24 characters, then the values.
std::string LineaAlzado(const std::string& etiqueta, const std::string& valores) {
  std::string linea = etiqueta;
  // resize pads the label to exactly 24 columns, so the values always start in the same column. A
  // label longer than 24 characters would be cut.
  linea.resize(24, ' ');
  return linea + valores + "\r\n";
}

// The exit tangent chainage is a parameter so the ACU tests can move it away from symmetry. With
// the entry at 1+150 and the vertex at 1+200, "1+250.000" gives 50 m on each side. The start line
// uses decimal commas and the vertex line uses a tab as separator.
std::string Alzado(const std::string& pkSalida) {
  return "PERFIL LONGITUDINAL\r\n" + LineaAlzado("P.K. INICIO:", "1+000.000  100,000  2,000") +
         LineaAlzado("TANGENTE ENTRADA", "1+150.000  103.000  2.000") + LineaAlzado("VERTICE", "1+200.000\t104.000") +
         LineaAlzado("TANGENTE SALIDA", pkSalida + "  103.286  -1.429") +
         LineaAlzado("P.K. FINAL :", "1+340.000  102.000  -1.429");
}

// Seven heading lines, some longer than ten characters, come before the two data rows. Each row
// gives a number, a chainage and two crossfalls.
const std::string kPeraltes =
    "PERALTES\r\nArchivo: eje.per\r\nh1 con mas de diez\r\nh2 con mas de diez\r\nh3\r\nh4\r\nh5 con mas de diez\r\n"
    "   1   1+000.000   -2.000   -2.000\r\n"
    "   2   1+100.000    2.500   -2.500\r\n";

// Reads the bytes as a plan listing named eje.lis and returns only the GDM text, dropping the
// count.
std::string Plano(const std::string& bytes) {
  SalidaGdm s;
  LectorLineas lector = LectorLineas::DeTexto(bytes, "eje.lis");
  PlantaHtrazadoGdm(LeePlantaHtrazado(lector), s);
  return s.Texto();
}

TEST(HtrazadoGdm, PlantaConClotoidesYFinCalculado) {
  SalidaGdm s;
  LectorLineas lector = LectorLineas::DeTexto(kPlanta, "eje.lis");
  // The return is 5, one per listed element, although six points are written. Clothoids carry the
  // VALOR column as written (89.4427), and the arc carries its radius (200.000).
  EXPECT_EQ(PlantaHtrazadoGdm(LeePlantaHtrazado(lector), s), 5);
  // The last straight runs 100 m: the road ends where it ends, not on a
  // closing point 0.001 on.
  EXPECT_EQ(s.Texto(),
            "80=1000.000\r\n37=2000.000\r\n38=1000.000\r\n"
            "80=1100.000\r\n37=2070.711\r\n38=1070.711\r\n81=89.4427\r\n"
            "80=1140.000\r\n37=2098.025\r\n38=1099.909\r\n64=200.000\r\n"
            "80=1200.000\r\n37=2128.521\r\n38=1151.320\r\n81=89.4427\r\n"
            "80=1240.000\r\n37=2141.050\r\n38=1189.288\r\n"
            "80=1340.000\r\n37=2169.204\r\n38=1285.243\r\n");
}

// One table row: the name printed when a comparison fails, the input text, and the expected output
// or error message.
struct Caso {
  const char* nombre;
  std::string entrada;
  std::string salida;
};

TEST(HtrazadoGdm, CasosDePlanta) {
  // These cases show when a closing point is added 0.001 past the last element, with 0.001 added
  // to the chainage and to both coordinates. No closing point follows a zero-length straight. One
  // does follow a zero-length arc, a clothoid that ends the file, and the first of two consecutive
  // clothoids. Chainages keep their written digits with the plus removed, so 0+000 becomes 000.
  const Caso casos[] = {
      {"acaba en una recta sin longitud: sin punto de cierre", "1 RECTA 0+000 0 10 20 50 0\r\n",
       "80=000\r\n37=20\r\n38=10\r\n"},
      {"acaba en un arco sin longitud: punto de cierre", "1 CIRC. 0+000 0 10 20 50 -100\r\n",
       "80=000\r\n37=20\r\n38=10\r\n64=-100\r\n80=0.001\r\n37=20.001\r\n38=10.001\r\n"},
      {"una clotoide de entrada al final no se pierde", "1 RECTA 0 10 0 0 0 0\r\n2 CLOT. 10 0 0 10 0 -30\r\n",
       "80=0\r\n37=0\r\n38=0\r\n80=10\r\n37=10\r\n38=0\r\n81=30\r\n80=10.001\r\n37=10.001\r\n38=0.001\r\n"},
      {"clotoide tras clotoide: punto 0.001 después y la segunda espera a su arco",
       "1 CIRC. 0 10 0 0 0 100\r\n2 CLOT. 10 10 0 10 0 30\r\n3 CLOT. 20 10 0 20 0 -40\r\n4 CIRC. 30 0 0 30 0 -200\r\n",
       "80=0\r\n37=0\r\n38=0\r\n64=100\r\n"
       "80=10\r\n37=10\r\n38=0\r\n81=30\r\n"
       "80=10.001\r\n37=10.001\r\n38=0.001\r\n"
       "80=20\r\n37=20\r\n38=0\r\n81=-40\r\n"
       "80=30\r\n37=30\r\n38=0\r\n64=-200\r\n"
       "80=30.001\r\n37=30.001\r\n38=0.001\r\n"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(Plano(c.entrada), c.salida) << c.nombre;
  }
}

TEST(HtrazadoGdm, AlzadoPorEtiquetas) {
  SalidaGdm s;
  LectorLineas lector = LectorLineas::DeTexto(Alzado("1+250.000"), "eje.alz");
  // Five labelled lines give four records, because the VERTICE line writes nothing of its own. The
  // start line's commas read as decimal points (100,000 gives 100.000). Grades in percent come out
  // as fractions: 2.000 gives 0.02 and -1.429 gives -0.01429.
  EXPECT_EQ(AlzadoHtrazadoGdm(LeeAlzadoHtrazado(lector), s), 4);
  EXPECT_EQ(s.Texto(),
            "80=1000.000\r\n39=100.000\r\n"
            "80=1150.000\r\n39=103.000\r\n44=0.02\r\n84=0\r\n"
            "80=1250.000\r\n39=103.286\r\n44=-0.01429\r\n84=0\r\n"
            "80=1340.000\r\n39=102.000\r\n44=-0.01429\r\n84=0\r\n");
}

TEST(HtrazadoGdm, PeraltesTrasLaCabeceraDelArchivo) {
  SalidaGdm derecho;
  SalidaGdm izquierdo;
  LectorLineas lector = LectorLineas::DeTexto(kPeraltes, "eje.per");
  // The return 2 counts rows. Every row goes to both outputs: the first crossfall to derecho and
  // the second to izquierdo, so row 2 gives 2.500 right and -2.500 left.
  EXPECT_EQ(PeraltesHtrazadoGdm(LeePeraltesHtrazado(lector), derecho, izquierdo), 2);
  EXPECT_EQ(derecho.Texto(), "80=1000.000\r\n44=-2.000\r\n80=1100.000\r\n44=2.500\r\n");
  EXPECT_EQ(izquierdo.Texto(), "80=1000.000\r\n44=-2.000\r\n80=1100.000\r\n44=-2.500\r\n");
}

TEST(HtrazadoGdm, FicherosConSusNombres) {
  CarpetaTemporal carpeta;
  EntradasPrograma e;
  e.Planta = carpeta.Fichero("eje.lis");
  e.Alzado = carpeta.Fichero("eje.alz");
  e.Peraltes = carpeta.Fichero("eje.per");
  EscribeBytes(e.Planta, kPlanta);
  EscribeBytes(e.Alzado, Alzado("1+250.000"));
  EscribeBytes(e.Peraltes, kPeraltes);
  // Output names insert #n before the last extension, so obra.v2.txt becomes obra.v2#1.txt. With
  // plan, profile and superelevation the numbers are 1, 2, 6 and 7, with 3 to 5 unused. The last
  // file holds the left crossfalls.
  const std::vector<FicheroEscrito> escritos =
      EscribeProgramaGdm(ProgramaHtrazado(), e, carpeta.Fichero("obra.v2.txt"), {});
  ASSERT_EQ(escritos.size(), 4u);
  EXPECT_EQ(escritos[0].Ruta, carpeta.Fichero("obra.v2#1.txt"));
  EXPECT_EQ(escritos[1].Ruta, carpeta.Fichero("obra.v2#2.txt"));
  EXPECT_EQ(escritos[2].Ruta, carpeta.Fichero("obra.v2#6.txt"));
  EXPECT_EQ(escritos[3].Ruta, carpeta.Fichero("obra.v2#7.txt"));
  EXPECT_EQ(LeeBytes(escritos[3].Ruta), "80=1000.000\r\n44=-2.000\r\n80=1100.000\r\n44=-2.500\r\n");
}

TEST(HtrazadoGdm, ErroresNombranFicheroYLinea) {
  const Caso casos[] = {
      {"arco sin radio", "1 CIRC. 0 10 0 0 0\r\n",
       "Error en F, línea 1: faltan datos: la línea tiene 7 campos y se esperan al menos 8 (elemento de planta)"},
      {"Y que no es un número", "1 RECTA 0 10 0 y 0\r\n", "Error en F, línea 1: la Y no es un número: \"y\""},
      {"ningún elemento", "titulo\r\n", "Error en F: el fichero no tiene ningún elemento RECTA, CLOT. o CIRC."},
  };
  for (const Caso& c : casos) {
    // ErrorDe runs the lambda and returns the thrown text. The message names the reader's file,
    // here F, and adds the line number when one line is at fault. A CIRC. line with seven fields
    // fails because eight are required. A file with no element at all is reported without a line.
    EXPECT_EQ(ErrorDe([&] {
                LectorLineas lector = LectorLineas::DeTexto(c.entrada, "F");
                LeePlantaHtrazado(lector);
              }),
              c.salida)
        << c.nombre;
  }
}

// A temporary folder holding the design as HTrazado plan and profile files and as CLIP files. The
// exit tangent chainage can be chosen, and no superelevation path is set.
struct ObraHtrazado {
  CarpetaTemporal carpeta;
  EntradasPrograma entradas;
  EntradasClip clip;

  explicit ObraHtrazado(const std::string& pkSalida = "1+250.000") {
    entradas.Planta = carpeta.Fichero("eje.lis");
    entradas.Alzado = carpeta.Fichero("eje.alz");
    EscribeBytes(entradas.Planta, kPlanta);
    EscribeBytes(entradas.Alzado, Alzado(pkSalida));
    prueba::EscribeDisenoClip(carpeta, clip, false);
  }
};

TEST(HtrazadoAcu, ElDisenoDaLosMismosRegistrosQueEnClip) {
  ObraHtrazado obra;
  OpcionesAcu op;
  op.Carretera = "EJE1";
  SinPreguntas preguntas;
  // The HTrazado records must equal, entry by entry, those that RegistrosCarreteraAcu builds from
  // the CLIP files with the same options.
  const std::vector<std::string> htrazado = ProgramaHtrazado().RegistrosAcu(obra.entradas, op, preguntas);
  const std::vector<std::string> clip = RegistrosCarreteraAcu(LeeCarreteraClip(obra.clip), op);
  EXPECT_EQ(htrazado, clip);
  // Its clothoid records carry the radius of the arc they join.
  EXPECT_NE(std::find(htrazado.begin(), htrazado.end(), "33KI40.0000000000000200.000000000000"), htrazado.end());
  // An empty result from CompruebaPrograma means the geometry check reports nothing for this
  // design.
  EXPECT_TRUE(CompruebaPrograma(ProgramaHtrazado(), obra.entradas).empty());
}

TEST(HtrazadoAcu, CurvaSimetricaHastaDosMilimetros) {
  const struct {
    const char* pkSalida;
    std::string registro;
  } casos[] = {
      {"1+250.000", "36KI1200.00000000000104.000000000000100.000000000000"},
      {"1+250.002", "36KI1200.00000000000104.000000000000100.002000000000"},
      {"1+250.003", "B8KI1200.00000000000104.00000000000050.000000000000050.0030000000000"},
  };
  // Exits at 1+250.000 and 1+250.002 both keep the "36" record, ending in 100.000 and 100.002. At
  // 1+250.003 the record becomes "B8" and carries 50.000 and 50.003, the distances 1200 - 1150 and
  // 1250.003 - 1200 on each side of the vertex. The tolerance therefore lies between 2 and 3 mm.
  for (const auto& c : casos) {
    ObraHtrazado obra(c.pkSalida);
    SinPreguntas preguntas;
    const std::vector<std::string> r = ProgramaHtrazado().RegistrosAcu(obra.entradas, {}, preguntas);
    ASSERT_GE(r.size(), 3u);
    // The records for the start and end of the profile stay the same in every case, so only the
    // curve record changes.
    EXPECT_EQ(r[r.size() - 3], "34KI1000.00000000000100.000000000000") << c.pkSalida;
    EXPECT_EQ(r[r.size() - 2], c.registro) << c.pkSalida;
    EXPECT_EQ(r.back(), "37KI1340.00000000000102.000000000000") << c.pkSalida;
  }
}

TEST(HtrazadoAcu, CurvaCortadaPorElFinDelFichero) {
  ObraHtrazado obra;
  EscribeBytes(obra.entradas.Alzado, "PERFIL\r\n" + LineaAlzado("P.K. INICIO:", "0 100") +
                                         LineaAlzado("TANGENTE ENTRADA", "10 100.1 1") +
                                         LineaAlzado("VERTICE", "20 100.2"));
  SinPreguntas preguntas;
  EXPECT_EQ(ErrorDe([&] { ProgramaHtrazado().RegistrosAcu(obra.entradas, {}, preguntas); }),
            "Error en " + obra.entradas.Alzado +
                ", línea 3: la curva vertical acaba antes de su vértice y su tangente de salida");
}

TEST(HtrazadoAcu, Peraltes) {
  ObraHtrazado obra;
  // Clearing the profile path leaves the superelevation records at the end. In each record the
  // second listed crossfall comes before the first: row 2, listed as 2.500 then -2.500, appears as
  // -2.5 then 2.5.
  obra.entradas.Alzado.clear();
  obra.entradas.Peraltes = obra.carpeta.Fichero("eje.per");
  EscribeBytes(obra.entradas.Peraltes, kPeraltes);
  SinPreguntas preguntas;
  const std::vector<std::string> r = ProgramaHtrazado().RegistrosAcu(obra.entradas, {}, preguntas);
  ASSERT_GE(r.size(), 2u);
  const std::string ceros = "0.000000000000000.00000000000000";
  EXPECT_EQ(r[r.size() - 2], "44KI1000.000000000003-2.00000000000003-2.0000000000000" + ceros + "2");
  EXPECT_EQ(r.back(), "44KI1100.000000000003-2.500000000000032.50000000000000" + ceros + "2");
}

}  // namespace
}  // namespace velorin
