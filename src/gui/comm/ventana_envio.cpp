/*
 * Builds the upload window and its file-name dialog. The list shows only the transfer families
 * that have a send mode, and `lista_` keeps them in the list's order. Choosing a family shows the
 * label-file panel (page 0) or the plain panel (page 1) and writes the family's type into
 * `config_`. "Abrir" stores a readable file's path in `elegido_`, which turns the send buttons on.
 * A label send first asks for a name through `DialogoEnvioNmb`; a plain send does not. Both read
 * the whole file and hand an upload operation to the base class's `Inicia`, which calls
 * `ActualizaBotones` when the operation begins and ends.
 */
#include "gui/comm/ventana_envio.h"

#include <QButtonGroup>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <exception>
#include <initializer_list>

#include "core/comm/familias_transferencia.h"
#include "core/comm/ficheros_volcado.h"
#include "core/processing/trabajo.h"
#include "core/shell/ficheros.h"
#include "core/shell/rutas.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {

namespace {

const QString kAtencion = QStringLiteral("Atención");

// Plain text keeps a caption containing markup characters from being shown as rich text.
QLabel* Rotulo(const QString& texto, QWidget* padre) {
  auto* r = new QLabel(texto, padre);
  r->setTextFormat(Qt::PlainText);
  return r;
}

// A caption and its field, side by side.
QHBoxLayout* Fila(const QString& rotulo, QLabel* campo, QWidget* padre) {
  // The field gets stretch 1, so the field, not the caption, takes the extra width.
  auto* fila = new QHBoxLayout;
  fila->addWidget(Rotulo(rotulo, padre));
  fila->addWidget(campo, 1);
  return fila;
}

}  // namespace

// ---------------------------------------------------------------- EnvioNmb

DialogoEnvioNmb::DialogoEnvioNmb(const QString& propuesto, ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), dialogos_(dialogos) {
  setObjectName(QStringLiteral("EnvioNmb"));
  setWindowTitle(kAtencion);
  // No close box: the dialog ends by one of its buttons.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  nombre_ = new QLineEdit(propuesto, this);
  nombre_->setObjectName(QStringLiteral("Nombre"));
  QPushButton* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this, 90);
  // As the default button, Aceptar is pressed by Enter in the name field, so Enter also goes
  // through Acepta's empty-name check.
  aceptar->setDefault(true);
  QPushButton* cancelar = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), this, 90);
  auto* filaNombre = new QHBoxLayout;
  filaNombre->addWidget(Rotulo(QStringLiteral("Nombre Fichero :"), this));
  filaNombre->addWidget(nombre_, 1);
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  botones->addWidget(aceptar);
  botones->addWidget(cancelar);
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(TextoNegrita(QStringLiteral("¿Con que nombre desea guardar el fichero?"), this));
  capa->addLayout(filaNombre);
  capa->addLayout(botones);
  // The dialog keeps its layout's size hint and cannot be resized.
  capa->setSizeConstraint(QLayout::SetFixedSize);
  // Aceptar goes through Acepta rather than straight to accept, so an empty name never closes the
  // dialog; Cancelar rejects at once.
  connect(aceptar, &QPushButton::clicked, this, &DialogoEnvioNmb::Acepta);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Returns the text untrimmed: " A1 " passes Acepta's check and comes back with its blanks.
QString DialogoEnvioNmb::Nombre() const { return nombre_->text(); }

void DialogoEnvioNmb::Acepta() {
  // A name of blanks counts as empty: "   " trims to "", so the box shows and the dialog stays
  // open.
  if (nombre_->text().trimmed().isEmpty()) {
    dialogos_.Mensaje(this, IconoMensaje::kInformacion, kAtencion,
                      QStringLiteral("Se debe especificar un nombre de archivo"));
    return;
  }
  accept();
}

// ---------------------------------------------------------------- Envio

VentanaEnvio::VentanaEnvio(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                           std::unique_ptr<comm::Puerto> puerto, QWidget* padre)
    : VentanaTransferencia(config, carpetas, dialogos, std::move(puerto), false, padre) {
  setObjectName(QStringLiteral("Envio"));
  setWindowTitle(QStringLiteral("Envío ficheros a Estación"));

  // Only families with a send mode are listed, and `lista_` gets them in the same order as
  // `entradas`, so a row of the list is an index into `lista_`.
  QStringList entradas;
  for (const comm::FamiliaTransferencia& f : comm::FamiliasTransferencia()) {
    if (f.envio != comm::ModoEnvio::kNinguno) {
      lista_.push_back(&f);
      entradas << DesdeUtf8(f.entradaVolcado);
    }
  }
  // `CreaPiezas` creates `paneles_`, `familias_` and `imagen_`, so it must come before the panels
  // are built below.
  CreaPiezas(entradas, 160);

  // Label-file panel.
  auto* etiquetas = new QWidget(paneles_);
  etiquetas->setObjectName(QStringLiteral("PanelEtiquetas"));
  auto* tipos = new QGroupBox(QStringLiteral("Tipo fichero"), etiquetas);
  area_ = new QRadioButton(QStringLiteral("Area"), tipos);
  area_->setObjectName(QStringLiteral("Area"));
  job_ = new QRadioButton(QStringLiteral("Job"), tipos);
  job_->setObjectName(QStringLiteral("Job"));
  uds_ = new QRadioButton(QStringLiteral("Uds"), tipos);
  uds_->setObjectName(QStringLiteral("Uds"));
  // With Area checked at the start, a label send goes as an area file unless Job or Uds is picked.
  area_->setChecked(true);
  auto* grupoTipos = new QButtonGroup(this);
  auto* capaTipos = new QHBoxLayout(tipos);
  for (QRadioButton* o : {area_, job_, uds_}) {
    grupoTipos->addButton(o);
    capaTipos->addWidget(o);
  }
  abrirEtiquetas_ = Boton(QStringLiteral("Abrir"), QStringLiteral("AbrirEtiquetas"), etiquetas);
  enviarEtiquetas_ = Boton(QStringLiteral("PC--->Estación"), QStringLiteral("EnviarEtiquetas"), etiquetas);
  ficheroEtiquetas_ = CampoEstado(QStringLiteral("FicheroEtiquetas"), etiquetas);
  sucesoEtiquetas_ = CampoEstado(QStringLiteral("SucesoEtiquetas"), etiquetas);
  auto* botonesEtiquetas = new QHBoxLayout;
  botonesEtiquetas->addWidget(abrirEtiquetas_);
  botonesEtiquetas->addWidget(enviarEtiquetas_);
  botonesEtiquetas->addStretch(1);
  auto* capaEtiquetas = new QVBoxLayout(etiquetas);
  capaEtiquetas->addWidget(tipos);
  capaEtiquetas->addLayout(botonesEtiquetas);
  capaEtiquetas->addLayout(Fila(QStringLiteral("Fichero : "), ficheroEtiquetas_, etiquetas));
  capaEtiquetas->addLayout(Fila(QStringLiteral("Suceso : "), sucesoEtiquetas_, etiquetas));
  capaEtiquetas->addStretch(1);
  paneles_->addWidget(etiquetas);

  // Plain panel.
  auto* plano = new QWidget(paneles_);
  plano->setObjectName(QStringLiteral("PanelPlano"));
  abrirPlano_ = Boton(QStringLiteral("Abrir"), QStringLiteral("AbrirPlano"), plano);
  enviarPlano_ = Boton(QStringLiteral("PC--->Estación"), QStringLiteral("EnviarPlano"), plano);
  cancelarEnvio_ = Boton(QStringLiteral("Cancelar Envío"), QStringLiteral("CancelarEnvio"), plano);
  ficheroPlano_ = CampoEstado(QStringLiteral("FicheroPlano"), plano);
  sucesoPlano_ = CampoEstado(QStringLiteral("SucesoPlano"), plano);
  auto* botonesPlano = new QHBoxLayout;
  botonesPlano->addWidget(abrirPlano_);
  botonesPlano->addWidget(enviarPlano_);
  botonesPlano->addWidget(cancelarEnvio_);
  botonesPlano->addStretch(1);
  auto* capaPlano = new QVBoxLayout(plano);
  capaPlano->addStretch(1);
  capaPlano->addLayout(botonesPlano);
  capaPlano->addLayout(Fila(QStringLiteral("Fichero :"), ficheroPlano_, plano));
  capaPlano->addLayout(Fila(QStringLiteral("Suceso :"), sucesoPlano_, plano));
  capaPlano->addStretch(1);
  paneles_->addWidget(plano);

  QPushButton* salir = Boton(QStringLiteral("Salir"), QStringLiteral("Salir"), this, 100);

  // `Coloca` lays out the pieces built above, so it runs only after the panels and the Salir
  // button exist.
  Coloca(salir);
  resize(720, 360);

  // The signals are connected before `setCurrentRow` below, so setting the first row already runs
  // `EligeFamilia` and fills `familia_`, the panel and the picture.
  connect(familias_, &QListWidget::currentRowChanged, this, &VentanaEnvio::EligeFamilia);
  connect(abrirEtiquetas_, &QPushButton::clicked, this, &VentanaEnvio::Abrir);
  connect(abrirPlano_, &QPushButton::clicked, this, &VentanaEnvio::Abrir);
  connect(enviarEtiquetas_, &QPushButton::clicked, this, &VentanaEnvio::EnviarEtiquetas);
  connect(enviarPlano_, &QPushButton::clicked, this, &VentanaEnvio::EnviarPlano);
  connect(cancelarEnvio_, &QPushButton::clicked, this, &VentanaEnvio::Cancela);
  connect(salir, &QPushButton::clicked, this, &VentanaEnvio::Cierra);

  // The download-only families are sent to as a Trimble 5600; a type the
  // list does not know is GDM.
  const comm::FamiliaTransferencia* actual = &comm::FamiliaDeEnvio(config_.TipoInstrumento);
  // The row is the position of `actual` in `lista_`: the third family listed gives row 2.
  familias_->setCurrentRow(static_cast<int>(std::find(lista_.begin(), lista_.end(), actual) - lista_.begin()));
  // `elegido_` is still empty here, so both send buttons start disabled.
  ActualizaBotones();
}

// Rows outside `lista_` are ignored, including -1, which the list reports when it has no current
// row.
void VentanaEnvio::EligeFamilia(int fila) {
  if (fila < 0 || fila >= static_cast<int>(lista_.size())) {
    return;
  }
  const comm::FamiliaTransferencia& f = *lista_[static_cast<std::size_t>(fila)];
  familia_ = &f;
  // The chosen type goes into the shared settings, where `Entorno` and the picture read it.
  config_.TipoInstrumento = f.tipo;
  // `kEtiquetas` shows page 0; every other send mode shows the plain panel.
  paneles_->setCurrentIndex(f.envio == comm::ModoEnvio::kEtiquetas ? 0 : 1);
  // The plain send button takes the family's own caption in place of "PC--->Estación".
  enviarPlano_->setText(DesdeUtf8(f.botonEnvio));
  imagen_->setPixmap(ImagenInstrumento(config_.TipoInstrumento, 96));
}

// Reads the page on show rather than the family, so it follows whatever `EligeFamilia` last chose.
bool VentanaEnvio::Etiquetas() const { return paneles_->currentIndex() == 0; }

// Idle with no file: the open buttons and the type choices are on, both send buttons are off and
// Cancelar Envío is off. While an operation runs, everything is off except Cancelar Envío, and
// that only on the plain panel.
void VentanaEnvio::ActualizaBotones() {
  const bool libre = !Ocupada();
  const bool hayFichero = !elegido_.empty();
  familias_->setEnabled(libre);
  BotonConfiguracion()->setEnabled(libre);
  for (QWidget* w : std::initializer_list<QWidget*>{area_, job_, uds_, abrirEtiquetas_, abrirPlano_}) {
    w->setEnabled(libre);
  }
  enviarEtiquetas_->setEnabled(libre && hayFichero);
  enviarPlano_->setEnabled(libre && hayFichero);
  // Only a plain send can be cancelled from here; while a label send runs, no cancel button is
  // enabled.
  cancelarEnvio_->setEnabled(!libre && !Etiquetas());
}

// The previous choice is cleared first, so a cancelled or failed pick leaves no file and the send
// buttons off.
void VentanaEnvio::Abrir() {
  elegido_.clear();
  ficheroEtiquetas_->clear();
  ficheroPlano_->clear();
  ActualizaBotones();
  config_.DirTrabajo = CarpetaInicial(config_.DirTrabajo, carpetas_.Personal);
  const QString ruta = dialogos_.AbrirFichero(this, QStringLiteral("Abrir Archivo"), DesdeUtf8(config_.DirTrabajo),
                                              QStringLiteral("Todos los archivos (*.*)|*.*"));
  if (ruta.isEmpty()) {
    return;
  }
  // Native separators keep the stored path and the shown text in the platform's form.
  const QString nativa = QDir::toNativeSeparators(ruta);
  // The folder is remembered even when the file then proves unusable, so the next dialog opens
  // there.
  config_.DirTrabajo = DirFichero(HaciaUtf8(nativa));
  const QFileInfo info(ruta);
  if (!info.isFile() || !info.isReadable()) {
    return;  // the send buttons stay off
  }
  // The path is kept in UTF-8, the form `LeeFicheroEntero` and `DesdeUtf8` work with.
  elegido_ = HaciaUtf8(nativa);
  ficheroEtiquetas_->setText(nativa);
  ficheroPlano_->setText(nativa);
  ActualizaBotones();
}

// Any `std::exception` from the read becomes an error box through `Mensaje` and an empty result,
// so callers only have to return.
std::optional<std::string> VentanaEnvio::LeeElegido() {
  try {
    return LeeFicheroEntero(elegido_);
  } catch (const std::exception& e) {
    Mensaje(e.what(), true);
    return std::nullopt;
  }
}

void VentanaEnvio::EnviarEtiquetas() {
  // Only the file's name, without its folder, seeds the proposed instrument name.
  const QString titulo = QFileInfo(DesdeUtf8(elegido_)).fileName();
  // The proposal is the file name passed through `comm::TreureExtensio` as Cp1252 bytes and then
  // put in upper case.
  DialogoEnvioNmb nombre(DesdeCp1252(comm::TreureExtensio(HaciaCp1252(titulo))).toUpper(), dialogos_, this);
  // Any result other than Accepted ends the send before the file is read.
  if (dialogos_.Ejecuta(nombre) != QDialog::Accepted) {
    return;
  }
  std::optional<std::string> fichero = LeeElegido();
  if (!fichero) {
    return;
  }
  // Job is tested before Uds, and Area is the case where neither is checked; the button group lets
  // only one be checked at a time.
  const comm::TipoFicheroEtiquetas tipo = job_->isChecked()   ? comm::kTipoJob
                                          : uds_->isChecked() ? comm::kTipoUds
                                                              : comm::kTipoArea;
  // The typed name goes to the instrument in Cp1252. The hourglass shows while the send runs, and
  // its status goes to the label panel's field.
  Inicia(comm::OperacionEnvioEtiquetas(Entorno(), tipo, HaciaCp1252(nombre.Nombre()), std::move(*fichero)),
         sucesoEtiquetas_, true);
}

void VentanaEnvio::EnviarPlano() {
  std::optional<std::string> fichero = LeeElegido();
  if (!fichero) {
    return;
  }
  // `familia_` was set by `EligeFamilia` when the row was chosen; its `nikon` flag is handed to
  // the operation, and the status goes to the plain panel's field.
  Inicia(comm::OperacionEnvioPlano(Entorno(), std::move(*fichero), familia_->nikon), sucesoPlano_, true);
}

}  // namespace velorin::gui
