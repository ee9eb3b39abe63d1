/*
 * Checks `process` on Elta M5 field files from the command line. A station with no instrument
 * height needs `--instrument-height STATION=HEIGHT`; without it, or with another station's height,
 * the run fails and writes no job files. The answered run's OBRA.res, .bss and .lin are compared
 * byte for byte with a core `Procesar` run, given the same height through `PreguntasGuionadas` as
 * the window gives it. The file also covers coordinates mode and height arguments that are bad
 * usage.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "carpeta_temporal.h"
#include "cli/ejecuta_cli.h"
#include "core/processing/lineas_m5.h"
#include "core/processing/preguntas_guionadas.h"
#include "core/processing/proceso.h"
#include "crlf.h"

namespace velorin::cli {
namespace {

using namespace velorin::prueba;
namespace fs = std::filesystem;

// Station 4711 without instrument height, two measurements.
const std::string kElta = Crlf({
    EstacionM5("4711", "1000", "2000"),
    OrientacionM5("25"),
    AlturasM5("1.6", ""),
    CotaM5("100"),
    MedicionM5("1", "10", "100", "100"),
    MedicionM5("2", "20", "300", "99"),
});

// Runs with no height first, then with the wrong station's height, then with the right one.
TEST(CliElta, LaAlturaQueFaltaSeDaPorElNumeroDeEstacion) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("OBRA.obs"), kElta);
  const Resultado sin = Ejecuta({"process", dir.Fichero("OBRA.obs"), "--instrument", "elta"});
  EXPECT_EQ(sin.codigo, kFallo);
  // The message names the station and shows the exact option form to answer it.
  EXPECT_EQ(sin.errores, "Falta Altura Instrumento para la estación: 4711\nUse --instrument-height 4711=ALTURA.\n");
  EXPECT_EQ(sin.salida, "");
  // A failed run leaves no OBRA.res, .bss or .lin behind.
  for (const char* f : {"OBRA.res", "OBRA.bss", "OBRA.lin"}) {
    EXPECT_FALSE(fs::exists(dir.Fichero(f))) << f;
  }

  // Another station's height does not answer.
  const Resultado otra =
      Ejecuta({"process", dir.Fichero("OBRA.obs"), "--instrument", "elta", "--instrument-height", "4712=1.5"});
  EXPECT_EQ(otra.codigo, kFallo);

  // This run is named trimble-3300 with the same M5 bytes. Its files must still equal the core's
  // run under "Elta" below.
  const Resultado r =
      Ejecuta({"process", dir.Fichero("OBRA.obs"), "--instrument", "trimble-3300", "--instrument-height", "4711=1.75"});
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(r.salida, "Puntos Procesados = 3\nEstaciones Procesadas = 1\nPuntos Omitidos: 0\n");

  // The same files as the run of the window answering 1.75.
  CarpetaTemporal ventana;
  CarpetaTemporal datos;
  EscribeBytes(ventana.Fichero("OBRA.obs"), kElta);
  // The core run gets the height through the scripted answers (alturas holds 1.75) and writes its
  // data into a separate folder.
  Trabajo t;
  t.nomfitxer = ventana.Fichero("OBRA.obs");
  PreguntasGuionadas preguntas;
  preguntas.alturas.push_back(1.75);
  ASSERT_EQ(Procesar(t, "Elta", datos.Ruta(), preguntas).fin, ResultadoProceso::Fin::kCompleto);
  // The job's files are closed before they are read back for comparison.
  t.CierraFicheros();
  for (const char* f : {"OBRA.res", "OBRA.bss", "OBRA.lin"}) {
    EXPECT_EQ(LeeBytes(dir.Fichero(f)), LeeBytes(ventana.Fichero(f))) << f;
  }
  // The answered height is stored in fixed point on record 2.
  EXPECT_EQ(FicheroResultados::Abre(dir.Fichero("OBRA.res")).Lee(2).AlturaI, Fijo4(1.75));
}

// Coordinates mode: a point line gives point 7 with code MURO and Z 3. The point is padded to five
// characters and the code to ten.
TEST(CliElta, FicheroDeCoordenadas) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("OBRA.obs"), Crlf({PuntoM5("7", "MURO", "1", "2", "3"), EstacionConocidaM5(),
                                              EstacionBloqueM5("B1", "10", "20"), DetalleM5(), CotaBloqueM5("30")}));
  const Resultado r = Ejecuta({"process", dir.Fichero("OBRA.obs"), "--instrument", "elta", "--coordinates"});
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(r.salida, "Puntos Procesados = 1\nEstaciones Procesadas = 1\nPuntos Omitidos: 0\n");
  const RegRes p = FicheroResultados::Abre(dir.Fichero("OBRA.res")).Lee(1);
  EXPECT_EQ(p.Punto, "7    ");
  EXPECT_EQ(p.Codigo, "MURO      ");
  EXPECT_EQ(p.Z, Fijo4(3.0));

  // Measurements only: no line with "X" at column 50 and "Y" at 73.
  EscribeBytes(dir.Fichero("OBRA.obs"), Crlf({MedicionM5("1", "10", "100", "100"), OrientacionM5("0")}));
  // Measurement lines alone are not a coordinates file, so the run fails with the M5 message.
  const Resultado sin = Ejecuta({"process", dir.Fichero("OBRA.obs"), "--instrument", "elta", "--coordinates"});
  EXPECT_EQ(sin.codigo, kFallo);
  EXPECT_EQ(sin.errores, "No es un Fichero de Coordenadas en formato M5\n");
  // The earlier job's files stay as they were.
  EXPECT_EQ(FicheroResultados::Abre(dir.Fichero("OBRA.res")).Lee(1).Punto, "7    ");
}

// Missing '=', empty station and a non-numeric height all give the same usage message. The paths
// need not exist because the argument check rejects them first.
TEST(CliElta, AlturaMalEscrita) {
  CompruebaUsoIncorrecto({
      {{"process", "a.obs", "--instrument", "elta", "--instrument-height", "4711"},
       "--instrument-height espera ESTACION=ALTURA"},
      {{"process", "a.obs", "--instrument", "elta", "--instrument-height", "=1.5"},
       "--instrument-height espera ESTACION=ALTURA"},
      {{"process", "a.obs", "--instrument", "elta", "--instrument-height", "4711=alta"},
       "--instrument-height espera ESTACION=ALTURA"},
  });
}

}  // namespace
}  // namespace velorin::cli
