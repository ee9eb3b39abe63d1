/*
 * Implements the code library window and its two entry dialogs around the job's code table,
 * trabajo_.Codigos. Each edit goes to the table first and is then mirrored into the list, so list
 * row i (counted from 0) stands for table row i + 1. InsCod and ModCod run modally through
 * ServicioDialogos, and their text is read back only after they return Accepted. Importing
 * replaces the whole table and refills the list. "Aceptar" marks the table accepted, and done()
 * passes every other way of closing to CierraSinAceptar. AplicaReglas recomputes which buttons are
 * enabled after each step that can change the number of codes.
 */
#include "gui/bases/ventana_libreria.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/processing/resultados.h"
#include "core/shell/codigos.h"
#include "core/shell/error.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {
namespace {

const QString kAtencion = QStringLiteral("Atención");
// Shared by Importar and Guardar and passed unchanged to the dialog service.
const QString kFiltroLibreria = QStringLiteral("Fichero de Observaciones (*.cod)|*.cod|Todos los Archivos (*.*)|*.*");

QLineEdit* Caja(const QString& nombre, QWidget* padre) {
  auto* caja = new QLineEdit(padre);
  caja->setObjectName(nombre);
  return caja;
}

// The two buttons of InsCod and ModCod; "Aceptar" closes only when `completo`.
void BotonesAceptarCancelar(QDialog* d, QVBoxLayout* capa, ServicioDialogos& dialogos, std::function<bool()> completo) {
  // Both buttons get a fixed width of 90.
  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), d, 90);
  auto* cancelar = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), d, 90);
  aceptar->setDefault(true);
  capa->addLayout(FilaBotonesDerecha({aceptar, cancelar}));
  // The check runs on every click, and a failed check leaves the dialog open after the message.
  // dialogos is captured by reference, so the service must outlive the dialog.
  QObject::connect(aceptar, &QPushButton::clicked, d, [d, &dialogos, completo = std::move(completo)] {
    if (!completo()) {
      dialogos.Mensaje(d, IconoMensaje::kInformacion, kAtencion, QStringLiteral("Faltan Datos"));
      return;
    }
    d->accept();
  });
  QObject::connect(cancelar, &QPushButton::clicked, d, &QDialog::reject);
}

// A box that holds only spaces counts as blank: "  " trims to "" and gives true.
bool EnBlanco(const QLineEdit* caja) { return caja->text().trimmed().isEmpty(); }

}  // namespace

// ---------------------------------------------------------------- InsCod

DialogoInsCod::DialogoInsCod(ServicioDialogos& dialogos, QWidget* padre) : QDialog(padre), dialogos_(dialogos) {
  numero_ = Caja(QStringLiteral("Numero"), this);
  etiqueta_ = Caja(QStringLiteral("Etiqueta"), this);
  auto* capa = new QVBoxLayout(this);
  auto* campos = new QFormLayout;
  campos->addRow(QStringLiteral("Número:"), numero_);
  campos->addRow(QStringLiteral("Etiqueta:"), etiqueta_);
  capa->addLayout(campos);
  // Both fields must be non-blank, but Numero and Etiqueta return the raw text, surrounding spaces
  // included.
  BotonesAceptarCancelar(this, capa, dialogos_, [this] { return !EnBlanco(numero_) && !EnBlanco(etiqueta_); });
  PreparaDialogo(this, QStringLiteral("Insertar Código"), QStringLiteral("InsCod"));
}

QString DialogoInsCod::Numero() const { return numero_->text(); }
QString DialogoInsCod::Etiqueta() const { return etiqueta_->text(); }

// ---------------------------------------------------------------- ModCod

DialogoModCod::DialogoModCod(const QString& codigo, const QString& etiqueta, ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), dialogos_(dialogos) {
  // The code box is read-only and is not kept as a member, so only the label can be read back.
  auto* codigoCaja = Caja(QStringLiteral("Codigo"), this);
  codigoCaja->setText(codigo);
  codigoCaja->setReadOnly(true);
  etiqueta_ = Caja(QStringLiteral("Etiqueta"), this);
  etiqueta_->setText(etiqueta);
  auto* capa = new QVBoxLayout(this);
  auto* campos = new QFormLayout;
  campos->addRow(QStringLiteral("Código:"), codigoCaja);
  campos->addRow(QStringLiteral("Etiqueta:"), etiqueta_);
  capa->addLayout(campos);
  // Only the label is checked, because the code cannot be edited here.
  BotonesAceptarCancelar(this, capa, dialogos_, [this] { return !EnBlanco(etiqueta_); });
  PreparaDialogo(this, QStringLiteral("Modificar Código"), QStringLiteral("ModCod"));
}

QString DialogoModCod::Etiqueta() const { return etiqueta_->text(); }

// ---------------------------------------------------------------- Libreria

VentanaLibreria::VentanaLibreria(Trabajo& trabajo, Configuracion& config, const CarpetasPrograma& carpetas,
                                 ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), trabajo_(trabajo), config_(config), carpetas_(carpetas), dialogos_(dialogos) {
  lista_ = new QListWidget(this);
  lista_->setObjectName(QStringLiteral("Lista"));
  lista_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  lista_->setMinimumSize(420, 260);

  auto* importar = Boton(QStringLiteral("Importar Libreria"), QStringLiteral("Importar"), this);
  auto* guardar = Boton(QStringLiteral("Guardar Libreria"), QStringLiteral("Guardar"), this);
  auto* nuevo = Boton(QStringLiteral("Nuevo"), QStringLiteral("Nuevo"), this);
  modificar_ = Boton(QStringLiteral("Modificar"), QStringLiteral("Modificar"), this);
  borrar_ = Boton(QStringLiteral("Borrar"), QStringLiteral("Borrar"), this);
  // Kept as a member, like modificar_ and borrar_, because AplicaReglas enables and disables it.
  actualizar_ = Boton(QStringLiteral("Actualizar Fich. Obs."), QStringLiteral("Actualizar"), this);
  actualizar_->setToolTip(QStringLiteral("Actualizar Fichero de Observaciones"));
  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);

  auto* titulos = new QHBoxLayout;
  auto* tituloCodigo = new QLabel(QStringLiteral("  Código   "), this);
  auto* tituloEtiqueta = new QLabel(QStringLiteral(" Etiqueta"), this);
  for (QLabel* t : {tituloCodigo, tituloEtiqueta}) {
    t->setFont(lista_->font());
  }
  titulos->addWidget(tituloCodigo);
  titulos->addSpacing(120);
  titulos->addWidget(tituloEtiqueta);
  titulos->addStretch(1);

  auto* izquierda = new QVBoxLayout;
  izquierda->addWidget(TextoNegrita(QStringLiteral("Codificación Puntos:"), this));
  izquierda->addLayout(titulos);
  izquierda->addWidget(lista_, 1);
  auto* derecha = new QVBoxLayout;
  for (QPushButton* b : {importar, guardar, nuevo, modificar_, borrar_, actualizar_}) {
    derecha->addWidget(b);
  }
  derecha->addStretch(1);
  derecha->addWidget(aceptar);
  auto* capa = new QHBoxLayout(this);
  capa->addLayout(izquierda, 1);
  capa->addLayout(derecha);
  PreparaDialogo(this, QStringLiteral("Librería de Códigos"), QStringLiteral("Libreria"));

  connect(importar, &QPushButton::clicked, this, &VentanaLibreria::Importar);
  connect(guardar, &QPushButton::clicked, this, &VentanaLibreria::Guardar);
  connect(nuevo, &QPushButton::clicked, this, &VentanaLibreria::Nuevo);
  connect(modificar_, &QPushButton::clicked, this, &VentanaLibreria::Modificar);
  connect(lista_, &QListWidget::itemDoubleClicked, this, &VentanaLibreria::Modificar);
  connect(borrar_, &QPushButton::clicked, this, &VentanaLibreria::Borrar);
  connect(actualizar_, &QPushButton::clicked, this, &VentanaLibreria::Actualizar);
  connect(aceptar, &QPushButton::clicked, this, [this] {
    // The table is marked accepted before accept(), so done() then sees Accepted and skips
    // CierraSinAceptar.
    trabajo_.Codigos.Acepta();
    accept();
  });

  // The window opens showing the current table, with importada false.
  Llena(false);
}

void VentanaLibreria::done(int resultado) {
  // The base done runs first, so the dialog has closed before the table is touched. Reject,
  // Cancel-style closes and Escape all arrive here with a result other than Accepted.
  QDialog::done(resultado);
  if (resultado != QDialog::Accepted) {
    trabajo_.Codigos.CierraSinAceptar();
  }
}

// Rebuilds the list from scratch out of the table's lines, selects the first row when there is one
// and refreshes the buttons.
void VentanaLibreria::Llena(bool importada) {
  lista_->clear();
  for (const std::string& linea : LineasLibreria(trabajo_.Codigos, importada)) {
    lista_->addItem(DesdeCp1252(linea));
  }
  if (lista_->count() > 0) {
    lista_->setCurrentRow(0);
  }
  AplicaReglas();
}

void VentanaLibreria::AplicaReglas() {
  // Modificar and Borrar need at least one code. Actualizar also needs results, both by
  // HayResultados and by Resultados holding a value, because Actualizar dereferences Resultados.
  const bool hay = trabajo_.Codigos.NumCodigos() > 0;
  modificar_->setEnabled(hay);
  borrar_->setEnabled(hay);
  actualizar_->setEnabled(hay && trabajo_.HayResultados() && trabajo_.Resultados.has_value());
}

int VentanaLibreria::Seleccionada() const {
  const QList<QListWidgetItem*> elegidos = lista_->selectedItems();
  // Only the first selected item counts.
  return elegidos.isEmpty() ? -1 : lista_->row(elegidos.front());
}

void VentanaLibreria::Nuevo() {
  DialogoInsCod ins(dialogos_, this);
  if (dialogos_.Ejecuta(ins) != QDialog::Accepted) {
    return;
  }
  // Both texts are converted to CP1252 before they are stored. A false return leaves the table and
  // the list unchanged.
  if (!trabajo_.Codigos.Nuevo(HaciaCp1252(ins.Numero()), HaciaCp1252(ins.Etiqueta()))) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(kCodigoYaExistente));
    return;
  }
  const TablaCodigos& tabla = trabajo_.Codigos;
  // The new code is read back as the last table row: with 3 codes before, it is row 4 and lands at
  // list index 3.
  lista_->addItem(DesdeCp1252(LineaLibreria(tabla.Fila(tabla.NumCodigos()), false)));
  lista_->setCurrentRow(lista_->count() - 1);
  AplicaReglas();
}

void VentanaLibreria::Modificar() {
  if (trabajo_.Codigos.NumCodigos() == 0) {
    return;
  }
  // With no selection this falls back to the first row. fila + 1 turns the list index into a
  // 1-based table row, clamped to the last code; for example, -1 becomes 0, which reads table row
  // 1.
  const int fila = std::max(Seleccionada(), 0);
  const FilaCodigo elegida = trabajo_.Codigos.Fila(std::min(fila + 1, trabajo_.Codigos.NumCodigos()));
  DialogoModCod mod(DesdeCp1252(elegida.Corto), DesdeCp1252(elegida.Largo), dialogos_, this);
  if (dialogos_.Ejecuta(mod) != QDialog::Accepted) {
    return;
  }
  // The label is changed by short code, and the returned row n is re-read to redraw list row fila.
  // The list is left alone when n is not positive or fila is past the end.
  const int n = trabajo_.Codigos.CambiaEtiqueta(elegida.Corto, HaciaCp1252(mod.Etiqueta()));
  if (n > 0 && fila < lista_->count()) {
    lista_->item(fila)->setText(DesdeCp1252(LineaLibreria(trabajo_.Codigos.Fila(n), false)));
  }
}

void VentanaLibreria::Borrar() {
  const int fila = Seleccionada();
  if (fila < 0) {
    return;
  }
  // The table is 1-based, hence fila + 1. takeItem hands the item over, so it is deleted here, and
  // the selection then moves to the last row.
  trabajo_.Codigos.Borra(fila + 1);
  delete lista_->takeItem(fila);
  if (lista_->count() > 0) {
    lista_->setCurrentRow(lista_->count() - 1);
  }
  AplicaReglas();
}

QString VentanaLibreria::CarpetaDialogo() {
  // The chosen start folder is written back into config_.DirTrabajo, with carpetas_.Personal as
  // the fallback.
  config_.DirTrabajo = CarpetaInicial(config_.DirTrabajo, carpetas_.Personal);
  return DesdeUtf8(config_.DirTrabajo);
}

void VentanaLibreria::Importar() {
  const QString ruta =
      dialogos_.AbrirFichero(this, QStringLiteral("Importar Archivo Codigos"), CarpetaDialogo(), kFiltroLibreria);
  if (ruta.isEmpty()) {
    return;
  }
  try {
    // The file is read into a local table first, so a load that throws leaves the current table
    // and the list as they were.
    TablaCodigos leida = CargaLibreria(HaciaUtf8(ruta));
    if (trabajo_.Codigos.Aceptada()) {
      leida.Acepta();  // accepted once, the table stays accepted for the rest of the run
    }
    trabajo_.Codigos = std::move(leida);
  } catch (const Error& e) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
    return;
  }
  // The list is refilled only after a successful import, with importada set to true.
  Llena(true);
}

void VentanaLibreria::Guardar() {
  const QString ruta = dialogos_.GuardarFichero(this, QStringLiteral("Guardar Archivo Codigos"), CarpetaDialogo(),
                                                QString(), kFiltroLibreria);
  if (ruta.isEmpty()) {
    return;
  }
  try {
    // A failed save is only reported; the table is not changed.
    GuardaLibreria(trabajo_.Codigos, HaciaUtf8(ruta));
  } catch (const Error& e) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
  }
}

void VentanaLibreria::Actualizar() {
  try {
    // Applies the code table to the loaded results over NumRegistros records. This is reachable
    // only while the button is enabled, and AplicaReglas enables it only when Resultados holds a
    // value. The success message follows only when no Error was thrown.
    TraduceCodigos(*trabajo_.Resultados, trabajo_.NumRegistros, trabajo_.Codigos);
  } catch (const Error& e) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
    return;
  }
  dialogos_.Mensaje(this, IconoMensaje::kInformacion, kAtencion, DesdeUtf8(kEtiquetasActualizadas));
}

}  // namespace velorin::gui
