/*
 * Tests RegRes, the 114-byte result record coded field by field, and FicheroResultados, a file of
 * such records numbered from 1. The record count and the angular flag live in record 1's
 * NumRegistros and TipoDatos slots, so writing the header rewrites only those bytes. Reading
 * clamps a damaged count to the records present. BuscaPunto and TraduceCodigos walk records 1 to a
 * given count, comparing point names and codes.
 */
#include "core/processing/resultados.h"

#include <gtest/gtest.h>

#include "carpeta_temporal.h"
#include "core/shell/codigos.h"
#include "core/shell/error.h"
#include "hex.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::DesdeHex;
using prueba::EscribeBytes;
using prueba::LeeBytes;

// Fills every field with values that exercise the encoding. X needs rounding to four decimals,
// Desorientacion is a tiny negative value, and Codigo starts with a non-ASCII byte, so one byte
// comparison covers each field.
RegRes Ejemplo() {
  RegRes r;
  r.Estacion = "1";
  r.Punto = "12";
  r.AngH = Fijo4(123.4567);
  r.AngV = Fijo4(100.0);
  r.DistG = Fijo4(25.5);
  r.AlturaP = Fijo4(1.5);
  r.AlturaI = Fijo4(1.6);
  r.Codigo = "\xC1RBOL";  // "ÁRBOL" in cp1252
  r.Desorientacion = Fijo4(-0.0001);
  r.Azimut = Fijo4(0.0);
  r.DistRedu = Fijo4(25.5);
  r.X = Fijo4(1234.567851);
  r.Y = Fijo4(4500123.4565);
  r.Z = Fijo4(-12.3);
  r.EsEstacion = -1;
  r.NumRegistros = 3;
  r.TipoDatos = 0;
  return r;
}

// The 114 bytes of the example, field by field.
const std::string kBytesEjemplo = DesdeHex(
    "3120202020 3132202020"              // Estacion, Punto
    "87d6120000000000 40420f0000000000"  // AngH 123.4567, AngV 100
    "18e4030000000000 983a000000000000"  // DistG 25.5, AlturaP 1.5
    "803e000000000000"                   // AlturaI 1.6
    "c152424f4c2020202020"               // Codigo
    "ffffffffffffffff 0000000000000000"  // Desorientacion -0.0001, Azimut 0
    "18e4030000000000"                   // DistRedu 25.5
    "4f61bc0000000000 8558487a0a000000"  // X 1234.5679, Y 4500123.4565
    "881ffeffffffffff"                   // Z -12.3
    "ffff 0300 0000");                   // EsEstacion, NumRegistros, TipoDatos

// Ties kLongitudRegRes to the 114 bytes laid out above.
TEST(RegRes, BytesExactos) {
  ASSERT_EQ(kBytesEjemplo.size(), kLongitudRegRes);
  EXPECT_EQ(CodificaRegRes(Ejemplo()), kBytesEjemplo);
}

// Decoding pads Estacion and Punto to 5 characters and Codigo to 10 with blanks, so the expected
// record holds the padded texts. Re-encoding the decoded record gives back the same bytes.
TEST(RegRes, IdaYVuelta) {
  RegRes esperado = Ejemplo();
  esperado.Estacion = "1    ";
  esperado.Punto = "12   ";
  esperado.Codigo = "\xC1RBOL     ";
  EXPECT_EQ(DecodificaRegRes(kBytesEjemplo), esperado);
  EXPECT_EQ(CodificaRegRes(DecodificaRegRes(kBytesEjemplo)), kBytesEjemplo);
}

// Texts longer than their slot are cut on encoding: "1234567" keeps 5 characters and the
// 16-character code keeps 10.
TEST(RegRes, TextosLargosSeCortan) {
  RegRes r;
  r.Punto = "1234567";
  r.Codigo = "CODIGO-MUY-LARGO";
  const RegRes leido = DecodificaRegRes(CodificaRegRes(r));
  EXPECT_EQ(leido.Punto, "12345");
  EXPECT_EQ(leido.Codigo, "CODIGO-MUY");
}

// Both records are written in full first. EscribeCabecera(2, false) then overwrites bytes 110 to
// 113, the NumRegistros and TipoDatos slots. The file stays two records long and the first 110
// bytes of record 1 are untouched.
TEST(FicheroResultados, CabeceraSeguraYRegistrosEnSuSitio) {
  CarpetaTemporal dir;
  const std::string ruta = dir.Fichero("OBRA.res");
  {
    FicheroResultados f = FicheroResultados::Crea(ruta);
    RegRes r = Ejemplo();
    f.Escribe(1, r);
    r.Punto = "13";
    f.Escribe(2, r);
    f.EscribeCabecera(2, false);
  }
  const std::string bytes = LeeBytes(ruta);
  ASSERT_EQ(bytes.size(), 2 * kLongitudRegRes);
  EXPECT_EQ(bytes.substr(110, 4), DesdeHex("0200 0100"));
  EXPECT_EQ(bytes.substr(0, 110), kBytesEjemplo.substr(0, 110));  // the rest of record 1 kept

  const FicheroResultados f = FicheroResultados::Abre(ruta);
  EXPECT_EQ(f.LeeCabecera().NumRegistros, 2);
  EXPECT_FALSE(f.LeeCabecera().DatosAngulares);
  EXPECT_EQ(f.Lee(2).Punto, "13   ");
  // A record never written reads blank and zero.
  const RegRes vacio = f.Lee(3);
  EXPECT_EQ(vacio.Punto, "     ");
  EXPECT_EQ(vacio.X, Fijo4());
}

// Each case is the stored count, the records in the file, and the count read back. Negative counts
// read 0. A count of 40 with only 3 records reads 3. A count of 2 below the 3 records present
// stays 2.
TEST(FicheroResultados, CuentasDanadasDelRegistro1) {
  struct Caso {
    std::int16_t cuenta;
    int registros;
    int esperada;
  };
  const Caso casos[] = {{3, 3, 3}, {-5, 3, 0}, {-32768, 1, 0}, {40, 3, 3}, {2, 3, 2}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.cuenta);
    CarpetaTemporal dir;
    const std::string ruta = dir.Fichero("OBRA.res");
    RegRes r;
    r.NumRegistros = c.cuenta;
    std::string bytes = CodificaRegRes(r);
    bytes.resize(kLongitudRegRes * static_cast<std::size_t>(c.registros), '\0');
    EscribeBytes(ruta, bytes);
    EXPECT_EQ(FicheroResultados::Abre(ruta).LeeCabecera().NumRegistros, c.esperada);
  }
}

// 32767 is the largest int16_t. A count or record number of 32768 raises ErrorLimiteRegistros and
// a negative count raises Error. The refused record write leaves the file with no records.
TEST(FicheroResultados, LaCuentaNoPuedePasarDe32767) {
  CarpetaTemporal dir;
  FicheroResultados f = FicheroResultados::Crea(dir.Fichero("OBRA.res"));
  EXPECT_THROW(f.EscribeCabecera(32768, true), ErrorLimiteRegistros);
  EXPECT_THROW(f.EscribeCabecera(-1, true), Error);
  EXPECT_THROW(f.Escribe(32768, RegRes{}), ErrorLimiteRegistros);
  EXPECT_EQ(f.RegistrosEnFichero(), 0);
}

// Crea empties an existing file: two records before, none after, and the header then reads a count
// of 0.
TEST(FicheroResultados, CrearTruncaLoAnterior) {
  CarpetaTemporal dir;
  const std::string ruta = dir.Fichero("OBRA.res");
  EscribeBytes(ruta, kBytesEjemplo + kBytesEjemplo);
  FicheroResultados f = FicheroResultados::Crea(ruta);
  EXPECT_EQ(f.RegistrosEnFichero(), 0);
  EXPECT_EQ(f.LeeCabecera().NumRegistros, 0);
}

// dir_ is declared before fichero_, so fichero_ is destroyed first. fichero_ is an optional so
// SetUp can fill it once dir_ gives the path.
class ConTresPuntos : public ::testing::Test {
 protected:
  void SetUp() override {
    fichero_.emplace(FicheroResultados::Crea(dir_.Fichero("OBRA.res")));
    // " 12" and "12" differ only by a leading blank, and "AR" and "ar" only by case; the tests
    // below tell these apart.
    const char* puntos[][2] = {{" 0", "          "}, {" 12", "AR        "}, {"12", "XX        "}, {"7", "ar        "}};
    int n = 0;
    for (const auto& p : puntos) {
      RegRes r;
      r.Punto = p[0];
      r.Codigo = p[1];
      fichero_->Escribe(++n, r);
    }
  }
  CarpetaTemporal dir_;
  std::optional<FicheroResultados> fichero_;
};

TEST_F(ConTresPuntos, BuscaPuntoIgnoraLosBlancosDeAlrededor) {
  // Two records match "12" once blanks are trimmed, and the first, record 2, is returned. 0 means
  // not found, and a count of 0 also gives 0.
  EXPECT_EQ(BuscaPunto(*fichero_, 4, "12"), 2);
  EXPECT_EQ(BuscaPunto(*fichero_, 4, " 12  "), 2);
  EXPECT_EQ(BuscaPunto(*fichero_, 4, "7"), 4);
  EXPECT_EQ(BuscaPunto(*fichero_, 3, "7"), 0);  // only records 1..count
  EXPECT_EQ(BuscaPunto(*fichero_, 4, "99"), 0);
  EXPECT_EQ(BuscaPunto(*fichero_, 0, "12"), 0);
}

TEST_F(ConTresPuntos, TraduceCodigosSoloLosQueEstanEnLaTabla) {
  TablaCodigos tabla;
  tabla.Anade("AR", "ARBOL");
  tabla.Anade("XX", "MURO");
  TraduceCodigos(*fichero_, 4, tabla);
  EXPECT_EQ(fichero_->Lee(1).Codigo, "          ");
  EXPECT_EQ(fichero_->Lee(2).Codigo, "ARBOL     ");
  EXPECT_EQ(fichero_->Lee(3).Codigo, "MURO      ");
  EXPECT_EQ(fichero_->Lee(4).Codigo, "ar        ");  // codes are case-sensitive
}

TEST_F(ConTresPuntos, TraduceCodigosEscribeLaEtiquetaCortadaADiez) {
  TablaCodigos tabla;
  // Nuevo accepts the new code. Its 14-character label is written cut to the 10-character slot.
  ASSERT_TRUE(tabla.Nuevo("AR", "ARBOLADO-DENSO"));
  TraduceCodigos(*fichero_, 4, tabla);
  EXPECT_EQ(fichero_->Lee(2).Codigo, "ARBOLADO-D");
  TraduceCodigos(*fichero_, 4, tabla);  // translating again finds no short code left
  EXPECT_EQ(fichero_->Lee(2).Codigo, "ARBOLADO-D");
  EXPECT_EQ(fichero_->Lee(4).Codigo, "ar        ");
}

}  // namespace
}  // namespace velorin
