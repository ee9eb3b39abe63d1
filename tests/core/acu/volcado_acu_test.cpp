#include "core/acu/volcado_acu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/acu/registros_acu.h"

namespace velorin {
namespace {

// An observation with its six fields, status ":" and three errors; the code
// field holds a cp1252 "Á".
std::string ObservacionCompleta() {
  return "D9F1" + CampoTextoAcu("ST1") + CampoTextoAcu("P12") + "25.5000000000000" + "99.5000000000000" +
         "123.456700000000" + CampoTextoAcu("\xC1RBOL") + ":" + ".002000000000000" + ".000300000000000" +
         "0.00150000000000";
}

struct CasoVolcado {
  const char* que;
  std::string linea;
  std::string esperado;
};

TEST(VolcadoAcu, UnaLineaPorRegistroConCabezaYCampos) {
  const std::string d9 = ObservacionCompleta();
  const CasoVolcado casos[] = {
      {"observación completa", d9,
       "7\tD9F1\tST1\tP12\t25.5000000000000\t99.5000000000000\t123.456700000000\t\xC1RBOL\t:"
       "\t.002000000000000\t.000300000000000\t0.00150000000000"},
      // Past the third error an observation goes on in 16-character fields.
      {"observación con cola", d9 + std::string(16, 'x') + " y ",
       "7\tD9F1\tST1\tP12\t25.5000000000000\t99.5000000000000"
       "\t123.456700000000\t\xC1RBOL\t:\t.002000000000000"
       "\t.000300000000000\t0.00150000000000\t"
       "xxxxxxxxxxxxxxxx\ty"},
      // Cut in the second error: the status and what there is of the errors.
      {"observación cortada en un error", d9.substr(0, 125),
       "7\tD9F1\tST1\tP12\t25.5000000000000\t99.5000000000000\t123.456700000000\t\xC1RBOL\t:"
       "\t.002000000000000\t.0003000"},
      // Ends at column 100: no status character.
      {"observación sin estado", d9.substr(0, 100),
       "7\tD9F1\tST1\tP12\t25.5000000000000\t99.5000000000000\t123.456700000000\t\xC1RBOL"},
      // Any other record has 16-character fields all the way: column 101 is
      // the start of field 7, not a status.
      {"otro registro largo", "69KI" + d9.substr(4, 117),
       "7\t69KI\tST1\tP12\t25.5000000000000\t99.5000000000000\t123.456700000000\t\xC1RBOL\t:.00200000000000"
       "\t0.000"},
      {"registro corto", "E0NM  ST1   ", "7\tE0NM\tST1"},
      {"registro de blancos", "E1NM" + std::string(20, ' '), "7\tE1NM\t\t"},
      {"tipo desconocido con subtipo", "49TM3637.00  298.25 ", "7\t49TM\t3637.00  298.25"},
      {"más corto que la cabeza", "D9", "7\tD9"},
      {"línea vacía", "", "7\t"},
  };
  for (const CasoVolcado& c : casos) {
    EXPECT_EQ(LineaVolcadoAcu(7, c.linea), c.esperado) << c.que;
  }
}

TEST(VolcadoAcu, LasPiezasDeUnaObservacionSonSusCamposSuEstadoYSusErrores) {
  const std::string d9 = ObservacionCompleta();
  const std::vector<std::string_view> piezas = PiezasRegistroAcu(d9);
  ASSERT_EQ(piezas.size(), 11u);
  EXPECT_EQ(piezas[0], CabezaAcu(d9));
  for (int n = 1; n <= 6; ++n) {
    EXPECT_EQ(piezas[static_cast<std::size_t>(n)], CampoAcu(d9, n)) << n;
  }
  EXPECT_EQ(piezas[7], std::string(1, EstadoObservacionAcu(d9)));
  for (int n = 1; n <= 3; ++n) {
    EXPECT_EQ(piezas[static_cast<std::size_t>(7 + n)], ErrorObservacionAcu(d9, n)) << n;
  }
  // The pieces put together are the line again.
  std::string junto;
  for (const std::string_view p : piezas) {
    junto += p;
  }
  EXPECT_EQ(junto, d9);
}

}  // namespace
}  // namespace velorin
