// acu reduce: the CD/CI reduction from the command line, against the core's
// own bytes.

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "carpeta_temporal.h"
#include "circulo_prueba.h"
#include "cli/cli.h"
#include "core/acu/circulo.h"
#include "ejecuta_cli.h"

namespace velorin::cli {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribeBytes;
using prueba::LeeBytes;

// Each output extension is checked against the core's own reduction of the same bytes, so the
// command must choose the format from the extension and add nothing of its own.
TEST(AcuReduce, CadaFormatoPorSuExtensionIgualQueElNucleo) {
  CarpetaTemporal c;
  const std::string trabajo = prueba::TrabajoCirculoPequeno();
  EscribeBytes(c.Fichero("obra.dc"), trabajo);
  // The expected bytes come from CirculoAcu directly, not from stored files.
  const CirculoAcu circulo = CirculoAcu::DeBytes(trabajo);
  struct Caso {
    const char* nombre;
    FormatoCirculo formato;
  };
  // The extensions are given in mixed case (".OBS") to check that the match on the extension
  // ignores case.
  for (const Caso& caso : {Caso{"obra.asc", FormatoCirculo::kCompleto}, Caso{"obra.OBS", FormatoCirculo::kTopcal},
                           Caso{"obra.lea", FormatoCirculo::kMdt}, Caso{"obra.txt", FormatoCirculo::kPromedios}}) {
    const Resultado r = Ejecuta({"acu", "reduce", c.Fichero("obra.dc"), c.Fichero(caso.nombre)});
    EXPECT_EQ(r.codigo, kExito) << r.errores;
    EXPECT_EQ(r.salida, "Fichero Guardado\n");
    // The name is streamed so a failing case shows which extension went wrong.
    EXPECT_EQ(LeeBytes(c.Fichero(caso.nombre)), circulo.Salida(caso.formato)) << caso.nombre;
  }
}

// Covers two options: --format overriding the extension, and --tolerances changing the averages
// output.
TEST(AcuReduce, FormatoYToleranciasDadas) {
  CarpetaTemporal c;
  const std::string trabajo = prueba::TrabajoCirculoPequeno();
  EscribeBytes(c.Fichero("obra.dc"), trabajo);
  const CirculoAcu circulo = CirculoAcu::DeBytes(trabajo);
  // --format wins over the extension.
  Resultado r = Ejecuta({"acu", "reduce", "--format", "LEA", c.Fichero("obra.dc"), c.Fichero("obra.asc")});
  EXPECT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(LeeBytes(c.Fichero("obra.asc")), circulo.Salida(FormatoCirculo::kMdt));
  // Tight tolerances flag every pair of faces; the point is the decimal
  // separator inside each value.
  r = Ejecuta({"acu", "reduce", "--tolerances", "0.5,0,0.0", c.Fichero("obra.dc"), c.Fichero("prom.txt")});
  EXPECT_EQ(r.codigo, kExito) << r.errores;
  const std::string promedios = LeeBytes(c.Fichero("prom.txt"));
  EXPECT_EQ(promedios, circulo.Salida(FormatoCirculo::kPromedios, {0.5, 0, 0}));
  // The output must differ from the default tolerances, which shows the option was applied and not
  // ignored.
  EXPECT_NE(promedios, circulo.Salida(FormatoCirculo::kPromedios));
  // "Error Tol." marks faces outside tolerance; tolerances this tight make it appear.
  EXPECT_NE(promedios.find("Error Tol."), std::string::npos);
}

// --list prints the setups table and then the observations table, each a header and a dash line
// followed by one row per item, with a blank line between the two tables.
TEST(AcuReduce, ListaMuestraLasLineasDeLaVentana) {
  CarpetaTemporal c;
  const std::string trabajo = prueba::TrabajoCirculoPequeno();
  EscribeBytes(c.Fichero("obra.dc"), trabajo);
  const CirculoAcu circulo = CirculoAcu::DeBytes(trabajo);
  const Resultado r = Ejecuta({"acu", "reduce", "--list", c.Fichero("obra.dc")});
  EXPECT_EQ(r.codigo, kExito) << r.errores;
  // The expected text is built from the same line helpers the window uses, so the command and the
  // window stay in step.
  std::string esperado = CabeceraEstacionesCirculo() + "\n" + GuionesEstacionesCirculo() + "\n";
  for (const ACU_Estacion& e : circulo.Estaciones()) {
    esperado += LineaEstacionCirculo(e) + "\n";
  }
  esperado += "\n" + CabeceraObservacionesCirculo() + "\n" + GuionesObservacionesCirculo() + "\n";
  for (const ACU_Pto& p : circulo.Observaciones()) {
    esperado += LineaObservacionCirculo(p) + "\n";
  }
  EXPECT_EQ(r.salida, esperado);
  // A fixed-text spot check that a row of the second setup is present, independent of the helpers.
  EXPECT_NE(r.salida.find("  2    S2                P5  "), std::string::npos);
}

// A job the core refuses must fail with its message and leave no output file, not even an empty
// one.
TEST(AcuReduce, FicheroIncorectoSale1SinEscribir) {
  CarpetaTemporal c;
  EscribeBytes(c.Fichero("obra.dc"), "00EDSC V10-70\r\n10NMJOB1\r\n69KIP1\r\n");
  const Resultado r = Ejecuta({"acu", "reduce", c.Fichero("obra.dc"), c.Fichero("obra.asc")});
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_EQ(r.errores, "Fichero Incorecto\n");
  EXPECT_EQ(r.salida, "");
  // The output is only created after the reduction succeeds.
  EXPECT_FALSE(std::filesystem::exists(c.Fichero("obra.asc")));
  // A file that cannot be read is named.
  const Resultado r2 = Ejecuta({"acu", "reduce", c.Fichero("no.dc"), "--list"});
  EXPECT_EQ(r2.codigo, kFallo);
  EXPECT_NE(r2.errores.find(c.Fichero("no.dc")), std::string::npos) << r2.errores;
}

// Each pair is an argument list and the reason its usage error must carry; the tolerance cases
// cover too few values, a bad number, a negative, too many values and an empty value.
TEST(AcuReduce, UsoIncorrecto) {
  CompruebaUsoIncorrecto({
      {{"acu", "reduce", "obra.dc", "obra.dat"}, "no se reconoce el formato de obra.dat"},
      {{"acu", "reduce", "obra.dc", "obra"}, "no se reconoce el formato de obra"},
      {{"acu", "reduce", "--format", "xls", "obra.dc", "obra.asc"}, "formato desconocido: xls"},
      {{"acu", "reduce", "obra.dc"}, "falta el fichero de salida (o --list)"},
      {{"acu", "reduce", "--list", "obra.dc", "obra.asc"}, "--list no lleva fichero de salida"},
      {{"acu", "reduce"}, "falta el fichero ACU que reducir"},
      {{"acu", "reduce", "--tolerances", "2,50", "obra.dc", "a.txt"}, "--tolerances debe ser tres números"},
      {{"acu", "reduce", "--tolerances", "2,50,5x", "obra.dc", "a.txt"}, "--tolerances debe ser tres números"},
      {{"acu", "reduce", "--tolerances", "2,-1,50", "obra.dc", "a.txt"}, "--tolerances debe ser tres números"},
      {{"acu", "reduce", "--tolerances", "2,50,50,1", "obra.dc", "a.txt"}, "--tolerances debe ser tres números"},
      {{"acu", "reduce", "--tolerances", "2,,50", "obra.dc", "a.txt"}, "--tolerances debe ser tres números"},
  });
}

}  // namespace
}  // namespace velorin::cli
