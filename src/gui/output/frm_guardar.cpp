/*
 * Builds the "Guardar Fichero" dialog and the "Guardar Formato Múltiple" dialog it may open.
 * FrmGuardar lists the entries of FormatosGuardar in order, so a combo index is also an index into
 * that list. EligeFormato reshapes the separation frame for the chosen format. Guarda asks for the
 * file, fills OpcionesGuardar and hands them, with the job's files, to GuardaFormato. Completa
 * adds whatever the format's option bits ask for: the column list from FrmExporMultiple, whether
 * to keep codes, and the current date and time.
 */
#include "gui/output/frm_guardar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "core/shell/error.h"
#include "core/shell/rutas.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {
namespace {

const QString kAtencion = QStringLiteral("Atención");

}  // namespace

FrmExporMultiple::FrmExporMultiple(bool angular, bool gdm, QWidget* padre)
    : QDialog(padre), disponibles_(ColumnasDisponibles(angular, gdm)) {
  columna_ = new QComboBox(this);
  columna_->setObjectName(QStringLiteral("Columna"));
  // Each combo entry carries its ColumnaMultiple value as data. The list starts from
  // ColumnasIniciales and keeps the same value under Qt::UserRole.
  for (ColumnaMultiple c : disponibles_) {
    columna_->addItem(QString::fromUtf8(NombreColumna(c)), static_cast<int>(c));
  }
  lista_ = new QListWidget(this);
  lista_->setObjectName(QStringLiteral("Lista"));
  for (ColumnaMultiple c : ColumnasIniciales(angular)) {
    auto* e = new QListWidgetItem(QString::fromUtf8(NombreColumna(c)), lista_);
    e->setData(Qt::UserRole, static_cast<int>(c));
  }
  auto* insertar = Boton(QStringLiteral("Insertar"), QStringLiteral("Insertar"), this);
  auto* eliminar = Boton(QStringLiteral("Eliminar"), QStringLiteral("Eliminar"), this);
  auto* marco = new QGroupBox(QStringLiteral("Separación :"), this);
  marco->setObjectName(QStringLiteral("Separacion"));
  auto* espacios = BotonOpcion(QStringLiteral("Espacios"), QStringLiteral("Espacios"), marco);
  comas_ = BotonOpcion(QStringLiteral("Comas"), QStringLiteral("Comas"), marco);
  espacios->setChecked(true);
  auto* capaMarco = new QHBoxLayout(marco);
  capaMarco->addWidget(espacios);
  capaMarco->addWidget(comas_);
  // For gdm the separation frame is hidden; Espacios stays checked, so Separador then returns a
  // space.
  marco->setVisible(!gdm);
  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);
  auto* cancelar = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), this);

  auto* rejilla = new QGridLayout(this);
  rejilla->addWidget(columna_, 0, 0);
  rejilla->addWidget(insertar, 0, 1);
  rejilla->addWidget(lista_, 1, 0, 2, 1);
  rejilla->addWidget(eliminar, 1, 1, Qt::AlignTop);
  rejilla->addWidget(marco, 3, 0, 1, 2);
  rejilla->addLayout(FilaBotonesDerecha({aceptar, cancelar}), 4, 0, 1, 2);
  PreparaDialogo(this, QStringLiteral("Guardar Formato Múltiple"), QStringLiteral("FrmExporMultiple"));

  connect(insertar, &QPushButton::clicked, this, &FrmExporMultiple::Inserta);
  connect(eliminar, &QPushButton::clicked, this, &FrmExporMultiple::Elimina);
  connect(aceptar, &QPushButton::clicked, this, &FrmExporMultiple::Acepta);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmExporMultiple::Inserta() {
  if (columna_->currentIndex() < 0) {
    return;
  }
  // The combo's data is copied as it is, so the same column can be listed more than once.
  auto* e = new QListWidgetItem(columna_->currentText(), lista_);
  e->setData(Qt::UserRole, columna_->currentData());
}

void FrmExporMultiple::Elimina() {
  const int fila = lista_->currentRow();
  // Something is removed only when the current row is also selected. Afterwards the last row
  // becomes the current one.
  if (fila < 0 || lista_->currentItem() == nullptr || !lista_->currentItem()->isSelected()) {
    return;
  }
  delete lista_->takeItem(fila);
  if (lista_->count() > 0) {
    lista_->setCurrentRow(lista_->count() - 1);
  }
}

void FrmExporMultiple::Acepta() {
  // With an empty list the dialog stays open.
  if (lista_->count() > 0) {
    accept();
  }
}

std::vector<ColumnaMultiple> FrmExporMultiple::Columnas() const {
  std::vector<ColumnaMultiple> columnas;
  for (int i = 0; i < lista_->count(); ++i) {
    // The values come back in list order, which is the order of the columns in the output.
    columnas.push_back(static_cast<ColumnaMultiple>(lista_->item(i)->data(Qt::UserRole).toInt()));
  }
  return columnas;
}

char FrmExporMultiple::Separador() const { return comas_->isChecked() ? ',' : ' '; }

FrmGuardar::FrmGuardar(const Trabajo& trabajo, Configuracion& config, std::string carpetaPersonal,
                       ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre),
      trabajo_(trabajo),
      config_(config),
      carpetaPersonal_(std::move(carpetaPersonal)),
      dialogos_(dialogos) {
  formato_ = new QComboBox(this);
  formato_->setObjectName(QStringLiteral("Formato"));
  // The order must stay that of FormatosGuardar, because EligeFormato and Guarda index that list
  // with the combo index.
  for (const FormatoGuardar& f : FormatosGuardar()) {
    formato_->addItem(QString::fromUtf8(f.nombre));
  }
  tipo_ = new QComboBox(this);
  tipo_->setObjectName(QStringLiteral("Tipo"));
  tipo_->addItems({QStringLiteral("Puntos"), QStringLiteral("Estaciones"), QStringLiteral("Est + Ptos")});
  marco_ = new QGroupBox(QStringLiteral("Separación:"), this);
  marco_->setObjectName(QStringLiteral("Separacion"));
  espacios_ = BotonOpcion(QStringLiteral("Espacios"), QStringLiteral("Espacios"), marco_);
  comas_ = BotonOpcion(QStringLiteral("Comas"), QStringLiteral("Comas"), marco_);
  espacios_->setChecked(true);
  soloXY_ = new QCheckBox(QStringLiteral("Sólo  X, Y  (sin cota)"), marco_);
  soloXY_->setObjectName(QStringLiteral("SoloXY"));
  // The "Sólo X, Y" box is shown only for kAcu formats.
  soloXY_->setVisible(false);
  auto* capaMarco = new QVBoxLayout(marco_);
  capaMarco->addWidget(espacios_);
  capaMarco->addWidget(comas_);
  capaMarco->addWidget(soloXY_);
  auto* guardar = Boton(QStringLiteral("Guardar"), QStringLiteral("Guardar"), this);
  auto* cancelar = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), this);

  auto* rejilla = new QGridLayout(this);
  rejilla->addWidget(new QLabel(QStringLiteral("Formato:"), this), 0, 0);
  rejilla->addWidget(formato_, 0, 1);
  rejilla->addWidget(new QLabel(QStringLiteral("Tipo:"), this), 1, 0);
  rejilla->addWidget(tipo_, 1, 1);
  rejilla->addWidget(marco_, 2, 0, 1, 2);
  rejilla->addLayout(FilaBotonesDerecha({guardar, cancelar}), 3, 0, 1, 2);
  PreparaDialogo(this, QStringLiteral("Guardar Fichero"), QStringLiteral("frmGuardar"));

  connect(formato_, &QComboBox::currentIndexChanged, this, &FrmGuardar::EligeFormato);
  connect(guardar, &QPushButton::clicked, this, &FrmGuardar::Guarda);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  // setCurrentIndex(0) emits nothing, because adding the first format already made index 0 current
  // before the connect. The explicit call shapes the frame for it.
  formato_->setCurrentIndex(0);
  EligeFormato(0);
}

void FrmGuardar::EligeFormato(int indice) {
  if (indice < 0) {
    return;
  }
  // Visibility and title are reset first, so leaving a kAcu format brings back the separation
  // buttons.
  espacios_->setVisible(true);
  comas_->setVisible(true);
  soloXY_->setVisible(false);
  marco_->setTitle(QStringLiteral("Separación:"));
  const FormatoGuardar& f = FormatosGuardar()[static_cast<std::size_t>(indice)];
  switch (f.aspecto) {
    case AspectoMarco::kHabilitado:
    case AspectoMarco::kDeshabilitado: {
      // Habilitado and Deshabilitado switch the type, the buttons and the frame on or off
      // together.
      const bool si = f.aspecto == AspectoMarco::kHabilitado;
      tipo_->setEnabled(si);
      espacios_->setEnabled(si);
      comas_->setEnabled(si);
      marco_->setEnabled(si);
      break;
    }
    case AspectoMarco::kAcu:
      // kAcu turns the frame into a single "Opción:" with only the soloXY box, and locks the type.
      tipo_->setEnabled(false);
      espacios_->setEnabled(false);
      comas_->setEnabled(false);
      espacios_->setVisible(false);
      comas_->setVisible(false);
      soloXY_->setVisible(true);
      marco_->setEnabled(true);
      marco_->setTitle(QStringLiteral("Opción:"));
      break;
    // kSinCambio keeps whatever enabled state the previous format left.
    case AspectoMarco::kSinCambio:
      break;
  }
}

bool FrmGuardar::Angular() const {
  // When a results file is open, its header decides whether the data is angular; otherwise the
  // job's own flag does.
  return trabajo_.Resultados ? trabajo_.Resultados->LeeCabecera().DatosAngulares : trabajo_.DatosAngulares;
}

bool FrmGuardar::Completa(const FormatoGuardar& f, OpcionesGuardar& o) {
  if ((f.opciones & kOpcionColumnas) != 0) {
    // The second argument hides the separation frame for formats without kOpcionSeparador.
    FrmExporMultiple multiple(Angular(), (f.opciones & kOpcionSeparador) == 0, this);
    // A cancel, or an empty column list, ends the save.
    if (dialogos_.Ejecuta(multiple) != QDialog::Accepted || multiple.Columnas().empty()) {
      return false;
    }
    o.columnas = multiple.Columnas();
    o.separador = multiple.Separador();
  }
  if ((f.opciones & kOpcionCodigos) != 0) {
    // Only the answer Sí keeps the codes.
    o.codigos =
        dialogos_.Pregunta(this, kAtencion, QStringLiteral("¿Desea guardar los códigos?")) == RespuestaSiNo::kSi;
  }
  if ((f.opciones & kOpcionFechaHora) != 0) {
    const QDateTime ahora = QDateTime::currentDateTime();
    // The date is day/month/four-digit year, and the time is 24-hour with seconds, both taken from
    // the same moment.
    o.fecha = HaciaUtf8(ahora.toString(QStringLiteral("dd/MM/yyyy")));
    o.hora = HaciaUtf8(ahora.toString(QStringLiteral("HH:mm:ss")));
  }
  return true;
}

void FrmGuardar::Guarda() {
  const FormatoGuardar& f = FormatosGuardar()[static_cast<std::size_t>(formato_->currentIndex())];
  config_.DirTrabajo = CarpetaInicial(config_.DirTrabajo, carpetaPersonal_);
  const QString elegido = dialogos_.GuardarFichero(this, QStringLiteral("Guardar Fichero"),
                                                   DesdeUtf8(config_.DirTrabajo), QString(), DesdeUtf8(f.filtro));
  if (elegido.isEmpty()) {
    return;
  }
  const std::string ruta = HaciaUtf8(QDir::toNativeSeparators(elegido));
  config_.DirTrabajo = DirFichero(ruta);
  OpcionesGuardar o;
  // std::max keeps an index of -1 out of the cast. The positions Puntos, Estaciones and Est + Ptos
  // give the TipoGuardar values 0, 1 and 2.
  o.tipo = static_cast<TipoGuardar>(std::max(tipo_->currentIndex(), 0));
  o.separador = comas_->isChecked() ? ',' : ' ';
  o.soloXY = soloXY_->isChecked();
  o.nombre = NombreFichero(ruta);
  // When Completa refuses, the whole dialog closes without writing, not just the question.
  if (!Completa(f, o)) {
    reject();
    return;
  }
  try {
    if (!trabajo_.Resultados) {
      // Throwing here lets a missing results file share the single error-message path below.
      throw Error("No hay fichero de resultados abierto");
    }
    const TrabajoGuardar t = TrabajoDeFicheros(*trabajo_.Resultados, trabajo_.NumRegistros, Angular(),
                                               trabajo_.Bases ? &*trabajo_.Bases : nullptr, trabajo_.NumBases);
    GuardaFormato(f, t, o, ruta);
  } catch (const Error& e) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
    return;
  }
  // The dialog is accepted before the closing note, so the note is shown over the parent window.
  accept();
  if (f.escritor == nullptr) {
    dialogos_.Mensaje(parentWidget(), IconoMensaje::kNinguno, kAtencion,
                      QStringLiteral("Para la salida gráfica por pantalla:\nCerrar el programa Velorin\n"
                                     "Abrir en el programa Lumeda el fichero generado "));
  }
}

}  // namespace velorin::gui
