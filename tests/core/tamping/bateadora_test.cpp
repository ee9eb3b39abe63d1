/*
 * Exercises the tamping-machine export. It reads rail points, plan, profile and superelevation
 * files into per-element lists, and evaluates elevation, superelevation and radius at a Pk. It
 * also projects a measured point onto the plan and builds one tab-separated output line per point
 * and the whole output file. Plan and profile text go first through the Clip readers
 * (LeePlantaClip, LeeAlzadoClip) and then through the Bat converters, so the helpers below add the
 * header lines those readers expect. Errors are thrown and read back with ErrorDe as message text
 * naming the file and, where known, the line.
 */
#include "core/tamping/bateadora.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "core/road/clip.h"
#include "core/road/error_de.h"
#include "core/road/error_trazado.h"
#include "core/tamping/diseno_prueba.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::ErrorDe;

// Wraps in-memory bytes as a line reader; the name is the file name that error messages quote.
LectorLineas Texto(const std::string& bytes, const std::string& nombre) { return LectorLineas::DeTexto(bytes, nombre); }

std::vector<Planta_Bateadora> Planta(const std::string& lineas) {
  auto lector = Texto("*PLT1\r\ncabecera\r\n" + lineas, "eje.txt");
  return LeePlantaBat(LeePlantaClip(lector));
}

std::vector<Alzado_Bateadora> Alzado(const std::string& lineas) {
  auto lector = Texto("*ALZ1\r\ncabecera\r\n" + lineas, "eje.alz");
  return LeeAlzadoBat(LeeAlzadoClip(lector));
}

std::vector<Peraltes_Bateadora> Peraltes(const std::string& lineas) {
  auto lector = Texto(lineas, "eje.per");
  return LeePeraltesBat(lector);
}

// ---------------------------------------------------------------------------
// Point codes

TEST(CodigoBateadora, PkRaroYCarrilDelCodigo) {
  struct Caso {
    const char* codigo;
    double pk;
    bool ps;
    bool izquierdo;
  };
  // Pk is read from the digits of the code, with '.' as a thousands separator, so "12.345.678"
  // gives 12345678. A lowercase "ps" prefix marks a ps point. With an uppercase "PS" nothing is
  // recognised: Pk 0 and no left rail. The rail letter counts only after '-', in either case, so
  // "1.0i" gives Pk 10 and no left rail.
  const Caso casos[] = {
      {"ps1.000-d", 1000, true, false}, {"1.010-i", 1010, false, true}, {"ps1.250-d", 1250, true, false},
      {"1.250-I", 1250, false, true},   {"PS1.000-d", 0, false, false}, {"12.345.678", 12345678, false, false},
      {"ps0.500-i", 500, true, true},   {"1.0i", 10, false, false},     {"d", 0, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(PkDeCodigo(c.codigo), c.pk);
    EXPECT_EQ(EsPuntoPs(c.codigo), c.ps);
    EXPECT_EQ(EsCarrilIzquierdo(c.codigo), c.izquierdo);
  }
}

TEST(LeePuntosBat, CamposSeparadosPorBlancosComasYTabuladores) {
  // Runs of spaces, commas or tabs count as one separator: the double comma in the third line does
  // not make an empty Y. Blank lines are skipped but still counted.
  auto lector = Texto(
      "  1  1.266 100 101 ps1.000-d\r\n"
      "\r\n"
      "2,-1.266,,110,\t101.1,1.010-i\n"
      "3\t5\t6\t7\tX",
      "carriles.txt");
  const auto p = LeePuntosBat(lector);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].NPto, 1);
  EXPECT_EQ(p[0].X, 1.266);
  EXPECT_EQ(p[0].Codigo, "ps1.000-d");
  EXPECT_EQ(p[0].Pk, 1000);
  EXPECT_EQ(p[1].X, -1.266);
  EXPECT_EQ(p[1].Y, 110);
  EXPECT_EQ(p[1].Z, 101.1);
  EXPECT_EQ(p[1].Pk, 1010);
  EXPECT_EQ(p[1].Linea, 3);
  EXPECT_EQ(p[2].Codigo, "X");
  EXPECT_EQ(p[2].Linea, 4);
}

TEST(LeePuntosBat, LoQueNoSeLeeEsUnErrorConFicheroYLinea) {
  struct Caso {
    const char* texto;
    const char* mensaje;
  };
  // A short row reports its field count. A non-numeric field names the field and quotes the text.
  // A file of blank lines fails as a whole, with no line number.
  const Caso casos[] = {
      {"1 2 3 4 c\r\n5 6 7 8\r\n",
       "Error en carriles.txt, línea 2: faltan datos: la línea tiene 4 campos y se esperan 5"},
      {"Num X Y Z Codigo\r\n", "Error en carriles.txt, línea 1: el número de punto no es un número: «Num»"},
      {"1 2 abc 4 c\r\n", "Error en carriles.txt, línea 1: la Y no es un número: «abc»"},
      {"1 2 3 1e999 c\r\n", "Error en carriles.txt, línea 1: "},
      {"\r\n  \r\n", "Error en carriles.txt: el fichero no tiene ningún punto"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    auto lector = Texto(c.texto, "carriles.txt");
    const std::string e = ErrorDe([&] { LeePuntosBat(lector); });
    EXPECT_EQ(e.rfind(c.mensaje, 0), 0u) << e;
  }
}

// ---------------------------------------------------------------------------
// Plan list

TEST(LeePlantaBat, CadaPuntoCierraSuElementoYEmpiezaDondeAcabaElAnterior) {
  // Rows are "Pk,X,Y,Azimut,R,A". Each row after the first closes the element begun at the
  // previous row, so six rows give five elements. The closing row decides the type: R and A both 0
  // gives RECTA, A nonzero gives CLOT, and R alone gives CUR. A clothoid's RadioIni and RadioFin
  // are the R values of its opening and closing rows: 0 then 250 for the entry clothoid, 250 then
  // 0 for the exit.
  const auto p = Planta(
      "0,1000,2000,50,0,0\r\n"
      "100,1070.711,2070.711,50,0,0\r\n"
      "150,1100,2110,56.3662,250,111.8034\r\n"
      "250,1150,2200,81.831,250,0\r\n"
      "300,1160,2250,88.1972,0,111.8034\r\n"
      "400,1260,2260,88.1972,0,0\r\n");
  struct Esperado {
    const char* tipo;
    double pkIni, pkFin, radio, radioIni, radioFin, parametro;
  };
  const Esperado esperado[] = {
      {"RECTA", 0, 100, 0, 0, 0, 0},   {"CLOT", 100, 150, 250, 0, 250, 111.8034},
      {"CUR", 150, 250, 250, 0, 0, 0}, {"CLOT", 250, 300, 250, 250, 0, 111.8034},
      {"RECTA", 300, 400, 0, 0, 0, 0},
  };
  ASSERT_EQ(p.size(), 5u);
  for (std::size_t i = 0; i < p.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(p[i].Tipo, esperado[i].tipo);
    EXPECT_EQ(p[i].PkIni, esperado[i].pkIni);
    EXPECT_EQ(p[i].PkFin, esperado[i].pkFin);
    EXPECT_EQ(p[i].Longitud, esperado[i].pkFin - esperado[i].pkIni);
    EXPECT_EQ(p[i].Radio, esperado[i].radio);
    EXPECT_EQ(p[i].RadioIni, esperado[i].radioIni);
    EXPECT_EQ(p[i].RadioFin, esperado[i].radioFin);
    EXPECT_EQ(p[i].Parametro, esperado[i].parametro);
  }
  // The start is the end of the element before, point and tangent.
  EXPECT_EQ(p[0].Xini, 1000);
  EXPECT_EQ(p[0].Yini, 2000);
  EXPECT_EQ(p[3].Xini, 1150);
  EXPECT_EQ(p[3].Yini, 2200);
  EXPECT_EQ(p[3].Azimut, 81.831);
  EXPECT_EQ(p[3].Xfin, 1160);
  EXPECT_EQ(p[3].AzimutSalida, 88.1972);
}

TEST(LeePlantaBat, UnSoloPuntoNoEsUnTrazado) {
  // One row closes no element, so the reader refuses it and names only the file.
  EXPECT_EQ(ErrorDe([] { Planta("0,1000,2000,50,0,0\r\n"); }),
            "Error en eje.txt: la planta necesita al menos dos puntos");
}

// ---------------------------------------------------------------------------
// Profile list and elevation

// Grades 2 % then -1 %, a crest curve 40 long at Pk 100.
constexpr char kAlzadoT9[] = "0,100C\r\n100,102C,20T\r\n200,101C\r\n";

TEST(LeeAlzadoBat, CurvaConSusTangentesYHuecosRellenados) {
  // Vertices at Pk 0, 100 and 200 with elevations 100, 102 and 101 give grades of +2 % and -1 %.
  // Tangent 20 at Pk 100 gives a curve from 80 to 120, so its length is 40. KV is length over
  // grade change: 40 / -0.03 ≈ -1333.33. The end elevations are 100 + 0.02·80 = 101.6 and 102 −
  // 0.01·20 = 101.8.
  const auto a = Alzado(kAlzadoT9);
  ASSERT_EQ(a.size(), 4u);
  EXPECT_EQ(a[0].Tipo, "PV");
  EXPECT_EQ(a[0].PkIni, 0);
  EXPECT_EQ(a[0].PkFin, 80);
  EXPECT_DOUBLE_EQ(a[0].CotaFin, 101.6);
  EXPECT_DOUBLE_EQ(a[0].PendienteIni, 0.02);
  EXPECT_EQ(a[1].Tipo, "VT");
  EXPECT_EQ(a[1].PkIni, 80);
  EXPECT_EQ(a[1].PkFin, 120);
  EXPECT_DOUBLE_EQ(a[1].Longitud, 40);
  EXPECT_DOUBLE_EQ(a[1].KV, -40 / 0.03);
  EXPECT_DOUBLE_EQ(a[1].CotaFin, 101.8);
  // The gap between the curve's end and the last vertex.
  EXPECT_EQ(a[2].Tipo, "PV");
  EXPECT_EQ(a[2].PkIni, 120);
  EXPECT_EQ(a[2].PkFin, 200);
  EXPECT_DOUBLE_EQ(a[2].PendienteIni, -0.01);
  // The last vertex closes the list as a zero-length piece at Pk 200.
  EXPECT_EQ(a[3].PkIni, 200);
  EXPECT_EQ(a[3].PkFin, 200);
}

TEST(CotaEnPk, RasanteConCurvaYLimitesIncluidos) {
  const auto a = Alzado(kAlzadoT9);
  struct Caso {
    double pk;
    std::optional<double> cota;
  };
  // Inside the curve the grade-line elevation drops by x²/(2·|KV|). At Pk 90, x = 10 from the
  // curve start: 101.6 + 0.2 − 100/2666.67 = 101.7625. Both ends of the profile are included, and
  // any Pk outside it gives nullopt.
  const Caso casos[] = {
      {0, 100},     {50, 101},    {80, 101.6}, {90, 101.7625},      {100, 101.85},          {110, 101.8625},
      {120, 101.8}, {150, 101.5}, {200, 101},  {250, std::nullopt}, {-0.001, std::nullopt},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pk);
    const auto cota = CotaEnPk(a, c.pk);
    ASSERT_EQ(cota.has_value(), c.cota.has_value());
    if (cota) {
      EXPECT_NEAR(*cota, *c.cota, 1e-9);
    }
  }
}

TEST(CotaEnPk, LaCurvaSeDobladaComoDicenSusPendientesEnCadaForma) {
  // The same crest curve given by its tangent, sagitta, Kv or length, with
  // either sign: its length is never negative and it bends downwards.
  const char* formas[] = {"20T", "-20T", "-0.15F", "0.15F", "-1333.33333R", "1333.33333R", "40L", "40X", "-40L"};
  for (const char* forma : formas) {
    SCOPED_TRACE(forma);
    const auto a = Alzado(std::string("0,100C\r\n100,102C,") + forma + "\r\n200,101C\r\n");
    ASSERT_EQ(a[1].Tipo, "VT");
    EXPECT_NEAR(a[1].Longitud, 40, 1e-6);
    EXPECT_LT(a[1].KV, 0);
    EXPECT_NEAR(*CotaEnPk(a, 90), 101.7625, 1e-6);
    EXPECT_NEAR(*CotaEnPk(a, 110), 101.8625, 1e-6);
  }
  // A sag curve bends upwards.
  const auto sag = Alzado("0,100C\r\n100,98C,20T\r\n200,99C\r\n");
  EXPECT_GT(sag[1].KV, 0);
  EXPECT_NEAR(*CotaEnPk(sag, 100), 98.15, 1e-9);
}

TEST(CotaEnPk, VerticesDadosPorPendienteYAlzadoDeDosPuntos) {
  // P gives a vertex by its grade in percent from the previous vertex: 100 + 2 % of 100 = 102,
  // then 102 − 1 % of 100 = 101.
  const auto a = Alzado("0,100C\r\n100,2P\r\n200,-1P\r\n");
  EXPECT_NEAR(*CotaEnPk(a, 50), 101, 1e-9);
  EXPECT_NEAR(*CotaEnPk(a, 100), 102, 1e-9);
  EXPECT_NEAR(*CotaEnPk(a, 150), 101.5, 1e-9);
  EXPECT_NEAR(*CotaEnPk(a, 200), 101, 1e-9);
  // Two vertices: one grade between them.
  const auto dos = Alzado("0,100C\r\n100,101C\r\n");
  EXPECT_NEAR(*CotaEnPk(dos, 50), 100.5, 1e-9);
  EXPECT_NEAR(*CotaEnPk(dos, 100), 101, 1e-9);
}

TEST(LeeAlzadoBat, LoQueNoSePuedeCalcularNombraLaLinea) {
  // Equal Pks make a grade's run zero. Equal grades (1 % and 1 %) make the change of grade zero,
  // so KV would divide by zero. Both errors name the line of the vertex that fails.
  EXPECT_EQ(ErrorDe([] { Alzado("0,100C\r\n0,101C\r\n"); }),
            "Error en eje.alz, línea 4: división por cero: dos vértices del alzado con el mismo Pk");
  EXPECT_EQ(ErrorDe([] { Alzado("0,100C\r\n100,101C,20T\r\n200,102C\r\n"); }),
            "Error en eje.alz, línea 4: la curva vertical une dos pendientes iguales: no tiene parámetro "
            "(división por cero)");
}

// ---------------------------------------------------------------------------
// Superelevation

TEST(PeralteEnPk, CadaLineaCierraUnTramoYAbreElSiguiente) {
  // The second field is multiplied by 1000 (0.5 gives 500). Each data line after the first closes
  // the section begun at the previous one, so three lines give two sections. Values in between are
  // linear: Pk 1050, halfway from 500 to 1500, gives 1000. Both ends are included.
  const auto p = Peraltes("*PER cabecera\r\n1000 0.5\r\n\r\n1100,1.5\r\n1200\t1.5\r\n");
  ASSERT_EQ(p.size(), 2u);
  EXPECT_EQ(p[0].PkInicio, 1000);
  EXPECT_EQ(p[0].PkFin, 1100);
  EXPECT_EQ(p[0].PeralteIni, 500);
  EXPECT_EQ(p[0].PeralteFin, 1500);
  EXPECT_EQ(p[1].PkInicio, 1100);
  EXPECT_EQ(p[1].PkFin, 1200);
  struct Caso {
    double pk;
    std::optional<double> peralte;
  };
  const Caso casos[] = {{1000, 500},  {1050, 1000},          {1100, 1500},
                        {1200, 1500}, {999.9, std::nullopt}, {1200.1, std::nullopt}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pk);
    const auto v = PeralteEnPk(p, c.pk);
    ASSERT_EQ(v.has_value(), c.peralte.has_value());
    if (v) {
      EXPECT_NEAR(*v, *c.peralte, 1e-9);
    }
  }
  EXPECT_EQ(ErrorDe([] { Peraltes("1000\r\n"); }),
            "Error en eje.per, línea 1: faltan datos: la línea tiene 1 campos y se esperan 2 (Pk y peralte)");
  EXPECT_EQ(ErrorDe([] { Peraltes("1000 B2.0\r\n"); }),
            "Error en eje.per, línea 1: el peralte no es un número: «B2.0»");
}

// ---------------------------------------------------------------------------
// Radius

TEST(RadioEnPk, LaCurvaturaCreceLinealmenteEnLaClotoide) {
  // Same plan as above plus a row at 500 with R −300 and A 0, which makes a CUR of radius −300
  // from 400 to 500.
  const auto p = Planta(
      "0,1000,2000,50,0,0\r\n"
      "100,1070.711,2070.711,50,0,0\r\n"
      "150,1100,2110,56.3662,250,111.8034\r\n"
      "250,1150,2200,81.831,250,0\r\n"
      "300,1160,2250,88.1972,0,111.8034\r\n"
      "400,1260,2260,88.1972,0,0\r\n"
      "500,1360,2250,100,-300,0\r\n");
  struct Caso {
    double pk;
    std::optional<double> radio;
  };
  // On a clothoid the curvature, not the radius, grows linearly. At 125, halfway into the entry
  // clothoid, the curvature is 0.5/250, so the radius is 500. At 137.5 it is 0.75/250, so 1000/3.
  // Straights give 0 and anything past the last Pk gives nullopt.
  const Caso casos[] = {
      {50, 0},    {100, 0}, {125, 500},  {137.5, 1000.0 / 3.0 * 1.0}, {150, 250}, {200, 250},
      {275, 500}, {300, 0}, {450, -300}, {500.5, std::nullopt},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.pk);
    const auto r = RadioEnPk(p, c.pk);
    ASSERT_EQ(r.has_value(), c.radio.has_value());
    if (r) {
      EXPECT_NEAR(*r, *c.radio, 1e-9);
    }
  }
}

// ---------------------------------------------------------------------------
// Projection

Planta_Bateadora Elemento(const char* tipo, double pkIni, double pkFin, double xi, double yi, double xf, double yf,
                          double azimut, double radio) {
  // Builds a plan element directly, bypassing the readers. Fields not set keep Planta_Bateadora's
  // defaults.
  Planta_Bateadora e;
  e.Tipo = tipo;
  e.PkIni = pkIni;
  e.PkFin = pkFin;
  e.Xini = xi;
  e.Yini = yi;
  e.Xfin = xf;
  e.Yfin = yf;
  e.Azimut = azimut;
  e.Radio = radio;
  e.Longitud = pkFin - pkIni;
  return e;
}

// An entry clothoid A 100 into an arc of radius R, from (0, 0) heading north.
Planta_Bateadora ClotoideEntrada(double radio) {
  // Xfin and Yfin stay 0 and only RadioFin is set, so the clothoid runs from straight to radius R.
  // A = 100 with length 100 matches R = A²/L = 100.
  Planta_Bateadora e = Elemento("CLOT", 1000, 1100, 0, 0, 0, 0, 0, radio);
  e.Parametro = 100;
  e.RadioFin = radio;
  return e;
}

TEST(ProyectaPunto, RectasCurvasYClotoides) {
  struct Caso {
    const char* que;
    Planta_Bateadora elemento;
    double x, y;
    double pk, fx, fy, desplazamiento;
  };
  // Azimuths are in gon clockwise from north, and Desplazamiento is positive to the right of
  // travel. Oblique case: direction (30, 40)/50 and point (11, 23) give a projection along the
  // line of (330 + 920)/50 = 25 with foot (15, 20); the right-hand normal (0.8, −0.6) gives an
  // offset of 8.8 − 13.8 = −5. For the right-hand arc the centre is at (100, 0) and the point lies
  // 100.5 from it: outside a right turn is to the left, so the offset is −0.5.
  const Caso casos[] = {
      {"recta al norte, a la derecha", Elemento("RECTA", 900, 1300, 0, 0, 0, 400, 0, 0), 1.266, 100, 1000, 0, 100,
       1.266},
      {"recta al norte, a la izquierda", Elemento("RECTA", 900, 1300, 0, 0, 0, 400, 0, 0), -1.266, 100, 1000, 0, 100,
       -1.266},
      {"recta al oeste", Elemento("RECTA", 0, 100, 0, 0, -100, 0, 300, 0), -40, 2, 40, -40, 0, 2},
      {"recta oblicua", Elemento("RECTA", 0, 50, 0, 0, 30, 40, 40.9666, 0), 11, 23, 25, 15, 20, -5},
      {"recta, en su inicio", Elemento("RECTA", 900, 1300, 0, 0, 0, 400, 0, 0), 1, 0, 900, 0, 0, 1},
      {"curva a la derecha", Elemento("CUR", 1000, 1050, 0, 0, 12.241743810963, 47.942553860420, 0, 100),
       2.624301618080, 24.864097905080, 1025, 3.10876, 24.74040, -0.5},
      {"curva a la izquierda", Elemento("CUR", 1000, 1050, 0, 0, -12.241743810963, 47.942553860420, 0, -100),
       -2.624301618080, 24.864097905080, 1025, -3.10876, 24.74040, 0.5},
      {"clotoide a la derecha", ClotoideEntrada(100), 2.577108170991969, 49.859594104680056, 1050, 2.081, 49.9219, 0.5},
      {"clotoide a la izquierda", ClotoideEntrada(-100), -2.577108170991969, 49.859594104680056, 1050, -2.081, 49.9219,
       -0.5},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const auto p = ProyectaPunto({c.elemento}, c.x, c.y);
    ASSERT_TRUE(p.has_value());
    EXPECT_NEAR(p->Pk, c.pk, 5e-5);
    EXPECT_NEAR(p->X, c.fx, 5e-5);
    EXPECT_NEAR(p->Y, c.fy, 5e-5);
    EXPECT_NEAR(p->Desplazamiento, c.desplazamiento, 5e-5);
  }
}

// An exit clothoid is laid out backwards from its end point (Xfin, Yfin) and AzimutSalida. Heading
// south (200), a point 2 m north of the end lies 2 m before it, at Pk 1098. West (−x) is to the
// right, so −0.3 gives +0.3.
TEST(ProyectaPunto, ClotoideDeSalidaSeTrazaDesdeSuFinal) {
  // An exit clothoid from a left arc of radius 100 ends at (0, 0) heading
  // south; a point 2 m before its end, 0.3 m right of the track.
  Planta_Bateadora e = Elemento("CLOT", 1000, 1100, 0, 0, 0, 0, 0, -100);
  e.RadioIni = -100;
  e.Parametro = 100;
  e.AzimutSalida = 200;
  const auto p = ProyectaPunto({e}, -0.3, 2);
  ASSERT_TRUE(p.has_value());
  EXPECT_NEAR(p->Pk, 1098, 0.001);
  EXPECT_NEAR(p->Desplazamiento, 0.3, 0.001);
  EXPECT_GT(p->Desplazamiento, 0);
}

TEST(ProyectaPunto, FueraDeLaPlantaNoHayCandidato) {
  const std::vector<Planta_Bateadora> planta = {
      Elemento("RECTA", 900, 1300, 0, 0, 0, 400, 0, 0),
      Elemento("CUR", 1300, 1350, 0, 400, 12.241743810963, 447.942553860420, 0, 100)};
  // (1, −0.01) falls 1 cm before the first element starts, and (50, 500) lies beyond every
  // element, so neither has a candidate. An empty plan has none either.
  EXPECT_FALSE(ProyectaPunto(planta, 1, -0.01).has_value());
  EXPECT_FALSE(ProyectaPunto(planta, 50, 500).has_value());
  EXPECT_FALSE(ProyectaPunto({}, 1, 1).has_value());
}

TEST(ProyectaPunto, GanaElCandidatoMasCercanoYElPrimeroSiEmpatan) {
  // Two parallel straights 3 m apart.
  const std::vector<Planta_Bateadora> planta = {Elemento("RECTA", 0, 400, 0, 0, 0, 400, 0, 0),
                                                Elemento("RECTA", 2000, 2400, 3, 0, 3, 400, 0, 0)};
  // Candidates are ranked by the size of the offset: at x = 2 the offsets are 2 and −1, so the
  // second straight wins, at Pk 2000 + 100.
  const auto cerca = ProyectaPunto(planta, 2, 100);
  ASSERT_TRUE(cerca.has_value());
  EXPECT_EQ(cerca->Pk, 2100);
  EXPECT_EQ(cerca->Desplazamiento, -1);
  // At x = 1.5 both offsets are 1.5 in size, and the first element in list order is kept.
  const auto empate = ProyectaPunto(planta, 1.5, 100);
  ASSERT_TRUE(empate.has_value());
  EXPECT_EQ(empate->Pk, 100);
  EXPECT_EQ(empate->Desplazamiento, 1.5);
}

TEST(Azimutes, CuadrantesYDireccionesExactas) {
  // Exact quadrant directions come out exact, not just near. AnguloEntreAzimutes gives the smaller
  // angle, across 400 to 0 when needed: from 10 to 250 it is 160, not 240.
  EXPECT_EQ(AzimutDosPuntos(0, 0, 0, 5), 0);
  EXPECT_EQ(AzimutDosPuntos(0, 0, 5, 0), 100);
  EXPECT_EQ(AzimutDosPuntos(0, 0, 0, -5), 200);
  EXPECT_EQ(AzimutDosPuntos(0, 0, -5, 0), 300);
  EXPECT_NEAR(AzimutDosPuntos(0, 0, 1, 1), 50, 1e-9);
  EXPECT_NEAR(AzimutDosPuntos(0, 0, 1, -1), 150, 1e-9);
  EXPECT_NEAR(AzimutDosPuntos(0, 0, -1, -1), 250, 1e-9);
  EXPECT_NEAR(AzimutDosPuntos(0, 0, -1, 1), 350, 1e-9);
  EXPECT_NEAR(AnguloEntreAzimutes(390, 10), 20, 1e-9);
  EXPECT_NEAR(AnguloEntreAzimutes(10, 250), 160, 1e-9);
}

// ---------------------------------------------------------------------------
// The line and the file

DisenoBateadora DisenoRecto() {
  // The straight design set out in diseno_prueba.h, read through the same readers the export uses.
  auto planta = Texto(prueba::kPlantaRecta, "eje.txt");
  auto alzado = Texto(prueba::kAlzadoRecto, "eje.alz");
  auto peraltes = Texto(prueba::kPeraltesRectos, "eje.per");
  return {LeePlantaBat(LeePlantaClip(planta)), LeeAlzadoBat(LeeAlzadoClip(alzado)), LeePeraltesBat(peraltes)};
}

PtoImportado_Bateadora Punto(double x, double y, double z, const char* codigo) {
  PtoImportado_Bateadora p;
  p.X = x;
  p.Y = y;
  p.Z = z;
  p.Codigo = codigo;
  p.Pk = PkDeCodigo(codigo);
  return p;
}

TEST(LineaDePunto, CorreccionesEnMilimetros) {
  const DisenoBateadora d = DisenoRecto();
  struct Caso {
    const char* que;
    PtoImportado_Bateadora punto;
    const char* linea;
    bool sinDiseno;
  };
  // Lines have 16 tab-separated fields. Field 1 is the code's Pk. For ps points only, field 3 is
  // the radius at the Pk (0 here, 100 on the arc below) and field 6 the superelevation. Field 11
  // is design minus measured elevation in mm: 101 − 100.988 = 12, and 101 − 101.02 = −20. Field 13
  // is the measured offset minus the rail's offset in mm: with the default DistanciasEje, 1.271 −
  // 1.266 = 5 and −1.263 + 1.266 = 3.
  const Caso casos[] = {
      {"ps en su sitio", Punto(1.266, 100, 101, "ps1.000-d"), "1000\t\t0\t\t\t110\t\t\t\t\t0\t\t0\t\t\t", false},
      {"carril izquierdo", Punto(-1.266, 110, 101.1, "1.010-i"), "1010\t\t\t\t\t\t\t\t\t\t0\t\t0\t\t\t", false},
      {"5 mm hacia fuera", Punto(1.271, 100, 101, "1.000-d"), "1000\t\t\t\t\t\t\t\t\t\t0\t\t5\t\t\t", false},
      {"12 mm bajo la rasante", Punto(1.266, 100, 100.988, "1.000-d"), "1000\t\t\t\t\t\t\t\t\t\t12\t\t0\t\t\t", false},
      {"izquierdo 3 mm hacia dentro", Punto(-1.263, 100, 101.02, "1.000-I"), "1000\t\t\t\t\t\t\t\t\t\t-20\t\t3\t\t\t",
       false},
      {"en el Pk final del alzado y la planta", Punto(1.266, 400, 104, "ps1.300-d"),
       "1300\t\t0\t\t\t140\t\t\t\t\t0\t\t0\t\t\t", false},
      {"más allá del alzado, la planta y los peraltes", Punto(1.266, 500, 105, "ps1.400-d"),
       "1400\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t", true},
      {"antes del alzado, sobre la planta", Punto(1.266, 50, 100, "0.850-d"), "850\t\t\t\t\t\t\t\t\t\t\t\t0\t\t\t",
       true},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.que);
    const LineaBateadora l = LineaDePunto(c.punto, d, DistanciasEje{});
    EXPECT_EQ(l.texto, c.linea);
    EXPECT_EQ(l.sinDiseno, c.sinDiseno);
  }
}

TEST(LineaDePunto, SinPlantaLaCorreccionLateralQuedaVacia) {
  DisenoBateadora d = DisenoRecto();
  d.planta.clear();
  const LineaBateadora l = LineaDePunto(Punto(1.266, 100, 101, "1.000-d"), d, DistanciasEje{});
  // With no plan the vertical correction is still computed and only the lateral field stays empty.
  EXPECT_EQ(l.texto, "1000\t\t\t\t\t\t\t\t\t\t0\t\t\t\t\t");
  EXPECT_TRUE(l.sinDiseno);
}

TEST(LineaDePunto, CorreccionLateralJuntoAUnaCurva) {
  // Half a metre outside an arc of radius 100 turning right, and the same
  // mirrored (turning left): the offset from the axis and the rail's.
  DisenoBateadora derecha;
  derecha.planta = {Elemento("CUR", 1000, 1050, 0, 0, 12.241743810963, 47.942553860420, 0, 100)};
  // The point lies 0.5 m outside the arc, so its offset is −0.5. The right rail sits at 1.266, so
  // −0.5 − 1.266 = −1.766, giving −1766 mm. On the mirrored arc, 0.5 + 1.266 gives 1766. No
  // profile is given, so the vertical field is empty.
  EXPECT_EQ(LineaDePunto(Punto(2.624301618080, 24.864097905080, 0, "ps1.025-d"), derecha, DistanciasEje{}).texto,
            "1025\t\t100\t\t\t\t\t\t\t\t\t\t-1766\t\t\t");
  DisenoBateadora izquierda;
  izquierda.planta = {Elemento("CUR", 1000, 1050, 0, 0, -12.241743810963, 47.942553860420, 0, -100)};
  EXPECT_EQ(LineaDePunto(Punto(-2.624301618080, 24.864097905080, 0, "1.025-i"), izquierda, DistanciasEje{}).texto,
            "1025\t\t\t\t\t\t\t\t\t\t\t\t1766\t\t\t");
}

TEST(ExportaBateadora, EscribeElFicheroEnteroYCuentaLosPuntosSinDiseno) {
  CarpetaTemporal carpeta;
  const auto f = prueba::EscribeDisenoRecto(carpeta);
  const std::string salida = carpeta.Fichero("bateadora.txt");
  std::vector<int> avance;
  const ResultadoBateadora r =
      ExportaBateadora({f.puntos, f.planta, f.alzado, f.peraltes}, DistanciasEje{}, salida, [&](int i, int n) {
        EXPECT_EQ(n, 3);
        avance.push_back(i);
      });
  EXPECT_EQ(prueba::LeeBytes(salida), prueba::kSalidaVia);
  EXPECT_EQ(r.puntos, 3);
  EXPECT_EQ(r.sinDiseno, 1);
  EXPECT_EQ(avance, (std::vector<int>{1, 2, 3}));
  // The count line is added, after the given separator, only when some point lacks design.
  EXPECT_EQ(MensajeFinBateadora(r, "\r\n"), "Fichero Generado\r\nPuntos sin diseño: 1");
  EXPECT_EQ(MensajeFinBateadora({3, 0}, "\r\n"), "Fichero Generado");
}

TEST(ExportaBateadora, UnaEntradaQueNoSeLeeNoEscribeNada) {
  CarpetaTemporal carpeta;
  const auto f = prueba::EscribeDisenoRecto(carpeta);
  const std::string salida = carpeta.Fichero("bateadora.txt");
  // The output already holds "anterior", so the checks below show that a failed input leaves it
  // untouched.
  prueba::EscribeBytes(salida, "anterior");
  const std::string falta = carpeta.Fichero("no_existe.txt");
  const EntradasBateadora casos[] = {
      {falta, f.planta, f.alzado, f.peraltes},
      {f.puntos, falta, f.alzado, f.peraltes},
      {f.puntos, f.planta, falta, f.peraltes},
      {f.puntos, f.planta, f.alzado, falta},
  };
  for (const EntradasBateadora& e : casos) {
    const std::string error = ErrorDe([&] { ExportaBateadora(e, DistanciasEje{}, salida); });
    EXPECT_EQ(error, "Error en " + falta + ": no se ha podido abrir o leer el fichero");
    EXPECT_EQ(prueba::LeeBytes(salida), "anterior");
  }
  // A plan without point lines cannot be read either.
  prueba::EscribeBytes(f.planta, "*PLT1\r\ncabecera\r\n");
  EXPECT_NE(ErrorDe([&] { ExportaBateadora({f.puntos, f.planta, f.alzado, f.peraltes}, {}, salida); }), "");
  EXPECT_EQ(prueba::LeeBytes(salida), "anterior");
}

}  // namespace
}  // namespace velorin
