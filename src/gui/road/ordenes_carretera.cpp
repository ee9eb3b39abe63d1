// The commands of the road conversion subsystem in the main window.

#include "gui/road/ventana_clip.h"
#include "gui/road/ventana_clip_acu.h"
#include "gui/road/ventana_landxml.h"
#include "gui/road/ventana_landxml_acu.h"
#include "gui/road/ventana_programa_acu.h"
#include "gui/road/ventana_programa_gdm.h"
#include "gui/road/ventanas_perfiles_ter.h"
#include "gui/road/ventanas_programas.h"
#include "gui/shell/registro_ordenes.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/ventana_principal.h"

namespace velorin::gui {

// Each SustituyeOrden replaces a menu command's handler with a lambda that builds the conversion
// window on the stack and runs it modally through ServicioDialogos. The window is destroyed when
// the lambda returns, so nothing of it outlives the command. The lambdas hold the main window by
// reference and stay usable only while it lives.
void RegistraOrdenesCarretera(VentanaPrincipal& ventana) {
  ventana.SustituyeOrden(Orden::kClipAGdm, [&ventana] {
    VentanaClip clip(ventana.Config(), ventana.Carpetas(), ventana.Dialogos(), &ventana);
    ventana.Dialogos().Ejecuta(clip);
  });
  ventana.SustituyeOrden(Orden::kLandXmlAGdm, [&ventana] {
    VentanaLandXml landXml(ventana.Config(), ventana.Carpetas(), ventana.Dialogos(), &ventana);
    ventana.Dialogos().Ejecuta(landXml);
  });
  ventana.SustituyeOrden(Orden::kClipAAcu, [&ventana] {
    VentanaClipAcu clipAcu(ventana.Config(), ventana.Carpetas(), ventana.Dialogos(), &ventana);
    ventana.Dialogos().Ejecuta(clipAcu);
  });
  ventana.SustituyeOrden(Orden::kLandXmlAAcu, [&ventana] {
    VentanaLandXmlAcu landXmlAcu(ventana.Config(), ventana.Carpetas(), ventana.Dialogos(), &ventana);
    ventana.Dialogos().Ejecuta(landXmlAcu);
  });
  ventana.SustituyeOrden(Orden::kPerfilesGdmAClip, [&ventana] {
    VentanaPerfilesGdm perfiles(ventana.Config(), ventana.Carpetas(), ventana.Dialogos(), &ventana);
    ventana.Dialogos().Ejecuta(perfiles);
  });
  ventana.SustituyeOrden(Orden::kPerfilesAcuAClip, [&ventana] {
    VentanaPerfilesAcu perfiles(ventana.Config(), ventana.Carpetas(), ventana.Dialogos(), &ventana);
    ventana.Dialogos().Ejecuta(perfiles);
  });

  // The other design programs: a menu item opens its window once the
  // program's registry entry converts that way; until then it keeps the
  // message of a command not yet available.
  for (const DescripcionVentanaGdm& d : VentanasGdmProgramas()) {
    // The program is looked up once at registration; the lambda keeps this pointer instead of
    // searching on each click.
    const ProgramaCarretera* programa = BuscaProgramaCarretera(d.Clave);
    // A GDM window needs both a converter function and a non-empty data list; failing either, no
    // handler is installed for d.Menu.
    if (programa == nullptr || programa->ConvierteGdm == nullptr || programa->DatosGdm.empty()) {
      continue;
    }
    ventana.SustituyeOrden(d.Menu, [&ventana, &d, programa] {
      VentanaProgramaGdm v(d, *programa, ventana.Config(), ventana.Carpetas(), ventana.Dialogos(), &ventana);
      ventana.Dialogos().Ejecuta(v);
    });
  }
  for (const DescripcionVentanaAcu& d : VentanasAcuProgramas()) {
    const ProgramaCarretera* programa = BuscaProgramaCarretera(d.Clave);
    // An ACU window needs only RegistrosAcu; the DatosGdm test of the GDM loop does not apply.
    if (programa == nullptr || programa->RegistrosAcu == nullptr) {
      continue;
    }
    // Same window pattern as above, with the ACU description and the program found at
    // registration.
    ventana.SustituyeOrden(d.Menu, [&ventana, &d, programa] {
      VentanaProgramaAcu v(d, *programa, ventana.Config(), ventana.Carpetas(), ventana.Dialogos(), &ventana);
      ventana.Dialogos().Ejecuta(v);
    });
  }
}

}  // namespace velorin::gui
