#pragma once

// What the timings of processing runs share.

// The questions of a timed run answered at once and always alike: the
// generated jobs ask nothing but a conflict (the base's coordinates kept) or
// an instrument height (1.5); anything else ends the run, and an error is
// printed.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "core/processing/proceso.h"

namespace {

class SinPreguntas : public velorin::PreguntasProceso {
 public:
  void Empieza(int) override {}
  void Avanza(int) override {}
  void Termina() override {}
  void Error(const std::string& m) override { std::fprintf(stderr, "%s\n", m.c_str()); }
  Omitir PuntoIncompleto(const velorin::DatosPuntoIncompleto&) override { return Omitir::kFinalizar; }
  Omitir ObservacionIncompleta(const velorin::DatosObservacionIncompleta&) override { return Omitir::kFinalizar; }
  void ErrorFormato(const std::string&) override {}
  std::optional<velorin::DatosEstacionInicio> PideEstacionInicio(const std::vector<velorin::RegBase>&) override {
    return std::nullopt;
  }
  std::optional<std::array<double, 3>> PideCoordenadas(const std::string&, const std::string&,
                                                       const std::array<std::string, 3>&) override {
    return std::nullopt;
  }
  Eleccion EligeCoordenadas(const std::string&, const std::array<velorin::Fijo4, 3>&,
                            const std::array<velorin::Fijo4, 3>&, bool) override {
    return Eleccion::kSegunda;
  }
  std::optional<double> PideAlturaInstrumento(const std::string&) override { return 1.5; }
};

// The best of five runs of the family of `tipo`, in milliseconds of wall
// clock and of processor time (on a busy machine the second is the one to
// compare); `pared` is -1 when a run failed. The records written in
// `escritos`.
struct Medida {
  double pared = 1e9;
  double cpu = 1e9;
};

inline Medida MideProceso(const char* tipo, const std::string& obs, const std::string& carpeta, int& escritos) {
  Medida mejor;
  for (int vuelta = 0; vuelta < 5; ++vuelta) {
    velorin::Trabajo trabajo;
    trabajo.nomfitxer = obs;
    trabajo.DatosAngulares = true;
    SinPreguntas preguntas;
    const auto inicio = std::chrono::steady_clock::now();
    const std::clock_t cpu = std::clock();
    const velorin::ResultadoProceso r = velorin::Procesar(trabajo, tipo, carpeta, preguntas);
    trabajo.CierraFicheros();
    const double msCpu = 1000.0 * static_cast<double>(std::clock() - cpu) / CLOCKS_PER_SEC;
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - inicio).count();
    if (r.fin != velorin::ResultadoProceso::Fin::kCompleto) {
      return {-1, -1};
    }
    escritos = r.NumRegistros;
    mejor.pared = std::min(mejor.pared, ms);
    mejor.cpu = std::min(mejor.cpu, msCpu);
  }
  return mejor;
}

}  // namespace
