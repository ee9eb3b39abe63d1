#pragma once

#include <QMainWindow>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/processing/trabajo.h"
#include "core/shell/configuracion.h"
#include "gui/shell/carpetas_programa.h"
#include "gui/shell/ordenes.h"

class QAction;
class QLabel;
class QMenu;
class QToolBar;

namespace velorin::gui {

class ServicioDialogos;

// The main window ("Calculo"). It owns the settings and the job for the whole
// run, leads every menu item and toolbar button to its command, and moves
// between the three command states of the job.
class VentanaPrincipal : public QMainWindow {
  Q_OBJECT

 public:
  enum class Estado {
    kSinFichero,             // no active file
    kObservacionesCargadas,  // observation file loaded, not processed
    kResultados,             // results available
  };

  VentanaPrincipal(CarpetasPrograma carpetas, Configuracion configuracion, ServicioDialogos& dialogos,
                   QWidget* padre = nullptr);

  Configuracion& Config() { return configuracion_; }
  Trabajo& TrabajoActual() { return trabajo_; }
  const CarpetasPrograma& Carpetas() const { return carpetas_; }
  ServicioDialogos& Dialogos() { return dialogos_; }

  // The command states. MenuActivar shows the active file in the status bar,
  // MenuDesActivar the text " No hay fichero Activo ".
  void MenuActivar();
  void MenuDesActivar();
  void EstadoObservacionesCargadas();
  Estado EstadoActual() const { return estado_; }

  // Runs a command, as its menu item does.
  void Ejecuta(Orden orden);
  // Runs the command of a toolbar key (also "GDMPC" and "PCGDM").
  void PulsaClave(const QString& clave);
  // Puts the action of a command in place of the current one. Each subsystem
  // registers its commands so (gui/shell/registro_ordenes.h).
  void SustituyeOrden(Orden orden, std::function<void()> accion);

  // The menu item and the toolbar button of a command (nullptr when it has none).
  QAction* AccionDe(Orden orden) const;
  QAction* BotonDe(Orden orden) const;
  // Toolbar entry `indice` (from 1; separators count).
  QAction* Boton(int indice) const;
  QString TextoEstado() const;
  void PonTextoEstado(const QString& texto);

  // Opens a file named from outside (the command line, the desktop's "Open
  // with") as "Abrir Fichero Puntos" opens the file chosen in its dialog, with
  // the same questions. A file that is not there gives the message of a file
  // that cannot be opened and leaves the job as it was.
  void AbreFicheroDado(const QString& ruta);

  // Shows "Función no disponible todavía" for a command whose window is not
  // part of the program yet.
  void FuncionNoDisponible();

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  void CreaMenus();
  void CreaBarra();
  void CreaAreaCentral();
  void RegistraOrdenes();
  void AplicaEstado(Estado estado);

  void AbrirFicheroPuntos();
  // "Abrir Fichero Puntos" with the file `dado` in place of the open dialog.
  void AbreFichero(std::optional<std::string> dado);
  void AbrirFicheroResultados();
  void EditarFicheroObservaciones();
  void AcercaDe();
  void ComunicacionS400();

  CarpetasPrograma carpetas_;
  Configuracion configuracion_;
  Trabajo trabajo_;
  ServicioDialogos& dialogos_;
  Estado estado_ = Estado::kSinFichero;

  std::map<Orden, std::function<void()>> ordenes_;
  std::map<Orden, QAction*> acciones_;      // menu items
  std::map<Orden, QAction*> botonesOrden_;  // toolbar buttons
  std::vector<QAction*> botones_;           // the toolbar in order, separators included
  // The menus that the command states switch as a whole, with their commands.
  std::vector<std::pair<QMenu*, std::vector<Orden>>> menusSegunEstado_;
  QLabel* panelEstado_ = nullptr;
};

}  // namespace velorin::gui
