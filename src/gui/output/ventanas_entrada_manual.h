#pragma once

// The windows of "Entrada Manual de datos": stations and the angles and
// distances observed from them (FrmEntrMan), points with known coordinates
// (FrmEntManCoord), and the three dialogs that modify a typed line. The lines
// live in the core objects EntradaAngulos and EntradaCoordenadas; the windows
// show them and pass on what the user types.

#include <QDialog>
#include <QLineEdit>
#include <string>

#include "core/output/entrada_manual.h"
#include "core/processing/trabajo.h"
#include "core/shell/configuracion.h"

class QComboBox;
class QLabel;
class QListWidget;
class QTabWidget;

namespace velorin::gui {

class ServicioDialogos;

// An entry box for a number that is checked when it loses the focus: a value
// outside its field's range is refused with its message, the box is emptied
// and gets the focus back.
class CampoNumeroManual : public QLineEdit {
  Q_OBJECT

 public:
  CampoNumeroManual(CampoManual campo, ServicioDialogos& dialogos, const QString& nombre, QWidget* padre);

  // The check the box makes on losing the focus; true when the text stays.
  bool Comprueba();

 protected:
  void focusOutEvent(QFocusEvent* evento) override;

 private:
  CampoManual campo_;
  ServicioDialogos& dialogos_;
  bool comprobando_ = false;
};

// Where a window that makes a job takes what it needs from the main window.
struct DestinoEntradaManual {
  Trabajo& trabajo;
  Configuracion& config;        // DirTrabajo, the last folder used
  std::string carpetaPersonal;  // where the save dialog starts without one
};

// "Entrada Manual de Datos (Ángulos y Distancias)".
class FrmEntrMan : public QDialog {
  Q_OBJECT

 public:
  FrmEntrMan(DestinoEntradaManual destino, ServicioDialogos& dialogos, QWidget* padre = nullptr);

  // True once "Aceptar" made the new job (the window is then closed).
  bool TrabajoCreado() const { return creado_; }
  const EntradaAngulos& Entrada() const { return entrada_; }

 private:
  QWidget* CreaPestanaEstaciones();
  QWidget* CreaPestanaPuntos();
  void InsertaEstacion();
  void InsertaObservacion();
  void ModificaEstacion();
  void ModificaObservacion();
  void EliminaEstacion();
  void EliminaObservacion();
  void EligeEstacion(int indice);
  void RellenaListas();
  void RellenaEstaciones();
  void Aceptar();

  DestinoEntradaManual destino_;
  ServicioDialogos& dialogos_;
  EntradaAngulos entrada_;
  bool creado_ = false;

  QTabWidget* pestanas_;
  // "Estaciones"
  QLineEdit* estacion_;
  CampoNumeroManual* x_;
  CampoNumeroManual* y_;
  CampoNumeroManual* z_;
  CampoNumeroManual* alturaInst_;
  CampoNumeroManual* desorientacion_;
  QLineEdit* codigoEstacion_;
  QListWidget* listaEstaciones_;
  // "Puntos"
  QLineEdit* punto_;
  CampoNumeroManual* hz_;
  CampoNumeroManual* v_;
  CampoNumeroManual* dg_;
  CampoNumeroManual* prisma_;
  QLabel* alturaInstPunto_;
  QLineEdit* codigoPunto_;
  QComboBox* estacionPunto_;
  QListWidget* listaObservaciones_;
};

// "Modificar Estación": the station's values, its name shown but fixed.
class FrmModEntEst : public QDialog {
  Q_OBJECT

 public:
  FrmModEntEst(EntradaAngulos& entrada, int indice, ServicioDialogos& dialogos, QWidget* padre = nullptr);

 private:
  void Aceptar();

  EntradaAngulos& entrada_;
  int indice_;
  ServicioDialogos& dialogos_;
  QLabel* nombre_;
  CampoNumeroManual* x_;
  CampoNumeroManual* y_;
  CampoNumeroManual* z_;
  CampoNumeroManual* alturaInst_;
  CampoNumeroManual* desorientacion_;
  QLineEdit* codigo_;
};

// "Modificar Punto" of an observation, with the station it belongs to.
class FrmModEntPnt : public QDialog {
  Q_OBJECT

 public:
  FrmModEntPnt(EntradaAngulos& entrada, int indice, ServicioDialogos& dialogos, QWidget* padre = nullptr);

 private:
  void Aceptar();
  void EligeEstacion(int indice);

  EntradaAngulos& entrada_;
  int indice_;
  ServicioDialogos& dialogos_;
  QLineEdit* punto_;
  CampoNumeroManual* hz_;
  CampoNumeroManual* v_;
  CampoNumeroManual* dg_;
  CampoNumeroManual* alturaMira_;
  QLabel* alturaInst_;
  QLineEdit* codigo_;
  QComboBox* estacion_;
};

// "Entrada Manual Datos (Coordenadas)".
class FrmEntManCoord : public QDialog {
  Q_OBJECT

 public:
  FrmEntManCoord(DestinoEntradaManual destino, ServicioDialogos& dialogos, QWidget* padre = nullptr);

  // True once "Aceptar" made a new job; an Area file makes none.
  bool TrabajoCreado() const { return creado_; }
  const EntradaCoordenadas& Entrada() const { return entrada_; }

 private:
  void Inserta();
  void Modifica();
  void Elimina();
  void RellenaLista();
  void Aceptar();

  DestinoEntradaManual destino_;
  ServicioDialogos& dialogos_;
  EntradaCoordenadas entrada_;
  bool creado_ = false;

  QLineEdit* punto_;
  CampoNumeroManual* x_;
  CampoNumeroManual* y_;
  CampoNumeroManual* z_;
  QLineEdit* codigo_;
  QListWidget* lista_;
};

// "Modificar Punto" of a coordinate line.
class FrmModEntXYZ : public QDialog {
  Q_OBJECT

 public:
  FrmModEntXYZ(EntradaCoordenadas& entrada, int indice, ServicioDialogos& dialogos, QWidget* padre = nullptr);

 private:
  void Aceptar();

  EntradaCoordenadas& entrada_;
  int indice_;
  ServicioDialogos& dialogos_;
  QLineEdit* punto_;
  CampoNumeroManual* x_;
  CampoNumeroManual* y_;
  CampoNumeroManual* z_;
  QLineEdit* codigo_;
};

}  // namespace velorin::gui
