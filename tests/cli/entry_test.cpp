// entry angles / entry coordinates: a field book typed as text becomes the
// same files as the manual entry windows make.

#include <gtest/gtest.h>

#include <filesystem>

#include "carpeta_temporal.h"
#include "cli/cli.h"
#include "core/output/entrada_manual.h"
#include "ejecuta_cli.h"

namespace velorin::cli {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribeBytes;
using prueba::LeeBytes;

// Two stations and three points, comments, blank lines and both line ends.
constexpr const char* kLibretaAngulos =
    "# obra de prueba\r\n"
    "E;E1;1000;2000;100;1,6;2;BASE\r\n"
    "\r\n"
    "E;E2;-123456.789;10;-5;1.2;0\n"
    "P;1;98;100;50;1.5;E1;ARBOL\n"
    "P;2;399,5;50;10;0;E1\n"
    "P;3;0;100;100000;1;E2;LEJOS\n";

// Each line is point;X;Y;Z with an optional code, accepting both decimal comma and point; the Area
// output below shows the order. The second line has no code.
constexpr const char* kLibretaCoordenadas = "1;-123456,789;4567890.1;12;TAPA\n22;0.5;2;-0.25\n";

// The output is given as OBRA.gdm, yet stdout names OBRA.res, so the extension given is replaced
// by .res. The same book is then passed through LeeLibretaAngulos and GeneraRes, as the window
// does, and the three files are compared byte by byte.
TEST(CliEntrada, AngulosHaceElMismoTrabajoQueLaVentana) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("campo.txt"), kLibretaAngulos);
  const Resultado r = Ejecuta({"entry", "angles", dir.Fichero("campo.txt"), dir.Fichero("OBRA.gdm")});
  EXPECT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(r.salida, dir.Fichero("OBRA.res") + "\n");
  EXPECT_EQ(r.errores, "");

  // The same entries made through the core, as the window does.
  CarpetaTemporal ventana;
  Trabajo trabajo;
  GeneraRes(trabajo, LeeLibretaAngulos(kLibretaAngulos, "campo.txt"), ventana.Fichero("OBRA.res"));
  trabajo.CierraFicheros();
  for (const char* f : {"OBRA.res", "OBRA.bss", "OBRA.lin"}) {
    SCOPED_TRACE(f);
    EXPECT_EQ(LeeBytes(dir.Fichero(f)), LeeBytes(ventana.Fichero(f)));
  }
  // Fixed record sizes: 114 bytes per result, one per P line (3 × 114 = 342), and 57 per base, one
  // per E line (2 × 57 = 114).
  EXPECT_EQ(LeeBytes(dir.Fichero("OBRA.res")).size(), 3u * 114u);
  EXPECT_EQ(LeeBytes(dir.Fichero("OBRA.bss")).size(), 2u * 57u);
}

// A .res output makes a job; an .Are output writes a tag text file instead and no .res.
TEST(CliEntrada, CoordenadasTrabajoOFicheroArea) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("puntos.txt"), kLibretaCoordenadas);
  const Resultado trabajo = Ejecuta({"entry", "coordinates", dir.Fichero("puntos.txt"), dir.Fichero("PUNTOS.res")});
  EXPECT_EQ(trabajo.codigo, kExito) << trabajo.errores;
  EXPECT_EQ(trabajo.salida, dir.Fichero("PUNTOS.res") + "\n");
  EXPECT_EQ(LeeBytes(dir.Fichero("PUNTOS.res")).size(), 2u * 114u);
  // A coordinates job gets one blank base record: 57 NUL bytes with the first 15 set to spaces,
  // bytes 0–4 and then 5–14.
  EXPECT_EQ(LeeBytes(dir.Fichero("PUNTOS.bss")), std::string(57, '\0').replace(5, 10, 10, ' ').replace(0, 5, 5, ' '));

  const Resultado area = Ejecuta({"entry", "coordinates", dir.Fichero("puntos.txt"), dir.Fichero("ZONA.Are")});
  EXPECT_EQ(area.codigo, kExito) << area.errores;
  EXPECT_EQ(area.salida, dir.Fichero("ZONA.Are") + "\n");
  // Name line first, then tags 5, 38, 37, 39 and 4 per point with three decimals and CRLF endings.
  // An empty code still gets "4=".
  EXPECT_EQ(LeeBytes(dir.Fichero("ZONA.Are")),
            "15=ZONA.Are\r\n"
            "5=1\r\n38=-123456.789\r\n37=4567890.100\r\n39=12.000\r\n4=TAPA\r\n"
            "5=22\r\n38=0.500\r\n37=2.000\r\n39=-0.250\r\n4=\r\n");
  EXPECT_FALSE(std::filesystem::exists(dir.Fichero("ZONA.res")));
}

// Point 7's zenith is 0. The job is still written with both points (2 × 114 bytes) and stdout
// names it, but the exit is kFallo with a message for point 7.
TEST(CliEntrada, CenitCeroHaceElTrabajoYSale1) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("campo.txt"), "E;E1;0;0;0;1.5;0\nP;7;100;0;20;1.5;E1\nP;8;100;100;20;1.5;E1\n");
  const Resultado r = Ejecuta({"entry", "angles", dir.Fichero("campo.txt"), dir.Fichero("OBRA.res")});
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_EQ(r.errores, "Erro de Formato : Punto: 7\n");
  EXPECT_EQ(r.salida, dir.Fichero("OBRA.res") + "\n");
  EXPECT_EQ(LeeBytes(dir.Fichero("OBRA.res")).size(), 2u * 114u);
}

// An earlier job, a lines file and an Area file are snapshotted; every rejected run below must
// leave them unchanged.
TEST(CliEntrada, RechazosDejanLosFicherosComoEstaban) {
  CarpetaTemporal dir;
  // An earlier job of the same name.
  EscribeBytes(dir.Fichero("bien.txt"), kLibretaAngulos);
  ASSERT_EQ(Ejecuta({"entry", "angles", dir.Fichero("bien.txt"), dir.Fichero("OBRA.res")}).codigo, kExito);
  EscribeBytes(dir.Fichero("OBRA.lin"), "lineas");
  EscribeBytes(dir.Fichero("ZONA.are"), "area anterior");
  // The "|" after each file's bytes means bytes shifted from one file to the next also change the
  // snapshot.
  const auto ficheros = [&] {
    std::string todo;
    for (const char* f : {"OBRA.res", "OBRA.bss", "OBRA.lin", "ZONA.are"}) {
      todo += LeeBytes(dir.Fichero(f)) + "|";
    }
    return todo;
  };
  const std::string antes = ficheros();

  EscribeBytes(dir.Fichero("mal.txt"), "# cabecera\nE;E1;0;0;0;1.5;0\n\nP;1;400,5;100;20;1.5;E1\n");
  EscribeBytes(dir.Fichero("vacia.txt"), "# nada\n\n");
  EscribeBytes(dir.Fichero("estaciones.txt"), "E;E1;0;0;0;1.5;0\n");
  EscribeBytes(dir.Fichero("mal_coord.txt"), "1;2;3;4\n2;2;3\n");
  EscribeBytes(dir.Fichero("OBRA.bss.txt"), "1;2;3;4\n");
  struct Caso {
    std::vector<std::string> args;
    std::string errores;
  };
  const Caso casos[] = {
      {{"entry", "angles", dir.Fichero("mal.txt"), dir.Fichero("OBRA.res")},
       "Error en " + dir.Fichero("mal.txt") + ", línea 4: Valor Hz Incorrecto\n"},
      {{"entry", "coordinates", dir.Fichero("mal_coord.txt"), dir.Fichero("ZONA.are")},
       "Error en " + dir.Fichero("mal_coord.txt") + ", línea 2: Faltan Datos\n"},
      {{"entry", "angles", dir.Fichero("vacia.txt"), dir.Fichero("OBRA.res")},
       "El fichero no tiene datos que guardar\n"},
      {{"entry", "angles", dir.Fichero("estaciones.txt"), dir.Fichero("OBRA.res")},
       "El fichero no tiene datos que guardar\n"},
      {{"entry", "coordinates", dir.Fichero("vacia.txt"), dir.Fichero("ZONA.are")},
       "El fichero no tiene datos que guardar\n"},
      {{"entry", "coordinates", dir.Fichero("no.txt"), dir.Fichero("OBRA.res")},
       "No se ha podido abrir el fichero:\n" + dir.Fichero("no.txt") + "\n"},
      // A made file would be the field book, or the chosen name, itself.
      {{"entry", "coordinates", dir.Fichero("ZONA.are"), dir.Fichero("ZONA.are")},
       std::string(kMensajeFicheroDerivado) + "\n"},
      {{"entry", "angles", dir.Fichero("OBRA.lin"), dir.Fichero("OBRA.res")},
       std::string(kMensajeFicheroDerivado) + "\n"},
      {{"entry", "coordinates", dir.Fichero("OBRA.bss.txt"), dir.Fichero("OBRA.bss")},
       std::string(kMensajeFicheroDerivado) + "\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Resultado r = Ejecuta(c.args);
    EXPECT_EQ(r.codigo, kFallo);
    EXPECT_EQ(r.errores, c.errores);
    EXPECT_EQ(r.salida, "");
    EXPECT_EQ(ficheros(), antes);
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Fichero("no.res")));
  // directory_iterator counts every entry, so any file a rejected run left behind would raise the
  // count.
  int enCarpeta = 0;
  for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(dir.Ruta())) {
    ++enCarpeta;
  }
  EXPECT_EQ(enCarpeta, 4 + 6);  // the job, the Area file and the six field books: nothing left behind
}

// Wrong argument counts, an empty SALIDA, an extra argument, and a missing or unknown subcommand
// are all usage errors. Each message names the offending part.
TEST(CliEntrada, UsoIncorrectoSale2) {
  CompruebaUsoIncorrecto({
      {{"entry", "angles", "campo.txt"}, "faltan argumentos: LIBRETA SALIDA"},
      {{"entry", "coordinates"}, "faltan argumentos: LIBRETA SALIDA"},
      {{"entry", "coordinates", "puntos.txt", ""}, "SALIDA no puede estar vacío"},
      {{"entry", "angles", "a", "b", "c"}, "c"},
      {{"entry"}, "entry"},
      {{"entry", "levels", "a", "b"}, "levels"},
  });
}

}  // namespace
}  // namespace velorin::cli
