/*
 * Checks the base record codec byte for byte, the bases file whose base count lives in record 1,
 * the exact-name search over the counted records, and the more-than-a-centimetre test on Fijo4
 * values. Records are encoded with CodificaRegBase and read back with DecodificaRegBase.
 * FicheroBases writes records by number and keeps the count apart through EscribeNumBases and
 * LeeNumBases. Each test works in its own CarpetaTemporal.
 */
#include "core/bases/bases.h"

#include <gtest/gtest.h>

#include <limits>

#include "carpeta_temporal.h"
#include "core/shell/error.h"
#include "hex.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::DesdeHex;
using prueba::EscribeBytes;
using prueba::LeeBytes;

TEST(RegBase, BytesExactos) {
  RegBase r;
  r.Nombre = "B\xD1";  // "BÑ" in cp1252
  r.Codigo = "VERTICE";
  r.X = Fijo4(1234.567851);
  r.Y = Fijo4(4500123.4565);
  r.Z = Fijo4(-12.3);
  r.Desorientacion = Fijo4(399.9999);
  r.AlturaInst = Fijo4(1.55);
  r.NumBases = 2;
  const std::string esperado = DesdeHex(
      "42d1202020"                         // Nombre
      "56455254494345202020"               // Codigo
      "4f61bc0000000000 8558487a0a000000"  // X, Y
      "881ffeffffffffff"                   // Z
      "ff083d0000000000 8c3c000000000000"  // Desorientacion, AlturaInst
      "0200");                             // NumBases
  ASSERT_EQ(esperado.size(), kLongitudRegBase);
  EXPECT_EQ(CodificaRegBase(r), esperado);
  RegBase leido = DecodificaRegBase(esperado);
  // Decoding pads the name to five characters and the code to ten with blanks, and encoding the
  // decoded record gives the same bytes again.
  EXPECT_EQ(leido.Nombre, "B\xD1   ");
  EXPECT_EQ(leido.Codigo, "VERTICE   ");
  EXPECT_EQ(leido.Desorientacion, Fijo4(399.9999));
  EXPECT_EQ(leido.NumBases, 2);
  EXPECT_EQ(CodificaRegBase(leido), esperado);
}

TEST(FicheroBases, CuentaDelRegistro1) {
  CarpetaTemporal dir;
  const std::string ruta = dir.Fichero("OBRA.bss");
  {
    FicheroBases f = FicheroBases::Crea(ruta);
    RegBase r;
    r.Nombre = "1";
    f.Escribe(1, r);
    r.Nombre = "2";
    f.Escribe(2, r);
    // The count is stored apart from Escribe, in the NumBases field of record 1, which is checked
    // in the raw file below.
    f.EscribeNumBases(2);
  }
  const FicheroBases f = FicheroBases::Abre(ruta);
  EXPECT_EQ(f.LeeNumBases(), 2);
  EXPECT_EQ(f.Lee(1).Nombre, "1    ");
  // Offset 55 is where NumBases sits in record 1; the value is little-endian, as in BytesExactos.
  EXPECT_EQ(LeeBytes(ruta).substr(55, 2), DesdeHex("0200"));

  RegBase danado;
  danado.NumBases = -4;
  EscribeBytes(ruta, CodificaRegBase(danado));
  // The count read back is kept between 0 and the number of records the file holds: -4 gives 0, 9
  // in a one-record file gives 1, and a new empty file gives 0.
  EXPECT_EQ(FicheroBases::Abre(ruta).LeeNumBases(), 0);
  danado.NumBases = 9;
  EscribeBytes(ruta, CodificaRegBase(danado));
  EXPECT_EQ(FicheroBases::Abre(ruta).LeeNumBases(), 1);
  EXPECT_EQ(FicheroBases::Crea(dir.Fichero("vacio.bss")).LeeNumBases(), 0);
}

TEST(BuscaBase, NombreExactoDeCincoBytes) {
  CarpetaTemporal dir;
  FicheroBases f = FicheroBases::Crea(dir.Fichero("OBRA.bss"));
  const char* nombres[] = {"B1", "b1", "VERT1", "B1", "12345"};
  int n = 0;
  for (const char* nombre : nombres) {
    RegBase r;
    r.Nombre = nombre;
    r.X = Fijo4(static_cast<double>(n));
    // Records are numbered from 1 in the order written, so record n holds nombres[n-1] and an X of
    // n-1.
    f.Escribe(++n, r);
  }
  EXPECT_EQ(BuscaBase(f, 5, "B1"), 1);      // the first of two with the same name
  EXPECT_EQ(BuscaBase(f, 5, "b1"), 2);      // case-sensitive
  EXPECT_EQ(BuscaBase(f, 5, "VERT1X"), 3);  // cut to 5: the same base
  EXPECT_EQ(BuscaBase(f, 5, " B1"), 0);     // a leading blank is part of the name
  EXPECT_EQ(BuscaBase(f, 4, "12345"), 0);   // only records 1..count
  EXPECT_EQ(BuscaBase(f, 5, "123456"), 5);
  EXPECT_EQ(BuscaBase(f, 0, "B1"), 0);
}

}  // namespace
}  // namespace velorin

namespace velorin {
namespace {

// The limit is strict: a difference of exactly 0.01 is not more but 0.0101 is, in either argument
// order and with negative values too.
TEST(DifierenMasDeUnCentimetro, ElLimiteNoCuenta) {
  EXPECT_FALSE(DifierenMasDeUnCentimetro(Fijo4(100.01), Fijo4(100.0)));  // 0.01 itself is not more
  EXPECT_TRUE(DifierenMasDeUnCentimetro(Fijo4(100.0101), Fijo4(100.0)));
  EXPECT_TRUE(DifierenMasDeUnCentimetro(Fijo4(-5.0), Fijo4(-4.98)));
  EXPECT_FALSE(DifierenMasDeUnCentimetro(Fijo4(7.0), Fijo4(7.0)));
  // Far apart at both ends of what a record stores: the difference does not
  // fit in 64 bits, the comparison still holds.
  const Fijo4 minimo = Fijo4::DesdeCrudo(std::numeric_limits<std::int64_t>::min());
  const Fijo4 maximo = Fijo4::DesdeCrudo(std::numeric_limits<std::int64_t>::max());
  EXPECT_TRUE(DifierenMasDeUnCentimetro(minimo, maximo));
  EXPECT_TRUE(DifierenMasDeUnCentimetro(maximo, minimo));
  EXPECT_TRUE(DifierenMasDeUnCentimetro(Fijo4(-922337203685477.0), Fijo4(1000.0)));
  // A raw step of 100 up from the minimum is expected not to exceed a centimetre, so the low end
  // must also be compared without wrapping around.
  EXPECT_FALSE(DifierenMasDeUnCentimetro(minimo, Fijo4::DesdeCrudo(minimo.Crudo() + 100)));
}

}  // namespace
}  // namespace velorin
