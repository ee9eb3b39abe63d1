#include "gui/road/ventana_clip.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/processing/trabajo.h"
#include "core/road/conversion.h"
#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {

namespace {

const QString kAtencion = QStringLiteral("Atención");
const QString kFiltroTodos = QStringLiteral("Todos los Archivos (*.*)|*.*");

QRadioButton* Opcion(const QString& texto, const QString& nombre, QWidget* padre) {
  auto* o = new QRadioButton(texto, padre);
  o->setObjectName(nombre);
  return o;
}

QLineEdit* CajaSoloLectura(const QString& nombre, QWidget* padre) {
  auto* caja = new QLineEdit(padre);
  caja->setObjectName(nombre);
  caja->setReadOnly(true);
  return caja;
}

}  // namespace

VentanaClip::VentanaClip(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                         QWidget* padre)
    : QDialog(padre), config_(config), carpetas_(carpetas), dialogos_(dialogos) {
  setObjectName(QStringLiteral("FrmClip"));
  setWindowTitle(QStringLiteral("Conversión CLIP --> GDM"));

  auto* tipo = new QGroupBox(QStringLiteral("Tipo :"), this);
  tipo->setObjectName(QStringLiteral("Tipo"));
  planta_ = Opcion(QStringLiteral("Planta"), QStringLiteral("Planta"), tipo);
  alzado_ = Opcion(QStringLiteral("Alzado"), QStringLiteral("Alzado"), tipo);
  peraltes_ = Opcion(QStringLiteral("Peraltes"), QStringLiteral("Peraltes"), tipo);
  secciones_ = Opcion(QStringLiteral("Secciones"), QStringLiteral("Secciones"), tipo);
  planta_->setChecked(true);
  auto* grupo = new QButtonGroup(this);
  auto* capaTipo = new QVBoxLayout(tipo);
  for (QRadioButton* o : {planta_, alzado_, peraltes_, secciones_}) {
    grupo->addButton(o);
    capaTipo->addWidget(o);
  }
  connect(planta_, &QRadioButton::clicked, this, [this] { EligeTipo(Tipo::kPlanta); });
  connect(alzado_, &QRadioButton::clicked, this, [this] { EligeTipo(Tipo::kAlzado); });
  connect(peraltes_, &QRadioButton::clicked, this, [this] { EligeTipo(Tipo::kPeraltes); });
  connect(secciones_, &QRadioButton::clicked, this, [this] { EligeTipo(Tipo::kSecciones); });

  pksRepetidos_ = new QCheckBox(QStringLiteral("Procesar Pk's repetidos"), this);
  pksRepetidos_->setObjectName(QStringLiteral("PksRepetidos"));

  QPushButton* ficheroClip = Boton(QStringLiteral("Fichero CLIP"), QStringLiteral("FicheroClip"), this);
  QPushButton* ficheroGdm = Boton(QStringLiteral("Fichero GDM"), QStringLiteral("FicheroGdm"), this);
  rutaClip_ = CajaSoloLectura(QStringLiteral("RutaClip"), this);
  rutaGdm_ = CajaSoloLectura(QStringLiteral("RutaGdm"), this);
  rutaClip_->setMinimumWidth(320);
  registros_ = CajaSoloLectura(QStringLiteral("NumRegs"), this);
  registros_->setMaximumWidth(90);
  auto* etiquetaRegistros = new QLabel(QStringLiteral("Nº Regs."), this);
  etiquetaRegistros->setBuddy(registros_);

  auto* rejilla = new QGridLayout;
  rejilla->addWidget(ficheroClip, 0, 0);
  rejilla->addWidget(rutaClip_, 0, 1, 1, 3);
  rejilla->addWidget(ficheroGdm, 1, 0);
  rejilla->addWidget(rutaGdm_, 1, 1, 1, 3);
  rejilla->addWidget(etiquetaRegistros, 2, 0, Qt::AlignRight);
  rejilla->addWidget(registros_, 2, 1);
  rejilla->setColumnStretch(3, 1);

  auto* arriba = new QHBoxLayout;
  arriba->addWidget(tipo);
  arriba->addWidget(pksRepetidos_, 0, Qt::AlignTop);
  arriba->addStretch(1);

  QPushButton* convertir = Boton(QStringLiteral("Convertir"), QStringLiteral("Convertir"), this, 90);
  QPushButton* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this, 90);
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  botones->addWidget(convertir);
  botones->addWidget(aceptar);

  auto* capa = new QVBoxLayout(this);
  capa->addLayout(arriba);
  capa->addLayout(rejilla);
  capa->addLayout(botones);

  connect(ficheroClip, &QPushButton::clicked, this, &VentanaClip::EligeClip);
  connect(ficheroGdm, &QPushButton::clicked, this, &VentanaClip::EligeGdm);
  connect(convertir, &QPushButton::clicked, this, &VentanaClip::Convierte);
  connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
}

VentanaClip::Tipo VentanaClip::TipoElegido() const {
  if (alzado_->isChecked()) {
    return Tipo::kAlzado;
  }
  if (peraltes_->isChecked()) {
    return Tipo::kPeraltes;
  }
  if (secciones_->isChecked()) {
    return Tipo::kSecciones;
  }
  return Tipo::kPlanta;
}

// A plan or a profile file is never taken for the other kind: choosing
// either clears the CLIP file. Only a plan listing has repeated chainages.
void VentanaClip::EligeTipo(Tipo tipo) {
  if (tipo == Tipo::kPlanta || tipo == Tipo::kAlzado) {
    fichClip_.clear();
    rutaClip_->clear();
  }
  pksRepetidos_->setEnabled(tipo == Tipo::kPlanta);
}

std::string VentanaClip::Elegido(const QString& ruta) {
  if (ruta.isEmpty()) {
    return {};
  }
  const std::string nativa = HaciaUtf8(QDir::toNativeSeparators(ruta));
  config_.DirTrabajo = DirFichero(nativa);
  return nativa;
}

void VentanaClip::EligeClip() {
  QString filtro;
  switch (TipoElegido()) {
    case Tipo::kPlanta:
      filtro = QStringLiteral("Fichero Planta (*.pla)|*.pla|") + kFiltroTodos;
      break;
    case Tipo::kAlzado:
      filtro = QStringLiteral("Fichero Alzado (*.alz)|*.alz|") + kFiltroTodos;
      break;
    case Tipo::kPeraltes:
      filtro = QStringLiteral("Fichero Peraltes (*.per)|*.per|") + kFiltroTodos;
      break;
    case Tipo::kSecciones:
      break;  // every file
  }
  config_.DirTrabajo = CarpetaInicial(config_.DirTrabajo, carpetas_.Personal);
  const std::string ruta =
      Elegido(dialogos_.AbrirFichero(this, QStringLiteral("Fichero CLIP"), DesdeUtf8(config_.DirTrabajo), filtro));
  if (!ruta.empty()) {
    fichClip_ = ruta;
    rutaClip_->setText(DesdeUtf8(ruta));
  }
}

void VentanaClip::EligeGdm() {
  config_.DirTrabajo = CarpetaInicial(config_.DirTrabajo, carpetas_.Personal);
  const std::string ruta = Elegido(dialogos_.GuardarFichero(this, QStringLiteral("Fichero GDM"),
                                                            DesdeUtf8(config_.DirTrabajo), QString(), kFiltroTodos));
  if (!ruta.empty()) {
    fichGdm_ = ruta;
    rutaGdm_->setText(DesdeUtf8(ruta));
  }
}

void VentanaClip::Atencion(const QString& texto) { dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, texto); }

void VentanaClip::Convierte() {
  if (fichClip_.empty()) {
    Atencion(QStringLiteral("Falta Fichero CLIP"));
    return;
  }
  if (fichGdm_.empty()) {
    Atencion(QStringLiteral("Falta Fichero GDM"));
    return;
  }
  if (MismoFichero(fichClip_, fichGdm_)) {
    Atencion(DesdeUtf8(kOrigenIgualDestino));
    return;
  }
  const Tipo tipo = TipoElegido();
  EntradasClip entradas;
  OpcionesGdm opciones;
  switch (tipo) {
    case Tipo::kPlanta:
      entradas.Planta = fichClip_;
      opciones.PksRepetidos = pksRepetidos_->isChecked();
      opciones.Roadline3D =
          dialogos_.Pregunta(this, kAtencion, QStringLiteral("¿Fichero para Roadline 3D?")) == RespuestaSiNo::kSi;
      break;
    case Tipo::kAlzado:
      entradas.Alzado = fichClip_;
      break;
    case Tipo::kPeraltes:
      entradas.Peraltes = fichClip_;
      break;
    case Tipo::kSecciones:
      entradas.Secciones = fichClip_;
      break;
  }
  try {
    const ModeloCarretera modelo = LeeCarreteraClip(entradas);
    if (const std::vector<std::string> hallazgos = CompruebaCarretera(modelo); !hallazgos.empty()) {
      DialogoComprobacion comprobacion(hallazgos, this);
      if (dialogos_.Ejecuta(comprobacion) != QDialog::Accepted) {
        return;  // nothing written
      }
    }
    const std::vector<FicheroEscrito> escritos = EscribeCarreteraGdm(modelo, fichGdm_, opciones);
    // A profile given as points has no count of its own: the box keeps what
    // it showed.
    const bool cuenta = !(modelo.Alzado && modelo.Alzado->Forma == FormaEntrada::kPuntos);
    if (cuenta && !escritos.empty()) {
      registros_->setText(DesdeUtf8(TextoEntero(escritos.front().Registros)));
    }
  } catch (const Error& e) {
    Atencion(DesdeUtf8(e.what()));
    return;
  }
  dialogos_.Mensaje(this, IconoMensaje::kInformacion, kAtencion, DesdeUtf8(kConversionFinalizada));
}

DialogoComprobacion::DialogoComprobacion(const std::vector<std::string>& hallazgos, QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("ComprobacionGeometria"));
  setWindowTitle(QStringLiteral("Comprobación de la geometría"));

  QStringList lineas;
  for (const std::string& h : hallazgos) {
    lineas << DesdeUtf8(h);
  }
  auto* lista = new QPlainTextEdit(this);
  lista->setObjectName(QStringLiteral("Hallazgos"));
  lista->setReadOnly(true);
  // A finding names a whole path: wrapped, it stays readable without scrolling sideways.
  lista->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  lista->setPlainText(lineas.join(QLatin1Char('\n')));

  QPushButton* convertir = Boton(QStringLiteral("Convertir"), QStringLiteral("Convertir"), this, 90);
  QPushButton* cancelar = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), this, 90);
  cancelar->setDefault(true);
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  botones->addWidget(convertir);
  botones->addWidget(cancelar);

  auto* capa = new QVBoxLayout(this);
  capa->addWidget(lista, 1);
  capa->addLayout(botones);
  resize(720, 280);

  connect(convertir, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace velorin::gui
