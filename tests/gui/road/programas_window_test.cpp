// The GDM and ACU converter windows of the road design programs, built from
// their descriptions and run over a made-up registry entry whose functions
// read CLIP files and write known bytes, so that every rule of the windows is
// seen whatever the programs' own converters do.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>
#include <filesystem>

#include "carpeta_temporal.h"
#include "controles_prueba.h"
#include "core/road/acu.h"
#include "core/road/conversion.h"
#include "core/road/gdm.h"
#include "core/road/programas.h"
#include "core/shell/error.h"
#include "core/shell/rutas.h"
#include "dialogos_guionados.h"
#include "gui/road/ventana_programa_acu.h"
#include "gui/road/ventana_programa_gdm.h"
#include "gui/road/ventanas_programas.h"
#include "gui/shell/texto_qt.h"
#include "gui/shell/ventana_principal.h"

namespace velorin::gui {

using prueba::Captura;
using prueba::DialogosGuionados;
using prueba::Elementos;
using prueba::Hijo;
using prueba::Pulsa;
using velorin::prueba::EscribeBytes;
using velorin::prueba::LeeBytes;
namespace fs = std::filesystem;

namespace {

// Title that every message box in these tests is expected to carry, whether it reports an error or
// "Conversión Finalizada".
const QString kAtencion = QStringLiteral("Atención");
// The "all files" filter in the description|pattern form the windows pass to their file dialogs;
// Filtro appends it after a specific pattern, and a kind with no specific pattern gets it alone.
const QString kTodos = QStringLiteral("Todos los Archivos (*.*)|*.*");

// CLIP plan handed to the made-up entry's reader; ConversionGdm runs with no geometry dialog
// scripted and still expects no unexpected dialog, so this plan must pass the geometry check.
constexpr const char* kPlanta = "*PLT1\r\nh\r\n0,1000,2000,50,0,0\r\n100,1070.7107,2070.7107,50,0,0\r\n";
constexpr const char* kPlantaDesviada = "*PLT1\r\nh\r\n0,1000,2000,50,0,0\r\n100,1070.7607,2070.7107,50,0,0\r\n";
// CLIP profile written as eje.alz; once it is passed, the ACU job is expected to hold a "34KI"
// record.
constexpr const char* kAlzado = "*ALZ1\r\nh\r\n0,100C\r\n100,102C,20T\r\n200,101C\r\n";
// CLIP sections written as eje.sec; with them, "B9KI" records appear in the job only when the
// terrain-elevation question is accepted.
constexpr const char* kSecciones = "h\r\nh\r\n50, 3\r\n-2, 101, B\r\n0, 101, E\r\n3, 102, T\r\nFIN\r\n";

// The made-up program reads its plan, profile and sections as CLIP files.
EntradasClip ComoClip(const EntradasPrograma& e) { return {e.Planta, e.Alzado, {}, e.Secciones}; }

// A file starting "fallo" fails the conversion instead.
ModeloCarretera LeeFalso(const EntradasPrograma& e) {
  // An empty plan path, or a plan whose content begins "fallo", yields a default ModeloCarretera
  // rather than a parsed one.
  if (e.Planta.empty() || LeeBytes(e.Planta).starts_with("fallo")) {
    return {};
  }
  // Otherwise the core's CLIP reader builds the model, so any geometry findings come from real
  // core code and not from this file.
  return LeeCarreteraClip(ComoClip(e));
}

// Writes flags into the record text as "si" or "no", so expected strings in the test rows can be
// spelled out literally.
std::string SiNo(bool b) { return b ? "si" : "no"; }

// Two files per kind: the first tells what the window passed, with a count
// of 7; the second is there so that the count shown is the first file's.
std::vector<ArchivoGdm> ConvierteFalso(DatoCarretera dato, const EntradasPrograma& e, const std::string& salida,
                                       const OpcionesPrograma& op) {
  // Records the kind, the file name for that kind, the companion file and every option, so a test
  // can compare the exact bytes with what the window passed. For example, ConversionGdm's
  // "plataformas" row expects "extra=obra.lis" here, and its unticked rows expect
  // "desplazamiento=no 0.000 0.000".
  std::string texto = "tipo=" + std::string(TextoDatoCarretera(dato)) + "\r\nentrada=" + NombreFichero(e.De(dato)) +
                      "\r\nextra=" + NombreFichero(e.SeccionesPlataformas) + "\r\nroadline=" + SiNo(op.Roadline3D) +
                      "\r\ndesplazamiento=" + SiNo(op.DesplazamientoPeralte) + " " + op.DesplazamientoIzquierda + " " +
                      op.DesplazamientoDerecha + "\r\nsinpendientes=" + SiNo(op.SinPendientes) + "\r\n";
  // The throw comes before any file list is returned, so FalloGdm can check that an earlier output
  // stays untouched and that no templates file appears.
  if (LeeBytes(e.De(dato)).starts_with("fallo")) {
    throw Error("Error en " + e.De(dato) + ", línea 1: fallo");
  }
  // Only a plan converted without Roadline goes to the chosen output name itself; every other case
  // uses NombreGdm's plan name, which ConversionGdm expects as "obra#1" when "obra.gdm" was
  // chosen.
  const std::string primero =
      dato == DatoCarretera::kPlanta && !op.Roadline3D ? salida : NombreGdm(salida, FicheroGdm::kPlanta);
  // The second file is expected at "obra#3" containing "88=1\r\n"; its count of 3 must not be the
  // one the window shows, since NumRegs is expected to read 7.
  return {{primero, texto, 7}, {NombreGdm(salida, FicheroGdm::kPlantillas), "88=1\r\n", 3}};
}

// The road of the CLIP files; the sections only when the question about the
// terrain elevation is answered "Aceptar".
std::vector<std::string> RegistrosFalsos(const EntradasPrograma& e, const OpcionesAcu& op,
                                         PreguntasCarretera& preguntas) {
  // A local copy, so dropping the sections never touches the inputs the window holds.
  EntradasClip clip = ComoClip(e);
  // The question is reached only when sections were chosen, so a run with just plan and profile
  // never asks it.
  if (!clip.Secciones.empty() && !preguntas.UsaCotaTerreno()) {
    clip.Secciones.clear();
  }
  // The records come from the core's own writer over the CLIP model, which lets Esperado reproduce
  // the same bytes independently.
  return RegistrosCarreteraAcu(LeeCarreteraClip(clip), op);
}

// Builds the registry entry every window in these tests runs on; `roadline` sets whether a plan
// conversion asks the Roadline question, `trabajoDelTitulo` whether the ACU job name comes from
// the output file's title.
ProgramaCarretera Falso(bool roadline, bool trabajoDelTitulo) {
  ProgramaCarretera p;
  p.Clave = "falso";
  p.Nombre = "FALSO";
  // GDM accepts all five kinds that any window offers, while ACU accepts plan, profile and
  // sections.
  p.DatosGdm = {DatoCarretera::kPlanta, DatoCarretera::kAlzado, DatoCarretera::kSecciones, DatoCarretera::kPeraltes,
                DatoCarretera::kPlataformas};
  p.DatosAcu = {DatoCarretera::kPlanta, DatoCarretera::kAlzado, DatoCarretera::kSecciones};
  p.PreguntaRoadline = roadline;
  p.TrabajoDelTitulo = trabajoDelTitulo;
  // All three functions live in this file, so what is written depends only on them and the core
  // calls they make.
  p.Lee = &LeeFalso;
  p.ConvierteGdm = &ConvierteFalso;
  p.RegistrosAcu = &RegistrosFalsos;
  return p;
}

// Finds a window description by key; a key missing from the list stops the whole run through
// qFatal instead of returning.
const DescripcionVentanaGdm& Gdm(std::string_view clave) {
  for (const DescripcionVentanaGdm& d : VentanasGdmProgramas()) {
    if (d.Clave == clave) {
      return d;
    }
  }
  qFatal("sin ventana GDM");
}

// Same lookup for ACU window descriptions, also fatal when the key is absent.
const DescripcionVentanaAcu& Acu(std::string_view clave) {
  for (const DescripcionVentanaAcu& d : VentanasAcuProgramas()) {
    if (d.Clave == clave) {
      return d;
    }
  }
  qFatal("sin ventana ACU");
}

QString Filtro(const char* descripcion, const char* ext) {
  return QStringLiteral("%1 (*.%2)|*.%2|").arg(QString::fromUtf8(descripcion), QString::fromUtf8(ext)) + kTodos;
}

// Message texts in the order they were shown, so a whole sequence is checked with a single
// QCOMPARE.
QStringList Textos(const DialogosGuionados& d) {
  QStringList r;
  for (const auto& m : d.mensajes) {
    r << m.texto;
  }
  return r;
}

// Answers "Datos Proyecto" with the road name `carretera` and records the
// job name it showed.
std::function<int(QDialog&)> Datos(const QString& carretera, QString* trabajoMostrado = nullptr) {
  // Captures by value so the script outlives this call; the pointer, when given, must remain valid
  // until the dialog actually runs.
  return [=](QDialog& d) {
    // Any other dialog is rejected, so a script meant for "Datos Proyecto" cannot accept a
    // different dialog by mistake.
    if (d.objectName() != QStringLiteral("FrmCliAcuData")) {
      return int{QDialog::Rejected};
    }
    // Read before the road name is typed, so it holds the job name the window itself filled in.
    if (trabajoMostrado) {
      *trabajoMostrado = Hijo<QLineEdit>(d, "Trabajo")->text();
    }
    Hijo<QLineEdit>(d, "Carretera")->setText(carretera);
    Pulsa(d, "Aceptar");
    // The dialog's own result is returned, so the window sees acceptance only if pressing
    // "Aceptar" really accepted it.
    return d.result();
  };
}

// Kind names as the windows display them, kept in description order for comparison with the test
// rows.
QStringList TextosDeTipos(const std::vector<TipoVentanaGdm>& tipos) {
  QStringList l;
  for (const TipoVentanaGdm& t : tipos) {
    l << DesdeUtf8(std::string(TextoDatoCarretera(t.Dato)));
  }
  return l;
}

}  // namespace

// Each private slot is one Qt test case; a slot named with "_data" supplies rows to the slot of
// the same name without it.
class PruebaVentanasProgramas : public QObject {
  Q_OBJECT

 private:
  // One GDM window with its own temporary folders and scripted dialogs; members are built in
  // declaration order, so carpetas and programa already exist when ventana receives them.
  struct EntornoGdm {
    velorin::prueba::CarpetaTemporal datos;
    velorin::prueba::CarpetaTemporal obra;
    DialogosGuionados dialogos;
    Configuracion config;
    // All three program folders point at the same temporary data folder.
    CarpetasPrograma carpetas{datos.Ruta(), datos.Ruta(), datos.Ruta()};
    ProgramaCarretera programa;
    VentanaProgramaGdm ventana;

    explicit EntornoGdm(std::string_view clave, bool roadline = true)
        : programa(Falso(roadline, false)), ventana(Gdm(clave), programa, config, carpetas, dialogos) {
      config.DirTrabajo = obra.Ruta();
    }
    // Writes `texto` to `nombre` in the work folder and chooses it with the
    // button `boton`.
    std::string Elige(const char* boton, const char* nombre, const std::string& texto) {
      // The scripted dialogs hand back queued paths in order, so the path must be queued before
      // the press that opens the file dialog.
      const std::string ruta = obra.Fichero(nombre);
      EscribeBytes(ruta, texto);
      dialogos.ficheros.push_back(DesdeUtf8(ruta));
      Pulsa(ventana, boton);
      return ruta;
    }
    std::string EligeGdm() {
      // Only the path is queued; the file is not created, and the window's conversion writes
      // beside it.
      const std::string ruta = obra.Fichero("obra.gdm");
      dialogos.ficheros.push_back(DesdeUtf8(ruta));
      Pulsa(ventana, "FicheroGdm");
      return ruta;
    }
    void Tipo(const char* tipo) {
      // Only ISPOL shows its kinds in a combo box named "Tipo"; the other windows use radio
      // buttons pressed by their text.
      if (auto* lista = ventana.findChild<QComboBox*>(QStringLiteral("Tipo"))) {
        // findText returns -1 for an unknown kind, which clears the selection instead of failing
        // the test.
        lista->setCurrentIndex(lista->findText(QString::fromUtf8(tipo)));
      } else {
        Pulsa(ventana, tipo);
      }
    }
    // Text of the line edit with that object name, looked up on every call.
    QString Caja(const char* nombre) { return Hijo<QLineEdit>(ventana, nombre)->text(); }
  };

  // ACU environment: the three CLIP inputs are written in the constructor but the job file is not,
  // so each test starts with no job.
  struct EntornoAcu {
    velorin::prueba::CarpetaTemporal datos;
    velorin::prueba::CarpetaTemporal obra;
    DialogosGuionados dialogos;
    Configuracion config;
    CarpetasPrograma carpetas{datos.Ruta(), datos.Ruta(), datos.Ruta()};
    ProgramaCarretera programa;
    VentanaProgramaAcu ventana;
    // These initialisers run after obra, which is declared earlier, so its folder already exists
    // when the paths are formed.
    std::string planta = obra.Fichero("eje.pla");
    std::string alzado = obra.Fichero("eje.alz");
    std::string secciones = obra.Fichero("eje.sec");
    // Its title "Tramo" becomes the job name whenever the entry takes the name from the title.
    std::string trabajo = obra.Fichero("Tramo.DC");

    EntornoAcu(std::string_view clave, bool trabajoDelTitulo)
        : programa(Falso(false, trabajoDelTitulo)), ventana(Acu(clave), programa, config, carpetas, dialogos) {
      config.DirTrabajo = obra.Ruta();
      EscribeBytes(planta, kPlanta);
      EscribeBytes(alzado, kAlzado);
      EscribeBytes(secciones, kSecciones);
    }
    void Elige(const char* boton, const std::string& ruta) {
      dialogos.ficheros.push_back(DesdeUtf8(ruta));
      Pulsa(ventana, boton);
    }
    // The job the core writes from the same inputs and options.
    std::string Esperado(const EntradasPrograma& entradas, const OpcionesAcu& op, bool cotaTerreno) const {
      // Answers the terrain-elevation question in code, with no dialog shown.
      struct Respuesta : PreguntasCarretera {
        bool si;
        explicit Respuesta(bool s) : si(s) {}
        bool UsaCotaTerreno() override { return si; }
      } respuesta(cotaTerreno);
      // A separate temporary folder, so the reference job never touches the window's own job file.
      velorin::prueba::CarpetaTemporal otra;
      const std::string ruta = otra.Fichero("referencia.dc");
      // Same entry and inputs as the window, so the bytes match only when the window passed
      // identical options.
      EscribeProgramaAcu(programa, entradas, ruta, op, respuesta);
      return LeeBytes(ruta);
    }
  };

 private slots:
  // Every GDM window as its program's window names it.
  void DescripcionesGdm_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QString>("boton");
    QTest::addColumn<QString>("falta");
    QTest::addColumn<QStringList>("tipos");
    QTest::addColumn<QStringList>("filtros");
    // The three-kind set shared by several rows.
    const QStringList pas = {"Planta", "Alzado", "Secciones"};
    // Filters are listed in kind order and matched by index in DescripcionesGdm; a plain kTodos
    // means that kind has no specific pattern.
    QTest::newRow("ispol") << "ispol"
                           << "FrmIspol"
                           << "Conversión ISPOL --> GDM"
                           << "Fichero ISPOL"
                           << "Falta Fichero ISPOL"
                           << QStringList{"Planta", "Alzado", "Secciones", "Peraltes", "Plataformas"}
                           << QStringList{Filtro("Fichero Planta", "eje"), Filtro("Fichero Rasantes", "ras"), kTodos,
                                          Filtro("Fichero Peraltes", "prl"), Filtro("Fichero Plataformas", "anc")};
    QTest::newRow("inroads") << "inroads"
                             << "FrmInRoads"
                             << "Conversión InRoads --> GDM"
                             << "Fichero InRoads"
                             << "Falta Fichero InRoads" << pas
                             << QStringList{Filtro("Fichero Planta", "pla"), Filtro("Fichero Alzado", "alz"),
                                            Filtro("Fichero Secciones", "sec")};
    QTest::newRow("htrazado") << "htrazado"
                              << "FrmHtrazado"
                              << "Conversión HTRAZADO --> GDM"
                              << "Fichero HTRAZADO"
                              << "Falta Fichero HTRAZADO" << QStringList{"Planta", "Alzado", "Peraltes"}
                              << QStringList{kTodos, kTodos, kTodos};
    QTest::newRow("cartomap") << "cartomap"
                              << "Frm_Cartomap_GDM"
                              << "Conversión CARTOMAP --> GDM"
                              << "Fichero Cartomap"
                              << "Falta Fichero Cartomap" << pas << QStringList{kTodos, kTodos, kTodos};
    QTest::newRow("mdw") << "mdw"
                         << "FrmACS_GDM"
                         << "Conversión MDW --> GDM"
                         << "Fichero ACS"
                         << "Falta Fichero ACS" << pas
                         << QStringList{Filtro("Fichero Planta", "txt"), Filtro("Fichero Alzado", "txt"),
                                        Filtro("Fichero Secciones", "txt")};
    QTest::newRow("mdt") << "mdt"
                         << "FrmMDT"
                         << "Conversión MDT --> GDM"
                         << "Fichero MDT"
                         << "Falta Fichero MDT" << pas
                         << QStringList{Filtro("Fichero Planta", "eje"), Filtro("Fichero Alzado", "ras"),
                                        Filtro("Fichero Secciones", "tra")};
    QTest::newRow("protopo") << "protopo"
                             << "FrmProtopo2GDM"
                             << "Conversión Protopo --> GDM"
                             << "Fichero Protopo"
                             << "Falta Fichero Protopo" << QStringList{"Planta", "Alzado"}
                             << QStringList{Filtro("Fichero Planta", "pla"), Filtro("Fichero Alzado", "alz")};
  }
  void DescripcionesGdm() {
    QFETCH(QString, clave);
    QFETCH(QString, formulario);
    QFETCH(QString, titulo);
    QFETCH(QString, boton);
    QFETCH(QString, falta);
    QFETCH(QStringList, tipos);
    QFETCH(QStringList, filtros);
    const std::string c = clave.toStdString();
    // The description is checked on its own first, then against the window built from it.
    const DescripcionVentanaGdm& d = Gdm(c);
    QCOMPARE(d.Formulario, formulario);
    QCOMPARE(d.Titulo, titulo);
    QCOMPARE(d.FaltaFichero, falta);
    QCOMPARE(TextosDeTipos(d.Tipos), tipos);

    // The window shows them, and its design-file dialog takes the filter of
    // the kind chosen.
    EntornoGdm e(c);
    QCOMPARE(e.ventana.objectName(), formulario);
    QCOMPARE(e.ventana.windowTitle(), titulo);
    QCOMPARE(Hijo(e.ventana, "FicheroPrograma")->text(), boton);
    QCOMPARE(Hijo(e.ventana, "FicheroGdm")->text(), QStringLiteral("Fichero GDM"));
    // ISPOL's kinds are read from the combo box; the others from the radio buttons inside the
    // "Tipo" group.
    if (clave == QStringLiteral("ispol")) {
      QCOMPARE(Elementos(Hijo<QComboBox>(e.ventana, "Tipo")), tipos);
    } else {
      auto* grupo = Hijo<QGroupBox>(e.ventana, "Tipo");
      QCOMPARE(grupo->title(), QStringLiteral("Tipo :"));
      QStringList opciones;
      for (const QRadioButton* o : grupo->findChildren<QRadioButton*>()) {
        opciones << o->text();
      }
      QCOMPARE(opciones, tipos);
    }
    // The plan kind is chosen when the window opens.
    QVERIFY(e.ventana.TipoElegido() == DatoCarretera::kPlanta);
    for (qsizetype i = 0; i < tipos.size(); ++i) {
      // Each kind is chosen in turn, with an empty answer queued for its file dialog, so only the
      // dialog's title and filter are recorded.
      e.Tipo(tipos[i].toUtf8().constData());
      e.dialogos.ficheros.push_back(QString());
      Pulsa(e.ventana, "FicheroPrograma");
      QCOMPARE(e.dialogos.dialogosFichero.back().titulo, boton);
      QCOMPARE(e.dialogos.dialogosFichero.back().filtro, filtros[i]);
    }
    // The output dialog's filter is the same whatever kind is chosen.
    e.dialogos.ficheros.push_back(QString());
    Pulsa(e.ventana, "FicheroGdm");
    QCOMPARE(e.dialogos.dialogosFichero.back().filtro, kTodos);
    // Each option control exists only on the window of the program that uses it: SinPendientes
    // only on Protopo, the offset tick and companion button only on ISPOL.
    QCOMPARE(e.ventana.findChild<QCheckBox*>(QStringLiteral("SinPendientes")) != nullptr,
             clave == QStringLiteral("protopo"));
    QCOMPARE(e.ventana.findChild<QCheckBox*>(QStringLiteral("DesplazamientoPeralte")) != nullptr,
             clave == QStringLiteral("ispol"));
    QCOMPARE(e.ventana.findChild<QPushButton*>(QStringLiteral("FicheroExtra")) != nullptr,
             clave == QStringLiteral("ispol"));
    Captura(e.ventana, formulario.toLatin1().constData());
  }

  // Every ACU window: its buttons and their filters.
  void DescripcionesAcu_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("formulario");
    QTest::addColumn<QString>("titulo");
    QTest::addColumn<QStringList>("botones");
    QTest::addColumn<QStringList>("filtros");
    QTest::addColumn<QString>("falta");
    QTest::addColumn<bool>("taludes");
    // Shared by rows whose three buttons have no specific pattern.
    const QStringList todos = {kTodos, kTodos, kTodos};
    QTest::newRow("ispol") << "ispol"
                           << "Frm_IspolACU"
                           << "Conversión ISPOL --> ACU" << QStringList{"Planta ISPOL", "Alzado ISPOL", "Sección ISPOL"}
                           << QStringList{Filtro("Fichero Planta", "ali"), Filtro("Fichero Alzado", "ras"),
                                          Filtro("Fichero Alzado", "sc1")}
                           << "Falta Fichero de PLanta" << true;
    QTest::newRow("inroads") << "inroads"
                             << "FrmInroads_ACU"
                             << "Conversión Inroads --> ACU"
                             << QStringList{"Planta Inroads", "Alzado Inroads", "Sección Inroads"}
                             << QStringList{Filtro("Fichero Planta", "pla"), Filtro("Fichero Alzado", "alz"),
                                            Filtro("Fichero Secciones", "trv")}
                             << "Falta Fichero de Planta" << true;
    QTest::newRow("htrazado") << "htrazado"
                              << "FrmHTrazado_ACU"
                              << "Conversión HTrazado --> ACU"
                              << QStringList{"Planta HTrazado", "Alzado HTrazado", "Peraltes HTrazado",
                                             "Sección HTrazado"}
                              << QStringList{kTodos, kTodos, kTodos, kTodos} << "Falta Fichero de Planta" << false;
    QTest::newRow("cartomap") << "cartomap"
                              << "FrmCartomap_ACU"
                              << "Conversión CartoMap --> ACU"
                              << QStringList{"Planta CartoMap", "Alzado CartoMap", "Sección CartoMap"} << todos
                              << "Falta Fichero de Planta" << true;
    QTest::newRow("mxroad") << "mxroad"
                            << "FrmMXRoad2ACU"
                            << "Conversión MX-Road --> ACU"
                            << QStringList{"Planta MX-Road", "Alzado MX-Road", "Sección MX-Road"} << todos
                            << "Falta Fichero de Planta" << true;
    QTest::newRow("mdt") << "mdt"
                         << "FrmMDT_ACU"
                         << "Conversión MDT --> ACU" << QStringList{"Planta MDT", "Alzado MDT", "Sección MDT"}
                         << QStringList{Filtro("Fichero Planta", "eje"),
                                        QStringLiteral("Fichero Alzado (*.ras)|*.ras|Fichero Alzado (*.trm)|*.trm|") +
                                            kTodos,
                                        Filtro("Fichero Secciones", "tra")}
                         << "Falta Fichero de Planta" << true;
  }
  void DescripcionesAcu() {
    QFETCH(QString, clave);
    QFETCH(QString, formulario);
    QFETCH(QString, titulo);
    QFETCH(QStringList, botones);
    QFETCH(QStringList, filtros);
    QFETCH(QString, falta);
    QFETCH(bool, taludes);
    const std::string c = clave.toStdString();
    const DescripcionVentanaAcu& d = Acu(c);
    QCOMPARE(d.Formulario, formulario);
    QCOMPARE(d.FaltaPlanta, falta);
    EntornoAcu e(c, false);
    QCOMPARE(e.ventana.objectName(), formulario);
    QCOMPARE(e.ventana.windowTitle(), titulo);
    QStringList textos;
    for (const BotonVentanaAcu& b : d.Botones) {
      textos << b.Texto;
      // Each button is found by the control name for its kind, while its text comes from the
      // description.
      QPushButton* boton = Hijo(e.ventana, NombreControl(b.Dato).toLatin1().constData());
      QCOMPARE(boton->text(), b.Texto);
      // Only HTrazado's sections button is never enabled.
      const bool inactivo = clave == QStringLiteral("htrazado") && b.Dato == DatoCarretera::kSecciones;
      QCOMPARE(boton->isEnabled(), !inactivo);
      if (!inactivo) {
        e.dialogos.ficheros.push_back(QString());
        boton->click();
        QCOMPARE(e.dialogos.dialogosFichero.back().titulo, b.Texto);
        // textos.size() - 1 is the position of the current button, which indexes its filter in the
        // row.
        QCOMPARE(e.dialogos.dialogosFichero.back().filtro, filtros[textos.size() - 1]);
      }
    }
    QCOMPARE(textos, botones);
    QCOMPARE(Hijo(e.ventana, "FicheroAcu")->text(), QStringLiteral("Fichero ACU"));
    e.dialogos.ficheros.push_back(QString());
    Pulsa(e.ventana, "FicheroAcu");
    QCOMPARE(e.dialogos.dialogosFichero.back().filtro,
             QStringLiteral("Fichero ACU (*.dc)|*.dc|Todos los Archivos (*.*)|*.*"));
    // The Taludes tick exists exactly where the row says.
    QCOMPARE(e.ventana.findChild<QCheckBox*>(QStringLiteral("Taludes")) != nullptr, taludes);
    // Without a plan, "Convertir" stops at the window's first check.
    Pulsa(e.ventana, "Convertir");
    QCOMPARE(Textos(e.dialogos), QStringList{falta});
    QCOMPARE(e.dialogos.mensajes[0].titulo, kAtencion);
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kError);
    // No dialog appeared beyond those the test scripted.
    QVERIFY(e.dialogos.inesperados.isEmpty());
    Captura(e.ventana, formulario.toLatin1().constData());
  }

  // Once a program's entry is in the registry, what its windows show agrees
  // with what it converts.
  void DescripcionesYRegistro() {
    for (const DescripcionVentanaGdm& d : VentanasGdmProgramas()) {
      // Descriptions whose program has no registry entry yet are skipped, so only registered
      // programs are checked.
      const ProgramaCarretera* p = BuscaProgramaCarretera(d.Clave);
      if (p == nullptr) {
        continue;
      }
      std::vector<DatoCarretera> tipos;
      for (const TipoVentanaGdm& t : d.Tipos) {
        tipos.push_back(t.Dato);
      }
      // The vectors are compared element by element, so the order of kinds must match as well as
      // the set.
      QVERIFY2(p->DatosGdm == tipos, d.Formulario.toUtf8().constData());
      QCOMPARE(p->DesplazamientoPeralte, d.DesplazamientoPeralte);
      QCOMPARE(p->SinPendientes, d.SinPendientes);
      // The programs whose registry entries are expected to ask the Roadline question.
      const bool roadline =
          d.Clave == "ispol" || d.Clave == "cartomap" || d.Clave == "mdw" || d.Clave == "mdt" || d.Clave == "protopo";
      QCOMPARE(p->PreguntaRoadline, roadline);
    }
    for (const DescripcionVentanaAcu& d : VentanasAcuProgramas()) {
      const ProgramaCarretera* p = BuscaProgramaCarretera(d.Clave);
      if (p == nullptr) {
        continue;
      }
      std::vector<DatoCarretera> entradas;
      for (const BotonVentanaAcu& b : d.Botones) {
        // Disabled buttons are not inputs the entry reads, such as HTrazado's sections button.
        if (b.Activo) {
          entradas.push_back(b.Dato);
        }
      }
      QVERIFY2(p->DatosAcu == entradas, d.Formulario.toUtf8().constData());
      QCOMPARE(p->TaludesAcu, d.Taludes);
      QCOMPARE(p->TrabajoDelTitulo, d.Clave == "ispol" || d.Clave == "cartomap" || d.Clave == "mdt");
      QCOMPARE(p->PreguntaCotaTerreno, d.Clave == "cartomap");
    }
  }

  // ISPOL: the companion file only for "Plataformas", the offsets only for
  // "Peraltes" and their boxes only while ticked.
  void ReglasIspol() {
    EntornoGdm e("ispol");
    // The companion file's button and path box, which "Plataformas" enables.
    auto* extra = Hijo(e.ventana, "FicheroExtra");
    auto* rutaExtra = Hijo<QLineEdit>(e.ventana, "RutaExtra");
    auto* desplazamiento = Hijo<QCheckBox>(e.ventana, "DesplazamientoPeralte");
    auto* izquierda = Hijo<QLineEdit>(e.ventana, "Izquierda");
    auto* derecha = Hijo<QLineEdit>(e.ventana, "Derecha");
    QCOMPARE(extra->text(), QStringLiteral("Secciones ISPOL"));
    QCOMPARE(desplazamiento->text(), QStringLiteral("Desplazamiento Peralte :"));
    // Both offsets start at zero written with three decimals.
    QCOMPARE(izquierda->text(), QStringLiteral("0.000"));
    QCOMPARE(derecha->text(), QStringLiteral("0.000"));
    QCOMPARE(Hijo<QComboBox>(e.ventana, "Tipo")->currentText(), QStringLiteral("Planta"));
    QStringList etiquetas;
    for (const QLabel* l : e.ventana.findChildren<QLabel*>()) {
      etiquetas << l->text();
    }
    QVERIFY(etiquetas.contains(QStringLiteral("Tipo :")));
    QVERIFY(etiquetas.contains(QStringLiteral("Izquierda :")));
    QVERIFY(etiquetas.contains(QStringLiteral("Derecha :")));
    QVERIFY(etiquetas.contains(QStringLiteral("Nº Regs.")));

    // Enabled states expected after choosing a kind and setting the tick.
    struct Estado {
      const char* tipo;
      bool marcado;
      bool extraActivo;
      bool desplazamientoActivo;
      bool cajasActivas;
    };
    // The sequence returns to ticked "Peraltes" after other kinds, showing the states follow only
    // the current kind and tick, not what came before.
    const Estado estados[] = {{"Planta", false, false, false, false},    {"Peraltes", false, false, true, false},
                              {"Peraltes", true, false, true, true},     {"Plataformas", true, true, false, false},
                              {"Secciones", false, false, false, false}, {"Peraltes", true, false, true, true}};
    for (const Estado& s : estados) {
      e.Tipo(s.tipo);
      // The tick is set even where the checkbox is disabled, which the code allows; only the
      // enabled states are checked.
      desplazamiento->setChecked(s.marcado);
      QVERIFY2(extra->isEnabled() == s.extraActivo, s.tipo);
      QVERIFY2(rutaExtra->isEnabled() == s.extraActivo, s.tipo);
      QVERIFY2(desplazamiento->isEnabled() == s.desplazamientoActivo, s.tipo);
      QVERIFY2(izquierda->isEnabled() == s.cajasActivas, s.tipo);
      QVERIFY2(derecha->isEnabled() == s.cajasActivas, s.tipo);
    }

    // The companion chosen for "Plataformas" is dropped with another kind,
    // and so is the design file of the kind left.
    e.Tipo("Plataformas");
    // A design file and a companion are chosen under "Plataformas" before the kind is switched
    // away.
    e.Elige("FicheroPrograma", "obra.anc", "0\r\n");
    e.Elige("FicheroExtra", "obra.lis", "x\r\n");
    QVERIFY(!e.ventana.FichExtra().empty());
    QVERIFY(!rutaExtra->text().isEmpty());
    e.Tipo("Planta");
    QVERIFY(e.ventana.FichExtra().empty());
    QVERIFY(rutaExtra->text().isEmpty());
    QVERIFY(e.ventana.FichPrograma().empty());
    QVERIFY(e.Caja("RutaPrograma").isEmpty());
    QVERIFY(e.dialogos.inesperados.isEmpty());
    Captura(e.ventana, "FrmIspol_plataformas");
  }

  // The checks of "Convertir" in order; nothing is written after any.
  void ComprobacionesGdm_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("programa");
    QTest::addColumn<bool>("gdm");
    QTest::addColumn<bool>("extra");
    QTest::addColumn<bool>("iguales");
    QTest::addColumn<QString>("mensaje");
    // Rows follow the order of the checks: each one supplies everything up to the check that must
    // fail, and its message is the only one expected.
    QTest::newRow("sin ISPOL") << "ispol"
                               << "Plataformas" << false << false << false << false << "Falta Fichero ISPOL";
    QTest::newRow("sin GDM") << "ispol"
                             << "Plataformas" << true << false << false << false << "Falta Fichero GDM";
    QTest::newRow("sin extra") << "ispol"
                               << "Plataformas" << true << true << false << true << "Falta Fichero Extra";
    // Without a companion, "iguales" makes the output the design file itself.
    QTest::newRow("iguales") << "ispol"
                             << "Peraltes" << true << true << false << true
                             << "El origen y el destino no pueden coincidir";
    // Here the companion and the output are both obra.gdm, while the design file differs.
    QTest::newRow("extra igual") << "ispol"
                                 << "Plataformas" << true << true << true << true
                                 << "El origen y el destino no pueden coincidir";
    QTest::newRow("sin InRoads") << "inroads"
                                 << "Planta" << false << true << false << false << "Falta Fichero InRoads";
    QTest::newRow("sin MDW") << "mdw"
                             << "Secciones" << false << true << false << false << "Falta Fichero ACS";
    QTest::newRow("sin HTrazado") << "htrazado"
                                  << "Peraltes" << false << true << false << false << "Falta Fichero HTRAZADO";
    QTest::newRow("sin GDM MDT") << "mdt"
                                 << "Alzado" << true << false << false << false << "Falta Fichero GDM";
  }
  void ComprobacionesGdm() {
    QFETCH(QString, clave);
    QFETCH(QString, tipo);
    QFETCH(bool, programa);
    QFETCH(bool, gdm);
    QFETCH(bool, extra);
    QFETCH(bool, iguales);
    QFETCH(QString, mensaje);
    EntornoGdm e(clave.toStdString());
    e.Tipo(tipo.toUtf8().constData());
    std::string entrada;
    if (programa) {
      // The design file is real content, so it can be checked as unchanged afterwards.
      entrada = e.Elige("FicheroPrograma", "obra.txt", "datos\r\n");
    }
    if (extra) {
      // The companion is the GDM file chosen next.
      e.dialogos.ficheros.push_back(DesdeUtf8(e.obra.Fichero("obra.gdm")));
      Pulsa(e.ventana, "FicheroExtra");
    }
    if (gdm) {
      // With "iguales" and no companion, the output dialog returns the design file's path;
      // otherwise obra.gdm, which in "extra igual" is also the companion.
      e.dialogos.ficheros.push_back(DesdeUtf8(iguales && !extra ? entrada : e.obra.Fichero("obra.gdm")));
      Pulsa(e.ventana, "FicheroGdm");
    }
    Pulsa(e.ventana, "Convertir");
    QCOMPARE(Textos(e.dialogos), QStringList{mensaje});
    QCOMPARE(e.dialogos.mensajes[0].titulo, kAtencion);
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kError);
    QVERIFY(e.dialogos.ventanasMostradas.isEmpty());
    QVERIFY(e.dialogos.inesperados.isEmpty());
    // Nothing appears under the plan's output name after any failed check.
    QVERIFY(!fs::exists(e.obra.Fichero("obra#1")));
    if (programa) {
      // A failed check leaves the design file as it was.
      QCOMPARE(LeeBytes(entrada), std::string("datos\r\n"));
    }
  }

  // A run passes the kind, its file and the window's options to the entry,
  // asks the Roadline question only for the plan of a program that asks it,
  // shows the first file's count and "Conversión Finalizada".
  void ConversionGdm_data() {
    QTest::addColumn<QString>("clave");
    QTest::addColumn<bool>("preguntaRoadline");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("roadline");  // -1: not asked, 0: No, 1: Yes
    QTest::addColumn<bool>("marca");
    QTest::addColumn<QString>("fichero");
    QTest::addColumn<std::string>("esperado");
    // The options part when neither option is ticked, with the offsets still at their "0.000"
    // default.
    const std::string sinOpciones = "desplazamiento=no 0.000 0.000\r\nsinpendientes=no\r\n";
    // Answering Sí sends the plan to "obra#1", answering No (next row) to "obra.gdm" itself; rows
    // where the question is not asked pass roadline=si.
    QTest::newRow("planta Roadline Sí") << "ispol" << true << "Planta" << 1 << false << "obra#1"
                                        << "tipo=Planta\r\nentrada=obra.eje\r\nextra=\r\nroadline=si\r\n" + sinOpciones;
    QTest::newRow("planta Roadline No") << "mdt" << true << "Planta" << 0 << false << "obra.gdm"
                                        << "tipo=Planta\r\nentrada=obra.eje\r\nextra=\r\nroadline=no\r\n" + sinOpciones;
    QTest::newRow("planta sin pregunta") << "inroads" << false << "Planta" << -1 << false << "obra#1"
                                         << "tipo=Planta\r\nentrada=obra.eje\r\nextra=\r\nroadline=si\r\n" +
                                                sinOpciones;
    QTest::newRow("alzado sin pregunta") << "ispol" << true << "Alzado" << -1 << false << "obra#1"
                                         << "tipo=Alzado\r\nentrada=obra.eje\r\nextra=\r\nroadline=si\r\n" +
                                                sinOpciones;
    // The offsets reach the entry exactly as typed, the comma in "2,25" included.
    QTest::newRow("peraltes desplazados") << "ispol" << true << "Peraltes" << -1 << true << "obra#1"
                                          << std::string(
                                                 "tipo=Peraltes\r\nentrada=obra.eje\r\nextra=\r\nroadline=si\r\n"
                                                 "desplazamiento=si -1.5 2,25\r\nsinpendientes=no\r\n");
    QTest::newRow("peraltes sin marcar") << "ispol" << true << "Peraltes" << -1 << false << "obra#1"
                                         << "tipo=Peraltes\r\nentrada=obra.eje\r\nextra=\r\nroadline=si\r\n" +
                                                sinOpciones;
    QTest::newRow("plataformas") << "ispol" << true << "Plataformas" << -1 << false << "obra#1"
                                 << "tipo=Plataformas\r\nentrada=obra.eje\r\nextra=obra.lis\r\nroadline=si\r\n" +
                                        sinOpciones;
    // For Protopo, the marca flag ticks SinPendientes instead of the offsets.
    QTest::newRow("Protopo sin pendientes") << "protopo" << true << "Alzado" << -1 << true << "obra#1"
                                            << std::string(
                                                   "tipo=Alzado\r\nentrada=obra.eje\r\nextra=\r\nroadline=si\r\n"
                                                   "desplazamiento=no 0.000 0.000\r\nsinpendientes=si\r\n");
  }
  void ConversionGdm() {
    QFETCH(QString, clave);
    QFETCH(bool, preguntaRoadline);
    QFETCH(QString, tipo);
    QFETCH(int, roadline);
    QFETCH(bool, marca);
    QFETCH(QString, fichero);
    QFETCH(std::string, esperado);
    // `preguntaRoadline` decides whether the entry asks the question at all, independently of the
    // window key.
    EntornoGdm e(clave.toStdString(), preguntaRoadline);
    e.Tipo(tipo.toUtf8().constData());
    // The design file is a sound CLIP plan for the made-up entry.
    e.Elige("FicheroPrograma", "obra.eje", kPlanta);
    if (tipo == QStringLiteral("Plataformas")) {
      e.Elige("FicheroExtra", "obra.lis", "x\r\n");
    }
    e.EligeGdm();
    if (marca && clave == QStringLiteral("ispol")) {
      Pulsa(e.ventana, "DesplazamientoPeralte");
      Hijo<QLineEdit>(e.ventana, "Izquierda")->setText(QStringLiteral("-1.5"));
      Hijo<QLineEdit>(e.ventana, "Derecha")->setText(QStringLiteral("2,25"));
    } else if (marca) {
      Pulsa(e.ventana, "SinPendientes");
    } else if (clave == QStringLiteral("ispol")) {
      // Values typed without the tick are not passed.
      Hijo<QLineEdit>(e.ventana, "Izquierda")->setText(QStringLiteral("9"));
    }
    if (roadline >= 0) {
      // An answer is queued only when the question is expected; a leftover answer would make the
      // check of an empty queue fail.
      e.dialogos.preguntas = {roadline == 1 ? RespuestaSiNo::kSi : RespuestaSiNo::kNo};
    }
    Pulsa(e.ventana, "Convertir");
    QVERIFY(e.dialogos.inesperados.isEmpty());
    // The queued answer was consumed, so the question was asked exactly where expected.
    QVERIFY(e.dialogos.preguntas.empty());
    QCOMPARE(e.dialogos.preguntasSiNoHechas,
             roadline >= 0 ? QStringList{QStringLiteral("¿Fichero para Roadline 3D?")} : QStringList{});
    QCOMPARE(Textos(e.dialogos), QStringList{QStringLiteral("Conversión Finalizada")});
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kInformacion);
    QCOMPARE(e.dialogos.mensajes[0].titulo, kAtencion);
    QCOMPARE(LeeBytes(e.obra.Fichero(fichero.toStdString())), esperado);
    // The second file is always written at "obra#3", whatever the first file's name.
    QCOMPARE(LeeBytes(e.obra.Fichero("obra#3")), std::string("88=1\r\n"));
    // The first file's count, 7, not the second's 3.
    QCOMPARE(e.Caja("NumRegs"), QStringLiteral("7"));
  }

  // A faulty plan shows its findings; "Cancelar" writes nothing, "Convertir"
  // writes all the same.
  void GeometriaGdm_data() {
    QTest::addColumn<bool>("convertir");
    QTest::newRow("Cancelar") << false;
    QTest::newRow("Convertir") << true;
  }
  void GeometriaGdm() {
    QFETCH(bool, convertir);
    // MDT with the default entry asks Roadline; answering Sí sends the plan to "obra#1".
    EntornoGdm e("mdt");
    const std::string plan = e.Elige("FicheroPrograma", "obra.eje", kPlantaDesviada);
    e.EligeGdm();
    e.dialogos.preguntas = {RespuestaSiNo::kSi};
    QString mostrado;
    // The script records the findings, then presses the chosen button and returns the dialog's
    // result to the window.
    e.dialogos.ventanas.push_back([&](QDialog& d) {
      if (d.objectName() == QStringLiteral("ComprobacionGeometria")) {
        mostrado = Hijo<QPlainTextEdit>(d, "Hallazgos")->toPlainText();
      }
      Pulsa(d, convertir ? "Convertir" : "Cancelar");
      return d.result();
    });
    Pulsa(e.ventana, "Convertir");
    QVERIFY(mostrado.startsWith(QStringLiteral("Error en ") + DesdeUtf8(plan) + QStringLiteral(", línea 4: ")));
    // "Cancelar" leaves no output; "Convertir" writes even though the plan has findings.
    QCOMPARE(fs::exists(e.obra.Fichero("obra#1")), convertir);
    QCOMPARE(Textos(e.dialogos), convertir ? QStringList{"Conversión Finalizada"} : QStringList{});
    QCOMPARE(e.Caja("NumRegs"), convertir ? QStringLiteral("7") : QString());
  }

  // A fault of the conversion is shown in an error box and writes nothing:
  // an earlier output stays as it was.
  void FalloGdm() {
    EntornoGdm e("mdt");
    const std::string plan = e.Elige("FicheroPrograma", "obra.eje", "fallo\r\n");
    e.EligeGdm();
    // An earlier output at the name this run would write, to show a failed run leaves it alone.
    EscribeBytes(e.obra.Fichero("obra#1"), "antes\r\n");
    // Sí routes the plan to "obra#1", the file written just above.
    e.dialogos.preguntas = {RespuestaSiNo::kSi};
    Pulsa(e.ventana, "Convertir");
    QCOMPARE(Textos(e.dialogos),
             QStringList{QStringLiteral("Error en ") + DesdeUtf8(plan) + QStringLiteral(", línea 1: fallo")});
    QVERIFY(e.dialogos.mensajes[0].icono == IconoMensaje::kError);
    QCOMPARE(LeeBytes(e.obra.Fichero("obra#1")), std::string("antes\r\n"));
    QVERIFY(!fs::exists(e.obra.Fichero("obra#3")));
    QVERIFY(e.Caja("NumRegs").isEmpty());
  }

  // The ACU run through the entry: the job name from the title only where
  // the entry says, the road as the core writes it.
  void ConversionAcu_data() {
    QTest::addColumn<bool>("trabajoDelTitulo");
    QTest::addColumn<QString>("trabajo");
    QTest::newRow("del título") << true << "Tramo";
    QTest::newRow("JOB1") << false << "JOB1";
  }
  void ConversionAcu() {
    QFETCH(bool, trabajoDelTitulo);
    QFETCH(QString, trabajo);
    // MDT is used with only plan and profile chosen; sections stay empty.
    EntornoAcu e("mdt", trabajoDelTitulo);
    e.Elige("Planta", e.planta);
    e.Elige("Alzado", e.alzado);
    e.Elige("FicheroAcu", e.trabajo);
    // Ticking Taludes is what makes op.Taludes true in the reference below.
    Pulsa(e.ventana, "Taludes");
    QString mostrado;
    // The data dialog is the only one scripted; any other would be recorded as unexpected.
    e.dialogos.ventanas = {Datos(QStringLiteral("EJE1"), &mostrado)};
    Pulsa(e.ventana, "Convertir");
    QCOMPARE(mostrado, trabajo);
    QCOMPARE(Textos(e.dialogos), QStringList{QStringLiteral("Conversión Finalizada")});
    QVERIFY(e.dialogos.inesperados.isEmpty());
    OpcionesAcu op;
    op.Trabajo = trabajo.toStdString();
    op.Carretera = "EJE1";
    op.Taludes = true;
    const std::string escrito = LeeBytes(e.trabajo);
    // The reference is built from the window's own Entradas, so only the options can make a
    // difference.
    QCOMPARE(escrito, e.Esperado(e.ventana.Entradas(), op, false));
    QVERIFY(escrito.find("34KI") != std::string::npos);  // the profile was passed
  }

  // The Cartomap question: "Aceptar" keeps the sections, "Cancelar" leaves
  // them out; the plan and profile are written either way.
  void PreguntaCartomap_data() {
    QTest::addColumn<bool>("aceptar");
    QTest::newRow("Aceptar") << true;
    QTest::newRow("Cancelar") << false;
  }
  void PreguntaCartomap() {
    QFETCH(bool, aceptar);
    // Cartomap takes the job name from the title, hence "Tramo" below.
    EntornoAcu e("cartomap", true);
    e.Elige("Planta", e.planta);
    e.Elige("Alzado", e.alzado);
    e.Elige("Seccion", e.secciones);
    e.Elige("FicheroAcu", e.trabajo);
    // A single answer, for the terrain-elevation confirmation.
    e.dialogos.confirmados = {aceptar};
    e.dialogos.ventanas = {Datos(QStringLiteral("EJE1"))};
    Pulsa(e.ventana, "Convertir");
    QCOMPARE(e.dialogos.confirmaciones,
             QStringList{QStringLiteral("Secciones Cartomap:\r\nNo se ha encontrado la Cota de Sección.\r\n"
                                        "¿Desea utilizar la Cota del Terreno?")});
    QCOMPARE(Textos(e.dialogos), QStringList{QStringLiteral("Conversión Finalizada")});
    QVERIFY(e.dialogos.inesperados.isEmpty());
    OpcionesAcu op;
    // "Tramo" is the title of Tramo.DC.
    op.Trabajo = "Tramo";
    op.Carretera = "EJE1";
    const std::string escrito = LeeBytes(e.trabajo);
    QCOMPARE(escrito, e.Esperado(e.ventana.Entradas(), op, aceptar));
    QCOMPARE(escrito.find("B9KI") != std::string::npos, aceptar);  // the template assignments
    QVERIFY(escrito.find("34KI") != std::string::npos);
  }

  // The ACU checks after the plan's, the geometry check and the existing road.
  void ComprobacionesAcu() {
    {
      // A plan is chosen but no output, so the next check fails.
      EntornoAcu e("ispol", true);
      e.Elige("Planta", e.planta);
      Pulsa(e.ventana, "Convertir");
      QCOMPARE(Textos(e.dialogos), QStringList{QStringLiteral("Falta Fichero ACU")});
    }
    {
      EntornoAcu e("ispol", true);
      e.Elige("Planta", e.planta);
      e.Elige("Alzado", e.alzado);
      // Choosing an existing file asks a Sí/No/Cancelar question; answering No keeps the existing
      // file, and in the last case leads to the road being appended.
      e.dialogos.preguntasConCancelar = {RespuestaSiNoCancelar::kNo};
      e.Elige("FicheroAcu", e.alzado);
      Pulsa(e.ventana, "Convertir");
      QCOMPARE(Textos(e.dialogos), QStringList{QStringLiteral("El origen y el destino no pueden coincidir")});
      // The profile, chosen also as output, is left unchanged.
      QCOMPARE(LeeBytes(e.alzado), std::string(kAlzado));
    }
    {
      // A faulty plan: the findings, then "Cancelar" leaves the job alone.
      EntornoAcu e("inroads", false);
      // The plan is made faulty before it is chosen.
      EscribeBytes(e.planta, kPlantaDesviada);
      e.Elige("Planta", e.planta);
      e.Elige("FicheroAcu", e.trabajo);
      e.dialogos.ventanas = {Datos(QStringLiteral("EJE1"))};
      // The geometry dialog is rejected, as "Cancelar" would.
      e.dialogos.Responde(QStringLiteral("ComprobacionGeometria"), QDialog::Rejected);
      Pulsa(e.ventana, "Convertir");
      // The data dialog comes before the geometry check.
      QCOMPARE(e.dialogos.ventanasMostradas, QStringList({"FrmCliAcuData", "ComprobacionGeometria"}));
      QVERIFY(e.dialogos.mensajes.empty());
      QVERIFY(!fs::exists(e.trabajo));
      QVERIFY(e.dialogos.inesperados.isEmpty());
    }
    {
      // Appending a road whose name the job holds asks for another name.
      EntornoAcu e("mxroad", false);
      // A job that already holds a road named EJE1.
      EscribeBytes(e.trabajo, "10NMPROPIO          122212\r\n28KI        EJE1    1\r\n");
      e.Elige("Planta", e.planta);
      e.dialogos.preguntasConCancelar = {RespuestaSiNoCancelar::kNo};
      e.Elige("FicheroAcu", e.trabajo);
      // The first answer repeats EJE1 and is refused with a message; the second gives EJE2, which
      // is accepted.
      e.dialogos.ventanas = {Datos(QStringLiteral("EJE1")), Datos(QStringLiteral("EJE2"))};
      const std::string antes = LeeBytes(e.trabajo);
      OpcionesAcu op;
      op.Carretera = "EJE2";
      op.Anadir = true;
      Pulsa(e.ventana, "Convertir");
      QCOMPARE(Textos(e.dialogos), QStringList({"La Carretera ya existe en el fichero", "Conversión Finalizada"}));
      const std::string escrito = LeeBytes(e.trabajo);
      // The earlier content is kept as a prefix of the new job.
      QCOMPARE(escrito.substr(0, antes.size()), antes);
      velorin::prueba::CarpetaTemporal otra;
      EscribeBytes(otra.Fichero("r.dc"), antes);
      struct SinPreguntas : PreguntasCarretera {
        bool UsaCotaTerreno() override { return false; }
      } sin;
      // The reference appends EJE2 to a copy of the earlier job with no sections question asked,
      // and must match byte for byte.
      EscribeProgramaAcu(e.programa, e.ventana.Entradas(), otra.Fichero("r.dc"), op, sin);
      QCOMPARE(escrito, LeeBytes(otra.Fichero("r.dc")));
      QVERIFY(e.dialogos.inesperados.isEmpty());
    }
  }

  // A menu item opens its window once the program's entry is in the
  // registry; until then it says the command is not available yet.
  void DesdeElMenu() {
    velorin::prueba::CarpetaTemporal datos;
    DialogosGuionados dialogos;
    Configuracion config;
    VentanaPrincipal principal(CarpetasPrograma{datos.Ruta(), datos.Ruta(), datos.Ruta()}, config, dialogos);
    struct Item {
      Orden orden;
      QString formulario;
      bool disponible;
    };
    std::vector<Item> items;
    // Menu texts in description order, with mnemonic ampersands removed.
    const QStringList textosGdm = {"Trazado ISPOL a GDM",       "Trazado Inroads a GDM", "Conversión HTrazado a GDM",
                                   "Conversión CartoMap a GDM", "Conversión MDW a GDM",  "Conversión MDT a GDM",
                                   "Conversión Protopo a GDM"};
    const QStringList textosAcu = {"Trazado ISPOL a ACU",       "Trazado Inroads a ACU",    "Conversión HTrazado a ACU",
                                   "Conversión CartoMap a ACU", "Conversión MX-Road a ACU", "Conversión MDT a ACU"};
    // The counts must match so that the index i below never runs past either list.
    QCOMPARE(VentanasGdmProgramas().size(), static_cast<std::size_t>(textosGdm.size()));
    QCOMPARE(VentanasAcuProgramas().size(), static_cast<std::size_t>(textosAcu.size()));
    int i = 0;
    for (const DescripcionVentanaGdm& d : VentanasGdmProgramas()) {
      QAction* accion = principal.AccionDe(d.Menu);
      QCOMPARE(accion->text().remove(QLatin1Char('&')), textosGdm[i++]);
      const ProgramaCarretera* p = BuscaProgramaCarretera(d.Clave);
      // A GDM item counts as available only with a converter and at least one kind.
      const bool disponible = p != nullptr && p->ConvierteGdm != nullptr && !p->DatosGdm.empty();
      items.push_back({d.Menu, d.Formulario, disponible});
    }
    i = 0;
    for (const DescripcionVentanaAcu& d : VentanasAcuProgramas()) {
      QAction* accion = principal.AccionDe(d.Menu);
      QCOMPARE(accion->text().remove(QLatin1Char('&')), textosAcu[i++]);
      const ProgramaCarretera* p = BuscaProgramaCarretera(d.Clave);
      // An ACU item counts as available with a records function.
      items.push_back({d.Menu, d.Formulario, p != nullptr && p->RegistrosAcu != nullptr});
    }
    for (const Item& item : items) {
      dialogos.mensajes.clear();
      dialogos.ventanasMostradas.clear();
      if (item.disponible) {
        // When a window opens, the script closes it with "Aceptar" so the trigger returns.
        dialogos.ventanas.push_back([](QDialog& d) {
          Pulsa(d, "Aceptar");
          return d.result();
        });
      }
      // Each item is triggered with fresh message and window lists.
      principal.AccionDe(item.orden)->trigger();
      if (item.disponible) {
        QCOMPARE(dialogos.ventanasMostradas, QStringList{item.formulario});
        QVERIFY(dialogos.mensajes.empty());
      } else {
        QVERIFY(dialogos.ventanasMostradas.isEmpty());
        QCOMPARE(Textos(dialogos), QStringList{QStringLiteral("Función no disponible todavía")});
      }
    }
    QVERIFY(dialogos.inesperados.isEmpty());
  }
};

}  // namespace velorin::gui

// QTEST_MAIN creates the application and runs every slot; the moc include supplies the Q_OBJECT
// code for a class defined in this .cpp.
QTEST_MAIN(velorin::gui::PruebaVentanasProgramas)
#include "programas_window_test.moc"
