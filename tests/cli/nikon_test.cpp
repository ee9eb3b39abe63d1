/*
 * Runs the process command over raw field files written into a temporary folder and reads records
 * back from the OBRA.res it produces. The fixture writes OBRA.raw, runs the command with the given
 * options, and reopens OBRA.res for each record it reads. The tests cover the nikon and trimble-m3
 * instrument choices on the same observations, the option that settles a manual point disagreeing
 * with the points file, and coordinate lists, including an M3 file that holds no point.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "carpeta_temporal.h"
#include "core/processing/resultados.h"
#include "crlf.h"
#include "ejecuta_cli.h"

namespace velorin::cli {
namespace {

using prueba::CarpetaTemporal;
using prueba::Crlf;
using prueba::EscribeBytes;
namespace fs = std::filesystem;

class CliNikon : public ::testing::Test {
 protected:
  CarpetaTemporal dir_;

  // Each call overwrites OBRA.raw. Results from earlier calls stay in OBRA.res until a run
  // rewrites them or a test removes them.
  Resultado Procesa(const std::string& contenido, std::vector<std::string> opciones) {
    EscribeBytes(dir_.Fichero("OBRA.raw"), contenido);
    std::vector<std::string> args = {"process", dir_.Fichero("OBRA.raw")};
    args.insert(args.end(), opciones.begin(), opciones.end());
    return Ejecuta(args);
  }
  // Opens the results file afresh on every call, so it always reflects the latest run.
  RegRes Res(int n) const { return FicheroResultados::Abre(dir_.Fichero("OBRA.res")).Lee(n); }
};

TEST_F(CliNikon, AngulosNikonYM3) {
  const std::string campo = Crlf({
      "CO,Nikon RAW data format V2.00",
      "MP,1,,1000.000,1000.000,100.000,ST",
      "MP,2,,1100.000,1000.000,101.000,",
      "ST,1,,2,,1.500,0.0000,0.0000",
      "F1,2,1.500,100.000,100.0000,100.0000,07:12:00",
      "SS,3,1.500,10.000,100.0000,100.0000,07:13:46,ARBOL",
  });
  // Both instrument families must give the same counts and the same coordinates for this input.
  for (const char* familia : {"nikon", "trimble-m3"}) {
    SCOPED_TRACE(familia);
    const Resultado r = Procesa(campo, {"--instrument", familia});
    ASSERT_EQ(r.codigo, kExito) << r.errores;
    EXPECT_EQ(r.salida, "Puntos Procesados = 3\nEstaciones Procesadas = 1\nPuntos Omitidos: 0\nLíneas no leídas: 1\n");
    // Station 1 is at X 1000 and point 3 was measured at distance 10 with these angles, which
    // gives X 1010.
    EXPECT_EQ(Res(3).X, Fijo4(1010.0));
    // The station name is padded to five characters.
    EXPECT_EQ(Res(3).Estacion, "1    ");
  }
}

TEST_F(CliNikon, PuntoManualQueNoCoincideSeContestaConSuPropiaOpcion) {
  // Point 7 arrives twice with X 10 and 11. The expected message calls 11 the manual value and 10
  // the points-file value.
  const std::string campo = Crlf({"UP,7,,10.000,20.000,30.000,", "MP,7,,11.000,20.000,30.000,"});
  struct Caso {
    std::vector<std::string> opciones;
    int codigo;
    double x;
  };
  const Caso casos[] = {
      {{"--on-manual-conflict", "manual"}, kExito, 11.0},
      {{"--on-manual-conflict", "file"}, kExito, 10.0},
      {{"--on-conflict", "file"}, kFallo, 0},  // the stations' answer is not this one
      {{}, kFallo, 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.opciones.empty() ? "" : c.opciones[0]);
    // Removed before each case so that a failing case can show it created neither file.
    fs::remove(dir_.Fichero("OBRA.res"));
    fs::remove(dir_.Fichero("OBRA.bss"));
    std::vector<std::string> opciones = {"--instrument", "nikon"};
    opciones.insert(opciones.end(), c.opciones.begin(), c.opciones.end());
    const Resultado r = Procesa(campo, opciones);
    EXPECT_EQ(r.codigo, c.codigo) << r.errores;
    if (c.codigo == kExito) {
      EXPECT_EQ(Res(1).X, Fijo4(c.x));
      continue;
    }
    // The error lists each coordinate with both values and names the two accepted answers.
    EXPECT_EQ(r.errores,
              " Las Coordenadas del Punto 7 no coinciden:\n"
              "  X: 11.000 (manuales) / 10.000 (fichero de puntos)\n"
              "  Y: 20.000 (manuales) / 20.000 (fichero de puntos)\n"
              "  Z: 30.000 (manuales) / 30.000 (fichero de puntos)\n"
              "Use --on-manual-conflict manual o --on-manual-conflict file.\n");
    EXPECT_EQ(r.salida, "");
    EXPECT_FALSE(fs::exists(dir_.Fichero("OBRA.res")));
    EXPECT_FALSE(fs::exists(dir_.Fichero("OBRA.bss")));
  }
  // Any answer other than manual or file is a usage error.
  CompruebaUsoIncorrecto({{{"process", "a.raw", "--instrument", "nikon", "--on-manual-conflict", "bases"},
                           "--on-manual-conflict espera manual o file"}});
}

TEST_F(CliNikon, Coordenadas) {
  // The blank line is skipped, so only two points are counted.
  const Resultado lista =
      Procesa("1,1000.5,2000.25,10,MURO\r\n\r\nP2 1 2 3\r\n", {"--instrument", "nikon", "--coordinates"});
  ASSERT_EQ(lista.codigo, kExito) << lista.errores;
  EXPECT_EQ(lista.salida, "Proceso Finalizado\nNºPuntos:  2\n");
  // The name P2 is padded to five characters.
  EXPECT_EQ(Res(2).Punto, "P2   ");

  const std::string m3 =
      "CO,Pt:101 Code:MURO X        1000.125 m    Y          2000.5 m    Z           -3.25 m\r\n"
      "CO,Instrument: M3\r\n";
  const Resultado puntos = Procesa(m3, {"--instrument", "trimble-m3", "--coordinates"});
  ASSERT_EQ(puntos.codigo, kExito) << puntos.errores;
  EXPECT_EQ(puntos.salida,
            "Puntos Procesados = 1\nEstaciones Procesadas = 0\nPuntos Omitidos: 0\nLíneas no leídas: 1\n");
  // A negative Z from the M3 comment line is kept as -3.25.
  EXPECT_EQ(Res(1).Z, Fijo4(-3.25));

  // Removed so that the failing run can be shown to write no results file.
  fs::remove(dir_.Fichero("OBRA.res"));
  const Resultado vacio = Procesa("CO,Instrument: M3\r\n", {"--instrument", "trimble-m3", "--coordinates"});
  EXPECT_EQ(vacio.codigo, kFallo);
  EXPECT_EQ(vacio.errores, "No es un Fichero de Coordenadas en formato M3\n");
  EXPECT_FALSE(fs::exists(dir_.Fichero("OBRA.res")));
}

}  // namespace
}  // namespace velorin::cli
