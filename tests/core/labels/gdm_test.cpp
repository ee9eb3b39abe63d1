/*
 * Checks three line-by-line rewrites of GDM tag files: renumbering points, changing one measured
 * value over a range of points, and filtering each block to a fixed tag order. Each function reads
 * a LectorLineas, fills a count and returns CRLF text; tags are matched whole, so a longer tag
 * that begins with the same digits is left alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/labels/conversion.h"
#include "core/labels/filtra_gdm.h"
#include "core/labels/modifica_gdm.h"
#include "core/labels/renumera_gdm.h"
#include "crlf.h"

namespace velorin {
namespace {

using prueba::Crlf;

TEST(RenumeraGdm, DesdeCien) {
  LectorLineas gdm = LectorLineas::DeTexto(Crlf({"50=J", "2=E", "5=A", "7=1", "5=B", "50=5=", "5=C"}), "r.raw");
  int registros = 0;
  // Only 5= lines are renumbered, counting up from 100. "50=5=" is tag 50 and stays, and the count
  // gives the lines renumbered.
  EXPECT_EQ(RenumeraGdm(gdm, 100, registros), Crlf({"50=J", "2=E", "5=100", "7=1", "5=101", "50=5=", "5=102"}));
  EXPECT_EQ(registros, 3);
}

struct CasoModificacion {
  const char* nombre;
  Modificacion que;
  double valor;
  const char* antes;
  const char* despues;
};

TEST(ModificaGdm, ValoresNuevos) {
  const CasoModificacion casos[] = {
      {"395 + 10 da una vuelta", Modificacion::kAnguloH, 10, "7=395.0000", "7=5.0000"},
      {"5 - 10 suma una vuelta", Modificacion::kAnguloH, -10, "7=5.0000", "7=395.0000"},
      {"exactamente 400 se queda", Modificacion::kAnguloH, 10, "7=390", "7=400.0000"},
      {"cada sumando a cuatro decimales, par en el empate", Modificacion::kAnguloV, 0.00005, "8=100.00005",
       "8=100.0000"},
      {"los dos redondeos antes de sumar", Modificacion::kAnguloV, 0.00006, "8=100.00006", "8=100.0002"},
      {"la altura de prisma se pone", Modificacion::kAlturaPrisma, 1.6, "6=1.5", "6=1.600"},
      {"la distancia a tres decimales", Modificacion::kDistancia, 1.5, "9=100.1234", "9=101.623"},
      {"otra etiqueta no cambia", Modificacion::kDistancia, 1.5, "7=100.1234", "7=100.1234"},
      {"90=1 no es la etiqueta 9", Modificacion::kDistancia, 1.5, "90=1", "90=1"},
  };
  for (const CasoModificacion& c : casos) {
    SCOPED_TRACE(c.nombre);
    LectorLineas gdm = LectorLineas::DeTexto(Crlf({"2=E", c.antes}), "m.raw");
    int registros = 0;
    OpcionesModificacion o;
    o.que = c.que;
    o.valor = c.valor;
    EXPECT_EQ(ModificaGdm(gdm, o, registros), Crlf({"2=E", c.despues}));
  }
}

struct CasoRango {
  const char* nombre;
  double desde;
  double hasta;
  std::vector<std::string> cambiados;  // the points whose angle changes
};

TEST(ModificaGdm, RangoDePuntos) {
  const CasoRango casos[] = {
      {"10 a 12", 10, 12, {"10", "11", "12"}},
      {"De Punto que no aparece", 9, 12, {}},
      {"A Punto que no aparece: hasta el final", 10, 99, {"10", "11", "12", "13"}},
      {"un solo punto", 11, 11, {"11"}},
  };
  const std::vector<std::string> puntos = {"8", "10", "11", "12", "13"};
  std::vector<std::string> lineas = {"2=E", "7=100"};
  for (const std::string& p : puntos) {
    lineas.push_back("5=" + p);
    lineas.push_back("7=100");
  }
  for (const CasoRango& c : casos) {
    SCOPED_TRACE(c.nombre);
    std::vector<std::string> esperado = {"2=E", "7=100"};
    for (const std::string& p : puntos) {
      esperado.push_back("5=" + p);
      const bool cambia = std::find(c.cambiados.begin(), c.cambiados.end(), p) != c.cambiados.end();
      esperado.push_back(cambia ? "7=101.0000" : "7=100");
    }
    // que is left at its default, which these cases show changes tag 7.
    OpcionesModificacion o;
    o.valor = 1;
    o.desde = c.desde;
    o.hasta = c.hasta;
    LectorLineas gdm = LectorLineas::DeTexto(Crlf(lineas), "m.raw");
    int registros = 0;
    EXPECT_EQ(ModificaGdm(gdm, o, registros), Crlf(esperado));
    EXPECT_EQ(registros, static_cast<int>(c.cambiados.size()));
  }
}

TEST(ModificaGdm, TodosLosPuntosIncluyeLasEstaciones) {
  LectorLineas gdm = LectorLineas::DeTexto(Crlf({"2=E", "7=100", "5=1", "7=1"}), "m.raw");
  int registros = 0;
  OpcionesModificacion o;
  o.valor = 1;
  // With no range given, the station's own 7= line changes as well as the points'.
  EXPECT_EQ(ModificaGdm(gdm, o, registros), Crlf({"2=E", "7=101.0000", "5=1", "7=2.0000"}));
}

TEST(ModificaGdm, UnValorFueraDeRangoNombraLaLinea) {
  LectorLineas gdm = LectorLineas::DeTexto(Crlf({"5=1", "9=1e999"}), "m.raw");
  int registros = 0;
  OpcionesModificacion o;
  o.que = Modificacion::kDistancia;
  try {
    ModificaGdm(gdm, o, registros);
    FAIL();
  } catch (const ErrorConversion& e) {
    EXPECT_EQ(std::string(e.what()).rfind("Error en m.raw, línea 2: ", 0), 0u) << e.what();
  }
}

TEST(FiltraGdm, BloquesDePuntoEnOrdenFijo) {
  LectorLineas gdm = LectorLineas::DeTexto(
      Crlf({"50=JOB1", "51=13-12-2026", "12=X", "2=E", "3=1.5", "62=R", "21=0", "37=1", "5=1", "9=10",  "8=100",
            "7=50",    "4=C",           "37=1", "3=9", "6=1.3", "5=2",  "7=1",  "7=2",  "2=F", "500=X", "5=3"}),
      "f.raw");
  int registros = 0;
  // 54= is added after 50= with the job name. Tags 12, 37 and 500 are dropped, as is a 3= inside a
  // point block. Point lines come out as 5, 4, 7, 8, 9, 6, a repeated tag keeps its last value
  // (7=2), and the count is the number of lines written (17).
  EXPECT_EQ(FiltraGdm(gdm, registros),
            Crlf({"50=JOB1", "54=JOB1", "51=13-12-2026", "2=E", "3=1.5", "62=R", "21=0", "5=1", "4=C", "7=50", "8=100",
                  "9=10", "6=1.3", "5=2", "7=2", "2=F", "5=3"}));
  EXPECT_EQ(registros, 17);
}

TEST(FiltraGdm, NombreDeTrabajoDeLasColumnas4a33) {
  LectorLineas gdm = LectorLineas::DeTexto(Crlf({"50=  UN NOMBRE MUY LARGO DE TRABAJO QUE SIGUE"}), "f.raw");
  int registros = 0;
  // 54= takes characters 4 to 33 of the 50= line, then trims its leading blanks: "  UN NOMBRE MUY
  // LARGO DE TRABA" becomes "UN NOMBRE MUY LARGO DE TRABA".
  EXPECT_EQ(FiltraGdm(gdm, registros),
            Crlf({"50=  UN NOMBRE MUY LARGO DE TRABAJO QUE SIGUE", "54=UN NOMBRE MUY LARGO DE TRABA"}));
}

}  // namespace
}  // namespace velorin
