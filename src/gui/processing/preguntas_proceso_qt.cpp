/*
 * Answers a processing run's callbacks with Qt windows, shared between the run and the main
 * window. Empieza opens a progress window held in a unique_ptr, Avanza updates it and the status
 * text through the callback given at construction, and Termina closes and frees it, so Progreso is
 * non-null only between Empieza and Termina. Each question builds a modal dialog on the stack,
 * parented to the window, runs it through ServicioDialogos and turns its result code into the
 * core's answer. A question whose dialog is not accepted answers nullopt or kFinalizar.
 */
#include "gui/processing/preguntas_proceso_qt.h"

#include <QCoreApplication>

#include "gui/bases/dialogos_bases.h"
#include "gui/processing/dialogos_proceso.h"
#include "gui/shell/servicio_dialogos.h"
#include "gui/shell/texto_qt.h"

namespace velorin::gui {

PreguntasProcesoQt::PreguntasProcesoQt(QWidget* ventana, ServicioDialogos& dialogos,
                                       std::function<void(const QString&)> estado)
    : ventana_(ventana), dialogos_(dialogos), estado_(std::move(estado)) {}

PreguntasProcesoQt::~PreguntasProcesoQt() = default;

void PreguntasProcesoQt::Empieza(int puntos) {
  // make_unique replaces, and so deletes, any window still held from an earlier Empieza.
  progreso_ = std::make_unique<VentanaProgreso>(puntos, ventana_);
  progreso_->show();
  // Lets the window paint before the reading keeps the event loop busy.
  QCoreApplication::processEvents();
}

void PreguntasProcesoQt::Avanza(int numRegistros) {
  estado_(DesdeUtf8(TextoProgreso(numRegistros)));
  if (progreso_) {
    progreso_->Pon(numRegistros);
  }
  // The progress bar repaints between blocks.
  QCoreApplication::processEvents();
}

void PreguntasProcesoQt::Termina() {
  if (progreso_) {
    // Cierra is needed because the window refuses a close from the user; reset then deletes it,
    // and Progreso returns null from here on.
    progreso_->Cierra();
    progreso_.reset();
  }
}

void PreguntasProcesoQt::Error(const std::string& mensaje) {
  dialogos_.Mensaje(ventana_, IconoMensaje::kError, QStringLiteral("Atención"), DesdeUtf8(mensaje));
}

PreguntasProceso::Omitir PreguntasProcesoQt::PuntoIncompleto(const DatosPuntoIncompleto& punto) {
  DialogoPuntoIncompleto dialogo(punto, ventana_);
  // Any result other than kIgnorar, including closing the dialog, ends the run.
  return dialogos_.Ejecuta(dialogo) == DialogoPuntoIncompleto::kIgnorar ? Omitir::kIgnorarPunto : Omitir::kFinalizar;
}

PreguntasProceso::Omitir PreguntasProcesoQt::ObservacionIncompleta(const DatosObservacionIncompleta& observacion) {
  DialogoObservacionIncompleta dialogo(observacion, ventana_);
  // Same value as DialogoPuntoIncompleto::kIgnorar, reached through the shared base.
  return dialogos_.Ejecuta(dialogo) == DialogoFaltanDatos::kIgnorar ? Omitir::kIgnorarPunto : Omitir::kFinalizar;
}

void PreguntasProcesoQt::ErrorFormato(const std::string& punto) {
  DialogoErrorFormato dialogo(DesdeUtf8(punto), ventana_);
  dialogos_.Ejecuta(dialogo);
}

std::optional<DatosEstacionInicio> PreguntasProcesoQt::PideEstacionInicio(const std::vector<RegBase>& bases) {
  DialogoEstacionInicio dialogo(bases, dialogos_, ventana_);
  if (dialogos_.Ejecuta(dialogo) != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialogo.Datos();
}

// The point name is not used; the three known values preset the dialog's coordinate boxes.
std::optional<std::array<double, 3>> PreguntasProcesoQt::PideCoordenadas(const std::string&, const std::string& mensaje,
                                                                         const std::array<std::string, 3>& conocidas) {
  DialogoInsBase dialogo(dialogos_, DesdeUtf8(mensaje),
                         {DesdeUtf8(conocidas[0]), DesdeUtf8(conocidas[1]), DesdeUtf8(conocidas[2])}, ventana_);
  if (dialogos_.Ejecuta(dialogo) != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialogo.Coordenadas();
}

PreguntasProceso::Eleccion PreguntasProcesoQt::EligeCoordenadas(const std::string& encabezado,
                                                                const std::array<Fijo4, 3>& primeras,
                                                                const std::array<Fijo4, 3>& segundas, bool manuales) {
  DialogoEligBase dialogo(DesdeUtf8(encabezado), primeras, segundas,
                          manuales ? TextosEligBaseManuales() : TextosEligBase(), ventana_);
  // kPuntos picks the first set and kBase the second; any other result, a rejection included,
  // finalizes the run.
  switch (dialogos_.Ejecuta(dialogo)) {
    case DialogoEligBase::kPuntos:
      return Eleccion::kPrimera;
    case DialogoEligBase::kBase:
      return Eleccion::kSegunda;
    default:
      return Eleccion::kFinalizar;
  }
}

std::optional<double> PreguntasProcesoQt::PideAlturaInstrumento(const std::string& estacion) {
  DialogoAlturaInstrumento dialogo(estacion, dialogos_, ventana_);
  // A cancelled height becomes nullopt, which the run takes as the end of processing.
  if (dialogos_.Ejecuta(dialogo) != QDialog::Accepted) {
    return std::nullopt;
  }
  return dialogo.Altura();
}

VentanaProgreso* PreguntasProcesoQt::Progreso() const { return progreso_.get(); }

}  // namespace velorin::gui
