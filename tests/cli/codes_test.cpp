// velorin-cli detect, codes show, codes apply and process --codes.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "carpeta_temporal.h"
#include "cli/cli.h"
#include "cli/ejecuta_cli.h"
#include "core/processing/resultados.h"
#include "resultados_prueba.h"

namespace velorin::cli {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribeBytes;
using prueba::LeeBytes;

// Each case writes one field file, runs detect and expects success with nothing on stderr. The
// format key ("gdm", "m3", "magellan") comes alone on the first line of stdout, followed by the
// description lines.
TEST(CliDetect, ClaveEnLaPrimeraLineaYLoQueLaMuestra) {
  CarpetaTemporal dir;
  struct Caso {
    const char* bytes;
    const char* salida;
  };
  // The M3 case also expects a "No se sigue" line. It names a header line that is recognised but
  // not followed: here the DDDMMSS angle units, with the angles still read in gon.
  const Caso casos[] = {
      {"5=P1\r\n37=89.135\r\n38=992.819\r\n",
       "gdm\nFormato: fichero de etiquetas GDM (Geodimeter, Trimble 3600/5600)\nDatos: coordenadas\n"
       "Leer con: velorin-cli process --instrument geodimeter --coordinates\n"
       "Indicios: líneas de etiqueta «N=» (líneas 1, 2, 3)\n"},
      {"CO,Angle Units: DDDMMSS\r\nCO,TI  KN STAT\r\nSS,3,1.5,12.3,100,99,,AR\r\n",
       "m3\nFormato: fichero de Trimble M3\nDatos: ángulos y distancias\n"
       "Leer con: velorin-cli process --instrument trimble-m3\n"
       "Indicios: registros con coma y líneas «CO,TI  », «CO,Pt:» o «CO,Instrument: M3» (línea 2)\n"
       "No se sigue: línea 1: «CO,Angle Units: DDDMMSS»: los ángulos se leen en gon\n"},
      {"007,4500.123,300.456,12.3,a,b,c,d,\"POSTE\"\r\n",
       "magellan\nFormato: fichero Ascii MAGELLAN\nDatos: coordenadas\n"
       "Leer con: velorin-cli import --format magellan\n"
       "Indicios: nueve o más campos separados por comas con números en los campos 2 a 4 (línea 1)\n"},
  };
  for (const Caso& c : casos) {
    // One file name is reused for every case, so each detect run sees only that case's bytes.
    EscribeBytes(dir.Fichero("campo.txt"), c.bytes);
    const Resultado r = Ejecuta({"detect", dir.Fichero("campo.txt")});
    // Streaming the errors into the assertion shows the program's own message when the exit code
    // is wrong.
    EXPECT_EQ(r.codigo, kExito) << r.errores;
    EXPECT_EQ(r.salida, c.salida);
    EXPECT_EQ(r.errores, "");
  }
}

// Twelve lines of the form "i 1 2 3" all count as clues. The clue line names only the first ten
// and counts the rest: 12 − 10 = 2 gives "y 2 más".
TEST(CliDetect, LasLineasDeIndicioDicenCuantasMasHay) {
  CarpetaTemporal dir;
  std::string bytes;
  for (int i = 1; i <= 12; ++i) {
    bytes += std::to_string(i) + " 1 2 3\r\n";
  }
  EscribeBytes(dir.Fichero("p.asc"), bytes);
  const Resultado r = Ejecuta({"detect", dir.Fichero("p.asc")});
  // find instead of equality, so only the clue line is checked and the format lines above it may
  // change.
  EXPECT_NE(r.salida.find("(líneas 1, 2, 3, 4, 5, 6, 7, 8, 9, 10 y 2 más)\n"), std::string::npos) << r.salida;
}

// Unreadable content gives kFallo, empty stdout and exactly one message naming the path. For a
// missing file the test only asks that its path appear somewhere in the errors.
TEST(CliDetect, UnFormatoDesconocidoOUnFicheroQueFaltaFallan) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("nota.txt"), "Hola\r\n");
  const Resultado r = Ejecuta({"detect", dir.Fichero("nota.txt")});
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_EQ(r.salida, "");
  EXPECT_EQ(r.errores, "No se reconoce el formato de " + dir.Fichero("nota.txt") + "\n");
  const Resultado falta = Ejecuta({"detect", dir.Fichero("falta.txt")});
  EXPECT_EQ(falta.codigo, kFallo);
  EXPECT_NE(falta.errores.find(dir.Fichero("falta.txt")), std::string::npos);
}

// The library is read as code/label line pairs. The expected output has fixed-width columns with
// spaces removed from both ("1 2" → "12", "MURO ALTO" → "MUROALTO"). The unpaired last line, byte
// 0xC1 then "R", is shown as "ÁR" in both columns.
TEST(CliCodes, ShowEscribeLasLineasDeLaListaImportada) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("lib.cod"), "1 2\r\nMURO ALTO\r\n\xC1R\r\n");
  const Resultado r = Ejecuta({"codes", "show", dir.Fichero("lib.cod")});
  EXPECT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(r.salida,
            "    12                         MUROALTO       \n"
            "    ÁR                         ÁR             \n");  // odd last line: its code is its label
}

// Five result records, the first a station " 0" with an empty code. Record 5 lies past the count
// given as the last argument, so apply must leave it alone.
class CliCodesApply : public ::testing::Test {
 protected:
  void SetUp() override {
    prueba::EscribeResultados(
        res_,
        {{" 0", "", 1, 2, 3}, {"1", "12", 1, 2, 3}, {"2", "012", 1, 2, 3}, {"3", "13", 1, 2, 3}, {"4", "12", 1, 2, 3}},
        4);
    // The library maps code 12 to FAROLA-ALUMBRADO and 13 to MURO.
    EscribeBytes(cod_, "12\r\nFAROLA-ALUMBRADO\r\n13\r\nMURO\r\n");
  }
  // The results file is reopened on each call, so every read sees what apply wrote to disk.
  std::string Codigo(int n) const { return FicheroResultados::AbreLectura(res_).Lee(n).Codigo; }

  // dir_ must stay declared before res_ and cod_: members are initialised in declaration order,
  // and both paths call dir_.Fichero.
  CarpetaTemporal dir_;
  std::string res_ = dir_.Fichero("OBRA.res");
  std::string cod_ = dir_.Fichero("lib.cod");
};

// Codes read back padded to ten characters. Record 1's empty code gives ten spaces. "12" gets its
// label cut to ten. "13" becomes "MURO" padded.
TEST_F(CliCodesApply, CambiaLosCodigosContadosQueEstanEnLaLibreria) {
  const Resultado r = Ejecuta({"codes", "apply", cod_, res_});
  EXPECT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(r.salida, "Etiquetas Actualizadas\n");
  EXPECT_EQ(Codigo(1), "          ");
  EXPECT_EQ(Codigo(2), "FAROLA-ALU");  // the label cut to 10
  // "012" is not matched to "12": the lookup compares the code text, not its numeric value.
  EXPECT_EQ(Codigo(3), "012       ");  // not in the library
  EXPECT_EQ(Codigo(4), "MURO      ");
  EXPECT_EQ(Codigo(5), "12        ");  // beyond the count of record 1
}

TEST_F(CliCodesApply, SinLibreriaOSinResultadosNoCambiaNada) {
  // Byte snapshot taken before the two failing runs and compared after them.
  const std::string antes = LeeBytes(res_);
  const Resultado sinLibreria = Ejecuta({"codes", "apply", dir_.Fichero("falta.cod"), res_});
  EXPECT_EQ(sinLibreria.codigo, kFallo);
  EXPECT_NE(sinLibreria.errores.find("falta.cod"), std::string::npos);
  const Resultado sinResultados = Ejecuta({"codes", "apply", cod_, dir_.Fichero("falta.res")});
  EXPECT_EQ(sinResultados.codigo, kFallo);
  EXPECT_EQ(LeeBytes(res_), antes);
  // Missing positional arguments exit with kUsoIncorrecto and empty stdout, not kFallo.
  CompruebaUsoIncorrecto({{{"codes", "apply", cod_}, "falta el fichero de resultados"},
                          {{"codes", "show"}, "falta la librería de códigos"}});
}

// Two points coded 12 and 7 are processed with --codes. The library is applied to the new results,
// so point 1 gets ARQUETA and 7, absent from the library, stays as it is.
TEST(CliProcesoCodigos, LaLibreriaSeAplicaAlFinalDelProceso) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("OBRA.obs"),
               "50=X\r\n5=1\r\n4=12\r\n38=1\r\n37=2\r\n39=3\r\n5=2\r\n4=7\r\n38=1\r\n37=2\r\n39=3\r\n");
  EscribeBytes(dir.Fichero("lib.cod"), "12\r\nARQUETA\r\n");
  const Resultado r = Ejecuta({"process", dir.Fichero("OBRA.obs"), "--coordinates", "--codes", dir.Fichero("lib.cod")});
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  const FicheroResultados res = FicheroResultados::AbreLectura(dir.Fichero("OBRA.res"));
  EXPECT_EQ(res.Lee(1).Codigo, "ARQUETA   ");
  EXPECT_EQ(res.Lee(2).Codigo, "7         ");

  // A missing library fails the whole run. Record 1 still reads ARQUETA rather than the "12" a
  // fresh process run would write, so the results from the earlier run are left untouched.
  const Resultado falta =
      Ejecuta({"process", dir.Fichero("OBRA.obs"), "--coordinates", "--codes", dir.Fichero("falta.cod")});
  EXPECT_EQ(falta.codigo, kFallo);
  EXPECT_NE(falta.errores.find("falta.cod"), std::string::npos);
  EXPECT_EQ(FicheroResultados::AbreLectura(dir.Fichero("OBRA.res")).Lee(1).Codigo, "ARQUETA   ");
}

}  // namespace
}  // namespace velorin::cli
