#pragma once

// The job's lines file: the straight segments drawn between points in the
// plan graphic, one 68-byte record each, numbered from 1. Record 1 also
// carries the count.

#include <cstdint>
#include <string>

#include "core/shell/campos_registro.h"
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

// The record's layout on disk. The two reserved fields are never written.
inline constexpr std::array kCamposRegLinea = {
    CampoTexto<RegLinea>("PuntoA", 0, 5, &RegLinea::PuntoA),
    CampoFijo4<RegLinea>("XA", 5, &RegLinea::XA),
    CampoFijo4<RegLinea>("YA", 13, &RegLinea::YA),
    CampoTexto<RegLinea>("PuntoB", 21, 5, &RegLinea::PuntoB),
    CampoFijo4<RegLinea>("XB", 26, &RegLinea::XB),
    CampoFijo4<RegLinea>("YB", 34, &RegLinea::YB),
    CampoReservado<RegLinea>(42, 8),
    CampoReservado<RegLinea>(50, 10),
    CampoEntero16<RegLinea>("NumLineas", 60, &RegLinea::NumLineas),
    CampoEntero32<RegLinea>("ColorLinea", 62, &RegLinea::ColorLinea),
    CampoEntero16<RegLinea>("FinPolilinea", 66, &RegLinea::FinPolilinea),
};

using CodecRegLinea = CodecTabla<RegLinea, kLongitudRegLinea, kCamposRegLinea>;

inline std::string CodificaRegLinea(const RegLinea& r) { return CodecRegLinea::Codifica(r); }
inline RegLinea DecodificaRegLinea(std::string_view bytes) { return CodecRegLinea::Decodifica(bytes); }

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
