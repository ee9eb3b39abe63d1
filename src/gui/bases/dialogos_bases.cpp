/*
 * Builds the base dialogs used when editing and processing. Each dialog checks its own input in an
 * Acepta slot. Blank required fields give a "Faltan Datos" notice. Numbers go through
 * LeeNumeroTecleado, and an Error is shown as an error box. The dialog accepts only when every
 * value parsed, so callers read Base() or Coordenadas() after Accepted. DialogoEligBase has no
 * Acepta; each of its buttons ends it through done() with a Respuesta code. The shared helpers
 * make fields of a minimum width and button rows centred between two stretches.
 */
#include "gui/bases/dialogos_bases.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {
namespace {

const QString kAtencion = QStringLiteral("Atención");

// Editable field with an object name, 140 pixels wide at least unless told otherwise.
QLineEdit* Campo(const QString& nombre, QWidget* padre, int ancho = 140) {
  auto* c = new QLineEdit(padre);
  c->setObjectName(nombre);
  c->setMinimumWidth(ancho);
  return c;
}

// A stretch on each side keeps the buttons centred however wide the dialog grows.
QHBoxLayout* FilaBotones(std::initializer_list<QPushButton*> botones) {
  auto* fila = new QHBoxLayout;
  fila->addStretch();
  for (QPushButton* b : botones) {
    fila->addWidget(b);
  }
  fila->addStretch();
  return fila;
}

// Coordinate shown with three of its four stored decimals.
QString Coordenada3(Fijo4 v) { return DesdeUtf8(FormatoNum(v.Valor(), 3, 0)); }

// A field of only blanks counts as empty.
bool EnBlanco(const QLineEdit* c) { return c->text().trimmed().isEmpty(); }

// A typed coordinate, stored to four decimals. Throws ErrorNumero.
Fijo4 Tecleada(const QLineEdit* c) { return Fijo4(LeeNumeroTecleado(HaciaUtf8(c->text()))); }

}  // namespace

// ---------------------------------------------------------------- InsertBase / ModiBase

DialogoDatosBase::DialogoDatosBase(Modo modo, ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), dialogos_(dialogos) {
  // Both modes build the same fields; the mode picks only the title and object name.
  auto* capa = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  nombre_ = Campo(QStringLiteral("Estacion"), this);
  x_ = Campo(QStringLiteral("X"), this);
  y_ = Campo(QStringLiteral("Y"), this);
  z_ = Campo(QStringLiteral("Z"), this);
  codigo_ = Campo(QStringLiteral("Codigo"), this);
  form->addRow(QStringLiteral("Estación :"), nombre_);
  form->addRow(QStringLiteral("X :"), x_);
  form->addRow(QStringLiteral("Y :"), y_);
  form->addRow(QStringLiteral("Z :"), z_);
  form->addRow(QStringLiteral("Código :"), codigo_);
  capa->addLayout(form);
  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);
  auto* cancelar = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), this);
  // Makes Enter run Acepta.
  aceptar->setDefault(true);
  capa->addSpacing(6);
  capa->addLayout(FilaBotones({aceptar, cancelar}));
  connect(aceptar, &QPushButton::clicked, this, &DialogoDatosBase::Acepta);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  if (modo == Modo::kInsertar) {
    PreparaDialogo(this, QStringLiteral("Insertar Base"), QStringLiteral("InsertBase"));
  } else {
    PreparaDialogo(this, QStringLiteral("Modificar Base"), QStringLiteral("ModiBase"));
  }
}

void DialogoDatosBase::Muestra(const RegBase& base) {
  nombre_->setText(DesdeCp1252(Recorta(base.Nombre)));
  x_->setText(Coordenada3(base.X));
  y_->setText(Coordenada3(base.Y));
  z_->setText(Coordenada3(base.Z));
  codigo_->setText(DesdeCp1252(Recorta(base.Codigo)));
}

void DialogoDatosBase::Acepta() {
  // The code is optional; the name and all three coordinates are required.
  if (EnBlanco(nombre_) || EnBlanco(x_) || EnBlanco(y_) || EnBlanco(z_)) {
    dialogos_.Mensaje(this, IconoMensaje::kInformacion, kAtencion, QStringLiteral("Faltan Datos"));
    return;
  }
  try {
    // Reset first, so nothing from an earlier rejected attempt survives into this one.
    base_ = RegBase();
    // Name and code are converted to code page 1252 and given the fixed widths 5 and 10 through
    // CampoFijo.
    base_.Nombre = CampoFijo(HaciaCp1252(nombre_->text().trimmed()), 5);
    base_.Codigo = CampoFijo(HaciaCp1252(codigo_->text().trimmed()), 10);
    // A coordinate that does not parse throws. The message is shown and the dialog stays open,
    // with base_ only partly filled.
    base_.X = Tecleada(x_);
    base_.Y = Tecleada(y_);
    base_.Z = Tecleada(z_);
  } catch (const Error& e) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
    return;
  }
  accept();
}

// ---------------------------------------------------------------- AtenBases

DialogoBorrarBases::DialogoBorrarBases(QWidget* padre)
    : DialogoPregunta(QStringLiteral("Borrar Bases"), QStringLiteral("AtenBases"), QStyle::SP_MessageBoxWarning,
                      {QStringLiteral("¡Se borraran las bases actuales!")},
                      {{QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), QDialog::Accepted},
                       {QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), QDialog::Rejected, true}},
                      padre) {}

// ---------------------------------------------------------------- InsBase

DialogoInsBase::DialogoInsBase(ServicioDialogos& dialogos, const QString& mensaje,
                               const std::array<QString, 3>& valores, QWidget* padre)
    : QDialog(padre), dialogos_(dialogos) {
  auto* capa = new QVBoxLayout(this);
  auto* texto = new QLabel(mensaje, this);
  texto->setObjectName(QStringLiteral("Mensaje"));
  texto->setTextFormat(Qt::PlainText);
  QFont f = texto->font();
  f.setBold(true);
  texto->setFont(f);
  capa->addWidget(texto);
  capa->addSpacing(6);
  auto* form = new QFormLayout;
  const char* nombres[3] = {"X", "Y", "Z"};
  // The fields are named X, Y and Z, are 160 pixels wide and start with the caller's values.
  for (std::size_t i = 0; i < 3; ++i) {
    campos_[i] = Campo(QString::fromLatin1(nombres[i]), this, 160);
    campos_[i]->setText(valores[i]);
    form->addRow(QString::fromLatin1(nombres[i]) + QLatin1Char(':'), campos_[i]);
  }
  capa->addLayout(form);
  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);
  auto* finalizar = Boton(QStringLiteral("Finalizar"), QStringLiteral("Finalizar"), this);
  aceptar->setDefault(true);
  capa->addSpacing(6);
  capa->addLayout(FilaBotones({aceptar, finalizar}));
  connect(aceptar, &QPushButton::clicked, this, &DialogoInsBase::Acepta);
  // Rejecting tells the caller to end its run rather than skip this one point.
  connect(finalizar, &QPushButton::clicked, this, &QDialog::reject);
  PreparaDialogo(this, QStringLiteral("Insertar Bases"), QStringLiteral("InsBase"));
}

void DialogoInsBase::Acepta() {
  // All three coordinates are required.
  for (const QLineEdit* c : campos_) {
    if (EnBlanco(c)) {
      dialogos_.Mensaje(this, IconoMensaje::kInformacion, kAtencion, QStringLiteral("Faltan Datos"));
      return;
    }
  }
  try {
    for (std::size_t i = 0; i < 3; ++i) {
      // Each value is written back in the form TextoNumeroSinBlanco gives, so the field shows
      // exactly what was taken. If a later field fails, earlier ones are already stored and
      // rewritten, but the dialog stays open.
      coordenadas_[i] = LeeNumeroTecleado(HaciaUtf8(campos_[i]->text()));
      campos_[i]->setText(DesdeUtf8(TextoNumeroSinBlanco(coordenadas_[i])));
    }
  } catch (const Error& e) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
    return;
  }
  accept();
}

// ---------------------------------------------------------------- EligBase

const QColor DialogoEligBase::kRojoClaro(255, 192, 192);

// Same defaults as TextosEligBase except for the four texts replaced here.
TextosEligBase TextosEligBaseManuales() {
  TextosEligBase t;
  t.columna1 = QStringLiteral("Coordenadas Manuales");
  t.columna2 = QStringLiteral("Coordenadas Fich. Puntos");
  t.boton1 = QStringLiteral("Coord Manuales");
  t.boton2 = QStringLiteral("Coord Fich Puntos");
  return t;
}

DialogoEligBase::DialogoEligBase(const QString& encabezado, const std::array<Fijo4, 3>& izquierda,
                                 const std::array<Fijo4, 3>& derecha, const TextosEligBase& textos, QWidget* padre)
    : QDialog(padre) {
  auto* capa = new QVBoxLayout(this);
  auto* titulo = new QLabel(encabezado, this);
  titulo->setObjectName(QStringLiteral("Encabezado"));
  titulo->setTextFormat(Qt::PlainText);
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  capa->addWidget(titulo);
  capa->addSpacing(6);

  auto* rejilla = new QGridLayout;
  auto* cabecera1 = new QLabel(textos.columna1, this);
  auto* cabecera2 = new QLabel(textos.columna2, this);
  cabecera1->setObjectName(QStringLiteral("Columna1"));
  cabecera2->setObjectName(QStringLiteral("Columna2"));
  // Row 0 holds the column headings over columns 1 and 2; column 0 holds the axis labels below.
  rejilla->addWidget(cabecera1, 0, 1, Qt::AlignCenter);
  rejilla->addWidget(cabecera2, 0, 2, Qt::AlignCenter);
  const char* ejes[3] = {"X", "Y", "Z"};
  for (std::size_t i = 0; i < 3; ++i) {
    const int fila = static_cast<int>(i) + 1;
    rejilla->addWidget(new QLabel(QString::fromLatin1(ejes[i]) + QLatin1Char(':'), this), fila, 0);
    // One comparison per axis colours both boxes of that row alike.
    const bool difiere = DifierenMasDeUnCentimetro(izquierda[i], derecha[i]);
    const std::array<Fijo4, 2> valores = {izquierda[i], derecha[i]};
    for (int columna = 0; columna < 2; ++columna) {
      // Object names join the axis and the column, for example "Y2" for the right-hand Y.
      auto* caja = Campo(QString::fromLatin1(ejes[i]) + QString::number(columna + 1), this, 150);
      caja->setReadOnly(true);
      caja->setAlignment(Qt::AlignRight);
      caja->setText(Coordenada3(valores[static_cast<std::size_t>(columna)]));
      QPalette paleta = caja->palette();
      paleta.setColor(QPalette::Base, difiere ? kRojoClaro : QColor(Qt::white));
      // The text is forced black so it stays readable on either background, whatever the palette.
      paleta.setColor(QPalette::Text, Qt::black);
      caja->setPalette(paleta);
      rejilla->addWidget(caja, fila, columna + 1);
    }
  }
  capa->addLayout(rejilla);
  auto* puntos = Boton(textos.boton1, QStringLiteral("Boton1"), this);
  auto* base = Boton(textos.boton2, QStringLiteral("Boton2"), this);
  auto* finalizar = Boton(QStringLiteral("Finalizar"), QStringLiteral("Finalizar"), this);
  capa->addSpacing(6);
  capa->addLayout(FilaBotones({puntos, base, finalizar}));
  // kFinalizar is 0, the same value as QDialog::Rejected, so closing by the window frame also
  // reads as "Finalizar".
  connect(puntos, &QPushButton::clicked, this, [this] { done(kPuntos); });
  connect(base, &QPushButton::clicked, this, [this] { done(kBase); });
  connect(finalizar, &QPushButton::clicked, this, [this] { done(kFinalizar); });
  PreparaDialogo(this, QStringLiteral("Elegir Base"), QStringLiteral("EligBase"));
}

}  // namespace velorin::gui
