/*
 * Builds the main window's small windows: a frameless splash, a generic question dialog whose
 * buttons each end exec() with their own code, two fixed questions built on it, and the About box.
 * DialogoPerdidaDatos and DialogoResultadosExistentes only pass their title, icon, texts and
 * button options to DialogoPregunta. Each dialog calls PreparaDialogo last, once its layout
 * exists. The About box starts the system information program through ServicioDialogos and shows a
 * message when it cannot.
 */
#include "gui/shell/dialogos_principales.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QStyle>
#include <QVBoxLayout>

#include "core/shell/version.h"
#include "gui/shell/controles.h"
#include "gui/shell/iconos.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {
namespace {

QLabel* IconoEstandar(QStyle::StandardPixmap cual, QWidget* padre) {
  auto* etiqueta = new QLabel(padre);
  // The icon is sized by the style's message-box icon metric, so it matches the standard message
  // boxes.
  const int lado = padre->style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, padre);
  etiqueta->setPixmap(padre->style()->standardIcon(cual, nullptr, padre).pixmap(lado, lado));
  // Top alignment keeps the icon beside the first line when there are several texts.
  etiqueta->setAlignment(Qt::AlignTop);
  return etiqueta;
}

}  // namespace

// ---------------------------------------------------------------- frmSplash

VentanaPresentacion::VentanaPresentacion(QWidget* padre) : QWidget(padre, Qt::SplashScreen | Qt::FramelessWindowHint) {
  setObjectName(QStringLiteral("frmSplash"));
  // With this attribute off, closing only hides the splash and does not delete it, so whoever owns
  // the pointer decides when it goes.
  setAttribute(Qt::WA_DeleteOnClose, false);
  auto* capa = new QVBoxLayout(this);
  capa->setContentsMargins(36, 28, 36, 24);
  auto* imagen = new QLabel(this);
  imagen->setPixmap(Emblema(160));
  imagen->setAlignment(Qt::AlignCenter);
  auto* nombre = new QLabel(QStringLiteral("Velorin"), this);
  QFont grande = nombre->font();
  grande.setPointSize(26);
  grande.setBold(true);
  nombre->setFont(grande);
  nombre->setAlignment(Qt::AlignCenter);
  auto* version = new QLabel(DesdeUtf8(kNombreYVersion) + QStringLiteral(" · Topografía en la oficina"), this);
  version->setAlignment(Qt::AlignCenter);
  capa->addWidget(imagen);
  capa->addWidget(nombre);
  capa->addWidget(version);
  // The selector matches the objectName set above.
  setStyleSheet(QStringLiteral("#frmSplash { background: #f4f1ea; border: 2px solid #2f3e4e; }"));
  // A plain QWidget paints a stylesheet background only with WA_StyledBackground; without it the
  // colour and the border are not drawn.
  setAttribute(Qt::WA_StyledBackground);
  // Sizes the window to its layout, since a frameless splash has no resize controls.
  adjustSize();
}

void VentanaPresentacion::keyPressEvent(QKeyEvent* evento) {
  // Any key closes the splash. Accepting the event keeps it from reaching the parent.
  close();
  evento->accept();
}

// ---------------------------------------------------------------- questions

DialogoPregunta::DialogoPregunta(const QString& titulo, const QString& nombre, QStyle::StandardPixmap icono,
                                 const QStringList& textos, const std::vector<Opcion>& opciones, QWidget* padre)
    : QDialog(padre) {
  auto* capa = new QVBoxLayout(this);
  auto* fila = new QHBoxLayout;
  fila->addWidget(IconoEstandar(icono, this));
  auto* columna = new QVBoxLayout;
  for (const QString& texto : textos) {
    columna->addWidget(TextoNegrita(texto, this));
  }
  fila->addLayout(columna);
  fila->addSpacing(12);
  capa->addLayout(fila);
  auto* botones = new QHBoxLayout;
  botones->addStretch();
  for (const Opcion& o : opciones) {
    QPushButton* b = Boton(o.texto, o.nombre, this);
    b->setDefault(o.porDefecto);
    // The code is copied into the lambda so the slot ends the dialog with done(codigo), which
    // exec() then returns. The option marked porDefecto answers Enter.
    const int codigo = o.codigo;
    connect(b, &QPushButton::clicked, this, [this, codigo] { done(codigo); });
    botones->addWidget(b);
  }
  // Stretches on both sides centre the row of buttons.
  botones->addStretch();
  capa->addSpacing(8);
  capa->addLayout(botones);
  // This must come last: PreparaDialogo sets the size constraint through layout(), which is
  // non-null only once capa exists with this dialog as its parent.
  PreparaDialogo(this, titulo, nombre);
}

// ---------------------------------------------------------------- Atencion2

DialogoPerdidaDatos::DialogoPerdidaDatos(QWidget* padre)
    : DialogoPregunta(
          QStringLiteral("Atención"), QStringLiteral("Atencion2"), QStyle::SP_MessageBoxWarning,
          {QStringLiteral("¡¡Se perderán todos los datos !!"), QStringLiteral("(Puntos, Estaciones y Bases)")},
          {{QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), QDialog::Accepted},
           {QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), QDialog::Rejected, true}},
          padre) {}

// ---------------------------------------------------------------- FRmResObs

DialogoResultadosExistentes::DialogoResultadosExistentes(QWidget* padre)
    : DialogoPregunta(QStringLiteral("Atención"), QStringLiteral("FRmResObs"), QStyle::SP_MessageBoxQuestion,
                      {QStringLiteral("Ya existe un fichero procesado con este nombre."),
                       QStringLiteral("¿Que fichero desea abrir?")},
                      {{QStringLiteral("Observaciones"), QStringLiteral("Observaciones"), kObservaciones},
                       {QStringLiteral("Resultados"), QStringLiteral("Resultados"), kResultados, true},
                       {QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), kCancelar}},
                      padre) {}

// ---------------------------------------------------------------- frmAbout

DialogoAcercaDe::DialogoAcercaDe(ServicioDialogos& dialogos, QWidget* padre) : QDialog(padre), dialogos_(dialogos) {
  auto* capa = new QVBoxLayout(this);
  auto* fila = new QHBoxLayout;
  auto* imagen = new QLabel(this);
  imagen->setObjectName(QStringLiteral("Imagen"));
  imagen->setPixmap(Emblema(96));
  fila->addWidget(imagen, 0, Qt::AlignTop);
  auto* textos = new QVBoxLayout;
  auto* titulo = new QLabel(DesdeUtf8(kNombreYVersion), this);
  titulo->setObjectName(QStringLiteral("Version"));
  titulo->setTextFormat(Qt::PlainText);
  QFont f = titulo->font();
  f.setPointSize(f.pointSize() + 4);
  f.setBold(true);
  titulo->setFont(f);
  auto* descripcion =
      new QLabel(QStringLiteral("Cálculo de observaciones topográficas, comunicación con estaciones totales\n"
                                "y niveles, y conversión de formatos y trazados."),
                 this);
  descripcion->setTextFormat(Qt::PlainText);
  textos->addWidget(titulo);
  textos->addWidget(descripcion);
  textos->addStretch();
  fila->addSpacing(8);
  fila->addLayout(textos);
  capa->addLayout(fila);
  auto* botones = new QHBoxLayout;
  auto* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this);
  auto* info = Boton(QStringLiteral("&Info. del sistema..."), QStringLiteral("InfoSistema"), this);
  aceptar->setDefault(true);
  botones->addStretch();
  botones->addWidget(aceptar);
  botones->addWidget(info);
  capa->addSpacing(8);
  capa->addLayout(botones);
  // "Aceptar" closes the box with Accepted. "Info" leaves it open while trying to start the system
  // program.
  connect(aceptar, &QPushButton::clicked, this, &QDialog::accept);
  connect(info, &QPushButton::clicked, this, &DialogoAcercaDe::InfoSistema);
  PreparaDialogo(this, QStringLiteral("Acerca de Velorin"), QStringLiteral("frmAbout"));
}

// The system information program exists on Windows only, found through the
// registry; everywhere else, or when it is not found, a message says so.
void DialogoAcercaDe::InfoSistema() {
#ifdef Q_OS_WIN
  // The first attempt reads the program path from the MSINFO key of the Windows registry. An empty
  // value or a failed launch falls through to the second attempt.
  QSettings herramientas(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools\\MSINFO"),
                         QSettings::NativeFormat);
  const QString programa = herramientas.value(QStringLiteral("PATH")).toString();
  if (!programa.isEmpty() && dialogos_.IniciaPrograma(programa, {})) {
    return;
  }
  // The second attempt joins the registered folder with MSINFO32.EXE and starts it only if that
  // file exists.
  QSettings lugar(QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Shared Tools Location"),
                  QSettings::NativeFormat);
  const QString carpeta = lugar.value(QStringLiteral("MSINFO")).toString();
  const QString msinfo = carpeta + QStringLiteral("\\MSINFO32.EXE");
  if (!carpeta.isEmpty() && QFile::exists(msinfo) && dialogos_.IniciaPrograma(msinfo, {})) {
    return;
  }
#endif
  // Reached always outside Windows, and on Windows when both attempts fail.
  dialogos_.Mensaje(this, IconoMensaje::kInformacion, QStringLiteral("Atención"),
                    QStringLiteral("La información del sistema no está disponible en este momento"));
}

}  // namespace velorin::gui
