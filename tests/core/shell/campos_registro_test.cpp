/*
 * Checks binary records laid out by a table. Each entry maps a RegPrueba member to an offset and
 * width, and TablaCompleta requires the entries to tile the record with no gap or overlap, at
 * compile time through static_assert and at run time. CodificaConTabla turns a struct into bytes
 * and DecodificaConTabla reads them back.
 */
#include "core/shell/campos_registro.h"

#include <gtest/gtest.h>

#include "hex.h"

namespace velorin {
namespace {

struct RegPrueba {
  std::string Nombre;
  Fijo4 X;
  std::int16_t Cuenta = 0;
  std::int32_t Color = 0;
};

// Text uses bytes 0-2, the fixed value 3-10, reserved 11-12, the int16 13-14 and the int32 15-18,
// so the record is 19 bytes.
constexpr std::array kCamposPrueba = {
    CampoTexto<RegPrueba>("Nombre", 0, 3, &RegPrueba::Nombre),
    CampoFijo4<RegPrueba>("X", 3, &RegPrueba::X),
    CampoReservado<RegPrueba>(11, 2),
    CampoEntero16<RegPrueba>("Cuenta", 13, &RegPrueba::Cuenta),
    CampoEntero32<RegPrueba>("Color", 15, &RegPrueba::Color),
};
static_assert(TablaCompleta(kCamposPrueba, 19));

TEST(CamposRegistro, TablaQueNoLlenaElRegistroSeRechaza) {
  // One byte short, one byte long.
  EXPECT_FALSE(TablaCompleta(kCamposPrueba, 18));
  EXPECT_FALSE(TablaCompleta(kCamposPrueba, 20));
  // A gap between two fields.
  constexpr std::array hueco = {
      CampoTexto<RegPrueba>("Nombre", 0, 3, &RegPrueba::Nombre),
      CampoFijo4<RegPrueba>("X", 4, &RegPrueba::X),
  };
  EXPECT_FALSE(TablaCompleta(hueco, 12));
  // Two fields that overlap.
  constexpr std::array solape = {
      CampoTexto<RegPrueba>("Nombre", 0, 3, &RegPrueba::Nombre),
      CampoFijo4<RegPrueba>("X", 2, &RegPrueba::X),
  };
  EXPECT_FALSE(TablaCompleta(solape, 10));
  // A width that does not match the kind.
  CampoRegistro<RegPrueba> ancho = CampoEntero16<RegPrueba>("Cuenta", 0, &RegPrueba::Cuenta);
  // An Entero16 field widened to 4 is refused even though it fills the record.
  ancho.ancho = 4;
  EXPECT_FALSE(TablaCompleta(std::array{ancho}, 4));
}

TEST(CamposRegistro, CodificaCampoACampoEnLittleEndian) {
  RegPrueba r{"AB", Fijo4::DesdeCrudo(0x0102030405060708), -2, 0x11223344};
  const std::string bytes = CodificaConTabla(kCamposPrueba, 19, r);
  // Text is padded with a blank, numbers go low byte first, reserved bytes are zero, and -2 is FE
  // FF.
  EXPECT_EQ(bytes, prueba::DesdeHex("41 42 20 08 07 06 05 04 03 02 01 00 00 FE FF 44 33 22 11"));
  const RegPrueba leido = DecodificaConTabla<RegPrueba>(kCamposPrueba, bytes);
  EXPECT_EQ(leido.Nombre, "AB ");
  EXPECT_EQ(leido.X.Crudo(), 0x0102030405060708);
  EXPECT_EQ(leido.Cuenta, -2);
  EXPECT_EQ(leido.Color, 0x11223344);
}

}  // namespace
}  // namespace velorin
