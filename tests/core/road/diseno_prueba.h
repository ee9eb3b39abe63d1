#pragma once

// One small road design given in CLIP files, for comparing the conversions
// of the other design programs with it: from chainage 1+000 a straight of
// 100 m, an entry clothoid of 40 m (A = 89.44272), an arc of radius 200 and
// 60 m, an exit clothoid of 40 m and a straight of 100 m; a profile with one
// parabola of 100 m whose vertex is at 1+200, elevation 104; two sections.

#include <string>

#include "carpeta_temporal.h"
#include "core/road/conversion.h"
#include "core/road/programas.h"

namespace velorin::prueba {

inline const std::string kPlantaClipDiseno =
    "*PLT1\r\nh\r\n"
    "1000.000,1000.000,2000.000,50.000000,0,0\r\n"
    "1100.000,1070.711,2070.711,50.000000,0,0\r\n"
    "1140.000,1099.909,2098.025,56.366198,200,89.44272\r\n"
    "1200.000,1151.320,2128.521,75.464791,200,0\r\n"
    "1240.000,1189.288,2141.050,81.830989,0,89.44272\r\n"
    "1340.000,1285.243,2169.204,81.830989,0,0\r\n";

inline const std::string kAlzadoClipDiseno = "*ALZ1\r\nh\r\n1000,100C\r\n1200,104C,50T\r\n1340,102C\r\n";

inline const std::string kSeccionesClipDiseno =
    "h\r\nh\r\n1020, 5\r\n-5, 99.5, Cuneta\r\n-3.5, 99.93, Borde\r\n0, 100, Eje\r\n3.5, 99.93, "
    "BordeD\r\n5, 99.5, CunetaD\r\n1040, 2\r\n0, 100.4, Eje\r\n4, 100.32, D1\r\nFIN\r\n";

// The design's CLIP files written into `carpeta`, named in `clip`.
inline void EscribeDisenoClip(const CarpetaTemporal& carpeta, EntradasClip& clip, bool secciones = true) {
  clip.Planta = carpeta.Fichero("clip.plt");
  clip.Alzado = carpeta.Fichero("clip.alz");
  EscribeBytes(clip.Planta, kPlantaClipDiseno);
  EscribeBytes(clip.Alzado, kAlzadoClipDiseno);
  if (secciones) {
    clip.Secciones = carpeta.Fichero("clip.trv");
    EscribeBytes(clip.Secciones, kSeccionesClipDiseno);
  }
}

// A run that must ask nothing: every question is answered "no".
class SinPreguntas : public PreguntasCarretera {
 public:
  bool UsaCotaTerreno() override { return false; }
};

}  // namespace velorin::prueba
