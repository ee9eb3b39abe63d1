// The commands of the editing and output subsystem in the main window.

#include "gui/output/frm_dxf.h"
#include "gui/output/frm_guardar.h"
#include "gui/output/frm_media.h"
#include "gui/output/ventana_imprimir.h"
#include "gui/output/ventana_listados.h"
#include "gui/output/ventanas_edicion.h"
#include "gui/output/ventanas_entrada_manual.h"
#include "gui/shell/registro_ordenes.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/ventana_principal.h"

namespace velorin::gui {
namespace {

DestinoEntradaManual DestinoDe(VentanaPrincipal& ventana) {
  return {ventana.TrabajoActual(), ventana.Config(), ventana.Carpetas().Personal};
}

// "Imprimir": the job printed, or saved as a PDF file.
void AbreImprimir(VentanaPrincipal& ventana, QWidget* padre) {
  VentanaImprimir imprimir(ventana.TrabajoActual(), ventana.Config().DirTrabajo, ventana.Carpetas().Personal,
                           ventana.Dialogos(), ImpresorasInstaladas(), padre);
  ventana.Dialogos().Ejecuta(imprimir);
}

void ActivaSiCreado(VentanaPrincipal& ventana, bool creado) {
  if (creado) {
    ventana.MenuActivar();
    ventana.Ejecuta(Orden::kListado);
  }
}

}  // namespace

void RegistraOrdenesSalida(VentanaPrincipal& ventana) {
  // "Listado": the listing window with the plan graphic.
  ventana.SustituyeOrden(Orden::kListado, [&ventana] {
    VentanaListados listados(ventana.TrabajoActual(), ventana.Dialogos(), &ventana);
    listados.AlImprimir([&ventana, &listados] { AbreImprimir(ventana, &listados); });
    ventana.Dialogos().Ejecuta(listados);
  });
  // "Imprimir...", its toolbar key and the listing window's "Imprimir".
  ventana.SustituyeOrden(Orden::kImprimir, [&ventana] { AbreImprimir(ventana, &ventana); });
  // "Edición Puntos" and "Edición Estaciones": editing the job's points and
  // showing its stations.
  ventana.SustituyeOrden(Orden::kEdicionPuntos,
                         [&ventana] { AbreEdicionPuntos(ventana.TrabajoActual(), ventana.Dialogos(), &ventana); });
  ventana.SustituyeOrden(Orden::kEdicionEstaciones,
                         [&ventana] { AbreEdicionEstaciones(ventana.TrabajoActual(), ventana.Dialogos(), &ventana); });
  // "Calcular Media": the means of points of the open result file.
  ventana.SustituyeOrden(Orden::kCalcularMedia, [&ventana] {
    FrmMedia media(ventana.TrabajoActual(), ventana.Dialogos(), &ventana);
    ventana.Dialogos().Ejecuta(media);
  });
  // "Entrada Manual de datos": a job typed in becomes the active job and
  // opens in the listing window.
  ventana.SustituyeOrden(Orden::kEntradaAngulosDistancias, [&ventana] {
    FrmEntrMan entrada(DestinoDe(ventana), ventana.Dialogos(), &ventana);
    ventana.Dialogos().Ejecuta(entrada);
    ActivaSiCreado(ventana, entrada.TrabajoCreado());
  });
  ventana.SustituyeOrden(Orden::kEntradaCoordenadas, [&ventana] {
    FrmEntManCoord entrada(DestinoDe(ventana), ventana.Dialogos(), &ventana);
    ventana.Dialogos().Ejecuta(entrada);
    ActivaSiCreado(ventana, entrada.TrabajoCreado());
  });
  // "Generar DXF" and the toolbar key "DXF": the job drawn as a DXF file.
  ventana.SustituyeOrden(Orden::kGenerarDxf, [&ventana] {
    FrmDXF dxf(ventana.TrabajoActual(), ventana.Config(), ventana.Carpetas().Personal, ventana.Dialogos(), &ventana);
    ventana.Dialogos().Ejecuta(dxf);
  });
  // "Guardar como ..." and the toolbar key "Guardar": the job saved in one of
  // the thirteen formats.
  ventana.SustituyeOrden(Orden::kGuardarComo, [&ventana] {
    FrmGuardar guardar(ventana.TrabajoActual(), ventana.Config(), ventana.Carpetas().Personal, ventana.Dialogos(),
                       &ventana);
    ventana.Dialogos().Ejecuta(guardar);
  });
}

}  // namespace velorin::gui
