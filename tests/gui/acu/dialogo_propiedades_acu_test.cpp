/*
 * Checks the ACU import properties dialog by building it on scripted message boxes
 * (`DialogosGuionados`), driving its check boxes, factor field and buttons, and then reading back
 * the widgets, the recorded messages, `result()` and `Propiedades()`. The `kClases` table drives
 * most checks: it gives each class box's object name, text and preset state in the order the group
 * box holds them. The factor field is tested through its whole cycle. It starts locked.
 * `AplicarFactor` unlocks it. The range check on Aceptar runs only while the factor is applied.
 */
#include "gui/acu/dialogo_propiedades_acu.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

#include "controles_prueba.h"
#include "dialogos_guionados.h"

namespace velorin::gui {

using prueba::Captura;
using prueba::DialogosGuionados;
using prueba::Hijo;
using prueba::Pulsa;

namespace {

// Expected title and texts of the information box that Aceptar shows when the typed factor is
// refused.
const QString kAtencion = QStringLiteral("Atención");
const QString kFaltaFactor = QStringLiteral("Falta Factor de Escala");
const QString kFueraDeRango = QStringLiteral("El Factor de escala debe encontrarse entre 0.5 y 1.5");

// The class check boxes in their order, with their texts and presets.
struct ClaseMostrada {
  const char* nombre;
  QString texto;
  bool predeterminada;
};
// The row order must match the order of the check boxes inside the "Clases" group box, because the
// first test compares them index by index.
const ClaseMostrada kClases[] = {
    {"Normal", QStringLiteral("Normal"), true},
    {"Control", QStringLiteral("Control"), true},
    {"Replanteados", QStringLiteral("Replanteados"), false},
    {"Comprobacion", QStringLiteral("Comprobación"), true},
    {"Referencia", QStringLiteral("Referencia"), true},
    {"Eliminados", QStringLiteral("Eliminados"), false},
    {"Construccion", QStringLiteral("Construcción"), true},
    {"Ajustados", QStringLiteral("Ajustados"), true},
    {"Medios", QStringLiteral("Medios"), true},
    {"Cargados", QStringLiteral("Cargados/Tecleados"), false},
};

// Both helpers find a child widget of the dialog by its object name.
QLineEdit* Factor(QWidget& d) { return Hijo<QLineEdit>(d, "Factor"); }
QCheckBox* Casilla(QWidget& d, const char* nombre) { return Hijo<QCheckBox>(d, nombre); }

}  // namespace

class PruebaPropiedadesAcu : public QObject {
  Q_OBJECT

 private slots:
  // Opening state: names, captions, the ten class boxes with their presets, and the factor box
  // unticked with its field disabled.
  void AlCargarPresetsYFactorBloqueado() {
    DialogosGuionados dialogos;
    DialogoPropiedadesAcu d(dialogos);
    QCOMPARE(d.objectName(), QStringLiteral("Frm_FactorE_ACU"));
    QCOMPARE(d.windowTitle(), QStringLiteral("Propiedades"));
    QCOMPARE(Hijo<QGroupBox>(d, "Clases")->title(), QStringLiteral(" Clase de Puntos a Importar :"));
    const QList<QCheckBox*> enElMarco = Hijo<QGroupBox>(d, "Clases")->findChildren<QCheckBox*>();
    // Exactly ten boxes in the frame, so `AplicarFactor` must sit outside the "Clases" group.
    QCOMPARE(enElMarco.size(), qsizetype{10});
    for (std::size_t i = 0; i < std::size(kClases); ++i) {
      const ClaseMostrada& c = kClases[i];
      QCOMPARE(Casilla(d, c.nombre)->text(), c.texto);
      QCOMPARE(Casilla(d, c.nombre)->isChecked(), c.predeterminada);
      QCOMPARE(enElMarco[static_cast<qsizetype>(i)], Casilla(d, c.nombre));  // in the order of the table
    }
    QCOMPARE(Casilla(d, "AplicarFactor")->text(), QStringLiteral(" Aplicar factor de escala :"));
    QVERIFY(!Casilla(d, "AplicarFactor")->isChecked());
    // Before any job factor is set, the field shows 1 with eight decimals.
    QCOMPARE(Factor(d)->text(), QStringLiteral("1.00000000"));
    QVERIFY(!Factor(d)->isEnabled());
    bool rotuloK = false;
    // The "K :" label passes only if it is tied to the factor field as its buddy, not merely
    // present.
    for (const QLabel* l : d.findChildren<QLabel*>()) {
      rotuloK = rotuloK || (l->text() == QStringLiteral("K :") && l->buddy() == Factor(d));
    }
    QVERIFY(rotuloK);
    QCOMPARE(Hijo(d, "Aceptar")->text(), QStringLiteral("Aceptar"));
    QCOMPARE(Hijo(d, "Predeterminado")->text(), QStringLiteral("Predeterminado"));
    Captura(d, "propiedades_acu");
  }

  // Every class box is flipped against its preset first, so Predeterminado must actively restore
  // each one.
  void PredeterminadoDevuelveLosPresets() {
    DialogosGuionados dialogos;
    DialogoPropiedadesAcu d(dialogos);
    for (const ClaseMostrada& c : kClases) {
      Casilla(d, c.nombre)->setChecked(!c.predeterminada);
    }
    Pulsa(d, "Predeterminado");
    for (const ClaseMostrada& c : kClases) {
      // The object name is the failure message, which points at the box that was not restored.
      QVERIFY2(Casilla(d, c.nombre)->isChecked() == c.predeterminada, c.nombre);
    }
    // The factor is not one of the classes: left as it is.
    Pulsa(d, "AplicarFactor");
    Factor(d)->setText(QStringLiteral("0.9"));
    Pulsa(d, "Predeterminado");
    QVERIFY(Casilla(d, "AplicarFactor")->isChecked());
    QCOMPARE(Factor(d)->text(), QStringLiteral("0.9"));
  }

  // `PonFactor` loads the job's factor into the still-disabled field. Ticking keeps that value.
  // Unticking discards whatever was typed (here "1,2") and writes 1 with fourteen decimals,
  // without any message.
  void MarcarHabilitaYDesmarcarDevuelveElUno() {
    DialogosGuionados dialogos;
    DialogoPropiedadesAcu d(dialogos);
    d.PonFactor("0.99960000000000");
    QCOMPARE(Factor(d)->text(), QStringLiteral("0.99960000000000"));
    QVERIFY(!Factor(d)->isEnabled());
    Pulsa(d, "AplicarFactor");
    QVERIFY(Factor(d)->isEnabled());
    QCOMPARE(Factor(d)->text(), QStringLiteral("0.99960000000000"));  // ticking keeps the job's factor
    Factor(d)->setText(QStringLiteral("1,2"));
    Pulsa(d, "AplicarFactor");
    QVERIFY(!Factor(d)->isEnabled());
    QCOMPARE(Factor(d)->text(), QStringLiteral("1.00000000000000"));
    QVERIFY(dialogos.mensajes.empty());
  }

  // Each row gives the text typed into the enabled factor field, the expected refusal text (empty
  // when accepted) and the factor that an accepted row must deliver.
  void AceptarConFactorAplicado_data() {
    QTest::addColumn<QString>("tecleado");
    QTest::addColumn<QString>("mensaje");  // empty: accepted
    QTest::addColumn<double>("factor");
    QTest::newRow("vacío") << QString() << kFaltaFactor << 0.0;
    QTest::newRow("blancos") << QStringLiteral("   ") << kFaltaFactor << 0.0;
    // 1.5000001 is refused while 1.5 and 0.5 pass, so both bounds are inclusive. "K" gets the
    // range message rather than the missing-factor one.
    QTest::newRow("mayor que 1.5") << QStringLiteral("1.5000001") << kFueraDeRango << 0.0;
    QTest::newRow("menor que 0.5") << QStringLiteral("0,4999") << kFueraDeRango << 0.0;
    QTest::newRow("no es un número") << QStringLiteral("K") << kFueraDeRango << 0.0;
    QTest::newRow("límite inferior") << QStringLiteral("0.5") << QString() << 0.5;
    QTest::newRow("límite superior") << QStringLiteral("1.5") << QString() << 1.5;
    // A comma is read as the decimal point ("0,9996" gives 0.9996), and a leading blank does not
    // stop " 1.00025" from being accepted.
    QTest::newRow("coma decimal") << QStringLiteral("0,9996") << QString() << 0.9996;
    QTest::newRow("punto decimal") << QStringLiteral(" 1.00025") << QString() << 1.00025;
  }
  void AceptarConFactorAplicado() {
    QFETCH(QString, tecleado);
    QFETCH(QString, mensaje);
    QFETCH(double, factor);
    DialogosGuionados dialogos;
    DialogoPropiedadesAcu d(dialogos);
    Pulsa(d, "AplicarFactor");
    // Two classes are moved off their presets so that the `Clases` comparison proves the boxes are
    // read at Aceptar.
    Casilla(d, "Eliminados")->setChecked(true);
    Casilla(d, "Normal")->setChecked(false);
    Factor(d)->setText(tecleado);
    Pulsa(d, "Aceptar");
    if (!mensaje.isEmpty()) {
      QCOMPARE(dialogos.mensajes.size(), std::size_t{1});
      QCOMPARE(dialogos.mensajes[0].texto, mensaje);
      QCOMPARE(dialogos.mensajes[0].titulo, kAtencion);
      QVERIFY(dialogos.mensajes[0].icono == IconoMensaje::kInformacion);
      // A refused factor leaves the dialog not accepted, with the typed text untouched so it can
      // be corrected.
      QCOMPARE(d.result(), int(QDialog::Rejected));  // still open
      QCOMPARE(Factor(d)->text(), tecleado);         // as typed, to be mended
      return;
    }
    QVERIFY(dialogos.mensajes.empty());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    const PropiedadesImportacionAcu& p = d.Propiedades();
    QVERIFY(p.AplicarFactor);
    QCOMPARE(p.Factor, factor);
    // The expected classes are the presets with Eliminados set and Normal cleared, indexed by the
    // `ClaseAcu` values.
    ClasesAcu esperadas = ClasesAcuPredeterminadas();
    esperadas[static_cast<std::size_t>(ClaseAcu::kEliminados)] = true;
    esperadas[static_cast<std::size_t>(ClaseAcu::kNormal)] = false;
    QVERIFY(p.Clases == esperadas);
  }

  // With the factor not applied, 1.75 lies outside 0.5 to 1.5 yet is accepted without a message,
  // and it is handed back unchanged in `Propiedades().Factor`.
  void AceptarSinFactorNoLoCompruebaYEntregaElDelTrabajo() {
    DialogosGuionados dialogos;
    DialogoPropiedadesAcu d(dialogos);
    d.PonFactor("1.75000000000000");  // out of range, but not applied
    Pulsa(d, "Aceptar");
    QVERIFY(dialogos.mensajes.empty());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(!d.Propiedades().AplicarFactor);
    QCOMPARE(d.Propiedades().Factor, 1.75);
    QVERIFY(d.Propiedades().Clases == ClasesAcuPredeterminadas());
  }
};

}  // namespace velorin::gui

QTEST_MAIN(velorin::gui::PruebaPropiedadesAcu)
#include "dialogo_propiedades_acu_test.moc"
