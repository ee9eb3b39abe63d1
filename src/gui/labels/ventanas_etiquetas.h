#pragma once

// The two label/ASCII conversion windows and their label list: the frame
// "Etiquetas:" with "Insertar", "Modificar" and "Borrar" (a double click
// modifies), the dialogs NewEtiq, ModfEtiq and EtiqIni, and "Eti.cfg"
// loaded when a window opens and written when it closes (only when the list
// is not empty).

#include <QDialog>
#include <QGroupBox>
#include <string>
#include <vector>

#include "gui/labels/ventana_conversor.h"

class QListWidget;
class QPushButton;

namespace velorin::gui {

// NewEtiq ("Nueva Etiqueta"): the box "Etiqueta:"; "Aceptar" refuses a blank
// text and one the list already holds.
class NewEtiq : public QDialog {
  Q_OBJECT
 public:
  NewEtiq(const std::vector<std::string>& lista, ServicioDialogos& dialogos, QWidget* padre = nullptr);
  QString Etiqueta() const;

 private:
  void Acepta();
  const std::vector<std::string>& lista_;
  ServicioDialogos& dialogos_;
  QLineEdit* etiqueta_;
};

// ModfEtiq ("Modificar Etiqueta"): the current entry and the box "Nueva
// Etiqueta:"; typing the current entry again is accepted.
class ModfEtiq : public QDialog {
  Q_OBJECT
 public:
  ModfEtiq(const std::vector<std::string>& lista, const std::string& actual, ServicioDialogos& dialogos,
           QWidget* padre = nullptr);
  QString Etiqueta() const;

 private:
  void Acepta();
  const std::vector<std::string>& lista_;
  std::string actual_;
  ServicioDialogos& dialogos_;
  QLineEdit* nueva_;
};

// EtiqIni ("Etiqueta Inicio"): the drop-down "Etiqueta:" of every entry, the
// first one selected.
class EtiqIni : public QDialog {
  Q_OBJECT
 public:
  EtiqIni(const std::vector<std::string>& lista, QWidget* padre = nullptr);
  int Elegida() const;

 private:
  QComboBox* etiqueta_;
};

// The frame "Etiquetas:" and the list it shows (cp1252 entries).
class MarcoEtiquetas : public QGroupBox {
  Q_OBJECT
 public:
  MarcoEtiquetas(std::vector<std::string> lista, ServicioDialogos& dialogos, QWidget* padre);
  const std::vector<std::string>& Lista() const { return lista_; }
  void Inserta();
  void Modifica();
  void Borra();

 private:
  void Muestra();
  std::vector<std::string> lista_;
  ServicioDialogos& dialogos_;
  QListWidget* vista_;
};

// A conversion window with the label list, which it keeps in "Eti.cfg".
class VentanaConEtiquetas : public VentanaConversor {
  Q_OBJECT
 public:
  VentanaConEtiquetas(IdConversor id, Configuracion& config, const CarpetasPrograma& carpetas,
                      ServicioDialogos& dialogos, QWidget* padre);
  void done(int resultado) override;

 protected:
  MarcoEtiquetas* Marco() const { return marco_; }
  // "No hay Etiquetas" for an empty list; false then.
  bool HayEtiquetas();

 private:
  MarcoEtiquetas* marco_;
};

// FrmEtiq: "Conversión Etiquetas a Ascii", with the tachymetric layout.
class FrmEtiq : public VentanaConEtiquetas {
  Q_OBJECT
 public:
  FrmEtiq(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
          QWidget* padre = nullptr);

 protected:
  bool Prepara(OpcionesConversion& o) override;

 private:
  QCheckBox* taquimetrico_;
};

// FrmAsc2E: "Conversión Ascii a Etiquetas GDM".
class FrmAsc2E : public VentanaConEtiquetas {
  Q_OBJECT
 public:
  FrmAsc2E(Configuracion& config, const CarpetasPrograma& carpetas, ServicioDialogos& dialogos,
           QWidget* padre = nullptr);

 protected:
  bool Prepara(OpcionesConversion& o) override;
};

}  // namespace velorin::gui
