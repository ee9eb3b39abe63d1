// The commands of the instrument communication subsystem in the main window.

#include "gui/comm/ordenes_comunicacion.h"

#include <QFileInfo>

#include "core/processing/trabajo.h"
#include "core/shell/configuracion.h"
#include "core/shell/error.h"
#include "core/shell/ini.h"
#include "core/shell/rutas.h"
#include "gui/comm/dialogo_config.h"
#include "gui/comm/ventana_envio.h"
#include "gui/comm/ventana_volcar.h"
#include "gui/comm/ventanas_prismas.h"
#include "gui/shell/registro_ordenes.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"
#include "gui/shell/ventana_principal.h"

namespace velorin::gui {

namespace {

const QString kAtencion = QStringLiteral("Atención");

std::unique_ptr<comm::Puerto> Puerto(const FabricaPuerto& fabrica) { return fabrica ? fabrica() : nullptr; }

// The downloaded file becomes the active observation file and is processed
// at once, as a freshly opened one is.
void ActivaVolcado(VentanaPrincipal& v, const std::string& ruta) {
  if (FicheroDerivadoEsElMismo(ruta)) {
    v.Dialogos().Mensaje(&v, IconoMensaje::kError, kAtencion, DesdeUtf8(kMensajeFicheroDerivado));
    return;
  }
  Trabajo& trabajo = v.TrabajoActual();
  trabajo.CierraFicheros();
  trabajo.CierraResultados();
  trabajo.nomfitxer = ruta;
  trabajo.CodifNumerica = true;
  v.PonTextoEstado(DesdeUtf8(ruta));
  v.EstadoObservacionesCargadas();
  v.Ejecuta(Orden::kProcesar);
}

// "Estación--->PC" and the toolbar's "Volcado".
void EstacionAPc(VentanaPrincipal& v, const FabricaPuerto& fabrica) {
  std::string ultimoVolcado;
  {
    VentanaVolcar volcar(v.Config(), v.Carpetas(), v.Dialogos(), Puerto(fabrica), &v);
    v.Dialogos().Ejecuta(volcar);
    ultimoVolcado = volcar.UltimoVolcado();
  }
  if (ultimoVolcado.empty() ||
      v.Dialogos().Pregunta(&v, kAtencion,
                            QStringLiteral("¿Desea que el último fichero volcado pase a ser el fichero activo?")) !=
          RespuestaSiNo::kSi) {
    return;
  }
  ActivaVolcado(v, ultimoVolcado);
}

// "PC <---> Trimble ACU": the controller's own transfer program, named in the
// settings file (its default path written there when none is).
void PcTrimbleAcu(VentanaPrincipal& v) {
  const std::string ini = v.Carpetas().Datos + "/" + std::string(kNombreFicheroIni);
  std::string programa = LeeIni("DataTransfer", "Directorio", ini, "");
  if (programa.empty()) {
    programa = std::string(kRutaDataXferDefecto);
    try {
      EscribeIni(programa, "DataTransfer", "Directorio", ini);
    } catch (const Error&) {
      // The default is used all the same; it is written again next time.
    }
  }
  const QString ruta = DesdeUtf8(programa);
  if (QFileInfo(ruta).isFile()) {
    v.Dialogos().IniciaPrograma(ruta, {});
    return;
  }
  v.Dialogos().Mensaje(&v, IconoMensaje::kError, kAtencion,
                       QStringLiteral("Debe instalarse el software:\r\n TRIMBLE DATATRANSFER"));
}

}  // namespace

void RegistraOrdenesComunicacion(VentanaPrincipal& ventana, FabricaPuerto fabrica) {
  ventana.SustituyeOrden(Orden::kEstacionAPc, [&ventana, fabrica] { EstacionAPc(ventana, fabrica); });
  ventana.SustituyeOrden(Orden::kPcAEstacion, [&ventana, fabrica] {
    VentanaEnvio envio(ventana.Config(), ventana.Carpetas(), ventana.Dialogos(), Puerto(fabrica), &ventana);
    ventana.Dialogos().Ejecuta(envio);
  });
  ventana.SustituyeOrden(Orden::kPcTrimbleAcu, [&ventana] { PcTrimbleAcu(ventana); });
  ventana.SustituyeOrden(Orden::kPrismaGdm600, [&ventana, fabrica] {
    VentanaMedicion medicion(ventana.Config(), ventana.Carpetas(), ventana.Dialogos(), fabrica, &ventana);
    ventana.Dialogos().Ejecuta(medicion);
  });
  ventana.SustituyeOrden(Orden::kConfiguracion, [&ventana] {
    DialogoConfig config(ventana.Config(), ventana.Dialogos(), &ventana);
    ventana.Dialogos().Ejecuta(config);
  });
}

void RegistraOrdenesComunicacion(VentanaPrincipal& ventana) { RegistraOrdenesComunicacion(ventana, nullptr); }

}  // namespace velorin::gui
