#pragma once

// The bases file: known control points and the stations set up on them, one
// 57-byte record each, numbered from 1. Record 1 is the first base and also
// carries the count.

#include <cstdint>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/shell/campos_registro.h"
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

// The record's layout on disk.
inline constexpr std::array kCamposRegBase = {
    CampoTexto<RegBase>("Nombre", 0, 5, &RegBase::Nombre),
    CampoTexto<RegBase>("Codigo", 5, 10, &RegBase::Codigo),
    CampoFijo4<RegBase>("X", 15, &RegBase::X),
    CampoFijo4<RegBase>("Y", 23, &RegBase::Y),
    CampoFijo4<RegBase>("Z", 31, &RegBase::Z),
    CampoFijo4<RegBase>("Desorientacion", 39, &RegBase::Desorientacion),
    CampoFijo4<RegBase>("AlturaInst", 47, &RegBase::AlturaInst),
    CampoEntero16<RegBase>("NumBases", 55, &RegBase::NumBases),
};

using CodecRegBase = CodecTabla<RegBase, kLongitudRegBase, kCamposRegBase>;

inline std::string CodificaRegBase(const RegBase& r) { return CodecRegBase::Codifica(r); }
inline RegBase DecodificaRegBase(std::string_view bytes) { return CodecRegBase::Decodifica(bytes); }

// The bases file keeps an index of its names, so that looking a base up by
// name takes the same time however many bases the file holds.
class FicheroBases : public FicheroTipado<FicheroBases, CodecRegBase> {
 public:
  // Record 1's count, made safe (see CuentaSegura).
  int LeeNumBases() const;
  // Stores the count into record 1, keeping its other fields.
  void EscribeNumBases(int numBases);

  // Writes record n, keeping the index of names up to date.
  void Escribe(int n, const RegBase& r);

  // The first record among 1..hasta whose Nombre is `nombre` (5 bytes,
  // exact); 0 when none.
  int Busca(const std::string& nombre, int hasta) const;

 private:
  friend FicheroTipado;
  explicit FicheroBases(FicheroRegistros fichero);
  void Indexa(int n, const std::string& nombre);

  std::vector<std::string> nombres_;                       // Nombre of record n at n - 1
  std::unordered_map<std::string, std::set<int>> indice_;  // the records of each name
};

// True when two coordinates differ by more than 0.01 (the tolerance beyond
// which processing asks which of two coordinates to keep).
// Compared without overflow: the magnitude of the difference is taken in
// unsigned arithmetic, where it always fits.
inline bool DifierenMasDeUnCentimetro(Fijo4 a, Fijo4 b) {
  const std::int64_t x = a.Crudo();
  const std::int64_t y = b.Crudo();
  const std::uint64_t d = x >= y ? static_cast<std::uint64_t>(x) - static_cast<std::uint64_t>(y)
                                 : static_cast<std::uint64_t>(y) - static_cast<std::uint64_t>(x);
  return d > 100;
}

// The first record among 1..numBases whose Nombre equals `nombre` cut or
// padded to 5 bytes (exact, case-sensitive); 0 when none.
int BuscaBase(const FicheroBases& fichero, int numBases, std::string_view nombre);

}  // namespace velorin
