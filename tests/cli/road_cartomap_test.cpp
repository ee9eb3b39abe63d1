// road convert for Cartomap, MDW, MDT and Protopo: the same files as the
// core writes, the terrain question answered by --terrain-elevation, and
// the options each program's window has.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "cli/cli.h"
#include "core/road/programas.h"
#include "core/road/programas/diseno_cartomap.h"
#include "ejecuta_cli.h"

namespace velorin::cli {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribeBytes;
using prueba::LeeBytes;

struct Diseno {
  CarpetaTemporal c;
  EntradasPrograma e;
  // Only the plan is always written. A nullptr profile or sections leaves the path in e empty, and
  // both Entradas and the core loop treat an empty path as "no such input". For example, the MDW
  // case gets no --sections flag.
  Diseno(const char* planta, const char* alzado, const char* secciones) {
    e.Planta = c.Fichero("eje.pla");
    EscribeBytes(e.Planta, planta);
    if (alzado) {
      e.Alzado = c.Fichero("eje.alz");
      EscribeBytes(e.Alzado, alzado);
    }
    if (secciones) {
      e.Secciones = c.Fichero("eje.sec");
      EscribeBytes(e.Secciones, secciones);
    }
  }
  // Builds the input flags from the same paths the core gets, in the order --plan, --profile,
  // --sections, leaving out any path that is empty.
  std::vector<std::string> Entradas() const {
    std::vector<std::string> a = {"--plan", e.Planta};
    if (!e.Alzado.empty()) {
      a.insert(a.end(), {"--profile", e.Alzado});
    }
    if (!e.Secciones.empty()) {
      a.insert(a.end(), {"--sections", e.Secciones});
    }
    return a;
  }
};

// Puts the arguments in this order: road convert --from/--to, the design flags, the extra options,
// then the output as the last positional argument. For example, Orden("mdt", "gdm", d,
// {"--plan-as-given"}, s) ends "... --sections <sec> --plan-as-given s".
std::vector<std::string> Orden(const std::string& de, const std::string& a, const Diseno& d,
                               const std::vector<std::string>& mas, const std::string& salida) {
  std::vector<std::string> args = {"road", "convert", "--from", de, "--to", a};
  const auto entradas = d.Entradas();
  args.insert(args.end(), entradas.begin(), entradas.end());
  args.insert(args.end(), mas.begin(), mas.end());
  args.push_back(salida);
  return args;
}

// Runs each program's design through the command line into a gdm folder, then rebuilds the same
// result from the core by calling ConvierteGdm for every datum in DatosGdm order that has an
// input. Both must give the same list of paths, and the bytes found at each path must equal the
// core's text.
TEST(RoadCartomap, GdmDeCadaProgramaIgualQueElNucleo) {
  struct Caso {
    const char* clave;
    const char* planta;
    const char* alzado;
    const char* secciones;
    // Extra command-line flags. Only the mdt case has one.
    std::vector<std::string> opciones;
    // Expected output names in order, relative to gdm/. With --plan-as-given the plan goes to the
    // output name itself (eje.txt) instead of eje#1.
    std::vector<const char*> ficheros;
  };
  const Caso casos[] = {
      {"cartomap",
       prueba::kPlantaCartomap,
       prueba::kAlzadoCartomap,
       prueba::kSeccionesCartomap,
       {},
       {"eje#1", "eje#2", "eje#3", "eje#4", "eje#5"}},
      {"mdt",
       prueba::kPlantaMdt,
       prueba::kAlzadoMdt,
       prueba::kSeccionesMdt,
       {"--plan-as-given"},
       {"eje.txt", "eje#2", "eje#3", "eje#4", "eje#5"}},
      {"mdw", "0 0 0\r\n10 0 10\r\n", "0 100\r\n10 101 0.1\r\n", nullptr, {}, {"eje#1", "eje#2"}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.clave);
    Diseno d(caso.planta, caso.alzado, caso.secciones);
    // Every file is written into a gdm subfolder, and that folder must exist before the run.
    const std::string salida = d.c.Fichero("gdm/eje.txt");
    std::filesystem::create_directories(d.c.Fichero("gdm"));
    const Resultado r = Ejecuta(Orden(caso.clave, "gdm", d, caso.opciones, salida));
    ASSERT_EQ(r.codigo, kExito) << r.errores;
    EXPECT_NE(r.salida.find("Conversión Finalizada"), std::string::npos);

    const ProgramaCarretera& p = *BuscaProgramaCarretera(caso.clave);
    OpcionesPrograma op;
    // Only the mdt case passes an option, so its core run has Roadline3D false. Cartomap and MDW
    // run with it true.
    op.Roadline3D = caso.opciones.empty();
    std::vector<ArchivoGdm> nucleo;
    for (DatoCarretera dato : p.DatosGdm) {
      // Skips any datum whose input was not written, such as MDW's sections.
      if (!d.e.De(dato).empty()) {
        for (ArchivoGdm& a : p.ConvierteGdm(dato, d.e, salida, op)) {
          nucleo.push_back(std::move(a));
        }
      }
    }
    // The counts must match before the loop indexes both lists.
    ASSERT_EQ(nucleo.size(), caso.ficheros.size());
    for (std::size_t i = 0; i < nucleo.size(); ++i) {
      EXPECT_EQ(nucleo[i].Ruta, d.c.Fichero(std::string("gdm/") + caso.ficheros[i]));
      EXPECT_EQ(LeeBytes(nucleo[i].Ruta), nucleo[i].Texto);
      // Guards against two empty texts passing the comparison.
      EXPECT_FALSE(nucleo[i].Texto.empty());
    }
  }
}

TEST(RoadCartomap, ProtopoSinPendientes) {
  // Seven empty lines come before the only data line. On that line, 62 spaces separate the station
  // from the two coordinates.
  const std::string planta =
      "\r\n\r\n\r\n\r\n\r\n\r\n\r\n    0.000" + std::string(62, ' ') + "  1000.000   2000.000\r\n";
  Diseno d(planta.c_str(),
           "1 0.000\r\n100.000 0.000 100.000 2.000\r\n2 100.000 100.000 102.000 2.000 0 0\r\n102.000\r\n", nullptr);
  const std::string salida = d.c.Fichero("eje");
  // Only plan and profile are given, so only #1 and #2 are checked.
  const Resultado r = Ejecuta(Orden("protopo", "gdm", d, {"--no-grades"}, salida));
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_EQ(LeeBytes(salida + "#1"),
            "80=0.000\r\n37=2000.000\r\n38=1000.000\r\n80=.001\r\n37=2000.001\r\n38=1000.001\r\n");
  EXPECT_EQ(LeeBytes(salida + "#2"), "80=0.000\r\n39=100.000\r\n80=100.000\r\n39=102.000\r\n");
}

// Runs the terrain question three ways. "yes" and "no" succeed and must match the core given the
// same answer. No answer fails, names the flag, and writes no job file.
TEST(RoadCartomap, AcuConLaPreguntaDeLaCotaDelTerreno) {
  struct Caso {
    const char* nombre;
    std::vector<std::string> opciones;
    int codigo;
    bool conSecciones;
  };
  const Caso casos[] = {
      {"sí", {"--terrain-elevation", "yes"}, kExito, true},
      {"no", {"--terrain-elevation", "no"}, kExito, false},
      {"sin respuesta", {}, kFallo, false},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Diseno d(prueba::kPlantaCartomap, prueba::kAlzadoCartomap, prueba::kSeccionesCartomapTerreno);
    // The road is always named, so only the terrain answer changes between cases.
    std::vector<std::string> opciones = {"--road", "EJE1"};
    opciones.insert(opciones.end(), caso.opciones.begin(), caso.opciones.end());
    const std::string trabajo = d.c.Fichero("obra.dc");
    const Resultado r = Ejecuta(Orden("cartomap", "acu", d, opciones, trabajo));
    ASSERT_EQ(r.codigo, caso.codigo) << r.errores;
    if (caso.codigo != kExito) {
      EXPECT_NE(r.errores.find("No se ha encontrado la Cota de Sección."), std::string::npos) << r.errores;
      EXPECT_NE(r.errores.find("--terrain-elevation"), std::string::npos) << r.errores;
      EXPECT_FALSE(std::filesystem::exists(trabajo));
      continue;
    }
    // The core's run with the same answer writes the same bytes; the job is
    // named after the file.
    struct Respuesta : PreguntasCarretera {
      // The fixed answer the core receives. It mirrors the case's conSecciones.
      bool si;
      explicit Respuesta(bool s) : si(s) {}
      bool UsaCotaTerreno() override { return si; }
    } respuesta(caso.conSecciones);
    OpcionesAcu op;
    op.Trabajo = "obra";
    op.Carretera = "EJE1";
    // The core writes to its own file, so the command line's obra.dc is left alone for the
    // comparison.
    const std::string otro = d.c.Fichero("otro.dc");
    EscribeProgramaAcu(*BuscaProgramaCarretera("cartomap"), d.e, otro, op, respuesta);
    EXPECT_EQ(LeeBytes(trabajo), LeeBytes(otro));
    // The B9KI text appears only when the answer was yes.
    EXPECT_EQ(LeeBytes(trabajo).find("B9KI") != std::string::npos, caso.conSecciones);
  }
}

// Checks that --end-slopes on the command line matches Taludes in the core. The stub answers no,
// and the command line gets no terrain option because mdt to acu refuses it.
TEST(RoadCartomap, AcuMdtIgualQueElNucleo) {
  Diseno d(prueba::kPlantaMdt, prueba::kAlzadoMdt, prueba::kSeccionesMdt);
  const std::string trabajo = d.c.Fichero("obra.dc");
  const Resultado r = Ejecuta(Orden("mdt", "acu", d, {"--road", "EJE1", "--end-slopes"}, trabajo));
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  struct SinPreguntas : PreguntasCarretera {
    bool UsaCotaTerreno() override { return false; }
  } ninguna;
  OpcionesAcu op;
  op.Trabajo = "obra";
  op.Carretera = "EJE1";
  op.Taludes = true;
  const std::string otro = d.c.Fichero("otro.dc");
  EscribeProgramaAcu(*BuscaProgramaCarretera("mdt"), d.e, otro, op, ninguna);
  EXPECT_EQ(LeeBytes(trabajo), LeeBytes(otro));
}

TEST(RoadCartomap, OpcionesQueCadaVentanaNoTiene) {
  // Each entry pairs an argument list with its expected usage message. The cases are: an option
  // some other program accepts but this window lacks, "si" rejected because only yes or no is
  // taken, and MDW and Protopo having no ACU output.
  CompruebaUsoIncorrecto({
      {{"road", "convert", "--from", "mdt", "--to", "gdm", "--plan", "a.eje", "--no-grades", "eje.txt"},
       "--no-grades no vale con --from mdt --to gdm"},
      {{"road", "convert", "--from", "mdt", "--to", "acu", "--plan", "a.eje", "--terrain-elevation", "yes", "o.dc"},
       "--terrain-elevation no vale con --from mdt --to acu"},
      {{"road", "convert", "--from", "cartomap", "--to", "acu", "--plan", "a", "--terrain-elevation", "si", "o.dc"},
       "--terrain-elevation espera yes o no: si"},
      {{"road", "convert", "--from", "mdw", "--to", "acu", "--plan", "a.txt", "o.dc"}, "MDW no convierte a ACU"},
      {{"road", "convert", "--from", "protopo", "--to", "gdm", "--plan", "a.pla", "--sections", "a.sec", "eje"},
       "--sections no vale con --from protopo --to gdm"},
      {{"road", "convert", "--from", "protopo", "--to", "acu", "--plan", "a.pla", "o.dc"},
       "Protopo no convierte a ACU"},
  });
}

}  // namespace
}  // namespace velorin::cli
