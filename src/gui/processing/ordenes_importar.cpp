// The "Importar..." items of the main window: the data-loss warning, the
// open dialog, the question when the file looks like another format, the
// import with its dialogs, the closing message and the listing window.

#include <QDir>

#include "core/processing/importaciones/importacion.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/rutas.h"
#include "gui/acu/dialogo_propiedades_acu.h"
#include "gui/processing/dialogos_importar.h"
#include "gui/processing/preguntas_proceso_qt.h"
#include "gui/shell/dialogos_principales.h"
#include "gui/shell/registro_ordenes.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"
#include "gui/shell/ventana_principal.h"

namespace velorin::gui {
namespace {

// The window's answers to what an import asks beyond a processing run.
class PreguntasImportacionQt : public PreguntasImportacion {
 public:
  PreguntasImportacionQt(QWidget* ventana, ServicioDialogos& dialogos) : ventana_(ventana), dialogos_(dialogos) {}

  std::optional<std::array<double, 3>> CoordenadasReferencia() override {
    DialogoCoordenadasReferencia d(ventana_);
    if (dialogos_.Ejecuta(d) != QDialog::Accepted) {
      return std::nullopt;
    }
    return d.Coordenadas();
  }
  PropiedadesImportacionAcu PropiedadesAcu(const std::string& factor) override {
    DialogoPropiedadesAcu d(dialogos_, ventana_);
    d.PonFactor(factor);
    dialogos_.Ejecuta(d);
    return d.Propiedades();
  }
  void Informa(const std::string& mensaje) override {
    dialogos_.Mensaje(ventana_, IconoMensaje::kInformacion, QStringLiteral("Atención"), DesdeUtf8(mensaje));
  }

 private:
  QWidget* ventana_;
  ServicioDialogos& dialogos_;
};

// Atencion2 when results are loaded; false when the user cancelled.
bool AceptaPerdida(VentanaPrincipal& v) {
  if (!v.TrabajoActual().HayResultados()) {
    return true;
  }
  DialogoPerdidaDatos aviso(&v);
  return v.Dialogos().Ejecuta(aviso) == QDialog::Accepted;
}

// Runs the import and shows how it ended: the count and report, the listing
// window and *results available*; a failed or cancelled import leaves no
// active file. Returns the records written.
int Importa(VentanaPrincipal& v, const FormatoImportacion& formato, const std::string& ruta,
            const OpcionesImportacion& opciones = {}) {
  ServicioDialogos& dialogos = v.Dialogos();
  PreguntasProcesoQt preguntas(&v, dialogos, [&v](const QString& texto) { v.PonTextoEstado(texto); });
  PreguntasImportacionQt importacion(&v, dialogos);
  const ResultadoProceso r = Importar(v.TrabajoActual(), formato, ruta, preguntas, importacion, opciones);
  switch (r.fin) {
    case ResultadoProceso::Fin::kNoIniciado:
      return 0;  // refused before anything changed
    case ResultadoProceso::Fin::kCancelado:
      v.MenuDesActivar();
      return 0;
    case ResultadoProceso::Fin::kCompleto:
      break;
  }
  std::string texto = r.MensajeFinal;
  for (const std::string& linea : LineasInforme(r)) {
    texto += "\r\n" + linea;
  }
  dialogos.Mensaje(&v, IconoMensaje::kInformacion, QStringLiteral("Atención"), DesdeUtf8(texto));
  v.MenuActivar();
  v.Ejecuta(Orden::kListado);
  return r.NumRegistros;
}

// "El fichero parece ... ¿Importarlo como ...?": false when answered No.
bool ImportaComoElegido(VentanaPrincipal& v, const FormatoImportacion& formato, const std::string& ruta) {
  std::optional<std::string> pregunta;
  try {
    pregunta = PreguntaOtroFormato(LeeFicheroEntero(ruta), formato);
  } catch (const Error&) {
    return true;  // the import says itself why the file cannot be read
  }
  return !pregunta || v.Dialogos().Pregunta(&v, QStringLiteral("Atención"), DesdeUtf8(*pregunta)) == RespuestaSiNo::kSi;
}

// An item of a file format: warning, open dialog, question, import.
void ImportaFormato(VentanaPrincipal& v, const char* clave) {
  const FormatoImportacion& formato = *FormatoImportacionDeClave(clave);
  if (!AceptaPerdida(v)) {
    return;
  }
  Configuracion& config = v.Config();
  config.DirTrabajo = CarpetaInicial(config.DirTrabajo, v.Carpetas().Personal);
  const QString elegida = v.Dialogos().AbrirFichero(&v, QStringLiteral("Abrir Archivo"), DesdeUtf8(config.DirTrabajo),
                                                    QString::fromUtf8(formato.Filtro));
  if (elegida.isEmpty()) {
    return;  // the job stays as it was
  }
  const std::string ruta = HaciaUtf8(QDir::toNativeSeparators(elegida));
  config.DirTrabajo = DirFichero(ruta);
  if (!ImportaComoElegido(v, formato, ruta)) {
    return;
  }
  v.PonTextoEstado(DesdeUtf8(ruta));
  Importa(v, formato, ruta);
}

// "Fichero ASCII (formato múltiple)": the column dialog imports.
void ImportaMultiple(VentanaPrincipal& v) {
  const FormatoImportacion& formato = *FormatoImportacionDeClave("multi");
  DialogoAsciiMultiple dialogo(
      v.Config(), v.Carpetas().Personal, v.Dialogos(),
      [&v, &formato](const std::string& ruta, const OpcionesImportacion& opciones) {
        if (!AceptaPerdida(v)) {
          return 0;
        }
        v.PonTextoEstado(DesdeUtf8(ruta));
        return Importa(v, formato, ruta, opciones);
      },
      &v);
  v.Dialogos().Ejecuta(dialogo);
}

}  // namespace

void RegistraOrdenesImportar(VentanaPrincipal& ventana) {
  const std::pair<Orden, const char*> formatos[] = {
      {Orden::kImportarNxyzc, "nxyzc"},
      {Orden::kImportarAcad, "acad"},
      {Orden::kImportarAcu, "acu"},
      {Orden::kImportarSokkiaSet530, "set530"},
      {Orden::kImportarTarjetasSokkia, "sokkia"},
      {Orden::kImportarAdvantage, "advantage"},
      {Orden::kImportarMagellan, "magellan"},
  };
  for (const auto& [orden, clave] : formatos) {
    ventana.SustituyeOrden(orden, [&ventana, clave = clave] { ImportaFormato(ventana, clave); });
  }
  ventana.SustituyeOrden(Orden::kImportarFormatoMultiple, [&ventana] { ImportaMultiple(ventana); });
}

}  // namespace velorin::gui
