#pragma once

// Result files for tests that only care about names, codes and coordinates.

#include <string>
#include <vector>

#include "core/processing/resultados.h"

namespace velorin::prueba {

struct FilaResultado {
  const char* punto;
  const char* codigo;  // cp1252
  double x, y, z;
};

inline RegRes RegistroDe(const FilaResultado& f) {
  RegRes r;
  r.Estacion = "E1";
  r.Punto = f.punto;
  r.Codigo = f.codigo;
  r.X = Fijo4(f.x);
  r.Y = Fijo4(f.y);
  r.Z = Fijo4(f.z);
  return r;
}

// The same record as a station record (EsEstacion set) when `estacion`.
inline RegRes RegistroDe(const FilaResultado& f, bool estacion) {
  RegRes r = RegistroDe(f);
  r.EsEstacion = estacion ? -1 : 0;
  return r;
}

// A result file of these records, `cuenta` of them counted in record 1.
inline void EscribeResultados(const std::string& ruta, const std::vector<FilaResultado>& filas, int cuenta) {
  FicheroResultados f = FicheroResultados::Crea(ruta);
  int n = 0;
  for (const FilaResultado& fila : filas) {
    f.Escribe(++n, RegistroDe(fila));
  }
  f.EscribeCabecera(cuenta, true);
}

// A job for the means: a station, point 12 twice (one code with a blank before
// it), point 13 without a code, and a fifth record beyond the count of 4.
// All counted: X 1000.25, Y 2000.125, Z 100.0625.
inline const std::vector<FilaResultado> kObraParaMedias = {
    {" 0", "", 1000, 2000, 100},      {"12", "\xC1RBOL", 1000.5, 2000.25, 100.25},
    {"13", "", 999.75, 2000, 100},    {"12", " PINO", 1000.75, 2000.25, 100},
    {"14", "PINO", 9000, 9000, 9000},
};

}  // namespace velorin::prueba
