/*
 * Tests the processing dialogs and the main window's open-and-process path. Dialogo builds the
 * configuration dialog on its own from a Configuracion whose instrument type picks the starting
 * family. Its enabling rules, validation and Opciones can then be checked widget by widget.
 * Programa builds the whole window over temporary folders, and Abre writes a field file and queues
 * a configuration answer that chooses coordinates. Each run queues its file names, named answers
 * and callbacks before Ejecuta, then checks the dialogs shown, the messages, the state and the
 * .res, .bss and .lin files. Other tests build single dialogs directly.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <filesystem>

#include "carpeta_temporal.h"
#include "core/processing/familias.h"
#include "core/processing/lineas_m5.h"
#include "core/processing/reconocimiento.h"
#include "core/processing/resultados.h"
#include "crlf.h"
#include "dialogos_guionados.h"
#include "gui/processing/dialogos_proceso.h"
#include "gui/shell/texto_qt.h"
#include "gui/shell/ventana_principal.h"

namespace velorin::gui {

using prueba::DialogosGuionados;
namespace fs = std::filesystem;

namespace {

// Finds a descendant by object name; on a miss qFatal aborts the whole run instead of returning
// null, so callers use the pointer without checking it.
template <typename T>
T* Hijo(QWidget& w, const char* nombre) {
  T* h = w.findChild<T*>(QLatin1String(nombre));
  if (h == nullptr) {
    qFatal("no existe %s", nombre);
  }
  return h;
}

// click() emits the button's signals before it returns, so the dialog's handler has run and its
// result is set when Pulsa returns.
void Pulsa(QWidget& w, const char* nombre) { Hijo<QPushButton>(w, nombre)->click(); }

// A labelled field file with a header, a station and three points. Point 2 is the incomplete one,
// and the runs below ignore it or stop at it.
const char* const kCoordenadas =
    "50=OBRA\r\n2=E1\r\n38=1000\r\n37=2000\r\n39=100\r\n"
    "5=1\r\n4=ARBOL\r\n38=1010.5\r\n37=2010.25\r\n39=99.5\r\n"
    "5=2\r\n38=1020\r\n39=98\r\n"  // no Y
    "5=3\r\n38=1\r\n37=2\r\n39=3\r\n";

}  // namespace

class PruebaProceso : public QObject {
  Q_OBJECT

 private:
  // config is declared before d, so the type is set before the dialog reads it. The tests below
  // show the dialog rewriting config.TipoInstrumento, both on construction and on Aceptar.
  struct Dialogo {
    Configuracion config;
    DialogosGuionados dialogos;
    std::unique_ptr<DialogoConfigProc> d;
    explicit Dialogo(const char* tipo = "GDM") {
      config.TipoInstrumento = tipo;
      d = std::make_unique<DialogoConfigProc>(config, dialogos);
    }
    // Searches for any QWidget, so it also covers group boxes, radio buttons and line edits.
    bool Activo(const char* nombre) { return d->findChild<QWidget*>(QLatin1String(nombre))->isEnabled(); }
    // Changing the family index is enough to reapply the enabling rules checked below.
    void Familia(int i) { Hijo<QComboBox>(*d, "Familia")->setCurrentIndex(i); }
  };

  // The main window on a field file, answering the settings with coordinates.
  struct Programa {
    velorin::prueba::CarpetaTemporal datos;
    velorin::prueba::CarpetaTemporal obra;
    DialogosGuionados dialogos;
    std::unique_ptr<VentanaPrincipal> ventana;
    QStringList estados;
    Programa() {
      ventana = std::make_unique<VentanaPrincipal>(CarpetasPrograma{datos.Ruta(), obra.Ruta(), datos.Ruta()},
                                                   Configuracion(), dialogos);
    }
    // Writes OBRA.obs, queues its path for the open dialog, and then queues a ConfigProc callback
    // that picks Coordenadas and accepts.
    void Abre(const char* contenido) {
      velorin::prueba::EscribeBytes(obra.Fichero("OBRA.obs"), contenido);
      dialogos.ficheros.push_back(QString::fromStdString(obra.Fichero("OBRA.obs")));
      dialogos.ventanas.push_back([](QDialog& d) {
        Hijo<QRadioButton>(d, "Coordenadas")->setChecked(true);
        Pulsa(d, "Aceptar");
        return d.result();
      });
    }
    // The coordinate file opened and processed, its incomplete point ignored.
    void ProcesaCoordenadas() {
      Abre(kCoordenadas);
      // FrmOmitirPnt is answered with the dialog's own kIgnorar code rather than a QDialog code.
      dialogos.Responde(QStringLiteral("FrmOmitirPnt"), DialogoPuntoIncompleto::kIgnorar);
      dialogos.Responde(QStringLiteral("ResumProc"), QDialog::Accepted);
      dialogos.Responde(QStringLiteral("Listados"), QDialog::Accepted);
      ventana->Ejecuta(Orden::kAbrirFicheroPuntos);
    }
  };

 private slots:
  void ConfigProcAlAbrir() {
    Dialogo c;
    QCOMPARE(c.d->windowTitle(), QStringLiteral("Configuración"));
    auto* familia = Hijo<QComboBox>(*c.d, "Familia");
    // Seven families; a default Configuracion starts on index 4 with angles, numeric coding,
    // absolute orientation, all points and scaling off.
    QCOMPARE(familia->count(), 7);
    QCOMPARE(familia->itemText(0), QStringLiteral("Estaciones Trimble M3"));
    QCOMPARE(familia->itemText(6), QStringLiteral("Estaciones Nikon"));
    QCOMPARE(familia->currentIndex(), 4);
    QVERIFY(Hijo<QRadioButton>(*c.d, "Angulos")->isChecked());
    QVERIFY(Hijo<QRadioButton>(*c.d, "Numerica")->isChecked());
    QVERIFY(Hijo<QRadioButton>(*c.d, "Absoluta")->isChecked());
    QVERIFY(Hijo<QRadioButton>(*c.d, "Todas")->isChecked());
    QVERIFY(!Hijo<QGroupBox>(*c.d, "MarcoEscala")->isChecked());
    QCOMPARE(Hijo<QGroupBox>(*c.d, "MarcoEscala")->title(), QStringLiteral("      Factor de Escala :"));
    QCOMPARE(Hijo<QLineEdit>(*c.d, "K")->text(), QStringLiteral("1.000000"));
    // The station text stays disabled while coding is numeric, and K stays disabled while the
    // scale frame is unchecked.
    QVERIFY(!c.Activo("Texto"));
    QVERIFY(!c.Activo("K"));
    QVERIFY(!Hijo<QLabel>(*c.d, "Imagen")->pixmap().isNull());
  }

  // GDM54 and Dini both select index 3 and rewrite the type to "Trimble 5600". An unknown type
  // such as "Leica" falls back to index 4 but keeps its own string.
  void ConfigProcFamiliaDeLaConfiguracion_data() {
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("indice");
    QTest::addColumn<QString>("queda");
    QTest::newRow("GDM") << "GDM" << 4 << "GDM";
    QTest::newRow("Nikon") << "NIKON" << 6 << "NIKON";
    QTest::newRow("M3") << "Trimble M3" << 0 << "Trimble M3";
    QTest::newRow("GDM54") << "GDM54" << 3 << "Trimble 5600";
    QTest::newRow("Dini") << "Dini" << 3 << "Trimble 5600";
    QTest::newRow("desconocido") << "Leica" << 4 << "Leica";
  }
  void ConfigProcFamiliaDeLaConfiguracion() {
    QFETCH(QString, tipo);
    QFETCH(int, indice);
    QFETCH(QString, queda);
    Dialogo c(qPrintable(tipo));
    QCOMPARE(Hijo<QComboBox>(*c.d, "Familia")->currentIndex(), indice);
    QCOMPARE(DesdeUtf8(c.config.TipoInstrumento), queda);
  }

  void ConfigProcReglasDeActivacion() {
    Dialogo c;
    // These four families disable the coding, orientation and scale frames but keep the data frame
    // enabled.
    for (int familia : {0, 1, 5, 6}) {
      c.Familia(familia);
      QVERIFY(!c.Activo("MarcoCodificacion"));
      QVERIFY(!c.Activo("MarcoOrientacion"));
      QVERIFY(!c.Activo("MarcoEscala"));
      QVERIFY(c.Activo("MarcoDatos"));
    }
    // Families 2 to 4 enable the three frames, while K and Todas stay off until the scale frame is
    // checked. The loop ends on family 4, where the checks below take place.
    for (int familia : {2, 3, 4}) {
      c.Familia(familia);
      QVERIFY(c.Activo("MarcoCodificacion"));
      QVERIFY(c.Activo("MarcoOrientacion"));
      QVERIFY(c.Activo("MarcoEscala"));
      QVERIFY(!c.Activo("K"));
      QVERIFY(!c.Activo("Todas"));
    }
    Hijo<QRadioButton>(*c.d, "Alfanumerica")->setChecked(true);
    QVERIFY(c.Activo("Texto"));
    Hijo<QRadioButton>(*c.d, "Numerica")->setChecked(true);
    QVERIFY(!c.Activo("Texto"));
    Hijo<QGroupBox>(*c.d, "MarcoEscala")->setChecked(true);
    QVERIFY(c.Activo("K"));
    QVERIFY(c.Activo("Todas"));
    // Choosing coordinates disables the three frames even on a family that allows them.
    Hijo<QRadioButton>(*c.d, "Coordenadas")->setChecked(true);
    QVERIFY(!c.Activo("MarcoCodificacion"));
    QVERIFY(!c.Activo("MarcoOrientacion"));
    QVERIFY(!c.Activo("MarcoEscala"));
    // Back on angles, K is enabled again because the scale frame is still checked.
    Hijo<QRadioButton>(*c.d, "Angulos")->setChecked(true);
    QVERIFY(c.Activo("K"));
  }

  // Both bounds, 0.75 and 1.25, are accepted and a comma decimal is read, while 1.2501, 0.7499 and
  // text are refused with the range message. A blank field gives a different message. The factor
  // column is only read in the accepted rows.
  void ConfigProcFactorDeEscala_data() {
    QTest::addColumn<QString>("k");
    QTest::addColumn<QString>("mensaje");
    QTest::addColumn<double>("factor");
    QTest::newRow("0.75") << "0.75"
                          << "" << 0.75;
    QTest::newRow("1.25") << "1.25"
                          << "" << 1.25;
    QTest::newRow("coma") << "1,0002"
                          << "" << 1.0002;
    QTest::newRow("1.2501") << "1.2501"
                            << "El Factor de escala debe encontrarse entre 0.75 y 1.25" << 0.0;
    QTest::newRow("0.7499") << "0.7499"
                            << "El Factor de escala debe encontrarse entre 0.75 y 1.25" << 0.0;
    QTest::newRow("texto") << "abc"
                           << "El Factor de escala debe encontrarse entre 0.75 y 1.25" << 0.0;
    QTest::newRow("vacio") << "  "
                           << "Falta Factor de Escala" << 0.0;
  }
  void ConfigProcFactorDeEscala() {
    QFETCH(QString, k);
    QFETCH(QString, mensaje);
    QFETCH(double, factor);
    Dialogo c;
    Hijo<QGroupBox>(*c.d, "MarcoEscala")->setChecked(true);
    Hijo<QLineEdit>(*c.d, "K")->setText(k);
    Pulsa(*c.d, "Aceptar");
    // An empty expected message marks a row that must be accepted.
    if (mensaje.isEmpty()) {
      QCOMPARE(c.d->result(), int(QDialog::Accepted));
      QVERIFY(c.d->Opciones().AplicarEscala);
      QCOMPARE(c.d->Opciones().FactorEscala, factor);
      QVERIFY(c.dialogos.mensajes.empty());
    } else {
      QVERIFY(c.d->result() != QDialog::Accepted);
      QCOMPARE(c.dialogos.mensajes.at(0).texto, mensaje);
      QCOMPARE(c.dialogos.mensajes.at(0).icono, IconoMensaje::kInformacion);
    }
  }

  void ConfigProcAceptar() {
    Dialogo c;
    // Family 2 turns out to write back "Trimble 3600" as the instrument type when the dialog is
    // accepted.
    c.Familia(2);
    Hijo<QRadioButton>(*c.d, "Alfanumerica")->setChecked(true);
    // Alphanumeric coding with an empty station text refuses Aceptar with this message.
    Pulsa(*c.d, "Aceptar");
    QCOMPARE(c.dialogos.mensajes.at(0).texto, QStringLiteral("No hay nombre de estación"));
    Hijo<QLineEdit>(*c.d, "Texto")->setText(QStringLiteral("EST"));
    Hijo<QRadioButton>(*c.d, "Relativa")->setChecked(true);
    Pulsa(*c.d, "Aceptar");
    QCOMPARE(c.d->result(), int(QDialog::Accepted));
    QVERIFY(!c.d->Opciones().CodifNumerica);
    QCOMPARE(c.d->Opciones().TextoEstacion, std::string("EST"));
    QVERIFY(c.d->Opciones().OrientRelativa);
    // DatosAngulares is true because the Angulos default was never changed.
    QVERIFY(c.d->Opciones().DatosAngulares);
    QVERIFY(!c.d->Opciones().AplicarEscala);
    QCOMPARE(c.config.TipoInstrumento, std::string("Trimble 3600"));
  }

  void ConfigProcPreseleccionaElFormatoReconocido() {
    // The M5 case expects family 5 only when that family has a coordinate reader; otherwise it
    // expects family 4.
    const int elta = Familias()[5].Coordenadas != nullptr ? 5 : 4;  // only a family that reads the file
    struct Caso {
      const char* tipo;
      const char* bytes;
      int familia;
      bool coordenadas;
      const char* texto;
    };
    // One M5 line: the prefix, 32 spaces, then "X" and CRLF.
    const std::string m5 = std::string("For M5|Adr 00001|").append(32, ' ') + "X\r\n";
    // The starting type and the expected family differ in the first case, so Reconoce has to move
    // the selection as well as set the label and the data kind.
    const Caso casos[] = {
        {"NIKON", "5=P1\r\n38=1\r\n37=2\r\n39=3\r\n", 4, true,
         "Formato reconocido: fichero de etiquetas GDM (Geodimeter, Trimble 3600/5600)"},
        {"Trimble 3600", "50=X\r\n2=1\r\n7=100\r\n", 2, false,
         "Formato reconocido: fichero de etiquetas GDM (Geodimeter, Trimble 3600/5600)"},
        {"GDM", m5.c_str(), elta, elta == 5, "Formato reconocido: fichero M5 de Elta / Trimble 3300"},
        {"Trimble 5600", "1 1000 2000 100 MURO\r\n", 3, false, "Formato reconocido: fichero ASCII (nxyzc)"},
    };
    for (const Caso& caso : casos) {
      Dialogo c(caso.tipo);
      // The recognised-format label stays hidden until Reconoce is called.
      QVERIFY(Hijo<QLabel>(*c.d, "FormatoReconocido")->isHidden());
      const auto formato = ReconoceFormato(caso.bytes);
      QVERIFY(formato.has_value());
      c.d->Reconoce(*formato);
      QCOMPARE(Hijo<QComboBox>(*c.d, "Familia")->currentIndex(), caso.familia);
      QCOMPARE(Hijo<QRadioButton>(*c.d, "Coordenadas")->isChecked(), caso.coordenadas);
      QCOMPARE(Hijo<QLabel>(*c.d, "FormatoReconocido")->text(), QString::fromUtf8(caso.texto));
      QVERIFY(!Hijo<QLabel>(*c.d, "FormatoReconocido")->isHidden());
    }
  }

  // The callback reads the label and the radio button as the dialog opens, which shows that
  // recognition runs before ConfigProc is shown. Returning Rejected ends the run there.
  void ProcesarReconoceElFicheroAntesDeLaConfiguracion() {
    Programa p;
    velorin::prueba::EscribeBytes(p.obra.Fichero("OBRA.obs"), "5=P1\r\n38=1\r\n37=2\r\n39=3\r\n");
    p.dialogos.ficheros.push_back(QString::fromStdString(p.obra.Fichero("OBRA.obs")));
    QString texto;
    bool coordenadas = false;
    p.dialogos.ventanas.push_back([&](QDialog& d) {
      texto = Hijo<QLabel>(d, "FormatoReconocido")->text();
      coordenadas = Hijo<QRadioButton>(d, "Coordenadas")->isChecked();
      return int{QDialog::Rejected};
    });
    p.ventana->Ejecuta(Orden::kAbrirFicheroPuntos);
    QCOMPARE(texto, QStringLiteral("Formato reconocido: fichero de etiquetas GDM (Geodimeter, Trimble 3600/5600)"));
    QVERIFY(coordenadas);
  }

  void ProgresoNuncaBajaYNoSeCierraAMano() {
    // A count of 10 gives a bar running from 1 to 11.
    VentanaProgreso v(10);
    QCOMPARE(v.windowTitle(), QStringLiteral("  Procesando ..."));
    auto* barra = Hijo<QProgressBar>(v, "Barra");
    QCOMPARE(barra->minimum(), 1);
    QCOMPARE(barra->maximum(), 11);
    v.show();
    v.Pon(5);
    // A lower value is ignored, so the bar never goes back.
    v.Pon(3);
    QCOMPARE(v.Valor(), 5);
    // Values above the maximum are clamped to 11.
    v.Pon(50);
    QCOMPARE(v.Valor(), 11);
    // The user cannot close the window; only Cierra hides it.
    QVERIFY(!v.close());
    QVERIFY(v.isVisible());
    v.Cierra();
    QVERIFY(!v.isVisible());
  }

  void ProcesarUnFicheroDeCoordenadasDesdeLaVentana() {
    Programa p;
    p.Abre(kCoordenadas);
    QStringList resumen;
    QString omitido;
    // Callbacks run in the order the dialogs appear: FrmOmitirPnt for point 2 first, then
    // ResumProc.
    p.dialogos.ventanas.push_back([&](QDialog& d) {
      // Point 2's number is shown with its Y field empty, because the file gives it no Y.
      omitido = Hijo<QLineEdit>(d, "Punto")->text() + "|" + Hijo<QLineEdit>(d, "Y")->text();
      Pulsa(d, "IgnorarPunto");
      return d.result();
    });
    p.dialogos.ventanas.push_back([&](QDialog& d) {
      auto* omitidos = Hijo<QLabel>(d, "Omitidos");
      resumen << d.windowTitle() << Hijo<QLabel>(d, "Titulo")->text() << Hijo<QLabel>(d, "Texto")->text()
              << omitidos->text() << (omitidos->font().bold() ? "negrita" : "normal")
              << omitidos->palette().color(QPalette::WindowText).name();
      return int(QDialog::Accepted);
    });
    p.dialogos.Responde(QStringLiteral("Listados"), QDialog::Accepted);
    p.ventana->Ejecuta(Orden::kAbrirFicheroPuntos);

    QVERIFY2(p.dialogos.inesperados.isEmpty(), qPrintable(p.dialogos.inesperados.join('\n')));
    QCOMPARE(p.dialogos.ventanasMostradas, QStringList({"ConfigProc", "FrmOmitirPnt", "ResumProc", "Listados"}));
    QCOMPARE(omitido, QStringLiteral("2|"));
    // Two points and one station are processed, and the single omitted point is shown in bold red.
    QCOMPARE(resumen,
             QStringList({"Velorin", "Proceso Finalizado:", "Puntos Procesados = 2\r\nEstaciones Procesadas = 1",
                          "Puntos Omitidos:  1", "negrita", "#ff0000"}));
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kResultados);
    QCOMPARE(p.ventana->TextoEstado(), QString::fromStdString(p.obra.Fichero("OBRA.obs")));
    QVERIFY(fs::exists(p.obra.Fichero("OBRA.res")));
    // The result file's size is checked as two units of 114 bytes.
    QCOMPARE(fs::file_size(p.obra.Fichero("OBRA.res")), 2u * 114u);
    // The progress window is destroyed, not just hidden, once the run ends.
    QVERIFY(p.ventana->findChild<VentanaProgreso*>() == nullptr);  // closed and gone
  }

  void FinalizarDejaLaVentanaSinFichero() {
    Programa p;
    p.Abre(kCoordenadas);
    // Finalizar at the incomplete point ends the run and leaves neither a .res nor a .bss file.
    p.dialogos.Responde(QStringLiteral("FrmOmitirPnt"), DialogoPuntoIncompleto::kFinalizar);
    p.ventana->Ejecuta(Orden::kAbrirFicheroPuntos);
    QVERIFY(p.dialogos.inesperados.isEmpty());
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kSinFichero);
    QCOMPARE(p.ventana->TextoEstado(), QStringLiteral(" No hay fichero Activo "));
    QVERIFY(!fs::exists(p.obra.Fichero("OBRA.res")));
    QVERIFY(!fs::exists(p.obra.Fichero("OBRA.bss")));
  }

  void UnFicheroIncorrectoLoDiceYNoDejaNada() {
    Programa p;
    // The first line is not one of the three accepted starts, so the error message quotes it and
    // uses the error icon.
    p.Abre("hola\r\n5=1\r\n");
    p.ventana->Ejecuta(Orden::kAbrirFicheroPuntos);
    QCOMPARE(p.dialogos.mensajes.at(0).texto,
             QStringLiteral("Formato de Fichero Incorrecto\r\nPrimera línea: \"hola\"; se esperaba \"50=\", "
                            "\"15=\" o \"5=\""));
    QCOMPARE(p.dialogos.mensajes.at(0).icono, IconoMensaje::kError);
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kSinFichero);
  }

  // A processed job gets an extra .lin file, and its .res and .bss bytes are saved before the
  // field file is replaced by one that is refused. The failed reprocess must clear the active file
  // yet leave all three files byte for byte.
  void UnReprocesoFallidoDejaLosFicherosDelTrabajo() {
    Programa p;
    p.ProcesaCoordenadas();
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kResultados);
    velorin::prueba::EscribeBytes(p.obra.Fichero("OBRA.lin"), std::string(68, 'L'));
    const std::string res = velorin::prueba::LeeBytes(p.obra.Fichero("OBRA.res"));
    const std::string bss = velorin::prueba::LeeBytes(p.obra.Fichero("OBRA.bss"));
    // The field file is replaced by one the run refuses.
    velorin::prueba::EscribeBytes(p.obra.Fichero("OBRA.obs"), "hola\r\n5=1\r\n");
    // kProcesar shows ConfigProc again, so it needs its own answer.
    p.dialogos.ventanas.push_back([](QDialog& d) {
      Hijo<QRadioButton>(d, "Coordenadas")->setChecked(true);
      Pulsa(d, "Aceptar");
      return d.result();
    });
    p.ventana->Ejecuta(Orden::kProcesar);
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kSinFichero);
    QCOMPARE(velorin::prueba::LeeBytes(p.obra.Fichero("OBRA.res")), res);
    QCOMPARE(velorin::prueba::LeeBytes(p.obra.Fichero("OBRA.bss")), bss);
    QCOMPARE(velorin::prueba::LeeBytes(p.obra.Fichero("OBRA.lin")), std::string(68, 'L'));
  }

  void ElResumenDiceLosNombresRecortadosSoloSiLosHay() {
    ResultadoProceso r;
    r.NumRegistros = 4;
    DialogoResumen sin(r);
    // With no names shortened, the "Recortados" label is not created at all.
    QVERIFY(sin.findChild<QLabel*>(QStringLiteral("Recortados")) == nullptr);
    r.NombresRecortados = 3;
    DialogoResumen con(r);
    auto* recortados = con.findChild<QLabel*>(QStringLiteral("Recortados"));
    QVERIFY(recortados != nullptr);
    // The label text states the five-character limit.
    QCOMPARE(recortados->text(), QStringLiteral("Nombres recortados a 5 caracteres: 3"));
    // Neither unread lines nor declarations are set yet, so there are no "Informe" labels.
    QVERIFY(con.findChildren<QLabel*>(QStringLiteral("Informe")).isEmpty());
    // Lines not read and declarations not followed, one label each.
    r.LineasNoLeidas = 2;
    r.Declaraciones = {"No se sigue: línea 4: «CO,Coord Order: NEZ»: las coordenadas se leen en el orden X, Y, Z"};
    DialogoResumen informe(r);
    const QList<QLabel*> lineas = informe.findChildren<QLabel*>(QStringLiteral("Informe"));
    QCOMPARE(lineas.size(), 2);
    QCOMPARE(lineas[0]->text(), QStringLiteral("Líneas no leídas: 2"));
    QVERIFY(lineas[1]->text().startsWith(QStringLiteral("No se sigue: línea 4: «CO,Coord Order: NEZ»")));
  }

  void CancelarLaConfiguracionNoTocaLosFicherosAnteriores() {
    Programa p;
    p.ProcesaCoordenadas();
    const std::string antes = velorin::prueba::LeeBytes(p.obra.Fichero("OBRA.res"));
    // The state is set to kObservacionesCargadas before kProcesar, and rejecting ConfigProc must
    // leave both that state and the .res bytes as they were.
    p.ventana->EstadoObservacionesCargadas();
    p.dialogos.Responde(QStringLiteral("ConfigProc"), QDialog::Rejected);
    p.ventana->Ejecuta(Orden::kProcesar);
    QCOMPARE(velorin::prueba::LeeBytes(p.obra.Fichero("OBRA.res")), antes);
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kObservacionesCargadas);
    QVERIFY(p.dialogos.inesperados.isEmpty());
  }

  void ProcesarUnFicheroDeAngulosConPreguntas() {
    Programa p;
    // Station E9 is not among the bases, so InsBase asks for its coordinates; point 2 then stops
    // the run in FrmErr.
    velorin::prueba::EscribeBytes(p.obra.Fichero("OBRA.obs"),
                                  "50=X\r\n2=E9\r\n3=1.5\r\n5=1\r\n6=1.5\r\n7=100\r\n8=100\r\n9=10\r\n"
                                  "5=2\r\n7=0\r\n8=0\r\n9=5\r\n");
    p.dialogos.ficheros.push_back(QString::fromStdString(p.obra.Fichero("OBRA.obs")));
    p.dialogos.Responde(QStringLiteral("ConfigProc"), QDialog::Accepted);  // angles, as it opens
    QString mensaje;
    p.dialogos.ventanas.push_back([&](QDialog& d) {
      mensaje = Hijo<QLabel>(d, "Mensaje")->text();
      Hijo<QLineEdit>(d, "X")->setText(QStringLiteral("1000"));
      Hijo<QLineEdit>(d, "Y")->setText(QStringLiteral("2000"));
      Hijo<QLineEdit>(d, "Z")->setText(QStringLiteral("100"));
      Pulsa(d, "Aceptar");
      return d.result();
    });
    QString puntoErroneo;
    p.dialogos.ventanas.push_back([&](QDialog& d) {
      puntoErroneo = Hijo<QLabel>(d, "Punto")->text();
      // Finalizar in FrmErr ends the run without writing a result file.
      Pulsa(d, "Finalizar");
      return d.result();
    });
    p.ventana->Ejecuta(Orden::kAbrirFicheroPuntos);
    QVERIFY2(p.dialogos.inesperados.isEmpty(), qPrintable(p.dialogos.inesperados.join('\n')));
    QCOMPARE(p.dialogos.ventanasMostradas, QStringList({"ConfigProc", "InsBase", "FrmErr"}));
    QCOMPARE(mensaje, QStringLiteral("Estación E9 no existente\r\n\r\nPor farvor, inserte Coordenadas"));
    QCOMPARE(puntoErroneo, QStringLiteral("Punto: 2"));  // zenith 0 stops the run
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kSinFichero);
    QVERIFY(!fs::exists(p.obra.Fichero("OBRA.res")));
  }

  void NikonDesdeLaVentana() {
    // An "MP" point that disagrees with a point already written asks with the
    // buttons of manual coordinates; a point list ends with its count.
    struct Caso {
      const char* contenido;
      bool coordenadas;
      QStringList ventanas;
    };
    // In the first case, point 7 arrives as UP with X 10 and then as MP with X 11, which opens
    // EligBase. The second case is a plain point list with a blank line, and two points are
    // counted.
    const Caso casos[] = {
        {"UP,7,,10,20,30,\r\nMP,7,,11,20,30,\r\nF1,7\r\n", false, {"ConfigProc", "EligBase", "ResumProc", "Listados"}},
        {"7 11 20 30\r\n\r\n8 1 2 3 MURO\r\n", true, {"ConfigProc", "Listados"}},
    };
    for (const Caso& c : casos) {
      Programa p;
      velorin::prueba::EscribeBytes(p.obra.Fichero("OBRA.raw"), c.contenido);
      p.dialogos.ficheros.push_back(QString::fromStdString(p.obra.Fichero("OBRA.raw")));
      // Capturing c by reference holds because the callback runs inside Ejecuta within the same
      // iteration.
      p.dialogos.ventanas.push_back([&c](QDialog& d) {
        // Index 6 is the Nikon family.
        Hijo<QComboBox>(d, "Familia")->setCurrentIndex(6);
        Hijo<QRadioButton>(d, c.coordenadas ? "Coordenadas" : "Angulos")->setChecked(true);
        Pulsa(d, "Aceptar");
        return d.result();
      });
      QStringList eleccion;
      if (!c.coordenadas) {
        p.dialogos.ventanas.push_back([&](QDialog& d) {
          for (const char* nombre : {"Encabezado", "Columna1", "Columna2"}) {
            eleccion << Hijo<QLabel>(d, nombre)->text();
          }
          eleccion << Hijo<QPushButton>(d, "Boton1")->text() << Hijo<QPushButton>(d, "Boton2")->text();
          // Boton1 is "Coord Manuales", which keeps the X of 11 given on the MP line.
          Pulsa(d, "Boton1");
          return d.result();
        });
        p.dialogos.Responde(QStringLiteral("ResumProc"), QDialog::Accepted);
      }
      p.dialogos.Responde(QStringLiteral("Listados"), QDialog::Accepted);
      p.ventana->Ejecuta(Orden::kAbrirFicheroPuntos);

      QVERIFY2(p.dialogos.inesperados.isEmpty(), qPrintable(p.dialogos.inesperados.join('\n')));
      QCOMPARE(p.dialogos.ventanasMostradas, c.ventanas);
      QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kResultados);
      // The result file is reopened from disk, independent of the window's loaded job.
      const RegRes r = FicheroResultados::Abre(p.obra.Fichero("OBRA.res")).Lee(1);
      QCOMPARE(r.X, Fijo4(11.0));  // "Coord Manuales" replaced the written point
      if (c.coordenadas) {
        QCOMPARE(p.dialogos.mensajes.size(), std::size_t{1});
        QCOMPARE(p.dialogos.mensajes[0].texto, QString::fromUtf8("Proceso Finalizado\r\nNºPuntos:  2"));
        QCOMPARE(p.dialogos.mensajes[0].icono, IconoMensaje::kInformacion);
      } else {
        QCOMPARE(eleccion, QStringList({" Las Coordenadas del Punto 7 no coinciden:", "Coordenadas Manuales",
                                        "Coordenadas Fich. Puntos", "Coord Manuales", "Coord Fich Puntos"}));
      }
    }
  }

  void FrmOmitirYFrmErr() {
    // The six strings fill the fields in order; here index 1 goes to AngH and index 5 to AlturaP.
    DialogoObservacionIncompleta o({"12", "100.5", "", "25.3", "ARBOL", "1.5"});
    QCOMPARE(o.objectName(), QStringLiteral("FrmOmitir"));
    QCOMPARE(o.windowTitle(), QStringLiteral("Atención"));
    QCOMPARE(Hijo<QLineEdit>(o, "AngH")->text(), QStringLiteral("100.5"));
    QCOMPARE(Hijo<QLineEdit>(o, "AlturaP")->text(), QStringLiteral("1.5"));
    QStringList etiquetas;
    for (QLabel* l : o.findChildren<QLabel*>()) {
      etiquetas << l->text();
    }
    for (const char* e : {"Nº Punto:", "Ang. Hz:", "Ang. V:", "Dist. Geo.", "Código:", "Alt. Mira:"}) {
      QVERIFY2(etiquetas.contains(QString::fromUtf8(e)), e);
    }
    Pulsa(o, "IgnorarPunto");
    // IgnorarPunto closes the dialog with DialogoFaltanDatos::kIgnorar as its result.
    QCOMPARE(o.result(), int(DialogoFaltanDatos::kIgnorar));

    DialogoErrorFormato e(QStringLiteral("17"));
    QCOMPARE(e.windowTitle(), QStringLiteral("Error"));
    // The label prefixes the point name with "Punto: ".
    QCOMPARE(Hijo<QLabel>(e, "Punto")->text(), QStringLiteral("Punto: 17"));
  }

  void FrmInsAltElta() {
    DialogosGuionados dialogos;
    DialogoAlturaInstrumento d("4711", dialogos);
    QCOMPARE(d.objectName(), QStringLiteral("FrmInsAltElta"));
    QCOMPARE(d.windowTitle(), QStringLiteral(" Altura Instrumento"));
    QCOMPARE(Hijo<QLabel>(d, "Texto")->text(), QStringLiteral("Falta Altura Instrumento para la estación: 4711"));
    QStringList etiquetas;
    for (QLabel* l : d.findChildren<QLabel*>()) {
      etiquetas << l->text();
    }
    QVERIFY(etiquetas.contains(QStringLiteral("Altura Inst. :")));

    // A blank height refuses Aceptar with an information message and keeps the dialog open.
    Hijo<QLineEdit>(d, "Altura")->setText(QStringLiteral("  "));
    Pulsa(d, "Aceptar");
    QCOMPARE(dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(dialogos.mensajes[0].texto, QStringLiteral("Faltan Datos"));
    QCOMPARE(dialogos.mensajes[0].titulo, QStringLiteral("Atención"));
    QCOMPARE(dialogos.mensajes[0].icono, IconoMensaje::kInformacion);
    QVERIFY(d.result() != QDialog::Accepted);
    // A comma decimal is accepted: "1,65" is read as 1.65.
    Hijo<QLineEdit>(d, "Altura")->setText(QStringLiteral("1,65"));
    Pulsa(d, "Aceptar");
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.Altura(), 1.65);

    DialogoAlturaInstrumento cancelado("9", dialogos);
    Pulsa(cancelado, "Cancelar");
    QCOMPARE(cancelado.result(), int(QDialog::Rejected));
  }

  void ProcesarUnFicheroEltaPreguntaLaAltura_data() {
    QTest::addColumn<bool>("acepta");
    QTest::newRow("Aceptar") << true;
    QTest::newRow("Cancelar") << false;
  }

  void ProcesarUnFicheroEltaPreguntaLaAltura() {
    QFETCH(bool, acepta);
    using namespace velorin::prueba;
    Programa p;
    // An M5 file with a station, orientation, elevation and one measurement, but no instrument
    // height, so family 5 on angles asks for it.
    EscribeBytes(p.obra.Fichero("OBRA.obs"), Crlf({EstacionM5("101", "1000", "2000"), OrientacionM5("0"), CotaM5("100"),
                                                   MedicionM5("1", "10", "100", "100")}));
    p.dialogos.ficheros.push_back(QString::fromStdString(p.obra.Fichero("OBRA.obs")));
    p.dialogos.ventanas.push_back([](QDialog& d) {
      Hijo<QComboBox>(d, "Familia")->setCurrentIndex(5);
      Hijo<QRadioButton>(d, "Angulos")->setChecked(true);
      Pulsa(d, "Aceptar");
      return d.result();
    });
    QString texto;
    p.dialogos.ventanas.push_back([&](QDialog& d) {
      texto = Hijo<QLabel>(d, "Texto")->text();
      Hijo<QLineEdit>(d, "Altura")->setText(QStringLiteral("1,5"));
      Pulsa(d, acepta ? "Aceptar" : "Cancelar");
      return d.result();
    });
    // The summary and listing are only reached when the height is accepted.
    if (acepta) {
      p.dialogos.Responde(QStringLiteral("ResumProc"), QDialog::Accepted);
      p.dialogos.Responde(QStringLiteral("Listados"), QDialog::Accepted);
    }
    p.ventana->Ejecuta(Orden::kAbrirFicheroPuntos);
    QVERIFY2(p.dialogos.inesperados.isEmpty(), qPrintable(p.dialogos.inesperados.join('\n')));
    QCOMPARE(texto, QStringLiteral("Falta Altura Instrumento para la estación: 101"));
    // Cancelling the height dialog ends the run after two dialogs and leaves no result file.
    if (!acepta) {
      QCOMPARE(p.dialogos.ventanasMostradas, QStringList({"ConfigProc", "FrmInsAltElta"}));
      QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kSinFichero);
      QVERIFY(!fs::exists(p.obra.Fichero("OBRA.res")));
      return;
    }
    QCOMPARE(p.dialogos.ventanasMostradas, QStringList({"ConfigProc", "FrmInsAltElta", "ResumProc", "Listados"}));
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kResultados);
    // Record 2 holds the measured point, with the typed height of 1.5 stored on it.
    const RegRes punto = FicheroResultados::Abre(p.obra.Fichero("OBRA.res")).Lee(2);
    QCOMPARE(punto.AlturaI, Fijo4(1.5));
    QCOMPARE(punto.X, Fijo4(1010.0));
    QCOMPARE(punto.Z, Fijo4(101.5));
  }

  void FrmInitEst() {
    DialogosGuionados dialogos;
    // Name and code are space-padded, as stored in a bases file.
    RegBase b;  // as read from a bases file
    b.Nombre = "B1   ";
    b.Codigo = "CLAVO     ";
    b.X = Fijo4(100.0);
    b.Y = Fijo4(200.0);
    b.Z = Fijo4(10.0);
    DialogoEstacionInicio d({b}, dialogos);
    QCOMPARE(d.windowTitle(), QStringLiteral("Estación de Inicio"));
    auto* nombre = Hijo<QComboBox>(d, "Nombre");
    // The combo holds an empty first entry followed by one entry per base.
    QCOMPARE(nombre->count(), 2);
    QCOMPARE(nombre->itemText(0), QString());
    QCOMPARE(nombre->itemText(1), QStringLiteral("B1   "));
    QCOMPARE(Hijo<QLineEdit>(d, "Desorientacion")->text(), QStringLiteral("0.000"));

    // Choosing a base fills its coordinates and code.
    nombre->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, so the test emits it by hand to run the fill-in
    // handler.
    emit nombre->activated(1);
    QCOMPARE(Hijo<QLineEdit>(d, "X")->text(), QStringLiteral("100.000"));
    // X is shown with three decimals and the code has its padding trimmed.
    QCOMPARE(Hijo<QLineEdit>(d, "Codigo")->text(), QStringLiteral("CLAVO"));

    Pulsa(d, "Aceptar");  // no instrument height
    QCOMPARE(dialogos.mensajes.at(0).texto, QStringLiteral("Faltan Datos"));
    // A missing instrument height gives a warning icon, unlike the information icon of the height
    // dialog.
    QCOMPARE(dialogos.mensajes.at(0).icono, IconoMensaje::kAviso);
    QVERIFY(d.result() != QDialog::Accepted);

    Hijo<QLineEdit>(d, "AlturaI")->setText(QStringLiteral("1,55"));
    Hijo<QLineEdit>(d, "X")->setText(QStringLiteral("100.5"));
    // Changing X from the base's value triggers a confirmation; answering false keeps the dialog
    // open.
    dialogos.confirmados.push_back(false);  // "Cancelar": stays open
    Pulsa(d, "Aceptar");
    QCOMPARE(dialogos.confirmaciones.at(0),
             QStringLiteral("Los Datos de la Estación han cambiado\r\n¿Sobreescribir Datos?"));
    QVERIFY(d.result() != QDialog::Accepted);
    dialogos.confirmados.push_back(true);
    Pulsa(d, "Aceptar");
    QCOMPARE(d.result(), int(QDialog::Accepted));
    // The accepted data carries the trimmed name and the edited values, and it is flagged to
    // overwrite the base.
    QCOMPARE(d.Datos().Nombre, std::string("B1"));
    QCOMPARE(d.Datos().X, 100.5);
    QCOMPARE(d.Datos().AlturaI, 1.55);
    QVERIFY(d.Datos().SobreescribeBase);

    // With no bases the combo is empty, and Finalizar rejects the dialog.
    DialogoEstacionInicio vacio({}, dialogos);
    QCOMPARE(Hijo<QComboBox>(vacio, "Nombre")->count(), 0);
    Pulsa(vacio, "Finalizar");
    QCOMPARE(vacio.result(), int(QDialog::Rejected));
  }
};

}  // namespace velorin::gui

QTEST_MAIN(velorin::gui::PruebaProceso)
#include "proceso_test.moc"
