#pragma once

// A small straight track design and its rail points as files, for the tests
// of the tamping export from core, the command line and the window.
//
// The axis runs north along X = 0 from Pk 900 (Y 0) to Pk 1300 (Y 400); the
// grade line rises 1 % from 100 at Pk 900; the superelevation grows from 100
// at Pk 900 to 140 at Pk 1300. So at Pk 1000 the axis is (0, 100), its
// elevation 101 and the superelevation 110.

#include <string>

#include "carpeta_temporal.h"

namespace velorin::prueba {

inline constexpr char kPlantaRecta[] =
    "*PLT1 EJE VIA 1\r\n"
    "Pk X Y Azimut R A\r\n"
    "900.000,0.000,0.000,0.0000,0.00000,0.00000\r\n"
    "1300.000,0.000,400.000,0.0000,0.00000,0.00000\r\n";

inline constexpr char kAlzadoRecto[] =
    "*ALZ1 EJE VIA 1\r\n"
    "Pk Cota\r\n"
    "900.000,100.000C,0.000T\r\n"
    "1300.000,104.000C,0.000T\r\n";

inline constexpr char kPeraltesRectos[] = "900.000 100\r\n1300.000 140\r\n";

// A "ps" point on the right rail at its place, a left-rail point at its
// place, and a point beyond the design.
inline constexpr char kPuntosVia[] =
    "1 1.266 100 101 ps1.000-d\r\n"
    "2,-1.266,110,101.1,1.010-i\r\n"
    "3\t1.266\t500\t0\t1.400-d\r\n";

struct FicherosBateadora {
  std::string puntos;
  std::string planta;
  std::string alzado;
  std::string peraltes;
};

inline FicherosBateadora EscribeDisenoRecto(const CarpetaTemporal& carpeta) {
  FicherosBateadora f{carpeta.Fichero("carriles.txt"), carpeta.Fichero("eje.txt"), carpeta.Fichero("eje.alz"),
                      carpeta.Fichero("eje.per")};
  EscribeBytes(f.puntos, kPuntosVia);
  EscribeBytes(f.planta, kPlantaRecta);
  EscribeBytes(f.alzado, kAlzadoRecto);
  EscribeBytes(f.peraltes, kPeraltesRectos);
  return f;
}

// The lines the design above gives for kPuntosVia with the default offsets.
inline constexpr char kSalidaVia[] =
    "1000\t\t0\t\t\t110\t\t\t\t\t0\t\t0\t\t\t\r\n"
    "1010\t\t\t\t\t\t\t\t\t\t0\t\t0\t\t\t\r\n"
    "1400\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\r\n";

}  // namespace velorin::prueba
