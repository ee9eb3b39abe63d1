/*
 * Checks reading of InRoads plan, profile and cross-section listings, their conversion to GDM
 * text, and the ACU records that ProgramaInroads builds. The GDM tests parse text from
 * LectorLineas::DeTexto with a LeeXxxInroads reader, hand the result to the matching writer, and
 * compare the text and the count. The ACU tests write the files into a CarpetaTemporal and compare
 * the output with the same design in CLIP files read by LeeCarreteraClip. The parser and
 * conversion errors are caught through ErrorDe and must name the file and, where one applies, the
 * line.
 */
#include "core/road/programas/inroads.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "core/road/acu.h"
#include "core/road/conversion.h"
#include "core/shell/error.h"
#include "core/shell/texto.h"
#include "diseno_prueba.h"
#include "error_de.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::ErrorDe;
using prueba::EscribeBytes;
using prueba::LeeBytes;
using prueba::SinPreguntas;

// The small design every test uses: a straight, an entry spiral, an arc of
// radius 200, an exit spiral and a straight, from chainage 1+000.
const std::string kPlanta =
    "Listado de alineaciones\r\n"
    "LIN 1+000.000 0.000 1000.000 2000.000 50.000000\r\n"
    "SPI 1+100.000 0.000 1070.711 2070.711 50.000000 40.000\r\n"
    "CIR 1+140.000 200.000 1099.909 2098.025 56.366198\r\n"
    "SPI 1+200.000 0.000 1151.320 2128.521 75.464791 40.000\r\n"
    "LIN 1+240.000 0.000 1189.288 2141.050 81.830989\r\n"
    "LIN 1+340.000 0.000 1285.243 2169.204 81.830989\r\n";

// One parabola of 100 m with its vertex at 1+200, 104.
const std::string kAlzado =
    "LIN 1+000.000 100.000 0.02 0\r\n"
    "PAR 1+150.000 103.000 0.02 0\r\n"
    "LIN 1+250.000 103.2857143 -0.0142857 0\r\n"
    "LIN 1+340.000 102.000 -0.0142857 0\r\n";

// A section line in the listing's columns: chainage 1-10, code 16-27, offset
// 31-40, elevation 46-55.
std::string LineaSeccion(const std::string& pk, const std::string& codigo, const std::string& distancia,
                         const std::string& cota) {
  // Each of the first three fields is padded to 15 characters. 15 + 15 + 15 puts the elevation at
  // column 46, assuming no field is longer than its width.
  return RellenaDer(pk, 15) + RellenaDer(codigo, 15) + RellenaDer(distancia, 15) + cota + "\r\n";
}

// The file holds two sections. At 1+020 there are five points, from Cuneta at -5 to CunetaD at 5,
// with Eje in the middle. At 1+040 there are only Eje and D1 on the right, so that section's left
// side is just the axis.
const std::string kSecciones =
    "Secciones transversales\r\n" + LineaSeccion("1+020.000", "Cuneta", "-5.000", "99.500") +
    LineaSeccion("1+020.000", "Borde", "-3.500", "99.930") + LineaSeccion("1+020.000", "Eje", "0.000", "100.000") +
    LineaSeccion("1+020.000", "BordeD", "3.500", "99.930") + LineaSeccion("1+020.000", "CunetaD", "5.000", "99.500") +
    LineaSeccion("1+040.000", "Eje", "0.000", "100.400") + LineaSeccion("1+040.000", "D1", "4.000", "100.320");

// Reads the bytes as a plan listing named eje.pla and returns only the GDM text.
std::string Plano(const std::string& bytes) {
  SalidaGdm s;
  LectorLineas lector = LectorLineas::DeTexto(bytes, "eje.pla");
  PlantaInroadsGdm(LeePlantaInroads(lector), s);
  return s.Texto();
}

TEST(InroadsGdm, PlantaConEspiralesRetenidasYPuntoDeCierre) {
  SalidaGdm s;
  LectorLineas lector = LectorLineas::DeTexto(kPlanta, "eje.pla");
  // Six elements give 6, and a closing point is added 0.001 past the last straight. Spirals are
  // kept and written with a parameter taken from the adjoining arc's radius and the spiral's
  // length: sqrt(200 x 40) = 89.44272.
  EXPECT_EQ(PlantaInroadsGdm(LeePlantaInroads(lector), s), 6);
  EXPECT_EQ(s.Texto(),
            "80=1000.000\r\n37=2000.000\r\n38=1000.000\r\n"
            "80=1100.000\r\n37=2070.711\r\n38=1070.711\r\n81=89.44272\r\n"
            "80=1140.000\r\n37=2098.025\r\n38=1099.909\r\n64=200.000\r\n"
            "80=1200.000\r\n37=2128.521\r\n38=1151.320\r\n81=89.44272\r\n"
            "80=1240.000\r\n37=2141.050\r\n38=1189.288\r\n"
            "80=1340.000\r\n37=2169.204\r\n38=1285.243\r\n"
            "80=1340.001\r\n37=2169.205\r\n38=1285.244\r\n");
}

struct CasoPlanta {
  const char* nombre;
  std::string entrada;
  std::string salida;
};

TEST(InroadsGdm, CasosDePlanta) {
  // A chainage with a plus loses only the plus, so 0+000.000 becomes 000.000. One without a plus
  // is read as metres. Values are cut, not rounded, to six decimals: 123.4567891 gives 123.456789
  // and 10.12345678 gives 10.123456. The closing point then adds 0.001 to each (123.457789,
  // 10.124456). LINEA is read as a straight, while Titulo and XX are skipped.
  const CasoPlanta casos[] = {
      {"Pk 0+000.000 se escribe 000.000", "LIN 0+000.000 0 10 20 0\r\n",
       "80=000.000\r\n37=20\r\n38=10\r\n80=0.001\r\n37=20.001\r\n38=10.001\r\n"},
      {"Pk sin + son metros cortados a 6 decimales", "LIN 123.4567891 0 10.12345678 20 0\r\n",
       "80=123.456789\r\n37=20\r\n38=10.123456\r\n80=123.457789\r\n37=20.001\r\n38=10.124456\r\n"},
      {"espiral entre dos rectas: nunca se escribe",
       "LIN 0+000 0 0 0 0\r\nSPI 0+010 0 0 10 0 20\r\nLIN 0+030 0 0 30 0\r\n",
       "80=000\r\n37=0\r\n38=0\r\n80=030\r\n37=30\r\n38=0\r\n80=30.001\r\n37=30.001\r\n38=0.001\r\n"},
      {"SPI tras SPI (curva en S) espera al arco siguiente y toma su signo",
       "CIR 0+000 100 0 0 0\r\nSPI 0+010 0 0 10 0 25\r\nSPI 0+020 0 0 20 0 16\r\nCIR 0+030 -400 0 30 0\r\n",
       "80=000\r\n37=0\r\n38=0\r\n64=100\r\n"
       "80=010\r\n37=10\r\n38=0\r\n81=50\r\n"
       "80=020\r\n37=20\r\n38=0\r\n81=-80\r\n"
       "80=030\r\n37=30\r\n38=0\r\n64=-400\r\n"
       "80=30.001\r\n37=30.001\r\n38=0.001\r\n"},
      {"espiral de salida de un arco a izquierdas", "CIR 0+000 -50 0 0 0\r\nSPI 0+010 0 0 10 0 2\r\n",
       "80=000\r\n37=0\r\n38=0\r\n64=-50\r\n80=010\r\n37=10\r\n38=0\r\n81=-10\r\n"
       "80=10.001\r\n37=10.001\r\n38=0.001\r\n"},
      {"otras líneas se saltan", "Titulo\r\nLINEA 0+000 0 1 2 0\r\nXX\r\n",
       "80=000\r\n37=2\r\n38=1\r\n80=0.001\r\n37=2.001\r\n38=1.001\r\n"},
  };
  // In the spiral cases, each spiral takes its parameter and sign from its own arc. In the S curve
  // this gives sqrt(100 x 25) = 50 and -sqrt(400 x 16) = -80. An exit spiral of a left arc gives
  // -sqrt(50 x 2) = -10. A spiral between two straights is dropped.
  for (const CasoPlanta& c : casos) {
    EXPECT_EQ(Plano(c.entrada), c.salida) << c.nombre;
  }
}

TEST(InroadsGdm, AlzadoConParabolaYCurvaCircular) {
  SalidaGdm s;
  LectorLineas lector = LectorLineas::DeTexto(
      "Alzado\r\nLIN 0+000.00000001 100.12345678 0.02 0\r\nPAR 0+150 103 0.02 0\r\nCIR 0+250 103.2 -0.01 "
      "3000\r\nCIR 0+300 102.7 -0.01 -2000\r\nLIN 0+340 102 -0.01\r\n",
      "eje.alz");
  // Five points give 5. The first chainage and elevation are cut to seven decimals: 000.0000000
  // and 100.1234567. The start and end points carry no grade. The parabola adds 84=0. Each
  // circular curve's radius is written with its sign reversed, so 3000 becomes -3000 and -2000
  // becomes 2000.
  EXPECT_EQ(AlzadoInroadsGdm(LeeAlzadoInroads(lector), s), 5);
  EXPECT_EQ(s.Texto(),
            "80=000.0000000\r\n39=100.1234567\r\n"
            "80=150\r\n39=103\r\n44=0.02\r\n84=0\r\n"
            "80=250\r\n39=103.2\r\n44=-0.01\r\n64=-3000\r\n"
            "80=300\r\n39=102.7\r\n44=-0.01\r\n64=2000\r\n"
            "80=340\r\n39=102\r\n");
}

TEST(InroadsGdm, SeccionesConEjeYSeccionQueEmpiezaEnElEje) {
  SalidaGdm plantillas;
  SalidaGdm derecha;
  SalidaGdm izquierda;
  LectorLineas lector = LectorLineas::DeTexto(kSecciones, "eje.sec");
  // The count 7 is the number of point lines. Each section splits at its Eje point into two
  // templates numbered in order, right ones odd and left ones even. Right heights are measured
  // from Eje: BordeD gives 99.930 - 100.000 = -0.070. The left template at 1+020 starts from
  // Cuneta, so Borde gives 99.930 - 99.500 = 0.430. The left template at 1+040 has only Eje. The
  // derecha and izquierda outputs tie each template number to its section's chainage.
  EXPECT_EQ(SeccionesInroadsGdm(LeeSeccionesInroads(lector), plantillas, derecha, izquierda), 7);
  EXPECT_EQ(plantillas.Texto(),
            "88=1\r\n4=Eje\r\n83=0.000\r\n85=0.000\r\n"
            "4=BordeD\r\n83=3.500\r\n85=-0.070\r\n4=CunetaD\r\n83=5.000\r\n85=-0.500\r\n"
            "88=2\r\n4=Cuneta\r\n83=0.000\r\n85=0.000\r\n4=Borde\r\n83=3.5\r\n85=0.430\r\n"
            "88=3\r\n4=Eje\r\n83=0.000\r\n85=0.000\r\n4=D1\r\n83=4.000\r\n85=-0.080\r\n"
            "88=4\r\n4=Eje\r\n83=0.000\r\n85=0.000\r\n");
  EXPECT_EQ(derecha.Texto(), "88=1\r\n80=1020.000\r\n88=3\r\n80=1040.000\r\n");
  EXPECT_EQ(izquierda.Texto(), "88=2\r\n80=1020.000\r\n88=4\r\n80=1040.000\r\n");
}

// One error case: which reader to run, the input text, and the full expected message.
struct CasoError {
  const char* nombre;
  int tipo;  // 0 plan, 1 profile, 2 sections
  std::string entrada;
  std::string mensaje;
};

TEST(InroadsGdm, ErroresNombranFicheroYLinea) {
  // The messages count fields: a SPI line needs seven and a profile CIR line five. A plan with no
  // element is reported without a line. A section lacking Eje is reported at its first line, with
  // its chainage in metres (0+010 becomes 10.000).
  const CasoError casos[] = {
      {"espiral sin longitud", 0, "LIN 0 0 0 0 0\r\nSPI 10 0 0 10 0\r\n",
       "Error en F, línea 2: faltan datos: la línea tiene 6 campos y se esperan al menos 7 (elemento de planta)"},
      {"X que no es un número", 0, "LIN 0 0 abc 0 0\r\n", "Error en F, línea 1: la X no es un número: \"abc\""},
      {"planta sin elementos", 0, "nada\r\n", "Error en F: el fichero no tiene ningún elemento LIN, CIR o SPI"},
      {"curva circular sin radio", 1, "LIN 0 100 0\r\nCIR 10 100 0\r\n",
       "Error en F, línea 2: faltan datos: la línea tiene 4 campos y se esperan al menos 5 (punto de alzado)"},
      {"sección sin punto Eje", 2, LineaSeccion("0+010", "A", "-1", "5") + LineaSeccion("0+020", "Eje", "0", "5"),
       "Error en F, línea 1: la sección del Pk 10.000 no tiene punto Eje"},
      {"cota que no es un número", 2, LineaSeccion("0+010", "Eje", "0", "x"),
       "Error en F, línea 1: la cota no es un número: \"x\""},
  };
  for (const CasoError& c : casos) {
    const std::string mensaje = ErrorDe([&] {
      LectorLineas lector = LectorLineas::DeTexto(c.entrada, "F");
      if (c.tipo == 0) {
        LeePlantaInroads(lector);
      } else if (c.tipo == 1) {
        LeeAlzadoInroads(lector);
      } else {
        LeeSeccionesInroads(lector);
      }
    });
    EXPECT_EQ(mensaje, c.mensaje) << c.nombre;
  }
}

// The design in InRoads and in CLIP files.
struct ObraInroads {
  CarpetaTemporal carpeta;
  EntradasPrograma entradas;
  EntradasClip clip;

  // Sets all three InRoads inputs, sections included, and writes the CLIP design into the same
  // folder.
  ObraInroads() {
    entradas.Planta = carpeta.Fichero("eje.pla");
    entradas.Alzado = carpeta.Fichero("eje.alz");
    entradas.Secciones = carpeta.Fichero("eje.trv");
    EscribeBytes(entradas.Planta, kPlanta);
    EscribeBytes(entradas.Alzado, kAlzado);
    EscribeBytes(entradas.Secciones, kSecciones);
    prueba::EscribeDisenoClip(carpeta, clip);
  }
};

TEST(InroadsAcu, ElDisenoDaLosMismosRegistrosQueEnClip) {
  ObraInroads obra;
  OpcionesAcu op;
  op.Carretera = "EJE1";
  op.Taludes = true;
  SinPreguntas preguntas;
  // The templates differ in their field form (InRoads keeps a leading
  // point): plan and profile only.
  EntradasPrograma sinSecciones = obra.entradas;
  sinSecciones.Secciones.clear();
  EntradasClip clipSinSecciones = obra.clip;
  clipSinSecciones.Secciones.clear();
  // Only the section-free inputs are compared. The full inputs, sections included, are what
  // CompruebaPrograma and the next test use.
  const std::vector<std::string> inroads = ProgramaInroads().RegistrosAcu(sinSecciones, op, preguntas);
  const std::vector<std::string> clip = RegistrosCarreteraAcu(LeeCarreteraClip(clipSinSecciones), op);
  EXPECT_EQ(inroads, clip);
  ASSERT_GE(inroads.size(), 3u);
  // The first two records are checked in full: the road name from op.Carretera, and the record for
  // the first plan element.
  EXPECT_EQ(inroads[0], "28KI        EJE1    1");
  EXPECT_EQ(inroads[1], "84KI1000.0000000000050.00000000000001000.000000000002000.0000000000010.0000000000000");
  // The geometry check finds the design sound.
  EXPECT_TRUE(CompruebaPrograma(ProgramaInroads(), obra.entradas).empty());
}

TEST(InroadsAcu, SeccionesConElEjeDeLaRasante) {
  ObraInroads obra;
  OpcionesAcu op;
  op.Carretera = "EJE1";
  SinPreguntas preguntas;
  const std::vector<std::string> r = ProgramaInroads().RegistrosAcu(obra.entradas, op, preguntas);
  const std::vector<std::string> clip = RegistrosCarreteraAcu(LeeCarreteraClip(obra.clip), op);
  // With sections included, the record counts still match CLIP, although the records themselves
  // are not compared one by one.
  ASSERT_EQ(r.size(), clip.size());
  // The section records for 1+020 and 1+040 follow one another, numbered 1 and 2. The records
  // after them are checked by their offset from the first.
  const auto b9 = std::find(r.begin(), r.end(), "B9KI1020.000000000000EJE1          1I0EJE1          1D");
  ASSERT_NE(b9, r.end());
  EXPECT_EQ(*(b9 + 1), "B9KI1040.000000000000EJE1          2I0EJE1          2D");
  // The grade line stands at 100.4 at 1+020: the axis point of the section,
  // 0.4 lower, follows as a vertical step down, its height in the basic form.
  EXPECT_EQ(*(b9 + 2), "39KIEJE1          1D1");
  EXPECT_EQ(*(b9 + 4), "46KI20.000000000000000.00000000000000-.40000000000000" + std::string(32, ' ') + "11Eje");
}

TEST(InroadsAcu, CurvaCircularYCampoBasico) {
  CarpetaTemporal carpeta;
  EntradasPrograma e;
  e.Planta = carpeta.Fichero("p.pla");
  e.Alzado = carpeta.Fichero("p.alz");
  // Two straights at azimuth .5 and a profile with one circular curve starting at 50 with radius
  // -3000. The ACU record keeps -3000 with its sign, whereas the GDM writer reverses the sign of
  // profile radii.
  EscribeBytes(e.Planta, "LIN 0 0 10 20 .5\r\nLIN 100 0 10 120 .5\r\n");
  EscribeBytes(e.Alzado, "LIN 0 100 .01\r\nCIR 50 100.5 .01 -3000\r\nLIN 150 100.2 -.004\r\nLIN 200 100 -.004\r\n");
  OpcionesAcu op;
  op.Carretera = "R";
  SinPreguntas preguntas;
  const std::vector<std::string> r = ProgramaInroads().RegistrosAcu(e, op, preguntas);
  const std::vector<std::string> esperado = {
      "28KI        R       1",
      // The basic field form keeps a leading point: azimuth .5.
      "84KI0.00000000000000.50000000000000010.000000000000020.000000000000010.0000000000000",
      "31KI.500000000000000100.000000000000",
      "34KI0.00000000000000100.000000000000",
      "35KI100.000000000000101.000000000000-3000.0000000000",
      "37KI200.000000000000100.000000000000",
  };
  EXPECT_EQ(r, esperado);
}

TEST(InroadsAcu, ErroresDeLaConversion) {
  CarpetaTemporal carpeta;
  EntradasPrograma e;
  e.Planta = carpeta.Fichero("p.pla");
  e.Alzado = carpeta.Fichero("p.alz");
  EscribeBytes(e.Planta, "LIN 0 0 10 20 50\r\nLIN 100 0 10 120 50\r\n");
  EscribeBytes(e.Alzado, "LIN 0 100 .01\r\nPAR 50 100.5 .01\r\n");
  OpcionesAcu op;
  SinPreguntas preguntas;
  EXPECT_EQ(ErrorDe([&] { ProgramaInroads().RegistrosAcu(e, op, preguntas); }),
            "Error en " + e.Alzado + ", línea 2: la curva vertical no tiene línea final");
  // A spiral that nothing settles as entry or exit is named by its chainage.
  EscribeBytes(e.Planta, "SPI 0 0 10 20 50 10\r\nCIR 10 100 10 30 50\r\n");
  // With the profile path cleared, the plan is the only input. Its error names the file but no
  // line.
  e.Alzado.clear();
  EXPECT_EQ(ErrorDe([&] { ProgramaInroads().RegistrosAcu(e, op, preguntas); }),
            "Error en " + e.Planta + ": no se sabe si la clotoide del Pk 0.000 es de entrada o de salida");
}

TEST(InroadsGdm, FicherosConSusNombres) {
  CarpetaTemporal carpeta;
  EntradasPrograma e;
  e.Planta = carpeta.Fichero("eje.pla");
  e.Alzado = carpeta.Fichero("eje.alz");
  e.Secciones = carpeta.Fichero("eje.sec");
  EscribeBytes(e.Planta, kPlanta);
  EscribeBytes(e.Alzado, kAlzado);
  EscribeBytes(e.Secciones, kSecciones);
  const std::string salida = carpeta.Fichero("obra.v2.txt");
  // Plan and profile outputs insert #1 and #2 before .txt. The three section outputs, #3 to #5,
  // cut the name at its first dot, so obra.v2.txt gives obra#3.
  const std::vector<FicheroEscrito> escritos = EscribeProgramaGdm(ProgramaInroads(), e, salida, {});
  ASSERT_EQ(escritos.size(), 5u);
  EXPECT_EQ(escritos[0].Ruta, carpeta.Fichero("obra.v2#1.txt"));
  EXPECT_EQ(escritos[1].Ruta, carpeta.Fichero("obra.v2#2.txt"));
  EXPECT_EQ(escritos[2].Ruta, carpeta.Fichero("obra#3"));
  EXPECT_EQ(escritos[3].Ruta, carpeta.Fichero("obra#4"));
  EXPECT_EQ(escritos[4].Ruta, carpeta.Fichero("obra#5"));
  // Registros for the templates file is 7, the same point-line count SeccionesInroadsGdm returns.
  EXPECT_EQ(escritos[2].Registros, 7);
  // obra#4 holds the text written to derecha in the GDM sections test.
  EXPECT_EQ(LeeBytes(carpeta.Fichero("obra#4")), "88=1\r\n80=1020.000\r\n88=3\r\n80=1040.000\r\n");
}

}  // namespace
}  // namespace velorin
