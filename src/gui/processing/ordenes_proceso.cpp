// The commands of the processing subsystem in the main window.

#include <QCoreApplication>

#include "core/processing/proceso.h"
#include "core/processing/reconocimiento.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "gui/processing/dialogos_proceso.h"
#include "gui/processing/preguntas_proceso_qt.h"
#include "gui/shell/registro_ordenes.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"
#include "gui/shell/ventana_principal.h"

namespace velorin::gui {
namespace {

// The format of the field file, read from its content; nothing when it is not
// recognised or cannot be read (the run then says so itself).
std::optional<FormatoReconocido> FormatoDelFichero(const std::string& ruta) {
  try {
    return ReconoceFormato(LeeFicheroEntero(ruta));
  } catch (const Error&) {
    return std::nullopt;
  }
}

// "Procesar": the settings of the run, then the run itself with its progress,
// questions and summary.
void Procesar(VentanaPrincipal& v) {
  Trabajo& trabajo = v.TrabajoActual();
  ServicioDialogos& dialogos = v.Dialogos();
  OpcionesProceso opciones;
  {
    DialogoConfigProc configuracion(v.Config(), dialogos, &v);
    if (const std::optional<FormatoReconocido> formato = FormatoDelFichero(trabajo.nomfitxer)) {
      configuracion.Reconoce(*formato);
    }
    if (dialogos.Ejecuta(configuracion) != QDialog::Accepted) {
      return;  // nothing changes
    }
    opciones = configuracion.Opciones();
  }
  QCoreApplication::processEvents();
  PreguntasProcesoQt preguntas(&v, dialogos, [&v](const QString& texto) { v.PonTextoEstado(texto); });
  const ResultadoProceso r = velorin::Procesar(trabajo, opciones, v.Carpetas().Datos, preguntas);
  switch (r.fin) {
    case ResultadoProceso::Fin::kNoIniciado:
      v.PonTextoEstado(DesdeUtf8(trabajo.nomfitxer));
      return;
    case ResultadoProceso::Fin::kCancelado:
      v.MenuDesActivar();
      return;
    case ResultadoProceso::Fin::kCompleto:
      break;
  }
  if (r.MensajeFinal.empty()) {
    DialogoResumen resumen(r, &v);
    dialogos.Ejecuta(resumen);
  } else {
    // A point list ends with its count, and the report when there is one.
    std::string texto = r.MensajeFinal;
    const std::vector<std::string> lineas = LineasResumen(r);
    for (std::size_t i = 3; i < lineas.size(); ++i) {
      texto += "\r\n" + lineas[i];
    }
    dialogos.Mensaje(&v, IconoMensaje::kInformacion, QStringLiteral("Atención"), DesdeUtf8(texto));
  }
  v.MenuActivar();
  v.Ejecuta(Orden::kListado);
}

}  // namespace

void RegistraOrdenesProceso(VentanaPrincipal& ventana) {
  ventana.SustituyeOrden(Orden::kProcesar, [&ventana] { Procesar(ventana); });
}

}  // namespace velorin::gui
