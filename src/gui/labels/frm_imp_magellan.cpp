/*
 * Reads one chosen file at a time, averages it with PromediaMagellan into media_, shows the three
 * means, and on each "Insertar" appends a numbered text entry to entradas_ and to the visible
 * list. "Aceptar" may ask to save; if so, it writes the entries through GuardaTrabajoMagellan into
 * the job passed in and sets creado_ so the caller can tell. The buttons enforce the order:
 * Calcular turns on once a file is chosen, and Insertar only after a calculation that found at
 * least one fixed point. Every file dialog reads and updates config_.DirTrabajo, so the last
 * folder used is remembered.
 */
#include "gui/labels/frm_imp_magellan.h"

#include <QDir>
#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/processing/trabajo.h"
#include "core/shell/error.h"
#include "core/shell/rutas.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {
namespace {

// Title of every error box and question this dialog shows.
const QString kTituloAtencion = QStringLiteral("Atención");

}  // namespace

FrmImpMagellan::FrmImpMagellan(Trabajo& trabajo, Configuracion& config, const CarpetasPrograma& carpetas,
                               ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), trabajo_(trabajo), config_(config), carpetas_(carpetas), dialogos_(dialogos) {
  QPushButton* fichero = Boton(QStringLiteral("Fichero"), QStringLiteral("Fichero"), this, 90);
  ruta_ = new QLineEdit(this);
  ruta_->setObjectName(QStringLiteral("Ruta"));
  ruta_->setReadOnly(true);
  ruta_->setMinimumWidth(320);
  calcular_ = Boton(QStringLiteral("Calcular"), QStringLiteral("Calcular"), this, 90);
  insertar_ = Boton(QStringLiteral("Insertar"), QStringLiteral("Insertar"), this, 90);
  x_ = CasillaTexto(QStringLiteral("XMedia"), this);
  y_ = CasillaTexto(QStringLiteral("YMedia"), this);
  z_ = CasillaTexto(QStringLiteral("ZMedia"), this);
  auto* rejilla = new QGridLayout;
  rejilla->addWidget(fichero, 0, 0);
  rejilla->addWidget(ruta_, 0, 1, 1, 3);
  rejilla->addWidget(new QLabel(QStringLiteral("X Media:"), this), 1, 0);
  rejilla->addWidget(x_, 1, 1);
  rejilla->addWidget(calcular_, 1, 3);
  rejilla->addWidget(new QLabel(QStringLiteral("Y Media:"), this), 2, 0);
  rejilla->addWidget(y_, 2, 1);
  rejilla->addWidget(insertar_, 2, 3);
  rejilla->addWidget(new QLabel(QStringLiteral("Z Media :"), this), 3, 0);
  rejilla->addWidget(z_, 3, 1);
  // Both the header and the list use a monospaced font, so the header's columns line up with the
  // columns of each entry.
  auto* cabecera = new QLabel(DesdeUtf8(kCabeceraMagellan), this);
  cabecera->setObjectName(QStringLiteral("Cabecera"));
  lista_ = new QListWidget(this);
  lista_->setObjectName(QStringLiteral("Puntos"));
  QFont fija(QStringLiteral("Courier New"));
  fija.setStyleHint(QFont::Monospace);
  cabecera->setFont(fija);
  lista_->setFont(fija);
  QPushButton* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this, 90);
  auto* capa = new QVBoxLayout(this);
  capa->addLayout(rejilla);
  capa->addWidget(cabecera);
  capa->addWidget(lista_);
  capa->addLayout(FilaBotonesDerecha({aceptar}));
  PreparaDialogo(this, QStringLiteral("Importar Datos Magellan"), QStringLiteral("FrmImpMagellan"));
  // Nothing can be calculated or inserted until a file is chosen; MuestraMedias shows the means of
  // the still-empty media_.
  calcular_->setEnabled(false);
  insertar_->setEnabled(false);
  MuestraMedias();
  connect(fichero, &QPushButton::clicked, this, &FrmImpMagellan::EligeFichero);
  connect(calcular_, &QPushButton::clicked, this, &FrmImpMagellan::Calcula);
  connect(insertar_, &QPushButton::clicked, this, &FrmImpMagellan::Inserta);
  connect(aceptar, &QPushButton::clicked, this, &FrmImpMagellan::Acepta);
}

void FrmImpMagellan::MuestraMedias() {
  x_->setText(DesdeUtf8(TextoMediaMagellan(media_.X)));
  y_->setText(DesdeUtf8(TextoMediaMagellan(media_.Y)));
  z_->setText(DesdeUtf8(TextoMediaMagellan(media_.Z)));
}

void FrmImpMagellan::EligeFichero() {
  // The dialog starts in the remembered working folder, or in the personal folder as chosen by
  // CarpetaInicial.
  config_.DirTrabajo = CarpetaInicial(config_.DirTrabajo, carpetas_.Personal);
  const QString elegido = dialogos_.AbrirFichero(this, QStringLiteral("Fichero"), DesdeUtf8(config_.DirTrabajo),
                                                 QStringLiteral("Todos los Archivos (*.*)|*.*"));
  // Cancelling keeps the previous file, means and button states.
  if (elegido.isEmpty()) {
    return;
  }
  fichero_ = HaciaUtf8(QDir::toNativeSeparators(elegido));
  config_.DirTrabajo = DirFichero(fichero_);
  ruta_->setText(DesdeUtf8(fichero_));
  // A new file makes the previous average stale: media_ is cleared and Insertar stays off until
  // Calcular succeeds on this file.
  calcular_->setEnabled(true);
  insertar_->setEnabled(false);
  media_ = {};
  MuestraMedias();
}

void FrmImpMagellan::Calcula() {
  // Cleared before reading, so a failed read never leaves the previous file's means on screen.
  media_ = {};
  try {
    LectorLineas lector = LectorLineas::DeFichero(fichero_);
    media_ = PromediaMagellan(lector);
  } catch (const Error& e) {
    media_ = {};
    dialogos_.Mensaje(this, IconoMensaje::kError, kTituloAtencion, DesdeUtf8(e.what()));
  }
  MuestraMedias();
  // This also runs after the catch, so a read error is followed by this message whenever the
  // cleared media_ has no fixed points.
  insertar_->setEnabled(media_.fijos > 0);
  if (media_.fijos == 0) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kTituloAtencion, DesdeUtf8(MensajeSinDatosMagellan(fichero_)));
  }
}

void FrmImpMagellan::Inserta() {
  // Entries are numbered from 1 in insertion order. The same average can be inserted more than
  // once, and each copy gets the next number, e.g. a third press gives number 3.
  entradas_.push_back(EntradaMagellan(static_cast<int>(entradas_.size()) + 1, media_));
  lista_->addItem(DesdeCp1252(entradas_.back()));
}

void FrmImpMagellan::Acepta() {
  // With no entries, or when the answer is No, the dialog closes without saving and creado_ stays
  // false.
  if (entradas_.empty() ||
      dialogos_.Pregunta(this, kTituloAtencion, QStringLiteral("¿Desea Guardar los datos?")) == RespuestaSiNo::kNo) {
    accept();
    return;
  }
  config_.DirTrabajo = CarpetaInicial(config_.DirTrabajo, carpetas_.Personal);
  const QString elegido =
      dialogos_.GuardarFichero(this, QStringLiteral("Guardar"), DesdeUtf8(config_.DirTrabajo), QString(),
                               QStringLiteral("Fichero de Resultados (*.res)|*.res|Todos los Archivos (*.*)|*.*"));
  // Cancelling the save dialog keeps this dialog open with its list intact.
  if (elegido.isEmpty()) {
    return;
  }
  try {
    GuardaTrabajoMagellan(trabajo_, entradas_, HaciaUtf8(QDir::toNativeSeparators(elegido)));
  } catch (const Error& e) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kTituloAtencion, DesdeUtf8(e.what()));
    return;
  }
  // Set only after a successful save; the command handler reads it to activate the job and show
  // the listing.
  creado_ = true;
  accept();
}

}  // namespace velorin::gui
