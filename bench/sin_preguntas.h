#pragma once

// The answers of a timed run: it asks nothing of a sound generated job, and
// any question it does ask ends it (or keeps the bases).

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "core/processing/proceso.h"

namespace velorin::bench {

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
};

}  // namespace velorin::bench
