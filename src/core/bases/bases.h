#pragma once

// The bases file: known control points and the stations set up on them, one
// 57-byte record each, numbered from 1. Record 1 is the first base and also
// carries the count.

#include <cstdint>
#include <string>

#include "core/shell/numeros.h"
#include "core/shell/registros.h"

namespace velorin {

inline constexpr std::size_t kLongitudRegBase = 57;

// One record of the bases file. Texts are cp1252 bytes (Nombre 5, Codigo 10).
struct RegBase {
  std::string Nombre;         // name of the base or station
  std::string Codigo;         // code
  Fijo4 X;                    // easting (label 38)
  Fijo4 Y;                    // northing (label 37)
  Fijo4 Z;                    // height (label 39)
  Fijo4 Desorientacion;       // orientation correction of a station; 0 for a base
  Fijo4 AlturaInst;           // instrument height of a station; 0 for a base
  std::int16_t NumBases = 0;  // records in the file (read from record 1 only)

  friend bool operator==(const RegBase&, const RegBase&) = default;
};

std::string CodificaRegBase(const RegBase& r);
RegBase DecodificaRegBase(std::string_view bytes);

struct CodecRegBase {
  using Registro = RegBase;
  static constexpr std::size_t kLongitud = kLongitudRegBase;
  static std::string Codifica(const RegBase& r) { return CodificaRegBase(r); }
  static RegBase Decodifica(std::string_view bytes) { return DecodificaRegBase(bytes); }
};

class FicheroBases : public FicheroTipado<FicheroBases, CodecRegBase> {
 public:
  // Record 1's count, made safe (see CuentaSegura).
  int LeeNumBases() const;
  // Stores the count into record 1, keeping its other fields.
  void EscribeNumBases(int numBases);

 private:
  friend FicheroTipado;
  using FicheroTipado::FicheroTipado;
};

// True when two coordinates differ by more than 0.01 (the tolerance beyond
// which processing asks which of two coordinates to keep).
inline bool DifierenMasDeUnCentimetro(Fijo4 a, Fijo4 b) {
  // The larger less the smaller, unsigned: exact even where a signed
  // difference of two stored values would overflow.
  const std::int64_t x = a.Crudo();
  const std::int64_t y = b.Crudo();
  const auto diferencia = x > y ? static_cast<std::uint64_t>(x) - static_cast<std::uint64_t>(y)
                                : static_cast<std::uint64_t>(y) - static_cast<std::uint64_t>(x);
  return diferencia > 100;
}

// The first record among 1..numBases whose Nombre equals `nombre` cut or
// padded to 5 bytes (exact, case-sensitive); 0 when none.
int BuscaBase(const FicheroBases& fichero, int numBases, std::string_view nombre);

}  // namespace velorin
