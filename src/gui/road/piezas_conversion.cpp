/*
 * Shared pieces of the road conversion windows: builders for radio buttons, read-only boxes, the
 * Convertir/Aceptar layout, the GDM output row and the LandXML row. File choosers start from
 * Configuracion::DirTrabajo and store the folder of the chosen file back into it.
 * EjecutaConversionGdm runs a conversion in two steps, a check whose findings the user must
 * confirm in DialogoComprobacion and then a write whose record count fills a box. A core Error
 * thrown in either step is shown as an error message instead of the final notice. ConvierteAGdm
 * fits the reading, checking and GDM writing of a ModeloCarretera into those two steps.
 */
#include "gui/road/piezas_conversion.h"

#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QVBoxLayout>

#include "core/processing/trabajo.h"
#include "core/road/landxml.h"
#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {

namespace {

const QString kAtencion = QStringLiteral("Atención");

}  // namespace

// Created with its parent, so Qt deletes it with the window; the caller places it in a layout.
QRadioButton* Opcion(const QString& texto, const QString& nombre, QWidget* padre) {
  auto* o = new QRadioButton(texto, padre);
  o->setObjectName(nombre);
  return o;
}

QLineEdit* CajaSoloLectura(const QString& nombre, QWidget* padre) {
  auto* caja = new QLineEdit(padre);
  caja->setObjectName(nombre);
  caja->setReadOnly(true);
  return caja;
}

namespace {

// An empty path, as from a cancelled dialog, returns empty and leaves DirTrabajo unchanged;
// otherwise the chosen file's folder becomes the next starting folder.
std::string RutaElegida(Configuracion& config, const QString& ruta) {
  if (ruta.isEmpty()) {
    return {};
  }
  const std::string nativa = HaciaUtf8(QDir::toNativeSeparators(ruta));
  config.DirTrabajo = DirFichero(nativa);
  return nativa;
}

}  // namespace

// Layout order is top part, grid, then the button row. Only Aceptar is connected here (it accepts
// the dialog); Convertir is returned for the caller to connect.
QPushButton* ColocaVentanaConversion(QDialog* ventana, QLayout* arriba, QLayout* rejilla) {
  QPushButton* convertir = Boton(QStringLiteral("Convertir"), QStringLiteral("Convertir"), ventana, 90);
  QPushButton* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), ventana, 90);
  auto* capa = new QVBoxLayout(ventana);
  capa->addLayout(arriba);
  capa->addLayout(rejilla);
  capa->addLayout(FilaBotonesDerecha({convertir, aceptar}));
  QObject::connect(aceptar, &QPushButton::clicked, ventana, &QDialog::accept);
  return convertir;
}

// Takes two grid rows: row fila holds the button and the path spanning columns 1 to 3, row fila +
// 1 the label and the count box; with fila 2 that is rows 2 and 3. The two boxes are handed back
// through the reference parameters.
QPushButton* ColocaSalidaGdm(QWidget* padre, QGridLayout* rejilla, int fila, QLineEdit*& ruta, QLineEdit*& registros) {
  QPushButton* boton = Boton(QStringLiteral("Fichero GDM"), QStringLiteral("FicheroGdm"), padre);
  ruta = CajaSoloLectura(QStringLiteral("RutaGdm"), padre);
  registros = CajaSoloLectura(QStringLiteral("NumRegs"), padre);
  registros->setMaximumWidth(90);
  auto* etiqueta = new QLabel(QStringLiteral("Nº Regs."), padre);
  etiqueta->setBuddy(registros);
  rejilla->addWidget(boton, fila, 0);
  rejilla->addWidget(ruta, fila, 1, 1, 3);
  rejilla->addWidget(etiqueta, fila + 1, 0, Qt::AlignRight);
  rejilla->addWidget(registros, fila + 1, 1);
  return boton;
}

std::string EligeEntrada(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                         QWidget* padre, const QString& titulo, const QString& filtro) {
  // The starting folder is worked out from DirTrabajo and the personal folder and stored back
  // before the dialog opens.
  config.DirTrabajo = CarpetaInicial(config.DirTrabajo, carpetas.Personal);
  return RutaElegida(config, dialogos.AbrirFichero(padre, titulo, DesdeUtf8(config.DirTrabajo), filtro));
}

void EligeSalidaGdm(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos, QWidget* padre,
                    std::string& fichGdm, QLineEdit* caja) {
  config.DirTrabajo = CarpetaInicial(config.DirTrabajo, carpetas.Personal);
  const std::string ruta =
      RutaElegida(config, dialogos.GuardarFichero(padre, QStringLiteral("Fichero GDM"), DesdeUtf8(config.DirTrabajo),
                                                  QString(), kFiltroTodos));
  // A cancelled save leaves fichGdm and the box as they were.
  if (!ruta.empty()) {
    fichGdm = ruta;
    caja->setText(DesdeUtf8(ruta));
  }
}

PiezasLandXml CreaPiezasLandXml(QWidget* padre) {
  PiezasLandXml p;
  p.Boton = Boton(QStringLiteral("Fichero LandXML"), QStringLiteral("FicheroLandXml"), padre);
  p.Ruta = CajaSoloLectura(QStringLiteral("RutaLandXml"), padre);
  p.Ruta->setMinimumWidth(320);
  p.Eje = new QComboBox(padre);
  p.Eje->setObjectName(QStringLiteral("Eje"));
  p.Eje->setMinimumWidth(200);
  p.EtiquetaEje = new QLabel(QStringLiteral("Eje :"), padre);
  p.EtiquetaEje->setBuddy(p.Eje);
  return p;
}

std::vector<std::string> ListaEjesLandXml(ServicioDialogos& dialogos, QWidget* padre, const std::string& ruta,
                                          QComboBox* eje) {
  std::vector<std::string> ejes;
  // Cleared first, so a file that cannot be read leaves an empty list rather than the axes of an
  // earlier file.
  eje->clear();
  try {
    ejes = EjesLandXml(ruta);
  } catch (const Error& e) {
    // On error the message is shown and an empty vector is returned.
    Atencion(dialogos, padre, DesdeUtf8(e.what()));
  }
  for (const std::string& nombre : ejes) {
    // Names are shown decoded from CP1252, while the returned vector keeps them as read;
    // EjeElegido must be given that same vector so indexes match.
    eje->addItem(DesdeCp1252(nombre));
  }
  return ejes;
}

// The combo's index points into the vector from ListaEjesLandXml; -1 (no item) or an index past
// its end gives an empty name.
std::string EjeElegido(const std::vector<std::string>& ejes, const QComboBox* eje) {
  const int elegido = eje->currentIndex();
  if (elegido >= 0 && static_cast<std::size_t>(elegido) < ejes.size()) {
    return ejes[static_cast<std::size_t>(elegido)];
  }
  return {};
}

void Atencion(ServicioDialogos& dialogos, QWidget* padre, const QString& texto) {
  dialogos.Mensaje(padre, IconoMensaje::kError, kAtencion, texto);
}

// Checks in this order and reports only the first failure: missing input, missing output, input
// and output the same file.
bool RutasValidas(ServicioDialogos& dialogos, QWidget* padre, const std::string& entrada, const QString& faltaEntrada,
                  const std::string& salida) {
  if (entrada.empty()) {
    Atencion(dialogos, padre, faltaEntrada);
    return false;
  }
  if (salida.empty()) {
    Atencion(dialogos, padre, QStringLiteral("Falta Fichero GDM"));
    return false;
  }
  if (MismoFichero(entrada, salida)) {
    Atencion(dialogos, padre, DesdeUtf8(kOrigenIgualDestino));
    return false;
  }
  return true;
}

bool PreguntaRoadline3D(ServicioDialogos& dialogos, QWidget* padre) {
  return dialogos.Pregunta(padre, kAtencion, QStringLiteral("¿Fichero para Roadline 3D?")) == RespuestaSiNo::kSi;
}

void EjecutaConversionGdm(ServicioDialogos& dialogos, QWidget* padre,
                          const std::function<std::vector<std::string>()>& comprueba,
                          const std::function<std::optional<int>()>& escribe, QLineEdit* registros) {
  try {
    // Findings that the user does not accept end the conversion with no file written and no final
    // message.
    if (const std::vector<std::string> hallazgos = comprueba(); !hallazgos.empty()) {
      DialogoComprobacion comprobacion(hallazgos, padre);
      if (dialogos.Ejecuta(comprobacion) != QDialog::Accepted) {
        return;  // nothing written
      }
    }
    // When escribe gives no count, the box keeps its previous text.
    if (const std::optional<int> cuenta = escribe()) {
      registros->setText(DesdeUtf8(TextoEntero(*cuenta)));
    }
  } catch (const Error& e) {
    Atencion(dialogos, padre, DesdeUtf8(e.what()));
    return;
  }
  // Reached only when both steps finished without an Error.
  dialogos.Mensaje(padre, IconoMensaje::kInformacion, kAtencion, DesdeUtf8(kConversionFinalizada));
}

void ConvierteAGdm(ServicioDialogos& dialogos, QWidget* padre, const std::function<ModeloCarretera()>& lee,
                   const std::string& salida, const OpcionesGdm& opciones, QLineEdit* registros,
                   bool cuentaAlzadoDePuntos) {
  // Filled by the first step and read by the second; the write runs only after the check returned,
  // so the model is set by then. If lee throws, neither CompruebaCarretera nor the write runs.
  std::optional<ModeloCarretera> modelo;
  EjecutaConversionGdm(
      dialogos, padre,
      [&] {
        modelo = lee();
        return CompruebaCarretera(*modelo);
      },
      [&]() -> std::optional<int> {
        const std::vector<FicheroEscrito> escritos = EscribeCarreteraGdm(*modelo, salida, opciones);
        // The count is shown unless the elevation was given as points and cuentaAlzadoDePuntos is
        // false; with no Alzado at all it is shown.
        const bool cuenta = cuentaAlzadoDePuntos || !(modelo->Alzado && modelo->Alzado->Forma == FormaEntrada::kPuntos);
        if (!cuenta || escritos.empty()) {
          return std::nullopt;
        }
        // The count is that of the first file written.
        return escritos.front().Registros;
      },
      registros);
}

DialogoComprobacion::DialogoComprobacion(const std::vector<std::string>& hallazgos, QWidget* padre) : QDialog(padre) {
  setObjectName(QStringLiteral("ComprobacionGeometria"));
  setWindowTitle(QStringLiteral("Comprobación de la geometría"));

  QStringList lineas;
  for (const std::string& h : hallazgos) {
    lineas << DesdeUtf8(h);
  }
  auto* lista = new QPlainTextEdit(this);
  lista->setObjectName(QStringLiteral("Hallazgos"));
  lista->setReadOnly(true);
  // A finding names a whole path: wrapped, it stays readable without scrolling sideways.
  lista->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  lista->setPlainText(lineas.join(QLatin1Char('\n')));

  QPushButton* convertir = Boton(QStringLiteral("Convertir"), QStringLiteral("Convertir"), this, 90);
  QPushButton* cancelar = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), this, 90);
  // Cancelar is the default, so Enter does not convert past the findings.
  cancelar->setDefault(true);
  auto* capa = new QVBoxLayout(this);
  // Stretch 1 gives the list all the extra height when the dialog grows.
  capa->addWidget(lista, 1);
  capa->addLayout(FilaBotonesDerecha({convertir, cancelar}));
  resize(720, 280);

  // Accepted means convert anyway; EjecutaConversionGdm writes only on this result.
  connect(convertir, &QPushButton::clicked, this, &QDialog::accept);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

}  // namespace velorin::gui
