// road convert for InRoads, HTrazado and MX-Road: the command line writes
// the same bytes as the core, and takes only the options each program's
// windows have.

#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "core/road/programas.h"
#include "ejecuta_cli.h"

namespace velorin::cli {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribeBytes;
using prueba::LeeBytes;

// Two plan records at 0+000 and 0+100. Their coordinates differ by 70.711 on each axis, which is
// 100 along the diagonal, so the stations agree with the geometry.
const std::string kPlantaInroads =
    "LIN 0+000.000 0.000 1000.000 2000.000 50.000000\r\n"
    "LIN 0+100.000 0.000 1070.711 2070.711 50.000000\r\n";
const std::string kAlzadoInroads = "LIN 0+000.000 100.000 0.02 0\r\nLIN 0+100.000 102.000 0.02 0\r\n";
// Three section points at 0+050, at offsets -3.500, 0.000 and 3.500.
const std::string kSeccionesInroads =
    "0+050.000      Borde          -3.500         101.000\r\n"
    "0+050.000      Eje            0.000          101.070\r\n"
    "0+050.000      BordeD         3.500          101.000\r\n";

// A single HTrazado straight of length 100.000.
const std::string kPlantaHtrazado = "1 RECTA 0+000.000 100.000 1000.000 2000.000 50.000000 0\r\n";
// Six lines come before one record at 0+000 that carries -2.000 twice. The GDM run puts -2.000 in
// both #6 and #7.
const std::string kPeraltesHtrazado = "ARCHIVO\r\n1\r\n2\r\n3\r\n4\r\n5\r\n  1  0+000.000  -2.000  -2.000\r\n";

// The point numbers go 1, 2, 4. The expected ACU has one element, from 0.000 to 100.000, so the
// jump after point 2 ends the points and point 4 is not converted.
const std::string kPlantaMxRoad =
    "NOMB.\r\n-\r\n3\r\n-\r\n-\r\n-\r\n"
    "    1  1000.000  2000.000  -  0.000    50  0  PBT\r\n"
    "    2  1070.711  2070.711  -  100.000  50  0  PT\r\n"
    "    4  1141.421  2141.421  -  200.000  50  0  PAT\r\n";

// Checks two outputs with exact bytes, then writes the core's GDM into a separate folder with
// default options and compares all five files name by name.
TEST(CarreteraProgramas, InroadsAGdmComoElNucleo) {
  CarpetaTemporal c;
  EscribeBytes(c.Fichero("eje.pla"), kPlantaInroads);
  EscribeBytes(c.Fichero("eje.alz"), kAlzadoInroads);
  EscribeBytes(c.Fichero("eje.sec"), kSeccionesInroads);
  const Resultado r =
      Ejecuta({"road", "convert", "--from", "inroads", "--to", "gdm", "--plan", c.Fichero("eje.pla"), "--profile",
               c.Fichero("eje.alz"), "--sections", c.Fichero("eje.sec"), c.Fichero("obra.txt")});
  ASSERT_EQ(r.codigo, 0) << r.errores;
  EXPECT_NE(r.salida.find("Conversión Finalizada"), std::string::npos);
  // #1 and #2 keep the output's .txt extension, while #3 to #5 have none.
  EXPECT_EQ(LeeBytes(c.Fichero("obra#1.txt")),
            "80=000.000\r\n37=2000.000\r\n38=1000.000\r\n80=100.000\r\n37=2070.711\r\n38=1070.711\r\n"
            "80=100.001\r\n37=2070.712\r\n38=1070.712\r\n");
  EXPECT_EQ(LeeBytes(c.Fichero("obra#4")), "88=1\r\n80=050.000\r\n");

  EntradasPrograma e;
  e.Planta = c.Fichero("eje.pla");
  e.Alzado = c.Fichero("eje.alz");
  e.Secciones = c.Fichero("eje.sec");
  CarpetaTemporal nucleo;
  EscribeProgramaGdm(*BuscaProgramaCarretera("inroads"), e, nucleo.Fichero("obra.txt"), {});
  // This list encodes which files keep the .txt extension.
  for (const char* f : {"obra#1.txt", "obra#2.txt", "obra#3", "obra#4", "obra#5"}) {
    EXPECT_EQ(LeeBytes(c.Fichero(f)), LeeBytes(nucleo.Fichero(f))) << f;
  }
}

// The file is named OBRA.DC but the job record holds JOB1. The same road is then appended into
// that job again.
TEST(CarreteraProgramas, InroadsAAcuConTaludesYTrabajoJob1) {
  CarpetaTemporal c;
  EscribeBytes(c.Fichero("eje.pla"), kPlantaInroads);
  EscribeBytes(c.Fichero("eje.alz"), kAlzadoInroads);
  EscribeBytes(c.Fichero("eje.sec"), kSeccionesInroads);
  const Resultado r = Ejecuta({"road", "convert", "--from", "inroads", "--to", "acu", "--plan", c.Fichero("eje.pla"),
                               "--profile", c.Fichero("eje.alz"), "--sections", c.Fichero("eje.sec"), "--end-slopes",
                               "--road", "EJE1", c.Fichero("OBRA.DC")});
  ASSERT_EQ(r.codigo, 0) << r.errores;
  const std::string trabajo = LeeBytes(c.Fichero("OBRA.DC"));
  // The job is named JOB1, not after the file's title.
  EXPECT_EQ(trabajo.substr(0, 97),
            "00EDSC V10-70       0000                211121\r\n10NMJOB1            122212\r\n28KI        EJE1    1");
  EXPECT_NE(trabajo.find("B9KI050.0000000000000EJE1          1I0EJE1          1D\r\n"), std::string::npos);

  // The same road again in the same job is refused and leaves it as it was.
  const Resultado otra = Ejecuta({"road", "convert", "--from", "inroads", "--to", "acu", "--plan", c.Fichero("eje.pla"),
                                  "--road", "EJE1", "--append", c.Fichero("OBRA.DC")});
  EXPECT_EQ(otra.codigo, 1);
  EXPECT_NE(otra.errores.find("La Carretera ya existe en el fichero"), std::string::npos) << otra.errores;
  // The refused append must leave every byte of the job as it was.
  EXPECT_EQ(LeeBytes(c.Fichero("OBRA.DC")), trabajo);
}

// The superelevation file adds #6 and #7 to the GDM output. The ACU run, given no --road, names
// the road ROAD and the job JOB1.
TEST(CarreteraProgramas, HtrazadoAGdmYAcu) {
  CarpetaTemporal c;
  EscribeBytes(c.Fichero("eje.lis"), kPlantaHtrazado);
  EscribeBytes(c.Fichero("eje.per"), kPeraltesHtrazado);
  Resultado r = Ejecuta({"road", "convert", "--from", "htrazado", "--to", "gdm", "--plan", c.Fichero("eje.lis"),
                         "--superelevation", c.Fichero("eje.per"), c.Fichero("obra.txt")});
  ASSERT_EQ(r.codigo, 0) << r.errores;
  // The straight of 100 m ends where it ends.
  EXPECT_EQ(LeeBytes(c.Fichero("obra#1.txt")),
            "80=000.000\r\n37=2000.000\r\n38=1000.000\r\n80=100.000\r\n37=2070.711\r\n38=1070.711\r\n");
  EXPECT_EQ(LeeBytes(c.Fichero("obra#6.txt")), "80=000.000\r\n44=-2.000\r\n");
  EXPECT_EQ(LeeBytes(c.Fichero("obra#7.txt")), "80=000.000\r\n44=-2.000\r\n");

  // This reuses the same inputs, so the ACU's superelevation record carries the same -2.000
  // values.
  r = Ejecuta({"road", "convert", "--from", "htrazado", "--to", "acu", "--plan", c.Fichero("eje.lis"),
               "--superelevation", c.Fichero("eje.per"), c.Fichero("obra.dc")});
  ASSERT_EQ(r.codigo, 0) << r.errores;
  EXPECT_EQ(LeeBytes(c.Fichero("obra.dc")),
            "00EDSC V10-70       0000                211121\r\n10NMJOB1            122212\r\n"
            "28KI        ROAD    1\r\n"
            "84KI0.0000000000000050.00000000000001000.000000000002000.0000000000010.0000000000000\r\n"
            "31KI50.0000000000000100.000000000000\r\n"
            "44KI000.0000000000003-2.00000000000003-2.00000000000000.000000000000000.000000000000002\r\n");
}

// MX-Road reads only a plan and goes to ACU only. Its output has the same element records as the
// HTrazado straight.
TEST(CarreteraProgramas, MxRoadSoloAAcuYUnSaltoAcabaLosPuntos) {
  CarpetaTemporal c;
  EscribeBytes(c.Fichero("planta.rep"), kPlantaMxRoad);
  const Resultado r = Ejecuta(
      {"road", "convert", "--from", "mxroad", "--to", "acu", "--plan", c.Fichero("planta.rep"), c.Fichero("obra.dc")});
  ASSERT_EQ(r.codigo, 0) << r.errores;
  EXPECT_EQ(LeeBytes(c.Fichero("obra.dc")),
            "00EDSC V10-70       0000                211121\r\n10NMJOB1            122212\r\n"
            "28KI        ROAD    1\r\n"
            "84KI0.0000000000000050.00000000000001000.000000000002000.0000000000010.0000000000000\r\n"
            "31KI50.0000000000000100.000000000000\r\n");
}

TEST(CarreteraProgramas, OpcionesQueNoTienenSusVentanas) {
  // The --superelevation case for inroads has no --plan, yet the expected message is still the
  // option refusal.
  CompruebaUsoIncorrecto({
      {{"road", "convert", "--from", "mxroad", "--to", "gdm", "--plan", "a.rep", "eje.gdm"},
       "MX-Road no convierte a GDM"},
      {{"road", "convert", "--from", "inroads", "--to", "gdm", "--plan", "a.pla", "--plan-as-given", "eje.gdm"},
       "--plan-as-given no vale con --from inroads --to gdm"},
      {{"road", "convert", "--from", "inroads", "--to", "gdm", "--superelevation", "a.per", "eje.gdm"},
       "--superelevation no vale con --from inroads --to gdm"},
      {{"road", "convert", "--from", "htrazado", "--to", "acu", "--plan", "a.lis", "--end-slopes", "o.dc"},
       "--end-slopes no vale con --from htrazado --to acu"},
      {{"road", "convert", "--from", "htrazado", "--to", "acu", "--plan", "a.lis", "--sections", "a.sec", "o.dc"},
       "--sections no vale con --from htrazado --to acu"},
      {{"road", "convert", "--from", "mxroad", "--to", "acu", "--plan", "a.rep", "--superelevation", "a.per", "o.dc"},
       "--superelevation no vale con --from mxroad --to acu"},
  });
}

}  // namespace
}  // namespace velorin::cli
