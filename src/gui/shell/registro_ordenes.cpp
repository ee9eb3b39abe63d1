/*
 * Calls each subsystem's registration function on the given window, one after another, so one call
 * puts every subsystem's commands in place.
 */
#include "gui/shell/registro_ordenes.h"

namespace velorin::gui {

void RegistraOrdenesSubsistemas(VentanaPrincipal& ventana) {
  RegistraOrdenesProceso(ventana);
  RegistraOrdenesBases(ventana);
  RegistraOrdenesSalida(ventana);
  RegistraOrdenesComunicacion(ventana);
  RegistraOrdenesCarretera(ventana);
  RegistraOrdenesAcu(ventana);
  RegistraOrdenesBateadora(ventana);
  RegistraOrdenesEtiquetas(ventana);
  RegistraOrdenesImportar(ventana);
}

}  // namespace velorin::gui
