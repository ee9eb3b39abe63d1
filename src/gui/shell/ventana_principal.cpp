#include "gui/shell/ventana_principal.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QToolBar>
#include <QVBoxLayout>

#include "core/processing/proceso.h"
#include "core/shell/error.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"
#include "core/shell/version.h"
#include "gui/bases/ventana_bases.h"
#include "gui/output/ventana_listados.h"
#include "gui/processing/dialogos_proceso.h"
#include "gui/processing/preguntas_proceso_qt.h"
#include "gui/shell/dialogos_principales.h"
#include "gui/shell/iconos.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {

const char* const kRotulosCodificados[3] = {
    "\x57\x67\x6F\x73\x77\x6F\x75",
    "\x44\xE3\x6F\x67\x7A\x72\x76\x28\x7D\x79\x7B\x7B\x74\x80\xF0\x76\x7A\x75\x82\x40\x35\x79\x86\x85\x8E\x88\x84\x7F"
    "\x7E\x81\x88\x13\x8F\x42\x86\x93\x93\x46\x8C\x9B\x9D\x8B\x8E\x95\x9C\x9C\x94\xA3\x51\xA6\xA2\xA8\x96\xA2\x9C\xAB"
    "\x59\xB3\x5B\x9F\xAC\xAC\xB5\xA5\xB3\xB5\xAC\x37\xB3\x66\xAB\xAD\x69\xBE\xBD\xAD\xC7\xAF\xB3\xBF\xC4",
    "\x57\x67\x75\x77\x6E\xF9\x75\x28\x3A\x38\x40\x3A\x43",
};

namespace {

const QString kTituloAtencion = QStringLiteral("Atención");
const QString kSinFicheroInicial = QStringLiteral(" No hay fichero Activo");
const QString kSinFichero = QStringLiteral(" No hay fichero Activo ");
const QString kFiltroAbrir = QStringLiteral(
    "Fichero de Observaciones (*.obs)|*.obs|Fichero Resultados (*.res)|*.res|Todos los archivos (*.*)|*.*");
const QString kFiltroEditar = QStringLiteral("Archivos de Observaciones (*.obs)|*.obs|Todos los archivos (*.*)|*.*");

// What each command state enables. Toolbar buttons by index (from 1); the
// other buttons (1, 2, 4, 8) are always enabled.
struct Habilitados {
  std::vector<int> botones;
  bool guardarComo;
  bool imprimir;
  bool edicion;
  bool opciones;
  bool abrirBases;
};

const std::vector<int> kBotonesConEstado = {5, 6, 10, 12, 13, 15, 16, 18};

Habilitados HabilitadosDe(VentanaPrincipal::Estado estado) {
  switch (estado) {
    case VentanaPrincipal::Estado::kResultados:
      return {{6, 12, 13, 15, 16, 18}, true, true, true, false, false};
    case VentanaPrincipal::Estado::kObservacionesCargadas:
      return {{5, 10}, false, false, false, true, true};
    case VentanaPrincipal::Estado::kSinFichero:
      break;
  }
  // Bases can be entered before a field file is chosen.
  return {{5}, false, false, false, false, true};
}

// The window's answers to the questions of "Abrir Fichero Puntos".
class PreguntasVentana : public PreguntasAbrirFichero {
 public:
  PreguntasVentana(VentanaPrincipal& ventana, ServicioDialogos& dialogos) : ventana_(ventana), dialogos_(dialogos) {}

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

  std::optional<std::string> EligeFichero(const std::string& carpetaInicial) override {
    const QString ruta =
        dialogos_.AbrirFichero(&ventana_, QStringLiteral("Abrir Archivo"), DesdeUtf8(carpetaInicial), kFiltroAbrir);
    if (ruta.isEmpty()) {
      return std::nullopt;
    }
    return HaciaUtf8(QDir::toNativeSeparators(ruta));
  }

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
  VentanaPrincipal& ventana_;
  ServicioDialogos& dialogos_;
};

}  // namespace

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
  statusBar()->addWidget(panelEstado_, 1);
  statusBar()->setSizeGripEnabled(false);

  RegistraOrdenes();
  // The program starts with no active file: nothing that needs one is enabled.
  AplicaEstado(Estado::kSinFichero);

  setFixedSize(860, 600);
  if (const QScreen* pantalla = QGuiApplication::primaryScreen()) {
    move(pantalla->availableGeometry().center() - rect().center());
  }
}

// ---------------------------------------------------------------- construction

void VentanaPrincipal::CreaMenus() {
  const std::function<void(QMenu*, const std::vector<ElementoMenu>&)> llena =
      [&](QMenu* menu, const std::vector<ElementoMenu>& hijos) {
        for (const ElementoMenu& e : hijos) {
          switch (e.tipo) {
            case ElementoMenu::Tipo::kSeparador: {
              QAction* separador = menu->addSeparator();
              separador->setVisible(!e.oculto);
              break;
            }
            case ElementoMenu::Tipo::kSubmenu: {
              QMenu* sub = menu->addMenu(e.texto);
              sub->setObjectName(e.nombre);
              llena(sub, e.hijos);
              break;
            }
            case ElementoMenu::Tipo::kOrden: {
              QAction* accion = menu->addAction(e.texto);
              accion->setObjectName(e.nombre);
              accion->setVisible(!e.oculto);
              accion->setEnabled(!e.desactivado);
              if (e.orden != Orden::kNinguna) {
                const Orden orden = e.orden;
                acciones_[orden] = accion;
                connect(accion, &QAction::triggered, this, [this, orden] { Ejecuta(orden); });
              }
              break;
            }
          }
        }
      };
  for (const ElementoMenu& e : ArbolMenus()) {
    QMenu* menu = menuBar()->addMenu(e.texto);
    menu->setObjectName(e.nombre);
    menu->menuAction()->setEnabled(!e.desactivado);
    llena(menu, e.hijos);
    if (e.nombre == QLatin1String("MenEdicion")) {
      menuEdicion_ = menu;
    } else if (e.nombre == QLatin1String("MenOpciones")) {
      menuOpciones_ = menu;
    }
  }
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
    if (b.clave.isEmpty()) {
      botones_.push_back(barra->addSeparator());
      continue;
    }
    QAction* accion = barra->addAction(IconoBarra(b.imagen), b.texto);
    accion->setObjectName(QStringLiteral("Boton") + b.clave);
    accion->setData(b.clave);
    accion->setToolTip(b.consejo);
    const QString clave = b.clave;
    connect(accion, &QAction::triggered, this, [this, clave] { PulsaClave(clave); });
    botones_.push_back(accion);
  }
}

void VentanaPrincipal::CreaAreaCentral() {
  auto* area = new QFrame(this);
  area->setObjectName(QStringLiteral("AreaCentral"));
  area->setFrameShape(QFrame::StyledPanel);
  area->setStyleSheet(
      QStringLiteral("#AreaCentral { background-color: #8a8f94; }"
                     "#AreaCentral QLabel { color: #ffffff; background: transparent; }"));
  auto* capa = new QVBoxLayout(area);
  capa->setSpacing(6);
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
  rotulo(QStringLiteral("Label3"), DesdeCp1252(DesdeTexto(kRotulosCodificados[2])), 10, false);
  capa->addStretch(4);
  QLabel* contacto =
      rotulo(QStringLiteral("Label4"), QStringLiteral("Desarrollado por el equipo de Velorin"), 9, false);
  contacto->setAlignment(Qt::AlignRight | Qt::AlignBottom);
  setCentralWidget(area);
}

void VentanaPrincipal::RegistraOrdenes() {
  for (const auto& [orden, accion] : acciones_) {
    ordenes_[orden] = [this] { FuncionNoDisponible(); };
  }
  ordenes_[Orden::kAbrirFicheroPuntos] = [this] { AbrirFicheroPuntos(); };
  ordenes_[Orden::kAbrirFicheroBases] = [this] {
    VentanaBases bases(trabajo_, configuracion_, carpetas_, dialogos_, this);
    dialogos_.Ejecuta(bases);
  };
  ordenes_[Orden::kEditarFicheroObservaciones] = [this] { EditarFicheroObservaciones(); };
  ordenes_[Orden::kProcesar] = [this] { Procesar(); };
  ordenes_[Orden::kListado] = [this] { MuestraListados(); };
  ordenes_[Orden::kSalir] = [this] { close(); };
  ordenes_[Orden::kComunicacionS400] = [this] { ComunicacionS400(); };
  ordenes_[Orden::kAcercaDe] = [this] { AcercaDe(); };
}

// ---------------------------------------------------------------- states

void VentanaPrincipal::AplicaEstado(Estado estado) {
  estado_ = estado;
  const Habilitados h = HabilitadosDe(estado);
  for (int indice : kBotonesConEstado) {
    Boton(indice)->setEnabled(std::find(h.botones.begin(), h.botones.end(), indice) != h.botones.end());
  }
  acciones_.at(Orden::kGuardarComo)->setEnabled(h.guardarComo);
  acciones_.at(Orden::kImprimir)->setEnabled(h.imprimir);
  acciones_.at(Orden::kAbrirFicheroBases)->setEnabled(h.abrirBases);
  menuEdicion_->menuAction()->setEnabled(h.edicion);
  menuOpciones_->menuAction()->setEnabled(h.opciones);
}

void VentanaPrincipal::MenuActivar() {
  AplicaEstado(Estado::kResultados);
  PonTextoEstado(DesdeUtf8(trabajo_.nomfitxer));
}

void VentanaPrincipal::MenuDesActivar() {
  AplicaEstado(Estado::kSinFichero);
  PonTextoEstado(kSinFichero);
}

void VentanaPrincipal::EstadoObservacionesCargadas() { AplicaEstado(Estado::kObservacionesCargadas); }

QAction* VentanaPrincipal::AccionDe(Orden orden) const {
  const auto it = acciones_.find(orden);
  return it == acciones_.end() ? nullptr : it->second;
}

QAction* VentanaPrincipal::Boton(int indice) const { return botones_.at(static_cast<std::size_t>(indice - 1)); }

QString VentanaPrincipal::TextoEstado() const { return panelEstado_->text(); }

void VentanaPrincipal::PonTextoEstado(const QString& texto) { panelEstado_->setText(texto); }

// ---------------------------------------------------------------- dispatch

void VentanaPrincipal::Ejecuta(Orden orden) {
  const auto it = ordenes_.find(orden);
  if (it != ordenes_.end() && it->second) {
    it->second();
  }
}

void VentanaPrincipal::PulsaClave(const QString& clave) {
  const std::optional<Orden> orden = OrdenDeClave(clave);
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

void VentanaPrincipal::AbrirFicheroPuntos() {
  PreguntasVentana preguntas(*this, dialogos_);
  const ResultadoAbrirFichero r = velorin::AbrirFicheroPuntos(trabajo_, configuracion_, carpetas_.Personal, preguntas);
  using Accion = ResultadoAbrirFichero::Accion;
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
    Procesar();
  }
}

// Opens nomfitxer as the job's result file: its records, the kind of data and
// the bases beside it.
void VentanaPrincipal::AbrirFicheroResultados() {
  try {
    velorin::AbreFicheroResultados(trabajo_, trabajo_.nomfitxer);
  } catch (const Error& e) {
    trabajo_.CierraFicheros();
    trabajo_.NumRegistros = 0;
    trabajo_.NumBases = 0;
    dialogos_.Mensaje(this, IconoMensaje::kError, kTituloAtencion, DesdeUtf8(e.what()));
    MenuDesActivar();
    return;
  }
  MuestraListados();
  MenuActivar();
}

void VentanaPrincipal::MuestraListados() {
  VentanaListados listados(trabajo_, dialogos_, this);
  dialogos_.Ejecuta(listados);
}

// "Procesar": the settings of the run, then the run itself with its progress,
// questions and summary.
void VentanaPrincipal::Procesar() {
  OpcionesProceso opciones;
  {
    DialogoConfigProc configuracion(configuracion_, dialogos_, this);
    if (dialogos_.Ejecuta(configuracion) != QDialog::Accepted) {
      return;  // nothing changes
    }
    opciones = configuracion.Opciones();
  }
  QCoreApplication::processEvents();
  PreguntasProcesoQt preguntas(this, dialogos_, [this](const QString& texto) { PonTextoEstado(texto); });
  const ResultadoProceso r = velorin::Procesar(trabajo_, opciones, carpetas_.Datos, preguntas);
  switch (r.fin) {
    case ResultadoProceso::Fin::kNoIniciado:
      PonTextoEstado(DesdeUtf8(trabajo_.nomfitxer));
      return;
    case ResultadoProceso::Fin::kCancelado:
      MenuDesActivar();
      return;
    case ResultadoProceso::Fin::kCompleto:
      break;
  }
  DialogoResumen resumen(r, this);
  dialogos_.Ejecuta(resumen);
  MenuActivar();
  MuestraListados();
}

void VentanaPrincipal::EditarFicheroObservaciones() {
  configuracion_.DirTrabajo = CarpetaInicial(configuracion_.DirTrabajo, carpetas_.Personal);
  const QString ruta = dialogos_.AbrirFichero(this, QStringLiteral("Editar Archivo Observaciones"),
                                              DesdeUtf8(configuracion_.DirTrabajo), kFiltroEditar);
  if (ruta.isEmpty()) {
    return;
  }
  const std::string nativa = HaciaUtf8(QDir::toNativeSeparators(ruta));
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
  dialogos_.IniciaPrograma(DesdeUtf8(carpetas_.Programa) + QStringLiteral("\\gteesp.exe"), {});
#else
  dialogos_.Mensaje(this, IconoMensaje::kInformacion, kTituloAtencion,
                    QStringLiteral("Programa no disponible en este sistema"));
#endif
}

// ---------------------------------------------------------------- exit

void VentanaPrincipal::closeEvent(QCloseEvent* evento) {
  trabajo_.CierraFicheros();
  try {
    GuardaConfiguracion(configuracion_, carpetas_.Datos);
  } catch (const Error&) {
    // Settings that cannot be written are lost for the next run only; closing
    // must not be blocked by them.
  }
  BorraFicherosTrabajo(carpetas_.Datos);
  evento->accept();
}

}  // namespace velorin::gui
