/*
 * Builds the download window. It lists every transfer family and shows one of three pages
 * according to the family's `ModoVolcado`. Page 0 is the directory page, where the instrument's
 * files are listed, saved, dumped raw on a double click or deleted. Page 1 serves both passive
 * modes, where the instrument sends by itself and the transfer can be cancelled. Page 2 is the
 * Geodat page, which takes a typed file name. Each button builds an operation from `Entorno()` and
 * `Tipo()` and passes it to `Inicia`; listings return through `Directorio`, which keeps each
 * name's raw bytes for the commands that name files. `modo_` chooses both the page and whether
 * closing cancels.
 */
#include "gui/comm/ventana_volcar.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <initializer_list>

#include "core/comm/familias_transferencia.h"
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

// A caption and its status field, side by side.
QHBoxLayout* FilaSuceso(QLabel* campo, QWidget* padre) {
  // The field gets stretch 1, so it takes the width the caption leaves.
  auto* fila = new QHBoxLayout;
  fila->addWidget(Rotulo(QStringLiteral("Suceso :"), padre));
  fila->addWidget(campo, 1);
  return fila;
}

}  // namespace

VentanaVolcar::VentanaVolcar(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                             std::unique_ptr<comm::Puerto> puerto, QWidget* padre)
    : VentanaTransferencia(config, carpetas, dialogos, std::move(puerto), true, padre) {
  setObjectName(QStringLiteral("Volcar"));
  setWindowTitle(QStringLiteral("Volcado Estaciones Trimble/Geodimeter/Elta"));

  // Every family is listed, so a row is also an index into `FamiliasTransferencia()`, which the
  // constructor and `EligeFamilia` rely on.
  QStringList entradas;
  for (const comm::FamiliaTransferencia& f : comm::FamiliasTransferencia()) {
    entradas << DesdeUtf8(f.entradaVolcado);
  }
  CreaPiezas(entradas, 190);

  // Directory panel.
  auto* directorio = new QWidget(paneles_);
  directorio->setObjectName(QStringLiteral("PanelDirectorio"));
  auto* tipos = new QGroupBox(directorio);
  job_ = new QRadioButton(QStringLiteral("Job"), tipos);
  job_->setObjectName(QStringLiteral("Job"));
  area_ = new QRadioButton(QStringLiteral("Area"), tipos);
  area_->setObjectName(QStringLiteral("Area"));
  uds_ = new QRadioButton(QStringLiteral("Uds"), tipos);
  uds_->setObjectName(QStringLiteral("Uds"));
  // Job checked at the start makes `Tipo()` give 'M' until another type is picked.
  job_->setChecked(true);
  auto* grupoTipos = new QButtonGroup(this);
  auto* capaTipos = new QHBoxLayout(tipos);
  for (QRadioButton* o : {job_, area_, uds_}) {
    grupoTipos->addButton(o);
    capaTipos->addWidget(o);
  }
  ficheros_ = new QListWidget(directorio);
  ficheros_->setObjectName(QStringLiteral("Ficheros"));
  // Extended selection allows several files through Shift and Ctrl, and Guardar and Borrar act on
  // all of them.
  ficheros_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  listar_ = Boton(QStringLiteral("Listar Directorios"), QStringLiteral("Listar"), directorio, 130);
  guardar_ = Boton(QStringLiteral("Guardar Fichero"), QStringLiteral("Guardar"), directorio, 130);
  borrar_ = Boton(QStringLiteral("Borrar Fichero"), QStringLiteral("Borrar"), directorio, 130);
  suceso_ = CampoEstado(QStringLiteral("Suceso"), directorio);
  // The caption stays until the instrument reports its memory through `Memoria`.
  memoria_ = new QLabel(QStringLiteral("Memoria: "), directorio);
  memoria_->setObjectName(QStringLiteral("Memoria"));
  memoria_->setTextFormat(Qt::PlainText);
  auto* botonesDirectorio = new QVBoxLayout;
  botonesDirectorio->addWidget(listar_);
  botonesDirectorio->addWidget(guardar_);
  botonesDirectorio->addWidget(borrar_);
  botonesDirectorio->addStretch(1);
  auto* centroDirectorio = new QHBoxLayout;
  centroDirectorio->addWidget(ficheros_, 1);
  centroDirectorio->addLayout(botonesDirectorio);
  auto* capaDirectorio = new QVBoxLayout(directorio);
  capaDirectorio->addWidget(tipos);
  capaDirectorio->addLayout(centroDirectorio, 1);
  capaDirectorio->addLayout(FilaSuceso(suceso_, directorio));
  capaDirectorio->addWidget(memoria_);
  paneles_->addWidget(directorio);

  // The passive panel serves both the "END" and the ">" transfers: the
  // instrument type decides which.
  auto* pasivo = new QWidget(paneles_);
  pasivo->setObjectName(QStringLiteral("PanelPasivo"));
  volcarPasivo_ = Boton(QStringLiteral("Volcar Estación"), QStringLiteral("VolcarEstacion"), pasivo, 130);
  cancelar_ = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), pasivo, 130);
  sucesoPasivo_ = CampoEstado(QStringLiteral("SucesoPasivo"), pasivo);
  sucesoPasivo_->setMinimumHeight(60);
  auto* botonesPasivo = new QHBoxLayout;
  botonesPasivo->addWidget(volcarPasivo_);
  botonesPasivo->addWidget(cancelar_);
  botonesPasivo->addStretch(1);
  auto* capaPasivo = new QVBoxLayout(pasivo);
  capaPasivo->addStretch(1);
  capaPasivo->addLayout(botonesPasivo);
  capaPasivo->addLayout(FilaSuceso(sucesoPasivo_, pasivo));
  capaPasivo->addStretch(2);
  paneles_->addWidget(pasivo);

  // Geodat panel.
  auto* geodat = new QWidget(paneles_);
  geodat->setObjectName(QStringLiteral("PanelGeodat"));
  ficheroGeodat_ = new QLineEdit(geodat);
  ficheroGeodat_->setObjectName(QStringLiteral("FicheroGeodat"));
  volcarGeodat_ = Boton(QStringLiteral("Volcar Geodat"), QStringLiteral("VolcarGeodat"), geodat, 130);
  sucesoGeodat_ = CampoEstado(QStringLiteral("SucesoGeodat"), geodat);
  auto* filaFichero = new QHBoxLayout;
  filaFichero->addWidget(Rotulo(QStringLiteral("Fichero :"), geodat));
  filaFichero->addWidget(ficheroGeodat_, 1);
  filaFichero->addWidget(volcarGeodat_);
  auto* capaGeodat = new QVBoxLayout(geodat);
  capaGeodat->addStretch(1);
  capaGeodat->addLayout(filaFichero);
  capaGeodat->addLayout(FilaSuceso(sucesoGeodat_, geodat));
  capaGeodat->addStretch(2);
  paneles_->addWidget(geodat);

  aceptar_ = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this, 100);

  Coloca(aceptar_);
  resize(720, 400);

  // The signals are connected before `setCurrentRow` below, so setting the row already chooses the
  // page, the picture and `modo_`.
  connect(familias_, &QListWidget::currentRowChanged, this, &VentanaVolcar::EligeFamilia);
  // Changing the file type empties the listing, whose names belonged to the previous type.
  connect(grupoTipos, &QButtonGroup::buttonClicked, this, &VentanaVolcar::CambiaTipo);
  // Each selection change re-evaluates Guardar and Borrar, which need at least one selected file.
  connect(ficheros_, &QListWidget::itemSelectionChanged, this, &VentanaVolcar::ActualizaBotones);
  connect(ficheros_, &QListWidget::itemDoubleClicked, this, &VentanaVolcar::VolcarCrudo);
  connect(listar_, &QPushButton::clicked, this, &VentanaVolcar::Listar);
  connect(guardar_, &QPushButton::clicked, this, &VentanaVolcar::Guardar);
  connect(borrar_, &QPushButton::clicked, this, &VentanaVolcar::Borrar);
  connect(volcarPasivo_, &QPushButton::clicked, this, &VentanaVolcar::VolcarPasivo);
  connect(cancelar_, &QPushButton::clicked, this, &VentanaVolcar::Cancela);
  connect(volcarGeodat_, &QPushButton::clicked, this, &VentanaVolcar::VolcarGeodat);
  connect(aceptar_, &QPushButton::clicked, this, &VentanaVolcar::Cierra);

  // The panel of the current type; a type the list does not know is GDM.
  const auto familias = comm::FamiliasTransferencia();
  // An unknown type, an empty one included, falls back to the "GDM" family.
  const comm::FamiliaTransferencia* actual = comm::FamiliaDeTipo(config_.TipoInstrumento);
  if (actual == nullptr) {
    actual = comm::FamiliaDeTipo("GDM");
  }
  // The row is the offset of `actual` from the first family: the fourth family gives row 3.
  familias_->setCurrentRow(static_cast<int>(actual - familias.data()));
  ActualizaBotones();
}

// Rows outside the family list, including -1, are ignored.
void VentanaVolcar::EligeFamilia(int fila) {
  const auto familias = comm::FamiliasTransferencia();
  if (fila < 0 || fila >= static_cast<int>(familias.size())) {
    return;
  }
  const comm::FamiliaTransferencia& f = familias[static_cast<std::size_t>(fila)];
  config_.TipoInstrumento = f.tipo;
  // `modo_` is kept for `VolcarPasivo` and `CierreCancela`.
  modo_ = f.volcado;
  // One page serves both passive modes.
  paneles_->setCurrentIndex(modo_ == comm::ModoVolcado::kDirectorio ? 0 : modo_ == comm::ModoVolcado::kGeodat ? 2 : 1);
  volcarPasivo_->setText(config_.TipoInstrumento == "Dini" ? QStringLiteral("Volcar Nivel")
                                                           : QStringLiteral("Volcar Estación"));
  imagen_->setPixmap(ImagenInstrumento(config_.TipoInstrumento, 96));
  ActualizaBotones();
}

// Area gives 'I', Uds gives 'U', and Job (the only other choice) gives 'M'; the letter goes into
// every operation that names a file type.
char VentanaVolcar::Tipo() const {
  if (area_->isChecked()) {
    return 'I';
  }
  return uds_->isChecked() ? 'U' : 'M';
}

void VentanaVolcar::CambiaTipo() {
  ficheros_->clear();
  ActualizaBotones();
}

// Idle with nothing selected: everything is on except Guardar, Borrar and Cancelar. While a
// passive transfer runs, only Cancelar is on; while any other operation runs, none of these is.
void VentanaVolcar::ActualizaBotones() {
  const bool libre = !Ocupada();
  const bool seleccion = !ficheros_->selectedItems().isEmpty();
  familias_->setEnabled(libre);
  for (QWidget* w : std::initializer_list<QWidget*>{job_, area_, uds_, listar_, volcarPasivo_, volcarGeodat_,
                                                    BotonConfiguracion()}) {
    w->setEnabled(libre);
  }
  guardar_->setEnabled(libre && seleccion);
  borrar_->setEnabled(libre && seleccion);
  // Cancelar follows the same rule as closing: only a passive operation can be cancelled.
  cancelar_->setEnabled(!libre && CierreCancela());
}

bool VentanaVolcar::CierreCancela() const {
  return modo_ == comm::ModoVolcado::kPasivoFin || modo_ == comm::ModoVolcado::kPasivoPrompt;
}

void VentanaVolcar::Listar() { Inicia(comm::OperacionListar(Entorno(), Tipo()), suceso_, true); }

// Names come in list order and as the raw bytes kept under `Qt::UserRole`, not as the displayed
// text.
std::vector<std::string> VentanaVolcar::Seleccionados() const {
  std::vector<std::string> nombres;
  for (int i = 0; i < ficheros_->count(); ++i) {
    if (ficheros_->item(i)->isSelected()) {
      nombres.push_back(ficheros_->item(i)->data(Qt::UserRole).toByteArray().toStdString());
    }
  }
  return nombres;
}

void VentanaVolcar::Guardar() {
  std::vector<std::string> nombres = Seleccionados();
  if (nombres.empty()) {
    return;
  }
  Inicia(comm::OperacionVolcar(Entorno(), Tipo(), std::move(nombres)), suceso_, true);
}

// The file list is never disabled, so a double click can arrive while busy; it is dropped here.
void VentanaVolcar::VolcarCrudo(QListWidgetItem* item) {
  if (item == nullptr || Ocupada()) {
    return;
  }
  std::vector<std::string> nombre{item->data(Qt::UserRole).toByteArray().toStdString()};
  // The extra `true` is the only difference from Guardar's call, and it applies to the one clicked
  // file.
  Inicia(comm::OperacionVolcar(Entorno(), Tipo(), std::move(nombre), true), suceso_, true);
}

void VentanaVolcar::Borrar() {
  std::vector<std::string> nombres = Seleccionados();
  // Nothing is deleted unless something is selected and the user confirms.
  if (nombres.empty() ||
      !dialogos_.Confirma(this, kAtencion, QStringLiteral("¿Desea borrar los ficheros seleccionados?"))) {
    return;
  }
  Inicia(comm::OperacionBorrar(Entorno(), Tipo(), std::move(nombres)), suceso_, true);
}

void VentanaVolcar::VolcarPasivo() {
  // `kPasivoFin` gives `kFin`; the other passive mode, the only other one that shows this page,
  // gives `kPrompt`.
  const comm::ModoPasivo modo =
      modo_ == comm::ModoVolcado::kPasivoFin ? comm::ModoPasivo::kFin : comm::ModoPasivo::kPrompt;
  // No hourglass here: the cursor stays the arrow while the window waits for the instrument.
  Inicia(comm::OperacionPasiva(Entorno(), modo), sucesoPasivo_, false);
}

void VentanaVolcar::VolcarGeodat() {
  // A name of only blanks counts as missing and opens the error box; otherwise the trimmed name
  // goes to the instrument in Cp1252.
  const QString nombre = ficheroGeodat_->text().trimmed();
  if (nombre.isEmpty()) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, QStringLiteral("Falta nombre fichero Geodat"));
    return;
  }
  Inicia(comm::OperacionGeodat(Entorno(), Tipo(), HaciaCp1252(nombre)), sucesoGeodat_, true);
}

// Each listing replaces the previous one; the new items start unselected, so Guardar and Borrar
// are recomputed.
void VentanaVolcar::Directorio(const std::vector<std::string>& nombres) {
  ficheros_->clear();
  for (const std::string& nombre : nombres) {
    // The name is shown as text and kept as the instrument's bytes, which
    // go back unchanged in the commands that name it.
    auto* item = new QListWidgetItem(DesdeCp1252(nombre), ficheros_);
    // A name that does not map cleanly to text still reaches the instrument byte for byte.
    item->setData(Qt::UserRole, QByteArray::fromStdString(nombre));
  }
  ActualizaBotones();
}

void VentanaVolcar::Memoria(const std::string& linea) { memoria_->setText(DesdeUtf8(linea)); }

// Only a non-empty `ultimoVolcado` replaces the stored one, so an operation that reports none
// leaves the previous value in place.
void VentanaVolcar::AlTerminar(const comm::ResultadoOperacion& resultado) {
  if (!resultado.ultimoVolcado.empty()) {
    ultimoVolcado_ = resultado.ultimoVolcado;
  }
  // The base then shows the "not ready" status when the instrument refused.
  VentanaTransferencia::AlTerminar(resultado);
}

}  // namespace velorin::gui
