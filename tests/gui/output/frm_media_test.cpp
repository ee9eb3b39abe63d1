/*
 * Tests FrmMedia, which averages the X, Y and Z of result records and shows each mean in a label
 * with three decimals. The records averaged are either every counted record, those whose code
 * matches the combo box's text, or the lines selected in the point list. Each test writes rows to
 * a temporary results file, counts `cuenta` of them and builds the dialog on that job. It then
 * chooses an option, presses "Calcular" and reads the three labels through Medias. Warnings and
 * errors reach the scripted dialogs, and ComparaMensajes checks them in order.
 */
#include "gui/output/frm_media.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include "carpeta_temporal.h"
#include "controles_prueba.h"
#include "core/processing/resultados.h"
#include "dialogos_guionados.h"
#include "resultados_prueba.h"

namespace velorin::gui {

using prueba::DialogosGuionados;
using prueba::Elementos;
using prueba::Hijo;
using prueba::Pulsa;

class PruebaFrmMedia : public QObject {
  Q_OBJECT

 private:
  // A job of result records, `cuenta` of them counted.
  struct Obra {
    velorin::prueba::CarpetaTemporal carpeta;
    Trabajo trabajo;
    DialogosGuionados dialogos;
    // `cuenta` may be lower than the number of rows. SinRegistrosEsUnError writes one row with a
    // count of 0, so the dialog lists nothing.
    Obra(const std::vector<velorin::prueba::FilaResultado>& filas, int cuenta) {
      trabajo.nomfitxer = carpeta.Fichero("OBRA.obs");
      velorin::prueba::EscribeResultados(carpeta.Fichero("OBRA.res"), filas, cuenta);
      trabajo.Resultados.emplace(FicheroResultados::Abre(carpeta.Fichero("OBRA.res")));
      trabajo.NumRegistros = cuenta;
    }
  };

  // The four-row shared fixture. The Obra is returned as a prvalue, so `Obra o = Tipica();` builds
  // it directly in the caller's variable with no copy or move.
  static Obra Tipica() { return Obra(velorin::prueba::kObraParaMedias, 4); }

  static QStringList Medias(FrmMedia& d) {
    return {Hijo<QLabel>(d, "XMedia")->text(), Hijo<QLabel>(d, "YMedia")->text(), Hijo<QLabel>(d, "ZMedia")->text()};
  }
  // The selection is cleared first so that exactly the given rows end up selected. An empty list
  // leaves none selected, which LosAvisosDejanLasMediasAnteriores relies on.
  static void Selecciona(FrmMedia& d, std::initializer_list<int> filas) {
    auto* lista = Hijo<QListWidget>(d, "Puntos");
    lista->clearSelection();
    for (const int f : filas) {
      lista->item(f)->setSelected(true);
    }
  }
  // Checks that the number of messages matches, then that each one in order has the title
  // "Atención", the expected text and the same icon.
  static void ComparaMensajes(const DialogosGuionados& dialogos, std::initializer_list<QString> esperados,
                              IconoMensaje icono) {
    QCOMPARE(dialogos.mensajes.size(), esperados.size());
    std::size_t i = 0;
    for (const QString& texto : esperados) {
      QCOMPARE(dialogos.mensajes[i].titulo, QStringLiteral("Atención"));
      QCOMPARE(dialogos.mensajes[i].texto, texto);
      QVERIFY(dialogos.mensajes[i].icono == icono);
      ++i;
    }
  }

 private slots:
  void AlAbrirLasListasYNingunaOpcion() {
    Obra o = Tipica();
    FrmMedia d(o.trabajo, o.dialogos);
    QCOMPARE(d.objectName(), QStringLiteral("FrmMedia"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Calcular Media"));
    QCOMPARE(Hijo<QRadioButton>(d, "Todos")->text(), QStringLiteral("Todos los puntos"));
    QCOMPARE(Hijo<QRadioButton>(d, "PorCodigo")->text(), QStringLiteral("Calcular Media por Código :"));
    QCOMPARE(Hijo<QRadioButton>(d, "PorPuntos")->text(), QStringLiteral("Calcular Media por Puntos Seleccionados :"));
    for (const char* opcion : {"Todos", "PorCodigo", "PorPuntos"}) {
      QVERIFY(!Hijo<QRadioButton>(d, opcion)->isChecked());
    }
    auto* codigo = Hijo<QComboBox>(d, "Codigo");
    auto* puntos = Hijo<QListWidget>(d, "Puntos");
    QVERIFY(codigo->isEditable());
    QVERIFY(!codigo->isEnabled());
    QVERIFY(!puntos->isEnabled());
    QCOMPARE(puntos->selectionMode(), QAbstractItemView::ExtendedSelection);
    // One line per counted record, stations and repeated numbers included.
    QCOMPARE(Elementos(puntos), QStringList({"0", "12", "13", "12"}));
    // The codes hold one entry for each distinct code, with the empty code as the first item.
    QCOMPARE(Elementos(codigo), QStringList({"", u8"ÁRBOL", "PINO"}));
    QCOMPARE(Medias(d), QStringList({"0.000", "0.000", "0.000"}));
    // "Calcular" before choosing an option does nothing.
    Pulsa(d, "Calcular");
    QCOMPARE(Medias(d), QStringList({"0.000", "0.000", "0.000"}));
    QVERIFY(o.dialogos.mensajes.empty());
    prueba::Captura(d, "frm_media");
  }

  void CadaOpcionHabilitaSuLista() {
    Obra o = Tipica();
    FrmMedia d(o.trabajo, o.dialogos);
    auto* codigo = Hijo<QComboBox>(d, "Codigo");
    auto* puntos = Hijo<QListWidget>(d, "Puntos");
    Pulsa(d, "PorCodigo");
    QVERIFY(codigo->isEnabled());
    QVERIFY(!puntos->isEnabled());
    Pulsa(d, "PorPuntos");
    QVERIFY(!codigo->isEnabled());
    QVERIFY(puntos->isEnabled());
    QVERIFY(!Hijo<QRadioButton>(d, "PorCodigo")->isChecked());
    Pulsa(d, "Todos");
    QVERIFY(!codigo->isEnabled());
    QVERIFY(!puntos->isEnabled());
  }

  void LasMediasDeCadaOpcion() {
    Obra o = Tipica();
    FrmMedia d(o.trabajo, o.dialogos);
    // Every counted record, the station included: Z (400.25 / 4 = 100.0625) is 100.062.
    Pulsa(d, "Todos");
    Pulsa(d, "Calcular");
    QCOMPARE(Medias(d), QStringList({"1000.250", "2000.125", "100.062"}));

    auto* codigo = Hijo<QComboBox>(d, "Codigo");
    Pulsa(d, "PorCodigo");
    // Index 1 is "ÁRBOL".
    codigo->setCurrentIndex(1);
    Pulsa(d, "Calcular");
    QCOMPARE(Medias(d), QStringList({"1000.500", "2000.250", "100.250"}));
    codigo->setCurrentIndex(0);  // the empty item: the records without a code
    Pulsa(d, "Calcular");
    QCOMPARE(Medias(d), QStringList({"999.875", "2000.000", "100.000"}));
    codigo->lineEdit()->setText(QStringLiteral("  PINO "));  // typed
    Pulsa(d, "Calcular");
    QCOMPARE(Medias(d), QStringList({"1000.750", "2000.250", "100.000"}));

    Pulsa(d, "PorPuntos");
    // Rows 1 and 3 both hold point 12.
    Selecciona(d, {1, 3});
    Pulsa(d, "Calcular");
    QCOMPARE(Medias(d), QStringList({"1000.625", "2000.250", "100.125"}));
    Selecciona(d, {0, 2});  // the station's line and 13
    Pulsa(d, "Calcular");
    QCOMPARE(Medias(d), QStringList({"999.875", "2000.000", "100.000"}));
    QVERIFY(o.dialogos.mensajes.empty());
  }

  void UnPuntoRepetidoEnLaListaPesaDosVeces() {
    // Point 5 has two lines; selecting both weighs it twice: (2 x 3 + 0) / 3.
    Obra o({{"5", "", 3, 3, 3}, {"6", "", 0, 0, 0}, {"5", "", 3, 3, 3}}, 3);
    FrmMedia d(o.trabajo, o.dialogos);
    Pulsa(d, "PorPuntos");
    Selecciona(d, {0, 1, 2});
    Pulsa(d, "Calcular");
    QCOMPARE(Medias(d), QStringList({"2.000", "2.000", "2.000"}));
  }

  // A warning leaves the labels showing the previous result. The two warnings here carry no icon.
  void LosAvisosDejanLasMediasAnteriores() {
    Obra o = Tipica();
    FrmMedia d(o.trabajo, o.dialogos);
    Pulsa(d, "Todos");
    Pulsa(d, "Calcular");
    const QStringList antes = {"1000.250", "2000.125", "100.062"};
    Pulsa(d, "PorCodigo");
    Hijo<QComboBox>(d, "Codigo")->lineEdit()->setText(QStringLiteral("pino"));  // case counts
    Pulsa(d, "Calcular");
    QCOMPARE(Medias(d), antes);
    Pulsa(d, "PorPuntos");
    Selecciona(d, {});
    Pulsa(d, "Calcular");
    QCOMPARE(Medias(d), antes);
    ComparaMensajes(o.dialogos, {u8"No hay puntos con este código", "No hay puntos seleccionados"},
                    IconoMensaje::kNinguno);
  }

  void ElCodigoVacioSinRegistrosEnBlanco() {
    // No record has an empty code, so calculating with the combo box's initial empty text only
    // warns and the labels keep 0.000.
    Obra o({{"1", "A", 1, 1, 1}, {"2", "B", 2, 2, 2}}, 2);
    FrmMedia d(o.trabajo, o.dialogos);
    Pulsa(d, "PorCodigo");
    Pulsa(d, "Calcular");
    ComparaMensajes(o.dialogos, {u8"No hay puntos con este código"}, IconoMensaje::kNinguno);
    QCOMPARE(Medias(d), QStringList({"0.000", "0.000", "0.000"}));
  }

  void SinRegistrosEsUnError() {
    // With a count of 0 the point list is empty and the codes hold just the empty item. Every
    // press of "Calcular" then gives an error, whether or not an option is chosen.
    Obra o({{"1", "A", 1, 1, 1}}, 0);
    FrmMedia d(o.trabajo, o.dialogos);
    QCOMPARE(Hijo<QListWidget>(d, "Puntos")->count(), 0);
    QCOMPARE(Elementos(Hijo<QComboBox>(d, "Codigo")), QStringList({""}));
    Pulsa(d, "Calcular");  // even before an option is chosen
    Pulsa(d, "Todos");
    Pulsa(d, "Calcular");
    ComparaMensajes(o.dialogos, {"No hay puntos Definidos", "No hay puntos Definidos"}, IconoMensaje::kError);
    QCOMPARE(Medias(d), QStringList({"0.000", "0.000", "0.000"}));
  }

  void AceptarCierra() {
    Obra o = Tipica();
    FrmMedia d(o.trabajo, o.dialogos);
    // The window must be shown for the hide done by "Aceptar" to be observable.
    d.show();
    QVERIFY(d.isVisible());
    Pulsa(d, "Aceptar");
    QVERIFY(!d.isVisible());
  }
};

}  // namespace velorin::gui

QTEST_MAIN(velorin::gui::PruebaFrmMedia)
#include "frm_media_test.moc"
