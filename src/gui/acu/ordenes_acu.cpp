// The commands of the ACU job subsystem in the main window.

#include "gui/acu/ventana_circulo.h"
#include "gui/shell/registro_ordenes.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/ventana_principal.h"

namespace velorin::gui {

void RegistraOrdenesAcu(VentanaPrincipal& ventana) {
  ventana.SustituyeOrden(Orden::kDatosBrutosCdCi, [&ventana] {
    VentanaCirculo circulo(ventana.Config(), ventana.Carpetas(), ventana.Dialogos(), &ventana);
    ventana.Dialogos().Ejecuta(circulo);
  });
}

}  // namespace velorin::gui
