/*
 * Tests VentanaImprimir, which offers the available printers plus "Archivo PDF" and a choice of
 * four listings for the current job. Obra builds a three-point results file with its header, one
 * base and the job's folder, and its Ventana() creates a window on them with a given set of
 * printers. Printing to "Archivo PDF" asks the scripted dialogs for a file name. Each test checks
 * that request's title, filter, suggested name and folder, the file's PDF header, and that
 * `dirTrabajo` moves to the folder chosen. Cancelling or failing leaves the window open. The last
 * test opens the window from the main window's menu, its key and the listing window.
 */
#include "gui/output/ventana_imprimir.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <memory>

#include "carpeta_temporal.h"
#include "controles_prueba.h"
#include "core/shell/configuracion.h"
#include "dialogos_guionados.h"
#include "gui/output/ventana_listados.h"
#include "gui/shell/ordenes.h"
#include "gui/shell/ventana_principal.h"
#include "resultados_prueba.h"

namespace velorin::gui {

using prueba::DialogosGuionados;
using prueba::Elementos;
using prueba::Hijo;
using prueba::Pulsa;

namespace {

// Description and pattern pairs joined by "|": PDF files first, then all files.
const QString kFiltroPdf = QStringLiteral("Fichero PDF (*.pdf)|*.pdf|Todos los Archivos (*.*)|*.*");

}  // namespace

class PruebaVentanaImprimir : public QObject {
  Q_OBJECT

 private:
  // A processed job of three points, angles or coordinates, with one base.
  struct Obra {
    velorin::prueba::CarpetaTemporal carpeta;
    // A second temporary folder, handed to the window as its personal folder.
    velorin::prueba::CarpetaTemporal personal;
    Trabajo trabajo;
    // The folder is kept in the Obra because the window changes it after a PDF is saved.
    // ArchivoPdfPideNombreYEscribe checks the new value, and GuardarCanceladoNoCierra checks it is
    // unchanged after a cancel.
    std::string dirTrabajo;
    DialogosGuionados dialogos;
    // `angulos` sets both the header and DatosAngulares. CompletoSoloEnTrabajoDeAngulos shows that
    // the "Completo" option depends on it.
    explicit Obra(bool angulos = true) {
      trabajo.nomfitxer = carpeta.Fichero("OBRA.obs");
      const std::string res = carpeta.Fichero("OBRA.res");
      velorin::prueba::EscribeResultados(
          res, {{"1", "PINO", 1000, 2000, 100}, {"2", "PINO", 1001, 2000, 100}, {"3", "", 1002, 2000, 100}}, 3);
      trabajo.Resultados.emplace(FicheroResultados::Abre(res));
      trabajo.Resultados->EscribeCabecera(3, angulos);
      trabajo.NumRegistros = 3;
      trabajo.DatosAngulares = angulos;
      trabajo.Bases.emplace(FicheroBases::Crea(carpeta.Fichero("OBRA.bss")));
      trabajo.Bases->Escribe(1, RegBase{"E1", "CLAVO", Fijo4(1), Fijo4(2), Fijo4(3), {}, {}, 0});
      // One base is written, and its count goes both to the bases file and to the job.
      trabajo.Bases->EscribeNumBases(1);
      trabajo.NumBases = 1;
      dirTrabajo = carpeta.Ruta();
    }
    // The default empty printer set leaves "Archivo PDF" as the only entry.
    std::unique_ptr<VentanaImprimir> Ventana(ImpresorasDisponibles impresoras = {}) {
      return std::make_unique<VentanaImprimir>(trabajo, dirTrabajo, personal.Ruta(), dialogos, impresoras);
    }
  };

 private slots:
  void SinImpresorasSoloArchivoPdf() {
    Obra o;
    auto v = o.Ventana();
    QCOMPARE(v->windowTitle(), QStringLiteral("Imprimir"));
    QCOMPARE(v->objectName(), QStringLiteral("imprimir"));
    auto* lista = Hijo<QComboBox>(*v, "Impresoras");
    QCOMPARE(Elementos(lista), QStringList({"Archivo PDF"}));
    QCOMPARE(lista->currentText(), QStringLiteral("Archivo PDF"));
    QVERIFY(Hijo<QRadioButton>(*v, "CompletoPuntEst")->isChecked());
    QCOMPARE(v->ListadoElegido(), ListadoInforme::kCompletoPuntEst);
    QCOMPARE(Hijo<QRadioButton>(*v, "CompletoPuntEst")->text(), QStringLiteral("Completo (Punt+Est)"));
    QCOMPARE(Hijo<QRadioButton>(*v, "Estaciones")->text(), QStringLiteral("Fichero Estaciones"));
    QCOMPARE(Hijo<QRadioButton>(*v, "Completo")->text(), QStringLiteral("Completo"));
    QCOMPARE(Hijo<QRadioButton>(*v, "Coordenadas")->text(), QStringLiteral("Coordenadas"));
  }

  // A default printer that is among the names is chosen. An empty or unknown default falls back to
  // "Archivo PDF", which is always last in the list.
  void ImpresoraPredeterminadaElegida_data() {
    QTest::addColumn<QString>("predeterminada");
    QTest::addColumn<QString>("elegida");
    QTest::newRow("predeterminada") << "Epson"
                                    << "Epson";
    QTest::newRow("ninguna") << ""
                             << "Archivo PDF";
    QTest::newRow("desconocida") << "Canon"
                                 << "Archivo PDF";
  }
  void ImpresoraPredeterminadaElegida() {
    QFETCH(QString, predeterminada);
    QFETCH(QString, elegida);
    Obra o;
    // The braces give the installed names and then the default name.
    auto v = o.Ventana({{"HP", "Epson"}, predeterminada});
    auto* lista = Hijo<QComboBox>(*v, "Impresoras");
    QCOMPARE(Elementos(lista), QStringList({"HP", "Epson", "Archivo PDF"}));
    QCOMPARE(lista->currentText(), elegida);
  }

  void CompletoSoloEnTrabajoDeAngulos() {
    Obra angulos(true);
    QVERIFY(Hijo<QRadioButton>(*angulos.Ventana(), "Completo")->isEnabled());
    Obra coordenadas(false);
    QVERIFY(!Hijo<QRadioButton>(*coordenadas.Ventana(), "Completo")->isEnabled());
  }

  void ListadoElegido_data() {
    QTest::addColumn<QString>("opcion");
    QTest::addColumn<int>("listado");
    QTest::newRow("estaciones") << "Estaciones" << static_cast<int>(ListadoInforme::kEstaciones);
    QTest::newRow("completo") << "Completo" << static_cast<int>(ListadoInforme::kCompleto);
    QTest::newRow("coordenadas") << "Coordenadas" << static_cast<int>(ListadoInforme::kCoordenadas);
    QTest::newRow("punt+est") << "CompletoPuntEst" << static_cast<int>(ListadoInforme::kCompletoPuntEst);
  }
  void ListadoElegido() {
    QFETCH(QString, opcion);
    QFETCH(int, listado);
    Obra o;
    auto v = o.Ventana();
    // "Coordenadas" is pressed first so that choosing "CompletoPuntEst", the opening choice, is a
    // real change.
    Pulsa(*v, "Coordenadas");
    Pulsa(*v, opcion.toLatin1().constData());
    QCOMPARE(static_cast<int>(v->ListadoElegido()), listado);
  }

  void ArchivoPdfPideNombreYEscribe() {
    Obra o;
    auto v = o.Ventana();
    v->show();
    // A separate folder, so the folder chosen for the PDF differs from the job's and the update of
    // `dirTrabajo` can be seen.
    velorin::prueba::CarpetaTemporal otra;
    const std::string ruta = otra.Fichero("informe.pdf");
    o.dialogos.ficheros.push_back(QString::fromStdString(ruta));
    Pulsa(*v, "Imprimir");
    QVERIFY(o.dialogos.mensajes.empty());
    QCOMPARE(o.dialogos.dialogosFichero.size(), std::size_t{1});
    QCOMPARE(o.dialogos.dialogosFichero[0].titulo, QStringLiteral("Guardar PDF"));
    QCOMPARE(o.dialogos.dialogosFichero[0].filtro, kFiltroPdf);
    // The suggested name is the job's file name with its extension changed to .pdf.
    QCOMPARE(o.dialogos.dialogosFichero[0].nombre, QStringLiteral("OBRA.pdf"));
    QCOMPARE(o.dialogos.dialogosFichero[0].carpeta, QString::fromStdString(o.carpeta.Ruta()));
    // Every PDF file starts with the bytes "%PDF-".
    QCOMPARE(QString::fromStdString(velorin::prueba::LeeBytes(ruta).substr(0, 5)), QStringLiteral("%PDF-"));
    QCOMPARE(o.dirTrabajo, otra.Ruta());
    QCOMPARE(v->result(), static_cast<int>(QDialog::Accepted));
    QVERIFY(!v->isVisible());
  }

  // The report sent to an installed printer. It only runs when
  // VELORIN_PRUEBA_IMPRESORA names the printer to use (a PDF printer such as
  // CUPS-PDF's), so the suite never prints paper on a developer's machine.
  void ImprimeEnImpresoraInstalada() {
    const QString nombre = qEnvironmentVariable("VELORIN_PRUEBA_IMPRESORA");
    if (nombre.isEmpty()) {
      QSKIP("VELORIN_PRUEBA_IMPRESORA no nombra ninguna impresora de prueba");
    }
    // The names come from the printers installed on the system. The test stops at once if the
    // named one is not among them.
    const ImpresorasDisponibles instaladas = ImpresorasInstaladas();
    QVERIFY2(instaladas.nombres.contains(nombre), qPrintable(nombre + " no está instalada"));
    Obra o;
    auto v = o.Ventana(instaladas);
    v->show();
    Hijo<QComboBox>(*v, "Impresoras")->setCurrentText(nombre);
    Pulsa(*v, "Imprimir");
    QVERIFY(o.dialogos.mensajes.empty());
    // Printing to a printer asks for no file and shows no message.
    QVERIFY(o.dialogos.dialogosFichero.empty());
    QCOMPARE(v->result(), static_cast<int>(QDialog::Accepted));
  }

  void GuardarCanceladoNoCierra() {
    Obra o;
    auto v = o.Ventana();
    v->show();
    // An empty file name answers the save dialog as cancelled. The window stays open and its
    // folder is unchanged.
    o.dialogos.ficheros.push_back(QString());
    Pulsa(*v, "Imprimir");
    QVERIFY(v->isVisible());
    QVERIFY(o.dialogos.mensajes.empty());
    QCOMPARE(o.dirTrabajo, o.carpeta.Ruta());
  }

  void FalloDeEscrituraAvisaYNoCierra() {
    Obra o;
    auto v = o.Ventana();
    v->show();
    // OBRA.res is a file, so no file can be created under it. The failure gives one error message
    // and the window stays open.
    o.dialogos.ficheros.push_back(QString::fromStdString(o.carpeta.Fichero("OBRA.res") + "/x.pdf"));
    Pulsa(*v, "Imprimir");
    QCOMPARE(o.dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(o.dialogos.mensajes[0].icono, IconoMensaje::kError);
    QCOMPARE(o.dialogos.mensajes[0].titulo, QStringLiteral("Atención"));
    QVERIFY(o.dialogos.mensajes[0].texto.startsWith(QStringLiteral("No se ha podido guardar el fichero:")));
    QVERIFY(v->isVisible());
  }

  void CancelarCierra() {
    Obra o;
    auto v = o.Ventana();
    v->show();
    Pulsa(*v, "Cancelar");
    QVERIFY(!v->isVisible());
    QCOMPARE(v->result(), static_cast<int>(QDialog::Rejected));
  }

  // "Imprimir...", the toolbar key "Imprimir" and the listing window's
  // "Imprimir" all open this window.
  void SeAbreDesdeMenuBarraYListados() {
    velorin::prueba::CarpetaTemporal datos;
    velorin::prueba::CarpetaTemporal personal;
    DialogosGuionados dialogos;
    // The main window is built on temporary folders with a configuration loaded from them, and it
    // reports through the same scripted dialogs.
    VentanaPrincipal ventana({datos.Ruta(), personal.Ruta(), datos.Ruta()},
                             CargaConfiguracion(datos.Ruta(), personal.Ruta()), dialogos);
    // The job is given a name before the menus are enabled.
    ventana.TrabajoActual().nomfitxer = datos.Fichero("OBRA.obs");
    ventana.MenuActivar();
    // Each opening of the "imprimir" window needs its own queued answer, so one Rejected is queued
    // before each of the three ways of opening it.
    dialogos.Responde(QStringLiteral("imprimir"), QDialog::Rejected);
    ventana.AccionDe(Orden::kImprimir)->trigger();
    dialogos.Responde(QStringLiteral("imprimir"), QDialog::Rejected);
    ventana.PulsaClave(QStringLiteral("Imprimir"));
    // The callback presses "Imprimir" inside the listing window. That opens the print window,
    // which takes the answer queued just after this callback.
    dialogos.ventanas.push_back([](QDialog& listados) {
      Pulsa(listados, "Imprimir");
      return static_cast<int>(QDialog::Accepted);
    });
    dialogos.Responde(QStringLiteral("imprimir"), QDialog::Rejected);
    ventana.Ejecuta(Orden::kListado);
    // The windows are recorded in the order they were shown, with the listing window before the
    // third print window.
    QCOMPARE(dialogos.ventanasMostradas, QStringList({"imprimir", "imprimir", "Listados", "imprimir"}));
    QVERIFY(dialogos.mensajes.empty());
    QVERIFY(dialogos.inesperados.isEmpty());
  }
};

}  // namespace velorin::gui

QTEST_MAIN(velorin::gui::PruebaVentanaImprimir)
#include "ventana_imprimir_test.moc"
