#pragma once

// "Lumeda": a drawing project of four record files named after the chosen
// ".pun" file: the points (".pun", 103-byte records), the stations (".nes",
// 18), the drawn lines (".trz", 161) and the drawing settings (".cfg", 70).
// The ".pun" and ".nes" files are made anew; the ".trz" and ".cfg" files keep
// what this writer does not set, so an earlier project's settings survive.
// Bytes that are never written are zero.

#include <string>
#include <string_view>

#include "core/output/formatos/salida_formato.h"

namespace velorin {

struct RutasLumeda {
  std::string pun, nes, trz, cfg;
};

// The four names: the chosen name (".pun" appended when it does not end so),
// and that name with its last three characters replaced by "nes", "trz" and
// "cfg".
RutasLumeda NombresLumeda(std::string_view elegido);

struct FicherosLumeda {
  std::string pun, nes, trz, cfg;
};

// The four files' bytes, from the earlier ".trz" and ".cfg" bytes (empty when
// there were none).
FicherosLumeda EscribeLumeda(const TrabajoGuardar& t, std::string_view trzAnterior, std::string_view cfgAnterior);

}  // namespace velorin
