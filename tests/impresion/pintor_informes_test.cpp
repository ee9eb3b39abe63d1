// Reports painted with Qt: the PDF that velorin-cli's "report" writes, the
// figures measured on the page, the fonts, and a failed write.

#include "impresion/pintor_informes.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QSaveFile>
#include <filesystem>

#include "carpeta_temporal.h"
#include "cli/informes_qt.h"
#include "core/shell/error.h"
#include "ejecuta_cli.h"
#include "resultados_prueba.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;

// Pages of a PDF: its page objects ("/Type /Page", not "/Type /Pages").
int PaginasPdf(const std::string& bytes) {
  int paginas = 0;
  const std::string marca = "/Type /Page";
  for (std::size_t i = bytes.find(marca); i != std::string::npos; i = bytes.find(marca, i + 1)) {
    if (bytes.compare(i + marca.size(), 1, "s") != 0) {
      ++paginas;
    }
  }
  return paginas;
}

DatosInforme Obra(int puntos, int bases) {
  DatosInforme d;
  d.rutaTrabajo = "/obras/CAMPO.res";
  for (int i = 1; i <= puntos; ++i) {
    d.registros.push_back(prueba::RegistroDe({"7", "PINO", 1000.0 + i, 2000, 100}));
  }
  for (int i = 1; i <= bases; ++i) {
    d.bases.push_back(RegBase{"E1", "CLAVO", Fijo4(1), Fijo4(2), Fijo4(3), {}, {}, 0});
  }
  return d;
}

// A4 portrait with 5 mm margins: 287 mm of printable height (Qt keeps page
// sizes in points and rounds to whole pixels: within a fifth of a millimetre).
TEST(PintorInformes, MedidasDeUnaPaginaA4) {
  CarpetaTemporal c;
  QSaveFile fichero(QString::fromStdString(c.Fichero("a.pdf")));
  ASSERT_TRUE(fichero.open(QIODevice::WriteOnly));
  QPdfWriter pdf(&fichero);
  pdf.setResolution(1200);
  pdf.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(5, 5, 5, 5), QPageLayout::Millimeter));
  const MedidasInforme m = impresion::Mide(pdf);
  EXPECT_NEAR(m.altoImprimible, 287 / 25.4 * 1440, 12);
  // Courier New 8 is 160 twips; its line a little more.
  EXPECT_GT(m.altoLinea, 160);
  EXPECT_LT(m.altoLinea, 230);
}

TEST(PintorInformes, LetrasOSusSustitutas) {
  const QStringList familias = QFontDatabase::families();
  if (!familias.contains(QStringLiteral("Liberation Sans")) && !familias.contains(QStringLiteral("Arial"))) {
    GTEST_SKIP() << "ni Arial ni Liberation Sans instaladas (paquete fonts-liberation)";
  }
  struct Caso {
    FuenteInforme fuente;
    QStringList validas;
    int twips;
  };
  const Caso casos[] = {
      {{LetraInforme::kArial, 10, true}, {"Arial", "Liberation Sans"}, 200},
      {{LetraInforme::kCourierNew, 8, false}, {"Courier New", "Liberation Mono"}, 160},
  };
  for (const Caso& caso : casos) {
    const QFont f = impresion::FuenteQt(caso.fuente);
    EXPECT_TRUE(caso.validas.contains(QFontInfo(f).family())) << QFontInfo(f).family().toStdString();
    EXPECT_EQ(f.pixelSize(), caso.twips);
    EXPECT_EQ(f.bold(), caso.fuente.negrita);
  }
}

// velorin-cli's PDF: "%PDF-", as many pages as it says, as many as the layout
// gives on the measured page (two pages of points, one of bases).
TEST(PintorInformes, PdfDeLaLineaDeOrdenes) {
  CarpetaTemporal c;
  std::vector<prueba::FilaResultado> filas(100, {"7", "PINO", 1000, 2000, 100});
  prueba::EscribeResultados(c.Fichero("OBRA.res"), filas, 100);
  cli::ServicioInformesQt servicio;
  cli::UsaServicioInformes(&servicio);
  const cli::Resultado r = cli::Ejecuta({"report", c.Fichero("OBRA.res"), c.Fichero("informe.pdf")});
  cli::UsaServicioInformes(nullptr);
  ASSERT_EQ(r.codigo, cli::kExito) << r.errores;
  EXPECT_EQ(r.salida, "Páginas: 3\n");
  const std::string pdf = prueba::LeeBytes(c.Fichero("informe.pdf"));
  EXPECT_EQ(pdf.substr(0, 5), "%PDF-");
  EXPECT_EQ(PaginasPdf(pdf), 3);
  // Nothing but the PDF is left in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(c.Ruta()), {}), 2);
}

TEST(PintorInformes, UnFalloDejaElFicheroAnterior) {
  CarpetaTemporal c;
  const std::string ruta = c.Fichero("informe.pdf");
  prueba::EscribeBytes(ruta, "anterior");
  DatosInforme d = Obra(3, 1);
  d.datosAngulares = false;
  try {
    impresion::EscribePdf(d, ListadoInforme::kCompleto, ruta);
    ADD_FAILURE() << "sin error";
  } catch (const ErrorFichero& e) {
    EXPECT_EQ(std::string(e.what()).rfind("No se ha podido guardar el fichero:\r\n" + ruta, 0), 0U) << e.what();
  }
  EXPECT_EQ(prueba::LeeBytes(ruta), "anterior");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(c.Ruta()), {}), 1);
  // A folder that is a file: nothing can be created there.
  EXPECT_THROW(impresion::EscribePdf(Obra(1, 0), ListadoInforme::kCoordenadas, ruta + "/x.pdf"), ErrorFichero);
  EXPECT_EQ(impresion::EscribePdf(Obra(1, 0), ListadoInforme::kCoordenadas, ruta), 1);
  EXPECT_EQ(PaginasPdf(prueba::LeeBytes(ruta)), 1);
}

}  // namespace
}  // namespace velorin

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication aplicacion(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
