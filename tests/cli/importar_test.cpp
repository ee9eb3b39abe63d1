// import: the "Importar..." items from the command line, the same files as
// the window writes, the questions answered by options.

#include <gtest/gtest.h>

#include <filesystem>

#include "carpeta_temporal.h"
#include "cli/cli.h"
#include "core/processing/importaciones/importacion.h"
#include "core/processing/preguntas_importacion_guionadas.h"
#include "core/shell/texto.h"
#include "crlf.h"
#include "ejecuta_cli.h"

namespace velorin::cli {
namespace {

using prueba::CarpetaTemporal;
using prueba::Crlf;
using prueba::EscribeBytes;
using prueba::LeeBytes;
namespace fs = std::filesystem;

// Counts the entries directly inside the folder. Tests use it to show that a refused import wrote
// nothing beside its input.
std::size_t Ficheros(const CarpetaTemporal& dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir.Ruta()), fs::directory_iterator()));
}

// An ACU record: head and 16-character fields, then the status character.
std::string Acu(const char* cabeza, std::initializer_list<const char*> campos, char estado = '1') {
  std::string l = cabeza;
  for (const char* c : campos) {
    std::string campo = c;
    campo.resize(16, ' ');
    l += campo;
  }
  // Pads the record to 100 characters, so the status character always ends up at index 100. For
  // example, "E0NM" plus two fields is 36 characters, padded with 64 spaces.
  l.resize(100, ' ');
  return l + estado;
}

TEST(CliImportar, ReconoceElFormatoYEscribeLoQueLaVentana) {
  CarpetaTemporal dir;
  // Three point lines in different layouts: spaces, a seven-character name, and commas. The format
  // is not named on the command line, so import has to recognise it.
  const std::string lista = Crlf({"1 1000.5 2000.25 100 A", "ABCDEFG 1 2 3", "2,1001,2001,101"});
  EscribeBytes(dir.Fichero("CAMPO.asc"), lista);
  EscribeBytes(dir.Fichero("lib.cod"), Crlf({"A", "ARBOL"}));
  // With --codes, the library's A/ARBOL pair makes code A be stored as ARBOL, which the last check
  // of this test reads back.
  const Resultado r = Ejecuta({"import", dir.Fichero("CAMPO.asc"), "--codes", dir.Fichero("lib.cod")});
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  // The seven-character name ABCDEFG is the one name cut to five characters.
  EXPECT_EQ(r.salida, "Proceso Finalizado\nNºPuntos:  3\nNombres recortados a 5 caracteres: 1\n");
  EXPECT_EQ(r.errores, "");
  const std::string res = LeeBytes(dir.Fichero("CAMPO.res"));
  const std::string bss = LeeBytes(dir.Fichero("CAMPO.bss"));
  // A .lin file is written as well, empty for this input.
  EXPECT_EQ(LeeBytes(dir.Fichero("CAMPO.lin")), "");

  // The same import through the core, as the window makes it.
  CarpetaTemporal otra;
  // The same input in a second folder, so the window's path through the core and the command line
  // can be compared byte for byte.
  EscribeBytes(otra.Fichero("CAMPO.asc"), lista);
  Trabajo t;
  t.Codigos.Anade("A", "ARBOL");
  // One scripted object answers both kinds of question that Importar takes.
  prueba::PreguntasImportacionGuionadas p;
  ASSERT_EQ(Importar(t, *FormatoImportacionDeClave("nxyzc"), otra.Fichero("CAMPO.asc"), p, p).fin,
            ResultadoProceso::Fin::kCompleto);
  // The job's files are closed before they are read back.
  t.CierraFicheros();
  EXPECT_EQ(LeeBytes(otra.Fichero("CAMPO.res")), res);
  EXPECT_EQ(LeeBytes(otra.Fichero("CAMPO.bss")), bss);
  EXPECT_EQ(Recorta(FicheroResultados::Abre(dir.Fichero("CAMPO.res")).Lee(1).Codigo), "ARBOL");
}

TEST(CliImportar, FicheroDeCampoOIrreconocible) {
  CarpetaTemporal dir;
  // A field observations file: import refuses it and points the user to the process command
  // instead.
  EscribeBytes(dir.Fichero("campo.obs"), Crlf({"50=OBRA", "2=E1", "5=1"}));
  const Resultado campo = Ejecuta({"import", dir.Fichero("campo.obs")});
  EXPECT_EQ(campo.codigo, kFallo);
  EXPECT_NE(campo.errores.find("use velorin-cli process"), std::string::npos) << campo.errores;
  EscribeBytes(dir.Fichero("raro.txt"), "nada que ver\r\n");
  const Resultado raro = Ejecuta({"import", dir.Fichero("raro.txt")});
  EXPECT_EQ(raro.codigo, kFallo);
  EXPECT_NE(raro.errores.find("No se reconoce el formato de " + dir.Fichero("raro.txt")), std::string::npos);
  // Only the two input files remain, so neither refusal created anything.
  EXPECT_EQ(Ficheros(dir), 2u);
}

TEST(CliImportar, UsoIncorrecto) {
  CarpetaTemporal dir;
  const std::string f = dir.Fichero("a.asc");
  EscribeBytes(f, "1 2 3 4\r\n");
  // Each entry pairs the arguments with a fragment of the expected message. For example, --scale 2
  // falls outside the 0.5 to 1.5 range that the message states.
  CompruebaUsoIncorrecto({
      {{"import", "--format", "multi", f}, "No hay formato definido"},
      {{"import", "--format", "multi", f, "--columns", "point,xx"}, "--columns no admite la columna «xx»"},
      {{"import", "--format", "nxyzc", f, "--columns", "point,x"}, "--columns solo vale para el formato multi"},
      {{"import", "--format", "gdm", f}, "--format no admite «gdm»"},
      {{"import", "--format", "acu", f, "--scale", "2"}, "El Factor de escala debe encontrarse entre 0.5 y 1.5"},
      {{"import", "--format", "acu", f, "--scale", "1", "--job-scale"}, "--scale y --job-scale no van juntas"},
      {{"import", "--format", "acu", f, "--classes", "normal,todas"}, "--classes no admite la clase «todas»"},
      {{"import", "--format", "acu", f, "--station", "E1=1,2"}, "--station espera NOMBRE=X,Y,Z"},
      {{"import", "--format", "advantage", f, "--reference-station", "1,2"}, "--reference-station espera X,Y,Z"},
      {{"import", "--format", "nxyzc", f, "--reference-station", "1,2,3"}, "solo vale para el formato advantage"},
  });
  // Only a.asc is present, so no refused command wrote a file.
  EXPECT_EQ(Ficheros(dir), 1u);
}

TEST(CliImportar, AcuConSusOpciones) {
  CarpetaTemporal dir;
  // The scale-factor record: its text padded to 101 characters, followed by the factor 0.999. This
  // is the value that --job-scale applies.
  std::string factor = "64KI>";
  factor.resize(101, ' ');
  factor += "0.9990000000000";
  const std::string trabajo =
      Crlf({"00NMSC V10-70       0000                211121", factor, Acu("E0NM", {"E9", "0"}),
            Acu("D9F1", {"E9", "1", "100", "100", "100"}), Acu("D9F1", {"E9", "2", "100", "100", "100"}, ':')});
  const std::string f = dir.Fichero("JOB.dc");
  EscribeBytes(f, trabajo);

  // Station E9 has no coordinates in the file. Without --station the import stops, and the message
  // names the option to use.
  const Resultado sinEstacion = Ejecuta({"import", f});
  EXPECT_EQ(sinEstacion.codigo, kFallo);
  EXPECT_NE(
      sinEstacion.errores.find("Estación E9 no existente\n\nPor farvor, inserte Coordenadas\nUse --station E9=X,Y,Z."),
      std::string::npos)
      << sinEstacion.errores;
  // The failed run left only JOB.dc in the folder.
  EXPECT_EQ(Ficheros(dir), 1u);

  const struct {
    std::vector<std::string> opciones;
    int registros;
    double x;  // of point 1
  } casos[] = {
      {{}, 1, 1100},
      {{"--job-scale"}, 1, 1099.9},
      {{"--scale", "1,5"}, 1, 1150},
      {{"--classes", "normal,deleted"}, 2, 1100},
  };
  for (const auto& c : casos) {
    // Each case rewrites JOB.res. The expected X values are the station's 1000 plus an offset of
    // 100 that is scaled: factor 1 gives 1100, 0.999 gives 1099.9, and 1,5 (a decimal comma) gives
    // 1150.
    std::vector<std::string> args = {"import", f, "--station", "E9=1000,2000,100"};
    args.insert(args.end(), c.opciones.begin(), c.opciones.end());
    // The trace shows the last argument: the case's last option, or the station value when the
    // case adds none.
    SCOPED_TRACE(args.back());
    const Resultado r = Ejecuta(args);
    ASSERT_EQ(r.codigo, kExito) << r.errores;
    const FicheroResultados res = FicheroResultados::Abre(dir.Fichero("JOB.res"));
    EXPECT_EQ(res.LeeCabecera().NumRegistros, c.registros);
    EXPECT_EQ(res.Lee(1).X, Fijo4(c.x));
  }
}

TEST(CliImportar, AdvantageConSuEstacionDeReferencia) {
  CarpetaTemporal dir;
  // Distance at column 8, the angles at 18 and 28.
  const std::string l = "$LA1KA 10.000    90        90";
  EscribeBytes(dir.Fichero("adv.asc"), Crlf({l.c_str()}));
  const Resultado r =
      Ejecuta({"import", "--format", "advantage", dir.Fichero("adv.asc"), "--reference-station", "0,0,0"});
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  const RegRes p = FicheroResultados::Abre(dir.Fichero("adv.res")).Lee(1);
  EXPECT_EQ(p.X, Fijo4(10));
  EXPECT_EQ(p.Y, Fijo4(0));
  EXPECT_EQ(p.AngH, Fijo4(100));
}

}  // namespace
}  // namespace velorin::cli
