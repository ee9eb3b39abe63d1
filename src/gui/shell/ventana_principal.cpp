/*
 * The program's main window builds its menus from ArbolMenus, its toolbar from BotonesBarra, a
 * central picture area with captions and a status label. Menu items and toolbar buttons both
 * dispatch through ordenes_, a map from Orden to a function that RegistraOrdenes fills and
 * SustituyeOrden can replace. The window has three states, and kOrdenesSegunEstado decides which
 * commands, buttons and switched menus each state enables. Opening a field file hands control to
 * velorin::AbrirFicheroPuntos, with PreguntasVentana supplying the dialogs it asks for; the result
 * then leads either to processing observations or to listing results. On close, the job's files
 * are closed and the settings are saved.
 */
#include "gui/shell/ventana_principal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <filesystem>
#include <optional>
#include <string_view>

#include "core/processing/proceso.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"
#include "core/shell/version.h"
#include "gui/shell/dialogos_principales.h"
#include "gui/shell/iconos.h"
#include "gui/shell/registro_ordenes.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {

namespace {

const QString kTituloAtencion = QStringLiteral("Atención");
// Shown at startup; kSinFichero, which MenuDesActivar shows later, differs from it only by its
// trailing space.
const QString kSinFicheroInicial = QStringLiteral(" No hay fichero Activo");
const QString kSinFichero = QStringLiteral(" No hay fichero Activo ");
// Description/pattern pairs separated by "|", converted by FiltroQt.
const QString kFiltroAbrir = QStringLiteral(
    "Fichero de Observaciones (*.obs)|*.obs|Fichero Resultados (*.res)|*.res|Todos los archivos (*.*)|*.*");
const QString kFiltroEditar = QStringLiteral("Archivos de Observaciones (*.obs)|*.obs|Todos los archivos (*.*)|*.*");

// The captions of the picture area are stored scrambled (each byte raised by
// its position, see DesdeTexto) so that the program's name, description and
// version cannot be found, or changed, by searching the executable for plain
// text; the window restores them when it loads. Texts are cp1252 bytes.
const char* const kRotulosCodificados[2] = {
    "\x57\x67\x6F\x73\x77\x6F\x75",
    "\x44\xE3\x6F\x67\x7A\x72\x76\x28\x7D\x79\x7B\x7B\x74\x80\xF0\x76\x7A\x75\x82\x40\x35\x79\x86\x85\x8E\x88\x84\x7F"
    "\x7E\x81\x88\x13\x8F\x42\x86\x93\x93\x46\x8C\x9B\x9D\x8B\x8E\x95\x9C\x9C\x94\xA3\x51\xA6\xA2\xA8\x96\xA2\x9C\xAB"
    "\x59\xB3\x5B\x9F\xAC\xAC\xB5\xA5\xB3\xB5\xAC\x37\xB3\x66\xAB\xAD\x69\xBE\xBD\xAD\xC7\xAF\xB3\xBF\xC4",
};

// The third caption, "Versión " and the version, is scrambled the same way
// (as HaciaTexto does) when the program is compiled, so that the version is written only once
// (the project's VERSION in CMakeLists.txt, through core/shell/version.h).
constexpr std::string_view kPrefijoVersion = "Versi\xF3n ";
// One byte for each character of "Versión " plus the version text.
constexpr std::size_t kLongitudRotuloVersion = kPrefijoVersion.size() + kVersion.size();
// Runs at compile time. Byte i becomes (c + i + 1 + kDesplazamientoTexto) mod 256, so the "V" at
// position 0 is raised by 1 + kDesplazamientoTexto and the "e" at position 1 by 2 +
// kDesplazamientoTexto. CreaAreaCentral restores the bytes with DesdeTexto.
constexpr std::array<char, kLongitudRotuloVersion> CodificaRotuloVersion() {
  std::array<char, kLongitudRotuloVersion> r{};
  for (std::size_t i = 0; i < r.size(); ++i) {
    const char c = i < kPrefijoVersion.size() ? kPrefijoVersion[i] : kVersion[i - kPrefijoVersion.size()];
    // The cast to unsigned char makes bytes above 0x7F, such as the "ó" (0xF3), add as 0–255
    // rather than as negatives, and % 256 wraps the sum back into one byte.
    r[i] = static_cast<char>((static_cast<unsigned char>(c) + i + 1 + kDesplazamientoTexto) % 256);
  }
  return r;
}
constexpr std::array<char, kLongitudRotuloVersion> kRotuloVersionCodificado = CodificaRotuloVersion();

// The command states, in one table: the states in which a command is
// enabled. A command not listed is always enabled. Its toolbar button and its
// menu item follow it; a menu switched as a whole ("Edición", "Opciones") is
// enabled when one of its commands is, its items themselves staying enabled.
struct OrdenSegunEstado {
  // One row per command, with one flag for each window state telling whether the command is
  // enabled in it.
  Orden orden;
  bool sinFichero;
  bool observaciones;
  bool resultados;

  // kSinFichero breaks out of the switch to the final return, so every path returns a value.
  bool ActivaEn(VentanaPrincipal::Estado estado) const {
    switch (estado) {
      case VentanaPrincipal::Estado::kObservacionesCargadas:
        return observaciones;
      case VentanaPrincipal::Estado::kResultados:
        return resultados;
      case VentanaPrincipal::Estado::kSinFichero:
        break;
    }
    return sinFichero;
  }
};

// clang-format off
constexpr OrdenSegunEstado kOrdenesSegunEstado[] = {
    //                           no file  observations  results
    // Bases can be entered before a field file is chosen, not over results.
    {Orden::kAbrirFicheroBases,  true,    true,         false},
    {Orden::kProcesar,           false,   true,         false},
    {Orden::kGuardarComo,        false,   false,        true},
    {Orden::kImprimir,           false,   false,        true},
    {Orden::kEdicionPuntos,      false,   false,        true},
    {Orden::kEdicionEstaciones,  false,   false,        true},
    {Orden::kListado,            false,   false,        true},
    {Orden::kGenerarDxf,         false,   false,        true},
    {Orden::kCalcularMedia,      false,   false,        true},
};
// clang-format on

bool ActivaEn(Orden orden, VentanaPrincipal::Estado estado) {
  // A linear search where the first row for the command decides; a command with no row is enabled
  // in every state.
  for (const OrdenSegunEstado& e : kOrdenesSegunEstado) {
    if (e.orden == orden) {
      return e.ActivaEn(estado);
    }
  }
  return true;
}

// The window's answers to the questions of "Abrir Fichero Puntos".
class PreguntasVentana : public PreguntasAbrirFichero {
 public:
  // `dado`: the file named from outside, taken in place of the open dialog.
  PreguntasVentana(VentanaPrincipal& ventana, ServicioDialogos& dialogos, std::optional<std::string> dado = {})
      : ventana_(ventana), dialogos_(dialogos), dado_(std::move(dado)) {}

  // MenuDesActivar also overwrites the status text with kSinFichero, so the text is saved before
  // the call and put back after it. Rejecting the warning leaves the state untouched.
  bool AceptaPerdidaDeDatos() override {
    DialogoPerdidaDatos aviso(&ventana_);
    if (dialogos_.Ejecuta(aviso) != QDialog::Accepted) {
      return false;
    }
    // The commands that work on results go off at once; the status text stays.
    const QString texto = ventana_.TextoEstado();
    ventana_.MenuDesActivar();
    ventana_.PonTextoEstado(texto);
    return true;
  }

  // A given file is returned on every call without showing a dialog. Otherwise a cancelled dialog
  // gives an empty path, which becomes nullopt, and a chosen path is returned with native
  // separators as UTF-8.
  std::optional<std::string> EligeFichero(const std::string& carpetaInicial) override {
    if (dado_) {
      return dado_;
    }
    const QString ruta =
        dialogos_.AbrirFichero(&ventana_, QStringLiteral("Abrir Archivo"), DesdeUtf8(carpetaInicial), kFiltroAbrir);
    if (ruta.isEmpty()) {
      return std::nullopt;
    }
    return HaciaUtf8(QDir::toNativeSeparators(ruta));
  }

  // Any other result code, such as Rejected when the dialog is closed, counts as cancelling.
  Eleccion EligeObservacionesOResultados() override {
    DialogoResultadosExistentes pregunta(&ventana_);
    switch (dialogos_.Ejecuta(pregunta)) {
      case DialogoResultadosExistentes::kObservaciones:
        return Eleccion::kObservaciones;
      case DialogoResultadosExistentes::kResultados:
        return Eleccion::kResultados;
      default:
        return Eleccion::kCancelar;
    }
  }

  void Rechaza(const std::string& mensaje) override {
    dialogos_.Mensaje(&ventana_, IconoMensaje::kError, kTituloAtencion, DesdeUtf8(mensaje));
  }

 private:
  // These are held by reference; AbreFichero creates this object on the stack, so both outlive it.
  VentanaPrincipal& ventana_;
  ServicioDialogos& dialogos_;
  std::optional<std::string> dado_;
};

}  // namespace

// The construction order matters: RegistraOrdenes reads the acciones_ map that CreaMenus fills,
// and AplicaEstado needs the toolbar's buttons and the switched menus to exist.
VentanaPrincipal::VentanaPrincipal(CarpetasPrograma carpetas, Configuracion configuracion, ServicioDialogos& dialogos,
                                   QWidget* padre)
    : QMainWindow(padre),
      carpetas_(std::move(carpetas)),
      configuracion_(std::move(configuracion)),
      dialogos_(dialogos) {
  setObjectName(QStringLiteral("Calculo"));
  setWindowTitle(DesdeUtf8(kNombreYVersion));
  setWindowIcon(QIcon(Emblema(64)));
  // A fixed size, centred on the screen, without a maximise button.
  setWindowFlag(Qt::WindowMaximizeButtonHint, false);

  CreaMenus();
  CreaBarra();
  CreaAreaCentral();

  panelEstado_ = new QLabel(kSinFicheroInicial, this);
  panelEstado_->setObjectName(QStringLiteral("PanelEstado"));
  panelEstado_->setTextFormat(Qt::PlainText);
  // Stretch factor 1 lets the label take the whole width of the status bar.
  statusBar()->addWidget(panelEstado_, 1);
  statusBar()->setSizeGripEnabled(false);

  RegistraOrdenes();
  // The program starts with no active file: nothing that needs one is enabled.
  AplicaEstado(Estado::kSinFichero);

  setFixedSize(860, 600);
  if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
    // Moves the window so that its centre meets the centre of the screen's available area. For
    // example, with an 860×600 window on a 1920×1040 area at the origin, the top left goes to
    // (959−429, 519−299) = (530, 220). Nothing moves when there is no primary screen.
    move(pantalla->availableGeometry().center() - rect().center());
  }
}

// ---------------------------------------------------------------- construction

void VentanaPrincipal::CreaMenus() {
  // Each level gets its mnemonics from its captions; `ordenesMenu` collects
  // the commands of a menu that the command states switch as a whole.
  const std::function<void(QWidget*, const std::vector<ElementoMenu>&, std::vector<Orden>*)> llena =
      [&](QWidget* menu, const std::vector<ElementoMenu>& hijos, std::vector<Orden>* ordenesMenu) {
        QStringList textos;
        std::vector<bool> visibles;
        for (const ElementoMenu& e : hijos) {
          textos << e.texto;
          // Mnemonics are given out among visible items only, so separators and hidden entries
          // take no letter.
          visibles.push_back(!e.oculto && e.tipo != ElementoMenu::Tipo::kSeparador);
        }
        const QStringList conMnemonicos = ConMnemonicos(textos, visibles);
        for (std::size_t i = 0; i < hijos.size(); ++i) {
          const ElementoMenu& e = hijos[i];
          const QString& texto = conMnemonicos[static_cast<qsizetype>(i)];
          switch (e.tipo) {
            case ElementoMenu::Tipo::kSeparador: {
              QAction* separador = new QAction(menu);
              separador->setSeparator(true);
              separador->setVisible(!e.oculto);
              menu->addAction(separador);
              break;
            }
            case ElementoMenu::Tipo::kSubmenu: {
              auto* sub = new QMenu(texto, menu);
              sub->setObjectName(e.nombre);
              sub->menuAction()->setEnabled(!e.desactivado);
              menu->addAction(sub->menuAction());
              // A menu switched by state gets its own command list, and every command under it,
              // including those in its plain submenus, is collected there. A plain submenu adds
              // its commands to the list of the menu that encloses it.
              if (e.segunEstado) {
                menusSegunEstado_.emplace_back(sub, std::vector<Orden>{});
                llena(sub, e.hijos, &menusSegunEstado_.back().second);
              } else {
                llena(sub, e.hijos, ordenesMenu);
              }
              break;
            }
            case ElementoMenu::Tipo::kOrden: {
              auto* accion = new QAction(texto, menu);
              accion->setObjectName(e.nombre);
              accion->setVisible(!e.oculto);
              accion->setEnabled(!e.desactivado);
              menu->addAction(accion);
              // An item with no command gets no handler and stays out of acciones_; if two items
              // share a command, the later one is kept in acciones_.
              if (e.orden != Orden::kNinguna) {
                const Orden orden = e.orden;
                acciones_[orden] = accion;
                if (ordenesMenu != nullptr) {
                  ordenesMenu->push_back(orden);
                }
                // Dispatching through Ejecuta at trigger time makes a handler replaced later with
                // SustituyeOrden take effect.
                connect(accion, &QAction::triggered, this, [this, orden] { Ejecuta(orden); });
              }
              break;
            }
          }
        }
      };
  llena(menuBar(), ArbolMenus(), nullptr);
  // at() throws when the menu tree has no kImprimir item.
  acciones_.at(Orden::kImprimir)->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_P));
}

void VentanaPrincipal::CreaBarra() {
  QToolBar* barra = addToolBar(QStringLiteral("Toolbar1"));
  barra->setObjectName(QStringLiteral("Toolbar1"));
  barra->setMovable(false);
  barra->setFloatable(false);
  barra->setContextMenuPolicy(Qt::PreventContextMenu);
  barra->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  barra->setIconSize(QSize(32, 32));
  for (const BotonBarra& b : BotonesBarra()) {
    // An empty key marks a separator. Separators are also stored in botones_, so the positions
    // used by Boton count them.
    if (b.clave.isEmpty()) {
      botones_.push_back(barra->addSeparator());
      continue;
    }
    QAction* accion = barra->addAction(IconoBarra(b.imagen), b.texto);
    accion->setObjectName(QStringLiteral("Boton") + b.clave);
    accion->setData(b.clave);
    accion->setToolTip(b.consejo);
    const QString clave = b.clave;
    // The button is dispatched by its key through PulsaClave rather than by its command directly.
    connect(accion, &QAction::triggered, this, [this, clave] { PulsaClave(clave); });
    botones_.push_back(accion);
    // Only real buttons are entered by command; these are what AplicaEstado switches through
    // BotonDe.
    botonesOrden_[b.orden] = accion;
  }
}

void VentanaPrincipal::CreaAreaCentral() {
  auto* area = new QFrame(this);
  area->setObjectName(QStringLiteral("AreaCentral"));
  area->setFrameShape(QFrame::StyledPanel);
  // Both rules are scoped to the frame's object name, so the grey background and the white text
  // apply only inside this area.
  area->setStyleSheet(
      QStringLiteral("#AreaCentral { background-color: #8a8f94; }"
                     "#AreaCentral QLabel { color: #ffffff; background: transparent; }"));
  auto* capa = new QVBoxLayout(area);
  capa->setSpacing(6);
  // With stretch 3 above the captions and 4 below, the block sits a little above the middle.
  capa->addStretch(3);

  auto* imagen = new QLabel(area);
  imagen->setObjectName(QStringLiteral("Imagen"));
  imagen->setPixmap(Emblema(150));
  imagen->setAlignment(Qt::AlignCenter);
  capa->addWidget(imagen);

  const auto rotulo = [&](const QString& nombre, const QString& texto, int puntos, bool negrita) {
    auto* etiqueta = new QLabel(texto, area);
    etiqueta->setObjectName(nombre);
    etiqueta->setTextFormat(Qt::PlainText);
    etiqueta->setAlignment(Qt::AlignCenter);
    QFont f = etiqueta->font();
    f.setPointSize(puntos);
    f.setBold(negrita);
    etiqueta->setFont(f);
    capa->addWidget(etiqueta);
    return etiqueta;
  };
  // The three captions are kept scrambled and restored here.
  rotulo(QStringLiteral("Label1"), DesdeCp1252(DesdeTexto(kRotulosCodificados[0])), 28, true);
  rotulo(QStringLiteral("Label2"), DesdeCp1252(DesdeTexto(kRotulosCodificados[1])), 11, false);
  rotulo(QStringLiteral("Label3"),
         DesdeCp1252(DesdeTexto(std::string_view(kRotuloVersionCodificado.data(), kRotuloVersionCodificado.size()))),
         10, false);
  capa->addStretch(4);
  QLabel* contacto =
      rotulo(QStringLiteral("Label4"), QStringLiteral("Desarrollado por el equipo de Velorin"), 9, false);
  // Overrides the centre alignment that rotulo set, putting this one line at the bottom right.
  contacto->setAlignment(Qt::AlignRight | Qt::AlignBottom);
  setCentralWidget(area);
}

// The shell's own commands; every other subsystem registers its own.
void VentanaPrincipal::RegistraOrdenes() {
  // Every menu command first gets the "not available" message. The shell's own commands then
  // replace it, and the subsystems register theirs last. A command that has only a toolbar button
  // and no menu item gets no handler here.
  for (const auto& [orden, accion] : acciones_) {
    ordenes_[orden] = [this] { FuncionNoDisponible(); };
  }
  ordenes_[Orden::kAbrirFicheroPuntos] = [this] { AbrirFicheroPuntos(); };
  ordenes_[Orden::kEditarFicheroObservaciones] = [this] { EditarFicheroObservaciones(); };
  ordenes_[Orden::kSalir] = [this] { close(); };
  ordenes_[Orden::kComunicacionS400] = [this] { ComunicacionS400(); };
  ordenes_[Orden::kAcercaDe] = [this] { AcercaDe(); };
  RegistraOrdenesSubsistemas(*this);
}

// ---------------------------------------------------------------- states

void VentanaPrincipal::AplicaEstado(Estado estado) {
  estado_ = estado;
  for (const OrdenSegunEstado& e : kOrdenesSegunEstado) {
    const bool activa = e.ActivaEn(estado);
    // A toolbar button follows the state of its command.
    if (QAction* boton = BotonDe(e.orden)) {
      boton->setEnabled(activa);
    }
    // Items inside a menu switched as a whole are left enabled; only the menu itself is switched.
    const bool enMenuSegunEstado = std::any_of(menusSegunEstado_.begin(), menusSegunEstado_.end(), [&](const auto& m) {
      return std::find(m.second.begin(), m.second.end(), e.orden) != m.second.end();
    });
    if (QAction* item = AccionDe(e.orden); item != nullptr && !enMenuSegunEstado) {
      item->setEnabled(activa);
    }
  }
  // A switched menu is enabled when any of its commands is enabled in this state; a switched menu
  // with no commands is always disabled, since any_of on an empty list gives false.
  for (const auto& [menu, ordenes] : menusSegunEstado_) {
    menu->menuAction()->setEnabled(
        std::any_of(ordenes.begin(), ordenes.end(), [&](Orden orden) { return ActivaEn(orden, estado); }));
  }
}

void VentanaPrincipal::MenuActivar() {
  AplicaEstado(Estado::kResultados);
  // The status label shows the job's file name.
  PonTextoEstado(DesdeUtf8(trabajo_.nomfitxer));
}

void VentanaPrincipal::MenuDesActivar() {
  AplicaEstado(Estado::kSinFichero);
  PonTextoEstado(kSinFichero);
}

// Unlike MenuActivar and MenuDesActivar, this leaves the status text as it is.
void VentanaPrincipal::EstadoObservacionesCargadas() { AplicaEstado(Estado::kObservacionesCargadas); }

QAction* VentanaPrincipal::AccionDe(Orden orden) const {
  const auto it = acciones_.find(orden);
  return it == acciones_.end() ? nullptr : it->second;
}

QAction* VentanaPrincipal::BotonDe(Orden orden) const {
  const auto it = botonesOrden_.find(orden);
  return it == botonesOrden_.end() ? nullptr : it->second;
}

// The index counts from 1 and includes separators; 0 or a value past the end makes at() throw.
QAction* VentanaPrincipal::Boton(int indice) const { return botones_.at(static_cast<std::size_t>(indice - 1)); }

QString VentanaPrincipal::TextoEstado() const { return panelEstado_->text(); }

void VentanaPrincipal::PonTextoEstado(const QString& texto) { panelEstado_->setText(texto); }

// ---------------------------------------------------------------- dispatch

void VentanaPrincipal::Ejecuta(Orden orden) {
  const auto it = ordenes_.find(orden);
  // A command with no entry, or with an empty function, is ignored.
  if (it != ordenes_.end() && it->second) {
    it->second();
  }
}

void VentanaPrincipal::PulsaClave(const QString& clave) {
  const std::optional<Orden> orden = OrdenDeClave(clave);
  // A key that maps to no command is ignored.
  if (!orden) {
    return;
  }
  if (*orden == Orden::kAbrirFicheroPuntos) {
    // Let the toolbar repaint before the dialogs open.
    QCoreApplication::processEvents();
  }
  Ejecuta(*orden);
}

void VentanaPrincipal::SustituyeOrden(Orden orden, std::function<void()> accion) {
  ordenes_[orden] = std::move(accion);
}

void VentanaPrincipal::FuncionNoDisponible() {
  dialogos_.Mensaje(this, IconoMensaje::kInformacion, kTituloAtencion, QStringLiteral("Función no disponible todavía"));
}

// ---------------------------------------------------------------- commands

void VentanaPrincipal::AbrirFicheroPuntos() { AbreFichero(std::nullopt); }

void VentanaPrincipal::AbreFicheroDado(const QString& ruta) {
  // The path is made absolute before it is checked, so a relative path from outside resolves
  // against the current folder.
  const std::string nativa = HaciaUtf8(QDir::toNativeSeparators(QFileInfo(ruta).absoluteFilePath()));
  std::error_code ec;
  // The error_code overload does not throw, so a path that cannot be examined is reported the same
  // way as a missing file.
  if (!std::filesystem::is_regular_file(RutaNativa(nativa), ec)) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kTituloAtencion, DesdeUtf8(MensajeNoAbierto(nativa)));
    return;
  }
  AbreFichero(nativa);
}

void VentanaPrincipal::AbreFichero(std::optional<std::string> dado) {
  PreguntasVentana preguntas(*this, dialogos_, std::move(dado));
  const ResultadoAbrirFichero r = velorin::AbrirFicheroPuntos(trabajo_, configuracion_, carpetas_.Personal, preguntas);
  using Accion = ResultadoAbrirFichero::Accion;
  // With kNada nothing was opened. If the loss warning was accepted, AceptaPerdidaDeDatos has
  // already disabled the results commands, so they are enabled again here.
  if (r.accion == Accion::kNada) {
    if (r.avisoAceptado) {
      MenuActivar();  // the results stay loaded: give their commands back
    }
    return;
  }
  PonTextoEstado(DesdeUtf8(trabajo_.nomfitxer));
  if (r.accion == Accion::kAbrirResultados) {
    AbrirFicheroResultados();
  } else {
    EstadoObservacionesCargadas();
    // Loaded observations are processed straight away through the kProcesar command, whatever
    // handler is registered for it.
    Ejecuta(Orden::kProcesar);
  }
}

// Opens nomfitxer as the job's result file: its records, the kind of data and
// the bases beside it.
void VentanaPrincipal::AbrirFicheroResultados() {
  try {
    velorin::AbreFicheroResultados(trabajo_, trabajo_.nomfitxer);
  } catch (const Error& e) {
    // On failure, the files are closed and the counts of records and bases are set to zero before
    // the window goes back to the no-file state.
    trabajo_.CierraFicheros();
    trabajo_.NumRegistros = 0;
    trabajo_.NumBases = 0;
    dialogos_.Mensaje(this, IconoMensaje::kError, kTituloAtencion, DesdeUtf8(e.what()));
    MenuDesActivar();
    return;
  }
  // The listing command runs first, then the results commands are enabled.
  Ejecuta(Orden::kListado);
  MenuActivar();
}

void VentanaPrincipal::EditarFicheroObservaciones() {
  // The dialog starts in the working folder chosen by CarpetaInicial, which also receives the
  // personal folder.
  configuracion_.DirTrabajo = CarpetaInicial(configuracion_.DirTrabajo, carpetas_.Personal);
  const QString ruta = dialogos_.AbrirFichero(this, QStringLiteral("Editar Archivo Observaciones"),
                                              DesdeUtf8(configuracion_.DirTrabajo), kFiltroEditar);
  if (ruta.isEmpty()) {
    return;
  }
  const std::string nativa = HaciaUtf8(QDir::toNativeSeparators(ruta));
  // The chosen file's folder becomes the working folder for the next dialog.
  configuracion_.DirTrabajo = DirFichero(nativa);
  dialogos_.AbreEnEditorDeTexto(ruta);
}

void VentanaPrincipal::AcercaDe() {
  DialogoAcercaDe acerca(dialogos_, this);
  dialogos_.Ejecuta(acerca);
}

// The S/400 communication program is a Windows program kept beside Velorin.
void VentanaPrincipal::ComunicacionS400() {
#ifdef Q_OS_WIN
  // Whether the program started is not checked.
  dialogos_.IniciaPrograma(DesdeUtf8(carpetas_.Programa) + QStringLiteral("\\gteesp.exe"), {});
#else
  dialogos_.Mensaje(this, IconoMensaje::kInformacion, kTituloAtencion,
                    QStringLiteral("Programa no disponible en este sistema"));
#endif
}

// ---------------------------------------------------------------- exit

void VentanaPrincipal::closeEvent(QCloseEvent* evento) {
  // The job's files are closed before the settings are saved and BorraFicherosTrabajo runs on the
  // data folder.
  trabajo_.CierraFicheros();
  try {
    GuardaConfiguracion(configuracion_, carpetas_.Datos);
  } catch (const Error&) {
    // Settings that cannot be written are lost for the next run only; closing
    // must not be blocked by them.
  }
  BorraFicherosTrabajo(carpetas_.Datos);
  // The event is always accepted, so the window closes even when the settings could not be
  // written.
  evento->accept();
}

}  // namespace velorin::gui
