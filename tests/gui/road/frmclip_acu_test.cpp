/*
 * Tests the CLIP-to-ACU and LandXML-to-ACU windows by driving them through scripted dialogs
 * instead of real ones. Each test writes sample inputs into a temporary work folder and queues the
 * file choices, question answers and dialog callbacks that the window will request. It then
 * presses named buttons and checks the messages shown and the bytes written. Written jobs are
 * compared with what the core conversion functions produce from the same inputs. The queues are
 * consumed front first, in the order the window asks, so they must be filled before the button
 * that triggers the request.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "carpeta_temporal.h"
#include "controles_prueba.h"
#include "core/road/acu.h"
#include "core/road/conversion.h"
#include "desde_el_menu.h"
#include "dialogos_guionados.h"
#include "gui/road/salida_acu.h"
#include "gui/road/ventana_clip_acu.h"
#include "gui/road/ventana_landxml_acu.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {

using prueba::Captura;
using prueba::DialogosGuionados;
using prueba::Hijo;
using prueba::Pulsa;
using velorin::prueba::EscribeBytes;
using velorin::prueba::LeeBytes;
namespace fs = std::filesystem;

namespace {

// Expected title of every error message in LasComprobaciones.
const QString kAtencion = QStringLiteral("Atención");

// Minimal CLIP plan, profile and section inputs that convert without error; UnFalloNoTocaElTrabajo
// replaces the profile with one that fails.
constexpr const char* kPlanta = "*PLT1\r\nh\r\n0,1000,2000,50,0,0\r\n100,1070.7107,2070.7107,50,0,0\r\n";
constexpr const char* kAlzado = "*ALZ1\r\nh\r\n0,100C\r\n100,102C,20T\r\n200,101C\r\n";
constexpr const char* kSecciones = "h\r\nh\r\n50, 3\r\n-2, 101, B\r\n0, 101, E\r\n3, 102, T\r\nFIN\r\n";

// Answers "Datos Proyecto" with the road name `carretera` (the other boxes as
// shown, or blank when `vaciar`), and records the job name it showed.
std::function<int(QDialog&)> Datos(const QString& carretera, QString* trabajoMostrado = nullptr, bool vaciar = false) {
  // Any dialog other than FrmCliAcuData is rejected without touching its controls.
  return [=](QDialog& d) {
    if (d.objectName() != QStringLiteral("FrmCliAcuData")) {
      return int{QDialog::Rejected};
    }
    // Read before the road box is changed, so it records the job name the window prefilled.
    if (trabajoMostrado) {
      *trabajoMostrado = Hijo<QLineEdit>(d, "Trabajo")->text();
    }
    // A blank road is what makes the window answer "Faltan Datos" in
    // AnadirConNombreRepetidoYFaltanDatos.
    Hijo<QLineEdit>(d, "Carretera")->setText(vaciar ? QString() : carretera);
    Captura(d, "datos_proyecto");
    Pulsa(d, "Aceptar");
    // The dialog's result after Aceptar is returned to the window as the answer.
    return d.result();
  };
}

}  // namespace

class PruebaFrmClipAcu : public QObject {
  Q_OBJECT

 private:
  // Members are built in declaration order, so the temporary folders exist before carpetas and
  // ventana use them. The file paths name files inside obra.
  struct Entorno {
    velorin::prueba::CarpetaTemporal datos;
    velorin::prueba::CarpetaTemporal obra;
    DialogosGuionados dialogos;
    Configuracion config;
    // All three program folders point to the one temporary datos folder.
    CarpetasPrograma carpetas{datos.Ruta(), datos.Ruta(), datos.Ruta()};
    VentanaClipAcu ventana{config, carpetas, dialogos};
    // The constructor writes the three inputs but not trabajo, so the job starts as a new file.
    std::string planta = obra.Fichero("eje.plt");
    std::string alzado = obra.Fichero("eje.alz");
    std::string secciones = obra.Fichero("eje.trv");
    std::string trabajo = obra.Fichero("Tramo.DC");

    Entorno() {
      config.DirTrabajo = obra.Ruta();
      EscribeBytes(planta, kPlanta);
      EscribeBytes(alzado, kAlzado);
      EscribeBytes(secciones, kSecciones);
    }
    // Chooses the three CLIP files and the job.
    void EligeTodo() {
      // The four paths are consumed by the four presses below in the same order.
      dialogos.ficheros = {DesdeUtf8(planta), DesdeUtf8(alzado), DesdeUtf8(secciones), DesdeUtf8(trabajo)};
      for (const char* boton : {"PlantaClip", "AlzadoClip", "SeccionClip", "FicheroAcu"}) {
        Pulsa(ventana, boton);
      }
    }
    // Message texts in the order they were shown, ready to compare against a list.
    QStringList Textos() const {
      QStringList r;
      for (const auto& m : dialogos.mensajes) {
        r << m.texto;
      }
      return r;
    }
    // The job the core writes from the same inputs.
    std::string Esperado(const OpcionesAcu& op) const {
      // The reference is written in a separate folder so the job under test is untouched. When
      // appending, the current job is copied first so the core appends to the same starting bytes.
      velorin::prueba::CarpetaTemporal otra;
      const std::string ruta = otra.Fichero("referencia.dc");
      if (op.Anadir) {
        EscribeBytes(ruta, LeeBytes(trabajo));
      }
      ConvierteClipAAcu({planta, alzado, {}, secciones}, ruta, op);
      return LeeBytes(ruta);
    }
  };

 private slots:
  void FicherosYFiltros() {
    Entorno e;
    // The empty third entry answers the second AlzadoClip press as a cancelled choice; the fourth
    // entry goes to FicheroAcu.
    e.dialogos.ficheros = {DesdeUtf8(e.planta), DesdeUtf8(e.alzado), QString(), DesdeUtf8(e.trabajo)};
    Pulsa(e.ventana, "PlantaClip");
    Pulsa(e.ventana, "AlzadoClip");
    Pulsa(e.ventana, "AlzadoClip");  // cancelled: the choice is cleared
    Pulsa(e.ventana, "FicheroAcu");
    QCOMPARE(e.ventana.FichClipPlanta(), e.planta);
    // The box shows only the file name, after two leading spaces, not the full path.
    QCOMPARE(Hijo<QLineEdit>(e.ventana, "RutaPlanta")->text(), QStringLiteral("  eje.plt"));
    QVERIFY(e.ventana.FichClipAlzado().empty());
    QCOMPARE(Hijo<QLineEdit>(e.ventana, "RutaAlzado")->text(), QString());
    QCOMPARE(e.ventana.FichACU().Ruta, e.trabajo);
    QVERIFY(e.ventana.FichACU().SobreEscriu);  // a new file
    QCOMPARE(Hijo<QLineEdit>(e.ventana, "RutaAcu")->text(), QStringLiteral("  Tramo.DC"));
    const auto& d = e.dialogos.dialogosFichero;
    // Each opened file dialog is recorded, the cancelled one included, so d[2] is the cancelled
    // profile choice.
    QCOMPARE(d.size(), std::size_t{4});
    QCOMPARE(d[0].filtro, QStringLiteral("Fichero Planta (*.plt)|*.plt|Todos los Archivos (*.*)|*.*"));
    QCOMPARE(d[1].filtro, QStringLiteral("Fichero Alzado (*.alz)|*.alz|Todos los Archivos (*.*)|*.*"));
    QCOMPARE(d[3].titulo, QStringLiteral("Fichero ACU"));
    QCOMPARE(d[3].filtro, QStringLiteral("Fichero ACU (*.dc)|*.dc|Todos los Archivos (*.*)|*.*"));
    e.dialogos.ficheros = {DesdeUtf8(e.secciones)};
    Pulsa(e.ventana, "SeccionClip");
    // SeccionClip is the fifth file dialog of the test, hence index 4.
    QCOMPARE(d[4].filtro, QStringLiteral("Fichero Secciones (*.trv)|*.trv|Todos los Archivos (*.*)|*.*"));
    // No dialog was requested that the script did not plan for.
    QVERIFY(e.dialogos.inesperados.isEmpty());
    Captura(e.ventana, "frmclip_acu");
  }

  // Each row gives which files are chosen, whether the job is the profile file itself, and the
  // single error expected.
  void LasComprobaciones_data() {
    QTest::addColumn<bool>("planta");
    QTest::addColumn<bool>("acu");
    QTest::addColumn<bool>("iguales");
    QTest::addColumn<QString>("mensaje");
    QTest::newRow("sin planta") << false << true << false << "Falta Fichero de Planta";
    QTest::newRow("sin ACU") << true << false << false << "Falta Fichero ACU";
    QTest::newRow("iguales") << true << true << true << "El origen y el destino no pueden coincidir";
  }
  void LasComprobaciones() {
    QFETCH(bool, planta);
    QFETCH(bool, acu);
    QFETCH(bool, iguales);
    QFETCH(QString, mensaje);
    Entorno e;
    if (planta) {
      e.dialogos.ficheros.push_back(DesdeUtf8(e.planta));
      Pulsa(e.ventana, "PlantaClip");
    }
    if (acu) {
      // In the "iguales" row the job is the profile file itself. Pushing the profile to the front
      // makes AlzadoClip take it ahead of the job entry.
      e.dialogos.ficheros.push_back(DesdeUtf8(iguales ? e.alzado : e.trabajo));
      e.dialogos.ficheros.push_front(DesdeUtf8(e.alzado));
      Pulsa(e.ventana, "AlzadoClip");
      if (iguales) {
        // The profile file already exists, so choosing it as the job asks the overwrite question;
        // kNo keeps it for appending rather than emptying it.
        e.dialogos.preguntasConCancelar.push_back(RespuestaSiNoCancelar::kNo);
      }
      Pulsa(e.ventana, "FicheroAcu");
    }
    Pulsa(e.ventana, "Convertir");
    QCOMPARE(e.Textos(), QStringList{mensaje});
    QCOMPARE(e.dialogos.mensajes[0].titulo, kAtencion);
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kError);
    // No window was opened, so these checks run before the Datos Proyecto dialog.
    QVERIFY(e.dialogos.ventanasMostradas.isEmpty());
    // The profile file is still intact, even when it was also chosen as the job.
    QCOMPARE(LeeBytes(e.alzado), std::string(kAlzado));
  }

  void TrabajoNuevoComoLoEscribeElMotor() {
    Entorno e;
    e.EligeTodo();
    // Checking Taludes is mirrored by op.Taludes in the reference below.
    Hijo<QCheckBox>(e.ventana, "Taludes")->setChecked(true);
    QString trabajoMostrado;
    e.dialogos.ventanas.push_back(Datos(QStringLiteral("EJE1"), &trabajoMostrado));
    Pulsa(e.ventana, "Convertir");
    QCOMPARE(e.Textos(), QStringList{QStringLiteral("Conversión Finalizada")});
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kInformacion);
    // The job name comes from the file's title without ".DC".
    QCOMPARE(trabajoMostrado, QStringLiteral("Tramo"));
    OpcionesAcu op;
    // The reference options mirror what the window gathered: the job name from the title, the road
    // from the dialog and Taludes from the checkbox.
    op.Trabajo = "Tramo";
    op.Carretera = "EJE1";
    op.Taludes = true;
    const std::string escrito = LeeBytes(e.trabajo);
    QCOMPARE(escrito, e.Esperado(op));
    // Besides matching the core output, the job must contain a "97NM" record.
    QVERIFY(escrito.find("97NM") != std::string::npos);
    // The window keeps the last accepted project data.
    QCOMPARE(e.ventana.DatosProyecto().Carretera, std::string("EJE1"));
    QVERIFY(e.dialogos.inesperados.isEmpty());
  }

  void AnadirConNombreRepetidoYFaltanDatos() {
    Entorno e;
    // The existing job already names road EJE1, so the second Datos answer below is refused.
    EscribeBytes(e.trabajo, "10NMPROPIO          122212\r\n28KI        EJE1    1\r\n");
    e.dialogos.preguntasConCancelar = {RespuestaSiNoCancelar::kNo};
    e.EligeTodo();
    // Choosing an existing job asks the three-way question once, at choice time.
    QCOMPARE(e.dialogos.preguntasHechas.size(), 1);
    QCOMPARE(e.dialogos.preguntasHechas[0],
             QStringLiteral("El archivo Tramo.DC ya existe.\r\nPulse SÍ si desea sobreescribir el archivo\r\n"
                            "Pulse NO si desea añadir el Eje al archivo existente\r\nPulse Cancelar para salir"));
    QVERIFY(!e.ventana.FichACU().SobreEscriu);
    // The three answers are used in order: blank gives "Faltan Datos", EJE1 gives "ya existe",
    // EJE2 is accepted. The window reopens the dialog after each refusal.
    e.dialogos.ventanas = {Datos({}, nullptr, true), Datos(QStringLiteral("EJE1")), Datos(QStringLiteral("EJE2"))};
    const std::string antes = LeeBytes(e.trabajo);
    OpcionesAcu op;
    op.Carretera = "EJE2";
    op.Anadir = true;
    // The reference is computed from the job as it stands before Convertir appends to it.
    const std::string esperado = e.Esperado(op);
    Pulsa(e.ventana, "Convertir");
    QCOMPARE(e.Textos(),
             QStringList({"Faltan Datos", "La Carretera ya existe en el fichero", "Conversión Finalizada"}));
    QCOMPARE(LeeBytes(e.trabajo), esperado);
    // Appending keeps the earlier bytes as an unchanged prefix.
    QCOMPARE(LeeBytes(e.trabajo).substr(0, antes.size()), antes);

    // After a finished run the question comes again; Cancel ends the run.
    e.dialogos.preguntasConCancelar = {RespuestaSiNoCancelar::kCancelar};
    Pulsa(e.ventana, "Convertir");
    QCOMPARE(e.dialogos.preguntasHechas.size(), 2);
    // Cancel adds no message and leaves the file as the first run wrote it.
    QCOMPARE(e.dialogos.mensajes.size(), std::size_t{3});
    QCOMPARE(LeeBytes(e.trabajo), esperado);
    QVERIFY(e.dialogos.inesperados.isEmpty());
  }

  void CancelarLaPreguntaDejaSinTrabajo() {
    Entorno e;
    EscribeBytes(e.trabajo, "10NMPROPIO          122212\r\n");
    e.dialogos.preguntasConCancelar = {RespuestaSiNoCancelar::kCancelar};
    e.dialogos.ficheros = {DesdeUtf8(e.trabajo)};
    Pulsa(e.ventana, "FicheroAcu");
    // Cancelling the question clears the job choice in both the model and the box.
    QVERIFY(e.ventana.FichACU().Ruta.empty());
    QCOMPARE(Hijo<QLineEdit>(e.ventana, "RutaAcu")->text(), QString());
  }

  void UnFalloNoTocaElTrabajo() {
    Entorno e;
    // A profile that the reader rejects at its fourth line, as the expected message shows.
    EscribeBytes(e.alzado, "*ALZ1\r\nh\r\n0,100C\r\n0,102C,20T\r\n200,101C\r\n");
    const std::string propio = "10NMPROPIO          122212\r\n";
    EscribeBytes(e.trabajo, propio);
    e.dialogos.preguntasConCancelar = {RespuestaSiNoCancelar::kNo};
    e.EligeTodo();
    e.dialogos.ventanas = {Datos(QStringLiteral("EJE9"))};
    // The design is checked first: the check's window is answered "Convertir".
    e.dialogos.ventanas.push_back([](QDialog& d) {
      Pulsa(d, "Convertir");
      return d.result();
    });
    Pulsa(e.ventana, "Convertir");
    // Only the error is shown; there is no "Conversión Finalizada" message.
    QCOMPARE(e.dialogos.mensajes.size(), std::size_t{1});
    QVERIFY(e.dialogos.mensajes[0].texto.startsWith(QStringLiteral("Error en ") + DesdeUtf8(e.alzado) +
                                                    QStringLiteral(", línea 4: ")));
    // The failed run leaves the job's bytes unchanged, even in append mode.
    QCOMPARE(LeeBytes(e.trabajo), propio);
  }

  // This test builds its own setup because Entorno holds a CLIP window.
  void LandXmlAAcu() {
    velorin::prueba::CarpetaTemporal datos;
    velorin::prueba::CarpetaTemporal obra;
    DialogosGuionados dialogos;
    Configuracion config;
    config.DirTrabajo = obra.Ruta();
    CarpetasPrograma carpetas{datos.Ruta(), datos.Ruta(), datos.Ruta()};
    VentanaLandXmlAcu ventana{config, carpetas, dialogos};
    const std::string xml = obra.Fichero("obra.xml");
    // Two alignments: Norte has a profile and Sur has none.
    EscribeBytes(xml,
                 "<LandXML><Alignments>\n"
                 "<Alignment name=\"Norte\"><CoordGeom><Line><Start>0 0</Start><End>10 0</End></Line></CoordGeom>"
                 "<Profile><ProfAlign><PVI>0 5</PVI><PVI>10 6</PVI></ProfAlign></Profile></Alignment>\n"
                 "<Alignment name=\"Sur\"><CoordGeom><Line><Start>0 0</Start><End>0 10</End></Line></CoordGeom>"
                 "</Alignment>\n</Alignments></LandXML>\n");
    const std::string trabajo = obra.Fichero("obra.dc");
    dialogos.ficheros = {DesdeUtf8(xml), DesdeUtf8(trabajo)};
    Pulsa(ventana, "FicheroLandXml");
    Pulsa(ventana, "FicheroAcu");
    QCOMPARE(Hijo<QComboBox>(ventana, "Eje")->count(), 2);
    // Index 1 is the second alignment, "Sur", which the reference below reads by name.
    Hijo<QComboBox>(ventana, "Eje")->setCurrentIndex(1);
    dialogos.ventanas = {Datos(QStringLiteral("SUR"))};
    Pulsa(ventana, "Convertir");
    QCOMPARE(dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(dialogos.mensajes[0].texto, QStringLiteral("Conversión Finalizada"));
    velorin::prueba::CarpetaTemporal otra;
    OpcionesAcu op;
    // The job name "obra" comes from the title of obra.dc.
    op.Trabajo = "obra";
    op.Carretera = "SUR";
    // The reference is produced by the core reader and writer directly, without the window.
    EscribeCarreteraAcu(LeeEjeLandXml(xml, "Sur"), otra.Fichero("r.dc"), op);
    QCOMPARE(LeeBytes(trabajo), LeeBytes(otra.Fichero("r.dc")));
    // "Sur" has no profile: plan records only.
    QVERIFY(LeeBytes(trabajo).find("34KI") == std::string::npos);
    QVERIFY(dialogos.inesperados.isEmpty());
    Captura(ventana, "landxml_acu");
  }

  void DesdeElMenu() {
    // Each menu item must open its window and close without a message, with no file open.
    prueba::AbreDesdeElMenu(Orden::kClipAAcu, QStringLiteral("Trazado CLIP a ACU"), QStringLiteral("FrmCLIP_ACU"));
    prueba::AbreDesdeElMenu(Orden::kLandXmlAAcu, QStringLiteral("Trazado LandXML a ACU"),
                            QStringLiteral("FrmLandXmlAcu"));
  }
};

}  // namespace velorin::gui

// QTEST_MAIN runs every private slot. The .moc include is needed because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_MAIN(velorin::gui::PruebaFrmClipAcu)
#include "frmclip_acu_test.moc"
