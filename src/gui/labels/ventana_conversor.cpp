/*
 * Builds a converter window from the Conversor entry returned by BuscaConversor: the title, the
 * caption, dialog kind and filter of each file button, an optional record counter and the button
 * captions. Subclass constructors run after the base one and add their widgets to Opciones(),
 * which sits above the file grid. Ejecuta runs a fixed sequence: CompruebaAntes, CompruebaFicheros
 * with the optional message of CompruebaAntesDeIdentidad, Prepara, EjecutaConversor, the finished
 * message and Terminada. A failing step shows an "Atención" box and stops the run. FrmConvNum,
 * FrmCambAng and FrmImpLowrance fill in those hooks.
 */
#include "gui/labels/ventana_conversor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/processing/trabajo.h"
#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {
namespace {

// Title of every error and information box in these windows.
const QString kTituloAtencion = QStringLiteral("Atención");

// Registry texts are UTF-8 and are turned into QString here.
QString Texto(std::string_view utf8) { return DesdeUtf8(utf8); }

// A named line edit, optionally read-only; it is used for the path boxes, the counter and the
// subclasses' input boxes.
QLineEdit* Caja(const QString& nombre, QWidget* padre, bool soloLectura) {
  auto* caja = new QLineEdit(padre);
  caja->setObjectName(nombre);
  caja->setReadOnly(soloLectura);
  return caja;
}

}  // namespace

VentanaConversor::VentanaConversor(IdConversor id, Configuracion& config, const CarpetasPrograma& carpetas,
                                   ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), conversor_(BuscaConversor(id)), config_(config), carpetas_(carpetas), dialogos_(dialogos) {
  auto* capa = new QVBoxLayout(this);
  // Added to the main layout before the file grid, so whatever subclasses put in it appears above
  // the files.
  opciones_ = new QVBoxLayout;
  capa->addLayout(opciones_);
  auto* rejilla = new QGridLayout;
  QPushButton* origen = Boton(Texto(conversor_.origen.boton), QStringLiteral("Origen"), this);
  QPushButton* destino = Boton(Texto(conversor_.destino.boton), QStringLiteral("Destino"), this);
  rutaOrigen_ = Caja(QStringLiteral("RutaOrigen"), this, true);
  rutaDestino_ = Caja(QStringLiteral("RutaDestino"), this, true);
  rutaOrigen_->setMinimumWidth(320);
  rejilla->addWidget(origen, 0, 0);
  rejilla->addWidget(rutaOrigen_, 0, 1);
  rejilla->addWidget(destino, 1, 0);
  rejilla->addWidget(rutaDestino_, 1, 1);
  // The counter row exists only when the registry gives it a caption. Otherwise registros_ stays
  // null and Ejecuta does not show a count.
  if (!conversor_.contador.empty()) {
    registros_ = Caja(QStringLiteral("Registros"), this, true);
    registros_->setMaximumWidth(90);
    rejilla->addWidget(new QLabel(Texto(conversor_.contador), this), 2, 0, Qt::AlignRight);
    rejilla->addWidget(registros_, 2, 1, Qt::AlignLeft);
  }
  capa->addLayout(rejilla);
  QPushButton* ejecutar = Boton(Texto(conversor_.ejecutar), QStringLiteral("Ejecutar"), this, 90);
  QPushButton* cerrar = Boton(Texto(conversor_.cerrar), QStringLiteral("Cerrar"), this, 90);
  capa->addLayout(FilaBotonesDerecha({ejecutar, cerrar}));
  PreparaDialogo(this, Texto(conversor_.titulo), Texto(conversor_.ventana));
  // Both file buttons share EligeFichero; the flag picks which registry entry, member and box it
  // works on.
  connect(origen, &QPushButton::clicked, this, [this] { EligeFichero(true); });
  connect(destino, &QPushButton::clicked, this, [this] { EligeFichero(false); });
  connect(ejecutar, &QPushButton::clicked, this, &VentanaConversor::Ejecuta);
  // Cerrar ends the dialog with accept, so VentanaConEtiquetas::done also runs on this path.
  connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
}

void VentanaConversor::Atencion(const QString& texto) {
  dialogos_.Mensaje(this, IconoMensaje::kError, kTituloAtencion, texto);
}

void VentanaConversor::EligeFichero(bool origen) {
  // The caption, filter and kind of dialog all come from this file's registry entry.
  const FicheroConversor& f = origen ? conversor_.origen : conversor_.destino;
  config_.DirTrabajo = CarpetaInicial(config_.DirTrabajo, carpetas_.Personal);
  const QString carpeta = DesdeUtf8(config_.DirTrabajo);
  const QString titulo = Texto(f.boton);
  const QString filtro = Texto(f.filtro);
  QString elegido;
  // The registry decides which of the three dialogs the service shows; a save dialog starts with
  // an empty file name.
  switch (f.dialogo) {
    case DialogoFichero::kAbrir:
      elegido = dialogos_.AbrirFichero(this, titulo, carpeta, filtro);
      break;
    case DialogoFichero::kGuardar:
      elegido = dialogos_.GuardarFichero(this, titulo, carpeta, QString(), filtro);
      break;
    case DialogoFichero::kGuardarSinAviso:
      elegido = dialogos_.EligeFicheroDestino(this, titulo, carpeta, filtro);
      break;
  }
  // Cancelling keeps the previous path and folder.
  if (elegido.isEmpty()) {
    return;
  }
  const std::string ruta = HaciaUtf8(QDir::toNativeSeparators(elegido));
  // The folder of the chosen file becomes the working folder for the next dialog. The path is then
  // stored in the member and the box of the side being chosen.
  config_.DirTrabajo = DirFichero(ruta);
  (origen ? origen_ : destino_) = ruta;
  (origen ? rutaOrigen_ : rutaDestino_)->setText(DesdeUtf8(ruta));
}

void VentanaConversor::Ejecuta() {
  // This runs before any file check, so an empty value box in FrmCambAng is reported ahead of a
  // missing file.
  if (const std::optional<QString> antes = CompruebaAntes()) {
    Atencion(*antes);
    return;
  }
  // The range check only counts once both files are chosen.
  std::optional<std::string> rango;
  // With a path missing, the hook is not called and CompruebaFicheros receives no range message.
  if (!origen_.empty() && !destino_.empty()) {
    rango = CompruebaAntesDeIdentidad();
  }
  // CompruebaFicheros gets the converter, both paths and the optional range message, and returns
  // the first rejection text, if any.
  if (const std::optional<std::string> rechazo = CompruebaFicheros(conversor_, origen_, destino_, rango)) {
    Atencion(DesdeUtf8(*rechazo));
    return;
  }
  OpcionesConversion opciones;
  // Prepara has already shown any message it needed, so the run simply stops here.
  if (!Prepara(opciones)) {
    return;
  }
  try {
    // n is the record count EjecutaConversor returns. An Error leaves the counter unchanged and
    // skips both the finished message and Terminada.
    const int n = EjecutaConversor(conversor_, origen_, destino_, opciones);
    if (registros_ != nullptr) {
      registros_->setText(QString::number(n));
    }
  } catch (const Error& e) {
    Atencion(DesdeUtf8(e.what()));
    return;
  }
  dialogos_.Mensaje(this, IconoMensaje::kInformacion, kTituloAtencion, Texto(kConversionFinalizada));
  // Called only after a successful run and its message; FrmCambAng uses it to close the window.
  Terminada();
}

// ---------------------------------------------------------------- FrmConvNum

FrmConvNum::FrmConvNum(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                       QWidget* padre)
    : VentanaConversor(IdConversor::kRenumerarGdm, config, carpetas, dialogos, padre) {
  // The start number is editable and defaults to 1.
  inicio_ = Caja(QStringLiteral("PuntoInicio"), this, false);
  inicio_->setText(QStringLiteral("1"));
  auto* fila = new QHBoxLayout;
  fila->addWidget(new QLabel(QStringLiteral("Nº Punto Inicio:"), this));
  fila->addWidget(inicio_);
  fila->addStretch(1);
  Opciones()->addLayout(fila);
}

bool FrmConvNum::Prepara(OpcionesConversion& o) {
  // The bounds test is written as a negated conjunction, so a NaN result is rejected as well as
  // anything outside ±1e15. That keeps the cast to long long in range; for example, 12.7 becomes
  // 12 and -3.5 becomes -3.
  const double inicio = LeeNumeroTecleado(HaciaUtf8(inicio_->text()));
  if (!(inicio > -1e15 && inicio < 1e15)) {
    Atencion(QStringLiteral("Datos Incorrectos"));
    return false;
  }
  o.primerPunto = static_cast<long long>(inicio);
  return true;
}

// ---------------------------------------------------------------- FrmCambAng

FrmCambAng::FrmCambAng(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                       QWidget* padre)
    : VentanaConversor(IdConversor::kModificarGdm, config, carpetas, dialogos, padre) {
  modificar_ = new QComboBox(this);
  modificar_->setObjectName(QStringLiteral("Modificar"));
  // The items follow the order of ModificacionesGdm, so the combo index is also the table index
  // used by EligeModificacion, CompruebaAntes and Prepara.
  for (const TextosModificacion& t : ModificacionesGdm()) {
    modificar_->addItem(DesdeUtf8(t.eleccion));
  }
  rotulo_ = new QLabel(this);
  rotulo_->setObjectName(QStringLiteral("RotuloValor"));
  valor_ = Caja(QStringLiteral("Valor"), this, false);
  auto* fila = new QGridLayout;
  fila->addWidget(new QLabel(QStringLiteral("Modificar :"), this), 0, 0);
  fila->addWidget(modificar_, 0, 1);
  fila->addWidget(rotulo_, 1, 0);
  fila->addWidget(valor_, 1, 1);
  Opciones()->addLayout(fila);

  auto* marco = new QGroupBox(QStringLiteral("Opciones :"), this);
  todos_ = BotonOpcion(QStringLiteral("Todos los puntos"), QStringLiteral("Todos"), marco);
  porPunto_ = BotonOpcion(QStringLiteral("Por Nº de Punto"), QStringLiteral("PorPunto"), marco);
  desde_ = Caja(QStringLiteral("DePunto"), marco, false);
  hasta_ = Caja(QStringLiteral("APunto"), marco, false);
  auto* rejilla = new QGridLayout(marco);
  rejilla->addWidget(todos_, 0, 0, 1, 2);
  rejilla->addWidget(porPunto_, 1, 0, 1, 2);
  rejilla->addWidget(new QLabel(QStringLiteral("De Punto :"), marco), 2, 0);
  rejilla->addWidget(desde_, 2, 1);
  rejilla->addWidget(new QLabel(QStringLiteral("A Punto :"), marco), 3, 0);
  rejilla->addWidget(hasta_, 3, 1);
  Opciones()->addWidget(marco);
  // The default is all points. The check is set before the connect at 673, so the explicit
  // EligeOpcion call below is what disables the range boxes.
  todos_->setChecked(true);

  connect(modificar_, &QComboBox::currentIndexChanged, this, &FrmCambAng::EligeModificacion);
  connect(todos_, &QRadioButton::toggled, this, &FrmCambAng::EligeOpcion);
  // These calls set the starting caption and enabled state, since no signal has fired yet.
  EligeModificacion(0);
  EligeOpcion();
}

void FrmCambAng::EligeModificacion(int indice) {
  // currentIndexChanged can report -1 when the combo has no current item; it is clamped to the
  // first table entry.
  rotulo_->setText(DesdeUtf8(ModificacionesGdm()[indice < 0 ? 0 : indice].caja));
}

void FrmCambAng::EligeOpcion() {
  const bool rango = porPunto_->isChecked();
  desde_->setEnabled(rango);
  hasta_->setEnabled(rango);
}

std::optional<QString> FrmCambAng::CompruebaAntes() {
  // A value made only of spaces counts as empty; the message is the current modification's "falta"
  // text from the table.
  if (valor_->text().trimmed().isEmpty()) {
    return DesdeUtf8(ModificacionesGdm()[modificar_->currentIndex()].falta);
  }
  return std::nullopt;
}

std::optional<std::string> FrmCambAng::CompruebaAntesDeIdentidad() {
  // This applies only in range mode: both the first and last point number must be filled in.
  if (porPunto_->isChecked() && (desde_->text().trimmed().isEmpty() || hasta_->text().trimmed().isEmpty())) {
    return std::string("Falta Nº de Punto");
  }
  return std::nullopt;
}

bool FrmCambAng::Prepara(OpcionesConversion& o) {
  // The value is read on every run. desde and hasta are set only in range mode; otherwise they
  // keep OpcionesConversion's own values.
  o.modificacion.que = ModificacionesGdm()[modificar_->currentIndex()].que;
  o.modificacion.valor = LeeNumeroTecleado(HaciaUtf8(valor_->text()));
  if (porPunto_->isChecked()) {
    o.modificacion.desde = LeeNumeroTecleado(HaciaUtf8(desde_->text()));
    o.modificacion.hasta = LeeNumeroTecleado(HaciaUtf8(hasta_->text()));
  }
  return true;
}

// ---------------------------------------------------------------- FrmImpLowrance

FrmImpLowrance::FrmImpLowrance(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                               QWidget* padre)
    : VentanaConversor(IdConversor::kLowrance, config, carpetas, dialogos, padre) {
  interpolar_ = new QCheckBox(QStringLiteral("Interpolar Datos"), this);
  interpolar_->setObjectName(QStringLiteral("Interpolar"));
  cotaNegativa_ = new QCheckBox(QStringLiteral("Cota Negativa"), this);
  cotaNegativa_->setObjectName(QStringLiteral("CotaNegativa"));
  // Both options start ticked.
  interpolar_->setChecked(true);
  cotaNegativa_->setChecked(true);
  Opciones()->addWidget(interpolar_);
  Opciones()->addWidget(cotaNegativa_);
}

bool FrmImpLowrance::Prepara(OpcionesConversion& o) {
  // The run only copies the two check boxes; nothing here can stop it.
  o.lowrance.interpolar = interpolar_->isChecked();
  o.lowrance.cotaNegativa = cotaNegativa_->isChecked();
  return true;
}

}  // namespace velorin::gui
