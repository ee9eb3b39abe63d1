#pragma once

// The job's lines file: the straight segments drawn between points in the
// plan graphic, one 68-byte record each, numbered from 1. Record 1 also
// carries the count.

#include <cstdint>
#include <string>

#include "core/shell/numeros.h"
#include "core/shell/registros.h"

namespace velorin {

inline constexpr std::size_t kLongitudRegLinea = 68;

struct RegLinea {
  std::string PuntoA;  // 5 cp1252 bytes
  Fijo4 XA;
  Fijo4 YA;
  std::string PuntoB;
  Fijo4 XB;
  Fijo4 YB;
  std::int16_t NumLineas = 0;     // record 1 only
  std::int32_t ColorLinea = 0;    // red + 256 green + 65 536 blue
  std::int16_t FinPolilinea = 0;  // -1 on the last segment of a line drawn in one go

  friend bool operator==(const RegLinea&, const RegLinea&) = default;
};

std::string CodificaRegLinea(const RegLinea& r);
RegLinea DecodificaRegLinea(std::string_view bytes);

struct CodecRegLinea {
  using Registro = RegLinea;
  static constexpr std::size_t kLongitud = kLongitudRegLinea;
  static std::string Codifica(const RegLinea& r) { return CodificaRegLinea(r); }
  static RegLinea Decodifica(std::string_view bytes) { return DecodificaRegLinea(bytes); }
};

class FicheroLineas : public FicheroTipado<FicheroLineas, CodecRegLinea> {
 public:
  // Record 1's count, made safe (see CuentaSegura).
  int LeeNumLineas() const;
  // Stores the count into record 1, keeping its other fields.
  void EscribeNumLineas(int numLineas);

 private:
  friend FicheroTipado;
  using FicheroTipado::FicheroTipado;
};

}  // namespace velorin
