/*
 * Qt Test checks for the point-editing dialog EdicionPun, the station dialog Edicion, and the
 * functions AbreEdicionPuntos and AbreEdicionEstaciones that open them. Each test builds an Obra:
 * a temporary folder holding result, bases and, optionally, lines files written through the file
 * classes. It also holds a DialogosGuionados that receives queued answers for modal windows and
 * confirmations, and records messages and shown windows. A test drives widgets by object name with
 * Hijo and Pulsa, then checks the labels on screen and the records read back. Tests that expect no
 * change snapshot every file's bytes with Ficheros before and after, so any write is caught.
 */
#include "gui/output/ventanas_edicion.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>
#include <filesystem>

#include "carpeta_temporal.h"
#include "controles_prueba.h"
#include "core/bases/bases.h"
#include "core/output/lineas.h"
#include "core/processing/resultados.h"
#include "core/shell/texto.h"
#include "dialogos_guionados.h"
#include "resultados_prueba.h"

namespace velorin::gui {

using prueba::DialogosGuionados;
using prueba::Elementos;
using prueba::Hijo;
using prueba::Pulsa;

namespace {

// Turns a u8 literal into a QString; the cast is needed because fromUtf8 takes char, not char8_t.
QString U8(const char8_t* t) { return QString::fromUtf8(reinterpret_cast<const char*>(t)); }

// One result record: a point number (" 0" for a station) and its values.
struct Fila {
  // Point number as stored; the tests treat both " 0" and "0" as station records, which never
  // appear in the point list.
  const char* punto;
  const char* codigo = "";
  // X, Y and Z coordinates of the record, in metres.
  double x = 0, y = 0, z = 0;
  // The defaults give a sight with AngV 100 and zero distances, so a point built only from
  // coordinates shows Dv 0.000 in the third view.
  double angH = 0, angV = 100, distG = 0, distRedu = 0;
  // Prism height and instrument height, used when ModAlturaMira recomputes Z.
  double alturaP = 0, alturaI = 0;
};

// One station record for the bases file; fields left out are zero and the code is empty.
struct Base {
  const char* nombre;
  double x = 0, y = 0, z = 0, alturaInst = 0;
  const char* codigo = "";
};

// A job with its result, bases and lines files open as the main window holds
// them after processing. The station "E1" has Z 100.
struct Obra {
  velorin::prueba::CarpetaTemporal carpeta;
  Trabajo trabajo;
  DialogosGuionados dialogos;

  // Writes the results and bases files through their classes, numbering records from 1 in the
  // given order, and leaves both open in trabajo as the dialogs expect.
  explicit Obra(const std::vector<Fila>& filas, bool angular = true,
                const std::vector<Base>& bases = {{"E1", 500, 600, 100, 1.6, "VG"}}) {
    trabajo.nomfitxer = carpeta.Fichero("OBRA.obs");
    trabajo.nomfpunt = carpeta.Fichero("OBRA.res");
    trabajo.DatosAngulares = angular;
    trabajo.Resultados.emplace(FicheroResultados::Crea(carpeta.Fichero("OBRA.res")));
    int n = 0;
    for (const Fila& f : filas) {
      // Coordinates and code come from RegistroDe; the angle, distance and height fields are set
      // on the following lines, each converted with Fijo4.
      RegRes r = velorin::prueba::RegistroDe({f.punto, f.codigo, f.x, f.y, f.z});  // station "E1"
      r.AngH = Fijo4(f.angH);
      r.AngV = Fijo4(f.angV);
      r.DistG = Fijo4(f.distG);
      r.DistRedu = Fijo4(f.distRedu);
      r.AlturaP = Fijo4(f.alturaP);
      r.AlturaI = Fijo4(f.alturaI);
      trabajo.Resultados->Escribe(++n, r);
    }
    // The header is written only when there is at least one record, so the empty case leaves a
    // results file with no header at all.
    if (n > 0) {
      trabajo.Resultados->EscribeCabecera(n, angular);
    }
    // Must match the number of records written, since Puntos() and the dialog read records
    // 1..NumRegistros.
    trabajo.NumRegistros = n;

    // The bases file is created even when the list is empty, which gives the "fichero vacío" case
    // of SinEstacionesNoSeAbre.
    trabajo.Bases.emplace(FicheroBases::Crea(carpeta.Fichero("OBRA.bss")));
    int k = 0;
    for (const Base& b : bases) {
      RegBase r;
      r.Nombre = b.nombre;
      r.X = Fijo4(b.x);
      r.Y = Fijo4(b.y);
      r.Z = Fijo4(b.z);
      r.AlturaInst = Fijo4(b.alturaInst);
      r.Codigo = b.codigo;
      trabajo.Bases->Escribe(++k, r);
    }
    // The count is written even when it is 0, so an empty list still leaves a bases file with a
    // count.
    trabajo.Bases->EscribeNumBases(k);
    trabajo.NumBases = k;
  }

  // Lines between pairs of points, the count in record 1.
  void CreaLineas(std::initializer_list<std::pair<const char*, const char*>> lineas) const {
    // Creates the lines file anew, so a test that never calls this has no OBRA.lin and Ficheros()
    // marks it as missing.
    FicheroLineas f = FicheroLineas::Crea(carpeta.Fichero("OBRA.lin"));
    int n = 0;
    for (const auto& [a, b] : lineas) {
      RegLinea l;
      l.PuntoA = a;
      l.PuntoB = b;
      f.Escribe(++n, l);
    }
    // The count goes in after the records; Lineas() reads exactly this many.
    f.EscribeNumLineas(n);
  }
  // Reads the lines back as "A-B" with blanks trimmed, so a test can see which lines a deletion
  // removed.
  QStringList Lineas() const {
    const FicheroLineas f = FicheroLineas::AbreLectura(carpeta.Fichero("OBRA.lin"));
    QStringList l;
    for (int n = 1; n <= f.LeeNumLineas(); ++n) {
      l << QString::fromStdString(Recorta(f.Lee(n).PuntoA) + "-" + Recorta(f.Lee(n).PuntoB));
    }
    return l;
  }

  // Record numbers are 1-based; in kObra, 2 is 101, 3 is 102, 5 is 103, 6 is 104 and 8 is 12,
  // while 1 and 4 are stations.
  RegRes Registro(int n) const { return trabajo.Resultados->Lee(n); }
  // Punto of records 1..NumRegistros, without blanks.
  QStringList Puntos() const {
    QStringList p;
    for (int n = 1; n <= trabajo.NumRegistros; ++n) {
      p << QString::fromStdString(Recorta(Registro(n).Punto));
    }
    return p;
  }
  // The bytes of every file of the job.
  std::vector<std::string> Ficheros() const {
    // A missing file gives the marker "(no existe)" instead of failing, so before-and-after
    // comparisons also work when no lines file was created.
    std::vector<std::string> bytes;
    for (const char* nombre : {"OBRA.res", "OBRA.bss", "OBRA.lin"}) {
      const std::string ruta = carpeta.Fichero(nombre);
      bytes.push_back(std::filesystem::exists(ruta) ? velorin::prueba::LeeBytes(ruta) : "(no existe)");
    }
    return bytes;
  }
};

// A typical angles job: a station record among points 101..105, and 12.
const std::vector<Fila> kObra = {
    {" 0", "", 500, 600, 100},
    {"101", "MURO", 510.1234, 620.5, 101.25, 12.34567, 99.5, 20.123, 20.1224, 1.5, 1.6},
    {"102", " PINO ", 520, 630, 102, 50, 90.0147, 10.5, 10, 1.3, 1.6},
    {" 0", "", 500, 600, 100},
    {"103", "", 530, 640, 103, 60, 200, 5, 0, 1.5, 1.6},
    {"104", "", 540, 650, 104},
    {"105", "", 550, 660, 105},
    {"12", "ARBOL", 560.0005, 670, 106, 70, 100, 30, 30, 2, 1.6},
};

// The panel of EdicionPun: name, prism height, the three captions and
// values, code.
QStringList Panel(QDialog& d) {
  // The order is fixed: indices 3, 5 and 7 are the three values, and the ModificarCoordenadas test
  // reads them by index.
  QStringList p;
  for (const char* nombre : {"Nombre", "AlturaMira", "RotuloValor1", "Valor1", "RotuloValor2", "Valor2", "RotuloValor3",
                             "Valor3", "Codigo"}) {
    p << Hijo<QLabel>(d, nombre)->text();
  }
  return p;
}

// The list pads entries to five characters ("12   "), so the text is trimmed; with no current item
// the result is an empty QString.
QString Seleccionado(QDialog& d) {
  const QListWidgetItem* i = Hijo<QListWidget>(d, "Puntos")->currentItem();
  return i == nullptr ? QString() : i->text().trimmed();
}

// Fills Campo1, Campo2 and so on in order; any fields past the last text keep what they held.
void Escribe(QDialog& d, std::initializer_list<const char*> textos) {
  int i = 0;
  for (const char* t : textos) {
    Hijo<QLineEdit>(d, ("Campo" + std::to_string(++i)).c_str())->setText(QString::fromUtf8(t));
  }
}

// Chooses an option, types its fields and presses "OK".
void Ejecuta(EdicionPun& d, EdicionPun::Opcion opcion, std::initializer_list<const char*> campos) {
  // The enum value is used as the combo index, so the Opcion enumerators must follow the order of
  // the entries in "Opcion" (the data rows use 0 to 3).
  Hijo<QComboBox>(d, "Opcion")->setCurrentIndex(static_cast<int>(opcion));
  Escribe(d, campos);
  Pulsa(d, "OK");
}

// After a successful option all three fields are expected to be empty again.
QStringList Campos(QDialog& d) {
  return {Hijo<QLineEdit>(d, "Campo1")->text(), Hijo<QLineEdit>(d, "Campo2")->text(),
          Hijo<QLineEdit>(d, "Campo3")->text()};
}

// Message texts in the order they were shown, for comparing against a whole list.
QStringList Textos(const DialogosGuionados& dialogos) {
  QStringList t;
  for (const auto& m : dialogos.mensajes) {
    t << m.texto;
  }
  return t;
}

}  // namespace

// Each private slot is a test; names ending in _data supply the rows for the slot of the same
// name, and Qt runs init before each test.
class PruebaVentanasEdicion : public QObject {
  Q_OBJECT

 private slots:
  // Puts LC_ALL=C into the environment before every test, so each test starts from the same
  // setting.
  void init() { qputenv("LC_ALL", "C"); }

  // ------------------------------------------------------------ opening

  void SinPuntosNoSeAbre_data() {
    // Three ways for a job to have no points: no records at all, station records only, or no
    // results file open.
    QTest::addColumn<int>("caso");
    QTest::newRow("sin registros") << 0;
    QTest::newRow("solo estaciones") << 1;
    QTest::newRow("sin fichero de resultados") << 2;
  }
  void SinPuntosNoSeAbre() {
    QFETCH(int, caso);
    // Case 1 uses both " 0" and "0", which shows that both spellings count as a station.
    Obra o(caso == 1 ? std::vector<Fila>{{" 0"}, {"0"}} : std::vector<Fila>{});
    if (caso == 2) {
      // Empties the optional, so the job has no results file open.
      o.trabajo.Resultados.reset();
    }
    AbreEdicionPuntos(o.trabajo, o.dialogos, nullptr);
    // The refusal shows exactly one error message and never opens the window.
    QVERIFY(o.dialogos.ventanasMostradas.isEmpty());
    QCOMPARE(o.dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(o.dialogos.mensajes[0].titulo, QStringLiteral("Atención"));
    QCOMPARE(o.dialogos.mensajes[0].texto, QStringLiteral("No hay Puntos Definidos"));
    QVERIFY(o.dialogos.mensajes[0].icono == IconoMensaje::kError);
  }

  void ConPuntosSeAbreModal() {
    Obra o(kObra);
    // The queued answer accepts only if the window opened on 101, the first point, which is record
    // 2 because record 1 is a station.
    o.dialogos.ventanas.push_back([](QDialog& d) {
      // Opened on the first point, with nothing asked.
      return Seleccionado(d) == QLatin1String("101") ? QDialog::Accepted : QDialog::Rejected;
    });
    AbreEdicionPuntos(o.trabajo, o.dialogos, nullptr);
    QCOMPARE(o.dialogos.ventanasMostradas, QStringList({"EdicionPun"}));
    QVERIFY(o.dialogos.mensajes.empty());
    // The queue is empty afterwards, which shows the window was run through dialogos and its
    // answer was used.
    QVERIFY(o.dialogos.ventanas.empty());
  }

  void VistasSegunElTrabajo_data() {
    QTest::addColumn<bool>("angular");
    QTest::addColumn<QStringList>("vistas");
    // Jobs with angles offer three views; jobs with coordinates only offer just X + Y + Z.
    QTest::newRow("angulos y distancias") << true << QStringList({"X + Y + Z", "AHz + AV + Dg", "AHz + Dr + Dv"});
    QTest::newRow("coordenadas") << false << QStringList({"X + Y + Z"});
  }
  void VistasSegunElTrabajo() {
    QFETCH(bool, angular);
    QFETCH(QStringList, vistas);
    Obra o(kObra, angular);
    EdicionPun d(o.trabajo, o.dialogos);
    QCOMPARE(d.objectName(), QStringLiteral("EdicionPun"));
    QCOMPARE(d.windowTitle(), U8(u8"Edición de puntos"));
    QCOMPARE(Elementos(Hijo<QComboBox>(d, "Vista")), vistas);
    QCOMPARE(Hijo<QComboBox>(d, "Vista")->currentIndex(), 0);
    // Changing the prism height needs angle data, so the button is enabled only for jobs with
    // angles.
    QCOMPARE(Hijo(d, "ModAlturaMira")->isEnabled(), angular);
    for (const char* boton : {"ModificarCoordenadas", "PasarAEstacion", "Aceptar", "OK"}) {
      QVERIFY(Hijo(d, boton)->isEnabled());
    }
    QCOMPARE(Hijo(d, "ModificarCoordenadas")->text(), QStringLiteral("Modificar Coordenadas"));
    QCOMPARE(Hijo(d, "ModAlturaMira")->text(), QStringLiteral("Mod. Altura de Mira"));
    QCOMPARE(Hijo(d, "PasarAEstacion")->text(), U8(u8"Pasar a Estación"));
    // Point records only, as stored; the first one shown.
    QCOMPARE(Elementos(Hijo<QListWidget>(d, "Puntos")),
             QStringList({"101  ", "102  ", "103  ", "104  ", "105  ", "12   "}));
    QCOMPARE(Seleccionado(d), QStringLiteral("101"));
    // RegistroMostrado gives the file record number, not the row in the list: row 0 here is record
    // 2.
    QCOMPARE(d.RegistroMostrado(), 2);
    // Heights and coordinates are shown with three decimals, so X 510.1234 becomes 510.123.
    QCOMPARE(Panel(d), QStringList({"101", "1.500", "X:", "510.123", "Y:", "620.500", "Z:", "101.250", "MURO"}));
    QCOMPARE(Hijo<QComboBox>(d, "Opcion")->currentText(), U8(u8"Cambiar Código"));
    d.resize(d.sizeHint());
    prueba::Captura(d, angular ? "edicion_pun" : "edicion_pun_coordenadas");
  }

  void RotulosDeCadaOpcion_data() {
    QTest::addColumn<int>("opcion");
    QTest::addColumn<QString>("nombre");
    QTest::addColumn<QStringList>("rotulos");  // "" = field hidden
    QTest::newRow("Cambiar Código") << 0 << U8(u8"Cambiar Código")
                                    << QStringList({U8(u8"Número Punto:"), U8(u8"Nuevo Código:"), ""});
    QTest::newRow("Renumerar") << 1 << "Renumerar" << QStringList({"Punto Inicial:", "Punto Final:", "Nuevo Inicio:"});
    QTest::newRow("Buscar punto") << 2 << "Buscar punto" << QStringList({U8(u8"Número de punto a buscar:"), "", ""});
    QTest::newRow("Eliminar") << 3 << "Eliminar entre 2 puntos"
                              << QStringList({"Desde el punto:", "Hasta el punto:", ""});
  }
  void RotulosDeCadaOpcion() {
    QFETCH(int, opcion);
    QFETCH(QString, nombre);
    QFETCH(QStringList, rotulos);
    Obra o(kObra);
    EdicionPun d(o.trabajo, o.dialogos);
    d.show();
    // The size is taken after show(), so later option changes can be checked against the size the
    // window first laid out.
    const QSize tamano = d.size();
    auto* lista = Hijo<QComboBox>(d, "Opcion");
    // Through another option first, so each change really sets the captions.
    lista->setCurrentIndex((opcion + 1) % 4);
    lista->setCurrentIndex(opcion);
    // Applies any pending layout work before the size is compared.
    QApplication::processEvents();
    QCOMPARE(d.size(), tamano);  // the window keeps its size whatever the option
    QCOMPARE(lista->currentText(), nombre);
    for (int i = 0; i < 3; ++i) {
      const std::string n = std::to_string(i + 1);
      auto* rotulo = Hijo<QLabel>(d, ("RotuloCampo" + n).c_str());
      auto* campo = Hijo<QLineEdit>(d, ("Campo" + n).c_str());
      // A hidden field is given as an empty caption; isVisible only works here because the dialog
      // was shown earlier.
      const bool visible = !rotulos[i].isEmpty();
      QCOMPARE(campo->isVisible(), visible);
      QCOMPARE(rotulo->isVisible(), visible);
      if (visible) {
        QCOMPARE(rotulo->text(), rotulos[i]);
      }
    }
  }

  void ValoresDeCadaVista_data() {
    QTest::addColumn<QString>("punto");
    QTest::addColumn<int>("vista");
    QTest::addColumn<QStringList>("panel");
    // X 560.0005 shows 560.000: a tie goes to the even digit.
    QTest::newRow("X+Y+Z") << "12" << 0
                           << QStringList({"12", "2.000", "X:", "560.000", "Y:", "670.000", "Z:", "106.000", "ARBOL"});
    // Angles are shown with four decimals (12.34567 becomes 12.3457) and distances with three.
    QTest::newRow("AHz+AV+Dg") << "101" << 1
                               << QStringList(
                                      {"101", "1.500", "AHz:", "12.3457", "AV:", "99.5000", "Dg:", "20.123", "MURO"});
    // Dv = 20.1224 / tan(99.5 gon) = 0.158040...
    QTest::newRow("AHz+Dr+Dv") << "101" << 2
                               << QStringList(
                                      {"101", "1.500", "AHz:", "12.3457", "Dr:", "20.122", "Dv:", "0.158", "MURO"});
    // Dv = 1.581477...: rounded once to 1.581, never 1.5815 and then 1.582.
    QTest::newRow("Dv redondeado una vez")
        << "102" << 2 << QStringList({"102", "1.300", "AHz:", "50.0000", "Dr:", "10.000", "Dv:", "1.581", "PINO"});
    // With AV 100 the sight is horizontal, so Dv is 0.000 even though Dr is 30.
    QTest::newRow("Dv horizontal") << "12" << 2
                                   << QStringList(
                                          {"12", "2.000", "AHz:", "70.0000", "Dr:", "30.000", "Dv:", "0.000", "ARBOL"});
    // A zenith of 200 gon has no height difference.
    QTest::newRow("Dv cenit 200") << "103" << 2
                                  << QStringList({"103", "1.500", "AHz:", "60.0000", "Dr:", "0.000", "Dv:", "", ""});
  }
  void ValoresDeCadaVista() {
    QFETCH(QString, punto);
    QFETCH(int, vista);
    QFETCH(QStringList, panel);
    Obra o(kObra);
    EdicionPun d(o.trabajo, o.dialogos);
    auto* lista = Hijo<QListWidget>(d, "Puntos");
    // Choosing the view, then the point, and the other way round.
    Hijo<QComboBox>(d, "Vista")->setCurrentIndex(vista);
    // Entries are padded, so the search matches on the start; value(0) is null if nothing is
    // found.
    lista->setCurrentItem(lista->findItems(punto, Qt::MatchStartsWith).value(0));
    QCOMPARE(Panel(d), panel);
    // The panel is checked a second time after going back to view 0 and the first row, so it must
    // not depend on what was shown before.
    Hijo<QComboBox>(d, "Vista")->setCurrentIndex(0);
    lista->setCurrentRow(0);
    Hijo<QComboBox>(d, "Vista")->setCurrentIndex(vista);
    lista->setCurrentItem(lista->findItems(punto, Qt::MatchStartsWith).value(0));
    QCOMPARE(Panel(d), panel);
    QVERIFY(o.dialogos.mensajes.empty());
  }

  // ------------------------------------------------------------ options

  void CambiarCodigoEscribeYSeleccionaElPunto() {
    // Each option clears the fields and selects the point it touched, so later steps can read the
    // panel of that point.
    Obra o(kObra);
    EdicionPun d(o.trabajo, o.dialogos);
    Ejecuta(d, EdicionPun::Opcion::kCambiarCodigo, {"104", "POZO"});
    // Record 6 is 104; the code is stored padded with blanks to ten characters.
    QCOMPARE(o.Registro(6).Codigo, std::string("POZO      "));
    QCOMPARE(Seleccionado(d), QStringLiteral("104"));
    QCOMPARE(Hijo<QLabel>(d, "Codigo")->text(), QStringLiteral("POZO"));
    QCOMPARE(Campos(d), QStringList({"", "", ""}));
    // The shown point again, its code cleared; a long code is cut to 10.
    Ejecuta(d, EdicionPun::Opcion::kCambiarCodigo, {"104", ""});
    QCOMPARE(Hijo<QLabel>(d, "Codigo")->text(), QString());
    // Á is sent as UTF-8 and stored as the single byte 0xC1; "ÁRBOL GRANDE" is cut to its first
    // ten characters, "ÁRBOL GRAN".
    Ejecuta(d, EdicionPun::Opcion::kCambiarCodigo, {"12", "\xC3\x81RBOL GRANDE"});  // UTF-8
    QCOMPARE(o.Registro(8).Codigo, std::string("\xC1RBOL GRAN"));
    QCOMPARE(Hijo<QLabel>(d, "Codigo")->text(), U8(u8"ÁRBOL GRAN"));
    QCOMPARE(Seleccionado(d), QStringLiteral("12"));
    QVERIFY(o.dialogos.mensajes.empty());
  }

  void RenumerarReconstruyeLaLista() {
    Obra o(kObra);
    EdicionPun d(o.trabajo, o.dialogos);
    // The first point takes the new start exactly as typed ("0050") and the following points count
    // on from it (51, 52, 53, 54); the station record between them stays "0" and 12 is outside the
    // range.
    Ejecuta(d, EdicionPun::Opcion::kRenumerar, {"101", "105", "0050"});
    QCOMPARE(o.Puntos(), QStringList({"0", "0050", "51", "0", "52", "53", "54", "12"}));
    QCOMPARE(Elementos(Hijo<QListWidget>(d, "Puntos")),
             QStringList({"0050 ", "51   ", "52   ", "53   ", "54   ", "12   "}));
    // After renumbering, the first renumbered point is selected.
    QCOMPARE(Seleccionado(d), QStringLiteral("0050"));
    QCOMPARE(Hijo<QLabel>(d, "Nombre")->text(), QStringLiteral("0050"));
    QCOMPARE(Campos(d), QStringList({"", "", ""}));
    QVERIFY(o.dialogos.mensajes.empty());
  }

  void EliminarUnPuntoQuitaSusLineasYReconstruyeLaLista() {
    Obra o(kObra);
    // Three of these lines touch 102, one of them with 102 as its second point.
    o.CreaLineas({{"101", "102"}, {"102", "103"}, {"104", "105"}, {"103", "102"}});
    EdicionPun d(o.trabajo, o.dialogos);
    auto* lista = Hijo<QListWidget>(d, "Puntos");
    // Selecting 12 first shows that the selection survives when the list is rebuilt from the file.
    lista->setCurrentRow(5);  // 12, the last entry
    // Deletes record 3 (102) together with every line that has 102 at either end; only 104-105 is
    // left.
    Ejecuta(d, EdicionPun::Opcion::kEliminar, {"102", "102"});
    QCOMPARE(o.Puntos(), QStringList({"0", "101", "0", "103", "104", "105", "12"}));
    // Both the job's count and the header in the file drop from 8 to 7.
    QCOMPARE(o.trabajo.NumRegistros, 7);
    QCOMPARE(o.trabajo.Resultados->LeeCabecera().NumRegistros, 7);
    QCOMPARE(o.Lineas(), QStringList({"104-105"}));
    QCOMPARE(Elementos(lista), QStringList({"101  ", "103  ", "104  ", "105  ", "12   "}));
    // The list is read again from the file and a point is still shown.
    QCOMPARE(Seleccionado(d), QStringLiteral("12"));
    // 12 moves from record 8 to record 7, because one record before it was removed.
    QCOMPARE(d.RegistroMostrado(), 7);
    QCOMPARE(Hijo<QLabel>(d, "Nombre")->text(), QStringLiteral("12"));
    QCOMPARE(Campos(d), QStringList({"", "", ""}));

    // Every point and station from 101 to 12.
    Ejecuta(d, EdicionPun::Opcion::kEliminar, {"101", "12"});
    QCOMPARE(o.Puntos(), QStringList({"0"}));
    QCOMPARE(lista->count(), 0);
    // With the list empty, the shown record is 0 and the panel is blank.
    QCOMPARE(d.RegistroMostrado(), 0);
    QCOMPARE(Hijo<QLabel>(d, "Nombre")->text(), QString());
    // Nothing left to change: the buttons do nothing.
    const std::vector<std::string> antes = o.Ficheros();
    // With no point shown, each of the three buttons must neither write anything nor open any
    // dialog.
    for (const char* boton : {"ModificarCoordenadas", "ModAlturaMira", "PasarAEstacion"}) {
      Pulsa(d, boton);
    }
    QCOMPARE(o.Ficheros(), antes);
    QVERIFY(o.dialogos.mensajes.empty());
    QVERIFY(o.dialogos.inesperados.isEmpty());
  }

  void BuscarSeleccionaYConservaElTexto() {
    Obra o(kObra);
    EdicionPun d(o.trabajo, o.dialogos);
    // Unlike the other options, Buscar keeps the typed text in Campo1.
    Ejecuta(d, EdicionPun::Opcion::kBuscarPunto, {"12"});
    QCOMPARE(Seleccionado(d), QStringLiteral("12"));
    QCOMPARE(Hijo<QLabel>(d, "Nombre")->text(), QStringLiteral("12"));
    QCOMPARE(Hijo<QLineEdit>(d, "Campo1")->text(), QStringLiteral("12"));
    // The typed text must equal an entry exactly: " 104" and "104.0" find nothing.
    for (const char* texto : {" 104", "104.0", "27"}) {
      // A failed search leaves the previous selection in place and shows no message.
      Ejecuta(d, EdicionPun::Opcion::kBuscarPunto, {texto});
      QCOMPARE(Seleccionado(d), QStringLiteral("12"));
      QCOMPARE(Hijo<QLineEdit>(d, "Campo1")->text(), QString::fromLatin1(texto));
    }
    QVERIFY(o.dialogos.mensajes.empty());
  }

  // Refusals: the message (none for a deletion that finds nothing), every
  // file as it was, the fields cleared except after "Buscar punto".
  void RechazosDejanLosFicheros_data() {
    QTest::addColumn<int>("opcion");
    QTest::addColumn<QStringList>("campos");
    QTest::addColumn<QString>("mensaje");
    using O = EdicionPun::Opcion;
    const QString incorrectos = QStringLiteral("Datos Incorrectos");
    // Point 0 is refused, and so is "0,0": the comma is taken as a decimal point and the value is
    // still 0.
    QTest::newRow("código punto 0") << int(O::kCambiarCodigo) << QStringList({"0", "X", ""}) << incorrectos;
    QTest::newRow("código punto 0.0") << int(O::kCambiarCodigo) << QStringList({"0,0", "X", ""}) << incorrectos;
    QTest::newRow("código no existe") << int(O::kCambiarCodigo) << QStringList({"27", "X", ""})
                                      << QStringLiteral("El Punto  27 no existe");
    // "027" is reported as 27, so the number is matched by value, not by text.
    QTest::newRow("código no existe 027")
        << int(O::kCambiarCodigo) << QStringList({"027", "X", ""}) << QStringLiteral("El Punto  27 no existe");
    QTest::newRow("renumerar inicio 0") << int(O::kRenumerar) << QStringList({"101", "105", "0"}) << incorrectos;
    QTest::newRow("renumerar inicio vacío") << int(O::kRenumerar) << QStringList({"101", "105", ""}) << incorrectos;
    QTest::newRow("renumerar final 0") << int(O::kRenumerar) << QStringList({"101", "0", "5"}) << incorrectos;
    // With start 99998 the five renumbered points do not fit, and the option is refused.
    QTest::newRow("renumerar no cabe") << int(O::kRenumerar) << QStringList({"101", "105", "99998"}) << incorrectos;
    QTest::newRow("renumerar final no existe")
        << int(O::kRenumerar) << QStringList({"101", "999", "5"}) << QStringLiteral("El Punto  999 no existe");
    // A reversed range, or a deletion that starts at a missing point, is dropped without any
    // message.
    QTest::newRow("renumerar al revés") << int(O::kRenumerar) << QStringList({"105", "101", "5"}) << QString();
    QTest::newRow("eliminar desde 0") << int(O::kEliminar) << QStringList({"0", "105", ""}) << incorrectos;
    QTest::newRow("eliminar no existe") << int(O::kEliminar) << QStringList({"27", "105", ""}) << QString();
    QTest::newRow("eliminar al revés") << int(O::kEliminar) << QStringList({"105", "101", ""}) << QString();
    QTest::newRow("buscar 0") << int(O::kBuscarPunto) << QStringList({"0", "", ""}) << incorrectos;
  }
  void RechazosDejanLosFicheros() {
    QFETCH(int, opcion);
    QFETCH(QStringList, campos);
    QFETCH(QString, mensaje);
    Obra o(kObra);
    o.CreaLineas({{"101", "102"}});
    EdicionPun d(o.trabajo, o.dialogos);
    // Row 2 is 103; the last check shows a refusal keeps that selection.
    Hijo<QListWidget>(d, "Puntos")->setCurrentRow(2);
    const std::vector<std::string> antes = o.Ficheros();
    Hijo<QComboBox>(d, "Opcion")->setCurrentIndex(opcion);
    for (int i = 0; i < 3; ++i) {
      Hijo<QLineEdit>(d, ("Campo" + std::to_string(i + 1)).c_str())->setText(campos[i]);
    }
    Pulsa(d, "OK");
    QCOMPARE(o.Ficheros(), antes);
    // Still 8 records; no refusal removes anything.
    QCOMPARE(o.trabajo.NumRegistros, 8);
    QCOMPARE(Textos(o.dialogos), mensaje.isEmpty() ? QStringList() : QStringList({mensaje}));
    for (const auto& m : o.dialogos.mensajes) {
      QCOMPARE(m.titulo, QStringLiteral("Atención"));
      // Every refusal message uses the information icon, whereas opening with no points shows an
      // error icon.
      QVERIFY(m.icono == IconoMensaje::kInformacion);
    }
    // Refusals clear the fields, except for Buscar punto, which keeps what was typed.
    QCOMPARE(Campos(d), opcion == int(EdicionPun::Opcion::kBuscarPunto) ? campos : QStringList({"", "", ""}));
    QCOMPARE(Elementos(Hijo<QListWidget>(d, "Puntos")).size(), 6);
    QCOMPARE(Seleccionado(d), QStringLiteral("103"));
  }

  // ------------------------------------------------------------ buttons

  void ModificarCoordenadasConInsBase() {
    Obra o(kObra);
    EdicionPun d(o.trabajo, o.dialogos);
    // Row 5 is 12, which is record 8 in the file.
    Hijo<QListWidget>(d, "Puntos")->setCurrentRow(5);  // 12
    const RegRes antes = o.Registro(8);
    // "Finalizar" changes nothing.
    const std::vector<std::string> ficheros = o.Ficheros();
    // Rejecting InsBase is the "Finalizar" answer; nothing may be written.
    o.dialogos.Responde(QStringLiteral("InsBase"), QDialog::Rejected);
    Pulsa(d, "ModificarCoordenadas");
    QCOMPARE(o.Ficheros(), ficheros);

    QStringList vistos;
    o.dialogos.ventanas.push_back([&vistos](QDialog& dialogo) {
      vistos << dialogo.windowTitle() << Hijo<QLabel>(dialogo, "Mensaje")->text();
      for (const char* eje : {"X", "Y", "Z"}) {
        vistos << Hijo<QLineEdit>(dialogo, eje)->text();
      }
      prueba::Captura(dialogo, "modificar_punto");
      // A comma is taken as the decimal point, and ".5" is read as 0.5.
      Hijo<QLineEdit>(dialogo, "X")->setText(QStringLiteral("1234,56785"));
      Hijo<QLineEdit>(dialogo, "Y")->setText(QStringLiteral("-2"));
      Hijo<QLineEdit>(dialogo, "Z")->setText(QStringLiteral(".5"));
      Pulsa(dialogo, "Aceptar");
      return dialogo.result();
    });
    Pulsa(d, "ModificarCoordenadas");
    // The dialog opens filled with the current coordinates at three decimals, and its message
    // names the point.
    QCOMPARE(vistos, QStringList({"Modificar Punto", "Inserte las nuevas coordenadas del punto  12", "560.000",
                                  "670.000", "106.000"}));
    RegRes esperado = antes;
    esperado.X = Fijo4(1234.5678);  // four decimals, half to even
    esperado.Y = Fijo4(-2.0);
    esperado.Z = Fijo4(0.5);
    // Only X, Y and Z change; every other field of the record is compared with the value it had
    // before.
    QVERIFY(o.Registro(8) == esperado);
    QCOMPARE(Panel(d)[3], QStringLiteral("1234.568"));
    QCOMPARE(Panel(d)[5], QStringLiteral("-2.000"));
    QCOMPARE(Panel(d)[7], QStringLiteral("0.500"));
    QVERIFY(o.dialogos.mensajes.empty());
    QVERIFY(o.dialogos.inesperados.isEmpty());
  }

  void AlturaDeMiraVaciaNoCierraYLuegoRecalculaZ() {
    Obra o(kObra);
    EdicionPun d(o.trabajo, o.dialogos);
    // Row 1 is 102, which is record 3 in the file.
    Hijo<QListWidget>(d, "Puntos")->setCurrentRow(1);  // 102: Dv 1.5815
    QStringList vistos;
    o.dialogos.ventanas.push_back([&](QDialog& dialogo) {
      vistos << dialogo.objectName() << dialogo.windowTitle() << Hijo<QLabel>(dialogo, "Aviso")->text()
             << QString::number(Hijo<QLabel>(dialogo, "Aviso")->font().bold())
             << Hijo<QLabel>(dialogo, "AlturaActual")->text();
      prueba::Captura(dialogo, "modaltm");
      auto* nueva = Hijo<QLineEdit>(dialogo, "AlturaNueva");
      // A blank height gives "Faltan Datos"; the result stays 0 because the dialog has not closed,
      // and the second press with "1,85" is then accepted.
      nueva->setText(QStringLiteral("  "));
      Pulsa(dialogo, "Aceptar");
      // "Faltan Datos" and the dialog is still waiting for an answer.
      vistos << QString::number(dialogo.result()) << Textos(o.dialogos).join(QLatin1Char('|'));
      nueva->setText(QStringLiteral("1,85"));
      Pulsa(dialogo, "Aceptar");
      return dialogo.result();
    });
    Pulsa(d, "ModAlturaMira");
    QCOMPARE(vistos, QStringList({"modaltm", "Modificar Altura Mira", U8(u8"¡Atención! Se recalcularán datos"), "1",
                                  "1.300", "0", "Faltan Datos"}));
    QVERIFY(o.dialogos.mensajes[0].icono == IconoMensaje::kInformacion);
    // Z = 100 + 1.5815 + 1.6 - 1.85.
    QCOMPARE(o.Registro(3).Z.Crudo(), Fijo4(101.3315).Crudo());
    QCOMPARE(o.Registro(3).AlturaP.Crudo(), Fijo4(1.85).Crudo());
    // The panel is refreshed with the new prism height and with the new Z in the third value.
    QCOMPARE(Hijo<QLabel>(d, "AlturaMira")->text(), QStringLiteral("1.850"));
    QCOMPARE(Hijo<QLabel>(d, "Valor3")->text(), QStringLiteral("101.332"));

    // "Cancelar" changes nothing; a zenith of 200 gon is refused.
    const std::vector<std::string> antes = o.Ficheros();
    // Rejecting is the "Cancelar" answer and writes nothing.
    o.dialogos.Responde(QStringLiteral("modaltm"), QDialog::Rejected);
    Pulsa(d, "ModAlturaMira");
    // 103 has AV 200, so the new height is refused with "Datos Incorrectos" and Z is not
    // recomputed.
    Hijo<QListWidget>(d, "Puntos")->setCurrentRow(2);  // 103
    o.dialogos.ventanas.push_back([](QDialog& dialogo) {
      Hijo<QLineEdit>(dialogo, "AlturaNueva")->setText(QStringLiteral("2"));
      Pulsa(dialogo, "Aceptar");
      return dialogo.result();
    });
    Pulsa(d, "ModAlturaMira");
    QCOMPARE(o.Ficheros(), antes);
    QCOMPARE(Textos(o.dialogos), QStringList({"Faltan Datos", "Datos Incorrectos"}));
    QVERIFY(o.dialogos.inesperados.isEmpty());
  }

  void PasarAEstacionConNombreExistente() {
    // The bases already contain "12" and "E9", so point 12 conflicts with an existing name and a
    // name chosen later can conflict again.
    Obra o(kObra, true, {{"E1", 500, 600, 100, 1.6}, {"12", 1, 2, 3}, {"E9", 4, 5, 6}});
    EdicionPun d(o.trabajo, o.dialogos);
    Hijo<QListWidget>(d, "Puntos")->setCurrentRow(5);  // 12
    o.dialogos.confirmados.push_back(true);
    QStringList avisos;
    const auto responde = [&](const char* nombre) {
      o.dialogos.ventanas.push_back([&avisos, nombre](QDialog& dialogo) {
        avisos << dialogo.objectName() + QLatin1Char('|') + dialogo.windowTitle() + QLatin1Char('|') +
                      Hijo<QLabel>(dialogo, "Aviso")->text() + QLatin1Char('|') +
                      Hijo<QLineEdit>(dialogo, "NuevoNombre")->text();
        prueba::Captura(dialogo, "avisest");
        Hijo<QLineEdit>(dialogo, "NuevoNombre")->setText(QString::fromLatin1(nombre));
        Pulsa(dialogo, "Aceptar");
        return dialogo.result();
      });
    };
    // Four answers are queued. "12" and "E9" are taken names and bring the warning back. The empty
    // name gives "Falta Nombre de Estación", and the warning then comes back still naming E9.
    // "P12" is free and is written.
    responde("12");
    responde("E9");
    responde("");
    responde("P12");
    Pulsa(d, "PasarAEstacion");
    QCOMPARE(o.dialogos.confirmaciones, QStringList({U8(u8"¿Añadir el Punto 12 como nueva Estación?")}));
    QCOMPARE(avisos, QStringList({
                         U8(u8"avisest|Atención|Ya existe la estación 12 con este nombre!!!|"),
                         U8(u8"avisest|Atención|Ya existe la estación 12con este nombre!!!|"),
                         U8(u8"avisest|Atención|Ya existe la estación E9con este nombre!!!|"),
                         U8(u8"avisest|Atención|Ya existe la estación E9con este nombre!!!|"),
                     }));
    QCOMPARE(Textos(o.dialogos), QStringList({U8(u8"Falta Nombre de Estación")}));
    // The new station is added as base 4, and the count is updated both in the job and in the
    // file.
    QCOMPARE(o.trabajo.NumBases, 4);
    QCOMPARE(o.trabajo.Bases->LeeNumBases(), 4);
    const RegBase nueva = o.trabajo.Bases->Lee(4);
    QCOMPARE(nueva.Nombre, std::string("P12  "));
    // The coordinates are copied at their full four decimals (560.0005), not as shown; the point's
    // prism height 2 becomes the instrument height.
    QCOMPARE(nueva.X.Crudo(), Fijo4(560.0005).Crudo());
    QCOMPARE(nueva.Y.Crudo(), Fijo4(670.0).Crudo());
    QCOMPARE(nueva.Z.Crudo(), Fijo4(106.0).Crudo());
    QCOMPARE(nueva.AlturaInst.Crudo(), Fijo4(2.0).Crudo());
    QCOMPARE(Recorta(nueva.Codigo), std::string());
    QCOMPARE(nueva.Desorientacion.Crudo(), std::int64_t{0});
    QVERIFY(o.dialogos.inesperados.isEmpty());
  }

  void PasarAEstacionCancelado_data() {
    QTest::addColumn<bool>("pregunta");  // false: "Cancelar" in the question, true: in avisest
    QTest::newRow("pregunta") << false;
    QTest::newRow("avisest") << true;
  }
  void PasarAEstacionCancelado() {
    QFETCH(bool, pregunta);
    // The only point that matters is 12, and it clashes with base "12", so the avisest warning is
    // reached.
    Obra o(kObra, true, {{"E1"}, {"12"}});
    EdicionPun d(o.trabajo, o.dialogos);
    Hijo<QListWidget>(d, "Puntos")->setCurrentRow(5);
    const std::vector<std::string> antes = o.Ficheros();
    // A false confirmation is the "Cancelar" answer to the question; the avisest row instead
    // agrees to the question and then cancels the warning.
    o.dialogos.confirmados.push_back(pregunta);
    if (pregunta) {
      o.dialogos.Responde(QStringLiteral("avisest"), QDialog::Rejected);
    }
    Pulsa(d, "PasarAEstacion");
    QCOMPARE(o.Ficheros(), antes);
    QCOMPARE(o.trabajo.NumBases, 2);
    QVERIFY(o.dialogos.mensajes.empty());
    QVERIFY(o.dialogos.inesperados.isEmpty());
  }

  void PasarAEstacionConNombreLibre() {
    Obra o(kObra);
    EdicionPun d(o.trabajo, o.dialogos);
    o.dialogos.confirmados.push_back(true);
    Pulsa(d, "PasarAEstacion");  // 101, the point shown on opening
    // 101 is free, so no warning window is shown; it becomes base 2, with instrument height 1.5
    // taken from its prism height.
    QVERIFY(o.dialogos.ventanasMostradas.isEmpty());
    QCOMPARE(o.trabajo.NumBases, 2);
    QCOMPARE(o.trabajo.Bases->Lee(2).Nombre, std::string("101  "));
    QCOMPARE(o.trabajo.Bases->Lee(2).AlturaInst.Crudo(), Fijo4(1.5).Crudo());
  }

  void AceptarCierra() {
    Obra o(kObra);
    EdicionPun d(o.trabajo, o.dialogos);
    d.show();
    Pulsa(d, "Aceptar");
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
  }

  // ------------------------------------------------------------ Edicion

  void SinEstacionesNoSeAbre_data() {
    // A bases file with a count of 0 is treated the same as having no bases file at all.
    QTest::addColumn<bool>("conFichero");
    QTest::newRow("fichero vacío") << true;
    QTest::newRow("sin fichero") << false;
  }
  void SinEstacionesNoSeAbre() {
    QFETCH(bool, conFichero);
    Obra o(kObra, true, {});
    if (!conFichero) {
      o.trabajo.Bases.reset();
    }
    AbreEdicionEstaciones(o.trabajo, o.dialogos, nullptr);
    QVERIFY(o.dialogos.ventanasMostradas.isEmpty());
    QCOMPARE(Textos(o.dialogos), QStringList({"No hay Estaciones"}));
    QCOMPARE(o.dialogos.mensajes[0].titulo, QStringLiteral("Atención"));
    QVERIFY(o.dialogos.mensajes[0].icono == IconoMensaje::kError);
  }

  void EdicionMuestraCadaBase() {
    // A repeated name shows its first record, as a lookup by name finds it.
    Obra o(kObra, true,
           {{"E1", 500.1235, 600, 100, 1.6, " VG "}, {"B2", -1, -2.5, 0.0004}, {"E1", 9, 9, 9, 9, "OTRA"}});
    const std::vector<std::string> antes = o.Ficheros();
    // Opening goes through dialogos, which answers the "Edicion" window as accepted.
    o.dialogos.Responde(QStringLiteral("Edicion"), QDialog::Accepted);
    AbreEdicionEstaciones(o.trabajo, o.dialogos, nullptr);
    QCOMPARE(o.dialogos.ventanasMostradas, QStringList({"Edicion"}));

    // A second dialog is built directly so its widgets can be checked; it is not run through
    // dialogos.
    Edicion d(o.trabajo);
    QCOMPARE(d.windowTitle(), U8(u8"Edición de Estaciones"));
    QCOMPARE(Elementos(Hijo<QComboBox>(d, "Vista")), QStringList({"X + Y + Z"}));
    auto* lista = Hijo<QListWidget>(d, "Estaciones");
    QCOMPARE(Elementos(lista), QStringList({"E1", "B2", "E1"}));
    QCOMPARE(lista->currentRow(), 0);
    const auto panel = [&d] {
      QStringList p;
      for (const char* n : {"Nombre", "AlturaInst", "X", "Y", "Z", "Codigo"}) {
        p << Hijo<QLabel>(d, n)->text();
      }
      return p;
    };
    QCOMPARE(panel(), QStringList({"E1", "1.600", "500.124", "600.000", "100.000", "VG"}));
    lista->setCurrentRow(1);
    QCOMPARE(panel(), QStringList({"B2", "0.000", "-1.000", "-2.500", "0.000", ""}));
    // Row 2 is the second E1, but the panel shows the first E1 record.
    lista->setCurrentRow(2);
    QCOMPARE(panel(), QStringList({"E1", "1.600", "500.124", "600.000", "100.000", "VG"}));
    d.show();
    prueba::Captura(d, "edicion_estaciones");
    Pulsa(d, "Cerrar");
    QVERIFY(!d.isVisible());
    // Only viewing took place, so every file must keep its bytes.
    QCOMPARE(o.Ficheros(), antes);
  }
};

}  // namespace velorin::gui

// Builds main, which creates the Qt application and runs every test slot of the class.
QTEST_MAIN(velorin::gui::PruebaVentanasEdicion)
#include "ventanas_edicion_test.moc"
