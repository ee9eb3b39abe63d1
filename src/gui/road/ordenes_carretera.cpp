// The commands of the road conversion subsystem in the main window.

#include "gui/road/ventana_clip.h"
#include "gui/road/ventana_clip_acu.h"
#include "gui/road/ventana_landxml.h"
#include "gui/road/ventana_landxml_acu.h"
#include "gui/road/ventanas_perfiles_ter.h"
#include "gui/shell/registro_ordenes.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/ventana_principal.h"

namespace velorin::gui {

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
}

}  // namespace velorin::gui
