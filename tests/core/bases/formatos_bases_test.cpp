/*
 * Covers converting base lists to and from three file types: nxyzc text with one base per line,
 * Area text with numbered labels, and the binary Velorin bases file. TextoBases builds the bytes
 * for a type, GuardaBases writes them to a path, and LeeBases reads a path back into a
 * LecturaBases holding the bases and an optional error text. Format problems come back in that
 * error text, while a missing file or a folder raises ErrorFichero. TipoPorExtension picks the
 * type from a path.
 */
#include "core/bases/formatos_bases.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "carpeta_temporal.h"
#include "core/shell/error.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribeBytes;
using prueba::LeeBytes;

// Name and code are stored as given, but bases read from files come back padded, so the expected
// values below spell out the blanks.
RegBase Base(const char* nombre, const char* codigo, double x, double y, double z) {
  RegBase r;
  r.Nombre = nombre;
  r.Codigo = codigo;
  r.X = Fijo4(x);
  r.Y = Fijo4(y);
  r.Z = Fijo4(z);
  return r;
}

std::vector<RegBase> DosBases() {
  // The second base has an empty code, a cp1252 É in its name, and values that round away at three
  // decimals.
  return {Base("B1", "CLAVO", 1234.5, 4500123.4565, -12.3), Base("V\xC9RT", "", 0.0004, 100.0005, 7.0)};
}

// Each line is the name padded to five, then for X, Y and Z a blank and the value right-aligned in
// 12 characters with three decimals, ending in CRLF; the code is not written. 4500123.4565 gives
// .456 and 100.0005 gives .000, so a tie goes to the even digit.
TEST(GuardaBases, NxyzcConColumnasDe12SinRecortar) {
  EXPECT_EQ(TextoBases(TipoFicheroBases::kNxyzc, DosBases()),
            "B1        1234.500  4500123.456      -12.300\r\n"
            "V\xC9RT         0.000      100.000        7.000\r\n");
}

// After the 15=Area header each base gives five lines, labelled 5 for name, 4 for code, 38 for X,
// 37 for Y and 39 for Z, with names and codes unpadded. An empty list leaves only the header.
TEST(GuardaBases, AreaConEtiquetas) {
  EXPECT_EQ(TextoBases(TipoFicheroBases::kArea, DosBases()),
            "15=Area\r\n"
            "5=B1\r\n4=CLAVO\r\n38=1234.500\r\n37=4500123.456\r\n39=-12.300\r\n"
            "5=V\xC9RT\r\n4=\r\n38=0.000\r\n37=100.000\r\n39=7.000\r\n");
  EXPECT_EQ(TextoBases(TipoFicheroBases::kArea, {}), "15=Area\r\n");
}

// Every record carries the total, not only record 1: the NumBases bytes of the second record also
// read 2.
TEST(GuardaBases, BasesVelorinConLaCuentaEnCadaRegistro) {
  const std::string bytes = TextoBases(TipoFicheroBases::kBasesVelorin, DosBases());
  ASSERT_EQ(bytes.size(), 2 * kLongitudRegBase);
  RegBase primera = DosBases()[0];
  primera.NumBases = 2;
  EXPECT_EQ(bytes.substr(0, kLongitudRegBase), CodificaRegBase(primera));
  EXPECT_EQ(bytes.substr(kLongitudRegBase + 55, 2), std::string("\x02\x00", 2));
}

TEST(GuardaBases, SeEscribeEnteroONada) {
  CarpetaTemporal dir;
  const std::string ruta = dir.Fichero("B.xyz");
  GuardaBases(TipoFicheroBases::kNxyzc, ruta, DosBases());
  EXPECT_EQ(LeeBytes(ruta), TextoBases(TipoFicheroBases::kNxyzc, DosBases()));
  // A path inside a missing folder throws ErrorFichero.
  EXPECT_THROW(GuardaBases(TipoFicheroBases::kNxyzc, dir.Fichero("no/B.xyz"), DosBases()), ErrorFichero);
  std::vector<RegBase> demasiadas(32768, Base("X", "", 0, 0, 0));
  // 32768 bases are past the limit. The throw comes before the file is touched, as the next check
  // shows.
  EXPECT_THROW(GuardaBases(TipoFicheroBases::kBasesVelorin, ruta, demasiadas), ErrorLimiteRegistros);
  EXPECT_EQ(LeeBytes(ruta), TextoBases(TipoFicheroBases::kNxyzc, DosBases()));  // untouched
}

// Separators are commas, blanks and tabs, and any run of them counts as one; a line may end in
// CRLF, LF or nothing. Fields are name, X, Y, Z and code, cut to 5 and 10 characters, and missing
// numbers read as 0. In the second line the comma splits 100,5 into X 100 and Y 5, which pushes 10
// into the code.
TEST(LeeBases, NxyzcSeparadoresYCamposQueFaltan) {
  CarpetaTemporal dir;
  const std::string ruta = dir.Fichero("b.xyz");
  EscribeBytes(ruta,
               "P7,100.5,200.25,10\r\n"
               "P7 100,5 200 10\r\n"
               "\r\n"
               "   \t \r\n"
               "\tNOMBRELARGO\t1\t2\t3\tCODIGOMUYLARGO\n"
               "SOLO\r\n"
               "A,,,5");
  const LecturaBases l = LeeBases(TipoFicheroBases::kNxyzc, ruta);
  ASSERT_FALSE(l.error) << *l.error;
  ASSERT_EQ(l.bases.size(), 5u);  // blank lines give no base
  EXPECT_EQ(l.bases[0], Base("P7   ", "          ", 100.5, 200.25, 10));
  EXPECT_EQ(l.bases[1], Base("P7   ", "10        ", 100, 5, 200));
  EXPECT_EQ(l.bases[2], Base("NOMBR", "CODIGOMUYL", 1, 2, 3));
  EXPECT_EQ(l.bases[3], Base("SOLO ", "          ", 0, 0, 0));
  EXPECT_EQ(l.bases[4], Base("A    ", "          ", 5, 0, 0));  // commas in a row are one separator
}

// Reading stops at the line whose number does not fit. The bases before it are kept, C is never
// read, and the error names the path and the line.
TEST(LeeBases, NxyzcUnNumeroImposibleParaEnSuLinea) {
  CarpetaTemporal dir;
  const std::string ruta = dir.Fichero("b.xyz");
  EscribeBytes(ruta, "A 1 2 3\r\nB 1e400 2 3\r\nC 1 2 3\r\n");
  const LecturaBases l = LeeBases(TipoFicheroBases::kNxyzc, ruta);
  ASSERT_EQ(l.bases.size(), 1u);
  ASSERT_TRUE(l.error);
  EXPECT_EQ(*l.error, "Error en " + ruta + ", línea 2: Número fuera de rango: 1e400");
}

// Labels are matched whole, and lines before the first 5= and unknown labels are skipped. Values
// not given stay 0, with a blank code.
TEST(LeeBases, AreaConEtiquetasDeDosCifrasYElUltimoCincoSinBase) {
  CarpetaTemporal dir;
  const std::string ruta = dir.Fichero("b.are");
  EscribeBytes(ruta,
               "15=Area\r\n"
               "38=999\r\n"  // before any "5=": ignored
               "5=E1\r\n"
               "4=VERT\r\n"
               "38=100.5\r\n"
               "370=5\r\n"  // label 370, not 37
               "37=200.25\r\n"
               "39=10\r\n"
               "99=x\r\n"
               "5=E2\r\n"
               "39=1.5\r\n"
               "5=E3");  // the last line opens no base
  const LecturaBases l = LeeBases(TipoFicheroBases::kArea, ruta);
  ASSERT_FALSE(l.error);
  ASSERT_EQ(l.bases.size(), 2u);
  EXPECT_EQ(l.bases[0], Base("E1   ", "VERT      ", 100.5, 200.25, 10));
  EXPECT_EQ(l.bases[1], Base("E2   ", "          ", 0, 0, 1.5));
}

// A file whose first line is not 15=Area gives no bases and the format error, whether it starts
// with a base, is empty, or starts with some other line.
TEST(LeeBases, UnFicheroQueNoEsAreaSeRechaza) {
  CarpetaTemporal dir;
  for (const char* contenido : {"5=E1\r\n38=1\r\n37=2\r\n39=3\r\n", "", "1\r\n5=E1\r\n38=1\r\n"}) {
    EscribeBytes(dir.Fichero("b.are"), contenido);
    const LecturaBases l = LeeBases(TipoFicheroBases::kArea, dir.Fichero("b.are"));
    EXPECT_TRUE(l.bases.empty());
    ASSERT_TRUE(l.error);
    EXPECT_EQ(*l.error, "Formato de fichero incorrecto\r\nNo es un fichero Area");
  }
}

// Only records up to the count in record 1 are read, and the station fields Desorientacion and
// AlturaInst come back cleared.
TEST(LeeBases, BasesVelorinSoloHastaLaCuentaYSinCamposDeEstacion) {
  CarpetaTemporal dir;
  const std::string ruta = dir.Fichero("b.bss");
  std::vector<RegBase> bases = DosBases();
  bases[0].Desorientacion = Fijo4(12.5);
  bases[0].AlturaInst = Fijo4(1.5);
  std::string bytes = TextoBases(TipoFicheroBases::kBasesVelorin, bases);
  bytes += CodificaRegBase(Base("SOBRA", "", 1, 1, 1));  // beyond the count
  EscribeBytes(ruta, bytes);
  const LecturaBases l = LeeBases(TipoFicheroBases::kBasesVelorin, ruta);
  ASSERT_EQ(l.bases.size(), 2u);
  EXPECT_EQ(l.bases[0].Nombre, "B1   ");
  EXPECT_EQ(l.bases[0].Desorientacion, Fijo4());
  EXPECT_EQ(l.bases[0].AlturaInst, Fijo4());
  EXPECT_EQ(l.bases[1].Y, Fijo4(100.0005));

  RegBase sinCuenta = Base("A", "", 0, 0, 0);
  sinCuenta.NumBases = -1;
  EscribeBytes(ruta, CodificaRegBase(sinCuenta));
  // A negative count gives an empty list, while a missing file throws instead of returning an
  // error text.
  EXPECT_TRUE(LeeBases(TipoFicheroBases::kBasesVelorin, ruta).bases.empty());
  EXPECT_THROW(LeeBases(TipoFicheroBases::kBasesVelorin, dir.Fichero("no.bss")), ErrorFichero);
}

TEST(LeeBases, BasesVelorinConservanLaCuentaDeCadaRegistro) {
  CarpetaTemporal dir;
  const std::string ruta = dir.Fichero("b.bss");
  // Written by hand: record 1 counts 2, record 2 holds a count of its own.
  RegBase primera = Base("B1", "", 1, 2, 3);
  primera.NumBases = 2;
  RegBase segunda = Base("B2", "", 4, 5, 6);
  segunda.NumBases = 7;
  EscribeBytes(ruta, CodificaRegBase(primera) + CodificaRegBase(segunda));
  // The count of record 1 decides how many records are read, and each record keeps its own
  // NumBases field as stored.
  const LecturaBases l = LeeBases(TipoFicheroBases::kBasesVelorin, ruta);
  ASSERT_EQ(l.bases.size(), 2u);
  EXPECT_EQ(l.bases[0].NumBases, 2);
  EXPECT_EQ(l.bases[1].NumBases, 7);
}

// For each of the three types, the message names the path and says it is a folder.
TEST(LeeBases, UnaCarpetaSeRechazaEnCastellanoNombrandola) {
  CarpetaTemporal dir;
  const std::string carpeta = dir.Fichero("OBRA.bss");
  std::filesystem::create_directory(carpeta);
  for (const TipoFicheroBases tipo :
       {TipoFicheroBases::kBasesVelorin, TipoFicheroBases::kNxyzc, TipoFicheroBases::kArea}) {
    try {
      LeeBases(tipo, carpeta);
      ADD_FAILURE() << "una carpeta no es un fichero de bases";
    } catch (const ErrorFichero& e) {
      EXPECT_EQ(std::string(e.what()),
                "No se ha podido abrir el fichero:\r\n" + carpeta + "\r\nEs una carpeta, no un fichero");
    }
  }
}

// Values with at most three decimals pass through the chain bss, nxyzc, Area, bss unchanged, so
// the name and coordinates must match the first read.
TEST(LeeBases, IdaYVueltaEntreLosTresTipos) {
  CarpetaTemporal dir;
  const std::vector<RegBase> origen = {Base("B1", "CLAVO", 1234.5, 4500123.456, -12.3),
                                       Base("V\xC9RT", "", 0.001, 100.0, 7.0)};
  GuardaBases(TipoFicheroBases::kBasesVelorin, dir.Fichero("a.bss"), origen);
  const LecturaBases bss = LeeBases(TipoFicheroBases::kBasesVelorin, dir.Fichero("a.bss"));
  GuardaBases(TipoFicheroBases::kNxyzc, dir.Fichero("a.xyz"), bss.bases);
  const LecturaBases xyz = LeeBases(TipoFicheroBases::kNxyzc, dir.Fichero("a.xyz"));
  GuardaBases(TipoFicheroBases::kArea, dir.Fichero("a.are"), xyz.bases);
  const LecturaBases are = LeeBases(TipoFicheroBases::kArea, dir.Fichero("a.are"));
  GuardaBases(TipoFicheroBases::kBasesVelorin, dir.Fichero("b.bss"), are.bases);
  const LecturaBases fin = LeeBases(TipoFicheroBases::kBasesVelorin, dir.Fichero("b.bss"));
  ASSERT_EQ(fin.bases.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(fin.bases[i].Nombre, bss.bases[i].Nombre);
    EXPECT_EQ(fin.bases[i].X, bss.bases[i].X);
    EXPECT_EQ(fin.bases[i].Y, bss.bases[i].Y);
    EXPECT_EQ(fin.bases[i].Z, bss.bases[i].Z);
    EXPECT_EQ(xyz.bases[i].Codigo, "          ");  // nxyzc files carry no code
  }
}

TEST(TipoPorExtension, TresExtensiones) {
  EXPECT_EQ(TipoPorExtension("/a/OBRA.bss"), TipoFicheroBases::kBasesVelorin);
  EXPECT_EQ(TipoPorExtension("OBRA.XYZ"), TipoFicheroBases::kNxyzc);
  EXPECT_EQ(TipoPorExtension("c:\\x.y\\OBRA.Are"), TipoFicheroBases::kArea);
  EXPECT_EQ(TipoPorExtension("OBRA.obs"), std::nullopt);
  EXPECT_EQ(TipoPorExtension("/a.bss/OBRA"), std::nullopt);
}

}  // namespace
}  // namespace velorin
