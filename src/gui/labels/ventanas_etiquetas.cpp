/*
 * Lets the user edit the label list shared by the label converters. MarcoEtiquetas owns a copy of
 * the list and edits it through small modal dialogs: NewEtiq adds a label and ModfEtiq renames
 * one. EtiqIni picks the starting label for a run. VentanaConEtiquetas loads the list from the
 * data folder, places the frame among the options, and writes the list back whenever the window
 * finishes. FrmEtiq and FrmAsc2E fill Prepara from that list. Labels are kept as CP1252 bytes and
 * are converted to and from QString only at the widgets.
 */
#include "gui/labels/ventanas_etiquetas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/labels/lista_etiquetas.h"
#include "core/shell/error.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {
namespace {

// Title of every error box in the label windows.
const QString kTituloAtencion = QStringLiteral("Atención");

// A modal dialog without a close box: a grid of captions and boxes, then
// "Aceptar" and "Cancelar". Returns "Aceptar".
QPushButton* ColocaDialogoEtiqueta(QDialog* d, QGridLayout* rejilla, const QString& titulo, const QString& nombre) {
  auto* capa = new QVBoxLayout(d);
  capa->addLayout(rejilla);
  QPushButton* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), d, 90);
  QPushButton* cancelar = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), d, 90);
  capa->addLayout(FilaBotonesDerecha({aceptar, cancelar}));
  PreparaDialogo(d, titulo, nombre);
  // setWindowFlags replaces the whole flag set, so it runs after PreparaDialogo to override
  // whatever that set.
  d->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  // Only Cancelar is connected here; each caller connects Aceptar to its own check or to accept.
  QObject::connect(cancelar, &QPushButton::clicked, d, &QDialog::reject);
  return aceptar;
}

QLineEdit* CajaEtiqueta(const QString& nombre, QWidget* padre) {
  auto* caja = new QLineEdit(padre);
  caja->setObjectName(nombre);
  return caja;
}

}  // namespace

// ---------------------------------------------------------------- NewEtiq

NewEtiq::NewEtiq(const std::vector<std::string>& lista, ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), lista_(lista), dialogos_(dialogos) {
  etiqueta_ = CajaEtiqueta(QStringLiteral("Etiqueta"), this);
  auto* rejilla = new QGridLayout;
  rejilla->addWidget(new QLabel(QStringLiteral("Etiqueta:"), this), 0, 0);
  rejilla->addWidget(etiqueta_, 0, 1);
  QPushButton* aceptar =
      ColocaDialogoEtiqueta(this, rejilla, QStringLiteral("Nueva Etiqueta"), QStringLiteral("NewEtiq"));
  connect(aceptar, &QPushButton::clicked, this, &NewEtiq::Acepta);
}

QString NewEtiq::Etiqueta() const { return etiqueta_->text(); }

void NewEtiq::Acepta() {
  // The CP1252 form of the typed text is checked against the current list; on rejection the dialog
  // stays open for another try.
  if (const std::optional<std::string> rechazo = CompruebaNombreEtiqueta(lista_, HaciaCp1252(etiqueta_->text()))) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kTituloAtencion, DesdeUtf8(*rechazo));
    return;
  }
  accept();
}

// ---------------------------------------------------------------- ModfEtiq

ModfEtiq::ModfEtiq(const std::vector<std::string>& lista, const std::string& actual, ServicioDialogos& dialogos,
                   QWidget* padre)
    : QDialog(padre), lista_(lista), actual_(actual), dialogos_(dialogos) {
  auto* actualCaja = CajaEtiqueta(QStringLiteral("Etiqueta"), this);
  actualCaja->setReadOnly(true);
  actualCaja->setText(DesdeCp1252(actual));
  nueva_ = CajaEtiqueta(QStringLiteral("NuevaEtiqueta"), this);
  auto* rejilla = new QGridLayout;
  rejilla->addWidget(new QLabel(QStringLiteral("Etiqueta:"), this), 0, 0);
  rejilla->addWidget(actualCaja, 0, 1);
  rejilla->addWidget(new QLabel(QStringLiteral("Nueva Etiqueta:"), this), 1, 0);
  rejilla->addWidget(nueva_, 1, 1);
  QPushButton* aceptar =
      ColocaDialogoEtiqueta(this, rejilla, QStringLiteral("Modificar Etiqueta"), QStringLiteral("ModfEtiq"));
  connect(aceptar, &QPushButton::clicked, this, &ModfEtiq::Acepta);
}

QString ModfEtiq::Etiqueta() const { return nueva_->text(); }

void ModfEtiq::Acepta() {
  if (const std::optional<std::string> rechazo =
          CompruebaNombreEtiqueta(lista_, HaciaCp1252(nueva_->text()), actual_)) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kTituloAtencion, DesdeUtf8(*rechazo));
    return;
  }
  accept();
}

// ---------------------------------------------------------------- EtiqIni

EtiqIni::EtiqIni(const std::vector<std::string>& lista, QWidget* padre) : QDialog(padre) {
  etiqueta_ = new QComboBox(this);
  etiqueta_->setObjectName(QStringLiteral("Etiqueta"));
  // Items follow the list order, so Elegida's index is also the index into the list.
  for (const std::string& e : lista) {
    etiqueta_->addItem(DesdeCp1252(e));
  }
  auto* rejilla = new QGridLayout;
  rejilla->addWidget(new QLabel(QStringLiteral("Etiqueta:"), this), 0, 0);
  rejilla->addWidget(etiqueta_, 0, 1);
  QPushButton* aceptar =
      ColocaDialogoEtiqueta(this, rejilla, QStringLiteral("Etiqueta Inicio"), QStringLiteral("EtiqIni"));
  connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
}

// Is -1 when the combo has no current item; FrmEtiq clamps that to 0.
int EtiqIni::Elegida() const { return etiqueta_->currentIndex(); }

// ---------------------------------------------------------------- MarcoEtiquetas

MarcoEtiquetas::MarcoEtiquetas(std::vector<std::string> lista, ServicioDialogos& dialogos, QWidget* padre)
    : QGroupBox(QStringLiteral("Etiquetas:"), padre), lista_(std::move(lista)), dialogos_(dialogos) {
  setObjectName(QStringLiteral("Etiquetas"));
  vista_ = new QListWidget(this);
  vista_->setObjectName(QStringLiteral("ListaEtiquetas"));
  QPushButton* insertar = Boton(QStringLiteral("Insertar"), QStringLiteral("Insertar"), this, 90);
  QPushButton* modificar = Boton(QStringLiteral("Modificar"), QStringLiteral("Modificar"), this, 90);
  QPushButton* borrar = Boton(QStringLiteral("Borrar"), QStringLiteral("Borrar"), this, 90);
  auto* botones = new QVBoxLayout;
  botones->addWidget(insertar);
  botones->addWidget(modificar);
  botones->addWidget(borrar);
  botones->addStretch(1);
  auto* capa = new QHBoxLayout(this);
  capa->addWidget(vista_);
  capa->addLayout(botones);
  connect(insertar, &QPushButton::clicked, this, &MarcoEtiquetas::Inserta);
  connect(modificar, &QPushButton::clicked, this, &MarcoEtiquetas::Modifica);
  connect(borrar, &QPushButton::clicked, this, &MarcoEtiquetas::Borra);
  // A double-click first makes the clicked item current, so Modifica edits that label rather than
  // the previously selected one.
  connect(vista_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
    vista_->setCurrentItem(item);
    Modifica();
  });
  Muestra();
}

// Rebuilds the whole view from lista_, which drops the selection; callers that want one restore it
// with setCurrentRow. Rows match list indices.
void MarcoEtiquetas::Muestra() {
  vista_->clear();
  for (const std::string& e : lista_) {
    vista_->addItem(DesdeCp1252(e));
  }
}

void MarcoEtiquetas::Inserta() {
  // CompruebaInsercion may refuse before the dialog even opens.
  if (const std::optional<std::string> rechazo = CompruebaInsercion(lista_)) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kTituloAtencion, DesdeUtf8(*rechazo));
    return;
  }
  NewEtiq nueva(lista_, dialogos_, this);
  if (dialogos_.Ejecuta(nueva) == QDialog::Accepted) {
    // The trimmed CP1252 text is appended, and the new last row is selected.
    lista_.push_back(HaciaCp1252(nueva.Etiqueta().trimmed()));
    Muestra();
    vista_->setCurrentRow(static_cast<int>(lista_.size()) - 1);
  }
}

void MarcoEtiquetas::Modifica() {
  // With nothing selected, the first label is edited; for example, with three labels and no
  // selection, row 0 is used. An empty list returns below.
  if (vista_->currentRow() < 0 && !lista_.empty()) {
    vista_->setCurrentRow(0);
  }
  const int fila = vista_->currentRow();
  if (fila < 0) {
    return;
  }
  const auto i = static_cast<std::size_t>(fila);
  ModfEtiq modifica(lista_, lista_[i], dialogos_, this);
  if (dialogos_.Ejecuta(modifica) == QDialog::Accepted) {
    // The renamed label replaces the old one at the same index, and the same row is selected
    // again.
    lista_[i] = HaciaCp1252(modifica.Etiqueta().trimmed());
    Muestra();
    vista_->setCurrentRow(fila);
  }
}

void MarcoEtiquetas::Borra() {
  const int fila = vista_->currentRow();
  // Deleting needs a current row that is also actually selected. After the erase, Muestra leaves
  // no row selected.
  if (fila < 0 || vista_->selectedItems().isEmpty()) {
    return;
  }
  lista_.erase(lista_.begin() + fila);
  Muestra();
}

// ---------------------------------------------------------------- windows

VentanaConEtiquetas::VentanaConEtiquetas(IdConversor id, Configuracion& config, const CarpetasPrograma& carpetas,
                                         ServicioDialogos& dialogos, QWidget* padre)
    : VentanaConversor(id, config, carpetas, dialogos, padre) {
  std::vector<std::string> lista;
  // If the list cannot be loaded, the message is shown and the frame starts with an empty list.
  try {
    lista = CargaListaEtiquetas(carpetas.Datos);
  } catch (const Error& e) {
    Atencion(DesdeUtf8(e.what()));
  }
  // The list is moved into the frame, which owns the copy that gets edited and later saved.
  marco_ = new MarcoEtiquetas(std::move(lista), dialogos, this);
  Opciones()->addWidget(marco_);
}

// done runs for accept and reject alike, so edits are saved however the window closes. A save
// error is shown, and the window closes anyway.
void VentanaConEtiquetas::done(int resultado) {
  try {
    GuardaListaEtiquetas(Carpetas().Datos, marco_->Lista());
  } catch (const Error& e) {
    Atencion(DesdeUtf8(e.what()));
  }
  VentanaConversor::done(resultado);
}

bool VentanaConEtiquetas::HayEtiquetas() {
  // With no labels the run stops with kMensajeNoHayEtiquetas.
  if (marco_->Lista().empty()) {
    Atencion(DesdeUtf8(kMensajeNoHayEtiquetas));
    return false;
  }
  return true;
}

FrmEtiq::FrmEtiq(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos, QWidget* padre)
    : VentanaConEtiquetas(IdConversor::kEtiquetasAAscii, config, carpetas, dialogos, padre) {
  taquimetrico_ = new QCheckBox(QStringLiteral("Etiquetas Taquimétrico (Est. + Puntos)"), this);
  taquimetrico_->setObjectName(QStringLiteral("Taquimetrico"));
  Opciones()->addWidget(taquimetrico_);
  Opciones()->addWidget(new QLabel(QStringLiteral("Estación:  2,  62,  3,  21,    ,  9 "), this));
  Opciones()->addWidget(new QLabel(QStringLiteral("Punto:      2,    5,  3,    7,  8,  9,  6,  4"), this));
  // The frame is disabled in tachymetric mode because Prepara then ignores the labels.
  connect(taquimetrico_, &QCheckBox::toggled, this, [this](bool marcado) { Marco()->setEnabled(!marcado); });
}

bool FrmEtiq::Prepara(OpcionesConversion& o) {
  o.taquimetrico = taquimetrico_->isChecked();
  // In tachymetric mode, neither the label list nor a starting label is passed.
  if (o.taquimetrico) {
    return true;
  }
  if (!HayEtiquetas()) {
    return false;
  }
  o.etiquetas = Marco()->Lista();
  EtiqIni inicio(o.etiquetas, this);
  // Cancelling the starting-label question stops the run without a message.
  if (Dialogos().Ejecuta(inicio) != QDialog::Accepted) {
    return false;
  }
  // The list is known to be non-empty here, so clamping -1 to 0 always gives a valid index.
  o.etiquetaInicio = o.etiquetas[static_cast<std::size_t>(std::max(inicio.Elegida(), 0))];
  return true;
}

FrmAsc2E::FrmAsc2E(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos, QWidget* padre)
    : VentanaConEtiquetas(IdConversor::kAsciiAEtiquetas, config, carpetas, dialogos, padre) {}

bool FrmAsc2E::Prepara(OpcionesConversion& o) {
  // Converting needs a non-empty list, and the whole list is passed to the run.
  if (!HayEtiquetas()) {
    return false;
  }
  o.etiquetas = Marco()->Lista();
  return true;
}

}  // namespace velorin::gui
