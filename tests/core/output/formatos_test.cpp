/*
 * Checks the export formats against exact output bytes. Two small jobs are built from records and
 * bases: one of angles with a station, and one of coordinates only. Each writer is looked up by
 * its key and given an OpcionesGuardar, and the text it returns is compared byte for byte, CRLF
 * line ends included. A table of cases drives most of the formats. The last tests run
 * GuardaFormato against a temporary folder to see what it leaves on disk, both when the write
 * fails and when it succeeds.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "core/output/formatos/lumeda.h"
#include "core/output/formatos/registro_formatos.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"

namespace velorin {
namespace {

// Builds one result record from plain values: every numeric field goes through Fijo4, and the
// strings are kept as given. The padded point " 0" in TrabajoAngulos shows that callers may pass
// blanks.
RegRes Registro(const char* est, const char* punto, double angH, double angV, double distG, double distRedu,
                double azimut, double alturaP, double alturaI, double x, double y, double z, const char* codigo,
                bool estacion = false) {
  RegRes r;
  r.Estacion = est;
  r.Punto = punto;
  r.AngH = Fijo4(angH);
  r.AngV = Fijo4(angV);
  r.DistG = Fijo4(distG);
  r.DistRedu = Fijo4(distRedu);
  r.Azimut = Fijo4(azimut);
  r.AlturaP = Fijo4(alturaP);
  r.AlturaI = Fijo4(alturaI);
  r.X = Fijo4(x);
  r.Y = Fijo4(y);
  r.Z = Fijo4(z);
  r.Codigo = codigo;
  // The station flag is stored as -1 for a station and 0 otherwise, not as 1 and 0.
  r.EsEstacion = estacion ? -1 : 0;
  return r;
}

// Builds a base with the same Fijo4 conversion of X, Y and Z as Registro.
RegBase Base(const char* nombre, const char* codigo, double x, double y, double z) {
  RegBase b;
  b.Nombre = nombre;
  b.Codigo = codigo;
  b.X = Fijo4(x);
  b.Y = Fijo4(y);
  b.Z = Fijo4(z);
  return b;
}

// A small angles job: an empty station record, point 12 and point 12345.
TrabajoGuardar TrabajoAngulos() {
  // The job keeps its default angular setting, unlike TrabajoCoordenadas, which turns it off.
  TrabajoGuardar t;
  t.registros = {
      Registro("E1", " 0", 0, 0, 0, 0, 0, 0, 1.55, 500, 600, 50, "EST", true),
      Registro("E1", "12", 100.1234, 99.8765, 25.432, 25.431, 150.5, 1.3, 1.55, 1000, 2000, 100.5, "A"),
      Registro("E1", "12345", 0.5, 101, 7.25, 7.2, 399.9999, 0, 1.55, -12.3456, 0.5, -0.25, "PINO."),
  };
  // E1 repeats the station's coordinates and code, and B2 has an empty code, so the station lists
  // show both a filled code column and a blank one.
  t.bases = {Base("E1", "EST", 500, 600, 50), Base("B2", "", 510.25, 610.5, 51)};
  return t;
}

// A coordinates job of two points without stations.
TrabajoGuardar TrabajoCoordenadas() {
  TrabajoGuardar t;
  // Marks the job as coordinates only, so the "multiple-gdm" case uses 5 columns and the
  // "completo" list has nothing angular to read.
  t.angular = false;
  // Both records have an empty station and zero angles; the first code holds a non-ASCII byte that
  // must pass through unchanged.
  t.registros = {Registro("", "7", 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, "\xC1RBOL"),
                 Registro("", "8", 0, 0, 0, 0, 0, 0, 0, 1234.5, 2000.25, 0, "")};
  return t;
}

// Writes the job with the format of the given key and returns the whole text. Options are taken by
// value so the default name can be filled in without touching the caller's copy.
std::string Escribe(const char* clave, const TrabajoGuardar& t, OpcionesGuardar o) {
  const FormatoGuardar* f = BuscaFormato(clave);
  EXPECT_NE(f, nullptr) << clave;
  // The GDM and area headers and the SDR33 name line print this name, so every call needs one.
  if (o.nombre.empty()) {
    o.nombre = "OBRA.v2.asc";
  }
  return f->escritor(t, o);
}

TEST(RegistroFormatos, ListaLasTreceEnElOrdenDelDialogo) {
  std::vector<std::string> claves;
  std::vector<std::string> nombres;
  for (const FormatoGuardar& f : FormatosGuardar()) {
    claves.push_back(f.clave);
    nombres.push_back(f.nombre);
    // The position of "*" plus the extension must equal the position of the first "*." in the
    // filter. That holds only when the format's own extension is the first pattern listed.
    EXPECT_EQ(std::string(f.filtro).find(std::string("*") + f.extension), std::string(f.filtro).find("*."))
        << "la extensión es la primera del filtro de " << f.clave;
  }
  // The order is checked as well as the contents, because FormatosGuardar gives the formats in the
  // order the list is shown.
  EXPECT_EQ(claves, (std::vector<std::string>{"nxyzc", "multiple", "multiple-gdm", "complete", "area", "r5", "m5",
                                              "lumeda", "acu", "nikon", "topcal", "hypack", "sdr33"}));
  EXPECT_EQ(nombres, (std::vector<std::string>{"nxyzc", "Múltiple", "Múltiple GDM", "Completo", "Fichero Area",
                                               "R5 Zeiss", "M5 Zeiss", "Lumeda", "ACU Controller", "Formato Nikon",
                                               "Topcal", "HYPACK XYZ", "SDR33"}));
  EXPECT_EQ(BuscaFormato("xyz"), nullptr);
}

TEST(RegistroFormatos, ColumnasSegunTrabajoYFormato) {
  // An angular job offers 12 columns with a false second argument and 11 with a true one, the last
  // of those being kAlturaI. A coordinates job offers 5.
  EXPECT_EQ(ColumnasDisponibles(true, false).size(), 12u);
  EXPECT_EQ(ColumnasDisponibles(true, true).size(), 11u);
  EXPECT_EQ(ColumnasDisponibles(true, true).back(), ColumnaMultiple::kAlturaI);
  EXPECT_EQ(ColumnasDisponibles(false, false).size(), 5u);
  EXPECT_EQ(ColumnasIniciales(true),
            (std::vector<ColumnaMultiple>{ColumnaMultiple::kPunto, ColumnaMultiple::kCodigo, ColumnaMultiple::kAlturaP,
                                          ColumnaMultiple::kAngH, ColumnaMultiple::kAngV, ColumnaMultiple::kDistG}));
  EXPECT_EQ(ColumnasIniciales(false).size(), 5u);
}

TEST(FormatoNxyzc, LineaDeCincuentaYSeisCaracteresConComas) {
  TrabajoGuardar t;
  t.registros = {Registro("E1", "12", 0, 0, 0, 0, 0, 0, 0, 1000, 2000, 100.5, "A")};
  OpcionesGuardar o;
  o.separador = ',';
  // Widths: point 5, X 12, Y 13, Z 10, then 2 blanks and the code in 10. Adding four separators
  // gives 5+1+12+1+13+1+10+1+2+10 = 56, and the comma fills a separator slot without widening the
  // line.
  const std::string linea = "   12,    1000.000,     2000.000,   100.500,  A         ";
  ASSERT_EQ(linea.size(), 56u);
  EXPECT_EQ(Escribe("nxyzc", t, o), linea + "\r\n");
}

// One row of the parameter table. nombre becomes the test's name, and angular picks TrabajoAngulos
// or TrabajoCoordenadas.
struct CasoFormato {
  const char* nombre;
  const char* clave;
  bool angular;
  TipoGuardar tipo;
  char separador;
  std::vector<ColumnaMultiple> columnas;
  bool codigos;
  bool soloXY;
  std::string esperado;
};

class FormatosTexto : public ::testing::TestWithParam<CasoFormato> {};

TEST_P(FormatosTexto, BytesExactos) {
  const CasoFormato& c = GetParam();
  OpcionesGuardar o;
  o.tipo = c.tipo;
  o.separador = c.separador;
  o.columnas = c.columnas;
  o.codigos = c.codigos;
  o.soloXY = c.soloXY;
  // Fixed date and time keep the SDR33 header bytes the same from run to run.
  o.fecha = "05/03/2007";
  o.hora = "09:08:07";
  o.nombre = "OBRA.v2.asc";
  EXPECT_EQ(Escribe(c.clave, c.angular ? TrabajoAngulos() : TrabajoCoordenadas(), o), c.esperado);
}

using C = ColumnaMultiple;
// Short aliases keep the rows of kCasos narrow.
constexpr auto P = TipoGuardar::kPuntos;
constexpr auto E = TipoGuardar::kEstaciones;
constexpr auto A = TipoGuardar::kEstYPtos;

// Each expected string is the whole file. The rows show these rules: R5 keeps the last four digits
// of the point ("12345" gives "2345"), and "multiple-gdm" writes no block for the station record "
// 0". SDR33 prints the name up to its first dot, padded to 16, while the GDM header keeps
// "OBRA.v2.asc" whole. HYPACK rounds to two decimals (-12.3456 gives -12.35). ACU writes the bases
// first, ending in 12, then the records, ending in 11. With soloXY set, ACU blanks Z.
const CasoFormato kCasos[] = {
    {"nxyzc_puntos",
     "nxyzc",
     true,
     P,
     ' ',
     {},
     false,
     false,
     "    0      500.000       600.000     50.000   EST       \r\n"
     "   12     1000.000      2000.000    100.500   A         \r\n"
     "12345      -12.346         0.500     -0.250   PINO.     \r\n"},
    {"nxyzc_estaciones",
     "nxyzc",
     true,
     E,
     ' ',
     {},
     false,
     false,
     "   E1      500.000       600.000     50.000 EST       \r\n"
     "   B2      510.250       610.500     51.000           \r\n"},
    {"nxyzc_ambos_comas",
     "nxyzc",
     false,
     A,
     ',',
     {},
     false,
     false,
     "    7,       1.000,        2.000,     3.000,  \xC1RBOL     \r\n"
     "    8,    1234.500,     2000.250,     0.000,            \r\n"},
    {"completo_puntos",
     "complete",
     true,
     P,
     ' ',
     {},
     false,
     false,
     "    0     0.0000     0.0000      0.000      0.000     0.0000   0.000   1.550      500.000       600.000     "
     "50.000   EST          E1   \r\n"
     "   12   100.1234    99.8765     25.432     25.431   150.5000   1.300   1.550     1000.000      2000.000    "
     "100.500   A            E1   \r\n"
     "12345     0.5000   101.0000      7.250      7.200   399.9999   0.000   1.550      -12.346         0.500     "
     "-0.250   PINO.        E1   \r\n"},
    {"completo_estaciones",
     "complete",
     true,
     E,
     ',',
     {},
     false,
     false,
     "   E1,     500.000,      600.000,    50.000,EST       \r\n"
     "   B2,     510.250,      610.500,    51.000,          \r\n"},
    {"multiple_solo_numero", "multiple", true, P, ',', {C::kPunto}, false, false, "      0\r\n     12\r\n  12345\r\n"},
    {"multiple_varias_comas",
     "multiple",
     true,
     P,
     ',',
     {C::kCodigo, C::kAlturaP, C::kAlturaI, C::kEstacion, C::kZ},
     false,
     false,
     "         EST, 0.000,    1.550,    E1,     50.000\r\n"
     "           A, 1.300,    1.550,    E1,    100.500\r\n"
     "       PINO., 0.000,    1.550,    E1,     -0.250\r\n"},
    {"multiple_angulos_espacios",
     "multiple",
     true,
     P,
     ' ',
     {C::kAngH, C::kAngV, C::kDistG, C::kDistRedu, C::kX, C::kY},
     false,
     false,
     "    0.0000    0.0000     0.000     0.000     500.000      600.000\r\n"
     "  100.1234   99.8765    25.432    25.431    1000.000     2000.000\r\n"
     "    0.5000  101.0000     7.250     7.200     -12.346        0.500\r\n"},
    {"multiple_gdm_sin_estacion_vacia",
     "multiple-gdm",
     true,
     P,
     ' ',
     {C::kPunto, C::kCodigo, C::kAngH, C::kAngV, C::kDistG, C::kDistRedu, C::kAlturaP, C::kAlturaI, C::kX, C::kY,
      C::kZ},
     false,
     false,
     "50=OBRA.v2.asc\r\n"
     "5=12\r\n4=A\r\n7=100.1234\r\n8=99.8765\r\n9=25.432\r\n10=25.431\r\n6=1.300\r\n3=1.550\r\n38=1000.000\r\n"
     "37=2000.000\r\n39=100.500\r\n"
     "5=12345\r\n4=PINO.\r\n7=0.5000\r\n8=101.0000\r\n9=7.250\r\n10=7.200\r\n6=0.000\r\n3=1.550\r\n38=-12.346\r\n"
     "37=0.500\r\n39=-0.250\r\n"},
    {"multiple_gdm_coordenadas",
     "multiple-gdm",
     false,
     P,
     ' ',
     {C::kPunto, C::kX, C::kY, C::kZ, C::kCodigo},
     false,
     false,
     "50=OBRA.v2.asc\r\n5=7\r\n38=1.000\r\n37=2.000\r\n39=3.000\r\n4=\xC1RBOL\r\n"
     "5=8\r\n38=1234.500\r\n37=2000.250\r\n39=0.000\r\n4=\r\n"},
    {"area_sin_codigos",
     "area",
     false,
     P,
     ' ',
     {},
     false,
     false,
     "15=OBRA.v2.asc\r\n5=7\r\n38=1.000\r\n37=2.000\r\n39=3.000\r\n5=8\r\n38=1234.500\r\n37=2000.250\r\n39=0.000\r\n"},
    {"area_con_codigos",
     "area",
     false,
     P,
     ' ',
     {},
     true,
     false,
     "15=OBRA.v2.asc\r\n5=7\r\n4=\xC1RBOL     \r\n38=1.000\r\n37=2.000\r\n39=3.000\r\n5=8\r\n4=          \r\n"
     "38=1234.500\r\n37=2000.250\r\n39=0.000\r\n"},
    {"r5",
     "r5",
     true,
     P,
     ' ',
     {},
     false,
     false,
     "For R5|Adr    1|KR    0000|X      500.000 m   |Y      600.000 m   |Z       50.000 m   |\r\n"
     "For R5|Adr    1|KR    0012|X     1000.000 m   |Y     2000.000 m   |Z      100.500 m   |\r\n"
     "For R5|Adr    1|KR    2345|X      -12.346 m   |Y        0.500 m   |Z       -0.250 m   |\r\n"
     "END\r\n"},
    {"m5",
     "m5",
     false,
     P,
     ' ',
     {},
     false,
     false,
     "For M5|Adr 00001|PI1           \xC1RBOL           7|X           1.000 m   |Y           2.000 m   "
     "|Z           3.000 m   | \r\n"
     "For M5|Adr 00002|PI1                           8|X        1234.500 m   |Y        2000.250 m   "
     "|Z           0.000 m   | \r\n"
     "END\r\n"},
    {"nikon",
     "nikon",
     true,
     P,
     ' ',
     {},
     false,
     false,
     "0,500.000,600.000,50.000,EST\r\n12,1000.000,2000.000,100.500,A\r\n12345,-12.346,0.500,-0.250,PINO.\r\n"},
    {"topcal",
     "topcal",
     true,
     P,
     ' ',
     {},
     false,
     false,
     "   E1     0   0.0000   0.0000     0.000   0.000   1.550\r\n"
     "   E1    12 100.1234  99.8765    25.432   1.300   1.550\r\n"
     "   E1 12345   0.5000 101.0000     7.250   0.000   1.550\r\n"},
    {"hypack",
     "hypack",
     true,
     P,
     ' ',
     {},
     false,
     false,
     "500.00 600.00 50.00\r\n1000.00 2000.00 100.50\r\n-12.35 0.50 -0.25\r\n"},
    {"sdr33",
     "sdr33",
     false,
     P,
     ' ',
     {},
     false,
     false,
     "00EDSDR33           05/03/2007 09:08:07 211121\r\n"
     "10NMOBRA            121111\r\n"
     "08TP               71.000           2.000           3.000           \xC1RBOL     \r\n"
     "08TP               81234.500        2000.250        0.000                     \r\n"},
    {"acu",
     "acu",
     true,
     P,
     ' ',
     {},
     false,
     false,
     "00EDSC V10-70       0000                211121\r\n"
     "10NMOBRA            122212\r\n"
     "69KI        E1      500.000000000000600.00000000000050.0000000000000EST             12\r\n"
     "69KI        B2      510.250000000000610.50000000000051.0000000000000                12\r\n"
     "69KI         0      500.000000000000600.00000000000050.0000000000000EST             11\r\n"
     "69KI        12      1000.000000000002000.00000000000100.500000000000A               11\r\n"
     "69KI        12345   -12.345600000000.500000000000000-.25000000000000PINO.           11\r\n"},
    {"acu_solo_xy",
     "acu",
     true,
     P,
     ' ',
     {},
     false,
     true,
     "00EDSC V10-70       0000                211121\r\n"
     "10NMOBRA            122212\r\n"
     "69KI        E1      500.000000000000600.00000000000050.0000000000000EST             12\r\n"
     "69KI        B2      510.250000000000610.50000000000051.0000000000000                12\r\n"
     "69KI         0      500.000000000000600.000000000000                EST             11\r\n"
     "69KI        12      1000.000000000002000.00000000000                A               11\r\n"
     "69KI        12345   -12.345600000000.500000000000000                PINO.           11\r\n"},
};

// gtest uses the nombre field as the test name, so every nombre must be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Casos, FormatosTexto, ::testing::ValuesIn(kCasos),
                         [](const ::testing::TestParamInfo<CasoFormato>& caso) {
                           return std::string(caso.param.nombre);
                         });

// "Completo" with "Est + Ptos": the X of a station line ends where the X of a
// point line ends, with either separator.
TEST(FormatoCompleto, EstYPtosAlineaXConAmbosSeparadores) {
  // Both separators are run because the comma replaces a blank in the station lines. The alignment
  // must hold either way.
  for (char s : {' ', ','}) {
    OpcionesGuardar o;
    o.tipo = TipoGuardar::kEstYPtos;
    o.separador = s;
    const std::string salida = Escribe("complete", TrabajoAngulos(), o);
    const std::size_t finBase = salida.find("510.250");
    // Finds the start of the point line holding 1000.000 by searching back for the CRLF before it
    // and stepping past its two bytes.
    const std::size_t inicioPunto = salida.rfind("\r\n", salida.find("1000.000")) + 2;
    const std::size_t inicioBase = salida.rfind("\r\n", finBase) + 2;
    // "510.250" has 7 characters and "1000.000" has 8, so a start one column later in the station
    // line means both X values end in the same column.
    EXPECT_EQ(finBase - inicioBase, salida.find("1000.000") - inicioPunto + 1) << "separador «" << s << "»";
    EXPECT_EQ(salida.substr(inicioBase, 6), std::string("   B2") + s);
    // After "   B2" and its separator, 71 blanks stand where a point line has its angle columns.
    EXPECT_EQ(salida.substr(inicioBase + 6, 71), std::string(71, ' '));
  }
}

struct CasoR5 {
  const char* punto;
  const char* cifras;
};

TEST(FormatoR5, CuatroCifrasDelNumeroDePunto) {
  // "12.5" gives 0012 and "13.5" gives 0014, so halves go to the even number. A point with a
  // letter gives 0000, "-7" keeps its sign inside the four digits, and longer numbers keep their
  // last four.
  const CasoR5 casos[] = {{"7", "0007"},  {"12345", "2345"}, {"12.5", "0012"},  {"13.5", "0014"},
                          {"-7", "00-7"}, {"A3", "0000"},    {"99999", "9999"}, {" 0", "0000"}};
  for (const CasoR5& c : casos) {
    TrabajoGuardar t;
    t.registros = {Registro("", c.punto, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "")};
    const std::string salida = Escribe("r5", t, {});
    // "For R5|Adr    1|KR    " is 22 characters long, so the four digits start at offset 22.
    EXPECT_EQ(salida.substr(22, 4), c.cifras) << c.punto;
    EXPECT_EQ(salida.substr(salida.size() - 5), "END\r\n");
  }
}

// The name is cut at its first dot and then to 16 characters: "UN_NOMBRE_MUY_LA".
TEST(FormatoSdr33, NombreLargoCortadoADieciseis) {
  OpcionesGuardar o;
  o.fecha = "01/01/2026";
  o.hora = "00:00:00";
  o.nombre = "UN_NOMBRE_MUY_LARGO_DE_OBRA.sdr";
  EXPECT_EQ(Escribe("sdr33", TrabajoGuardar{}, o),
            "00EDSDR33           01/01/2026 00:00:00 211121\r\n10NMUN_NOMBRE_MUY_LA121111\r\n");
}

// A failed write leaves the earlier file as it was and names the target.
TEST(GuardaFormato, FalloConservaElFicheroAnterior) {
  prueba::CarpetaTemporal carpeta;
  const std::string ruta = carpeta.Fichero("obra.asc");
  // A directory with the target's name makes the write fail. The file placed inside it shows
  // whether the earlier contents survive.
  std::filesystem::create_directory(ruta);
  std::ofstream(ruta + "/dentro.txt") << "antes";
  try {
    GuardaFormato(*BuscaFormato("nxyzc"), TrabajoAngulos(), {}, ruta);
    // Reached only if GuardaFormato returns instead of throwing ErrorFichero.
    FAIL() << "debía fallar";
  } catch (const ErrorFichero& e) {
    EXPECT_NE(std::string(e.what()).find("No se ha podido guardar el fichero:"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find(ruta), std::string::npos);
  }
  EXPECT_EQ(LeeFicheroEntero(ruta + "/dentro.txt"), "antes");
  // Exactly one entry, the directory itself, means the failed write left no other file in the
  // folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(carpeta.Ruta()), {}), 1);
}

TEST(GuardaFormato, EscribeElFicheroConSuNombre) {
  prueba::CarpetaTemporal carpeta;
  const std::string ruta = carpeta.Fichero("CAMPO.2.are");
  // The old content is longer than the new text, so comparing the start would miss leftovers only
  // if the file were not fully replaced. The header check below reads the real name from the path.
  std::ofstream(ruta) << "un fichero anterior mucho más largo que el nuevo, que no debe quedar";
  EXPECT_EQ(GuardaFormato(*BuscaFormato("area"), TrabajoCoordenadas(), {}, ruta), std::vector<std::string>{ruta});
  // The area header prints the last part of the path, "CAMPO.2.are", and the first record line
  // follows it at once.
  EXPECT_EQ(LeeFicheroEntero(ruta).substr(0, 17), "15=CAMPO.2.are\r\n5");
}

}  // namespace
}  // namespace velorin
