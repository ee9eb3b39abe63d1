/*
 * Qt Test suite for the "Datos Brutos CD/CI" window, which loads a job file, lists its stations
 * and observations, and saves them in one of four formats. Each slot builds a fresh Entorno
 * holding temporary data and job folders, a scripted DialogosGuionados and the window under test.
 * DialogosGuionados answers file dialogs from its queue of names and scripted dialogs from its
 * handlers, and records messages, shown windows and unexpected dialogs. Saved output is compared
 * byte for byte with what the core CirculoAcu produces from the same job bytes, so the window must
 * only pick the format and tolerances.
 */
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QtTest>
#include <filesystem>

#include "carpeta_temporal.h"
#include "circulo_prueba.h"
#include "controles_prueba.h"
#include "core/acu/circulo.h"
#include "dialogos_guionados.h"
#include "gui/acu/ventana_circulo.h"
#include "gui/shell/texto_qt.h"
#include "gui/shell/ventana_principal.h"

namespace velorin::gui {

using prueba::Captura;
using prueba::DialogosGuionados;
using prueba::Hijo;
using prueba::Pulsa;
namespace fs = std::filesystem;

namespace {

// Title of every message box the window shows.
const QString kAtencion = QStringLiteral("Atención");

// Item texts in row order.
QStringList Textos(QListWidget* lista) {
  QStringList r;
  for (int i = 0; i < lista->count(); ++i) {
    r << lista->item(i)->text();
  }
  return r;
}

// Fills the "Tolerancias" dialog and presses "Aceptar", checking its presets
// and keeping the values it read.
std::function<int(QDialog&)> Tolerancias(QString dg, QString hz, QString v, bool* presets, ToleranciasCirculo* leidas) {
  // The lambda is queued as the handling of the next dialog. It records whether the fields start
  // at 2, 50 and 50 before overwriting them, reads Valores() after Aceptar, and returns the
  // dialog's result as the run of the dialog would. It captures by copy, so the two pointers must
  // outlive that run.
  return [=](QDialog& d) {
    *presets = Hijo<QLineEdit>(d, "ToleranciaDG")->text() == "2" &&
               Hijo<QLineEdit>(d, "ToleranciaHz")->text() == "50" && Hijo<QLineEdit>(d, "ToleranciaV")->text() == "50";
    Hijo<QLineEdit>(d, "ToleranciaDG")->setText(dg);
    Hijo<QLineEdit>(d, "ToleranciaHz")->setText(hz);
    Hijo<QLineEdit>(d, "ToleranciaV")->setText(v);
    Pulsa(d, "Aceptar");
    *leidas = qobject_cast<DialogoTolerancias*>(&d)->Valores();
    return d.result();
  };
}

}  // namespace

class PruebaVentanaCirculo : public QObject {
  Q_OBJECT

 private:
  // Members are built in declaration order: carpetas needs datos, and ventana needs config,
  // carpetas and dialogos, so these must stay declared above it.
  struct Entorno {
    velorin::prueba::CarpetaTemporal datos;
    velorin::prueba::CarpetaTemporal obra;
    DialogosGuionados dialogos;
    Configuracion config;
    CarpetasPrograma carpetas{datos.Ruta(), datos.Ruta(), datos.Ruta()};
    VentanaCirculo ventana{config, carpetas, dialogos};

    Entorno() { config.DirTrabajo = obra.Ruta(); }

    // Writes the job and chooses it with "...".
    std::string Lee(const std::string& bytes, const char* nombre = "obra.dc") {
      const std::string ruta = obra.Fichero(nombre);
      velorin::prueba::EscribeBytes(ruta, bytes);
      // The path is queued as the file dialog's next answer before Examinar is pressed, so that
      // dialog returns it.
      dialogos.ficheros.push_back(DesdeUtf8(ruta));
      Pulsa(ventana, "Examinar");
      return ruta;
    }
    QListWidget* Estaciones() { return Hijo<QListWidget>(ventana, "ListaEstaciones"); }
    QListWidget* Observaciones() { return Hijo<QListWidget>(ventana, "ListaObservaciones"); }
    bool PuedeGuardar() { return Hijo(ventana, "GuardarDatos")->isEnabled(); }
  };

 private slots:
  void AlEmpezar() {
    Entorno e;
    QCOMPARE(e.ventana.objectName(), QStringLiteral("Frm_ACU_Circulo"));
    QCOMPARE(e.ventana.windowTitle(), QStringLiteral("Datos Brutos CD/CI"));
    QCOMPARE(Hijo(e.ventana, "GuardarDatos")->text(), QStringLiteral("Guardar Datos"));
    QVERIFY(!e.PuedeGuardar());
    QVERIFY(Hijo<QLineEdit>(e.ventana, "FicheroAcu")->isReadOnly());
    QVERIFY(e.Estaciones()->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn);
    QVERIFY(e.Observaciones()->verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn);
    QVERIFY(Hijo<QProgressBar>(e.ventana, "Progreso")->isHidden());
    QVERIFY(e.ventana.findChild<QLabel*>() != nullptr);
  }

  void LeeUnTrabajoYMuestraLasListas() {
    Entorno e;
    const std::string ruta = e.Lee(velorin::prueba::TrabajoCirculoPequeno());
    Captura(e.ventana, "frm_acu_circulo");
    QVERIFY(e.dialogos.inesperados.isEmpty());
    QVERIFY(e.dialogos.mensajes.empty());
    const auto& d = e.dialogos.dialogosFichero;
    QCOMPARE(d.size(), std::size_t{1});
    QCOMPARE(d[0].filtro, QStringLiteral("Fichero DC (*.dc)|*.dc|Todos los Archivos (*.*)|*.*"));
    QCOMPARE(d[0].carpeta, DesdeUtf8(e.obra.Ruta()));
    // The field shows only the file name, padded with two spaces.
    QCOMPARE(Hijo<QLineEdit>(e.ventana, "FicheroAcu")->text(), QStringLiteral("obra.dc  "));
    QCOMPARE(Textos(e.Estaciones()),
             QStringList({QStringLiteral("  1    S1                1.520  1.00000000000000  R1                1.600  "
                                         "  0.030    0.0000  200.0010  100.0000  "),
                          QStringLiteral("  2    S2                1.480  1.00000000000000  S1                1.700  "
                                         "  0.000  100.0000  300.0000  300.0000  ")}));
    const QStringList obs = Textos(e.Observaciones());
    QCOMPARE(obs.size(), 6);
    QCOMPARE(obs[3], QStringLiteral("  1    S1                P1                 1.600    25.0010   10.00000        "
                                    "     98.00000            MURO              0.0010  0.00030  0.00020"));
    QVERIFY(obs.filter(QStringLiteral("P9")).isEmpty());
    // The caption lines above the lists.
    QStringList titulos;
    for (QLabel* l : e.ventana.findChildren<QLabel*>()) {
      titulos << l->text();
    }
    QVERIFY(titulos.contains(DesdeCp1252(CabeceraEstacionesCirculo())));
    QVERIFY(titulos.contains(DesdeCp1252(CabeceraObservacionesCirculo())));
    QVERIFY(e.PuedeGuardar());
    QVERIFY(Hijo<QProgressBar>(e.ventana, "Progreso")->isHidden());
    // Loading leaves the working folder at the job's folder.
    QCOMPARE(e.config.DirTrabajo, e.obra.Ruta());
  }

  void GuardaLosCuatroFormatosComoElNucleo_data() {
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<int>("formato");
    // Each row pairs an output name with the format the save dialog's filter selects for it.
    QTest::newRow("asc") << "salida.asc" << static_cast<int>(FormatoCirculo::kCompleto);
    QTest::newRow("obs") << "salida.obs" << static_cast<int>(FormatoCirculo::kTopcal);
    QTest::newRow("lea") << "salida.lea" << static_cast<int>(FormatoCirculo::kMdt);
    QTest::newRow("txt") << "salida.txt" << static_cast<int>(FormatoCirculo::kPromedios);
  }
  void GuardaLosCuatroFormatosComoElNucleo() {
    QFETCH(QString, nombre);
    QFETCH(int, formato);
    Entorno e;
    const std::string trabajo = velorin::prueba::TrabajoCirculoPequeno();
    e.Lee(trabajo);
    const std::string salida = e.obra.Fichero(nombre.toStdString());
    e.dialogos.ficheros.push_back(DesdeUtf8(salida));
    bool presets = false;
    ToleranciasCirculo leidas{-1, -1, -1};
    const auto f = static_cast<FormatoCirculo>(formato);
    // Only the averaged format opens the tolerances dialog; " 50 " must also be read despite its
    // spaces.
    if (f == FormatoCirculo::kPromedios) {
      // A typed comma is a decimal point.
      e.dialogos.ventanas.push_back(Tolerancias("2,5", "0", " 50 ", &presets, &leidas));
    }
    Pulsa(e.ventana, "GuardarDatos");
    QVERIFY(e.dialogos.inesperados.isEmpty());
    QCOMPARE(e.dialogos.dialogosFichero.back().filtro,
             QStringLiteral("Formato Completo (*.asc)|*.asc|Formato Topcal (*.obs)|*.obs|Formato MDT (*.lea)|*.lea|"
                            "Formato con promedios (*.txt)|*.txt"));
    const ToleranciasCirculo tol =
        f == FormatoCirculo::kPromedios ? ToleranciasCirculo{2.5, 0, 50} : ToleranciasCirculo{};
    QCOMPARE(velorin::prueba::LeeBytes(salida), CirculoAcu::DeBytes(trabajo).Salida(f, tol));
    if (f == FormatoCirculo::kPromedios) {
      QVERIFY(presets);
      QCOMPARE(leidas.Distancia, 2.5);
      QCOMPARE(leidas.Horizontal, 0.0);
      QCOMPARE(leidas.Vertical, 50.0);
      QCOMPARE(e.dialogos.ventanasMostradas, QStringList({QStringLiteral("Tolerancias")}));
    } else {
      QVERIFY(e.dialogos.ventanasMostradas.isEmpty());
    }
    QCOMPARE(e.dialogos.mensajes.size(), std::size_t{1});
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kInformacion);
    QCOMPARE(e.dialogos.mensajes[0].titulo, kAtencion);
    QCOMPARE(e.dialogos.mensajes[0].texto, QStringLiteral("Fichero Guardado"));
  }

  void FicheroIncorecto() {
    Entorno e;
    e.Lee(velorin::prueba::TrabajoCirculoPequeno());
    // A bad file loaded after a good one must clear both lists and disable saving, besides showing
    // one error.
    e.Lee("00EDSC V10-70\r\n10NMJOB1\r\n69KIP1\r\n", "malo.dc");
    QCOMPARE(e.dialogos.mensajes.size(), std::size_t{1});
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kError);
    QCOMPARE(e.dialogos.mensajes[0].titulo, kAtencion);
    QCOMPARE(e.dialogos.mensajes[0].texto, QStringLiteral("Fichero Incorecto"));
    QCOMPARE(e.Estaciones()->count(), 0);
    QCOMPARE(e.Observaciones()->count(), 0);
    QVERIFY(!e.PuedeGuardar());
  }

  void CancelarNoEscribeNada() {
    Entorno e;
    e.Lee(velorin::prueba::TrabajoCirculoPequeno());
    // The save dialog cancelled, then the tolerances dialog closed.
    e.dialogos.ficheros = {QString(), DesdeUtf8(e.obra.Fichero("prom.txt"))};
    e.dialogos.Responde(QStringLiteral("Tolerancias"), QDialog::Rejected);
    Pulsa(e.ventana, "GuardarDatos");
    Pulsa(e.ventana, "GuardarDatos");
    QVERIFY(e.dialogos.inesperados.isEmpty());
    QVERIFY(e.dialogos.mensajes.empty());
    QVERIFY(!fs::exists(e.obra.Fichero("prom.txt")));
    // The first entry in the job folder is still the job file.
    QCOMPARE(fs::directory_iterator(e.obra.Ruta())->path().filename().string(), std::string("obra.dc"));
    // The open dialog cancelled: the file field and both lists are cleared.
    QVERIFY(e.Estaciones()->count() > 0);
    e.dialogos.ficheros = {QString()};
    Pulsa(e.ventana, "Examinar");
    QVERIFY(Hijo<QLineEdit>(e.ventana, "FicheroAcu")->text().isEmpty());
    QCOMPARE(e.Estaciones()->count(), 0);
    QCOMPARE(e.Observaciones()->count(), 0);
    QVERIFY(!e.PuedeGuardar());
  }

  void UnFicheroQueNoSePuedeEscribirNoDiceGuardado() {
    Entorno e;
    e.Lee(velorin::prueba::TrabajoCirculoPequeno());
    // Folders that do not exist make the write fail, so an error is shown instead of "Fichero
    // Guardado".
    e.dialogos.ficheros = {DesdeUtf8(e.obra.Fichero("no/existe/salida.asc"))};
    Pulsa(e.ventana, "GuardarDatos");
    QCOMPARE(e.dialogos.mensajes.size(), std::size_t{1});
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kError);
    QVERIFY(e.dialogos.mensajes[0].texto.startsWith(QStringLiteral("No se ha podido guardar el fichero:")));
  }

  // "Utilidades" > "Datos Brutos CD/CI" opens the window.
  void DesdeElMenu() {
    velorin::prueba::CarpetaTemporal datos;
    DialogosGuionados dialogos;
    Configuracion config;
    VentanaPrincipal principal(CarpetasPrograma{datos.Ruta(), datos.Ruta(), datos.Ruta()}, config, dialogos);
    QAction* accion = principal.AccionDe(Orden::kDatosBrutosCdCi);
    QCOMPARE(accion->text().remove(QLatin1Char('&')), QStringLiteral("Datos Brutos CD/CI"));
    QVERIFY(accion->isEnabled());
    // Scripting a rejection for the window's name makes showing it return at once, so trigger()
    // does not block.
    dialogos.Responde(QStringLiteral("Frm_ACU_Circulo"), QDialog::Rejected);
    accion->trigger();
    QCOMPARE(dialogos.ventanasMostradas, QStringList({QStringLiteral("Frm_ACU_Circulo")}));
    QVERIFY(dialogos.inesperados.isEmpty());
    QVERIFY(dialogos.mensajes.empty());
  }
};

}  // namespace velorin::gui

// QTEST_MAIN builds the application and runs each private slot; the .moc include is needed because
// the Q_OBJECT class is defined in this .cpp.
QTEST_MAIN(velorin::gui::PruebaVentanaCirculo)
#include "circulo_window_test.moc"
