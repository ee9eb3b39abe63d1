/*
 * Builds the "Calcular Media" dialog. The constructor reads the result records once and fills the
 * code box and the point list from them. Three radio options form one exclusive group, and
 * choosing an option enables only the control it uses. "Calcular" packs the checked option and its
 * code or selected rows into an EleccionMedia and passes it with the stored records to
 * CalculaMedia. It then shows any returned message and the three means, and it turns a thrown
 * Error into an error message instead of letting it leave the slot.
 */
#include "gui/output/frm_media.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "core/output/media.h"
#include "core/shell/error.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {
namespace {

// Names the button so it can be looked up by object name, like the other controls of the dialog.
QRadioButton* Opcion(const QString& texto, const QString& nombre, QWidget* padre) {
  auto* o = new QRadioButton(texto, padre);
  o->setObjectName(nombre);
  return o;
}

// A result field: a bordered, centred text.
QLabel* CampoMedia(const QString& nombre, QWidget* padre) {
  // The field starts as "0.000". Its minimum width fits a text as wide as "-0000000.000" plus 16
  // pixels, so long means do not have to widen the fixed-size dialog.
  auto* campo = CasillaTexto(nombre, padre);
  campo->setText(QStringLiteral("0.000"));
  campo->setAlignment(Qt::AlignCenter);
  campo->setMinimumWidth(campo->fontMetrics().horizontalAdvance(QStringLiteral("-0000000.000")) + 16);
  return campo;
}

}  // namespace

FrmMedia::FrmMedia(const Trabajo& trabajo, ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), dialogos_(dialogos) {
  setObjectName(QStringLiteral("FrmMedia"));
  setWindowTitle(QStringLiteral("Calcular Media"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // Without a result file, registros_ stays empty, so the code box and the point list are filled
  // with whatever the helpers return for no records.
  if (trabajo.Resultados) {
    registros_ = LeeRegistrosMedia(*trabajo.Resultados, trabajo.NumRegistros);
  }

  todos_ = Opcion(QStringLiteral("Todos los puntos"), QStringLiteral("Todos"), this);
  porCodigo_ = Opcion(QStringLiteral("Calcular Media por Código :"), QStringLiteral("PorCodigo"), this);
  porPuntos_ = Opcion(QStringLiteral("Calcular Media por Puntos Seleccionados :"), QStringLiteral("PorPuntos"), this);
  auto* grupo = new QButtonGroup(this);
  for (QRadioButton* o : {todos_, porCodigo_, porPuntos_}) {
    grupo->addButton(o);
    // toggled fires on the button losing the check as well as on the one gaining it. Only the
    // newly checked one calls EligeOpcion, so it runs once per change.
    connect(o, &QRadioButton::toggled, this, [this](bool marcada) {
      if (marcada) {
        EligeOpcion();
      }
    });
  }

  codigo_ = new QComboBox(this);
  codigo_->setObjectName(QStringLiteral("Codigo"));
  // The box is editable, so a code that is not listed can be typed, but NoInsert keeps typed text
  // out of the items. Calcula reads currentText, not the index.
  codigo_->setEditable(true);
  codigo_->setInsertPolicy(QComboBox::NoInsert);
  for (const std::string& c : CodigosParaMedia(registros_)) {
    codigo_->addItem(DesdeCp1252(c));
  }
  codigo_->setCurrentIndex(0);
  // Stays disabled until "por Código" is checked; EligeOpcion switches it.
  codigo_->setEnabled(false);

  puntos_ = new QListWidget(this);
  puntos_->setObjectName(QStringLiteral("Puntos"));
  // ExtendedSelection lets Shift and Ctrl pick several points at once.
  puntos_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  for (const std::string& p : PuntosParaMedia(registros_)) {
    puntos_->addItem(DesdeCp1252(p));
  }
  puntos_->setEnabled(false);

  auto* marco = new QGroupBox(this);
  x_ = CampoMedia(QStringLiteral("XMedia"), marco);
  y_ = CampoMedia(QStringLiteral("YMedia"), marco);
  z_ = CampoMedia(QStringLiteral("ZMedia"), marco);
  auto* calcular = Boton(QStringLiteral("Calcular"), QStringLiteral("Calcular"), marco);
  calcular->setDefault(true);  // Enter in the code box computes
  auto* rejilla = new QGridLayout(marco);
  rejilla->addWidget(new QLabel(QStringLiteral("X Media:"), marco), 0, 0);
  rejilla->addWidget(x_, 0, 1);
  rejilla->addWidget(new QLabel(QStringLiteral("Y Media:"), marco), 1, 0);
  rejilla->addWidget(y_, 1, 1);
  rejilla->addWidget(new QLabel(QStringLiteral("Z Media :"), marco), 2, 0);
  rejilla->addWidget(z_, 2, 1);
  rejilla->addWidget(calcular, 1, 2);

  auto* separador = new QFrame(this);
  separador->setFrameShape(QFrame::HLine);
  separador->setFrameShadow(QFrame::Sunken);
  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);
  // Without autoDefault, Enter goes to the default "Calcular" rather than closing through
  // "Aceptar".
  aceptar->setAutoDefault(false);

  auto* capa = new QVBoxLayout(this);
  capa->addWidget(todos_);
  capa->addWidget(porCodigo_);
  capa->addWidget(codigo_);
  capa->addWidget(porPuntos_);
  capa->addWidget(puntos_);
  capa->addWidget(marco);
  capa->addWidget(separador);
  auto* pie = new QHBoxLayout;
  pie->addStretch();
  pie->addWidget(aceptar);
  capa->addLayout(pie);
  // The dialog's size is fixed to what the layout asks for, so the user cannot resize it.
  capa->setSizeConstraint(QLayout::SetFixedSize);

  connect(calcular, &QPushButton::clicked, this, &FrmMedia::Calcula);
  connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);

  // Centred on the screen, not on the main window.
  adjustSize();
  // screen() can be null, and then the dialog keeps the position Qt gives it.
  if (const QScreen* pantalla = screen()) {
    // Moves the dialog's centre onto the screen's centre. For example, a screen centre of
    // (960,540) and a 300x400 dialog, whose rect centre is (149,199), give a top-left of
    // (811,341).
    move(pantalla->availableGeometry().center() - rect().center());
  }
}

void FrmMedia::EligeOpcion() {
  // Each input control is enabled only while its own option is checked.
  codigo_->setEnabled(porCodigo_->isChecked());
  puntos_->setEnabled(porPuntos_->isChecked());
}

void FrmMedia::Calcula() {
  EleccionMedia eleccion;
  if (todos_->isChecked()) {
    eleccion.modo = EleccionMedia::Modo::kTodos;
  } else if (porCodigo_->isChecked()) {
    eleccion.modo = EleccionMedia::Modo::kCodigo;
    eleccion.codigo = HaciaCp1252(codigo_->currentText());
  } else if (porPuntos_->isChecked()) {
    eleccion.modo = EleccionMedia::Modo::kPuntos;
    // One entry per selected line, in list order.
    for (const QModelIndex& i : puntos_->selectionModel()->selectedRows()) {
      // The row indexes the list in the order PuntosParaMedia gave it, so it is a position among
      // those points.
      eleccion.posiciones.push_back(i.row());
    }
    // selectedRows does not promise list order, so the rows are sorted. For example, picking row 5
    // and then row 2 gives {2,5}.
    std::sort(eleccion.posiciones.begin(), eleccion.posiciones.end());
  }
  const QString atencion = QStringLiteral("Atención");
  try {
    const ResultadoMedia r = CalculaMedia(registros_, eleccion);
    // A message is shown whenever one is returned: with the error icon when esError is set, and
    // plainly otherwise.
    if (!r.mensaje.empty()) {
      dialogos_.Mensaje(this, r.esError ? IconoMensaje::kError : IconoMensaje::kNinguno, atencion,
                        DesdeUtf8(r.mensaje));
    }
    // When no means come back, the fields keep the values of the last successful calculation.
    if (r.medias) {
      x_->setText(DesdeUtf8(r.medias->X));
      y_->setText(DesdeUtf8(r.medias->Y));
      z_->setText(DesdeUtf8(r.medias->Z));
    }
  } catch (const Error& e) {
    // The three fields are left as they were when CalculaMedia or the display throws.
    dialogos_.Mensaje(this, IconoMensaje::kError, atencion, DesdeUtf8(e.what()));
  }
}

}  // namespace velorin::gui
