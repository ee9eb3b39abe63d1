/*
 * Builds the serial line settings dialog and moves values between Configuracion and its controls.
 * The constructor copies config_ into the controls, and Acepta writes them back only when
 * "Aceptar" passes its check, so "Cancelar" leaves config_ untouched. A port is held either as a
 * number in Puerto or as a device text in Dispositivo, and a non-empty Dispositivo wins when the
 * dialog is shown. The port list starts with the fixed COM names, followed by whatever extra ports
 * the system reports.
 */
#include "gui/comm/dialogo_config.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPortInfo>
#include <QVBoxLayout>

#include "core/comm/puerto.h"
#include "core/shell/numeros.h"
#include "gui/shell/controles.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {

namespace {

// Puerto values from 1 to this count map straight to list index Puerto - 1, which relies on these
// names coming first in the list.
constexpr int kPuertosCom = 9;
// A configured rate outside this list leaves the box with no selection.
const char* const kBaudios[] = {"1200", "2400", "4800", "9600", "19200", "38400", "57600", "115200"};

// For example, 3 gives "COM3".
QString NombrePuertoCom(int n) { return QStringLiteral("COM") + DesdeUtf8(TextoEntero(n)); }

// The ports of this system that the list does not hold yet, by the name the
// user would type.
QStringList PuertosDelSistema(const QStringList& yaListados) {
  QStringList r;
  // On Windows portName gives names such as "COM3"; elsewhere systemLocation gives the device
  // path. Names are compared without case against the fixed list and against ports already added,
  // so a reported "com3" is not listed twice.
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
#ifdef Q_OS_WIN
    const QString nombre = info.portName();
#else
    const QString nombre = info.systemLocation();
#endif
    if (!nombre.isEmpty() && !yaListados.contains(nombre, Qt::CaseInsensitive) &&
        !r.contains(nombre, Qt::CaseInsensitive)) {
      r << nombre;
    }
  }
  return r;
}

}  // namespace

DialogoConfig::DialogoConfig(Configuracion& config, ServicioDialogos& dialogos, QWidget* padre)
    : QDialog(padre), config_(config), dialogos_(dialogos) {
  setObjectName(QStringLiteral("Config"));
  setWindowTitle(QStringLiteral("Configuración"));

  puerto_ = new QComboBox(this);
  puerto_->setObjectName(QStringLiteral("Puerto"));
  puerto_->setEditable(true);
  // Typed text is not added to the list; Acepta reads it from currentText instead.
  puerto_->setInsertPolicy(QComboBox::NoInsert);
  QStringList puertos;
  for (int n = 1; n <= kPuertosCom; ++n) {
    puertos << NombrePuertoCom(n);
  }
  puertos << PuertosDelSistema(puertos);
  puerto_->addItems(puertos);
  puerto_->setMinimumWidth(160);

  baudios_ = new QComboBox(this);
  baudios_->setObjectName(QStringLiteral("Baudios"));
  for (const char* b : kBaudios) {
    baudios_->addItem(QString::fromLatin1(b));
  }

  datos_ = new QLineEdit(this);
  datos_->setObjectName(QStringLiteral("Datos"));
  stop_ = new QLineEdit(this);
  stop_->setObjectName(QStringLiteral("Stop"));

  auto* paridad = new QGroupBox(QStringLiteral("Paridad"), this);
  paridad->setObjectName(QStringLiteral("Paridad"));
  par_ = new QRadioButton(QStringLiteral("Par"), paridad);
  par_->setObjectName(QStringLiteral("Par"));
  impar_ = new QRadioButton(QStringLiteral("Impar"), paridad);
  impar_->setObjectName(QStringLiteral("Impar"));
  ninguna_ = new QRadioButton(QStringLiteral("Ninguna"), paridad);
  ninguna_->setObjectName(QStringLiteral("Ninguna"));
  // When Paridad is none of "e", "o" or "n", no button starts checked, and Acepta then keeps
  // Paridad as it was.
  auto* grupo = new QButtonGroup(this);
  auto* capaParidad = new QVBoxLayout(paridad);
  for (QRadioButton* o : {par_, impar_, ninguna_}) {
    grupo->addButton(o);
    capaParidad->addWidget(o);
  }

  auto* rejilla = new QGridLayout;
  // Each label is the buddy of its control, so the label's shortcut moves focus to that control.
  const auto fila = [&](int f, const QString& texto, QWidget* control) {
    auto* etiqueta = new QLabel(texto, this);
    etiqueta->setBuddy(control);
    rejilla->addWidget(etiqueta, f, 0);
    rejilla->addWidget(control, f, 1);
  };
  fila(0, QStringLiteral("Puerto Comunicaciones:"), puerto_);
  fila(1, QStringLiteral("Baud Rate:"), baudios_);
  fila(2, QStringLiteral("Bits Datos:"), datos_);
  fila(3, QStringLiteral("Bits Stop:"), stop_);
  // The parity box spans rows 0 to 3 in the third column.
  rejilla->addWidget(paridad, 0, 2, 4, 1);

  QPushButton* aceptar = Boton(QStringLiteral("Aceptar"), QStringLiteral("Aceptar"), this, 90);
  aceptar->setDefault(true);
  QPushButton* cancelar = Boton(QStringLiteral("Cancelar"), QStringLiteral("Cancelar"), this, 90);
  auto* capa = new QVBoxLayout(this);
  capa->addLayout(rejilla);
  capa->addLayout(FilaBotonesDerecha({aceptar, cancelar}));
  capa->setSizeConstraint(QLayout::SetFixedSize);  // a fixed border

  connect(aceptar, &QPushButton::clicked, this, &DialogoConfig::Acepta);
  connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

  // The controls show the current settings: a device of its own, else the
  // port by its COM name (ports beyond the list are typed in the box).
  if (!config_.Dispositivo.empty()) {
    // MatchFixedString compares without case, so a device "com3" selects "COM3". When nothing
    // matches, the index is -1 and the device text is put in the edit box.
    const int i = puerto_->findText(DesdeUtf8(config_.Dispositivo), Qt::MatchFixedString);
    puerto_->setCurrentIndex(i);
    if (i < 0) {
      puerto_->setEditText(DesdeUtf8(config_.Dispositivo));
    }
  } else if (config_.Puerto >= 1 && config_.Puerto <= kPuertosCom) {
    // For example, Puerto 4 selects index 3, "COM4".
    puerto_->setCurrentIndex(config_.Puerto - 1);
  } else {
    puerto_->setCurrentIndex(-1);
    // Puerto 12 shows "COM12" as typed text, while 0 or a negative value shows an empty box.
    puerto_->setEditText(config_.Puerto > kPuertosCom ? NombrePuertoCom(config_.Puerto) : QString());
  }
  // findText gives -1 for an unlisted rate, and Acepta then keeps config_.Baudios.
  baudios_->setCurrentIndex(baudios_->findText(DesdeUtf8(config_.Baudios)));
  datos_->setText(DesdeUtf8(config_.Datos));
  stop_->setText(DesdeUtf8(config_.Stop));
  if (config_.Paridad == "e") {
    par_->setChecked(true);
  } else if (config_.Paridad == "o") {
    impar_->setChecked(true);
  } else if (config_.Paridad == "n") {
    ninguna_->setChecked(true);
  }
}

void DialogoConfig::Acepta() {
  // Boxes that hold only spaces count as missing, but the text is stored untrimmed.
  if (datos_->text().trimmed().isEmpty() || stop_->text().trimmed().isEmpty()) {
    dialogos_.Mensaje(this, IconoMensaje::kInformacion, QStringLiteral("Atención"), QStringLiteral("Faltan Datos"));
    return;
  }
  // COMn is a port number; any other text names a device. Nothing chosen
  // keeps the port as it was.
  const QString puerto = puerto_->currentText().trimmed();
  if (!puerto.isEmpty()) {
    const std::string texto = HaciaUtf8(puerto);
    // A COMn name sets the port number and clears Dispositivo, so that the number takes effect.
    // Any other text becomes the device and leaves Puerto as it was.
    if (const int n = comm::NumeroDePuertoCom(texto); n > 0) {
      config_.Puerto = n;
      config_.Dispositivo.clear();
    } else {
      config_.Dispositivo = texto;
    }
  }
  if (par_->isChecked()) {
    config_.Paridad = "e";
  } else if (impar_->isChecked()) {
    config_.Paridad = "o";
  } else if (ninguna_->isChecked()) {
    config_.Paridad = "n";
  }
  // The rate box is not editable, so a non-negative index always means one of the listed rates.
  if (baudios_->currentIndex() >= 0) {
    config_.Baudios = HaciaUtf8(baudios_->currentText());
  }
  config_.Datos = HaciaUtf8(datos_->text());
  config_.Stop = HaciaUtf8(stop_->text());
  accept();
}

}  // namespace velorin::gui
