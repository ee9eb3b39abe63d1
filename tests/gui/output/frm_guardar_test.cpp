/*
 * Tests the save dialog FrmGuardar and the column picker FrmExporMultiple by finding their child
 * widgets by name, pressing buttons and checking what they show and write. Each test builds an
 * Obra and then constructs the dialog on its job and configuration. The Obra is a temporary folder
 * holding a two-record results file with its header. Before "Guardar" is pressed, the test queues
 * in `dialogos` every answer the save will ask for: file names, yes/no replies and callbacks that
 * drive nested dialogs. It then checks the recorded dialog requests, the messages and the exact
 * bytes of the written file.
 */
#include "gui/output/frm_guardar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <filesystem>

#include "carpeta_temporal.h"
#include "controles_prueba.h"
#include "core/processing/resultados.h"
#include "dialogos_guionados.h"
#include "resultados_prueba.h"

namespace velorin::gui {

using prueba::DialogosGuionados;
using prueba::Elementos;
using prueba::Hijo;
using prueba::Pulsa;

class PruebaFrmGuardar : public QObject {
  Q_OBJECT

 private:
  // A processed coordinates job of two points, without bases.
  struct Obra {
    // Every file the tests save lands in this folder beside OBRA.res, so a test can count the
    // folder's entries to prove nothing was written.
    velorin::prueba::CarpetaTemporal carpeta;
    Trabajo trabajo;
    Configuracion config;
    DialogosGuionados dialogos;
    // `angular` goes only into the header; LumedaAvisaAlTerminar is the one test that asks for
    // true.
    explicit Obra(bool angular = false) {
      // Two rows, the second with an empty code, counted as 2. The header is then written through
      // a separate open of the same file so that it carries `angular`.
      velorin::prueba::EscribeResultados(carpeta.Fichero("OBRA.res"),
                                         {{"12", "A", 1000, 2000, 100.5}, {"13", "", 1, 2, 3}}, 2);
      FicheroResultados::Abre(carpeta.Fichero("OBRA.res")).EscribeCabecera(2, angular);
      // The job keeps its own handle on the finished file. NumRegistros has to match the two rows
      // written above.
      trabajo.Resultados.emplace(FicheroResultados::Abre(carpeta.Fichero("OBRA.res")));
      trabajo.NumRegistros = 2;
      config.DirTrabajo = carpeta.Ruta();
    }
  };

 private slots:
  // Covers the opening state: thirteen formats with the first selected, three record types, spaces
  // as separator and the SoloXY check box hidden.
  void AlAbrir() {
    Obra o;
    FrmGuardar d(o.trabajo, o.config, o.carpeta.Ruta(), o.dialogos);
    QCOMPARE(d.windowTitle(), QStringLiteral("Guardar Fichero"));
    QCOMPARE(Elementos(Hijo<QComboBox>(d, "Formato")),
             QStringList({"nxyzc", "Múltiple", "Múltiple GDM", "Completo", "Fichero Area", "R5 Zeiss", "M5 Zeiss",
                          "Lumeda", "ACU Controller", "Formato Nikon", "Topcal", "HYPACK XYZ", "SDR33"}));
    QCOMPARE(Hijo<QComboBox>(d, "Formato")->currentIndex(), 0);
    QCOMPARE(Elementos(Hijo<QComboBox>(d, "Tipo")), QStringList({"Puntos", "Estaciones", "Est + Ptos"}));
    QVERIFY(Hijo<QRadioButton>(d, "Espacios")->isChecked());
    QVERIFY(Hijo<QCheckBox>(d, "SoloXY")->isHidden());
    QCOMPARE(Hijo<QCheckBox>(d, "SoloXY")->text(), QStringLiteral("Sólo  X, Y  (sin cota)"));
  }

  // Each format in turn, after "ACU Controller" so that what it changed shows.
  void TablaDeHabilitacion() {
    Obra o;
    FrmGuardar d(o.trabajo, o.config, o.carpeta.Ruta(), o.dialogos);
    auto* formato = Hijo<QComboBox>(d, "Formato");
    // Each case gives the expected state for one format index: whether Tipo, the two separator
    // radios and the frame are enabled, and whether SoloXY shows.
    struct Caso {
      int indice;
      bool tipo, opciones, marco, soloXYVisible;
      const char* titulo;
    };
    // Index 10 is left out because Topcal's result depends on the format chosen before it, which
    // the lines after the loop test.
    const Caso casos[] = {
        {0, true, true, true, false, "Separación:"},     {1, false, false, false, false, "Separación:"},
        {2, false, false, false, false, "Separación:"},  {3, true, true, true, false, "Separación:"},
        {4, false, false, false, false, "Separación:"},  {5, false, false, false, false, "Separación:"},
        {6, false, false, false, false, "Separación:"},  {7, false, false, false, false, "Separación:"},
        {8, false, false, true, true, "Opción:"},        {9, false, false, false, false, "Separación:"},
        {11, false, false, false, false, "Separación:"}, {12, false, false, false, false, "Separación:"},
    };
    for (const Caso& c : casos) {
      // A combo box emits no change when set to the index it already has. Going to 8 first
      // therefore makes each case, 8 included, run the handler for its own format.
      formato->setCurrentIndex(8);
      formato->setCurrentIndex(c.indice);
      QCOMPARE(Hijo<QComboBox>(d, "Tipo")->isEnabled(), c.tipo);
      QCOMPARE(Hijo<QRadioButton>(d, "Espacios")->isEnabled(), c.opciones);
      QCOMPARE(Hijo<QRadioButton>(d, "Comas")->isEnabled(), c.opciones);
      // Comas is hidden exactly when SoloXY is shown, which in this table happens only for index
      // 8.
      QCOMPARE(Hijo<QRadioButton>(d, "Comas")->isHidden(), c.soloXYVisible);
      QCOMPARE(Hijo<QGroupBox>(d, "Separacion")->isEnabled(), c.marco);
      QCOMPARE(!Hijo<QCheckBox>(d, "SoloXY")->isHidden(), c.soloXYVisible);
      QCOMPARE(Hijo<QGroupBox>(d, "Separacion")->title(), QString::fromUtf8(c.titulo));
    }
    // "Topcal" shows the options, hides the check box and names the frame
    // "Separación:" like every format, and leaves what is enabled as it was.
    formato->setCurrentIndex(8);
    // Coming from 8, Tipo and the radios are disabled and the frame enabled, and Topcal keeps all
    // three that way.
    formato->setCurrentIndex(10);
    QVERIFY(Hijo<QCheckBox>(d, "SoloXY")->isHidden());
    QVERIFY(!Hijo<QRadioButton>(d, "Comas")->isHidden());
    QCOMPARE(Hijo<QGroupBox>(d, "Separacion")->title(), QStringLiteral("Separación:"));
    QVERIFY(!Hijo<QComboBox>(d, "Tipo")->isEnabled());
    QVERIFY(!Hijo<QRadioButton>(d, "Comas")->isEnabled());
    QVERIFY(Hijo<QGroupBox>(d, "Separacion")->isEnabled());
    // Coming from 0, where Tipo is enabled, Topcal leaves Tipo enabled, so it carries over that
    // state from the previous format.
    formato->setCurrentIndex(0);
    formato->setCurrentIndex(10);
    QVERIFY(Hijo<QComboBox>(d, "Tipo")->isEnabled());
  }

  // The first constructor argument true adds the angle and distance columns and a different
  // default list. The second argument true drops one column and hides the separator frame.
  void MultipleColumnas() {
    FrmExporMultiple angulos(true, false);
    QCOMPARE(angulos.windowTitle(), QStringLiteral("Guardar Formato Múltiple"));
    QCOMPARE(Elementos(Hijo<QComboBox>(angulos, "Columna")),
             QStringList({"Nº Punto", "X", "Y", "Z", "Código", "Ángulo Hz", "Ángulo V", "Dist Geométrica",
                          "Dist Reducida", "Alt Mira", "Alt Instrumento", "Estación"}));
    QCOMPARE(Elementos(Hijo<QListWidget>(angulos, "Lista")),
             QStringList({"Nº Punto", "Código", "Alt Mira", "Ángulo Hz", "Ángulo V", "Dist Geométrica"}));
    QVERIFY(!Hijo<QGroupBox>(angulos, "Separacion")->isHidden());
    FrmExporMultiple gdm(true, true);
    // Eleven columns, one fewer than the twelve offered when only the first argument is true.
    QCOMPARE(Hijo<QComboBox>(gdm, "Columna")->count(), 11);
    QVERIFY(Hijo<QGroupBox>(gdm, "Separacion")->isHidden());
    FrmExporMultiple coordenadas(false, false);
    QCOMPARE(Elementos(Hijo<QComboBox>(coordenadas, "Columna")), QStringList({"Nº Punto", "X", "Y", "Z", "Código"}));
    QCOMPARE(Elementos(Hijo<QListWidget>(coordenadas, "Lista")), QStringList({"Nº Punto", "X", "Y", "Z", "Código"}));
    // Insert appends (repeats allowed); Eliminar removes the selected entry and selects the last.
    Hijo<QComboBox>(coordenadas, "Columna")->setCurrentIndex(3);
    Pulsa(coordenadas, "Insertar");
    auto* lista = Hijo<QListWidget>(coordenadas, "Lista");
    lista->setCurrentRow(1);
    Pulsa(coordenadas, "Eliminar");
    QCOMPARE(Elementos(lista), QStringList({"Nº Punto", "Y", "Z", "Código", "Z"}));
    QCOMPARE(lista->currentRow(), 4);
    // Columnas() turns the list into enum values in list order, and the repeated Z is kept.
    QCOMPARE(coordenadas.Columnas(),
             (std::vector<ColumnaMultiple>{ColumnaMultiple::kPunto, ColumnaMultiple::kY, ColumnaMultiple::kZ,
                                           ColumnaMultiple::kCodigo, ColumnaMultiple::kZ}));
  }

  // An empty list is never accepted.
  void MultipleVacioNoSeAcepta() {
    FrmExporMultiple d(false, false);
    // The dialog must be shown for the isVisible check after "Aceptar" to mean anything.
    d.show();
    auto* lista = Hijo<QListWidget>(d, "Lista");
    // Row 0 is selected each time because "Eliminar" acts on the selected entry.
    while (lista->count() > 0) {
      lista->setCurrentRow(0);
      Pulsa(d, "Eliminar");
    }
    Pulsa(d, "Aceptar");
    QVERIFY(d.isVisible());
    // The result stays 0, the value of QDialog::Rejected, because the dialog never closed.
    QCOMPARE(d.result(), 0);
  }

  void GuardaMultipleConComas() {
    Obra o;
    FrmGuardar d(o.trabajo, o.config, o.carpeta.Ruta(), o.dialogos);
    // Index 1 is "Múltiple". Saving in it opens FrmExporMultiple as a nested dialog, which the
    // callback queued below answers.
    Hijo<QComboBox>(d, "Formato")->setCurrentIndex(1);
    const QString ruta = QString::fromStdString(o.carpeta.Fichero("sub.asc"));
    o.dialogos.ficheros.push_back(ruta);
    // The callback leaves "Nº Punto" as the only column and chooses commas. With a single column
    // no separator appears, so each line is just the number padded to seven characters and ended
    // with CR LF.
    o.dialogos.ventanas.push_back([](QDialog& m) {
      auto* lista = Hijo<QListWidget>(m, "Lista");
      lista->clear();
      Hijo<QComboBox>(m, "Columna")->setCurrentIndex(0);
      Pulsa(m, "Insertar");
      Pulsa(m, "Comas");
      return int(QDialog::Accepted);
    });
    Pulsa(d, "Guardar");
    QVERIFY(o.dialogos.inesperados.isEmpty());
    // The filter lists pairs of description and pattern joined by "|", with ASCII first, then PUN,
    // then all files.
    QCOMPARE(o.dialogos.dialogosFichero.at(0).filtro,
             QStringLiteral("Fichero ASCII (*.asc)|*.asc|Fichero PUN (*.pun)|*.pun|Todos los Archivos (*.*)|*.*"));
    QCOMPARE(QString::fromStdString(velorin::prueba::LeeBytes(ruta.toStdString())),
             QStringLiteral("     12\r\n     13\r\n"));
    QCOMPARE(d.result(), int(QDialog::Accepted));
  }

  void AreaPreguntaLosCodigos() {
    Obra o;
    FrmGuardar d(o.trabajo, o.config, o.carpeta.Ruta(), o.dialogos);
    // Index 4 is "Fichero Area".
    Hijo<QComboBox>(d, "Formato")->setCurrentIndex(4);
    const std::string ruta = o.carpeta.Fichero("a.are");
    o.dialogos.ficheros.push_back(QString::fromStdString(ruta));
    // The dialog asks one yes/no question and gets No. The expected output then holds no code
    // text: point 12's code "A" appears nowhere, only the file name, the point numbers and the
    // coordinates at three decimals.
    o.dialogos.preguntas.push_back(RespuestaSiNo::kNo);
    Pulsa(d, "Guardar");
    QVERIFY(o.dialogos.inesperados.isEmpty());
    QCOMPARE(velorin::prueba::LeeBytes(ruta),
             std::string("15=a.are\r\n5=12\r\n38=1000.000\r\n37=2000.000\r\n"
                         "39=100.500\r\n5=13\r\n38=1.000\r\n37=2.000\r\n39=3.000\r\n"));
  }

  void CancelarElFicheroNoEscribeYSigueAbierto() {
    Obra o;
    FrmGuardar d(o.trabajo, o.config, o.carpeta.Ruta(), o.dialogos);
    d.show();
    // An empty file name answers the file dialog as cancelled.
    o.dialogos.ficheros.push_back(QString());
    Pulsa(d, "Guardar");
    QVERIFY(d.isVisible());
    // The single entry is OBRA.res, so nothing was saved and the dialog stayed open.
    QCOMPARE(std::distance(std::filesystem::directory_iterator(o.carpeta.Ruta()), {}), 1);
  }

  void UnFalloAvisaYSigueAbierto() {
    Obra o;
    FrmGuardar d(o.trabajo, o.config, o.carpeta.Ruta(), o.dialogos);
    d.show();
    // The subfolders do not exist, so the file cannot be created. The result is one error message
    // whose text begins "No se ha podido", and the dialog stays open.
    const std::string ruta = o.carpeta.Fichero("no/existe/x.asc");
    o.dialogos.ficheros.push_back(QString::fromStdString(ruta));
    Pulsa(d, "Guardar");
    QVERIFY(d.isVisible());
    QCOMPARE(o.dialogos.mensajes.size(), std::size_t{1});
    QVERIFY(o.dialogos.mensajes[0].icono == IconoMensaje::kError);
    QVERIFY(o.dialogos.mensajes[0].texto.startsWith(QStringLiteral("No se ha podido")));
  }

  void LumedaAvisaAlTerminar() {
    // This Obra writes an angular header for the Lumeda output.
    Obra o(true);
    FrmGuardar d(o.trabajo, o.config, o.carpeta.Ruta(), o.dialogos);
    Hijo<QComboBox>(d, "Formato")->setCurrentIndex(7);
    // The name has no extension. The save writes four files beside it, one for each extension
    // checked below, then shows one "Atención" message.
    o.dialogos.ficheros.push_back(QString::fromStdString(o.carpeta.Fichero("plano")));
    Pulsa(d, "Guardar");
    QCOMPARE(o.dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(o.dialogos.mensajes[0].titulo, QStringLiteral("Atención"));
    QCOMPARE(o.dialogos.mensajes[0].texto,
             QStringLiteral("Para la salida gráfica por pantalla:\nCerrar el programa Velorin\n"
                            "Abrir en el programa Lumeda el fichero generado "));
    for (const char* ext : {"pun", "nes", "trz", "cfg"}) {
      QVERIFY(std::filesystem::exists(o.carpeta.Fichero(std::string("plano.") + ext)));
    }
  }
};

}  // namespace velorin::gui

QTEST_MAIN(velorin::gui::PruebaFrmGuardar)
#include "frm_guardar_test.moc"
