/*
 * Builds and runs the "Generar DXF" dialog. The constructor lays out the file name, the scale and
 * text size fields, the option groups and the frame of check boxes. Opciones turns the checked
 * buttons into an OpcionesDxf, and Generar checks the file and the numbers before EscribeDxf
 * writes the job. The chosen path is kept in ruta_, and the working folder in the shared
 * Configuracion, so EligeFichero must run before Generar can write. Errors are shown as messages
 * and leave the dialog open; only a complete write accepts it.
 */
#include "gui/output/frm_dxf.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>
#include <initializer_list>
#include <utility>

#include "core/shell/error.h"
#include "core/shell/rutas.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {
namespace {

const QString kAtencion = QStringLiteral("Atención");

// A framed group of option buttons, one above the other, the first chosen;
// each button's id is its position. Its objectName is `nombre`, its
// buttons' are `nombre` followed by their position from 1.
QButtonGroup* GrupoOpciones(const QString& titulo, const QString& nombre, std::initializer_list<QString> textos,
                            QGroupBox*& marco, QWidget* padre) {
  marco = new QGroupBox(titulo, padre);
  marco->setObjectName(nombre);
  // The group is a child of the frame, so it is freed together with it.
  auto* grupo = new QButtonGroup(marco);
  auto* capa = new QVBoxLayout(marco);
  // Ids start at 0 and follow the order of textos, which Opciones relies on: for "Nº Decimales
  // Cota", id 0 means 2 decimals and id 1 means 3.
  int id = 0;
  for (const QString& texto : textos) {
    auto* opcion = new QRadioButton(texto, marco);
    opcion->setObjectName(nombre + QString::number(id + 1));
    opcion->setChecked(id == 0);
    grupo->addButton(opcion, id++);
    capa->addWidget(opcion);
  }
  return grupo;
}

QCheckBox* Casilla(const QString& texto, const QString& nombre, QWidget* padre) {
  auto* c = new QCheckBox(texto, padre);
  c->setObjectName(nombre);
  return c;
}

QLineEdit* CampoNumero(const QString& nombre, const QString& valor, QWidget* padre) {
  auto* campo = new QLineEdit(valor, padre);
  campo->setObjectName(nombre);
  campo->setMaximumWidth(90);
  return campo;
}

}  // namespace

FrmDXF::FrmDXF(const Trabajo& trabajo, Configuracion& config, std::string carpetaPersonal, ServicioDialogos& dialogos,
               QWidget* padre)
    : QDialog(padre),
      trabajo_(trabajo),
      config_(config),
      carpetaPersonal_(std::move(carpetaPersonal)),
      dialogos_(dialogos) {
  nombre_ = CasillaTexto(QStringLiteral("NombreFichero"), this);
  nombre_->setMinimumWidth(320);
  auto* fichero = Boton(QStringLiteral("Fichero"), QStringLiteral("Fichero"), this);
  // The starting values are scale 1000 and text size 1.4. Both stay plain text and are checked
  // only when Generar runs.
  escala_ = CampoNumero(QStringLiteral("Escala"), QStringLiteral("1000"), this);
  tamano_ = CampoNumero(QStringLiteral("TamanoTexto"), QStringLiteral("1.4"), this);

  QGroupBox* marcoSimbolos = nullptr;
  simbolos_ = GrupoOpciones(
      QStringLiteral("Símbolos:"), QStringLiteral("Simbolos"),
      {QStringLiteral("Puntos    ( - )"), QStringLiteral("Círculos ( o )"), QStringLiteral("Aspas     ( x )")},
      marcoSimbolos, this);

  auto* marcoRepresentar = new QGroupBox(QStringLiteral("Representar:"), this);
  cota_ = Casilla(QStringLiteral("Cota"), QStringLiteral("Cota"), marcoRepresentar);
  codigo_ = Casilla(QStringLiteral("Código"), QStringLiteral("Codigo"), marcoRepresentar);
  numPunto_ = Casilla(QStringLiteral("Nº de Punto"), QStringLiteral("NumPunto"), marcoRepresentar);
  enlace_ = Casilla(QStringLiteral("Estación de Enlace"), QStringLiteral("EstacionEnlace"), marcoRepresentar);
  lineas_ = Casilla(QStringLiteral("Líneas dibujadas"), QStringLiteral("LineasDibujadas"), marcoRepresentar);
  auto* capaRepresentar = new QVBoxLayout(marcoRepresentar);
  for (QCheckBox* c : {cota_, codigo_, numPunto_, enlace_, lineas_}) {
    capaRepresentar->addWidget(c);
  }
  try {
    // Drawn lines are offered only when the job has some; this is decided once, at construction.
    lineas_->setEnabled(!SinLineasDibujadas(trabajo_));
  } catch (const Error&) {
    lineas_->setEnabled(false);  // a lines file that cannot be read has nothing to draw
  }

  QGroupBox* marcoFormato = nullptr;
  formato_ = GrupoOpciones(QStringLiteral("Formato:"), QStringLiteral("Formato"),
                           {QStringLiteral("AutoCad"), QStringLiteral("Microstation")}, marcoFormato, this);
  QGroupBox* marcoEstacion = nullptr;
  enEstacion_ = GrupoOpciones(QStringLiteral("En la estación representar :"), QStringLiteral("EnEstacion"),
                              {QStringLiteral("Nº de estación"), QStringLiteral("Nº de Punto")}, marcoEstacion, this);
  QGroupBox* marcoDecimales = nullptr;
  decimales_ = GrupoOpciones(QStringLiteral("Nº Decimales Cota:"), QStringLiteral("Decimales"),
                             {QStringLiteral("2"), QStringLiteral("3")}, marcoDecimales, this);
  QGroupBox* marcoCapas = nullptr;
  capas_ = GrupoOpciones(QStringLiteral("Capas:"), QStringLiteral("Capas"),
                         {QStringLiteral("Alfanuméricas"), QStringLiteral("Numéricas")}, marcoCapas, this);
  QGroupBox* marcoDimensiones = nullptr;
  dimensiones_ =
      GrupoOpciones(QStringLiteral("Dibujar en :"), QStringLiteral("Dimensiones"),
                    {QStringLiteral("2 Dimensiones"), QStringLiteral("3 Dimensiones")}, marcoDimensiones, this);

  numReg_ = CasillaTexto(QStringLiteral("NumReg"), this);
  numReg_->setMinimumWidth(70);
  auto* generar = Boton(QStringLiteral("Generar"), QStringLiteral("Generar"), this);
  auto* salir = Boton(QStringLiteral("Salir"), QStringLiteral("Salir"), this);
  // Being the default button, Generar is what Enter presses.
  generar->setDefault(true);

  auto* rejilla = new QGridLayout;
  rejilla->addWidget(new QLabel(QStringLiteral("Nombre Fichero DXF :"), this), 0, 0);
  rejilla->addWidget(nombre_, 0, 1, 1, 3);
  rejilla->addWidget(fichero, 0, 4);
  rejilla->addWidget(new QLabel(QStringLiteral("Escala :"), this), 1, 0);
  rejilla->addWidget(escala_, 1, 1);
  rejilla->addWidget(new QLabel(QStringLiteral("Tamaño Texto :"), this), 1, 2);
  rejilla->addWidget(tamano_, 1, 3);

  auto* marcos = new QGridLayout;
  marcos->addWidget(marcoSimbolos, 0, 0);
  marcos->addWidget(marcoRepresentar, 0, 1, 2, 1);
  marcos->addWidget(marcoFormato, 0, 2);
  marcos->addWidget(marcoEstacion, 1, 0);
  marcos->addWidget(marcoDecimales, 1, 2);
  marcos->addWidget(marcoCapas, 2, 0);
  marcos->addWidget(marcoDimensiones, 2, 2);

  auto* pie = FilaBotonesDerecha({generar, salir});
  // The record counter and its caption go at the left of the bottom row, before the buttons.
  pie->insertWidget(0, new QLabel(QStringLiteral("Nº Reg :"), this));
  pie->insertWidget(1, numReg_);

  auto* capa = new QVBoxLayout(this);
  capa->addLayout(rejilla);
  capa->addLayout(marcos);
  capa->addLayout(pie);
  PreparaDialogo(this, QStringLiteral("Generar DXF"), QStringLiteral("FrmDXF"));

  connect(fichero, &QPushButton::clicked, this, &FrmDXF::EligeFichero);
  connect(generar, &QPushButton::clicked, this, &FrmDXF::Generar);
  connect(salir, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmDXF::EligeFichero() {
  // CarpetaInicial picks the starting folder from the stored working folder and the personal
  // folder, and the result is stored back before the save dialog opens there.
  config_.DirTrabajo = CarpetaInicial(config_.DirTrabajo, carpetaPersonal_);
  const QString elegido =
      dialogos_.GuardarFichero(this, QStringLiteral("Guardar DXF"), DesdeUtf8(config_.DirTrabajo), QString(),
                               QStringLiteral("Fichero DXF (*.dxf)|*.dxf|Todos los Archivos (*.*)|*.*"));
  // Cancelling keeps any earlier ruta_ and the name already shown.
  if (elegido.isEmpty()) {
    return;
  }
  ruta_ = HaciaUtf8(QDir::toNativeSeparators(elegido));
  // The working folder follows the chosen file, so the next save dialog opens beside it.
  config_.DirTrabajo = DirFichero(ruta_);
  nombre_->setText(DesdeUtf8(ruta_));
}

OpcionesDxf FrmDXF::Opciones() const {
  OpcionesDxf o;
  // The cast takes the button's position as the Simbolo value, so the order of the three texts
  // must match that enum.
  o.Simbolos = static_cast<OpcionesDxf::Simbolo>(simbolos_->checkedId());
  o.Cota = cota_->isChecked();
  o.Codigo = codigo_->isChecked();
  o.NumPunto = numPunto_->isChecked();
  o.EstacionEnlace = enlace_->isChecked();
  // A box that was disabled at construction gives no lines, even if it is checked.
  o.Lineas = lineas_->isEnabled() && lineas_->isChecked();
  // Id 0 ("Nº de estación") sets NombreDeEstacion; id 1 clears it.
  o.NombreDeEstacion = enEstacion_->checkedId() == 0;
  o.DecimalesCota = decimales_->checkedId() == 0 ? 2 : 3;
  o.CapasNumericas = capas_->checkedId() == 1;
  o.TresDimensiones = dimensiones_->checkedId() == 1;
  return o;
}

void FrmDXF::Generar() {
  // ruta_ is set only through EligeFichero, because nombre_ is a label and cannot be typed into.
  if (ruta_.empty()) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, QString::fromUtf8(kDxfSinNombre));
    return;
  }
  // Both fields are converted to cp1252 and parsed together. A non-empty mensaje means one of them
  // was rejected, so escala and tamanoTexto are dereferenced only past that check.
  const NumerosDxf numeros = LeeNumerosDxf(HaciaCp1252(escala_->text()), HaciaCp1252(tamano_->text()));
  if (!numeros.mensaje.empty()) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(numeros.mensaje));
    return;
  }
  OpcionesDxf o = Opciones();
  o.Escala = *numeros.escala;
  o.TamanoTexto = *numeros.tamanoTexto;
  try {
    EscribeDxf(ruta_, trabajo_, o, [this](int n) {
      numReg_->setText(QString::number(n));
      // setText alone is not drawn while EscribeDxf holds the event loop. Repainting at every
      // 1024th record (1024, 2048, …) keeps the count moving without redrawing it for each record.
      if (n % 1024 == 0) {
        numReg_->repaint();  // the count moves on screen during a long job
      }
    });
  } catch (const std::exception& e) {
    // A failed write leaves the dialog open with the same file chosen, so Generar can be pressed
    // again.
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
    return;
  }
  // The dialog is accepted only after the whole file has been written.
  accept();
}

}  // namespace velorin::gui
