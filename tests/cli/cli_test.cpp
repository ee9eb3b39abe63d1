/*
 * Tests velorin-cli end to end by running its commands inside temporary folders. The input files
 * are made either with the core writers (FicheroResultados, FicheroBases, FicheroLineas) or as raw
 * bytes. Each test then checks the exit code, standard output, standard error and the files left
 * on disk. The process tests also run the same job through the window's path (Trabajo, bases
 * accepted, Procesar with scripted answers) and require byte-identical output files. Many tests
 * check that a refused command leaves the existing files byte for byte unchanged, or creates none.
 */
#include "cli/cli.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <sstream>

#include "carpeta_temporal.h"
#include "core/bases/bases.h"
#include "core/output/lineas.h"
#include "core/processing/resultados.h"
#include "crlf.h"
#include "ejecuta_cli.h"
#include "resultados_prueba.h"

namespace velorin::cli {
namespace {

using prueba::CarpetaTemporal;

// Builds a results file of three records whose header counts only two, so the dump can show the
// difference between the records on disk and the declared count.
void EscribeObraDePrueba(const std::string& ruta) {
  FicheroResultados f = FicheroResultados::Crea(ruta);
  RegRes estacion;
  estacion.Estacion = "1";
  estacion.Punto = " 0";
  estacion.AlturaI = Fijo4(1.6);
  estacion.X = Fijo4(1000.0);
  estacion.Y = Fijo4(2000.0);
  estacion.Z = Fijo4(100.0);
  // EsEstacion -1 marks the station record; the dump prints that field as-is in its last column.
  estacion.EsEstacion = -1;
  f.Escribe(1, estacion);
  RegRes punto;
  punto.Estacion = "1";
  punto.Punto = "12";
  punto.AngH = Fijo4(123.4567);
  punto.AngV = Fijo4(99.5);
  punto.DistG = Fijo4(25.5);
  // The code is stored as a cp1252 byte, and the dump must show it in UTF-8 as ÁRBOL.
  punto.Codigo = "\xC1RBOL";
  // Stored at four decimals, this value appears in the dump as 1234.5679.
  punto.X = Fijo4(1234.567851);
  punto.Y = Fijo4(-0.5);
  f.Escribe(2, punto);
  f.Escribe(3, punto);  // beyond the count: shown only with --all
  // The header is written after the records, setting NumRegistros to 2 while three records stay on
  // disk.
  f.EscribeCabecera(2, true);
}

// Help must name every command and the exit-code legend; the version line is compared exactly.
TEST(Cli, AyudaYVersion) {
  const Resultado ayuda = Ejecuta({"--help"});
  EXPECT_EQ(ayuda.codigo, kExito);
  EXPECT_NE(ayuda.salida.find("Uso: velorin-cli [OPCIONES] ORDEN\n"), std::string::npos) << ayuda.salida;
  for (const char* orden : {"\n  dump ", "\n  bases ", "\n  process ", "--version", "Códigos de salida: 0 correcto"}) {
    EXPECT_NE(ayuda.salida.find(orden), std::string::npos) << orden << "\n" << ayuda.salida;
  }
  EXPECT_EQ(ayuda.errores, "");
  const Resultado version = Ejecuta({"--version"});
  EXPECT_EQ(version.codigo, kExito);
  EXPECT_EQ(version.salida, "velorin-cli 1.5.6\n");
}

// Each pair is an argument list and the reason text its usage error must contain; an unknown
// extension with no --type is refused as well.
TEST(Cli, UsoIncorrectoSale2ConElMotivo) {
  CompruebaUsoIncorrecto({
      {{}, "falta la orden"},
      {{"volar"}, "orden desconocida: volar"},
      {{"dump"}, "falta el fichero que mostrar"},
      {{"dump", "--x", "a.res"}, "opción desconocida: --x"},
      {{"dump", "a.res", "b.res"}, "sobra el argumento: b.res"},
      {{"dump", "--type"}, "falta el valor tras --type"},
      {{"dump", "--type", "dxf", "a.res"}, "tipo de fichero desconocido: dxf"},
      {{"dump", "OBRA.obs"}, "no se reconoce el tipo de OBRA.obs"},
  });
}

// The record count comes from the file size (342 / 114 = 3), while NumRegistros is read from
// record 1; only the first two records are printed without --all.
TEST(Cli, VolcadoDeResultados) {
  CarpetaTemporal dir;
  const std::string ruta = dir.Fichero("OBRA.res");
  EscribeObraDePrueba(ruta);
  const Resultado r = Ejecuta({"dump", ruta});
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(r.errores, "");
  const std::string esperado =
      "Fichero: " + ruta +
      "\n"
      "Tipo: resultados (registros de 114 bytes)\n"
      "Registros en el fichero: 3\n"
      "NumRegistros (registro 1): 2\n"
      "TipoDatos (registro 1): 0 (ángulos y distancias)\n"
      "\n"
      "    N Estacion Punto         AngH       AngV       DistG  AlturaP  AlturaI Codigo     Desorientacion"
      "     Azimut    DistRedu              X              Y          Z EsEstacion\n"
      "    1 1         0          0.0000     0.0000      0.0000   0.0000   1.6000                    0.0000"
      "     0.0000      0.0000      1000.0000      2000.0000   100.0000         -1\n"
      "    2 1        12        123.4567    99.5000     25.5000   0.0000   0.0000 ÁRBOL              0.0000"
      "     0.0000      0.0000      1234.5679        -0.5000     0.0000          0\n";
  EXPECT_EQ(r.salida, esperado);

  // --all also prints record 3, which lies beyond the declared count.
  const Resultado todos = Ejecuta({"dump", "--all", ruta});
  EXPECT_EQ(todos.codigo, kExito);
  EXPECT_NE(todos.salida.find("\n    3 1        12 "), std::string::npos);
}

// ".dat" does not name a type, so --type is given, in upper case, which must be accepted like
// "bss".
TEST(Cli, VolcadoDeBasesConTipoExplicito) {
  CarpetaTemporal dir;
  const std::string ruta = dir.Fichero("bases.dat");
  {
    FicheroBases f = FicheroBases::Crea(ruta);
    RegBase b;
    b.Nombre = "B1";
    b.Codigo = "CLAVO";
    b.X = Fijo4(500.25);
    b.Y = Fijo4(600.5);
    b.Z = Fijo4(10.0);
    b.NumBases = 1;
    f.Escribe(1, b);
  }
  const Resultado r = Ejecuta({"dump", "--type", "BSS", ruta});
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  // Base records are 57 bytes, against 114 for results records.
  EXPECT_NE(r.salida.find("Tipo: bases (registros de 57 bytes)\n"), std::string::npos);
  EXPECT_NE(r.salida.find("NumBases (registro 1): 1\n"), std::string::npos);
  EXPECT_NE(
      r.salida.find(
          "    1 B1     CLAVO            500.2500       600.5000    10.0000         0.0000     0.0000        1\n"),
      std::string::npos)
      << r.salida;
}

// Dumping a missing path must fail without creating the file, so the file must not be opened for
// writing.
TEST(Cli, FicheroQueNoExisteSale1SinCrearlo) {
  CarpetaTemporal dir;
  const std::string ruta = dir.Fichero("NADA.res");
  const Resultado r = Ejecuta({"dump", ruta});
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_EQ(r.errores, "No se ha podido abrir el fichero:\n" + ruta + "\n");
  EXPECT_EQ(r.salida, "");
  EXPECT_FALSE(std::filesystem::exists(ruta));
}

// An empty file is not an error: it has zero records and a declared count of 0.
TEST(Cli, FicheroVacio) {
  CarpetaTemporal dir;
  const std::string ruta = dir.Fichero("VACIO.res");
  prueba::EscribeBytes(ruta, "");
  const Resultado r = Ejecuta({"dump", ruta});
  EXPECT_EQ(r.codigo, kExito);
  EXPECT_NE(r.salida.find("Registros en el fichero: 0\nNumRegistros (registro 1): 0\n"), std::string::npos);
}

}  // namespace
}  // namespace velorin::cli

namespace velorin::cli {
namespace {

// Converts xyz to Area to bss to xyz, picking the formats from the extensions and from
// --to/--from. The blank line in the input is skipped, so two bases come through.
TEST(CliBases, ConvierteEntreLosTresTipos) {
  velorin::prueba::CarpetaTemporal dir;
  velorin::prueba::EscribeBytes(dir.Fichero("b.xyz"), "E1 1000.125 2000.5 50\r\n\r\nE2 1 2 3\r\n");
  // EjecutaCli writes to the streams it is given; here the real ones, since only the exit code and
  // the file are checked.
  const auto r1 = EjecutaCli({"bases", "convert", dir.Fichero("b.xyz"), dir.Fichero("b.are")}, std::cout, std::cerr);
  EXPECT_EQ(r1, kExito);
  // The Area output starts with its "15=Area" head line, and the coordinates gain three decimals
  // (2000.5 becomes 2000.500).
  EXPECT_EQ(velorin::prueba::LeeBytes(dir.Fichero("b.are")),
            "15=Area\r\n5=E1\r\n4=\r\n38=1000.125\r\n37=2000.500\r\n39=50.000\r\n"
            "5=E2\r\n4=\r\n38=1.000\r\n37=2.000\r\n39=3.000\r\n");
  std::ostringstream salida;
  std::ostringstream errores;
  EXPECT_EQ(
      EjecutaCli({"bases", "convert", "--to", "bss", dir.Fichero("b.are"), dir.Fichero("salida.dat")}, salida, errores),
      kExito);
  EXPECT_EQ(salida.str(), "Bases convertidas: 2\n");
  // Two bases of 57 bytes each, with no header bytes added.
  EXPECT_EQ(std::filesystem::file_size(dir.Fichero("salida.dat")), 2u * 57u);
  // The .dat input is read with the type given by --from, as for dump.
  EXPECT_EQ(EjecutaCli({"bases", "convert", "--from", "bss", dir.Fichero("salida.dat"), dir.Fichero("c.xyz")}, salida,
                       errores),
            kExito);
  // xyz output is written in fixed-width columns with three decimals and CR LF line ends.
  EXPECT_EQ(velorin::prueba::LeeBytes(dir.Fichero("c.xyz")),
            "E1        1000.125     2000.500       50.000\r\n"
            "E2           1.000        2.000        3.000\r\n");
}

// The Area input lacks the head line written at the start of a valid Area file, so it is refused
// with two message lines and the output is never created.
TEST(CliBases, UnaEntradaDefectuosaNoEscribeNada) {
  velorin::prueba::CarpetaTemporal dir;
  velorin::prueba::EscribeBytes(dir.Fichero("x.are"), "5=E1\r\n38=1\r\n");
  std::ostringstream salida;
  std::ostringstream errores;
  EXPECT_EQ(EjecutaCli({"bases", "convert", dir.Fichero("x.are"), dir.Fichero("x.xyz")}, salida, errores), kFallo);
  // Both lines are compared exactly, including their order.
  EXPECT_EQ(errores.str(), "Formato de fichero incorrecto\nNo es un fichero Area\n");
  EXPECT_FALSE(std::filesystem::exists(dir.Fichero("x.xyz")));
}

TEST(CliBases, UsoIncorrecto) {
  CompruebaUsoIncorrecto({
      {{"bases"}, "falta la orden de bases"},
      {{"bases", "mezclar"}, "orden de bases desconocida: mezclar"},
      {{"bases", "convert", "a.bss"}, "faltan el fichero de entrada y el de salida"},
      {{"bases", "convert", "a.bss", "b.txt"}, "no se reconoce el tipo de b.txt"},
      {{"bases", "convert", "--to", "dxf", "a.bss", "b.txt"}, "tipo de fichero de bases desconocido: dxf"},
      {{"bases", "convert", "a.bss", "b.xyz", "c.are"}, "sobra el argumento: c.are"},
  });
}

}  // namespace
}  // namespace velorin::cli

#include "core/bases/conjunto_bases.h"
#include "core/bases/formatos_bases.h"
#include "core/output/lineas.h"
#include "core/processing/familias.h"
#include "core/processing/preguntas_guionadas.h"
#include "core/processing/proceso.h"

namespace velorin::cli {
namespace {

// The line process writes to standard error when it recognises a GDM file on its own; tests that
// give the format do not expect it.
const std::string kReconocidoGdm = "Formato reconocido: fichero de etiquetas GDM (Geodimeter, Trimble 3600/5600)\n";

// A GDM job: E1 and E2 with coordinates, then three points. Point 2 has no 37 line, which is why
// the failure message shows "X: 1020, Y: , Z: 98" and so ties 38, 37 and 39 to X, Y and Z.
const char* const kCampo =
    "50=OBRA\r\n2=E1\r\n38=1000\r\n37=2000\r\n39=100\r\n62=E2\r\n38=1100\r\n37=2100\r\n39=101\r\n"
    "5=1\r\n4=ARBOL\r\n38=1010.5\r\n37=2010.25\r\n39=99.5\r\n"
    "5=2\r\n38=1020\r\n39=98\r\n"
    "5=3\r\n38=1\r\n37=2\r\n39=3\r\n";

// The command-line run and the window's run of the same job must write the same .res, .bss and
// .lin bytes; point 2, being incomplete, is the one point omitted.
TEST(CliProceso, ResumenYFicherosIgualesAlByteQueDesdeLaVentana) {
  velorin::prueba::CarpetaTemporal cli;
  velorin::prueba::CarpetaTemporal ventana;
  velorin::prueba::CarpetaTemporal datos;
  // Each run writes its outputs beside its input, so each gets its own copy of the field file.
  for (const auto* dir : {&cli, &ventana}) {
    velorin::prueba::EscribeBytes(dir->Fichero("OBRA.obs"), kCampo);
  }
  // E2 is also a station of the field file, so the bases file overlaps the job.
  velorin::prueba::EscribeBytes(cli.Fichero("b.xyz"), "E2 5 6 7\r\nB9 1 1 1\r\n");

  // "Trimble 5600" is accepted with a space and in mixed case as an instrument name.
  const Resultado r = Ejecuta({"process", cli.Fichero("OBRA.obs"), "--coordinates", "--skip-incomplete", "--bases",
                               cli.Fichero("b.xyz"), "--instrument", "Trimble 5600"});
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  // The summary uses "Puntos Omitidos:  1" with two spaces, and the test pins that exact text.
  EXPECT_EQ(r.salida, "Puntos Procesados = 2\nEstaciones Procesadas = 3\nPuntos Omitidos:  1\n");
  EXPECT_EQ(r.errores, "");

  // The same job run the way the window runs it: bases accepted in the bases
  // window, then "Procesar" with "Ignorar Punto".
  Trabajo t;
  t.nomfitxer = ventana.Fichero("OBRA.obs");
  t.DatosAngulares = false;
  // The window's path: prepare the job's bases in a separate data folder, add the same xyz bases,
  // then mark them accepted before processing.
  PreparaBasesTrabajo(t, datos.Ruta());
  AnadeBases(t, LeeBases(TipoFicheroBases::kNxyzc, cli.Fichero("b.xyz")).bases);
  t.BasesAceptadas = true;
  velorin::prueba::PreguntasGuionadas preguntas;
  // One scripted "ignore point" answer stands for --skip-incomplete, for the single incomplete
  // point.
  preguntas.omisiones.push_back(PreguntasProceso::Omitir::kIgnorarPunto);
  ASSERT_EQ(Procesar(t, "Trimble 5600", datos.Ruta(), preguntas).fin, ResultadoProceso::Fin::kCompleto);
  // Closing the job's files puts their bytes on disk before the comparison reads them.
  t.CierraFicheros();
  for (const char* nombre : {"OBRA.res", "OBRA.bss", "OBRA.lin"}) {
    SCOPED_TRACE(nombre);
    EXPECT_EQ(velorin::prueba::LeeBytes(cli.Fichero(nombre)), velorin::prueba::LeeBytes(ventana.Fichero(nombre)));
  }
  // The results file holds exactly two 114-byte records.
  EXPECT_EQ(std::filesystem::file_size(cli.Fichero("OBRA.res")), 2u * 114u);
}

// Without --skip-incomplete the incomplete point is a question with no answer, so the run fails,
// names the point and the option, and leaves no .res or .bss behind.
TEST(CliProceso, UnaPreguntaSinRespuestaFallaYBorraLosFicheros) {
  velorin::prueba::CarpetaTemporal dir;
  velorin::prueba::EscribeBytes(dir.Fichero("OBRA.obs"), kCampo);
  const Resultado r = Ejecuta({"process", "--coordinates", dir.Fichero("OBRA.obs")});
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_EQ(r.salida, "");
  EXPECT_EQ(r.errores,
            "Formato reconocido: fichero de etiquetas GDM (Geodimeter, Trimble 3600/5600)\n"
            "Faltan datos en el Fichero de Puntos: punto 2 (X: 1020, Y: , Z: 98, Código: )\n"
            "Use --skip-incomplete para omitir los puntos incompletos.\n");
  EXPECT_FALSE(std::filesystem::exists(dir.Fichero("OBRA.res")));
  EXPECT_FALSE(std::filesystem::exists(dir.Fichero("OBRA.bss")));
}

// Folders given where files are expected: the field file is reported like a missing file, while a
// bases folder also gets "Es una carpeta, no un fichero" after the recognition line.
TEST(CliProceso, UnaCarpetaComoFicheroSeNombraEnEspanol) {
  velorin::prueba::CarpetaTemporal dir;
  std::filesystem::create_directory(dir.Fichero("CAMPO.obs"));
  std::filesystem::create_directory(dir.Fichero("b.xyz"));
  velorin::prueba::EscribeBytes(dir.Fichero("OBRA.obs"), kCampo);
  const Resultado campo = Ejecuta({"process", dir.Fichero("CAMPO.obs")});
  EXPECT_EQ(campo.codigo, kFallo);
  EXPECT_EQ(campo.errores, "No se ha podido abrir el fichero:\n" + dir.Fichero("CAMPO.obs") + "\n");
  const Resultado bases =
      Ejecuta({"process", dir.Fichero("OBRA.obs"), "--coordinates", "--bases", dir.Fichero("b.xyz")});
  EXPECT_EQ(bases.codigo, kFallo);
  EXPECT_EQ(bases.errores,
            std::string("Formato reconocido: fichero de etiquetas GDM (Geodimeter, Trimble 3600/5600)\n") +
                "No se ha podido abrir el fichero:\n" + dir.Fichero("b.xyz") + "\nEs una carpeta, no un fichero\n");
}

// Four spellings of the instrument name select the same family. The one point's name "PUNTO1" is
// cut to 5 characters, and the summary counts the cut.
TEST(CliProceso, FamiliasPorSuNombreYResumenDeNombresRecortados) {
  velorin::prueba::CarpetaTemporal dir;
  velorin::prueba::EscribeBytes(dir.Fichero("OBRA.obs"), "50=X\r\n5=PUNTO1\r\n38=1\r\n37=2\r\n39=3\r\n");
  for (const char* familia : {"geodimeter", "trimble-5600", "GDM", "Trimble 3600"}) {
    SCOPED_TRACE(familia);
    const Resultado r = Ejecuta({"process", dir.Fichero("OBRA.obs"), "--coordinates", "--instrument", familia});
    ASSERT_EQ(r.codigo, kExito) << r.errores;
    EXPECT_EQ(r.salida,
              "Puntos Procesados = 1\nEstaciones Procesadas = 0\nPuntos Omitidos: 0\n"
              "Nombres recortados a 5 caracteres: 1\n");
  }
  // Every family with no angle reader must refuse a run with no data kind given, with the same
  // message.
  for (const Familia& f : Familias()) {
    if (f.Angulos == nullptr) {
      const Resultado sinLector = Ejecuta({"process", dir.Fichero("OBRA.obs"), "--instrument", f.NombreCli});
      EXPECT_EQ(sinLector.codigo, kFallo);
      EXPECT_EQ(sinLector.errores, "Función no disponible todavía\n");
    }
  }
  // The message for an unknown instrument lists the accepted command-line names.
  CompruebaUsoIncorrecto({{{"process", "a.obs", "--instrument", "leica"},
                           "instrumento desconocido: leica (trimble-m3, trimble-3300, trimble-3600, trimble-5600, "
                           "geodimeter, elta o nikon)"}});
}

// A start station overwrites an existing base only when its coordinates differ at three decimals.
TEST(CliProceso, LaEstacionDeInicioSoloSobreescribeUnaBaseDistintaATresDecimales) {
  velorin::prueba::CarpetaTemporal dir;
  velorin::prueba::EscribeBytes(dir.Fichero("OBRA.obs"), "50=X\r\n5=1\r\n7=100\r\n8=100\r\n9=5\r\n");
  velorin::prueba::EscribeBytes(dir.Fichero("b.xyz"), "S1 100.0004 200 10\r\n");
  struct Caso {
    const char* estacion;
    double x;
  };
  // 100 vs base 100.0004: both round to 100.000, so the base keeps 100.0004. 100.12351 rounds to
  // 100.124, which differs, so the base becomes 100.124.
  const Caso casos[] = {{"S1,100,200,10,1.5,0", 100.0004}, {"S1,100.12351,200,10,1.5,0", 100.124}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.estacion);
    const Resultado r =
        Ejecuta({"process", dir.Fichero("OBRA.obs"), "--bases", dir.Fichero("b.xyz"), "--start-station", c.estacion});
    ASSERT_EQ(r.codigo, kExito) << r.errores;
    // Record 1 of the .bss holds the base S1.
    EXPECT_EQ(FicheroBases::Abre(dir.Fichero("OBRA.bss")).Lee(1).X, Fijo4(c.x));
  }
}

// Without --instrument and without --angles or --coordinates the run takes
// what the content shows, as the settings window preselects it.
TEST(CliProceso, SinInstrumentoNiClaseSeUsaElFormatoReconocido) {
  velorin::prueba::CarpetaTemporal dir;
  velorin::prueba::EscribeBytes(dir.Fichero("COORD.obs"), "50=X\r\n5=1\r\n38=1\r\n37=2\r\n39=3\r\n");
  // RARO matches no format; LISTA.asc is a whitespace-separated list of name, x, y, z and code,
  // which is an import format.
  velorin::prueba::EscribeBytes(dir.Fichero("RARO.obs"), "hola\r\n");
  velorin::prueba::EscribeBytes(dir.Fichero("LISTA.asc"), "1 100 200 10 A\r\n2 101 201 11 B\r\n");
  struct Caso {
    std::vector<std::string> opciones;
    const char* fichero;
    int codigo;
    std::string errores;
    bool datosAngulares;
  };
  const Caso casos[] = {
      // A GDM file of coordinates is processed as coordinates.
      {{}, "COORD.obs", kExito, kReconocidoGdm, false},
      // Said otherwise, the options hold; nothing was left to recognise.
      {{"--instrument", "geodimeter", "--angles"},
       "COORD.obs",
       kFallo,
       "No hay Estación de Inicio Definida.\nUse --start-station NOMBRE,X,Y,Z,ALTURA,DESORIENTACION[,CODIGO].\n",
       true},
      // The family given, the data kind of that family's file.
      {{"--instrument", "trimble-5600"}, "COORD.obs", kExito, "", false},
      // A file nothing recognises is read as GDM, as always (and refused).
      {{}, "RARO.obs", kFallo, "Formato de Fichero Incorrecto\n", true},
      // A file of an import format is imported, not processed.
      {{},
       "LISTA.asc",
       kFallo,
       "Formato reconocido: fichero ASCII (nxyzc)\n"
       "El fichero parece fichero ASCII (nxyzc): use velorin-cli import --format nxyzc\n",
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fichero);
    std::vector<std::string> argumentos = {"process", dir.Fichero(c.fichero)};
    argumentos.insert(argumentos.end(), c.opciones.begin(), c.opciones.end());
    // The .res path is the input name up to its first dot plus ".res", e.g. "COORD.obs" gives
    // "COORD.res"; all these names have a single dot.
    const std::string res = dir.Fichero(std::string(c.fichero).substr(0, std::string(c.fichero).find('.')) + ".res");
    // COORD.res already exists when the second COORD case fails, so that case checks that a
    // failure leaves the file from the first run unchanged.
    const bool habia = std::filesystem::exists(res);
    const std::string antes = habia ? velorin::prueba::LeeBytes(res) : std::string();
    const Resultado r = Ejecuta(argumentos);
    EXPECT_EQ(r.codigo, c.codigo) << r.errores;
    EXPECT_EQ(r.errores, c.errores);
    if (c.codigo == kExito) {
      // On success, the header records the data kind the run chose.
      EXPECT_EQ(FicheroResultados::Abre(res).LeeCabecera().DatosAngulares, c.datosAngulares);
    } else {
      // A failed run leaves the job's earlier files as they were.
      EXPECT_EQ(std::filesystem::exists(res), habia);
      EXPECT_EQ(habia ? velorin::prueba::LeeBytes(res) : std::string(), antes);
    }
  }
  // The two data kinds exclude each other, and the reason names --angles.
  CompruebaUsoIncorrecto({{{"process", "a.obs", "--angles", "--coordinates"}, "--angles"}});
}

// Given the kind but not the content, the run still refuses an unrecognised file, and a missing
// file is reported with its path.
TEST(CliProceso, FallosYUsoIncorrecto) {
  velorin::prueba::CarpetaTemporal dir;
  velorin::prueba::EscribeBytes(dir.Fichero("MAL.obs"), "hola\r\n");
  const Resultado mal = Ejecuta({"process", "--coordinates", dir.Fichero("MAL.obs")});
  EXPECT_EQ(mal.codigo, kFallo);
  EXPECT_EQ(mal.errores, "Formato de Fichero Incorrecto\n");
  const Resultado falta = Ejecuta({"process", dir.Fichero("NO.obs")});
  EXPECT_EQ(falta.codigo, kFallo);
  EXPECT_EQ(falta.errores, "No se ha podido abrir el fichero:\n" + dir.Fichero("NO.obs") + "\n");

  CompruebaUsoIncorrecto({
      {{"process"}, "falta el fichero de observaciones"},
      {{"process", "a.obs", "--instrument", "Leica"}, "instrumento desconocido: Leica"},
      {{"process", "a.obs", "--bases", "b.txt"}, "no se reconoce el tipo de b.txt"},
      {{"process", "a.obs", "--bases"}, "falta el valor tras --bases"},
      {{"process", "a.obs", "--rapido"}, "opción desconocida: --rapido"},
      {{"process", "a.obs", "b.obs"}, "sobra el argumento: b.obs"},
  });
}

}  // namespace
}  // namespace velorin::cli

namespace velorin::cli {
namespace {

// Station E9 is not in the file nor in the bases; E1 disagrees with its base.
const std::string kAngulos =
    velorin::prueba::Crlf({"50=X", "2=E1", "3=1.5", "38=1000", "37=1000", "39=100", "62=E9", "21=50", "5=1", "6=1.5",
                           "7=100", "8=100", "9=10", "5=2", "4=7.", "7=0", "8=100", "9=20"});

// Each option answers one of the window's questions: --relative, --scale and the bases match job
// settings; --on-conflict bases matches picking the second choice; --station E9 matches typing
// E9's coordinates.
TEST(CliProcesoAngulos, OpcionesQueContestanLasPreguntas) {
  velorin::prueba::CarpetaTemporal cli;
  velorin::prueba::CarpetaTemporal ventana;
  velorin::prueba::CarpetaTemporal datos;
  velorin::prueba::EscribeBytes(cli.Fichero("OBRA.obs"), kAngulos);
  velorin::prueba::EscribeBytes(ventana.Fichero("OBRA.obs"), kAngulos);
  velorin::prueba::EscribeBytes(cli.Fichero("b.xyz"), "E1 1000.05 1000 100\r\n");

  const Resultado r = Ejecuta({"process", cli.Fichero("OBRA.obs"), "--bases", cli.Fichero("b.xyz"), "--relative",
                               "--scale", "1.0002", "--on-conflict", "bases", "--station", "E9=1000,1100,100"});
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(r.salida, "Puntos Procesados = 3\nEstaciones Procesadas = 3\nPuntos Omitidos: 0\n");

  // The same answers given in the window's dialogs.
  Trabajo t;
  t.nomfitxer = ventana.Fichero("OBRA.obs");
  t.DatosAngulares = true;
  t.OrientRelativa = true;
  t.AplicarEscala = true;
  t.FactorEscala = 1.0002;
  PreparaBasesTrabajo(t, datos.Ruta());
  AnadeBases(t, LeeBases(TipoFicheroBases::kNxyzc, cli.Fichero("b.xyz")).bases);
  t.BasesAceptadas = true;
  velorin::prueba::PreguntasGuionadas preguntas;
  // Scripted answers are queued in the order the questions come up.
  preguntas.elecciones.push_back(PreguntasProceso::Eleccion::kSegunda);
  preguntas.coordenadas.push_back({1000, 1100, 100});
  // The window names the family "GDM"; the command line named none and relied on recognition.
  ASSERT_EQ(Procesar(t, "GDM", datos.Ruta(), preguntas).fin, ResultadoProceso::Fin::kCompleto);
  t.CierraFicheros();
  for (const char* nombre : {"OBRA.res", "OBRA.bss"}) {
    SCOPED_TRACE(nombre);
    EXPECT_EQ(velorin::prueba::LeeBytes(cli.Fichero(nombre)), velorin::prueba::LeeBytes(ventana.Fichero(nombre)));
  }
  // Oriented from the kept base E1 (X 1000.05) on E9: azimuth 399.9682 less
  // the reading 50; the point's reading 100 then gives 449.9682 - 400.
  const RegRes punto = FicheroResultados::Abre(cli.Fichero("OBRA.res")).Lee(2);
  // Compared as Fijo4, so only the four stored decimals count.
  EXPECT_EQ(punto.Desorientacion, Fijo4(349.9682));
  EXPECT_EQ(punto.Azimut, Fijo4(49.9682));
}

// With no options the first question, E9's coordinates, has no answer: the run fails with the
// question's text and the --station hint, and writes no .res.
TEST(CliProcesoAngulos, SinRespuestaFallaConLaPregunta) {
  velorin::prueba::CarpetaTemporal dir;
  velorin::prueba::EscribeBytes(dir.Fichero("OBRA.obs"), kAngulos);
  const Resultado r = Ejecuta({"process", dir.Fichero("OBRA.obs")});
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_EQ(r.errores,
            "Formato reconocido: fichero de etiquetas GDM (Geodimeter, Trimble 3600/5600)\n"
            "Estación E9 no existente\n\nPor farvor, inserte Coordenadas\nUse --station E9=X,Y,Z.\n");
  EXPECT_FALSE(std::filesystem::exists(dir.Fichero("OBRA.res")));

  // A job with no station at all needs a start station, given with an optional code after the six
  // required values.
  velorin::prueba::EscribeBytes(dir.Fichero("INICIO.obs"),
                                velorin::prueba::Crlf({"50=X", "5=1", "7=100", "8=100", "9=10"}));
  const Resultado sinInicio = Ejecuta({"process", dir.Fichero("INICIO.obs")});
  EXPECT_EQ(sinInicio.codigo, kFallo);
  EXPECT_NE(sinInicio.errores.find("No hay Estación de Inicio Definida."), std::string::npos);
  const Resultado conInicio =
      Ejecuta({"process", dir.Fichero("INICIO.obs"), "--start-station", "S1,500,600,10,1.5,0,CLAVO"});
  ASSERT_EQ(conInicio.codigo, kExito) << conInicio.errores;
  const FicheroResultados res = FicheroResultados::Abre(dir.Fichero("INICIO.res"));
  // Names are stored blank-padded to 5 characters and codes to 10.
  EXPECT_EQ(res.Lee(1).Estacion, "S1   ");
  EXPECT_EQ(res.Lee(1).Codigo, "CLAVO     ");
  // The point is stored 10 east of S1's X of 500, and its Z of 11.5 is S1's Z plus the 1.5
  // instrument height.
  EXPECT_EQ(res.Lee(2).X, Fijo4(510.0));
  EXPECT_EQ(res.Lee(2).Z, Fijo4(11.5));
}

// Malformed values for the process options; note that --scale takes no comma decimal, so "1,1"
// fails the range check.
TEST(CliProcesoAngulos, OpcionesMalEscritas) {
  CompruebaUsoIncorrecto({
      {{"process", "a.obs", "--scale", "1.3"}, "El Factor de escala debe encontrarse entre 0.75 y 1.25"},
      {{"process", "a.obs", "--scale", "1,1"}, "El Factor de escala debe encontrarse entre 0.75 y 1.25"},
      {{"process", "a.obs", "--on-conflict", "yo"}, "--on-conflict espera file o bases"},
      {{"process", "a.obs", "--station", "E9=1,2"}, "--station espera NOMBRE=X,Y,Z"},
      {{"process", "a.obs", "--station", "=1,2,3"}, "--station espera NOMBRE=X,Y,Z"},
      {{"process", "a.obs", "--start-station", "S1,1,2,3"}, "--start-station espera"},
      {{"process", "a.obs", "--station-prefix", ""}, "No hay nombre de estación"},
  });
}

}  // namespace
}  // namespace velorin::cli

namespace velorin::cli {
namespace {

// Fields not set in a line record are printed as zeros; line records are 68 bytes.
TEST(Cli, VolcadoDeLineas) {
  velorin::prueba::CarpetaTemporal dir;
  {
    FicheroLineas f = FicheroLineas::Crea(dir.Fichero("OBRA.lin"));
    RegLinea l;
    l.PuntoA = "1";
    l.XA = Fijo4(1.5);
    l.PuntoB = "2";
    l.YB = Fijo4(-3.25);
    l.NumLineas = 1;
    l.ColorLinea = 255;
    l.FinPolilinea = -1;
    f.Escribe(1, l);
  }
  const Resultado r = Ejecuta({"dump", dir.Fichero("OBRA.lin")});
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_NE(
      r.salida.find("Tipo: líneas (registros de 68 bytes)\nRegistros en el fichero: 1\nNumLineas (registro 1): 1"),
      std::string::npos)
      << r.salida;
  EXPECT_NE(r.salida.find("    1 1              1.5000         0.0000 2              0.0000        -3.2500        255"
                          "           -1\n"),
            std::string::npos)
      << r.salida;
}

// An empty field file matches no format and gets the same error as unrecognised content.
TEST(CliProceso, UnFicheroVacioNoTieneFormato) {
  velorin::prueba::CarpetaTemporal dir;
  velorin::prueba::EscribeBytes(dir.Fichero("VACIO.obs"), "");
  const Resultado r = Ejecuta({"process", dir.Fichero("VACIO.obs")});
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_EQ(r.errores, "Formato de Fichero Incorrecto\n");
}

}  // namespace
}  // namespace velorin::cli

namespace velorin::cli {
namespace {

// Each command's --help: exit 0, its usage line and every option it takes,
// nothing on standard error.
TEST(CliAyuda, CadaOrdenTieneSuAyuda) {
  // Each case pairs a help request with texts its output must contain; -h and --help are both
  // accepted.
  struct Caso {
    std::vector<std::string> args;
    std::vector<std::string> dice;
  };
  const Caso casos[] = {
      {{"dump", "--help"},
       {"Uso: velorin-cli dump [OPCIONES] FICHERO\n", "--type res|bss|lin|pnt", "--all", "-h,--help"}},
      {{"bases", "-h"}, {"Uso: velorin-cli bases [OPCIONES] ORDEN\n", "\n  convert "}},
      {{"bases", "convert", "--help"},
       {"Uso: velorin-cli bases convert [OPCIONES] ENTRADA SALIDA\n", "--from bss|xyz|are", "--to bss|xyz|are"}},
      {{"process", "--help"},
       {"Uso: velorin-cli process [OPCIONES] OBS\n", "--instrument TIPO", "trimble-m3, trimble-3300", "elta o nikon",
        "--coordinates", "--bases FICHERO", "--skip-incomplete", "--relative", "--station-prefix TEXTO", "--scale K",
        "--on-conflict file|bases", "--start-station NOMBRE,X,Y,Z,ALTURA,DESORIENTACION[,CODIGO]",
        "--station NOMBRE=X,Y,Z"}},
  };
  for (const Caso& c : casos) {
    // The trace shows the first and last argument, e.g. "bases --help".
    SCOPED_TRACE(c.args.front() + " " + c.args.back());
    const Resultado r = Ejecuta(c.args);
    EXPECT_EQ(r.codigo, kExito);
    EXPECT_EQ(r.errores, "");
    for (const std::string& texto : c.dice) {
      EXPECT_NE(r.salida.find(texto), std::string::npos) << texto << "\n" << r.salida;
    }
    // Every command's help ends with the exit-code legend, as the top-level help does.
    EXPECT_NE(r.salida.find("Códigos de salida: 0 correcto"), std::string::npos);
  }
  // A command's help speaks of its own options only.
  EXPECT_EQ(Ejecuta({"dump", "--help"}).salida.find("--instrument"), std::string::npos);
}

// Unknown options are prefixed with the full command path; --version is a top-level option only
// and unknown after dump.
TEST(CliUso, UnaOpcionQueLaOrdenNoTieneSale2) {
  CompruebaUsoIncorrecto({
      {{"--x"}, "velorin-cli: opción desconocida: --x"},
      {{"dump", "--tipo", "res", "a.res"}, "velorin-cli dump: opción desconocida: --tipo"},
      {{"dump", "--todos", "a.res"}, "velorin-cli dump: opción desconocida: --todos"},
      {{"dump", "--version", "a.res"}, "velorin-cli dump: opción desconocida: --version"},
      {{"bases", "--from", "bss"}, "velorin-cli bases: opción desconocida: --from"},
      {{"bases", "convert", "--de", "bss", "a.bss", "b.xyz"}, "velorin-cli bases convert: opción desconocida: --de"},
      {{"process", "a.obs", "--instrumento", "GDM"}, "velorin-cli process: opción desconocida: --instrumento"},
      {{"process", "a.obs", "--coordinates", "--all"}, "velorin-cli process: opción desconocida: --all"},
  });
}

// A missing positional argument or option value is a usage error, even when other options are
// present.
TEST(CliUso, UnArgumentoOUnValorQueFaltaSale2) {
  CompruebaUsoIncorrecto({
      {{"dump", "--type", "res"}, "falta el fichero que mostrar"},
      {{"bases", "convert"}, "faltan el fichero de entrada y el de salida"},
      {{"bases", "convert", "--from", "bss", "--to", "xyz"}, "faltan el fichero de entrada y el de salida"},
      {{"bases", "convert", "a.bss", "b.xyz", "--to"}, "falta el valor tras --to"},
      {{"bases", "convert", "--from"}, "falta el valor tras --from"},
      {{"process", "--relative"}, "falta el fichero de observaciones"},
  });
  // Each process option that takes a value, given last with no value, must produce the exact
  // two-line message with the hint to process's help.
  for (const char* opcion :
       {"--instrument", "--bases", "--station-prefix", "--scale", "--on-conflict", "--start-station", "--station"}) {
    SCOPED_TRACE(opcion);
    const Resultado r = Ejecuta({"process", "a.obs", opcion});
    EXPECT_EQ(r.codigo, kUsoIncorrecto);
    EXPECT_EQ(r.errores, std::string("velorin-cli process: falta el valor tras ") + opcion +
                             "\nUse «velorin-cli process --help» para ver las opciones.\n");
  }
}

// What CLI11 itself refuses keeps its own words after the command's name,
// and the hint to the command's help.
TEST(CliUso, LosErroresDeCli11LlevanNuestroPrefijo) {
  // --type given twice is refused by the parser itself, not by the command's own checks; rfind at
  // 0 checks the message starts with the command path.
  const Resultado r = Ejecuta({"dump", "--type", "res", "--type", "bss", "a.res"});
  EXPECT_EQ(r.codigo, kUsoIncorrecto);
  EXPECT_EQ(r.errores.rfind("velorin-cli dump: --type", 0), 0u) << r.errores;
  EXPECT_NE(r.errores.find("\nUse «velorin-cli dump --help» para ver las opciones.\n"), std::string::npos);
  EXPECT_EQ(r.salida, "");
  // A group with no subcommand lists the available ones and points to its help for "órdenes", not
  // "opciones".
  const Resultado grupo = Ejecuta({"bases"});
  EXPECT_EQ(grupo.errores,
            "velorin-cli bases: falta la orden de bases (convert)\n"
            "Use «velorin-cli bases --help» para ver las órdenes.\n");
}

// --station is repeatable and takes one value each time: the field file
// after it stays the field file.
TEST(CliProcesoAngulos, EstacionesRepetidasAntesDelFichero) {
  // The options before the field file each take exactly one value, so the field file is still
  // found; E8 is not in the job and is simply unused.
  velorin::prueba::CarpetaTemporal dir;
  velorin::prueba::EscribeBytes(dir.Fichero("OBRA.obs"), kAngulos);
  velorin::prueba::EscribeBytes(dir.Fichero("b.xyz"), "E1 1000.05 1000 100\r\n");
  const Resultado r = Ejecuta({"process", "--station", "E8=1,2,3", "--station", "E9=1000,1100,100",
                               dir.Fichero("OBRA.obs"), "--bases", dir.Fichero("b.xyz"), "--on-conflict", "bases"});
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(r.salida, "Puntos Procesados = 3\nEstaciones Procesadas = 3\nPuntos Omitidos: 0\n");
}

}  // namespace
}  // namespace velorin::cli

// road convert: CLIP designs to the GDM road set.
namespace velorin::cli {
namespace {

using prueba::EscribeBytes;
using prueba::LeeBytes;

// A two-point CLIP plan: the second point is 70.7107 east and north of the first, 100.000 away
// (70.7107 × √2 ≈ 100.0000), matching its chainage of 100.
const char* const kPlantaClip = "*PLT1\r\nh\r\n0,1000,2000,50,0,0\r\n100,1070.7107,2070.7107,50,0,0\r\n";
// One superelevation line at chainage 100, which the expected output writes as "80=100.000" and
// "44=-2.0".
const char* const kPeraltesClip = "     100.000 B2.0\r\n";

// Each GDM output is named after the output file's stem with "#" and a number, and is reported
// with its record count before the closing line.
TEST(RoadConvert, EscribeCadaFicheroConSuCuentaYAcaba) {
  CarpetaTemporal c;
  EscribeBytes(c.Fichero("eje.pla"), kPlantaClip);
  EscribeBytes(c.Fichero("eje.per"), kPeraltesClip);
  const std::string salida = c.Fichero("eje.gdm");
  const Resultado r = Ejecuta({"road", "convert", "--from", "clip", "--to", "gdm", "--plan", c.Fichero("eje.pla"),
                               "--superelevation", c.Fichero("eje.per"), salida});
  EXPECT_EQ(r.codigo, kExito) << r.errores;
  // With plan and superelevation given, files #1, #6 and #7 are written.
  EXPECT_EQ(r.salida, c.Fichero("eje#1") + "  Nº Regs.: 2\n" + c.Fichero("eje#6") + "  Nº Regs.: 1\n" +
                          c.Fichero("eje#7") + "  Nº Regs.: 1\nConversión Finalizada\n");
  EXPECT_EQ(LeeBytes(c.Fichero("eje#6")), "80=100.000\r\n44=-2.0\r\n");
  EXPECT_EQ(LeeBytes(c.Fichero("eje#1")).substr(0, 6), "80=0\r\n");
}

// With --plan-as-given, the plan goes to the named output file itself and no eje#1 is written.
TEST(RoadConvert, PlantaTalCualVaAlFicheroElegido) {
  CarpetaTemporal c;
  EscribeBytes(c.Fichero("eje.pla"), kPlantaClip);
  const Resultado r = Ejecuta({"road", "convert", "--from", "clip", "--to", "gdm", "--plan", c.Fichero("eje.pla"),
                               "--plan-as-given", c.Fichero("eje.gdm")});
  EXPECT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_TRUE(std::filesystem::exists(c.Fichero("eje.gdm")));
  EXPECT_FALSE(std::filesystem::exists(c.Fichero("eje#1")));
}

// The sections file ends inside a section: the error names the file and the line, and no output is
// written at all, not even the valid plan.
TEST(RoadConvert, UnFalloDiceFicheroYLineaYNoEscribeNada) {
  CarpetaTemporal c;
  EscribeBytes(c.Fichero("eje.pla"), kPlantaClip);
  EscribeBytes(c.Fichero("eje.trv"), "h\r\nh\r\n1000, 3\r\n0, 10, E\r\n");
  const Resultado r = Ejecuta({"road", "convert", "--from", "clip", "--to", "gdm", "--plan", c.Fichero("eje.pla"),
                               "--sections", c.Fichero("eje.trv"), c.Fichero("eje.gdm")});
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_NE(r.errores.find("Error en " + c.Fichero("eje.trv") + ", línea 3: el fichero acaba dentro de la sección"),
            std::string::npos)
      << r.errores;
  EXPECT_EQ(r.salida.find("Conversión Finalizada"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(c.Fichero("eje#1")));
  EXPECT_FALSE(std::filesystem::exists(c.Fichero("eje#3")));
}

TEST(RoadConvert, UnaGeometriaConFallosNoSeEscribeSinForce) {
  CarpetaTemporal c;
  // The second point 5 cm off the straight that starts at the first.
  EscribeBytes(c.Fichero("eje.pla"), "*PLT1\r\nh\r\n0,1000,2000,50,0,0\r\n100,1070.7607,2070.7107,50,0,0\r\n");
  const std::vector<std::string> orden = {
      "road", "convert", "--from", "clip", "--to", "gdm", "--plan", c.Fichero("eje.pla"), c.Fichero("eje.gdm")};
  Resultado r = Ejecuta(orden);
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_NE(r.errores.find("Error en " + c.Fichero("eje.pla") +
                           ", línea 4: el elemento que acaba en el Pk 100.000 no cierra con el punto siguiente"),
            std::string::npos)
      << r.errores;
  EXPECT_FALSE(std::filesystem::exists(c.Fichero("eje#1")));

  // check reports the count of faults and exits 1 without writing anything.
  r = Ejecuta({"road", "check", "--from", "clip", "--plan", c.Fichero("eje.pla")});
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_EQ(r.salida, "Fallos en la geometría: 1\n");

  std::vector<std::string> forzada = orden;
  // --force goes just before the output path, the last argument.
  forzada.insert(forzada.end() - 1, "--force");
  r = Ejecuta(forzada);
  EXPECT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_TRUE(std::filesystem::exists(c.Fichero("eje#1")));
}

TEST(RoadCheck, UnTrazadoSanoNoTieneFallos) {
  CarpetaTemporal c;
  EscribeBytes(c.Fichero("eje.pla"), kPlantaClip);
  const Resultado r = Ejecuta({"road", "check", "--from", "clip", "--plan", c.Fichero("eje.pla")});
  EXPECT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(r.salida, "Geometría correcta\n");
  EXPECT_EQ(r.errores, "");
}

// A plan-as-given output that is the plan itself is refused before anything is written, so the
// source keeps its bytes.
TEST(RoadConvert, OrigenIgualAlDestino) {
  CarpetaTemporal c;
  EscribeBytes(c.Fichero("eje.pla"), kPlantaClip);
  const Resultado r = Ejecuta({"road", "convert", "--from", "clip", "--to", "gdm", "--plan", c.Fichero("eje.pla"),
                               "--plan-as-given", c.Fichero("eje.pla")});
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_NE(r.errores.find("El origen y el destino no pueden coincidir"), std::string::npos) << r.errores;
  EXPECT_EQ(LeeBytes(c.Fichero("eje.pla")), kPlantaClip);
}

// Each pair is an argument list and the reason expected for it, covering options valid only for
// some --from or --to values and missing inputs or outputs.
TEST(RoadConvert, UsoIncorrecto) {
  CompruebaUsoIncorrecto({
      {{"road", "convert", "--from", "clip", "--to", "gdm", "eje.gdm"}, "falta al menos una entrada"},
      {{"road", "convert", "--from", "clip", "--to", "gdm", "--plan", "a.pla", "--alignment", "E1", "eje.gdm"},
       "--alignment no vale con --from clip"},
      {{"road", "convert", "--from", "istram", "--to", "gdm", "--plan", "a.pla", "eje.gdm"}, "origen desconocido"},
      {{"road", "convert", "--from", "clip", "--to", "sdr", "--plan", "a.pla", "eje.gdm"}, "destino desconocido"},
      {{"road", "convert", "--from", "clip", "--to", "acu", "--profile", "a.alz", "obra.dc"},
       "Falta Fichero de Planta"},
      {{"road", "convert", "--from", "clip", "--to", "acu", "--plan", "a.pla", "--road", "CARRETERA", "obra.dc"},
       "--road admite a lo sumo 8 caracteres"},
      {{"road", "convert", "--from", "clip", "--to", "acu", "--plan", "a.pla", "--append", "--overwrite", "obra.dc"},
       "--append y --overwrite no valen juntas"},
      {{"road", "convert", "--from", "clip", "--to", "acu", "--plan", "a.pla", "--interval", "diez", "obra.dc"},
       "--interval no es un número"},
      {{"road", "convert", "--from", "clip", "--to", "gdm", "--plan", "a.pla", "--road", "EJE1", "eje.gdm"},
       "solo valen con --to acu"},
      {{"road", "convert", "--from", "clip", "--to", "acu", "--plan", "a.pla", "--superelevation", "a.per", "o.dc"},
       "no valen con --to acu"},
      {{"road", "convert", "--to", "gdm", "--plan", "a.pla", "eje.gdm"}, "falta --from"},
      {{"road", "convert", "--from", "clip", "--to", "gdm", "--plan", "a.pla"}, "falta el fichero GDM de salida"},
      {{"road", "convert", "--from", "landxml", "--to", "gdm", "--plan", "a.xml", "--sections", "a.trv", "eje.gdm"},
       "--superelevation y --sections no valen con --from landxml"},
      {{"road", "convert", "--from", "landxml", "--to", "gdm", "--plan", "a.xml", "--repeated-stations", "eje.gdm"},
       "--repeated-stations no vale con --from landxml"},
      {{"road", "convert", "--from", "landxml", "--to", "gdm", "--alignment", "E", "eje.gdm"},
       "falta al menos una entrada: --plan o --profile"},
  });
}

// Covers creating a new ACU job, refusing an existing one, appending a road, refusing a road name
// already present, and overwriting the job.
TEST(RoadConvertAcu, TrabajoNuevoYEjesAnadidos) {
  CarpetaTemporal c;
  EscribeBytes(c.Fichero("eje.pla"), kPlantaClip);
  const std::string trabajo = c.Fichero("Obra.Dc");
  const std::vector<std::string> base = {"road", "convert", "--from", "clip",
                                         "--to", "acu",     "--plan", c.Fichero("eje.pla")};
  auto orden = base;
  // "12,5" is accepted with a comma decimal and written as 12.5000000000000.
  orden.insert(orden.end(), {"--interval", "12,5", trabajo});
  Resultado r = Ejecuta(orden);
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  // Three records are written for the new road.
  EXPECT_EQ(r.salida, trabajo + "  Nº Regs.: 3\nConversión Finalizada\n");
  const std::string nuevo = LeeBytes(trabajo);
  // The job name from the file title without ".dc", the road "ROAD".
  EXPECT_EQ(nuevo.substr(0, 99),
            "00EDSC V10-70       0000                211121\r\n10NMObra            122212\r\n"
            "28KI        ROAD    1\r\n");
  EXPECT_NE(nuevo.find("12.5000000000000\r\n31KI"), std::string::npos) << nuevo;

  // An existing job needs --append or --overwrite.
  r = Ejecuta(orden);
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_NE(r.errores.find("El archivo Obra.Dc ya existe."), std::string::npos) << r.errores;
  EXPECT_EQ(LeeBytes(trabajo), nuevo);

  // The same road name again: refused, job unchanged.
  auto anade = base;
  anade.insert(anade.end(), {"--append", trabajo});
  // Appending the default road name "ROAD" again is refused and leaves the job unchanged.
  r = Ejecuta(anade);
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_NE(r.errores.find("La Carretera ya existe en el fichero"), std::string::npos) << r.errores;
  EXPECT_EQ(LeeBytes(trabajo), nuevo);

  anade.insert(anade.end() - 1, {"--road", "EJE2"});
  r = Ejecuta(anade);
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  // Appending keeps every earlier byte as a prefix and adds the new road after it.
  EXPECT_EQ(LeeBytes(trabajo).substr(0, nuevo.size()), nuevo);
  EXPECT_NE(LeeBytes(trabajo).find("28KI        EJE2    1\r\n"), std::string::npos);

  auto sobre = base;
  sobre.insert(sobre.end(), {"--overwrite", "--job", "TRAMO-1", trabajo});
  r = Ejecuta(sobre);
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  // The second line starts at byte 48 (46 characters plus CR LF); its 26 characters are the head,
  // the job name padded to 16, and the tail.
  EXPECT_EQ(LeeBytes(trabajo).substr(48, 26), "10NMTRAMO-1         122212");
  // Overwriting rebuilds the job from scratch, so the appended EJE2 is gone.
  EXPECT_EQ(LeeBytes(trabajo).find("EJE2"), std::string::npos);
}

// With two alignments and none named, the command lists both names and writes nothing; naming one
// writes its plan and profile.
TEST(RoadConvert, LandXmlConVariosEjesPideElNombre) {
  CarpetaTemporal c;
  const std::string xml = c.Fichero("obra.xml");
  EscribeBytes(xml,
               "<LandXML><Alignments>\n"
               "<Alignment name=\"Norte\"><CoordGeom><Line><Start>0 0</Start><End>10 0</End></Line></CoordGeom>"
               "<Profile><ProfAlign><PVI>0 5</PVI><PVI>10 6</PVI></ProfAlign></Profile></Alignment>\n"
               "<Alignment name=\"Sur\"><CoordGeom><Line><Start>0 0</Start><End>0 10</End></Line></CoordGeom>"
               "</Alignment>\n</Alignments></LandXML>\n");
  const std::vector<std::string> orden = {"road", "convert", "--from", "landxml",   "--to",
                                          "gdm",  "--plan",  xml,      "--profile", xml};
  auto sinNombre = orden;
  sinNombre.push_back(c.Fichero("eje.gdm"));
  const Resultado r = Ejecuta(sinNombre);
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_NE(r.errores.find("Error en " + xml + ": el fichero tiene varios ejes; elija uno: «Norte», «Sur»"),
            std::string::npos)
      << r.errores;
  EXPECT_FALSE(std::filesystem::exists(c.Fichero("eje#1")));

  auto conNombre = orden;
  conNombre.insert(conNombre.end(), {"--alignment", "Norte", c.Fichero("eje.gdm")});
  const Resultado bien = Ejecuta(conNombre);
  EXPECT_EQ(bien.codigo, kExito) << bien.errores;
  EXPECT_EQ(bien.salida,
            c.Fichero("eje#1") + "  Nº Regs.: 2\n" + c.Fichero("eje#2") + "  Nº Regs.: 2\nConversión Finalizada\n");
  // The profile's two PVIs become chainage/elevation pairs with four decimals.
  EXPECT_EQ(LeeBytes(c.Fichero("eje#2")), "80=0.0000\r\n39=5.0000\r\n80=10.0000\r\n39=6.0000\r\n");
}

}  // namespace
}  // namespace velorin::cli

namespace velorin::cli {
namespace {

// A job of the kinds the program does not interpret: "TM" heads, a subtype
// digit straight after the head, trailing blanks, LF and CR LF ends mixed,
// an empty line, a lone CR, a cp1252 byte, and a last line without its end.
const std::string kTrabajoVariado =
    "00TMSC V10-70       0   01/02/2023 09:15113111\r\n"
    "10TMPRUEBA          122212\r\n"
    "49TM36378137.00000000298.257222932870   \n"
    "69TMP1              4500.000000000002400.000000000001.50000000000000\xC1RBOL           11\r\n"
    "\r\n"
    "E0NMST1             1.52000000000000\r"
    "D9F1ST1             P1              25.5000000000000\n"
    "87TMnota   ";

// acu dump, with --dc or without, on a job of these bytes.
Resultado VuelcaTrabajo(const std::string& bytes, bool dc) {
  // Each call gets its own folder, so every dump reads a fresh file.
  prueba::CarpetaTemporal dir;
  const std::string ruta = dir.Fichero("OBRA.dc");
  prueba::EscribeBytes(ruta, bytes);
  return dc ? Ejecuta({"acu", "dump", "--dc", ruta}) : Ejecuta({"acu", "dump", ruta});
}

// --dc must copy the file's bytes unchanged: every line end, blanks, bytes above 0x7F, a NUL, and
// the empty file.
TEST(CliAcu, VolcadoDcDevuelveElTrabajoByteAByte) {
  const Resultado r = VuelcaTrabajo(kTrabajoVariado, true);
  EXPECT_EQ(r.codigo, kExito);
  EXPECT_EQ(r.salida, kTrabajoVariado);
  EXPECT_EQ(r.errores, "");

  // Every way a line can end, blank lines and bytes past 0x7F, the file ends
  // in each of them: always the same bytes back.
  for (const std::string& bytes : {std::string(""), std::string("\r\n"), std::string("a\r\r\n\n\rb\r"),
                                   std::string("  \t \x81\x8D\xFF\n"), std::string(1, '\0') + "\r\n\r"}) {
    const Resultado otra = VuelcaTrabajo(bytes, true);
    EXPECT_EQ(otra.codigo, kExito);
    EXPECT_EQ(otra.salida, bytes);
  }
}

// Each record is printed as its line number, its four-character head, then 16-character slices of
// the rest with trailing blanks trimmed, tab-separated. The slices ignore the content, which is
// why "09:15" is split.
TEST(CliAcu, VolcadoDeRegistros) {
  const Resultado r = VuelcaTrabajo(kTrabajoVariado, false);
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  // The cp1252 "Á" comes out in UTF-8; the lone CR ends a line of its own.
  EXPECT_EQ(r.salida,
            "1\t00TM\tSC V10-70\t0   01/02/2023 0\t9:15113111\n"
            "2\t10TM\tPRUEBA\t122212\n"
            "3\t49TM\t36378137.0000000\t0298.25722293287\t0\n"
            "4\t69TM\tP1\t4500.00000000000\t2400.00000000000\t1.50000000000000\tÁRBOL\t11\n"
            "5\t\n"
            "6\tE0NM\tST1\t1.52000000000000\n"
            "7\tD9F1\tST1\tP1\t25.5000000000000\n"
            "8\t87TM\tnota\n");
  EXPECT_EQ(r.errores, "");
}

// A missing path and a folder fail alike with and without --dc, print nothing, and create nothing.
TEST(CliAcu, TrabajoQueNoSePuedeLeerSale1SinSalida) {
  prueba::CarpetaTemporal dir;
  for (const std::string& ruta : {dir.Fichero("NADA.dc"), dir.Ruta()}) {
    for (const Resultado& r : {Ejecuta({"acu", "dump", ruta}), Ejecuta({"acu", "dump", "--dc", ruta})}) {
      EXPECT_EQ(r.codigo, kFallo);
      EXPECT_EQ(r.errores, "No se ha podido abrir el fichero:\n" + ruta + "\n");
      EXPECT_EQ(r.salida, "");
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir.Fichero("NADA.dc")));
}

// The cases cover a missing subcommand, a missing job (with --dc as well), an extra argument and
// an unknown option.
TEST(CliAcu, UsoIncorrecto) {
  CompruebaUsoIncorrecto({
      {{"acu"}, "falta la orden de acu"},
      {{"acu", "dump"}, "falta el trabajo que mostrar"},
      {{"acu", "dump", "--dc"}, "falta el trabajo que mostrar"},
      {{"acu", "dump", "a.dc", "b.dc"}, "sobra el argumento: b.dc"},
      {{"acu", "dump", "--csv", "a.dc"}, "opción desconocida: --csv"},
  });
}

}  // namespace
}  // namespace velorin::cli

namespace velorin::cli {
namespace {

// Writes the average fixture with a declared count of 4.
void EscribeObraParaMedias(const std::string& ruta) { prueba::EscribeResultados(ruta, prueba::kObraParaMedias, 4); }

// Each selection must print the mean X Y Z at three decimals and leave the results file byte for
// byte as it was.
TEST(CliMedia, LasTresMediasComoLasMuestraElDialogo) {
  CarpetaTemporal dir;
  const std::string ruta = dir.Fichero("OBRA.res");
  EscribeObraParaMedias(ruta);
  const std::string antes = prueba::LeeBytes(ruta);
  struct Caso {
    std::vector<std::string> opciones;
    const char* salida;
  };
  const Caso casos[] = {
      // (1000 + 1000.5 + 999.75 + 1000.75) / 4, the station included; Z 100.0625.
      {{"--all"}, "1000.250 2000.125 100.062\n"},
      {{"--code", ""}, "999.875 2000.000 100.000\n"},  // the blank codes
      {{"--code", "ÁRBOL"}, "1000.500 2000.250 100.250\n"},
      {{"--code", " PINO "}, "1000.750 2000.250 100.000\n"},
      {{"--points", "12"}, "1000.625 2000.250 100.125\n"},  // every record of 12
      {{"--points", "12,12"}, "1000.625 2000.250 100.125\n"},
      {{"--points", "13, 0"}, "999.875 2000.000 100.000\n"},
  };
  for (const Caso& c : casos) {
    std::vector<std::string> args = {"average", ruta};
    args.insert(args.end(), c.opciones.begin(), c.opciones.end());
    SCOPED_TRACE(testing::PrintToString(args));
    const Resultado r = Ejecuta(args);
    EXPECT_EQ(r.codigo, kExito) << r.errores;
    EXPECT_EQ(r.salida, c.salida);
    EXPECT_EQ(r.errores, "");
  }
  EXPECT_EQ(prueba::LeeBytes(ruta), antes);
}

// Each case must exit 1 with the dialog's message, print nothing on standard output, and never
// create the missing file.
TEST(CliMedia, LosAvisosDelDialogoSalen1) {
  CarpetaTemporal dir;
  const std::string ruta = dir.Fichero("OBRA.res");
  EscribeObraParaMedias(ruta);
  const std::string vacia = dir.Fichero("VACIA.res");
  // A results file with a header of count 0 and no records.
  FicheroResultados::Crea(vacia).EscribeCabecera(0, true);
  const std::string falta = dir.Fichero("NADA.res");
  struct Caso {
    std::vector<std::string> args;
    std::string errores;
  };
  const Caso casos[] = {
      {{"average", ruta, "--code", "pino"}, "No hay puntos con este código\n"},
      {{"average", ruta, "--code", "14"}, "No hay puntos con este código\n"},
      {{"average", ruta, "--points", "12,99,98"}, "No existe el punto 99\n"},
      {{"average", ruta, "--points", "14"}, "No existe el punto 14\n"},  // beyond the count
      {{"average", vacia, "--all"}, "No hay puntos Definidos\n"},
      {{"average", vacia, "--points", "99"}, "No hay puntos Definidos\n"},
      {{"average", falta, "--all"}, "No se ha podido abrir el fichero:\n" + falta + "\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::PrintToString(c.args));
    const Resultado r = Ejecuta(c.args);
    EXPECT_EQ(r.codigo, kFallo);
    EXPECT_EQ(r.errores, c.errores);
    EXPECT_EQ(r.salida, "");
  }
  EXPECT_FALSE(std::filesystem::exists(falta));
}

// Exactly one selection among --all, --code and --points is allowed, and --points needs non-empty
// names.
TEST(CliMedia, UnaSolaEleccion) {
  CompruebaUsoIncorrecto({
      {{"average", "OBRA.res"}, "falta qué puntos promediar"},
      {{"average", "OBRA.res", "--all", "--code", "A"}, "no valen juntas"},
      {{"average", "OBRA.res", "--code", "A", "--points", "1"}, "no valen juntas"},
      {{"average", "--all"}, "falta el fichero de resultados"},
      {{"average", "OBRA.res", "--points", "12,,13"}, "--points necesita nombres de punto"},
      {{"average", "OBRA.res", "--points", ""}, "--points necesita nombres de punto"},
  });
}

// A processed job of angles: station 1 and the points 12, 13, 14 observed
// from it, base 1 and base 12, and two lines drawn 12-13 and 13-14.
class CliEdit : public ::testing::Test {
 protected:
  // Each test starts from an angles job (TipoDatos 0); CreaObra(1) rebuilds it as a coordinates
  // job.
  void SetUp() override { CreaObra(0); }

  void CreaObra(std::int16_t tipoDatos) {
    FicheroResultados f = FicheroResultados::Crea(res_);
    int n = 0;
    // " 0" is the station's own record; X goes 1000, 1001, 1002, 1003 down the records, so point
    // 12 lies at X 1001.
    for (const char* punto : {" 0", "12", "13", "14"}) {
      RegRes r;
      r.Estacion = "1";
      r.Punto = punto;
      r.AngV = Fijo4(100.0);
      r.DistRedu = Fijo4(20.0);
      r.AlturaI = Fijo4(1.5);
      r.AlturaP = Fijo4(1.3);
      r.X = Fijo4(1000.0 + n);
      r.Y = Fijo4(2000.0);
      r.Z = Fijo4(100.2);
      r.Codigo = "VIEJO";
      f.Escribe(++n, r);
    }
    // The count and data kind go into record 1 after the records exist.
    RegRes primero = f.Lee(1);
    primero.NumRegistros = 4;
    primero.TipoDatos = tipoDatos;
    f.Escribe(1, primero);

    FicheroBases b = FicheroBases::Crea(bss_);
    RegBase base;
    base.Nombre = "1";
    // Only Z is set on the bases; station 1's Z of 100 is the value target-height uses.
    base.Z = Fijo4(100.0);
    b.Escribe(1, base);
    base.Nombre = "12";
    b.Escribe(2, base);
    b.EscribeNumBases(2);

    FicheroLineas l = FicheroLineas::Crea(lin_);
    RegLinea linea;
    linea.PuntoA = "12";
    linea.PuntoB = "13";
    l.Escribe(1, linea);
    linea.PuntoA = "13";
    linea.PuntoB = "14";
    l.Escribe(2, linea);
    l.EscribeNumLineas(2);
  }

  // A snapshot of all three files; a missing one reads as "(no existe)", so a file appearing or
  // vanishing also shows as a change.
  std::vector<std::string> Ficheros() const {
    std::vector<std::string> bytes;
    for (const std::string& ruta : {res_, bss_, lin_}) {
      bytes.push_back(std::filesystem::exists(ruta) ? prueba::LeeBytes(ruta) : "(no existe)");
    }
    return bytes;
  }

  RegRes Registro(int n) const { return FicheroResultados::AbreLectura(res_).Lee(n); }

  // Runs a command that must succeed silently.
  void Correcto(std::vector<std::string> args) {
    // Puts the results path after "edit" and its command, e.g. {"edit", "code", "13", ...} becomes
    // {"edit", "code", res_, "13", ...}.
    args.insert(args.begin() + 2, res_);
    const Resultado r = Ejecuta(args);
    EXPECT_EQ(r.codigo, kExito) << r.errores;
    EXPECT_EQ(r.errores, "");
    EXPECT_EQ(r.salida, "");
  }

  prueba::CarpetaTemporal dir_;
  std::string res_ = dir_.Fichero("OBRA.v2.res");  // its files are OBRA.bss and OBRA.lin
  std::string bss_ = dir_.Fichero("OBRA.bss");
  std::string lin_ = dir_.Fichero("OBRA.lin");
};

TEST_F(CliEdit, CodigoRenumeracionYCoordenadas) {
  Correcto({"edit", "code", "13", "\xC3\x81RBOL"});  // UTF-8 on the command line, cp1252 in the file
  // The code is padded with blanks to 10 characters.
  EXPECT_EQ(Registro(3).Codigo, "\xC1RBOL     ");
  // Comma decimals and a sign without an integer part are accepted: "-,5" gives -0.5.
  Correcto({"edit", "coordinates", "13", "-1234,5", "-.25", "-,5"});
  EXPECT_EQ(Registro(3).X, Fijo4(-1234.5));
  EXPECT_EQ(Registro(3).Y, Fijo4(-0.25));
  EXPECT_EQ(Registro(3).Z, Fijo4(-0.5));
  // Renumbering 12 to 14 from "0050" gives 0050, 51 and 52: only the first name keeps its leading
  // zeros, and the station record is untouched.
  Correcto({"edit", "renumber", "12", "14", "0050"});
  EXPECT_EQ(Registro(1).Punto, " 0   ");
  EXPECT_EQ(Registro(2).Punto, "0050 ");
  EXPECT_EQ(Registro(4).Punto, "52   ");
  // Point 51 is the former 13 in record 3; an empty code blanks the field.
  Correcto({"edit", "code", "51", ""});
  EXPECT_EQ(Registro(3).Codigo, "          ");
}

// Deleting 13 moves 14 into record 3 and drops the count to 3. The file keeps its size, and both
// lines that touch 13 are removed.
TEST_F(CliEdit, EliminarQuitaRegistroYLineas) {
  const std::size_t largo = prueba::LeeBytes(res_).size();
  Correcto({"edit", "delete", "13", "13"});
  EXPECT_EQ(Registro(3).Punto, "14   ");
  EXPECT_EQ(Registro(1).NumRegistros, 3);
  EXPECT_EQ(prueba::LeeBytes(res_).size(), largo);
  EXPECT_EQ(FicheroLineas::AbreLectura(lin_).LeeNumLineas(), 0);
}

TEST_F(CliEdit, AlturaDeMiraYPasarAEstacion) {
  // target-height takes a comma decimal and recomputes Z from the station base.
  Correcto({"edit", "target-height", "14", "1,8"});
  EXPECT_EQ(Registro(4).AlturaP, Fijo4(1.8));
  EXPECT_EQ(Registro(4).Z, Fijo4(99.7));  // 100 + 0 + 1.5 - 1.8
  // With no --name the new base takes the point's name; its instrument height is the point's
  // target height of 1.3.
  Correcto({"edit", "to-station", "13"});
  Correcto({"edit", "to-station", "12", "--name", "E12"});
  const FicheroBases b = FicheroBases::AbreLectura(bss_);
  EXPECT_EQ(b.LeeNumBases(), 4);
  EXPECT_EQ(b.Lee(3).Nombre, "13   ");
  EXPECT_EQ(b.Lee(3).AlturaInst, Fijo4(1.3));
  EXPECT_EQ(b.Lee(4).Nombre, "E12  ");
  // E12 takes point 12's X of 1001.
  EXPECT_EQ(b.Lee(4).X, Fijo4(1001.0));
}

TEST_F(CliEdit, RechazosSalen1YDejanLosFicherosIgualesAlByte) {
  struct Caso {
    std::vector<std::string> args;
    const char* mensaje;
  } casos[] = {
      {{"code", "27", "X"}, "El Punto  27 no existe"},
      {{"code", "0", "X"}, "Datos Incorrectos"},
      {{"renumber", "12", "14", "99998"}, "Datos Incorrectos"},
      {{"renumber", "14", "12", "5"}, "El punto inicial está después del punto final"},
      {{"delete", "14", "12"}, "El punto inicial está después del punto final"},
      {{"delete", "12", "9"}, "El Punto  9 no existe"},
      {{"coordinates", "13", "1", "", "3"}, "Faltan Datos"},
      {{"coordinates", "99", "1", "2", "3"}, "El Punto  99 no existe"},
      {{"coordinates", "0", "1", "2", "3"}, "El Punto  0 no existe"},  // a station is not in the list
      {{"target-height", "14", " "}, "Faltan Datos"},
      {{"to-station", "12"}, "Ya existe la estación 12 con este nombre!!!"},
      {{"to-station", "12", "--name", "1"}, "Ya existe la estación 1con este nombre!!!"},
      {{"to-station", "12", "--name", ""}, "Falta Nombre de Estación"},
  };
  const std::vector<std::string> antes = Ficheros();
  for (Caso& c : casos) {
    // Rewrites {cmd, args...} into {"edit", cmd, res_, args...}: e.g. {"code","27","X"} becomes
    // {"edit","code","code","27","X"}, then the duplicate is erased and res_ inserted at index 2.
    c.args.insert(c.args.begin(), {"edit", c.args.front()});
    c.args.erase(c.args.begin() + 2);
    c.args.insert(c.args.begin() + 2, res_);
    // The trace shows the command and the point, the argument after the path.
    SCOPED_TRACE(c.args[1] + " " + c.args[3]);
    const Resultado r = Ejecuta(c.args);
    EXPECT_EQ(r.codigo, kFallo);
    EXPECT_EQ(r.errores, std::string(c.mensaje) + "\n");
    EXPECT_EQ(r.salida, "");
    // Every refusal must leave the three files byte for byte as they were.
    EXPECT_EQ(Ficheros(), antes);
  }
}

// In a coordinates job target-height is refused and the files stay as they were.
TEST_F(CliEdit, AlturaDeMiraEnUnTrabajoDeCoordenadas) {
  CreaObra(1);
  const std::vector<std::string> antes = Ficheros();
  const Resultado r = Ejecuta({"edit", "target-height", res_, "14", "1.8"});
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_EQ(r.errores, "Función no disponible en un trabajo de coordenadas\n");
  EXPECT_EQ(Ficheros(), antes);
}

// With no bases or lines files: target-height cannot find the station and creates no bases file,
// delete creates no lines file, and to-station creates the bases file with one base.
TEST_F(CliEdit, SinFicheroDeBasesNiDeLineas) {
  std::filesystem::remove(bss_);
  std::filesystem::remove(lin_);
  // The station is not found: nothing changes and no bases file appears.
  const Resultado altura = Ejecuta({"edit", "target-height", res_, "14", "1.8"});
  EXPECT_EQ(altura.codigo, kFallo);
  EXPECT_EQ(altura.errores, "Datos Incorrectos\n");
  EXPECT_FALSE(std::filesystem::exists(bss_));
  Correcto({"edit", "delete", "12", "12"});
  EXPECT_FALSE(std::filesystem::exists(lin_));
  // A new station makes the bases file.
  Correcto({"edit", "to-station", "13"});
  const FicheroBases b = FicheroBases::AbreLectura(bss_);
  EXPECT_EQ(b.LeeNumBases(), 1);
  EXPECT_EQ(b.Lee(1).Nombre, "13   ");
}

// A missing results file fails with its path and creates neither it nor its bases file; usage
// errors leave the job's files unchanged.
TEST_F(CliEdit, ResultadosQueNoSePuedenLeerYUsoIncorrecto) {
  const std::string nada = dir_.Fichero("NADA.res");
  const Resultado r = Ejecuta({"edit", "code", nada, "12", "X"});
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_EQ(r.errores, "No se ha podido abrir el fichero:\n" + nada + "\n");
  EXPECT_FALSE(std::filesystem::exists(nada));
  EXPECT_FALSE(std::filesystem::exists(dir_.Fichero("NADA.bss")));

  const std::vector<std::string> antes = Ficheros();
  CompruebaUsoIncorrecto({
      {{"edit"}, "falta la orden"},
      {{"edit", "code", res_, "12"}, "faltan argumentos: RESULTADOS PUNTO CODIGO"},
      {{"edit", "coordinates", res_, "12", "1", "2"}, "faltan argumentos: RESULTADOS PUNTO X Y Z"},
      {{"edit", "delete", res_, "12", "13", "14"}, "sobra el argumento: 14"},
      {{"edit", "renumber", res_, "12", "13", "1", "--name", "A"}, "opción desconocida: --name"},
  });
  EXPECT_EQ(Ficheros(), antes);
}

}  // namespace
}  // namespace velorin::cli
