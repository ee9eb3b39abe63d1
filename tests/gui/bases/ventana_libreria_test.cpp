/*
 * Tests the code library window (`VentanaLibreria`) and its two dialogs, `DialogoInsCod` and
 * `DialogoModCod`. The `Obra` fixture holds a temporary folder, a job, a configuration and
 * scripted dialogs, and by default it writes and opens OBRA.res with three records. Expected list
 * lines are built through `LineaLibreria` from a one-entry `TablaCodigos`, so the row format
 * itself is not pinned here. Modificar and Borrar follow whether the code table has entries.
 * Actualizar also needs the job's result file.
 */
#include "gui/bases/ventana_libreria.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

#include "carpeta_temporal.h"
#include "controles_prueba.h"
#include "core/processing/resultados.h"
#include "core/shell/codigos.h"
#include "dialogos_guionados.h"
#include "gui/shell/ventana_principal.h"
#include "resultados_prueba.h"

namespace velorin::gui {

using prueba::DialogosGuionados;
using prueba::Elementos;
using prueba::Hijo;
using prueba::Pulsa;

class PruebaLibreria : public QObject {
  Q_OBJECT

 private:
  // A job with a result file of three counted records, and the window on it.
  struct Obra {
    // Members are destroyed in reverse order, so `ventana` goes first, while the job, folders and
    // dialogs it was built on still exist.
    velorin::prueba::CarpetaTemporal carpeta;
    Trabajo trabajo;
    Configuracion config;
    CarpetasPrograma carpetas;
    DialogosGuionados dialogos;
    std::unique_ptr<VentanaLibreria> ventana;
    // The file's second record carries code "12" and its third "13". `NumRegistros` is set to
    // match the three records written. `conResultados` false leaves the job without a result file.
    explicit Obra(bool conResultados = true) {
      carpetas.Personal = carpeta.Ruta();
      config.DirTrabajo = carpeta.Ruta();
      if (conResultados) {
        velorin::prueba::EscribeResultados(carpeta.Fichero("OBRA.res"),
                                           {{" 0", "", 1, 2, 3}, {"1", "12", 1, 2, 3}, {"2", "13", 1, 2, 3}}, 3);
        trabajo.Resultados.emplace(FicheroResultados::Abre(carpeta.Fichero("OBRA.res")));
        trabajo.NumRegistros = 3;
      }
    }
    // Replaces and destroys any earlier window, so each call opens a new one on the same job.
    VentanaLibreria& Abre() {
      ventana = std::make_unique<VentanaLibreria>(trabajo, config, carpetas, dialogos);
      return *ventana;
    }
    QStringList Lineas() { return Elementos(Hijo<QListWidget>(*ventana, "Lista")); }
    int Fila() { return Hijo<QListWidget>(*ventana, "Lista")->currentRow(); }
    bool Activo(const char* boton) { return Hijo(*ventana, boton)->isEnabled(); }
    // The next InsCod is answered with these texts and "Aceptar".
    void InsCod(const QString& numero, const QString& etiqueta) {
      // The texts are copied into the callback because it runs only when the window shows InsCod.
      dialogos.ventanas.push_back([numero, etiqueta](QDialog& d) {
        Hijo<QLineEdit>(d, "Numero")->setText(numero);
        Hijo<QLineEdit>(d, "Etiqueta")->setText(etiqueta);
        Pulsa(d, "Aceptar");
        return d.result();
      });
    }
  };

  // The label is given in its final (already cut) form, and `importada` selects the imported-line
  // form.
  static QString Linea(const char* corto, const char* largo, bool importada) {
    TablaCodigos t;
    t.Anade(corto, largo);
    return QString::fromLatin1(LineaLibreria(t.Fila(1), importada));
  }

 private slots:
  // Three cases: with no codes, every button is off; with two codes and results, all are on and
  // row 0 is selected; with codes but no result file, Actualizar stays off.
  void AlAbrirLosBotonesSiguenALaTablaYAlFicheroDeResultados() {
    {
      Obra o;
      o.Abre();
      QCOMPARE(o.ventana->windowTitle(), QStringLiteral("Librería de Códigos"));
      QVERIFY(o.Lineas().isEmpty());
      QVERIFY(!o.Activo("Modificar") && !o.Activo("Borrar") && !o.Activo("Actualizar"));
      QCOMPARE(Hijo(*o.ventana, "Actualizar")->toolTip(), QStringLiteral("Actualizar Fichero de Observaciones"));
    }
    {
      Obra o;
      o.trabajo.Codigos.Anade("12", "MURO");
      o.trabajo.Codigos.Anade("13", "ARBOL");
      o.Abre();
      QCOMPARE(o.Lineas(), (QStringList{Linea("12", "MURO", false), Linea("13", "ARBOL", false)}));
      QCOMPARE(o.Fila(), 0);
      QVERIFY(o.Activo("Modificar") && o.Activo("Borrar") && o.Activo("Actualizar"));
    }
    {
      Obra o(false);  // no result file: nothing to update
      o.trabajo.Codigos.Anade("12", "MURO");
      o.Abre();
      QVERIFY(o.Activo("Modificar") && o.Activo("Borrar") && !o.Activo("Actualizar"));
    }
  }

  void NuevoAnadeYRechazaUnCodigoRepetido() {
    Obra o;
    o.Abre();
    // The label is cut to ten characters: "FAROLA-ALUMBRADO" becomes "FAROLA-ALU".
    o.InsCod(QStringLiteral("12"), QStringLiteral("FAROLA-ALUMBRADO"));
    Pulsa(*o.ventana, "Nuevo");
    QCOMPARE(o.Lineas(), QStringList{Linea("12", "FAROLA-ALU", false)});
    QVERIFY(o.Activo("Modificar") && o.Activo("Borrar") && o.Activo("Actualizar"));
    o.InsCod(QStringLiteral("12"), QStringLiteral("OTRO"));
    Pulsa(*o.ventana, "Nuevo");
    QCOMPARE(o.dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(o.dialogos.mensajes[0].texto, QStringLiteral("Atención: Código ya existente"));
    QCOMPARE(o.dialogos.mensajes[0].titulo, QStringLiteral("Atención"));
    QVERIFY(o.dialogos.mensajes[0].icono == IconoMensaje::kError);
    // "012" is accepted next to "12", so the codes are compared as text, not as numbers.
    o.InsCod(QStringLiteral("012"), QStringLiteral("CERCA"));
    Pulsa(*o.ventana, "Nuevo");
    QCOMPARE(o.trabajo.Codigos.NumCodigos(), 2);
    QCOMPARE(o.Lineas().size(), 2);
    QCOMPARE(o.Fila(), 1);  // the new line is selected
    // A rejected InsCod adds nothing.
    o.dialogos.Responde(QStringLiteral("InsCod"), QDialog::Rejected);
    Pulsa(*o.ventana, "Nuevo");
    QCOMPARE(o.trabajo.Codigos.NumCodigos(), 2);
    QVERIFY(o.dialogos.inesperados.isEmpty());
  }

  void InsCodYModCodPidenLosDatosQueFaltan() {
    DialogosGuionados dialogos;
    DialogoInsCod ins(dialogos);
    QCOMPARE(ins.windowTitle(), QStringLiteral("Insertar Código"));
    // An empty number, a label of blanks and both missing each refuse Aceptar, giving three
    // "Faltan Datos" boxes.
    for (const auto& [numero, etiqueta] : {std::pair{"", "MURO"}, std::pair{"12", "   "}, std::pair{" ", ""}}) {
      Hijo<QLineEdit>(ins, "Numero")->setText(QString::fromLatin1(numero));
      Hijo<QLineEdit>(ins, "Etiqueta")->setText(QString::fromLatin1(etiqueta));
      Pulsa(ins, "Aceptar");
      QCOMPARE(ins.result(), int{QDialog::Rejected});
    }
    QCOMPARE(dialogos.mensajes.size(), std::size_t{3});
    QCOMPARE(dialogos.mensajes[2].texto, QStringLiteral("Faltan Datos"));
    QVERIFY(dialogos.mensajes[2].icono == IconoMensaje::kInformacion);

    // `DialogoModCod` receives the code and label padded to ten characters. The code cannot be
    // edited, and a blank label is refused with a fourth message.
    DialogoModCod mod(QStringLiteral("12        "), QStringLiteral("MURO      "), dialogos);
    QCOMPARE(mod.windowTitle(), QStringLiteral("Modificar Código"));
    QVERIFY(Hijo<QLineEdit>(mod, "Codigo")->isReadOnly());
    Hijo<QLineEdit>(mod, "Etiqueta")->setText(QStringLiteral("  "));
    Pulsa(mod, "Aceptar");
    QCOMPARE(mod.result(), int{QDialog::Rejected});
    QCOMPARE(dialogos.mensajes.size(), std::size_t{4});
  }

  void ModificarCambiaLaEtiquetaDeLaLineaElegida() {
    Obra o;
    o.trabajo.Codigos.Anade("12", "MURO");
    o.trabajo.Codigos.Anade("13", "ARBOL");
    o.Abre();
    Hijo<QListWidget>(*o.ventana, "Lista")->setCurrentRow(1);
    // The callback checks that the dialog got row 2's padded code. Any other code is rejected, so
    // the label would stay and the checks below would fail.
    o.dialogos.ventanas.push_back([](QDialog& d) {
      if (Hijo<QLineEdit>(d, "Codigo")->text() != QStringLiteral("13        ")) {
        return int{QDialog::Rejected};
      }
      Hijo<QLineEdit>(d, "Etiqueta")->setText(QStringLiteral("ALCANTARILLA"));
      Pulsa(d, "Aceptar");
      return d.result();
    });
    Pulsa(*o.ventana, "Modificar");
    // Table rows count from 1. "ALCANTARILLA" is stored cut to ten characters.
    QCOMPARE(o.trabajo.Codigos.Fila(2).Largo, std::string("ALCANTARIL"));
    QCOMPARE(o.Lineas(), (QStringList{Linea("12", "MURO", false), Linea("13", "ALCANTARIL", false)}));
  }

  void BorrarSubeLasSiguientesYSinCodigosApagaLosBotones() {
    Obra o;
    for (const char* c : {"1", "2", "3"}) {
      o.trabajo.Codigos.Anade(c, c);
    }
    o.Abre();
    // Deleting row 1 moves the later codes up. The selection then goes to the last line, not to
    // the line that took the deleted one's place.
    Pulsa(*o.ventana, "Borrar");  // the first, selected at opening
    QCOMPARE(o.trabajo.Codigos.Fila(1).Corto, std::string("2         "));
    QCOMPARE(o.Lineas(), (QStringList{Linea("2", "2", false), Linea("3", "3", false)}));
    QCOMPARE(o.Fila(), 1);  // the last line is selected
    Pulsa(*o.ventana, "Borrar");
    Pulsa(*o.ventana, "Borrar");
    QCOMPARE(o.trabajo.Codigos.NumCodigos(), 0);
    QVERIFY(!o.Activo("Modificar") && !o.Activo("Borrar") && !o.Activo("Actualizar"));
  }

  void GuardarEImportarDanLaMismaTablaYLaListaImportada() {
    Obra o;
    o.trabajo.Codigos.Anade("1 2", "ARBOL ALTO");
    o.trabajo.Codigos.Anade("13", "MURO");
    o.Abre();
    const QString ruta = QString::fromStdString(o.carpeta.Fichero("lib.cod"));
    // Paths are consumed in order. The first save writes lib.cod, and the empty second path
    // cancels the next one.
    o.dialogos.ficheros = {ruta, QString()};
    Pulsa(*o.ventana, "Guardar");
    Pulsa(*o.ventana, "Guardar");  // cancelled: nothing
    QCOMPARE(velorin::prueba::LeeBytes(o.carpeta.Fichero("lib.cod")), BytesLibreria(o.trabajo.Codigos));
    QCOMPARE(o.dialogos.dialogosFichero[0].titulo, QStringLiteral("Guardar Archivo Codigos"));
    QCOMPARE(o.dialogos.dialogosFichero[0].filtro,
             QStringLiteral("Fichero de Observaciones (*.cod)|*.cod|Todos los Archivos (*.*)|*.*"));

    // The table is saved aside, then replaced by a single other code. A cancelled import must
    // leave that code in place, and the real import must bring back exactly the saved table, with
    // its lines shown as imported.
    const TablaCodigos guardada = o.trabajo.Codigos;
    o.trabajo.Codigos.Vacia();
    o.trabajo.Codigos.Anade("99", "OTRO");
    o.dialogos.ficheros = {QString(), ruta};
    Pulsa(*o.ventana, "Importar");  // cancelled: the table stays
    QCOMPARE(o.trabajo.Codigos.NumCodigos(), 1);
    Pulsa(*o.ventana, "Importar");
    QVERIFY(o.trabajo.Codigos == guardada);
    QCOMPARE(o.dialogos.dialogosFichero.back().titulo, QStringLiteral("Importar Archivo Codigos"));
    QCOMPARE(o.Lineas(), (QStringList{Linea("1 2", "ARBOL ALTO", true), Linea("13", "MURO", true)}));
    QCOMPARE(o.Fila(), 0);
  }

  // Actualizar rewrites record 2's code "12" as the padded label "MURO      ". Record 3's "13" has
  // no entry in the table and stays as it was.
  void ActualizarTraduceElFicheroDeResultados() {
    Obra o;
    o.trabajo.Codigos.Anade("12", "MURO");
    o.Abre();
    Pulsa(*o.ventana, "Actualizar");
    QCOMPARE(o.trabajo.Resultados->Lee(2).Codigo, std::string("MURO      "));
    QCOMPARE(o.trabajo.Resultados->Lee(3).Codigo, std::string("13        "));
    QCOMPARE(o.dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(o.dialogos.mensajes[0].texto, QStringLiteral("Etiquetas Actualizadas"));
    QVERIFY(o.dialogos.mensajes[0].icono == IconoMensaje::kInformacion);
  }

  // Closing without ever accepting empties the table. After one Aceptar, a later window's close
  // keeps the table, including a code added in that window.
  void CerrarSinAceptarVaciaLaTablaNuncaAceptada() {
    Obra o;
    o.trabajo.Codigos.Anade("12", "MURO");
    o.Abre().reject();  // the close box
    QCOMPARE(o.trabajo.Codigos.NumCodigos(), 0);

    o.trabajo.Codigos.Anade("12", "MURO");
    Pulsa(o.Abre(), "Aceptar");
    QCOMPARE(o.ventana->result(), int{QDialog::Accepted});
    o.InsCod(QStringLiteral("13"), QStringLiteral("ARBOL"));
    Pulsa(o.Abre(), "Nuevo");
    o.ventana->reject();  // accepted once before: kept
    QCOMPARE(o.trabajo.Codigos.NumCodigos(), 2);
  }

  // One rejection is queued per opening, so the menu action and the "Libreria" key must each show
  // the window exactly once.
  void ElMenuYLaBarraAbrenLaLibreria() {
    velorin::prueba::CarpetaTemporal datos;
    DialogosGuionados dialogos;
    VentanaPrincipal v(CarpetasPrograma{datos.Ruta(), datos.Ruta(), datos.Ruta()}, Configuracion(), dialogos);
    dialogos.Responde(QStringLiteral("Libreria"), QDialog::Rejected);
    dialogos.Responde(QStringLiteral("Libreria"), QDialog::Rejected);
    v.AccionDe(Orden::kLibreriaCodigos)->trigger();
    v.PulsaClave(QStringLiteral("Libreria"));
    QCOMPARE(dialogos.ventanasMostradas, QStringList({"Libreria", "Libreria"}));
    QVERIFY(dialogos.inesperados.isEmpty());
  }
};

}  // namespace velorin::gui

QTEST_MAIN(velorin::gui::PruebaLibreria)
#include "ventana_libreria_test.moc"
