/*
 * Holds the "Listados" dialog. Its first tab shows the results and bases listings, each a window
 * of lines driven by its own scroll bar through ListadoPorVentanas. Its second tab draws the job's
 * points, stations and lines, which can be zoomed, panned and edited. The drawing's EdicionGrafica
 * is created only when the graphic tab is first shown; each edit goes through it and is followed
 * by reloading the canvas and refreshing undo and redo. Canvas presses are dispatched by the
 * current mode, and ActivaModo keeps the mode buttons' checked state in line with modo_.
 */
#include "gui/output/ventana_listados.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <map>

#include "core/output/listados.h"
#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"
#include "gui/output/lienzo_grafico.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {
namespace {

const QString kAtencion = QStringLiteral("Atención");
// The minimum visible lines of each listing, also used as the stretch of its frame.
constexpr int kLineasResultados = 8;
constexpr int kLineasBases = 5;
// The colour codes of line types L1 to L4; the same code colours the button swatch and the rubber
// line, and is stored with each inserted line.
constexpr std::array<int, 4> kColoresLinea = {255, 4210816, 49152, 16711680};

QFont Fija() {
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setStyleHint(QFont::TypeWriter);
  return f;
}

// The area never wraps or scrolls on its own, because an outside scroll bar drives it. Its minimum
// height fits `lineas` lines plus the frame and document margin at top and bottom. Its minimum
// width is 84 advances of a zero digit.
QPlainTextEdit* AreaFija(int lineas, QWidget* padre, const QString& nombre) {
  auto* area = new QPlainTextEdit(padre);
  area->setObjectName(nombre);
  area->setReadOnly(true);
  area->setFont(Fija());
  area->setLineWrapMode(QPlainTextEdit::NoWrap);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const QFontMetrics m(area->font());
  const int margen = 2 * (area->frameWidth() + static_cast<int>(area->document()->documentMargin()));
  area->setMinimumHeight(m.lineSpacing() * lineas + margen);
  area->setMinimumWidth(m.horizontalAdvance(QLatin1Char('0')) * 84);
  area->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  return area;
}

// FrmInsPunto ("Insertar Punto").
class DialogoInsertaPunto : public QDialog {
 public:
  // The dialog starts with the proposed point number and the clicked position rounded to three
  // decimals.
  DialogoInsertaPunto(const QString& numero, QPointF posicion, QWidget* padre) : QDialog(padre) {
    setObjectName(QStringLiteral("FrmInsPunto"));
    setWindowTitle(QStringLiteral("Insertar Punto"));
    auto* form = new QFormLayout;
    const auto caja = [&](const char* etiqueta, const char* nombre, const QString& texto) {
      auto* c = new QLineEdit(texto, this);
      c->setObjectName(QString::fromLatin1(nombre));
      form->addRow(QString::fromUtf8(etiqueta), c);
      return c;
    };
    numero_ = caja("Nº Punto :", "Punto", numero);
    x_ = caja("X :", "X", DesdeUtf8(FormatoNum(posicion.x(), 3, 0)));
    y_ = caja("Y :", "Y", DesdeUtf8(FormatoNum(posicion.y(), 3, 0)));
    // The click gives only X and Y, so Z starts at zero.
    z_ = caja("Z :", "Z", QStringLiteral("0.000"));
    codigo_ = caja("Código :", "Codigo", QString());
    auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);
    auto* cancelar = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), this);
    aceptar->setDefault(true);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(aceptar);
    botones->addWidget(cancelar);
    auto* capa = new QVBoxLayout(this);
    capa->addLayout(form);
    capa->addLayout(botones);
    // The fixed size constraint keeps the dialog from being resized.
    capa->setSizeConstraint(QLayout::SetFixedSize);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  }
  // The number is trimmed, converted to CP1252 and put into a five-character field by CampoFijo.
  std::string Numero() const { return CampoFijo(Recorta(HaciaCp1252(numero_->text())), 5); }
  double Valor(const QLineEdit* c) const { return LeeNumeroTecleado(HaciaUtf8(c->text())); }
  std::string Codigo() const { return HaciaCp1252(codigo_->text()); }
  QLineEdit* numero_;
  QLineEdit* x_;
  QLineEdit* y_;
  QLineEdit* z_;
  QLineEdit* codigo_;
};

}  // namespace

// The text area shows the lines from the bar's position on, as many as fit
// (at least `minimo`); the text never scrolls by itself, so the wheel and the
// keys over it move the bar instead, and the two stay in step.
ListadoPorVentanas::ListadoPorVentanas(QPlainTextEdit* area, QScrollBar* barra, int minimo)
    : QObject(area), area_(area), hoja_(area->viewport()), barra_(barra), minimo_(minimo), visibles_(minimo) {
  // Key presses arrive at the area, while resizes and wheel turns arrive at its viewport, so both
  // objects are filtered.
  area_->installEventFilter(this);
  hoja_->installEventFilter(this);
  // Each single step of the bar is one line.
  barra_->setSingleStep(1);
  connect(barra_, &QScrollBar::valueChanged, this, [this] { Muestra(); });
}

void ListadoPorVentanas::PonLineas(std::vector<std::string> lineas) {
  lineas_ = std::move(lineas);
  // A new set of lines is always shown from its first line.
  Ajusta(1);
}

void ListadoPorVentanas::Ajusta(int posicion) {
  // The blocker stops setRange and setValue from redrawing through valueChanged; the text is
  // redrawn once, at the end.
  const QSignalBlocker bloqueo(barra_);
  // Positions are 1-based; the top limit comes from UltimaPosicion for the line count and window
  // height.
  barra_->setRange(1, UltimaPosicion(static_cast<int>(lineas_.size()), visibles_));
  barra_->setPageStep(visibles_);
  barra_->setValue(posicion);
  Muestra();
}

void ListadoPorVentanas::Muestra() {
  QStringList partes;
  // The bar's 1-based value becomes a 0-based index. Example: value 3 with 8 visible lines shows
  // indices 2 to 9, or fewer when the listing ends sooner.
  const int desde = barra_->value() - 1;
  for (int i = desde; i < desde + visibles_ && i < static_cast<int>(lineas_.size()); ++i) {
    partes << DesdeCp1252(lineas_[static_cast<std::size_t>(i)]);
  }
  area_->setPlainText(partes.join(QLatin1Char('\n')));
}

bool ListadoPorVentanas::eventFilter(QObject* objeto, QEvent* evento) {
  // Only the pointers are compared first: the filter also sees the events of
  // the text area's last moments, when it is no longer a whole text area.
  if (objeto == hoja_ && evento->type() == QEvent::Resize) {
    const int margen = 2 * static_cast<int>(area_->document()->documentMargin());
    // Example: a 200-pixel viewport with 4 pixels of margin at each side and 16-pixel lines holds
    // (200 - 8) / 16 = 12 lines; fewer than `minimo_` still counts as `minimo_`.
    const int caben = (hoja_->height() - margen) / QFontMetrics(area_->font()).lineSpacing();
    // The bar is only reset when the count changes. The current position is kept, and the bar
    // clamps it to the new range.
    if (std::max(minimo_, caben) != visibles_) {
      visibles_ = std::max(minimo_, caben);
      Ajusta(barra_->value());
    }
    // Returning false lets the viewport handle the resize as usual.
    return false;
  }
  if (objeto == hoja_ && evento->type() == QEvent::Wheel) {
    // One notch of the wheel is 120 units. The remainder is kept so small deltas add up, for
    // example two deltas of 60 make one step. Integer division truncates toward zero, so negative
    // remainders are kept the same way.
    restoRueda_ += static_cast<QWheelEvent*>(evento)->angleDelta().y();
    const int pasos = restoRueda_ / 120;
    restoRueda_ -= pasos * 120;
    // Turning the wheel away from the user gives a positive delta and moves the bar up by the
    // system's lines per notch.
    barra_->setValue(barra_->value() - pasos * QApplication::wheelScrollLines());
    // The event is consumed so the area never scrolls itself.
    return true;
  }
  if (objeto == area_ && evento->type() == QEvent::KeyPress) {
    // Only these keys move the bar; any other key goes on to the text area.
    static const std::map<int, QAbstractSlider::SliderAction> acciones = {
        {Qt::Key_Up, QAbstractSlider::SliderSingleStepSub},   {Qt::Key_Down, QAbstractSlider::SliderSingleStepAdd},
        {Qt::Key_PageUp, QAbstractSlider::SliderPageStepSub}, {Qt::Key_PageDown, QAbstractSlider::SliderPageStepAdd},
        {Qt::Key_Home, QAbstractSlider::SliderToMinimum},     {Qt::Key_End, QAbstractSlider::SliderToMaximum},
    };
    const auto a = acciones.find(static_cast<QKeyEvent*>(evento)->key());
    if (a != acciones.end()) {
      // The action changes the bar's value, whose valueChanged signal redraws the text.
      barra_->triggerAction(a->second);
      return true;
    }
  }
  return false;
}

VentanaListados::VentanaListados(Trabajo& trabajo, ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), trabajo_(trabajo), dialogos_(dialogos) {
  setObjectName(QStringLiteral("Listados"));
  setWindowTitle(QStringLiteral("Listados"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
  setSizeGripEnabled(true);
  pestanas_ = new QTabWidget(this);
  pestanas_->setObjectName(QStringLiteral("Pestanas"));
  pestanas_->addTab(CreaPestanaListados(), QStringLiteral("Listados"));
  pestanas_->addTab(CreaPestanaGrafico(), QStringLiteral("Salida Gráfica"));
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(pestanas_);
  // Without records there is nothing to draw: the tabs cannot be changed.
  pestanas_->tabBar()->setEnabled(trabajo_.NumRegistros > 0);
  // Tab 1 is the drawing. Going back to the listings reads the results again from the job.
  connect(pestanas_, &QTabWidget::currentChanged, this, [this](int i) {
    if (i == 1) {
      MuestraGrafico();
    } else {
      LlenaResultados();
    }
  });
  LlenaResultados();
  // The bases are filled only here; the results are refilled each time the listings tab returns.
  LlenaBases();
  // Opens at its natural size, or smaller where the screen is (1366 x 768
  // laptops); the listings and the drawing grow with the window.
  QSize tamano = sizeHint();
  if (const QScreen* pantalla = screen()) {
    // The window is kept 16 by 48 pixels smaller than the screen's available area.
    tamano = tamano.boundedTo(pantalla->availableGeometry().size() - QSize(16, 48));
  }
  // The window is never made smaller than its minimum size hint, even on a smaller screen.
  resize(tamano.expandedTo(minimumSizeHint()));
}

VentanaListados::~VentanaListados() = default;

// ---------------------------------------------------------------- listings

QWidget* VentanaListados::CreaPestanaListados() {
  auto* pagina = new QWidget(this);
  auto* marco = new QGroupBox(QStringLiteral("Ficheros de Observaciones:"), pagina);
  vista_ = new QComboBox(marco);
  vista_->setObjectName(QStringLiteral("Vista"));
  // "Angulos" is present only with angular data, so the views are told apart by text rather than
  // by index.
  if (trabajo_.DatosAngulares) {
    vista_->addItem(QStringLiteral("Angulos"));
  }
  vista_->addItem(QStringLiteral("Coordenadas"));
  cabeceraResultados_ = new QLabel(marco);
  cabeceraResultados_->setObjectName(QStringLiteral("CabeceraResultados"));
  cabeceraResultados_->setFont(Fija());
  textoResultados_ = AreaFija(kLineasResultados, marco, QStringLiteral("TextoResultados"));
  barraResultados_ = new QScrollBar(Qt::Vertical, marco);
  barraResultados_->setObjectName(QStringLiteral("BarraResultados"));
  auto* filaResultados = new QHBoxLayout;
  filaResultados->addWidget(textoResultados_);
  filaResultados->addWidget(barraResultados_);
  auto* capaResultados = new QVBoxLayout(marco);
  capaResultados->addWidget(vista_, 0, Qt::AlignLeft);
  capaResultados->addWidget(cabeceraResultados_);
  capaResultados->addLayout(filaResultados);

  auto* marcoBases = new QGroupBox(QStringLiteral("Ficheros de Bases: "), pagina);
  auto* cabeceraBases = new QLabel(QString::fromUtf8(kCabeceraBases), marcoBases);
  cabeceraBases->setFont(Fija());
  textoBases_ = AreaFija(kLineasBases, marcoBases, QStringLiteral("TextoBases"));
  barraBases_ = new QScrollBar(Qt::Vertical, marcoBases);
  barraBases_->setObjectName(QStringLiteral("BarraBases"));
  auto* filaBases = new QHBoxLayout;
  filaBases->addWidget(textoBases_);
  filaBases->addWidget(barraBases_);
  auto* capaBases = new QVBoxLayout(marcoBases);
  capaBases->addWidget(cabeceraBases);
  capaBases->addLayout(filaBases);

  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), pagina);
  auto* imprimir = Boton(QStringLiteral("Imprimir"), QStringLiteral("Imprimir"), pagina);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  botones->addWidget(aceptar);
  botones->addWidget(imprimir);
  // The frames share the free height, the results' frame the larger part.
  auto* capa = new QVBoxLayout(pagina);
  // The stretch factors 8 and 5 split the spare height between the two frames.
  capa->addWidget(marco, kLineasResultados);
  capa->addWidget(marcoBases, kLineasBases);
  capa->addLayout(botones);
  // Each lister is a child of its text area and is deleted along with it.
  listadoResultados_ = new ListadoPorVentanas(textoResultados_, barraResultados_, kLineasResultados);
  listadoBases_ = new ListadoPorVentanas(textoBases_, barraBases_, kLineasBases);

  connect(vista_, &QComboBox::currentIndexChanged, this, [this] { LlenaResultados(); });
  connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
  // Printing runs the callback stored in alImprimir_; without one, the user is told the function
  // is not available.
  connect(imprimir, &QPushButton::clicked, this, [this] {
    if (alImprimir_) {
      alImprimir_();
    } else {
      dialogos_.Mensaje(this, IconoMensaje::kInformacion, kAtencion, QStringLiteral("Función no disponible todavía"));
    }
  });
  return pagina;
}

void VentanaListados::LlenaResultados() {
  const bool angulos = vista_->currentText() == QLatin1String("Angulos");
  cabeceraResultados_->setText(QString::fromUtf8(angulos ? kCabeceraAngulos : kCabeceraCoordenadas));
  std::vector<std::string> lineas;
  if (trabajo_.Resultados) {
    // Records are numbered from 1 to NumRegistros.
    for (int n = 1; n <= trabajo_.NumRegistros; ++n) {
      const RegRes r = trabajo_.Resultados->Lee(n);
      lineas.push_back(angulos ? LineaAngulos(r) : LineaCoordenadas(r));
    }
  }
  listadoResultados_->PonLineas(std::move(lineas));
}

void VentanaListados::LlenaBases() {
  std::vector<std::string> lineas;
  if (trabajo_.Bases) {
    for (int n = 1; n <= trabajo_.NumBases; ++n) {
      lineas.push_back(LineaBases(trabajo_.Bases->Lee(n)));
    }
  }
  listadoBases_->PonLineas(std::move(lineas));
}

// ---------------------------------------------------------------- graphic

QWidget* VentanaListados::CreaPestanaGrafico() {
  auto* pagina = new QWidget(this);
  auto* barra = new QToolBar(pagina);
  barra->setObjectName(QStringLiteral("BarraGrafico"));
  barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // Each action's key becomes its object name. Checkable actions are the ones that stand for a
  // mode.
  const auto accion = [&](const char* clave, const char* texto, const char* consejo, bool marcable = false) {
    QAction* a = barra->addAction(QString::fromUtf8(texto));
    a->setObjectName(QString::fromLatin1(clave));
    a->setToolTip(QString::fromUtf8(consejo));
    a->setCheckable(marcable);
    return a;
  };
  zoomMas_ = accion("Mes", "+", "Zoom +");
  zoomMenos_ = accion("Menys", "−", "Zoom --");
  zoomVentana_ = accion("Finestra", "Ventana", "Zoom Ventana", true);
  QAction* total = accion("Total", "Total", "Zoom Total");
  barra->addSeparator();
  deshacer_ = accion("UnDo", "Deshacer", "Deshacer");
  rehacer_ = accion("ReDo", "Rehacer", "Rehacer");
  barra->addSeparator();
  QAction* fondo = accion("CanviFons", "Fondo", "Cambiar Fondo");
  insertaPunto_ = accion("InsertPoint", "Punto", "Insertar punto", true);
  QAction* elimina = accion("EliminaLineas", "Borrar", "Eliminar Lineas");
  barra->addSeparator();
  for (int i = 0; i < 4; ++i) {
    // The types are keyed and labelled L1 to L4, each with a 12-pixel swatch of its colour.
    const std::string clave = "L" + std::to_string(i + 1);
    const std::string consejo = "Linea Tipo " + std::to_string(i + 1);
    lineas_[static_cast<std::size_t>(i)] = accion(clave.c_str(), clave.c_str(), consejo.c_str(), true);
    QPixmap muestra(12, 12);
    muestra.fill(LienzoGrafico::Color(kColoresLinea[static_cast<std::size_t>(i)]));
    lineas_[static_cast<std::size_t>(i)]->setIcon(QIcon(muestra));
  }
  barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
  // The minimum width is taken from the finished buttons, text and icons included, so none of them
  // falls into the toolbar's overflow menu.
  barra->setMinimumWidth(barra->sizeHint().width());  // every button stays in sight
  deshacer_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
  rehacer_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Y));
  // Undo and redo stay off until ActualizaDeshacer finds an edition that allows them.
  deshacer_->setEnabled(false);
  rehacer_->setEnabled(false);

  auto* marcoCapas = new QGroupBox(QStringLiteral("Capas :"), pagina);
  auto* filaCapas = new QHBoxLayout(marcoCapas);
  const char* nombres[4] = {"Código", "Cota", "Nº Punto", "Estación"};
  const char* objetos[4] = {"CapaCodigo", "CapaCota", "CapaPunto", "CapaEstacion"};
  for (std::size_t i = 0; i < 4; ++i) {
    capas_[i] = new QCheckBox(QString::fromUtf8(nombres[i]), marcoCapas);
    capas_[i]->setObjectName(QString::fromLatin1(objetos[i]));
    filaCapas->addWidget(capas_[i]);
    // Any toggle sends the states of all four layers, in the order code, height, point number,
    // station.
    connect(capas_[i], &QCheckBox::toggled, this, [this] {
      lienzo_->PonCapas(
          {capas_[0]->isChecked(), capas_[1]->isChecked(), capas_[2]->isChecked(), capas_[3]->isChecked()});
    });
  }
  filaCapas->addStretch();

  lienzo_ = new LienzoGrafico(pagina);
  auto* marcoGrafico = new MarcoGrafico(lienzo_, pagina);
  posicion_ = new QLabel(QStringLiteral("0.000,0.000 "), pagina);
  posicion_->setObjectName(QStringLiteral("Posicion"));
  posicion_->setMinimumWidth(260);
  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("AceptarGrafico"), pagina);
  auto* pie = new QHBoxLayout;
  pie->addWidget(marcoCapas, 1);
  pie->addWidget(posicion_);
  pie->addWidget(aceptar);
  auto* capa = new QVBoxLayout(pagina);
  capa->addWidget(barra);
  capa->addWidget(marcoGrafico, 1);
  capa->addLayout(pie);

  // The zooms disarm the window zoom only: a line being drawn goes on.
  connect(zoomMas_, &QAction::triggered, this, [this] {
    DesarmaVentana();
    const Zoom z = ZoomMas(lienzo_->Rect());
    lienzo_->PonRectangulo(z.rectangulo);
    zoomMas_->setEnabled(!z.limite);
    zoomVentana_->setEnabled(!z.limite);
    zoomMenos_->setEnabled(true);
  });
  connect(zoomMenos_, &QAction::triggered, this, [this] {
    DesarmaVentana();
    // Zooming out is bounded by the rectangle of the last "Zoom Total".
    const Zoom z = ZoomMenos(lienzo_->Rect(), inicial_);
    lienzo_->PonRectangulo(z.rectangulo);
    if (z.limite) {
      zoomMenos_->setEnabled(false);
    } else {
      zoomMas_->setEnabled(true);
      zoomVentana_->setEnabled(true);
    }
  });
  // "Zoom Total" draws the job afresh as on the tab's first showing, which
  // releases every mode button (a line being drawn stops, unmarked).
  connect(total, &QAction::triggered, this, [this] {
    ActivaModo(Modo::kNinguno);
    ZoomTotal();
  });
  // A checked button enters its mode; unchecking it leaves no mode at all.
  connect(zoomVentana_, &QAction::triggered, this,
          [this](bool marcado) { ActivaModo(marcado ? Modo::kVentana : Modo::kNinguno); });
  connect(insertaPunto_, &QAction::triggered, this,
          [this](bool marcado) { ActivaModo(marcado ? Modo::kPunto : Modo::kNinguno); });
  for (int i = 0; i < 4; ++i) {
    connect(lineas_[static_cast<std::size_t>(i)], &QAction::triggered, this, [this, i](bool marcado) {
      if (!marcado) {
        // The active button pressed again ends the line; the mode stays and
        // the next click starts a new line.
        lineas_[static_cast<std::size_t>(i)]->setChecked(true);
        TerminaLinea();
        return;
      }
      ActivaModo(Modo::kLinea, i);
    });
  }
  // The mode is dropped first. The whole drawing is then reloaded, points as well as lines.
  connect(deshacer_, &QAction::triggered, this, [this] {
    ActivaModo(Modo::kNinguno);
    edicion_->Deshacer();
    CargaDibujo();
    ActualizaDeshacer();
  });
  connect(rehacer_, &QAction::triggered, this, [this] {
    ActivaModo(Modo::kNinguno);
    try {
      // The drawing and the buttons are refreshed whether or not Rehacer succeeded.
      edicion_->Rehacer();
    } catch (const Error& e) {
      dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
    }
    CargaDibujo();
    ActualizaDeshacer();
  });
  connect(fondo, &QAction::triggered, this, [this] { lienzo_->PonFondoBlanco(!lienzo_->FondoBlanco()); });
  connect(elimina, &QAction::triggered, this, [this] {
    // When there is no edition, or no lines at all, nothing is asked.
    if (!edicion_ || edicion_->NumLineas() == 0) {
      return;
    }
    if (!dialogos_.Confirma(this, kAtencion, QStringLiteral("¿Desea borrar todas las lineas?"))) {
      return;
    }
    try {
      edicion_->EliminaLineas();
    } catch (const Error& e) {
      dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
    }
    ActivaModo(Modo::kNinguno);
    CargaLineas();
    ActualizaDeshacer();
  });
  connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
  connect(lienzo_, &LienzoGrafico::Rueda, this, &VentanaListados::ZoomRueda);
  // While the middle button is held, the view is dragged so the grabbed world point stays under
  // the cursor. The label then shows that grabbed point.
  connect(lienzo_, &LienzoGrafico::Movido, this, [this](QPointF m) {
    if (agarrado_) {
      lienzo_->PonRectangulo(Arrastra(lienzo_->Rect(), agarrado_->x(), agarrado_->y(), m.x(), m.y()));
      m = *agarrado_;
    }
    posicion_->setText(QStringLiteral("(") + DesdeUtf8(FormatoNum(m.x(), 3, 0)) + QLatin1Char(',') +
                       DesdeUtf8(FormatoNum(m.y(), 3, 0)) + QLatin1Char(')'));
  });
  connect(lienzo_, &LienzoGrafico::Pulsado, this, &VentanaListados::Pulsado);
  connect(lienzo_, &LienzoGrafico::Soltado, this, &VentanaListados::Soltado);
  return pagina;
}

void VentanaListados::MuestraGrafico() {
  if (pestanas_->currentIndex() != 1) {
    // Changing the tab emits currentChanged, which calls this method again with index 1.
    pestanas_->setCurrentIndex(1);  // comes back here through currentChanged
    return;
  }
  // The drawing is prepared once. After a failure the flag stays false, so the next showing tries
  // again.
  if (!graficoPreparado_) {
    PreparaGrafico();
  }
}

void VentanaListados::PreparaGrafico() {
  try {
    // When the constructor throws, edicion_ stays empty and nothing is loaded or zoomed.
    edicion_ = std::make_unique<EdicionGrafica>(trabajo_);
  } catch (const Error& e) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
    return;
  }
  graficoPreparado_ = true;
  CargaDibujo();
  ZoomTotal();
}

// Everything the drawing shows, read from the job's files.
void VentanaListados::CargaDibujo() {
  std::vector<PuntoDibujo> puntos;
  posiciones_.clear();
  // posiciones_[i] holds the position of record i + 1; line snapping and "Zoom Total" use it.
  for (int n = 1; n <= trabajo_.NumRegistros; ++n) {
    const RegRes r = trabajo_.Resultados->Lee(n);
    posiciones_.push_back({r.X.Valor(), r.Y.Valor()});
    puntos.push_back({r.X.Valor(), r.Y.Valor(), r.Z.Valor(), DesdeCp1252(Recorta(r.Punto)), DesdeCp1252(r.Codigo),
                      DesdeUtf8(TextoNumero(r.Z.Valor()))});
  }
  std::vector<EstacionDibujo> estaciones;
  if (trabajo_.Bases) {
    for (int n = 1; n <= trabajo_.NumBases; ++n) {
      const RegBase b = trabajo_.Bases->Lee(n);
      estaciones.push_back({b.X.Valor(), b.Y.Valor(), DesdeCp1252(Recorta(b.Nombre))});
    }
  }
  lienzo_->PonPuntos(std::move(puntos), std::move(estaciones));
  CargaLineas();
}

void VentanaListados::CargaLineas() {
  std::vector<LineaDibujo> lineas;
  // Without an edition the canvas gets no lines.
  for (int n = 1; edicion_ && n <= edicion_->NumLineas(); ++n) {
    const RegLinea l = edicion_->Linea(n);
    lineas.push_back({l.XA.Valor(), l.YA.Valor(), l.XB.Valor(), l.YB.Valor(), LienzoGrafico::Color(l.ColorLinea)});
  }
  lienzo_->PonLineas(std::move(lineas));
}

void VentanaListados::ZoomTotal() {
  bool hay = false;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
  // The first point sets all four bounds, and later points widen them. Example: (1, 2) and then
  // (5, -3) give x from 1 to 5 and y from -3 to 2. With no points at all the bounds stay zero.
  const auto incluye = [&](double x, double y) {
    minX = hay ? std::min(minX, x) : x;
    maxX = hay ? std::max(maxX, x) : x;
    minY = hay ? std::min(minY, y) : y;
    maxY = hay ? std::max(maxY, y) : y;
    hay = true;
  };
  for (const auto& p : posiciones_) {
    incluye(p[0], p[1]);
  }
  if (trabajo_.Bases) {
    for (int n = 1; n <= trabajo_.NumBases; ++n) {
      const RegBase b = trabajo_.Bases->Lee(n);
      incluye(b.X.Valor(), b.Y.Valor());
    }
  }
  // inicial_ is also the limit for "Zoom -" and for the wheel.
  inicial_ = RectanguloInicial(minX, maxX, minY, maxY);
  lienzo_->PonRectangulo(inicial_);
  zoomMas_->setEnabled(true);
  zoomMenos_->setEnabled(true);
  zoomVentana_->setEnabled(true);
}

void VentanaListados::AplicaZoom(const Zoom& z) {
  lienzo_->PonRectangulo(z.rectangulo);
  // A window zoom is used once: the button is unchecked and the mode ends.
  zoomVentana_->setChecked(false);
  zoomMenos_->setEnabled(true);
  if (z.limite) {
    zoomVentana_->setEnabled(false);
    zoomMas_->setEnabled(false);
  }
  modo_ = Modo::kNinguno;
}

// The wheel zooms about the cursor; only the view changes.
void VentanaListados::ZoomRueda(QPointF mundo, int pasos) {
  // The qualified name calls the free zoom function rather than this member.
  const Zoom z = velorin::ZoomRueda(lienzo_->Rect(), inicial_, mundo.x(), mundo.y(), pasos);
  lienzo_->PonRectangulo(z.rectangulo);
  // A positive step zooms in, so only the zoom-in buttons can reach the limit; a negative step can
  // only stop "Zoom -".
  if (pasos > 0) {
    zoomMenos_->setEnabled(true);
    zoomMas_->setEnabled(!z.limite);
    zoomVentana_->setEnabled(!z.limite);
  } else {
    zoomMas_->setEnabled(true);
    zoomVentana_->setEnabled(true);
    zoomMenos_->setEnabled(!z.limite);
  }
}

// Only the window zoom is disarmed; line and point modes stay as they are.
void VentanaListados::DesarmaVentana() {
  if (modo_ == Modo::kVentana) {
    modo_ = Modo::kNinguno;
  }
  zoomVentana_->setChecked(false);
  esquina_.reset();
  lienzo_->PonGomaRectangulo(std::nullopt);
}

// The modes are exclusive: window zoom, line drawing (one type) and point
// insertion. Choosing one releases the others; a line left this way is not
// marked as ended (only a right click or its own button does that).
void VentanaListados::ActivaModo(Modo modo, int tipoLinea) {
  modo_ = modo;
  tipoLinea_ = tipoLinea;
  zoomVentana_->setChecked(modo == Modo::kVentana);
  insertaPunto_->setChecked(modo == Modo::kPunto);
  for (int i = 0; i < 4; ++i) {
    lineas_[static_cast<std::size_t>(i)]->setChecked(modo == Modo::kLinea && i == tipoLinea);
  }
  // Every partial gesture is dropped: the window corner, the line's start, its segment count and
  // both rubber shapes.
  esquina_.reset();
  lienzo_->PonGomaRectangulo(std::nullopt);
  inicioLinea_.reset();
  segmentos_ = 0;
  lienzo_->PonGomaLinea(std::nullopt, {});
  CargaLineas();
}

// Ends the line being drawn: its last segment is marked when the line type
// added any since it was chosen; the next click starts a new line.
void VentanaListados::TerminaLinea() {
  // TerminaPolilinea is called only when this line added a segment; its failure is reported, and
  // the line state is cleared anyway.
  if (segmentos_ > 0 && edicion_) {
    try {
      edicion_->TerminaPolilinea();
    } catch (const Error& e) {
      dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
    }
  }
  segmentos_ = 0;
  inicioLinea_.reset();
  lienzo_->PonGomaLinea(std::nullopt, {});
  CargaLineas();
}

void VentanaListados::Pulsado(QPointF mundo, Qt::MouseButton boton) {
  // A middle press starts panning, and the middle release ends it.
  if (boton == Qt::MiddleButton) {
    agarrado_ = mundo;  // panning: this point follows the cursor
    return;
  }
  // A right click ends the current line and leaves every mode.
  if (boton == Qt::RightButton) {
    TerminaLinea();
    ActivaModo(Modo::kNinguno);
    return;
  }
  if (boton != Qt::LeftButton) {
    return;
  }
  switch (modo_) {
    case Modo::kVentana:
      esquina_ = mundo;
      lienzo_->PonGomaRectangulo(mundo);
      return;
    case Modo::kPunto:
      InsertaPunto(mundo);
      return;
    case Modo::kNinguno:
      return;
    case Modo::kLinea:
      break;
  }
  // The click snaps to the nearest record point. When there is none, or it lies outside the view,
  // the rubber line is hidden, but the line's start is kept for the next click.
  const int i = PuntoMasCercano(posiciones_, mundo.x(), mundo.y());
  if (i < 0 || !lienzo_->Rect().Contiene(posiciones_[static_cast<std::size_t>(i)][0],
                                         posiciones_[static_cast<std::size_t>(i)][1])) {
    if (inicioLinea_) {
      lienzo_->PonGomaLinea(std::nullopt, {});
    }
    return;
  }
  const int registro = i + 1;
  const QColor color = LienzoGrafico::Color(kColoresLinea[static_cast<std::size_t>(tipoLinea_)]);
  const auto& destino = posiciones_[static_cast<std::size_t>(i)];
  if (inicioLinea_) {
    const auto& origen = posiciones_[static_cast<std::size_t>(*inicioLinea_ - 1)];
    // Two clicks on one position add no segment and only move the start. segmentos_ counts only
    // the segments InsertaLinea reports as added.
    if (origen != destino) {
      try {
        if (edicion_->InsertaLinea(trabajo_.Resultados->Lee(*inicioLinea_), trabajo_.Resultados->Lee(registro),
                                   kColoresLinea[static_cast<std::size_t>(tipoLinea_)])) {
          ++segmentos_;
        }
      } catch (const Error& e) {
        dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
      }
      CargaLineas();
      ActualizaDeshacer();
    }
  }
  // The clicked point becomes the start of the next segment, and the rubber line runs from it.
  inicioLinea_ = registro;
  lienzo_->PonGomaLinea(QPointF(destino[0], destino[1]), color);
}

void VentanaListados::Soltado(QPointF mundo, Qt::MouseButton boton) {
  if (boton == Qt::MiddleButton) {
    agarrado_.reset();
    return;
  }
  // Only a left release in window mode, after a corner has been pressed, finishes a window zoom.
  if (boton != Qt::LeftButton || modo_ != Modo::kVentana || !esquina_) {
    return;
  }
  const Rectangulo& r = lienzo_->Rect();
  // The two corners are passed as offsets from the rectangle's xp, yp corner.
  const Zoom z = ZoomVentana(r, esquina_->x() - r.xp, esquina_->y() - r.yp, mundo.x() - r.xp, mundo.y() - r.yp);
  esquina_.reset();
  lienzo_->PonGomaRectangulo(std::nullopt);
  AplicaZoom(z);
}

void VentanaListados::InsertaPunto(QPointF mundo) {
  double ultimo = 0;
  // The proposed number is the last record's number plus one, or 1 when there are no records.
  if (trabajo_.NumRegistros > 0) {
    ultimo = LeeNumero(trabajo_.Resultados->Lee(trabajo_.NumRegistros).Punto);
  }
  DialogoInsertaPunto dialogo(DesdeUtf8(TextoNumeroSinBlanco(ultimo + 1)), mundo, this);
  if (dialogos_.Ejecuta(dialogo) != QDialog::Accepted) {
    return;
  }
  try {
    edicion_->InsertaPunto(dialogo.Numero(), Fijo4(dialogo.Valor(dialogo.x_)), Fijo4(dialogo.Valor(dialogo.y_)),
                           Fijo4(dialogo.Valor(dialogo.z_)), dialogo.Codigo());
  } catch (const Error& e) {
    dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
  }
  // The whole drawing is reloaded so posiciones_ includes the new point and lines can snap to it.
  CargaDibujo();
  ActualizaDeshacer();
}

void VentanaListados::ActualizaDeshacer() {
  // Both buttons are off while there is no edition.
  deshacer_->setEnabled(edicion_ && edicion_->PuedeDeshacer());
  rehacer_->setEnabled(edicion_ && edicion_->PuedeRehacer());
}

}  // namespace velorin::gui
