#pragma once

// The text listings of a processed job: the result file in its two views and
// the bases file, one line per record, columns right-aligned.

#include <string>

#include "core/bases/bases.h"
#include "core/processing/resultados.h"

namespace velorin {

inline constexpr const char* kCabeceraCoordenadas = "Punto        X            Y         Z     Codigo      Estación";
inline constexpr const char* kCabeceraAngulos =
    "Punto     Hz         V         DG        DR     Mira  Inst.  Codigo      Estación";
inline constexpr const char* kCabeceraBases = "Nombre        X            Y         Z     Codigo";

// The lines, in cp1252 bytes and without their CR LF.
std::string LineaCoordenadas(const RegRes& r);
std::string LineaAngulos(const RegRes& r);
std::string LineaBases(const RegBase& r);

// The last scroll position of a listing showing `visibles` lines of
// `registros` records (positions run from 1; a short listing has only 1).
int UltimaPosicion(int registros, int visibles);

}  // namespace velorin
