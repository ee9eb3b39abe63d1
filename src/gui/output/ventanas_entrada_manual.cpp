/*
 * Qt windows for typing survey data by hand, in two kinds: angles and distances (stations and the
 * observations made from them) and plain coordinates. Each window holds an entry object, entrada_,
 * that parses and checks the raw text of the fields and returns either a refusal message or
 * nothing. After every change the window rebuilds its fixed-pitch lists from the entry's formatted
 * lines. Modify dialogs get the entry by reference plus a list row as index, write the change
 * straight into it, and stay open while it refuses. Numeric boxes check themselves when focus
 * leaves them, and Aceptar asks whether to save, takes a path and writes the files.
 */
#include "gui/output/ventanas_entrada_manual.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"
#include "gui/processing/dialogos_proceso.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {
namespace {

// Title of every refusal, question and confirmation shown by these windows.
const QString kAtencion = QStringLiteral("Atención");

// Label and pattern pairs separated by '|', handed to the save dialog; in the angles window the
// chosen pair is never read, since GeneraRes writes whatever the extension.
const QString kFiltroAngulos =
    QStringLiteral("Fichero Area (*.gdm)|*.gdm|Fichero de Resultados (*.res)|*.res|Todos los Archivos (*.*)|*.*");
// Order matters here: FrmEntManCoord::Aceptar reads the chosen filter's index, and index 0 (the
// .are pair) writes with GeneraAre while any other index writes with GeneraRes.
const QString kFiltroCoordenadas = QStringLiteral("Fichero Area (*.are)|*.are|Fichero de Resultados (*.res)|*.res");
const QString kTituloGuardar = QStringLiteral("Guardar Datos");

// A value as its list line shows it, without the blanks around it: the text
// a modify dialog starts with.
QString TextoValor(double valor, int decimales) { return DesdeUtf8(Recorta(FormatoNum(valor, decimales, 0))); }

// A plain box for a name or a code. QLineEdit::setMaxLength stops typing at `longitud`, which
// callers take from kLongitudNombreManual or kLongitudCodigoManual.
QLineEdit* CampoTexto(const QString& nombre, int longitud, QWidget* padre) {
  auto* campo = new QLineEdit(padre);
  campo->setObjectName(nombre);
  campo->setMaxLength(longitud);
  return campo;
}

// A list of fixed-column lines under its header, both in a fixed-pitch font
// so that the columns line up.
QListWidget* ListaConCabecera(const QString& nombre, const char* cabecera, QWidget* padre, QVBoxLayout* capa) {
  const QFont fija = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  auto* titulo = new QLabel(DesdeUtf8(cabecera), padre);
  titulo->setTextFormat(Qt::PlainText);
  titulo->setFont(fija);
  auto* lista = new QListWidget(padre);
  lista->setObjectName(nombre);
  lista->setFont(fija);
  // In a fixed-pitch font every character has the advance of '0', so this makes room for 72
  // characters across and 8 lines down.
  lista->setMinimumWidth(QFontMetrics(fija).horizontalAdvance(QString(72, QLatin1Char('0'))));
  lista->setMinimumHeight(QFontMetrics(fija).height() * 8);
  // The header starts where the lines' text does, inside the list's frame.
  titulo->setIndent(lista->frameWidth() + 3);
  capa->addWidget(titulo);
  capa->addWidget(lista, 1);
  return lista;
}

// Rebuilds the list from lines in CP1252 (the entry's encoding) and keeps the selected row by
// position rather than by content.
void RellenaLista(QListWidget* lista, const std::vector<std::string>& lineas) {
  const int fila = lista->currentRow();
  lista->clear();
  for (const std::string& l : lineas) {
    lista->addItem(DesdeCp1252(l));
  }
  // The old row is kept only if it still exists: after the last of 5 lines (row 4) is deleted,
  // count is 4, so 4 fails the test and nothing stays selected.
  if (fila >= 0 && fila < lista->count()) {
    lista->setCurrentRow(fila);
  }
}

// A row of the entry grid: its caption and its box.
void Fila(QGridLayout* rejilla, int fila, int columna, const QString& etiqueta, QWidget* campo) {
  // The caption is parented like its box, so it sits in the same tab or dialog and is destroyed
  // with it.
  rejilla->addWidget(new QLabel(etiqueta, campo->parentWidget()), fila, columna);
  rejilla->addWidget(campo, fila, columna + 1);
}

// A read-only display of an instrument height or a name.
QLabel* Visor(const QString& nombre, QWidget* padre) {
  // Wide enough for a value like "00.000" plus 12 pixels of margin, even while empty.
  auto* visor = CasillaTexto(nombre, padre);
  visor->setMinimumWidth(visor->fontMetrics().horizontalAdvance(QStringLiteral("00.000")) + 12);
  return visor;
}

// The names of the stations, for a drop-down.
void RellenaNombres(QComboBox* lista, const EntradaAngulos& entrada) {
  lista->clear();
  for (const EstacionManual& e : entrada.Estaciones()) {
    lista->addItem(DesdeCp1252(e.Nombre));
  }
  // Adding to an empty QComboBox makes the first item current, so this drops that choice; the user
  // must pick a station, and a connected EligeEstacion gets -1 and clears the height.
  lista->setCurrentIndex(-1);
}

// Enter in a box of the entry windows presses no button: the user moves on
// with the mouse or Tab, as the lists fill.
void SinBotonPorOmision(std::initializer_list<QPushButton*> botones) {
  // Buttons in a QDialog are auto-default unless told otherwise, so without this Enter in any box
  // would click one of them.
  for (QPushButton* b : botones) {
    b->setAutoDefault(false);
  }
}

// The entry works on CP1252 strings, as the DesdeCp1252 calls on its lines show, so every field's
// text is converted on the way in.
std::string Texto(const QLineEdit* campo) { return HaciaCp1252(campo->text()); }

// A refusal: error icon, title "Atención".
void Rechaza(ServicioDialogos& dialogos, QWidget* ventana, const std::string& mensaje) {
  // Every rejection from the entry, and every Error caught while writing, is shown through this
  // one path.
  dialogos.Mensaje(ventana, IconoMensaje::kError, kAtencion, DesdeUtf8(mensaje));
}

// "Aceptar" of a modify dialog: it closes when the line was taken, and stays
// open with the refusal otherwise.
void CierraSiTomada(QDialog* dialogo, ServicioDialogos& dialogos, const std::optional<std::string>& rechazo) {
  // A message means the entry refused the change; the dialog stays open with its fields as typed
  // so the user can correct them.
  if (rechazo) {
    Rechaza(dialogos, dialogo, *rechazo);
    return;
  }
  dialogo->accept();
}

// "Modificar" (or a double click) on a list: the modify dialog of the chosen
// line. True when it changed the line.
template <typename Dialogo, typename Entrada>
bool ModificaLinea(QListWidget* lista, Entrada& entrada, ServicioDialogos& dialogos, QWidget* ventana) {
  // The list row is also the index into the entry's stations, observations or points, because the
  // list is built from the entry's lines in order; no row selected means nothing is opened.
  const int fila = lista->currentRow();
  if (fila < 0) {
    return false;
  }
  // The dialog holds `entrada` by reference and its Aceptar writes into it, so an accepted result
  // means the entry has already changed and the caller only needs to refresh.
  Dialogo dialogo(entrada, fila, dialogos, ventana);
  return dialogos.Ejecuta(dialogo) == QDialog::Accepted;
}

// After a point is inserted: the next number, the readings cleared and the
// first of them focused; everything else stays for the next point.
void PreparaSiguiente(QLineEdit* punto, const std::string& tecleado, std::initializer_list<QLineEdit*> lecturas) {
  // The next name is whatever SiguientePuntoManual derives from the name just typed; `lecturas`
  // must not be empty, since its first element is dereferenced to take focus.
  punto->setText(DesdeCp1252(SiguientePuntoManual(tecleado)));
  for (QLineEdit* campo : lecturas) {
    campo->clear();
  }
  (*lecturas.begin())->setFocus();
}

// The save dialog's folder: the last one used while it still holds a file.
QString CarpetaGuardar(DestinoEntradaManual& destino) {
  // The folder CarpetaInicial settles on is written back into the config, so the working folder
  // stays current even if the dialog is cancelled.
  destino.config.DirTrabajo = CarpetaInicial(destino.config.DirTrabajo, destino.carpetaPersonal);
  return DesdeUtf8(destino.config.DirTrabajo);
}

// The end of "Aceptar" when data are typed: the question and the save
// dialog. The chosen path, or empty when the user said No (`cerrar` set) or
// cancelled the dialog (the window stays open).
QString EligeDestino(QWidget* ventana, ServicioDialogos& dialogos, DestinoEntradaManual& destino, const QString& filtro,
                     bool& cerrar, int* filtroElegido) {
  // Reset first so the caller can tell a No (close without saving) from a cancelled dialog (stay
  // open).
  cerrar = false;
  // Any answer other than kSi counts as No: the window closes and the typed data are dropped.
  if (dialogos.Pregunta(ventana, kAtencion, QStringLiteral("¿Desea Guardar los datos?")) != RespuestaSiNo::kSi) {
    cerrar = true;
    return {};
  }
  const QString ruta =
      dialogos.GuardarFichero(ventana, kTituloGuardar, CarpetaGuardar(destino), QString(), filtro, filtroElegido);
  if (!ruta.isEmpty()) {
    // Only a chosen file moves the working folder, to that file's folder, for the next save.
    destino.config.DirTrabajo = DirFichero(HaciaUtf8(ruta));
  }
  return ruta;
}

}  // namespace

// ---------------------------------------------------------------- CampoNumeroManual

CampoNumeroManual::CampoNumeroManual(CampoManual campo, ServicioDialogos& dialogos, const QString& nombre,
                                     QWidget* padre)
    : QLineEdit(padre), campo_(campo), dialogos_(dialogos) {
  setObjectName(nombre);
}

// Returns true when the text passes CompruebaCampoManual or when a check is already under way;
// otherwise it shows the message, empties the box, takes focus back and returns false.
bool CampoNumeroManual::Comprueba() {
  if (comprobando_) {
    return true;
  }
  const std::optional<std::string> mensaje = CompruebaCampoManual(campo_, HaciaCp1252(text()));
  if (!mensaje) {
    return true;
  }
  // The message window and the refocus both move focus, which can call back into this method;
  // while the flag is set those calls pass without a second message.
  comprobando_ = true;
  dialogos_.Mensaje(window(), IconoMensaje::kError, kAtencion, DesdeUtf8(*mensaje));
  // The bad text is dropped rather than kept, so the user retypes the value from scratch.
  clear();
  setFocus(Qt::OtherFocusReason);
  comprobando_ = false;
  return false;
}

void CampoNumeroManual::focusOutEvent(QFocusEvent* evento) {
  // The base handler runs first so QLineEdit finishes its own focus-out work before any message
  // takes over.
  QLineEdit::focusOutEvent(evento);
  // Leaving the window (another program, a menu) is not leaving the field.
  if (evento->reason() != Qt::ActiveWindowFocusReason && evento->reason() != Qt::PopupFocusReason) {
    Comprueba();
  }
}

// ---------------------------------------------------------------- FrmEntrMan

FrmEntrMan::FrmEntrMan(DestinoEntradaManual destino, ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), destino_(std::move(destino)), dialogos_(dialogos) {
  setObjectName(QStringLiteral("FrmEntrMan"));
  setWindowTitle(QStringLiteral("Entrada Manual de Datos (Ángulos y Distancias)"));
  pestanas_ = new QTabWidget(this);
  pestanas_->setObjectName(QStringLiteral("Pestanas"));
  pestanas_->addTab(CreaPestanaEstaciones(), QStringLiteral("Estaciones"));
  pestanas_->addTab(CreaPestanaPuntos(), QStringLiteral("Puntos"));
  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);
  // Enter in a box must not press Aceptar, which would start the save questions.
  aceptar->setAutoDefault(false);
  connect(aceptar, &QPushButton::clicked, this, &FrmEntrMan::Aceptar);
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(pestanas_, 1);
  capa->addLayout(FilaBotonesDerecha({aceptar}));
  // The point tab's station drop-down starts from what entrada_ holds, with no station chosen.
  RellenaEstaciones();
}

QWidget* FrmEntrMan::CreaPestanaEstaciones() {
  auto* pestana = new QWidget;
  estacion_ = CampoTexto(QStringLiteral("Estacion"), static_cast<int>(kLongitudNombreManual), pestana);
  x_ = new CampoNumeroManual(CampoManual::kX, dialogos_, QStringLiteral("X"), pestana);
  y_ = new CampoNumeroManual(CampoManual::kY, dialogos_, QStringLiteral("Y"), pestana);
  z_ = new CampoNumeroManual(CampoManual::kZ, dialogos_, QStringLiteral("Z"), pestana);
  alturaInst_ = new CampoNumeroManual(CampoManual::kAlturaInst, dialogos_, QStringLiteral("AlturaInst"), pestana);
  desorientacion_ =
      new CampoNumeroManual(CampoManual::kDesorientacion, dialogos_, QStringLiteral("Desorientacion"), pestana);
  codigoEstacion_ = CampoTexto(QStringLiteral("CodigoEstacion"), static_cast<int>(kLongitudCodigoManual), pestana);
  auto* insertar = Boton(QStringLiteral("Insertar"), QStringLiteral("InsertarEstacion"), pestana);
  auto* modificar = Boton(QStringLiteral("Modificar"), QStringLiteral("ModificarEstacion"), pestana);
  auto* eliminar = Boton(QStringLiteral("Eliminar"), QStringLiteral("EliminarEstacion"), pestana);
  SinBotonPorOmision({insertar, modificar, eliminar});

  auto* rejilla = new QGridLayout;
  Fila(rejilla, 0, 0, QStringLiteral("Estación :"), estacion_);
  Fila(rejilla, 0, 2, QStringLiteral("Alt. Inst :"), alturaInst_);
  Fila(rejilla, 1, 0, QStringLiteral("X :"), x_);
  Fila(rejilla, 1, 2, QStringLiteral("Desorient. :"), desorientacion_);
  Fila(rejilla, 2, 0, QStringLiteral("Y :"), y_);
  Fila(rejilla, 2, 2, QStringLiteral("Código :"), codigoEstacion_);
  Fila(rejilla, 3, 0, QStringLiteral("Z :"), z_);
  rejilla->addWidget(insertar, 3, 3, Qt::AlignRight);
  auto* capa = new QVBoxLayout(pestana);
  capa->addLayout(rejilla);
  // The header constant holds the column captions matching the entry's formatted station lines.
  listaEstaciones_ = ListaConCabecera(QStringLiteral("ListaEstaciones"), kCabeceraEstacionesManual, pestana, capa);
  capa->addLayout(FilaBotonesDerecha({modificar, eliminar}));

  connect(insertar, &QPushButton::clicked, this, &FrmEntrMan::InsertaEstacion);
  connect(modificar, &QPushButton::clicked, this, &FrmEntrMan::ModificaEstacion);
  connect(eliminar, &QPushButton::clicked, this, &FrmEntrMan::EliminaEstacion);
  // Double click does what Modificar does; the click has already made the row current, and the
  // slot works from currentRow.
  connect(listaEstaciones_, &QListWidget::itemDoubleClicked, this, &FrmEntrMan::ModificaEstacion);
  return pestana;
}

QWidget* FrmEntrMan::CreaPestanaPuntos() {
  auto* pestana = new QWidget;
  punto_ = CampoTexto(QStringLiteral("Punto"), static_cast<int>(kLongitudNombreManual), pestana);
  // The point name starts at "1"; each insert then replaces it through PreparaSiguiente.
  punto_->setText(QStringLiteral("1"));
  hz_ = new CampoNumeroManual(CampoManual::kHz, dialogos_, QStringLiteral("HZ"), pestana);
  v_ = new CampoNumeroManual(CampoManual::kV, dialogos_, QStringLiteral("V"), pestana);
  dg_ = new CampoNumeroManual(CampoManual::kDg, dialogos_, QStringLiteral("DG"), pestana);
  prisma_ = new CampoNumeroManual(CampoManual::kAlturaMira, dialogos_, QStringLiteral("Prisma"), pestana);
  // The instrument height is shown, never typed: it comes from the chosen station through
  // EligeEstacion.
  alturaInstPunto_ = Visor(QStringLiteral("AlturaInstPunto"), pestana);
  codigoPunto_ = CampoTexto(QStringLiteral("CodigoPunto"), static_cast<int>(kLongitudCodigoManual), pestana);
  estacionPunto_ = new QComboBox(pestana);
  estacionPunto_->setObjectName(QStringLiteral("EstacionPunto"));
  auto* insertar = Boton(QStringLiteral("Insertar"), QStringLiteral("InsertarPunto"), pestana);
  auto* modificar = Boton(QStringLiteral("Modificar"), QStringLiteral("ModificarPunto"), pestana);
  auto* eliminar = Boton(QStringLiteral("Eliminar"), QStringLiteral("EliminarPunto"), pestana);
  SinBotonPorOmision({insertar, modificar, eliminar});

  auto* rejilla = new QGridLayout;
  Fila(rejilla, 0, 0, QStringLiteral("Punto : "), punto_);
  Fila(rejilla, 0, 2, QStringLiteral("Estación :"), estacionPunto_);
  Fila(rejilla, 1, 0, QStringLiteral("HZ : "), hz_);
  Fila(rejilla, 1, 2, QStringLiteral("Alt. Inst. : "), alturaInstPunto_);
  Fila(rejilla, 2, 0, QStringLiteral("V : "), v_);
  Fila(rejilla, 2, 2, QStringLiteral("Código : "), codigoPunto_);
  Fila(rejilla, 3, 0, QStringLiteral("DG : "), dg_);
  Fila(rejilla, 4, 0, QStringLiteral("Prisma : "), prisma_);
  rejilla->addWidget(insertar, 4, 3, Qt::AlignRight);
  auto* capa = new QVBoxLayout(pestana);
  capa->addLayout(rejilla);
  listaObservaciones_ = ListaConCabecera(QStringLiteral("ListaPuntos"), kCabeceraObservacionesManual, pestana, capa);
  capa->addLayout(FilaBotonesDerecha({modificar, eliminar}));

  // Choosing a station shows its instrument height, which the next insert sends with the point.
  connect(estacionPunto_, &QComboBox::currentIndexChanged, this, &FrmEntrMan::EligeEstacion);
  connect(insertar, &QPushButton::clicked, this, &FrmEntrMan::InsertaObservacion);
  connect(modificar, &QPushButton::clicked, this, &FrmEntrMan::ModificaObservacion);
  connect(eliminar, &QPushButton::clicked, this, &FrmEntrMan::EliminaObservacion);
  connect(listaObservaciones_, &QListWidget::itemDoubleClicked, this, &FrmEntrMan::ModificaObservacion);
  return pestana;
}

// Both lists are rebuilt together so each mirrors entrada_ after any change, including a deleted
// station that took its observations with it.
void FrmEntrMan::RellenaListas() {
  RellenaLista(listaEstaciones_, entrada_.LineasEstaciones());
  RellenaLista(listaObservaciones_, entrada_.LineasObservaciones());
}

// Called whenever the set of stations changes; the height is also cleared here because an index
// already at -1 triggers no EligeEstacion.
void FrmEntrMan::RellenaEstaciones() {
  RellenaNombres(estacionPunto_, entrada_);
  alturaInstPunto_->clear();
}

// The height comes as text from the entry, looked up by the station's name; -1 (no station) shows
// nothing.
void FrmEntrMan::EligeEstacion(int indice) {
  alturaInstPunto_->setText(
      indice < 0 ? QString() : DesdeCp1252(entrada_.AlturaInstTexto(HaciaCp1252(estacionPunto_->itemText(indice)))));
}

void FrmEntrMan::InsertaEstacion() {
  // Only raw text is gathered; parsing, ranges and duplicates are left to entrada_.InsertaStation,
  // which returns a message when it refuses.
  const TextosEstacion t{
      Texto(estacion_),      Texto(x_), Texto(y_), Texto(z_), Texto(alturaInst_), Texto(desorientacion_),
      Texto(codigoEstacion_)};
  // On refusal the fields keep what was typed.
  if (const auto mensaje = entrada_.InsertaEstacion(t)) {
    Rechaza(dialogos_, this, *mensaje);
    return;
  }
  // The casts give the braced list a single element type, QLineEdit*, since the numeric boxes are
  // CampoNumeroManual*.
  for (QLineEdit* campo :
       {estacion_, static_cast<QLineEdit*>(x_), static_cast<QLineEdit*>(y_), static_cast<QLineEdit*>(z_),
        static_cast<QLineEdit*>(alturaInst_), static_cast<QLineEdit*>(desorientacion_), codigoEstacion_}) {
    campo->clear();
  }
  RellenaListas();
  // The new station has to appear in the point tab's drop-down; this also resets that tab's choice
  // of station.
  RellenaEstaciones();
  estacion_->setFocus();
}

void FrmEntrMan::InsertaObservacion() {
  // The height sent is the text on display, taken from the chosen station, and the station name is
  // empty when none is chosen; entrada_ decides whether that is accepted.
  const TextosObservacion t{
      Texto(punto_),
      Texto(hz_),
      Texto(v_),
      Texto(dg_),
      Texto(prisma_),
      HaciaCp1252(alturaInstPunto_->text()),
      estacionPunto_->currentIndex() < 0 ? std::string() : HaciaCp1252(estacionPunto_->currentText()),
      Texto(codigoPunto_)};
  if (const auto mensaje = entrada_.InsertaObservacion(t)) {
    Rechaza(dialogos_, this, *mensaje);
    return;
  }
  RellenaListas();
  // Only HZ, V and DG are cleared; prism height, code and station stay for the next point, with
  // the name advanced from the one just typed.
  PreparaSiguiente(punto_, t.Punto, {hz_, v_, dg_});
}

void FrmEntrMan::ModificaEstacion() {
  // The station drop-down is not refilled: the modify dialog shows the name read-only and sends it
  // back unchanged.
  if (ModificaLinea<FrmModEntEst>(listaEstaciones_, entrada_, dialogos_, this)) {
    RellenaListas();
  }
}

void FrmEntrMan::ModificaObservacion() {
  if (ModificaLinea<FrmModEntPnt>(listaObservaciones_, entrada_, dialogos_, this)) {
    RellenaListas();
  }
}

void FrmEntrMan::EliminaEstacion() {
  const int fila = listaEstaciones_->currentRow();
  if (fila < 0) {
    return;
  }
  // The question is asked only when the station has observations; declining leaves everything as
  // it was.
  if (entrada_.EstacionConObservaciones(fila) &&
      !dialogos_.Confirma(this, kAtencion, DesdeUtf8(kMensajeBorraPuntosEstacion))) {
    return;
  }
  entrada_.EliminaEstacion(fila);
  RellenaListas();
  // The deleted station leaves the drop-down, and any choice made there is reset.
  RellenaEstaciones();
}

void FrmEntrMan::EliminaObservacion() {
  const int fila = listaObservaciones_->currentRow();
  if (fila < 0) {
    return;
  }
  entrada_.EliminaObservacion(fila);
  RellenaListas();
}

void FrmEntrMan::Aceptar() {
  // With no observations the window closes without asking, even if stations were entered.
  if (entrada_.Observaciones().empty()) {
    reject();
    return;
  }
  bool cerrar = false;
  // No filter index is asked for, since only one kind of file is written here.
  const QString ruta = EligeDestino(this, dialogos_, destino_, kFiltroAngulos, cerrar, nullptr);
  if (cerrar) {
    reject();
    return;
  }
  // A cancelled save dialog keeps the window open with all its data.
  if (ruta.isEmpty()) {
    return;
  }
  ResultadoEntradaManual r;
  try {
    // A failed write raises Error; its text is shown and the window stays open so the user can
    // choose another path.
    r = GeneraRes(destino_.trabajo, entrada_, HaciaUtf8(ruta));
  } catch (const Error& e) {
    Rechaza(dialogos_, this, e.what());
    return;
  }
  // The job is made; each point without a height is reported, as a
  // processing run reports it.
  for (const std::string& punto : r.sinAltura) {
    DialogoErrorFormato error(DesdeCp1252(punto), this);
    dialogos_.Ejecuta(error);
  }
  // creado_ is set only here, after GeneraRes has returned.
  creado_ = true;
  accept();
}

// ---------------------------------------------------------------- FrmModEntEst

FrmModEntEst::FrmModEntEst(EntradaAngulos& entrada, int indice, ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), entrada_(entrada), indice_(indice), dialogos_(dialogos) {
  // at() throws if the index is out of range; callers pass the list's current row, which is
  // checked to be 0 or more.
  const EstacionManual& e = entrada.Estaciones().at(static_cast<std::size_t>(indice));
  nombre_ = Visor(QStringLiteral("Estacion"), this);
  nombre_->setText(DesdeCp1252(e.Nombre));
  x_ = new CampoNumeroManual(CampoManual::kX, dialogos_, QStringLiteral("X"), this);
  y_ = new CampoNumeroManual(CampoManual::kY, dialogos_, QStringLiteral("Y"), this);
  z_ = new CampoNumeroManual(CampoManual::kZ, dialogos_, QStringLiteral("Z"), this);
  alturaInst_ = new CampoNumeroManual(CampoManual::kAlturaInst, dialogos_, QStringLiteral("AlturaInst"), this);
  desorientacion_ =
      new CampoNumeroManual(CampoManual::kDesorientacion, dialogos_, QStringLiteral("Desorientacion"), this);
  codigo_ = CampoTexto(QStringLiteral("Codigo"), static_cast<int>(kLongitudCodigoManual), this);
  // Values are shown with the decimals of the list, trimmed, so an untouched field sends back the
  // same text.
  x_->setText(TextoValor(e.X, 3));
  y_->setText(TextoValor(e.Y, 3));
  z_->setText(TextoValor(e.Z, 3));
  alturaInst_->setText(TextoValor(e.AlturaInst, 3));
  desorientacion_->setText(TextoValor(e.Desorientacion, 3));
  codigo_->setText(DesdeCp1252(e.Codigo));

  auto* rejilla = new QGridLayout;
  Fila(rejilla, 0, 0, QStringLiteral("Estación :"), nombre_);
  Fila(rejilla, 1, 0, QStringLiteral("X :"), x_);
  Fila(rejilla, 2, 0, QStringLiteral("Y :"), y_);
  Fila(rejilla, 3, 0, QStringLiteral("Z :"), z_);
  Fila(rejilla, 4, 0, QStringLiteral("Alt. Inst :"), alturaInst_);
  Fila(rejilla, 5, 0, QStringLiteral("Desorient. :"), desorientacion_);
  Fila(rejilla, 6, 0, QStringLiteral("Código :"), codigo_);
  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);
  auto* cancelar = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), this);
  // Unlike the entry windows, Enter in a box here accepts the change.
  aceptar->setDefault(true);
  auto* capa = new QVBoxLayout(this);
  capa->addLayout(rejilla);
  capa->addLayout(FilaBotonesDerecha({aceptar, cancelar}));
  PreparaDialogo(this, QStringLiteral("Modificar Estación"), QStringLiteral("FrmModEntEst"));
  connect(aceptar, &QPushButton::clicked, this, &FrmModEntEst::Aceptar);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmModEntEst::Aceptar() {
  // The name is taken from the read-only display, so it is always the station's original name.
  const TextosEstacion t{HaciaCp1252(nombre_->text()), Texto(x_),     Texto(y_), Texto(z_), Texto(alturaInst_),
                         Texto(desorientacion_),       Texto(codigo_)};
  // The entry applies the change at indice_ or returns why not.
  CierraSiTomada(this, dialogos_, entrada_.ModificaEstacion(indice_, t));
}

// ---------------------------------------------------------------- FrmModEntPnt

FrmModEntPnt::FrmModEntPnt(EntradaAngulos& entrada, int indice, ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), entrada_(entrada), indice_(indice), dialogos_(dialogos) {
  // at() throws on a bad index; the row comes from the observations list.
  const ObservacionManual& o = entrada.Observaciones().at(static_cast<std::size_t>(indice));
  punto_ = CampoTexto(QStringLiteral("Punto"), static_cast<int>(kLongitudNombreManual), this);
  hz_ = new CampoNumeroManual(CampoManual::kHz, dialogos_, QStringLiteral("HZ"), this);
  v_ = new CampoNumeroManual(CampoManual::kV, dialogos_, QStringLiteral("V"), this);
  dg_ = new CampoNumeroManual(CampoManual::kDg, dialogos_, QStringLiteral("DG"), this);
  alturaMira_ = new CampoNumeroManual(CampoManual::kAlturaMira, dialogos_, QStringLiteral("AlturaMira"), this);
  alturaInst_ = Visor(QStringLiteral("AlturaInst"), this);
  codigo_ = CampoTexto(QStringLiteral("Codigo"), static_cast<int>(kLongitudCodigoManual), this);
  estacion_ = new QComboBox(this);
  estacion_->setObjectName(QStringLiteral("Estacion"));
  RellenaNombres(estacion_, entrada);
  // An exact match by name; a station that is no longer in the entry leaves the index at -1.
  estacion_->setCurrentIndex(estacion_->findText(DesdeCp1252(o.Estacion), Qt::MatchExactly));
  // Filled after the station is chosen: the line keeps the height it was made with.
  punto_->setText(DesdeCp1252(o.Punto));
  // Angles are shown with 4 decimals and distances and heights with 3, matching what TextoValor is
  // given for each.
  hz_->setText(TextoValor(o.HZ, 4));
  v_->setText(TextoValor(o.V, 4));
  dg_->setText(TextoValor(o.DG, 3));
  alturaMira_->setText(TextoValor(o.AlturaMira, 3));
  alturaInst_->setText(TextoValor(o.AlturaInst, 3));
  codigo_->setText(DesdeCp1252(o.Codigo));
  // Connected only after the index is set, so that setCurrentIndex fires no slot; choosing another
  // station later replaces the stored height with that station's.
  connect(estacion_, &QComboBox::currentIndexChanged, this, &FrmModEntPnt::EligeEstacion);

  auto* rejilla = new QGridLayout;
  Fila(rejilla, 0, 0, QStringLiteral("Punto :"), punto_);
  Fila(rejilla, 0, 2, QStringLiteral("Estación :"), estacion_);
  Fila(rejilla, 1, 0, QStringLiteral("HZ :"), hz_);
  Fila(rejilla, 1, 2, QStringLiteral("Alt. Inst. :"), alturaInst_);
  Fila(rejilla, 2, 0, QStringLiteral("V :"), v_);
  Fila(rejilla, 2, 2, QStringLiteral("Código :"), codigo_);
  Fila(rejilla, 3, 0, QStringLiteral("DG :"), dg_);
  Fila(rejilla, 4, 0, QStringLiteral("Alt. Mira :"), alturaMira_);
  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);
  auto* cancelar = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), this);
  aceptar->setDefault(true);
  auto* capa = new QVBoxLayout(this);
  capa->addLayout(rejilla);
  capa->addLayout(FilaBotonesDerecha({aceptar, cancelar}));
  PreparaDialogo(this, QStringLiteral("Modificar Punto"), QStringLiteral("FrmModEntPnt"));
  connect(aceptar, &QPushButton::clicked, this, &FrmModEntPnt::Aceptar);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Same lookup as FrmEntrMan::EligeEstacion, acting on this dialog's display.
void FrmModEntPnt::EligeEstacion(int indice) {
  alturaInst_->setText(indice < 0 ? QString()
                                  : DesdeCp1252(entrada_.AlturaInstTexto(HaciaCp1252(estacion_->itemText(indice)))));
}

void FrmModEntPnt::Aceptar() {
  // The height comes from the display, so it is the stored one unless another station was chosen.
  const TextosObservacion t{Texto(punto_),
                            Texto(hz_),
                            Texto(v_),
                            Texto(dg_),
                            Texto(alturaMira_),
                            HaciaCp1252(alturaInst_->text()),
                            estacion_->currentIndex() < 0 ? std::string() : HaciaCp1252(estacion_->currentText()),
                            Texto(codigo_)};
  CierraSiTomada(this, dialogos_, entrada_.ModificaObservacion(indice_, t));
}

// ---------------------------------------------------------------- FrmEntManCoord

FrmEntManCoord::FrmEntManCoord(DestinoEntradaManual destino, ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), destino_(std::move(destino)), dialogos_(dialogos) {
  setObjectName(QStringLiteral("FrmEntManCoord"));
  setWindowTitle(QStringLiteral("Entrada Manual Datos (Coordenadas)"));
  punto_ = CampoTexto(QStringLiteral("Punto"), static_cast<int>(kLongitudNombreManual), this);
  // Starts at "1" and moves on through PreparaSiguiente after each insert.
  punto_->setText(QStringLiteral("1"));
  x_ = new CampoNumeroManual(CampoManual::kX, dialogos_, QStringLiteral("X"), this);
  y_ = new CampoNumeroManual(CampoManual::kY, dialogos_, QStringLiteral("Y"), this);
  z_ = new CampoNumeroManual(CampoManual::kZ, dialogos_, QStringLiteral("Z"), this);
  codigo_ = CampoTexto(QStringLiteral("Codigo"), static_cast<int>(kLongitudCodigoManual), this);
  auto* insertar = Boton(QStringLiteral("Insertar"), QStringLiteral("Insertar"), this);
  auto* modificar = Boton(QStringLiteral("Modificar"), QStringLiteral("Modificar"), this);
  auto* eliminar = Boton(QStringLiteral("Eliminar"), QStringLiteral("Eliminar"), this);
  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);
  // Aceptar is included too, so Enter in a box never starts the save questions.
  SinBotonPorOmision({insertar, modificar, eliminar, aceptar});

  auto* rejilla = new QGridLayout;
  Fila(rejilla, 0, 0, QStringLiteral("Punto :"), punto_);
  Fila(rejilla, 0, 2, QStringLiteral("Código :"), codigo_);
  Fila(rejilla, 1, 0, QStringLiteral("X :"), x_);
  Fila(rejilla, 2, 0, QStringLiteral("Y :"), y_);
  Fila(rejilla, 3, 0, QStringLiteral("Z :"), z_);
  rejilla->addWidget(insertar, 3, 3, Qt::AlignRight);
  auto* capa = new QVBoxLayout(this);
  capa->addLayout(rejilla);
  // The header constant holds the column captions matching the entry's formatted point lines.
  lista_ = ListaConCabecera(QStringLiteral("Lista"), kCabeceraPuntosManual, this, capa);
  capa->addLayout(FilaBotonesDerecha({modificar, eliminar}));
  capa->addLayout(FilaBotonesDerecha({aceptar}));

  connect(insertar, &QPushButton::clicked, this, &FrmEntManCoord::Inserta);
  connect(modificar, &QPushButton::clicked, this, &FrmEntManCoord::Modifica);
  connect(eliminar, &QPushButton::clicked, this, &FrmEntManCoord::Elimina);
  connect(aceptar, &QPushButton::clicked, this, &FrmEntManCoord::Aceptar);
  connect(lista_, &QListWidget::itemDoubleClicked, this, &FrmEntManCoord::Modifica);
}

// Qualified because this member, having the same name, hides the free helper.
void FrmEntManCoord::RellenaLista() { gui::RellenaLista(lista_, entrada_.LineasPuntos()); }

void FrmEntManCoord::Inserta() {
  const TextosPunto t{Texto(punto_), Texto(x_), Texto(y_), Texto(z_), Texto(codigo_)};
  // Raw text only; entrada_.InsertaPunto parses and checks, and returns a message on refusal.
  if (const auto mensaje = entrada_.InsertaPunto(t)) {
    Rechaza(dialogos_, this, *mensaje);
    return;
  }
  RellenaLista();
  // X, Y and Z are cleared while the code is kept for the next point.
  PreparaSiguiente(punto_, t.Punto, {x_, y_, z_});
}

void FrmEntManCoord::Modifica() {
  if (ModificaLinea<FrmModEntXYZ>(lista_, entrada_, dialogos_, this)) {
    RellenaLista();
  }
}

void FrmEntManCoord::Elimina() {
  const int fila = lista_->currentRow();
  if (fila < 0) {
    return;
  }
  entrada_.EliminaPunto(fila);
  RellenaLista();
}

void FrmEntManCoord::Aceptar() {
  // With no points the window closes without asking to save.
  if (entrada_.Puntos().empty()) {
    reject();
    return;
  }
  bool cerrar = false;
  // Written by the save dialog with the index of the chosen filter pair.
  int filtro = 0;
  const QString ruta = EligeDestino(this, dialogos_, destino_, kFiltroCoordenadas, cerrar, &filtro);
  if (cerrar) {
    reject();
    return;
  }
  if (ruta.isEmpty()) {
    return;
  }
  try {
    // Index 0 is the first pair in kFiltroCoordenadas, the .are file.
    if (filtro == 0) {
      // The Area file: no job is made and the active one stays.
      GeneraAre(entrada_, HaciaUtf8(ruta));
      // creado_ stays false on this path.
      accept();
      return;
    }
    // Any other filter writes a job with GeneraRes; its result is not read here.
    GeneraRes(destino_.trabajo, entrada_, HaciaUtf8(ruta));
  } catch (const Error& e) {
    Rechaza(dialogos_, this, e.what());
    return;
  }
  // Set only after GeneraRes returned without throwing.
  creado_ = true;
  accept();
}

// ---------------------------------------------------------------- FrmModEntXYZ

FrmModEntXYZ::FrmModEntXYZ(EntradaCoordenadas& entrada, int indice, ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), entrada_(entrada), indice_(indice), dialogos_(dialogos) {
  // at() throws on a bad index; the row comes from the point list.
  const PuntoManual& p = entrada.Puntos().at(static_cast<std::size_t>(indice));
  punto_ = CampoTexto(QStringLiteral("Punto"), static_cast<int>(kLongitudNombreManual), this);
  x_ = new CampoNumeroManual(CampoManual::kX, dialogos_, QStringLiteral("X"), this);
  y_ = new CampoNumeroManual(CampoManual::kY, dialogos_, QStringLiteral("Y"), this);
  z_ = new CampoNumeroManual(CampoManual::kZ, dialogos_, QStringLiteral("Z"), this);
  codigo_ = CampoTexto(QStringLiteral("Codigo"), static_cast<int>(kLongitudCodigoManual), this);
  punto_->setText(DesdeCp1252(p.Punto));
  x_->setText(TextoValor(p.X, 3));
  y_->setText(TextoValor(p.Y, 3));
  z_->setText(TextoValor(p.Z, 3));
  // The stored code is trimmed with Recorta before it is shown.
  codigo_->setText(DesdeCp1252(Recorta(p.Codigo)));

  auto* rejilla = new QGridLayout;
  Fila(rejilla, 0, 0, QStringLiteral("Punto :"), punto_);
  Fila(rejilla, 1, 0, QStringLiteral("X :"), x_);
  Fila(rejilla, 2, 0, QStringLiteral("Y :"), y_);
  Fila(rejilla, 3, 0, QStringLiteral("Z :"), z_);
  Fila(rejilla, 4, 0, QStringLiteral("Código :"), codigo_);
  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);
  auto* cancelar = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), this);
  aceptar->setDefault(true);
  auto* capa = new QVBoxLayout(this);
  capa->addLayout(rejilla);
  capa->addLayout(FilaBotonesDerecha({aceptar, cancelar}));
  PreparaDialogo(this, QStringLiteral("Modificar Punto"), QStringLiteral("FrmModEntXYZ"));
  connect(aceptar, &QPushButton::clicked, this, &FrmModEntXYZ::Aceptar);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmModEntXYZ::Aceptar() {
  const TextosPunto t{Texto(punto_), Texto(x_), Texto(y_), Texto(z_), Texto(codigo_)};
  // The entry applies the change at indice_, or the refusal keeps the dialog open.
  CierraSiTomada(this, dialogos_, entrada_.ModificaPunto(indice_, t));
}

}  // namespace velorin::gui
