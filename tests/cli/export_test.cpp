/*
 * Runs the export subcommand through Ejecuta and checks its exit code, its standard output and the
 * exact bytes of what it writes. Obra builds a two-record results job in a temporary folder,
 * adding a bases file with one counted base when asked, and every test exports from that job. The
 * tests check the listing of the thirteen formats, the byte-for-byte output of several formats
 * with their options, the four files Lumeda writes, and the exit code and message for each kind of
 * bad usage or failure. They also confirm that exporting never alters the job file and that a
 * refused export leaves the output path reading back as empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "cli/ejecuta_cli.h"
#include "core/bases/bases.h"
#include "core/processing/resultados.h"
#include "resultados_prueba.h"

namespace velorin::cli {
namespace {

using prueba::CarpetaTemporal;

// A coordinates job of two points and, when asked, a bases file beside it.
std::string Obra(const CarpetaTemporal& dir, bool angular, bool conBases) {
  // The writer lives only inside the following block, so it is destroyed before the bases file is
  // written and before the path is handed to the CLI.
  const std::string ruta = dir.Fichero("OBRA.v2.res");
  {
    FicheroResultados f = FicheroResultados::Crea(ruta);
    // Fields are point number, code, X, Y and Z, as the expected nxyzc line "12, 1000.000,
    // 2000.000, 100.500, A" shows.
    f.Escribe(1, prueba::RegistroDe({"12", "A", 1000, 2000, 100.5}));
    f.Escribe(2, prueba::RegistroDe({"13", "\xC1RBOL", 1.25, 2, 3}));
    // The header is written after both records, with the count 2 and the flag that makes the job
    // angular or a coordinates job.
    f.EscribeCabecera(2, angular);
  }
  if (conBases) {
    FicheroBases b = FicheroBases::Crea(dir.Fichero("OBRA.bss"));
    RegBase base;
    base.Nombre = "E1";
    base.Codigo = "EST";
    // Only X is set, so the nxyzc export with --type both prints this base as 500.000, 0.000,
    // 0.000 with code EST, before the points.
    base.X = Fijo4(500);
    b.Escribe(1, base);
    // The base count is written last, after the record it counts.
    b.EscribeNumBases(1);
  }
  return ruta;
}

// Each line of --list holds the key accepted by --format, a display name and the extension,
// separated by tabs.
TEST(CliExport, ListaLosTreceFormatos) {
  const Resultado r = Ejecuta({"export", "--list"});
  EXPECT_EQ(r.codigo, 0) << r.errores;
  EXPECT_EQ(r.salida,
            "nxyzc\tnxyzc\t.asc\nmultiple\tMúltiple\t.asc\nmultiple-gdm\tMúltiple GDM\t.obs\n"
            "complete\tCompleto\t.asc\narea\tFichero Area\t.are\nr5\tR5 Zeiss\t.dat\nm5\tM5 Zeiss\t.dat\n"
            "lumeda\tLumeda\t.pun\nacu\tACU Controller\t.dc\nnikon\tFormato Nikon\t.asc\ntopcal\tTopcal\t.asc\n"
            "hypack\tHYPACK XYZ\t.xyz\nsdr33\tSDR33\t.sdr\n");
}

TEST(CliExport, EscribeElFicheroElegidoSinCambiarElTrabajo) {
  CarpetaTemporal dir;
  const std::string res = Obra(dir, false, true);
  // Snapshot of the job bytes, compared at the end to prove that no export modified the input.
  const std::string antes = prueba::LeeBytes(res);
  struct Caso {
    std::vector<std::string> opciones;
    std::string bytes;
  };
  // Each case gives the options placed between "export" and the two paths, and the exact file
  // content expected, CRLF line ends included. With --columns number,number, the point number
  // fills both columns, giving "12, 12" for the first point.
  const Caso casos[] = {
      {{"--format", "nxyzc", "--type", "both", "--separator", "commas"},
       "   E1,     500.000,        0.000,     0.000,EST       \r\n"
       "   12,    1000.000,     2000.000,   100.500,  A         \r\n"
       "   13,       1.250,        2.000,     3.000,  \xC1RBOL     \r\n"},
      {{"--format", "multiple"},  // the coordinates job's initial columns
       "     12    1000.000     2000.000     100.500           A\r\n"
       "     13       1.250        2.000       3.000       \xC1RBOL\r\n"},
      {{"--format", "multiple", "--columns", "number,number", "--separator", "commas"},
       "     12,    12\r\n     13,    13\r\n"},
      {{"--format", "area", "--codes"},
       "15=SALIDA.are\r\n5=12\r\n4=A         \r\n38=1000.000\r\n37=2000.000\r\n39=100.500\r\n"
       "5=13\r\n4=\xC1RBOL     \r\n38=1.250\r\n37=2.000\r\n39=3.000\r\n"},
      {{"--format", "sdr33", "--date", "05/03/2007", "--time", "23:59:01"},
       "00EDSDR33           05/03/2007 23:59:01 211121\r\n10NMSALIDA          121111\r\n"
       "08TP              121000.000        2000.000        100.500         A         \r\n"
       "08TP              131.250           2.000           3.000           \xC1RBOL     \r\n"},
  };
  for (const Caso& c : casos) {
    // One output path is shared by all cases, so each export overwrites the previous one. The area
    // and sdr33 outputs echo its base name SALIDA inside the file.
    const std::string salida = dir.Fichero("SALIDA.are");
    std::vector<std::string> args = {"export"};
    args.insert(args.end(), c.opciones.begin(), c.opciones.end());
    args.push_back(res);
    args.push_back(salida);
    const Resultado r = Ejecuta(args);
    // The failure message names the format, because opciones[1] is the key that follows --format
    // in every case.
    ASSERT_EQ(r.codigo, 0) << c.opciones[1] << ": " << r.errores;
    // On success the command prints the path it wrote, followed by a newline.
    EXPECT_EQ(r.salida, salida + "\n");
    EXPECT_EQ(prueba::LeeBytes(salida), c.bytes) << c.opciones[1];
  }
  EXPECT_EQ(prueba::LeeBytes(res), antes);
}

TEST(CliExport, SinBasesYLumedaConSusCuatroFicheros) {
  CarpetaTemporal dir;
  const std::string res = Obra(dir, true, false);
  // The output path has no extension; Lumeda adds .pun, .nes, .trz and .cfg itself and prints each
  // path on its own line.
  const Resultado r = Ejecuta({"export", "--format", "lumeda", res, dir.Fichero("plano")});
  ASSERT_EQ(r.codigo, 0) << r.errores;
  EXPECT_EQ(r.salida, dir.Fichero("plano.pun") + "\n" + dir.Fichero("plano.nes") + "\n" + dir.Fichero("plano.trz") +
                          "\n" + dir.Fichero("plano.cfg") + "\n");
  // Only the size of the .pun file is checked: 1030 bytes for this two-point angular job.
  EXPECT_EQ(prueba::LeeBytes(dir.Fichero("plano.pun")).size(), 10u * 103);
}

TEST(CliExport, UsoIncorrectoYFallos) {
  CarpetaTemporal dir;
  const std::string coordenadas = Obra(dir, false, false);
  const std::string salida = dir.Fichero("s.asc");
  struct Caso {
    std::vector<std::string> args;
    int codigo;
    std::string mensaje;  // part of the message
  };
  // Exit code 2 marks usage errors found in the arguments. Exit code 1 marks failures found while
  // running: the hz column, which a coordinates job lacks, and a job file that does not exist.
  const Caso casos[] = {
      {{"export", "--format", "xyz", coordenadas, salida}, 2, "formato desconocido"},
      {{"export", "--format", "r5", "--type", "points", coordenadas, salida}, 2, "no admite --type"},
      {{"export", "--format", "nxyzc", "--codes", coordenadas, salida}, 2, "no admite --codes"},
      {{"export", "--format", "acu", "--separator", "commas", coordenadas, salida}, 2, "no admite --separator"},
      {{"export", "--format", "area", "--date", "01/01/2020", coordenadas, salida}, 2, "no admite --date"},
      {{"export", "--format", "nxyzc", "--type", "todos", coordenadas, salida}, 2, "--type no admite"},
      {{"export", "--format", "multiple", "--separator", "tabs", coordenadas, salida}, 2, "--separator no admite"},
      {{"export", "--format", "multiple-gdm", "--columns", "number,station", coordenadas, salida}, 2, "station"},
      {{"export", "--format", "multiple", "--columns", "number,,x", coordenadas, salida}, 2, "--columns"},
      {{"export", "--format", "sdr33", "--date", "5/3/07", coordenadas, salida}, 2, "--date"},
      {{"export", "--format", "sdr33", "--time", "9:00", coordenadas, salida}, 2, "--time"},
      {{"export", "--format", "nxyzc", coordenadas}, 2, "falta el fichero de salida"},
      {{"export"}, 2, "--format"},
      {{"export", "--format", "multiple", "--columns", "number,hz", coordenadas, salida},
       1,
       "La columna hz no existe en un trabajo de coordenadas"},
      {{"export", "--format", "nxyzc", dir.Fichero("NADA.res"), salida}, 1, "NADA.res"},
  };
  for (const Caso& c : casos) {
    const Resultado r = Ejecuta(c.args);
    EXPECT_EQ(r.codigo, c.codigo) << c.mensaje << ": " << r.errores;
    // Only a fragment of the error text is searched for, so the wording around it may change
    // freely.
    EXPECT_NE(r.errores.find(c.mensaje), std::string::npos) << r.errores;
    // Every case, including the ones that fail only at run time, must leave the output path
    // reading back as empty.
    EXPECT_EQ(prueba::LeeBytes(salida), "") << c.mensaje;
  }
}

}  // namespace
}  // namespace velorin::cli
