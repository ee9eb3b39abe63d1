/*
 * Tests FrmDXF, the dialog that writes a DXF drawing from a processed job. Each test builds an
 * Obra: a temporary folder with a results file of three points and, optionally, a lines file, plus
 * a DialogosGuionados that answers file dialogs and records messages. Tests check the default
 * controls, when the drawn-lines option is enabled, which inputs are refused, how the file dialog
 * and working folder interact, and that the generated file matches EscribeDxf with the same
 * options. File names must be queued in ficheros before "Fichero" is pressed.
 */
#include "gui/output/frm_dxf.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <filesystem>

#include "carpeta_temporal.h"
#include "controles_prueba.h"
#include "core/output/lineas.h"
#include "core/shell/rutas.h"
#include "dialogos_guionados.h"
#include "resultados_prueba.h"

namespace velorin::gui {

using prueba::DialogosGuionados;
using prueba::Hijo;
using prueba::Pulsa;

class PruebaFrmDXF : public QObject {
  Q_OBJECT

 private:
  // A processed job: three result records and, when `numLineas` is not
  // negative, a lines file with one line and that count.
  struct Obra {
    velorin::prueba::CarpetaTemporal carpeta;
    Trabajo trabajo;
    Configuracion config;
    DialogosGuionados dialogos;
    // A negative numLineas writes no lines file at all, which differs from a file whose count is
    // zero.
    explicit Obra(int numLineas) {
      trabajo.nomfitxer = carpeta.Fichero("OBRA.obs");
      velorin::prueba::EscribeResultados(
          carpeta.Fichero("OBRA.res"),
          {{"1", "ARBOL", 100, 200, 10}, {"2", "", 110, 205, 11}, {"3", "MURO", 120, 210, 12.5}}, 3);
      trabajo.Resultados.emplace(FicheroResultados::Abre(carpeta.Fichero("OBRA.res")));
      trabajo.NumRegistros = 3;
      if (numLineas >= 0) {
        // The lines file name is derived from nomfitxer, so FrmDXF finds it next to OBRA.obs.
        FicheroLineas l = FicheroLineas::Crea(NombreLin(trabajo.nomfitxer));
        RegLinea r;
        r.XA = Fijo4(100);
        r.YA = Fijo4(200);
        r.XB = Fijo4(110);
        r.YB = Fijo4(205);
        l.Escribe(1, r);
        // The count in the file is set apart from the one line written, so 0 makes a file that
        // holds a line yet declares none.
        l.EscribeNumLineas(numLineas);
        l.Cierra();
      }
      // Without this the file dialog would start from another folder; FicheroCanceladoNoCambiaNada
      // replaces it.
      config.DirTrabajo = carpeta.Ruta();
    }
  };

  // setText fills the field without key events; the value is only read when Generar is pressed.
  static void Teclea(FrmDXF& d, const char* campo, const QString& texto) { Hijo<QLineEdit>(d, campo)->setText(texto); }

 private slots:
  // Defaults: scale 1000, text size 1.4, no file chosen, the first radio button of each group
  // checked and every checkbox clear.
  void ValoresIniciales() {
    Obra o(1);
    FrmDXF d(o.trabajo, o.config, o.carpeta.Ruta(), o.dialogos);
    QCOMPARE(d.windowTitle(), QStringLiteral("Generar DXF"));
    QCOMPARE(Hijo<QLineEdit>(d, "Escala")->text(), QStringLiteral("1000"));
    QCOMPARE(Hijo<QLineEdit>(d, "TamanoTexto")->text(), QStringLiteral("1.4"));
    QCOMPARE(Hijo<QLabel>(d, "NombreFichero")->text(), QString());
    const char* elegidas[] = {"Simbolos1", "Formato1", "EnEstacion1", "Decimales1", "Capas1", "Dimensiones1"};
    for (const char* n : elegidas) {
      QVERIFY2(Hijo<QRadioButton>(d, n)->isChecked(), n);
    }
    QCOMPARE(Hijo<QRadioButton>(d, "Simbolos2")->text(), QStringLiteral("Círculos ( o )"));
    QCOMPARE(Hijo<QRadioButton>(d, "Simbolos3")->text(), QStringLiteral("Aspas     ( x )"));
    for (const char* n : {"Cota", "Codigo", "NumPunto", "EstacionEnlace", "LineasDibujadas"}) {
      QVERIFY2(!Hijo<QCheckBox>(d, n)->isChecked(), n);
    }
  }

  // "Líneas dibujadas" is off when there is nothing to draw: no active file,
  // or a lines file holding no lines. A lines file not yet made leaves it on.
  void LineasDibujadasSoloConLineas() {
    struct Caso {
      int numLineas;
      bool sinNombre;
      bool activa;
    };
    // Each case is {numLineas, sinNombre, activa}: one line enabled, zero lines disabled, no lines
    // file enabled, no active file name disabled.
    const Caso casos[] = {{1, false, true}, {0, false, false}, {-1, false, true}, {1, true, false}};
    for (const Caso& c : casos) {
      Obra o(c.numLineas);
      if (c.sinNombre) {
        o.trabajo.nomfitxer.clear();
      }
      FrmDXF d(o.trabajo, o.config, o.carpeta.Ruta(), o.dialogos);
      QCOMPARE(Hijo<QCheckBox>(d, "LineasDibujadas")->isEnabled(), c.activa);
    }
  }

  // Each case uses a fresh Obra and expects exactly one message, the dialog still open and no file
  // written.
  void Rechazos() {
    struct Caso {
      bool conFichero;
      const char* escala;
      const char* tamano;
      const char* mensaje;
    };
    // The file name is checked before the scale; then an empty scale, zero or a non-number, and a
    // text size of zero typed with a comma.
    const Caso casos[] = {
        {false, "1000", "1.4", "No hay nombre de Fichero DXF"},
        {false, "", "1.4", "No hay nombre de Fichero DXF"},
        {true, "", "1.4", "No hay escala definida"},
        {true, "0", "1.4", "Escala incorrecta"},
        {true, "mil", "1.4", "Escala incorrecta"},
        {true, "1000", "0,0", "Tamaño de texto incorrecto"},
    };
    for (const Caso& c : casos) {
      Obra o(1);
      const QString ruta = QString::fromStdString(o.carpeta.Fichero("plano.dxf"));
      FrmDXF d(o.trabajo, o.config, o.carpeta.Ruta(), o.dialogos);
      d.show();
      if (c.conFichero) {
        // Queued before the press because pressing "Fichero" takes the next answer.
        o.dialogos.ficheros.push_back(ruta);
        Pulsa(d, "Fichero");
      }
      Teclea(d, "Escala", QString::fromUtf8(c.escala));
      Teclea(d, "TamanoTexto", QString::fromUtf8(c.tamano));
      Pulsa(d, "Generar");
      QCOMPARE(o.dialogos.mensajes.size(), std::size_t{1});
      QCOMPARE(o.dialogos.mensajes[0].texto, QString::fromUtf8(c.mensaje));
      QCOMPARE(o.dialogos.mensajes[0].titulo, QStringLiteral("Atención"));
      QVERIFY(o.dialogos.mensajes[0].icono == IconoMensaje::kError);
      QVERIFY(d.isVisible());
      QVERIFY(!std::filesystem::exists(ruta.toStdString()));
    }
  }

  void FicheroCanceladoNoCambiaNada() {
    Obra o(1);
    // The working folder points at a folder that does not exist, to check where the file dialog
    // starts.
    o.config.DirTrabajo = o.carpeta.Fichero("no_existe");
    FrmDXF d(o.trabajo, o.config, o.carpeta.Ruta(), o.dialogos);
    // An empty answer cancels the file dialog, leaving the label empty and Generar refused.
    o.dialogos.ficheros.push_back(QString());
    Pulsa(d, "Fichero");
    QCOMPARE(o.dialogos.dialogosFichero.size(), std::size_t{1});
    QCOMPARE(o.dialogos.dialogosFichero[0].titulo, QStringLiteral("Guardar DXF"));
    QCOMPARE(o.dialogos.dialogosFichero[0].filtro,
             QStringLiteral("Fichero DXF (*.dxf)|*.dxf|Todos los Archivos (*.*)|*.*"));
    // A last folder that is gone gives way to the personal folder.
    QCOMPARE(o.dialogos.dialogosFichero[0].carpeta, QString::fromStdString(o.carpeta.Ruta()));
    QCOMPARE(Hijo<QLabel>(d, "NombreFichero")->text(), QString());
    Pulsa(d, "Generar");
    QCOMPARE(o.dialogos.mensajes.at(0).texto, QStringLiteral("No hay nombre de Fichero DXF"));
  }

  // Every control reaches the file: it equals the core's drawing with the
  // same choices, the dialog closes and the last record shows in "Nº Reg :".
  void GeneraConLoElegido() {
    Obra o(1);
    // Choosing a file in a subfolder moves config.DirTrabajo to that subfolder.
    std::filesystem::create_directory(o.carpeta.Fichero("planos"));
    const std::string ruta = o.carpeta.Fichero("planos/plano.dxf");
    FrmDXF d(o.trabajo, o.config, o.carpeta.Ruta(), o.dialogos);
    d.show();
    o.dialogos.ficheros.push_back(QString::fromStdString(ruta));
    Pulsa(d, "Fichero");
    QCOMPARE(Hijo<QLabel>(d, "NombreFichero")->text(), QString::fromStdString(ruta));
    QCOMPARE(o.config.DirTrabajo, o.carpeta.Fichero("planos"));
    Teclea(d, "Escala", QStringLiteral("500"));
    Teclea(d, "TamanoTexto", QStringLiteral("2,5"));
    // Pressing a radio button checks it and pressing a clear checkbox ticks it, so every option
    // leaves its default.
    for (const char* n : {"Simbolos3", "Cota", "Codigo", "NumPunto", "EstacionEnlace", "LineasDibujadas", "Formato2",
                          "EnEstacion2", "Decimales2", "Capas2", "Dimensiones2"}) {
      Pulsa(d, n);
    }
    Pulsa(d, "Generar");
    QVERIFY(o.dialogos.mensajes.empty());
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(Hijo<QLabel>(d, "NumReg")->text(), QStringLiteral("3"));

    OpcionesDxf e;
    e.Escala = 500;
    e.TamanoTexto = 2.5;
    e.Simbolos = OpcionesDxf::Simbolo::kAspa;
    // Simbolos3 is kAspa, EnEstacion2 turns NombreDeEstacion off, Decimales2 gives three decimals
    // in heights, Capas2 and Dimensiones2 switch on numeric layers and 3D.
    e.Cota = e.Codigo = e.NumPunto = e.EstacionEnlace = e.Lineas = true;
    e.NombreDeEstacion = false;
    e.DecimalesCota = 3;
    e.CapasNumericas = e.TresDimensiones = true;
    const std::string esperado = o.carpeta.Fichero("esperado.dxf");
    // The same job and options go through the core writer, so any control that fails to reach the
    // file shows up as a byte difference.
    EscribeDxf(esperado, o.trabajo, e);
    QCOMPARE(velorin::prueba::LeeBytes(ruta), velorin::prueba::LeeBytes(esperado));
  }

  void UnFalloAlEscribirDejaElDialogoAbierto() {
    Obra o(1);
    FrmDXF d(o.trabajo, o.config, o.carpeta.Ruta(), o.dialogos);
    d.show();
    // The folder "no/existe" is missing, so writing fails after the checks pass.
    o.dialogos.ficheros.push_back(QString::fromStdString(o.carpeta.Fichero("no/existe/plano.dxf")));
    Pulsa(d, "Fichero");
    Pulsa(d, "Generar");
    QCOMPARE(o.dialogos.mensajes.size(), std::size_t{1});
    // Only the start of the message is fixed; the rest follows it.
    QVERIFY(o.dialogos.mensajes[0].texto.startsWith(QStringLiteral("No se ha podido guardar el fichero:")));
    QVERIFY(d.isVisible());
  }

  // Salir hides the dialog and leaves its result Rejected without writing anything.
  void SalirCierra() {
    Obra o(1);
    FrmDXF d(o.trabajo, o.config, o.carpeta.Ruta(), o.dialogos);
    d.show();
    Pulsa(d, "Salir");
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Rejected));
  }
};

}  // namespace velorin::gui

// Creates the application and runs each private slot; the moc include is needed because the
// Q_OBJECT class lives in this .cpp.
QTEST_MAIN(velorin::gui::PruebaFrmDXF)
#include "frm_dxf_test.moc"
