/*
 * Tests the main window end to end. Each test builds a fresh Programa with temporary folders and
 * scripted dialogs (DialogosGuionados), so no real dialog blocks. Commands are run through
 * Ejecuta, PulsaClave, a toolbar button or a menu action's trigger, and the scripted dialogs
 * record which windows, messages, file dialogs and edited files were shown. Every answer a dialog
 * needs must be queued with Responde, or pushed onto ficheros, before the command that opens it
 * runs. Describe and Habilitados turn the menus and enabled states into text that is compared with
 * literals, and the file-opening tests then check the job (Trabajo), EstadoActual and TextoEstado.
 */
#include "gui/shell/ventana_principal.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>
#include <QtTest>
#include <filesystem>
#include <functional>
#include <memory>

#include "carpeta_temporal.h"
#include "dialogos_guionados.h"
#include "gui/shell/dialogos_principales.h"
#include "gui/shell/texto_qt.h"
#include "gui/shell/traducciones.h"
#include "resultados_prueba.h"

namespace velorin::gui {

using prueba::DialogosGuionados;
namespace fs = std::filesystem;

namespace {

// The menu bar as text: one line per entry, indented by level; captions as the
// user reads them (mnemonics' "&" removed) in quotes so that blanks show; "-"
// a separator; [oculto] and [desactivado]
// flags; ">" a submenu. (The hidden "Conversión CLIP a ZMAX" and "Conversion a
// UTM ED50" are also disabled, which Qt cannot show for hidden entries.)
void Describe(const QList<QAction*>& acciones, int nivel, QString& texto) {
  // Walks depth-first, so a submenu's entries follow straight after its own line, one level
  // deeper: "Archivo" at level 0 is followed by "  \"Abrir Fichero Puntos\"" at level 1.
  for (QAction* a : acciones) {
    // Two spaces per level, so a level-2 entry such as "Ángulos y Distancias" starts with four
    // spaces.
    QString linea = QString(nivel * 2, QLatin1Char(' '));
    // The quotes keep a trailing blank visible, as in "Coordenadas " in the expected tree.
    linea += a->isSeparator() ? QStringLiteral("-") : QLatin1Char('"') + SinMnemonico(a->text()) + QLatin1Char('"');
    // The submenu mark comes before the flags, which gives lines such as "\"Edición\" >
    // [desactivado]".
    if (a->menu() != nullptr) {
      linea += QStringLiteral(" >");
    }
    if (!a->isVisible()) {
      linea += QStringLiteral(" [oculto]");
    }
    // Qt reports every hidden action as disabled too, so the flag only
    // tells something about visible entries.
    if (a->isVisible() && !a->isEnabled()) {
      linea += QStringLiteral(" [desactivado]");
    }
    // Every entry ends in a newline, so the text ends with an empty piece after splitting, matched
    // by the newline before the raw string's closing delimiter.
    texto += linea + QLatin1Char('\n');
    // Recurses only after this entry's own line is written, so the parent always precedes its
    // children.
    if (a->menu() != nullptr) {
      Describe(a->menu()->actions(), nivel + 1, texto);
    }
  }
}

// The menu tree of the main window, captions exactly, in its state at start-up.
const char8_t* const kMenusAlEmpezar =
    u8R"menu(
"Archivo" >
  "Abrir Fichero Puntos"
  "Abrir Fichero Bases"
  -
  "Editar Fichero Observaciones"
  "Entrada Manual de datos" >
    "Ángulos y Distancias"
    "Coordenadas "
  "Importar..." >
    "Fichero ASCII (nxyzc)"
    "Fichero ASCII (formato múltiple)"
    "Fichero ASCII (ACAD)"
    -
    "Fichero ACU (*.dc)"
    "Fichero ACU (Datos Brutos)" [oculto]
    -
    "Fichero Sokkia Set530"
    "Fichero Tarjetas Magnéticas SOKKIA"
    -
    "Fichero ADVANTAGE"
    -
    "Ficheros Ascii MAGELLAN"
    "Ficheros Ascii MAGELLAN (Media)"
  "Librería Códigos"
  -
  "Guardar como ..." [desactivado]
  -
  "Imprimir..." [desactivado]
  -
  "Salir"
"Edición" > [desactivado]
  "Edición Puntos"
  "Edición Estaciones"
  "Listado"
  "Generar DXF"
  -
  "Calcular Media"
"Opciones" > [desactivado]
  "Procesar"
"Utilidades" >
  "CLIP" >
    "Trazado CLIP a GDM"
    "Perfiles GDM a CLIP (*.ter)"
    "Trazado CLIP a ACU"
    "Perfiles ACU a CLIP (*.ter)"
    "Conversión CLIP a ZMAX" [oculto]
  "LandXML" >
    "Trazado LandXML a GDM"
    "Trazado LandXML a ACU"
  "ISPOL" >
    "Trazado ISPOL a GDM"
    "Trazado GDM a ISPOL"
    "Trazado ISPOL a ACU"
  "Inroads" >
    "Trazado Inroads a GDM"
    "Trazado Inroads a ACU"
  "HTrazado" >
    "Conversión HTrazado a GDM"
    "Conversión HTrazado a ACU"
  "Cartomap" >
    "Conversión CartoMap a GDM"
    "Conversión CartoMap a ACU"
  "MX-Road" >
    "Conversión MX-Road a ACU"
  "MDW" >
    "Conversión MDW a GDM"
  "MDT" >
    "Conversión MDT a GDM"
    "Conversión MDT a ACU"
  "Protopo" >
    "Conversión Protopo a GDM"
  -
  "Dini" >
    "Conversión Dini a Ascii"
    "Conversión Ascii a Dini"
  "SDR" >
    "Conversión GDM a SDR"
  -
  "Exportar datos a Bateadora"
  "Fichero Lowrance"
  "Conversion a UTM ED50" [oculto]
  -
  "Conversión Etiquetas a Ascii"
  "Conversión Ascii a Etiquetas"
  -
  "Renumerar Fichero GDM"
  "Modificar Ángulos/Distancias  GDM"
  "Filtrado Ficheros GDM"
  -
  "Datos Brutos CD/CI"
  "Prisma GDM600"
"Comunicación" >
  "PC <---> Trimble ACU"
  "Estación--->PC"
  "PC--->Estación"
  "Comunicación S/400"
  - [oculto]
  "Comunicación ZEISS" [oculto]
  -
  "Configuración..."
"?" >
  "Contenido" [desactivado]
  "Acerca de ..."
)menu";

// Reads a char8_t literal's bytes as UTF-8; the cast is needed because fromUtf8 is called here
// with a const char*.
QString U8(const char8_t* t) { return QString::fromUtf8(reinterpret_cast<const char*>(t)); }

// Which of the buttons 5, 6, 10, 12, 13, 15, 16 and 18 are enabled, and the
// state of "Guardar como ...", "Imprimir...", "Edición", "Opciones" and
// "Abrir Fichero Bases", as one text.
QString Habilitados(VentanaPrincipal& v) {
  // Enabled button numbers come first, then the enabled command names, each followed by one blank;
  // trimmed() drops the last blank, and the result is empty when nothing is enabled.
  QString t;
  // Only these button numbers are listed; buttons 1, 2, 4 and 8 are checked on their own in
  // EstadosDeLasOrdenes, where they stay enabled.
  for (int i : {5, 6, 10, 12, 13, 15, 16, 18}) {
    if (v.Boton(i)->isEnabled()) {
      t += QString::number(i) + QLatin1Char(' ');
    }
  }
  const auto marca = [&](bool activo, const char* nombre) {
    if (activo) {
      t += QLatin1String(nombre) + QLatin1Char(' ');
    }
  };
  marca(v.AccionDe(Orden::kGuardarComo)->isEnabled(), "GuardarComo");
  marca(v.AccionDe(Orden::kImprimir)->isEnabled(), "Imprimir");
  // "Edición" and "Opciones" are whole menus, so their state is read from each menu's own action,
  // found by object name.
  marca(v.findChild<QMenu*>(QStringLiteral("MenEdicion"))->menuAction()->isEnabled(), "Edicion");
  marca(v.findChild<QMenu*>(QStringLiteral("MenOpciones"))->menuAction()->isEnabled(), "Opciones");
  marca(v.AccionDe(Orden::kAbrirFicheroBases)->isEnabled(), "AbrirBases");
  return t.trimmed();
}

// The message every command not yet built shows, compared in
// OrdenesSinConstruirDicenQueNoEstanDisponibles.
const QString kNoDisponible = QStringLiteral("Función no disponible todavía");

}  // namespace

// Each slot builds its own Programa, so no window, file or queued answer carries over from one
// test to the next.
class PruebaVentanaPrincipal : public QObject {
  Q_OBJECT

 private:
  // A fresh program: its data folder, home folder and the window.
  struct Programa {
    // The program's data folder; it is passed as both the first and the third folder, and
    // VARDA.ini and the work files removed on exit live here.
    velorin::prueba::CarpetaTemporal datos;
    // The home folder: the default working folder on first run and where the open dialog starts
    // when the last folder holds no files.
    velorin::prueba::CarpetaTemporal personal;
    // The job folder, where tests create the files they open.
    velorin::prueba::CarpetaTemporal obra;
    // Declared before ventana, so it is destroyed after the window.
    DialogosGuionados dialogos;
    // Built in the constructor body, once every folder above exists.
    std::unique_ptr<VentanaPrincipal> ventana;

    Programa() {
      CarpetasPrograma carpetas{datos.Ruta(), personal.Ruta(), datos.Ruta()};
      // After this call VARDA.ini exists in datos (checked in LaPrimeraVezCreaVardaIni).
      ventana =
          std::make_unique<VentanaPrincipal>(carpetas, CargaConfiguracion(datos.Ruta(), personal.Ruta()), dialogos);
    }
    // Full path of a file in the job folder, as the dialogs return it.
    QString Obra(const char* nombre) const { return QString::fromStdString(obra.Fichero(nombre)); }
    // Writes one byte: only the file's existence and extension matter to the tests that use it.
    void Crea(const char* nombre) const { velorin::prueba::EscribeBytes(obra.Fichero(nombre), "x"); }
    // The job as if a result file had been processed and loaded.
    void ConResultados() {
      // Only the fields are set; no ANTES.res is written, so the test sees the window's handling
      // of the job and not of a file.
      Trabajo& t = ventana->TrabajoActual();
      t.nomfitxer = obra.Fichero("ANTES.res");
      t.NumRegistros = 5;
      t.NumBases = 2;
      t.BasesAceptadas = true;
      // Must come after the field changes, since the enabled states follow from this call, as
      // EstadosDeLasOrdenes shows.
      ventana->MenuActivar();
    }
  };

 private slots:
  // Runs before every test slot, so each one starts in the C locale.
  void init() { qputenv("LC_ALL", "C"); }

  void TituloTamanoFijoYRotulos() {
    Programa p;
    VentanaPrincipal& v = *p.ventana;
    QCOMPARE(v.windowTitle(), QStringLiteral("Velorin v1.5.6"));
    // Equal minimum and maximum sizes mean the window cannot be resized.
    QCOMPARE(v.minimumSize(), v.maximumSize());
    QVERIFY(!(v.windowFlags() & Qt::WindowMaximizeButtonHint));
    // The status text at start begins with a blank.
    QCOMPARE(v.TextoEstado(), QStringLiteral(" No hay fichero Activo"));
    QCOMPARE(v.findChild<QLabel*>(QStringLiteral("Label1"))->text(), QStringLiteral("Velorin"));
    QCOMPARE(v.findChild<QLabel*>(QStringLiteral("Label2"))->text(),
             QStringLiteral("Cálculo topográfico, comunicación con estaciones totales y conversión de trazados"));
    QCOMPARE(v.findChild<QLabel*>(QStringLiteral("Label3"))->text(), QStringLiteral("Versión 1.5.6"));
    QVERIFY(!v.findChild<QLabel*>(QStringLiteral("Imagen"))->pixmap().isNull());
  }

  void ArbolDeMenus() {
    Programa p;
    // Starts with a newline because the raw string opens with one, so both lists begin with an
    // empty piece.
    QString descripcion = QStringLiteral("\n");
    Describe(p.ventana->menuBar()->actions(), 0, descripcion);
    const QStringList obtenidas = descripcion.split(QLatin1Char('\n'));
    const QStringList esperadas = U8(kMenusAlEmpezar).split(QLatin1Char('\n'));
    // Comparing line by line first makes a failure name the first differing entry; the size check
    // afterwards catches extra or missing lines.
    for (qsizetype i = 0; i < std::min(obtenidas.size(), esperadas.size()); ++i) {
      QCOMPARE(obtenidas[i], esperadas[i]);
    }
    QCOMPARE(obtenidas.size(), esperadas.size());
    QCOMPARE(p.ventana->AccionDe(Orden::kImprimir)->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
  }

  void BarraDeHerramientas() {
    Programa p;
    struct Esperado {
      const char8_t* texto;
      const char* clave;
      const char8_t* consejo;
    };
    // Slots 3, 7, 9, 11, 14 and 17 are separators; the rest map to buttons 1 to 18 in order, which
    // is why Habilitados uses 5, 6, 10, 12, 13, 15, 16 and 18.
    const Esperado esperados[18] = {
        {u8"Volcado", "Volcar", u8"Volcado Datos de Estación"},
        {u8"Envío", "Envio", u8"Enviar Datos a Estación"},
        {nullptr, nullptr, nullptr},
        {u8"Obs.", "Puntos", u8"Fichero Puntos"},
        {u8"Bases", "Bases", u8"Fichero de Bases"},
        {u8"Guardar", "Guardar", u8"Guardar Como ..."},
        {nullptr, nullptr, nullptr},
        {u8"Librería", "Libreria", u8"Librería de Códigos"},
        {nullptr, nullptr, nullptr},
        {u8"Procesar", "Procesar", u8"Procesar"},
        {nullptr, nullptr, nullptr},
        {u8"Puntos", "EditPunt", u8"Edición Puntos"},
        {u8"Est.", "EditEst", u8"Edición Estaciones"},
        {nullptr, nullptr, nullptr},
        {u8"Listados", "Listado", u8"Listados"},
        {u8"Imprimir", "Imprimir", u8"Imprimir"},
        {nullptr, nullptr, nullptr},
        {u8"DXF", "DXF", u8"Generar DXF"},
    };
    // Buttons are numbered from 1, hence esperados[i - 1].
    for (int i = 1; i <= 18; ++i) {
      const Esperado& e = esperados[i - 1];
      QAction* b = p.ventana->Boton(i);
      QVERIFY(b != nullptr);
      if (e.texto == nullptr) {
        QVERIFY2(b->isSeparator(), qPrintable(QString::number(i)));
        continue;
      }
      QCOMPARE(b->text(), U8(e.texto));
      // The action's data holds the key that PulsaClave accepts for the same command.
      QCOMPARE(b->data().toString(), QString::fromLatin1(e.clave));
      QCOMPARE(b->toolTip(), U8(e.consejo));
      QVERIFY2(!b->icon().isNull(), e.clave);
      // Each button leads to its key's command and is that command's button.
      QCOMPARE(p.ventana->BotonDe(OrdenDeClave(QString::fromLatin1(e.clave)).value()), b);
    }
  }

  // The top-level captions must carry exactly these mnemonics, in menu-bar order.
  void MenusConMnemonicos() {
    Programa p;
    QStringList arriba;
    for (QAction* a : p.ventana->menuBar()->actions()) {
      arriba << a->text();
    }
    QCOMPARE(arriba,
             QStringList({QStringLiteral("&Archivo"), QStringLiteral("&Edición"), QStringLiteral("&Opciones"),
                          QStringLiteral("&Utilidades"), QStringLiteral("&Comunicación"), QStringLiteral("&?")}));
    // No visible entry has more than one underlined letter, and no letter is
    // underlined twice in one menu (a long menu may leave an entry without).
    int sinMarca = 0;
    // A std::function, so the lambda can call itself for submenus.
    const std::function<void(QMenu*)> revisa = [&](QMenu* menu) {
      QString letras;
      for (QAction* a : menu->actions()) {
        // Separators and hidden entries are skipped, so a hidden entry such as "Comunicación
        // ZEISS" may reuse a letter.
        if (a->isSeparator() || !a->isVisible()) {
          continue;
        }
        // A submenu is checked with its own letter set; its caption then counts among this menu's
        // letters.
        if (a->menu() != nullptr) {
          revisa(a->menu());
        }
        const QString t = a->text();
        const qsizetype marca = t.indexOf(QLatin1Char('&'));
        // No more than one "&", and it may not be the last character; with no "&" marca is -1, so
        // the second test just requires non-empty text.
        QVERIFY2(t.count(QLatin1Char('&')) <= 1 && marca + 1 < t.size(), qPrintable(t));
        if (marca < 0) {
          ++sinMarca;
          continue;
        }
        // Lower-cased, so "A" and "a" count as the same letter.
        const QChar letra = t[marca + 1].toLower();
        QVERIFY2(!letras.contains(letra), qPrintable(menu->title() + QStringLiteral(": ") + t));
        letras += letra;
      }
    };
    for (QAction* a : p.ventana->menuBar()->actions()) {
      revisa(a->menu());
    }
    // At most two visible entries across all menus may lack an underlined letter.
    QVERIFY2(sinMarca <= 2, qPrintable(QString::number(sinMarca)));
    QCOMPARE(p.ventana->AccionDe(Orden::kAbrirFicheroPuntos)->text(), QStringLiteral("&Abrir Fichero Puntos"));
    QCOMPARE(p.ventana->AccionDe(Orden::kAbrirFicheroBases)->text(), QStringLiteral("Abrir &Fichero Bases"));
    QCOMPARE(p.ventana->AccionDe(Orden::kImprimir)->text(), QStringLiteral("Im&primir..."));
  }

  // Each row gives captions, their visibility, and the expected marked captions.
  void ConMnemonicos_data() {
    QTest::addColumn<QStringList>("textos");
    QTest::addColumn<QList<bool>>("visibles");
    QTest::addColumn<QStringList>("esperados");
    // "Abrir Fichero Bases" finds A taken and falls back to the next word's initial, F; the bare
    // "Abrir" has no other word and takes its next letter, b.
    QTest::newRow("iniciales") << QStringList{"Abrir Fichero Puntos", "Abrir Fichero Bases", "Abrir"}
                               << QList<bool>{true, true, true}
                               << QStringList{"&Abrir Fichero Puntos", "Abrir &Fichero Bases", "A&brir"};
    // Letters clash case-insensitively and with accents kept: "edición" finds e taken and gets d,
    // "ángulos" finds á taken and gets n.
    QTest::newRow("mayúsculas y acentos")
        << QStringList{"Edición", "edición", "Ángulos", "ángulos"} << QList<bool>{true, true, true, true}
        << QStringList{"&Edición", "e&dición", "&Ángulos", "á&ngulos"};
    // Initials are handed out before any other letter: "Bx" gets B first, so the second "Ab" finds
    // both a and b taken and stays unmarked.
    QTest::newRow("las iniciales primero")
        << QStringList{"Ab", "Ab", "Bx"} << QList<bool>{true, true, true} << QStringList{"&Ab", "Ab", "&Bx"};
    // Non-letters such as "?" and "-" can carry the mark too.
    QTest::newRow("sin letras") << QStringList{"?", "--->"} << QList<bool>{true, true} << QStringList{"&?", "&--->"};
    // A hidden entry gets no mark and does not take its letter, so "Zona" still gets Z.
    QTest::newRow("ocultos") << QStringList{"Zeiss", "Zona"} << QList<bool>{false, true}
                             << QStringList{"Zeiss", "&Zona"};
    // A literal "&" is doubled so Qt shows it, and the mnemonic goes on A.
    QTest::newRow("un & del texto") << QStringList{"A & B"} << QList<bool>{true} << QStringList{"&A && B"};
  }
  void ConMnemonicos() {
    QFETCH(QStringList, textos);
    QFETCH(QList<bool>, visibles);
    QFETCH(QStringList, esperados);
    // The row's QList<bool> is copied into the std::vector<bool> the function takes.
    const QStringList obtenidos = gui::ConMnemonicos(textos, std::vector<bool>(visibles.begin(), visibles.end()));
    QCOMPARE(obtenidos, esperados);
    for (qsizetype i = 0; i < obtenidos.size(); ++i) {
      QCOMPARE(SinMnemonico(obtenidos[i]), textos[i]);  // the caption's text does not change
    }
  }

  // Qt's own dialogs and menus speak Spanish once Qt's translation is loaded,
  // as the program does at start-up.
  void DialogosDeQtEnCastellano() {
    // Installs Qt's Spanish translation on the application; a null result means the translation
    // file was not found, and the test is skipped.
    QTranslator* traductor = InstalaTraduccionesQt(*QCoreApplication::instance());
    if (traductor == nullptr) {
      QSKIP("Las traducciones de Qt (qtbase_es.qm) no están instaladas");
    }
    QMessageBox caja(QMessageBox::Question, QStringLiteral("Atención"), QStringLiteral("¿Seguro?"),
                     QMessageBox::Ok | QMessageBox::Cancel);
    const QString aceptar = SinMnemonico(caja.button(QMessageBox::Ok)->text());
    const QString cancelar = SinMnemonico(caja.button(QMessageBox::Cancel)->text());

    QFileDialog dialogo;
    // Forces Qt's own dialog, whose QDialogButtonBox child can be found; a native dialog would
    // have no such widgets.
    dialogo.setOption(QFileDialog::DontUseNativeDialog);
    const QString cancelarFichero =
        SinMnemonico(dialogo.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->text());

    QLineEdit campo;
    // The caller owns the menu that createStandardContextMenu returns; the unique_ptr deletes it.
    const std::unique_ptr<QMenu> menu(campo.createStandardContextMenu());
    QStringList contextual;
    for (QAction* a : menu->actions()) {
      if (!a->isSeparator()) {
        // Drops the shortcut text that follows the tab, leaving only the caption.
        contextual << SinMnemonico(a->text()).section(QLatin1Char('\t'), 0, 0);
      }
    }
    // Removed before the checks below, because a failing QCOMPARE returns at once and would leave
    // the translator installed for later tests.
    QCoreApplication::removeTranslator(traductor);
    delete traductor;

    QCOMPARE(aceptar, QStringLiteral("Aceptar"));
    QCOMPARE(cancelar, QStringLiteral("Cancelar"));
    QCOMPARE(cancelarFichero, QStringLiteral("Cancelar"));
    QVERIFY2(contextual.contains(QStringLiteral("Deshacer")), qPrintable(contextual.join(QLatin1Char('|'))));
    QVERIFY2(contextual.contains(QStringLiteral("Pegar")), qPrintable(contextual.join(QLatin1Char('|'))));
  }

  void EstadosDeLasOrdenes() {
    Programa p;
    VentanaPrincipal& v = *p.ventana;
    // At start nothing that needs an active file is enabled.
    QCOMPARE(Habilitados(v), QStringLiteral("5 AbrirBases"));
    QCOMPARE(v.EstadoActual(), VentanaPrincipal::Estado::kSinFichero);

    // A file name alone, with no file behind it, is enough for MenuActivar to enable the result
    // commands.
    v.TrabajoActual().nomfitxer = "/obras/OBRA.res";
    v.MenuActivar();
    // With results, button 5 and "Abrir Fichero Bases" turn off, while saving, printing, editing,
    // lists and DXF turn on.
    QCOMPARE(Habilitados(v), QStringLiteral("6 12 13 15 16 18 GuardarComo Imprimir Edicion"));
    QCOMPARE(v.TextoEstado(), QStringLiteral("/obras/OBRA.res"));

    // With observations loaded, "Procesar" (button 10) and "Opciones" are enabled, and bases can
    // be opened again.
    v.EstadoObservacionesCargadas();
    QCOMPARE(Habilitados(v), QStringLiteral("5 10 Opciones AbrirBases"));

    // MenuDesActivar after MenuActivar returns to the start state; the status text now ends with a
    // blank, unlike at start.
    v.MenuActivar();
    v.MenuDesActivar();
    QCOMPARE(Habilitados(v), QStringLiteral("5 AbrirBases"));  // neither results nor "Procesar"
    QCOMPARE(v.TextoEstado(), QStringLiteral(" No hay fichero Activo "));
    for (int i : {1, 2, 4, 8}) {
      QVERIFY(v.Boton(i)->isEnabled());
    }
  }

  void ClavesYMenusLlevanALaMismaOrden() {
    Programa p;
    VentanaPrincipal& v = *p.ventana;
    QStringList llamadas;
    // Each replaced command only records a word, so no real dialog or port is used.
    v.SustituyeOrden(Orden::kEstacionAPc, [&] { llamadas << QStringLiteral("volcar"); });
    v.SustituyeOrden(Orden::kPcAEstacion, [&] { llamadas << QStringLiteral("enviar"); });
    v.SustituyeOrden(Orden::kLibreriaCodigos, [&] { llamadas << QStringLiteral("libreria"); });
    v.PulsaClave(QStringLiteral("Volcar"));
    // "GDMPC" is a second key for the same command as "Volcar", as is "PCGDM" for "Envio".
    v.PulsaClave(QStringLiteral("GDMPC"));
    v.AccionDe(Orden::kEstacionAPc)->trigger();
    v.PulsaClave(QStringLiteral("Envio"));
    v.PulsaClave(QStringLiteral("PCGDM"));
    // Button 8 is "Librería", so it reaches the replaced library command.
    v.Boton(8)->trigger();
    // An unknown key calls nothing: the expected list has exactly six entries.
    v.PulsaClave(QStringLiteral("Desconocida"));
    QCOMPARE(llamadas, QStringList({"volcar", "volcar", "volcar", "enviar", "enviar", "libreria"}));
  }

  void ListadoAbreLaVentanaDeListados() {
    Programa p;
    // One answer per expected dialog, since both the command and its key open "Listados".
    p.dialogos.Responde(QStringLiteral("Listados"), QDialog::Accepted);
    p.dialogos.Responde(QStringLiteral("Listados"), QDialog::Accepted);
    p.ventana->Ejecuta(Orden::kListado);
    p.ventana->PulsaClave(QStringLiteral("Listado"));
    QCOMPARE(p.dialogos.ventanasMostradas, QStringList({"Listados", "Listados"}));
  }

  void CalcularMediaAbreFrmMedia() {
    Programa p;
    p.dialogos.Responde(QStringLiteral("FrmMedia"), QDialog::Accepted);
    p.ventana->AccionDe(Orden::kCalcularMedia)->trigger();
    QCOMPARE(p.dialogos.ventanasMostradas, QStringList({"FrmMedia"}));
    // inesperados must stay empty, on top of the single "FrmMedia" window.
    QVERIFY(p.dialogos.inesperados.isEmpty());
  }

  void EdicionDePuntosYEstacionesDesdeMenuYBarra() {
    Programa p;
    Trabajo& t = p.ventana->TrabajoActual();
    t.nomfitxer = p.obra.Fichero("OBRA.res");
    // Two result records with a count of 2, so the edit commands have data to show.
    velorin::prueba::EscribeResultados(t.nomfitxer, {{" 0", "", 1, 2, 3}, {"7", "", 4, 5, 6}}, 2);
    t.Resultados.emplace(FicheroResultados::Abre(t.nomfitxer));
    t.NumRegistros = 2;
    // A bases file with one station, "E1", in record 1 and a count of 1.
    t.Bases.emplace(FicheroBases::Crea(p.obra.Fichero("OBRA.bss")));
    RegBase estacion;
    estacion.Nombre = "E1";
    t.Bases->Escribe(1, estacion);
    t.Bases->EscribeNumBases(1);
    t.NumBases = 1;
    p.ventana->MenuActivar();
    // Answers are queued in the order the four commands below open their windows: "EdicionPun" for
    // points, "Edicion" for stations.
    for (const char* ventana : {"EdicionPun", "EdicionPun", "Edicion", "Edicion"}) {
      p.dialogos.Responde(QString::fromLatin1(ventana), QDialog::Accepted);
    }
    p.ventana->AccionDe(Orden::kEdicionPuntos)->trigger();
    p.ventana->BotonDe(Orden::kEdicionPuntos)->trigger();
    p.ventana->AccionDe(Orden::kEdicionEstaciones)->trigger();
    p.ventana->PulsaClave(QStringLiteral("EditEst"));
    QCOMPARE(p.dialogos.ventanasMostradas, QStringList({"EdicionPun", "EdicionPun", "Edicion", "Edicion"}));
    QVERIFY(p.dialogos.mensajes.empty());
    QVERIFY(p.dialogos.inesperados.isEmpty());
  }

  void GenerarDxfDesdeMenuYBarra() {
    Programa p;
    Trabajo& t = p.ventana->TrabajoActual();
    t.nomfitxer = p.obra.Fichero("OBRA.res");
    velorin::prueba::EscribeResultados(t.nomfitxer, {{"7", "", 4, 5, 6}}, 1);
    t.Resultados.emplace(FicheroResultados::Abre(t.nomfitxer));
    t.NumRegistros = 1;
    p.ventana->MenuActivar();
    // Both answers reject the DXF dialog, so no file is generated.
    p.dialogos.Responde(QStringLiteral("FrmDXF"), QDialog::Rejected);
    p.dialogos.Responde(QStringLiteral("FrmDXF"), QDialog::Rejected);
    p.ventana->AccionDe(Orden::kGenerarDxf)->trigger();
    p.ventana->PulsaClave(QStringLiteral("DXF"));
    QCOMPARE(p.dialogos.ventanasMostradas, QStringList({"FrmDXF", "FrmDXF"}));
    QVERIFY(p.dialogos.mensajes.empty());
    QVERIFY(p.dialogos.inesperados.isEmpty());
  }

  void OrdenesSinConstruirDicenQueNoEstanDisponibles() {
    Programa p;
    // kGdmAIspol stands for a command that is not built: it shows exactly one "Atención" message.
    p.ventana->AccionDe(Orden::kGdmAIspol)->trigger();
    QCOMPARE(p.dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(p.dialogos.mensajes[0].titulo, QStringLiteral("Atención"));
    QCOMPARE(p.dialogos.mensajes[0].texto, kNoDisponible);
  }

  void AbrirObservacionesConResultadosAlLadoPregunta_data() {
    QTest::addColumn<int>("respuesta");
    QTest::addColumn<QString>("activo");
    QTest::addColumn<int>("estado");
    // respuesta is the button pressed in "FRmResObs", activo the file expected to become active
    // (empty for none) and estado the window state expected afterwards.
    QTest::newRow("Observaciones") << int(DialogoResultadosExistentes::kObservaciones) << "OBRA.obs"
                                   << int(VentanaPrincipal::Estado::kObservacionesCargadas);
    QTest::newRow("Resultados") << int(DialogoResultadosExistentes::kResultados) << "OBRA.res"
                                << int(VentanaPrincipal::Estado::kResultados);
    QTest::newRow("Cancelar") << int(DialogoResultadosExistentes::kCancelar) << ""
                              << int(VentanaPrincipal::Estado::kSinFichero);
  }
  void AbrirObservacionesConResultadosAlLadoPregunta() {
    QFETCH(int, respuesta);
    QFETCH(QString, activo);
    QFETCH(int, estado);
    Programa p;
    p.Crea("OBRA.obs");
    p.Crea("OBRA.res");
    // The open dialog returns this name, as if the user had chosen OBRA.obs beside an existing
    // OBRA.res.
    p.dialogos.ficheros.push_back(p.Obra("OBRA.obs"));
    p.dialogos.Responde(QStringLiteral("FRmResObs"), respuesta);
    QStringList ventanas{QStringLiteral("FRmResObs")};
    // Choosing the results opens the lists window next.
    if (activo == QLatin1String("OBRA.res")) {
      p.dialogos.Responde(QStringLiteral("Listados"), QDialog::Accepted);
      ventanas << QStringLiteral("Listados");
    }
    if (activo == QLatin1String("OBRA.obs")) {
      // An observation file goes straight to processing; its settings are cancelled here.
      p.dialogos.Responde(QStringLiteral("ConfigProc"), QDialog::Rejected);
      ventanas << QStringLiteral("ConfigProc");
    }
    // "Puntos" is the key of "Abrir Fichero Puntos".
    p.ventana->PulsaClave(QStringLiteral("Puntos"));

    QVERIFY2(p.dialogos.inesperados.isEmpty(), qPrintable(p.dialogos.inesperados.join('\n')));
    QCOMPARE(p.dialogos.ventanasMostradas, ventanas);
    QVERIFY(p.dialogos.mensajes.empty());
    const Trabajo& t = p.ventana->TrabajoActual();
    // With no active file the name must be empty, compared as a null QString.
    QCOMPARE(DesdeUtf8(t.nomfitxer), activo.isEmpty() ? QString() : p.Obra(qPrintable(activo)));
    QCOMPARE(int(p.ventana->EstadoActual()), estado);
    QCOMPARE(p.ventana->TextoEstado(),
             activo.isEmpty() ? QStringLiteral(" No hay fichero Activo") : p.Obra(qPrintable(activo)));
  }

  // Opening a result file goes straight to the lists, even with OBRA.obs beside it.
  void AbrirResultadosNuncaPregunta() {
    Programa p;
    p.Crea("OBRA.obs");
    {
      // The scope ends res's life before the window reads the file.
      FicheroResultados res = FicheroResultados::Crea(p.obra.Fichero("OBRA.res"));
      RegRes r;
      res.Escribe(1, r);
      res.Escribe(2, r);
      res.EscribeCabecera(2, false);
    }
    p.dialogos.ficheros.push_back(p.Obra("OBRA.res"));
    p.dialogos.Responde(QStringLiteral("Listados"), QDialog::Accepted);
    p.ventana->Ejecuta(Orden::kAbrirFicheroPuntos);
    QCOMPARE(p.dialogos.ventanasMostradas, QStringList{QStringLiteral("Listados")});  // never FRmResObs
    QVERIFY(p.dialogos.inesperados.isEmpty());
    const Trabajo& t = p.ventana->TrabajoActual();
    QCOMPARE(DesdeUtf8(t.nomfitxer), p.Obra("OBRA.res"));
    QCOMPARE(t.NumRegistros, 2);
    QVERIFY(!t.DatosAngulares);
    QCOMPARE(t.NumBases, 0);
    // Opening results without a bases file creates an empty OBRA.bss beside them.
    QVERIFY(fs::exists(p.obra.Fichero("OBRA.bss")));  // created empty beside it
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kResultados);
    // The open dialog's title and filter, exactly.
    const auto& d = p.dialogos.dialogosFichero.at(0);
    QCOMPARE(d.titulo, QStringLiteral("Abrir Archivo"));
    // The filter is kept in the pipe-separated form that FiltroQt converts (see FiltrosDeDialogo).
    QCOMPARE(d.filtro, QStringLiteral("Fichero de Observaciones (*.obs)|*.obs|Fichero Resultados (*.res)|*.res|"
                                      "Todos los archivos (*.*)|*.*"));
    // The working folder becomes the folder of the chosen file.
    QCOMPARE(DesdeUtf8(p.ventana->Config().DirTrabajo), QString::fromStdString(p.obra.Ruta()));
  }

  // "velorin FICHERO" and the desktop's "Open with": the file goes through
  // "Abrir Fichero Puntos" without its dialog, questions included.
  void FicheroDadoDeCampoVaAlProceso() {
    Programa p;
    p.Crea("OBRA.obs");
    p.Crea("OBRA.res");
    p.dialogos.Responde(QStringLiteral("FRmResObs"), DialogoResultadosExistentes::kObservaciones);
    p.dialogos.Responde(QStringLiteral("ConfigProc"), QDialog::Rejected);
    p.ventana->AbreFicheroDado(p.Obra("OBRA.obs"));
    QVERIFY2(p.dialogos.inesperados.isEmpty(), qPrintable(p.dialogos.inesperados.join('\n')));
    // A file given on the command line skips the open dialog, yet the "FRmResObs" question is
    // still asked.
    QVERIFY(p.dialogos.dialogosFichero.empty());
    QCOMPARE(p.dialogos.ventanasMostradas, QStringList({"FRmResObs", "ConfigProc"}));
    QCOMPARE(DesdeUtf8(p.ventana->TrabajoActual().nomfitxer), p.Obra("OBRA.obs"));
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kObservacionesCargadas);
  }

  void FicheroDadoDeResultadosAbreElListado() {
    Programa p;
    {
      FicheroResultados res = FicheroResultados::Crea(p.obra.Fichero("OBRA.res"));
      res.Escribe(1, RegRes{});
      res.EscribeCabecera(1, true);
    }
    p.dialogos.Responde(QStringLiteral("Listados"), QDialog::Accepted);
    // A relative name is taken from the current folder, as a shell gives it.
    const QString antes = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(p.obra.Ruta()));
    p.ventana->AbreFicheroDado(QStringLiteral("OBRA.res"));
    QDir::setCurrent(antes);
    QCOMPARE(p.dialogos.ventanasMostradas, QStringList{QStringLiteral("Listados")});
    QVERIFY(p.dialogos.mensajes.empty());
    QCOMPARE(DesdeUtf8(p.ventana->TrabajoActual().nomfitxer), p.Obra("OBRA.res"));
    QCOMPARE(p.ventana->TrabajoActual().NumRegistros, 1);
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kResultados);
  }

  // An empty name stands for the job folder itself: a directory cannot be opened either.
  void FicheroDadoQueNoExisteDejaElEstadoInicial_data() {
    QTest::addColumn<QString>("nombre");
    QTest::newRow("no existe") << "NOEXISTE.obs";
    QTest::newRow("carpeta") << "";
  }
  void FicheroDadoQueNoExisteDejaElEstadoInicial() {
    QFETCH(QString, nombre);
    Programa p;
    const QString ruta = nombre.isEmpty() ? QString::fromStdString(p.obra.Ruta()) : p.Obra(qPrintable(nombre));
    p.ventana->AbreFicheroDado(ruta);
    QCOMPARE(p.dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(p.dialogos.mensajes[0].icono, IconoMensaje::kError);
    QCOMPARE(p.dialogos.mensajes[0].texto,
             QStringLiteral("No se ha podido abrir el fichero:\r\n") + QDir::toNativeSeparators(ruta));
    QVERIFY(p.dialogos.ventanasMostradas.isEmpty());
    QCOMPARE(p.ventana->TrabajoActual().nomfitxer, std::string());
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kSinFichero);
    QCOMPARE(p.ventana->TextoEstado(), QStringLiteral(" No hay fichero Activo"));
  }

  // Only a lower-case ".res" counts as results, so OBRA.RES is treated as observations and goes to
  // the processing settings.
  void ResEnMayusculasNoEsUnFicheroDeResultados() {
    Programa p;
    p.Crea("OBRA.RES");
    p.dialogos.ficheros.push_back(p.Obra("OBRA.RES"));
    p.dialogos.Responde(QStringLiteral("ConfigProc"), QDialog::Rejected);
    p.ventana->Ejecuta(Orden::kAbrirFicheroPuntos);
    QCOMPARE(p.dialogos.ventanasMostradas, QStringList{QStringLiteral("ConfigProc")});
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kObservacionesCargadas);
    QCOMPARE(DesdeUtf8(p.ventana->TrabajoActual().nomfitxer), p.Obra("OBRA.RES"));
  }

  // A ".lin" file is rejected with an error before any dialog, leaving the start state.
  void UnFicheroDerivadoNoPuedeSerLasObservaciones() {
    Programa p;
    p.Crea("OBRA.lin");
    p.dialogos.ficheros.push_back(p.Obra("OBRA.lin"));
    p.ventana->Ejecuta(Orden::kAbrirFicheroPuntos);
    QCOMPARE(p.dialogos.mensajes.size(), std::size_t{1});
    QCOMPARE(p.dialogos.mensajes[0].icono, IconoMensaje::kError);
    QCOMPARE(p.dialogos.mensajes[0].texto,
             QStringLiteral("El fichero elegido no puede ser a la vez fichero de observaciones y de resultados"));
    QCOMPARE(p.ventana->TrabajoActual().nomfitxer, std::string());
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kSinFichero);
  }

  // Rejecting the data-loss warning "Atencion2" keeps everything: no file dialog opens, and the
  // counts and enabled states stay as ConResultados set them.
  void ConResultadosCancelarElAvisoLoConservaTodo() {
    Programa p;
    p.ConResultados();
    p.dialogos.Responde(QStringLiteral("Atencion2"), QDialog::Rejected);
    p.ventana->Ejecuta(Orden::kAbrirFicheroPuntos);
    QVERIFY(p.dialogos.dialogosFichero.empty());
    const Trabajo& t = p.ventana->TrabajoActual();
    QCOMPARE(t.NumRegistros, 5);
    QCOMPARE(t.NumBases, 2);
    QVERIFY(t.BasesAceptadas);
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kResultados);
    QCOMPARE(Habilitados(*p.ventana), QStringLiteral("6 12 13 15 16 18 GuardarComo Imprimir Edicion"));
  }

  // Accepting the warning but cancelling the file dialog (an empty name) still keeps the previous
  // results and status text.
  void ConResultadosCancelarElDialogoDevuelveLosResultados() {
    Programa p;
    p.ConResultados();
    p.dialogos.Responde(QStringLiteral("Atencion2"), QDialog::Accepted);
    p.dialogos.ficheros.push_back(QString());
    p.ventana->Ejecuta(Orden::kAbrirFicheroPuntos);
    const Trabajo& t = p.ventana->TrabajoActual();
    QCOMPARE(t.NumRegistros, 5);
    QVERIFY(t.BasesAceptadas);
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kResultados);
    QCOMPARE(p.ventana->TextoEstado(), p.Obra("ANTES.res"));
  }

  // Accepting and choosing a new file clears the records, the bases and BasesAceptadas.
  void ConResultadosAceptarYElegirOlvidaLasBases() {
    Programa p;
    p.ConResultados();
    p.Crea("NUEVA.obs");
    p.dialogos.Responde(QStringLiteral("Atencion2"), QDialog::Accepted);
    p.dialogos.ficheros.push_back(p.Obra("NUEVA.obs"));
    p.ventana->Ejecuta(Orden::kAbrirFicheroPuntos);
    const Trabajo& t = p.ventana->TrabajoActual();
    QCOMPARE(t.NumRegistros, 0);
    QCOMPARE(t.NumBases, 0);
    QVERIFY(!t.BasesAceptadas);
    QCOMPARE(DesdeUtf8(t.nomfitxer), p.Obra("NUEVA.obs"));
    QCOMPARE(p.ventana->EstadoActual(), VentanaPrincipal::Estado::kObservacionesCargadas);
  }

  // Without results there is no warning, and previously accepted bases are kept.
  void SinResultadosLasBasesAceptadasSeConservan() {
    Programa p;
    p.ventana->TrabajoActual().BasesAceptadas = true;
    p.ventana->TrabajoActual().NumBases = 3;
    p.Crea("OBRA.obs");
    p.dialogos.ficheros.push_back(p.Obra("OBRA.obs"));
    p.dialogos.Responde(QStringLiteral("ConfigProc"), QDialog::Rejected);
    p.ventana->Ejecuta(Orden::kAbrirFicheroPuntos);
    // No warning without results: straight to the processing settings.
    QCOMPARE(p.dialogos.ventanasMostradas, QStringList{QStringLiteral("ConfigProc")});
    QVERIFY(p.ventana->TrabajoActual().BasesAceptadas);
    QCOMPARE(p.ventana->TrabajoActual().NumBases, 3);
  }

  void ElDialogoEmpiezaEnLaUltimaCarpetaSiTieneFicheros() {
    Programa p;
    p.ventana->Config().DirTrabajo = p.obra.Ruta();  // still empty
    p.dialogos.ficheros.push_back(QString());
    p.ventana->Ejecuta(Orden::kAbrirFicheroPuntos);
    // The working folder holds no files, so the dialog starts in the home folder instead.
    QCOMPARE(p.dialogos.dialogosFichero.at(0).carpeta, QString::fromStdString(p.personal.Ruta()));

    p.Crea("A.obs");
    p.ventana->Config().DirTrabajo = p.obra.Ruta();
    p.dialogos.ficheros.push_back(QString());
    p.ventana->Ejecuta(Orden::kAbrirFicheroPuntos);
    // Once the folder holds a file, the dialog starts there.
    QCOMPARE(p.dialogos.dialogosFichero.at(1).carpeta, QString::fromStdString(p.obra.Ruta()));
  }

  // The chosen file is handed to the editor and its folder becomes the working folder.
  void EditarFicheroObservaciones() {
    Programa p;
    p.Crea("CAMPO.obs");
    p.dialogos.ficheros.push_back(p.Obra("CAMPO.obs"));
    p.ventana->Ejecuta(Orden::kEditarFicheroObservaciones);
    QCOMPARE(p.dialogos.dialogosFichero.at(0).titulo, QStringLiteral("Editar Archivo Observaciones"));
    QCOMPARE(p.dialogos.dialogosFichero.at(0).filtro,
             QStringLiteral("Archivos de Observaciones (*.obs)|*.obs|Todos los archivos (*.*)|*.*"));
    QCOMPARE(p.dialogos.editados, QStringList{p.Obra("CAMPO.obs")});
    QCOMPARE(DesdeUtf8(p.ventana->Config().DirTrabajo), QString::fromStdString(p.obra.Ruta()));

    p.dialogos.ficheros.push_back(QString());
    p.ventana->Ejecuta(Orden::kEditarFicheroObservaciones);
    // An empty choice edits nothing, so the list keeps its single entry.
    QCOMPARE(p.dialogos.editados.size(), 1);
  }

  void AcercaDe() {
    Programa p;
    QString titulo, version, info;
    bool aceptarPorDefecto = false;
    // A queued callback stands in for the dialog's run: it reads the widgets, clicks the
    // system-info button and returns the result.
    p.dialogos.ventanas.push_back([&](QDialog& d) {
      titulo = d.windowTitle();
      version = d.findChild<QLabel*>(QStringLiteral("Version"))->text();
      aceptarPorDefecto = d.findChild<QPushButton*>(QStringLiteral("Aceptar"))->isDefault();
      auto* botonInfo = d.findChild<QPushButton*>(QStringLiteral("InfoSistema"));
      info = botonInfo->text();
      botonInfo->click();
      return int(QDialog::Accepted);
    });
    p.ventana->Ejecuta(Orden::kAcercaDe);
    QCOMPARE(p.dialogos.ventanasMostradas, QStringList{QStringLiteral("frmAbout")});
    QCOMPARE(titulo, QStringLiteral("Acerca de Velorin"));
    QCOMPARE(version, QStringLiteral("Velorin v1.5.6"));
    QCOMPARE(info, QStringLiteral("&Info. del sistema..."));
    QVERIFY(aceptarPorDefecto);
#ifndef Q_OS_WIN
    QCOMPARE(p.dialogos.mensajes.at(0).texto,
             QStringLiteral("La información del sistema no está disponible en este momento"));
#endif
  }

  // On Windows the command starts one external program; elsewhere it shows a message and starts
  // none.
  void ComunicacionS400() {
    Programa p;
    p.ventana->Ejecuta(Orden::kComunicacionS400);
#ifdef Q_OS_WIN
    QCOMPARE(p.dialogos.programas.size(), std::size_t{1});
#else
    QCOMPARE(p.dialogos.mensajes.at(0).texto, QStringLiteral("Programa no disponible en este sistema"));
    QVERIFY(p.dialogos.programas.empty());
#endif
  }

  void DialogosPropios() {
    DialogoPerdidaDatos aviso;
    QCOMPARE(aviso.windowTitle(), QStringLiteral("Atención"));
    QStringList textos;
    for (QLabel* l : aviso.findChildren<QLabel*>()) {
      if (!l->text().isEmpty()) {
        textos << l->text();
        // Every label with text must be bold.
        QVERIFY(l->font().bold());
      }
    }
    QCOMPARE(textos, QStringList({QStringLiteral("¡¡Se perderán todos los datos !!"),
                                  QStringLiteral("(Puntos, Estaciones y Bases)")}));
    aviso.findChild<QPushButton*>(QStringLiteral("Aceptar"))->click();
    QCOMPARE(aviso.result(), int(QDialog::Accepted));

    DialogoResultadosExistentes pregunta;
    QCOMPARE(pregunta.windowTitle(), QStringLiteral("Atención"));
    // Each button sets its own result code, so clicking them in turn changes result() each time.
    pregunta.findChild<QPushButton*>(QStringLiteral("Resultados"))->click();
    QCOMPARE(pregunta.result(), int(DialogoResultadosExistentes::kResultados));
    pregunta.findChild<QPushButton*>(QStringLiteral("Observaciones"))->click();
    QCOMPARE(pregunta.result(), int(DialogoResultadosExistentes::kObservaciones));
    pregunta.findChild<QPushButton*>(QStringLiteral("Cancelar"))->click();
    QCOMPARE(pregunta.result(), int(DialogoResultadosExistentes::kCancelar));
  }

  // Any key closes the presentation window; a space is used here.
  void PresentacionSeCierraConUnaTecla() {
    VentanaPresentacion presentacion;
    presentacion.show();
    QVERIFY(presentacion.isVisible());
    QTest::keyClick(&presentacion, Qt::Key_Space);
    QVERIFY(!presentacion.isVisible());
  }

  // On first run VARDA.ini is created and the working folder defaults to the home folder.
  void LaPrimeraVezCreaVardaIni() {
    Programa p;
    QVERIFY(fs::exists(p.datos.Fichero("VARDA.ini")));
    QCOMPARE(DesdeUtf8(p.ventana->Config().DirTrabajo), QString::fromStdString(p.personal.Ruta()));
  }

  // "Salir" hides the window, deletes default.bss, confcom.cfg and varda.cfg, keeps puntos.pnt and
  // saves the settings.
  void AlSalirGuardaLaConfiguracionYBorraLosFicherosDeTrabajo() {
    Programa p;
    for (const char* nombre : {"default.bss", "confcom.cfg", "varda.cfg", "puntos.pnt"}) {
      velorin::prueba::EscribeBytes(p.datos.Fichero(nombre), "x");
    }
    // Set to 0 before exit, yet read back as 1.
    p.ventana->Config().Puerto = 0;
    p.ventana->Config().TipoInstrumento = "Elta";
    p.ventana->show();
    p.ventana->AccionDe(Orden::kSalir)->trigger();
    QVERIFY(!p.ventana->isVisible());
    QVERIFY(!fs::exists(p.datos.Fichero("default.bss")));
    QVERIFY(!fs::exists(p.datos.Fichero("confcom.cfg")));
    QVERIFY(!fs::exists(p.datos.Fichero("varda.cfg")));
    QVERIFY(fs::exists(p.datos.Fichero("puntos.pnt")));
    // Read back with a different home folder, so the values come from the saved file.
    const Configuracion leida = CargaConfiguracion(p.datos.Ruta(), "/otra");
    QCOMPARE(leida.Puerto, 1);
    QCOMPARE(leida.TipoInstrumento, std::string("Elta"));
  }

  void TextosDeFicheroEnCp1252() {
    QCOMPARE(DesdeCp1252("Estaci\xF3n \x80"), QStringLiteral("Estación €"));
    // The literal is split so that "\xD1" and "and" stay apart; written together, the hex escape
    // would take in the "a". A character CP1252 lacks, such as π, becomes "?".
    QCOMPARE(HaciaCp1252(QStringLiteral("Ñandú π")), std::string("\xD1"
                                                                 "and\xFA ?"));
    QCOMPARE(HaciaUtf8(DesdeUtf8("Línea")), std::string("Línea"));
  }

  void FiltrosDeDialogo() {
#ifdef Q_OS_WIN
    const QString esperado = QStringLiteral("Fichero de Observaciones (*.obs);;Todos los archivos (*)");
#else
    // File names are case-sensitive here: the upper-case extension is offered too.
    const QString esperado = QStringLiteral("Fichero de Observaciones (*.obs *.OBS);;Todos los archivos (*)");
#endif
    // The pipe-separated filter becomes Qt's "name (patterns);;" form, with "*.*" turned into "*".
    QCOMPARE(FiltroQt(QStringLiteral("Fichero de Observaciones (*.obs)|*.obs|Todos los archivos (*.*)|*.*")), esperado);
  }
};

}  // namespace velorin::gui

// QTEST_MAIN provides main(), and the .moc include is needed because the Q_OBJECT class is
// declared in this .cpp.
QTEST_MAIN(velorin::gui::PruebaVentanaPrincipal)
#include "ventana_principal_test.moc"
