// road profiles: measured cross-sections to a CLIP ".ter" file from the
// command line, byte for byte what the conversion itself writes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <filesystem>
#include "carpeta_temporal.h"
#include "cli/cli.h"
#include "core/road/perfiles_ter.h"
#include "core/road/trabajo_perfiles.h"
#include "ejecuta_cli.h"

namespace velorin::cli {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribeBytes;
using prueba::LeeBytes;
using namespace prueba::perfiles;

// Builds "road profiles --from <de> <entrada> <salida>", followed by any extra options.
std::vector<std::string> Orden(const std::string& de, const std::string& entrada, const std::string& salida,
                               const std::vector<std::string>& mas = {}) {
  std::vector<std::string> args = {"road", "profiles", "--from", de, entrada, salida};
  args.insert(args.end(), mas.begin(), mas.end());
  return args;
}

const std::string kGdm = Lineas({"80=100.000", "83=2.000", "39=102.100", "80=100.600", "83=-3.500", "39=102.345"});

TEST(RoadProfiles, DesdeGdmConLaToleranciaPorOmisionODada) {
  CarpetaTemporal c;
  const std::string gdm = c.Fichero("p.gdm");
  const std::string ter = c.Fichero("p.ter");
  EscribeBytes(gdm, kGdm);
  const struct {
    std::vector<std::string> mas;
    double tolerancia;
    const char* cabecera;
  } casos[] = {{{}, 1, "100.000 , 2 , 0 , 0"}, {{"--tolerance", "0,5"}, 0.5, "100.000 , 1 , 0 , 0"}};
  for (const auto& k : casos) {
    const Resultado r = Ejecuta(Orden("gdm", gdm, ter, k.mas));
    EXPECT_EQ(r.codigo, kExito) << r.errores;
    EXPECT_EQ(r.salida, "Conversión Finalizada\n");
    // The file must equal what MenTerPlus, called directly, produces with the same tolerance.
    EXPECT_EQ(LeeBytes(ter), MenTerPlus(kGdm, k.tolerancia));
    // The 19 characters from offset 6 hold the first profile's header.
    EXPECT_EQ(LeeBytes(ter).substr(6, 19), k.cabecera);
  }
}

TEST(RoadProfiles, DesdeAcuConCadaOpcion) {
  CarpetaTemporal c;
  const std::string dc = c.Fichero("j.dc");
  const std::string ter = c.Fichero("j.ter");
  const std::string trabajo =
      TrabajoConPuntos({Punto("BORDE", "10", "1", "5"), Punto("x", "10", "2", "5"), Punto("x", "20", "1", "6", "0.7"),
                        Punto("x", "20", "2", "6"), Punto("borde", "20", "3", "6"), Punto("x", "30", "3", "6")});
  EscribeBytes(dc, trabajo);
  const struct {
    std::vector<std::string> mas;
    OpcionesPerfilesAcu opciones;
    const char* mensaje;
  } casos[] = {
      {{}, {}, "Conversión Finalizada\nPuntos procesados: 6\nPuntos descartados: 0\n"},
      {{"--mark", "Borde", "--tolerance", "0.5", "--min-points", "2"},
       {.Marca = "borde", .Tolerancia = 0.5, .PuntosMinimos = 2},
       "Conversión Finalizada\nPuntos procesados: 4\nPuntos descartados: 2\n"},
  };
  for (const auto& k : casos) {
    const Resultado r = Ejecuta(Orden("acu", dc, ter, k.mas));
    EXPECT_EQ(r.codigo, kExito) << r.errores;
    EXPECT_EQ(r.salida, k.mensaje);
    // The file must equal what PerfilesAcuATer writes with the matching options.
    EXPECT_EQ(LeeBytes(ter), PerfilesAcuATer(trabajo, k.opciones).Ter);
  }
  // After the loop the file holds the second case's output: profiles at 10 and 20, each with two
  // points.
  EXPECT_EQ(LeeBytes(ter), Lineas({"*TER", "10.000,2,1", "   1.000,  5.000", "   2.000,  5.000", "20.000,2,2",
                                   "   2.000,  6.000", "   3.000,  6.000"}));
}

TEST(RoadProfiles, UsoIncorrecto) {
  // Each entry pairs the arguments with a fragment of the expected message.
  CompruebaUsoIncorrecto({
      {{"road", "profiles", "a.gdm", "a.ter"}, "falta --from"},
      {{"road", "profiles", "--from", "clip", "a.gdm", "a.ter"}, "origen desconocido"},
      {{"road", "profiles", "--from", "gdm"}, "Falta Fichero GDM"},
      {{"road", "profiles", "--from", "acu"}, "Falta Fichero ACU"},
      {{"road", "profiles", "--from", "acu", "j.dc"}, "Falta Fichero TER"},
      {{"road", "profiles", "--from", "gdm", "a.gdm", "a.ter", "--mark", "x"}, "solo valen con --from acu"},
      {{"road", "profiles", "--from", "gdm", "a.gdm", "a.ter", "--min-points", "3"}, "solo valen con --from acu"},
      {{"road", "profiles", "--from", "gdm", "a.gdm", "a.ter", "--tolerance", "uno"}, "--tolerance no es un número"},
      {{"road", "profiles", "--from", "acu", "j.dc", "a.ter", "--min-points", "x"}, "--min-points no es un número"},
      {{"road", "profiles", "--from", "acu", "j.dc", "a.ter", "--mark", " "},
       "Debe introducirse una marca de carretera"},
  });
}

TEST(RoadProfiles, UnFalloNoEscribeNada) {
  CarpetaTemporal c;
  const std::string gdm = c.Fichero("p.gdm");
  EscribeBytes(gdm, Lineas({"80=1", "83=1e999"}));
  const Resultado r = Ejecuta(Orden("gdm", gdm, c.Fichero("p.ter")));
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_NE(r.errores.find("línea 2"), std::string::npos) << r.errores;
  EXPECT_EQ(r.salida, "");
  // The conversion failed, so no .ter file exists.
  EXPECT_FALSE(std::filesystem::exists(c.Fichero("p.ter")));

  // Giving the same path as input and output is refused.
  const Resultado mismo = Ejecuta(Orden("gdm", gdm, gdm));
  EXPECT_EQ(mismo.codigo, kFallo);
  EXPECT_NE(mismo.errores.find("El origen y el destino no pueden coincidir"), std::string::npos);
}

}  // namespace
}  // namespace velorin::cli
