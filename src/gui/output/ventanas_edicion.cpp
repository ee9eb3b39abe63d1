/*
 * Builds the Qt windows that edit a processed job's point records and show its stations.
 * EdicionPun and Edicion share one panel made by CreaPanel. EdicionPun reads result records
 * through trabajo_.Resultados and changes them only through the core operations (CambiaCodigo,
 * Renumera, EliminaEntrePuntos, ModificaCoordenadas, ModificaAlturaMira, PasaAEstacion). After
 * each change it rereads the list or the shown record, so the panel shows what the file holds.
 * Every handler that reads or writes files runs inside Protegido, which turns a thrown Error into
 * an error message. Edicion reads every base record once, when it is built.
 */
#include "gui/output/ventanas_edicion.h"

#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <functional>

#include "core/bases/bases.h"
#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"
#include "gui/bases/dialogos_bases.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {
namespace {

// The title of every message box in these windows.
const QString kAtencion = QStringLiteral("Atención");

using Estado = ResultadoEdicion::Estado;

// A value of a record as the panels show it: FormatoNum, blanks removed.
QString Numero(double valor, int decimales) { return DesdeUtf8(Recorta(FormatoNum(valor, decimales, 0))); }
// Goes through Valor(), so fixed-point and double values print the same way with the same
// decimals.
QString Numero(Fijo4 valor, int decimales) { return Numero(valor.Valor(), decimales); }

// A read-only field of a panel, wide enough for a coordinate.
QLabel* CampoPanel(const QString& nombre, QWidget* padre) {
  auto* campo = CasillaTexto(nombre, padre);
  campo->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Wide enough for a signed seven-digit coordinate with four decimals, plus 12 pixels of margin,
  // so the panel does not resize as different points are shown.
  campo->setMinimumWidth(campo->fontMetrics().horizontalAdvance(QStringLiteral("-0000000.0000")) + 12);
  return campo;
}

QLabel* Rotulo(const QString& texto, const QString& nombre, QWidget* padre) {
  auto* rotulo = new QLabel(texto, padre);
  rotulo->setObjectName(nombre);
  return rotulo;
}

// Object names count from 1: raiz "Campo" with i = 0 gives "Campo1".
QString NombreNumerado(const char* raiz, std::size_t i) {
  return QLatin1String(raiz) + QString::number(static_cast<int>(i) + 1);
}

// A list of point or station names, in a fixed-pitch font so that names
// stored with blanks line up.
QListWidget* ListaNombres(const QString& nombre, QWidget* padre) {
  auto* lista = new QListWidget(padre);
  lista->setObjectName(nombre);
  lista->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  lista->setSelectionMode(QAbstractItemView::SingleSelection);
  // ancho is the advance of seven digits in the fixed font, so the list is between one and two
  // such names wide, plus 40 pixels for frame and scroll bar.
  const int ancho = lista->fontMetrics().horizontalAdvance(QStringLiteral("0000000"));
  lista->setMinimumWidth(ancho + 40);
  lista->setMaximumWidth(2 * ancho + 40);
  lista->setMinimumHeight(220);
  return lista;
}

// The panel of both windows: the list of views "Tipo :" above a frame with
// "Nombre:", a height, three values with their captions and "Código:".
struct PanelRegistro {
  QVBoxLayout* capa;
  QComboBox* tipo;
  QLabel* nombre;
  QLabel* altura;
  std::array<QLabel*, 3> rotulos;
  std::array<QLabel*, 3> valores;
  QLabel* codigo;
};

// The widgets are parented to padre or to the group box, but the returned capa has no parent, so
// the caller must add p.capa to its own layout. The Tipo combo is left empty for each caller to
// fill. Grid rows: name 0, height 1, the three values 2 to 4, code 5.
PanelRegistro CreaPanel(const QString& rotuloAltura, const QString& nombreAltura,
                        const std::array<const char*, 3>& nombresValores, QWidget* padre) {
  // Value-initialized, so every pointer is null until it is set below.
  PanelRegistro p{};
  p.tipo = new QComboBox(padre);
  p.tipo->setObjectName(QStringLiteral("Vista"));
  auto* marco = new QGroupBox(padre);
  marco->setObjectName(QStringLiteral("Panel"));
  auto* rejilla = new QGridLayout(marco);
  p.nombre = CampoPanel(QStringLiteral("Nombre"), marco);
  p.altura = CampoPanel(nombreAltura, marco);
  p.codigo = CampoPanel(QStringLiteral("Codigo"), marco);
  rejilla->addWidget(new QLabel(QStringLiteral("Nombre:"), marco), 0, 0);
  rejilla->addWidget(p.nombre, 0, 1);
  rejilla->addWidget(new QLabel(rotuloAltura, marco), 1, 0);
  rejilla->addWidget(p.altura, 1, 1);
  const char* ejes[3] = {"X:", "Y:", "Z:"};
  for (std::size_t i = 0; i < 3; ++i) {
    // The captions start as X:, Y:, Z:; EdicionPun's MuestraPunto rewrites them for each view,
    // while Edicion keeps them.
    p.rotulos[i] = Rotulo(QString::fromLatin1(ejes[i]), NombreNumerado("RotuloValor", i), marco);
    p.valores[i] = CampoPanel(QString::fromLatin1(nombresValores[i]), marco);
    rejilla->addWidget(p.rotulos[i], static_cast<int>(i) + 2, 0);
    rejilla->addWidget(p.valores[i], static_cast<int>(i) + 2, 1);
  }
  rejilla->addWidget(new QLabel(QStringLiteral("Código:"), marco), 5, 0);
  rejilla->addWidget(p.codigo, 5, 1);

  auto* filaTipo = new QHBoxLayout;
  filaTipo->addWidget(new QLabel(QStringLiteral("Tipo :"), padre));
  filaTipo->addWidget(p.tipo, 1);
  p.capa = new QVBoxLayout;
  p.capa->addLayout(filaTipo);
  p.capa->addWidget(marco);
  p.capa->addStretch(1);
  return p;
}

// A small dialog that asks one thing: a bold warning, a form for the
// caller's rows, and "Aceptar" and "Cancelar" ("Cancelar" rejects).
struct Pregunta {
  QLabel* aviso;
  QFormLayout* form;
  QPushButton* aceptar;
};

// Installs the vertical layout on d. Only "Cancelar" is connected here; each caller connects
// p.aceptar to its own slot. Aceptar is the default button, so Enter presses it.
Pregunta CreaPregunta(QDialog* d, const QString& aviso) {
  Pregunta p{};
  auto* capa = new QVBoxLayout(d);
  p.aviso = TextoNegrita(aviso, d);
  p.aviso->setObjectName(QStringLiteral("Aviso"));
  capa->addWidget(p.aviso);
  capa->addSpacing(6);
  p.form = new QFormLayout;
  capa->addLayout(p.form);
  p.aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), d);
  auto* cancelar = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), d);
  p.aceptar->setDefault(true);
  capa->addSpacing(6);
  capa->addLayout(FilaBotonesDerecha({p.aceptar, cancelar}));
  QObject::connect(cancelar, &QPushButton::clicked, d, &QDialog::reject);
  return p;
}

// A point's name in a message: a whole number in number form with its
// leading blank (" 12" for "0012"), any other name as it is after a blank.
QString PuntoComoNumero(const std::string& punto) {
  // A name that does not read as an integer is trimmed and keeps its own characters.
  if (const std::optional<long long> n = LeeEntero(punto)) {
    return DesdeUtf8(TextoNumero(static_cast<double>(*n)));
  }
  return QLatin1Char(' ') + DesdeCp1252(Recorta(punto));
}

// Runs an event handler; a file that cannot be read or written ends the
// command with its message.
void Protegido(ServicioDialogos& dialogos, QWidget* padre, const std::function<void()>& accion) {
  // Only Error is caught, and anything accion did before the throw stays done. Other exception
  // types pass through to the caller.
  try {
    accion();
  } catch (const Error& e) {
    dialogos.Mensaje(padre, IconoMensaje::kError, kAtencion, DesdeUtf8(e.what()));
  }
}

struct TextosVista {
  const char* nombre;
  std::array<const char*, 3> rotulos;
};
// The index into this table is the Vista value: 0 coordinates, 1 kAngulosDistancia, 2
// kAnguloReducidaDesnivel.
constexpr std::array<TextosVista, 3> kVistas = {{
    {"X + Y + Z", {"X:", "Y:", "Z:"}},
    {"AHz + AV + Dg", {"AHz:", "AV:", "Dg:"}},
    {"AHz + Dr + Dv", {"AHz:", "Dr:", "Dv:"}},
}};

// The option list and the captions of its entry fields; nullptr hides one.
struct TextosOpcion {
  const char8_t* nombre;
  std::array<const char8_t*, 3> rotulos;
};
// PulsaOk casts the combo index to Opcion, so the order here must match the Opcion enumeration.
constexpr std::array<TextosOpcion, 4> kOpciones = {{
    {u8"Cambiar Código", {u8"Número Punto:", u8"Nuevo Código:", nullptr}},
    {u8"Renumerar", {u8"Punto Inicial:", u8"Punto Final:", u8"Nuevo Inicio:"}},
    {u8"Buscar punto", {u8"Número de punto a buscar:", nullptr, nullptr}},
    {u8"Eliminar entre 2 puntos", {u8"Desde el punto:", u8"Hasta el punto:", nullptr}},
}};

// Reinterprets the char8_t literal as UTF-8 bytes for QString.
QString U8(const char8_t* texto) { return QString::fromUtf8(reinterpret_cast<const char*>(texto)); }

}  // namespace

// ---------------------------------------------------------------- EdicionPun

EdicionPun::EdicionPun(Trabajo& trabajo, ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), trabajo_(trabajo), dialogos_(dialogos) {
  const PanelRegistro panel =
      CreaPanel(QStringLiteral("Altura mira:"), QStringLiteral("AlturaMira"), {"Valor1", "Valor2", "Valor3"}, this);
  vista_ = panel.tipo;
  nombre_ = panel.nombre;
  alturaMira_ = panel.altura;
  rotulosValor_ = panel.rotulos;
  valores_ = panel.valores;
  codigo_ = panel.codigo;
  // Without angular data only "X + Y + Z" is listed, so the view index is always 0 and the switch
  // in MuestraPunto always shows coordinates.
  const int vistas = trabajo_.DatosAngulares ? static_cast<int>(kVistas.size()) : 1;
  for (int i = 0; i < vistas; ++i) {
    vista_->addItem(QString::fromLatin1(kVistas[static_cast<std::size_t>(i)].nombre));
  }
  lista_ = ListaNombres(QStringLiteral("Puntos"), this);

  // The frame of the options.
  auto* opciones = new QGroupBox(QStringLiteral("Opciones:"), this);
  opciones->setObjectName(QStringLiteral("Opciones"));
  opcion_ = new QComboBox(opciones);
  opcion_->setObjectName(QStringLiteral("Opcion"));
  for (const TextosOpcion& o : kOpciones) {
    opcion_->addItem(U8(o.nombre));
  }
  auto* capaOpciones = new QVBoxLayout(opciones);
  capaOpciones->addWidget(opcion_);
  capaOpciones->addSpacing(6);
  // Three caption and entry pairs stacked in the options frame; EligeOpcion decides which ones
  // show.
  for (std::size_t i = 0; i < 3; ++i) {
    rotulosCampo_[i] = Rotulo(QString(), NombreNumerado("RotuloCampo", i), opciones);
    campos_[i] = new QLineEdit(opciones);
    campos_[i]->setObjectName(NombreNumerado("Campo", i));
    // A hidden field keeps its room: the frame does not change size with the option.
    for (QWidget* w : std::initializer_list<QWidget*>{rotulosCampo_[i], campos_[i]}) {
      QSizePolicy politica = w->sizePolicy();
      politica.setRetainSizeWhenHidden(true);
      w->setSizePolicy(politica);
      capaOpciones->addWidget(w);
    }
  }
  capaOpciones->addStretch(1);
  auto* ok = Boton(QStringLiteral("OK"), QStringLiteral("OK"), opciones, 80);
  ok->setDefault(true);  // Enter in an entry field runs the option
  capaOpciones->addLayout(FilaBotonesDerecha({ok}));
  // Sized to the longest caption ("Número de punto a buscar:") plus 60 pixels, so the frame keeps
  // its width whatever option is chosen.
  opciones->setMinimumWidth(opciones->fontMetrics().horizontalAdvance(U8(u8"Número de punto a buscar:")) + 60);

  auto* cuerpo = new QHBoxLayout;
  cuerpo->addWidget(lista_);
  cuerpo->addLayout(panel.capa);
  cuerpo->addWidget(opciones);

  auto* modCoordenadas =
      Boton(QStringLiteral("Modificar Coordenadas"), QStringLiteral("ModificarCoordenadas"), this, 150);
  modAlturaMira_ = Boton(QStringLiteral("Mod. Altura de Mira"), QStringLiteral("ModAlturaMira"), this, 150);
  auto* pasarAEstacion = Boton(U8(u8"Pasar a Estación"), QStringLiteral("PasarAEstacion"), this, 150);
  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);
  // No auto-default on these buttons, so Enter in an entry reaches the default "OK" and not
  // whichever bottom button last had focus.
  for (QPushButton* b : {modCoordenadas, modAlturaMira_, pasarAEstacion, aceptar}) {
    b->setAutoDefault(false);
  }
  modAlturaMira_->setEnabled(trabajo_.DatosAngulares);
  auto* pie = new QHBoxLayout;
  pie->addWidget(modCoordenadas);
  pie->addWidget(modAlturaMira_);
  pie->addWidget(pasarAEstacion);
  pie->addStretch(1);
  pie->addWidget(aceptar);

  auto* capa = new QVBoxLayout(this);
  capa->addLayout(cuerpo);
  auto* separador = new QFrame(this);
  separador->setFrameShape(QFrame::HLine);
  separador->setFrameShadow(QFrame::Sunken);
  capa->addWidget(separador);
  capa->addLayout(pie);
  PreparaDialogo(this, QStringLiteral("Edición de puntos"), QStringLiteral("EdicionPun"));

  // A change of view or of selected point both redraw the panel.
  connect(vista_, &QComboBox::currentIndexChanged, this, &EdicionPun::MuestraPunto);
  connect(lista_, &QListWidget::currentRowChanged, this, &EdicionPun::MuestraPunto);
  connect(opcion_, &QComboBox::currentIndexChanged, this, &EdicionPun::EligeOpcion);
  connect(ok, &QPushButton::clicked, this, &EdicionPun::PulsaOk);
  connect(modCoordenadas, &QPushButton::clicked, this, &EdicionPun::ModificaCoordenadasPunto);
  connect(modAlturaMira_, &QPushButton::clicked, this, &EdicionPun::ModificaAlturaMiraPunto);
  connect(pasarAEstacion, &QPushButton::clicked, this, &EdicionPun::PasaPuntoAEstacion);
  connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);

  // The first view, the first point and "Cambiar Código".
  vista_->setCurrentIndex(0);
  // EligeOpcion is also called directly, because setting an index the combo already has emits no
  // currentIndexChanged, which would leave the captions unset.
  opcion_->setCurrentIndex(0);
  EligeOpcion();
  // Filling the list reads the result file, which can throw, hence Protegido.
  Protegido(dialogos_, this, [this] { LlenaLista(); });
}

void EdicionPun::LlenaLista() {
  // The row is kept so the selection survives a refill. The clamp turns -1 on the first fill into
  // 0, and row 10 into row 5 when an Eliminar leaves 6 entries.
  const int fila = lista_->currentRow();
  puntos_ = ListaPuntos(trabajo_);
  {
    // Signals are blocked so that clearing, adding and reselecting do not each trigger
    // MuestraPunto; it runs once, at the end.
    const QSignalBlocker bloqueo(lista_);
    lista_->clear();
    for (const std::string& p : puntos_) {
      lista_->addItem(DesdeCp1252(p));
    }
    if (!puntos_.empty()) {
      lista_->setCurrentRow(std::clamp(fila, 0, static_cast<int>(puntos_.size()) - 1));
    }
  }
  MuestraPunto();
}

void EdicionPun::MuestraPunto() {
  Protegido(dialogos_, this, [this] {
    const int fila = lista_->currentRow();
    // With no valid row, registro_ becomes 0, which marks an empty panel for the other handlers.
    // Otherwise the record is looked up by the entry's stored name.
    registro_ = fila < 0 || fila >= static_cast<int>(puntos_.size())
                    ? 0
                    : BuscaPuntoDeLista(trabajo_, puntos_[static_cast<std::size_t>(fila)]);
    // std::max keeps index -1, from an empty combo, inside the table.
    const TextosVista& vista = kVistas[static_cast<std::size_t>(std::max(vista_->currentIndex(), 0))];
    for (std::size_t i = 0; i < 3; ++i) {
      rotulosValor_[i]->setText(QString::fromLatin1(vista.rotulos[i]));
    }
    // The captions are set before this test, so an empty panel still shows the view's captions.
    if (registro_ == 0) {
      for (QLabel* campo : {nombre_, alturaMira_, valores_[0], valores_[1], valores_[2], codigo_}) {
        campo->clear();
      }
      return;
    }
    const RegRes r = trabajo_.Resultados->Lee(registro_);
    nombre_->setText(DesdeCp1252(Recorta(r.Punto)));
    alturaMira_->setText(Numero(r.AlturaP, 3));
    // The index is cast to Vista; kCoordenadas falls into the default case.
    switch (static_cast<Vista>(vista_->currentIndex())) {
      case Vista::kAngulosDistancia:
        valores_[0]->setText(Numero(r.AngH, 4));
        valores_[1]->setText(Numero(r.AngV, 4));
        valores_[2]->setText(Numero(r.DistG, 3));
        break;
      case Vista::kAnguloReducidaDesnivel: {
        valores_[0]->setText(Numero(r.AngH, 4));
        valores_[1]->setText(Numero(r.DistRedu, 3));
        // With a zenith of 0 or 200 gon there is no height difference to show.
        const std::optional<double> dv = Desnivel(r);
        valores_[2]->setText(dv ? Numero(*dv, 3) : QString());
        break;
      }
      default:
        valores_[0]->setText(Numero(r.X, 3));
        valores_[1]->setText(Numero(r.Y, 3));
        valores_[2]->setText(Numero(r.Z, 3));
        break;
    }
    codigo_->setText(DesdeCp1252(Recorta(r.Codigo)));
  });
}

// A hidden pair keeps its room because of setRetainSizeWhenHidden, and its caption is emptied too.
void EdicionPun::EligeOpcion() {
  const TextosOpcion& o = kOpciones[static_cast<std::size_t>(std::max(opcion_->currentIndex(), 0))];
  for (std::size_t i = 0; i < 3; ++i) {
    const bool visible = o.rotulos[i] != nullptr;
    rotulosCampo_[i]->setText(visible ? U8(o.rotulos[i]) : QString());
    rotulosCampo_[i]->setVisible(visible);
    campos_[i]->setVisible(visible);
  }
}

// The entry's text converted to cp1252, neither trimmed nor checked.
std::string EdicionPun::Campo(int i) const { return HaciaCp1252(campos_[static_cast<std::size_t>(i)]->text()); }

// States other than done, rejected and not found return false without a message; Renumera and
// Eliminar rely on that to stay silent.
bool EdicionPun::Informa(const ResultadoEdicion& r) {
  if (r.Hecho()) {
    return true;
  }
  if (r.estado == Estado::kRechazado || r.estado == Estado::kNoEncontrado) {
    dialogos_.Mensaje(this, IconoMensaje::kInformacion, kAtencion, DesdeUtf8(r.mensaje));
  }
  return false;
}

// Selects the first entry whose trimmed text equals the record's trimmed point name. MuestraPunto
// is called explicitly, since selecting the row already current emits no currentRowChanged. With
// no match, the current row stays and is shown again.
void EdicionPun::SeleccionaRegistro(int registro) {
  const std::string punto = Recorta(trabajo_.Resultados->Lee(registro).Punto);
  for (std::size_t fila = 0; fila < puntos_.size(); ++fila) {
    if (Recorta(puntos_[fila]) == punto) {
      lista_->setCurrentRow(static_cast<int>(fila));
      break;
    }
  }
  MuestraPunto();
}

void EdicionPun::PulsaOk() {
  // Read before Protegido and captured by value, so the same option decides below whether the
  // entries are emptied.
  const auto opcion = static_cast<Opcion>(opcion_->currentIndex());
  Protegido(dialogos_, this, [this, opcion] {
    switch (opcion) {
      case Opcion::kCambiarCodigo: {
        const ResultadoEdicion r = CambiaCodigo(trabajo_, Campo(0), Campo(1));
        if (Informa(r)) {
          // Selects the changed record; the list itself is not refilled in this option.
          SeleccionaRegistro(r.registro);
        }
        break;
      }
      case Opcion::kRenumerar: {
        // A first point after the last one renumbers nothing, silently.
        const ResultadoEdicion r = Renumera(trabajo_, Campo(0), Campo(1), Campo(2));
        // Renumbering changes names, so the list is refilled before the renumbered record is
        // selected.
        Informa(r);
        LlenaLista();
        if (r.Hecho()) {
          SeleccionaRegistro(r.registro);
        }
        break;
      }
      case Opcion::kBuscarPunto: {
        const std::string buscado = Campo(0);
        // Text that reads as zero is refused with kMensajeDatosIncorrectos before any search.
        if (LeeNumeroTecleado(buscado) == 0.0) {
          Informa({Estado::kRechazado, kMensajeDatosIncorrectos, 0});
          return;
        }
        // The typed text as it is against each entry without its blanks.
        for (std::size_t fila = 0; fila < puntos_.size(); ++fila) {
          if (Recorta(puntos_[fila]) == buscado) {
            lista_->setCurrentRow(static_cast<int>(fila));
            break;
          }
        }
        // With no match the selection stays where it was and nothing is said.
        return;  // the entry keeps its text
      }
      case Opcion::kEliminar: {
        // A missing point, or a first point after the last, deletes nothing
        // and says nothing.
        const ResultadoEdicion r = EliminaEntrePuntos(trabajo_, Campo(0), Campo(1));
        // Of the refused results, only kRechazado is reported. The list is refilled in every case,
        // and LlenaLista's clamp keeps the row in range after records go.
        if (r.estado == Estado::kRechazado) {
          Informa(r);
        }
        LlenaLista();
        break;
      }
    }
  });
  // Protegido returns normally after catching an Error, so the entries are emptied even when the
  // operation failed.
  if (opcion != Opcion::kBuscarPunto) {
    for (QLineEdit* c : campos_) {
      c->clear();
    }
  }
}

void EdicionPun::ModificaCoordenadasPunto() {
  // 0 means an empty panel, so there is no record to change.
  if (registro_ == 0) {
    return;
  }
  Protegido(dialogos_, this, [this] {
    const RegRes r = trabajo_.Resultados->Lee(registro_);
    // The dialog opens with the current X, Y and Z at three decimals.
    DialogoInsBase dialogo(dialogos_,
                           QStringLiteral("Inserte las nuevas coordenadas del punto ") + PuntoComoNumero(r.Punto),
                           {Numero(r.X, 3), Numero(r.Y, 3), Numero(r.Z, 3)}, this);
    dialogo.setWindowTitle(QStringLiteral("Modificar Punto"));
    if (dialogos_.Ejecuta(dialogo) != QDialog::Accepted) {
      return;  // "Finalizar": nothing changes
    }
    const std::array<double, 3>& c = dialogo.Coordenadas();
    // The accepted numbers go back to text with TextoNumeroSinBlanco, because the core operation
    // takes text.
    Informa(ModificaCoordenadas(trabajo_, registro_, TextoNumeroSinBlanco(c[0]), TextoNumeroSinBlanco(c[1]),
                                TextoNumeroSinBlanco(c[2])));
  });
  // Runs outside Protegido, after either answer, so the panel rereads the record from the file.
  MuestraPunto();
}

void EdicionPun::ModificaAlturaMiraPunto() {
  if (registro_ == 0) {
    return;
  }
  Protegido(dialogos_, this, [this] {
    const RegRes r = trabajo_.Resultados->Lee(registro_);
    // Altura() passes the typed text as it is; the core operation judges it.
    DialogoAlturaMira dialogo(Numero(r.AlturaP, 3), dialogos_, this);
    if (dialogos_.Ejecuta(dialogo) == QDialog::Accepted) {
      Informa(ModificaAlturaMira(trabajo_, registro_, dialogo.Altura()));
    }
  });
  MuestraPunto();  // after either button
}

void EdicionPun::PasaPuntoAEstacion() {
  if (registro_ == 0) {
    return;
  }
  Protegido(dialogos_, this, [this] {
    const RegRes r = trabajo_.Resultados->Lee(registro_);
    const QString pregunta =
        QStringLiteral("¿Añadir el Punto ") + DesdeCp1252(Recorta(r.Punto)) + QStringLiteral(" como nueva Estación?");
    // Nothing is asked or changed unless the surveyor confirms.
    if (!dialogos_.Confirma(this, kAtencion, pregunta)) {
      return;
    }
    // One object answers every name question PasaAEstacion asks during this call.
    PreguntaNombreEstacionQt nombre(dialogos_, this);
    Informa(PasaAEstacion(trabajo_, registro_, nombre));
  });
}

void AbreEdicionPuntos(Trabajo& trabajo, ServicioDialogos& dialogos, QWidget* padre) {
  Protegido(dialogos, padre, [&] {
    // Short-circuit: ListaPuntos is reached only when the result file is open; both tests sit
    // inside Protegido because ListaPuntos reads the file.
    if (!trabajo.Resultados || ListaPuntos(trabajo).empty()) {
      dialogos.Mensaje(padre, IconoMensaje::kError, kAtencion, QStringLiteral("No hay Puntos Definidos"));
      return;
    }
    // A stack window: Ejecuta runs it modally and it is destroyed on return.
    EdicionPun ventana(trabajo, dialogos, padre);
    dialogos.Ejecuta(ventana);
  });
}

// ---------------------------------------------------------------- modaltm

DialogoAlturaMira::DialogoAlturaMira(const QString& alturaActual, ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), dialogos_(dialogos) {
  const Pregunta p = CreaPregunta(this, U8(u8"¡Atención! Se recalcularán datos"));
  auto* actual = CampoPanel(QStringLiteral("AlturaActual"), this);
  actual->setText(alturaActual);
  nueva_ = new QLineEdit(this);
  nueva_->setObjectName(QStringLiteral("AlturaNueva"));
  p.form->addRow(QStringLiteral("Alt Mira Actual:"), actual);
  p.form->addRow(QStringLiteral("Alt Mira Nueva:"), nueva_);
  // Connected to Acepta instead of accept, so an empty entry is refused before the dialog closes.
  connect(p.aceptar, &QPushButton::clicked, this, &DialogoAlturaMira::Acepta);
  PreparaDialogo(this, QStringLiteral("Modificar Altura Mira"), QStringLiteral("modaltm"));
}

std::string DialogoAlturaMira::Altura() const { return HaciaCp1252(nueva_->text()); }

void DialogoAlturaMira::Acepta() {
  // Text of blanks only counts as empty; any other text is accepted without reading it as a
  // number.
  if (nueva_->text().trimmed().isEmpty()) {
    dialogos_.Mensaje(this, IconoMensaje::kInformacion, kAtencion, QString::fromUtf8(kMensajeFaltanDatos));
    return;
  }
  accept();
}

// ---------------------------------------------------------------- avisest

DialogoAvisoEstacion::DialogoAvisoEstacion(QWidget* padre) : QDialog(padre) {
  // The warning starts empty; Avisa fills it before each showing.
  const Pregunta p = CreaPregunta(this, QString());
  aviso_ = p.aviso;
  nombre_ = new QLineEdit(this);
  nombre_->setObjectName(QStringLiteral("NuevoNombre"));
  nombre_->setMaxLength(5);  // a station name has 5 characters
  p.form->addRow(U8(u8"Nuevo Nombre Estación:"), nombre_);
  // Aceptar closes without checks, so an empty name can be returned.
  connect(p.aceptar, &QPushButton::clicked, this, &QDialog::accept);
  PreparaDialogo(this, kAtencion, QStringLiteral("avisest"));
}

void DialogoAvisoEstacion::Avisa(const QString& aviso) {
  aviso_->setText(aviso);
  // Emptying the entry keeps an earlier answer from being offered again.
  nombre_->clear();
}

std::string DialogoAvisoEstacion::Nombre() const { return HaciaCp1252(nombre_->text()); }

// The avisest dialog is built once, here, and reused for every question.
PreguntaNombreEstacionQt::PreguntaNombreEstacionQt(ServicioDialogos& dialogos, QWidget* padre)
    : dialogos_(dialogos), dialogo_(padre) {}

std::optional<std::string> PreguntaNombreEstacionQt::NuevoNombre(const std::string& aviso) {
  dialogo_.Avisa(DesdeUtf8(aviso));
  // Cancelar, or closing the window, answers std::nullopt.
  if (dialogos_.Ejecuta(dialogo_) != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialogo_.Nombre();
}

void PreguntaNombreEstacionQt::Avisa(const std::string& mensaje) {
  // Parented to the avisest dialog, so the message appears over it.
  dialogos_.Mensaje(&dialogo_, IconoMensaje::kInformacion, kAtencion, DesdeUtf8(mensaje));
}

// ---------------------------------------------------------------- Edicion

Edicion::Edicion(const Trabajo& trabajo, QWidget* padre) : QDialog(padre) {
  const PanelRegistro panel =
      CreaPanel(QStringLiteral("Altura Inst.:"), QStringLiteral("AlturaInst"), {"X", "Y", "Z"}, this);
  // Only the coordinates view exists here, so the captions stay X:, Y:, Z:.
  panel.tipo->addItem(QStringLiteral("X + Y + Z"));
  nombre_ = panel.nombre;
  alturaInst_ = panel.altura;
  valores_ = panel.valores;
  codigo_ = panel.codigo;
  lista_ = ListaNombres(QStringLiteral("Estaciones"), this);

  auto* cuerpo = new QHBoxLayout;
  cuerpo->addWidget(lista_);
  cuerpo->addLayout(panel.capa);

  auto* cerrar = Boton(QStringLiteral("Cerrar"), QStringLiteral("Cerrar"), this);
  cerrar->setDefault(true);
  auto* capa = new QVBoxLayout(this);
  capa->addLayout(cuerpo);
  capa->addLayout(FilaBotonesDerecha({cerrar}));
  PreparaDialogo(this, QStringLiteral("Edición de Estaciones"), QStringLiteral("Edicion"));

  // Each record 1..NumBases adds its own name to the list. If BuscaBase finds an earlier record of
  // that name, the earlier one's data is kept: with bases 2 and 5 both named "E1", entry 5 shows
  // record 2.
  for (int n = 1; n <= trabajo.NumBases; ++n) {
    const RegBase base = trabajo.Bases->Lee(n);
    lista_->addItem(DesdeCp1252(Recorta(base.Nombre)));
    const int primera = BuscaBase(*trabajo.Bases, trabajo.NumBases, base.Nombre);
    bases_.push_back(primera > 0 && primera < n ? trabajo.Bases->Lee(primera) : base);
  }
  connect(lista_, &QListWidget::currentRowChanged, this, &Edicion::MuestraBase);
  connect(cerrar, &QPushButton::clicked, this, &QDialog::accept);
  // Set after the connect, so the move from no row to row 0 shows the first record.
  lista_->setCurrentRow(0);
}

void Edicion::MuestraBase() {
  const int fila = lista_->currentRow();
  // Ignores the -1 row a list reports with no selection.
  if (fila < 0 || fila >= static_cast<int>(bases_.size())) {
    return;
  }
  const RegBase& b = bases_[static_cast<std::size_t>(fila)];
  nombre_->setText(DesdeCp1252(Recorta(b.Nombre)));
  alturaInst_->setText(Numero(b.AlturaInst, 3));
  valores_[0]->setText(Numero(b.X, 3));
  valores_[1]->setText(Numero(b.Y, 3));
  valores_[2]->setText(Numero(b.Z, 3));
  codigo_->setText(DesdeCp1252(Recorta(b.Codigo)));
}

void AbreEdicionEstaciones(const Trabajo& trabajo, ServicioDialogos& dialogos, QWidget* padre) {
  // Checked before anything is read; building Edicion reads the bases file, which can throw, hence
  // Protegido below.
  if (!trabajo.Bases || trabajo.NumBases <= 0) {
    dialogos.Mensaje(padre, IconoMensaje::kError, kAtencion, QStringLiteral("No hay Estaciones"));
    return;
  }
  Protegido(dialogos, padre, [&] {
    Edicion ventana(trabajo, padre);
    dialogos.Ejecuta(ventana);
  });
}

}  // namespace velorin::gui
