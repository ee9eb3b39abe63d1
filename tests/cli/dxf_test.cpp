// dxf: the drawing from the command line, against the core's own bytes, and
// read back by a CAD library where one is installed.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "carpeta_temporal.h"
#include "cli/cli.h"
#include "cli/trabajo.h"
#include "core/output/dxf.h"
#include "core/shell/rutas.h"
#include "ejecuta_cli.h"
#include "resultados_prueba.h"

namespace velorin::cli {
namespace {

using prueba::CarpetaTemporal;
using prueba::LeeBytes;
using Simbolo = OpcionesDxf::Simbolo;

// Builds a results record through the shared test helper; estacion marks the record as a station.
RegRes Registro(const char* punto, const char* codigo, double x, double y, double z, bool estacion) {
  return velorin::prueba::RegistroDe({punto, codigo, x, y, z}, estacion);
}

// A processed job in a folder: OBRA.res with two stations (one of them on a
// base of OBRA.bss, the other on none) and three points, one with a code
// holding a tab, and OBRA.lin with two drawn lines.
std::string EscribeTrabajo(const CarpetaTemporal& c) {
  // Records are numbered from 1 as written. The header then gets the count n, which is 5 here.
  const std::string res = c.Fichero("OBRA.res");
  FicheroResultados r = FicheroResultados::Crea(res);
  const RegRes registros[] = {
      Registro(" 0", "", 1000, 2000, 100, true),
      Registro("1", "ARBOL", 1010, 2005, 101.5, false),
      Registro("2", "MURO\tN", 1020.25, 2010, 99.875, false),
      Registro(" 0", "", 1050, 2050, 98, true),
      Registro("3", "", 1060, 2040, 97.125, false),
  };
  int n = 0;
  for (const RegRes& reg : registros) {
    r.Escribe(++n, reg);
  }
  r.EscribeCabecera(n, true);
  r.Cierra();
  // The bases file takes the results name with .bss. Its only base, E1, sits at 1000,2000, the
  // first station's coordinates; the second station at 1050,2050 has no base.
  FicheroBases b = FicheroBases::Crea(NombreDerivado(res, ".bss"));
  RegBase base;
  base.Nombre = "E1";
  base.X = Fijo4(1000);
  base.Y = Fijo4(2000);
  b.Escribe(1, base);
  b.EscribeNumBases(1);
  b.Cierra();
  // Line i takes end names i and i+1 and the X,Y of registros[i] and registros[i+1], for i = 1 and
  // 2.
  FicheroLineas l = FicheroLineas::Crea(NombreLin(res));
  for (int i = 1; i <= 2; ++i) {
    RegLinea linea;
    linea.PuntoA = std::to_string(i);
    linea.XA = registros[i].X;
    linea.YA = registros[i].Y;
    linea.PuntoB = std::to_string(i + 1);
    linea.XB = registros[i + 1].X;
    linea.YB = registros[i + 1].Y;
    l.Escribe(i, linea);
  }
  l.EscribeNumLineas(2);
  l.Cierra();
  return res;
}

// Reference bytes: the same job is drawn directly through the core's EscribeDxf with the given
// options, written to a separate path and read back.
std::string DxfDelNucleo(const std::string& res, const OpcionesDxf& o, const std::string& ruta) {
  EscribeDxf(ruta, AbreTrabajo(res), o);
  return LeeBytes(ruta);
}

// Each case pairs command-line flags with the OpcionesDxf they must produce; no flags must equal
// default options. "2,5" shows a decimal comma is accepted and "CROSS" that symbol names ignore
// case. In the circle case "--height-decimals 2" and "--station-label station" must match the
// defaults, since circulos leaves those fields unset.
TEST(Dxf, CadaOpcionComoLaVentana) {
  CarpetaTemporal c;
  const std::string res = EscribeTrabajo(c);
  OpcionesDxf todas;
  todas.Escala = 500;
  todas.TamanoTexto = 2.5;
  todas.Simbolos = Simbolo::kAspa;
  todas.Cota = todas.Codigo = todas.NumPunto = todas.EstacionEnlace = todas.Lineas = true;
  todas.NombreDeEstacion = false;
  todas.DecimalesCota = 3;
  todas.CapasNumericas = todas.TresDimensiones = true;
  OpcionesDxf circulos;
  circulos.Simbolos = Simbolo::kCirculo;
  circulos.NumPunto = true;
  struct Caso {
    std::vector<std::string> opciones;
    OpcionesDxf esperadas;
  };
  const Caso casos[] = {
      {{}, OpcionesDxf{}},
      {{"--symbol", "circle", "--number", "--station-label", "station", "--height-decimals", "2"}, circulos},
      {{"--scale", "500", "--text-height", "2,5", "--symbol", "CROSS", "--height", "--code", "--number",
        "--link-station", "--lines", "--station-label", "point", "--height-decimals", "3", "--numeric-layers", "--3d"},
       todas},
  };
  for (const Caso& caso : casos) {
    // Every case overwrites the same output path. The args.size() printed on failure tells the
    // cases apart: 3, 10 and 20.
    const std::string salida = c.Fichero("plano.dxf");
    std::vector<std::string> args = {"dxf", res, salida};
    args.insert(args.end(), caso.opciones.begin(), caso.opciones.end());
    const Resultado r = Ejecuta(args);
    ASSERT_EQ(r.codigo, kExito) << r.errores;
    // On success stdout carries only the written path and a newline.
    EXPECT_EQ(r.salida, salida + "\n");
    EXPECT_EQ(LeeBytes(salida), DxfDelNucleo(res, caso.esperadas, c.Fichero("nucleo.dxf"))) << args.size();
  }
}

// Each bad value is a usage error. An empty scale has its own message, while "0", "0,0" and a word
// share "Escala incorrecta".
TEST(Dxf, NumerosYEleccionesRechazados) {
  CarpetaTemporal c;
  const std::string res = EscribeTrabajo(c);
  struct Caso {
    std::vector<std::string> opciones;
    const char* mensaje;
  };
  const Caso casos[] = {
      {{"--scale", ""}, "No hay escala definida"},
      {{"--scale", "0"}, "Escala incorrecta"},
      {{"--scale", "cien"}, "Escala incorrecta"},
      {{"--scale", "0,0"}, "Escala incorrecta"},
      {{"--text-height", "0"}, "Tamaño de texto incorrecto"},
      {{"--text-height", "-1"}, "Tamaño de texto incorrecto"},
      {{"--symbol", "star"}, "--symbol no admite «star»"},
      {{"--station-label", "base"}, "--station-label no admite «base»"},
      {{"--height-decimals", "4"}, "--height-decimals no admite «4»"},
      {{"--format", "autocad"}, "opción desconocida: --format"},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.mensaje);
    std::vector<std::string> args = {"dxf", res, c.Fichero("plano.dxf")};
    args.insert(args.end(), caso.opciones.begin(), caso.opciones.end());
    const Resultado r = Ejecuta(args);
    EXPECT_EQ(r.codigo, kUsoIncorrecto);
    EXPECT_NE(r.errores.find(caso.mensaje), std::string::npos) << r.errores;
    // No plano.dxf after any rejection, so the options are checked before the output is created.
    EXPECT_FALSE(std::filesystem::exists(c.Fichero("plano.dxf")));
  }
}

// A results file that can't be opened is kFallo. Leaving out the output path is a usage error
// instead.
TEST(Dxf, SinResultadosFalla) {
  CarpetaTemporal c;
  const Resultado r = Ejecuta({"dxf", c.Fichero("NADA.res"), c.Fichero("plano.dxf")});
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_NE(r.errores.find("No se ha podido abrir el fichero:"), std::string::npos) << r.errores;
  EXPECT_EQ(Ejecuta({"dxf", c.Fichero("NADA.res")}).codigo, kUsoIncorrecto);
}

// The file read back by ezdxf (python3-ezdxf): read and audited without
// errors, with every entity and layer expected.
TEST(Dxf, LoLeeUnProgramaDeCad) {
  // Turns on most drawing options so the external reader sees every layer the count below expects.
  CarpetaTemporal c;
  const std::string res = EscribeTrabajo(c);
  const std::string dxf = c.Fichero("plano.dxf");
  const Resultado r = Ejecuta(
      {"dxf", res, dxf, "--symbol", "cross", "--height", "--code", "--number", "--link-station", "--lines", "--3d"});
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  const std::string informe = c.Fichero("informe.txt");
  // The Debian package serves the system's interpreter, which need not be
  // the first python3 on the PATH.
  // 77: the script found no ezdxf; 127: no such interpreter.
  const auto sinEzdxf = [](int e) { return WIFEXITED(e) && (WEXITSTATUS(e) == 77 || WEXITSTATUS(e) == 127); };
  int estado = 0;
  std::string leido;
  // Tries the python3 on the PATH, then the system one, stopping at the first run whose status is
  // neither of the "not available" codes. The report file is rewritten on each try.
  for (const char* python : {"python3", "/usr/bin/python3"}) {
    // VELORIN_FUENTE_PRUEBAS sits between adjacent string literals, so it must expand to a string
    // literal. Paths are quoted, and stderr joins stdout in the report.
    const std::string orden = std::string(python) + " \"" VELORIN_FUENTE_PRUEBAS "/cli/lee_dxf.py\" \"" + dxf +
                              "\" > \"" + informe + "\" 2>&1";
    estado = std::system(orden.c_str());
    leido = LeeBytes(informe);
    if (!sinEzdxf(estado)) {
      break;
    }
  }
  // Skips rather than fails when neither interpreter can run the script, putting the report in the
  // skip message.
  if (sinEzdxf(estado)) {
    GTEST_SKIP() << leido;
  }
  // Any other exit, or a non-zero status, fails with the script's report as the reason.
  ASSERT_TRUE(WIFEXITED(estado) && WEXITSTATUS(estado) == 0) << leido;
  // 2 stations x 2 arms + 3 points x 4 arms + 2 drawn lines; 5 records x 4 texts.
  EXPECT_EQ(leido,
            "LINE 18\nPOINT 3\nTEXT 20\n"
            "capa Est_ENLACE\ncapa N_PUNTO\ncapa codigo\ncapa cota\ncapa signo\n");
}

}  // namespace
}  // namespace velorin::cli
