/*
 * Provides three prism-point windows: a dialog that edits one point's six values, a dialog that
 * builds a ListaPrismas by measuring or typing points, and a window that runs a measurement round
 * over that list. VentanaMedicion owns the list and passes it by reference to each DialogoDefPunt
 * it opens, so every change made there is seen when the round starts. Both transfer windows start
 * instrument operations through Inicia, passing themselves as receiver, and get results back
 * through Valor, Punto, Medicion, Orden and Medida, ending in AlTerminar. List rows count from 0
 * while records count from 1, so row i is always paired with record i+1. ActualizaBotones disables
 * controls while Ocupada() reports a running operation.
 */
#include "gui/comm/ventanas_prismas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

#include "core/processing/trabajo.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {
namespace {

// Title used for every error box shown in this file.
const QString kAtencion = QStringLiteral("Atención");
// Pipe-separated filter pairs (label, pattern), shared by import, save and the log-file picker.
const QString kFiltroAscii = QStringLiteral("Archivos Ascii (*.asc)|*.asc|Todos los Archivos (*.*)|*.*");
// Status background while a prism measurement is in progress.
const QColor kGris(192, 192, 192);
// Status background after a failed operation.
const QColor kRojoClaro(255, 192, 192);

// The six values of a point in the order of the boxes: AHz, AV, Dg, X, Y, Z.
std::array<Fijo4, 6> ValoresDe(const RegPrisma& r) { return {r.AHz, r.AV, r.Dg, r.X, r.Y, r.Z}; }

// Named so the box can be found by object name; width capped at 110 so six boxes fit side by side.
QLineEdit* Caja(const QString& nombre, QWidget* padre) {
  auto* c = new QLineEdit(padre);
  c->setObjectName(nombre);
  c->setMaximumWidth(110);
  return c;
}

// Plain text so a label is never interpreted as rich text.
QLabel* Rotulo(const QString& texto, QWidget* padre) {
  auto* r = new QLabel(texto, padre);
  r->setTextFormat(Qt::PlainText);
  return r;
}

// The boxes' texts as typed, for the point list.
PuntoTecleado Tecleado(const QString& punto, const std::array<QLineEdit*, 6>& cajas) {
  // Each box goes from Qt text to UTF-8 and then to Cp1252 before it is parsed, and the six are
  // taken in the AHz..Z order of cajas.
  const auto t = [](const QLineEdit* c) { return Utf8ACp1252(HaciaUtf8(c->text())); };
  return {Utf8ACp1252(HaciaUtf8(punto)), t(cajas[0]), t(cajas[1]), t(cajas[2]), t(cajas[3]), t(cajas[4]), t(cajas[5])};
}

// Object names shared by the edit boxes, the "Ver" view labels and, through entries 3 to 5 (X, Y,
// Z), the theoretical and difference labels.
const std::array<QString, 6> kNombresCajas = {QStringLiteral("AHz"), QStringLiteral("AV"), QStringLiteral("Dg"),
                                              QStringLiteral("X"),   QStringLiteral("Y"),  QStringLiteral("Z")};

}  // namespace

// ---------------------------------------------------------------- ModiPunt

DialogoModiPunt::DialogoModiPunt(const RegPrisma& punto, ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), dialogos_(dialogos), valores_(punto) {
  // One label per value row; rows 1 to 6 hold the values, row 0 the number and row 7 the buttons.
  const std::array<QString, 6> rotulos = {QStringLiteral("AHz :"), QStringLiteral("AV :"), QStringLiteral("Dg :"),
                                          QStringLiteral("X :"),   QStringLiteral("Y :"),  QStringLiteral("Z :")};
  auto* capa = new QGridLayout(this);
  capa->addWidget(TextoNegrita(QStringLiteral("Punto :"), this), 0, 0);
  punto_ = Caja(QStringLiteral("Punto"), this);
  // Read-only because Acepta keeps the original number whatever this box holds.
  punto_->setReadOnly(true);
  punto_->setText(DesdeUtf8(TextoEntero(punto.Numero)));
  capa->addWidget(punto_, 0, 1);
  // Each value is shown as TextoValorPrisma formats it, so the dialog opens with the stored
  // values.
  const std::array<Fijo4, 6> valores = ValoresDe(punto);
  for (std::size_t i = 0; i < cajas_.size(); ++i) {
    cajas_[i] = Caja(kNombresCajas[i], this);
    cajas_[i]->setText(DesdeUtf8(TextoValorPrisma(valores[i])));
    capa->addWidget(Rotulo(rotulos[i], this), static_cast<int>(i) + 1, 0);
    capa->addWidget(cajas_[i], static_cast<int>(i) + 1, 1);
  }
  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);
  auto* cancelar = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), this);
  capa->addLayout(FilaBotonesDerecha({aceptar, cancelar}), 7, 0, 1, 2);
  PreparaDialogo(this, QStringLiteral("Modificación Puntos"), QStringLiteral("ModiPunt"));
  connect(aceptar, &QPushButton::clicked, this, &DialogoModiPunt::Acepta);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Parses all six boxes at once; any Error leaves valores_ untouched and the dialog open, so the
// user can correct the entry and try again.
void DialogoModiPunt::Acepta() {
  try {
    RegPrisma r = PrismaDeTecleado(Tecleado(punto_->text(), cajas_));
    // The number comes from the original record, not from parsing the box, so an edit never
    // renumbers a point.
    r.Numero = valores_.Numero;
    valores_ = r;
  } catch (const Error& e) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
    return;
  }
  accept();
}

// ---------------------------------------------------------------- DefPunt

DialogoDefPunt::DialogoDefPunt(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                               ListaPrismas& lista, std::unique_ptr<comm::Puerto> puerto, QWidget* padre)
    : VentanaTransferencia(config, carpetas, dialogos, std::move(puerto), false, padre), lista_(lista) {
  setObjectName(QStringLiteral("DefPunt"));
  setWindowTitle(QStringLiteral("Definir Puntos"));

  // Entry area: point number, measure button and status on row 0, then six label/box pairs.
  auto* definicion = new QGroupBox(QStringLiteral("Definición Puntos:"), this);
  punto_ = Caja(QStringLiteral("Punto"), definicion);
  medir_ = Boton(QStringLiteral("Medir Prisma"), QStringLiteral("MedirPrisma"), definicion);
  estado_ = CampoEstado(QStringLiteral("Estado"), definicion);
  estado_->setAutoFillBackground(true);
  anadir_ = Boton(QStringLiteral("Añadir a Lista"), QStringLiteral("AnadirLista"), definicion);
  const std::array<QString, 6> rotulos = {QStringLiteral("AHz : "), QStringLiteral("AV :"), QStringLiteral("Dg :"),
                                          QStringLiteral("X :"),    QStringLiteral("Y :"),  QStringLiteral("Z :")};
  auto* rejilla = new QGridLayout(definicion);
  rejilla->addWidget(Rotulo(QStringLiteral("Punto :"), definicion), 0, 0);
  rejilla->addWidget(punto_, 0, 1);
  rejilla->addWidget(medir_, 0, 2);
  // Status spans columns 3 to 5 to the right of the measure button.
  rejilla->addWidget(estado_, 0, 3, 1, 3);
  for (std::size_t i = 0; i < cajas_.size(); ++i) {
    cajas_[i] = Caja(kNombresCajas[i], definicion);
    // Two rows of three pairs: Y (i=4) lands in row 1+4/3=2 with its label in column 2*(4%3)=2 and
    // its box in column 3.
    const int fila = 1 + static_cast<int>(i / 3);
    const int columna = 2 * static_cast<int>(i % 3);
    rejilla->addWidget(Rotulo(rotulos[i], definicion), fila, columna);
    rejilla->addWidget(cajas_[i], fila, columna + 1);
  }
  // Add button in row 3, under the Z box.
  rejilla->addWidget(anadir_, 3, 5);

  // One row per record, showing only its number.
  puntos_ = new QListWidget(this);
  puntos_->setObjectName(QStringLiteral("Lista"));
  auto* vista = new QGridLayout;
  const std::array<QString, 6> rotulosVista = {QStringLiteral("AHz :"), QStringLiteral("AV :"), QStringLiteral("Dg :"),
                                               QStringLiteral("X :"),   QStringLiteral("Y :"),  QStringLiteral("Z :")};
  for (std::size_t i = 0; i < vista_.size(); ++i) {
    // Read-only view of the selected record, named e.g. "VerAHz".
    vista_[i] = CasillaTexto(QStringLiteral("Ver") + kNombresCajas[i], this);
    vista_[i]->setMinimumWidth(110);
    vista->addWidget(Rotulo(rotulosVista[i], this), static_cast<int>(i), 0);
    vista->addWidget(vista_[i], static_cast<int>(i), 1);
  }
  modificar_ = Boton(QStringLiteral("Modificar"), QStringLiteral("Modificar"), this);
  borrar_ = Boton(QStringLiteral("Borrar"), QStringLiteral("Borrar"), this);
  importar_ = Boton(QStringLiteral("Importar Puntos"), QStringLiteral("ImportarPuntos"), this);
  guardar_ = Boton(QStringLiteral("Guardar Puntos"), QStringLiteral("GuardarPuntos"), this);
  aceptar_ = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);
  auto* botones = new QVBoxLayout;
  for (QPushButton* b : {modificar_, borrar_, importar_, guardar_}) {
    botones->addWidget(b);
  }
  botones->addStretch(1);
  auto* abajo = new QHBoxLayout;
  abajo->addWidget(puntos_, 1);
  abajo->addLayout(vista);
  abajo->addLayout(botones);

  auto* pie = new QHBoxLayout;
  pie->addWidget(BotonConfiguracion());
  pie->addWidget(CampoAjustes());
  pie->addStretch(1);
  pie->addWidget(aceptar_);

  auto* capa = new QVBoxLayout(this);
  capa->addWidget(definicion);
  capa->addLayout(abajo, 1);
  capa->addLayout(pie);
  resize(760, 420);

  connect(medir_, &QPushButton::clicked, this, &DialogoDefPunt::MedirPrisma);
  connect(anadir_, &QPushButton::clicked, this, &DialogoDefPunt::Anadir);
  // Changing the row shows that point; a double-click and the button both open the edit dialog.
  connect(puntos_, &QListWidget::currentRowChanged, this, &DialogoDefPunt::Selecciona);
  connect(puntos_, &QListWidget::itemDoubleClicked, this, &DialogoDefPunt::Modificar);
  connect(modificar_, &QPushButton::clicked, this, &DialogoDefPunt::Modificar);
  connect(borrar_, &QPushButton::clicked, this, &DialogoDefPunt::Borrar);
  connect(importar_, &QPushButton::clicked, this, &DialogoDefPunt::Importar);
  connect(guardar_, &QPushButton::clicked, this, &DialogoDefPunt::Guardar);
  connect(aceptar_, &QPushButton::clicked, this, &DialogoDefPunt::Cierra);

  // The opening: the list from the file, its first point shown.
  LlenaLista();
  if (lista_.NumPrismas() > 0) {
    puntos_->setCurrentRow(0);
  } else {
    Blanquea();
  }
  estado_->clear();
  CajasACero();
  punto_->clear();
  ActualizaBotones();
}

// Signals are blocked so clearing and refilling the rows never calls Selecciona on a half-built
// list; callers pick the current row afterwards.
void DialogoDefPunt::LlenaLista() {
  puntos_->blockSignals(true);
  puntos_->clear();
  for (const RegPrisma& r : lista_.Puntos()) {
    puntos_->addItem(DesdeUtf8(TextoEntero(r.Numero)));
  }
  puntos_->blockSignals(false);
}

// Default text of the entry boxes, so a value the instrument doesn't report stays at 0.000.
void DialogoDefPunt::CajasACero() {
  for (QLineEdit* c : cajas_) {
    c->setText(QStringLiteral("0.000"));
  }
}

// The Window role takes effect only because estado_ has autoFillBackground set.
void DialogoDefPunt::ColorEstado(const QColor& color) {
  QPalette p = estado_->palette();
  p.setColor(QPalette::Window, color);
  estado_->setPalette(p);
}

// Fills the view labels in AHz, AV, Dg, X, Y, Z order.
void DialogoDefPunt::Muestra(const RegPrisma& r) {
  const std::array<Fijo4, 6> valores = ValoresDe(r);
  for (std::size_t i = 0; i < vista_.size(); ++i) {
    vista_[i]->setText(DesdeUtf8(TextoValorPrisma(valores[i])));
  }
}

void DialogoDefPunt::Blanquea() {
  for (QLabel* v : vista_) {
    v->clear();
  }
}

// Grey status and zeroed boxes first, then the measurement starts with this window as receiver;
// each value then arrives through Valor.
void DialogoDefPunt::MedirPrisma() {
  ColorEstado(kGris);
  CajasACero();
  Inicia(comm::OperacionMedirPrisma(*this), estado_, true);
}

// Finds the label's index in kEtiquetasMedirPrisma and writes the value into the box at that
// index; a label not in the table is ignored.
void DialogoDefPunt::Valor(int etiqueta, const std::string& valor) {
  for (std::size_t i = 0; i < comm::kEtiquetasMedirPrisma.size(); ++i) {
    if (comm::kEtiquetasMedirPrisma[i] == etiqueta) {
      // The boxes are in the order AHz, AV, Dg, X, Y, Z: the labels' own.
      cajas_[i]->setText(DesdeUtf8(Cp1252AUtf8(valor)));
    }
  }
}

// Only a failure recolours the status, so success and cancel keep the grey background.
void DialogoDefPunt::AlTerminar(const comm::ResultadoOperacion& resultado) {
  if (resultado.fin == comm::Fin::kFallo) {
    ColorEstado(kRojoClaro);
  }
}

// Resets the status, then lets the list parse and store the typed point; a non-empty error means
// nothing was stored and the boxes stay as typed for correction.
void DialogoDefPunt::Anadir() {
  estado_->clear();
  ColorEstado(palette().color(QPalette::Button));
  const ListaPrismas::Alta alta = lista_.Anade(Tecleado(punto_->text(), cajas_));
  if (!alta.error.empty()) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(alta.error));
    return;
  }
  // Reads the stored record back so the new row shows the number as the list kept it.
  const RegPrisma r = lista_.Lee(alta.registro);
  puntos_->addItem(DesdeUtf8(TextoEntero(r.Numero)));
  // This raises Selecciona, which looks up by number; Muestra(r) then makes sure the new record is
  // the one shown, even if an earlier record shares its number.
  puntos_->setCurrentRow(puntos_->count() - 1);
  Muestra(r);
  CajasACero();
  ActualizaBotones();
}

// Looks the point up by the number in its row text; a result above 0 is a record index counting
// from 1, and anything else leaves the view unchanged.
void DialogoDefPunt::Selecciona() {
  QListWidgetItem* item = puntos_->currentItem();
  if (item == nullptr) {
    return;
  }
  const int n = lista_.BuscaPrisma(HaciaUtf8(item->text()));
  if (n > 0) {
    Muestra(lista_.Lee(n));
  }
}

// The Ocupada check is needed here because a double-click on the list reaches this slot even while
// the button is disabled.
void DialogoDefPunt::Modificar() {
  const int fila = puntos_->currentRow();
  if (fila < 0 || Ocupada()) {
    return;
  }
  // The point's own record, even when another one shares its number.
  const int registro = fila + 1;
  // Edits a copy; the list changes only when the dialog is accepted.
  DialogoModiPunt modi(lista_.Lee(registro), dialogos_, this);
  if (dialogos_.Ejecuta(modi) != QDialog::Accepted) {
    return;
  }
  // Only values change, since the dialog keeps the number, so the row text needs no refresh.
  lista_.Modifica(registro, modi.Valores());
  Muestra(lista_.Lee(registro));
}

// Reached only through the button, which ActualizaBotones disables while busy or while the list is
// empty.
void DialogoDefPunt::Borrar() {
  const int fila = puntos_->currentRow();
  if (fila < 0) {
    return;
  }
  // Record and row are removed at the same position so the list widget keeps matching the record
  // order that Modificar relies on.
  lista_.Borra(fila + 1);
  puntos_->blockSignals(true);
  delete puntos_->takeItem(fila);
  puntos_->blockSignals(false);
  if (lista_.NumPrismas() == 0) {
    Blanquea();
  } else {
    // If row 0 is already current, no currentRowChanged is raised, so record 1 is shown
    // explicitly.
    puntos_->setCurrentRow(0);
    Muestra(lista_.Lee(1));
  }
  ActualizaBotones();
}

// The start folder comes from CarpetaInicial; a cancelled dialog returns an empty path and changes
// nothing.
void DialogoDefPunt::Importar() {
  config_.DirTrabajo = CarpetaInicial(config_.DirTrabajo, carpetas_.Datos);
  const QString ruta =
      dialogos_.AbrirFichero(this, QStringLiteral("Importar Archivo"), DesdeUtf8(config_.DirTrabajo), kFiltroAscii);
  if (ruta.isEmpty()) {
    return;
  }
  const std::string nativa = HaciaUtf8(QDir::toNativeSeparators(ruta));
  // The chosen folder is remembered before reading, so it is kept even if the file fails to load.
  config_.DirTrabajo = DirFichero(nativa);
  try {
    // Read whole first: a line that cannot be stored changes nothing.
    lista_.Sustituye(LeeListaPrismas(LeeFicheroEntero(nativa), nativa));
  } catch (const Error& e) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
    return;
  }
  // After an import the last row is selected and the last record shown; the explicit Muestra
  // covers a number shared with an earlier record.
  LlenaLista();
  if (lista_.NumPrismas() > 0) {
    puntos_->setCurrentRow(puntos_->count() - 1);
    Muestra(lista_.Lee(lista_.NumPrismas()));
  } else {
    Blanquea();
  }
  ActualizaBotones();
}

// Writes the whole list as text and calls Confirma after the write; an Error at any step shows a
// message and keeps the list as it is.
void DialogoDefPunt::Guardar() {
  config_.DirTrabajo = CarpetaInicial(config_.DirTrabajo, carpetas_.Datos);
  const QString ruta = dialogos_.GuardarFichero(this, QStringLiteral("Guardar Puntos"), DesdeUtf8(config_.DirTrabajo),
                                                QString(), kFiltroAscii);
  if (ruta.isEmpty()) {
    return;
  }
  const std::string nativa = HaciaUtf8(QDir::toNativeSeparators(ruta));
  config_.DirTrabajo = DirFichero(nativa);
  try {
    FicheroSalida f(nativa);
    f.Escribe(TextoListaPrismas(lista_.Puntos()));
    f.Confirma();
  } catch (const Error& e) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
  }
}

// All controls are locked while an operation runs; Modificar and Borrar also need at least one
// point.
void DialogoDefPunt::ActualizaBotones() {
  const bool libre = !Ocupada();
  const bool hay = lista_.NumPrismas() > 0;
  for (QPushButton* b : {medir_, anadir_, importar_, guardar_, aceptar_}) {
    b->setEnabled(libre);
  }
  modificar_->setEnabled(libre && hay);
  borrar_->setEnabled(libre && hay);
  BotonConfiguracion()->setEnabled(libre);
}

// ---------------------------------------------------------------- Medicion

VentanaMedicion::VentanaMedicion(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                                 FabricaPuerto fabrica, QWidget* padre)
    : VentanaTransferencia(config, carpetas, dialogos, fabrica ? fabrica() : nullptr, false, padre),
      fabrica_(std::move(fabrica)) {
  setObjectName(QStringLiteral("Medicion"));
  setWindowTitle(QStringLiteral("Prisma GDM600"));

  auto* configuracion = new QGroupBox(QStringLiteral("Configuración:"), this);
  modo_ = new QComboBox(configuracion);
  modo_->setObjectName(QStringLiteral("ModoMedida"));
  // Items follow NombresModosMedida, and Iniciar casts the chosen index straight to ModoMedida.
  for (const char* nombre : comm::NombresModosMedida()) {
    modo_->addItem(DesdeUtf8(nombre));
  }
  // Defaults: 1 repetition, 10 mm tolerance, 1 measurement per point.
  repeticiones_ = Caja(QStringLiteral("Repeticiones"), configuracion);
  repeticiones_->setText(QStringLiteral("1"));
  tolerancia_ = Caja(QStringLiteral("Tolerancia"), configuracion);
  tolerancia_->setText(QStringLiteral("10"));
  mediciones_ = Caja(QStringLiteral("Mediciones"), configuracion);
  mediciones_->setText(QStringLiteral("1"));
  conLog_ = new QCheckBox(configuracion);
  conLog_->setObjectName(QStringLiteral("ConLog"));
  marcoLog_ = new QGroupBox(QStringLiteral("Fichero de Log"), configuracion);
  ficheroLog_ = Boton(QStringLiteral("Fichero"), QStringLiteral("FicheroLog"), marcoLog_);
  nombreLog_ = CasillaTexto(QStringLiteral("NombreLog"), marcoLog_);
  auto* capaLog = new QHBoxLayout(marcoLog_);
  capaLog->addWidget(ficheroLog_);
  capaLog->addWidget(nombreLog_, 1);
  // Log frame stays disabled until the checkbox enables it through the toggled connection.
  marcoLog_->setEnabled(false);
  auto* rejillaConf = new QGridLayout(configuracion);
  rejillaConf->addWidget(Rotulo(QStringLiteral("Modo Medida:"), configuracion), 0, 0);
  rejillaConf->addWidget(modo_, 0, 1);
  rejillaConf->addWidget(Rotulo(QStringLiteral("Nº Repeticiones :"), configuracion), 1, 0);
  rejillaConf->addWidget(repeticiones_, 1, 1);
  rejillaConf->addWidget(Rotulo(QStringLiteral("Tolerancia (mm):"), configuracion), 0, 2);
  rejillaConf->addWidget(tolerancia_, 0, 3);
  rejillaConf->addWidget(Rotulo(QStringLiteral("Nº Mediciones :"), configuracion), 1, 2);
  rejillaConf->addWidget(mediciones_, 1, 3);
  rejillaConf->addWidget(conLog_, 2, 0, Qt::AlignRight);
  rejillaConf->addWidget(marcoLog_, 2, 1, 1, 3);

  auto* fase = new QGroupBox(QStringLiteral("Fase de Medición:"), this);
  auto* rejilla = new QGridLayout(fase);
  // Every phase field is a read-only text label at least 100 wide, placed in the phase group.
  const auto campo = [fase](const QString& nombre) {
    QLabel* c = CasillaTexto(nombre, fase);
    c->setMinimumWidth(100);
    return c;
  };
  punto_ = campo(QStringLiteral("PuntoN"));
  repeticion_ = campo(QStringLiteral("RepN"));
  medicion_ = campo(QStringLiteral("MedN"));
  rejilla->addWidget(Rotulo(QStringLiteral("Punto Nº :"), fase), 0, 0);
  rejilla->addWidget(punto_, 0, 1);
  rejilla->addWidget(Rotulo(QStringLiteral("Rep. Nº :"), fase), 0, 2);
  rejilla->addWidget(repeticion_, 0, 3);
  rejilla->addWidget(Rotulo(QStringLiteral("Med.Nº :"), fase), 0, 4);
  rejilla->addWidget(medicion_, 0, 5);
  rejilla->addWidget(Rotulo(QStringLiteral("Valores Medidos :"), fase), 1, 0, 1, 2);
  rejilla->addWidget(Rotulo(QStringLiteral("Valores Teóricos : "), fase), 1, 2, 1, 2);
  rejilla->addWidget(Rotulo(QStringLiteral("Diferencias :"), fase), 1, 4, 1, 2);
  const std::array<QString, 6> rotulosMedidos = {QStringLiteral("Hz:"), QStringLiteral("V:"), QStringLiteral("Dist:"),
                                                 QStringLiteral("X:"),  QStringLiteral("Y:"), QStringLiteral("Z:")};
  const std::array<QString, 6> nombresMedidos = {QStringLiteral("Hz"), QStringLiteral("V"),  QStringLiteral("Dist"),
                                                 QStringLiteral("Xm"), QStringLiteral("Ym"), QStringLiteral("Zm")};
  // Measured values fill rows 2 to 7 in column 1, in Hz, V, Dist, X, Y, Z order.
  for (std::size_t i = 0; i < medidos_.size(); ++i) {
    medidos_[i] = campo(nombresMedidos[i]);
    rejilla->addWidget(Rotulo(rotulosMedidos[i], fase), 2 + static_cast<int>(i), 0);
    rejilla->addWidget(medidos_[i], 2 + static_cast<int>(i), 1);
  }
  const std::array<QString, 3> rotulosTeoricos = {QStringLiteral("Xt :"), QStringLiteral("Yt : "),
                                                  QStringLiteral("Zt :")};
  const std::array<QString, 3> rotulosDif = {QStringLiteral("DX :"), QStringLiteral("DY: "), QStringLiteral("DZ :")};
  for (std::size_t i = 0; i < 3; ++i) {
    // Named e.g. "TeoricoX" and "DX"; rows 5 to 7 line up with the measured X, Y and Z rows.
    teoricos_[i] = campo(QStringLiteral("Teorico") + kNombresCajas[3 + i]);
    diferencias_[i] = campo(QStringLiteral("D") + kNombresCajas[3 + i]);
    rejilla->addWidget(Rotulo(rotulosTeoricos[i], fase), 5 + static_cast<int>(i), 2);
    rejilla->addWidget(teoricos_[i], 5 + static_cast<int>(i), 3);
    rejilla->addWidget(Rotulo(rotulosDif[i], fase), 5 + static_cast<int>(i), 4);
    rejilla->addWidget(diferencias_[i], 5 + static_cast<int>(i), 5);
  }
  estado_ = CampoEstado(QStringLiteral("Estado"), fase);
  estado_->setAutoFillBackground(true);
  orden_ = campo(QStringLiteral("Orden"));
  rejilla->addWidget(estado_, 8, 0, 1, 4);
  rejilla->addWidget(orden_, 8, 4, 1, 2);

  numPuntos_ = CasillaTexto(QStringLiteral("NumPuntos"), this);
  horaInicio_ = CasillaTexto(QStringLiteral("HoraInicio"), this);
  horaFin_ = CasillaTexto(QStringLiteral("HoraFin"), this);
  ficheroPuntos_ = Boton(QStringLiteral("Fichero  Puntos"), QStringLiteral("FicheroPuntos"), this);
  iniciar_ = Boton(QStringLiteral("Iniciar Medición"), QStringLiteral("IniciarMedicion"), this);
  detener_ = Boton(QStringLiteral("Detener Medición"), QStringLiteral("DetenerMedicion"), this);
  cerrar_ = Boton(QStringLiteral("Cerrar"), QStringLiteral("Cerrar"), this);
  auto* horas = new QHBoxLayout;
  horas->addWidget(Rotulo(QStringLiteral("Nº Puntos : "), this));
  horas->addWidget(numPuntos_);
  horas->addWidget(Rotulo(QStringLiteral("Hora Inicio:"), this));
  horas->addWidget(horaInicio_);
  horas->addWidget(Rotulo(QStringLiteral("Hora Fin:"), this));
  horas->addWidget(horaFin_);
  auto* botones = new QHBoxLayout;
  for (QPushButton* b : {ficheroPuntos_, iniciar_, detener_}) {
    botones->addWidget(b);
  }
  botones->addStretch(1);
  botones->addWidget(cerrar_);
  auto* pie = new QHBoxLayout;
  pie->addWidget(BotonConfiguracion());
  pie->addWidget(CampoAjustes());
  pie->addStretch(1);

  auto* capa = new QVBoxLayout(this);
  capa->addWidget(configuracion);
  capa->addWidget(fase, 1);
  capa->addLayout(horas);
  capa->addLayout(botones);
  capa->addLayout(pie);
  resize(720, 560);

  connect(conLog_, &QCheckBox::toggled, marcoLog_, &QWidget::setEnabled);
  connect(ficheroLog_, &QPushButton::clicked, this, &VentanaMedicion::FicheroLog);
  connect(ficheroPuntos_, &QPushButton::clicked, this, &VentanaMedicion::FicheroPuntos);
  connect(iniciar_, &QPushButton::clicked, this, &VentanaMedicion::Iniciar);
  connect(detener_, &QPushButton::clicked, this, &VentanaMedicion::Detener);
  connect(cerrar_, &QPushButton::clicked, this, &VentanaMedicion::Cierra);

  // Each opening starts with an empty list of points.
  const std::string ruta = RutaUtf8(RutaNativa(carpetas_.Datos) / "puntos.pnt");
  // If the list can't be created, lista_ stays empty, and both FicheroPuntos and Iniciar then do
  // nothing beyond their own checks.
  try {
    lista_.emplace(ListaPrismas::Vacia(ruta));
  } catch (const Error& e) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
  }
  numPuntos_->setText(QStringLiteral("0"));
  ActualizaBotones();
}

VentanaMedicion::~VentanaMedicion() = default;

// The point dialog edits *lista_ in place; the count is refreshed however the dialog was closed.
void VentanaMedicion::FicheroPuntos() {
  if (!lista_) {
    return;
  }
  DialogoDefPunt def(config_, carpetas_, dialogos_, *lista_, fabrica_ ? fabrica_() : nullptr, this);
  dialogos_.Ejecuta(def);
  numPuntos_->setText(DesdeUtf8(TextoEntero(lista_->NumPrismas())));
}

// Only picks the path, using a save dialog since the file will be written; the log itself is
// opened in Iniciar.
void VentanaMedicion::FicheroLog() {
  config_.DirTrabajo = CarpetaInicial(config_.DirTrabajo, carpetas_.Datos);
  const QString ruta = dialogos_.GuardarFichero(this, QStringLiteral("Abrir Archivo de Log"),
                                                DesdeUtf8(config_.DirTrabajo), QString(), kFiltroAscii);
  if (ruta.isEmpty()) {
    return;
  }
  rutaLog_ = HaciaUtf8(QDir::toNativeSeparators(ruta));
  config_.DirTrabajo = DirFichero(rutaLog_);
  nombreLog_->setText(DesdeUtf8(NombreFichero(rutaLog_)));
}

// Clears the phase fields, leaving the status and the start and end times in place.
void VentanaMedicion::LimpiaVista() {
  for (QLabel* c : {punto_, repeticion_, medicion_, orden_}) {
    c->clear();
  }
  for (QLabel* c : medidos_) {
    c->clear();
  }
  for (QLabel* c : teoricos_) {
    c->clear();
  }
  for (QLabel* c : diferencias_) {
    c->clear();
  }
}

// A round needs at least one point; without them an error box is shown and nothing starts.
void VentanaMedicion::Iniciar() {
  if (!lista_ || lista_->NumPrismas() == 0) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(std::string(comm::kNoHayPuntosDefinidos)));
    return;
  }
  // The log opens only when the checkbox is ticked and a path was chosen; if it fails to open, the
  // round is not started.
  if (conLog_->isChecked() && !rutaLog_.empty()) {
    try {
      log_.emplace(rutaLog_, HaciaUtf8(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))),
                   HaciaUtf8(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
    } catch (const Error& e) {
      dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
      return;
    }
  }
  LimpiaVista();
  // Status goes back to the button colour to clear the red left by an earlier failure.
  QPalette p = estado_->palette();
  p.setColor(QPalette::Window, palette().color(QPalette::Button));
  estado_->setPalette(p);
  horaInicio_->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
  horaFin_->clear();
  comm::AjustesRonda ajustes;
  // A negative index (an empty combo) is clamped to 0.
  ajustes.modo = static_cast<comm::ModoMedida>(std::max(modo_->currentIndex(), 0));
  // Rounds to a whole number and clamps it to 1..32767: "0" gives 1, "2.6" gives 3 and "40000"
  // gives 32767.
  const auto entero = [](const QLineEdit* c) {
    const double v = Redondea(LeeNumeroTecleado(HaciaUtf8(c->text())), 0);
    return v < 1 ? 1 : v > 32767 ? 32767 : static_cast<int>(v);
  };
  ajustes.repeticiones = entero(repeticiones_);
  ajustes.mediciones = entero(mediciones_);
  ajustes.toleranciaMm = LeeNumeroTecleado(HaciaUtf8(tolerancia_->text()));
  // Kept to colour differences in Medida for the whole round; it is not clamped.
  toleranciaMm_ = ajustes.toleranciaMm;
  Inicia(comm::OperacionRonda(lista_->Puntos(), ajustes, *this), estado_, true);
}

// Asks the running operation to stop, then clears the phase fields at once.
void VentanaMedicion::Detener() {
  Cancela();
  LimpiaVista();
}

// Shows the point being measured with its theoretical X, Y and Z, which Medida compares against.
void VentanaMedicion::Punto(int repeticion, const RegPrisma& punto) {
  punto_->setText(DesdeUtf8(TextoEntero(punto.Numero)));
  repeticion_->setText(DesdeUtf8(TextoEntero(repeticion)));
  const std::array<Fijo4, 3> t = {punto.X, punto.Y, punto.Z};
  for (std::size_t i = 0; i < 3; ++i) {
    teoricos_[i]->setText(DesdeUtf8(TextoValorPrisma(t[i])));
  }
}

// A new measurement clears the previous values and differences before they arrive; the first
// argument is not used.
void VentanaMedicion::Medicion(int, int medicion) {
  medicion_->setText(DesdeUtf8(TextoEntero(medicion)));
  for (QLabel* c : medidos_) {
    c->clear();
  }
  for (QLabel* c : diferencias_) {
    c->clear();
  }
}

void VentanaMedicion::Orden(const std::string& orden) { orden_->setText(DesdeUtf8(orden)); }

// Measured values come as Cp1252 text and are converted for display; the differences are shown
// exactly as given.
void VentanaMedicion::Medida(const comm::MedidaPrisma& m) {
  for (std::size_t i = 0; i < medidos_.size(); ++i) {
    medidos_[i]->setText(DesdeUtf8(Cp1252AUtf8(m.Valores[i])));
  }
  for (std::size_t i = 0; i < 3; ++i) {
    diferencias_[i]->setText(DesdeUtf8(m.Diferencias[i]));
    // A difference beyond the tolerance is shown in red.
    QPalette p = diferencias_[i]->palette();
    // Differences are in metres and the tolerance is in mm: "0.012" gives 12, which is more than
    // 10, so it is drawn in red.
    const bool fuera = !m.Diferencias[i].empty() && LeeNumero(m.Diferencias[i]) * 1000.0 > toleranciaMm_;
    p.setColor(QPalette::WindowText, fuera ? Qt::red : palette().color(QPalette::WindowText));
    diferencias_[i]->setPalette(p);
  }
  if (log_) {
    try {
      log_->Medida(m);
    } catch (const Error& e) {
      // After a write failure the log is dropped, so the round goes on without it and the message
      // is shown only once.
      log_.reset();
      dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
    }
  }
}

// The end time and the log's closing line are written only when the round was not cancelled.
void VentanaMedicion::AlTerminar(const comm::ResultadoOperacion& resultado) {
  if (resultado.fin != comm::Fin::kCancelado) {
    const QString fin = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    horaFin_->setText(fin);
    if (log_) {
      try {
        log_->Fin(HaciaUtf8(fin));
      } catch (const Error&) {
        // the box was shown when the log failed
      }
    }
  }
  // A failure shows kErrorComunicacion on a light-red background.
  if (resultado.fin == comm::Fin::kFallo) {
    estado_->setText(DesdeUtf8(std::string(comm::kErrorComunicacion)));
    QPalette p = estado_->palette();
    p.setColor(QPalette::Window, kRojoClaro);
    estado_->setPalette(p);
  }
  // Always releases the log, so the next Iniciar opens a new one.
  log_.reset();
}

// Detener is enabled only while an operation runs; Cerrar and the setup buttons are disabled
// during it.
void VentanaMedicion::ActualizaBotones() {
  const bool libre = !Ocupada();
  iniciar_->setEnabled(libre);
  detener_->setEnabled(!libre);
  ficheroPuntos_->setEnabled(libre);
  BotonConfiguracion()->setEnabled(libre);
  cerrar_->setEnabled(libre);
}

}  // namespace velorin::gui
