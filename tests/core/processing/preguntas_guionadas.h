#pragma once

// Scripted answers for a processing run, recording what the run said.

#include <deque>
#include <string>
#include <vector>

#include "processing/proceso.h"

namespace velorin::prueba {

class PreguntasGuionadas : public PreguntasProceso {
 public:
  std::deque<Omitir> omisiones;
  std::vector<std::string> errores;
  std::vector<DatosPuntoIncompleto> incompletos;
  std::vector<int> avances;
  int empezados = 0;
  int terminados = 0;
  int total = 0;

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
  std::optional<std::array<double, 3>> PideCoordenadas(const std::string& mensaje,
                                                       const std::array<std::string, 3>&) override {
    errores.push_back("InsBase: " + mensaje);
    return std::nullopt;
  }
  Eleccion EligeCoordenadas(const std::string& encabezado, const std::array<Fijo4, 3>&, const std::array<Fijo4, 3>&,
                            bool) override {
    errores.push_back("EligBase: " + encabezado);
    return Eleccion::kFinalizar;
  }
};

}  // namespace velorin::prueba
