/*
 * Tests the geometric checker of plan and profile. RecorreElemento walks one element from a
 * position and azimuth in gons, with curvature going linearly from k0 to k1, and returns where it
 * ends. CompruebaPlanta returns one message per finding, or none, so malformed or extreme values
 * become messages and not failures. The test design is built here from the clothoid series and
 * circle geometry alone, not from the checker's own integration. CompruebaAlzado checks that
 * vertical curves stay between their neighbouring vertices and do not overlap.
 */
#include "core/road/comprobacion.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "core/shell/numeros.h"

namespace velorin {
namespace {

// A full turn is 400 g, so one gon is π/200 rad.
constexpr double kRadPorGon = std::numbers::pi / 200;

TEST(RecorreElemento, RectaArcoYClotoide) {
  struct Caso {
    const char* nombre;
    double azimut, longitud, k0, k1;
    double x, y, azimutFinal;
  };
  // Azimuth 100 points along +X. The arc of R 100 over 50 m turns 0.5 rad = 31.831 g. It ends at x
  // = 100·sin 0.5 = 47.943 and y = ∓100·(1 - cos 0.5) = ∓12.242. The clothoid reaches k = 0.005 in
  // 50 m, so A² = 50/0.005 = 10000. It turns 50·0.005/2 = 0.125 rad = 7.958 g.
  const Caso casos[] = {
      {"recta", 300, 5, 0, 0, -5, 0, 300},
      {"arco a la derecha", 100, 50, 0.01, 0.01, 47.9425538604203, -12.2417438109627, 131.830988618379},
      {"arco a la izquierda", 100, 50, -0.01, -0.01, 47.9425538604203, 12.2417438109627, 68.1690113816209},
      // A = 100 over 50 m from a straight: the series of the clothoid give
      // u = 49.9219314936559 along the tangent, v = 2.08100934017731 across.
      {"clotoide", 0, 50, 0, 0.005, 2.08100934017731, 49.9219314936559, 7.95774715459477},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const PosicionEjePlanta p = RecorreElemento(0, 0, c.azimut, c.longitud, c.k0, c.k1);
    EXPECT_NEAR(p.x, c.x, 1e-9);
    EXPECT_NEAR(p.y, c.y, 1e-9);
    EXPECT_NEAR(p.azimut, c.azimutFinal, 1e-9);
  }
  // The same clothoid run backwards, from its arc end turning left out to
  // the straight, comes back to the origin.
  const PosicionEjePlanta atras =
      RecorreElemento(2.08100934017731, 49.9219314936559, 207.95774715459477, 50, -0.005, 0);
  EXPECT_NEAR(atras.x, 0, 1e-9);
  EXPECT_NEAR(atras.y, 0, 1e-9);
  EXPECT_NEAR(atras.azimut, 200, 1e-9);
  // Zero length leaves the position unchanged, and the azimuth 450 comes back reduced to 50.
  const PosicionEjePlanta nada = RecorreElemento(3, 4, 450, 0, 0.1, 0.2);
  EXPECT_EQ(nada.x, 3);
  EXPECT_EQ(nada.y, 4);
  EXPECT_EQ(nada.azimut, 50);
}

// Local coordinates of a clothoid of parameter a at length s from its
// straight end: u along the tangent, v across it (series expansion).
void Clotoide(double a, double s, double& u, double& v) {
  const double t = 2 * a * a;
  u = s - std::pow(s, 5) / (10 * t * t) + std::pow(s, 9) / (216 * std::pow(t, 4)) -
      std::pow(s, 13) / (9360 * std::pow(t, 6));
  v = std::pow(s, 3) / (3 * t) - std::pow(s, 7) / (42 * std::pow(t, 3)) + std::pow(s, 11) / (1320 * std::pow(t, 5)) -
      std::pow(s, 15) / (75600 * std::pow(t, 7));
}

// A design of a straight, an entry clothoid, an arc of R 250, an exit
// clothoid and a straight (A² = R·L = 12500), as a CLIP plan gives it,
// computed here without the checker's own integration. `mm` rounds the
// coordinates to millimetres and the azimuths to 4 decimals; `conAzimut`
// gives the azimuths; `izquierda` mirrors it into a curve to the left.
std::vector<PuntoPlantaComprobacion> Diseno(bool mm, bool conAzimut, bool izquierda = false) {
  const double r = 250;
  const double a = std::sqrt(12500.0);
  double u = 0;
  double v = 0;
  Clotoide(a, 50, u, v);
  // t is the unit tangent for an azimuth measured from +Y toward +X, and n is that tangent turned
  // a quarter to the right.
  const auto t = [](double az) { return std::array<double, 2>{std::sin(az * kRadPorGon), std::cos(az * kRadPorGon)}; };
  const auto n = [](double az) { return std::array<double, 2>{std::cos(az * kRadPorGon), -std::sin(az * kRadPorGon)}; };
  const double tau = 0.1 / kRadPorGon;
  const double arco = 0.4 / kRadPorGon;
  const double az[] = {50, 50, 50 + tau, 50 + tau + arco, 50 + 2 * tau + arco, 50 + 2 * tau + arco};
  double x[6];
  double y[6];
  x[0] = 1000;
  y[0] = 2000;
  x[1] = x[0] + 100 * t(az[1])[0];
  y[1] = y[0] + 100 * t(az[1])[1];
  x[2] = x[1] + u * t(az[1])[0] + v * n(az[1])[0];
  y[2] = y[1] + u * t(az[1])[1] + v * n(az[1])[1];
  const double cx = x[2] + r * n(az[2])[0];
  const double cy = y[2] + r * n(az[2])[1];
  x[3] = cx - r * n(az[3])[0];
  y[3] = cy - r * n(az[3])[1];
  x[4] = x[3] + u * t(az[4])[0] - v * n(az[4])[0];
  y[4] = y[3] + u * t(az[4])[1] - v * n(az[4])[1];
  x[5] = x[4] + 100 * t(az[5])[0];
  y[5] = y[4] + 100 * t(az[5])[1];
  const double pk[] = {0, 100, 150, 250, 300, 400};
  const double radio[] = {0, 0, r, r, 0, 0};
  const double parametro[] = {0, 0, 111.8034, 0, 111.8034, 0};
  std::vector<PuntoPlantaComprobacion> puntos;
  for (int i = 0; i < 6; ++i) {
    PuntoPlantaComprobacion p;
    p.linea = i + 3;
    p.pk = pk[i];
    // Mirroring in X turns a right curve into a left one: radii change sign and each azimuth
    // becomes 400 minus it.
    p.x = izquierda ? 2000 - x[i] : x[i];
    p.y = y[i];
    p.radio = izquierda ? -radio[i] : radio[i];
    p.parametro = parametro[i];
    const double acimut = izquierda ? 400 - az[i] : az[i];
    if (mm) {
      p.x = Redondea(p.x, 3);
      p.y = Redondea(p.y, 3);
    }
    if (conAzimut) {
      p.azimut = mm ? Redondea(acimut, 4) : acimut;
    }
    puntos.push_back(p);
  }
  return puntos;
}

// Every line gets its own line end, so no findings join to an empty string.
std::string Juntas(const std::vector<std::string>& lineas) {
  std::string r;
  for (const std::string& l : lineas) {
    r += l + "\n";
  }
  return r;
}

TEST(CompruebaPlanta, UnDisenoCorrectoAlMilimetroNoDaNada) {
  for (const bool conAzimut : {true, false}) {
    for (const bool izquierda : {false, true}) {
      SCOPED_TRACE(conAzimut);
      SCOPED_TRACE(izquierda);
      EXPECT_EQ(Juntas(CompruebaPlanta("eje.pla", Diseno(true, conAzimut, izquierda))), "");
    }
  }
  // A repeated point is a zero-length element.
  std::vector<PuntoPlantaComprobacion> repetido = Diseno(true, true);
  repetido.insert(repetido.begin() + 3, repetido[3]);
  EXPECT_EQ(Juntas(CompruebaPlanta("eje.pla", repetido)), "");
  EXPECT_TRUE(CompruebaPlanta("eje.pla", {}).empty());
  EXPECT_TRUE(CompruebaPlanta("eje.pla", {Diseno(true, true)[0]}).empty());
}

TEST(CompruebaPlanta, UnPuntoMovidoCincoCentimetrosNoCierra) {
  std::vector<PuntoPlantaComprobacion> puntos = Diseno(false, true);
  // Moving the arc's end point breaks two closures: the arc ending there (linea 6) and the
  // clothoid starting from it (linea 7).
  puntos[3].x += 0.05;
  EXPECT_EQ(Juntas(CompruebaPlanta("obra/eje.pla", puntos)),
            "Error en obra/eje.pla, línea 6: el elemento que acaba en el Pk 250.000 no cierra con el punto siguiente "
            "(0.050 m)\n"
            "Error en obra/eje.pla, línea 7: el elemento que acaba en el Pk 300.000 no cierra con el punto siguiente "
            "(0.050 m)\n");
  // Without azimuths the chords turn: still refused.
  std::vector<PuntoPlantaComprobacion> sinAzimut = Diseno(true, false);
  sinAzimut[3].x += 0.05;
  EXPECT_FALSE(CompruebaPlanta("eje.pla", sinAzimut).empty());
}

TEST(CompruebaPlanta, UnParametroQueNoCasaConLaLongitud) {
  std::vector<PuntoPlantaComprobacion> puntos = Diseno(true, true);
  // The entry clothoid needs A = √(250·50) = 111.80, so 120 is refused. √(250·50.009) is off by 9
  // mm of length and passes.
  puntos[2].parametro = 120;
  EXPECT_EQ(Juntas(CompruebaPlanta("eje.pla", puntos)),
            "Error en eje.pla, línea 5: la clotoide que acaba en el Pk 150.000 no cumple A² = R·L\n");
  // 1 cm of length in A² = R·L is still within the tolerance.
  puntos[2].parametro = std::sqrt(250 * 50.009);
  EXPECT_TRUE(CompruebaPlanta("eje.pla", puntos).empty());
}

TEST(CompruebaPlanta, UnAcimutQueSalta) {
  std::vector<PuntoPlantaComprobacion> puntos = Diseno(true, true);
  *puntos[3].azimut += 7.0688;
  const std::vector<std::string> h = CompruebaPlanta("eje.pla", puntos);
  ASSERT_FALSE(h.empty());
  EXPECT_EQ(h[0], "Error en eje.pla, línea 6: el acimut no es continuo en el Pk 250.000 (7.0688 g)");
  // The azimuth given at the last point is checked too.
  std::vector<PuntoPlantaComprobacion> final = Diseno(true, true);
  *final.back().azimut -= 0.05;
  EXPECT_EQ(Juntas(CompruebaPlanta("eje.pla", final)),
            "Error en eje.pla, línea 8: el acimut no es continuo en el Pk 400.000 (0.0500 g)\n");
}

TEST(CompruebaPlanta, SinAcimutesUnQuiebroEntreDosRectasSaleDeLasCuerdas) {
  // With no azimuths given, the direction of each straight comes from the chord between its
  // points. The third point lies 100 m beyond the second along a direction turned 7.0688 g.
  const double giro = 7.0688 * kRadPorGon;
  std::vector<PuntoPlantaComprobacion> puntos(3);
  puntos[0] = {10, 0, 0, 0, std::nullopt, 0, 0};
  puntos[1] = {11, 100, 0, 100, std::nullopt, 0, 0};
  puntos[2] = {12, 200, 100 * std::sin(giro), 100 + 100 * std::cos(giro), std::nullopt, 0, 0};
  EXPECT_EQ(Juntas(CompruebaPlanta("eje.xml", puntos)),
            "Error en eje.xml, línea 11: el acimut no es continuo en el Pk 100.000 (7.0688 g)\n");
}

TEST(CompruebaPlanta, LosPkDebenCrecer) {
  std::vector<PuntoPlantaComprobacion> puntos = Diseno(true, true);
  puntos[3].pk = 140;
  const std::string h = Juntas(CompruebaPlanta("eje.pla", puntos));
  EXPECT_NE(h.find("Error en eje.pla, línea 6: el Pk 140.000 no es mayor que el anterior\n"), std::string::npos) << h;
}

TEST(CompruebaPlanta, ValoresDisparatadosDanUnHallazgoNoUnFallo) {
  std::vector<PuntoPlantaComprobacion> radio = Diseno(true, false);
  // A radius of 1e-320 makes the curvature overflow. The arc and both clothoids that reach it are
  // each reported as not computable.
  radio[3].radio = 1e-320;
  // The clothoids on either side run into and out of that curvature too.
  EXPECT_EQ(Juntas(CompruebaPlanta("eje.pla", radio)),
            "Error en eje.pla, línea 5: el elemento que acaba en el Pk 150.000 no se puede calcular\n"
            "Error en eje.pla, línea 6: el elemento que acaba en el Pk 250.000 no se puede calcular\n"
            "Error en eje.pla, línea 7: el elemento que acaba en el Pk 300.000 no se puede calcular\n");
  std::vector<PuntoPlantaComprobacion> parametro = Diseno(true, true);
  parametro[2].parametro = 1e200;
  EXPECT_EQ(Juntas(CompruebaPlanta("eje.pla", parametro)),
            "Error en eje.pla, línea 5: la clotoide que acaba en el Pk 150.000 no cumple A² = R·L\n");
  std::vector<PuntoPlantaComprobacion> lejos = Diseno(true, true);
  lejos.back().pk = 1e300;
  lejos.back().x = -1.7e308;
  lejos.front().x = 1.7e308;
  EXPECT_FALSE(CompruebaPlanta("eje.pla", lejos).empty());
}

// Every vertex gets elevation 100. Only chainage and curve length matter to these cases.
VerticeAlzadoComprobacion V(int linea, double pk, double longitud = 0) { return {linea, pk, 100, longitud}; }

TEST(CompruebaAlzado, CurvasQueSeSolapanOPasanDeSuVecino) {
  struct Caso {
    const char* nombre;
    std::vector<VerticeAlzadoComprobacion> vertices;
    const char* hallazgos;
  };
  // At 100 a length of 80 spans 60 to 140, and at 160 a length of 40 spans 140 to 180, so they
  // touch. 40.002 overlaps by 1 mm and passes, while 40.004 overlaps by 2 mm and is reported. A
  // length of -250 reaches 125 to each side, past both vertices 100 away. Curves on the first and
  // last vertices raise nothing.
  const Caso casos[] = {
      {"correcto", {V(3, 0), V(4, 100, 80), V(5, 160, 40), V(6, 300)}, ""},
      {"se tocan", {V(3, 0), V(4, 100, 80), V(5, 160, 40.002), V(6, 300)}, ""},
      {"se solapan",
       {V(3, 0), V(4, 1180, 80), V(5, 1240, 60), V(6, 1300)},
       "Error en eje.alz, línea 4: la curva vertical del Pk 1180.000 se solapa con la siguiente\n"},
      {"se solapan poco",
       {V(3, 0), V(4, 100, 80), V(5, 160, 40.004), V(6, 300)},
       "Error en eje.alz, línea 4: la curva vertical del Pk 100.000 se solapa con la siguiente\n"},
      {"pasa de los vertices",
       {V(3, 0), V(4, 100, -250), V(5, 200)},
       "Error en eje.alz, línea 4: la curva vertical del Pk 100.000 pasa del vértice siguiente\n"
       "Error en eje.alz, línea 4: la curva vertical del Pk 100.000 pasa del vértice anterior\n"},
      {"curvas en los extremos", {V(3, 0, 500), V(4, 100), V(5, 200, 500)}, ""},
      {"pk repetido",
       {V(3, 0), V(4, 100), V(5, 100), V(6, 200)},
       "Error en eje.alz, línea 5: el Pk 100.000 no es mayor que el anterior\n"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(Juntas(CompruebaAlzado("eje.alz", c.vertices)), c.hallazgos);
  }
}

}  // namespace
}  // namespace velorin
