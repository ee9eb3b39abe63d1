#pragma once

// The code library window (Libreria, "Librería de Códigos") and its two
// dialogs, InsCod and ModCod. The window edits the job's code table in place,
// saves it to and loads it from ".cod" files and applies it to the open result
// file.

#include <QDialog>
#include <QString>

#include "core/processing/trabajo.h"
#include "core/shell/configuracion.h"
#include "gui/shell/carpetas_programa.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace velorin::gui {

class ServicioDialogos;

// InsCod ("Insertar Código"): a new short code and its label. "Aceptar"
// refuses to close while either is blank ("Faltan Datos").
class DialogoInsCod : public QDialog {
  Q_OBJECT

 public:
  DialogoInsCod(ServicioDialogos& dialogos, QWidget* padre = nullptr);
  QString Numero() const;
  QString Etiqueta() const;

 private:
  ServicioDialogos& dialogos_;
  QLineEdit* numero_;
  QLineEdit* etiqueta_;
};

// ModCod ("Modificar Código"): the short code shown, its label editable;
// "Aceptar" refuses a blank label ("Faltan Datos").
class DialogoModCod : public QDialog {
  Q_OBJECT

 public:
  DialogoModCod(const QString& codigo, const QString& etiqueta, ServicioDialogos& dialogos, QWidget* padre = nullptr);
  QString Etiqueta() const;

 private:
  ServicioDialogos& dialogos_;
  QLineEdit* etiqueta_;
};

// Libreria ("Librería de Códigos"). "Aceptar" keeps the table for the rest of
// the program run; closing the window any other way empties a table that was
// never accepted.
class VentanaLibreria : public QDialog {
  Q_OBJECT

 public:
  VentanaLibreria(Trabajo& trabajo, Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
                  QWidget* padre = nullptr);

  void done(int resultado) override;

 private:
  void Llena(bool importada);
  void AplicaReglas();
  int Seleccionada() const;  // the selected row (from 0), or -1
  void Nuevo();
  void Modificar();
  void Borrar();
  void Importar();
  void Guardar();
  void Actualizar();
  QString CarpetaDialogo();

  Trabajo& trabajo_;
  Configuracion& config_;
  const CarpetasPrograma& carpetas_;
  ServicioDialogos& dialogos_;
  QListWidget* lista_;
  QPushButton* modificar_;
  QPushButton* borrar_;
  QPushButton* actualizar_;
};

}  // namespace velorin::gui
