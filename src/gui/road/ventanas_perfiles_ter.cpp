/*
 * Two dialogs that write CLIP TER profile files. One reads a GDM file and uses a stake tolerance;
 * the other reads a DC file and has three optional settings. They share a save dialog that keeps
 * the working folder in the configuration. Both report check results and Error exceptions as
 * warnings, and show an information box when they finish. Paths are held as UTF-8 strings next to
 * read-only boxes, and text typed in the dialogs is converted to cp1252 before it reaches the core
 * routines.
 */
#include "gui/road/ventanas_perfiles_ter.h"

#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/processing/trabajo.h"
#include "core/road/conversion.h"
#include "core/road/perfiles_ter.h"
#include "core/shell/error.h"
#include "core/shell/rutas.h"
#include "gui/road/piezas_conversion.h"
#include "gui/road/salida_acu.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {

namespace {

const QString kAtencion = QStringLiteral("Atención");
const QString kTitulo = QStringLiteral("Fichero TER");

// The save dialog of a TER file: starts in the working folder and remembers
// the folder chosen; empty when cancelled.
std::string EligeSalidaTer(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                           QWidget* padre, const QString& filtro) {
  // The starting folder is chosen from the saved working folder and the personal folder, and it is
  // written back to the configuration even if the dialog is then cancelled.
  config.DirTrabajo = CarpetaInicial(config.DirTrabajo, carpetas.Personal);
  const QString ruta = dialogos.GuardarFichero(padre, kTitulo, DesdeUtf8(config.DirTrabajo), QString(), filtro);
  if (ruta.isEmpty()) {
    return {};
  }
  // The path is given native separators and converted to UTF-8 before its folder becomes the new
  // working folder, where the next dialog starts.
  const std::string nativa = HaciaUtf8(QDir::toNativeSeparators(ruta));
  config.DirTrabajo = DirFichero(nativa);
  return nativa;
}

// Shows an information icon under the title "Atención"; it is used for messages that report a
// finished conversion.
void Informa(ServicioDialogos& dialogos, QWidget* padre, const std::string& texto) {
  dialogos.Mensaje(padre, IconoMensaje::kInformacion, kAtencion, DesdeUtf8(texto));
}

}  // namespace

// ---------------------------------------------------------------------------
// "Perfiles GDM a CLIP"

VentanaPerfilesGdm::VentanaPerfilesGdm(Configuracion& config, const CarpetasPrograma& carpetas,
                                       ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), config_(config), carpetas_(carpetas), dialogos_(dialogos) {
  setObjectName(QStringLiteral("FrmTerm"));
  setWindowTitle(QStringLiteral("Perfiles GDM a CLIP"));

  QPushButton* ficheroGdm = Boton(QStringLiteral("Fichero GDM"), QStringLiteral("FicheroGdm"), this);
  QPushButton* ficheroTer = Boton(kTitulo, QStringLiteral("FicheroTer"), this);
  rutaGdm_ = CajaSoloLectura(QStringLiteral("RutaGdm"), this);
  rutaTer_ = CajaSoloLectura(QStringLiteral("RutaTer"), this);
  rutaGdm_->setMinimumWidth(320);
  // The tolerance starts as "1" and is read as text only at conversion.
  tolerancia_ = new QLineEdit(QStringLiteral("1"), this);
  tolerancia_->setObjectName(QStringLiteral("ToleranciaPk"));
  tolerancia_->setMaximumWidth(90);
  auto* etiqueta = new QLabel(QStringLiteral("Tolerancia PK:"), this);
  etiqueta->setBuddy(tolerancia_);

  auto* rejilla = new QGridLayout;
  rejilla->addWidget(ficheroGdm, 0, 0);
  rejilla->addWidget(rutaGdm_, 0, 1, 1, 2);
  rejilla->addWidget(ficheroTer, 1, 0);
  rejilla->addWidget(rutaTer_, 1, 1, 1, 2);
  rejilla->addWidget(etiqueta, 2, 0, Qt::AlignRight);
  rejilla->addWidget(tolerancia_, 2, 1);
  rejilla->setColumnStretch(2, 1);

  // This window has nothing above the grid, so an empty layout is passed.
  QPushButton* convertir = ColocaVentanaConversion(this, new QHBoxLayout, rejilla);
  connect(ficheroGdm, &QPushButton::clicked, this, &VentanaPerfilesGdm::EligeGdm);
  connect(ficheroTer, &QPushButton::clicked, this, &VentanaPerfilesGdm::EligeTer);
  connect(convertir, &QPushButton::clicked, this, &VentanaPerfilesGdm::Convierte);
}

// Returns the box text exactly as typed, without parsing it.
QString VentanaPerfilesGdm::PKRef() const { return tolerancia_->text(); }

// Cancelling a dialog leaves the choice as it was.
void VentanaPerfilesGdm::EligeGdm() {
  const std::string ruta =
      EligeEntrada(config_, carpetas_, dialogos_, this, QStringLiteral("Fichero GDM"), kFiltroTodos);
  if (!ruta.empty()) {
    fichGdm_ = ruta;
    rutaGdm_->setText(DesdeUtf8(ruta));
  }
}

void VentanaPerfilesGdm::EligeTer() {
  // A cancelled save dialog leaves the previous TER file.
  const std::string ruta = EligeSalidaTer(config_, carpetas_, dialogos_, this, kFiltroTodos);
  if (!ruta.empty()) {
    fichTer_ = ruta;
    rutaTer_->setText(DesdeUtf8(ruta));
  }
}

void VentanaPerfilesGdm::Convierte() {
  // When the check returns a message, it is shown and the conversion is not started.
  if (const auto mensaje = CompruebaPerfilesGdm(fichGdm_, fichTer_)) {
    Atencion(dialogos_, this, DesdeUtf8(*mensaje));
    return;
  }
  try {
    // The tolerance is read inside the try, so an Error raised while reading it is reported just
    // like a conversion fault.
    ConviertePerfilesGdm(fichGdm_, fichTer_, ToleranciaPkGdm(HaciaCp1252(tolerancia_->text())));
  } catch (const Error& e) {
    Atencion(dialogos_, this, DesdeUtf8(e.what()));
    return;
  }
  // Reached only when neither the tolerance nor the conversion raised an Error.
  Informa(dialogos_, this, kConversionFinalizada);
}

// ---------------------------------------------------------------------------
// "Perfiles ACU a CLIP"

VentanaPerfilesAcu::VentanaPerfilesAcu(Configuracion& config, const CarpetasPrograma& carpetas,
                                       ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), config_(config), carpetas_(carpetas), dialogos_(dialogos) {
  setObjectName(QStringLiteral("FrmPerfiles_Acu2Ter"));
  setWindowTitle(QStringLiteral("Perfiles ACU a CLIP"));

  QPushButton* ficheroDc = Boton(QStringLiteral("Fichero DC"), QStringLiteral("FicheroDc"), this);
  QPushButton* ficheroTer = Boton(kTitulo, QStringLiteral("FicheroTer"), this);
  cajaDc_ = CajaSoloLectura(QStringLiteral("RutaDc"), this);
  cajaTer_ = CajaSoloLectura(QStringLiteral("RutaTer"), this);
  cajaDc_->setMinimumWidth(320);

  auto* opciones = new QGroupBox(QStringLiteral(" Opciones: "), this);
  opciones->setObjectName(QStringLiteral("Opciones"));
  // CreaOpcion parents its three widgets to the dialog; the loop below moves them into the group
  // box.
  marca_ =
      CreaOpcion(QStringLiteral("Aplicar Marcas de Carretera :"), QStringLiteral("Marca :"), QStringLiteral("Marca"));
  tolerancia_ = CreaOpcion(QStringLiteral("Aplicar Factor de Tolerancia :"), QStringLiteral("Tolerancia :"),
                           QStringLiteral("Tolerancia"));
  puntos_ =
      CreaOpcion(QStringLiteral("Puntos mínimos  por Perfil :"), QStringLiteral("Puntos :"), QStringLiteral("Puntos"));
  auto* rejillaOpciones = new QGridLayout(opciones);
  int fila = 0;
  for (const Opcion* o : {&marca_, &tolerancia_, &puntos_}) {
    // The widgets are reparented to the group box before they are added to its grid.
    o->Casilla->setParent(opciones);
    o->Etiqueta->setParent(opciones);
    o->Caja->setParent(opciones);
    rejillaOpciones->addWidget(o->Casilla, fila, 0);
    rejillaOpciones->addWidget(o->Etiqueta, fila, 1, Qt::AlignRight);
    rejillaOpciones->addWidget(o->Caja, fila, 2);
    ++fila;
  }

  auto* rejilla = new QGridLayout;
  rejilla->addWidget(ficheroDc, 0, 0);
  rejilla->addWidget(cajaDc_, 0, 1);
  rejilla->addWidget(ficheroTer, 1, 0);
  rejilla->addWidget(cajaTer_, 1, 1);
  rejilla->setColumnStretch(1, 1);

  QPushButton* generar = Boton(QStringLiteral("Generar"), QStringLiteral("Generar"), this, 90);
  QFont negrita = generar->font();
  negrita.setBold(true);
  generar->setFont(negrita);
  QPushButton* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this, 90);
  auto* capa = new QVBoxLayout(this);
  capa->addLayout(rejilla);
  capa->addWidget(opciones);
  // "Generar" converts and keeps the window open; "Aceptar" only closes it.
  capa->addLayout(FilaBotonesDerecha({generar, aceptar}));

  // On loading: the boxes empty, labels and boxes off.
  for (const Opcion* o : {&marca_, &tolerancia_, &puntos_}) {
    // The boxes start empty, so ticking an option without typing sends an empty text to
    // LeeOpcionesPerfilesAcu.
    o->Caja->clear();
    ActivaOpcion(*o, false);
  }

  // The DC file is picked with an open dialog, and the TER file with the save dialog.
  connect(ficheroDc, &QPushButton::clicked, this, [this] { Elige(fichDc_, cajaDc_, false); });
  connect(ficheroTer, &QPushButton::clicked, this, [this] { Elige(fichTer_, cajaTer_, true); });
  connect(generar, &QPushButton::clicked, this, &VentanaPerfilesAcu::Genera);
  connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
}

VentanaPerfilesAcu::Opcion VentanaPerfilesAcu::CreaOpcion(const QString& casilla, const QString& etiqueta,
                                                          const QString& nombre) {
  Opcion o;
  o.Casilla = new QCheckBox(casilla, this);
  o.Casilla->setObjectName(QStringLiteral("Aplicar") + nombre);
  o.Caja = new QLineEdit(this);
  o.Caja->setObjectName(nombre);
  o.Caja->setMaximumWidth(90);
  o.Etiqueta = new QLabel(etiqueta, this);
  o.Etiqueta->setObjectName(QStringLiteral("Etiqueta") + nombre);
  o.Etiqueta->setBuddy(o.Caja);
  // The Opcion is captured by value; since it holds only widget pointers, the lambda acts on the
  // same widgets after CreaOpcion returns.
  connect(o.Casilla, &QCheckBox::toggled, this, [o](bool activa) { ActivaOpcion(o, activa); });
  return o;
}

// A ticked option's box is white; an unticked one takes the colour of buttons.
void VentanaPerfilesAcu::ActivaOpcion(const Opcion& o, bool activa) {
  o.Etiqueta->setEnabled(activa);
  o.Caja->setEnabled(activa);
  QPalette paleta = o.Caja->palette();
  // The button colour is taken from the Active group and set for all three groups, so the
  // background does not change when the box is disabled.
  const QColor fondo = activa ? QColor(Qt::white) : paleta.color(QPalette::Active, QPalette::Button);
  for (const auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    paleta.setColor(grupo, QPalette::Base, fondo);
  }
  o.Caja->setPalette(paleta);
}

// Both return the box text built by NombreEnCaja, not the stored UTF-8 path.
QString VentanaPerfilesAcu::NomFichDC() const { return cajaDc_->text(); }
QString VentanaPerfilesAcu::NomFichTer() const { return cajaTer_->text(); }

// Cancelling a dialog clears that choice and its box.
void VentanaPerfilesAcu::Elige(std::string& ruta, QLineEdit* caja, bool salida) {
  // A cancel returns an empty path, which replaces the previous one.
  ruta = salida ? EligeSalidaTer(config_, carpetas_, dialogos_, this,
                                 QStringLiteral("Fichero Ter (*.ter)|*.ter|") + kFiltroTodos)
                : EligeEntrada(config_, carpetas_, dialogos_, this, QStringLiteral("Fichero DC"),
                               QStringLiteral("Fichero DC (*.dc)|*.dc|") + kFiltroTodos);
  caja->setText(NombreEnCaja(ruta));
}

void VentanaPerfilesAcu::Genera() {
  if (const auto mensaje = CompruebaPerfilesAcu(fichDc_, fichTer_)) {
    Atencion(dialogos_, this, DesdeUtf8(*mensaje));
    return;
  }
  CasillasPerfilesAcu casillas;
  // All three ticks and texts are gathered even when unticked; LeeOpcionesPerfilesAcu decides
  // which of them apply.
  casillas.AplicarMarca = marca_.Casilla->isChecked();
  casillas.Marca = HaciaCp1252(marca_.Caja->text());
  casillas.AplicarTolerancia = tolerancia_.Casilla->isChecked();
  casillas.Tolerancia = HaciaCp1252(tolerancia_.Caja->text());
  casillas.AplicarPuntos = puntos_.Casilla->isChecked();
  casillas.Puntos = HaciaCp1252(puntos_.Caja->text());
  try {
    const LecturaOpcionesAcu opciones = LeeOpcionesPerfilesAcu(casillas);
    // A message from reading the options is shown and stops the run before converting.
    if (opciones.Mensaje) {
      Atencion(dialogos_, this, DesdeUtf8(*opciones.Mensaje));
      return;
    }
    // The result of the conversion is turned into the information text by MensajePerfilesAcu.
    Informa(dialogos_, this, MensajePerfilesAcu(ConviertePerfilesAcu(fichDc_, fichTer_, opciones.Opciones)));
  } catch (const Error& e) {
    // An Error from reading the options or from converting ends up here as a warning.
    Atencion(dialogos_, this, DesdeUtf8(e.what()));
  }
}

}  // namespace velorin::gui
