/*
 * Tests the window that exports design files for a tamping machine, driving it through scripted
 * dialogs instead of real ones. Each test builds a fresh Entorno with two temporary folders, the
 * scripted dialogs, a configuration and the window, and writes a straight-track design into the
 * work folder. Tests choose files by putting names in dialogos.ficheros and pressing buttons. Each
 * file dialog the window opens takes the next name, and an empty name cancels it. Message boxes
 * and dialog filters are recorded in dialogos, so tests can check them along with the text boxes
 * and the exact bytes written.
 */
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "carpeta_temporal.h"
#include "controles_prueba.h"
#include "core/tamping/diseno_prueba.h"
#include "dialogos_guionados.h"
#include "gui/shell/texto_qt.h"
#include "gui/tamping/frm_exportar_bateadora.h"
#include "road/desde_el_menu.h"

namespace velorin::gui {

using prueba::DialogosGuionados;
using prueba::Hijo;
using prueba::Pulsa;
namespace fs = std::filesystem;

namespace {

const QString kAtencion = QStringLiteral("Atención");

// Reads the text of a named line-edit child; used for both the file boxes and the offset fields.
QString Caja(QWidget& w, const char* nombre) { return Hijo<QLineEdit>(w, nombre)->text(); }

}  // namespace

class PruebaFrmExportarBateadora : public QObject {
  Q_OBJECT

 private:
  // Members are built in declaration order, so datos, config and dialogos exist before carpetas
  // and ventana use them, and obra exists before f writes into it.
  struct Entorno {
    velorin::prueba::CarpetaTemporal datos;
    velorin::prueba::CarpetaTemporal obra;
    DialogosGuionados dialogos;
    Configuracion config;
    // All three program folders point at the same temporary data folder.
    CarpetasPrograma carpetas{datos.Ruta(), datos.Ruta(), datos.Ruta()};
    FrmExportarBateadora ventana{config, carpetas, dialogos};
    velorin::prueba::FicherosBateadora f = velorin::prueba::EscribeDisenoRecto(obra);

    Entorno() { config.DirTrabajo = obra.Ruta(); }

    // Sets the four names first, then presses the buttons in the same order, so each button's
    // dialog takes its matching path.
    void EligeTodo() {
      dialogos.ficheros = {DesdeUtf8(f.puntos), DesdeUtf8(f.planta), DesdeUtf8(f.alzado), DesdeUtf8(f.peraltes)};
      for (const char* boton : {"BotonPuntos", "BotonPlanta", "BotonAlzado", "BotonPeraltes"}) {
        Pulsa(ventana, boton);
      }
    }
    std::string Salida() const { return obra.Fichero("bateadora.txt"); }
    // Only the message texts, in the order shown, so a test can compare the whole sequence at
    // once.
    QStringList Textos() const {
      QStringList r;
      for (const auto& m : dialogos.mensajes) {
        r << m.texto;
      }
      return r;
    }
  };

 private slots:
  void AlEmpezar() {
    Entorno e;
    prueba::Captura(e.ventana, "frm_exportar_bateadora");
    QCOMPARE(e.ventana.objectName(), QStringLiteral("Frm_ExportarBateadora"));
    QCOMPARE(e.ventana.windowTitle(), QStringLiteral("Exportar Ficheros a Bateadora"));
    for (const char* caja : {"CajaPuntos", "CajaPlanta", "CajaAlzado", "CajaPeraltes"}) {
      QCOMPARE(Caja(e.ventana, caja), QString());
      QVERIFY(Hijo<QLineEdit>(e.ventana, caja)->isReadOnly());
    }
    // The default offsets are symmetric about the axis.
    QCOMPARE(Caja(e.ventana, "DistEjeIzquierda"), QStringLiteral("-1.266"));
    QCOMPARE(Caja(e.ventana, "DistEjeDerecha"), QStringLiteral("1.266"));
    QVERIFY(Hijo(e.ventana, "GenerarFichero")->font().bold());
    QCOMPARE(Hijo(e.ventana, "GenerarFichero")->text(), QStringLiteral("Generar Fichero"));
    // No points file is chosen before any button is pressed.
    QVERIFY(e.ventana.FichRM3DBat().empty());
  }

  // Each row's dialog has its filter and starts with no name; the box shows
  // two blanks and the file's name; cancelling clears the choice.
  void FilasDeFicheros() {
    Entorno e;
    e.EligeTodo();
    QCOMPARE(e.dialogos.dialogosFichero.size(), std::size_t{4});
    QCOMPARE(e.dialogos.dialogosFichero[0].filtro,
             QStringLiteral("Fichero RM3D (*.txt)|*.txt|Todos los Archivos (*.*)|*.*"));
    QCOMPARE(e.dialogos.dialogosFichero[1].filtro, QStringLiteral("Fichero Planta CLIP (*.txt)|*.txt"));
    QCOMPARE(e.dialogos.dialogosFichero[2].filtro,
             QStringLiteral("Fichero Alzado CLIP (*.alz)|*.alz|Todos los Archivos (*.*)|*.*"));
    QCOMPARE(e.dialogos.dialogosFichero[3].filtro,
             QStringLiteral("Fichero Peraltes (*.per)|*.per|Todos los Archivos (*.*)|*.*"));
    for (const auto& d : e.dialogos.dialogosFichero) {
      QCOMPARE(d.nombre, QString());
    }
    // Boxes show two spaces before the bare file name, not the full path.
    QCOMPARE(Caja(e.ventana, "CajaPuntos"), QStringLiteral("  carriles.txt"));
    QCOMPARE(Caja(e.ventana, "CajaPlanta"), QStringLiteral("  eje.txt"));
    QCOMPARE(Caja(e.ventana, "CajaAlzado"), QStringLiteral("  eje.alz"));
    QCOMPARE(Caja(e.ventana, "CajaPeraltes"), QStringLiteral("  eje.per"));
    QCOMPARE(e.ventana.FichPlantaBat(), e.f.planta);
    // One empty name cancels just the next dialog. The plan choice is cleared, but the points file
    // chosen earlier stays.
    e.dialogos.ficheros = {QString()};
    Pulsa(e.ventana, "BotonPlanta");
    QVERIFY(e.ventana.FichPlantaBat().empty());
    QCOMPARE(Caja(e.ventana, "CajaPlanta"), QString());
    QCOMPARE(e.ventana.FichRM3DBat(), e.f.puntos);
  }

  // The four checks in their order, each ending the action before the save
  // dialog.
  void FaltanFicheros() {
    Entorno e;
    const char* botones[] = {"BotonPuntos", "BotonPlanta", "BotonAlzado", "BotonPeraltes"};
    const std::string rutas[] = {e.f.puntos, e.f.planta, e.f.alzado, e.f.peraltes};
    const QStringList mensajes = {QStringLiteral("Falta Fichero RM3D"), QStringLiteral("Falta Fichero de Planta"),
                                  QStringLiteral("Falta Fichero de Alzado"),
                                  QStringLiteral("Falta Fichero de Peraltes")};
    // Pass i presses Generar with only the first i files chosen. For i = 2 (points and plan
    // chosen), two file dialogs have opened, the message is "Falta Fichero de Alzado", and no save
    // dialog appears. The pass then supplies file i.
    for (int i = 0; i < 4; ++i) {
      // Cleared so that only this press's message is compared.
      e.dialogos.mensajes.clear();
      Pulsa(e.ventana, "GenerarFichero");
      QCOMPARE(e.Textos(), QStringList({mensajes[i]}));
      QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kError);
      QCOMPARE(e.dialogos.mensajes[0].titulo, kAtencion);
      QCOMPARE(e.dialogos.dialogosFichero.size(), std::size_t(i));
      e.dialogos.ficheros = {DesdeUtf8(rutas[i])};
      Pulsa(e.ventana, botones[i]);
    }
  }

  void GeneraElFichero() {
    Entorno e;
    e.EligeTodo();
    // A cancelled save dialog ends the action quietly.
    e.dialogos.ficheros = {QString()};
    // All four inputs are set, but the save dialog is cancelled: no message at all.
    Pulsa(e.ventana, "GenerarFichero");
    QVERIFY(e.dialogos.mensajes.empty());
    e.dialogos.ficheros = {DesdeUtf8(e.Salida())};
    Pulsa(e.ventana, "GenerarFichero");
    QCOMPARE(e.dialogos.dialogosFichero.back().filtro,
             QStringLiteral("Fichero Salida (*.txt)|*.txt|Todos los Archivos (*.*)|*.*"));
    QCOMPARE(e.dialogos.dialogosFichero.back().nombre, QString());
    // The second line, after a CRLF, counts points that got no design.
    QCOMPARE(e.Textos(), QStringList({QStringLiteral("Fichero Generado\r\nPuntos sin diseño: 1")}));
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kInformacion);
    QCOMPARE(e.dialogos.mensajes[0].titulo, kAtencion);
    // The output must match the expected bytes exactly.
    QCOMPARE(QByteArray::fromStdString(velorin::prueba::LeeBytes(e.Salida())), QByteArray(velorin::prueba::kSalidaVia));
    // After the run the progress bar stands at its maximum of 3.
    QCOMPARE(Hijo<QProgressBar>(e.ventana, "Progreso")->maximum(), 3);
    QCOMPARE(Hijo<QProgressBar>(e.ventana, "Progreso")->value(), 3);
    // The window remembers where the output was written.
    QCOMPARE(e.ventana.FichRM3DExportBat(), e.Salida());
  }

  // The offsets are typed numbers: a comma is a decimal point.
  void DistanciasConComaDecimal() {
    Entorno e;
    // Two points, one on each side of the axis, so the result depends on both typed offsets.
    velorin::prueba::EscribeBytes(e.f.puntos, "1 1.266 100 101 1.000-d\r\n2 -1.266 100 101 1.000-i\r\n");
    e.EligeTodo();
    Hijo<QLineEdit>(e.ventana, "DistEjeIzquierda")->setText(QStringLiteral("-1,26"));
    Hijo<QLineEdit>(e.ventana, "DistEjeDerecha")->setText(QStringLiteral("1,27"));
    e.dialogos.ficheros = {DesdeUtf8(e.Salida())};
    Pulsa(e.ventana, "GenerarFichero");
    // No unmatched-points line follows, unlike the default run.
    QCOMPARE(e.Textos(), QStringList({QStringLiteral("Fichero Generado")}));
    QCOMPARE(velorin::prueba::LeeBytes(e.Salida()),
             std::string("1000\t\t\t\t\t\t\t\t\t\t0\t\t-4\t\t\t\r\n1000\t\t\t\t\t\t\t\t\t\t0\t\t-6\t\t\t\r\n"));
  }

  // An input that cannot be read: an error box naming it, nothing written,
  // no "Fichero Generado".
  void EntradaIlegible() {
    Entorno e;
    e.EligeTodo();
    // The elevation file is removed after it was chosen, so reading fails only at generation.
    fs::remove(e.f.alzado);
    e.dialogos.ficheros = {DesdeUtf8(e.Salida())};
    Pulsa(e.ventana, "GenerarFichero");
    QCOMPARE(e.Textos(),
             QStringList({DesdeUtf8("Error en " + e.f.alzado + ": no se ha podido abrir o leer el fichero")}));
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kError);
    // A failed read leaves no partial output file.
    QVERIFY(!fs::exists(e.Salida()));
  }

  void AceptarCierra() {
    Entorno e;
    // Shown first, so the check that Aceptar hides it means something.
    e.ventana.show();
    Pulsa(e.ventana, "Aceptar");
    QVERIFY(!e.ventana.isVisible());
  }

  // "Utilidades" > "Exportar datos a Bateadora" is shown and opens the window.
  void DesdeElMenu() {
    // Checks the menu entry's text and that it opens a window with this object name.
    prueba::AbreDesdeElMenu(Orden::kExportarBateadora, QStringLiteral("Exportar datos a Bateadora"),
                            QStringLiteral("Frm_ExportarBateadora"));
  }
};

}  // namespace velorin::gui

// Runs every private slot as a test. The moc include is needed because the Q_OBJECT class is
// defined in this .cpp file.
QTEST_MAIN(velorin::gui::PruebaFrmExportarBateadora)
#include "frm_exportar_bateadora_test.moc"
