// labels, gdm, dini, sdr and gps: the converters of "Utilidades" on the
// command line, with the windows' checks and messages.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "carpeta_temporal.h"
#include "cli/cli.h"
#include "crlf.h"
#include "ejecuta_cli.h"

namespace velorin::cli {
namespace {

using prueba::CarpetaTemporal;
using prueba::Crlf;
using prueba::EscribeBytes;
using prueba::LeeBytes;

// Last line of stdout printed by every converter that succeeds.
constexpr const char* kFinal = "Conversión Finalizada\n";

// $VELORIN_HOME pointed at a folder for one test.
class CarpetaDatosDePrueba {
 public:
  // Saves any earlier VELORIN_HOME and points it at the given folder. The destructor restores that
  // value, or unsets the variable when there was none, so later tests see the environment as
  // before.
  explicit CarpetaDatosDePrueba(const std::string& carpeta) {
    if (const char* v = std::getenv("VELORIN_HOME")) {
      anterior_ = v;
    }
    ::setenv("VELORIN_HOME", carpeta.c_str(), 1);
  }
  ~CarpetaDatosDePrueba() {
    if (anterior_) {
      ::setenv("VELORIN_HOME", anterior_->c_str(), 1);
    } else {
      ::unsetenv("VELORIN_HOME");
    }
  }

 private:
  // Left empty when VELORIN_HOME was unset; that is what sends the destructor to unsetenv.
  std::optional<std::string> anterior_;
};

// The list "4, 5" is read with the spaces trimmed, and each 5= tag starts a new record. Columns
// are twelve wide in list order: record 1 gives "A" then "1". Record 2 has no 4= tag, so its first
// column is blank.
TEST(CliEtiquetas, AAsciiConListaYEtiquetaDeInicio) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("o.raw"), Crlf({"5=1", "4=A", "5=2"}));
  const Resultado r =
      Ejecuta({"labels", "to-ascii", dir.Fichero("o.raw"), dir.Fichero("o.txt"), "--labels", "4, 5", "--start", "5"});
  EXPECT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(r.salida, std::string("Nº Reg: 2\n") + kFinal);
  EXPECT_EQ(LeeBytes(dir.Fichero("o.txt")), Crlf({"A           1           ", "            2           "}));
}

// The tachymetric layout writes two fixed lines, of 7 and 8 twelve-wide columns, each ending in
// CRLF: 84 + 2 + 96 + 2 = 184 bytes.
TEST(CliEtiquetas, AAsciiTaquimetrico) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("o.raw"), Crlf({"2=E", "5=1"}));
  const Resultado r = Ejecuta({"labels", "to-ascii", dir.Fichero("o.raw"), dir.Fichero("o.txt"), "--tachymetric"});
  EXPECT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(LeeBytes(dir.Fichero("o.txt")).size(), 7u * 12 + 2 + 8u * 12 + 2);
}

// With no --labels, from-ascii reads Eti.cfg from VELORIN_HOME. While it is missing, the run fails
// and creates neither Eti.cfg nor the output.
TEST(CliEtiquetas, SinListaUsaEtiCfgSinEscribirlo) {
  CarpetaTemporal dir;
  CarpetaDatosDePrueba datos(dir.Ruta());
  EscribeBytes(dir.Fichero("a.txt"), Crlf({"1 2 3"}));
  Resultado r = Ejecuta({"labels", "from-ascii", dir.Fichero("a.txt"), dir.Fichero("o.raw")});
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_EQ(r.errores, "No hay Etiquetas\n");
  EXPECT_FALSE(std::filesystem::exists(dir.Fichero("Eti.cfg")));
  EXPECT_FALSE(std::filesystem::exists(dir.Fichero("o.raw")));

  // The labels in Eti.cfg are trimmed, so " 37 " is 37. Fields "1 2 3" meet two labels, giving 5=1
  // and 37=2 with the third field dropped. Eti.cfg is left byte for byte as it was.
  EscribeBytes(dir.Fichero("Eti.cfg"), Crlf({"5", " 37 "}));
  r = Ejecuta({"labels", "from-ascii", dir.Fichero("a.txt"), dir.Fichero("o.raw")});
  EXPECT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(r.salida, std::string("Nº Reg: 1\n") + kFinal);
  EXPECT_EQ(LeeBytes(dir.Fichero("o.raw")), Crlf({"5=1", "37=2"}));
  EXPECT_EQ(LeeBytes(dir.Fichero("Eti.cfg")), Crlf({"5", " 37 "}));
}

TEST(CliGdm, RenumeraModificaYFiltra) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("o.raw"), Crlf({"50=J", "2=E", "5=1", "7=5", "12=X", "5=2", "7=5"}));
  // Each 5= tag in turn is renumbered from --start (1 → 100, 2 → 101); every other tag is copied
  // unchanged.
  Resultado r = Ejecuta({"gdm", "renumber", dir.Fichero("o.raw"), dir.Fichero("r.raw"), "--start", "100"});
  EXPECT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(LeeBytes(dir.Fichero("r.raw")), Crlf({"50=J", "2=E", "5=100", "7=5", "12=X", "5=101", "7=5"}));

  // Only point 2, the --from/--to range, is changed: 5 − 10.5 = −5.5 wraps to 394.5 and is written
  // with four decimals. Point 1 keeps 7=5.
  r = Ejecuta({"gdm", "modify", dir.Fichero("o.raw"), dir.Fichero("m.raw"), "--horizontal-angle", "-10,5", "--from",
               "2", "--to", "2"});
  EXPECT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(LeeBytes(dir.Fichero("m.raw")), Crlf({"50=J", "2=E", "5=1", "7=5", "12=X", "5=2", "7=394.5000"}));

  // The filter drops 12=X and adds 54=J after 50=J, keeping the rest in order.
  r = Ejecuta({"gdm", "filter", dir.Fichero("o.raw"), dir.Fichero("f.dat")});
  EXPECT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(LeeBytes(dir.Fichero("f.dat")), Crlf({"50=J", "54=J", "2=E", "5=1", "7=5", "5=2", "7=5"}));
}

TEST(CliDini, IdaYVuelta) {
  CarpetaTemporal dir;
  std::filesystem::create_directory(dir.Fichero("campo"));
  EscribeBytes(dir.Fichero("campo/p.txt"), Crlf({"101 12.3", "102 13"}));
  // Two ASCII lines give two 80-byte records plus 5 more bytes. The control file Ctl$$$01.00 goes
  // into the input's folder, campo, naming n.dat with maxpoint 9999 and lastpoint 2.
  Resultado r = Ejecuta({"dini", "from-ascii", dir.Fichero("campo/p.txt"), dir.Fichero("n.dat")});
  EXPECT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(r.salida, std::string("NºRegs: 2\n") + kFinal);
  EXPECT_EQ(LeeBytes(dir.Fichero("n.dat")).size(), 2u * 80 + 5);
  EXPECT_EQ(LeeBytes(dir.Fichero("campo/Ctl$$$01.00")).substr(0, 40), "file=n.dat\r\nmaxpoint=9999\r\nlastpoint=2\r\n");

  // Builds one 112-character reading line: point at column 10, "Rz" at 49, "HD" at 72 with the
  // distance at 74, and "Z" at 95 with the height at 96.
  std::string lectura(112, ' ');
  lectura.replace(10, 6, "   101");
  lectura.replace(49, 2, "Rz");
  lectura.replace(72, 2, "HD");
  lectura.replace(74, 15, "     20.000 m  ");
  lectura[95] = 'Z';
  lectura.replace(96, 16, "       12.3000 m");
  EscribeBytes(dir.Fichero("l.dat"), Crlf({"cabecera", lectura.c_str()}));
  // Only the point, distance and height fields reach the output, and the "cabecera" line gives no
  // output line.
  r = Ejecuta({"dini", "to-ascii", dir.Fichero("l.dat"), dir.Fichero("l.txt")});
  EXPECT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(LeeBytes(dir.Fichero("l.txt")), Crlf({"   101     20.000 m         12.3000 m"}));
}

TEST(CliSdr, DesdeGdm) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("o.raw"), Crlf({"2=1", "5=12", "7=123.4567", "8=99.1234", "9=45.678", "4=EDGE"}));
  // The station tag and point 12 make two records. In the measurement record the three values come
  // out in the order 9, 8, 7, right-aligned in ten-character fields and followed by the code.
  const Resultado r = Ejecuta({"sdr", "from-gdm", dir.Fichero("o.raw"), dir.Fichero("o.sdr")});
  EXPECT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(r.salida, std::string("NºRegs: 2\n") + kFinal);
  const std::string sdr = LeeBytes(dir.Fichero("o.sdr"));
  EXPECT_NE(sdr.find("\r\n09F100010012    45.678   99.1234  123.4567EDGE\r\n"), std::string::npos) << sdr;
}

TEST(CliGps, LowranceSinInterpolarYCotaPositiva) {
  CarpetaTemporal dir;
  // One CSV row of twenty fields. --no-interpolate and --positive-depth give a single output row
  // with X 1000 and Y 2000 taken from fields 14 and 15.
  EscribeBytes(dir.Fichero("l.csv"), "1,2,3,10,5,6,7,8,9,10,11,12,13,1000,2000,16,17,18,19,20\r\n");
  const Resultado r =
      Ejecuta({"gps", "lowrance", dir.Fichero("l.csv"), dir.Fichero("l.txt"), "--no-interpolate", "--positive-depth"});
  EXPECT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(r.salida, std::string("Nº Regs. 1\n") + kFinal);
  EXPECT_EQ(LeeBytes(dir.Fichero("l.txt")), Crlf({"    1   1000.000     2000.000     3.05"}));
}

TEST(CliGps, MagellanHaceElTrabajo) {
  CarpetaTemporal dir;
  const std::string fijo = "           4000000.000   100.000      10.000";
  EscribeBytes(dir.Fichero("a.txt"), Crlf({fijo.c_str(), fijo.c_str()}));
  EscribeBytes(dir.Fichero("b.txt"), "\r\n");
  // An empty second Magellan file fails the run before obra.res is written.
  Resultado r = Ejecuta({"gps", "magellan", dir.Fichero("obra.res"), dir.Fichero("a.txt"), dir.Fichero("b.txt")});
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_EQ(r.errores, "No hay datos en " + dir.Fichero("b.txt") + "\n");
  EXPECT_FALSE(std::filesystem::exists(dir.Fichero("obra.res")));

  // Given obra.v2.res, the job files are still written as obra.res, obra.bss and obra.lin. The
  // stdout table lists X 100 and Y 4000000, the reverse of the order in the input lines.
  r = Ejecuta({"gps", "magellan", dir.Fichero("obra.v2.res"), dir.Fichero("a.txt"), dir.Fichero("a.txt")});
  EXPECT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(r.salida,
            "    Nº       X            Y         Z\n"
            "    1     100.000  4000000.000    10.000\n"
            "    2     100.000  4000000.000    10.000\n");
  EXPECT_EQ(LeeBytes(dir.Fichero("obra.res")).size(), 2u * 114);
  EXPECT_TRUE(std::filesystem::exists(dir.Fichero("obra.bss")));
  EXPECT_TRUE(std::filesystem::exists(dir.Fichero("obra.lin")));
}

// "sub/../o.raw" names the same file as "o.raw", so paths are compared by where they lead, not as
// text. The source keeps its bytes.
TEST(CliEtiquetas, OrigenYDestinoIguales) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("o.raw"), "5=1\r\n");
  std::filesystem::create_directory(dir.Fichero("sub"));
  const Resultado r = Ejecuta({"gdm", "filter", dir.Fichero("o.raw"), dir.Fichero("sub/../o.raw")});
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_EQ(r.errores, "El origen y el destino no pueden coincidir\n");
  EXPECT_EQ(r.salida, "");
  EXPECT_EQ(LeeBytes(dir.Fichero("o.raw")), "5=1\r\n");
}

TEST(CliEtiquetas, UnFalloAMitadNoEscribeNada) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("o.raw"), Crlf({"2=1", "38=4500000.12345"}));
  EscribeBytes(dir.Fichero("o.sdr"), "antes");
  const Resultado r = Ejecuta({"sdr", "from-gdm", dir.Fichero("o.raw"), dir.Fichero("o.sdr")});
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_EQ(r.errores, "Error en " + dir.Fichero("o.raw") +
                           ", línea 2: el valor «4500000.12345» no cabe en 10 caracteres del SDR\n");
  EXPECT_EQ(r.salida, "");
  EXPECT_EQ(LeeBytes(dir.Fichero("o.sdr")), "antes");
}

// Sixteen labels, a duplicate after trimming (" 5 "), an empty name and a --start outside the list
// are all usage errors. So are --tachymetric with a list, zero or two modifications, and a --from
// or --to alone. None of the named files exist, because each case is rejected while its arguments
// are checked.
TEST(CliEtiquetas, UsoIncorrecto) {
  const std::string dieciseis = "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16";
  CompruebaUsoIncorrecto({
      {{"labels", "to-ascii", "a.raw", "a.txt", "--labels", dieciseis}, "No pueden insertarse más etiquetas"},
      {{"labels", "to-ascii", "a.raw", "a.txt", "--labels", "5,37, 5 "}, "La etiqueta ya existe"},
      {{"labels", "to-ascii", "a.raw", "a.txt", "--labels", "5,,4"}, "Falta nombre etiqueta"},
      {{"labels", "to-ascii", "a.raw", "a.txt", "--labels", "5,4", "--start", "37"}, "--start debe ser una"},
      {{"labels", "to-ascii", "a.raw", "a.txt", "--tachymetric", "--labels", "5"}, "--tachymetric no admite"},
      {{"labels", "to-ascii", "a.raw"}, "Falta Fichero Ascii"},
      {{"labels", "from-ascii", "a.txt"}, "Falta Fichero GDM"},
      {{"gdm", "renumber", "a.raw", "b.raw", "--start", "1.5"}, "--start necesita un número entero"},
      {{"gdm", "modify", "a.raw", "b.raw"}, "elija una sola modificación"},
      {{"gdm", "modify", "a.raw", "b.raw", "--prism-height", "1", "--slope-distance", "2"},
       "elija una sola modificación"},
      {{"gdm", "modify", "a.raw", "b.raw", "--vertical-angle", " "}, "Faltan Grados"},
      {{"gdm", "modify", "a.raw", "b.raw", "--prism-height", "1", "--from", "3"}, "Falta Nº de Punto"},
      {{"gdm", "modify", "a.raw", "b.raw", "--prism-height", "1", "--to", "3"}, "Falta Nº de Punto"},
      {{"gdm", "modify", "a.raw"}, "Falta Fichero GDM Final"},
      {{"dini", "to-ascii", "a.dat"}, "Falta Fichero Ascii"},
      {{"gps", "magellan", "obra.res"}, "falta algún fichero Magellan"},
  });
}

}  // namespace
}  // namespace velorin::cli
