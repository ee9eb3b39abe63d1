/*
 * PreguntasImportacionGuionadas adds scripted import answers to PreguntasGuionadas, so one object
 * answers both kinds of question. Every reference request returns `referencia`, which is 1000,
 * 1000, 100 unless a test changes it, and is counted. PropiedadesAcu records each factor shown and
 * returns the preset properties. Informa records each message.
 */
#pragma once

// Scripted answers for an import, recording what it said.

#include <optional>
#include <string>
#include <vector>

#include "core/processing/importaciones/importacion.h"
#include "core/processing/preguntas_guionadas.h"

namespace velorin::prueba {

class PreguntasImportacionGuionadas : public PreguntasGuionadas, public PreguntasImportacion {
 public:
  // FrmCoord's answer; nullopt is "Cancelar".
  std::optional<std::array<double, 3>> referencia = std::array<double, 3>{1000, 1000, 100};
  PropiedadesImportacionAcu propiedades;
  std::vector<std::string> factoresMostrados;
  std::vector<std::string> informados;
  int referenciasPedidas = 0;

  std::optional<std::array<double, 3>> CoordenadasReferencia() override {
    ++referenciasPedidas;
    return referencia;
  }
  PropiedadesImportacionAcu PropiedadesAcu(const std::string& factor) override {
    factoresMostrados.push_back(factor);
    return propiedades;
  }
  void Informa(const std::string& mensaje) override { informados.push_back(mensaje); }
};

}  // namespace velorin::prueba
