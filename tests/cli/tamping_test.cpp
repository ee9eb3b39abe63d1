// tamping export: the correction file from the command line.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "cli/cli.h"
#include "core/tamping/diseno_prueba.h"
#include "ejecuta_cli.h"

namespace velorin::cli {
namespace {

using prueba::CarpetaTemporal;
using prueba::LeeBytes;

// Always passes the four inputs, then any extra options, with the output path last.
std::vector<std::string> Orden(const prueba::FicherosBateadora& f, const std::string& salida,
                               const std::vector<std::string>& mas = {}) {
  std::vector<std::string> args = {"tamping", "export",    "--points", f.puntos,           "--plan",
                                   f.planta,  "--profile", f.alzado,   "--superelevation", f.peraltes};
  args.insert(args.end(), mas.begin(), mas.end());
  args.push_back(salida);
  return args;
}

// The straight test design has one point outside the design. It is counted on stdout, and the file
// matches the fixture's expected text.
TEST(TampingExport, EscribeLasCorreccionesYCuentaLosPuntosSinDiseno) {
  CarpetaTemporal c;
  const auto f = prueba::EscribeDisenoRecto(c);
  const std::string salida = c.Fichero("bateadora.txt");
  const Resultado r = Ejecuta(Orden(f, salida));
  EXPECT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(r.salida, "Fichero Generado\nPuntos sin diseño: 1\n");
  EXPECT_EQ(r.errores, "");
  EXPECT_EQ(LeeBytes(salida), prueba::kSalidaVia);
}

TEST(TampingExport, DistanciasAlEjeConComaOPuntoDecimal) {
  CarpetaTemporal c;
  const auto f = prueba::EscribeDisenoRecto(c);
  // Replaces the points with one point on each side, at offsets 1.266 and -1.266.
  prueba::EscribeBytes(f.puntos, "1 1.266 100 101 1.000-d\r\n2 -1.266 100 101 1.000-i\r\n");
  const std::string salida = c.Fichero("bateadora.txt");
  struct Caso {
    std::vector<std::string> opciones;
    const char* lineas;
  };
  // The figures are each point's offset minus the given offset, in thousandths: 1.266 − 1.2 =
  // 0.066 gives 66, and −1.266 − (−1.26) = −0.006 gives −6. Comma decimals and the --opt=value
  // form are both accepted.
  const Caso casos[] = {
      {{}, "1000\t\t\t\t\t\t\t\t\t\t0\t\t0\t\t\t\r\n1000\t\t\t\t\t\t\t\t\t\t0\t\t0\t\t\t\r\n"},
      {{"--left-offset", "-1,26", "--right-offset", "1,27"},
       "1000\t\t\t\t\t\t\t\t\t\t0\t\t-4\t\t\t\r\n1000\t\t\t\t\t\t\t\t\t\t0\t\t-6\t\t\t\r\n"},
      {{"--left-offset=-1.2", "--right-offset", "1.2"},
       "1000\t\t\t\t\t\t\t\t\t\t0\t\t66\t\t\t\r\n1000\t\t\t\t\t\t\t\t\t\t0\t\t-66\t\t\t\r\n"},
  };
  for (const Caso& caso : casos) {
    // The second argument names a case. For the third case that is "--right-offset", because its
    // first option uses the = form.
    SCOPED_TRACE(caso.opciones.empty() ? "por defecto" : caso.opciones[1]);
    const Resultado r = Ejecuta(Orden(f, salida, caso.opciones));
    ASSERT_EQ(r.codigo, kExito) << r.errores;
    EXPECT_EQ(r.salida, "Fichero Generado\n");
    EXPECT_EQ(LeeBytes(salida), caso.lineas);
  }
}

TEST(TampingExport, FaltaUnFicheroDeEntradaEsUsoIncorrecto) {
  // Each missing input has its own message. With none given, the points file (RM3D) is reported
  // first. The output path is checked only after the inputs.
  CompruebaUsoIncorrecto({
      {{"tamping", "export", "--plan", "p", "--profile", "a", "--superelevation", "s", "out"}, "Falta Fichero RM3D"},
      {{"tamping", "export", "--points", "r", "--profile", "a", "--superelevation", "s", "out"},
       "Falta Fichero de Planta"},
      {{"tamping", "export", "--points", "r", "--plan", "p", "--superelevation", "s", "out"},
       "Falta Fichero de Alzado"},
      {{"tamping", "export", "--points", "r", "--plan", "p", "--profile", "a", "out"}, "Falta Fichero de Peraltes"},
      {{"tamping", "export", "out"}, "Falta Fichero RM3D"},
      {{"tamping", "export", "--points", "r", "--plan", "p", "--profile", "a", "--superelevation", "s"},
       "falta el fichero de salida"},
  });
}

// The plan points to a file that does not exist. The run must fail with exactly one error line,
// print nothing on stdout, and leave the earlier output content "anterior" in place.
TEST(TampingExport, UnaEntradaQueNoSeLeeFallaSinEscribir) {
  CarpetaTemporal c;
  auto f = prueba::EscribeDisenoRecto(c);
  const std::string salida = c.Fichero("bateadora.txt");
  prueba::EscribeBytes(salida, "anterior");
  f.planta = c.Fichero("no_existe.txt");
  const Resultado r = Ejecuta(Orden(f, salida));
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_EQ(r.salida, "");
  EXPECT_EQ(r.errores, "Error en " + f.planta + ": no se ha podido abrir o leer el fichero\n");
  EXPECT_EQ(LeeBytes(salida), "anterior");
}

}  // namespace
}  // namespace velorin::cli
