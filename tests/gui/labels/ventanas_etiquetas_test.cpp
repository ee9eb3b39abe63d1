/*
 * Drives the label, angle-change, import and converter windows through their controls by
 * objectName, with every file path and dialog answer scripted in DialogosGuionados instead of
 * shown. Each test makes an Entorno whose one temporary folder serves as data, personal and
 * working folder, writes input files there with EscribeBytes, presses buttons, then checks the
 * messages in the order shown and the exact bytes written with LeeBytes. Scripted answers are
 * consumed front first, so each path or window script must be queued before the press that opens
 * its dialog. Several tests press Ejecutar repeatedly to show the order in which a window checks
 * its inputs.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "carpeta_temporal.h"
#include "controles_prueba.h"
#include "core/processing/trabajo.h"
#include "dialogos_guionados.h"
#include "gui/labels/frm_imp_magellan.h"
#include "gui/labels/ventana_conversor.h"
#include "gui/labels/ventanas_etiquetas.h"

namespace velorin::gui {

using prueba::DialogosGuionados;
using prueba::Elementos;
using prueba::Hijo;
using prueba::Pulsa;
using velorin::prueba::CarpetaTemporal;
using velorin::prueba::EscribeBytes;
using velorin::prueba::LeeBytes;

class PruebaVentanasEtiquetas : public QObject {
  Q_OBJECT

 private:
  struct Entorno {
    CarpetaTemporal carpeta;
    Configuracion config;
    CarpetasPrograma carpetas;
    DialogosGuionados dialogos;
    // Points the data, personal and working folders at one temporary folder, so Eti.cfg and the
    // test files sit side by side.
    Entorno() {
      carpetas.Datos = carpeta.Ruta();
      carpetas.Personal = carpeta.Ruta();
      config.DirTrabajo = carpeta.Ruta();
    }
    // Only the texts, in the order the windows showed them; icons and titles are dropped.
    QStringList Mensajes() const {
      QStringList m;
      for (const auto& x : dialogos.mensajes) {
        m << x.texto;
      }
      return m;
    }
  };

  // Chooses both files of a converter window through its buttons.
  static void EligeFicheros(VentanaConversor& v, DialogosGuionados& d, const std::string& origen,
                            const std::string& destino) {
    // Paths are queued one at a time just before each press, since every file dialog takes the
    // front of the queue.
    d.ficheros.push_back(QString::fromStdString(origen));
    Pulsa(v, "Origen");
    d.ficheros.push_back(QString::fromStdString(destino));
    Pulsa(v, "Destino");
  }

  // Answers the next NewEtiq with a typed text and "Aceptar"; the dialog's
  // own result is returned (it stays open on a refused text).
  static void TecleaNueva(DialogosGuionados& d, const QString& texto) {
    d.ventanas.push_back([texto](QDialog& dialogo) {
      dialogo.findChild<QLineEdit*>(QStringLiteral("Etiqueta"))->setText(texto);
      dialogo.findChild<QPushButton*>(QStringLiteral("Aceptar"))->click();
      return dialogo.result();
    });
  }

 private slots:
  // With no Eti.cfg in the folder, opening FrmAsc2E gives an empty list, and the file's bytes then
  // compare equal to an empty string.
  void SinEtiCfgLaListaEstaVaciaYSeCreaElFichero() {
    Entorno e;
    FrmAsc2E v(e.config, e.carpetas, e.dialogos);
    QCOMPARE(v.windowTitle(), QStringLiteral("Conversión Ascii a Etiquetas GDM"));
    QCOMPARE(Hijo<QGroupBox>(v, "Etiquetas")->title(), QStringLiteral("Etiquetas:"));
    QCOMPARE(Hijo<QListWidget>(v, "ListaEtiquetas")->count(), 0);
    QCOMPARE(LeeBytes(e.carpeta.Fichero("Eti.cfg")), std::string());
  }

  void LaEntradaDecimosextaSeRechazaEnLasDosVentanas() {
    Entorno e;
    std::string quince;
    // Fifteen labels, 1 to 15 on CRLF lines, fill the list so the next insertion is refused.
    for (int i = 1; i <= 15; ++i) {
      quince += std::to_string(i) + "\r\n";
    }
    EscribeBytes(e.carpeta.Fichero("Eti.cfg"), quince);
    FrmEtiq etiq(e.config, e.carpetas, e.dialogos);
    FrmAsc2E asc(e.config, e.carpetas, e.dialogos);
    Pulsa(etiq, "Insertar");
    Pulsa(asc, "Insertar");
    QCOMPARE(e.Mensajes(), QStringList({QStringLiteral("No pueden insertarse más etiquetas"),
                                        QStringLiteral("No pueden insertarse más etiquetas")}));
    // Both refusals come before NewEtiq opens: no modal window was shown.
    QVERIFY(e.dialogos.ventanasMostradas.isEmpty());
  }

  void UnaEtiquetaConBlancosYaExiste() {
    Entorno e;
    EscribeBytes(e.carpeta.Fichero("Eti.cfg"), "5\r\n");
    FrmEtiq v(e.config, e.carpetas, e.dialogos);
    // Blanks around the text are trimmed before the duplicate check, so " 5 " matches the stored
    // 5.
    TecleaNueva(e.dialogos, QStringLiteral(" 5 "));
    Pulsa(v, "Insertar");
    QCOMPARE(e.Mensajes(), QStringList{QStringLiteral("La etiqueta ya existe")});
    TecleaNueva(e.dialogos, QStringLiteral(" 37 "));
    Pulsa(v, "Insertar");
    QCOMPARE(Elementos(Hijo<QListWidget>(v, "ListaEtiquetas")), QStringList({"5", "37"}));
    // Accepting writes the list back as one CRLF line per label.
    v.accept();
    QCOMPARE(LeeBytes(e.carpeta.Fichero("Eti.cfg")), std::string("5\r\n37\r\n"));
  }

  void VaciarLaListaDejaEtiCfgComoEstaba() {
    Entorno e;
    // LF line ends are used so that any rewrite would show as changed bytes; emptying the list and
    // closing must leave them as they are.
    EscribeBytes(e.carpeta.Fichero("Eti.cfg"), "5\n37\n");
    FrmAsc2E v(e.config, e.carpetas, e.dialogos);
    auto* lista = Hijo<QListWidget>(v, "ListaEtiquetas");
    for (int i = 0; i < 2; ++i) {
      lista->setCurrentRow(0);
      Pulsa(v, "Borrar");
    }
    QCOMPARE(lista->count(), 0);
    Pulsa(v, "Cerrar");
    QCOMPARE(LeeBytes(e.carpeta.Fichero("Eti.cfg")), std::string("5\n37\n"));
  }

  void TaquimetricoAgrisaLaLista() {
    Entorno e;
    FrmEtiq v(e.config, e.carpetas, e.dialogos);
    QVERIFY(Hijo<QGroupBox>(v, "Etiquetas")->isEnabled());
    Hijo<QCheckBox>(v, "Taquimetrico")->setChecked(true);
    QVERIFY(!Hijo<QGroupBox>(v, "Etiquetas")->isEnabled());
    QVERIFY(!Hijo<QPushButton>(v, "Insertar")->isEnabled());
  }

  void EtiquetasAAsciiConEtiquetaDeInicio() {
    Entorno e;
    // Eti.cfg lists labels 4 and 5; the raw file holds two records that each begin at a 5= line.
    EscribeBytes(e.carpeta.Fichero("Eti.cfg"), "4\r\n5\r\n");
    EscribeBytes(e.carpeta.Fichero("o.raw"), "5=1\r\n4=A\r\n5=2\r\n");
    FrmEtiq v(e.config, e.carpetas, e.dialogos);
    // Pressed before any file is chosen, giving the first message, Falta Fichero GDM.
    Pulsa(v, "Ejecutar");
    EligeFicheros(v, e.dialogos, e.carpeta.Fichero("o.raw"), e.carpeta.Fichero("o.txt"));
    QCOMPARE(e.dialogos.dialogosFichero.back().filtro, QStringLiteral("Todos los Archivos (*.*)|*.*"));
    // Rejects EtiqIni unless its combo lists the labels in Eti.cfg order with the first selected;
    // otherwise picks 5 as the starting label.
    e.dialogos.ventanas.push_back([](QDialog& d) {
      auto* combo = d.findChild<QComboBox*>(QStringLiteral("Etiqueta"));
      if (Elementos(combo) != QStringList({"4", "5"}) || combo->currentIndex() != 0) {
        return int(QDialog::Rejected);
      }
      combo->setCurrentIndex(1);
      return int(QDialog::Accepted);
    });
    Pulsa(v, "Ejecutar");
    QCOMPARE(e.dialogos.ventanasMostradas, QStringList{QStringLiteral("EtiqIni")});
    QCOMPARE(e.Mensajes(), QStringList({QStringLiteral("Falta Fichero GDM"), QStringLiteral("Conversión Finalizada")}));
    QCOMPARE(Hijo<QLineEdit>(v, "Registros")->text(), QStringLiteral("2"));
    // Each column is 12 characters wide, in Eti.cfg order: label 4 then label 5. The first record
    // gives A and 1; the second has no 4 line, so its first column is blank.
    QCOMPARE(LeeBytes(e.carpeta.Fichero("o.txt")), std::string("A           1           \r\n"
                                                               "            2           \r\n"));
  }

  // The value label follows the chosen field, the range boxes follow the radio buttons, and the
  // four messages show the fixed order of the checks.
  void ModificarHabilitaYOrdenaSusMensajes() {
    Entorno e;
    EscribeBytes(e.carpeta.Fichero("o.raw"), "5=1\r\n7=395\r\n5=2\r\n7=10\r\n");
    FrmCambAng v(e.config, e.carpetas, e.dialogos);
    QCOMPARE(v.windowTitle(), QStringLiteral("Modificar Ángulos / Alt. Prisma"));
    auto* modificar = Hijo<QComboBox>(v, "Modificar");
    QCOMPARE(Elementos(modificar),
             QStringList({QStringLiteral("Ángulo Horizontal"), QStringLiteral("Ángulo Vertical"),
                          QStringLiteral("Altura Prisma"), QStringLiteral("Distancia Geométrica")}));
    QCOMPARE(Hijo<QLabel>(v, "RotuloValor")->text(), QStringLiteral("+ Grados :"));
    modificar->setCurrentIndex(2);
    QCOMPARE(Hijo<QLabel>(v, "RotuloValor")->text(), QStringLiteral("Alt. Prisma :"));
    modificar->setCurrentIndex(3);
    QCOMPARE(Hijo<QLabel>(v, "RotuloValor")->text(), QStringLiteral("+ Distancia Geo.:"));
    QVERIFY(Hijo<QRadioButton>(v, "Todos")->isChecked());
    QVERIFY(!Hijo<QLineEdit>(v, "DePunto")->isEnabled());
    Hijo<QRadioButton>(v, "PorPunto")->setChecked(true);
    QVERIFY(Hijo<QLineEdit>(v, "DePunto")->isEnabled() && Hijo<QLineEdit>(v, "APunto")->isEnabled());

    Pulsa(v, "Ejecutar");  // no value: before the files
    Hijo<QLineEdit>(v, "Valor")->setText(QStringLiteral("10"));
    // With a value set, the missing origin file is reported next.
    Pulsa(v, "Ejecutar");
    EligeFicheros(v, e.dialogos, e.carpeta.Fichero("o.raw"), e.carpeta.Fichero("o.raw"));
    Pulsa(v, "Ejecutar");  // range boxes empty: before the same-file check
    Hijo<QLineEdit>(v, "DePunto")->setText(QStringLiteral("1"));
    Hijo<QLineEdit>(v, "APunto")->setText(QStringLiteral("1"));
    // Origin and target are both o.raw, which is refused only after the range is filled.
    Pulsa(v, "Ejecutar");
    QCOMPARE(e.Mensajes(),
             QStringList({QStringLiteral("Falta Distancia"), QStringLiteral("Falta Fichero GDM de Inicio"),
                          QStringLiteral("Falta Nº de Punto"),
                          QStringLiteral("El origen y el destino no pueden coincidir")}));
    modificar->setCurrentIndex(0);
    // Index 0 is the horizontal angle; 10,5 uses a comma as decimal point.
    Hijo<QLineEdit>(v, "Valor")->setText(QStringLiteral("10,5"));
    e.dialogos.ficheros.push_back(QString::fromStdString(e.carpeta.Fichero("m.raw")));
    // Only the target changes, to m.raw, so origin and target now differ.
    Pulsa(v, "Destino");
    Pulsa(v, "Ejecutar");
    QCOMPARE(e.Mensajes().last(), QStringLiteral("Conversión Finalizada"));
    QCOMPARE(v.result(), int(QDialog::Accepted));  // closes itself after a run
    // Range 1 to 1 touches only point 1: 395 + 10.5 = 405.5 is written as 5.5000, wrapping past
    // 400 with four decimals; point 2's 7=10 is copied as it was.
    QCOMPARE(LeeBytes(e.carpeta.Fichero("m.raw")), std::string("5=1\r\n7=5.5000\r\n5=2\r\n7=10\r\n"));
  }

  void LowranceConLasDosCasillasMarcadas() {
    Entorno e;
    FrmImpLowrance v(e.config, e.carpetas, e.dialogos);
    QVERIFY(Hijo<QCheckBox>(v, "Interpolar")->isChecked());
    QVERIFY(Hijo<QCheckBox>(v, "CotaNegativa")->isChecked());
    EscribeBytes(e.carpeta.Fichero("l.csv"), "1,2,3,10,5,6,7,8,9,10,11,12,13,0,0,16,17,18,19,20\r\n");
    EligeFicheros(v, e.dialogos, e.carpeta.Fichero("l.csv"), e.carpeta.Fichero("l.txt"));
    Pulsa(v, "Ejecutar");
    // This single record yields no positioned record, so the window names the file and writes no
    // target.
    QCOMPARE(e.Mensajes(),
             QStringList{QString::fromStdString("No hay registros con posición en " + e.carpeta.Fichero("l.csv"))});
    QVERIFY(!QFile::exists(QString::fromStdString(e.carpeta.Fichero("l.txt"))));
  }

  void MagellanCalculaInsertaYGuardaElTrabajo() {
    Entorno e;
    Trabajo trabajo;
    // Each line holds three numbers; below, the first shows as the Y mean and the second as the X
    // mean.
    const std::string fijo = "           4000000.000   100.000      10.000\r\n";
    EscribeBytes(e.carpeta.Fichero("a.txt"), fijo + fijo);
    EscribeBytes(e.carpeta.Fichero("vacio.txt"), "\r\n");
    FrmImpMagellan v(trabajo, e.config, e.carpetas, e.dialogos);
    QCOMPARE(Hijo<QLabel>(v, "Cabecera")->text(), QStringLiteral("    Nº       X            Y         Z"));
    QVERIFY(!Hijo<QPushButton>(v, "Calcular")->isEnabled());
    QVERIFY(!Hijo<QPushButton>(v, "Insertar")->isEnabled());
    e.dialogos.ficheros.push_back(QString::fromStdString(e.carpeta.Fichero("vacio.txt")));
    Pulsa(v, "Fichero");
    QVERIFY(Hijo<QPushButton>(v, "Calcular")->isEnabled());
    // A file of one blank line has no data: the means stay 0.000 and Insertar stays disabled.
    Pulsa(v, "Calcular");
    QVERIFY(!Hijo<QPushButton>(v, "Insertar")->isEnabled());
    QCOMPARE(Hijo<QLabel>(v, "XMedia")->text(), QStringLiteral("0.000"));
    QCOMPARE(e.Mensajes(), QStringList{QString::fromStdString("No hay datos en " + e.carpeta.Fichero("vacio.txt"))});
    e.dialogos.ficheros.push_back(QString::fromStdString(e.carpeta.Fichero("a.txt")));
    Pulsa(v, "Fichero");
    Pulsa(v, "Calcular");
    QCOMPARE(Hijo<QLabel>(v, "XMedia")->text(), QStringLiteral("100.000"));
    QCOMPARE(Hijo<QLabel>(v, "YMedia")->text(), QStringLiteral("4000000.000"));
    // Each press appends the computed means as a new point, numbered 1 then 2.
    Pulsa(v, "Insertar");
    Pulsa(v, "Insertar");
    QCOMPARE(Elementos(Hijo<QListWidget>(v, "Puntos")),
             QStringList({"    1     100.000  4000000.000    10.000", "    2     100.000  4000000.000    10.000"}));
    // A cancelled save dialog keeps the window open and writes nothing.
    e.dialogos.preguntas.push_back(RespuestaSiNo::kSi);
    // The Yes answers the question Aceptar asks before saving; the empty path then cancels the
    // save dialog.
    e.dialogos.ficheros.push_back(QString());
    Pulsa(v, "Aceptar");
    QVERIFY(!v.TrabajoCreado());
    QCOMPARE(e.dialogos.dialogosFichero.back().filtro,
             QStringLiteral("Fichero de Resultados (*.res)|*.res|Todos los Archivos (*.*)|*.*"));
    e.dialogos.preguntas.push_back(RespuestaSiNo::kSi);
    // obra.v1.res ends up as obra.res, with obra.bss and obra.lin written beside it.
    e.dialogos.ficheros.push_back(QString::fromStdString(e.carpeta.Fichero("obra.v1.res")));
    Pulsa(v, "Aceptar");
    QVERIFY(v.TrabajoCreado());
    QCOMPARE(v.result(), int(QDialog::Accepted));
    QCOMPARE(trabajo.nomfitxer, e.carpeta.Fichero("obra.res"));
    QCOMPARE(trabajo.NumRegistros, 2);
    QVERIFY(!trabajo.DatosAngulares);
    QVERIFY(QFile::exists(QString::fromStdString(e.carpeta.Fichero("obra.bss"))));
    QVERIFY(QFile::exists(QString::fromStdString(e.carpeta.Fichero("obra.lin"))));
    QVERIFY(e.dialogos.inesperados.isEmpty());
  }

  void CadaVentanaDelRegistroConSusTextosYSuOrden() {
    Entorno e;
    VentanaConversor dini(IdConversor::kDiniAAscii, e.config, e.carpetas, e.dialogos);
    QCOMPARE(dini.objectName(), QStringLiteral("FrmDini2Asc"));
    QCOMPARE(dini.windowTitle(), QStringLiteral("Conversión Dini a Asc"));
    // Hijo defaults to QPushButton, so this reads Origen's caption.
    QCOMPARE(Hijo(dini, "Origen")->text(), QStringLiteral("Fichero Dini"));
    QCOMPARE(Hijo(dini, "Ejecutar")->text(), QStringLiteral("Convertir"));
    Pulsa(dini, "Ejecutar");  // the target is checked first
    e.dialogos.ficheros.push_back(QString::fromStdString(e.carpeta.Fichero("d.txt")));
    Pulsa(dini, "Destino");
    Pulsa(dini, "Ejecutar");
    QCOMPARE(e.Mensajes(), QStringList({QStringLiteral("Falta Fichero Ascii"), QStringLiteral("Falta Fichero Dini")}));

    VentanaConversor filtro(IdConversor::kFiltrarGdm, e.config, e.carpetas, e.dialogos);
    QCOMPARE(filtro.objectName(), QStringLiteral("Frm_ConversionGDM"));
    // Four lines in, five out: a 54= line with the value of 50= follows it, and 9= and 7= come out
    // in ascending order.
    EscribeBytes(e.carpeta.Fichero("o.raw"), "50=J\r\n5=1\r\n9=1\r\n7=2\r\n");
    EligeFicheros(filtro, e.dialogos, e.carpeta.Fichero("o.raw"), e.carpeta.Fichero("o.dat"));
    QCOMPARE(e.dialogos.dialogosFichero.back().filtro,
             QStringLiteral("Fichero dat (*.dat)|*.dat|Todos los Archivos (*.*)|*.*"));
    Pulsa(filtro, "Ejecutar");
    QCOMPARE(e.Mensajes().last(), QStringLiteral("Conversión Finalizada"));
    QCOMPARE(LeeBytes(e.carpeta.Fichero("o.dat")), std::string("50=J\r\n54=J\r\n5=1\r\n7=2\r\n9=1\r\n"));
    // The run leaves the configured working folder where it was.
    QCOMPARE(QString::fromStdString(e.config.DirTrabajo), QString::fromStdString(e.carpeta.Ruta()));

    FrmConvNum renumera(e.config, e.carpetas, e.dialogos);
    QCOMPARE(renumera.objectName(), QStringLiteral("FrmConvNum"));
    // Opening FrmConvNum proposes 1 as the first point number.
    QCOMPARE(Hijo<QLineEdit>(renumera, "PuntoInicio")->text(), QStringLiteral("1"));
  }

  // With no points, Aceptar accepts at once; since nothing is scripted, any question or file
  // dialog would have been recorded in inesperados.
  void MagellanSinPuntosCierraSinPreguntar() {
    Entorno e;
    Trabajo trabajo;
    FrmImpMagellan v(trabajo, e.config, e.carpetas, e.dialogos);
    Pulsa(v, "Aceptar");
    QCOMPARE(v.result(), int(QDialog::Accepted));
    QVERIFY(e.dialogos.inesperados.isEmpty());
    QVERIFY(!v.TrabajoCreado());
  }
};

}  // namespace velorin::gui

// QTEST_MAIN builds the application object and runs each private slot in turn.
QTEST_MAIN(velorin::gui::PruebaVentanasEtiquetas)
#include "ventanas_etiquetas_test.moc"
