/*
 * Builds the two import dialogs. DialogoCoordenadasReferencia shows X, Y and Z boxes filled in
 * advance with 1000, 1000 and 100, and Coordenadas turns their text into numbers once the dialog
 * is done. DialogoAsciiMultiple lets the user give each of its kNumListasAscii lists a column
 * meaning and pick a file through ServicioDialogos. It can preview the file's first lines and
 * hands the path and the columns in use to the importa callback. The folder of the chosen file is
 * written back to config_.DirTrabajo, and the dialog accepts only when the callback reports at
 * least one record.
 */
#include "gui/processing/dialogos_importar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/processing/trabajo.h"
#include "core/shell/configuracion.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {

DialogoCoordenadasReferencia::DialogoCoordenadasReferencia(QWidget* padre) : QDialog(padre) {
  auto* capa = new QVBoxLayout(this);
  auto* texto = new QLabel(QStringLiteral("Introducir coordenadas de la estación de referencia:"), this);
  capa->addWidget(texto);
  auto* formulario = new QFormLayout;
  // The names serve both as object names and as row labels, and the initial values are used as
  // they stand unless the user edits them.
  const std::array<const char*, 3> nombres = {"X", "Y", "Z"};
  const std::array<const char*, 3> iniciales = {"1000", "1000", "100"};
  for (std::size_t i = 0; i < 3; ++i) {
    campos_[i] = new QLineEdit(QLatin1String(iniciales[i]), this);
    campos_[i]->setObjectName(QLatin1String(nombres[i]));
    formulario->addRow(QLatin1String(nombres[i]) + QLatin1Char(':'), campos_[i]);
  }
  capa->addLayout(formulario);
  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);
  auto* cancelar = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), this);
  capa->addLayout(FilaBotonesDerecha({aceptar, cancelar}));
  connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  aceptar->setDefault(true);
  PreparaDialogo(this, QStringLiteral("Coordenadas"), QStringLiteral("FrmCoord"));
}

// Each box is read on its own in the order X, Y, Z. An Error from one box zeroes only that
// coordinate, and any other exception type is not caught here.
std::array<double, 3> DialogoCoordenadasReferencia::Coordenadas() const {
  // The braces zero all three values, so a coordinate that fails to read is 0 in any case.
  std::array<double, 3> c{};
  for (std::size_t i = 0; i < 3; ++i) {
    try {
      c[i] = LeeNumeroTecleado(HaciaUtf8(campos_[i]->text()));
    } catch (const Error&) {
      c[i] = 0;  // a value beyond the range of numbers reads as none
    }
  }
  return c;
}

namespace {

// Caption and pattern pairs separated by '|', passed unchanged to ServicioDialogos::AbrirFichero.
constexpr const char* kFiltroMultiple = "Fichero ASCII (*.asc)|*.asc|Todos los Archivos (*.*)|*.*";
// The preview stops after this many lines, so even a large file is only read that far to show it.
constexpr int kLineasPrevia = 10;

// The list's caption: "1 :" to "9 :", then "10:" to "12:".
QString TextoLista(std::size_t i) {
  // i is zero-based. Single digits get a trailing space so that both forms have two characters
  // before the colon.
  return i < 9 ? QStringLiteral("%1 :").arg(i + 1) : QStringLiteral("%1:").arg(i + 1);
}

}  // namespace

DialogoAsciiMultiple::DialogoAsciiMultiple(Configuracion& config, const std::string& carpetaPersonal,
                                           ServicioDialogos& dialogos, Importa importa, QWidget* padre)
    : QDialog(padre),
      config_(config),
      carpetaPersonal_(carpetaPersonal),
      dialogos_(dialogos),
      importa_(std::move(importa)) {
  auto* capa = new QVBoxLayout(this);
  auto* marco = new QGroupBox(QStringLiteral("Formato Columnas:"), this);
  auto* rejilla = new QGridLayout(marco);
  for (std::size_t i = 0; i < kNumListasAscii; ++i) {
    listas_[i] = new QComboBox(marco);
    listas_[i]->setObjectName(QStringLiteral("Lista%1").arg(i + 1));
    // Every list gets the same entries in kTextosColumnaAscii order. That is why Importar can cast
    // currentIndex straight to ColumnaAscii.
    for (const char* texto : kTextosColumnaAscii) {
      listas_[i]->addItem(QString::fromUtf8(texto));
    }
    // Lists fill six rows per column pair, with the label in the even column and the list to its
    // right. For example, i = 7 gives row 1 and columns 2 and 3, so lists 1–6 sit on the left and
    // 7–12 on the right.
    const int fila = static_cast<int>(i % 6);
    const int columna = static_cast<int>(i / 6) * 2;
    rejilla->addWidget(new QLabel(TextoLista(i), marco), fila, columna);
    rejilla->addWidget(listas_[i], fila, columna + 1);
  }
  capa->addWidget(marco);

  auto* filaFichero = new QHBoxLayout;
  auto* botonFichero = Boton(QStringLiteral("Fichero"), QStringLiteral("Fichero"), this);
  fichero_ = new QLineEdit(this);
  fichero_->setObjectName(QStringLiteral("Ruta"));
  // Only EligeFichero sets the path, which keeps the box and ruta_ in step.
  fichero_->setReadOnly(true);
  filaFichero->addWidget(botonFichero);
  filaFichero->addWidget(fichero_, 1);
  capa->addLayout(filaFichero);

  previa_ = new QCheckBox(QStringLiteral("Preview"), this);
  previa_->setObjectName(QStringLiteral("Preview"));
  capa->addWidget(previa_);
  texto_ = new QPlainTextEdit(this);
  texto_->setObjectName(QStringLiteral("Previa"));
  texto_->setReadOnly(true);
  texto_->setLineWrapMode(QPlainTextEdit::NoWrap);
  texto_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  capa->addWidget(texto_);

  puntos_ = new QLabel(QStringLiteral("Nº Punto : 0"), this);
  puntos_->setObjectName(QStringLiteral("NumPunto"));
  auto* importar = Boton(QStringLiteral("Importar"), QStringLiteral("Importar"), this);
  auto* cerrar = Boton(QStringLiteral("Cerrar"), QStringLiteral("Cerrar"), this);
  auto* filaBotones = FilaBotonesDerecha({importar, cerrar});
  filaBotones->insertWidget(0, puntos_);
  capa->addLayout(filaBotones);

  connect(botonFichero, &QPushButton::clicked, this, &DialogoAsciiMultiple::EligeFichero);
  connect(previa_, &QCheckBox::toggled, this, &DialogoAsciiMultiple::MuestraPrevia);
  connect(importar, &QPushButton::clicked, this, &DialogoAsciiMultiple::Importar);
  connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
  PreparaDialogo(this, QStringLiteral("Importar Fichero Ascii con formato múltiple"), QStringLiteral("frmASCIIM"));
}

void DialogoAsciiMultiple::EligeFichero() {
  // DirTrabajo is replaced by CarpetaInicial's result before the dialog opens, so it changes even
  // if the user then cancels.
  config_.DirTrabajo = CarpetaInicial(config_.DirTrabajo, carpetaPersonal_);
  const QString ruta = dialogos_.AbrirFichero(this, QStringLiteral("Abrir Archivo"), DesdeUtf8(config_.DirTrabajo),
                                              QString::fromUtf8(kFiltroMultiple));
  // Cancelling gives an empty path, and the earlier file, ruta_ and preview stay as they were.
  if (ruta.isEmpty()) {
    return;
  }
  // The path is kept with native separators, and that form is what ruta_, DirTrabajo and the box
  // all get.
  ruta_ = HaciaUtf8(QDir::toNativeSeparators(ruta));
  config_.DirTrabajo = DirFichero(ruta_);
  fichero_->setText(DesdeUtf8(ruta_));
  // Refreshes the preview for the new file at once. It empties the preview if "Preview" is
  // unchecked.
  MuestraPrevia();
}

void DialogoAsciiMultiple::MuestraPrevia() {
  if (!previa_->isChecked() || ruta_.empty()) {
    texto_->clear();
    return;
  }
  QStringList lineas;
  try {
    // Lines are read until ten have been gathered or the file ends, and each is converted from
    // CP1252. An Error while opening or reading replaces the lines gathered so far with its
    // message alone.
    LectorLineas lector = LectorLineas::DeFichero(ruta_);
    std::string linea;
    while (lineas.size() < kLineasPrevia && lector.Siguiente(linea)) {
      lineas << DesdeCp1252(linea);
    }
  } catch (const Error& e) {
    lineas = QStringList{DesdeUtf8(e.what())};
  }
  texto_->setPlainText(lineas.join(QLatin1Char('\n')));
}

void DialogoAsciiMultiple::Importar() {
  if (ruta_.empty()) {
    dialogos_.Mensaje(this, IconoMensaje::kError, QStringLiteral("Atención"), QString::fromUtf8(kFaltaFicheroAscii));
    return;
  }
  std::vector<ColumnaAscii> listas;
  // One ColumnaAscii per list, in list order.
  for (QComboBox* l : listas_) {
    listas.push_back(static_cast<ColumnaAscii>(l->currentIndex()));
  }
  OpcionesImportacion opciones;
  opciones.Columnas = ColumnasEnUso(listas);
  // An empty result from ColumnasEnUso means no column layout is defined, so nothing is imported.
  if (opciones.Columnas.empty()) {
    dialogos_.Mensaje(this, IconoMensaje::kError, QStringLiteral("Atención"), QString::fromUtf8(kSinFormatoDefinido));
    return;
  }
  const int importados = importa_(ruta_, opciones);
  // The count is shown even when it is 0. The dialog then stays open so the layout or the file can
  // be changed and imported again.
  puntos_->setText(QStringLiteral("Nº Punto : %1").arg(importados));
  if (importados > 0) {
    accept();
  }
}

}  // namespace velorin::gui
