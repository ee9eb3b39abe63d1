/*
 * Tests the communication windows: the port settings dialog, the download window (VentanaVolcar),
 * the upload window (VentanaEnvio) and the main-window commands that open them. Each test builds
 * an Entorno, which holds temporary folders, a shared Configuracion, scripted dialogs and a
 * scripted port handed to the window. The scripted port answers from the event loop, so a test
 * starts an operation, calls Espera until the window is no longer busy, and then checks what was
 * written to the port, the files saved, the labels and the recorded dialogs. Scripted dialogs use
 * their queued answers (ficheros, confirmados, ventanas, preguntas) in order. One test runs both
 * windows against the emulator on a pseudo-terminal.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <filesystem>
#include <memory>

#include "carpeta_temporal.h"
#include "comm/puerto_guionado.h"
#include "controles_prueba.h"
#include "core/shell/ini.h"
#include "dialogos_guionados.h"
#include "gui/comm/dialogo_config.h"
#include "gui/comm/ordenes_comunicacion.h"
#include "gui/comm/ventana_envio.h"
#include "gui/comm/ventana_volcar.h"
#include "gui/shell/texto_qt.h"
#include "gui/shell/ventana_principal.h"
#include "serie/emulador.h"
#include "serie/pseudoterminal.h"

namespace velorin::gui {

using prueba::Captura;
using prueba::DialogosGuionados;
using prueba::Hijo;
using prueba::PuertoGuionado;
using prueba::Pulsa;
namespace fs = std::filesystem;

namespace {

// Title expected on the "Atención" messages, both for missing settings and for line failures.
const QString kAtencion = QStringLiteral("Atención");

// Both helpers find a child by its object name through Hijo, so the tests depend on the object
// names the windows give their widgets.
bool Activo(QWidget& w, const char* nombre) { return Hijo<QWidget>(w, nombre)->isEnabled(); }
QString Rotulo(QWidget& w, const char* nombre) { return Hijo<QLabel>(w, nombre)->text(); }

// Collects item texts in row order, so a whole list can be checked with one QCOMPARE.
QStringList Entradas(QListWidget* lista) {
  QStringList r;
  for (int i = 0; i < lista->count(); ++i) {
    r << lista->item(i)->text();
  }
  return r;
}

// The instrument of the directory tests: two Job files and 123456 bytes free.
constexpr const char* kObra1 = "50=OBRA1\r\n2=E1\r\n3=1.5\r\n";
// Scripts an instrument for directory tests. Each answer ends in the '>' the instrument sends
// after it, and the window must not keep that byte in what it shows or saves.
void InstrumentoConFicheros(PuertoGuionado& p) {
  // Three lines come back, but the tests expect only the two "61=" names in the list, "OBRA1" and
  // "CALLE 2 " with its trailing space kept. The line without that prefix is left out.
  p.respuestas["OMC"] = "61=OBRA1\r\n61=CALLE 2 \r\nsin nombre\r\n>";
  p.respuestas["M"] = "123456\r\n>";
  // A Job download returns the file body followed by '>'. A saved file must equal kObra1 exactly,
  // without the prompt.
  p.respuestas["OM=OBRA1"] = std::string(kObra1) + ">";
}

}  // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data supplies rows that the
// test of the same name reads with QFETCH.
class PruebaVentanasComm : public QObject {
  Q_OBJECT

 private:
  // Members are built in declaration order. datos comes before carpetas, so datos.Ruta() is ready
  // when carpetas is initialised from it.
  struct Entorno {
    velorin::prueba::CarpetaTemporal datos;
    velorin::prueba::CarpetaTemporal personal;
    velorin::prueba::CarpetaTemporal obra;
    DialogosGuionados dialogos;
    Configuracion config;
    CarpetasPrograma carpetas{datos.Ruta(), personal.Ruta(), datos.Ruta()};
    // Each Abre call resets this to the newest port. It only points to a live port while the
    // window from the latest Abre exists.
    PuertoGuionado* puerto = nullptr;  // owned by the window

    // The working folder is the obra folder, so save dialogs start there and the paths the tests
    // build with Obra agree with the window's folder.
    Entorno() { config.DirTrabajo = obra.Ruta(); }

    // The window gets a reference to Entorno's config, so settings it changes (TipoInstrumento,
    // DirTrabajo) can be checked on e.config. The raw pointer is kept before ownership of the port
    // moves to the window.
    template <typename V>
    std::unique_ptr<V> Abre() {
      auto p = std::make_unique<PuertoGuionado>();
      puerto = p.get();
      return std::make_unique<V>(config, carpetas, dialogos, std::move(p));
    }
    // Paths in the obra folder, as QString, for the answers to scripted file dialogs.
    QString Obra(const char* nombre) const { return QString::fromStdString(obra.Fichero(nombre)); }
  };

  // Waits for the window's operation to end (the scripted port answers from
  // the event loop; uploads are paced by real timers).
  static bool Espera(VentanaTransferencia& v) {
    // qWaitFor processes events while it polls, which lets the port's singleShot(0) answers
    // arrive. It gives up after 5000 ms and returns false, so a stalled exchange fails the QVERIFY
    // instead of hanging.
    return QTest::qWaitFor([&v] { return !v.Ocupada(); }, 5000);
  }

 private slots:
  // ------------------------------------------------------------ Config

  void ConfigMuestraLosAjustes() {
    // Puerto 6 must show as "COM6" and Paridad "o" must check the Impar radio button.
    Configuracion c;
    c.Puerto = 6;
    c.Baudios = "19200";
    c.Paridad = "o";
    c.Datos = "7";
    c.Stop = "2";
    DialogosGuionados dialogos;
    DialogoConfig d(c, dialogos);
    QCOMPARE(d.windowTitle(), QStringLiteral("Configuración"));
    QCOMPARE(Hijo<QComboBox>(d, "Puerto")->currentText(), QStringLiteral("COM6"));
    QCOMPARE(Hijo<QComboBox>(d, "Baudios")->currentText(), QStringLiteral("19200"));
    QCOMPARE(Hijo<QLineEdit>(d, "Datos")->text(), QStringLiteral("7"));
    QCOMPARE(Hijo<QLineEdit>(d, "Stop")->text(), QStringLiteral("2"));
    QVERIFY(Hijo<QRadioButton>(d, "Impar")->isChecked());
    Captura(d, "config");
    QComboBox* puertos = Hijo<QComboBox>(d, "Puerto");
    QVERIFY(puertos->isEditable());
    // Port list item n-1 holds "COMn", so index 0 is COM1 and index 8 is COM9.
    for (int n = 1; n <= 9; ++n) {
      QCOMPARE(puertos->itemText(n - 1), QStringLiteral("COM%1").arg(n));
    }
    QStringList baudios;
    for (int i = 0; i < Hijo<QComboBox>(d, "Baudios")->count(); ++i) {
      baudios << Hijo<QComboBox>(d, "Baudios")->itemText(i);
    }
    QCOMPARE(baudios, QStringList({"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"}));
  }

  // The first row has two spaces, so whitespace-only data bits count as missing, just as empty
  // stop bits do.
  void ConfigFaltanDatosLaMantieneAbierta_data() {
    QTest::addColumn<QString>("datos");
    QTest::addColumn<QString>("stop");
    QTest::newRow("sin bits de datos") << QStringLiteral("  ") << QStringLiteral("1");
    QTest::newRow("sin bits de stop") << QStringLiteral("8") << QString();
  }
  void ConfigFaltanDatosLaMantieneAbierta() {
    QFETCH(QString, datos);
    QFETCH(QString, stop);
    Configuracion c;
    DialogosGuionados dialogos;
    DialogoConfig d(c, dialogos);
    // Index 2 is COM3. This choice has no effect until a valid Aceptar, and then c.Puerto becomes
    // 3.
    Hijo<QComboBox>(d, "Puerto")->setCurrentIndex(2);
    Hijo<QLineEdit>(d, "Datos")->setText(datos);
    Hijo<QLineEdit>(d, "Stop")->setText(stop);
    Pulsa(d, "Aceptar");
    QCOMPARE(dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(dialogos.mensajes[0].texto, QStringLiteral("Faltan Datos"));
    QCOMPARE(dialogos.mensajes[0].titulo, kAtencion);
    QVERIFY(dialogos.mensajes[0].icono == IconoMensaje::kInformacion);
    // QDialog::result() stays Rejected (0) until done() is called, so Rejected here means Aceptar
    // did not close the dialog.
    QCOMPARE(d.result(), int(QDialog::Rejected));  // still open
    // A default Configuracion has Puerto 1, so 1 here shows nothing was stored.
    QCOMPARE(c.Puerto, 1);                         // nothing stored

    Hijo<QLineEdit>(d, "Datos")->setText(QStringLiteral("7"));
    Hijo<QLineEdit>(d, "Stop")->setText(QStringLiteral("2"));
    Hijo<QRadioButton>(d, "Par")->setChecked(true);
    Hijo<QComboBox>(d, "Baudios")->setCurrentText(QStringLiteral("115200"));
    Pulsa(d, "Aceptar");
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(c.Puerto, 3);
    // The combined form is baud,parity letter,data bits,stop bits. The Par radio button gives 'e',
    // so the result is "115200,e,7,2".
    QCOMPARE(c.ConfigCom(), std::string("115200,e,7,2"));
  }

  // The rows cover COM7 to COM9 picked from the list and "com12" typed in lower case (port 12, no
  // device). A device path keeps Puerto at 4 and stores the path. An empty entry changes nothing,
  // so Puerto stays 4 and "/dev/antes" stays in Dispositivo.
  void ConfigPuertosSieteANueveYDispositivos_data() {
    QTest::addColumn<QString>("texto");
    QTest::addColumn<int>("puerto");
    QTest::addColumn<QString>("dispositivo");
    QTest::newRow("COM7") << QStringLiteral("COM7") << 7 << QString();
    QTest::newRow("COM8") << QStringLiteral("COM8") << 8 << QString();
    QTest::newRow("COM9") << QStringLiteral("COM9") << 9 << QString();
    QTest::newRow("tecleado com12") << QStringLiteral("com12") << 12 << QString();
    QTest::newRow("dispositivo") << QStringLiteral("/dev/ttyUSB0") << 4 << QStringLiteral("/dev/ttyUSB0");
    QTest::newRow("nada elegido") << QString() << 4 << QStringLiteral("/dev/antes");
  }
  void ConfigPuertosSieteANueveYDispositivos() {
    QFETCH(QString, texto);
    QFETCH(int, puerto);
    QFETCH(QString, dispositivo);
    Configuracion c;
    c.Puerto = 4;
    c.Dispositivo = "/dev/antes";
    DialogosGuionados dialogos;
    {
      DialogoConfig d(c, dialogos);
      // When Dispositivo is set, the combo shows the device path instead of "COM4".
      QCOMPARE(Hijo<QComboBox>(d, "Puerto")->currentText(), QStringLiteral("/dev/antes"));
      QComboBox* lista = Hijo<QComboBox>(d, "Puerto");
      // findText returns -1 for text that is not in the list. setCurrentIndex(-1) then clears the
      // choice, and setEditText types the text as a user would in the editable combo.
      const int i = lista->findText(texto);
      lista->setCurrentIndex(i);
      if (i < 0) {
        lista->setEditText(texto);
      }
      Pulsa(d, "Aceptar");
      QCOMPARE(d.result(), int(QDialog::Accepted));
    }
    QCOMPARE(c.Puerto, puerto);
    QCOMPARE(DesdeUtf8(c.Dispositivo), dispositivo);
    // Opened again, the dialog shows what was stored.
    DialogoConfig otra(c, dialogos);
    // With no device the dialog must rebuild the name from the number, for example 12 gives
    // "COM12". Otherwise it shows the device path.
    const QString esperado = dispositivo.isEmpty() ? QStringLiteral("COM%1").arg(puerto) : dispositivo;
    QCOMPARE(Hijo<QComboBox>(otra, "Puerto")->currentText(), esperado);
  }

  void ConfigCancelarNoCambiaNada() {
    Configuracion c;
    DialogosGuionados dialogos;
    DialogoConfig d(c, dialogos);
    // Index 5 is COM6 and "5" is edited in. After Cancelar the defaults remain: Puerto 1 and Datos
    // "8".
    Hijo<QComboBox>(d, "Puerto")->setCurrentIndex(5);
    Hijo<QLineEdit>(d, "Datos")->setText(QStringLiteral("5"));
    Pulsa(d, "Cancelar");
    QCOMPARE(c.Puerto, 1);
    QCOMPARE(c.Datos, std::string("8"));
  }

  // COM6 shows as "COM6" from every place that opens the dialog.
  void Com6DesdeCadaLugar() {
    Entorno e;
    e.config.Puerto = 6;
    QStringList vistos;
    // Records "objectName=shown port" and returns Rejected, so the opened dialog never changes the
    // settings. Two copies are queued, one for each window's Configuracion button.
    const auto mira = [&](QDialog& d) {
      vistos << d.objectName() + QLatin1Char('=') + Hijo<QComboBox>(d, "Puerto")->currentText();
      return int(QDialog::Rejected);
    };
    e.dialogos.ventanas = {mira, mira};
    {
      auto v = e.Abre<VentanaVolcar>();
      // Before the dialog the Volcar label reads "COM 6" with a space. After the rejected dialog
      // it reads "COM6", so the label is rewritten even when nothing was accepted.
      QCOMPARE(Rotulo(*v, "Ajustes"), QStringLiteral("COM 6,9600,n,8,1"));
      Pulsa(*v, "Configuracion");
      QCOMPARE(Rotulo(*v, "Ajustes"), QStringLiteral("COM6,9600,n,8,1"));
    }
    {
      auto v = e.Abre<VentanaEnvio>();
      QCOMPARE(Rotulo(*v, "Ajustes"), QStringLiteral("COM6,9600,n,8,1"));
      Pulsa(*v, "Configuracion");
    }
    QCOMPARE(vistos, QStringList({"Config=COM6", "Config=COM6"}));

    // The main window reaches the same dialog through Orden::kConfiguracion, with a single mira
    // queued for it.
    VentanaPrincipal principal(e.carpetas, e.config, e.dialogos);
    e.dialogos.ventanas = {mira};
    principal.Ejecuta(Orden::kConfiguracion);
    QCOMPARE(vistos.last(), QStringLiteral("Config=COM6"));
    QVERIFY(e.dialogos.inesperados.isEmpty());
  }

  // ------------------------------------------------------------ Volcar

  void VolcarFamiliasYPaneles() {
    // An unknown type makes the window select row 4, the Geodimeter family, and write "GDM" back
    // into the shared config.
    Entorno e;
    e.config.TipoInstrumento = "desconocido";
    auto v = e.Abre<VentanaVolcar>();
    QCOMPARE(v->windowTitle(), QStringLiteral("Volcado Estaciones Trimble/Geodimeter/Elta"));
    QListWidget* familias = Hijo<QListWidget>(*v, "Familias");
    QCOMPARE(Entradas(familias),
             QStringList({"Estaciones Trimble M3", "Estaciones Trimble 3300", "Estaciones Trimble 3600",
                          "Estaciones Trimble 5600", "Estaciones Geodimeter", "Estaciones Elta", "Estaciones Nikon",
                          "Estaciones Geodimeter (Prog 54)", "Geodimeter Geodat", "Niveles Digitales Dini 12/22"}));
    // An unknown type is taken as GDM.
    QCOMPARE(familias->currentRow(), 4);
    QCOMPARE(e.config.TipoInstrumento, std::string("GDM"));
    QVERIFY(Hijo<QWidget>(*v, "PanelDirectorio")->isVisibleTo(v.get()));
    QVERIFY(Hijo<QRadioButton>(*v, "Job")->isChecked());
    QCOMPARE(Rotulo(*v, "Memoria"), QStringLiteral("Memoria: "));
    QVERIFY(!Activo(*v, "Guardar"));
    QVERIFY(!Activo(*v, "Borrar"));

    // tipos and paneles run in parallel with the family rows. Selecting row i must store tipos[i]
    // and show paneles[i]. The directory panel belongs to rows 2 to 4, the Geodat panel to row 8,
    // and every row must have an image.
    const char* const tipos[] = {"Trimble M3", "Trimble 3300", "Trimble 3600", "Trimble 5600", "GDM",
                                 "Elta",       "NIKON",        "GDM54",        "GEODAT",       "Dini"};
    const char* const paneles[] = {"PanelPasivo",     "PanelPasivo", "PanelDirectorio", "PanelDirectorio",
                                   "PanelDirectorio", "PanelPasivo", "PanelPasivo",     "PanelPasivo",
                                   "PanelGeodat",     "PanelPasivo"};
    for (int i = 0; i < 10; ++i) {
      familias->setCurrentRow(i);
      QCOMPARE(e.config.TipoInstrumento, std::string(tipos[i]));
      QVERIFY2(Hijo<QWidget>(*v, paneles[i])->isVisibleTo(v.get()), tipos[i]);
      QVERIFY(!Hijo<QLabel>(*v, "Imagen")->pixmap().isNull());
    }
    // The loop ends on row 9 (Dini), whose button reads "Volcar Nivel". Row 5 (Elta) switches it
    // back to "Volcar Estación".
    QCOMPARE(Hijo(*v, "VolcarEstacion")->text(), QStringLiteral("Volcar Nivel"));
    familias->setCurrentRow(5);
    QCOMPARE(Hijo(*v, "VolcarEstacion")->text(), QStringLiteral("Volcar Estación"));
  }

  void VolcarListaYGuardaFichero() {
    Entorno e;
    auto v = e.Abre<VentanaVolcar>();
    InstrumentoConFicheros(*e.puerto);
    Pulsa(*v, "Listar");
    // While the dialogue runs, nothing may start another one.
    QVERIFY(v->Ocupada());
    QVERIFY(!Activo(*v, "Listar"));
    QVERIFY(!Activo(*v, "Familias"));
    QVERIFY(!Activo(*v, "Configuracion"));
    QVERIFY(QApplication::overrideCursor() != nullptr);
    QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    QVERIFY(Espera(*v));
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QListWidget* ficheros = Hijo<QListWidget>(*v, "Ficheros");
    QCOMPARE(Entradas(ficheros), QStringList({"OBRA1", "CALLE 2 "}));
    QCOMPARE(Rotulo(*v, "Memoria"), QStringLiteral("Memoria: 123456 bytes libres"));
    QCOMPARE(Rotulo(*v, "Suceso"), QStringLiteral("Datos Recibidos"));
    // A listing sends the directory command and then the memory query, each ending in CR, and the
    // port answers each one in turn.
    QCOMPARE(e.puerto->escrito, std::string("OMC\rM\r"));
    QVERIFY(Activo(*v, "Listar"));
    QCOMPARE(ficheros->selectionMode(), QAbstractItemView::ExtendedSelection);
    Captura(*v, "volcar");

    ficheros->item(0)->setSelected(true);
    QVERIFY(Activo(*v, "Guardar"));
    QVERIFY(Activo(*v, "Borrar"));
    // The save dialog starts in the last folder used while it holds a file.
    velorin::prueba::EscribeBytes(e.obra.Fichero("otro.obs"), "x");
    const QString destino = e.Obra("sub") + QStringLiteral("/OBRA1.obs");
    fs::create_directories(e.obra.Fichero("sub"));
    e.dialogos.ficheros = {destino};
    // Clearing the record means the next check sees only the save exchange: the Job download
    // followed by a fresh memory query.
    e.puerto->escrito.clear();
    Pulsa(*v, "Guardar");
    QVERIFY(Espera(*v));
    QCOMPARE(e.puerto->escrito, std::string("OM=OBRA1\rM\r"));
    QCOMPARE(velorin::prueba::LeeBytes(HaciaUtf8(destino)), std::string(kObra1));
    QCOMPARE(e.dialogos.dialogosFichero.size(), std::size_t{1});
    const auto& dialogo = e.dialogos.dialogosFichero[0];
    QCOMPARE(dialogo.titulo, QStringLiteral("Guardar"));
    QCOMPARE(dialogo.nombre, QStringLiteral("OBRA1.obs"));
    // The filter is written as description|pattern pairs, separated by '|'.
    QCOMPARE(dialogo.filtro, QStringLiteral("Archivos de Observaciones (*.obs)|*.obs|Todos los Archivos (*.*)|*.*"));
    QCOMPARE(dialogo.carpeta, DesdeUtf8(e.obra.Ruta()));
    QCOMPARE(e.dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(e.dialogos.mensajes[0].texto, QStringLiteral("Datos Recibidos"));
    // Both the last download path and the new DirTrabajo (the folder of the saved file) are stored
    // with native separators.
    QCOMPARE(DesdeUtf8(v->UltimoVolcado()), QDir::toNativeSeparators(destino));
    QCOMPARE(DesdeUtf8(e.config.DirTrabajo), QDir::toNativeSeparators(e.Obra("sub")));
    QVERIFY(QApplication::overrideCursor() == nullptr);
    QVERIFY(e.dialogos.inesperados.isEmpty());
  }

  void VolcarDobleClicGuardaTalCual() {
    Entorno e;
    auto v = e.Abre<VentanaVolcar>();
    InstrumentoConFicheros(*e.puerto);
    Pulsa(*v, "Listar");
    QVERIFY(Espera(*v));
    e.dialogos.ficheros = {e.Obra("crudo.obs")};
    QListWidget* ficheros = Hijo<QListWidget>(*v, "Ficheros");
    // Emitting the signal runs the same handler a real double click would, without synthesising
    // mouse events.
    emit ficheros->itemDoubleClicked(ficheros->item(0));
    QVERIFY(Espera(*v));
    // As received: the last line the prompt leaves is kept, and no memory query.
    QCOMPARE(velorin::prueba::LeeBytes(e.obra.Fichero("crudo.obs")), std::string(kObra1) + "\r\n");
    QVERIFY(v->UltimoVolcado().empty());
    QVERIFY(e.dialogos.mensajes.empty());
  }

  void VolcarFalloDeLineaNoTocaElDestino() {
    Entorno e;
    auto v = e.Abre<VentanaVolcar>();
    InstrumentoConFicheros(*e.puerto);
    Pulsa(*v, "Listar");
    QVERIFY(Espera(*v));
    Hijo<QListWidget>(*v, "Ficheros")->item(0)->setSelected(true);
    velorin::prueba::EscribeBytes(e.obra.Fichero("OBRA1.obs"), "antes");
    e.dialogos.ficheros = {e.Obra("OBRA1.obs")};
    // Set only after listing, so the listing works normally. Escribe checks the flag on every
    // write, so from now on each write reports a lost line instead of getting an answer.
    e.puerto->pierdeLinea = true;
    Pulsa(*v, "Guardar");
    QVERIFY(Espera(*v));
    QVERIFY(!e.dialogos.mensajes.empty());
    QCOMPARE(e.dialogos.mensajes[0].texto, QStringLiteral("No hay comunicación con estación"));
    QCOMPARE(e.dialogos.mensajes[0].titulo, kAtencion);
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kError);
    QCOMPARE(Rotulo(*v, "Suceso"), QString());
    // The earlier contents are still there, so the destination is not touched when the line fails.
    QCOMPARE(velorin::prueba::LeeBytes(e.obra.Fichero("OBRA1.obs")), std::string("antes"));
    QVERIFY(v->UltimoVolcado().empty());
    QVERIFY(Activo(*v, "Guardar"));
  }

  void VolcarPuertoQueNoAbre() {
    Entorno e;
    auto v = e.Abre<VentanaVolcar>();
    // Abre will throw. The window must show the error text as an information message, never become
    // busy and write nothing.
    e.puerto->noAbre = true;
    Pulsa(*v, "Listar");
    QVERIFY(!v->Ocupada());
    QCOMPARE(e.dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(e.dialogos.mensajes[0].texto, QStringLiteral("El puerto no puede abrirse"));
    QCOMPARE(e.dialogos.mensajes[0].icono, IconoMensaje::kInformacion);
    QVERIFY(e.puerto->escrito.empty());
    QVERIFY(Activo(*v, "Listar"));
  }

  void VolcarBorrarPreguntaAntes() {
    Entorno e;
    auto v = e.Abre<VentanaVolcar>();
    InstrumentoConFicheros(*e.puerto);
    e.puerto->respuestas["KM=OBRA1"] = ">";
    Pulsa(*v, "Listar");
    QVERIFY(Espera(*v));
    Hijo<QListWidget>(*v, "Ficheros")->item(0)->setSelected(true);
    e.puerto->escrito.clear();
    // The first Borrar is declined, so nothing is written and the window stays idle. The second is
    // accepted and sends the delete, a memory query, then a new listing and memory query.
    e.dialogos.confirmados = {false, true};
    Pulsa(*v, "Borrar");
    QVERIFY(!v->Ocupada());
    QVERIFY(e.puerto->escrito.empty());
    Pulsa(*v, "Borrar");
    QVERIFY(Espera(*v));
    QCOMPARE(e.dialogos.confirmaciones,
             QStringList({"¿Desea borrar los ficheros seleccionados?", "¿Desea borrar los ficheros seleccionados?"}));
    QCOMPARE(e.puerto->escrito, std::string("KM=OBRA1\rM\rOMC\rM\r"));
    QCOMPARE(e.dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(e.dialogos.mensajes[0].texto, QStringLiteral("Ficheros borrados"));
  }

  void VolcarCambiarTipoVaciaLaLista() {
    Entorno e;
    auto v = e.Abre<VentanaVolcar>();
    InstrumentoConFicheros(*e.puerto);
    Pulsa(*v, "Listar");
    QVERIFY(Espera(*v));
    Hijo<QListWidget>(*v, "Ficheros")->item(1)->setSelected(true);
    // Switching to Area must empty the list and disable Guardar and Borrar. The next listing then
    // uses OIC instead of OMC.
    Hijo<QRadioButton>(*v, "Area")->click();
    QCOMPARE(Hijo<QListWidget>(*v, "Ficheros")->count(), 0);
    QVERIFY(!Activo(*v, "Guardar"));
    QVERIFY(!Activo(*v, "Borrar"));
    e.puerto->escrito.clear();
    e.puerto->respuestas["OIC"] = "15=ZONA\r\n>";
    Pulsa(*v, "Listar");
    QVERIFY(Espera(*v));
    QCOMPARE(e.puerto->escrito, std::string("OIC\rM\r"));
    QCOMPARE(Entradas(Hijo<QListWidget>(*v, "Ficheros")), QStringList({"ZONA"}));
  }

  void VolcarGeodatSinNombre() {
    Entorno e;
    e.config.TipoInstrumento = "GEODAT";
    auto v = e.Abre<VentanaVolcar>();
    // A name of only spaces is rejected with an error and nothing is sent. Below, " CAMPO " is
    // trimmed to CAMPO in the download command.
    Hijo<QLineEdit>(*v, "FicheroGeodat")->setText(QStringLiteral("   "));
    Pulsa(*v, "VolcarGeodat");
    QCOMPARE(e.dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(e.dialogos.mensajes[0].texto, QStringLiteral("Falta nombre fichero Geodat"));
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kError);
    QVERIFY(e.puerto->escrito.empty());

    e.puerto->respuestas["OM=CAMPO"] = "1=A\r\n>";
    e.dialogos.ficheros = {e.Obra("CAMPO.obs")};
    Hijo<QLineEdit>(*v, "FicheroGeodat")->setText(QStringLiteral(" CAMPO "));
    Pulsa(*v, "VolcarGeodat");
    QVERIFY(Espera(*v));
    // As with Guardar, the saved Geodat file leaves out the trailing '>'.
    QCOMPARE(velorin::prueba::LeeBytes(e.obra.Fichero("CAMPO.obs")), std::string("1=A\r\n"));
    QCOMPARE(DesdeUtf8(v->UltimoVolcado()), QDir::toNativeSeparators(e.Obra("CAMPO.obs")));
  }

  void VolcarPasivoFinYCierreCancela() {
    Entorno e;
    e.config.TipoInstrumento = "Elta";
    auto v = e.Abre<VentanaVolcar>();
    // The window must be shown so that isVisible can prove the Aceptar click really closed it.
    v->show();
    QVERIFY(!Activo(*v, "Cancelar"));
    Pulsa(*v, "VolcarEstacion");
    // Passive families wait for the instrument to send data. While waiting, Cancelar is enabled
    // and the start button is disabled.
    QCOMPARE(Rotulo(*v, "SucesoPasivo"), QStringLiteral("Esperando datos ...\r\n"));
    QVERIFY(Activo(*v, "Cancelar"));
    QVERIFY(!Activo(*v, "VolcarEstacion"));
    // Closing the window while nothing has arrived cancels the transfer.
    Pulsa(*v, "Aceptar");
    QTRY_VERIFY(!v->isVisible());
    QCOMPARE(Rotulo(*v, "SucesoPasivo"), QStringLiteral("Volcado Cancelado"));
    QVERIFY(e.dialogos.dialogosFichero.empty());
  }

  void VolcarPasivoFinGuarda() {
    Entorno e;
    e.config.TipoInstrumento = "Dini";
    auto v = e.Abre<VentanaVolcar>();
    Pulsa(*v, "VolcarEstacion");
    e.dialogos.ficheros = {e.Obra("nivel.obs")};
    // Sent after the start, through the event loop. Everything up to and including the END line
    // (trailing spaces kept) is saved, and "resto" after it is dropped.
    e.puerto->Envia("A 1\r\nB 2\r\nEND  \r\nresto");
    QVERIFY(Espera(*v));
    QCOMPARE(Rotulo(*v, "SucesoPasivo"), QStringLiteral("Volcado Finalizado"));
    QCOMPARE(velorin::prueba::LeeBytes(e.obra.Fichero("nivel.obs")), std::string("A 1\r\nB 2\r\nEND  \r\n"));
    // For passive downloads the save dialog offers no file name.
    QCOMPARE(e.dialogos.dialogosFichero.at(0).nombre, QString());
    QCOMPARE(DesdeUtf8(v->UltimoVolcado()), QDir::toNativeSeparators(e.Obra("nivel.obs")));
  }

  void VolcarCierreEsperaAlDialogoDeOrdenes() {
    Entorno e;
    auto v = e.Abre<VentanaVolcar>();
    v->show();
    // Only the memory query is scripted, so the directory command gets no answer and the listing
    // never ends.
    e.puerto->respuestas["M"] = "1\r\n>";
    Pulsa(*v, "Listar");  // the directory never comes
    Pulsa(*v, "Aceptar");
    // Neither Aceptar nor close() may close a window that is still busy.
    v->close();
    QVERIFY(v->isVisible());
    QVERIFY(v->Ocupada());
  }

  // ------------------------------------------------------------ Envio

  void EnvioFamiliasYBotones() {
    Entorno e;
    // GDM54 has no upload family, so the window falls back to Trimble 5600 and stores that type.
    e.config.TipoInstrumento = "GDM54";
    auto v = e.Abre<VentanaEnvio>();
    QCOMPARE(v->windowTitle(), QStringLiteral("Envío ficheros a Estación"));
    QListWidget* familias = Hijo<QListWidget>(*v, "Familias");
    QCOMPARE(familias->count(), 8);
    QCOMPARE(familias->currentItem()->text(), QStringLiteral("Estaciones Trimble 5600"));
    QCOMPARE(e.config.TipoInstrumento, std::string("Trimble 5600"));
    QCOMPARE(Rotulo(*v, "Ajustes"), QStringLiteral("COM1,9600,n,8,1"));
    QVERIFY(Hijo<QRadioButton>(*v, "Area")->isChecked());
    QVERIFY(!Activo(*v, "EnviarEtiquetas"));
    // Indexed by family row. A nullptr row (2 to 4) uses the label panel, and every other row uses
    // the plain panel with its own button text. The loop ends on row 7, Dini.
    const char* const botones[] = {"PC-->M3", "PC--->Estación", nullptr,      nullptr,
                                   nullptr,   "PC-->Estación",  "PC-->Nikon", "PC-->Dini"};
    for (int i = 0; i < 8; ++i) {
      familias->setCurrentRow(i);
      if (botones[i] == nullptr) {
        QVERIFY(Hijo<QWidget>(*v, "PanelEtiquetas")->isVisibleTo(v.get()));
      } else {
        QVERIFY(Hijo<QWidget>(*v, "PanelPlano")->isVisibleTo(v.get()));
        QCOMPARE(Hijo(*v, "EnviarPlano")->text(), QString::fromUtf8(botones[i]));
      }
    }
    QCOMPARE(e.config.TipoInstrumento, std::string("Dini"));
    QVERIFY(!Activo(*v, "CancelarEnvio"));
  }

  void EnvioEtiquetasAnunciaYEnvia() {
    Entorno e;
    e.config.TipoInstrumento = "GDM";
    auto v = e.Abre<VentanaEnvio>();
    // The file mixes a CRLF line, a bare LF line and a final line with no line end, so the upload
    // must rewrite names and line ends.
    velorin::prueba::EscribeBytes(e.obra.Fichero("job12.are"), "15=VIEJO\r\n5=1\n15=X");
    e.dialogos.ficheros = {e.Obra("job12.are")};
    Pulsa(*v, "AbrirEtiquetas");
    QCOMPARE(e.dialogos.dialogosFichero.at(0).titulo, QStringLiteral("Abrir Archivo"));
    QCOMPARE(e.dialogos.dialogosFichero.at(0).filtro, QStringLiteral("Todos los archivos (*.*)|*.*"));
    QCOMPARE(Rotulo(*v, "FicheroEtiquetas"), QDir::toNativeSeparators(e.Obra("job12.are")));
    QVERIFY(Activo(*v, "EnviarEtiquetas"));
    Captura(*v, "envio");

    QString propuesto;
    // Handles the name dialog: it notes the proposed name, types CALLE1 and accepts.
    e.dialogos.ventanas.push_back([&](QDialog& d) {
      QLineEdit* nombre = Hijo<QLineEdit>(d, "Nombre");
      propuesto = nombre->text();
      nombre->setText(QStringLiteral("CALLE1"));
      Pulsa(d, "Aceptar");
      return d.result();
    });
    // The '*' answer to the Area announcement lets the body go out. A '?' answer, as in the next
    // test, stops after the announcement.
    e.puerto->respuestas["LI=CALLE1"] = "*";
    Pulsa(*v, "EnviarEtiquetas");
    QVERIFY(!Activo(*v, "EnviarEtiquetas"));
    QVERIFY(Espera(*v));
    QCOMPARE(propuesto, QStringLiteral("JOB12"));
    QCOMPARE(e.dialogos.ventanasMostradas, QStringList({"EnvioNmb"}));
    // Trace: "15=VIEJO\r\n" becomes "15=CALLE1\r\n", "5=1\n" becomes "5=1\r\n", and "15=X" becomes
    // "15=CALLE1\r\n". A final '>' ends the body. The proposed name JOB12 is the file name without
    // extension, in upper case.
    QCOMPARE(e.puerto->escrito, std::string("LI=CALLE1\r15=CALLE1\r\n5=1\r\n15=CALLE1\r\n>"));
    QCOMPARE(e.dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(e.dialogos.mensajes[0].texto, QStringLiteral("Envío Realizado"));
    QCOMPARE(Rotulo(*v, "SucesoEtiquetas"), QStringLiteral("Envío Realizado"));
    QVERIFY(Activo(*v, "EnviarEtiquetas"));
  }

  void EnvioEtiquetasEstacionNoPreparada() {
    Entorno e;
    auto v = e.Abre<VentanaEnvio>();
    velorin::prueba::EscribeBytes(e.obra.Fichero("A.ARE"), "5=1\r\n");
    e.dialogos.ficheros = {e.Obra("A.ARE")};
    Pulsa(*v, "AbrirEtiquetas");
    // With Job checked, the announcement uses LM= instead of LI=. The name dialog is accepted
    // unchanged, so it sends the proposed name "A".
    Hijo<QRadioButton>(*v, "Job")->setChecked(true);
    e.dialogos.Responde(QStringLiteral("EnvioNmb"), QDialog::Accepted);
    e.puerto->respuestas["LM=A"] = "?";
    Pulsa(*v, "EnviarEtiquetas");
    QVERIFY(Espera(*v));
    // After '?' only the announcement is sent. The outcome appears in the label, with no message
    // box.
    QCOMPARE(e.puerto->escrito, std::string("LM=A\r"));
    QVERIFY(e.dialogos.mensajes.empty());
    QCOMPARE(Rotulo(*v, "SucesoEtiquetas"), QStringLiteral("Estación no preparada"));
  }

  void EnvioNmbPideUnNombre() {
    DialogosGuionados dialogos;
    DialogoEnvioNmb d(QString(), dialogos);
    QCOMPARE(d.windowTitle(), kAtencion);
    // The name dialog has no close button, so Aceptar or its other controls are the only way out.
    QVERIFY(!(d.windowFlags() & Qt::WindowCloseButtonHint));
    Hijo<QLineEdit>(d, "Nombre")->setText(QStringLiteral("  "));
    Pulsa(d, "Aceptar");
    QCOMPARE(dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(dialogos.mensajes[0].texto, QStringLiteral("Se debe especificar un nombre de archivo"));
    QCOMPARE(d.result(), int(QDialog::Rejected));
    Hijo<QLineEdit>(d, "Nombre")->setText(QStringLiteral(" P1"));
    Pulsa(d, "Aceptar");
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // The name only has to be non-blank. Surrounding spaces are kept.
    QCOMPARE(d.Nombre(), QStringLiteral(" P1"));  // as typed
  }

  void EnvioPlanoAnadeEnd() {
    Entorno e;
    e.config.TipoInstrumento = "Elta";
    auto v = e.Abre<VentanaEnvio>();
    velorin::prueba::EscribeBytes(e.obra.Fichero("p.txt"), "1 2 3\r\n");
    e.dialogos.ficheros = {e.Obra("p.txt")};
    Pulsa(*v, "AbrirPlano");
    Pulsa(*v, "EnviarPlano");
    QVERIFY(Activo(*v, "CancelarEnvio"));
    QVERIFY(!Activo(*v, "AbrirPlano"));
    QVERIFY(Espera(*v));
    // The plain upload appends an "END\r\n" line after the file contents. CancelarEnvio is enabled
    // only while the upload runs.
    QCOMPARE(e.puerto->escrito, std::string("1 2 3\r\nEND\r\n"));
    QCOMPARE(e.dialogos.mensajes.at(0).texto, QStringLiteral("Envío Realizado"));
    QVERIFY(!Activo(*v, "CancelarEnvio"));
  }

  // The windows over the system's serial port, against the built-in
  // emulator on a pseudo-terminal: list, download, then upload an Area file.
  void VentanasContraElEmulador() {
#ifndef Q_OS_UNIX
    QSKIP("este sistema no tiene pseudoterminales");
#else
    Entorno e;
    // The emulator serves the files in this folder, so the Job written here is what the window
    // lists and downloads.
    velorin::prueba::CarpetaTemporal instrumento;
    const std::string obra = "50=OBRA\r\n2=E1\r\n3=1.500\r\n";
    velorin::prueba::EscribeBytes(instrumento.Fichero("OBRA.job"), obra);
    serie::Pseudoterminal linea;
    comm::AjustesSimulado ajustes;
    ajustes.carpeta = instrumento.Ruta();
    // The lambda throws the emulator's log text away.
    serie::Emulador emulador(
        ajustes, linea, [](const std::string&) {}, false);
    emulador.Empieza(comm::AjustesLinea{});
    // Both windows below are built without a scripted port and reach the emulator through the
    // pseudo-terminal's slave path.
    e.config.Dispositivo = linea.RutaEsclavo();
    {
      VentanaVolcar v(e.config, e.carpetas, e.dialogos);
      Pulsa(v, "Listar");
      QVERIFY(Espera(v));
      QCOMPARE(Entradas(Hijo<QListWidget>(v, "Ficheros")), QStringList({"OBRA"}));
      QCOMPARE(Rotulo(v, "Memoria"), QStringLiteral("Memoria: 123456 bytes libres"));
      Hijo<QListWidget>(v, "Ficheros")->item(0)->setSelected(true);
      e.dialogos.ficheros = {e.Obra("OBRA.obs")};
      Pulsa(v, "Guardar");
      QVERIFY(Espera(v));
      QCOMPARE(velorin::prueba::LeeBytes(e.obra.Fichero("OBRA.obs")), obra);
    }
    {
      // Uploaded with the proposed name, which for zona.are is ZONA. The emulator must then hold
      // ZONA.are with its name line rewritten.
      velorin::prueba::EscribeBytes(e.obra.Fichero("zona.are"), "15=X\r\n5=1\r\n");
      VentanaEnvio v(e.config, e.carpetas, e.dialogos);
      e.dialogos.ficheros = {e.Obra("zona.are")};
      Pulsa(v, "AbrirEtiquetas");
      e.dialogos.Responde(QStringLiteral("EnvioNmb"), QDialog::Accepted);
      Pulsa(v, "EnviarEtiquetas");
      QVERIFY(Espera(v));
      QCOMPARE(Rotulo(v, "SucesoEtiquetas"), QStringLiteral("Envío Realizado"));
      // The emulator writes the file after the window reports success, so QTRY retries until it
      // appears.
      QTRY_VERIFY(fs::exists(instrumento.Fichero("ZONA.are")));
      QTRY_COMPARE(velorin::prueba::LeeBytes(instrumento.Fichero("ZONA.are")), std::string("15=ZONA\r\n5=1\r\n"));
    }
    QVERIFY(e.dialogos.inesperados.isEmpty());
#endif
  }

  // ------------------------------------------------------------ main window

  void EstacionAPcPreguntaTrasElVolcado_data() {
    // One row for each answer to the question asked after a download.
    QTest::addColumn<bool>("si");
    QTest::newRow("No") << false;
    QTest::newRow("Sí") << true;
  }
  void EstacionAPcPreguntaTrasElVolcado() {
    QFETCH(bool, si);
    Entorno e;
    VentanaPrincipal principal(e.carpetas, e.config, e.dialogos);
    // Each window the main window opens gets a new scripted port from this factory, already loaded
    // with the directory answers.
    RegistraOrdenesComunicacion(principal, [] {
      auto p = std::make_unique<PuertoGuionado>();
      InstrumentoConFicheros(*p);
      return p;
    });
    const QString destino = e.Obra("OBRA1.obs");
    // Handles the Volcar window: list, select the first Job, save it to destino, then close with
    // Aceptar.
    e.dialogos.ventanas.push_back([&](QDialog& d) {
      auto& v = static_cast<VentanaVolcar&>(d);
      Pulsa(v, "Listar");
      Espera(v);
      Hijo<QListWidget>(v, "Ficheros")->item(0)->setSelected(true);
      e.dialogos.ficheros = {destino};
      Pulsa(v, "Guardar");
      Espera(v);
      Pulsa(v, "Aceptar");
      return v.result();
    });
    // A single Sí/No answer is queued. Its use afterwards shows the question was asked. ConfigProc
    // is rejected in case it opens.
    e.dialogos.preguntas = {si ? RespuestaSiNo::kSi : RespuestaSiNo::kNo};
    e.dialogos.Responde(QStringLiteral("ConfigProc"), QDialog::Rejected);
    principal.PulsaClave(QStringLiteral("Volcar"));
    QCOMPARE(e.dialogos.preguntas.size(), std::size_t{0});
    // After Sí the saved file becomes the current job, the status shows its path and ConfigProc
    // opens. After No the main window stays without a file. The file is saved in both cases.
    if (si) {
      QCOMPARE(e.dialogos.ventanasMostradas, QStringList({"Volcar", "ConfigProc"}));
      QCOMPARE(DesdeUtf8(principal.TrabajoActual().nomfitxer), QDir::toNativeSeparators(destino));
      QCOMPARE(principal.TextoEstado(), QDir::toNativeSeparators(destino));
      QVERIFY(principal.EstadoActual() == VentanaPrincipal::Estado::kObservacionesCargadas);
    } else {
      QCOMPARE(e.dialogos.ventanasMostradas, QStringList({"Volcar"}));
      QVERIFY(principal.TrabajoActual().nomfitxer.empty());
      QVERIFY(principal.EstadoActual() == VentanaPrincipal::Estado::kSinFichero);
    }
    QCOMPARE(velorin::prueba::LeeBytes(HaciaUtf8(destino)), std::string(kObra1));
  }

  void EstacionAPcSinVolcadoNoPregunta() {
    Entorno e;
    VentanaPrincipal principal(e.carpetas, e.config, e.dialogos);
    RegistraOrdenesComunicacion(principal, [] { return std::make_unique<PuertoGuionado>(); });
    // Volcar is accepted without a download, so no question is asked and no Sí/No answer is
    // needed.
    e.dialogos.Responde(QStringLiteral("Volcar"), QDialog::Accepted);
    e.dialogos.Responde(QStringLiteral("Envio"), QDialog::Accepted);
    principal.Ejecuta(Orden::kEstacionAPc);
    principal.PulsaClave(QStringLiteral("Envio"));
    QCOMPARE(e.dialogos.ventanasMostradas, QStringList({"Volcar", "Envio"}));
    QVERIFY(e.dialogos.inesperados.isEmpty());
  }

  void TrimbleAcu() {
    Entorno e;
    const std::string ini = e.datos.Fichero("VARDA.ini");
    VentanaPrincipal principal(e.carpetas, e.config, e.dialogos);
    // With no DataXfer program present, the command writes the default directory into VARDA.ini,
    // shows the install error and launches nothing.
    principal.Ejecuta(Orden::kPcTrimbleAcu);
    QCOMPARE(LeeIni("DataTransfer", "Directorio", ini, ""), std::string(kRutaDataXferDefecto));
    QCOMPARE(e.dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(e.dialogos.mensajes[0].texto, QStringLiteral("Debe instalarse el software:\r\n TRIMBLE DATATRANSFER"));
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kError);
    QVERIFY(e.dialogos.programas.empty());

    const std::string programa = e.datos.Fichero("DataXfer.exe");
    velorin::prueba::EscribeBytes(programa, "x");
    // The ini now holds the path of the program file that exists, and the next run must launch
    // that path with no arguments.
    EscribeIni(programa, "DataTransfer", "Directorio", ini);
    principal.Ejecuta(Orden::kPcTrimbleAcu);
    QCOMPARE(e.dialogos.programas.size(), std::size_t{1});
    QCOMPARE(e.dialogos.programas[0].first, DesdeUtf8(programa));
    QVERIFY(e.dialogos.programas[0].second.isEmpty());
  }
};

}  // namespace velorin::gui

// QTEST_MAIN creates the application and runs every private slot. The .moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(velorin::gui::PruebaVentanasComm)
#include "ventanas_comm_test.moc"
