/*
 * Implements the base shared by the download and upload windows. The window owns a
 * `serie::TransferenciaQt` built over itself as `comm::AvisosTransferencia`, so the running
 * operation's status texts, messages, save-path requests, "separate?" question and end all come
 * back through the overrides here. `Inicia` marks the window busy, may push the wait cursor and
 * calls the subclass's `ActualizaBotones` before handing over the operation. `Terminada` undoes
 * this, lets `AlTerminar` react and carries out a close that was put off. Every way of closing
 * (`Cierra`, the close box, `reject`) asks `PuedeCerrar` first.
 */
#include "gui/comm/ventana_transferencia.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

#include "core/processing/trabajo.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "gui/comm/dialogo_config.h"
#include "gui/shell/controles.h"
#include "gui/shell/iconos.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"
#include "serie/transferencia_qt.h"

namespace velorin::gui {

namespace {

const QString kAtencion = QStringLiteral("Atención");
// Descriptions and patterns alternate, separated by '|', in the form `ServicioDialogos` receives.
const QString kFiltroObservaciones =
    QStringLiteral("Archivos de Observaciones (*.obs)|*.obs|Todos los Archivos (*.*)|*.*");

// While a box or a dialog asks the user something, the arrow takes the
// hourglass's place.
class FlechaMientras {
 public:
  // Override cursors stack: the arrow is pushed over the hourglass and popped on scope exit, so
  // the hourglass comes back once the box closes. Without an hourglass, nothing is pushed or
  // popped.
  explicit FlechaMientras(bool reloj) : reloj_(reloj) {
    if (reloj_) {
      QApplication::setOverrideCursor(Qt::ArrowCursor);
    }
  }
  ~FlechaMientras() {
    if (reloj_) {
      QApplication::restoreOverrideCursor();
    }
  }
  // Copying is deleted, so the cursor can never be popped twice for one push.
  FlechaMientras(const FlechaMientras&) = delete;
  FlechaMientras& operator=(const FlechaMientras&) = delete;

 private:
  bool reloj_;
};

}  // namespace

QPixmap ImagenInstrumento(const std::string& tipo, int lado) {
  // 0 Trimble, 1 Geodimeter, 2 Elta (and the Dini levels of the same line), 3 Nikon.
  int familia = 1;
  // `rfind` from position 0 is a prefix test: "Trimble 5600" gives 0. A type that matches none of
  // the tests, an empty one included, keeps 1.
  if (tipo.rfind("Trimble", 0) == 0) {
    familia = 0;
  } else if (tipo == "Elta" || tipo == "Dini") {
    familia = 2;
  } else if (tipo == "NIKON") {
    familia = 3;
  }
  return ImagenFamilia(familia, lado);
}

VentanaTransferencia::VentanaTransferencia(Configuracion& config, const CarpetasPrograma& carpetas,
                                           ServicioDialogos& dialogos, std::unique_ptr<comm::Puerto> puerto,
                                           bool blancoAlAbrir, QWidget* padre)
    : QDialog(padre),
      config_(config),
      carpetas_(carpetas),
      dialogos_(dialogos),
      transferencia_(
          std::make_unique<serie::TransferenciaQt>(static_cast<comm::AvisosTransferencia&>(*this), std::move(puerto))),
      blancoAlAbrir_(blancoAlAbrir) {
  // Settings left empty or zero by a damaged settings file get their defaults.
  ReparaConfiguracion(config_);
  // The settings field must exist before `MuestraAjustes` writes into it two steps down.
  ajustes_ = new QLabel(this);
  ajustes_->setObjectName(QStringLiteral("Ajustes"));
  ajustes_->setTextFormat(Qt::PlainText);
  ajustes_->setFrameShape(QFrame::StyledPanel);
  ajustes_->setMinimumWidth(170);
  configuracion_ = Boton(QStringLiteral("Configuración"), QStringLiteral("Configuracion"), this);
  connect(configuracion_, &QPushButton::clicked, this, &VentanaTransferencia::AbreConfiguracion);
  MuestraAjustes(true);
}

// `reloj_` is true only between an `Inicia` with an hourglass and its `Terminada`, so this pops
// the hourglass if the window dies while that operation runs.
VentanaTransferencia::~VentanaTransferencia() {
  if (reloj_) {
    QApplication::restoreOverrideCursor();
  }
}

QLabel* VentanaTransferencia::CampoEstado(const QString& nombre, QWidget* padre) {
  auto* campo = new QLabel(padre);
  campo->setObjectName(nombre);
  campo->setTextFormat(Qt::PlainText);
  campo->setFrameShape(QFrame::StyledPanel);
  campo->setMinimumWidth(200);
  campo->setMinimumHeight(40);
  campo->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return campo;
}

// A device name, when set, replaces "COM n". With the number 1 and `blancoAlAbrir_` set, the field
// opens as "COM 1,…" and turns to "COM1,…" after `AbreConfiguracion`.
void VentanaTransferencia::MuestraAjustes(bool alAbrir) {
  const QString linea = DesdeUtf8(config_.ConfigCom());
  if (!config_.Dispositivo.empty()) {
    ajustes_->setText(DesdeUtf8(config_.Dispositivo) + QLatin1Char(',') + linea);
    return;
  }
  const QString blanco = alAbrir && blancoAlAbrir_ ? QStringLiteral(" ") : QString();
  ajustes_->setText(QStringLiteral("COM") + blanco + DesdeUtf8(TextoEntero(config_.Puerto)) + QLatin1Char(',') + linea);
}

// Whatever the dialog's result, the field is rewritten without the opening blank.
void VentanaTransferencia::AbreConfiguracion() {
  DialogoConfig dialogo(config_, dialogos_, this);
  dialogos_.Ejecuta(dialogo);
  MuestraAjustes(false);
}

// The line settings are rebuilt from `config_` on each call, so a change made in "Configuración"
// applies to the next operation.
comm::EntornoTransferencia VentanaTransferencia::Entorno() const {
  comm::EntornoTransferencia entorno;
  entorno.linea = comm::AjustesDeConfiguracion(config_);
  entorno.instrumento = config_.TipoInstrumento;
  entorno.carpetaDatos = carpetas_.Datos;
  entorno.inicio = HaciaUtf8(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  return entorno;
}

// A second start while busy is ignored, and the operation passed in is discarded.
void VentanaTransferencia::Inicia(std::unique_ptr<comm::Operacion> operacion, QLabel* estado, bool reloj) {
  if (ocupada_) {
    return;
  }
  const comm::AjustesLinea linea = comm::AjustesDeConfiguracion(config_);
  estado_ = estado;
  ocupada_ = true;
  reloj_ = reloj;
  if (reloj_) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  // The buttons are updated while the window is already marked busy, so nothing can start a second
  // operation while this one is handed over.
  ActualizaBotones();
  // The operation may end at once (a port that does not open): Terminada has
  // then already put everything back.
  transferencia_->Ejecuta(std::move(operacion), linea);
}

void VentanaTransferencia::Cancela() { transferencia_->Cancela(); }

// Text goes to the field given to the last `Inicia`; before any operation, `estado_` is null and
// the text is dropped.
void VentanaTransferencia::Estado(const std::string& texto) {
  if (estado_ != nullptr) {
    estado_->setText(DesdeUtf8(texto));
  }
}

// The base ignores listings and memory lines; `VentanaVolcar` overrides both.
void VentanaTransferencia::Directorio(const std::vector<std::string>&) {}

void VentanaTransferencia::Memoria(const std::string&) {}

// The arrow stands in for the hourglass only while the box is open.
void VentanaTransferencia::Mensaje(const std::string& texto, bool error) {
  const FlechaMientras flecha(reloj_);
  dialogos_.Mensaje(this, error ? IconoMensaje::kError : IconoMensaje::kInformacion, kAtencion, DesdeUtf8(texto));
}

// Cancelling the dialog gives no path; a chosen path also makes its folder the next starting
// folder.
std::optional<std::string> VentanaTransferencia::RutaGuardar(const std::string& propuesto) {
  config_.DirTrabajo = CarpetaInicial(config_.DirTrabajo, carpetas_.Personal);
  const FlechaMientras flecha(reloj_);
  const QString ruta = dialogos_.GuardarFichero(this, QStringLiteral("Guardar"), DesdeUtf8(config_.DirTrabajo),
                                                DesdeUtf8(propuesto), kFiltroObservaciones);
  if (ruta.isEmpty()) {
    return std::nullopt;
  }
  const std::string nativa = HaciaUtf8(QDir::toNativeSeparators(ruta));
  config_.DirTrabajo = DirFichero(nativa);
  return nativa;
}

// The count of files is not used; only "Sí" gives true.
bool VentanaTransferencia::Separar(int) {
  const FlechaMientras flecha(reloj_);
  return dialogos_.Pregunta(this, kAtencion,
                            QStringLiteral("Se ha detectado más de un fichero,\r\n¿Desea separarlos?")) ==
         RespuestaSiNo::kSi;
}

void VentanaTransferencia::Terminada(const comm::ResultadoOperacion& resultado) {
  // The window is marked idle before `AlTerminar` and `ActualizaBotones`, so both see it free.
  ocupada_ = false;
  if (reloj_) {
    QApplication::restoreOverrideCursor();
    reloj_ = false;
  }
  AlTerminar(resultado);
  ActualizaBotones();
  if (cerrarAlTerminar_) {
    cerrarAlTerminar_ = false;
    // Closed from the event loop, once the transfer has left this call.
    QTimer::singleShot(0, this, [this] { done(QDialog::Accepted); });
  }
}

void VentanaTransferencia::AlTerminar(const comm::ResultadoOperacion& resultado) {
  if (resultado.fin == comm::Fin::kRehusado) {
    Estado(std::string(comm::kEstacionNoPreparada));
  }
}

// While busy this always refuses. Only a passive operation that can still be cancelled is
// cancelled, and it leaves a note so that `Terminada` closes the window. Any other close is simply
// refused, and nothing is remembered.
bool VentanaTransferencia::PuedeCerrar() {
  if (!ocupada_) {
    return true;
  }
  if (CierreCancela() && transferencia_->Cancelable()) {
    cerrarAlTerminar_ = true;
    transferencia_->Cancela();
  }
  return false;
}

void VentanaTransferencia::Cierra() {
  if (PuedeCerrar()) {
    done(QDialog::Accepted);
  }
}

// An ignored event keeps the window open.
void VentanaTransferencia::closeEvent(QCloseEvent* evento) {
  if (PuedeCerrar()) {
    QDialog::closeEvent(evento);
  } else {
    evento->ignore();
  }
}

// Escape also ends up here, so it gets the same busy check as the close box.
void VentanaTransferencia::reject() {
  if (PuedeCerrar()) {
    QDialog::reject();
  }
}

// Subclasses call this before building their panels into `paneles_` and before `Coloca`.
void VentanaTransferencia::CreaPiezas(const QStringList& entradas, int altoLista) {
  familias_ = new QListWidget(this);
  familias_->setObjectName(QStringLiteral("Familias"));
  familias_->addItems(entradas);
  familias_->setFixedSize(240, altoLista);
  imagen_ = new QLabel(this);
  imagen_->setObjectName(QStringLiteral("Imagen"));
  imagen_->setAlignment(Qt::AlignCenter);
  imagen_->setMinimumHeight(100);
  paneles_ = new QStackedWidget(this);
  paneles_->setObjectName(QStringLiteral("Paneles"));
}

// Installs the layout on the window, so it runs once, after `CreaPiezas` and the panels exist.
void VentanaTransferencia::Coloca(QWidget* cierre) {
  auto* izquierda = new QVBoxLayout;
  izquierda->addWidget(familias_);
  izquierda->addWidget(imagen_, 1);
  auto* arriba = new QHBoxLayout;
  arriba->addLayout(izquierda);
  arriba->addWidget(paneles_, 1);
  auto* abajo = new QHBoxLayout;
  abajo->addWidget(BotonConfiguracion());
  abajo->addWidget(CampoAjustes());
  abajo->addStretch(1);
  abajo->addWidget(cierre);
  auto* capa = new QVBoxLayout(this);
  capa->addLayout(arriba, 1);
  capa->addLayout(abajo);
}

}  // namespace velorin::gui
