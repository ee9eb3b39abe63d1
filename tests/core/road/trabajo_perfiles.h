#pragma once

// Small fixtures of measured road points: GDM label lines and ACU jobs whose
// observations carry their road records.

#include <string>
#include <vector>

#include "core/shell/texto.h"

namespace velorin::prueba::perfiles {

// Lines joined with CR LF, each one ended.
inline std::string Lineas(const std::vector<std::string>& lineas) {
  std::string r;
  for (const auto& l : lineas) {
    r += l + "\r\n";
  }
  return r;
}

inline std::string Campo(const std::string& t) { return CampoFijo(t, 16); }

// An observation with its code in columns 85-100.
inline std::string D9(const std::string& codigo) {
  return "D9F1" + Campo("P1") + Campo("E1") + Campo("1.00000000000000") + Campo("100.000000000000") +
         Campo("0.00000000000000") + CampoFijo(codigo, 16) + "1";
}
// The design chainage, offset and elevation in columns 22-37, 38-53, 54-69.
inline std::string A1(const std::string& pk, const std::string& dist, const std::string& cota) {
  return "A1KI" + Campo("ROAD") + "0" + Campo(pk) + Campo(dist) + Campo(cota);
}
// The increments in columns 5-20, 21-36, 37-52.
inline std::string A7(const std::string& pk, const std::string& dist, const std::string& cota) {
  return "A7KI" + Campo(pk) + Campo(dist) + Campo(cota);
}
inline const std::string kOtro = "A2KI" + Campo("x");

// One observed road point: D9, A1, a record, A7, a record.
inline std::vector<std::string> Punto(const std::string& codigo, const std::string& pk, const std::string& dist,
                                      const std::string& cota, const std::string& incPk = "0.00000000000000",
                                      const std::string& incDist = "0.00000000000000",
                                      const std::string& incCota = "0.00000000000000") {
  return {D9(codigo), A1(pk, dist, cota), kOtro, A7(incPk, incDist, incCota), kOtro};
}

inline std::string TrabajoConPuntos(const std::vector<std::vector<std::string>>& puntos,
                                    const std::vector<std::string>& cola = {}) {
  std::vector<std::string> l = {"00EDSC V10-70       0000                211121", "10NMJOB1            122212"};
  for (const auto& p : puntos) {
    l.insert(l.end(), p.begin(), p.end());
  }
  l.insert(l.end(), cola.begin(), cola.end());
  return Lineas(l);
}

}  // namespace velorin::prueba::perfiles
