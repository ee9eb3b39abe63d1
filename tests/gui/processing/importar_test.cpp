/*
 * Tests the main window's import commands end to end. Each test builds a window over two temporary
 * folders. It then queues the file names, named dialog answers and widget callbacks the command
 * will meet, and runs one Orden. Finally it checks the recorded file dialogs, messages, window
 * state and the .res file left in the work folder. Everything has to be queued before Ejecuta,
 * because the command takes those answers while it runs. A test that leaves results loaded meets
 * Atencion2 on its next import and must answer it too.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "carpeta_temporal.h"
#include "controles_prueba.h"
#include "dialogos_guionados.h"
#include "gui/shell/texto_qt.h"
#include "gui/shell/ventana_principal.h"

namespace velorin::gui {

using prueba::DialogosGuionados;
using prueba::Hijo;
using prueba::Pulsa;
namespace fs = std::filesystem;

class PruebaImportar : public QObject {
  Q_OBJECT

 private:
  // The folders are declared before ventana, so their paths exist when the window is built, and
  // the window is destroyed before the folders are removed.
  struct Programa {
    velorin::prueba::CarpetaTemporal datos;
    velorin::prueba::CarpetaTemporal obra;
    DialogosGuionados dialogos;
    std::unique_ptr<VentanaPrincipal> ventana;
    Programa() {
      // The data folder goes in the first and third positions and the work folder in the second,
      // with a default Configuracion.
      ventana = std::make_unique<VentanaPrincipal>(CarpetasPrograma{datos.Ruta(), obra.Ruta(), datos.Ruta()},
                                                   Configuracion(), dialogos);
    }
    // Writes the bytes into the work folder and returns the full path as a QString, ready to push
    // into dialogos.ficheros.
    QString Fichero(const char* nombre, const char* contenido) {
      velorin::prueba::EscribeBytes(obra.Fichero(nombre), contenido);
      return QString::fromStdString(obra.Fichero(nombre));
    }
    // Fails the test, printing every entry, when the dialogs' inesperados list is not empty.
    void Comprueba() { QVERIFY2(dialogos.inesperados.isEmpty(), qPrintable(dialogos.inesperados.join('\n'))); }
  };

 private slots:
  void ImportarNxyzcAbreElListado() {
    Programa p;
    // Both CRLF lines are counted as points even though the second has no code, as the "NºPuntos:
    // 2" message below shows.
    p.dialogos.ficheros.push_back(p.Fichero("CAMPO.asc", "1 10 20 30 A\r\n2 11 21 31\r\n"));
    p.dialogos.Responde(QStringLiteral("Listados"), QDialog::Accepted);
    p.ventana->Ejecuta(Orden::kImportarNxyzc);
    p.Comprueba();
    QCOMPARE(p.dialogos.dialogosFichero.size(), std::size_t(1));
    QCOMPARE(p.dialogos.dialogosFichero[0].titulo, QStringLiteral("Abrir Archivo"));
    QCOMPARE(p.dialogos.dialogosFichero[0].filtro,
             QStringLiteral("Fichero Ascii (*.asc)|*.asc|Todos los Archivos (*.*)|*.*"));
    QCOMPARE(p.dialogos.mensajes.size(), std::size_t(1));
    QCOMPARE(p.dialogos.mensajes[0].texto, QStringLiteral("Proceso Finalizado\r\nNºPuntos:  2"));
    QCOMPARE(p.dialogos.ventanasMostradas, QStringList({"Listados"}));
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kResultados);
    // The result file keeps the input's stem and takes the .res extension.
    QVERIFY(fs::exists(p.obra.Fichero("CAMPO.res")));

    // With results loaded: Atencion2; "Cancelar" keeps the job.
    p.dialogos.Responde(QStringLiteral("Atencion2"), QDialog::Rejected);
    p.ventana->Ejecuta(Orden::kImportarMagellan);
    p.Comprueba();
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kResultados);
    // Still only one open dialog recorded: rejecting Atencion2 ends the command before any file is
    // asked for.
    QCOMPARE(p.dialogos.dialogosFichero.size(), std::size_t(1));
    // Accepted, then the open dialog cancelled: the job stays too.
    p.dialogos.Responde(QStringLiteral("Atencion2"), QDialog::Accepted);
    // An empty name is what this open dialog returns, so the import is cancelled after Atencion2
    // was accepted.
    p.dialogos.ficheros.push_back(QString());
    p.ventana->Ejecuta(Orden::kImportarMagellan);
    p.Comprueba();
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kResultados);
    QVERIFY(p.ventana->TrabajoActual().HayResultados());
  }

  void FicheroDeOtroFormatoPregunta() {
    Programa p;
    p.dialogos.ficheros.push_back(p.Fichero("CAMPO.asc", "1 10 20 30 A\r\n2 11 21 31\r\n"));
    // An nxyzc file given to the Magellan import raises a yes/no question; answering No imports
    // nothing.
    p.dialogos.preguntas.push_back(RespuestaSiNo::kNo);
    p.ventana->Ejecuta(Orden::kImportarMagellan);
    p.Comprueba();
    QVERIFY(p.dialogos.preguntas.empty());  // the question was asked and answered No
    QVERIFY(!fs::exists(p.obra.Fichero("CAMPO.res")));
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kSinFichero);
  }

  void SinDatosQuedaSinFichero() {
    Programa p;
    // A line holding only a space leaves nothing to import.
    p.dialogos.ficheros.push_back(p.Fichero("VACIO.asc", " \r\n"));
    p.ventana->Ejecuta(Orden::kImportarNxyzc);
    p.Comprueba();
    QCOMPARE(p.dialogos.mensajes.size(), std::size_t(1));
    QCOMPARE(p.dialogos.mensajes[0].texto,
             QStringLiteral("No hay datos que importar en ") + QString::fromStdString(p.obra.Fichero("VACIO.asc")));
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kSinFichero);
    QVERIFY(!fs::exists(p.obra.Fichero("VACIO.res")));
  }

  void AdvantageConFrmCoord() {
    Programa p;
    p.dialogos.ficheros.push_back(p.Fichero("ADV.asc", "$LA1KA 10.000    90        90\r\n"));
    QStringList campos;
    p.dialogos.ventanas.push_back([&](QDialog& d) {
      campos << d.windowTitle() << Hijo<QLineEdit>(d, "X")->text() << Hijo<QLineEdit>(d, "Y")->text()
             << Hijo<QLineEdit>(d, "Z")->text();
      // A comma decimal is accepted; with X set to 0,5 the first point's X comes out as 10.5
      // below.
      Hijo<QLineEdit>(d, "X")->setText(QStringLiteral("0,5"));
      Pulsa(d, "Aceptar");
      // The dialog's own result after the click is what the scripted exec returns.
      return d.result();
    });
    p.dialogos.Responde(QStringLiteral("Listados"), QDialog::Accepted);
    p.ventana->Ejecuta(Orden::kImportarAdvantage);
    p.Comprueba();
    QCOMPARE(campos, QStringList({"Coordenadas", "1000", "1000", "100"}));
    QCOMPARE(p.ventana->TrabajoActual().Resultados->Lee(1).X, Fijo4(10.5));

    // "Cancelar" cancels the import: no active file.
    p.dialogos.Responde(QStringLiteral("Atencion2"), QDialog::Accepted);
    p.dialogos.ficheros.push_back(p.Fichero("ADV.asc", "$LA1KA 10.000    90        90\r\n"));
    p.dialogos.Responde(QStringLiteral("FrmCoord"), QDialog::Rejected);
    p.ventana->Ejecuta(Orden::kImportarAdvantage);
    p.Comprueba();
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kSinFichero);
  }

  void FormatoMultiple() {
    Programa p;
    const QString fichero = p.Fichero("COL.asc", "P1 1 2 3\r\nP2 4 5 6\r\n");
    QString previa;
    QStringList mensajes;
    QStringList dialogo;
    p.dialogos.ventanas.push_back([&](QDialog& d) {
      dialogo << d.windowTitle() << QString::number(Hijo<QComboBox>(d, "Lista12")->count())
              << Hijo<QComboBox>(d, "Lista1")->itemText(6);
      // With no file chosen yet, this click only produces the "Falta Fichero Ascii" message.
      Pulsa(d, "Importar");  // no file yet
      // Queued before clicking "Fichero" so that the open dialog inside that button returns it.
      p.dialogos.ficheros.push_back(fichero);
      Pulsa(d, "Fichero");
      Hijo<QCheckBox>(d, "Preview")->setChecked(true);
      // The preview shows the file's lines joined by plain newlines, without the CRLF endings.
      previa = Hijo<QPlainTextEdit>(d, "Previa")->toPlainText();
      // A file is chosen but no columns are assigned, which gives "No hay formato definido".
      Pulsa(d, "Importar");  // no columns yet
      for (const char* l : {"Lista1", "Lista2", "Lista3", "Lista4"}) {
        // Sets Lista1 to Lista4 to indices 1 to 4, taken from the last digit of each name.
        Hijo<QComboBox>(d, l)->setCurrentIndex(QString(l).back().digitValue());
      }
      Pulsa(d, "Importar");
      return d.result();
    });
    p.dialogos.Responde(QStringLiteral("Listados"), QDialog::Accepted);
    p.ventana->Ejecuta(Orden::kImportarFormatoMultiple);
    p.Comprueba();
    for (const auto& m : p.dialogos.mensajes) {
      mensajes << m.texto;
    }
    // The messages arrive in the order of the three clicks on "Importar".
    QCOMPARE(mensajes,
             QStringList({"Falta Fichero Ascii", "No hay formato definido", "Proceso Finalizado\r\nNºPuntos:  2"}));
    QCOMPARE(dialogo, QStringList({"Importar Fichero Ascii con formato múltiple", "12", "Ángulo HZ"}));
    QCOMPARE(previa, QStringLiteral("P1 1 2 3\nP2 4 5 6"));
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kResultados);
    // A file imported through this dialog is not marked as angular data.
    QVERIFY(!p.ventana->TrabajoActual().DatosAngulares);
    QCOMPARE(p.ventana->TrabajoActual().Resultados->Lee(2).Z, Fijo4(6));
  }
};

}  // namespace velorin::gui

QTEST_MAIN(velorin::gui::PruebaImportar)
#include "importar_test.moc"
