// velorin-cli prisms import, prisms export and dump --type pnt.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "carpeta_temporal.h"
#include "cli/cli.h"
#include "cli/ejecuta_cli.h"
#include "core/bases/prismas.h"

namespace velorin::cli {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribeBytes;
using prueba::LeeBytes;

// Two point lines with a blank line between them. The first value is the point number and the
// second becomes Dg.
const char* const kLista =
    " 12,    123.456,    1000.500,  4500123.457,    100.000,     50.250,     99.500\r\n"
    "\r\n"
    "1234,      1.000,       2.000,        3.000,      4.000,      5.000,      6.000\r\n";

TEST(CliPrismas, ImportarYExportarDevuelvenLaMismaLista) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("lista.asc"), kLista);
  const Resultado importa = Ejecuta({"prisms", "import", dir.Fichero("lista.asc"), dir.Fichero("puntos.pnt")});
  ASSERT_EQ(importa.codigo, kExito) << importa.errores;
  // The blank line is not counted, so 2 points are reported.
  EXPECT_EQ(importa.salida, "Puntos: 2\n");
  const std::vector<RegPrisma> puntos = LeeFicheroPrismas(dir.Fichero("puntos.pnt"));
  ASSERT_EQ(puntos.size(), 2u);
  EXPECT_EQ(puntos[0].Numero, 12);
  EXPECT_EQ(puntos[0].Dg, Fijo4(123.456));
  EXPECT_EQ(puntos[1].Numero, 1234);

  const Resultado exporta = Ejecuta({"prisms", "export", dir.Fichero("puntos.pnt"), dir.Fichero("salida.asc")});
  ASSERT_EQ(exporta.codigo, kExito) << exporta.errores;
  // The blank line is not a point; everything else comes back byte for byte.
  std::string esperado = kLista;
  // Removes one CRLF so the blank line disappears from the expected text.
  esperado.erase(esperado.find("\r\n\r\n"), 2);
  EXPECT_EQ(LeeBytes(dir.Fichero("salida.asc")), esperado);

  const Resultado volcado = Ejecuta({"dump", dir.Fichero("puntos.pnt")});
  ASSERT_EQ(volcado.codigo, kExito) << volcado.errores;
  // dump recognises the .pnt file by itself, without --type.
  EXPECT_NE(volcado.salida.find("Tipo: puntos de prisma (registros de 50 bytes)\nRegistros en el fichero: 2\n"),
            std::string::npos)
      << volcado.salida;
  // Each row shows the record index, the number and the remaining values, with Dg printed last.
  EXPECT_NE(volcado.salida.find("    1     12      1000.5000   4500123.4570   100.0000    50.2500    99.5000    "
                                "123.4560\n"),
            std::string::npos)
      << volcado.salida;
}

TEST(CliPrismas, UnNumeroFueraDeRangoNoEscribeNada) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("lista.asc"), "1, 0, 0, 0, 0, 0, 0\r\n40000, 0, 0, 0, 0, 0, 0\r\n");
  EscribeBytes(dir.Fichero("puntos.pnt"), "antes");
  const Resultado r = Ejecuta({"prisms", "import", dir.Fichero("lista.asc"), dir.Fichero("puntos.pnt")});
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_EQ(r.errores, "Error en " + dir.Fichero("lista.asc") + ", línea 2: Datos Incorrectos\n");
  // The file that existed before keeps its content, so a rejected list writes nothing at all.
  EXPECT_EQ(LeeBytes(dir.Fichero("puntos.pnt")), "antes");
  CompruebaUsoIncorrecto({
      {{"prisms", "import"}, "falta la lista de puntos"},
      {{"prisms", "import", "a.asc"}, "falta el fichero de salida"},
      {{"prisms", "export"}, "falta el fichero de puntos"},
      {{"dump", "--type", "pnx", "a"}, "(res, bss, lin o pnt)"},
  });
}

}  // namespace
}  // namespace velorin::cli
