/*
 * Builds the dialogs a processing run shows. DialogoConfigProc picks the instrument family and the
 * processing options, turns them into OpcionesProceso and writes the family's type into the
 * configuration. VentanaProgreso follows the reading and cannot be closed by the user until Cierra
 * is called. The missing-data, format-error, instrument-height and start-station dialogs ask about
 * a single point or station, and the summary reports the end of the run. A dialog that gathers a
 * value stores it in a member (opciones_, altura_, datos_) only just before accept, so that value
 * is complete only after an Accepted result.
 */
#include "gui/processing/dialogos_proceso.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/processing/estaciones.h"
#include "core/processing/familias.h"
#include "core/processing/lector_elta.h"
#include "core/processing/opciones.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"
#include "gui/shell/controles.h"
#include "gui/shell/iconos.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {
namespace {

// The shared title of the message boxes and missing-data windows.
const QString kAtencion = QStringLiteral("Atención");

QRadioButton* Opcion(const QString& texto, const QString& nombre, QWidget* padre) {
  auto* o = new QRadioButton(texto, padre);
  o->setObjectName(nombre);
  return o;
}

QGroupBox* Marco(const QString& titulo, const QString& nombre, QWidget* padre) {
  auto* m = new QGroupBox(titulo, padre);
  m->setObjectName(nombre);
  return m;
}

// A text box that greys out with its label when disabled.
void Activa(QLineEdit* caja, QLabel* etiqueta, bool activa) {
  caja->setEnabled(activa);
  etiqueta->setEnabled(activa);
}

}  // namespace

// ---------------------------------------------------------------- ConfigProc

DialogoConfigProc::DialogoConfigProc(Configuracion& config, ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), config_(config), dialogos_(dialogos) {
  setObjectName(QStringLiteral("ConfigProc"));
  setWindowTitle(QStringLiteral("Configuración"));
  // Once CustomizeWindowHint is set, only the listed hints apply. The title bar therefore has no
  // close button, and the dialog ends through Aceptar, Cancelar or Escape.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);

  familia_ = new QComboBox(this);
  familia_->setObjectName(QStringLiteral("Familia"));
  // Items follow Familias() order. The combo index is used throughout as an index into Familias().
  for (const Familia& f : Familias()) {
    familia_->addItem(QString::fromUtf8(f.Nombre));
  }
  imagen_ = new QLabel(this);
  imagen_->setObjectName(QStringLiteral("Imagen"));
  imagen_->setFixedSize(72, 72);
  imagen_->setAlignment(Qt::AlignCenter);
  reconocido_ = new QLabel(this);
  reconocido_->setObjectName(QStringLiteral("FormatoReconocido"));
  reconocido_->setTextFormat(Qt::PlainText);
  // Hidden until Reconoce fills it in.
  reconocido_->hide();

  marcoDatos_ = Marco(QStringLiteral("Datos de Campo en :"), QStringLiteral("MarcoDatos"), this);
  angulos_ = Opcion(QStringLiteral("Ángulos y Distancias"), QStringLiteral("Angulos"), marcoDatos_);
  coordenadas_ = Opcion(QStringLiteral("Coordenadas ( X,Y,Z )"), QStringLiteral("Coordenadas"), marcoDatos_);
  auto* capaDatos = new QVBoxLayout(marcoDatos_);
  capaDatos->addWidget(angulos_);
  capaDatos->addWidget(coordenadas_);

  marcoCodificacion_ = Marco(QStringLiteral("Codificación Estaciones:"), QStringLiteral("MarcoCodificacion"), this);
  numerica_ = Opcion(QStringLiteral("Numérica (Número + \".\" )"), QStringLiteral("Numerica"), marcoCodificacion_);
  alfanumerica_ =
      Opcion(QStringLiteral("Alfanumérica (Texto + Número)"), QStringLiteral("Alfanumerica"), marcoCodificacion_);
  etiquetaTexto_ = new QLabel(QStringLiteral("Texto:"), marcoCodificacion_);
  texto_ = new QLineEdit(marcoCodificacion_);
  texto_->setObjectName(QStringLiteral("Texto"));
  auto* capaCodificacion = new QGridLayout(marcoCodificacion_);
  capaCodificacion->addWidget(numerica_, 0, 0, 1, 2);
  capaCodificacion->addWidget(alfanumerica_, 1, 0, 1, 2);
  capaCodificacion->addWidget(etiquetaTexto_, 2, 0);
  capaCodificacion->addWidget(texto_, 2, 1);

  marcoOrientacion_ = Marco(QStringLiteral("Orientación:"), QStringLiteral("MarcoOrientacion"), this);
  relativa_ = Opcion(QStringLiteral("Relativa"), QStringLiteral("Relativa"), marcoOrientacion_);
  absoluta_ = Opcion(QStringLiteral("Absoluta"), QStringLiteral("Absoluta"), marcoOrientacion_);
  auto* capaOrientacion = new QHBoxLayout(marcoOrientacion_);
  capaOrientacion->addWidget(relativa_);
  capaOrientacion->addWidget(absoluta_);
  capaOrientacion->addStretch();

  // The scale frame carries its check box in the title.
  marcoEscala_ = Marco(QStringLiteral("      Factor de Escala :"), QStringLiteral("MarcoEscala"), this);
  // Unchecked by default, so K and the two scale options start disabled.
  marcoEscala_->setCheckable(true);
  marcoEscala_->setChecked(false);
  todas_ = Opcion(QStringLiteral("Aplicar a todas las lecturas"), QStringLiteral("Todas"), marcoEscala_);
  porBase_ = Opcion(QStringLiteral("Aplicar un factor de escala distinto para cada base"), QStringLiteral("PorBase"),
                    marcoEscala_);
  etiquetaK_ = new QLabel(QStringLiteral("K :"), marcoEscala_);
  k_ = new QLineEdit(QStringLiteral("1.000000"), marcoEscala_);
  k_->setObjectName(QStringLiteral("K"));
  k_->setMaximumWidth(110);
  auto* capaEscala = new QGridLayout(marcoEscala_);
  capaEscala->addWidget(todas_, 0, 0, 1, 3);
  capaEscala->addWidget(porBase_, 1, 0, 1, 3);
  capaEscala->addWidget(etiquetaK_, 2, 0);
  capaEscala->addWidget(k_, 2, 1);
  capaEscala->setColumnStretch(2, 1);

  // Each QButtonGroup makes its own pair exclusive, so choices in different frames do not clear
  // one another.
  auto* grupoDatos = new QButtonGroup(this);
  grupoDatos->addButton(angulos_);
  grupoDatos->addButton(coordenadas_);
  auto* grupoCodificacion = new QButtonGroup(this);
  grupoCodificacion->addButton(numerica_);
  grupoCodificacion->addButton(alfanumerica_);
  auto* grupoOrientacion = new QButtonGroup(this);
  grupoOrientacion->addButton(relativa_);
  grupoOrientacion->addButton(absoluta_);
  auto* grupoEscala = new QButtonGroup(this);
  grupoEscala->addButton(todas_);
  grupoEscala->addButton(porBase_);
  // The defaults are set before the signal connections below, so they run no rules. The explicit
  // AplicaReglas call at the end of the constructor brings the enabled states in line.
  angulos_->setChecked(true);
  numerica_->setChecked(true);
  absoluta_->setChecked(true);
  todas_->setChecked(true);

  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);
  auto* cancelar = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), this);
  aceptar->setDefault(true);

  auto* arriba = new QHBoxLayout;
  arriba->addWidget(familia_, 1, Qt::AlignVCenter);
  arriba->addWidget(imagen_);
  auto* izquierda = new QVBoxLayout;
  izquierda->addWidget(marcoDatos_);
  izquierda->addWidget(marcoOrientacion_);
  auto* centro = new QHBoxLayout;
  centro->addLayout(izquierda);
  centro->addWidget(marcoCodificacion_);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(aceptar);
  botones->addWidget(cancelar);
  auto* capa = new QVBoxLayout(this);
  capa->addLayout(arriba);
  capa->addWidget(reconocido_);
  capa->addLayout(centro);
  capa->addWidget(marcoEscala_);
  capa->addLayout(botones);
  capa->setSizeConstraint(QLayout::SetFixedSize);

  // Rules are recomputed on a family change, on the four data and coding options, and on the scale
  // check. The orientation and scale-mode options change no enabled state, so they are not
  // connected.
  connect(familia_, &QComboBox::currentIndexChanged, this, &DialogoConfigProc::AplicaReglas);
  for (QRadioButton* o : {angulos_, coordenadas_, numerica_, alfanumerica_}) {
    connect(o, &QRadioButton::toggled, this, &DialogoConfigProc::AplicaReglas);
  }
  connect(marcoEscala_, &QGroupBox::toggled, this, &DialogoConfigProc::AplicaReglas);
  connect(aceptar, &QPushButton::clicked, this, &DialogoConfigProc::Acepta);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

  // Types only the transfer windows use are processed as Trimble 5600; a type
  // the list does not know is taken as GDM.
  if (config_.TipoInstrumento == "GDM54" || config_.TipoInstrumento == "GEODAT" || config_.TipoInstrumento == "Dini") {
    config_.TipoInstrumento = "Trimble 5600";
  }
  const int indice = IndiceDeTipo(config_.TipoInstrumento);
  // An unknown type gives −1 and falls back to kFamiliaPorOmision.
  familia_->setCurrentIndex(indice >= 0 ? indice : kFamiliaPorOmision);
  // After the items are added the combo already sits at index 0, so setting index 0 emits no
  // change. This call makes sure the rules run in every case.
  AplicaReglas();
}

void DialogoConfigProc::AplicaReglas() {
  // max guards against −1 when no item is current.
  const Familia& familia = Familias()[static_cast<std::size_t>(std::max(familia_->currentIndex(), 0))];
  imagen_->setPixmap(ImagenFamilia(familia.Imagen, 64));
  // All four frames are re-enabled first so that a later choice can undo an earlier disabling. For
  // example, going from Coordenadas back to Ángulos on a family with full options enables the
  // codification, orientation and scale frames again.
  for (QGroupBox* m : {marcoDatos_, marcoCodificacion_, marcoOrientacion_, marcoEscala_}) {
    m->setEnabled(true);
  }
  // The scale options and K follow the frame's check, whatever the family.
  for (QRadioButton* o : {todas_, porBase_}) {
    o->setEnabled(marcoEscala_->isChecked());
  }
  Activa(k_, etiquetaK_, marcoEscala_->isChecked());
  if (!familia.OpcionesCompletas || coordenadas_->isChecked()) {
    // Coordinates, and the families that bring their own, need none of these.
    for (QGroupBox* m : {marcoCodificacion_, marcoOrientacion_, marcoEscala_}) {
      m->setEnabled(false);
    }
  }
  // This is evaluated after the disabling loop, so it sees this call's state. "Texto" is editable
  // only with Alfanumérica checked on a family with full options and angular data.
  Activa(texto_, etiquetaTexto_, marcoCodificacion_->isEnabled() && alfanumerica_->isChecked());
}

// Shows the recognized format first, then switches the family and data kind only when a known
// family can read this data.
void DialogoConfigProc::Reconoce(const FormatoReconocido& formato) {
  reconocido_->setText(DesdeUtf8(TextoFormatoReconocido(formato)));
  reconocido_->show();
  const FormatoConocido* conocido = FormatoDeClave(formato.Clave);
  if (conocido == nullptr || conocido->TipoInstrumento == nullptr) {
    return;  // an import format or a file no family reads
  }
  const int indice = IndiceDeTipo(conocido->TipoInstrumento);
  if (indice < 0) {
    return;
  }
  const Familia& reconocida = Familias()[static_cast<std::size_t>(indice)];
  // A null reader pointer means the family has no reader for that kind of data.
  if ((formato.DatosAngulares ? reconocida.Angulos : reconocida.Coordenadas) == nullptr) {
    return;  // the family cannot read this kind of data yet
  }
  const Familia& elegida = Familias()[static_cast<std::size_t>(std::max(familia_->currentIndex(), 0))];
  // If the user's family shares both readers with the recognized one, their choice is kept.
  // Otherwise the recognized family is selected.
  const bool mismosLectores = elegida.Angulos == reconocida.Angulos && elegida.Coordenadas == reconocida.Coordenadas;
  if (!mismosLectores || familia_->currentIndex() < 0) {
    familia_->setCurrentIndex(indice);
  }
  (formato.DatosAngulares ? angulos_ : coordenadas_)->setChecked(true);
  // Called directly because neither setCurrentIndex nor setChecked emits a signal when nothing
  // changes.
  AplicaReglas();
}

void DialogoConfigProc::Acepta() {
  // Checks that fail show an information message and leave the dialog open for correction.
  const auto info = [this](const std::string& texto) {
    dialogos_.Mensaje(this, IconoMensaje::kInformacion, kAtencion, DesdeUtf8(texto));
  };
  OpcionesProceso o;
  o.Familia = std::max(familia_->currentIndex(), 0);
  o.DatosAngulares = angulos_->isChecked();
  o.OrientRelativa = relativa_->isChecked();
  o.CodifNumerica = numerica_->isChecked();
  if (!o.CodifNumerica) {
    // The station text is taken, in CP1252, only for alphanumeric coding.
    o.TextoEstacion = HaciaCp1252(texto_->text());
  }
  // CompruebaOpciones returns a message for options it refuses and nothing when they pass.
  if (const std::optional<std::string> error = CompruebaOpciones(o)) {
    info(*error);
    return;
  }
  // The factor is parsed only when the family takes full options and the scale frame is checked.
  // Otherwise AplicarEscala and FactorEscala keep whatever OpcionesProceso starts them at.
  if (Familias()[static_cast<std::size_t>(o.Familia)].OpcionesCompletas && marcoEscala_->isChecked()) {
    std::string error;
    const std::optional<double> factor = LeeFactorEscala(HaciaUtf8(k_->text()), error);
    if (!factor) {
      info(error);
      return;
    }
    o.AplicarEscala = true;
    o.FactorEscala = *factor;
  }
  // The family's type is written only after every check passes. Cancelling leaves TipoInstrumento
  // as the constructor left it.
  config_.TipoInstrumento = Familias()[static_cast<std::size_t>(o.Familia)].Tipo;
  // Kept in opciones_ for the caller to read after an Accepted result.
  opciones_ = o;
  accept();
}

// ---------------------------------------------------------------- FrmBarraProg

VentanaProgreso::VentanaProgreso(int puntos, QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("FrmBarraProg"));
  setWindowTitle(QStringLiteral("  Procesando ..."));
  // While the file is read the other windows take no input, so no second
  // command can start in the middle of the run; the run's own questions
  // still open on top.
  setWindowModality(Qt::ApplicationModal);
  // No close button in the title bar; closeEvent below also refuses other close requests.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  barra_ = new QProgressBar(this);
  barra_->setObjectName(QStringLiteral("Barra"));
  // The range is one wider than the point count, starting at 1. For example, puntos = 250 gives 1
  // to 251.
  barra_->setRange(1, puntos + 1);
  barra_->setValue(1);
  barra_->setMinimumWidth(360);
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(barra_);
  capa->setSizeConstraint(QLayout::SetFixedSize);
}

void VentanaProgreso::Pon(int valor) {
  // Values are clamped into range and the bar only moves forward. With range 1–251, Pon(300) shows
  // 251, and Pon(10) after the bar reached 50 changes nothing.
  const int acotado = std::clamp(valor, barra_->minimum(), barra_->maximum());
  if (acotado > barra_->value()) {
    barra_->setValue(acotado);
  }
}

int VentanaProgreso::Valor() const { return barra_->value(); }

void VentanaProgreso::Cierra() {
  // The flag is set before close so that closeEvent lets this one close through.
  cerrable_ = true;
  close();
}

void VentanaProgreso::closeEvent(QCloseEvent* evento) {
  // Any other close request, such as one from the window system, is ignored while the run is going
  // on.
  if (cerrable_) {
    evento->accept();
  } else {
    evento->ignore();
  }
}

void VentanaProgreso::keyPressEvent(QKeyEvent* evento) {
  // Escape would close a dialog; this one closes when the reading ends.
  evento->ignore();
}

// ---------------------------------------------------------------- FrmOmitirPnt / FrmOmitir

DialogoFaltanDatos::DialogoFaltanDatos(const QString& nombre, const std::vector<Campo>& campos, QWidget* padre)
    : QDialog(padre) {
  setObjectName(nombre);
  setWindowTitle(kAtencion);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(TextoNegrita(QStringLiteral("Faltan datos en el Fichero de Puntos:"), this));
  auto* form = new QFormLayout;
  for (const Campo& campo : campos) {
    auto* c = new QLineEdit(DesdeUtf8(campo.valor), this);
    c->setObjectName(QString::fromLatin1(campo.nombre));
    c->setReadOnly(true);
    c->setMinimumWidth(160);
    form->addRow(QString::fromUtf8(campo.etiqueta), c);
  }
  capa->addLayout(form);
  auto* ignorar = Boton(QStringLiteral("Ignorar Punto"), QStringLiteral("IgnorarPunto"), this);
  auto* finalizar = Boton(QStringLiteral("Finalizar"), QStringLiteral("Finalizar"), this);
  // Ignorar is the default, so Enter skips the point rather than ending the run.
  ignorar->setDefault(true);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(ignorar);
  botones->addWidget(finalizar);
  botones->addStretch();
  capa->addLayout(botones);
  capa->setSizeConstraint(QLayout::SetFixedSize);
  connect(ignorar, &QPushButton::clicked, this, [this] { done(kIgnorar); });
  connect(finalizar, &QPushButton::clicked, this, [this] { done(kFinalizar); });
}

// Only the window name and the rows differ, and each row is listed as label, object name, value.
DialogoPuntoIncompleto::DialogoPuntoIncompleto(const DatosPuntoIncompleto& p, QWidget* padre)
    : DialogoFaltanDatos(QStringLiteral("FrmOmitirPnt"),
                         {{"Nº Punto:", "Punto", p.Punto},
                          {"X:", "X", p.X},
                          {"Y:", "Y", p.Y},
                          {"Z:", "Z", p.Z},
                          {"Código:", "Codigo", p.Codigo}},
                         padre) {}

// Same layout, with the observation's fields and the staff height last.
DialogoObservacionIncompleta::DialogoObservacionIncompleta(const DatosObservacionIncompleta& o, QWidget* padre)
    : DialogoFaltanDatos(QStringLiteral("FrmOmitir"),
                         {{"Nº Punto:", "Punto", o.Punto},
                          {"Ang. Hz:", "AngH", o.AngH},
                          {"Ang. V:", "AngV", o.AngV},
                          {"Dist. Geo.", "DistG", o.DistG},
                          {"Código:", "Codigo", o.Codigo},
                          {"Alt. Mira:", "AlturaP", o.AlturaP}},
                         padre) {}

// ---------------------------------------------------------------- FrmErr

DialogoErrorFormato::DialogoErrorFormato(const QString& punto, QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("FrmErr"));
  setWindowTitle(QStringLiteral("Error"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  auto* capa = new QVBoxLayout(this);
  // "Erro" is the dialog's own spelling, kept as users know it.
  capa->addWidget(TextoNegrita(QStringLiteral("Erro de Formato :"), this));
  auto* texto = new QLabel(QStringLiteral("Punto: ") + punto, this);
  texto->setObjectName(QStringLiteral("Punto"));
  // Plain text, so a point name is shown literally even if it looks like markup.
  texto->setTextFormat(Qt::PlainText);
  capa->addWidget(texto);
  auto* finalizar = Boton(QStringLiteral("Finalizar"), QStringLiteral("Finalizar"), this);
  finalizar->setDefault(true);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(finalizar);
  botones->addStretch();
  capa->addLayout(botones);
  capa->setSizeConstraint(QLayout::SetFixedSize);
  // Finalizar rejects, so exec gives the same result as Escape.
  connect(finalizar, &QPushButton::clicked, this, &QDialog::reject);
}

// ------------------------------------------------------------- FrmInsAltElta

DialogoAlturaInstrumento::DialogoAlturaInstrumento(const std::string& estacion, ServicioDialogos& dialogos,
                                                   QWidget* padre)
    : QDialog(padre), dialogos_(dialogos) {
  auto* capa = new QVBoxLayout(this);
  auto* texto = new QLabel(DesdeUtf8(TextoFaltaAlturaInstrumento(estacion)), this);
  texto->setObjectName(QStringLiteral("Texto"));
  texto->setTextFormat(Qt::PlainText);
  capa->addWidget(texto);
  caja_ = new QLineEdit(this);
  caja_->setObjectName(QStringLiteral("Altura"));
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Altura Inst. :"), caja_);
  capa->addLayout(form);
  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);
  auto* cancelar = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), this);
  aceptar->setDefault(true);
  capa->addLayout(FilaBotonesDerecha({aceptar, cancelar}));
  PreparaDialogo(this, QStringLiteral(" Altura Instrumento"), QStringLiteral("FrmInsAltElta"));
  connect(aceptar, &QPushButton::clicked, this, &DialogoAlturaInstrumento::Acepta);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// A blank box gets "Faltan Datos". Any std::exception from the parse is shown as an error, and the
// dialog stays open in both cases.
void DialogoAlturaInstrumento::Acepta() {
  if (caja_->text().trimmed().isEmpty()) {
    dialogos_.Mensaje(this, IconoMensaje::kInformacion, kAtencion, QStringLiteral("Faltan Datos"));
    return;
  }
  try {
    // altura_ changes only when the parse returns, so a failed attempt leaves it as it was.
    altura_ = LeeNumeroTecleado(HaciaUtf8(caja_->text()));
  } catch (const std::exception& e) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
    return;
  }
  accept();
}

// ---------------------------------------------------------------- FrmInitEst

DialogoEstacionInicio::DialogoEstacionInicio(std::vector<RegBase> bases, ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), bases_(std::move(bases)), dialogos_(dialogos) {
  setObjectName(QStringLiteral("FrmInitEst"));
  setWindowTitle(QStringLiteral("Estación de Inicio"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint);
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(TextoNegrita(QStringLiteral("No hay Estación de Inicio Definida. "), this));
  capa->addWidget(new QLabel(QStringLiteral("Introduzca Datos:"), this));
  nombre_ = new QComboBox(this);
  nombre_->setObjectName(QStringLiteral("Nombre"));
  nombre_->setEditable(true);
  // The empty entry comes first only when there are bases. With none, the list is empty and the
  // name can only be typed.
  if (!bases_.empty()) {
    nombre_->addItem(QString());
    for (const RegBase& b : bases_) {
      nombre_->addItem(DesdeCp1252(b.Nombre));
    }
  }
  // Starts with no entry chosen and empty text, so no base is chosen unless the user picks one.
  nombre_->setCurrentIndex(-1);
  nombre_->setEditText(QString());
  const auto caja = [this](const char* nombre, const QString& texto = QString()) {
    auto* c = new QLineEdit(texto, this);
    c->setObjectName(QString::fromLatin1(nombre));
    c->setMinimumWidth(150);
    return c;
  };
  x_ = caja("X");
  y_ = caja("Y");
  z_ = caja("Z");
  altura_ = caja("AlturaI");
  desorientacion_ = caja("Desorientacion", QStringLiteral("0.000"));
  codigo_ = caja("Codigo");
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Nombre :"), nombre_);
  form->addRow(QStringLiteral("X :"), x_);
  form->addRow(QStringLiteral("Y :"), y_);
  form->addRow(QStringLiteral("Z :"), z_);
  form->addRow(QStringLiteral("Altura Instr :"), altura_);
  form->addRow(QStringLiteral("Desorient :"), desorientacion_);
  form->addRow(QStringLiteral("Código :"), codigo_);
  capa->addLayout(form);
  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);
  auto* finalizar = Boton(QStringLiteral("Finalizar"), QStringLiteral("Finalizar"), this);
  aceptar->setDefault(true);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(aceptar);
  botones->addWidget(finalizar);
  capa->addLayout(botones);
  capa->setSizeConstraint(QLayout::SetFixedSize);
  // activated fires on the user's choice, so typing a name fills in none of the boxes.
  connect(nombre_, &QComboBox::activated, this, &DialogoEstacionInicio::Elige);
  connect(aceptar, &QPushButton::clicked, this, &DialogoEstacionInicio::Acepta);
  connect(finalizar, &QPushButton::clicked, this, &QDialog::reject);
}

void DialogoEstacionInicio::Elige(int indice) {
  // Entry 0 is the empty one; the bases follow in file order.
  if (indice < 1 || static_cast<std::size_t>(indice) > bases_.size()) {
    return;
  }
  const RegBase& b = bases_[static_cast<std::size_t>(indice - 1)];
  // Fills in only the coordinates, to three decimals, and the trimmed code. The height and the
  // deviation are left for the user.
  x_->setText(DesdeUtf8(FormatoNum(b.X.Valor(), 3, 0)));
  y_->setText(DesdeUtf8(FormatoNum(b.Y.Valor(), 3, 0)));
  z_->setText(DesdeUtf8(FormatoNum(b.Z.Valor(), 3, 0)));
  codigo_->setText(DesdeCp1252(Recorta(b.Codigo)));
}

void DialogoEstacionInicio::Acepta() {
  const QString nombre = nombre_->currentText().trimmed();
  // The code is the only optional field; every other box must hold more than blanks.
  for (const QString& t : {nombre, x_->text(), y_->text(), z_->text(), altura_->text(), desorientacion_->text()}) {
    if (t.trimmed().isEmpty()) {
      dialogos_.Mensaje(this, IconoMensaje::kAviso, kAtencion, QStringLiteral("Faltan Datos"));
      return;
    }
  }
  DatosEstacionInicio d;
  // The name is trimmed, converted to CP1252 and passed through Recorta before it is used as a
  // key.
  d.Nombre = Recorta(HaciaCp1252(nombre));
  d.Codigo = HaciaCp1252(codigo_->text().trimmed());
  try {
    // Parsed in this order, and the first exception's message is shown, leaving the dialog open
    // with datos_ untouched.
    d.X = LeeNumeroTecleado(HaciaUtf8(x_->text()));
    d.Y = LeeNumeroTecleado(HaciaUtf8(y_->text()));
    d.Z = LeeNumeroTecleado(HaciaUtf8(z_->text()));
    d.AlturaI = LeeNumeroTecleado(HaciaUtf8(altura_->text()));
    d.Desorientacion = LeeNumeroTecleado(HaciaUtf8(desorientacion_->text()));
    // A base of that name whose coordinates (to three decimals) differ from
    // the typed ones is overwritten only when the user agrees.
    const std::string clave = CampoFijo(d.Nombre, 5);
    for (const RegBase& b : bases_) {
      if (b.Nombre != clave) {
        continue;
      }
      if (EstacionInicioCambiaBase(b, d.X, d.Y, d.Z)) {
        if (!dialogos_.Confirma(this, kAtencion,
                                QStringLiteral("Los Datos de la Estación han cambiado\r\n¿Sobreescribir Datos?"))) {
          // Declining closes nothing and stores nothing, so the user can edit the values again.
          return;
        }
        d.SobreescribeBase = true;
      }
      // Only the first base with that name is considered.
      break;
    }
  } catch (const std::exception& e) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
    return;
  }
  // datos_ is set only once every check and confirmation has passed.
  datos_ = d;
  accept();
}

// ---------------------------------------------------------------- ResumProc

DialogoResumen::DialogoResumen(const ResultadoProceso& resultado, QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("ResumProc"));
  setWindowTitle(QStringLiteral("Velorin"));
  // Unlike the other dialogs here, this one keeps a close button in the title bar.
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
  // At least three lines are expected from LineasResumen, since the first three are indexed
  // directly.
  const std::vector<std::string> lineas = LineasResumen(resultado);
  auto* capa = new QVBoxLayout(this);
  auto* titulo = TextoNegrita(QStringLiteral("Proceso Finalizado:"), this);
  titulo->setObjectName(QStringLiteral("Titulo"));
  // The first two lines share one label, and the third, on omitted points, gets its own.
  auto* texto = new QLabel(DesdeUtf8(lineas[0]) + QStringLiteral("\r\n") + DesdeUtf8(lineas[1]), this);
  texto->setObjectName(QStringLiteral("Texto"));
  texto->setTextFormat(Qt::PlainText);
  auto* omitidos = new QLabel(DesdeUtf8(lineas[2]), this);
  omitidos->setObjectName(QStringLiteral("Omitidos"));
  omitidos->setTextFormat(Qt::PlainText);
  // Bold red only when points were omitted.
  if (resultado.PuntosOmitidos > 0) {
    QFont f = omitidos->font();
    f.setBold(true);
    omitidos->setFont(f);
    QPalette paleta = omitidos->palette();
    paleta.setColor(QPalette::WindowText, Qt::red);
    omitidos->setPalette(paleta);
  }
  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);
  aceptar->setDefault(true);
  capa->addWidget(titulo);
  capa->addSpacing(4);
  capa->addWidget(texto);
  capa->addWidget(omitidos);
  // The report: names cut to five characters (they may have become
  // ambiguous), lines not read and declarations not followed; said only when
  // there are any.
  for (std::size_t i = 3; i < lineas.size(); ++i) {
    auto* informe = new QLabel(DesdeUtf8(lineas[i]), this);
    // The first report line is named "Recortados" when names were cut; every other report line is
    // named "Informe".
    informe->setObjectName(i == 3 && resultado.NombresRecortados > 0 ? QStringLiteral("Recortados")
                                                                     : QStringLiteral("Informe"));
    informe->setTextFormat(Qt::PlainText);
    capa->addWidget(informe);
  }
  capa->addSpacing(8);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(aceptar);
  botones->addStretch();
  capa->addLayout(botones);
  capa->setSizeConstraint(QLayout::SetFixedSize);
  connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace velorin::gui
