// report: what the command hands to the painting service, its choices and
// its refusals; the PDF itself is tested where Qt is linked.

#include <gtest/gtest.h>

#include <optional>

#include "carpeta_temporal.h"
#include "cli/report.h"
#include "core/bases/bases.h"
#include "ejecuta_cli.h"
#include "resultados_prueba.h"

namespace velorin::cli {
namespace {

using prueba::CarpetaTemporal;

// Keeps what it was asked to print; the pages are laid out on a fixed page.
class ServicioFalso : public ServicioInformes {
 public:
  // Records what it was given and returns the number of pages MaquetaInforme lays out on a fixed
  // 200 by 4000 page. That number is what the command prints as "Páginas".
  int EscribePdf(const DatosInforme& datos, ListadoInforme listado, const std::string& ruta) override {
    datos_ = datos;
    listado_ = listado;
    ruta_ = ruta;
    return static_cast<int>(MaquetaInforme(datos, listado, {200, 4000}).size());
  }
  // Empty until EscribePdf runs, so tests can prove that a refused command never reached the
  // service.
  std::optional<DatosInforme> datos_;
  ListadoInforme listado_{};
  std::string ruta_;
};

class Informe : public ::testing::Test {
 protected:
  // The fake is installed before each test and removed after it, so later tests never see a
  // pointer to a destroyed fixture.
  void SetUp() override { UsaServicioInformes(&servicio_); }
  void TearDown() override { UsaServicioInformes(nullptr); }

  // OBRA.res with `puntos` records (angles or coordinates) and, when asked,
  // OBRA.bss with two bases of which one is counted.
  std::string Obra(int puntos, bool angulos, bool conBases) {
    std::vector<prueba::FilaResultado> filas;
    for (int i = 0; i < puntos; ++i) {
      // Every record is point 7 with code PINO, and X rises by 1 per record.
      filas.push_back({"7", "PINO", 1000.0 + i, 2000, 100});
    }
    const std::string res = c_.Fichero("OBRA.res");
    prueba::EscribeResultados(res, filas, puntos);
    // The header is rewritten with the record count and the angles flag.
    FicheroResultados::Abre(res).EscribeCabecera(puntos, angulos);
    if (conBases) {
      FicheroBases b = FicheroBases::Crea(c_.Fichero("OBRA.bss"));
      b.Escribe(1, RegBase{"E1", "CLAVO", Fijo4(1), Fijo4(2), Fijo4(3), {}, {}, 0});
      b.Escribe(2, RegBase{"E2", "CLAVO", Fijo4(1), Fijo4(2), Fijo4(3), {}, {}, 0});
      // Two bases are written but only one is counted, so the report receives E1 alone.
      b.EscribeNumBases(1);
    }
    return res;
  }

  CarpetaTemporal c_;
  ServicioFalso servicio_;
};

TEST_F(Informe, CadaListadoConSusDatos) {
  const std::string res = Obra(9, true, true);
  struct Caso {
    std::vector<std::string> opcion;
    ListadoInforme listado;
    const char* paginas;
  };
  // No --list option means the full listing. "Coordinates" is accepted with a capital letter.
  const Caso casos[] = {
      {{}, ListadoInforme::kCompletoPuntEst, "Páginas: 3\n"},
      {{"--list", "full"}, ListadoInforme::kCompletoPuntEst, "Páginas: 3\n"},
      {{"--list", "stations"}, ListadoInforme::kEstaciones, "Páginas: 1\n"},
      {{"--list", "observations"}, ListadoInforme::kCompleto, "Páginas: 2\n"},
      {{"--list", "Coordinates"}, ListadoInforme::kCoordenadas, "Páginas: 2\n"},
  };
  for (const Caso& caso : casos) {
    std::vector<std::string> args = {"report"};
    args.insert(args.end(), caso.opcion.begin(), caso.opcion.end());
    args.push_back(res);
    args.push_back(c_.Fichero("informe.pdf"));
    const Resultado r = Ejecuta(args);
    ASSERT_EQ(r.codigo, kExito) << r.errores;
    EXPECT_EQ(r.salida, caso.paginas);
    EXPECT_EQ(servicio_.listado_, caso.listado);
    EXPECT_EQ(servicio_.ruta_, c_.Fichero("informe.pdf"));
    ASSERT_TRUE(servicio_.datos_);
    // The path is passed through exactly as it was given.
    EXPECT_EQ(servicio_.datos_->rutaTrabajo, res);  // the header shows the path as given
    EXPECT_TRUE(servicio_.datos_->datosAngulares);
    EXPECT_EQ(servicio_.datos_->registros.size(), 9U);
    ASSERT_EQ(servicio_.datos_->bases.size(), 1U);  // only the counted bases
    // The base name arrives padded to five characters.
    EXPECT_EQ(servicio_.datos_->bases[0].Nombre, "E1   ");
  }
}

TEST_F(Informe, SinFicheroDeBasesNoHayBases) {
  const Resultado r = Ejecuta({"report", Obra(1, true, false), c_.Fichero("informe.pdf")});
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  // One angular record without bases still lays out on two pages.
  EXPECT_EQ(r.salida, "Páginas: 2\n");
  EXPECT_TRUE(servicio_.datos_->bases.empty());
}

TEST_F(Informe, TrabajoDeCoordenadas) {
  const std::string res = Obra(2, false, true);
  Resultado r = Ejecuta({"report", "--list", "observations", res, c_.Fichero("informe.pdf")});
  EXPECT_EQ(r.codigo, kFallo);
  // A coordinates job refuses the observations listing before the service is ever called.
  EXPECT_EQ(r.errores, "El listado completo no está disponible en un trabajo de coordenadas\n");
  EXPECT_FALSE(servicio_.datos_);
  r = Ejecuta({"report", res, c_.Fichero("informe.pdf")});
  ASSERT_EQ(r.codigo, kExito) << r.errores;
  EXPECT_FALSE(servicio_.datos_->datosAngulares);
}

TEST_F(Informe, Rechazos) {
  const std::string res = Obra(1, true, true);
  struct Caso {
    std::vector<std::string> args;
    int codigo;
    const char* mensaje;
  };
  // Argument errors give kUsoIncorrecto. An unreadable results file gives kFallo.
  const Caso casos[] = {
      {{"report", "--list", "todo", res, "x.pdf"}, kUsoIncorrecto, "listado desconocido: todo"},
      {{"report", res}, kUsoIncorrecto, "falta el fichero PDF"},
      {{"report"}, kUsoIncorrecto, "falta el fichero de resultados"},
      {{"report", c_.Fichero("NADA.res"), "x.pdf"}, kFallo, "No se ha podido abrir el fichero:"},
  };
  for (const Caso& caso : casos) {
    const Resultado r = Ejecuta(caso.args);
    EXPECT_EQ(r.codigo, caso.codigo) << caso.mensaje;
    EXPECT_NE(r.errores.find(caso.mensaje), std::string::npos) << r.errores;
  }
  // No case reached the service.
  EXPECT_FALSE(servicio_.datos_);
}

TEST(InformeSinServicio, NoDisponible) {
  // No service is installed here, so the command fails with kMensajeSinInformes.
  const Resultado r = Ejecuta({"report", "OBRA.res", "x.pdf"});
  EXPECT_EQ(r.codigo, kFallo);
  EXPECT_EQ(r.errores, std::string(kMensajeSinInformes) + "\n");
}

}  // namespace
}  // namespace velorin::cli
