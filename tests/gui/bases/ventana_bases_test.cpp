/*
 * Exercises the base-station window (`VentanaBases`) together with its small dialogs
 * `DialogoInsBase` and `DialogoEligBase`, and checks that the main window opens it. Each test
 * builds an `Entorno`, which holds two temporary folders, a job, a configuration and scripted
 * dialogs. Answers are queued in `dialogos` (window callbacks, file names, fixed `Responde`
 * results) before the button that will show the dialog is clicked, and they are consumed in order.
 * Results are read back from the list, the detail fields, the button states, the recorded messages
 * and file dialogs, and the job's `Bases` store or files on disk.
 */
#include "gui/bases/ventana_bases.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "carpeta_temporal.h"
#include "core/bases/conjunto_bases.h"
#include "dialogos_guionados.h"
#include "gui/bases/dialogos_bases.h"
#include "gui/shell/texto_qt.h"
#include "gui/shell/ventana_principal.h"

namespace velorin::gui {

using prueba::DialogosGuionados;
namespace fs = std::filesystem;

namespace {

// The helpers below find children by object name and read or drive them. `Lista` returns every row
// text of the "Lista" widget in order.
QString Texto(QWidget& w, const char* nombre) { return w.findChild<QLineEdit*>(QLatin1String(nombre))->text(); }

void Pon(QDialog& d, const char* nombre, const QString& texto) {
  d.findChild<QLineEdit*>(QLatin1String(nombre))->setText(texto);
}

void Pulsa(QWidget& w, const char* nombre) { w.findChild<QPushButton*>(QLatin1String(nombre))->click(); }

QStringList Lista(QWidget& w) {
  QStringList l;
  auto* lista = w.findChild<QListWidget*>(QStringLiteral("Lista"));
  for (int i = 0; i < lista->count(); ++i) {
    l << lista->item(i)->text();
  }
  return l;
}

int Fila(QWidget& w) { return w.findChild<QListWidget*>(QStringLiteral("Lista"))->currentRow(); }

bool Activo(QWidget& w, const char* nombre) { return w.findChild<QPushButton*>(QLatin1String(nombre))->isEnabled(); }

}  // namespace

class PruebaVentanaBases : public QObject {
  Q_OBJECT

 private:
  // Member order matters: `datos` and `obra` are built before `carpetas`, which reads their paths.
  // `carpetas` uses `datos` for its first and third folders and `obra` for the second.
  struct Entorno {
    velorin::prueba::CarpetaTemporal datos;
    velorin::prueba::CarpetaTemporal obra;
    DialogosGuionados dialogos;
    Trabajo trabajo;
    Configuracion config;
    CarpetasPrograma carpetas{datos.Ruta(), obra.Ruta(), datos.Ruta()};

    // Each call builds a fresh window on the same job and configuration, so a second window shows
    // whatever the first one left accepted.
    std::unique_ptr<VentanaBases> Abre() { return std::make_unique<VentanaBases>(trabajo, config, carpetas, dialogos); }
    QString Obra(const char* nombre) const { return QString::fromStdString(obra.Fichero(nombre)); }
    // Answers the next InsertBase or ModiBase with these values.
    void Teclea(const char* dialogo, const QString& nombre, const QString& x, const QString& y, const QString& z,
                const QString& codigo = QString()) {
      // The callback copies its arguments, because it runs later, when the window shows a dialog.
      // A dialog with another object name is rejected untouched, and the callback returns the
      // dialog's own result, so a refused Aceptar reads as Rejected.
      dialogos.ventanas.push_back([=](QDialog& d) {
        if (d.objectName() != QLatin1String(dialogo)) {
          return int(QDialog::Rejected);
        }
        Pon(d, "Estacion", nombre);
        Pon(d, "X", x);
        Pon(d, "Y", y);
        Pon(d, "Z", z);
        Pon(d, "Codigo", codigo);
        Pulsa(d, "Aceptar");
        return d.result();
      });
    }
  };

 private slots:
  // With no accepted set, opening creates default.bss in the data folder and starts with an empty
  // list, Modificar and Borrar off, and the type combo on "Bases Velorin".
  void SinConjuntoAceptadoEmpiezaVacia() {
    Entorno e;
    auto v = e.Abre();
    QCOMPARE(v->windowTitle(), QStringLiteral("Fichero de  Bases"));
    QVERIFY(fs::exists(e.datos.Fichero("default.bss")));
    QVERIFY(Lista(*v).isEmpty());
    QVERIFY(!Activo(*v, "Modificar"));
    QVERIFY(!Activo(*v, "Borrar"));
    auto* tipo = v->findChild<QComboBox*>(QStringLiteral("Tipo"));
    QCOMPARE(tipo->count(), 3);
    QCOMPARE(tipo->itemText(0), QStringLiteral("Bases Velorin"));
    QCOMPARE(tipo->itemText(1), QStringLiteral("nxyzc"));
    QCOMPARE(tipo->itemText(2), QStringLiteral("Fichero Area"));
    QCOMPARE(tipo->currentIndex(), 0);
  }

  void InsertarModificarYAceptar() {
    Entorno e;
    auto v = e.Abre();
    e.Teclea("InsertBase", "B1", "100,5", "200.25", "10", QStringLiteral("CLAVO"));
    Pulsa(*v, "Insertar");
    e.Teclea("InsertBase", "VERTICE7", "1", "2", "3");
    Pulsa(*v, "Insertar");
    // Names are stored padded or cut to five characters: "B1" becomes "B1   " and "VERTICE7"
    // becomes "VERTI". The detail field shows the name without the padding.
    QCOMPARE(Lista(*v), QStringList({"B1   ", "VERTI"}));  // as stored: 5 characters
    // After an insertion the new last row is selected.
    QCOMPARE(Fila(*v), 1);
    QCOMPARE(Texto(*v, "Nombre"), QStringLiteral("VERTI"));
    QVERIFY(Activo(*v, "Modificar"));

    v->findChild<QListWidget*>(QStringLiteral("Lista"))->setCurrentRow(0);
    QCOMPARE(Texto(*v, "X"), QStringLiteral("100.500"));  // a typed comma is a decimal point
    QCOMPARE(Texto(*v, "Codigo"), QStringLiteral("CLAVO"));

    QString mostrado;
    // The callback captures `mostrado` by reference so the test can check what the Modificar
    // dialog was opened with before only the name is changed.
    e.dialogos.ventanas.push_back([&](QDialog& d) {
      mostrado = d.findChild<QLineEdit*>(QStringLiteral("X"))->text();
      Pon(d, "Estacion", QStringLiteral("B9"));
      Pulsa(d, "Aceptar");
      return d.result();
    });
    Pulsa(*v, "Modificar");
    QCOMPARE(mostrado, QStringLiteral("100.500"));
    QCOMPARE(Lista(*v), QStringList({"B9   ", "VERTI"}));
    QCOMPARE(Fila(*v), 0);
    QCOMPARE(Texto(*v, "Nombre"), QStringLiteral("B9"));

    // `BasesAceptadas` turns true only on Aceptar. A window opened afterwards shows the same two
    // entries.
    QVERIFY(!e.trabajo.BasesAceptadas);
    Pulsa(*v, "Aceptar");
    QVERIFY(e.trabajo.BasesAceptadas);
    QCOMPARE(v->result(), int(QDialog::Accepted));
    auto otra = e.Abre();  // accepted: the set is kept
    QCOMPARE(Lista(*otra), QStringList({"B9   ", "VERTI"}));
    QVERIFY(e.dialogos.inesperados.isEmpty());
  }

  // Two bases share the name "B1". The second row is selected, yet the fields show the first one's
  // X and code, because the details are found by name.
  void InsertarMuestraLaPrimeraBaseDeEseNombre() {
    Entorno e;
    auto v = e.Abre();
    e.Teclea("InsertBase", "B1", "1", "2", "3", QStringLiteral("PRIMERA"));
    Pulsa(*v, "Insertar");
    e.Teclea("InsertBase", "B1", "7", "8", "9", QStringLiteral("SEGUNDA"));
    Pulsa(*v, "Insertar");
    QCOMPARE(Fila(*v), 1);
    // As selecting the entry shows: every look-up of "B1" finds the first.
    QCOMPARE(Texto(*v, "X"), QStringLiteral("1.000"));
    QCOMPARE(Texto(*v, "Codigo"), QStringLiteral("PRIMERA"));
  }

  // The window must be shown and exposed so the layout has real geometry. Both rectangles are
  // mapped into window coordinates, so the label must end above the combo and share its left edge.
  void ElRotuloDelTipoEstaEncimaDeSuDesplegable() {
    Entorno e;
    auto v = e.Abre();
    v->show();
    QVERIFY(QTest::qWaitForWindowExposed(v.get()));
    auto* rotulo = v->findChild<QLabel*>(QStringLiteral("RotuloTipo"));
    auto* tipo = v->findChild<QComboBox*>(QStringLiteral("Tipo"));
    QCOMPARE(rotulo->text(), QStringLiteral("Tipo de Fichero:"));
    const QRect r(rotulo->mapTo(v.get(), QPoint(0, 0)), rotulo->size());
    const QRect t(tipo->mapTo(v.get(), QPoint(0, 0)), tipo->size());
    QVERIFY2(r.bottom() < t.top(), "el rótulo va encima");
    QCOMPARE(r.left(), t.left());
  }

  // Two .bss records are written with counts 2 and 7. After import the job holds two records
  // (`NumBases` 2), and records 1 and 2 keep their own counts.
  void ImportarConservaLaCuentaDeCadaRegistro() {
    Entorno e;
    RegBase primera;
    primera.Nombre = "B1   ";
    primera.NumBases = 2;
    RegBase segunda = primera;
    segunda.Nombre = "B2   ";
    segunda.NumBases = 7;
    velorin::prueba::EscribeBytes(e.obra.Fichero("b.bss"), CodificaRegBase(primera) + CodificaRegBase(segunda));
    auto v = e.Abre();
    e.dialogos.ficheros.push_back(e.Obra("b.bss"));
    Pulsa(*v, "Importar");
    QCOMPARE(Lista(*v), QStringList({"B1   ", "B2   "}));
    QCOMPARE(e.trabajo.NumBases, 2);
    QCOMPARE(int(e.trabajo.Bases->Lee(1).NumBases), 2);
    QCOMPARE(int(e.trabajo.Bases->Lee(2).NumBases), 7);
  }

  // A folder named like an .xyz file is chosen as the import file. One error box names the path,
  // with \r\n line breaks, and nothing is imported.
  void UnaCarpetaNoEsUnFicheroDeBases() {
    Entorno e;
    fs::create_directory(e.obra.Fichero("carpeta.xyz"));
    auto v = e.Abre();
    v->findChild<QComboBox*>(QStringLiteral("Tipo"))->setCurrentIndex(1);
    e.dialogos.ficheros.push_back(e.Obra("carpeta.xyz"));
    Pulsa(*v, "Importar");
    QCOMPARE(e.dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(e.dialogos.mensajes[0].icono, IconoMensaje::kError);
    QCOMPARE(e.dialogos.mensajes[0].texto, QStringLiteral("No se ha podido abrir el fichero:\r\n") +
                                               e.Obra("carpeta.xyz") +
                                               QStringLiteral("\r\nEs una carpeta, no un fichero"));
    QVERIFY(Lista(*v).isEmpty());
  }

  // A Y made only of blanks and an empty name each give "Faltan Datos" and add nothing. An empty
  // code alone still lets the base in, so the list ends with one entry.
  void FaltanDatos() {
    Entorno e;
    auto v = e.Abre();
    e.Teclea("InsertBase", "B1", "1", "  ", "3");
    Pulsa(*v, "Insertar");
    QCOMPARE(e.dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(e.dialogos.mensajes[0].texto, QStringLiteral("Faltan Datos"));
    QCOMPARE(e.dialogos.mensajes[0].icono, IconoMensaje::kInformacion);
    QVERIFY(Lista(*v).isEmpty());
    e.Teclea("InsertBase", "", "1", "2", "3");
    Pulsa(*v, "Insertar");
    QCOMPARE(e.dialogos.mensajes.size(), std::size_t{2});
    e.Teclea("InsertBase", "SINCOD", "1", "2", "3", QString());  // the code may be empty
    Pulsa(*v, "Insertar");
    QCOMPARE(Lista(*v).size(), 1);
  }

  // Deleting row 1 of A, B, C leaves A and C with the last row selected, while the fields show the
  // first entry, A. Two more deletions empty the list, clear the fields, switch off Modificar and
  // Borrar, and set the job's `NumBases` to 0.
  void BorrarSeleccionaLaUltimaYMuestraLaPrimera() {
    Entorno e;
    auto v = e.Abre();
    for (const char* n : {"A", "B", "C"}) {
      e.Teclea("InsertBase", QString::fromLatin1(n), "1", "2", "3");
      Pulsa(*v, "Insertar");
    }
    v->findChild<QListWidget*>(QStringLiteral("Lista"))->setCurrentRow(1);
    Pulsa(*v, "Borrar");
    QCOMPARE(Lista(*v), QStringList({"A    ", "C    "}));
    QCOMPARE(Fila(*v), 1);
    QCOMPARE(Texto(*v, "Nombre"), QStringLiteral("A"));
    Pulsa(*v, "Borrar");
    Pulsa(*v, "Borrar");
    QVERIFY(Lista(*v).isEmpty());
    QCOMPARE(Texto(*v, "Nombre"), QString());
    QVERIFY(!Activo(*v, "Modificar"));
    QVERIFY(!Activo(*v, "Borrar"));
    QCOMPARE(e.trabajo.NumBases, 0);
  }

  // The row's `tipo` is both the combo index and the `TipoFicheroBases` value the file is written
  // in. Filters are '|'-separated description and pattern pairs.
  void ImportarLosTresTiposYGuardarlos_data() {
    QTest::addColumn<int>("tipo");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QString>("filtro");
    QTest::newRow("bss") << 0 << "b.bss"
                         << "Fichero Velorin(*.bss)|*.bss|Todos los Archivos (*.*)|*.*";
    QTest::newRow("xyz") << 1 << "b.xyz"
                         << "Fichero ASCII NXYZC(*.xyz)|*.xyz|Todos los Archivos (*.*)|*.*";
    QTest::newRow("are") << 2 << "b.are"
                         << "Fichero Area(*.are)|*.are|Todos los Archivos (*.*)|*.*";
  }
  void ImportarLosTresTiposYGuardarlos() {
    QFETCH(int, tipo);
    QFETCH(QString, nombre);
    QFETCH(QString, filtro);
    Entorno e;
    RegBase b1;
    b1.Nombre = "E1";
    b1.X = Fijo4(1000.125);
    b1.Y = Fijo4(2000.5);
    b1.Z = Fijo4(50.0);
    RegBase b2 = b1;
    b2.Nombre = "E2";
    const auto t = static_cast<TipoFicheroBases>(tipo);
    // The file is written in the row's type with two bases E1 and E2, then imported with the combo
    // set to that same type.
    GuardaBases(t, e.obra.Fichero(qPrintable(nombre)), {b1, b2});

    auto v = e.Abre();
    v->findChild<QComboBox*>(QStringLiteral("Tipo"))->setCurrentIndex(tipo);
    e.dialogos.ficheros.push_back(e.Obra(qPrintable(nombre)));
    Pulsa(*v, "Importar");
    QCOMPARE(e.dialogos.dialogosFichero.at(0).titulo, QStringLiteral("Importar Archivo"));
    QCOMPARE(e.dialogos.dialogosFichero.at(0).filtro, filtro);
    QCOMPARE(Lista(*v), QStringList({"E1   ", "E2   "}));
    QCOMPARE(Texto(*v, "X"), QStringLiteral("1000.125"));
    QVERIFY(Activo(*v, "Borrar"));

    // Saved again in the same type, the file is the same.
    e.dialogos.ficheros.push_back(e.Obra("copia"));
    Pulsa(*v, "Guardar");
    QCOMPARE(e.dialogos.dialogosFichero.at(1).titulo, QStringLiteral("Guardar Archivo"));
    QCOMPARE(velorin::prueba::LeeBytes(e.obra.Fichero("copia")),
             velorin::prueba::LeeBytes(e.obra.Fichero(qPrintable(nombre))));
    QCOMPARE(DesdeUtf8(e.config.DirTrabajo), QString::fromStdString(e.obra.Ruta()));
    QVERIFY(e.dialogos.mensajes.empty());
  }

  // Once the set has an entry, importing asks through "AtenBases". Rejecting it keeps "A".
  // Accepting it replaces the set with N1 and N2 rather than adding to it.
  void ImportarConBasesPideConfirmacion() {
    Entorno e;
    velorin::prueba::EscribeBytes(e.obra.Fichero("n.xyz"), "N1 1 2 3\r\nN2 4 5 6\r\n");
    auto v = e.Abre();
    e.Teclea("InsertBase", "A", "1", "2", "3");
    Pulsa(*v, "Insertar");
    v->findChild<QComboBox*>(QStringLiteral("Tipo"))->setCurrentIndex(1);

    e.dialogos.ficheros.push_back(e.Obra("n.xyz"));
    e.dialogos.Responde(QStringLiteral("AtenBases"), QDialog::Rejected);
    Pulsa(*v, "Importar");
    QCOMPARE(Lista(*v), QStringList({"A    "}));

    e.dialogos.ficheros.push_back(e.Obra("n.xyz"));
    e.dialogos.Responde(QStringLiteral("AtenBases"), QDialog::Accepted);
    Pulsa(*v, "Importar");
    QCOMPARE(Lista(*v), QStringList({"N1   ", "N2   "}));
    QVERIFY(e.dialogos.inesperados.isEmpty());
  }

  void UnFicheroQueNoEsAreaNoImportaNada() {
    Entorno e;
    // The lines use a key=value form, but the Area import still refuses the file with an error and
    // imports nothing.
    velorin::prueba::EscribeBytes(e.obra.Fichero("x.are"), "5=E1\r\n38=1\r\n37=2\r\n39=3\r\n");
    auto v = e.Abre();
    v->findChild<QComboBox*>(QStringLiteral("Tipo"))->setCurrentIndex(2);
    e.dialogos.ficheros.push_back(e.Obra("x.are"));
    Pulsa(*v, "Importar");
    QVERIFY(Lista(*v).isEmpty());
    QCOMPARE(e.dialogos.mensajes.at(0).icono, IconoMensaje::kError);
    QCOMPARE(e.dialogos.mensajes.at(0).texto, QStringLiteral("Formato de fichero incorrecto\r\nNo es un fichero Area"));
  }

  void UnFalloAlLeerConservaLoLeido() {
    Entorno e;
    velorin::prueba::EscribeBytes(e.obra.Fichero("n.xyz"), "N1 1 2 3\r\nN2 1e999 5 6\r\n");
    auto v = e.Abre();
    v->findChild<QComboBox*>(QStringLiteral("Tipo"))->setCurrentIndex(1);
    e.dialogos.ficheros.push_back(e.Obra("n.xyz"));
    Pulsa(*v, "Importar");
    QCOMPARE(Lista(*v), QStringList({"N1   "}));
    QVERIFY(e.dialogos.mensajes.at(0).texto.contains(QStringLiteral(", línea 2: ")));
  }

  // The chosen path is in a folder that does not exist, so saving reports that it could not write
  // the file.
  void GuardarEnUnaCarpetaQueNoExisteLoDice() {
    Entorno e;
    auto v = e.Abre();
    e.dialogos.ficheros.push_back(e.Obra("no/existe.bss"));
    Pulsa(*v, "Guardar");
    QVERIFY(e.dialogos.mensajes.at(0).texto.startsWith(QStringLiteral("No se ha podido guardar el fichero:\r\n")));
  }

  // Each `Responde` answers one showing. The menu order and the "Bases" key each open
  // "ImportBases" once.
  void LaVentanaPrincipalLaAbre() {
    velorin::prueba::CarpetaTemporal datos;
    DialogosGuionados dialogos;
    VentanaPrincipal ventana({datos.Ruta(), datos.Ruta(), datos.Ruta()}, Configuracion(), dialogos);
    dialogos.Responde(QStringLiteral("ImportBases"), QDialog::Rejected);
    ventana.Ejecuta(Orden::kAbrirFicheroBases);
    dialogos.Responde(QStringLiteral("ImportBases"), QDialog::Rejected);
    ventana.PulsaClave(QStringLiteral("Bases"));
    QCOMPARE(dialogos.ventanasMostradas, QStringList({"ImportBases", "ImportBases"}));
    QVERIFY(dialogos.inesperados.isEmpty());
  }

  // X arrives preset and Y and Z are empty, so the first Aceptar gives "Faltan Datos" and is not
  // accepted. With Y typed as "200,5", the field is rewritten as "200.5", the number it was read
  // as. A dialog with no presets is rejected through Finalizar.
  void InsBase() {
    DialogosGuionados dialogos;
    DialogoInsBase d(dialogos, QStringLiteral("Estación 5 no existente\r\n\r\nPor farvor, inserte Coordenadas"),
                     {QStringLiteral("100.000"), QString(), QString()});
    QCOMPARE(d.windowTitle(), QStringLiteral("Insertar Bases"));
    QCOMPARE(d.findChild<QLabel*>(QStringLiteral("Mensaje"))->text(),
             QStringLiteral("Estación 5 no existente\r\n\r\nPor farvor, inserte Coordenadas"));
    QCOMPARE(Texto(d, "X"), QStringLiteral("100.000"));
    Pulsa(d, "Aceptar");
    QCOMPARE(dialogos.mensajes.at(0).texto, QStringLiteral("Faltan Datos"));
    QVERIFY(d.result() != QDialog::Accepted);
    Pon(d, "Y", QStringLiteral("200,5"));
    Pon(d, "Z", QStringLiteral("-3"));
    Pulsa(d, "Aceptar");
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.Coordenadas()[0], 100.0);
    QCOMPARE(d.Coordenadas()[1], 200.5);
    QCOMPARE(d.Coordenadas()[2], -3.0);
    QCOMPARE(Texto(d, "Y"), QStringLiteral("200.5"));  // the field shows the number it denotes

    DialogoInsBase otro(dialogos, QString(), {});
    Pulsa(otro, "Finalizar");
    QCOMPARE(otro.result(), int(QDialog::Rejected));
  }

  // The pairs are tinted (255, 192, 192) when they differ by more than 0.01. X differs by 0.02 and
  // Z by 0.5, so both are tinted. Y differs by exactly 0.01 and stays white. Each of the three
  // buttons closes with its own result code.
  void EligBasePintaLasParejasQueDifieren() {
    DialogoEligBase d(QStringLiteral(" Las Coordenadas de la estación E1 no coinciden:"),
                      {Fijo4(100.02), Fijo4(200.0), Fijo4(10.0)}, {Fijo4(100.0), Fijo4(200.01), Fijo4(10.5)});
    QCOMPARE(d.windowTitle(), QStringLiteral("Elegir Base"));
    QCOMPARE(d.findChild<QLabel*>(QStringLiteral("Columna1"))->text(), QStringLiteral("Coordenadas  Fichero Puntos"));
    QCOMPARE(d.findChild<QLabel*>(QStringLiteral("Columna2"))->text(), QStringLiteral("Coordenadas fichero Bases"));
    const auto color = [&](const char* caja) {
      return d.findChild<QLineEdit*>(QLatin1String(caja))->palette().color(QPalette::Base);
    };
    QCOMPARE(color("X1"), QColor(255, 192, 192));
    QCOMPARE(color("X2"), QColor(255, 192, 192));
    QCOMPARE(color("Y1"), QColor(Qt::white));  // 0.01 is not more than 0.01
    QCOMPARE(color("Y2"), QColor(Qt::white));
    QCOMPARE(color("Z1"), QColor(255, 192, 192));
    QCOMPARE(Texto(d, "X1"), QStringLiteral("100.020"));
    QCOMPARE(Texto(d, "Y2"), QStringLiteral("200.010"));
    QCOMPARE(d.findChild<QPushButton*>(QStringLiteral("Boton1"))->text(), QStringLiteral("Coord Fich Puntos"));
    QCOMPARE(d.findChild<QPushButton*>(QStringLiteral("Boton2"))->text(), QStringLiteral("Fich Bases"));
    Pulsa(d, "Boton1");
    QCOMPARE(d.result(), int(DialogoEligBase::kPuntos));
    Pulsa(d, "Boton2");
    QCOMPARE(d.result(), int(DialogoEligBase::kBase));
    Pulsa(d, "Finalizar");
    QCOMPARE(d.result(), int(DialogoEligBase::kFinalizar));

    // `TextosEligBaseManuales` changes the button and column captions, and only those are checked.
    DialogoEligBase nikon(QString(), {}, {}, TextosEligBaseManuales());
    QCOMPARE(nikon.findChild<QPushButton*>(QStringLiteral("Boton1"))->text(), QStringLiteral("Coord Manuales"));
    QCOMPARE(nikon.findChild<QPushButton*>(QStringLiteral("Boton2"))->text(), QStringLiteral("Coord Fich Puntos"));
    QCOMPARE(nikon.findChild<QLabel*>(QStringLiteral("Columna1"))->text(), QStringLiteral("Coordenadas Manuales"));
  }
};

}  // namespace velorin::gui

QTEST_MAIN(velorin::gui::PruebaVentanaBases)
#include "ventana_bases_test.moc"
