#include "core/shell/codigos.h"

#include <gtest/gtest.h>

namespace velorin {
namespace {

TEST(TablaCodigos, BuscaCodigoComparaLosDiezCaracteres) {
  TablaCodigos tabla;
  tabla.Anade("AR", "ARBOL");
  tabla.Anade("AR  ", "OTRO");
  tabla.Anade("FAROLA-ALTA-1", "FAROLA");
  tabla.Anade("ar", "arbusto");
  EXPECT_EQ(tabla.NumCodigos(), 4);
  EXPECT_EQ(tabla.BuscaCodigo("AR        "), 1);  // "AR  " pads to the same 10 characters: the first wins
  EXPECT_EQ(tabla.BuscaCodigo("ar        "), 4);
  EXPECT_EQ(tabla.BuscaCodigo(" AR       "), 0);
  EXPECT_EQ(tabla.BuscaCodigo("FAROLA-ALT"), 3);
  EXPECT_EQ(tabla.BuscaCodigo("XX        "), 0);
  EXPECT_EQ(tabla.Fila(1).Largo, "ARBOL     ");
  tabla.Vacia();
  EXPECT_EQ(tabla.BuscaCodigo("AR        "), 0);
}

}  // namespace
}  // namespace velorin
