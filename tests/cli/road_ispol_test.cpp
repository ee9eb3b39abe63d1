// road convert --from ispol and road gdm-to-ispol: the ISPOL files from the
// command line, byte for byte what the converters write.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "cli/cli.h"
#include "core/road/programas/ispol.h"
#include "ejecuta_cli.h"

namespace velorin::cli {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribeBytes;
using prueba::LeeBytes;

// Starts with a comment line and a starting station, followed by five element lines. The GDM run
// reports 5 records in #1.
constexpr const char* kAlineacion =
    "# eje de prueba\r\n"
    "  0.000\r\n"
    "1  100.000  1000.000  2000.000  0  100.0000  0.00000  0\r\n"
    "7  50.000  1100.000  2000.000  0  100.0000  111.80340  0\r\n"
    "2  100.000  1149.950  1998.335  0  106.3662  250.000  0\r\n"
    "6  50.000  1244.848  1968.979  0  131.8310  111.80340  0\r\n"
    "1  100.000  1287.014  1942.150  0  138.1972  0.00000  0\r\n";
// Three profile lines. #2 reports 3 records.
constexpr const char* kRasante =
    "0.000 100.0000 0 0 0 0 2.000 0\r\n"
    "200.000 104.0000 150.000 103.0000 250.000 103.5000 -1.000 5000\r\n"
    "400.000 102.0000 0 0 0 0 -1.000 0\r\n";
// Two section lines at station 100.000. They become the groups 88=1 and 88=2 in #3, and they are
// referred to from #4 and #5.
constexpr const char* kSecciones =
    "100.000 -3.500 -0.070 11.00 0.000 0.000 1.00 3.500 -0.070 11.00 6.000 1.000 1101.00\r\n"
    "100.000 0.000 0.000 1.00 3.500 -0.070 11.00\r\n";
constexpr const char* kPeraltes = "0 100.000 -2.000 100.000 -2.000\r\n9\r\n0 200.000 1 200.000 1\r\n";

// Paths of the four written ISPOL inputs. All live in one temporary folder.
struct Ficheros {
  std::string planta;
  std::string alzado;
  std::string secciones;
  std::string peraltes;
};

// Writes each constant to the file with its ISPOL extension and returns the paths in plan,
// profile, sections, superelevation order.
Ficheros EscribeDiseno(const CarpetaTemporal& c) {
  Ficheros f{c.Fichero("eje.ali"), c.Fichero("eje.ras"), c.Fichero("eje.sc1"), c.Fichero("eje.prl")};
  EscribeBytes(f.planta, kAlineacion);
  EscribeBytes(f.alzado, kRasante);
  EscribeBytes(f.secciones, kSecciones);
  EscribeBytes(f.peraltes, kPeraltes);
  return f;
}

// Feeds all four inputs with two superelevation offsets. It checks the report line for every file,
// compares plan and profile with the ISPOL readers, and checks the other files byte for byte.
TEST(RoadIspol, GdmIgualQueElConversorYCadaFicheroConSuNombre) {
  CarpetaTemporal c;
  const Ficheros f = EscribeDiseno(c);
  const std::string salida = c.Fichero("obra.gdm");
  const Resultado r = Ejecuta({"road", "convert", "--from", "ispol", "--to", "gdm", "--plan", f.planta, "--profile",
                               f.alzado, "--sections", f.secciones, "--superelevation", f.peraltes,
                               "--superelevation-offset", "1.5,2.5", salida});
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(r.errores, "");
  // The output obra.gdm gives files named obra#N with no extension.
  const std::string base = c.Fichero("obra#");
  // The report lists the files as 1, 2, 3, 5, 4, 7, 6, not in number order.
  EXPECT_EQ(r.salida, base + "1  Nº Regs.: 5\n" + base + "2  Nº Regs.: 3\n" + base + "3  Nº Regs.: 1\n" + base +
                          "5  Nº Regs.: 1\n" + base + "4  Nº Regs.: 1\n" + base + "7  Nº Regs.: 1\n" + base +
                          "6  Nº Regs.: 1\nConversión Finalizada\n");

  SalidaGdm planta;
  auto lp = LectorLineas::DeFichero(f.planta);
  PlantaIspolGdm(lp, planta);
  EXPECT_EQ(LeeBytes(base + "1"), planta.Texto());
  SalidaGdm alzado;
  auto la = LectorLineas::DeFichero(f.alzado);
  AlzadoIspolGdm(la, alzado);
  EXPECT_EQ(LeeBytes(base + "2"), alzado.Texto());
  EXPECT_EQ(LeeBytes(base + "3"),
            "88=1\r\n4=1.00\r\n83=0.000\r\n85=0.000\r\n4=11.00\r\n83=3.500\r\n85=-0.070\r\n4=1101.00\r\n83=6.000\r\n"
            "85=1.000\r\n88=2\r\n4=1.00\r\n83=0.000\r\n85=0.000\r\n4=11.00\r\n83=3.500\r\n85=-0.070\r\n");
  EXPECT_EQ(LeeBytes(base + "4"), "80=100.000\r\n88=1\r\n");
  EXPECT_EQ(LeeBytes(base + "5"), "80=100.000\r\n88=2\r\n");
  // "1.5,2.5" splits by position: the first value goes to #7 and the second to #6.
  EXPECT_EQ(LeeBytes(base + "6"), "80=100.000\r\n83=2.5\r\n44=-2.000\r\n");
  EXPECT_EQ(LeeBytes(base + "7"), "80=100.000\r\n83=1.5\r\n44=-2.000\r\n");
}

// With --plan-as-given the plan's GDM text goes straight to the chosen output name, with no #1
// suffix.
TEST(RoadIspol, PlantaTalCualEnLaSalidaElegida) {
  CarpetaTemporal c;
  const Ficheros f = EscribeDiseno(c);
  const std::string salida = c.Fichero("planta.txt");
  const Resultado r =
      Ejecuta({"road", "convert", "--from", "ispol", "--to", "gdm", "--plan", f.planta, "--plan-as-given", salida});
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  SalidaGdm planta;
  auto lp = LectorLineas::DeFichero(f.planta);
  PlantaIspolGdm(lp, planta);
  EXPECT_EQ(LeeBytes(salida), planta.Texto());
}

// Here the job record takes the file's name, OBRA from OBRA.dc. The body is the core's records,
// each followed by CR LF. The report counts exactly those records.
TEST(RoadIspol, AcuIgualQueElConversor) {
  CarpetaTemporal c;
  const Ficheros f = EscribeDiseno(c);
  const std::string trabajo = c.Fichero("OBRA.dc");
  const Resultado r = Ejecuta({"road", "convert", "--from", "ispol", "--to", "acu", "--plan", f.planta, "--profile",
                               f.alzado, "--sections", f.secciones, "--road", "EJE1", "--end-slopes", trabajo});
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  EntradasPrograma e;
  e.Planta = f.planta;
  e.Alzado = f.alzado;
  e.Secciones = f.secciones;
  OpcionesAcu op;
  op.Carretera = "EJE1";
  op.Taludes = true;
  const std::vector<std::string> registros = RegistrosIspolAcu(e, op);
  std::string esperado = "00EDSC V10-70       0000                211121\r\n10NMOBRA            122212\r\n";
  for (const std::string& reg : registros) {
    esperado += reg + "\r\n";
  }
  EXPECT_EQ(LeeBytes(trabajo), esperado);
  EXPECT_EQ(r.salida, trabajo + "  Nº Regs.: " + std::to_string(registros.size()) + "\nConversión Finalizada\n");
}

TEST(RoadIspol, OpcionesQueLaVentanaNoTiene) {
  // Covers options the ISPOL window lacks, a platforms file with no extra-file support, and
  // gdm-to-ispol missing its source or its output.
  CompruebaUsoIncorrecto({
      {{"road", "convert", "--from", "ispol", "--to", "acu", "--plan", "a.ali", "--superelevation", "p.prl", "t.dc"},
       "--superelevation no vale con --from ispol --to acu"},
      {{"road", "convert", "--from", "ispol", "--to", "gdm", "--plan", "a.ali", "--no-grades", "e.gdm"},
       "--no-grades no vale con --from ispol --to gdm"},
      {{"road", "convert", "--from", "ispol", "--to", "gdm", "--platforms", "p.anc", "e.gdm"}, "Falta Fichero Extra"},
      {{"road", "convert", "--from", "ispol", "--to", "acu", "--plan", "a.ali", "--plan-as-given", "t.dc"},
       "--plan-as-given no vale"},
      {{"road", "gdm-to-ispol"}, "Falta Fichero GDM"},
      {{"road", "gdm-to-ispol", "p.gdm"}, "falta el fichero ISPOL de salida"},
  });
}

TEST(RoadIspol, UnFalloDiceFicheroYLineaYNoEscribeNada) {
  CarpetaTemporal c;
  const std::string ras = c.Fichero("eje.ras");
  EscribeBytes(ras, "0 100 0 0 0 0 2 0\r\n100 101 0 0\r\n");
  const std::string salida = c.Fichero("obra.gdm");
  const Resultado r = Ejecuta({"road", "convert", "--from", "ispol", "--to", "gdm", "--profile", ras, salida});
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_NE(r.errores.find("Error en " + ras + ", línea 2: faltan datos"), std::string::npos) << r.errores;
  EXPECT_FALSE(std::filesystem::exists(c.Fichero("obra#2")));
}

// Two points: the first has 37, 38 and 39, the second lacks 39. The report counts 2, but the file
// holds one line. Then the same source and destination are refused, and a missing source fails
// without touching the existing output.
TEST(RoadIspol, GdmAIspol) {
  CarpetaTemporal c;
  const std::string gdm = c.Fichero("puntos.gdm");
  const std::string ispol = c.Fichero("puntos.isp");
  EscribeBytes(gdm, "5=1\r\n4=A\r\n37=10\r\n38=20\r\n39=30\r\n5=2\r\n4=A\r\n37=11\r\n38=21\r\n");
  const Resultado r = Ejecuta({"road", "gdm-to-ispol", gdm, ispol});
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(r.salida, ispol + "  NºRegs: 2\nConversión Finalizada\n");
  // The values come out as the 38 value, then 37, then 39: 37=10, 38=20, 39=30 gives 20.000 10.000
  // 30.000.
  EXPECT_EQ(LeeBytes(ispol), "     1     1    1       20.000       10.000       30.000\r\n");

  const Resultado mismo = Ejecuta({"road", "gdm-to-ispol", gdm, gdm});
  EXPECT_EQ(mismo.codigo, kFallo);
  EXPECT_NE(mismo.errores.find("El origen y el destino no pueden coincidir"), std::string::npos) << mismo.errores;

  const Resultado falta = Ejecuta({"road", "gdm-to-ispol", c.Fichero("no.gdm"), ispol});
  EXPECT_EQ(falta.codigo, kFallo);
  EXPECT_NE(falta.errores.find("no se ha podido abrir o leer el fichero"), std::string::npos) << falta.errores;
  EXPECT_EQ(LeeBytes(ispol), "     1     1    1       20.000       10.000       30.000\r\n");
}

}  // namespace
}  // namespace velorin::cli
