#include "shell/ventana_principal.h"

#include <QLabel>
#include <QtTest>

#include <filesystem>

#include "carpeta_temporal.h"
#include "shell/texto_qt.h"

namespace velorin::gui {

class PruebaVentanaPrincipal : public QObject {
  Q_OBJECT

 private slots:
  void TituloTamanoFijoYEstado() {
    prueba::CarpetaTemporal dir;
    VentanaPrincipal ventana(dir.Ruta(), CargaConfiguracion(dir.Ruta(), dir.Ruta()));
    QCOMPARE(ventana.windowTitle(), QStringLiteral("Velorin v1.5.6"));
    QCOMPARE(ventana.minimumSize(), ventana.maximumSize());
    QVERIFY(!(ventana.windowFlags() & Qt::WindowMaximizeButtonHint));
    auto* panel = ventana.findChild<QLabel*>(QStringLiteral("PanelEstado"));
    QVERIFY(panel != nullptr);
    QCOMPARE(panel->text(), QStringLiteral(" No hay fichero Activo"));
  }

  void AlCerrarGuardaLaConfiguracionYBorraLosFicherosDeTrabajo() {
    prueba::CarpetaTemporal dir;
    prueba::EscribeBytes(dir.Fichero("VARDA.ini"), "[Comunicacion]\r\nPuerto=0\r\n");
    prueba::EscribeBytes(dir.Fichero("default.bss"), "x");
    VentanaPrincipal ventana(dir.Ruta(), CargaConfiguracion(dir.Ruta(), "/home/ana"));
    ventana.show();
    QVERIFY(ventana.close());
    QVERIFY(!std::filesystem::exists(dir.Fichero("default.bss")));
    const Configuracion leida = CargaConfiguracion(dir.Ruta(), "/otra");
    QCOMPARE(leida.Puerto, 1);
    QCOMPARE(DesdeUtf8(leida.ConfigCom()), QStringLiteral("9600,n,8,1"));
  }

  void TextosDeFicheroEnCp1252() {
    QCOMPARE(DesdeCp1252("Estaci\xF3n \x80"), QStringLiteral("Estación €"));
    QCOMPARE(HaciaCp1252(QStringLiteral("Ñandú π")), std::string("\xD1"
                                                                 "and\xFA ?"));
    QCOMPARE(HaciaUtf8(DesdeUtf8("Línea")), std::string("Línea"));
  }
};

}  // namespace velorin::gui

QTEST_MAIN(velorin::gui::PruebaVentanaPrincipal)
#include "ventana_principal_test.moc"
