#pragma once

// "dxf": the job of a result file drawn as a DXF file, as "Generar DXF" draws it.

#include "cli/orden.h"

namespace velorin::cli {

// dxf RESULTADOS SALIDA [--scale S] [--text-height T] [--symbol point|circle|cross] [--height] [--code]
//     [--number] [--link-station] [--lines] [--station-label station|point] [--height-decimals 2|3]
//     [--numeric-layers] [--3d]
Accion RegistraDxf(CLI::App& orden);

}  // namespace velorin::cli
