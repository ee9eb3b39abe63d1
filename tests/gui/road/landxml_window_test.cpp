/*
 * Tests the alignment conversion window by choosing files through scripted dialogs, picking an
 * alignment in its drop-down and pressing Convertir. Each test builds an Entorno that owns
 * temporary folders, the scripted dialogs and the window. Choosing an input reads the file and
 * fills the "Eje" list, and a bad file is reported at that point. Results are compared byte for
 * byte with what LeeCarreteraLandXml, EscribeCarreteraGdm and NombresSalidaGdm produce for the
 * same alignment and options, written to a separate reference folder.
 */
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <filesystem>

#include "carpeta_temporal.h"
#include "controles_prueba.h"
#include "core/road/conversion.h"
#include "desde_el_menu.h"
#include "dialogos_guionados.h"
#include "gui/road/ventana_landxml.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {

using prueba::DialogosGuionados;
using prueba::Hijo;
using prueba::Pulsa;
namespace fs = std::filesystem;

namespace {

// Title expected on every message box checked here.
const QString kAtencion = QStringLiteral("Atención");

// Text of the QLineEdit child found by object name.
QString Caja(QWidget& w, const char* nombre) { return Hijo<QLineEdit>(w, nombre)->text(); }

// Two alignments, the second named in cp1252 ("Ramal ñ"), each with its plan
// and profile; the second starts at chainage 50 and runs elsewhere.
constexpr const char* kDosEjes =
    "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n"
    "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\n"
    "<Units><Metric linearUnit=\"meter\"/></Units>\n"
    "<Alignments>\n"
    "<Alignment name=\"Eje 1\"><CoordGeom>\n"
    "<Line><Start>1000 2000</Start><End>1100 2000</End></Line>\n"
    "<Line><Start>1100 2000</Start><End>1200 2000</End></Line>\n"
    "</CoordGeom>\n"
    "<Profile><ProfAlign name=\"r\"><PVI>0 100</PVI><PVI>100 102</PVI><PVI>200 101</PVI></ProfAlign></Profile>\n"
    "</Alignment>\n"
    "<Alignment name=\"Ramal \xF1\" staStart=\"50\"><CoordGeom>\n"
    "<Line><Start>5000 7000</Start><End>5030 7040</End></Line>\n"
    "<Line><Start>5030 7040</Start><End>5060 7080</End></Line>\n"
    "</CoordGeom>\n"
    "<Profile><ProfAlign name=\"r\"><PVI>50 20</PVI><PVI>150 21.5</PVI></ProfAlign></Profile>\n"
    "</Alignment>\n"
    "</Alignments>\n</LandXML>\n";

// One alignment whose second straight turns at its start: an azimuth break.
constexpr const char* kQuiebro =
    "<?xml version=\"1.0\"?>\n"
    "<LandXML version=\"1.2\"><Alignments>\n"
    "<Alignment name=\"Q\"><CoordGeom>\n"
    "<Line><Start>0 0</Start><End>100 0</End></Line>\n"
    "<Line><Start>100 0</Start><End>200 10</End></Line>\n"
    "</CoordGeom></Alignment>\n"
    "</Alignments></LandXML>\n";

// The root is never closed: the XML fault is on line 4.
constexpr const char* kMalFormado = "<?xml version=\"1.0\"?>\n<LandXML>\n<Alignments>\n</LandXML>\n";

}  // namespace

// Each private slot is a Qt Test case; *_data slots supply rows for the slot of the same base
// name.
class PruebaVentanaLandXml : public QObject {
  Q_OBJECT

 private:
  // Members are built in declaration order, so ventana gets config, carpetas and dialogos already
  // built; it is also destroyed before the folders it writes into.
  struct Entorno {
    velorin::prueba::CarpetaTemporal datos;
    velorin::prueba::CarpetaTemporal obra;
    velorin::prueba::CarpetaTemporal referencia;
    DialogosGuionados dialogos;
    Configuracion config;
    CarpetasPrograma carpetas{datos.Ruta(), datos.Ruta(), datos.Ruta()};
    VentanaLandXml ventana{config, carpetas, dialogos};

    // Set after the window is built; the first file dialog still opens in obra, so the window
    // reads DirTrabajo when it opens a dialog.
    Entorno() { config.DirTrabajo = obra.Ruta(); }

    // Writes the LandXML file and chooses it and the GDM path "obra.gdm".
    std::string Elige(const char* contenido) {
      // Fixed name: a second call overwrites the earlier input, as the end of
      // ListaLosEjesDelFichero does.
      const std::string xml = obra.Fichero("eje.xml");
      velorin::prueba::EscribeBytes(xml, contenido);
      // Two answers used in order: the input dialog first, then the output dialog.
      dialogos.ficheros = {DesdeUtf8(xml), DesdeUtf8(Gdm())};
      // Choosing the input is what fills the "Eje" drop-down.
      Pulsa(ventana, "FicheroLandXml");
      Pulsa(ventana, "FicheroGdm");
      return xml;
    }
    std::string Gdm() const { return obra.Fichero("obra.gdm"); }
    // Number of entries in obra; 1 means only the input is there and nothing was written.
    long Ficheros() const { return std::distance(fs::directory_iterator(obra.Ruta()), fs::directory_iterator()); }
    QStringList Textos() const {
      QStringList r;
      for (const auto& m : dialogos.mensajes) {
        r << m.texto;
      }
      return r;
    }
  };

 private slots:
  // The window, its file dialogs and the drop-down of the file's alignments.
  void ListaLosEjesDelFichero() {
    // The list starts empty and is filled from the file when the file is chosen.
    Entorno e;
    QCOMPARE(e.ventana.objectName(), QStringLiteral("FrmLandXml"));
    QCOMPARE(e.ventana.windowTitle(), QStringLiteral("Conversión LandXML --> GDM"));
    QVERIFY(Hijo<QRadioButton>(e.ventana, "Planta")->isChecked());
    QCOMPARE(Hijo<QComboBox>(e.ventana, "Eje")->count(), 0);
    const std::string xml = e.Elige(kDosEjes);
    QComboBox* eje = Hijo<QComboBox>(e.ventana, "Eje");
    QCOMPARE(eje->count(), 2);
    QCOMPARE(eje->itemText(0), QStringLiteral("Eje 1"));
    // The second name, stored in the file as a single cp1252 byte, is shown decoded.
    QCOMPARE(eje->itemText(1), QStringLiteral("Ramal ñ"));
    QCOMPARE(e.ventana.FichLandXml(), xml);
    QCOMPARE(Caja(e.ventana, "RutaLandXml"), DesdeUtf8(xml));
    QCOMPARE(e.ventana.FichGDM(), e.Gdm());
    const auto& d = e.dialogos.dialogosFichero;
    // One dialog for the input and one for the output.
    QCOMPARE(d.size(), std::size_t{2});
    QCOMPARE(d[0].titulo, QStringLiteral("Fichero LandXML"));
    QCOMPARE(d[0].filtro, QStringLiteral("Ficheros LandXML (*.xml)|*.xml|Todos los Archivos (*.*)|*.*"));
    QCOMPARE(d[0].carpeta, DesdeUtf8(e.obra.Ruta()));
    QCOMPARE(d[1].titulo, QStringLiteral("Fichero GDM"));
    // A well-formed file is chosen without any message.
    QVERIFY(e.dialogos.mensajes.empty());
    // Choosing a file with one alignment replaces the list.
    e.Elige(kQuiebro);
    QCOMPARE(eje->count(), 1);
    QCOMPARE(eje->itemText(0), QStringLiteral("Q"));
  }

  // There is no row without both files; only the three single failures are checked, each stopping
  // at the first failed check.
  void LasTresComprobaciones_data() {
    QTest::addColumn<bool>("landXml");
    QTest::addColumn<bool>("gdm");
    QTest::addColumn<bool>("iguales");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("sin LandXML") << false << true << false << "Falta Fichero LandXML";
    QTest::newRow("sin GDM") << true << false << false << "Falta Fichero GDM";
    QTest::newRow("iguales") << true << true << true << "El origen y el destino no pueden coincidir";
  }
  void LasTresComprobaciones() {
    QFETCH(bool, landXml);
    QFETCH(bool, gdm);
    QFETCH(bool, iguales);
    QFETCH(QString, mensaje);
    Entorno e;
    const std::string xml = e.obra.Fichero("eje.xml");
    velorin::prueba::EscribeBytes(xml, kDosEjes);
    if (landXml) {
      e.dialogos.ficheros.push_back(DesdeUtf8(xml));
      Pulsa(e.ventana, "FicheroLandXml");
    }
    if (gdm) {
      // In the iguales row the output path is the input file.
      e.dialogos.ficheros.push_back(DesdeUtf8(iguales ? xml : e.Gdm()));
      Pulsa(e.ventana, "FicheroGdm");
    }
    Pulsa(e.ventana, "Convertir");
    QCOMPARE(e.Textos(), QStringList({mensaje}));
    QCOMPARE(e.dialogos.mensajes[0].titulo, kAtencion);
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kError);
    // The input bytes are unchanged and obra still holds a single file.
    QCOMPARE(velorin::prueba::LeeBytes(xml), std::string(kDosEjes));
    QCOMPARE(e.Ficheros(), 1L);
    QVERIFY(e.dialogos.inesperados.isEmpty());  // the Roadline question is not asked
  }

  // The chosen part of the chosen alignment is written byte for byte as the
  // engine writes it, with its count.
  void ConvierteElEjeElegido_data() {
    // True converts the plan part, false the profile part.
    QTest::addColumn<bool>("planta");
    // Answer to the yes/no question asked for the plan only; used as OpcionesGdm::Roadline3D for
    // the reference.
    QTest::addColumn<bool>("roadline");
    QTest::newRow("Planta, Roadline 3D") << true << true;
    QTest::newRow("Planta tal cual") << true << false;
    QTest::newRow("Alzado") << false << false;
  }
  void ConvierteElEjeElegido() {
    QFETCH(bool, planta);
    QFETCH(bool, roadline);
    Entorno e;
    const std::string xml = e.Elige(kDosEjes);
    // Index 1 selects the second alignment, so the test fails if the window converts the first
    // one.
    Hijo<QComboBox>(e.ventana, "Eje")->setCurrentIndex(1);
    if (!planta) {
      Hijo<QRadioButton>(e.ventana, "Alzado")->click();
    } else {
      e.dialogos.preguntas = {roadline ? RespuestaSiNo::kSi : RespuestaSiNo::kNo};
    }
    Pulsa(e.ventana, "Convertir");
    QCOMPARE(e.Textos(), QStringList({"Conversión Finalizada"}));
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kInformacion);
    QCOMPARE(e.dialogos.mensajes[0].titulo, kAtencion);
    QVERIFY(e.dialogos.inesperados.isEmpty());
    // A sound design produces no findings, so no extra window is shown.
    QVERIFY(e.dialogos.ventanasMostradas.isEmpty());  // a sound design: no findings

    EntradasLandXml entradas;
    (planta ? entradas.Planta : entradas.Alzado) = xml;
    // The engine takes the name as raw cp1252 bytes, while the drop-down shows the decoded text.
    entradas.Eje = "Ramal \xF1";
    OpcionesGdm opciones;
    opciones.Roadline3D = roadline;
    const ModeloCarretera modelo = LeeCarreteraLandXml(entradas);
    const std::vector<FicheroEscrito> esperados =
        EscribeCarreteraGdm(modelo, e.referencia.Fichero("obra.gdm"), opciones);
    const std::vector<std::string> nombres = NombresSalidaGdm(modelo, e.Gdm(), opciones);
    // Both parts of one alignment write a single file under each set of options used here.
    QCOMPARE(nombres.size(), std::size_t{1});
    QCOMPARE(esperados.size(), std::size_t{1});
    QCOMPARE(velorin::prueba::LeeBytes(nombres[0]), velorin::prueba::LeeBytes(esperados[0].Ruta));
    // obra holds the input and that one output.
    QCOMPARE(e.Ficheros(), 2L);
    // The count box shows the record count the engine reports for the written file.
    QCOMPARE(Caja(e.ventana, "NumRegs"), QString::number(esperados[0].Registros));
    // The other alignment would have written something else.
    entradas.Eje = "Eje 1";
    const std::string otro = e.referencia.Fichero("otro.gdm");
    // Writes the first alignment under another base name so it cannot overwrite the file just
    // checked.
    EscribeCarreteraGdm(LeeCarreteraLandXml(entradas), otro, opciones);
    // NombresSalidaGdm with the path otro gives the name that file was written under; its bytes
    // must differ from the window's output, which shows the chosen alignment reached the engine.
    QVERIFY(velorin::prueba::LeeBytes(NombresSalidaGdm(modelo, otro, opciones)[0]) !=
            velorin::prueba::LeeBytes(nombres[0]));
  }

  // An azimuth break shows the findings; "Cancelar" writes nothing.
  void GeometriaConFallosCancelada() {
    Entorno e;
    const std::string xml = e.Elige(kQuiebro);
    EntradasLandXml entradas;
    entradas.Planta = xml;
    // The findings are computed separately so the window's text can be checked exactly.
    const std::vector<std::string> hallazgos = CompruebaCarretera(LeeCarreteraLandXml(entradas));
    QVERIFY(!hallazgos.empty());
    QStringList esperado;
    for (const std::string& h : hallazgos) {
      esperado << DesdeUtf8(h);
    }
    QString mostrado;
    e.dialogos.preguntas = {RespuestaSiNo::kSi};
    // Reads the findings list, presses Cancelar and returns the dialog's result to the window.
    e.dialogos.ventanas.push_back([&](QDialog& d) {
      mostrado = Hijo<QPlainTextEdit>(d, "Hallazgos")->toPlainText();
      Pulsa(d, "Cancelar");
      return d.result();
    });
    Pulsa(e.ventana, "Convertir");
    // Exactly one window was shown, and it was the geometry check.
    QCOMPARE(e.dialogos.ventanasMostradas, QStringList({"ComprobacionGeometria"}));
    QCOMPARE(mostrado, esperado.join(QLatin1Char('\n')));
    QVERIFY(e.dialogos.mensajes.empty());
    // With Cancelar, no message, no file and no record count.
    QCOMPARE(e.Ficheros(), 1L);
    QVERIFY(Caja(e.ventana, "NumRegs").isEmpty());
  }

  // A malformed file names its file and line when chosen and when converted;
  // nothing is written and "Conversión Finalizada" is never shown.
  void FicheroMalFormado() {
    Entorno e;
    const std::string xml = e.Elige(kMalFormado);
    const QString error = QStringLiteral("Error en ") + DesdeUtf8(xml) + QStringLiteral(", línea 4: ");
    // The error is shown as soon as the file is chosen, before any conversion.
    QCOMPARE(e.dialogos.mensajes.size(), std::size_t{1});
    QVERIFY2(e.dialogos.mensajes[0].texto.startsWith(error), qPrintable(e.dialogos.mensajes[0].texto));
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kError);
    // Nothing is listed for a file that cannot be read.
    QCOMPARE(Hijo<QComboBox>(e.ventana, "Eje")->count(), 0);
    // The path is kept even though the file failed to parse.
    QCOMPARE(e.ventana.FichLandXml(), xml);
    // A yes answer is queued so that, if the conversion reached the question, it would not stop on
    // an unscripted request.
    e.dialogos.preguntas = {RespuestaSiNo::kSi};
    Pulsa(e.ventana, "Convertir");
    // Convertir reports the same error again as a second message, and no output file is written.
    QCOMPARE(e.dialogos.mensajes.size(), std::size_t{2});
    QCOMPARE(e.dialogos.mensajes[1].titulo, kAtencion);
    QVERIFY(e.dialogos.mensajes[1].icono == IconoMensaje::kError);
    QVERIFY2(e.dialogos.mensajes[1].texto.startsWith(error), qPrintable(e.dialogos.mensajes[1].texto));
    QCOMPARE(e.Ficheros(), 1L);
    QVERIFY(Caja(e.ventana, "NumRegs").isEmpty());
  }

  // "Utilidades" > "LandXML" > "Trazado LandXML a GDM" opens the window.
  void DesdeElMenu() {
    // Opens the window through the menu command and checks its caption and object name.
    prueba::AbreDesdeElMenu(Orden::kLandXmlAGdm, QStringLiteral("Trazado LandXML a GDM"), QStringLiteral("FrmLandXml"));
  }
};

}  // namespace velorin::gui

// QTEST_MAIN creates main() and runs the slots; the .moc include is needed for the Q_OBJECT class
// declared in this file.
QTEST_MAIN(velorin::gui::PruebaVentanaLandXml)
#include "landxml_window_test.moc"
