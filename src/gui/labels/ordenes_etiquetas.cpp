// The commands of the label and format utilities in the main window.

#include "gui/labels/frm_imp_magellan.h"
#include "gui/labels/ventana_conversor.h"
#include "gui/labels/ventanas_etiquetas.h"
#include "gui/shell/registro_ordenes.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/ventana_principal.h"

namespace velorin::gui {
namespace {

// Replaces the command's handler with one that builds a modal window of type Ventana on the stack
// and runs it. Ventana must take the configuration, folders, dialog service and parent. The lambda
// holds the main window by reference, so that window must outlive the command.
template <class Ventana>
void Registra(VentanaPrincipal& ventana, Orden orden) {
  ventana.SustituyeOrden(orden, [&ventana] {
    Ventana v(ventana.Config(), ventana.Carpetas(), ventana.Dialogos(), &ventana);
    ventana.Dialogos().Ejecuta(v);
  });
}

// Same as Registra, but for the shared converter window. The id is copied into the lambda and
// picks the registry entry each time the command runs.
void RegistraConversor(VentanaPrincipal& ventana, Orden orden, IdConversor id) {
  ventana.SustituyeOrden(orden, [&ventana, id] {
    VentanaConversor v(id, ventana.Config(), ventana.Carpetas(), ventana.Dialogos(), &ventana);
    ventana.Dialogos().Ejecuta(v);
  });
}

}  // namespace

void RegistraOrdenesEtiquetas(VentanaPrincipal& ventana) {
  Registra<FrmEtiq>(ventana, Orden::kEtiquetasAAscii);
  Registra<FrmAsc2E>(ventana, Orden::kAsciiAEtiquetas);
  Registra<FrmConvNum>(ventana, Orden::kRenumerarGdm);
  Registra<FrmCambAng>(ventana, Orden::kModificarAngulosGdm);
  Registra<FrmImpLowrance>(ventana, Orden::kFicheroLowrance);
  RegistraConversor(ventana, Orden::kFiltradoGdm, IdConversor::kFiltrarGdm);
  RegistraConversor(ventana, Orden::kAsciiADini, IdConversor::kAsciiADini);
  RegistraConversor(ventana, Orden::kDiniAAscii, IdConversor::kDiniAAscii);
  RegistraConversor(ventana, Orden::kGdmASdr, IdConversor::kGdmASdr);
  // "Ficheros Ascii MAGELLAN (Media)": the saved list becomes the active job,
  // shown in the listing window.
  ventana.SustituyeOrden(Orden::kImportarMagellanMedia, [&ventana] {
    FrmImpMagellan magellan(ventana.TrabajoActual(), ventana.Config(), ventana.Carpetas(), ventana.Dialogos(),
                            &ventana);
    ventana.Dialogos().Ejecuta(magellan);
    // The menus are activated and the listing opened only when the dialog saved the list into the
    // active job; otherwise nothing changes.
    if (magellan.TrabajoCreado()) {
      ventana.MenuActivar();
      ventana.Ejecuta(Orden::kListado);
    }
  });
}

}  // namespace velorin::gui
