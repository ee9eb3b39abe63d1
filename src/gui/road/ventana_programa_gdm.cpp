/*
 * The generic GDM converter window of a road design program, assembled from a
 * DescripcionVentanaGdm. The constructor offers the kinds of data either as a drop-down or as
 * option buttons. The superelevation offsets, the "No incluir pendientes" box and the
 * companion-file row are added only when the description asks for them, followed by the
 * design-file and GDM rows. TipoElegido maps whichever kind control exists back to the
 * description's kind, and ActualizaControles enables the optional controls from that kind.
 * Convierte validates the paths, fills the single input field for the kind plus the options, and
 * passes the check and write steps to the shared GDM driver.
 */
#include "gui/road/ventana_programa_gdm.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

#include "core/road/conversion.h"
#include "core/shell/rutas.h"
#include "gui/road/piezas_conversion.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {

namespace {

// Turns a kind's UTF-8 text into a QString for the list items and the option buttons.
QString TextoDato(DatoCarretera dato) { return DesdeUtf8(std::string(TextoDatoCarretera(dato))); }

}  // namespace

VentanaProgramaGdm::VentanaProgramaGdm(const DescripcionVentanaGdm& descripcion, const ProgramaCarretera& programa,
                                       Configuracion& config, const CarpetasPrograma& carpetas,
                                       ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre),
      descripcion_(descripcion),
      programa_(programa),
      config_(config),
      carpetas_(carpetas),
      dialogos_(dialogos) {
  setObjectName(descripcion.Formulario);
  setWindowTitle(descripcion.Titulo);

  auto* arriba = new QHBoxLayout;
  // Both the drop-down's indexes and the order of the option buttons follow descripcion.Tipos,
  // which is what lets TipoElegido map a choice back to its kind.
  if (descripcion.TipoEnLista) {
    lista_ = new QComboBox(this);
    lista_->setObjectName(QStringLiteral("Tipo"));
    for (const TipoVentanaGdm& t : descripcion.Tipos) {
      lista_->addItem(TextoDato(t.Dato));
    }
    auto* etiqueta = new QLabel(QStringLiteral("Tipo :"), this);
    etiqueta->setBuddy(lista_);
    arriba->addWidget(etiqueta, 0, Qt::AlignTop);
    arriba->addWidget(lista_, 0, Qt::AlignTop);
    // The new index is dropped; CambiaTipo reads the kind again through TipoElegido.
    connect(lista_, &QComboBox::currentIndexChanged, this, &VentanaProgramaGdm::CambiaTipo);
  } else {
    auto* tipo = new QGroupBox(QStringLiteral("Tipo :"), this);
    tipo->setObjectName(QStringLiteral("Tipo"));
    auto* grupo = new QButtonGroup(this);
    auto* capaTipo = new QVBoxLayout(tipo);
    for (const TipoVentanaGdm& t : descripcion.Tipos) {
      QRadioButton* o = Opcion(TextoDato(t.Dato), TextoDato(t.Dato), tipo);
      grupo->addButton(o);
      capaTipo->addWidget(o);
      opciones_.push_back(o);
      // clicked is emitted only by user clicks and not by the setChecked below, so the initial
      // selection clears nothing.
      connect(o, &QRadioButton::clicked, this, &VentanaProgramaGdm::CambiaTipo);
    }
    // With an empty Tipos list no button is checked, and TipoElegido then falls back to the plan.
    if (!opciones_.empty()) {
      opciones_.front()->setChecked(true);
    }
    arriba->addWidget(tipo);
  }

  if (descripcion.DesplazamientoPeralte) {
    desplazamiento_ = new QCheckBox(QStringLiteral("Desplazamiento Peralte :"), this);
    desplazamiento_->setObjectName(QStringLiteral("DesplazamientoPeralte"));
    // Both offsets start as the text "0.000"; they are read and converted to cp1252 only when
    // ticked at conversion.
    izquierda_ = new QLineEdit(QStringLiteral("0.000"), this);
    izquierda_->setObjectName(QStringLiteral("Izquierda"));
    derecha_ = new QLineEdit(QStringLiteral("0.000"), this);
    derecha_->setObjectName(QStringLiteral("Derecha"));
    etiquetaIzquierda_ = new QLabel(QStringLiteral("Izquierda :"), this);
    etiquetaIzquierda_->setBuddy(izquierda_);
    etiquetaDerecha_ = new QLabel(QStringLiteral("Derecha :"), this);
    etiquetaDerecha_->setBuddy(derecha_);
    auto* capa = new QGridLayout;
    capa->addWidget(desplazamiento_, 0, 0, 1, 2);
    capa->addWidget(etiquetaIzquierda_, 1, 0, Qt::AlignRight);
    capa->addWidget(izquierda_, 1, 1);
    capa->addWidget(etiquetaDerecha_, 2, 0, Qt::AlignRight);
    capa->addWidget(derecha_, 2, 1);
    capa->setRowStretch(3, 1);
    arriba->addLayout(capa);
    // Ticking or unticking the box enables or disables the offset labels and boxes through
    // ActualizaControles.
    connect(desplazamiento_, &QCheckBox::toggled, this, &VentanaProgramaGdm::ActualizaControles);
  }
  if (descripcion.SinPendientes) {
    sinPendientes_ = new QCheckBox(QStringLiteral("No incluir pendientes"), this);
    sinPendientes_->setObjectName(QStringLiteral("SinPendientes"));
    arriba->addWidget(sinPendientes_, 0, Qt::AlignTop);
  }
  arriba->addStretch(1);

  QPushButton* ficheroPrograma = Boton(descripcion.BotonFichero, QStringLiteral("FicheroPrograma"), this);
  rutaPrograma_ = CajaSoloLectura(QStringLiteral("RutaPrograma"), this);
  rutaPrograma_->setMinimumWidth(320);

  auto* rejilla = new QGridLayout;
  int fila = 0;
  rejilla->addWidget(ficheroPrograma, fila, 0);
  rejilla->addWidget(rutaPrograma_, fila++, 1, 1, 3);
  // The companion row exists only when the description names an extra button; otherwise
  // botonExtra_ and rutaExtra_ stay null, which ActualizaControles and EntradasValidas test.
  if (!descripcion.BotonExtra.isEmpty()) {
    botonExtra_ = Boton(descripcion.BotonExtra, QStringLiteral("FicheroExtra"), this);
    rutaExtra_ = CajaSoloLectura(QStringLiteral("RutaExtra"), this);
    rejilla->addWidget(botonExtra_, fila, 0);
    rejilla->addWidget(rutaExtra_, fila++, 1, 1, 3);
    connect(botonExtra_, &QPushButton::clicked, this, &VentanaProgramaGdm::EligeExtra);
  }
  // The GDM rows start at whichever row is next: row 1, or row 2 when the companion row was added.
  QPushButton* ficheroGdm = ColocaSalidaGdm(this, rejilla, fila, rutaGdm_, registros_);
  rejilla->setColumnStretch(3, 1);

  QPushButton* convertir = ColocaVentanaConversion(this, arriba, rejilla);
  connect(ficheroPrograma, &QPushButton::clicked, this, &VentanaProgramaGdm::EligePrograma);
  connect(ficheroGdm, &QPushButton::clicked, this, &VentanaProgramaGdm::EligeGdm);
  connect(convertir, &QPushButton::clicked, this, &VentanaProgramaGdm::Convierte);
  // Run once so the optional controls start in the state of the initial kind.
  ActualizaControles();
}

DatoCarretera VentanaProgramaGdm::TipoElegido() const {
  std::size_t elegido = 0;
  if (lista_ != nullptr) {
    // currentIndex is -1 when nothing is selected; clamping it to 0 picks the first kind.
    elegido = static_cast<std::size_t>(std::max(lista_->currentIndex(), 0));
  } else {
    // With no button checked the index stays 0; the button group lets at most one button be
    // checked.
    for (std::size_t i = 0; i < opciones_.size(); ++i) {
      if (opciones_[i]->isChecked()) {
        elegido = i;
      }
    }
  }
  // Example: with 3 kinds, index 2 gives Tipos[2].Dato, while an index of 3 or more, or an empty
  // Tipos, gives kPlanta.
  return elegido < descripcion_.Tipos.size() ? descripcion_.Tipos[elegido].Dato : DatoCarretera::kPlanta;
}

// Each kind of data has its own file: changing the kind clears the design
// file, so that a file chosen for one kind is never converted as another.
void VentanaProgramaGdm::CambiaTipo() {
  fichPrograma_.clear();
  rutaPrograma_->clear();
  ActualizaControles();
}

// The companion file of the platforms and the superelevation offsets take
// part only for their kind; the offset boxes only while ticked.
void VentanaProgramaGdm::ActualizaControles() {
  const DatoCarretera tipo = TipoElegido();
  if (botonExtra_ != nullptr) {
    // For any other kind the companion file is cleared as well as disabled, so it cannot go out
    // with another kind.
    const bool plataformas = tipo == DatoCarretera::kPlataformas;
    botonExtra_->setEnabled(plataformas);
    rutaExtra_->setEnabled(plataformas);
    if (!plataformas) {
      fichExtra_.clear();
      rutaExtra_->clear();
    }
  }
  if (desplazamiento_ != nullptr) {
    const bool peraltes = tipo == DatoCarretera::kPeraltes;
    desplazamiento_->setEnabled(peraltes);
    // Example: with kind Peraltes and the box unticked, the box itself is enabled but the offsets
    // are not; with any other kind everything is disabled and the tick is kept.
    const bool valores = peraltes && desplazamiento_->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(etiquetaIzquierda_), static_cast<QWidget*>(izquierda_),
                       static_cast<QWidget*>(etiquetaDerecha_), static_cast<QWidget*>(derecha_)}) {
      w->setEnabled(valores);
    }
  }
}

// Returns the filter of the first description entry with the chosen kind; if none matches, as with
// the plan fallback, it returns the all-files filter.
const QString& VentanaProgramaGdm::FiltroElegido() const {
  const DatoCarretera tipo = TipoElegido();
  for (const TipoVentanaGdm& t : descripcion_.Tipos) {
    if (t.Dato == tipo) {
      return t.Filtro;
    }
  }
  return kFiltroTodos;
}

void VentanaProgramaGdm::EligePrograma() {
  const std::string ruta =
      EligeEntrada(config_, carpetas_, dialogos_, this, descripcion_.BotonFichero, FiltroElegido());
  // Cancelling keeps the previous design file.
  if (!ruta.empty()) {
    fichPrograma_ = ruta;
    rutaPrograma_->setText(DesdeUtf8(ruta));
  }
}

void VentanaProgramaGdm::EligeExtra() {
  const std::string ruta =
      EligeEntrada(config_, carpetas_, dialogos_, this, descripcion_.BotonExtra, descripcion_.FiltroExtra);
  if (!ruta.empty()) {
    fichExtra_ = ruta;
    rutaExtra_->setText(DesdeUtf8(ruta));
  }
}

void VentanaProgramaGdm::EligeGdm() { EligeSalidaGdm(config_, carpetas_, dialogos_, this, fichGdm_, rutaGdm_); }

// The checks of "Convertir", in the window's order: the design file, the GDM
// path, the platforms' companion, an input that is the output.
bool VentanaProgramaGdm::EntradasValidas() {
  // The companion file is required only when its row exists and the kind is platforms.
  const bool conExtra = botonExtra_ != nullptr && TipoElegido() == DatoCarretera::kPlataformas;
  QString falta;
  if (fichPrograma_.empty()) {
    falta = descripcion_.FaltaFichero;
  } else if (fichGdm_.empty()) {
    falta = QStringLiteral("Falta Fichero GDM");
  } else if (conExtra && fichExtra_.empty()) {
    falta = descripcion_.FaltaExtra;
  } else if (MismoFichero(fichPrograma_, fichGdm_) || (conExtra && MismoFichero(fichExtra_, fichGdm_))) {
    falta = DesdeUtf8(kOrigenIgualDestino);
  }
  if (!falta.isEmpty()) {
    Atencion(dialogos_, this, falta);
    return false;
  }
  return true;
}

void VentanaProgramaGdm::Convierte() {
  if (!EntradasValidas()) {
    return;
  }
  const DatoCarretera tipo = TipoElegido();
  EntradasPrograma entradas;
  // RutaDe returns a reference to the field for this kind, so only that input is set and every
  // other input stays empty.
  RutaDe(entradas, tipo) = fichPrograma_;
  if (tipo == DatoCarretera::kPlataformas) {
    entradas.SeccionesPlataformas = fichExtra_;
  }
  OpcionesPrograma opciones;
  // The Roadline 3D question is asked only for the plan of programs whose entry requests it.
  if (tipo == DatoCarretera::kPlanta && programa_.PreguntaRoadline) {
    opciones.Roadline3D = PreguntaRoadline3D(dialogos_, this);
  }
  // The offsets count only while ticked, and only for the superelevation.
  if (desplazamiento_ != nullptr && tipo == DatoCarretera::kPeraltes && desplazamiento_->isChecked()) {
    opciones.DesplazamientoPeralte = true;
    opciones.DesplazamientoIzquierda = HaciaCp1252(izquierda_->text());
    opciones.DesplazamientoDerecha = HaciaCp1252(derecha_->text());
  }
  // This tick is read whatever the kind.
  opciones.SinPendientes = sinPendientes_ != nullptr && sinPendientes_->isChecked();
  // Both lambdas capture the locals entradas and opciones by reference.
  EjecutaConversionGdm(
      dialogos_, this, [&] { return CompruebaPrograma(programa_, entradas); },
      [&]() -> std::optional<int> {
        // Only the record count of the first file written is reported; when no file is written, no
        // count is given.
        const std::vector<FicheroEscrito> escritos = EscribeProgramaGdm(programa_, entradas, fichGdm_, opciones);
        if (escritos.empty()) {
          return std::nullopt;
        }
        return escritos.front().Registros;
      },
      registros_);
}

}  // namespace velorin::gui
