/*
 * Builds the print dialog: a combo of printer names with "Archivo PDF" always last, and four
 * exclusive radio buttons that pick the listing. On "Imprimir" the report data is read from the
 * job's results (with its bases when there are any). It then goes either to the PDF writer after a
 * save dialog, or to a QPrinter set to the chosen device. Any failure, whether reading or
 * painting, shows its message and leaves the dialog open; only a finished print or PDF accepts it.
 * The constructor and Imprimir both depend on the last combo index being the PDF entry.
 */
#include "gui/output/ventana_imprimir.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRadioButton>
#include <QVBoxLayout>
#include <exception>

#include "core/shell/rutas.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"
#include "impresion/pintor_informes.h"

namespace velorin::gui {
namespace {

const QString kAtencion = QStringLiteral("Atención");
const QString kFiltroPdf = QStringLiteral("Fichero PDF (*.pdf)|*.pdf|Todos los Archivos (*.*)|*.*");

QRadioButton* Opcion(const QString& texto, const QString& nombre, QWidget* padre) {
  auto* o = new QRadioButton(texto, padre);
  o->setObjectName(nombre);
  return o;
}

// The hourglass while a report is painted.
class RelojDeArena {
 public:
  // The cursor is restored when the object leaves scope, even when painting throws, and before the
  // catch handler shows its message.
  RelojDeArena() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
  ~RelojDeArena() { QGuiApplication::restoreOverrideCursor(); }
  // A copy would restore the override cursor once more than it was set.
  RelojDeArena(const RelojDeArena&) = delete;
  RelojDeArena& operator=(const RelojDeArena&) = delete;
};

}  // namespace

ImpresorasDisponibles ImpresorasInstaladas() {
  return {QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
}

VentanaImprimir::VentanaImprimir(const Trabajo& trabajo, std::string& carpetaTrabajo,
                                 const std::string& carpetaPersonal, ServicioDialogos& dialogos,
                                 ImpresorasDisponibles impresoras, QWidget* padre)
    : QDialog(padre),
      trabajo_(trabajo),
      carpetaTrabajo_(carpetaTrabajo),
      carpetaPersonal_(carpetaPersonal),
      dialogos_(dialogos) {
  // The printers, then "Archivo PDF"; the default printer is chosen, or the
  // PDF file when there is no printer.
  impresoras_ = new QComboBox(this);
  impresoras_->setObjectName(QStringLiteral("Impresoras"));
  impresoras_->addItems(impresoras.nombres);
  impresoras_->addItem(QString::fromUtf8(kArchivoPdf));
  // indexOf gives -1 when the default name is not listed. Example: names {"A", "B"} with default
  // "B" select index 1; with no default they select index 2, the PDF entry.
  const int predeterminada = impresoras.nombres.indexOf(impresoras.predeterminada);
  // The empty check keeps a missing default from matching an empty printer name.
  impresoras_->setCurrentIndex(predeterminada >= 0 && !impresoras.predeterminada.isEmpty() ? predeterminada
                                                                                           : impresoras_->count() - 1);

  auto* marco = new QGroupBox(QStringLiteral("Fichero a Imprimir:"), this);
  completoPuntEst_ = Opcion(QStringLiteral("Completo (Punt+Est)"), QStringLiteral("CompletoPuntEst"), marco);
  estaciones_ = Opcion(QStringLiteral("Fichero Estaciones"), QStringLiteral("Estaciones"), marco);
  completo_ = Opcion(QStringLiteral("Completo"), QStringLiteral("Completo"), marco);
  coordenadas_ = Opcion(QStringLiteral("Coordenadas"), QStringLiteral("Coordenadas"), marco);
  auto* grupo = new QButtonGroup(this);
  for (QRadioButton* o : {completoPuntEst_, estaciones_, completo_, coordenadas_}) {
    grupo->addButton(o);
  }
  // The first option starts checked, so the initial choice is never the "Completo" button that may
  // be disabled below.
  completoPuntEst_->setChecked(true);
  // The results' header decides when results exist; otherwise the job's own flag does.
  const bool angulares =
      trabajo_.Resultados ? trabajo_.Resultados->LeeCabecera().DatosAngulares : trabajo_.DatosAngulares;
  completo_->setEnabled(angulares);
  auto* capaMarco = new QVBoxLayout(marco);
  capaMarco->addWidget(completoPuntEst_);
  capaMarco->addWidget(estaciones_);
  capaMarco->addWidget(new QLabel(QStringLiteral("Fichero Puntos :"), marco));
  auto* puntos = new QVBoxLayout;
  puntos->setContentsMargins(20, 0, 0, 0);
  puntos->addWidget(completo_);
  puntos->addWidget(coordenadas_);
  capaMarco->addLayout(puntos);

  auto* imprimir = Boton(QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), this);
  auto* cancelar = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), this);
  imprimir->setDefault(true);
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(impresoras_);
  capa->addWidget(marco);
  capa->addLayout(FilaBotonesDerecha({imprimir, cancelar}));
  PreparaDialogo(this, QStringLiteral("Imprimir"), QStringLiteral("imprimir"));

  connect(imprimir, &QPushButton::clicked, this, &VentanaImprimir::Imprimir);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

ListadoInforme VentanaImprimir::ListadoElegido() const {
  if (estaciones_->isChecked()) {
    return ListadoInforme::kEstaciones;
  }
  if (completo_->isChecked()) {
    return ListadoInforme::kCompleto;
  }
  if (coordenadas_->isChecked()) {
    return ListadoInforme::kCoordenadas;
  }
  // The buttons share one exclusive group, so reaching this line means "Completo (Punt+Est)" is
  // the one checked.
  return ListadoInforme::kCompletoPuntEst;
}

void VentanaImprimir::Imprimir() {
  DatosInforme datos;
  try {
    if (trabajo_.Resultados) {
      datos = LeeDatosInforme(trabajo_.nomfitxer, *trabajo_.Resultados, trabajo_.NumRegistros,
                              trabajo_.Bases ? &*trabajo_.Bases : nullptr, trabajo_.NumBases);
    } else {
      // Without results only the path and the angle flag are filled; the rest of the data keeps
      // its defaults.
      datos.rutaTrabajo = trabajo_.nomfitxer;
      datos.datosAngulares = trabajo_.DatosAngulares;
    }
  } catch (const std::exception& e) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
    return;
  }
  // The last combo entry is always "Archivo PDF".
  if (impresoras_->currentIndex() == impresoras_->count() - 1) {
    ImprimeEnPdf(datos);
  } else {
    ImprimeEnImpresora(datos, impresoras_->currentText());
  }
}

void VentanaImprimir::ImprimeEnPdf(const DatosInforme& datos) {
  carpetaTrabajo_ = CarpetaInicial(carpetaTrabajo_, carpetaPersonal_);
  const QString propuesto = DesdeUtf8(NombreDerivado(NombreFichero(trabajo_.nomfitxer), ".pdf"));
  const QString elegido =
      dialogos_.GuardarFichero(this, QStringLiteral("Guardar PDF"), DesdeUtf8(carpetaTrabajo_), propuesto, kFiltroPdf);
  // An empty name means the save dialog was cancelled: the folder is not updated and the dialog
  // stays open.
  if (elegido.isEmpty()) {
    return;
  }
  const std::string ruta = HaciaUtf8(QDir::toNativeSeparators(elegido));
  // The folder is stored through the caller's reference before writing, so it is kept even when
  // the write then fails.
  carpetaTrabajo_ = DirFichero(ruta);
  try {
    const RelojDeArena reloj;
    impresion::EscribePdf(datos, ListadoElegido(), ruta);
  } catch (const std::exception& e) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
    return;
  }
  accept();
}

void VentanaImprimir::ImprimeEnImpresora(const DatosInforme& datos, const QString& impresora) {
  try {
    const RelojDeArena reloj;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPrinterName(impresora);
    // Painting starts at the printable area rather than at the paper's edge.
    printer.setFullPage(false);
    // The document name is the job's file name without its folder.
    printer.setDocName(DesdeUtf8(NombreFichero(datos.rutaTrabajo)));
    impresion::Imprime(printer, datos, ListadoElegido());
  } catch (const std::exception& e) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
    return;
  }
  accept();
}

}  // namespace velorin::gui
