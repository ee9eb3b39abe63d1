/*
 * PreguntasGuionadas answers a processing run's questions from scripted queues and records what
 * each call received. Each question takes the front of its queue. When that queue is empty,
 * PideEstacionInicio, PideCoordenadas and EligeCoordenadas record an error and answer with the
 * cancelling choice (nullopt or kFinalizar). The two incomplete-data questions answer kFinalizar
 * without recording anything. Progress calls count starts and ends and store each value Avanza
 * gets. Leftover answers would carry into a later run, so tests replace the object between runs.
 */
#pragma once

// Scripted answers for a processing run, recording what the run said.

#include <deque>
#include <string>
#include <vector>

#include "core/processing/proceso.h"

namespace velorin::prueba {

class PreguntasGuionadas : public PreguntasProceso {
 public:
  // One queue serves both PuntoIncompleto and ObservacionIncompleta, consumed in the order the run
  // asks.
  std::deque<Omitir> omisiones;
  std::deque<DatosEstacionInicio> estacionesInicio;
  std::deque<std::array<double, 3>> coordenadas;
  std::deque<Eleccion> elecciones;
  std::vector<DatosObservacionIncompleta> observacionesIncompletas;
  std::vector<std::string> pedidas;
  std::vector<std::array<std::string, 3>> conocidasPedidas;
  std::vector<std::string> elegidas;
  // Each pair is stored in the order the question gets them, so `first` is the left-hand set.
  std::vector<std::pair<std::array<Fijo4, 3>, std::array<Fijo4, 3>>> parejas;
  // Only the size of the last list offered is kept.
  std::size_t basesOfrecidas = 0;
  // Receives Error's messages as given and the tagged records of the other calls: "FrmErr: ",
  // "FrmInitEst", "InsBase: " and "EligBase: ".
  std::vector<std::string> errores;
  std::vector<DatosPuntoIncompleto> incompletos;
  std::vector<int> avances;
  int empezados = 0;
  int terminados = 0;
  int total = 0;

  // `total` keeps the point count of the latest start.
  void Empieza(int puntos) override {
    ++empezados;
    total = puntos;
  }
  void Avanza(int numRegistros) override { avances.push_back(numRegistros); }
  void Termina() override { ++terminados; }
  void Error(const std::string& mensaje) override { errores.push_back(mensaje); }
  Omitir PuntoIncompleto(const DatosPuntoIncompleto& punto) override {
    incompletos.push_back(punto);
    if (omisiones.empty()) {
      return Omitir::kFinalizar;
    }
    const Omitir r = omisiones.front();
    omisiones.pop_front();
    return r;
  }
  Omitir ObservacionIncompleta(const DatosObservacionIncompleta& o) override {
    observacionesIncompletas.push_back(o);
    if (omisiones.empty()) {
      return Omitir::kFinalizar;
    }
    const Omitir r = omisiones.front();
    omisiones.pop_front();
    return r;
  }
  void ErrorFormato(const std::string& punto) override { errores.push_back("FrmErr: " + punto); }
  std::optional<DatosEstacionInicio> PideEstacionInicio(const std::vector<RegBase>& bases) override {
    basesOfrecidas = bases.size();
    if (estacionesInicio.empty()) {
      errores.push_back("FrmInitEst");
      return std::nullopt;
    }
    const DatosEstacionInicio r = estacionesInicio.front();
    estacionesInicio.pop_front();
    return r;
  }
  std::optional<std::array<double, 3>> PideCoordenadas(const std::string&, const std::string& mensaje,
                                                       const std::array<std::string, 3>& conocidas) override {
    pedidas.push_back(mensaje);
    conocidasPedidas.push_back(conocidas);
    if (coordenadas.empty()) {
      errores.push_back("InsBase: " + mensaje);
      return std::nullopt;
    }
    const auto r = coordenadas.front();
    coordenadas.pop_front();
    return r;
  }
  Eleccion EligeCoordenadas(const std::string& encabezado, const std::array<Fijo4, 3>& primeras,
                            const std::array<Fijo4, 3>& segundas, bool) override {
    elegidas.push_back(encabezado);
    parejas.push_back({primeras, segundas});
    if (elecciones.empty()) {
      errores.push_back("EligBase: " + encabezado);
      return Eleccion::kFinalizar;
    }
    const Eleccion r = elecciones.front();
    elecciones.pop_front();
    return r;
  }
};

}  // namespace velorin::prueba
