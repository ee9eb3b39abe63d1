/*
 * Tests the road geometry steps on small hand-built lists. Plan objects are typed from CLIP
 * points, clothoids are resolved from their neighbours and lengths come from pk differences.
 * PreparaPlantaAcu then turns the plan into the ACU record list, adding zero-length straights and
 * cutting long arcs, with azimuths on a 400-unit circle. Profile vertices go through
 * CompletaAlzado and then TangentesAlzado before CotaRasante reads elevations from them. A
 * section's axis is placed by CompletaEjeSeccion before PlantillaDeSeccion builds each side's
 * segments, and failures raise ErrorGeometria with the pk and index at fault.
 */
#include "core/road/geometria.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace velorin {
namespace {

// Coordinates follow the pk (x = 1000 + pk, y = 2000 + pk), so a test can tell from x which point
// an output object was copied from; the type stays at its default.
ObjetoPlanta Punto(double pk, double radio, double parametro, std::optional<double> azimut = std::nullopt) {
  ObjetoPlanta o;
  o.pk = pk;
  o.x = 1000 + pk;
  o.y = 2000 + pk;
  o.radio = radio;
  o.parametro = parametro;
  o.azimut = azimut;
  return o;
}

ObjetoPlanta Elemento(TipoPlanta tipo, double pk, double radio = 0, std::optional<double> azimut = std::nullopt) {
  // A typed element with parameter 0, for the steps that run after typing.
  ObjetoPlanta o = Punto(pk, radio, 0, azimut);
  o.tipo = tipo;
  return o;
}

// The plan of a straight, an entry clothoid, an arc, an exit clothoid and a
// straight, as a CLIP plan file gives it.
std::vector<ObjetoPlanta> PlantaT4() {
  return {Punto(0, 0, 0, 50),
          Punto(100, 0, 0, 50),
          Punto(150, 250, 111.8034, 56.3662),
          Punto(250, 250, 0, 81.8310),
          Punto(300, 0, 111.8034, 88.1972),
          Punto(400, 0, 0, 88.1972)};
}

TEST(TiposPlantaClip, CadaObjetoTomaElTipoDelElementoQueAcabaEnElSiguiente) {
  // Point 150 carries R 250 and A 111.8034, so the element from 100 to 150 is an entry clothoid
  // and takes both. The element from 250 to 300 ends at R 0 with an A after an arc, so it is an
  // exit clothoid keeping 250. The last object has no element.
  const std::vector<ObjetoPlanta> l = TiposPlantaClip(PlantaT4());
  struct Esperado {
    TipoPlanta tipo;
    double radio;
    double parametro;
  };
  const Esperado esperados[] = {
      {TipoPlanta::Recta, 0, 0},          {TipoPlanta::Clote, 250, 111.8034}, {TipoPlanta::Curva, 250, 0},
      {TipoPlanta::Clots, 250, 111.8034}, {TipoPlanta::Recta, 0, 0},          {TipoPlanta::Ninguno, 0, 0},
  };
  ASSERT_EQ(l.size(), std::size(esperados));
  for (std::size_t i = 0; i < l.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(l[i].tipo, esperados[i].tipo);
    EXPECT_EQ(l[i].radio, esperados[i].radio);
    EXPECT_EQ(l[i].parametro, esperados[i].parametro);
  }
  EXPECT_EQ(TextoTipoPlanta(l[1].tipo), "CLOTE");
  EXPECT_EQ(TextoTipoPlanta(l[3].tipo), "CLOTS");
  EXPECT_EQ(TextoTipoPlanta(l[5].tipo), "");
}

TEST(TiposPlantaClip, LaClotoideDeSalidaConservaElRadioDelArcoQueAcabaEnSuPunto) {
  // The exit clothoid after a left arc keeps the arc's negative radius.
  const std::vector<ObjetoPlanta> l =
      TiposPlantaClip({Punto(0, 0, 0), Punto(80, -300, 0), Punto(120, 0, 150), Punto(200, 0, 0)});
  EXPECT_EQ(l[1].tipo, TipoPlanta::Clots);
  EXPECT_EQ(l[1].radio, -300);
  EXPECT_EQ(l[1].parametro, 150);
}

TEST(ResuelveClotoides, DecideEntradaOSalidaPorLosVecinos) {
  struct Caso {
    const char* nombre;
    std::vector<ObjetoPlanta> lista;
    std::size_t indice;
    TipoPlanta tipo;
    double radio;
  };
  const ObjetoPlanta fin = Elemento(TipoPlanta::Ninguno, 900);
  // A clothoid after a straight or clothoid, or before an arc of the same radius, is an entry;
  // after an arc of the same radius it is an exit. Between two arcs it takes the smaller radius,
  // entry when heading to it (300 then 200) and exit when leaving it. Between arcs of opposite
  // sides it keeps the first, and first or last it uses its one arc neighbour.
  const Caso casos[] = {
      {"tras recta",
       {Elemento(TipoPlanta::Recta, 0), Elemento(TipoPlanta::Clot, 10, 250), fin},
       1,
       TipoPlanta::Clote,
       250},
      {"tras clotoide",
       {Elemento(TipoPlanta::Clots, 0, 90), Elemento(TipoPlanta::Clot, 10, 250), fin},
       1,
       TipoPlanta::Clote,
       250},
      {"tras arco del mismo radio",
       {Elemento(TipoPlanta::Curva, 0, 250), Elemento(TipoPlanta::Clot, 10, 250), Elemento(TipoPlanta::Recta, 20), fin},
       1,
       TipoPlanta::Clots,
       250},
      {"ante arco del mismo radio",
       {Elemento(TipoPlanta::Recta, 0), Elemento(TipoPlanta::Clot, 10, 250), Elemento(TipoPlanta::Curva, 20, 250), fin},
       1,
       TipoPlanta::Clote,
       250},
      {"entre arcos hacia el menor",
       {Elemento(TipoPlanta::Curva, 0, 300), Elemento(TipoPlanta::Clot, 10, 0), Elemento(TipoPlanta::Curva, 20, 200),
        fin},
       1,
       TipoPlanta::Clote,
       200},
      {"entre arcos hacia el mayor",
       {Elemento(TipoPlanta::Curva, 0, 200), Elemento(TipoPlanta::Clot, 10, 0), Elemento(TipoPlanta::Curva, 20, 300),
        fin},
       1,
       TipoPlanta::Clots,
       200},
      {"entre arcos de lados opuestos",
       {Elemento(TipoPlanta::Curva, 0, 300), Elemento(TipoPlanta::Clot, 10, 0), Elemento(TipoPlanta::Curva, 20, -200),
        fin},
       1,
       TipoPlanta::Clots,
       300},
      {"primero ante arco",
       {Elemento(TipoPlanta::Clot, 0), Elemento(TipoPlanta::Curva, 10, -80), fin},
       0,
       TipoPlanta::Clote,
       -80},
      {"ultimo tras arco",
       {Elemento(TipoPlanta::Recta, 0), Elemento(TipoPlanta::Curva, 10, 80), Elemento(TipoPlanta::Clot, 20)},
       2,
       TipoPlanta::Clots,
       80},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::vector<ObjetoPlanta> l = ResuelveClotoides(c.lista);
    EXPECT_EQ(l[c.indice].tipo, c.tipo);
    EXPECT_EQ(l[c.indice].radio, c.radio);
  }
}

TEST(LongitudesPlanta, DiferenciaDePkACincoDecimales) {
  // Each length is the next pk minus this one, rounded to 5 decimals: 100.223456789 − 0.1 →
  // 100.12346 and 150 − 100.223456789 = 49.776543211 → 49.77654; the last object gets 0.
  const std::vector<ObjetoPlanta> l = LongitudesPlanta(
      {Elemento(TipoPlanta::Recta, 0.1), Elemento(TipoPlanta::Recta, 100.223456789), Punto(150, 0, 0)});
  EXPECT_EQ(l[0].longitud, 100.12346);
  EXPECT_EQ(l[1].longitud, 49.77654);
  EXPECT_EQ(l[2].longitud, 0);
}

// What the ACU records are written from: for a straight its azimuth and
// length, for an arc or clothoid its length and radius.
struct Registro {
  TipoPlanta tipo;
  double primero;
  double segundo;
};

std::vector<Registro> Registros(const std::vector<ObjetoPlanta>& l) {
  // The last object is skipped, since it only ends the list; -1 marks a straight without azimuth.
  std::vector<Registro> r;
  for (std::size_t i = 0; i + 1 < l.size(); ++i) {
    if (l[i].tipo == TipoPlanta::Recta) {
      r.push_back({l[i].tipo, l[i].azimut.value_or(-1), l[i].longitud});
    } else {
      r.push_back({l[i].tipo, l[i].longitud, l[i].radio});
    }
  }
  return r;
}

TEST(PreparaPlantaAcu, EnmarcaLasClotoidesYPoneRectasAntesDeLosArcos) {
  // The five elements become 13 records. The entry clothoid is framed by a zero-length straight
  // before it and a zero-length arc and straight after it. The 100 m arc has two zero-length
  // straights at 56.3662 before it and two at 81.831 after it, and the exit clothoid follows a
  // zero-length arc.
  const std::vector<ObjetoPlanta> l = PreparaPlantaAcu(LongitudesPlanta(TiposPlantaClip(PlantaT4())));
  const Registro esperados[] = {
      {TipoPlanta::Recta, 50, 100},      {TipoPlanta::Recta, 50, 0},      {TipoPlanta::Clote, 50, 250},
      {TipoPlanta::Curva, 0, 250},       {TipoPlanta::Recta, 56.3662, 0}, {TipoPlanta::Recta, 56.3662, 0},
      {TipoPlanta::Curva, 100, 250},     {TipoPlanta::Recta, 81.831, 0},  {TipoPlanta::Recta, 81.831, 0},
      {TipoPlanta::Curva, 0, 250},       {TipoPlanta::Clots, 50, 250},    {TipoPlanta::Recta, 88.1972, 0},
      {TipoPlanta::Recta, 88.1972, 100},
  };
  const std::vector<Registro> r = Registros(l);
  ASSERT_EQ(r.size(), std::size(esperados));
  for (std::size_t i = 0; i < r.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(r[i].tipo, esperados[i].tipo);
    EXPECT_EQ(r[i].primero, esperados[i].primero);
    EXPECT_EQ(r[i].segundo, esperados[i].segundo);
  }
  // The frame of the entry clothoid stands at the clothoid's point; its arc
  // has no azimuth of its own.
  for (const std::size_t i : std::vector<std::size_t>{1, 3, 4}) {
    // The frame objects copy the clothoid's start point (pk 100, x 1100), are marked auxiliary and
    // have parameter 0.
    EXPECT_TRUE(l[i].auxiliar);
    EXPECT_EQ(l[i].pk, 100);
    EXPECT_EQ(l[i].x, 1100);
    EXPECT_EQ(l[i].parametro, 0);
  }
  EXPECT_FALSE(l[3].azimut.has_value());
  EXPECT_FALSE(l[2].auxiliar);
  EXPECT_EQ(l.back().tipo, TipoPlanta::Ninguno);
  EXPECT_EQ(l.back().pk, 400);
}

TEST(PreparaPlantaAcu, UnArcoInicialNoLlevaRectaDelanteYUnaClotoideInicialSi) {
  const std::vector<ObjetoPlanta> arco = PreparaPlantaAcu(
      {Elemento(TipoPlanta::Curva, 0, 300, 10), Elemento(TipoPlanta::Recta, 50, 0, 20), Punto(100, 0, 0)});
  ASSERT_EQ(arco.size(), 3u);
  EXPECT_EQ(arco[0].tipo, TipoPlanta::Curva);

  const std::vector<ObjetoPlanta> clotoide = PreparaPlantaAcu(
      {Elemento(TipoPlanta::Clote, 0, 300, 10), Elemento(TipoPlanta::Curva, 50, 300, 15), Punto(100, 300, 0)});
  ASSERT_GE(clotoide.size(), 2u);
  EXPECT_EQ(clotoide[0].tipo, TipoPlanta::Recta);
  EXPECT_EQ(clotoide[0].azimut, 10);
  EXPECT_EQ(clotoide[1].tipo, TipoPlanta::Clote);
}

TEST(PreparaPlantaAcu, DosArcosSeguidosLlevanUnaRectaEntreEllos) {
  const std::vector<ObjetoPlanta> l = PreparaPlantaAcu(
      {Elemento(TipoPlanta::Curva, 0, 300, 10), Elemento(TipoPlanta::Curva, 50, 200, 20), Punto(100, 200, 0)});
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[1].tipo, TipoPlanta::Recta);
  EXPECT_EQ(l[1].azimut, 20);
  EXPECT_EQ(l[1].pk, 50);
  EXPECT_EQ(l[1].longitud, 0);
}

// One arc followed by the end point.
std::vector<ObjetoPlanta> Arco(double longitud, double radio, double azimut = 100, double pk = 1000) {
  // The end point sits at pk + length, with the arc's radius and no azimuth.
  ObjetoPlanta a = Elemento(TipoPlanta::Curva, pk, radio, azimut);
  a.longitud = longitud;
  return {a, Punto(pk + longitud, radio, 0)};
}

TEST(PreparaPlantaAcu, SoloPartenLosArcosDeMasDeMediaCircunferencia) {
  // 200·L/(π·R) for exactly half a circle is 200 within a few ulps: no cut.
  EXPECT_NEAR(AnguloCentral(314.159265358979, 100, 0), 200, 1e-9);
  EXPECT_EQ(PreparaPlantaAcu(Arco(314.159265358979, 100)).size(), 2u);
  EXPECT_EQ(PreparaPlantaAcu(Arco(314.159265358979, -100)).size(), 2u);
  // Neither a zero-length arc nor an exact half circle of either radius sign is cut.
  EXPECT_EQ(PreparaPlantaAcu(Arco(0, 100)).size(), 2u);
  // 314.16 is 0.00023 gon over half a circle.
  EXPECT_EQ(PreparaPlantaAcu(Arco(314.16, 100)).size(), 4u);
}

TEST(PreparaPlantaAcu, UnArcoDeMasDeMediaCircunferenciaSeParteEnDos) {
  // 200·400/(π·100) = 254.6479 is more than half a circle, so the arc is cut into two pieces of
  // 200 m.
  EXPECT_NEAR(AnguloCentral(400, 100, 0), 254.647908947033, 1e-12);
  struct Caso {
    double radio;
    double azimut;
    double azimutMedio;
  };
  // The tangent in the middle turns to the side of the curve.
  for (const Caso& c : {Caso{100, 100, 227.323954473516}, Caso{-100, 100, 372.676045526484},
                        Caso{100, 350, 77.323954473516}, Caso{-100, 50, 322.676045526484}}) {
    SCOPED_TRACE(c.radio);
    SCOPED_TRACE(c.azimut);
    const std::vector<ObjetoPlanta> l = PreparaPlantaAcu(Arco(400, c.radio, c.azimut));
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l[0].tipo, TipoPlanta::Curva);
    EXPECT_EQ(l[0].longitud, 200);
    EXPECT_EQ(l[0].azimut, c.azimut);
    // The first piece keeps the input arc's point and azimuth; the straight and the second piece
    // have neither, only the second piece's pk 1200.
    EXPECT_EQ(l[0].x, 2000);
    EXPECT_EQ(l[1].tipo, TipoPlanta::Recta);
    EXPECT_EQ(l[1].longitud, 0);
    ASSERT_TRUE(l[1].azimut.has_value());
    EXPECT_NEAR(*l[1].azimut, c.azimutMedio, 1e-9);
    EXPECT_FALSE(l[1].x.has_value());
    EXPECT_EQ(l[2].tipo, TipoPlanta::Curva);
    EXPECT_EQ(l[2].pk, 1200);
    EXPECT_EQ(l[2].longitud, 200);
    EXPECT_EQ(l[2].radio, c.radio);
    EXPECT_FALSE(l[2].azimut.has_value());
    EXPECT_FALSE(l[2].x.has_value());
    EXPECT_EQ(l[3].pk, 1400);
  }
}

TEST(PreparaPlantaAcu, UnArcoDeMasDeUnaVueltaSeParteEnPiezasDeMenosDeMediaCircunferencia) {
  // 900 m of R 100 turn 572.96 gon: three pieces of 190.99 gon.
  const std::vector<ObjetoPlanta> l = PreparaPlantaAcu(Arco(900, 100, 0));
  ASSERT_EQ(l.size(), 6u);
  const double f = AnguloCentral(900, 100, 0);
  EXPECT_EQ(l[0].longitud, 300);
  // Pieces are 300 m each, and the straights stand at one and two thirds of the total angle from
  // the start azimuth 0.
  EXPECT_NEAR(*l[1].azimut, f / 3, 1e-9);
  EXPECT_EQ(l[2].pk, 1300);
  EXPECT_NEAR(*l[3].azimut, 2 * f / 3, 1e-9);
  EXPECT_EQ(l[4].pk, 1600);
  EXPECT_EQ(l[4].longitud, 300);
}

TEST(PreparaPlantaAcu, UnArcoDeCientosDeVueltasEsUnError) {
  // R 0.001 over 1 km: a mistyped radius, not a spiral to cut into pieces.
  try {
    // 200·1000/(π·0.001) is about 6.4e7 units, far over 100 turns; the radius appears in the
    // message as .001.
    PreparaPlantaAcu(Arco(1000, 0.001, 0, 20));
    FAIL();
  } catch (const ErrorGeometria& e) {
    EXPECT_STREQ(e.what(), "el arco del Pk 20.000 gira más de 100 vueltas (radio .001, longitud 1000)");
  }
  // 99.95 turns: 200 pieces and the 199 straights between them.
  EXPECT_EQ(PreparaPlantaAcu(Arco(62800, 100, 0)).size(), 400u);
}

TEST(PreparaPlantaAcu, UnArcoDeRadioCeroEsUnErrorConSuPk) {
  try {
    // A radius of 0 would divide the angle by zero; the error carries pk 1234.5 and index 0.
    PreparaPlantaAcu(Arco(50, 0, 100, 1234.5));
    FAIL();
  } catch (const ErrorGeometria& e) {
    EXPECT_STREQ(e.what(), "división por cero en el Pk 1234.500: un arco con radio 0");
    EXPECT_EQ(e.Pk(), 1234.5);
    EXPECT_EQ(e.Indice(), 0u);
  }
}

TEST(AzimutMedio, SumaMedioAnguloYQuedaEntre0Y400) {
  // The first argument is the angle, half of which is added to the azimuth: 350 + 125 = 475 → 75,
  // 50 − 125 = −75 → 325, 350 + 50 = 400 → 0.
  EXPECT_EQ(AzimutMedio(250, 350), 75);
  EXPECT_EQ(AzimutMedio(-250, 50), 325);
  EXPECT_EQ(AzimutMedio(100, 350), 0);
  // A tiny negative gives 0, not a value just under 400; 800.5 loses two full circles.
  EXPECT_EQ(NormalizaAzimut(-1e-17), 0);
  EXPECT_EQ(NormalizaAzimut(800.5), 0.5);
}

// ---------------------------------------------------------------------------
// Vertical alignment

ObjetoAlzado Vertice(double pk, double cota) {
  ObjetoAlzado v;
  v.pk = pk;
  v.cota = cota;
  return v;
}

// (0, 100) (100, 102) (200, 101) with the curve value given at the middle
// vertex by `curva`.
template <typename F>
std::vector<ObjetoAlzado> AlzadoT9(F curva) {
  // The callback sets how the middle vertex gives its curve, then the two completion steps run in
  // the order the profile tests use.
  std::vector<ObjetoAlzado> l = {Vertice(0, 100), Vertice(100, 102), Vertice(200, 101)};
  curva(l[1]);
  return TangentesAlzado(CompletaAlzado(l));
}

TEST(CompletaAlzado, PendientesLongitudYKvDeUnVertice) {
  // Grades are 0.02 in and −0.01 out; tangent 20 gives length 40 and Kv = 40/(−0.03) = −1333.33333
  // at 5 decimals. The curve runs from 80 (102 − 0.02·20 = 101.6) to 120 (102 − 0.01·20 = 101.8).
  // The last vertex is a plain point, both grades −0.01, spanning 120 to 200.
  const std::vector<ObjetoAlzado> l = AlzadoT9([](ObjetoAlzado& v) { v.tangente = 20; });
  EXPECT_EQ(l[0].tipo, TipoAlzado::Ninguno);
  EXPECT_EQ(l[1].tipo, TipoAlzado::Vertex);
  EXPECT_EQ(TextoTipoAlzado(l[1].tipo), "VERTEX");
  EXPECT_EQ(l[1].pendienteIn, 0.02);
  EXPECT_EQ(l[1].pendienteOut, -0.01);
  EXPECT_EQ(l[1].longitud, 40);
  EXPECT_EQ(l[1].kv, -1333.33333);
  EXPECT_EQ(l[1].puntoInicio, 80);
  EXPECT_EQ(l[1].puntoFinal, 120);
  EXPECT_DOUBLE_EQ(l[1].puntoInicioCota, 101.6);
  EXPECT_DOUBLE_EQ(l[1].puntoFinalCota, 101.8);
  EXPECT_EQ(l[2].tipo, TipoAlzado::Pv);
  EXPECT_EQ(l[2].pendienteIn, -0.01);
  EXPECT_EQ(l[2].pendienteOut, -0.01);
  EXPECT_EQ(l[2].puntoInicio, 120);
  EXPECT_EQ(l[2].puntoFinal, 200);
}

TEST(CompletaAlzado, LaLongitudDeCurvaSaleDeCualquierFormaYSiemprePositiva) {
  struct Caso {
    const char* nombre;
    void (*curva)(ObjetoAlzado&);
    double kv;
  };
  // Tangent, flecha and length give Kv from the grades, so their signs do not matter. Flecha 0.15
  // = 40·0.03/8 leads to −1333.33333, and a given Kv keeps its own sign, the length being
  // 1333.33333·0.03 = 40 either way.
  const Caso casos[] = {
      {"tangente", [](ObjetoAlzado& v) { v.tangente = 20; }, -1333.33333},
      {"tangente negativa", [](ObjetoAlzado& v) { v.tangente = -20; }, -1333.33333},
      {"flecha", [](ObjetoAlzado& v) { v.flecha = -0.15; }, -1333.33333},
      {"flecha con otro signo", [](ObjetoAlzado& v) { v.flecha = 0.15; }, -1333.33333},
      {"kv", [](ObjetoAlzado& v) { v.kv = -1333.33333; }, -1333.33333},
      {"kv con otro signo", [](ObjetoAlzado& v) { v.kv = 1333.33333; }, 1333.33333},
      {"longitud", [](ObjetoAlzado& v) { v.longitudDada = 40; }, -1333.33333},
      {"longitud negativa", [](ObjetoAlzado& v) { v.longitudDada = -40; }, -1333.33333},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const std::vector<ObjetoAlzado> l = AlzadoT9(c.curva);
    EXPECT_EQ(l[1].longitud, 40);
    EXPECT_EQ(l[1].kv, c.kv);
    EXPECT_EQ(l[1].puntoInicio, 80);
    EXPECT_EQ(l[1].puntoFinal, 120);
  }
}

TEST(CotaRasante, SigueRasantesYParabola) {
  const std::vector<ObjetoAlzado> l = AlzadoT9([](ObjetoAlzado& v) { v.tangente = 20; });
  // At 90 the parabola from 80 gives 101.6 + 0.02·10 − 0.03·10²/(2·40) = 101.7625, and at 100 it
  // gives 101.85, 0.15 under the vertex. Pks off the profile (250 and −1) give 0.
  const double casos[][2] = {{0, 100},     {50, 101},    {80, 101.6}, {90, 101.7625}, {100, 101.85},
                             {120, 101.8}, {150, 101.5}, {200, 101},  {250, 0},       {-1, 0}};
  for (const auto& c : casos) {
    SCOPED_TRACE(c[0]);
    EXPECT_EQ(CotaRasante(l, c[0]), c[1]);
  }
}

TEST(CotaRasante, UnaRasanteSinCurvasNiCambioAlFinalNiDeDosPuntos) {
  const std::vector<ObjetoAlzado> quebrada =
      TangentesAlzado(CompletaAlzado({Vertice(0, 100), Vertice(100, 102), Vertice(200, 101)}));
  EXPECT_EQ(quebrada[1].tipo, TipoAlzado::Pv);
  EXPECT_EQ(quebrada[2].pendienteIn, -0.01);
  EXPECT_EQ(CotaRasante(quebrada, 50), 101);
  EXPECT_EQ(CotaRasante(quebrada, 100), 102);
  EXPECT_EQ(CotaRasante(quebrada, 150), 101.5);
  EXPECT_EQ(CotaRasante(quebrada, 200), 101);

  const std::vector<ObjetoAlzado> recta = TangentesAlzado(CompletaAlzado({Vertice(0, 100), Vertice(100, 101)}));
  EXPECT_EQ(CotaRasante(recta, 25), 100.25);
  EXPECT_EQ(CotaRasante(recta, 100), 101);
  // Past the last vertex, even by 0.5, the elevation is 0.
  EXPECT_EQ(CotaRasante(recta, 100.5), 0);
}

TEST(CompletaAlzado, UnPuntoDadoPorPendienteTomaLaCotaDelAnterior) {
  // Vertices given by grade start with elevation 0 and take it from the one before: 100 +
  // 0.0212345·100 = 102.12345 and 101 − 0.005·100 = 100.5, so pk 250 reads 101 − 0.005·50 =
  // 100.75.
  std::vector<ObjetoAlzado> l = {Vertice(0, 100), Vertice(100, 0), Vertice(200, 101), Vertice(300, 0)};
  l[1].pendienteDada = 0.0212345;
  l[1].tangente = 20;
  l[3].pendienteDada = -0.005;
  l = TangentesAlzado(CompletaAlzado(l));
  EXPECT_EQ(l[1].cota, 102.12345);
  EXPECT_EQ(l[1].pendienteIn, 0.0212345);
  EXPECT_EQ(l[2].pendienteIn, -0.0112345);
  EXPECT_EQ(l[3].cota, 100.5);
  EXPECT_EQ(l[3].pendienteIn, -0.005);
  EXPECT_EQ(CotaRasante(l, 250), 100.75);
}

TEST(CompletaAlzado, LoQueDividiriaPorCeroEsUnErrorConSuPk) {
  struct Caso {
    const char* nombre;
    std::vector<ObjetoAlzado> lista;
    const char* mensaje;
    std::size_t indice;
  };
  std::vector<ObjetoAlzado> mismoPk = {Vertice(0, 100), Vertice(0, 101), Vertice(100, 102)};
  std::vector<ObjetoAlzado> mismoPkFinal = {Vertice(0, 100), Vertice(50, 101), Vertice(50, 102)};
  std::vector<ObjetoAlzado> tangenteSinCambio = {Vertice(0, 100), Vertice(100, 101), Vertice(200, 102)};
  tangenteSinCambio[1].tangente = 20;
  std::vector<ObjetoAlzado> flechaSinCambio = tangenteSinCambio;
  flechaSinCambio[1].tangente.reset();
  flechaSinCambio[1].flecha = 0.1;
  std::vector<ObjetoAlzado> primeroPorPendiente = {Vertice(10, 0), Vertice(100, 101)};
  primeroPorPendiente[0].pendienteDada = 0.01;
  // Indice is the vertex at fault: the second of two equal pks, the vertex whose curve meets 1% on
  // both sides, or a first vertex given by grade, which has no elevation to start from.
  const Caso casos[] = {
      {"mismo pk", mismoPk, "división por cero en el Pk 0.000: dos puntos con el mismo Pk", 1},
      {"mismo pk al final", mismoPkFinal, "división por cero en el Pk 50.000: dos puntos con el mismo Pk", 2},
      {"tangente sin cambio de pendiente", tangenteSinCambio,
       "división por cero en el Pk 100.000: las pendientes de entrada y salida son iguales", 1},
      {"flecha sin cambio de pendiente", flechaSinCambio,
       "división por cero en el Pk 100.000: las pendientes de entrada y salida son iguales", 1},
      {"primero por pendiente", primeroPorPendiente, "el primer punto del alzado no tiene cota (Pk 10.000)", 0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    try {
      CompletaAlzado(c.lista);
      ADD_FAILURE() << "sin error";
    } catch (const ErrorGeometria& e) {
      EXPECT_STREQ(e.what(), c.mensaje);
      EXPECT_EQ(e.Indice(), c.indice);
    }
  }
}

TEST(CompletaAlzado, UnKvSinCambioDePendienteEsUnQuiebroSinCurva) {
  std::vector<ObjetoAlzado> l = {Vertice(0, 100), Vertice(100, 101), Vertice(200, 102)};
  l[1].kv = 5000;
  // Kv times a zero change of grade gives length 0: a plain break with no error, and elevations
  // along the straight.
  l = TangentesAlzado(CompletaAlzado(l));
  EXPECT_EQ(l[1].longitud, 0);
  EXPECT_EQ(CotaRasante(l, 100), 101);
  EXPECT_EQ(CotaRasante(l, 150), 101.5);
}

// ---------------------------------------------------------------------------
// Cross-sections

PuntoSeccion Ps(double d, double z, const char* codigo = "") { return {d, z, codigo}; }

TEST(BuscaPosEje, PosicionDelEjeYSiHayPuntoEnEl) {
  struct Caso {
    std::vector<PuntoSeccion> puntos;
    std::size_t posicion;
    bool presente;
  };
  // posicion counts the points at offset zero or less, and presente tells whether one is on the
  // axis: -2, 0, 2 gives 2 and true; -2, 2 gives 1 and false; -0.0 counts as on the axis.
  const Caso casos[] = {
      {{Ps(-2, 0), Ps(2, 0)}, 1, false},  {{Ps(-2, 0), Ps(0, 0), Ps(2, 0)}, 2, true}, {{Ps(1, 0), Ps(2, 0)}, 0, false},
      {{Ps(-2, 0), Ps(-1, 0)}, 2, false}, {{Ps(-2, 0), Ps(-0.0, 0)}, 2, true},        {{}, 0, false},
  };
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    SCOPED_TRACE(i);
    const PosicionEje p = BuscaPosEje(casos[i].puntos);
    EXPECT_EQ(p.posicion, casos[i].posicion);
    EXPECT_EQ(p.presente, casos[i].presente);
  }
}

TEST(CotaEjeSeccion, LaDelPuntoDelEjeOInterpoladaEntreLosDosQueLoRodean) {
  // With no axis point the two points around offset 0 are interpolated: from (-3, 10) to (1, 12),
  // 10 + 2·3/4 = 11.5.
  EXPECT_EQ(CotaEjeSeccion({Ps(-2, 10), Ps(0, 10.7), Ps(2, 12)}, 0), 10.7);
  EXPECT_EQ(CotaEjeSeccion({Ps(-2, 10), Ps(2, 12)}, 0), 11);
  EXPECT_EQ(CotaEjeSeccion({Ps(-5, 9), Ps(-3, 10), Ps(1, 12), Ps(4, 8)}, 0), 11.5);
  // The grade is rounded to 7 decimals and the elevation to 5: s =
  // R(1.1666667/3.5, 7) = 0.3333333, 10 + 3·s = 10.9999999 -> 11.
  EXPECT_EQ(CotaEjeSeccion({Ps(-3, 10), Ps(0.5, 11.1666667)}, 0), 11);
}

TEST(CotaEjeSeccion, UnaSeccionConTodosSusPuntosAUnLadoEsUnError) {
  // Points all on one side leave nothing to interpolate between; an empty section gets its own
  // message, and both carry the pk.
  const std::vector<PuntoSeccion> casos[] = {{Ps(1, 10), Ps(2, 11)}, {Ps(-2, 10), Ps(-1, 11)}, {}};
  const char* mensajes[] = {"la sección del Pk 12.500 tiene todos sus puntos a un lado del eje",
                            "la sección del Pk 12.500 tiene todos sus puntos a un lado del eje",
                            "la sección del Pk 12.500 no tiene puntos"};
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    SCOPED_TRACE(i);
    try {
      CotaEjeSeccion(casos[i], 12.5);
      ADD_FAILURE() << "sin error";
    } catch (const ErrorGeometria& e) {
      EXPECT_STREQ(e.what(), mensajes[i]);
      EXPECT_EQ(e.Pk(), 12.5);
    }
  }
}

std::vector<double> Distancias(const SeccionConEje& s) {
  std::vector<double> r;
  for (const PuntoSeccion& p : s.puntos) {
    r.push_back(p.distancia);
  }
  return r;
}

std::vector<double> Cotas(const SeccionConEje& s) {
  std::vector<double> r;
  for (const PuntoSeccion& p : s.puntos) {
    r.push_back(p.cota);
  }
  return r;
}

TEST(CompletaEjeSeccion, ColocaElPuntoDelEje) {
  struct Caso {
    const char* nombre;
    std::vector<PuntoSeccion> puntos;
    std::size_t eje;
    std::vector<double> distancias;
    std::vector<double> cotas;
  };
  // The grade-line point at the given 9 stands at index eje, with offsets made positive and left
  // points outermost first. With points on both sides the axis point, given or interpolated (11
  // between 10 and 12), is copied on each side of it. With all points on one side it is the only
  // point added.
  const Caso casos[] = {
      {"todos a la derecha", {Ps(1, 10), Ps(2, 11)}, 0, {0, 1, 2}, {9, 10, 11}},
      {"todos a la izquierda", {Ps(-2, 10), Ps(-1, 11)}, 2, {2, 1, 0}, {10, 11, 9}},
      {"con punto en el eje", {Ps(-2, 10), Ps(0, 10.5), Ps(2, 11)}, 2, {2, 0, 0, 0, 2}, {10, 10.5, 9, 10.5, 11}},
      {"punto del eje al final", {Ps(-2, 10), Ps(0, 10.5)}, 2, {2, 0, 0, 0}, {10, 10.5, 9, 10.5}},
      {"interpolado", {Ps(-2, 10), Ps(2, 12)}, 2, {2, 0, 0, 0, 2}, {10, 11, 9, 11, 12}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    const SeccionConEje s = CompletaEjeSeccion(c.puntos, 9, 0);
    EXPECT_EQ(s.eje, c.eje);
    EXPECT_EQ(Distancias(s), c.distancias);
    EXPECT_EQ(Cotas(s), c.cotas);
    // The added grade-line point has no code.
    EXPECT_EQ(s.puntos[s.eje].codigo, "");
  }
}

// The section of pk 1000 with grade line 100.00: a ditch bottom, two road
// edges, the axis point 5 cm above the grade line and a bank top.
std::vector<PuntoSeccion> SeccionT12() {
  return {Ps(-5, 99.9, "B"), Ps(-3.5, 100.0, "A"), Ps(0, 100.05, "E"), Ps(3.5, 100.0, "A"), Ps(6, 101.0, "T")};
}

void ExpectTramo(const TramoSeccion& t, char tipo, double pendiente, double dd, double dh, double distancia,
                 double altura, const char* codigo) {
  EXPECT_EQ(t.tipo, tipo);
  EXPECT_EQ(t.pendiente, pendiente);
  EXPECT_EQ(t.dd, dd);
  EXPECT_EQ(t.dh, dh);
  EXPECT_EQ(t.distancia, distancia);
  EXPECT_EQ(t.altura, altura);
  EXPECT_EQ(t.codigo, codigo);
}

TEST(PlantillaDeSeccion, TramosYTaludesDeAmbosLados) {
  // The axis point E and the grade point give three entries at offset 0, with the grade point at
  // index 3.
  const SeccionConEje s = CompletaEjeSeccion(SeccionT12(), 100.00, 1000);
  ASSERT_EQ(s.eje, 3u);
  EXPECT_EQ(Distancias(s), (std::vector<double>{5, 3.5, 0, 0, 0, 3.5, 6}));
  const PlantillaSeccion p = PlantillaDeSeccion(s, true, ComparacionTalud::Cotas);

  // The inner elements are alike on both sides; the cut on the right rises
  // 0.4 outwards, the fill on the left falls 0.1 over 1.5 m.
  struct Lado {
    const char* nombre;
    const LadoPlantilla& lado;
    double s;
    double pendiente;
    const char* codigo;
  };
  // A segment's pendiente is dh/dd in percent to 8 decimals (−0.05/3.5 → −1.42857143); distancia
  // and altura are its end's offset and height above the grade line. The slope's s keeps its sign
  // while its pendiente is unsigned: 1/2.5 → 40, 0.1/1.5 → 6.667.
  for (const Lado& l :
       {Lado{"derecho", p.derecho, 0.4, 40, "T"}, Lado{"izquierdo", p.izquierdo, -0.1 / 1.5, 6.667, "B"}}) {
    SCOPED_TRACE(l.nombre);
    ASSERT_EQ(l.lado.tramos.size(), 3u);
    // Segment types in these tests: '0' for the start and level runs, '1' for a vertical rise, '2'
    // for a vertical drop, '3' for a sloping run.
    ExpectTramo(l.lado.tramos[0], '0', 0, 0, 0, 0, 0, "");
    ExpectTramo(l.lado.tramos[1], '1', 0, 0, 0.05, 0, 0.05, "E");
    ExpectTramo(l.lado.tramos[2], '3', -1.42857143, 3.5, -0.05, 3.5, 0, "A");
    ASSERT_TRUE(l.lado.talud.has_value());
    EXPECT_EQ(l.lado.talud->tipo, '3');
    EXPECT_NEAR(l.lado.talud->s, l.s, 1e-12);
    EXPECT_DOUBLE_EQ(l.lado.talud->pendiente, l.pendiente);
    EXPECT_EQ(l.lado.talud->codigo, l.codigo);
  }
}

TEST(PlantillaDeSeccion, SinTaludesElUltimoTramoEsUnElementoMas) {
  const PlantillaSeccion p =
      PlantillaDeSeccion(CompletaEjeSeccion(SeccionT12(), 100.00, 1000), false, ComparacionTalud::Cotas);
  ASSERT_EQ(p.derecho.tramos.size(), 4u);
  // Without slopes the outer run stays a segment: 1 over 2.5 m ending at offset 6, altura 1; on
  // the left a 0.1 drop over 1.5 m with signed pendiente −6.66666667.
  ExpectTramo(p.derecho.tramos[3], '3', 40, 2.5, 1, 6, 1, "T");
  ASSERT_EQ(p.izquierdo.tramos.size(), 4u);
  ExpectTramo(p.izquierdo.tramos[3], '3', -6.66666667, 1.5, -0.1, 5, -0.1, "B");
  EXPECT_FALSE(p.derecho.talud.has_value());
  EXPECT_FALSE(p.izquierdo.talud.has_value());
}

TEST(PlantillaDeSeccion, ElTaludPideDosPuntosYUnTramoInclinado) {
  // Right: one point only; left: no point at all.
  const PlantillaSeccion uno =
      PlantillaDeSeccion(CompletaEjeSeccion({Ps(3, 101)}, 100, 0), true, ComparacionTalud::Alturas);
  EXPECT_FALSE(uno.derecho.talud.has_value());
  ASSERT_EQ(uno.derecho.tramos.size(), 2u);
  EXPECT_EQ(uno.derecho.tramos[1].tipo, '3');
  EXPECT_FALSE(uno.izquierdo.talud.has_value());
  EXPECT_EQ(uno.izquierdo.tramos.size(), 1u);
  EXPECT_TRUE(PlantillaDeSeccion(SeccionConEje{}, true, ComparacionTalud::Cotas).derecho.tramos.empty());

  // Left: the outer segment is level.
  const PlantillaSeccion llano = PlantillaDeSeccion(
      CompletaEjeSeccion({Ps(-6, 99.5), Ps(-3, 99.5), Ps(0, 100)}, 100, 0), true, ComparacionTalud::Alturas);
  EXPECT_FALSE(llano.izquierdo.talud.has_value());
  ASSERT_EQ(llano.izquierdo.tramos.size(), 4u);
  EXPECT_EQ(llano.izquierdo.tramos.back().tipo, '0');
}

TEST(PlantillaDeSeccion, TramosVerticalesHaciaArribaYHaciaAbajo) {
  // Along the right side: level from 0 to 2, down 1 at 2, level from 2 to 3, up 0.5 at 3.
  const std::vector<PuntoSeccion> puntos = {Ps(0, 100), Ps(2, 100), Ps(2, 99), Ps(3, 99), Ps(3, 99.5)};
  const PlantillaSeccion p = PlantillaDeSeccion(CompletaEjeSeccion(puntos, 100, 0), true, ComparacionTalud::Alturas);
  std::string tipos;
  for (const TramoSeccion& t : p.derecho.tramos) {
    tipos += t.tipo;
  }
  // After the start and the zero-height step to the axis come level, drop, level and rise; a
  // vertical last run gives no slope.
  EXPECT_EQ(tipos, "000201");
  EXPECT_FALSE(p.derecho.talud.has_value());
}

}  // namespace
}  // namespace velorin
