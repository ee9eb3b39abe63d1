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
    f.EscribeNumBases(2);
  }
  const FicheroBases f = FicheroBases::Abre(ruta);
  EXPECT_EQ(f.LeeNumBases(), 2);
  EXPECT_EQ(f.Lee(1).Nombre, "1    ");
  EXPECT_EQ(LeeBytes(ruta).substr(55, 2), DesdeHex("0200"));

  RegBase danado;
  danado.NumBases = -4;
  EscribeBytes(ruta, CodificaRegBase(danado));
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

TEST(DifierenMasDeUnCentimetro, ElLimiteNoCuenta) {
  EXPECT_FALSE(DifierenMasDeUnCentimetro(Fijo4(100.01), Fijo4(100.0)));  // 0.01 itself is not more
  EXPECT_TRUE(DifierenMasDeUnCentimetro(Fijo4(100.0101), Fijo4(100.0)));
  EXPECT_TRUE(DifierenMasDeUnCentimetro(Fijo4(-5.0), Fijo4(-4.98)));
  EXPECT_FALSE(DifierenMasDeUnCentimetro(Fijo4(7.0), Fijo4(7.0)));
  // Extreme but storable values: their difference does not fit in 64 bits.
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  EXPECT_TRUE(DifierenMasDeUnCentimetro(Fijo4::DesdeCrudo(kMax), Fijo4::DesdeCrudo(kMin)));
  EXPECT_TRUE(DifierenMasDeUnCentimetro(Fijo4::DesdeCrudo(kMin), Fijo4::DesdeCrudo(kMax)));
  EXPECT_TRUE(DifierenMasDeUnCentimetro(Fijo4::DesdeCrudo(kMin), Fijo4::DesdeCrudo(1)));
  EXPECT_FALSE(DifierenMasDeUnCentimetro(Fijo4::DesdeCrudo(kMin), Fijo4::DesdeCrudo(kMin + 100)));
}

TEST(BuscaBase, ElIndiceSigueALasEscrituras) {
  CarpetaTemporal dir;
  {
    FicheroBases f = FicheroBases::Crea(dir.Fichero("OBRA.bss"));
    RegBase r;
    r.Nombre = "A";
    f.Escribe(1, r);
    r.Nombre = "B";
    f.Escribe(2, r);
    r.Nombre = "A";
    f.Escribe(3, r);
    EXPECT_EQ(BuscaBase(f, 3, "A"), 1);
    r.Nombre = "C";
    f.Escribe(1, r);  // record 1 renamed: the next "A" is found
    EXPECT_EQ(BuscaBase(f, 3, "A"), 3);
    EXPECT_EQ(BuscaBase(f, 2, "A"), 0);
    EXPECT_EQ(BuscaBase(f, 3, "C"), 1);
    r.Nombre = "D";
    f.Escribe(6, r);  // beyond the end: records 4 and 5 read as blank names
    EXPECT_EQ(BuscaBase(f, 6, ""), 4);
    EXPECT_EQ(BuscaBase(f, 6, "D"), 6);
  }
  // Reopened, the index is built from the file.
  const FicheroBases f = FicheroBases::Abre(dir.Fichero("OBRA.bss"));
  EXPECT_EQ(BuscaBase(f, 6, "A"), 3);
  EXPECT_EQ(BuscaBase(f, 6, "     "), 4);
  EXPECT_EQ(BuscaBase(f, 6, "D"), 6);
}

}  // namespace
}  // namespace velorin
