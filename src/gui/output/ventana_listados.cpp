#include "gui/output/ventana_listados.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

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
constexpr int kLineasResultados = 8;
constexpr int kLineasBases = 5;
constexpr std::array<int, 4> kColoresLinea = {255, 4210816, 49152, 16711680};

QFont Fija() {
  QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  f.setStyleHint(QFont::TypeWriter);
  return f;
}

QPlainTextEdit* AreaFija(int lineas, QWidget* padre, const QString& nombre) {
  auto* area = new QPlainTextEdit(padre);
  area->setObjectName(nombre);
  area->setReadOnly(true);
  area->setFont(Fija());
  area->setLineWrapMode(QPlainTextEdit::NoWrap);
  area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  const QFontMetrics m(area->font());
  area->setFixedHeight(m.lineSpacing() * lineas + 2 * area->frameWidth() + 8);
  area->setMinimumWidth(m.horizontalAdvance(QLatin1Char('0')) * 84);
  return area;
}

QString Junta(const std::vector<std::string>& lineas, int desde, int cuantas) {
  QStringList partes;
  for (int i = desde; i < desde + cuantas && i < static_cast<int>(lineas.size()); ++i) {
    partes << DesdeCp1252(lineas[static_cast<std::size_t>(i)]);
  }
  return partes.join(QLatin1Char('\n'));
}

// FrmInsPunto ("Insertar Punto").
class DialogoInsertaPunto : public QDialog {
 public:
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
    capa->setSizeConstraint(QLayout::SetFixedSize);
    connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
  }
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

VentanaListados::VentanaListados(Trabajo& trabajo, ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), trabajo_(trabajo), dialogos_(dialogos) {
  setObjectName(QStringLiteral("Listados"));
  setWindowTitle(QStringLiteral("Listados"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  pestanas_ = new QTabWidget(this);
  pestanas_->setObjectName(QStringLiteral("Pestanas"));
  pestanas_->addTab(CreaPestanaListados(), QStringLiteral("Listados"));
  pestanas_->addTab(CreaPestanaGrafico(), QStringLiteral("Salida Gráfica"));
  auto* capa = new QVBoxLayout(this);
  capa->addWidget(pestanas_);
  // Without records there is nothing to draw: the tabs cannot be changed.
  pestanas_->tabBar()->setEnabled(trabajo_.NumRegistros > 0);
  connect(pestanas_, &QTabWidget::currentChanged, this, [this](int i) {
    if (i == 1) {
      MuestraGrafico();
    } else {
      LlenaResultados();
    }
  });
  LlenaResultados();
  LlenaBases();
}

VentanaListados::~VentanaListados() = default;

// ---------------------------------------------------------------- listings

QWidget* VentanaListados::CreaPestanaListados() {
  auto* pagina = new QWidget(this);
  auto* marco = new QGroupBox(QStringLiteral("Ficheros de Observaciones:"), pagina);
  vista_ = new QComboBox(marco);
  vista_->setObjectName(QStringLiteral("Vista"));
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
  for (QWidget* w : std::initializer_list<QWidget*>{marco, marcoBases, cabeceraResultados_, cabeceraBases}) {
    w->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  }
  auto* capa = new QVBoxLayout(pagina);
  capa->addWidget(marco);
  capa->addWidget(marcoBases);
  capa->addStretch();  // the listings keep their height when the page is taller
  capa->addLayout(botones);

  connect(vista_, &QComboBox::currentIndexChanged, this, [this] { LlenaResultados(); });
  connect(barraResultados_, &QScrollBar::valueChanged, this, &VentanaListados::MuestraResultados);
  connect(barraBases_, &QScrollBar::valueChanged, this, &VentanaListados::MuestraBases);
  connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
  connect(imprimir, &QPushButton::clicked, this, [this] {
    dialogos_.Mensaje(this, IconoMensaje::kInformacion, kAtencion, QStringLiteral("Función no disponible todavía"));
  });
  return pagina;
}

void VentanaListados::LlenaResultados() {
  const bool angulos = vista_->currentText() == QLatin1String("Angulos");
  cabeceraResultados_->setText(QString::fromUtf8(angulos ? kCabeceraAngulos : kCabeceraCoordenadas));
  lineasResultados_.clear();
  if (trabajo_.Resultados) {
    for (int n = 1; n <= trabajo_.NumRegistros; ++n) {
      const RegRes r = trabajo_.Resultados->Lee(n);
      lineasResultados_.push_back(angulos ? LineaAngulos(r) : LineaCoordenadas(r));
    }
  }
  const QSignalBlocker bloqueo(barraResultados_);
  barraResultados_->setRange(1, UltimaPosicion(static_cast<int>(lineasResultados_.size()), kLineasResultados));
  barraResultados_->setValue(1);
  MuestraResultados(1);
}

void VentanaListados::MuestraResultados(int posicion) {
  textoResultados_->setPlainText(Junta(lineasResultados_, posicion - 1, kLineasResultados));
}

void VentanaListados::LlenaBases() {
  lineasBases_.clear();
  if (trabajo_.Bases) {
    for (int n = 1; n <= trabajo_.NumBases; ++n) {
      lineasBases_.push_back(LineaBases(trabajo_.Bases->Lee(n)));
    }
  }
  const QSignalBlocker bloqueo(barraBases_);
  barraBases_->setRange(1, UltimaPosicion(static_cast<int>(lineasBases_.size()), kLineasBases));
  barraBases_->setValue(1);
  MuestraBases(1);
}

void VentanaListados::MuestraBases(int posicion) {
  textoBases_->setPlainText(Junta(lineasBases_, posicion - 1, kLineasBases));
}

// ---------------------------------------------------------------- graphic

QWidget* VentanaListados::CreaPestanaGrafico() {
  auto* pagina = new QWidget(this);
  auto* barra = new QToolBar(pagina);
  barra->setObjectName(QStringLiteral("BarraGrafico"));
  barra->setToolButtonStyle(Qt::ToolButtonTextOnly);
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
    const std::string clave = "L" + std::to_string(i + 1);
    const std::string consejo = "Linea Tipo " + std::to_string(i + 1);
    lineas_[static_cast<std::size_t>(i)] = accion(clave.c_str(), clave.c_str(), consejo.c_str(), true);
    QPixmap muestra(12, 12);
    muestra.fill(LienzoGrafico::Color(kColoresLinea[static_cast<std::size_t>(i)]));
    lineas_[static_cast<std::size_t>(i)]->setIcon(QIcon(muestra));
  }
  barra->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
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
    connect(capas_[i], &QCheckBox::toggled, this, [this] {
      lienzo_->PonCapas(
          {capas_[0]->isChecked(), capas_[1]->isChecked(), capas_[2]->isChecked(), capas_[3]->isChecked()});
    });
  }
  filaCapas->addStretch();

  lienzo_ = new LienzoGrafico(pagina);
  lienzo_->setFixedSize(842, 588);  // the drawing's proportions, 8415 by 5875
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
  capa->addWidget(lienzo_);
  capa->addLayout(pie);

  connect(zoomMas_, &QAction::triggered, this, [this] {
    ActivaModo(Modo::kNinguno);
    const Zoom z = ZoomMas(lienzo_->Rect());
    lienzo_->PonRectangulo(z.rectangulo);
    zoomMas_->setEnabled(!z.limite);
    zoomVentana_->setEnabled(!z.limite);
    zoomMenos_->setEnabled(true);
  });
  connect(zoomMenos_, &QAction::triggered, this, [this] {
    ActivaModo(Modo::kNinguno);
    const Zoom z = ZoomMenos(lienzo_->Rect(), inicial_);
    lienzo_->PonRectangulo(z.rectangulo);
    if (z.limite) {
      zoomMenos_->setEnabled(false);
    } else {
      zoomMas_->setEnabled(true);
      zoomVentana_->setEnabled(true);
    }
  });
  connect(total, &QAction::triggered, this, [this] {
    ActivaModo(Modo::kNinguno);
    ZoomTotal();
  });
  connect(zoomVentana_, &QAction::triggered, this,
          [this](bool marcado) { ActivaModo(marcado ? Modo::kVentana : Modo::kNinguno); });
  connect(insertaPunto_, &QAction::triggered, this,
          [this](bool marcado) { ActivaModo(marcado ? Modo::kPunto : Modo::kNinguno); });
  for (int i = 0; i < 4; ++i) {
    connect(lineas_[static_cast<std::size_t>(i)], &QAction::triggered, this, [this, i](bool marcado) {
      if (!marcado) {
        TerminaLinea(false);  // the active button pressed again ends the line
        ActivaModo(Modo::kNinguno);
        return;
      }
      ActivaModo(Modo::kLinea, i);
    });
  }
  connect(deshacer_, &QAction::triggered, this, [this] {
    ActivaModo(Modo::kNinguno);
    edicion_->Deshacer();
    CargaDibujo();
    ActualizaDeshacer();
  });
  connect(rehacer_, &QAction::triggered, this, [this] {
    ActivaModo(Modo::kNinguno);
    try {
      edicion_->Rehacer();
    } catch (const Error& e) {
      dialogos_.Mensaje(this, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
    }
    CargaDibujo();
    ActualizaDeshacer();
  });
  connect(fondo, &QAction::triggered, this, [this] { lienzo_->PonFondoBlanco(!lienzo_->FondoBlanco()); });
  connect(elimina, &QAction::triggered, this, [this] {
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
  connect(lienzo_, &LienzoGrafico::Movido, this, [this](QPointF m) {
    posicion_->setText(QStringLiteral("(") + DesdeUtf8(FormatoNum(m.x(), 3, 0)) + QLatin1Char(',') +
                       DesdeUtf8(FormatoNum(m.y(), 3, 0)) + QLatin1Char(')'));
  });
  connect(lienzo_, &LienzoGrafico::Pulsado, this, &VentanaListados::Pulsado);
  connect(lienzo_, &LienzoGrafico::Soltado, this, &VentanaListados::Soltado);
  return pagina;
}

void VentanaListados::MuestraGrafico() {
  if (pestanas_->currentIndex() != 1) {
    pestanas_->setCurrentIndex(1);  // comes back here through currentChanged
    return;
  }
  if (!graficoPreparado_) {
    PreparaGrafico();
  }
}

void VentanaListados::PreparaGrafico() {
  try {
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
  for (int n = 1; edicion_ && n <= edicion_->NumLineas(); ++n) {
    const RegLinea l = edicion_->Linea(n);
    lineas.push_back({l.XA.Valor(), l.YA.Valor(), l.XB.Valor(), l.YB.Valor(), LienzoGrafico::Color(l.ColorLinea)});
  }
  lienzo_->PonLineas(std::move(lineas));
}

void VentanaListados::ZoomTotal() {
  bool hay = false;
  double minX = 0, maxX = 0, minY = 0, maxY = 0;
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
  inicial_ = RectanguloInicial(minX, maxX, minY, maxY);
  lienzo_->PonRectangulo(inicial_);
  zoomMas_->setEnabled(true);
  zoomMenos_->setEnabled(true);
  zoomVentana_->setEnabled(true);
}

void VentanaListados::AplicaZoom(const Zoom& z) {
  lienzo_->PonRectangulo(z.rectangulo);
  zoomVentana_->setChecked(false);
  zoomMenos_->setEnabled(true);
  if (z.limite) {
    zoomVentana_->setEnabled(false);
    zoomMas_->setEnabled(false);
  }
  modo_ = Modo::kNinguno;
}

// The modes are exclusive: window zoom, line drawing (one type) and point
// insertion.
void VentanaListados::ActivaModo(Modo modo, int tipoLinea) {
  if (modo_ == Modo::kLinea && (modo != Modo::kLinea || tipoLinea != tipoLinea_)) {
    TerminaLinea(false);
  }
  modo_ = modo;
  tipoLinea_ = tipoLinea;
  zoomVentana_->setChecked(modo == Modo::kVentana);
  insertaPunto_->setChecked(modo == Modo::kPunto);
  for (int i = 0; i < 4; ++i) {
    lineas_[static_cast<std::size_t>(i)]->setChecked(modo == Modo::kLinea && i == tipoLinea);
  }
  esquina_.reset();
  lienzo_->PonGomaRectangulo(std::nullopt);
  if (modo == Modo::kLinea) {
    inicioLinea_.reset();
    segmentos_ = 0;
    lienzo_->PonGomaLinea(std::nullopt, {});
  }
}

void VentanaListados::TerminaLinea(bool soltarTodo) {
  if (segmentos_ > 0 && edicion_) {
    edicion_->TerminaPolilinea();
  }
  segmentos_ = 0;
  inicioLinea_.reset();
  lienzo_->PonGomaLinea(std::nullopt, {});
  CargaLineas();
  if (soltarTodo) {
    modo_ = Modo::kNinguno;
    for (QAction* a : lineas_) {
      a->setChecked(false);
    }
    insertaPunto_->setChecked(false);
    zoomVentana_->setChecked(false);
  }
}

void VentanaListados::Pulsado(QPointF mundo, Qt::MouseButton boton) {
  if (modo_ == Modo::kLinea && boton == Qt::RightButton) {
    TerminaLinea(true);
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
  inicioLinea_ = registro;
  lienzo_->PonGomaLinea(QPointF(destino[0], destino[1]), color);
}

void VentanaListados::Soltado(QPointF mundo) {
  if (modo_ != Modo::kVentana || !esquina_) {
    return;
  }
  const Rectangulo& r = lienzo_->Rect();
  const Zoom z = ZoomVentana(r, esquina_->x() - r.xp, esquina_->y() - r.yp, mundo.x() - r.xp, mundo.y() - r.yp);
  esquina_.reset();
  lienzo_->PonGomaRectangulo(std::nullopt);
  AplicaZoom(z);
}

void VentanaListados::InsertaPunto(QPointF mundo) {
  double ultimo = 0;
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
  CargaDibujo();
  ActualizaDeshacer();
}

void VentanaListados::ActualizaDeshacer() {
  deshacer_->setEnabled(edicion_ && edicion_->PuedeDeshacer());
  rehacer_->setEnabled(edicion_ && edicion_->PuedeRehacer());
}

}  // namespace velorin::gui
