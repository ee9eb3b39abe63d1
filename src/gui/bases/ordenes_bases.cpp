// The commands of the bases subsystem in the main window.

#include "gui/bases/ventana_bases.h"
#include "gui/bases/ventana_libreria.h"
#include "gui/shell/registro_ordenes.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/ventana_principal.h"

namespace velorin::gui {

void RegistraOrdenesBases(VentanaPrincipal& ventana) {
  // "Abrir Fichero Bases": the ImportBases window on the working set.
  ventana.SustituyeOrden(Orden::kAbrirFicheroBases, [&ventana] {
    VentanaBases bases(ventana.TrabajoActual(), ventana.Config(), ventana.Carpetas(), ventana.Dialogos(), &ventana);
    ventana.Dialogos().Ejecuta(bases);
  });
  // "Librería Códigos" (and the toolbar's "Libreria"): the code library window.
  ventana.SustituyeOrden(Orden::kLibreriaCodigos, [&ventana] {
    VentanaLibreria libreria(ventana.TrabajoActual(), ventana.Config(), ventana.Carpetas(), ventana.Dialogos(),
                             &ventana);
    ventana.Dialogos().Ejecuta(libreria);
  });
}

}  // namespace velorin::gui
