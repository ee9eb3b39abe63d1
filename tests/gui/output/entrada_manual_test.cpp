/*
 * Drives the two manual-entry windows through Qt Test: angles and distances (FrmEntrMan) and
 * coordinates (FrmEntManCoord), plus the main-window menu actions that open them. Each test builds
 * an Entorno holding a temporary folder, a job, a configuration and a DialogosGuionados that
 * answers message boxes, yes/no questions, file dialogs and child windows from queues and records
 * what was shown. Helpers fill named child line edits and press buttons by object name. Tests then
 * compare list lines, recorded messages, the job and the files written. Every answer must be
 * queued before the press that consumes it.
 */
#include <QAction>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "carpeta_temporal.h"
#include "controles_prueba.h"
#include "core/processing/resultados.h"
#include "core/shell/texto.h"
#include "dialogos_guionados.h"
#include "gui/output/ventanas_entrada_manual.h"
#include "gui/shell/ventana_principal.h"

namespace velorin::gui {

using prueba::DialogosGuionados;
using prueba::Hijo;
using prueba::Pulsa;
namespace fs = std::filesystem;

class PruebaEntradaManual : public QObject {
  Q_OBJECT

 private:
  // What the windows take from the main window, in a folder of their own.
  struct Entorno {
    // Each Entorno gets its own temporary folder, so files written by one test never meet another.
    velorin::prueba::CarpetaTemporal carpeta;
    Trabajo trabajo;
    Configuracion config;
    DialogosGuionados dialogos;
    // The window writes into this trabajo and config, which the tests read back after Aceptar, so
    // an Entorno must outlive the windows built from it.
    DestinoEntradaManual Destino() { return {trabajo, config, carpeta.Ruta()}; }
    QString Ruta(const char* nombre) const { return QString::fromStdString(carpeta.Fichero(nombre)); }
  };

  // setText sends no key or focus events, so range checks tied to leaving a field do not run here;
  // values are only checked when a button uses them.
  static void Escribe(QWidget& w, const char* nombre, const QString& texto) {
    Hijo<QLineEdit>(w, nombre)->setText(texto);
  }
  // Returns the item texts of the named list, top to bottom, for direct comparison with the
  // expected formatted lines.
  static QStringList Lineas(QWidget& w, const char* lista) { return prueba::Elementos(Hijo<QListWidget>(w, lista)); }
  // Keeps only the message texts, in the order they were shown; title and icon are checked
  // separately where they matter.
  static QStringList Textos(const DialogosGuionados& d) {
    QStringList l;
    for (const auto& m : d.mensajes) {
      l << m.texto;
    }
    return l;
  }

  // A station E1 at (1000, 2000, 100), instrument height 1.5, code BASE.
  static void InsertaE1(FrmEntrMan& v) {
    // Every field is filled because insertion answers "Faltan Datos" to a station given only a
    // name; the height is typed with a comma and is listed as 1.500.
    Escribe(v, "Estacion", QStringLiteral("E1"));
    Escribe(v, "X", QStringLiteral("1000"));
    Escribe(v, "Y", QStringLiteral("2000"));
    Escribe(v, "Z", QStringLiteral("100"));
    Escribe(v, "AlturaInst", QStringLiteral("1,5"));
    Escribe(v, "Desorientacion", QStringLiteral("0"));
    Escribe(v, "CodigoEstacion", QStringLiteral("BASE"));
    Pulsa(v, "InsertarEstacion");
  }
  // Leaves Prisma and the chosen station untouched, so callers set them first and can then add
  // several observations in a row.
  static void Observa(FrmEntrMan& v, const QString& hz, const QString& ang, const QString& dg) {
    Escribe(v, "HZ", hz);
    Escribe(v, "V", ang);
    Escribe(v, "DG", dg);
    Pulsa(v, "InsertarPunto");
  }
  // Index 0 is needed because a newly inserted station appears in the combo with no current item
  // (-1).
  static void EligeE1(FrmEntrMan& v) { Hijo<QComboBox>(v, "EstacionPunto")->setCurrentIndex(0); }
  // E1 and point 1 observed from it (prism 1.3): kLineaE1, kLineaObservacion.
  static void E1ConUnPunto(FrmEntrMan& v) {
    InsertaE1(v);
    EligeE1(v);
    Escribe(v, "Prisma", QStringLiteral("1,3"));
    Observa(v, QStringLiteral("12,5"), QStringLiteral("100"), QStringLiteral("50"));
  }

  // Fixed-width lines that E1 and its observation must produce; several tests compare against
  // them.
  static const QString kLineaE1;
  static const QString kLineaObservacion;

 private slots:
  // QtTest runs init before every test slot, so each test starts with LC_ALL set to C.
  void init() { qputenv("LC_ALL", "C"); }

  void LasListasMuestranLasColumnas() {
    Entorno e;
    FrmEntrMan v(e.Destino(), e.dialogos);
    QCOMPARE(v.windowTitle(), QStringLiteral("Entrada Manual de Datos (Ángulos y Distancias)"));
    auto* pestanas = Hijo<QTabWidget>(v, "Pestanas");
    QCOMPARE(pestanas->tabText(0), QStringLiteral("Estaciones"));
    QCOMPARE(pestanas->tabText(1), QStringLiteral("Puntos"));
    QCOMPARE(Hijo<QLineEdit>(v, "Punto")->text(), QStringLiteral("1"));
    // Field lengths are capped: five characters for a station name, ten for a point code.
    QCOMPARE(Hijo<QLineEdit>(v, "Estacion")->maxLength(), 5);
    QCOMPARE(Hijo<QLineEdit>(v, "CodigoPunto")->maxLength(), 10);

    InsertaE1(v);
    QCOMPARE(Lineas(v, "ListaEstaciones"), QStringList({kLineaE1}));
    QVERIFY(Hijo<QLineEdit>(v, "Estacion")->text().isEmpty());
    auto* estacion = Hijo<QComboBox>(v, "EstacionPunto");
    QCOMPARE(estacion->count(), 1);
    // The new station is listed but not chosen, so the instrument height label stays empty until
    // EligeE1.
    QCOMPARE(estacion->currentIndex(), -1);
    EligeE1(v);
    // 1,5 typed at insertion comes back with a dot and three decimals.
    QCOMPARE(Hijo<QLabel>(v, "AlturaInstPunto")->text(), QStringLiteral("1.500"));

    // A comma typed as decimal point: 12,5 is 12.5000 in the line.
    Escribe(v, "Prisma", QStringLiteral("1,3"));
    Observa(v, QStringLiteral("12,5"), QStringLiteral("100"), QStringLiteral("50"));
    // Hz 12,5 becomes 12.5000, V 100.0000, DG 50.000, prism 1.300, instrument height 1.500,
    // station E1 and an empty code.
    QCOMPARE(Lineas(v, "ListaPuntos"), QStringList({kLineaObservacion}));
    // The next point is numbered on; the readings clear, height and station stay.
    QCOMPARE(Hijo<QLineEdit>(v, "Punto")->text(), QStringLiteral("2"));
    for (const char* campo : {"HZ", "V", "DG"}) {
      QVERIFY(Hijo<QLineEdit>(v, campo)->text().isEmpty());
    }
    QCOMPARE(Hijo<QLineEdit>(v, "Prisma")->text(), QStringLiteral("1,3"));
    QCOMPARE(estacion->currentIndex(), 0);
    QVERIFY(e.dialogos.mensajes.empty());
    prueba::Captura(v, "frm_entr_man");
    pestanas->setCurrentIndex(1);
    prueba::Captura(v, "frm_entr_man_puntos");
  }

  // Each press fails for a different reason, in this order: an observation with no station yet, a
  // station with only its name, a second E1, and an observation with no station chosen.
  void InsertarRechazaConSuMensaje() {
    Entorno e;
    FrmEntrMan v(e.Destino(), e.dialogos);
    Observa(v, QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("5"));
    Escribe(v, "Estacion", QStringLiteral("E1"));
    Pulsa(v, "InsertarEstacion");
    InsertaE1(v);
    InsertaE1(v);
    Escribe(v, "Prisma", QStringLiteral("1"));
    Observa(v, QStringLiteral("1"), QStringLiteral("100"), QStringLiteral("5"));  // no station chosen
    // The first InsertaE1 succeeds, which is why only the second draws "Ya existe esta estación"
    // and the station list ends with one line.
    QCOMPARE(Textos(e.dialogos), QStringList({"No hay ninguna Estación creada", "Faltan Datos",
                                              "Ya existe esta estación", "Falta Estación"}));
    for (const auto& m : e.dialogos.mensajes) {
      QCOMPARE(m.titulo, QStringLiteral("Atención"));
      QVERIFY(m.icono == IconoMensaje::kError);
    }
    QCOMPARE(Lineas(v, "ListaEstaciones").size(), 1);
    QVERIFY(Lineas(v, "ListaPuntos").isEmpty());
  }

  // The check on leaving a field depends on why focus left: a Tab move checks and clears, leaving
  // the window does neither.
  void UnCampoFueraDeRangoSeVaciaAlPerderElFoco() {
    Entorno e;
    FrmEntrMan v(e.Destino(), e.dialogos);
    auto* hz = Hijo<CampoNumeroManual>(v, "HZ");
    // 400,5 reads as 400.5, outside the accepted Hz range, so the field is emptied and one message
    // is shown.
    hz->setText(QStringLiteral("400,5"));  // the comma is read: above 400
    QFocusEvent salida(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(hz, &salida);
    QCOMPARE(Textos(e.dialogos), QStringList({"Valor Hz Incorrecto"}));
    QVERIFY(hz->text().isEmpty());
    // Leaving the window for another program checks nothing.
    hz->setText(QStringLiteral("999"));
    QFocusEvent fuera(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QCoreApplication::sendEvent(hz, &fuera);
    QCOMPARE(e.dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(hz->text(), QStringLiteral("999"));
    auto* x = Hijo<CampoNumeroManual>(v, "X");
    x->setText(QStringLiteral("-999999,999"));
    // Comprueba returns whether the value is in range and shows the message itself: -999999.999
    // passes, 1000000 fails with "Valor X Incorrecto".
    QVERIFY(x->Comprueba());
    x->setText(QStringLiteral("1000000"));
    QVERIFY(!x->Comprueba());
    QCOMPARE(e.dialogos.mensajes.back().texto, QStringLiteral("Valor X Incorrecto"));
  }

  // Deleting a station that has points asks first and, once confirmed, also removes its points,
  // its combo entry and the height label.
  void EliminarUnaEstacionPreguntaYBorraSusPuntos() {
    Entorno e;
    FrmEntrMan v(e.Destino(), e.dialogos);
    E1ConUnPunto(v);
    Observa(v, QStringLiteral("20"), QStringLiteral("100"), QStringLiteral("60"));
    Hijo<QListWidget>(v, "ListaEstaciones")->setCurrentRow(0);
    // confirmados answers the confirmations in order: the first is cancelled, the second accepted.
    e.dialogos.confirmados = {false, true};
    Pulsa(v, "EliminarEstacion");  // Cancel: nothing goes
    QCOMPARE(Lineas(v, "ListaPuntos").size(), 2);
    QCOMPARE(Lineas(v, "ListaEstaciones").size(), 1);
    // The row is chosen again before the second press, which this time deletes the station.
    Hijo<QListWidget>(v, "ListaEstaciones")->setCurrentRow(0);
    Pulsa(v, "EliminarEstacion");
    QCOMPARE(e.dialogos.confirmaciones,
             QStringList({"Se borrarán los puntos de esta Estación", "Se borrarán los puntos de esta Estación"}));
    QVERIFY(Lineas(v, "ListaPuntos").isEmpty());
    QVERIFY(Lineas(v, "ListaEstaciones").isEmpty());
    QCOMPARE(Hijo<QComboBox>(v, "EstacionPunto")->count(), 0);
    QVERIFY(Hijo<QLabel>(v, "AlturaInstPunto")->text().isEmpty());
    // A station without points goes without a question.
    InsertaE1(v);
    Hijo<QListWidget>(v, "ListaEstaciones")->setCurrentRow(0);
    Pulsa(v, "EliminarEstacion");
    QVERIFY(Lineas(v, "ListaEstaciones").isEmpty());
    // The count is still two, so the third deletion asked nothing.
    QCOMPARE(e.dialogos.confirmaciones.size(), 2);
  }

  // Double-clicking an observation opens FrmModEntPnt filled from the line; the script in ventanas
  // plays the user and its return value becomes the dialog's result.
  void ModificarUnaObservacionConDobleClic() {
    Entorno e;
    FrmEntrMan v(e.Destino(), e.dialogos);
    E1ConUnPunto(v);
    QStringList vistos;
    e.dialogos.ventanas.push_back([&](QDialog& d) {
      vistos << d.objectName() << d.windowTitle() << Hijo<QLineEdit>(d, "HZ")->text()
             << Hijo<QLabel>(d, "AlturaInst")->text() << Hijo<QComboBox>(d, "Estacion")->currentText();
      Escribe(d, "DG", QString());
      // A blank DG leaves the dialog open with "Faltan Datos", so the second Aceptar is the one
      // that closes it.
      Pulsa(d, "Aceptar");  // refused: DG is blank
      Escribe(d, "DG", QStringLiteral("75,25"));
      Escribe(d, "Codigo", QStringLiteral("ARBOL"));
      Pulsa(d, "Aceptar");
      return d.result();
    });
    auto* lista = Hijo<QListWidget>(v, "ListaPuntos");
    lista->setCurrentRow(0);
    emit lista->itemDoubleClicked(lista->item(0));
    QCOMPARE(vistos, QStringList({"FrmModEntPnt", "Modificar Punto", "12.5000", "1.500", "E1"}));
    QCOMPARE(Textos(e.dialogos), QStringList({"Faltan Datos"}));
    QCOMPARE(Lineas(v, "ListaPuntos"),
             QStringList({QStringLiteral("    1  12.5000 100.0000   75.250  1.300  1.500    E1  ARBOL")}));
  }

  // The station edit dialog shows the name as a label, not an editable field, and takes the same
  // values that insertion accepts.
  void ModificarUnaEstacionAceptaLosValoresDeInsercion() {
    Entorno e;
    FrmEntrMan v(e.Destino(), e.dialogos);
    InsertaE1(v);
    QStringList vistos;
    e.dialogos.ventanas.push_back([&](QDialog& d) {
      vistos << d.objectName() << Hijo<QLabel>(d, "Estacion")->text() << Hijo<QLineEdit>(d, "AlturaInst")->text();
      Escribe(d, "X", QStringLiteral("-250,5"));  // a negative X, as insertion takes
      Pulsa(d, "Aceptar");
      return d.result();
    });
    Hijo<QListWidget>(v, "ListaEstaciones")->setCurrentRow(0);
    Pulsa(v, "ModificarEstacion");
    QCOMPARE(vistos, QStringList({"FrmModEntEst", "E1", "1.500"}));
    QCOMPARE(Lineas(v, "ListaEstaciones"),
             QStringList({QStringLiteral("   E1  -250.500    2000.000   100.000  1.500    0.000  BASE")}));
    QVERIFY(e.dialogos.mensajes.empty());
  }

  // Aceptar with nothing typed closes as Rejected without asking; with data, it asks to save and
  // then opens a file dialog.
  void AceptarSinGuardarNoHaceTrabajo() {
    Entorno e;
    {
      FrmEntrMan v(e.Destino(), e.dialogos);
      Pulsa(v, "Aceptar");  // nothing typed: it closes without asking
      QCOMPARE(v.result(), int(QDialog::Rejected));
      QVERIFY(!v.TrabajoCreado());
    }
    FrmEntrMan v(e.Destino(), e.dialogos);
    InsertaE1(v);
    EligeE1(v);
    Escribe(v, "Prisma", QStringLiteral("1,3"));
    Observa(v, QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("50"));
    // The window is shown so that isVisible tells whether Aceptar closed it.
    v.show();
    // Yes to the first question, then the empty file name cancels the file dialog; No to the
    // second question closes with no job made.
    e.dialogos.preguntas = {RespuestaSiNo::kSi, RespuestaSiNo::kNo};
    e.dialogos.ficheros = {QString()};
    Pulsa(v, "Aceptar");  // the save dialog cancelled: the window stays
    QVERIFY(v.isVisible());
    QCOMPARE(e.dialogos.dialogosFichero.size(), std::size_t{1});
    QCOMPARE(
        e.dialogos.dialogosFichero[0].filtro,
        QStringLiteral("Fichero Area (*.gdm)|*.gdm|Fichero de Resultados (*.res)|*.res|Todos los Archivos (*.*)|*.*"));
    Pulsa(v, "Aceptar");  // No: closed without a job
    QVERIFY(!v.isVisible());
    QVERIFY(!v.TrabajoCreado());
    QVERIFY(!e.trabajo.Resultados);
    QVERIFY(e.dialogos.inesperados.isEmpty());
  }

  // Saving creates CAMPO.res and CAMPO.bss beside the chosen CAMPO.gdm, moves the working folder
  // there and loads the results into the job.
  void AceptarHaceElTrabajo() {
    Entorno e;
    FrmEntrMan v(e.Destino(), e.dialogos);
    InsertaE1(v);
    EligeE1(v);
    Escribe(v, "Prisma", QStringLiteral("1,3"));
    Observa(v, QStringLiteral("100"), QStringLiteral("100"), QStringLiteral("50"));
    // With V 0 the point has no usable height, so FrmErr is shown for point 2; the script accepts
    // it without touching anything.
    Observa(v, QStringLiteral("10"), QStringLiteral("0"), QStringLiteral("5"));  // zenith 0: no height
    e.dialogos.preguntas = {RespuestaSiNo::kSi};
    e.dialogos.ficheros = {e.Ruta("CAMPO.gdm")};
    QStringList errores;
    e.dialogos.ventanas.push_back([&](QDialog& d) {
      errores << d.objectName() << Hijo<QLabel>(d, "Punto")->text();
      return int(QDialog::Accepted);
    });
    Pulsa(v, "Aceptar");
    QVERIFY(v.TrabajoCreado());
    QCOMPARE(errores, QStringList({"FrmErr", "Punto: 2"}));
    QVERIFY(fs::exists(e.carpeta.Fichero("CAMPO.res")));
    QVERIFY(fs::exists(e.carpeta.Fichero("CAMPO.bss")));
    QCOMPARE(QString::fromStdString(e.config.DirTrabajo), QString::fromStdString(e.carpeta.Ruta()));
    QVERIFY(e.trabajo.Resultados);
    // Two observed points and one station: NumRegistros 2, NumBases 1.
    QCOMPARE(e.trabajo.NumRegistros, 2);
    QCOMPARE(e.trabajo.NumBases, 1);
    QVERIFY(e.trabajo.DatosAngulares);
    const RegRes r = e.trabajo.Resultados->Lee(1);
    QCOMPARE(Recorta(r.Estacion), std::string("E1"));
    // With V 100 the sight is level: Hz 100 and DG 50 put X at 1000 + 50 = 1050, and Z is 100 +
    // 1.5 instrument − 1.3 prism = 100.2.
    QCOMPARE(r.X.Valor(), 1050.0);
    QCOMPARE(r.Z.Valor(), 100.2);
    QVERIFY(e.dialogos.inesperados.isEmpty());
  }

  // The coordinates window lists typed points; saving with the first filter writes an area file
  // and creates no job.
  void CoordenadasEnFicheroArea() {
    Entorno e;
    FrmEntManCoord v(e.Destino(), e.dialogos);
    QCOMPARE(v.windowTitle(), QStringLiteral("Entrada Manual Datos (Coordenadas)"));
    Escribe(v, "Punto", QStringLiteral("P1"));
    Pulsa(v, "Insertar");
    // A point name alone is refused; X, Y and Z are all needed, while the code may be left blank.
    QCOMPARE(Textos(e.dialogos), QStringList({"Faltan Datos"}));
    Escribe(v, "X", QStringLiteral("10"));
    Escribe(v, "Y", QStringLiteral("20"));
    Escribe(v, "Z", QStringLiteral("5"));
    Escribe(v, "Codigo", QStringLiteral("AR"));
    Pulsa(v, "Insertar");
    QCOMPARE(Lineas(v, "Lista"), QStringList({QStringLiteral("   P1    10.000      20.000     5.000  AR")}));
    // "P1" is not a number: the next point is left for the user.
    QVERIFY(Hijo<QLineEdit>(v, "Punto")->text().isEmpty());
    QVERIFY(Hijo<QLineEdit>(v, "X")->text().isEmpty());
    // The code is kept for the next point, unlike the number and coordinates.
    QCOMPARE(Hijo<QLineEdit>(v, "Codigo")->text(), QStringLiteral("AR"));
    prueba::Captura(v, "frm_ent_man_coord");

    e.dialogos.preguntas = {RespuestaSiNo::kSi};
    e.dialogos.ficheros = {e.Ruta("PUNTOS.are")};
    // filtros picks filter 0, the area file, even though the folder and name come from ficheros.
    e.dialogos.filtros = {0};
    Pulsa(v, "Aceptar");
    QCOMPARE(e.dialogos.dialogosFichero.back().filtro,
             QStringLiteral("Fichero Area (*.are)|*.are|Fichero de Resultados (*.res)|*.res"));
    QVERIFY(!v.TrabajoCreado());
    QVERIFY(!e.trabajo.Resultados);
    // The area file is compared byte for byte, CRLF line ends included.
    QCOMPARE(velorin::prueba::LeeBytes(e.carpeta.Fichero("PUNTOS.are")),
             std::string("15=PUNTOS.are\r\n5=P1\r\n38=10.000\r\n37=20.000\r\n39=5.000\r\n4=AR\r\n"));
    QVERIFY(!fs::exists(e.carpeta.Fichero("PUNTOS.res")));
  }

  // A numeric point name moves on by one; here points are edited through the Modificar button
  // rather than by double-click.
  void CoordenadasEnTrabajoYModificar() {
    Entorno e;
    FrmEntManCoord v(e.Destino(), e.dialogos);
    Escribe(v, "Punto", QStringLiteral("7"));
    Escribe(v, "X", QStringLiteral("10"));
    Escribe(v, "Y", QStringLiteral("20"));
    Escribe(v, "Z", QStringLiteral("5"));
    Pulsa(v, "Insertar");
    QCOMPARE(Hijo<QLineEdit>(v, "Punto")->text(), QStringLiteral("8"));
    QStringList vistos;
    e.dialogos.ventanas.push_back([&](QDialog& d) {
      vistos << d.objectName() << Hijo<QLineEdit>(d, "Y")->text();
      Escribe(d, "Codigo", QString());
      // The edit dialog refuses a blank code with "Faltan Datos" and stays open until the second
      // Aceptar.
      Pulsa(d, "Aceptar");  // all five are needed
      Escribe(d, "Codigo", QStringLiteral("MURO"));
      Escribe(d, "Z", QStringLiteral("-3,5"));
      Pulsa(d, "Aceptar");
      return d.result();
    });
    auto* lista = Hijo<QListWidget>(v, "Lista");
    lista->setCurrentRow(0);
    Pulsa(v, "Modificar");
    QCOMPARE(vistos, QStringList({"FrmModEntXYZ", "20.000"}));
    QCOMPARE(Textos(e.dialogos), QStringList({"Faltan Datos"}));
    QCOMPARE(Lineas(v, "Lista"), QStringList({QStringLiteral("    7    10.000      20.000    -3.500  MURO")}));

    e.dialogos.preguntas = {RespuestaSiNo::kSi};
    e.dialogos.ficheros = {e.Ruta("OBRA.res")};  // the second filter, by its extension
    Pulsa(v, "Aceptar");
    // A .res file makes a job: one record, no angular data and no stations, with Z stored as −3.5.
    QVERIFY(v.TrabajoCreado());
    QCOMPARE(e.trabajo.NumRegistros, 1);
    QVERIFY(!e.trabajo.DatosAngulares);
    QCOMPARE(e.trabajo.NumBases, 0);
    QCOMPARE(e.trabajo.Resultados->Lee(1).Z.Valor(), -3.5);

    lista->setCurrentRow(0);
    Pulsa(v, "Eliminar");
    QVERIFY(Lineas(v, "Lista").isEmpty());
  }

  // Runs through the real main window: each menu action opens its window, and only a saved
  // coordinates job becomes the active job.
  void ElMenuAbreLasVentanasYActivaElTrabajo() {
    velorin::prueba::CarpetaTemporal datos;
    velorin::prueba::CarpetaTemporal personal;
    DialogosGuionados dialogos;
    VentanaPrincipal ventana(CarpetasPrograma{datos.Ruta(), personal.Ruta(), datos.Ruta()},
                             CargaConfiguracion(datos.Ruta(), personal.Ruta()), dialogos);
    // Responde answers the window named FrmEntrMan by closing it Rejected, so the main window
    // stays without a file.
    dialogos.Responde(QStringLiteral("FrmEntrMan"), QDialog::Rejected);
    ventana.AccionDe(Orden::kEntradaAngulosDistancias)->trigger();
    QCOMPARE(ventana.EstadoActual(), VentanaPrincipal::Estado::kSinFichero);

    // A job typed in: it becomes the active job and the listing opens.
    dialogos.ventanas.push_back([&](QDialog& d) {
      Escribe(d, "Punto", QStringLiteral("1"));
      Escribe(d, "X", QStringLiteral("10"));
      Escribe(d, "Y", QStringLiteral("20"));
      Escribe(d, "Z", QStringLiteral("5"));
      Pulsa(d, "Insertar");
      Pulsa(d, "Aceptar");
      return d.result();
    });
    dialogos.preguntas = {RespuestaSiNo::kSi};
    dialogos.ficheros = {QString::fromStdString(personal.Fichero("NUEVA.res"))};
    // After the job is saved the main window opens Listados, which must be answered too.
    dialogos.Responde(QStringLiteral("Listados"), QDialog::Accepted);
    ventana.AccionDe(Orden::kEntradaCoordenadas)->trigger();
    // ventanasMostradas holds every window that opened, in order.
    QCOMPARE(dialogos.ventanasMostradas, QStringList({"FrmEntrMan", "FrmEntManCoord", "Listados"}));
    QCOMPARE(ventana.EstadoActual(), VentanaPrincipal::Estado::kResultados);
    QCOMPARE(ventana.TrabajoActual().NumRegistros, 1);
    QVERIFY(dialogos.inesperados.isEmpty());
  }
};

// Station line: name, X, Y, Z, instrument height, orientation and code, in fixed columns.
const QString PruebaEntradaManual::kLineaE1 =
    QStringLiteral("   E1  1000.000    2000.000   100.000  1.500    0.000  BASE");
const QString PruebaEntradaManual::kLineaObservacion =
    QStringLiteral("    1  12.5000 100.0000   50.000  1.300  1.500    E1  ");

}  // namespace velorin::gui

// Creates the application and runs every private slot in turn; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(velorin::gui::PruebaEntradaManual)
#include "entrada_manual_test.moc"
