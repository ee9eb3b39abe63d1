#include "core/processing/calculo.h"

#include <cmath>
#include <limits>

#include "core/shell/error.h"

namespace velorin {
namespace {

constexpr std::int64_t kCuatrocientos = 4000000;  // 400 gon in fixed-4

double Radianes(double gon) { return 0.9 * gon * kPi / 180.0; }

// Sums of stored values are exact in fixed-4; one that does not fit is an
// error, never a wrapped integer.
Fijo4 Suma(Fijo4 a, Fijo4 b) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  const std::int64_t x = a.Crudo();
  const std::int64_t y = b.Crudo();
  if ((y > 0 && x > kMax - y) || (y < 0 && x < kMin - y)) {
    throw ErrorNumero("Número fuera de rango en el cálculo de coordenadas");
  }
  return Fijo4::DesdeCrudo(x + y);
}

Fijo4 Resta(Fijo4 a, Fijo4 b) { return Suma(a, Fijo4::DesdeCrudo(-b.Crudo())); }

// The height difference from a reduced distance: nullopt when the tangent is
// 0 or the quotient is not a number that can be stored.
std::optional<double> DiferenciaAltura(double reducida, double angV) {
  const double t = std::tan(Radianes(angV));
  if (t == 0.0 || !std::isfinite(t)) {
    return std::nullopt;
  }
  const double dH = reducida / t;
  if (!std::isfinite(dH)) {
    return std::nullopt;
  }
  try {
    (void)CodificaFijo4(dH);
  } catch (const ErrorNumero&) {
    return std::nullopt;
  }
  return dH;
}

double Normaliza(double a) {
  if (a > 400.0) {
    a -= 400.0;
  }
  if (a < 0.0) {
    a += 400.0;
  }
  return a;
}

}  // namespace

Fijo4 CalcAzimut(Fijo4 xs, Fijo4 ys, Fijo4 xb, Fijo4 yb) {
  // The difference of two stored coordinates may not fit in 64 bits: its sign
  // comes from comparing them, its size from subtracting them as doubles
  // (exactly the rounded difference while both are below 2^53).
  const auto signo = [](Fijo4 desde, Fijo4 hasta) {
    return (hasta.Crudo() > desde.Crudo()) - (hasta.Crudo() < desde.Crudo());
  };
  const int sx = signo(xs, xb);
  const int sy = signo(ys, yb);
  if (sy == 0) {
    if (sx > 0) {
      return Fijo4(100.0);
    }
    if (sx < 0) {
      return Fijo4(300.0);
    }
    return Fijo4();
  }
  if (sx == 0) {
    return sy > 0 ? Fijo4() : Fijo4(200.0);
  }
  // Both differences are fixed-4, so their quotient is the same in units.
  const double dx = static_cast<double>(xb.Crudo()) - static_cast<double>(xs.Crudo());
  const double dy = static_cast<double>(yb.Crudo()) - static_cast<double>(ys.Crudo());
  const double grados = std::atan(dx / dy) * 180.0 / kPi;
  Fijo4 azimut(grados * 400.0 / 360.0);
  if (sy < 0) {
    azimut = Suma(azimut, Fijo4(200.0));
  } else if (sx < 0) {
    azimut = Suma(azimut, Fijo4(400.0));
  }
  return azimut;
}

Fijo4 NormalizaAzimut(Fijo4 a) {
  std::int64_t c = a.Crudo();
  if (c > kCuatrocientos) {
    c -= kCuatrocientos;
  }
  if (c < 0) {
    c += kCuatrocientos;
  }
  return Fijo4::DesdeCrudo(c);
}

std::optional<PuntoCalculado> Calcoor(const Observacion& o, bool orientRelativa, std::optional<double> factorEscala) {
  PuntoCalculado p;
  p.Azimut = NormalizaAzimut(orientRelativa ? Suma(o.AngH, o.Desorientacion) : o.AngH);
  Fijo4 d(o.DistG.Valor() * std::sin(Radianes(o.AngV.Valor())));
  if (factorEscala) {
    d = Fijo4(*factorEscala * d.Valor());
  }
  p.DistRedu = d;
  const double a = Radianes(p.Azimut.Valor());
  const Fijo4 dx(d.Valor() * std::sin(a));
  const Fijo4 dy(d.Valor() * std::cos(a));
  const std::optional<double> dH = DiferenciaAltura(d.Valor(), o.AngV.Valor());
  if (!dH) {
    return std::nullopt;
  }
  const Fijo4 dz = Resta(Suma(Fijo4(*dH), o.AlturaI), o.AlturaP);
  p.X = Suma(o.Xest, dx);
  p.Y = Suma(o.Yest, dy);
  p.Z = Suma(o.Zest, dz);
  return p;
}

namespace {

// The common part of the two plain variants, from the azimuth and the slope
// distance on.
std::optional<PuntoCalculadoSimple> CalculaSimple(const ObservacionSimple& o, double azimut, double distG,
                                                  std::optional<double> factorEscala, bool distanciaAbsoluta) {
  const double d = distG * std::sin(Radianes(o.AngV));
  const double escalada = factorEscala ? *factorEscala * d : d;
  const std::optional<double> dH = DiferenciaAltura(d, o.AngV);
  if (!dH) {
    return std::nullopt;
  }
  PuntoCalculadoSimple p;
  const double a = Radianes(azimut);
  p.X = Redondea(o.Xest + escalada * std::sin(a), 4);
  p.Y = Redondea(o.Yest + escalada * std::cos(a), 4);
  p.Z = Redondea(*dH + o.AlturaI - o.AlturaP + o.Zest, 4);
  p.DistRedu = Redondea(distanciaAbsoluta ? std::fabs(escalada) : escalada, 4);
  p.Azimut = Redondea(azimut, 4);
  p.DistG = TextoNumeroSinBlanco(distG);
  return p;
}

}  // namespace

std::optional<PuntoCalculadoSimple> CalcoorNikon(const ObservacionSimple& o) {
  return CalculaSimple(o, Normaliza(o.AngH), o.DistG, std::nullopt, false);
}

std::optional<PuntoCalculadoSimple> CalcoorACU(const ObservacionSimple& o, std::optional<double> factorEscala) {
  const double azimut = Normaliza(Redondea(o.AngH, 4) + o.Desorientacion);
  return CalculaSimple(o, azimut, o.DistG + o.CtePrisma / 1000.0, factorEscala, true);
}

}  // namespace velorin
