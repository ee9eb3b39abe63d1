/*
 * Collects the four input files and the two axis distances for a tamping-machine export, then
 * writes the output file on request. The constructor builds one row per input file through a
 * lambda that binds the row's "..." button to the member string it fills, so Elige writes straight
 * into fichPuntos_, fichPlanta_, fichAlzado_ or fichPeraltes_. GeneraFichero reads those four
 * members and the two number boxes, asks for the output path, and hands everything to
 * ExportaBateadora, whose progress callback drives the bar. Because the chosen paths live in
 * members, they persist across several exports while the dialog exists.
 */
#include "gui/tamping/frm_exportar_bateadora.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "core/tamping/bateadora.h"
#include "gui/road/piezas_conversion.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {
namespace {

const QString kAtencion = QStringLiteral("Atención");

// One input row: its label text, the objectNames of its button and box, and the file-dialog filter
// written as description|pattern pairs.
struct FilaFichero {
  const char* etiqueta;
  const char* boton;  // objectName of its "..." button
  const char* caja;   // objectName of its box
  const char* filtro;
};

constexpr FilaFichero kPuntos{"Puntos :", "BotonPuntos", "CajaPuntos",
                              "Fichero RM3D (*.txt)|*.txt|Todos los Archivos (*.*)|*.*"};
constexpr FilaFichero kPlanta{"Planta :", "BotonPlanta", "CajaPlanta", "Fichero Planta CLIP (*.txt)|*.txt"};
constexpr FilaFichero kAlzado{"Alzado :", "BotonAlzado", "CajaAlzado",
                              "Fichero Alzado CLIP (*.alz)|*.alz|Todos los Archivos (*.*)|*.*"};
constexpr FilaFichero kPeraltes{"Peraltes :", "BotonPeraltes", "CajaPeraltes",
                                "Fichero Peraltes (*.per)|*.per|Todos los Archivos (*.*)|*.*"};

// A number box capped at 90 pixels wide, so the two distances fit on one grid row with their
// labels.
QLineEdit* CajaNumero(const QString& texto, const QString& nombre, QWidget* padre) {
  auto* caja = new QLineEdit(texto, padre);
  caja->setObjectName(nombre);
  caja->setMaximumWidth(90);
  return caja;
}

}  // namespace

FrmExportarBateadora::FrmExportarBateadora(Configuracion& config, const CarpetasPrograma& carpetas,
                                           ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), config_(config), carpetas_(carpetas), dialogos_(dialogos) {
  auto* marco = new QGroupBox(QStringLiteral(" Ficheros de Entrada : "), this);
  auto* rejilla = new QGridLayout(marco);
  int fila = 0;
  // Each call takes the next grid row; `fichero` is captured by reference, so it must be a member
  // of this dialog, which outlives every connection made here.
  const auto anadeFila = [&](const FilaFichero& f, std::string& fichero) {
    auto* caja = CajaSoloLectura(QLatin1String(f.caja), marco);
    caja->setMinimumWidth(300);
    auto* boton = Boton(QStringLiteral("..."), QLatin1String(f.boton), marco, 30);
    rejilla->addWidget(new QLabel(QString::fromUtf8(f.etiqueta), marco), fila, 0);
    rejilla->addWidget(caja, fila, 1, 1, 3);
    rejilla->addWidget(boton, fila, 4);
    // The dialog title is the label without " :", so "Puntos :" gives "Puntos".
    const QString titulo = QString::fromUtf8(f.etiqueta).remove(QStringLiteral(" :"));
    const QString filtro = QString::fromUtf8(f.filtro);
    connect(boton, &QPushButton::clicked, this,
            [this, &fichero, caja, titulo, filtro] { Elige(fichero, caja, titulo, filtro); });
    ++fila;
  };
  anadeFila(kPuntos, fichPuntos_);
  anadeFila(kPlanta, fichPlanta_);
  anadeFila(kAlzado, fichAlzado_);
  anadeFila(kPeraltes, fichPeraltes_);

  izquierda_ = CajaNumero(QStringLiteral("-1.266"), QStringLiteral("DistEjeIzquierda"), marco);
  derecha_ = CajaNumero(QStringLiteral("1.266"), QStringLiteral("DistEjeDerecha"), marco);
  rejilla->addWidget(new QLabel(QStringLiteral("Dist. Eje Izquierda :"), marco), fila, 0);
  rejilla->addWidget(izquierda_, fila, 1);
  rejilla->addWidget(new QLabel(QStringLiteral("Dist. Eje Derecha :"), marco), fila, 2);
  rejilla->addWidget(derecha_, fila, 3);
  ++fila;
  progreso_ = new QProgressBar(marco);
  progreso_->setObjectName(QStringLiteral("Progreso"));
  // A range of 0 to 1 at value 0 shows an empty bar until the first progress callback sets the
  // real range.
  progreso_->setRange(0, 1);
  progreso_->setValue(0);
  rejilla->addWidget(new QLabel(QStringLiteral("Progreso :"), marco), fila, 0);
  rejilla->addWidget(progreso_, fila, 1, 1, 4);

  auto* generar = Boton(QStringLiteral("Generar Fichero"), QStringLiteral("GenerarFichero"), this);
  QFont negrita = generar->font();
  negrita.setBold(true);
  generar->setFont(negrita);
  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);
  connect(generar, &QPushButton::clicked, this, &FrmExportarBateadora::GeneraFichero);
  connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);

  auto* todo = new QVBoxLayout(this);
  todo->addWidget(marco);
  todo->addLayout(FilaBotonesDerecha({generar, aceptar}));
  PreparaDialogo(this, QStringLiteral("Exportar Ficheros a Bateadora"), QStringLiteral("Frm_ExportarBateadora"));
}

void FrmExportarBateadora::Elige(std::string& fichero, QLineEdit* caja, const QString& titulo, const QString& filtro) {
  // Cancelling clears the choice.
  fichero = EligeEntrada(config_, carpetas_, dialogos_, this, titulo, filtro);
  // Only the file name is shown, after two spaces; an empty choice clears the box.
  caja->setText(fichero.empty() ? QString() : QStringLiteral("  ") + DesdeUtf8(NombreFichero(fichero)));
}

void FrmExportarBateadora::GeneraFichero() {
  // Checked in this order, so only the first missing file is reported, and nothing is asked for or
  // written.
  const std::pair<const std::string*, const char*> exigidos[] = {
      {&fichPuntos_, "Falta Fichero RM3D"},
      {&fichPlanta_, "Falta Fichero de Planta"},
      {&fichAlzado_, "Falta Fichero de Alzado"},
      {&fichPeraltes_, "Falta Fichero de Peraltes"},
  };
  for (const auto& [fichero, mensaje] : exigidos) {
    if (fichero->empty()) {
      Atencion(dialogos_, this, QString::fromUtf8(mensaje));
      return;
    }
  }
  const QString elegido =
      dialogos_.GuardarFichero(this, QStringLiteral("Fichero Salida"), DesdeUtf8(config_.DirTrabajo), QString(),
                               QStringLiteral("Fichero Salida (*.txt)|*.txt|Todos los Archivos (*.*)|*.*"));
  // A blank or whitespace-only answer is taken as cancelled: nothing is written and the previously
  // recorded output stays.
  if (elegido.trimmed().isEmpty()) {
    return;
  }
  const std::string salida = HaciaUtf8(elegido);
  DistanciasEje distancias;
  distancias.izquierda = LeeNumeroTecleado(HaciaUtf8(izquierda_->text()));
  distancias.derecha = LeeNumeroTecleado(HaciaUtf8(derecha_->text()));
  try {
    const ResultadoBateadora r = ExportaBateadora({fichPuntos_, fichPlanta_, fichAlzado_, fichPeraltes_}, distancias,
                                                  salida, [this](int i, int n) {
                                                    // The callback runs inside ExportaBateadora while
                                                    // the event loop is blocked, so the range is reset
                                                    // to n on each step and repaint forces the bar to
                                                    // redraw at once.
                                                    progreso_->setRange(0, n);
                                                    progreso_->setValue(i);
                                                    progreso_->repaint();
                                                  });
    // Recorded only after a successful export, so FichRM3DExportBat never names a file whose
    // export failed.
    fichSalida_ = salida;
    dialogos_.Mensaje(this, IconoMensaje::kInformacion, kAtencion, DesdeUtf8(MensajeFinBateadora(r, "\r\n")));
  } catch (const Error& e) {
    // A failed export shows the error's text and leaves fichSalida_ unchanged.
    Atencion(dialogos_, this, DesdeUtf8(e.what()));
  }
}

}  // namespace velorin::gui
