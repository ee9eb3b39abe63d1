#pragma once

// The windows of a processing run: its settings (ConfigProc), the progress
// window (FrmBarraProg), the question about a point without coordinates
// (FrmOmitirPnt) and the summary (ResumProc).

#include <QDialog>
#include <array>
#include <vector>

#include "core/processing/opciones.h"
#include "core/processing/proceso.h"
#include "core/processing/reconocimiento.h"
#include "core/processing/trabajo.h"
#include "core/shell/configuracion.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QRadioButton;

namespace velorin::gui {

class ServicioDialogos;

// ConfigProc ("Configuración"): the instrument family and how its field data
// are to be read. Built afresh for every run; "Aceptar" checks the choices,
// stores the family in the settings and gives the run's options back
// (Opciones), "Cancelar" (rejected) ends the command.
class DialogoConfigProc : public QDialog {
  Q_OBJECT

 public:
  DialogoConfigProc(Configuracion& config, ServicioDialogos& dialogos, QWidget* padre = nullptr);

  // The options chosen; valid after the dialog was accepted.
  const OpcionesProceso& Opciones() const { return opciones_; }

  // The field file was recognised: shows "Formato reconocido: ..." and
  // preselects its family and kind of data when that family can read them.
  // A family that reads the same files as the one chosen keeps the choice
  // (Trimble 3600 and 5600 for a GDM file).
  void Reconoce(const FormatoReconocido& formato);

 private:
  void AplicaReglas();
  void Acepta();

  OpcionesProceso opciones_;
  Configuracion& config_;
  ServicioDialogos& dialogos_;
  QComboBox* familia_;
  QLabel* imagen_;
  QLabel* reconocido_;
  QGroupBox* marcoDatos_;
  QRadioButton* angulos_;
  QRadioButton* coordenadas_;
  QGroupBox* marcoCodificacion_;
  QRadioButton* numerica_;
  QRadioButton* alfanumerica_;
  QLabel* etiquetaTexto_;
  QLineEdit* texto_;
  QGroupBox* marcoOrientacion_;
  QRadioButton* relativa_;
  QRadioButton* absoluta_;
  QGroupBox* marcoEscala_;
  QRadioButton* todas_;
  QRadioButton* porBase_;
  QLabel* etiquetaK_;
  QLineEdit* k_;
};

// FrmBarraProg ("  Procesando ..."): a progress bar from 1 to points + 1,
// shown while the file is read. It has no close box and is never lowered.
class VentanaProgreso : public QDialog {
  Q_OBJECT

 public:
  VentanaProgreso(int puntos, QWidget* padre = nullptr);
  void Pon(int valor);
  int Valor() const;
  // Closes the window at the end of the reading (the user cannot).
  void Cierra();

 protected:
  void closeEvent(QCloseEvent* evento) override;
  void keyPressEvent(QKeyEvent* evento) override;

 private:
  QProgressBar* barra_;
  bool cerrable_ = false;
};

// A point the file does not give whole: its values as read, and "Ignorar
// Punto" (kIgnorar) or "Finalizar" (kFinalizar).
class DialogoFaltanDatos : public QDialog {
  Q_OBJECT

 public:
  enum Respuesta { kFinalizar = 0, kIgnorar = 1 };
  struct Campo {
    const char* etiqueta;  // UTF-8
    const char* nombre;    // objectName
    std::string valor;     // UTF-8
  };
  DialogoFaltanDatos(const QString& nombre, const std::vector<Campo>& campos, QWidget* padre = nullptr);
};

// FrmOmitirPnt: a point of a coordinate file lacks a coordinate.
class DialogoPuntoIncompleto : public DialogoFaltanDatos {
  Q_OBJECT

 public:
  DialogoPuntoIncompleto(const DatosPuntoIncompleto& punto, QWidget* padre = nullptr);
};

// FrmOmitir: an observation of an angle file lacks a reading.
class DialogoObservacionIncompleta : public DialogoFaltanDatos {
  Q_OBJECT

 public:
  DialogoObservacionIncompleta(const DatosObservacionIncompleta& observacion, QWidget* padre = nullptr);
};

// FrmErr ("Error"): the height of a point cannot be computed.
class DialogoErrorFormato : public QDialog {
  Q_OBJECT

 public:
  DialogoErrorFormato(const QString& punto, QWidget* padre = nullptr);
};

// FrmInitEst ("Estación de Inicio"): the file has no station before its
// first point.
class DialogoEstacionInicio : public QDialog {
  Q_OBJECT

 public:
  DialogoEstacionInicio(std::vector<RegBase> bases, ServicioDialogos& dialogos, QWidget* padre = nullptr);
  // What was typed; valid after the dialog was accepted.
  const DatosEstacionInicio& Datos() const { return datos_; }

 private:
  void Elige(int indice);
  void Acepta();

  std::vector<RegBase> bases_;
  ServicioDialogos& dialogos_;
  QComboBox* nombre_;
  QLineEdit* x_;
  QLineEdit* y_;
  QLineEdit* z_;
  QLineEdit* altura_;
  QLineEdit* desorientacion_;
  QLineEdit* codigo_;
  DatosEstacionInicio datos_;
};

// FrmInsAltElta (" Altura Instrumento"): a station of an Elta file without
// instrument height, named by its number in the file (UTF-8). "Aceptar" refuses a
// blank value ("Faltan Datos"); "Cancelar" (rejected) ends the run.
class DialogoAlturaInstrumento : public QDialog {
  Q_OBJECT

 public:
  DialogoAlturaInstrumento(const std::string& estacion, ServicioDialogos& dialogos, QWidget* padre = nullptr);
  // The height typed (a comma is the decimal point); valid after the dialog
  // was accepted.
  double Altura() const { return altura_; }

 private:
  void Acepta();

  ServicioDialogos& dialogos_;
  QLineEdit* caja_;
  double altura_ = 0;
};

// ResumProc ("Velorin"): what a finished run did.
class DialogoResumen : public QDialog {
  Q_OBJECT

 public:
  DialogoResumen(const ResultadoProceso& resultado, QWidget* padre = nullptr);
};

}  // namespace velorin::gui
