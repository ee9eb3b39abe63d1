/*
 * Implements the raw CD/CI window and its tolerance dialog. Choosing a file through EligeFichero
 * clears any previous job and calls Lee, which reads it with CirculoAcu::Lee. Lee drives the
 * progress bar from the read's callback, fills the two fixed-pitch lists and only then keeps the
 * job in circulo_ and enables "Guardar Datos". Guarda takes an output name, picks the format from
 * its extension and asks DialogoTolerancias for tolerances only for the averages format before
 * circulo_->Guarda writes. Any core Error on either path becomes an error box, and the window
 * stays open.
 */
#include "gui/acu/ventana_circulo.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

#include "core/acu/circulo.h"
#include "core/processing/trabajo.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "gui/road/piezas_conversion.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {

namespace {

const QString kAtencion = QStringLiteral("Atención");
// Filters are bar-separated caption and pattern pairs; kFiltroTodos adds the catch-all entry after
// the .dc one.
const QString kFiltroDc = QStringLiteral("Fichero DC (*.dc)|*.dc|") + kFiltroTodos;
// Entries are complete, Topcal, MDT and averages; Guarda picks the format from the extension of
// the saved name, not from the entry's position.
const QString kFiltroSalida = QStringLiteral(
    "Formato Completo (*.asc)|*.asc|Formato Topcal (*.obs)|*.obs|Formato MDT (*.lea)|*.lea|"
    "Formato con promedios (*.txt)|*.txt");

// A caption line above a list, in the list's fixed-pitch font.
QLabel* Titulo(const std::string& texto, const QFont& fuente, QWidget* padre) {
  auto* etiqueta = new QLabel(DesdeCp1252(texto), padre);
  etiqueta->setTextFormat(Qt::PlainText);
  etiqueta->setFont(fuente);
  return etiqueta;
}

// A read-only list showing `filas` lines a page, with its vertical scroll
// bar always there.
QListWidget* Lista(const QString& nombre, int filas, const QFont& fuente, QWidget* padre) {
  auto* lista = new QListWidget(padre);
  lista->setObjectName(nombre);
  lista->setFont(fuente);
  lista->setSelectionMode(QAbstractItemView::SingleSelection);
  lista->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  // Each row gets the font's line spacing plus 2 pixels. With a spacing of 15 that is 17, so seven
  // rows take 119 pixels. The frame and the horizontal bar's height are added on top, so a
  // sideways bar never hides a row.
  const int alto = QFontMetrics(fuente).lineSpacing() + 2;
  lista->setFixedHeight(alto * filas + 2 * lista->frameWidth() + lista->horizontalScrollBar()->sizeHint().height());
  lista->setUniformItemSizes(true);
  return lista;
}

QLineEdit* Caja(const QString& nombre, const QString& texto, QWidget* padre) {
  auto* caja = new QLineEdit(texto, padre);
  caja->setObjectName(nombre);
  caja->setMaximumWidth(80);
  return caja;
}

}  // namespace

VentanaCirculo::VentanaCirculo(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                               QWidget* padre)
    : QDialog(padre), config_(config), carpetas_(carpetas), dialogos_(dialogos) {
  setObjectName(QStringLiteral("Frm_ACU_Circulo"));
  setWindowTitle(QStringLiteral("Datos Brutos CD/CI"));
  setSizeGripEnabled(true);
  // The captions and the listed lines share this system fixed-pitch font, so their columns line up
  // character for character.
  const QFont fija = QFontDatabase::systemFont(QFontDatabase::FixedFont);

  auto* etiquetaFichero = new QLabel(QStringLiteral("Fichero ACU:"), this);
  fichero_ = new QLineEdit(this);
  fichero_->setObjectName(QStringLiteral("FicheroAcu"));
  // Only EligeFichero writes this field; it shows the chosen file's name.
  fichero_->setReadOnly(true);
  etiquetaFichero->setBuddy(fichero_);
  QPushButton* examinar = Boton(QStringLiteral("..."), QStringLiteral("Examinar"), this, 30);
  auto* filaFichero = new QHBoxLayout;
  filaFichero->addWidget(etiquetaFichero);
  filaFichero->addWidget(fichero_, 1);
  filaFichero->addWidget(examinar);

  estaciones_ = Lista(QStringLiteral("ListaEstaciones"), 7, fija, this);
  observaciones_ = Lista(QStringLiteral("ListaObservaciones"), 14, fija, this);
  // Wide enough for a whole observation line (150 characters) where the
  // screen allows; narrower windows scroll sideways.
  observaciones_->setMinimumWidth(QFontMetrics(fija).horizontalAdvance(QLatin1Char('0')) * 152 +
                                  observaciones_->verticalScrollBar()->sizeHint().width());

  etiquetaProgreso_ = new QLabel(QStringLiteral("Progreso :  "), this);
  progreso_ = new QProgressBar(this);
  progreso_->setObjectName(QStringLiteral("Progreso"));
  progreso_->setTextVisible(false);
  // The bar and its label stay hidden except while Lee is reading.
  etiquetaProgreso_->setVisible(false);
  progreso_->setVisible(false);
  guardar_ = Boton(QStringLiteral("Guardar Datos"), QStringLiteral("GuardarDatos"), this);
  // Saving needs a job in circulo_, which only a successful Lee provides.
  guardar_->setEnabled(false);
  auto* pie = new QHBoxLayout;
  pie->addWidget(etiquetaProgreso_);
  pie->addWidget(progreso_, 1);
  pie->addStretch(0);
  pie->addWidget(guardar_);

  auto* capa = new QVBoxLayout(this);
  capa->addLayout(filaFichero);
  capa->addWidget(Titulo(CabeceraEstacionesCirculo(), fija, this));
  capa->addWidget(estaciones_);
  capa->addWidget(Titulo(CabeceraObservacionesCirculo(), fija, this));
  capa->addWidget(observaciones_, 1);
  capa->addLayout(pie);

  connect(examinar, &QPushButton::clicked, this, &VentanaCirculo::EligeFichero);
  connect(guardar_, &QPushButton::clicked, this, &VentanaCirculo::Guarda);
}

VentanaCirculo::~VentanaCirculo() = default;

// Drops the job, empties both lists and disables saving. It leaves the file field to the caller.
void VentanaCirculo::Limpia() {
  circulo_.reset();
  estaciones_->clear();
  observaciones_->clear();
  guardar_->setEnabled(false);
}

void VentanaCirculo::EligeFichero() {
  const std::string ruta = EligeEntrada(config_, carpetas_, dialogos_, this, QStringLiteral("Fichero ACU"), kFiltroDc);
  // An empty file field leaves nothing to save.
  fichero_->clear();
  // This runs before the cancel check, so cancelling the file choice also discards the job shown
  // before.
  Limpia();
  if (ruta.empty()) {
    return;
  }
  // Only the file name is shown, followed by two blanks, not the full path.
  fichero_->setText(QFileInfo(DesdeUtf8(ruta)).fileName() + QStringLiteral("  "));
  Lee(ruta);
}

void VentanaCirculo::Lee(const std::string& ruta) {
  // Shown for the read and hidden again below, whether the read succeeded or threw.
  etiquetaProgreso_->setVisible(true);
  progreso_->setVisible(true);
  try {
    LectorLineas lector = LectorLineas::DeFichero(ruta);
    CirculoAcu circulo = CirculoAcu::Lee(lector, [this](int hechos, int total) {
      // The range is set on the first call, once the total is known. With total 300, the range is
      // 1..301. The first call sets value 2 and the last sets 301, which is the maximum, so the
      // bar ends full.
      if (hechos == 1) {
        progreso_->setRange(1, total + 1);
      }
      progreso_->setValue(hechos + 1);
      // Repaints the bar now and then without letting the user start
      // anything else.
      if (hechos % 64 == 1 || hechos == total) {
        // This is reached on calls 1, 65, 129 and so on, plus the last. With 200 items, that is 1,
        // 65, 129, 193 and 200.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
      }
    });
    // The lists are filled only after the whole file has been read. A throw leaves them empty, as
    // Limpia left them.
    for (const ACU_Estacion& e : circulo.Estaciones()) {
      estaciones_->addItem(DesdeCp1252(LineaEstacionCirculo(e)));
    }
    for (const ACU_Pto& p : circulo.Observaciones()) {
      observaciones_->addItem(DesdeCp1252(LineaObservacionCirculo(p)));
    }
    // The job is kept, and saving enabled, only once reading and listing are done.
    circulo_ = std::make_unique<CirculoAcu>(std::move(circulo));
    guardar_->setEnabled(true);
  } catch (const Error& e) {
    // "Fichero Incorecto", a file that cannot be read, a number too large.
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
  }
  etiquetaProgreso_->setVisible(false);
  progreso_->setVisible(false);
}

void VentanaCirculo::Guarda() {
  // Without a held job there is nothing to write.
  if (!circulo_) {
    return;
  }
  // The start folder goes through CarpetaInicial, with the personal folder as the alternative,
  // before it seeds the save dialog.
  config_.DirTrabajo = CarpetaInicial(config_.DirTrabajo, carpetas_.Personal);
  const QString elegido = dialogos_.GuardarFichero(this, QStringLiteral("Guardar Datos"), DesdeUtf8(config_.DirTrabajo),
                                                   QString(), kFiltroSalida);
  if (elegido.isEmpty()) {
    return;
  }
  const std::string ruta = HaciaUtf8(QDir::toNativeSeparators(elegido));
  // The chosen folder is remembered even if the tolerance dialog is then cancelled or the write
  // fails.
  config_.DirTrabajo = DirFichero(ruta);
  // The dialog service gives back the name only: its extension, which the
  // chosen filter entry puts there, picks the format; any other extension
  // gets the full listing.
  const FormatoCirculo formato =
      FormatoDeExtensionCirculo(HaciaUtf8(QFileInfo(elegido).suffix())).value_or(FormatoCirculo::kCompleto);
  // Formats other than averages take default-constructed tolerances.
  ToleranciasCirculo tolerancias;
  if (formato == FormatoCirculo::kPromedios) {
    DialogoTolerancias dialogo(this);
    // There is no cancel button, but closing the window rejects it, and then nothing is written.
    if (dialogos_.Ejecuta(dialogo) != QDialog::Accepted) {
      return;
    }
    tolerancias = dialogo.Valores();
  }
  try {
    circulo_->Guarda(ruta, formato, tolerancias);
  } catch (const Error& e) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
    return;
  }
  // Reached only when Guarda did not throw.
  dialogos_.Mensaje(this, IconoMensaje::kInformacion, kAtencion, DesdeUtf8(kFicheroGuardado));
}

DialogoTolerancias::DialogoTolerancias(QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("Tolerancias"));
  setWindowTitle(QStringLiteral("Tolerancias"));
  distancia_ = Caja(QStringLiteral("ToleranciaDG"), QStringLiteral("2"), this);
  horizontal_ = Caja(QStringLiteral("ToleranciaHz"), QStringLiteral("50"), this);
  vertical_ = Caja(QStringLiteral("ToleranciaV"), QStringLiteral("50"), this);
  auto* formulario = new QFormLayout;
  formulario->addRow(QStringLiteral("Tolerancia DG (mm) :"), distancia_);
  formulario->addRow(QStringLiteral("Tolerancia Hz :"), horizontal_);
  formulario->addRow(QStringLiteral("Tolerancia V :"), vertical_);
  QPushButton* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this, 90);
  auto* capa = new QVBoxLayout(this);
  capa->addLayout(formulario);
  capa->addWidget(aceptar, 0, Qt::AlignRight);
  // The only button accepts; closing the window by its frame is the way to reject.
  connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
}

// Reads the three boxes through LeeNumeroTecleado. The braces fill ToleranciasCirculo in member
// order: distance, horizontal, then vertical.
ToleranciasCirculo DialogoTolerancias::Valores() const {
  return {LeeNumeroTecleado(HaciaUtf8(distancia_->text())), LeeNumeroTecleado(HaciaUtf8(horizontal_->text())),
          LeeNumeroTecleado(HaciaUtf8(vertical_->text()))};
}

}  // namespace velorin::gui
