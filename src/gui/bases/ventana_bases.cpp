/*
 * Window over the bases of the working set trabajo_. The constructor prepares the set with
 * PreparaBasesTrabajo and, when it has bases, lists them and shows the first. nombres_ mirrors
 * lista_ row for row and is rebuilt by LlenaLista after every change. A row is mapped to a base
 * number by name through BuscaBase, so the detail fields show the first base with that name.
 * Editing goes through InsertaBase, ModificaBase and BorraBase; importing and saving go through
 * LeeBases and GuardaBases, with the file type from the drop-down. Failures become error boxes.
 * Aceptar records that the bases were accepted.
 */
#include "gui/bases/ventana_bases.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/bases/conjunto_bases.h"
#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"
#include "gui/bases/dialogos_bases.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {
namespace {

const QString kAtencion = QStringLiteral("Atención");

// Read-only detail field; the window only shows a base and edits through the dialogs.
QLineEdit* Detalle(const QString& nombre, QWidget* padre) {
  auto* c = new QLineEdit(padre);
  c->setObjectName(nombre);
  c->setReadOnly(true);
  c->setMinimumWidth(150);
  return c;
}

// Three decimals in a 12-wide field, trimmed for display.
QString Coordenada(Fijo4 v) { return DesdeUtf8(Recorta(FormatoNum(v.Valor(), 3, 12))); }

}  // namespace

VentanaBases::VentanaBases(Trabajo& trabajo, Configuracion& config, const CarpetasPrograma& carpetas,
                           ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), trabajo_(trabajo), config_(config), carpetas_(carpetas), dialogos_(dialogos) {
  setObjectName(QStringLiteral("ImportBases"));
  // The caption has two blanks: it is the window's own, kept exactly as users
  // know it.
  setWindowTitle(QStringLiteral("Fichero de  Bases"));
  // With SetFixedSize below, the window keeps the size of its content and cannot be resized.
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

  // File type and the file commands.
  auto* ficheros = new QGroupBox(this);
  auto* filaFicheros = new QHBoxLayout(ficheros);
  // The label stands above its drop-down.
  auto* columnaTipo = new QVBoxLayout;
  auto* rotuloTipo = new QLabel(QStringLiteral("Tipo de Fichero:"), ficheros);
  rotuloTipo->setObjectName(QStringLiteral("RotuloTipo"));
  columnaTipo->addWidget(rotuloTipo);
  tipo_ = new QComboBox(ficheros);
  tipo_->setObjectName(QStringLiteral("Tipo"));
  // Tipo() casts the index straight to TipoFicheroBases, so this order must be the enum's order.
  tipo_->addItems({QStringLiteral("Bases Velorin"), QStringLiteral("nxyzc"), QStringLiteral("Fichero Area")});
  tipo_->setMinimumWidth(150);
  rotuloTipo->setBuddy(tipo_);
  columnaTipo->addWidget(tipo_);
  filaFicheros->addLayout(columnaTipo);
  filaFicheros->addStretch();
  auto* importar = Boton(QStringLiteral("Importar Fichero"), QStringLiteral("Importar"), ficheros);
  auto* guardar = Boton(QStringLiteral("Guardar Fichero"), QStringLiteral("Guardar"), ficheros);
  filaFicheros->addWidget(importar);
  filaFicheros->addWidget(guardar);

  // The list of names and the base selected.
  lista_ = new QListWidget(this);
  lista_->setObjectName(QStringLiteral("Lista"));
  lista_->setMinimumSize(140, 220);
  // Requests a monospace family, with the typewriter hint as a fallback where that family is
  // absent.
  QFont fija(QStringLiteral("Monospace"));
  fija.setStyleHint(QFont::TypeWriter);
  lista_->setFont(fija);

  auto* detalle = new QGroupBox(this);
  auto* form = new QFormLayout(detalle);
  nombre_ = Detalle(QStringLiteral("Nombre"), detalle);
  x_ = Detalle(QStringLiteral("X"), detalle);
  y_ = Detalle(QStringLiteral("Y"), detalle);
  z_ = Detalle(QStringLiteral("Z"), detalle);
  codigo_ = Detalle(QStringLiteral("Codigo"), detalle);
  for (QLineEdit* c : {x_, y_, z_}) {
    c->setAlignment(Qt::AlignRight);
  }
  form->addRow(QStringLiteral("Nombre:"), nombre_);
  form->addRow(QStringLiteral("X:"), x_);
  form->addRow(QStringLiteral("Y:"), y_);
  form->addRow(QStringLiteral("Z:"), z_);
  form->addRow(QStringLiteral("Código:"), codigo_);

  auto* insertar = Boton(QStringLiteral("Insertar"), QStringLiteral("Insertar"), this);
  modificar_ = Boton(QStringLiteral("Modificar"), QStringLiteral("Modificar"), this);
  borrar_ = Boton(QStringLiteral("Borrar"), QStringLiteral("Borrar"), this);
  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);
  aceptar->setDefault(true);

  auto* edicion = new QHBoxLayout;
  edicion->addWidget(insertar);
  edicion->addWidget(modificar_);
  edicion->addWidget(borrar_);
  auto* derecha = new QVBoxLayout;
  derecha->addWidget(detalle);
  derecha->addLayout(edicion);
  derecha->addStretch();
  auto* centro = new QHBoxLayout;
  centro->addWidget(lista_);
  centro->addLayout(derecha);
  auto* pie = new QHBoxLayout;
  pie->addStretch();
  pie->addWidget(aceptar);
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(ficheros);
  capa->addLayout(centro);
  capa->addLayout(pie);
  capa->setSizeConstraint(QLayout::SetFixedSize);

  connect(importar, &QPushButton::clicked, this, &VentanaBases::Importar);
  connect(guardar, &QPushButton::clicked, this, &VentanaBases::Guardar);
  connect(insertar, &QPushButton::clicked, this, &VentanaBases::Insertar);
  connect(modificar_, &QPushButton::clicked, this, &VentanaBases::Modificar);
  connect(borrar_, &QPushButton::clicked, this, &VentanaBases::Borrar);
  connect(aceptar, &QPushButton::clicked, this, &VentanaBases::Aceptar);
  connect(lista_, &QListWidget::currentRowChanged, this, &VentanaBases::Selecciona);
  // Double-clicking an entry works like "Modificar".
  connect(lista_, &QListWidget::itemDoubleClicked, this, [this] { Modificar(); });

  // Editing stays off until the set has bases; ActivaEdicion updates it after each change.
  modificar_->setEnabled(false);
  borrar_->setEnabled(false);
  try {
    // A failure to prepare the set is reported, but the window still opens; the count below
    // decides what it shows.
    PreparaBasesTrabajo(trabajo_, carpetas_.Datos);
  } catch (const std::exception& e) {
    Falla(e);
  }
  if (trabajo_.NumBases > 0) {
    LlenaLista();
    // Base numbers start at 1, so base 1 belongs to row 0.
    MuestraBase(1);
    lista_->setCurrentRow(0);
    ActivaEdicion();
  }
  tipo_->setCurrentIndex(0);
}

// ---------------------------------------------------------------- display

void VentanaBases::LlenaLista() {
  // Blocked so that clearing and adding do not run Selecciona while nombres_ is half rebuilt.
  const QSignalBlocker bloqueo(lista_);
  lista_->clear();
  nombres_.clear();
  for (const RegBase& r : BasesActuales(trabajo_)) {
    // The untrimmed name is kept, because that is the key BuscaBase is given.
    nombres_.push_back(r.Nombre);
    lista_->addItem(DesdeCp1252(r.Nombre));
  }
}

void VentanaBases::MuestraBase(int numero) {
  // 0 is what a failed BuscaBase gives, and it also stops here.
  if (numero < 1 || !trabajo_.Bases) {
    return;
  }
  const RegBase r = trabajo_.Bases->Lee(numero);
  nombre_->setText(DesdeCp1252(Recorta(r.Nombre)));
  x_->setText(Coordenada(r.X));
  y_->setText(Coordenada(r.Y));
  z_->setText(Coordenada(r.Z));
  codigo_->setText(DesdeCp1252(Recorta(r.Codigo)));
}

void VentanaBases::MuestraVacio() {
  for (QLineEdit* c : {nombre_, x_, y_, z_, codigo_}) {
    c->clear();
  }
}

void VentanaBases::ActivaEdicion() {
  // Modify and delete are enabled together, only while at least one base exists.
  const bool hay = trabajo_.NumBases > 0;
  modificar_->setEnabled(hay);
  borrar_->setEnabled(hay);
}

// A list entry shows the first base with its name (two bases with one name
// are one base to every look-up).
void VentanaBases::Selecciona(int fila) {
  // Rows outside nombres_, including -1 when nothing is selected, are ignored.
  if (fila < 0 || static_cast<std::size_t>(fila) >= nombres_.size() || !trabajo_.Bases) {
    return;
  }
  MuestraBase(BuscaBase(*trabajo_.Bases, trabajo_.NumBases, nombres_[static_cast<std::size_t>(fila)]));
}

void VentanaBases::Falla(const std::exception& e) {
  dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
}

// ---------------------------------------------------------------- editing

void VentanaBases::Insertar() {
  DialogoDatosBase dialogo(DialogoDatosBase::Modo::kInsertar, dialogos_, this);
  if (dialogos_.Ejecuta(dialogo) != QDialog::Accepted) {
    return;
  }
  try {
    InsertaBase(trabajo_, dialogo.Base());
  } catch (const std::exception& e) {
    Falla(e);
    return;
  }
  // The new entry is selected and shows what selecting it shows: the first
  // base of its name.
  LlenaLista();
  {
    // With signals blocked, the display runs once through the explicit Selecciona below, whether
    // or not the row number changed.
    const QSignalBlocker bloqueo(lista_);
    lista_->setCurrentRow(lista_->count() - 1);
  }
  Selecciona(lista_->count() - 1);
  ActivaEdicion();
}

void VentanaBases::Modificar() {
  const int fila = lista_->currentRow();
  if (fila < 0 || !trabajo_.Bases) {
    return;
  }
  // 0 means no base has this row's name.
  const int numero = BuscaBase(*trabajo_.Bases, trabajo_.NumBases, nombres_[static_cast<std::size_t>(fila)]);
  if (numero == 0) {
    return;
  }
  DialogoDatosBase dialogo(DialogoDatosBase::Modo::kModificar, dialogos_, this);
  // The dialog starts with the stored record, not with the trimmed text of the detail fields.
  dialogo.Muestra(trabajo_.Bases->Lee(numero));
  if (dialogos_.Ejecuta(dialogo) != QDialog::Accepted) {
    return;
  }
  try {
    ModificaBase(trabajo_, numero, dialogo.Base());
  } catch (const std::exception& e) {
    Falla(e);
    return;
  }
  // The edited record is shown by its number before the list is rebuilt. Setting the row with
  // signals blocked keeps that display even when the new name matches an earlier base.
  MuestraBase(numero);
  LlenaLista();
  const QSignalBlocker bloqueo(lista_);
  lista_->setCurrentRow(fila);
}

void VentanaBases::Borrar() {
  const int fila = lista_->currentRow();
  if (fila < 0) {
    return;
  }
  try {
    // Passes the list row, whereas the other edits pass the base number found by name.
    BorraBase(trabajo_, fila);
  } catch (const std::exception& e) {
    Falla(e);
    return;
  }
  LlenaLista();
  {
    const QSignalBlocker bloqueo(lista_);
    lista_->setCurrentRow(lista_->count() - 1);
  }
  // An emptied set clears the detail fields instead of looking up a name.
  if (nombres_.empty()) {
    MuestraVacio();
  } else {
    MuestraBase(BuscaBase(*trabajo_.Bases, trabajo_.NumBases, nombres_.front()));
  }
  ActivaEdicion();
}

// ---------------------------------------------------------------- files

TipoFicheroBases VentanaBases::Tipo() const { return static_cast<TipoFicheroBases>(tipo_->currentIndex()); }

// Each type has its own filter. Bases Velorin, and any index outside the enum, fall through to the
// .bss filter.
QString VentanaBases::Filtro() const {
  switch (Tipo()) {
    case TipoFicheroBases::kNxyzc:
      return QStringLiteral("Fichero ASCII NXYZC(*.xyz)|*.xyz|Todos los Archivos (*.*)|*.*");
    case TipoFicheroBases::kArea:
      return QStringLiteral("Fichero Area(*.are)|*.are|Todos los Archivos (*.*)|*.*");
    case TipoFicheroBases::kBasesVelorin:
      break;
  }
  return QStringLiteral("Fichero Velorin(*.bss)|*.bss|Todos los Archivos (*.*)|*.*");
}

void VentanaBases::Importar() {
  config_.DirTrabajo = CarpetaInicial(config_.DirTrabajo, carpetas_.Personal);
  const QString elegido =
      dialogos_.AbrirFichero(this, QStringLiteral("Importar Archivo"), DesdeUtf8(config_.DirTrabajo), Filtro());
  if (elegido.isEmpty()) {
    return;
  }
  const std::string ruta = HaciaUtf8(QDir::toNativeSeparators(elegido));
  config_.DirTrabajo = DirFichero(ruta);
  // Confirmation is asked only when there are bases to lose. Cancelling leaves the set untouched,
  // though the folder is already remembered.
  if (trabajo_.NumBases > 0) {
    DialogoBorrarBases confirmacion(this);
    if (dialogos_.Ejecuta(confirmacion) != QDialog::Accepted) {
      return;
    }
  }
  // The error is held until the list and fields are refreshed, so the message appears over the
  // current state.
  std::optional<std::string> error;
  try {
    if (trabajo_.NumBases > 0) {
      // The set is emptied before reading. A read that throws at once leaves it empty.
      VaciaBasesTrabajo(trabajo_, carpetas_.Datos);
    }
    const LecturaBases lectura = LeeBases(Tipo(), ruta);
    AnadeBases(trabajo_, lectura.bases);
    // A fault partway through is returned in lectura.error, after the bases read before it were
    // added.
    error = lectura.error;
  } catch (const std::exception& e) {
    error = e.what();
  }
  LlenaLista();
  if (trabajo_.NumBases > 0) {
    MuestraBase(1);
    // For Area files the first base is shown but no row is selected.
    if (Tipo() != TipoFicheroBases::kArea) {
      const QSignalBlocker bloqueo(lista_);
      lista_->setCurrentRow(0);
    }
  } else {
    MuestraVacio();
  }
  ActivaEdicion();
  if (error) {
    // What was read before the fault stays in the list.
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(*error));
  }
}

void VentanaBases::Guardar() {
  config_.DirTrabajo = CarpetaInicial(config_.DirTrabajo, carpetas_.Personal);
  const QString elegido = dialogos_.GuardarFichero(this, QStringLiteral("Guardar Archivo"),
                                                   DesdeUtf8(config_.DirTrabajo), QString(), Filtro());
  if (elegido.isEmpty()) {
    return;
  }
  const std::string ruta = HaciaUtf8(QDir::toNativeSeparators(elegido));
  config_.DirTrabajo = DirFichero(ruta);
  try {
    // Saves in the type selected now, which need not be the type last imported.
    GuardaBases(Tipo(), ruta, BasesActuales(trabajo_));
  } catch (const std::exception& e) {
    Falla(e);
  }
}

void VentanaBases::Aceptar() {
  // Only this button sets the flag; closing the window by its frame leaves BasesAceptadas
  // unchanged.
  trabajo_.BasesAceptadas = true;
  accept();
}

}  // namespace velorin::gui
