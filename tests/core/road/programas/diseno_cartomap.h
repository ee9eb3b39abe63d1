#pragma once

// One small design (straight, entry clothoid, arc of radius 200 to the right,
// exit clothoid, straight; one vertical curve of length 80 at Pk 200; two
// sections) written in the layouts of Cartomap, MDW, MDT and Protopo, and in
// CLIP to compare with.

namespace velorin::prueba {

// Cartomap plan listing: title, column header (holds "X") and a "Def" line
// are skipped.
inline constexpr const char* kPlantaCartomap =
    "Listado del eje en planta\r\n"
    "P.K.       X          Y          Cota     Azimut    Longitud Tipo     Radio    Parametro\r\n"
    "0+000.000  1000.000   2000.000   100.000  50.00000  100.000  Recta    0.000    0.000\r\n"
    "0+100.000  1070.711   2070.711   102.000  50.00000  50.000   Clotoide 200.000  100.000\r\n"
    "0+150.000  1107.482   2104.539   103.000  57.95775  60.000   Curva    200.000  0.000\r\n"
    "0+210.000  1159.639   2133.741   103.800  77.05634  50.000   Clotoide 200.000  100.000\r\n"
    "0+260.000  1207.699   2147.408   102.800  85.01409  80.000   Recta    0.000    0.000\r\n"
    "Def. eje 1+000\r\n";

// Cartomap profile listing: the curve as its entry (with the Kv) and exit
// tangent points.
inline constexpr const char* kAlzadoCartomap =
    "Listado de rasante\r\n"
    "P.K.       Terreno   Rasante   Diferencia  Pendiente  Kv\r\n"
    "0+000.000  99.500    100.000   0.500       2.000\r\n"
    "0+160.000  103.000   103.200   0.200       2.000      2000.000\r\n"
    "0+240.000  103.500   103.200   -0.300      -2.000\r\n"
    "0+340.000  101.000   101.200   0.200       -2.000\r\n";

// Cartomap sections with the section elevations (fifth field); the second
// section's header carries its first point.
inline constexpr const char* kSeccionesCartomap =
    "Listado de perfiles\r\n"
    "0+100.000 Perfil\r\n"
    "P1 Terreno -6.000 101.500 101.800\r\n"
    "P2 Terreno -3.000 101.900 102.000\r\n"
    "P3 Eje 0.000 102.100 102.000\r\n"
    "P4 Terreno 4.000 101.700 101.900\r\n"
    "0+200.000 P.Nivel -5.000 103.000 103.500\r\n"
    "P2 Terreno 5.000 103.400 103.600\r\n";

// The same sections with terrain elevations only (a title of many words is
// no point).
inline constexpr const char* kSeccionesCartomapTerreno =
    "Listado de perfiles transversales del eje 1\r\n"
    "0+100.000 Perfil\r\n"
    "P1 Terreno -6.000 101.500\r\n"
    "P2 Terreno -3.000 101.900\r\n"
    "P3 Eje 0.000 102.100\r\n"
    "P4 Terreno 4.000 101.700\r\n"
    "0+200.000 P.Nivel -5.000 103.000\r\n"
    "P2 Terreno 5.000 103.400\r\n";

// The design in CLIP: each point carries R and A of the element ending there.
inline constexpr const char* kPlantaClip =
    "*PLT1\r\n"
    "Eje de prueba\r\n"
    "0.000,1000.000,2000.000,50.00000,0,0\r\n"
    "100.000,1070.711,2070.711,50.00000,0,0\r\n"
    "150.000,1107.482,2104.539,57.95775,200,100\r\n"
    "210.000,1159.639,2133.741,77.05634,200,0\r\n"
    "260.000,1207.699,2147.408,85.01409,0,100\r\n"
    "340.000,1285.493,2166.066,85.01409,0,0\r\n";

inline constexpr const char* kAlzadoClip =
    "*ALZ1\r\n"
    "Rasante de prueba\r\n"
    "0.000,100.000C\r\n"
    "200.000,104.000C,40.000T\r\n"
    "340.000,101.200C\r\n";

// The sections in CLIP, with codes.
inline constexpr const char* kSeccionesClip =
    "Secciones de prueba\r\n"
    "Eje 1\r\n"
    "100.000,4\r\n"
    "-6.000,101.800,B1\r\n"
    "-3.000,102.000,A1\r\n"
    "0.000,102.000,EJE\r\n"
    "4.000,101.900,B2\r\n"
    "200.000,3\r\n"
    "-5.000,103.500,T1\r\n"
    "0.003,103.550,E2\r\n"
    "5.000,103.600,T2\r\n";

// MDT axis file: each line the start of its element with its radius and
// parameter, the azimuth last; comment lines begin with "*".
inline constexpr const char* kPlantaMdt =
    "* Eje de prueba\r\n"
    "0.0000 1000.0004 2000.0009 0 0 50.00000\r\n"
    "100.000 1070.711 2070.711 200 100 50.00000\r\n"
    "150.000 1107.482 2104.539 200 0 57.95775\r\n"
    "210.000 1159.639 2133.741 0 100 77.05634\r\n"
    "260.000 1207.699 2147.408 0 0 85.01409\r\n"
    "340.000 1285.493 2166.066 0 0 85.01409\r\n";

// MDT grade line: chainage, elevation, Kv, T, F.
inline constexpr const char* kAlzadoMdt =
    "* Rasante\r\n"
    "0.000 100.000 0 0 0\r\n"
    "200.000 104.000 2000 40 0.4\r\n"
    "340.000 101.200 0 0 0\r\n";

// MDT sections: chainage, offset, elevation, code.
inline constexpr const char* kSeccionesMdt =
    "100.000 -6.000 101.800 B1\r\n"
    "100.000 -3.000 102.000 A1\r\n"
    "100.000 0.000 102.000 EJE\r\n"
    "100.000 4.000 101.900 B2\r\n"
    "200.000 -5.000 103.500 T1\r\n"
    "200.000 0.003 103.550 E2\r\n"
    "200.000 5.000 103.600 T2\r\n";

}  // namespace velorin::prueba
