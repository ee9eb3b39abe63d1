/*
 * Runs whole jobs in the M5 line format through processing and checks the result records (Res),
 * the station bases (Base), the counters and the log of questions asked. Each test builds M5 text
 * with the line builders and feeds it through ProcesoPrueba::ProcesaComo. The fixture's
 * PreguntasGuionadas answers from queues (heights, choices, start stations) and records what was
 * asked and which errors were shown. Angular mode reads measurements and computes points, while
 * coordinate mode reads point and known-station lines. Cancelled runs are checked to leave earlier
 * job files as they were.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "core/processing/familias.h"
#include "core/processing/lector_elta.h"
#include "core/processing/lineas_m5.h"
#include "core/processing/proceso_prueba.h"
#include "core/shell/texto.h"
#include "crlf.h"

namespace velorin {
namespace {

using namespace prueba;  // the M5 line builders, the run's frame

using Eleccion = PreguntasProceso::Eleccion;

// Station 101 at 1000, 2000, 100 ("Om" 50, ih 1.5, th 1.6) with point 1
// due east; station 102 on point 1 (ih 2, the prism height kept) with point
// 2 due north.
const std::string kTrabajo = Crlf({
    LineaM5({{18, "TI  OR.COOR"}}),
    EstacionM5("101", "1000.000", "2000.000"),
    OrientacionM5("50.0000"),
    AlturasM5("1.600", "1.500"),
    CotaM5("100.000"),
    LineaM5({{18, "TI  POLAR"}}),
    MedicionM5("1", "10.000", "100.0000", "100.0000"),
    EstacionM5("102", "1010.000", "2000.000"),
    AlturasM5("", "2.000"),
    OrientacionM5("0.0000"),
    CotaM5("99.900"),
    MedicionM5("2", "5.000", "0.0000", "100.0000"),
});

class ProcesoElta : public ProcesoPrueba {
 protected:
  // angulares picks measurement processing (true) or coordinate reading (false), and tipo names
  // the instrument type, so other types read by the same code can reuse these tests.
  ResultadoProceso Procesa(const std::string& contenido, bool angulares = true, const char* tipo = "Elta") {
    return ProcesaComo(contenido, tipo, angulares);
  }
  // Starts a case of a table afresh.
  void Reinicia() {
    // Only the job and the scripted answers are reset; obra_ is not, so each table case writes its
    // own files and bases after calling this.
    trabajo_ = Trabajo();
    preguntas_ = PreguntasGuionadas();
  }
};

// Expected base with a code of ten blanks, the width EsperaBase pads codes to; NumBases is copied
// later from the record read.
RegBase Estacion(const char* nombre, double x, double y, double z, double desorientacion, double alturaI) {
  RegBase b;
  b.Nombre = nombre;
  b.Codigo = "          ";
  b.X = Fijo4(x);
  b.Y = Fijo4(y);
  b.Z = Fijo4(z);
  b.Desorientacion = Fijo4(desorientacion);
  b.AlturaInst = Fijo4(alturaI);
  return b;
}

// Expected measured point. Azimut equals hz because these jobs store the horizontal reading
// unchanged and keep the orientation only in Desorientacion.
RegRes Observado(const char* estacion, const char* punto, double hz, double v, double sd, double ap, double ai,
                 double des, double distRedu, double x, double y, double z) {
  RegRes r = Registro(estacion, punto, x, y, z);
  r.AngH = Fijo4(hz);
  r.AngV = Fijo4(v);
  r.DistG = Fijo4(sd);
  r.AlturaP = Fijo4(ap);
  r.AlturaI = Fijo4(ai);
  r.Desorientacion = Fijo4(des);
  r.Azimut = Fijo4(hz);
  r.DistRedu = Fijo4(distRedu);
  return r;
}

// The record as read back: blank padding and the count fields of record 1
// are the file's, not the test's.
void EsperaRegistro(const RegRes& leido, RegRes esperado) {
  // Taken by value so the padding and the copied counts affect only this comparison. The two count
  // fields then always match, and tests check them separately where they matter.
  esperado.Estacion = CampoFijo(esperado.Estacion, 5);
  esperado.Punto = CampoFijo(esperado.Punto, 5);
  esperado.Codigo = CampoFijo(esperado.Codigo, 10);
  esperado.NumRegistros = leido.NumRegistros;
  esperado.TipoDatos = leido.TipoDatos;
  EXPECT_EQ(leido, esperado) << leido.Estacion << "|" << leido.Punto;
}

void EsperaBase(const RegBase& leida, RegBase esperada) {
  esperada.Nombre = CampoFijo(esperada.Nombre, 5);
  esperada.Codigo = CampoFijo(esperada.Codigo, 10);
  esperada.NumBases = leida.NumBases;
  EXPECT_EQ(leida, esperada) << leida.Nombre;
}

TEST_F(ProcesoElta, TrabajoConDosEstacionesRegistroARegistro) {
  const ResultadoProceso r = Procesa(kTrabajo);
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto) << (preguntas_.errores.empty() ? "" : preguntas_.errores[0]);
  EXPECT_TRUE(preguntas_.errores.empty());
  EXPECT_TRUE(preguntas_.alturasPedidas.empty());
  EXPECT_EQ(r.NumRegistros, 3);
  EXPECT_EQ(r.NumBases, 2);
  // The "TI  OR.COOR" and "TI  POLAR" lines give nothing.
  EXPECT_EQ(r.LineasNoLeidas, 2);

  // Only the first station gets a station record; "Om" is recorded in the
  // points and not added to their readings.
  RegRes estacion = Registro("E1", " 0", 1000, 2000, 100);
  estacion.EsEstacion = -1;
  EsperaRegistro(Res(1), estacion);
  EXPECT_EQ(Res(1).NumRegistros, 3);
  EXPECT_EQ(Res(1).TipoDatos, 0);
  // Point 1 lies 10 m due east of 1000, 2000, at 1010, 2000. Its Z is 100 + 0 + ih 1.5 - th 1.6 =
  // 99.9.
  EsperaRegistro(Res(2), Observado("E1", "1", 100, 100, 10, 1.6, 1.5, 50, 10, 1010, 2000, 99.9));
  // The second station keeps the prism height of the first.
  EsperaRegistro(Res(3), Observado("E2", "2", 0, 100, 5, 1.6, 2, 0, 5, 1010, 2005, 100.3));

  // Station 102 becomes E2: stations are renamed by order rather than taken from 101 and 102. With
  // Z 99.9 from its Cota line, point 2 lies 5 m north at 1010, 2005, with Z = 99.9 + 2 - 1.6 =
  // 100.3.
  EsperaBase(Base(1), Estacion("E1", 1000, 2000, 100, 50, 1.5));
  EsperaBase(Base(2), Estacion("E2", 1010, 2000, 99.9, 0, 2));
  EXPECT_EQ(Base(1).NumBases, 2);
}

TEST_F(ProcesoElta, Trimble3300LeeComoElta) {
  ASSERT_EQ(Procesa(kTrabajo, true, "Trimble 3300").fin, ResultadoProceso::Fin::kCompleto);
  EsperaRegistro(Res(3), Observado("E2", "2", 0, 100, 5, 1.6, 2, 0, 5, 1010, 2005, 100.3));
  // Entries 1 and 5 of Familias() must hold the same angle and coordinate readers.
  EXPECT_EQ(Familias()[1].Angulos, Familias()[5].Angulos);
  EXPECT_EQ(Familias()[1].Coordenadas, Familias()[5].Coordenadas);
}

// The second station (on point 1: 1010, 2000, 99.9, "Om" 0, ih 2) against a
// base "E2" already in the working set with orientation 7.
TEST_F(ProcesoElta, SegundaEstacionContraUnaBaseDeSuNombre) {
  struct Caso {
    const char* nombre;
    double zBase;
    std::optional<Eleccion> respuesta;  // nullopt: no dialog expected
    RegBase base;                       // E2 after the run
    double zPunto;                      // Z of point 2
  };
  // The file gives E2 a Z of 99.9. With 99.905 the gap of 0.005 is within 0.01, so nothing is
  // asked: the base keeps its Z, orientation 7 and ih 0, and point 2 gets 99.905 + 2 - 1.6 =
  // 100.305. At 99.92 the gap is 0.02, so the user is asked. kPrimera keeps the file's values, and
  // kSegunda takes only the base's Z, giving 100.32. In both of these cases the orientation
  // becomes 0 and ih 2.
  const Caso casos[] = {
      // Equal within 0.01: no dialog, the base and its own orientation stay.
      {"igual", 99.905, std::nullopt, Estacion("E2", 1010, 2000, 99.905, 7, 0), 100.305},
      {"Coord Fich Puntos", 99.92, Eleccion::kPrimera, Estacion("E2", 1010, 2000, 99.9, 0, 2), 100.3},
      {"Fich Bases", 99.92, Eleccion::kSegunda, Estacion("E2", 1010, 2000, 99.92, 0, 2), 100.32},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Reinicia();
    ConBase("E2", 1010, 2000, caso.zBase);
    // Base 1 is rewritten with orientation 7 so the result shows whether the run kept the base or
    // replaced it.
    RegBase e2 = trabajo_.Bases->Lee(1);  // a station of an earlier job
    e2.Desorientacion = Fijo4(7.0);
    trabajo_.Bases->Escribe(1, e2);
    if (caso.respuesta) {
      preguntas_.elecciones.push_back(*caso.respuesta);
    }
    const ResultadoProceso r = Procesa(kTrabajo);
    ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto);
    if (caso.respuesta) {
      ASSERT_EQ(preguntas_.elegidas.size(), 1U);
      EXPECT_EQ(preguntas_.elegidas[0], " Las Coordenadas de la estación E2 no coinciden:");
      // parejas[0] holds the file's coordinates first and the base's second; index 2 is Z.
      EXPECT_EQ(preguntas_.parejas[0].first[2], Fijo4(99.9));
      EXPECT_EQ(preguntas_.parejas[0].second[2], Fijo4(caso.zBase));
    } else {
      EXPECT_TRUE(preguntas_.elegidas.empty());
    }
    EXPECT_EQ(r.NumBases, 2);
    EsperaBase(Base(1), caso.base);
    const RegRes p = Res(3);
    EXPECT_EQ(p.Z, Fijo4(caso.zPunto));
    EXPECT_EQ(p.Desorientacion, caso.base.Desorientacion);
    // The point carries the station's ih 2 even in the case where the base keeps ih 0.
    EXPECT_EQ(p.AlturaI, Fijo4(2));
  }
}

TEST_F(ProcesoElta, FinalizarEnEligBaseDejaLosFicherosAnteriores) {
  EscribeBytes(obra_.Fichero("OBRA.res"), "resultados de antes");
  EscribeBytes(obra_.Fichero("OBRA.bss"), "bases de antes");
  EscribeBytes(obra_.Fichero("OBRA.lin"), "lineas de antes");
  // Z 99.92 is off by more than 0.01, so the choice is asked once. No choice is queued, and the
  // run ends cancelled with no records counted.
  ConBase("E2", 1010, 2000, 99.92);
  const ResultadoProceso r = Procesa(kTrabajo);
  EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
  EXPECT_EQ(preguntas_.elegidas.size(), 1U);
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.res")), "resultados de antes");
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.bss")), "bases de antes");
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.lin")), "lineas de antes");
  EXPECT_EQ(trabajo_.NumRegistros, 0);
  EXPECT_FALSE(trabajo_.BasesAceptadas);
}

TEST_F(ProcesoElta, SinAlturaDeInstrumentoLaPideUnaVezPorSuNumero) {
  struct Caso {
    const char* nombre;
    std::string alturas;  // the heights line of the station, maybe none
  };
  const Caso casos[] = {
      {"sin línea th", ""},
      {"ih en blanco", AlturasM5("1.600", "")},
      {"ih cero", AlturasM5("1.600", "0.000")},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Reinicia();
    preguntas_.alturas.push_back(1.75);
    // The station name "  4711" is asked for as "4711". When a heights line is present it goes
    // right after the station line.
    std::vector<std::string> lineas = {EstacionM5("  4711", "1000", "2000"), OrientacionM5("0"), CotaM5("100"),
                                       MedicionM5("1", "10", "100", "100")};
    if (!caso.alturas.empty()) {
      lineas.insert(lineas.begin() + 1, caso.alturas);
    }
    const ResultadoProceso r = Procesa(Crlf(lineas));
    ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto);
    // Asked once for the station; the answer 1.75 is stored both in the point and in the base.
    EXPECT_EQ(preguntas_.alturasPedidas, std::vector<std::string>{"4711"});
    EXPECT_EQ(Res(2).AlturaI, Fijo4(1.75));
    EXPECT_EQ(Base(1).AlturaInst, Fijo4(1.75));
  }
  EXPECT_EQ(TextoFaltaAlturaInstrumento("4711"), "Falta Altura Instrumento para la estación: 4711");
}

TEST_F(ProcesoElta, CancelarLaAlturaCancelaElProceso) {
  // A nullopt height answer cancels the run: no error is shown and no .res or .bss file is
  // created.
  preguntas_.alturas.push_back(std::nullopt);
  const ResultadoProceso r = Procesa(
      Crlf({EstacionM5("7", "1000", "2000"), OrientacionM5("0"), CotaM5("100"), MedicionM5("1", "10", "100", "100")}));
  EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
  EXPECT_TRUE(preguntas_.errores.empty());
  EXPECT_FALSE(std::filesystem::exists(obra_.Fichero("OBRA.res")));
  EXPECT_FALSE(std::filesystem::exists(obra_.Fichero("OBRA.bss")));
}

TEST_F(ProcesoElta, EstacionIncompletaEsUnError) {
  struct Caso {
    const char* nombre;
    std::vector<std::string> lineas;
  };
  const std::string estacion = EstacionM5("1", "1000", "2000");
  const std::string medicion = MedicionM5("1", "10", "100", "100");
  // Each block stops before the station has both Z and Om, either at a FIN line or at the end of
  // the file. The station is rejected before any height is asked.
  const Caso casos[] = {
      {"FIN antes de Z", {estacion, OrientacionM5("0"), FinM5(), CotaM5("100"), medicion}},
      {"FIN antes de Om", {estacion, CotaM5("100"), FinM5(), OrientacionM5("0"), medicion}},
      {"fin del fichero", {medicion, estacion, AlturasM5("1", "1"), OrientacionM5("0")}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Reinicia();
    // Queued for the case whose measurement comes before any station, which needs a start station.
    preguntas_.estacionesInicio.push_back({"E0", 0, 0, 0, 0, 0, "", false});
    EscribeBytes(obra_.Fichero("OBRA.res"), "antes");
    const ResultadoProceso r = Procesa(Crlf(caso.lineas));
    EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
    EXPECT_EQ(preguntas_.errores, std::vector<std::string>{"Error en creación de Estación."});
    EXPECT_TRUE(preguntas_.alturasPedidas.empty());
    EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.res")), "antes");
  }
}

TEST_F(ProcesoElta, MedicionAntesDeLaPrimeraEstacionPideLaDeInicio) {
  // A base of the typed name exists: the start station is appended anyway,
  // and the points are computed from the typed values.
  ConBase("INI", 1, 2, 3);
  // Typed start station: name INI, X 500, Y 600, Z 50, ih 1.5, orientation 12.5, code COD.
  preguntas_.estacionesInicio.push_back({"INI", 500, 600, 50, 1.5, 12.5, "COD", false});
  const ResultadoProceso r =
      Procesa(Crlf({LineaM5({{18, "TI  POLAR"}}), AlturasM5("1.5", "9"), MedicionM5("1", "10", "200", "100"),
                    EstacionM5("2", "500", "590"), OrientacionM5("0"), AlturasM5("", "1.5"), CotaM5("50")}));
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto) << (preguntas_.errores.empty() ? "" : preguntas_.errores[0]);
  EXPECT_EQ(preguntas_.basesOfrecidas, 1U);
  EXPECT_EQ(r.NumRegistros, 2);
  // The bases are the existing INI, the typed INI appended after it, and station "2" renamed E1.
  // Point 1 lies 10 m at 200 (south) of 500, 600, at 500, 590. Its Z is 50 + 1.5 - 0 = 51.5, with
  // th 0 because the heights line before it was not read.
  EXPECT_EQ(r.NumBases, 3);
  // The heights line before the first measurement is not read.
  EXPECT_EQ(r.LineasNoLeidas, 2);
  RegRes estacion = Registro("INI", " 0", 500, 600, 50);
  estacion.EsEstacion = -1;
  EsperaRegistro(Res(1), estacion);
  EsperaRegistro(Res(2), Observado("INI", "1", 200, 100, 10, 0, 1.5, 12.5, 10, 500, 590, 51.5));
  RegBase inicio = Estacion("INI", 500, 600, 50, 12.5, 1.5);
  inicio.Codigo = "COD";
  EsperaBase(Base(1), Estacion("INI", 1, 2, 3, 0, 0));
  EsperaBase(Base(2), inicio);
  // The first station line after it is "E1", with no station record.
  EsperaBase(Base(3), Estacion("E1", 500, 590, 50, 0, 1.5));
}

TEST_F(ProcesoElta, LaZEnLaPropiaLineaDeEstacion) {
  // As some instruments write it: the block ends with its "Om"; the point
  // line after the measurement (Z at column 96) is not taken for the
  // station's Z.
  const std::string estacion = LineaM5({{1, EstacionM5("1", "1000", "2000")}, {96, "Z"}, {97, Derecha("50", 16)}});
  const ResultadoProceso r =
      Procesa(Crlf({estacion, AlturasM5("0", "1.5"), OrientacionM5("0"), MedicionM5("2", "10", "100", "100"),
                    PuntoM5("2", "", "1010", "2000", "51.5")}));
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto) << (preguntas_.errores.empty() ? "" : preguntas_.errores[0]);
  EXPECT_EQ(r.NumRegistros, 2);
  EXPECT_EQ(r.LineasNoLeidas, 1);
  EXPECT_EQ(Base(1).Z, Fijo4(50.0));
  // Point 2 comes from the measurement: 50 + ih 1.5 - th 0 = 51.5.
  EXPECT_EQ(Res(2).Z, Fijo4(51.5));
}

TEST_F(ProcesoElta, FinalizarLaEstacionDeInicioCancela) {
  const ResultadoProceso r = Procesa(Crlf({MedicionM5("1", "10", "200", "100")}));
  EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
  EXPECT_EQ(preguntas_.errores, std::vector<std::string>{"FrmInitEst"});
}

TEST_F(ProcesoElta, ZenitCeroEsErrorDeFormato) {
  // There is no heights line, so an instrument height is queued. Point 12 computes, and point 13
  // with zenith 0 stops the run with an error naming it.
  preguntas_.alturas.push_back(1.5);
  const ResultadoProceso r = Procesa(Crlf({EstacionM5("1", "0", "0"), OrientacionM5("0"), CotaM5("0"),
                                           MedicionM5("12", "10", "100", "100"), MedicionM5("13", "10", "100", "0")}));
  EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
  EXPECT_EQ(preguntas_.errores, std::vector<std::string>{"FrmErr: 13"});
}

TEST_F(ProcesoElta, ValorQueNoCabeNombraFicheroYLinea) {
  const ResultadoProceso r = Procesa(
      Crlf({EstacionM5("1", "0", "0"), OrientacionM5("0"), CotaM5("1e300"), MedicionM5("12", "10", "100", "100")}));
  EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
  ASSERT_EQ(preguntas_.errores.size(), 1U);
  EXPECT_NE(preguntas_.errores[0].find("OBRA.obs, línea 3: "), std::string::npos) << preguntas_.errores[0];
}

TEST_F(ProcesoElta, SinMedicionesFormatoIncorrecto) {
  const ResultadoProceso r =
      Procesa(Crlf({EstacionM5("1", "0", "0"), OrientacionM5("0"), CotaM5("0"), PuntoM5("1", "", "1", "2", "3")}));
  EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
  EXPECT_EQ(preguntas_.errores, std::vector<std::string>{"Formato de Fichero Incorrecto"});
}

TEST(ContadoresM5, CuentanSusLineas) {
  struct Caso {
    const char* nombre;
    std::string bytes;
    int mediciones;
    int puntos;
  };
  const std::string sd = MedicionM5("1", "1", "1", "1");
  const std::string xy = PuntoM5("1", "A", "1", "2", "3");
  // A line counts only with "SD" or "X"/"Y" at fixed columns, so shifting it by a space or cutting
  // it short drops it. CR LF, a lone CR and a lone LF all end lines, a last line without a
  // terminator still counts, and "END" counts as neither.
  const Caso casos[] = {
      {"vacío", "", 0, 0},
      {"CR LF", Crlf({sd, xy, sd, "END"}), 2, 1},
      {"CR solo y sin fin de línea", sd + "\r" + xy + "\r" + xy, 1, 2},
      {"LF solo", sd + "\n" + sd + "\n", 2, 0},
      // "SD" or "X"/"Y" in other columns, or lines too short to reach them.
      {"otras columnas", Crlf({" " + sd, sd.substr(0, 50), xy.substr(0, 72), " " + xy}), 0, 0},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    EXPECT_EQ(AnalizaFich_M5(caso.bytes), caso.mediciones);
    EXPECT_EQ(AnalizaFichEltaCoord_M5(caso.bytes), caso.puntos);
  }
}

// Points, a known station and the lines the reader skips.
TEST_F(ProcesoElta, FicheroDeCoordenadas) {
  // Coordinate mode. Point 123456 is cut to 12345 and counted in NombresRecortados. The
  // known-station block (station, DETALLE and Z lines) yields base BASE7 with Z 10.125 and zero
  // orientation and ih.
  const ResultadoProceso r = Procesa(Crlf({
                                         LineaM5({{18, "TI  COORD"}}),
                                         "",
                                         PuntoM5("1100", "CONTR", "21.259", "59.620", "11.256"),
                                         EstacionConocidaM5(),
                                         LineaM5({{18, "TI  OTRA"}}),
                                         EstacionBloqueM5("BASE7", "100.5", "200.25"),
                                         DetalleM5(),
                                         CotaBloqueM5("10.125"),
                                         PuntoM5("123456", "", "-1", "-2", "-3"),
                                         "   END   ",
                                     }),
                                     false);
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto) << (preguntas_.errores.empty() ? "" : preguntas_.errores[0]);
  EXPECT_EQ(r.NumRegistros, 2);
  EXPECT_EQ(r.NumBases, 1);
  EXPECT_EQ(r.LineasNoLeidas, 2);
  EXPECT_EQ(r.NombresRecortados, 1);
  RegRes p = Registro("", "1100", 21.259, 59.62, 11.256);
  p.Codigo = "CONTR";
  EsperaRegistro(Res(1), p);
  // TipoDatos 1 marks a record read from coordinates, where the measured job's station record has
  // 0.
  EXPECT_EQ(Res(1).TipoDatos, 1);
  EsperaRegistro(Res(2), Registro("", "12345", -1, -2, -3));
  RegBase b = Estacion("BASE7", 100.5, 200.25, 10.125, 0, 0);
  EsperaBase(Base(1), b);
}

TEST_F(ProcesoElta, EstacionConocidaIncompletaNoGuardaNada) {
  struct Caso {
    const char* nombre;
    std::vector<std::string> bloque;
  };
  // A known-station block missing its X or Z value, its Z line, its DETALLE line or its station
  // line stores no base. The point before it is still kept and the run completes.
  const Caso casos[] = {
      {"Z vacía", {EstacionConocidaM5(), EstacionBloqueM5("B", "1", "2"), DetalleM5(), CotaBloqueM5("")}},
      {"X vacía", {EstacionConocidaM5(), EstacionBloqueM5("B", "", "2"), DetalleM5(), CotaBloqueM5("3")}},
      {"sin la línea de Z", {EstacionConocidaM5(), EstacionBloqueM5("B", "1", "2"), DetalleM5()}},
      {"sin DETALLE", {EstacionConocidaM5(), EstacionBloqueM5("B", "1", "2")}},
      {"sin estación", {EstacionConocidaM5()}},
  };
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.nombre);
    Reinicia();
    std::vector<std::string> lineas = {PuntoM5("1", "", "1", "2", "3")};
    lineas.insert(lineas.end(), caso.bloque.begin(), caso.bloque.end());
    const ResultadoProceso r = Procesa(Crlf(lineas), false);
    ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto);
    EXPECT_EQ(r.NumRegistros, 1);
    EXPECT_EQ(r.NumBases, 0);
  }
}

TEST_F(ProcesoElta, FicheroDeCoordenadasSinPuntos) {
  EscribeBytes(obra_.Fichero("OBRA.res"), "antes");
  const ResultadoProceso r =
      Procesa(Crlf({MedicionM5("1", "10", "100", "100"), OrientacionM5("0"), CotaM5("1")}), false, "Trimble 3300");
  EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
  EXPECT_EQ(preguntas_.errores, std::vector<std::string>{"No es un Fichero de Coordenadas en formato M5"});
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.res")), "antes");
}

}  // namespace
}  // namespace velorin
