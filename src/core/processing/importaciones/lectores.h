#pragma once

// What the import readers share: the reading state and the records they
// write. Each reader has its own file.

#include <array>
#include <string>
#include <string_view>

#include "core/processing/estaciones.h"
#include "core/processing/importaciones/importacion.h"
#include "core/shell/ficheros.h"

namespace velorin {

// What an import reader works on.
struct LecturaImportacion : LecturaProceso {
  LecturaImportacion(Trabajo& t, PreguntasProceso& p, PreguntasImportacion& i, const OpcionesImportacion& o)
      : LecturaProceso{t, p, {}, false, 0, 0, 0, {}}, importacion(i), opciones(o) {}

  PreguntasImportacion& importacion;
  const OpcionesImportacion& opciones;
};

// Writes the record after the last one and reports the progress.
void EscribeRegistro(LecturaImportacion& l, const RegRes& r);

// A point with coordinates and no station: every other field 0.
RegRes RegistroCoordenadas(LecturaImportacion& l, std::string_view punto, Fijo4 x, Fijo4 y, Fijo4 z,
                           std::string_view codigo);

// An observation from a station without orientation computed (Calcoor,
// absolute azimuth, no scale) and written. When its height cannot be
// computed: FrmErr and the import cancelled.
void EscribeObservacion(LecturaImportacion& l, RegRes r, const std::array<Fijo4, 3>& estacion);

// A coordinate or reading from the file, stored to four decimals.
Fijo4 Valor(std::string_view texto);

void ImpNxyzc(LecturaImportacion& l, LectorLineas& lineas);
void ImpAcad(LecturaImportacion& l, LectorLineas& lineas);
void ImpMultiple(LecturaImportacion& l, LectorLineas& lineas);
void ImpACU(LecturaImportacion& l, LectorLineas& lineas);
void ImpSet530(LecturaImportacion& l, LectorLineas& lineas);
void ImpSokkia(LecturaImportacion& l, LectorLineas& lineas);
void ImpAdvantage(LecturaImportacion& l, LectorLineas& lineas);
void ImpMagellan(LecturaImportacion& l, LectorLineas& lineas);

}  // namespace velorin
