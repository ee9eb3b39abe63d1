/*
 * Tests the MX-Road report reader: plan, profile and section reports written as text in a
 * temporary folder are turned into ACU records by ProgramaMxRoad().RegistrosAcu, and the records
 * are compared with those built from the same design in CLIP form, with hand-written records, or
 * with error messages that name the file and line.
 */
#include "core/road/programas/mxroad.h"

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
using prueba::SinPreguntas;

// The design of diseno_prueba.h as MX-Road reports. A second "NOMB." table
// after the first is never read.
const std::string kPlanta =
    "INFORME DE GEOMETRIA\r\n"
    "NOMB. EJE1\r\n"
    "----------\r\n"
    "NUMERO DE PUNTOS:   6\r\n"
    "  N      X          Y      -    P.K.     AZIMUT    RADIO   COD\r\n"
    "----------\r\n"
    "\r\n"
    "    1  1000.000  2000.000  -  1000.000  50.000000    0.000  PBT\r\n"
    "    2  1070.711  2070.711  -  1100.000  50.000000    0.000  TS\r\n"
    "    3  1099.909  2098.025  -  1140.000  56.366198  200.000  SC\r\n"
    "pagina 2\r\n"
    "    4  1151.320  2128.521  -  1200.000  75.464791  200.000  CS\r\n"
    "    5  1189.288  2141.050  -  1240.000  81.830989    0.000  ST\r\n"
    "    6  1285.243  2169.204  -  1340.000  81.830989    0.000  PAT\r\n"
    "NOMB. OTRO\r\n-\r\n2\r\n-\r\n-\r\n-\r\n    1  0 0 - 0 0 0 PBT\r\n    2  0 0 - 5 0 0 PAT\r\n";

// Grades are plain slopes ((103 - 100) / (1150 - 1000) = 0.02), radii use a decimal comma and
// "INFINITO" on straight grades, and the table again opens with NOMB., a line, the count and three
// more lines.
const std::string kAlzado =
    "NOMB. RASANTE\r\n"
    "-\r\n"
    "PUNTOS 4\r\n"
    "-\r\n-\r\n-\r\n"
    "    1  -  -  100.000  1000.000   0.02        INFINITO  -  PBT0\r\n"
    "    2  -  -  103.000  1150.000   0.02        2941,176  -  PC\r\n"
    "    3  -  -  103.286  1250.000  -0.0142857  INFINITO  -  PT\r\n"
    "    4  -  -  102.000  1340.000  -0.0142857  INFINITO  -  PAT\r\n";

// Each section starts at a "P.K." line in kilometre+metre form (1+020.000 is chainage 1020),
// followed by offset, elevation and code lines.
const std::string kSecciones =
    "SECCIONES\r\n"
    "P.K.   1+020.000\r\n"
    "   -5.000   99.500  Cuneta\r\n"
    "   -3.500   99.930  Borde\r\n"
    "    0.000  100.000  Eje\r\n"
    "    3.500   99.930  BordeD\r\n"
    "    5.000   99.500  CunetaD\r\n"
    "P.K.   1+040.000\r\n"
    "    0.000  100.400  Eje\r\n"
    "    4.000  100.320  D1\r\n";

// Keeps the folder alive while the three report paths in entradas and the CLIP files described by
// clip are read.
struct ObraMxRoad {
  CarpetaTemporal carpeta;
  EntradasPrograma entradas;
  EntradasClip clip;

  ObraMxRoad() {
    entradas.Planta = carpeta.Fichero("planta.rep");
    entradas.Alzado = carpeta.Fichero("alzado.rep");
    entradas.Secciones = carpeta.Fichero("secciones.rep");
    EscribeBytes(entradas.Planta, kPlanta);
    EscribeBytes(entradas.Alzado, kAlzado);
    EscribeBytes(entradas.Secciones, kSecciones);
    prueba::EscribeDisenoClip(carpeta, clip);
  }
};

TEST(MxRoadAcu, ElDisenoDaLaMismaCarreteraQueEnClip) {
  ObraMxRoad obra;
  OpcionesAcu op;
  op.Carretera = "EJE1";
  op.Taludes = true;
  SinPreguntas preguntas;
  // Both paths must yield identical record lists, so any difference in rounding or order fails
  // this test.
  const std::vector<std::string> mx = ProgramaMxRoad().RegistrosAcu(obra.entradas, op, preguntas);
  const std::vector<std::string> clip = RegistrosCarreteraAcu(LeeCarreteraClip(obra.clip), op);
  EXPECT_EQ(mx, clip);
  ASSERT_GE(mx.size(), 2u);
  // After the "84KI" tag each field is 16 characters wide.
  EXPECT_EQ(mx[1], "84KI1000.0000000000050.00000000000001000.000000000002000.0000000000010.0000000000000");
  // CompruebaPrograma reports nothing for this design.
  EXPECT_TRUE(CompruebaPrograma(ProgramaMxRoad(), obra.entradas).empty());
}

TEST(MxRoadAcu, UnSaltoEnLaNumeracionAcabaLosPuntos) {
  CarpetaTemporal carpeta;
  EntradasPrograma e;
  e.Planta = carpeta.Fichero("p.rep");
  // The table announces 5 points but the numbering skips from 2 to 4; reading stops at the gap, so
  // only points 1 and 2 give records.
  EscribeBytes(e.Planta,
               "NOMB.\r\n-\r\n5\r\n-\r\n-\r\n-\r\n"
               "    1  0  0  -  0    50  0  PBT\r\n"
               "    2  0  10 -  10   50  0  PT\r\n"
               "    4  0  30 -  30   50  0  PT\r\n"
               "    5  0  40 -  40   50  0  PAT\r\n");
  SinPreguntas preguntas;
  const std::vector<std::string> r = ProgramaMxRoad().RegistrosAcu(e, {}, preguntas);
  const std::vector<std::string> esperado = {
      "28KI        ROAD    1",
      "84KI0.0000000000000050.00000000000000.000000000000000.0000000000000010.0000000000000",
      "31KI50.000000000000010.0000000000000",
  };
  // Exactly three records: the 28KI header, the 84KI start and one 31KI record carrying 50 and 10.
  EXPECT_EQ(r, esperado);
}

TEST(MxRoadAcu, ClotoideEntreDosArcos) {
  // "CS" into a sharper arc of the same hand is an entry clothoid with the
  // next radius; into a wider arc it leaves the arc before it.
  const struct {
    const char* radioSiguiente;
    std::string clotoide;
  } casos[] = {
      {"100", "33KI10.0000000000000100.000000000000"},
      {"400", "33KI10.0000000000000200.000000000000"},
      {"-100", "33KI10.0000000000000200.000000000000"},
  };
  for (const auto& c : casos) {
    CarpetaTemporal carpeta;
    EntradasPrograma e;
    e.Planta = carpeta.Fichero("p.rep");
    // Point 3's radius comes from the case; the 10-long clothoid, the chainage gap from 10 to 20,
    // must carry radius 100 for the sharper arc and 200, the arc before, for the wider one or one
    // of the other hand.
    EscribeBytes(e.Planta, std::string("NOMB.\r\n-\r\n4\r\n-\r\n-\r\n-\r\n") +
                               "    1  0  0  -  0    50  200  PC\r\n"
                               "    2  0  10 -  10   50  200  CS\r\n"
                               "    3  0  20 -  20   50  " +
                               c.radioSiguiente +
                               "  SC\r\n"
                               "    4  0  30 -  30   50  0  PAT\r\n");
    SinPreguntas preguntas;
    const std::vector<std::string> r = ProgramaMxRoad().RegistrosAcu(e, {}, preguntas);
    EXPECT_NE(std::find(r.begin(), r.end(), c.clotoide), r.end()) << c.radioSiguiente;
  }
}

TEST(MxRoadAcu, Errores) {
  const struct {
    const char* nombre;
    std::string planta;
    std::string mensaje;
  } casos[] = {
      {"sin tabla", "nada\r\n", ": no se encuentra la tabla \"NOMB.\""},
      {"sin número de puntos", "NOMB.\r\n-\r\nPUNTOS\r\n", ", línea 3: falta el número de puntos de la tabla"},
      {"código desconocido", "NOMB.\r\n-\r\n1\r\n-\r\n-\r\n-\r\n    1  0  0  -  0  50  0  XX\r\n",
       ", línea 7: código de punto desconocido: \"XX\""},
      {"faltan campos", "NOMB.\r\n-\r\n1\r\n-\r\n-\r\n-\r\n    1  0  0  -  0  50  PBT\r\n",
       ", línea 7: faltan datos: la línea tiene 7 campos y se esperan al menos 8 (punto de la tabla)"},
      {"X que no es un número", "NOMB.\r\n-\r\n1\r\n-\r\n-\r\n-\r\n    1  x  0  -  0  50  0  PBT\r\n",
       ", línea 7: la X no es un número: \"x\""},
  };
  for (const auto& c : casos) {
    CarpetaTemporal carpeta;
    EntradasPrograma e;
    e.Planta = carpeta.Fichero("p.rep");
    EscribeBytes(e.Planta, c.planta);
    SinPreguntas preguntas;
    EXPECT_EQ(ErrorDe([&] { ProgramaMxRoad().RegistrosAcu(e, {}, preguntas); }), "Error en " + e.Planta + c.mensaje)
        << c.nombre;
  }
}

}  // namespace
}  // namespace velorin
