/*
 * Drives the road conversion window only through its buttons, radio buttons and check box, using
 * scripted dialogs, and checks the messages, boxes and files that result. Each test builds an
 * Entorno that owns three temporary folders, the scripted dialogs and the window, and destroys
 * them when it ends. Answers must be queued in the order the window will ask for them: file paths
 * in dialogos.ficheros, yes/no answers in dialogos.preguntas, and window handlers in
 * dialogos.ventanas. The converted files are checked by calling the engine functions
 * (LeeCarreteraClip, EscribeCarreteraGdm, NombresSalidaGdm, CompruebaCarretera) on the same input
 * and comparing the bytes with the window's output.
 */
#include <QCheckBox>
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
#include "gui/road/ventana_clip.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {

using prueba::Captura;
using prueba::DialogosGuionados;
using prueba::Hijo;
using prueba::Pulsa;
namespace fs = std::filesystem;

namespace {

// Every error and information box checked below uses this title.
const QString kAtencion = QStringLiteral("Atención");

// Reads the text of the QLineEdit child with this object name; the tests use it for the path boxes
// and the record count box.
QString Caja(QWidget& w, const char* nombre) { return Hijo<QLineEdit>(w, nombre)->text(); }

// One small sound input of each kind.
constexpr const char* kPlanta = "*PLT1\r\nh\r\n0,1000,2000,50,0,0\r\n100,1070.7107,2070.7107,50,0,0\r\n";
// Used by ConvierteCadaTipo and EntradaQueNoExiste; the Alzado type writes one output file.
constexpr const char* kAlzado = "*ALZ1\r\nh\r\n0 100C 0T\r\n100 102C 50T\r\n200 101C 0T\r\n";
// With the Peraltes type this input makes the engine write two files, as ConvierteCadaTipo_data
// expects.
constexpr const char* kPeraltes = "*PER\r\n       0.000 B2.0\r\n     100.000 -1.5\r\n     200.000 3\r\n";
// With the Secciones type this input makes three output files, the largest set in
// ConvierteCadaTipo_data.
constexpr const char* kSecciones =
    "cabecera\r\ncabecera\r\n100.000,3\r\n-5.0,99.5,B\r\n0,100,E\r\n5,99.25,B\r\n"
    "120.000 E, 0\r\nFIN\r\n";
// The second point 5 cm off the straight.
constexpr const char* kPlantaDesviada = "*PLT1\r\nh\r\n0,1000,2000,50,0,0\r\n100,1070.7607,2070.7107,50,0,0\r\n";

}  // namespace

// Each private slot is one Qt Test case, and each *_data slot supplies the rows for the slot of
// the same name without the suffix.
class PruebaFrmClip : public QObject {
  Q_OBJECT

 private:
  // The members are built in the order they are declared, so datos, config and dialogos exist
  // before carpetas and ventana use them; reordering the members would pass unbuilt objects to the
  // window. They are destroyed in reverse order, so the window goes before its folders.
  struct Entorno {
    // Only used as the three program folders.
    velorin::prueba::CarpetaTemporal datos;
    // Working folder that holds the inputs, the chosen output path and every file the window
    // writes.
    velorin::prueba::CarpetaTemporal obra;
    // Separate folder for the engine's reference output, so the reference files cannot collide
    // with the window's files of the same names in obra.
    velorin::prueba::CarpetaTemporal referencia;
    // Scripted dialogs: each file dialog takes the next path from ficheros, and an empty QString
    // counts as a cancel; messages shown, file dialogs opened and unscripted requests are recorded
    // for the checks.
    DialogosGuionados dialogos;
    Configuracion config;
    // All three program folders point at the same temporary folder.
    CarpetasPrograma carpetas{datos.Ruta(), datos.Ruta(), datos.Ruta()};
    VentanaClip ventana{config, carpetas, dialogos};

    // This body runs after ventana is built, yet DialogosDeFichero expects the first file dialog
    // to open in obra, so the window must read DirTrabajo when a dialog opens and not when it is
    // constructed.
    Entorno() { config.DirTrabajo = obra.Ruta(); }

    // Writes the CLIP file and chooses it and the GDM path "obra.gdm" in the
    // window.
    std::string Elige(const char* tipo, const char* contenido) {
      // The name is always eje.txt, so a second call in the same test overwrites the first input.
      const std::string clip = obra.Fichero("eje.txt");
      velorin::prueba::EscribeBytes(clip, contenido);
      // The type is pressed before the file is chosen because pressing "Planta" or "Alzado" clears
      // the chosen input file (see ElTipoActivaPksRepetidosYBorraElFichero); doing it the other
      // way round would lose the choice.
      Pulsa(ventana, tipo);
      // Two answers, used in order by the two presses below: the first goes to FicheroClip and the
      // second to FicheroGdm.
      dialogos.ficheros = {DesdeUtf8(clip), DesdeUtf8(Gdm())};
      Pulsa(ventana, "FicheroClip");
      Pulsa(ventana, "FicheroGdm");
      return clip;
    }
    // Path chosen as output. In ConvierteCadaTipo the files are written under names taken from it,
    // and this exact path is not created.
    std::string Gdm() const { return obra.Fichero("obra.gdm"); }
    // Message texts in the order they were shown, for comparing the whole sequence at once.
    QStringList Textos() const {
      QStringList r;
      for (const auto& m : dialogos.mensajes) {
        r << m.texto;
      }
      return r;
    }
  };

  // Sets only the input field that matches tipo, so the engine reads the same single file the
  // window did. Any string other than the first three goes to Secciones; for example, "Peraltes"
  // fills e.Peraltes with ruta and leaves the other fields at their defaults.
  static EntradasClip Entradas(const QString& tipo, const std::string& ruta) {
    EntradasClip e;
    (tipo == "Planta" ? e.Planta : tipo == "Alzado" ? e.Alzado : tipo == "Peraltes" ? e.Peraltes : e.Secciones) = ruta;
    return e;
  }

 private slots:
  // Checks the window's state before anything is pressed: Planta is selected, the check box is
  // enabled, the count box is read-only and no file is chosen.
  void AlEmpezar() {
    Entorno e;
    Captura(e.ventana, "frmclip");
    QCOMPARE(e.ventana.objectName(), QStringLiteral("FrmClip"));
    QCOMPARE(e.ventana.windowTitle(), QStringLiteral("Conversión CLIP --> GDM"));
    QVERIFY(Hijo<QRadioButton>(e.ventana, "Planta")->isChecked());
    QCOMPARE(Hijo<QCheckBox>(e.ventana, "PksRepetidos")->text(), QStringLiteral("Procesar Pk's repetidos"));
    QVERIFY(Hijo<QCheckBox>(e.ventana, "PksRepetidos")->isEnabled());
    QVERIFY(Hijo<QLineEdit>(e.ventana, "NumRegs")->isReadOnly());
    QVERIFY(e.ventana.FichClip().empty());
    QVERIFY(e.ventana.FichGDM().empty());
  }

  // Only "Planta" enables the check box; "Planta" and "Alzado" clear the CLIP
  // file, the other two keep it.
  void ElTipoActivaPksRepetidosYBorraElFichero_data() {
    // Type to click after both files have been chosen.
    QTest::addColumn<QString>("tipo");
    // Whether the PksRepetidos check box should be enabled after the click.
    QTest::addColumn<bool>("activa");
    // Whether the click should clear the chosen input file and its box.
    QTest::addColumn<bool>("borra");
    QTest::newRow("Planta") << "Planta" << true << true;
    QTest::newRow("Alzado") << "Alzado" << false << true;
    QTest::newRow("Peraltes") << "Peraltes" << false << false;
    QTest::newRow("Secciones") << "Secciones" << false << false;
  }
  // Both files are chosen under a type other than Planta first, so each row starts with a file set
  // and the check box disabled.
  void ElTipoActivaPksRepetidosYBorraElFichero() {
    QFETCH(QString, tipo);
    QFETCH(bool, activa);
    QFETCH(bool, borra);
    Entorno e;
    // The window starts on Planta, so this press moves it away from Planta before Elige presses
    // Peraltes.
    Pulsa(e.ventana, "Secciones");
    e.Elige("Peraltes", kPeraltes);
    QVERIFY(!Hijo<QCheckBox>(e.ventana, "PksRepetidos")->isEnabled());
    // click() on a radio button that is already checked leaves it checked, so the Peraltes row
    // tests selecting the current type again, which must keep the file.
    Hijo<QRadioButton>(e.ventana, tipo.toLatin1().constData())->click();
    QCOMPARE(Hijo<QCheckBox>(e.ventana, "PksRepetidos")->isEnabled(), activa);
    QCOMPARE(e.ventana.FichClip().empty(), borra);
    QCOMPARE(Caja(e.ventana, "RutaClip").isEmpty(), borra);
    // The output path survives every type change, including the two that clear the input.
    QCOMPARE(e.ventana.FichGDM(), e.Gdm());
  }

  // Rows pair each type with the filter string its input dialog must receive; Secciones gets an
  // empty filter.
  void DialogosDeFichero_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("filtro");
    QTest::newRow("Planta") << "Planta"
                            << "Fichero Planta (*.pla)|*.pla|Todos los Archivos (*.*)|*.*";
    QTest::newRow("Alzado") << "Alzado"
                            << "Fichero Alzado (*.alz)|*.alz|Todos los Archivos (*.*)|*.*";
    QTest::newRow("Peraltes") << "Peraltes"
                              << "Fichero Peraltes (*.per)|*.per|Todos los Archivos (*.*)|*.*";
    QTest::newRow("Secciones") << "Secciones"
                               << "";
  }
  // Choosing the file from a subfolder shows that the dialogs follow the last chosen file, and the
  // empty answers check what cancelling does to each path.
  void DialogosDeFichero() {
    QFETCH(QString, tipo);
    QFETCH(QString, filtro);
    Entorno e;
    // A second file in obra, so the folder holds more than the chosen input.
    velorin::prueba::EscribeBytes(e.obra.Fichero("otro.txt"), "x");
    // The input lives in sub, so a dialog that opens in sub can only have got that folder from the
    // chosen file and not from DirTrabajo.
    fs::create_directories(e.obra.Fichero("sub"));
    const std::string clip = e.obra.Fichero("sub/eje.txt");
    velorin::prueba::EscribeBytes(clip, kPlanta);
    Hijo<QRadioButton>(e.ventana, tipo.toLatin1().constData())->click();
    // Four answers for the four presses below: a file, a cancel, a cancel and then the output
    // path.
    e.dialogos.ficheros = {DesdeUtf8(clip), QString(), QString(), DesdeUtf8(e.Gdm())};
    Pulsa(e.ventana, "FicheroClip");
    Pulsa(e.ventana, "FicheroClip");  // cancelled: the choice stays
    Pulsa(e.ventana, "FicheroGdm");   // cancelled: still none
    QVERIFY(e.ventana.FichGDM().empty());
    Pulsa(e.ventana, "FicheroGdm");
    QCOMPARE(e.ventana.FichClip(), clip);
    QCOMPARE(Caja(e.ventana, "RutaClip"), DesdeUtf8(clip));
    QCOMPARE(e.ventana.FichGDM(), e.Gdm());
    QCOMPARE(Caja(e.ventana, "RutaGdm"), DesdeUtf8(e.Gdm()));
    const auto& d = e.dialogos.dialogosFichero;
    // Every press opens a dialog, including the two that are cancelled.
    QCOMPARE(d.size(), std::size_t{4});
    QCOMPARE(d[0].titulo, QStringLiteral("Fichero CLIP"));
    QCOMPARE(d[0].filtro, filtro);
    QCOMPARE(d[0].carpeta, DesdeUtf8(e.obra.Ruta()));
    // Each dialog starts in the folder of the last file chosen.
    QCOMPARE(d[1].carpeta, DesdeUtf8(e.obra.Ruta() + "/sub"));
    QCOMPARE(d[2].titulo, QStringLiteral("Fichero GDM"));
    QCOMPARE(d[2].filtro, QStringLiteral("Todos los Archivos (*.*)|*.*"));
    // The cancelled dialog chose nothing, so the output dialog still opens in the folder of the
    // input file chosen first.
    QCOMPARE(d[2].carpeta, DesdeUtf8(e.obra.Ruta() + "/sub"));
    // Choosing files in other folders does not change the configured working folder.
    QCOMPARE(e.config.DirTrabajo, e.obra.Ruta());
    // No dialog was requested beyond the four that were scripted.
    QVERIFY(e.dialogos.inesperados.isEmpty());
  }

  void LasTresComprobaciones_data() {
    // Whether an input file is chosen before pressing Convertir.
    QTest::addColumn<bool>("clip");
    QTest::addColumn<bool>("gdm");
    // If true, the output path chosen is the input file itself.
    QTest::addColumn<bool>("iguales");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("sin CLIP") << false << true << false << "Falta Fichero CLIP";
    // With neither file chosen, the missing input is reported, so the input is checked before the
    // output.
    QTest::newRow("sin nada") << false << false << false << "Falta Fichero CLIP";
    QTest::newRow("sin GDM") << true << false << false << "Falta Fichero GDM";
    QTest::newRow("iguales") << true << true << true << "El origen y el destino no pueden coincidir";
  }
  void LasTresComprobaciones() {
    QFETCH(bool, clip);
    QFETCH(bool, gdm);
    QFETCH(bool, iguales);
    QFETCH(QString, mensaje);
    Entorno e;
    // The input is written even in rows that never choose it, so the file count below always
    // starts at one.
    const std::string plan = e.obra.Fichero("eje.pla");
    velorin::prueba::EscribeBytes(plan, kPlanta);
    // Paths are queued only for the buttons that are pressed, keeping the queue in step with the
    // dialogs.
    if (clip) {
      e.dialogos.ficheros.push_back(DesdeUtf8(plan));
      Pulsa(e.ventana, "FicheroClip");
    }
    if (gdm) {
      e.dialogos.ficheros.push_back(DesdeUtf8(iguales ? plan : e.Gdm()));
      Pulsa(e.ventana, "FicheroGdm");
    }
    Pulsa(e.ventana, "Convertir");
    // Exactly one message: the first failed check stops the conversion.
    QCOMPARE(e.dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(e.dialogos.mensajes[0].titulo, kAtencion);
    QCOMPARE(e.dialogos.mensajes[0].texto, mensaje);
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kError);
    // Even when the output path is the input, the input keeps its bytes.
    QCOMPARE(velorin::prueba::LeeBytes(plan), std::string(kPlanta));
    // obra still holds only eje.pla, so nothing was written.
    QCOMPARE(std::distance(fs::directory_iterator(e.obra.Ruta()), fs::directory_iterator()), 1);
    QVERIFY(e.dialogos.inesperados.isEmpty());  // the Roadline question is not asked
  }

  // Each kind writes its files of the set, byte for byte those of the engine,
  // and shows its count.
  void ConvierteCadaTipo_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QString>("contenido");
    // Number of output files the engine writes for this type from the given input.
    QTest::addColumn<int>("ficheros");
    QTest::newRow("Planta") << "Planta" << kPlanta << 1;
    QTest::newRow("Alzado") << "Alzado" << kAlzado << 1;
    QTest::newRow("Peraltes") << "Peraltes" << kPeraltes << 2;
    QTest::newRow("Secciones") << "Secciones" << kSecciones << 3;
  }
  void ConvierteCadaTipo() {
    QFETCH(QString, tipo);
    QFETCH(QString, contenido);
    QFETCH(int, ficheros);
    Entorno e;
    // toLatin1 is lossless here because every input constant is plain ASCII.
    const std::string clip = e.Elige(tipo.toLatin1().constData(), contenido.toLatin1().constData());
    if (tipo == "Planta") {
      e.dialogos.preguntas = {RespuestaSiNo::kSi};
    }
    Pulsa(e.ventana, "Convertir");
    QCOMPARE(e.Textos(), QStringList({"Conversión Finalizada"}));
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kInformacion);
    QCOMPARE(e.dialogos.mensajes[0].titulo, kAtencion);
    QVERIFY(e.dialogos.inesperados.isEmpty());

    // Builds the expected result with the engine from the same input. The default options {} stand
    // for the yes answer, since PlantaSinRoadline sets Roadline3D to false for No.
    const ModeloCarretera modelo = LeeCarreteraClip(Entradas(tipo, clip));
    // Same base name as the window's output, so the reference files are named in parallel with
    // those in obra.
    const std::string referencia = e.referencia.Fichero("obra.gdm");
    const std::vector<FicheroEscrito> esperados = EscribeCarreteraGdm(modelo, referencia, {});
    // Names the window should have written in obra, in the same order as esperados, so entry i is
    // compared with entry i.
    const std::vector<std::string> nombres = NombresSalidaGdm(modelo, e.Gdm(), {});
    QCOMPARE(static_cast<int>(nombres.size()), ficheros);
    for (std::size_t i = 0; i < nombres.size(); ++i) {
      QCOMPARE(velorin::prueba::LeeBytes(nombres[i]), velorin::prueba::LeeBytes(esperados[i].Ruta));
    }
    // The output path itself is not created; the files go to the names from NombresSalidaGdm.
    QVERIFY(!fs::exists(e.Gdm()));
    // A profile from a point file leaves the count box as it was.
    QCOMPARE(Caja(e.ventana, "NumRegs"), tipo == "Alzado" ? QString() : QString::number(esperados.front().Registros));
  }

  // "¿Fichero para Roadline 3D?" No: the plan is written to the chosen path.
  void PlantaSinRoadline() {
    // With the answer No, the reference is written with Roadline3D false, and the window's file at
    // the chosen path must match it byte for byte.
    Entorno e;
    const std::string clip = e.Elige("Planta", kPlanta);
    e.dialogos.preguntas = {RespuestaSiNo::kNo};
    Pulsa(e.ventana, "Convertir");
    QCOMPARE(e.Textos(), QStringList({"Conversión Finalizada"}));
    OpcionesGdm talCual;
    talCual.Roadline3D = false;
    const std::string referencia = e.referencia.Fichero("obra.gdm");
    EscribeCarreteraGdm(LeeCarreteraClip(Entradas("Planta", clip)), referencia, talCual);
    QCOMPARE(velorin::prueba::LeeBytes(e.Gdm()), velorin::prueba::LeeBytes(referencia));
    // No obra#1 file appears with this answer; the answer-yes tests read their result from obra#1.
    QVERIFY(!fs::exists(e.obra.Fichero("obra#1")));
  }

  // A plan listing with a point 0.005 m on: "Procesar Pk's repetidos" keeps it.
  void PksRepetidosLlegaAlMotor() {
    const char* listado =
        "    0.000   0.000 1000.000 2000.000 50.0000 0 0\r\n"
        "   10.000  10.000 1007.071 2007.071 50.0000 0 0\r\n"
        "   10.005   0.005 1007.075 2007.075 50.0000 0 0\r\n";
    std::vector<std::string> escritos;
    // Runs the conversion once with the box unticked and once ticked, with a fresh Entorno each
    // time so the outputs do not mix.
    for (const bool repetidos : {false, true}) {
      Entorno e;
      const std::string clip = e.Elige("Planta", listado);
      // setChecked sets the state directly, whatever it was before.
      Hijo<QCheckBox>(e.ventana, "PksRepetidos")->setChecked(repetidos);
      e.dialogos.preguntas = {RespuestaSiNo::kSi};
      // Accepts any window the conversion opens without touching it; the check below uses
      // contains() rather than an exact message list.
      e.dialogos.ventanas.push_back([](QDialog&) { return QDialog::Accepted; });
      Pulsa(e.ventana, "Convertir");
      QVERIFY(e.Textos().contains("Conversión Finalizada"));
      OpcionesGdm opciones;
      opciones.PksRepetidos = repetidos;
      const std::string referencia = e.referencia.Fichero("obra.gdm");
      EscribeCarreteraGdm(LeeCarreteraClip(Entradas("Planta", clip)), referencia, opciones);
      // The window's output in obra is compared with the engine's obra#1, which is written next to
      // the reference path.
      escritos.push_back(velorin::prueba::LeeBytes(e.obra.Fichero("obra#1")));
      QCOMPARE(escritos.back(), velorin::prueba::LeeBytes(e.referencia.Fichero("obra#1")));
    }
    // The two runs differ, so the check box setting reaches the engine.
    QVERIFY(escritos[0] != escritos[1]);
  }

  // A faulty plan shows its findings; "Cancelar" writes nothing, "Convertir"
  // writes the set all the same.
  void GeometriaConFallos_data() {
    // Which button the findings window is closed with.
    QTest::addColumn<bool>("convertir");
    QTest::newRow("Cancelar") << false;
    QTest::newRow("Convertir") << true;
  }
  void GeometriaConFallos() {
    QFETCH(bool, convertir);
    Entorno e;
    // The shifted point makes CompruebaCarretera report findings, which opens the window under
    // test.
    const std::string clip = e.Elige("Planta", kPlantaDesviada);
    const ModeloCarretera modelo = LeeCarreteraClip(Entradas("Planta", clip));
    // The findings are computed independently so the window's list can be checked line for line.
    const std::vector<std::string> hallazgos = CompruebaCarretera(modelo);
    QVERIFY(!hallazgos.empty());
    QStringList esperado;
    for (const std::string& h : hallazgos) {
      esperado << DesdeUtf8(h);
    }
    // The first finding names the input file and its fourth line, where the shifted point is.
    QVERIFY(esperado[0].startsWith(QStringLiteral("Error en ") + DesdeUtf8(clip) + QStringLiteral(", línea 4: ")));
    QString mostrado;
    QString nombre;
    QString titulo;
    bool soloLectura = false;
    // The yes answer is queued so the question does not stop the test before the findings window
    // appears.
    e.dialogos.preguntas = {RespuestaSiNo::kSi};
    // Runs when the window shows the findings dialog. It captures by reference what the checks
    // below need, presses one of its buttons and returns d.result(), so the window sees the choice
    // that was clicked.
    e.dialogos.ventanas.push_back([&](QDialog& d) {
      Captura(d, "comprobacion");
      nombre = d.objectName();
      titulo = d.windowTitle();
      QPlainTextEdit* lista = Hijo<QPlainTextEdit>(d, "Hallazgos");
      soloLectura = lista->isReadOnly();
      mostrado = lista->toPlainText();
      Pulsa(d, convertir ? "Convertir" : "Cancelar");
      return d.result();
    });
    Pulsa(e.ventana, "Convertir");
    QCOMPARE(nombre, QStringLiteral("ComprobacionGeometria"));
    QCOMPARE(titulo, QStringLiteral("Comprobación de la geometría"));
    QVERIFY(soloLectura);
    QCOMPARE(mostrado, esperado.join(QLatin1Char('\n')));
    QVERIFY(e.dialogos.inesperados.isEmpty());
    // When cancelled: no message at all, only the input in obra and the count box left empty.
    if (!convertir) {
      QVERIFY(e.dialogos.mensajes.empty());
      QCOMPARE(std::distance(fs::directory_iterator(e.obra.Ruta()), fs::directory_iterator()), 1);
      QVERIFY(Caja(e.ventana, "NumRegs").isEmpty());
      return;
    }
    QCOMPARE(e.Textos(), QStringList({"Conversión Finalizada"}));
    const std::string referencia = e.referencia.Fichero("obra.gdm");
    // With the default options (the yes answer) the engine writes obra#1 in referencia, which must
    // match the window's obra#1 even though the geometry has faults.
    EscribeCarreteraGdm(modelo, referencia, {});
    QCOMPARE(velorin::prueba::LeeBytes(e.obra.Fichero("obra#1")),
             velorin::prueba::LeeBytes(e.referencia.Fichero("obra#1")));
  }

  // A malformed input names its file and line; an earlier output stays as it
  // was and "Conversión Finalizada" is never shown.
  void EntradaMalFormada() {
    Entorno e;
    const std::string clip = e.Elige("Planta", "*PLT1\r\nh\r\n0,1000,2000,50,0,0\r\n100,1070\r\n");
    const std::string previo = e.obra.Fichero("obra#1");
    // A file already sits under the name a yes-answer conversion writes, to show that a failed
    // conversion leaves it alone.
    velorin::prueba::EscribeBytes(previo, "previo");
    e.dialogos.preguntas = {RespuestaSiNo::kSi};
    Pulsa(e.ventana, "Convertir");
    QCOMPARE(e.dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(e.dialogos.mensajes[0].titulo, kAtencion);
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kError);
    QVERIFY2(e.dialogos.mensajes[0].texto.startsWith(QStringLiteral("Error en ") + DesdeUtf8(clip) +
                                                     QStringLiteral(", línea 4: ")),
             qPrintable(e.dialogos.mensajes[0].texto));
    QCOMPARE(velorin::prueba::LeeBytes(previo), std::string("previo"));
    // The read error comes before the geometry check, so no findings window is shown.
    QVERIFY(e.dialogos.ventanasMostradas.isEmpty());
    QVERIFY(Caja(e.ventana, "NumRegs").isEmpty());
  }

  // An input that is one of the set's files is refused before anything is
  // written, the input untouched.
  void EntradaQueEsUnaSalida() {
    Entorno e;
    // The input is given the same name that a conversion to obra.gdm writes, so the output would
    // overwrite the input.
    const std::string clip = e.obra.Fichero("obra#1");
    velorin::prueba::EscribeBytes(clip, kPlanta);
    e.dialogos.ficheros = {DesdeUtf8(clip), DesdeUtf8(e.Gdm())};
    Pulsa(e.ventana, "FicheroClip");
    Pulsa(e.ventana, "FicheroGdm");
    e.dialogos.preguntas = {RespuestaSiNo::kSi};
    Pulsa(e.ventana, "Convertir");
    QCOMPARE(e.Textos(), QStringList({"El origen y el destino no pueden coincidir"}));
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kError);
    QCOMPARE(velorin::prueba::LeeBytes(clip), std::string(kPlanta));
    // The refusal happens before the output path is created.
    QVERIFY(!fs::exists(e.Gdm()));
  }

  // A missing input is reported too.
  void EntradaQueNoExiste() {
    Entorno e;
    e.Elige("Alzado", kAlzado);
    // Removed after it was chosen, so the window still holds a path that no longer exists.
    fs::remove(e.obra.Fichero("eje.txt"));
    Pulsa(e.ventana, "Convertir");
    QCOMPARE(e.dialogos.mensajes.size(), std::size_t{1});
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kError);
    QVERIFY(e.dialogos.mensajes[0].texto != QStringLiteral("Conversión Finalizada"));
    // No output file appears under this name.
    QVERIFY(!fs::exists(e.obra.Fichero("obra#2")));
  }

  // "Utilidades" > "CLIP" > "Trazado CLIP a GDM" opens the window, with no
  // file open as well.
  void DesdeElMenu() {
    // Opens the window through the menu command and checks its menu caption and object name.
    prueba::AbreDesdeElMenu(Orden::kClipAGdm, QStringLiteral("Trazado CLIP a GDM"), QStringLiteral("FrmClip"));
  }
};

}  // namespace velorin::gui

// QTEST_MAIN creates main(), which runs every private slot as a test. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(velorin::gui::PruebaFrmClip)
#include "frmclip_test.moc"
