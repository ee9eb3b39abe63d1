#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "core/processing/proceso.h"

class QWidget;

namespace velorin::gui {

class ServicioDialogos;
class VentanaProgreso;

// The window's side of a processing run: the progress window and the status
// bar counter while the file is read, the dialogs when the run must ask, and
// error boxes.
class PreguntasProcesoQt : public PreguntasProceso {
 public:
  PreguntasProcesoQt(QWidget* ventana, ServicioDialogos& dialogos, std::function<void(const QString&)> estado);
  ~PreguntasProcesoQt() override;

  void Empieza(int puntos) override;
  void Avanza(int numRegistros) override;
  void Termina() override;
  void Error(const std::string& mensaje) override;
  Omitir PuntoIncompleto(const DatosPuntoIncompleto& punto) override;
  Omitir ObservacionIncompleta(const DatosObservacionIncompleta& observacion) override;
  void ErrorFormato(const std::string& punto) override;
  std::optional<DatosEstacionInicio> PideEstacionInicio(const std::vector<RegBase>& bases) override;
  std::optional<std::array<double, 3>> PideCoordenadas(const std::string& nombre, const std::string& mensaje,
                                                       const std::array<std::string, 3>& conocidas) override;
  Eleccion EligeCoordenadas(const std::string& encabezado, const std::array<Fijo4, 3>& primeras,
                            const std::array<Fijo4, 3>& segundas, bool manuales) override;
  std::optional<double> PideAlturaInstrumento(const std::string& estacion) override;

  // The progress window while the file is read; null otherwise.
  VentanaProgreso* Progreso() const;

 private:
  QWidget* ventana_;
  ServicioDialogos& dialogos_;
  std::function<void(const QString&)> estado_;
  std::unique_ptr<VentanaProgreso> progreso_;
};

}  // namespace velorin::gui
