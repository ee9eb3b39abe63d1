#pragma once

// The survey computations: the azimuth between two points and the
// coordinates of an observed point. Angles are gon (400 to the circle),
// turned into degrees by 0.9 and into radians with pi = 3.14159265358979.

#include <optional>
#include <string>

#include "core/shell/numeros.h"

namespace velorin {

// Pi to 14 decimals, not the full double: the result files surveyors already
// hold were computed with this value, and a fourth-decimal tie decided the
// other way would change a coordinate in files that must stay byte for byte.
inline constexpr double kPi = 3.14159265358979;

// The azimuth from S to B, clockwise from north (+Y), in [0, 400).
// Coincident points give 0.
Fijo4 CalcAzimut(Fijo4 xs, Fijo4 ys, Fijo4 xb, Fijo4 yb);

// Sums and differences of stored values, exact in fixed-4. Throw ErrorNumero
// when the result does not fit (never a wrapped integer).
Fijo4 SumaFijo4(Fijo4 a, Fijo4 b);
Fijo4 RestaFijo4(Fijo4 a, Fijo4 b);

// An azimuth brought near [0, 400] by one correction each way: above 400
// loses 400, then below 0 gains 400 (exactly 400 stays 400).
Fijo4 NormalizaAzimut(Fijo4 a);

// What the computation of a point takes from its record and its station.
struct Observacion {
  Fijo4 AngH;
  Fijo4 AngV;  // zenith = 0
  Fijo4 DistG;
  Fijo4 AlturaP;
  Fijo4 AlturaI;
  Fijo4 Desorientacion;
  Fijo4 Xest;
  Fijo4 Yest;
  Fijo4 Zest;
};

struct PuntoCalculado {
  Fijo4 Azimut;
  Fijo4 DistRedu;
  Fijo4 X;
  Fijo4 Y;
  Fijo4 Z;
};

// The GDM angle runs' computation: the azimuth from the reading (plus the
// orientation correction when relative), the reduced distance (times K when
// a scale factor applies) and the coordinates, each stored intermediate
// rounded to four decimals. nullopt when the height difference cannot be
// taken (a zenith angle of 0, or a value beyond the stored range). Throws
// ErrorNumero when a coordinate does not fit the stored range.
std::optional<PuntoCalculado> Calcoor(const Observacion& o, bool orientRelativa, std::optional<double> factorEscala);

// The inputs of the Nikon and ACU variants, as plain numbers.
struct ObservacionSimple {
  double AngH = 0;
  double AngV = 0;
  double DistG = 0;
  double AlturaP = 0;
  double AlturaI = 0;
  double Xest = 0;
  double Yest = 0;
  double Zest = 0;
  double Desorientacion = 0;
  double CtePrisma = 0;  // millimetres
};

struct PuntoCalculadoSimple {
  double X = 0;
  double Y = 0;
  double Z = 0;
  double DistRedu = 0;
  double Azimut = 0;
  std::string DistG;  // the slope distance used, as text (the ACU variant corrects it)
};

// Nikon and M3: the reading itself is the azimuth (no orientation added), the
// distance is not scaled and only the returned values are rounded.
std::optional<PuntoCalculadoSimple> CalcoorNikon(const ObservacionSimple& o);

// ACU job imports: the reading rounded to four decimals plus the orientation,
// the prism constant added to the slope distance, the reduced distance scaled
// by the import's own factor when there is one (the height difference comes
// from the unscaled one), and the absolute scaled distance returned.
std::optional<PuntoCalculadoSimple> CalcoorACU(const ObservacionSimple& o, std::optional<double> factorEscala);

}  // namespace velorin
