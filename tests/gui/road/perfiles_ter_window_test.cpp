/*
 * Tests two profile conversion windows that share one template fixture. One takes a GDM profile
 * file and a tolerance; the other takes a DC job file and three optional filters, each a check box
 * that enables its label and box. For each window the tests check the initial state, the file
 * dialogs and how cancelling behaves, the checks made before any file is written, and output
 * compared with what the engine writes. Each window is driven only through its named child
 * widgets, with every file path and answer scripted in DialogosGuionados in the order the window
 * will ask for it.
 */
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "carpeta_temporal.h"
#include "controles_prueba.h"
#include "core/road/perfiles_ter.h"
#include "core/road/trabajo_perfiles.h"
#include "desde_el_menu.h"
#include "dialogos_guionados.h"
#include "gui/road/ventanas_perfiles_ter.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {

using prueba::Captura;
using prueba::DialogosGuionados;
using prueba::Hijo;
using prueba::Pulsa;
using namespace velorin::prueba::perfiles;
namespace fs = std::filesystem;

namespace {

// Title of every error and information message checked below.
const QString kAtencion = QStringLiteral("Atención");
// Filter that both dialogs of the GDM window receive.
const QString kFiltroTodos = QStringLiteral("Todos los Archivos (*.*)|*.*");

// Input for the GDM window. The conversion tests compare the window's output with MenTerPlus
// applied to these same bytes.
const std::string kGdm = Lineas({"80=100.000", "83=2.000", "39=102.100", "80=100.600", "83=-3.500", "39=102.345"});

// Parameterized by window type, so V must take the same three constructor arguments. Members are
// built in declaration order, so the window receives objects that are already built.
template <class V>
struct Entorno {
  velorin::prueba::CarpetaTemporal datos;
  velorin::prueba::CarpetaTemporal obra;
  DialogosGuionados dialogos;
  Configuracion config;
  CarpetasPrograma carpetas{datos.Ruta(), datos.Ruta(), datos.Ruta()};
  // Built after config, carpetas and dialogos, and destroyed before the folders.
  V ventana{config, carpetas, dialogos};

  // The body runs after the window is built; the dialogs still open in obra, so the window reads
  // DirTrabajo when a dialog opens.
  Entorno() { config.DirTrabajo = obra.Ruta(); }

  // Writes the input, then chooses it and the output in the window.
  void Elige(const char* boton, const std::string& entrada, const std::string& bytes, const std::string& salida) {
    velorin::prueba::EscribeBytes(entrada, bytes);
    dialogos.ficheros = {DesdeUtf8(entrada), DesdeUtf8(salida)};
    Pulsa(ventana, boton);
    Pulsa(ventana, "FicheroTer");
  }
  QStringList Textos() const {
    QStringList r;
    for (const auto& m : dialogos.mensajes) {
      r << m.texto;
    }
    return r;
  }
};

// Text of the QLineEdit child with this object name.
QString Caja(QWidget& w, const char* nombre) { return Hijo<QLineEdit>(w, nombre)->text(); }

// Background colour of the box as drawn in its current state: the palette group follows
// isEnabled(), so a disabled box reports its Disabled Base colour.
QColor Fondo(QWidget& w, const char* nombre) {
  const QLineEdit* caja = Hijo<QLineEdit>(w, nombre);
  return caja->palette().color(caja->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::Base);
}

}  // namespace

// Slots are Qt Test cases; the GDM window's tests come first, then the DC window's.
class PruebaPerfilesTer : public QObject {
  Q_OBJECT

 private slots:
  // ---- "Perfiles GDM a CLIP"

  void GdmAlEmpezar() {
    Entorno<VentanaPerfilesGdm> e;
    Captura(e.ventana, "frmterm");
    QCOMPARE(e.ventana.objectName(), QStringLiteral("FrmTerm"));
    QCOMPARE(e.ventana.windowTitle(), QStringLiteral("Perfiles GDM a CLIP"));
    // The reference chainage field starts at "1".
    QCOMPARE(e.ventana.PKRef(), QStringLiteral("1"));
    QCOMPARE(Hijo<QPushButton>(e.ventana, "FicheroGdm")->text(), QStringLiteral("Fichero GDM"));
    QCOMPARE(Hijo<QPushButton>(e.ventana, "FicheroTer")->text(), QStringLiteral("Fichero TER"));
    QCOMPARE(Hijo<QPushButton>(e.ventana, "Convertir")->text(), QStringLiteral("Convertir"));
    QVERIFY(e.ventana.FichGDM().empty() && e.ventana.FichTer().empty());
    // The path box can only be filled through the dialog.
    QVERIFY(Hijo<QLineEdit>(e.ventana, "RutaGdm")->isReadOnly());
  }

  void GdmDialogos() {
    Entorno<VentanaPerfilesGdm> e;
    velorin::prueba::EscribeBytes(e.obra.Fichero("otro.txt"), "x");
    fs::create_directories(e.obra.Fichero("sub"));
    const std::string gdm = e.obra.Fichero("sub/p.gdm");
    velorin::prueba::EscribeBytes(gdm, kGdm);
    // Four answers for four presses: a file, a cancel, a cancel and then the output path.
    e.dialogos.ficheros = {DesdeUtf8(gdm), QString(), QString(), DesdeUtf8(e.obra.Fichero("p.ter"))};
    Pulsa(e.ventana, "FicheroGdm");
    Pulsa(e.ventana, "FicheroGdm");  // cancelled: the choice stays
    // A cancelled output dialog leaves the output unset.
    Pulsa(e.ventana, "FicheroTer");  // cancelled: still none
    QVERIFY(e.ventana.FichTer().empty());
    Pulsa(e.ventana, "FicheroTer");
    QCOMPARE(e.ventana.FichGDM(), gdm);
    QCOMPARE(Caja(e.ventana, "RutaGdm"), DesdeUtf8(gdm));
    QCOMPARE(e.ventana.FichTer(), e.obra.Fichero("p.ter"));
    QCOMPARE(Caja(e.ventana, "RutaTer"), DesdeUtf8(e.obra.Fichero("p.ter")));
    const auto& d = e.dialogos.dialogosFichero;
    // Cancelled dialogs are counted too.
    QCOMPARE(d.size(), std::size_t{4});
    QCOMPARE(d[0].titulo, QStringLiteral("Fichero GDM"));
    QCOMPARE(d[0].filtro, kFiltroTodos);
    QCOMPARE(d[0].carpeta, DesdeUtf8(e.obra.Ruta()));
    // The second dialog opens in the folder of the file chosen by the first.
    QCOMPARE(d[1].carpeta, DesdeUtf8(e.obra.Ruta() + "/sub"));
    QCOMPARE(d[2].titulo, QStringLiteral("Fichero TER"));
    QCOMPARE(d[2].filtro, kFiltroTodos);
    // Choosing files elsewhere does not change the working folder.
    QCOMPARE(e.config.DirTrabajo, e.obra.Ruta());
  }

  void GdmComprobaciones_data() {
    QTest::addColumn<bool>("gdm");
    QTest::addColumn<bool>("ter");
    QTest::addColumn<bool>("iguales");
    QTest::addColumn<QString>("mensaje");
    // With no file chosen, the missing input is reported, so the input is checked before the
    // output.
    QTest::newRow("sin nada") << false << false << false << "Falta Fichero GDM";
    QTest::newRow("sin GDM") << false << true << false << "Falta Fichero GDM";
    QTest::newRow("sin TER") << true << false << false << "Falta Fichero TER";
    QTest::newRow("iguales") << true << true << true << "El origen y el destino no pueden coincidir";
  }
  void GdmComprobaciones() {
    QFETCH(bool, gdm);
    QFETCH(bool, ter);
    QFETCH(bool, iguales);
    QFETCH(QString, mensaje);
    Entorno<VentanaPerfilesGdm> e;
    const std::string entrada = e.obra.Fichero("p.gdm");
    velorin::prueba::EscribeBytes(entrada, kGdm);
    if (gdm) {
      e.dialogos.ficheros.push_back(DesdeUtf8(entrada));
      Pulsa(e.ventana, "FicheroGdm");
    }
    if (ter) {
      // In the iguales row the output path is the input itself.
      e.dialogos.ficheros.push_back(DesdeUtf8(iguales ? entrada : e.obra.Fichero("p.ter")));
      Pulsa(e.ventana, "FicheroTer");
    }
    Pulsa(e.ventana, "Convertir");
    QCOMPARE(e.Textos(), QStringList({mensaje}));
    QCOMPARE(e.dialogos.mensajes[0].titulo, kAtencion);
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kError);
    // The input keeps its bytes, and no output file is created.
    QCOMPARE(velorin::prueba::LeeBytes(entrada), kGdm);
    QVERIFY(!fs::exists(e.obra.Fichero("p.ter")));
  }

  void GdmConvierteConLaToleranciaTecleada_data() {
    QTest::addColumn<QString>("tolerancia");
    QTest::addColumn<double>("valor");
    // The first row keeps the value typed in the box; the second types a decimal comma, which must
    // be read as 0.5.
    QTest::newRow("por omisión") << "1" << 1.0;
    QTest::newRow("coma decimal") << "0,5" << 0.5;
  }
  void GdmConvierteConLaToleranciaTecleada() {
    QFETCH(QString, tolerancia);
    QFETCH(double, valor);
    Entorno<VentanaPerfilesGdm> e;
    e.Elige("FicheroGdm", e.obra.Fichero("p.gdm"), kGdm, e.obra.Fichero("p.ter"));
    // The typed text replaces whatever the box held.
    Hijo<QLineEdit>(e.ventana, "ToleranciaPk")->setText(tolerancia);
    Pulsa(e.ventana, "Convertir");
    QCOMPARE(e.Textos(), QStringList({"Conversión Finalizada"}));
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kInformacion);
    QCOMPARE(e.dialogos.mensajes[0].titulo, kAtencion);
    // The expected file is the engine's output for the same input with the number the text should
    // be read as.
    QCOMPARE(velorin::prueba::LeeBytes(e.obra.Fichero("p.ter")), MenTerPlus(kGdm, valor));
  }

  void GdmUnFalloNoTocaElFichero() {
    Entorno<VentanaPerfilesGdm> e;
    // An earlier output under the chosen name, to show that a failed conversion leaves it alone.
    velorin::prueba::EscribeBytes(e.obra.Fichero("p.ter"), "antes");
    e.Elige("FicheroGdm", e.obra.Fichero("p.gdm"), Lineas({"80=1", "83=1e999"}), e.obra.Fichero("p.ter"));
    Pulsa(e.ventana, "Convertir");
    QCOMPARE(e.dialogos.mensajes.size(), std::size_t{1});
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kError);
    QVERIFY(e.dialogos.mensajes[0].texto.contains(QStringLiteral(", línea 2: ")));
    QCOMPARE(velorin::prueba::LeeBytes(e.obra.Fichero("p.ter")), std::string("antes"));
  }

  void GdmDesdeElMenu() {
    // Opens the window from the menu command and checks its caption and object name.
    prueba::AbreDesdeElMenu(Orden::kPerfilesGdmAClip, QStringLiteral("Perfiles GDM a CLIP (*.ter)"),
                            QStringLiteral("FrmTerm"));
  }

  // ---- "Perfiles ACU a CLIP"

  void AcuAlEmpezar() {
    Entorno<VentanaPerfilesAcu> e;
    Captura(e.ventana, "frmperfiles_acu2ter");
    QCOMPARE(e.ventana.objectName(), QStringLiteral("FrmPerfiles_Acu2Ter"));
    QCOMPARE(e.ventana.windowTitle(), QStringLiteral("Perfiles ACU a CLIP"));
    QCOMPARE(Hijo<QGroupBox>(e.ventana, "Opciones")->title(), QStringLiteral(" Opciones: "));
    // The Generar button uses a bold font.
    QVERIFY(Hijo<QPushButton>(e.ventana, "Generar")->font().bold());
    // Each option has a box named by caja, with a check box "Aplicar"+caja and a label
    // "Etiqueta"+caja; the loop builds those names from the table.
    const struct {
      const char* caja;
      const char* casilla;
      const char* etiqueta;
    } opciones[] = {{"Marca", "Aplicar Marcas de Carretera :", "Marca :"},
                    {"Tolerancia", "Aplicar Factor de Tolerancia :", "Tolerancia :"},
                    {"Puntos", "Puntos mínimos  por Perfil :", "Puntos :"}};
    // At start every option is unticked, its label and box are disabled, its box is empty and the
    // box background uses the active Button colour.
    for (const auto& o : opciones) {
      const QByteArray nombre(o.caja);
      QCOMPARE(Hijo<QCheckBox>(e.ventana, ("Aplicar" + nombre).constData())->text(), QString::fromUtf8(o.casilla));
      QVERIFY(!Hijo<QCheckBox>(e.ventana, ("Aplicar" + nombre).constData())->isChecked());
      QCOMPARE(Hijo<QLabel>(e.ventana, ("Etiqueta" + nombre).constData())->text(), QString::fromUtf8(o.etiqueta));
      QVERIFY(!Hijo<QLabel>(e.ventana, ("Etiqueta" + nombre).constData())->isEnabled());
      QVERIFY(!Hijo<QLineEdit>(e.ventana, o.caja)->isEnabled());
      QVERIFY(Caja(e.ventana, o.caja).isEmpty());
      QCOMPARE(Fondo(e.ventana, o.caja), e.ventana.palette().color(QPalette::Active, QPalette::Button));
    }
  }

  // Ticking enables the label and the box and paints it white; unticking
  // puts it back.
  void AcuLasCasillasActivanSuCaja_data() {
    QTest::addColumn<QString>("nombre");
    QTest::newRow("Marca") << "Marca";
    QTest::newRow("Tolerancia") << "Tolerancia";
    QTest::newRow("Puntos") << "Puntos";
  }
  // Each row ticks one option and then unticks it, checking its label, box and colour each time.
  void AcuLasCasillasActivanSuCaja() {
    QFETCH(QString, nombre);
    Entorno<VentanaPerfilesAcu> e;
    const QByteArray n = nombre.toLatin1();
    // click() toggles the state, so the first call ticks and the second unticks.
    auto* casilla = Hijo<QCheckBox>(e.ventana, ("Aplicar" + n).constData());
    casilla->click();
    QVERIFY(Hijo<QLineEdit>(e.ventana, n.constData())->isEnabled());
    QVERIFY(Hijo<QLabel>(e.ventana, ("Etiqueta" + n).constData())->isEnabled());
    QCOMPARE(Fondo(e.ventana, n.constData()), QColor(Qt::white));
    // Ticking one option leaves the other two boxes disabled.
    for (const char* otra : {"Marca", "Tolerancia", "Puntos"}) {
      if (n != otra) {
        QVERIFY(!Hijo<QLineEdit>(e.ventana, otra)->isEnabled());
      }
    }
    casilla->click();
    QVERIFY(!Hijo<QLineEdit>(e.ventana, n.constData())->isEnabled());
    QVERIFY(!Hijo<QLabel>(e.ventana, ("Etiqueta" + n).constData())->isEnabled());
    // After unticking, the background is back to the colour it had at start.
    QCOMPARE(Fondo(e.ventana, n.constData()), e.ventana.palette().color(QPalette::Active, QPalette::Button));
  }

  void AcuDialogos() {
    Entorno<VentanaPerfilesAcu> e;
    const std::string dc = e.obra.Fichero("j.dc");
    velorin::prueba::EscribeBytes(dc, TrabajoConPuntos({}));
    // The third answer is empty, which cancels the second FicheroDc press below.
    e.dialogos.ficheros = {DesdeUtf8(dc), DesdeUtf8(e.obra.Fichero("j.ter")), QString()};
    Pulsa(e.ventana, "FicheroDc");
    Pulsa(e.ventana, "FicheroTer");
    QCOMPARE(e.ventana.FichDC(), dc);
    // The name box shows two leading spaces and then the file name without its folder.
    QCOMPARE(e.ventana.NomFichDC(), QStringLiteral("  j.dc"));
    QCOMPARE(e.ventana.FichTer(), e.obra.Fichero("j.ter"));
    QCOMPARE(e.ventana.NomFichTer(), QStringLiteral("  j.ter"));
    // Cancelling this dialog clears the earlier choice, unlike the GDM window, where a cancelled
    // dialog keeps it (GdmDialogos).
    Pulsa(e.ventana, "FicheroDc");  // cancelled: the choice and its box cleared
    QVERIFY(e.ventana.FichDC().empty());
    QVERIFY(e.ventana.NomFichDC().isEmpty());
    const auto& d = e.dialogos.dialogosFichero;
    QCOMPARE(d.size(), std::size_t{3});
    QCOMPARE(d[0].titulo, QStringLiteral("Fichero DC"));
    QCOMPARE(d[0].filtro, QStringLiteral("Fichero DC (*.dc)|*.dc|Todos los Archivos (*.*)|*.*"));
    QCOMPARE(d[0].carpeta, DesdeUtf8(e.obra.Ruta()));
    QCOMPARE(d[1].titulo, QStringLiteral("Fichero TER"));
    QCOMPARE(d[1].filtro, QStringLiteral("Fichero Ter (*.ter)|*.ter|Todos los Archivos (*.*)|*.*"));
    // The output dialog is opened with no file name proposed.
    QCOMPARE(d[1].nombre, QString());
  }

  // The files first, then each ticked option with an empty box, in order.
  void AcuComprobaciones_data() {
    QTest::addColumn<bool>("dc");
    QTest::addColumn<bool>("ter");
    QTest::addColumn<QStringList>("marcadas");
    QTest::addColumn<QString>("mensaje");
    const QStringList todas = {"Marca", "Tolerancia", "Puntos"};
    // Every row ticks options with empty boxes. A missing file is reported before any of them, and
    // each later row unticks the options already reported, so the next one in order is checked.
    QTest::newRow("sin DC") << false << true << todas << "Falta Fichero ACU";
    QTest::newRow("sin TER") << true << false << todas << "Falta Fichero TER";
    QTest::newRow("marca") << true << true << todas << "Debe introducirse una marca de carretera";
    QTest::newRow("tolerancia") << true << true << QStringList({"Tolerancia", "Puntos"})
                                << "Debe introducirse un valor de tolerancia";
    QTest::newRow("puntos") << true << true << QStringList({"Puntos"})
                            << "Debe introducirse un valor mínimo de puntos por perfil";
  }
  void AcuComprobaciones() {
    QFETCH(bool, dc);
    QFETCH(bool, ter);
    QFETCH(QStringList, marcadas);
    QFETCH(QString, mensaje);
    Entorno<VentanaPerfilesAcu> e;
    const std::string trabajo = e.obra.Fichero("j.dc");
    // A job with one point, so the only failure left is the one each row sets up.
    velorin::prueba::EscribeBytes(trabajo, TrabajoConPuntos({Punto("", "10", "1", "5")}));
    if (dc) {
      e.dialogos.ficheros.push_back(DesdeUtf8(trabajo));
      Pulsa(e.ventana, "FicheroDc");
    }
    if (ter) {
      e.dialogos.ficheros.push_back(DesdeUtf8(e.obra.Fichero("j.ter")));
      Pulsa(e.ventana, "FicheroTer");
    }
    // Ticks each listed option but types nothing in its box.
    for (const QString& m : marcadas) {
      Hijo<QCheckBox>(e.ventana, ("Aplicar" + m).toLatin1().constData())->click();
    }
    Pulsa(e.ventana, "Generar");
    QCOMPARE(e.Textos(), QStringList({mensaje}));
    QCOMPARE(e.dialogos.mensajes[0].titulo, kAtencion);
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kError);
    // No output file is created when a check fails.
    QVERIFY(!fs::exists(e.obra.Fichero("j.ter")));
  }

  void AcuGeneraConLasOpciones() {
    Entorno<VentanaPerfilesAcu> e;
    // Six points in two chainage groups plus one at 30. The mark is typed with surrounding spaces
    // and in a case that matches neither "BORDE" nor "borde" exactly, and the tolerance uses a
    // decimal comma.
    const std::string trabajo =
        TrabajoConPuntos({Punto("BORDE", "10", "1", "5"), Punto("x", "10", "2", "5"), Punto("x", "20", "1", "6", "0.7"),
                          Punto("x", "20", "2", "6"), Punto("borde", "20", "3", "6"), Punto("x", "30", "3", "6")});
    e.Elige("FicheroDc", e.obra.Fichero("j.dc"), trabajo, e.obra.Fichero("j.ter"));
    const struct {
      const char* nombre;
      const char* valor;
    } opciones[] = {{"Marca", " Borde "}, {"Tolerancia", "0,5"}, {"Puntos", "2"}};
    // Each option is ticked before its box is filled, because the box is disabled until then.
    for (const auto& o : opciones) {
      Hijo<QCheckBox>(e.ventana, ("Aplicar" + QByteArray(o.nombre)).constData())->click();
      Hijo<QLineEdit>(e.ventana, o.nombre)->setText(QString::fromUtf8(o.valor));
    }
    Pulsa(e.ventana, "Generar");
    // The message reports 4 points processed and 2 discarded, which accounts for all six points.
    QCOMPARE(e.Textos(), QStringList({"Conversión Finalizada\r\nPuntos procesados: 4\r\nPuntos descartados: 2"}));
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kInformacion);
    // The expected file holds two profiles of two points each, at chainages 10 and 20, under a
    // "*TER" first line, with CRLF line ends from Lineas.
    QCOMPARE(velorin::prueba::LeeBytes(e.obra.Fichero("j.ter")),
             Lineas({"*TER", "10.000,2,1", "   1.000,  5.000", "   2.000,  5.000", "20.000,2,2", "   2.000,  6.000",
                     "   3.000,  6.000"}));
  }

  // A job without road points: an empty file and 0 / 0.
  void AcuTrabajoSinPuntos() {
    Entorno<VentanaPerfilesAcu> e;
    e.Elige("FicheroDc", e.obra.Fichero("j.dc"), TrabajoConPuntos({}), e.obra.Fichero("j.ter"));
    Pulsa(e.ventana, "Generar");
    QCOMPARE(e.Textos(), QStringList({"Conversión Finalizada\r\nPuntos procesados: 0\r\nPuntos descartados: 0"}));
    // No points produce an empty output file, not a missing one.
    QCOMPARE(velorin::prueba::LeeBytes(e.obra.Fichero("j.ter")), std::string());
  }

  void AcuDesdeElMenu() {
    // Opens the DC window from its menu command and checks its caption and object name.
    prueba::AbreDesdeElMenu(Orden::kPerfilesAcuAClip, QStringLiteral("Perfiles ACU a CLIP (*.ter)"),
                            QStringLiteral("FrmPerfiles_Acu2Ter"));
  }
};

}  // namespace velorin::gui

// QTEST_MAIN creates main() and runs every slot; the .moc include is needed for the Q_OBJECT class
// declared in this file.
QTEST_MAIN(velorin::gui::PruebaPerfilesTer)
#include "perfiles_ter_window_test.moc"
