// The prism measurement windows offscreen: DefPunt's list and messages,
// ModiPunt, and Medicion's run, stop and refusals with a scripted port.

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <memory>

#include "carpeta_temporal.h"
#include "comm/puerto_guionado.h"
#include "controles_prueba.h"
#include "dialogos_guionados.h"
#include "gui/comm/ventanas_prismas.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {

using prueba::DialogosGuionados;
using prueba::Hijo;
using prueba::PuertoGuionado;
using prueba::Pulsa;

// Each private slot builds its own Entorno, so scripted answers, files and recorded messages never
// carry over between tests.
class PruebaVentanasPrismas : public QObject {
  Q_OBJECT

 private:
  // Fixture for one test: two temporary folders, the scripted dialog service, the configuration
  // and a factory for scripted ports.
  struct Entorno {
    velorin::prueba::CarpetaTemporal datos;
    velorin::prueba::CarpetaTemporal personal;
    DialogosGuionados dialogos;
    Configuracion config;
    // Members are built in declaration order, so datos and personal already exist when their paths
    // are read here; the data folder is passed both first and third.
    CarpetasPrograma carpetas{datos.Ruta(), personal.Ruta(), datos.Ruta()};
    std::vector<PuertoGuionado*> puertos;  // owned by the windows
    // Applied to every port the factory makes before it is handed out; left empty, ports get no
    // scripted answers, which MedicionDetenidaYSinComunicacion relies on.
    std::function<void(PuertoGuionado&)> guion;

    // The factory captures this, so the Entorno must outlive the window using it; declaring e
    // before the window gives that, since locals are destroyed in reverse order.
    FabricaPuerto Fabrica() {
      return [this]() -> std::unique_ptr<comm::Puerto> {
        auto p = std::make_unique<PuertoGuionado>();
        if (guion) {
          guion(*p);
        }
        puertos.push_back(p.get());
        return p;
      };
    }
  };

  // Sets the text directly without key events; Hijo stops the whole run with qFatal if no
  // QLineEdit has that objectName.
  static void Teclea(QWidget& w, const char* nombre, const QString& texto) {
    Hijo<QLineEdit>(w, nombre)->setText(texto);
  }
  static QString Texto(QWidget& w, const char* nombre) { return Hijo<QLabel>(w, nombre)->text(); }
  static QString Caja(QWidget& w, const char* nombre) { return Hijo<QLineEdit>(w, nombre)->text(); }

  // Scripts replies for every request a measurement sends; each ends with '>', and the reading
  // replies carry a value after '=' that later checks compare with what the windows show.
  static void Instrumento(PuertoGuionado& p) {
    p.respuestas["PG,3=0"] = ">";
    p.respuestas["WG,27= 10"] = ">";
    p.respuestas["WG,26= 100"] = ">";
    p.respuestas["WS=PH01V01"] = ">";
    p.respuestas["TG"] = ">";
    p.respuestas["RG,7"] = "7=10.0001\r\n>";
    p.respuestas["RG,8"] = "8=100.0002\r\n>";
    p.respuestas["RG,9"] = "9=25.5\r\n>";
    p.respuestas["RG,38"] = "38=1000.012\r\n>";
    p.respuestas["RG,37"] = "37=2000.003\r\n>";
    p.respuestas["RG,39"] = "39=100\r\n>";
    p.respuestas["RG,5"] = "5=1\r\n>";
  }

 private slots:
  // Covers refusing an empty number, adding two points, a duplicate, editing through ModiPunt and
  // deleting down to an empty list.
  void DefPuntAnadirBorrarYMensajes() {
    Entorno e;
    ListaPrismas lista = ListaPrismas::Vacia(e.datos.Fichero("puntos.pnt"));
    DialogoDefPunt d(e.config, e.carpetas, e.dialogos, lista, std::make_unique<PuertoGuionado>());
    QCOMPARE(d.windowTitle(), QStringLiteral("Definir Puntos"));
    QVERIFY(!Hijo<QPushButton>(d, "Modificar")->isEnabled());
    QVERIFY(!Hijo<QPushButton>(d, "Borrar")->isEnabled());
    QCOMPARE(Caja(d, "AHz"), QStringLiteral("0.000"));
    QCOMPARE(Caja(d, "Punto"), QString());

    Pulsa(d, "AnadirLista");
    QCOMPARE(e.dialogos.mensajes.back().texto, QStringLiteral("No hay número de Punto"));
    QCOMPARE(e.dialogos.mensajes.back().icono, IconoMensaje::kError);
    Teclea(d, "Punto", QStringLiteral("12"));
    Teclea(d, "AHz", QStringLiteral("50,25"));
    Teclea(d, "X", QStringLiteral("1000.12345"));
    Pulsa(d, "AnadirLista");
    QCOMPARE(lista.NumPrismas(), 1);
    auto* puntos = Hijo<QListWidget>(d, "Lista");
    QCOMPARE(puntos->count(), 1);
    QCOMPARE(puntos->currentItem()->text(), QStringLiteral("12"));
    QCOMPARE(Texto(d, "VerAHz"), QStringLiteral("50.250"));
    // The comma in 50,25 is accepted as a decimal point, and 1000.12345 is displayed with three
    // decimals as 1000.123.
    QCOMPARE(Texto(d, "VerX"), QStringLiteral("1000.123"));
    QCOMPARE(Caja(d, "AHz"), QStringLiteral("0.000"));
    QCOMPARE(Caja(d, "Punto"), QStringLiteral("12"));  // the number stays
    QVERIFY(Hijo<QPushButton>(d, "Borrar")->isEnabled());
    // Punto still holds 12, so this press hits the duplicate check.
    Pulsa(d, "AnadirLista");
    QCOMPARE(e.dialogos.mensajes.back().texto, QStringLiteral("Ya existe este número de punto"));
    Teclea(d, "Punto", QStringLiteral("7"));
    Pulsa(d, "AnadirLista");
    QCOMPARE(puntos->count(), 2);

    // ModiPunt on point 7 writes its own record.
    e.dialogos.ventanas.push_back([](QDialog& m) {
      Hijo<QLineEdit>(m, "Dg")->setText(QStringLiteral("33.3"));
      Pulsa(m, "Aceptar");
      return m.result();
    });
    // Point 7, the last added, is current, so ModiPunt opens on it; the script sets Dg and presses
    // Aceptar.
    Pulsa(d, "Modificar");
    // Lee(2) is the second record added, as its Numero of 7 confirms.
    QCOMPARE(lista.Lee(2).Dg, Fijo4(33.3));
    QCOMPARE(lista.Lee(2).Numero, std::int16_t{7});
    QCOMPARE(Texto(d, "VerDg"), QStringLiteral("33.300"));

    // Deleting the last point selects the first; deleting the only one
    // blanks the display and disables the buttons.
    Pulsa(d, "Borrar");
    // Point 7 is deleted and row 0, point 12, becomes current with its 50.250 shown again.
    QCOMPARE(puntos->currentRow(), 0);
    QCOMPARE(Texto(d, "VerAHz"), QStringLiteral("50.250"));
    Pulsa(d, "Borrar");
    QCOMPARE(lista.NumPrismas(), 0);
    QCOMPARE(Texto(d, "VerAHz"), QString());
    QVERIFY(!Hijo<QPushButton>(d, "Modificar")->isEnabled());
    QVERIFY(e.dialogos.inesperados.isEmpty());
  }

  // Saves a two-point list to an ASCII file, imports a replacement, then shows that a bad import
  // leaves the list as it was.
  void DefPuntGuardaEImportaLaLista() {
    Entorno e;
    ListaPrismas lista = ListaPrismas::Vacia(e.datos.Fichero("puntos.pnt"));
    // Anade takes the point number and six values as text; the fourth, 123.456, is the one VerDg
    // shows below.
    lista.Anade({"12", "50.25", "99.5", "123.456", "1000.5", "2000", "100"});
    lista.Anade({"1234", "1", "2", "3", "4", "5", "6"});
    DialogoDefPunt d(e.config, e.carpetas, e.dialogos, lista, std::make_unique<PuertoGuionado>());
    QCOMPARE(Hijo<QListWidget>(d, "Lista")->count(), 2);
    QCOMPARE(Texto(d, "VerDg"), QStringLiteral("123.456"));  // the first point shown on opening
    prueba::Captura(d, "defpunt");
    const QString ruta = QString::fromStdString(e.personal.Fichero("lista.asc"));
    // Queued before the press, since the save dialog takes the next scripted path.
    e.dialogos.ficheros.push_back(ruta);
    Pulsa(d, "GuardarPuntos");
    const std::string guardado = velorin::prueba::LeeBytes(e.personal.Fichero("lista.asc"));
    QCOMPARE(guardado, TextoListaPrismas(lista.Puntos()));

    // Importing replaces the list; the last point is selected and shown.
    velorin::prueba::EscribeBytes(e.personal.Fichero("otra.asc"),
                                  "7, 1, 2, 3, 4, 5, 6\r\n\r\n8, 9.5, 0, 0, 0, 0, 0\r\n");
    e.dialogos.ficheros.push_back(QString::fromStdString(e.personal.Fichero("otra.asc")));
    Pulsa(d, "ImportarPuntos");
    // The blank line between the two records is skipped, so two points result.
    QCOMPARE(lista.NumPrismas(), 2);
    QCOMPARE(Hijo<QListWidget>(d, "Lista")->currentItem()->text(), QStringLiteral("8"));
    QCOMPARE(Texto(d, "VerDg"), QStringLiteral("9.500"));

    // A line that cannot be stored changes nothing and says where it is.
    velorin::prueba::EscribeBytes(e.personal.Fichero("mala.asc"), "1, 0, 0, 0, 0, 0, 0\r\n40000, 0, 0, 0, 0, 0, 0\r\n");
    e.dialogos.ficheros.push_back(QString::fromStdString(e.personal.Fichero("mala.asc")));
    Pulsa(d, "ImportarPuntos");
    QCOMPARE(e.dialogos.mensajes.back().texto,
             QString::fromStdString("Error en " + e.personal.Fichero("mala.asc") + ", línea 2: Datos Incorrectos"));
    QCOMPARE(lista.NumPrismas(), 2);
    QCOMPARE(Hijo<QListWidget>(d, "Lista")->count(), 2);
    QCOMPARE(e.dialogos.dialogosFichero.front().titulo, QStringLiteral("Guardar Puntos"));
    QCOMPARE(e.dialogos.dialogosFichero.back().titulo, QStringLiteral("Importar Archivo"));
    QCOMPARE(e.dialogos.dialogosFichero.back().filtro,
             QStringLiteral("Archivos Ascii (*.asc)|*.asc|Todos los Archivos (*.*)|*.*"));
  }

  // MedirPrisma reads the instrument in the background and copies replies into the boxes
  // unchanged.
  void MedirPrismaLlenaLasCajasTalCualLlegan() {
    Entorno e;
    ListaPrismas lista = ListaPrismas::Vacia(e.datos.Fichero("puntos.pnt"));
    auto puerto = std::make_unique<PuertoGuionado>();
    Instrumento(*puerto);
    // Overrides one reply with a leading blank and a trailing zero to show the text is not
    // reformatted.
    puerto->respuestas["RG,9"] = "9= 25.50\r\n>";
    DialogoDefPunt d(e.config, e.carpetas, e.dialogos, lista, std::move(puerto));
    Pulsa(d, "MedirPrisma");
    QVERIFY(!Hijo<QPushButton>(d, "AnadirLista")->isEnabled());  // busy while it measures
    // Runs the event loop until Ocupada turns false, failing after 15 s.
    QVERIFY(QTest::qWaitFor([&d] { return !d.Ocupada(); }, 15000));
    // 10.0001 comes from the RG,7 reply and 100 from the RG,39 reply, each taken after its '='.
    QCOMPARE(Caja(d, "AHz"), QStringLiteral("10.0001"));
    QCOMPARE(Caja(d, "Dg"), QStringLiteral(" 25.50"));
    QCOMPARE(Caja(d, "Z"), QStringLiteral("100"));
    QVERIFY(Hijo<QPushButton>(d, "AnadirLista")->isEnabled());
    QCOMPARE(lista.NumPrismas(), 0);  // nothing stored until "Añadir a Lista"
    QVERIFY(e.dialogos.mensajes.empty());
  }

  // Every port the window creates gets the Instrumento script; the run first refuses an empty
  // list, then measures one point typed through DefPunt.
  void MedicionSinPuntosYUnaPasada() {
    Entorno e;
    e.guion = Instrumento;
    VentanaMedicion m(e.config, e.carpetas, e.dialogos, e.Fabrica());
    QCOMPARE(m.windowTitle(), QStringLiteral("Prisma GDM600"));
    QVERIFY(!Hijo<QPushButton>(m, "DetenerMedicion")->isEnabled());
    Pulsa(m, "IniciarMedicion");
    QCOMPARE(e.dialogos.mensajes.back().texto, QStringLiteral("No hay Puntos Definidos"));

    // "Fichero  Puntos": one point typed in DefPunt.
    e.dialogos.ventanas.push_back([](QDialog& d) {
      Hijo<QLineEdit>(d, "Punto")->setText(QStringLiteral("1"));
      Hijo<QLineEdit>(d, "AHz")->setText(QStringLiteral("10"));
      Hijo<QLineEdit>(d, "AV")->setText(QStringLiteral("100"));
      Hijo<QLineEdit>(d, "X")->setText(QStringLiteral("1000"));
      Hijo<QLineEdit>(d, "Y")->setText(QStringLiteral("2000"));
      Hijo<QLineEdit>(d, "Z")->setText(QStringLiteral("100"));
      Pulsa(d, "AnadirLista");
      return static_cast<int>(QDialog::Accepted);
    });
    // The window opens DefPunt through the dialog service, which runs the queued script on it; the
    // script returns Accepted whatever DefPunt does.
    Pulsa(m, "FicheroPuntos");
    QCOMPARE(Texto(m, "NumPuntos"), QStringLiteral("1"));

    Pulsa(m, "IniciarMedicion");
    // While running, Iniciar is disabled and Detener enabled; both flip back when the pass ends.
    QVERIFY(Hijo<QPushButton>(m, "DetenerMedicion")->isEnabled());
    QVERIFY(!Hijo<QPushButton>(m, "IniciarMedicion")->isEnabled());
    QVERIFY(QTest::qWaitFor([&m] { return !m.Ocupada(); }, 20000));
    QCOMPARE(e.dialogos.mensajes.back().texto, QStringLiteral("Mediciones Realizadas"));
    QCOMPARE(e.dialogos.mensajes.back().icono, IconoMensaje::kInformacion);
    QCOMPARE(Texto(m, "PuntoN"), QStringLiteral("1"));
    QCOMPARE(Texto(m, "Hz"), QStringLiteral("10.0001"));
    QCOMPARE(Texto(m, "TeoricoX"), QStringLiteral("1000.000"));
    // DX is the RG,38 reply less the typed X, 1000.012 - 1000 = 0.012; DY likewise 2000.003 - 2000
    // = 0.003.
    QCOMPARE(Texto(m, "DX"), QStringLiteral("0.012"));
    QCOMPARE(Texto(m, "DY"), QStringLiteral("0.003"));
    // In this run 0.012 is painted red and 0.003 is not.
    QCOMPARE(Hijo<QLabel>(m, "DX")->palette().color(QPalette::WindowText), QColor(Qt::red));
    QVERIFY(Hijo<QLabel>(m, "DY")->palette().color(QPalette::WindowText) != QColor(Qt::red));
    QCOMPARE(Texto(m, "Orden"), QStringLiteral("RG,5"));
    prueba::Captura(m, "medicion");
    QVERIFY(!Texto(m, "HoraFin").isEmpty());
    QVERIFY(Hijo<QPushButton>(m, "IniciarMedicion")->isEnabled());
    QVERIFY(e.dialogos.inesperados.isEmpty());
  }

  // No guion is set, so the port never answers; Detener pressed straight after Iniciar cancels the
  // wait.
  void MedicionDetenidaYSinComunicacion() {
    Entorno e;
    VentanaMedicion m(e.config, e.carpetas, e.dialogos, e.Fabrica());
    e.dialogos.ventanas.push_back([](QDialog& d) {
      Hijo<QLineEdit>(d, "Punto")->setText(QStringLiteral("1"));
      Pulsa(d, "AnadirLista");
      return static_cast<int>(QDialog::Accepted);
    });
    Pulsa(m, "FicheroPuntos");
    // A silent instrument; stopped while the mode's answer is awaited.
    Pulsa(m, "IniciarMedicion");
    Pulsa(m, "DetenerMedicion");
    // Cancelling must end the run within 5 s even though the port never replies.
    QVERIFY(QTest::qWaitFor([&m] { return !m.Ocupada(); }, 5000));
    QCOMPARE(e.dialogos.mensajes.back().texto, QStringLiteral("Proceso Cancelado"));
    // HoraFin stays blank because the pass never completed.
    QVERIFY(Texto(m, "HoraFin").isEmpty());
  }
};

}  // namespace velorin::gui

QTEST_MAIN(velorin::gui::PruebaVentanasPrismas)
#include "ventanas_prismas_test.moc"
