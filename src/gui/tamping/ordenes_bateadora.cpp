// The command of the tamping export in the main window.

#include "gui/shell/registro_ordenes.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/ventana_principal.h"
#include "gui/tamping/frm_exportar_bateadora.h"

namespace velorin::gui {

void RegistraOrdenesBateadora(VentanaPrincipal& ventana) {
  ventana.SustituyeOrden(Orden::kExportarBateadora, [&ventana] {
    FrmExportarBateadora bateadora(ventana.Config(), ventana.Carpetas(), ventana.Dialogos(), &ventana);
    ventana.Dialogos().Ejecuta(bateadora);
  });
}

}  // namespace velorin::gui
