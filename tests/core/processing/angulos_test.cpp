/*
 * Checks how angle observation files are processed ("GDM", angular) through prueba::ProcesoPrueba.
 * Procesa runs the lines against the job settings in trabajo_ and the scripted answers in
 * preguntas_, which stand in for every question, prompt and error. It writes OBRA.res and OBRA.bss
 * under obra_, read back record by record with Res(n) and Base(n). The lines are "label=value"
 * pairs; from the expected results, 2 is a station, 3 its instrument height, 38/37/39 its X/Y/Z,
 * 62 a back-sight read by 21, 5 a point, 4 its code, 6 the target height, and 7/8/9 the horizontal
 * reading, vertical reading and distance. Because trabajo_ and preguntas_ carry state between
 * calls, tests that process twice reset both.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "carpeta_temporal.h"
#include "core/bases/conjunto_bases.h"
#include "core/processing/proceso_prueba.h"
#include "crlf.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::Crlf;
using prueba::EscribeBytes;
using prueba::LeeBytes;
using prueba::PreguntasGuionadas;
using prueba::Registro;
namespace fs = std::filesystem;

// A small traverse: E1 set up on known coordinates, oriented on E2 due north;
// point 2 coded "7." becomes station 7, set up next and oriented back on E1.
const std::string kPoligonal = Crlf({
    "50=TRAV", "51=13.12.2026", "2=E1",  "3=1.5", "38=1000", "37=1000", "39=100", "62=E2", "38=1000",
    "37=1100", "39=101",        "21=0",  "5=1",   "4=ARBOL", "6=1.5",   "7=100",  "8=100", "9=10",
    "5=2",     "4=7.",          "6=1.5", "7=0",   "8=100",   "9=20",    "2=7",    "3=1.5", "62=E1",
    "21=0",    "5=3",           "6=1.5", "7=100", "8=100",   "9=10",
});

// Every run in this file goes through one entry point with the format "GDM" and angles on.
class ProcesoAngulos : public prueba::ProcesoPrueba {
 protected:
  ResultadoProceso Procesa(const std::string& contenido) { return ProcesaComo(contenido, "GDM", true); }
};

// With absolute orientation, the horizontal reading is the azimuth itself, whatever the back-sight
// gives.
TEST_F(ProcesoAngulos, PoligonalConOrientacionAbsolutaBytesExactos) {
  trabajo_.OrientRelativa = false;
  const ResultadoProceso r = Procesa(kPoligonal);
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto) << (preguntas_.errores.empty() ? "" : preguntas_.errores[0]);
  // Four records (E1, points 1 and 2, point 3 from station 7) and three bases (E1, back-sight E2,
  // coded station 7).
  EXPECT_EQ(r.NumRegistros, 4);
  EXPECT_EQ(r.NumBases, 3);
  EXPECT_TRUE(preguntas_.errores.empty());

  // The result file, record by record.
  RegRes estacion = Registro("E1", " 0", 1000, 1000, 100);
  estacion.EsEstacion = -1;
  // Only the first result record carries the record count, and only the first base carries
  // NumBases.
  estacion.NumRegistros = 4;
  // Reading 100 gon at 10 m from (1000, 1000) puts point 1 due east at X 1010.
  RegRes p1 = Registro("E1", "1", 1010, 1000, 100);
  p1.AngH = Fijo4(100.0);
  p1.AngV = Fijo4(100.0);
  p1.DistG = Fijo4(10.0);
  p1.AlturaP = Fijo4(1.5);
  p1.AlturaI = Fijo4(1.5);
  p1.Codigo = "ARBOL";
  p1.Azimut = Fijo4(100.0);
  p1.DistRedu = Fijo4(10.0);
  // Reading 0 at 20 m puts point 2 due north at Y 1020. Its azimuth is left at the default of 0.
  RegRes p2 = Registro("E1", "2", 1000, 1020, 100);
  p2.AngV = Fijo4(100.0);
  p2.DistG = Fijo4(20.0);
  p2.AlturaP = Fijo4(1.5);
  p2.AlturaI = Fijo4(1.5);
  // The code "7." makes point 2 a station: it is flagged -1 and its coordinates become base 7.
  p2.Codigo = "7.";
  p2.DistRedu = Fijo4(20.0);
  p2.EsEstacion = -1;
  // Station 7 is oriented on E1 (azimuth 200) but the orientation is absolute:
  // the reading 100 is the azimuth.
  RegRes p3 = Registro("7", "3", 1010, 1020, 100);
  p3.AngH = Fijo4(100.0);
  p3.AngV = Fijo4(100.0);
  p3.DistG = Fijo4(10.0);
  p3.AlturaP = Fijo4(1.5);
  p3.AlturaI = Fijo4(1.5);
  // From 7 at (1000, 1020) the back-sight E1 lies due south, so the orientation is 200 gon.
  p3.Desorientacion = Fijo4(200.0);
  p3.Azimut = Fijo4(100.0);
  p3.DistRedu = Fijo4(10.0);
  // Compares the whole file byte for byte as the concatenated encoded records.
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.res")),
            CodificaRegRes(estacion) + CodificaRegRes(p1) + CodificaRegRes(p2) + CodificaRegRes(p3));

  // The bases file: the station, its back-sight and the coded station.
  RegBase e1;
  e1.Nombre = "E1";
  e1.X = Fijo4(1000.0);
  e1.Y = Fijo4(1000.0);
  e1.Z = Fijo4(100.0);
  e1.AlturaInst = Fijo4(1.5);
  e1.NumBases = 3;
  // The back-sight base gets only its coordinates, with no instrument height or orientation.
  RegBase e2;
  e2.Nombre = "E2";
  e2.X = Fijo4(1000.0);
  e2.Y = Fijo4(1100.0);
  e2.Z = Fijo4(101.0);
  RegBase siete;
  siete.Nombre = "7";
  siete.X = Fijo4(1000.0);
  siete.Y = Fijo4(1020.0);
  siete.Z = Fijo4(100.0);
  siete.AlturaInst = Fijo4(1.5);
  siete.Desorientacion = Fijo4(200.0);
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.bss")), CodificaRegBase(e1) + CodificaRegBase(e2) + CodificaRegBase(siete));
}

TEST_F(ProcesoAngulos, OrientacionRelativa) {
  trabajo_.OrientRelativa = true;
  ASSERT_EQ(Procesa(kPoligonal).fin, ResultadoProceso::Fin::kCompleto);
  const RegRes p3 = Res(4);
  // 100 + 200 = 300 gon points west, so X = 1000 - 10.
  EXPECT_EQ(p3.Azimut, Fijo4(300.0));  // reading 100 + orientation 200
  EXPECT_EQ(p3.X, Fijo4(990.0));
  EXPECT_EQ(p3.Y, Fijo4(1020.0));
}

TEST_F(ProcesoAngulos, EstacionDentroDeLaToleranciaNoPregunta) {
  // A base only 0.01 off in X and Y is within tolerance, so no question is asked.
  ConBase("E1", 1000.01, 999.99, 100.0);
  ASSERT_EQ(Procesa(kPoligonal).fin, ResultadoProceso::Fin::kCompleto);
  EXPECT_TRUE(preguntas_.elegidas.empty());
  EXPECT_EQ(Res(1).X, Fijo4(1000.0));    // the station record has the file's coordinates
  EXPECT_EQ(Base(1).X, Fijo4(1000.01));  // the base is used unchanged
  EXPECT_EQ(Res(2).X, Fijo4(1010.01));   // and the points hang from it
}

TEST_F(ProcesoAngulos, EstacionQueNoCoincideSeElige) {
  struct Caso {
    PreguntasProceso::Eleccion eleccion;
    double xRegistro;
    double xBase;
    double xPunto;
  };
  // At 0.02 off the question is asked. kPrimera keeps the file's coordinates and rewrites the base
  // with them; kSegunda uses the base throughout.
  const Caso casos[] = {
      {PreguntasProceso::Eleccion::kPrimera, 1000.0, 1000.0, 1010.0},     // "Coord Fich Puntos"
      {PreguntasProceso::Eleccion::kSegunda, 1000.02, 1000.02, 1010.02},  // "Fich Bases"
  };
  for (const Caso& c : casos) {
    ConBase("E1", 1000.02, 1000.0, 100.0);
    // Each pass scripts exactly one choice. trabajo_ is reset at the end of the loop.
    preguntas_ = PreguntasGuionadas();
    preguntas_.elecciones.push_back(c.eleccion);
    ASSERT_EQ(Procesa(kPoligonal).fin, ResultadoProceso::Fin::kCompleto);
    ASSERT_EQ(preguntas_.elegidas, std::vector<std::string>{" Las Coordenadas de la estación E1 no coinciden:"});
    EXPECT_EQ(preguntas_.parejas[0].first[0], Fijo4(1000.0));  // the file's on the left
    EXPECT_EQ(preguntas_.parejas[0].second[0], Fijo4(1000.02));
    EXPECT_EQ(Res(1).X, Fijo4(c.xRegistro));
    EXPECT_EQ(Base(1).X, Fijo4(c.xBase));
    EXPECT_EQ(Res(2).X, Fijo4(c.xPunto));
    trabajo_ = Trabajo();
  }
  // "Finalizar" leaves the results of the run before as they were.
  const std::string antes = LeeBytes(obra_.Fichero("OBRA.res"));
  // No choice is scripted here, so the question ends the run as cancelled and OBRA.res keeps the
  // bytes of the previous run.
  ConBase("E1", 1000.02, 1000.0, 100.0);
  preguntas_ = PreguntasGuionadas();
  EXPECT_EQ(Procesa(kPoligonal).fin, ResultadoProceso::Fin::kCancelado);
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.res")), antes);
}

TEST_F(ProcesoAngulos, EstacionSinCoordenadasSePide) {
  // E9 is no base and has no coordinates, so they are asked for. 500.12345 is kept as 500.123, and
  // the point at reading 0 and 10 m gets Y 600.5 + 10.
  preguntas_.coordenadas.push_back({500.12345, 600.5, 50.0});
  const ResultadoProceso r = Procesa(Crlf({"50=X", "2=E9", "3=0", "5=1", "7=0", "8=100", "9=10"}));
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto);
  EXPECT_EQ(preguntas_.pedidas,
            std::vector<std::string>{"Estación E9 no existente\r\n\r\nPor farvor, inserte Coordenadas"});
  EXPECT_EQ(Res(1).X, Fijo4(500.123));  // the first station's typed values go to three decimals
  EXPECT_EQ(Base(1).X, Fijo4(500.123));
  EXPECT_EQ(Res(2).Y, Fijo4(610.5));
}

TEST_F(ProcesoAngulos, EstacionIncompletaSePideConLoQueSeSabe) {
  preguntas_.coordenadas.push_back({1000.0, 2000.0, 30.0});
  // With only X (38) known, the prompt shows "1000.000" and leaves Y and Z blank.
  const ResultadoProceso r = Procesa(Crlf({"50=X", "2=E9", "38=1000", "5=1", "7=0", "8=100", "9=10"}));
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto);
  EXPECT_EQ(preguntas_.pedidas,
            std::vector<std::string>{"Datos Estación E9 Incompletos\r\nPor farvor, inserte Coordenadas"});
  EXPECT_EQ(preguntas_.conocidasPedidas[0], (std::array<std::string, 3>{"1000.000", "", ""}));
  EXPECT_EQ(Base(1).Y, Fijo4(2000.0));
}

TEST_F(ProcesoAngulos, LosCamposPrevistosMuestranElValorDelFicheroATresDecimales) {
  // 1.23451 is 1.2345 once stored to four decimals, which would show "1.234".
  preguntas_.coordenadas.push_back({1.0, 2.0, 3.0});
  ASSERT_EQ(Procesa(Crlf({"50=X", "2=E9", "38=1.23451", "39=-0.0005", "5=1", "7=0", "8=100", "9=10"})).fin,
            ResultadoProceso::Fin::kCompleto);
  // -0.0005 shows as "0.000", without a sign.
  EXPECT_EQ(preguntas_.conocidasPedidas.at(0), (std::array<std::string, 3>{"1.235", "", "0.000"}));
}

TEST_F(ProcesoAngulos, LosMensajesDeEstacionMuestranCincoCaracteresDelNombre) {
  preguntas_.coordenadas.push_back({1.0, 2.0, 3.0});
  preguntas_.coordenadas.push_back({1.0, 2.0, 3.0});
  // Both prompts cut the names to five characters. The second station has only an X, so its
  // message is the "incomplete" one.
  ASSERT_EQ(Procesa(Crlf({"50=X", "2=ESTACION9", "5=1", "7=0", "8=100", "9=10", "2=OTRAESTACION", "38=5", "5=2", "7=0",
                          "8=100", "9=10"}))
                .fin,
            ResultadoProceso::Fin::kCompleto);
  EXPECT_EQ(preguntas_.pedidas,
            (std::vector<std::string>{"Estación ESTAC no existente\r\n\r\nPor farvor, inserte Coordenadas",
                                      "Datos Estación OTRAE Incompletos\r\nPor farvor, inserte Coordenadas"}));
}

TEST_F(ProcesoAngulos, UnFicheroQueEmpiezaPorSuEstacionSeLeeComoConCabecera) {
  // Dropping the "50=" and "51=" header lines must give the same two files.
  const std::string cuerpo = kPoligonal.substr(kPoligonal.find("2=E1"));
  ASSERT_EQ(Procesa(kPoligonal).fin, ResultadoProceso::Fin::kCompleto);
  const std::string res = LeeBytes(obra_.Fichero("OBRA.res"));
  const std::string bss = LeeBytes(obra_.Fichero("OBRA.bss"));
  trabajo_ = Trabajo();
  ASSERT_EQ(Procesa(cuerpo).fin, ResultadoProceso::Fin::kCompleto) << preguntas_.errores.at(0);
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.res")), res);
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.bss")), bss);
}

TEST_F(ProcesoAngulos, UnaPrimeraLineaRechazadaSeCitaConLasEtiquetasEsperadas) {
  // A first line other than 50=, 15= or 2= cancels the run, and the error quotes that line.
  const ResultadoProceso r = Procesa(Crlf({"5=1", "7=0", "8=100", "9=10"}));
  EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
  EXPECT_EQ(preguntas_.errores, std::vector<std::string>{"Formato de Fichero Incorrecto\r\nPrimera línea: \"5=1\"; "
                                                         "se esperaba \"50=\", \"15=\" o \"2=\""});
}

TEST_F(ProcesoAngulos, SinEstacionSePideLaDeInicio) {
  // With no station line, the bases (here only B1) are offered and the scripted start station S1
  // is used.
  ConBase("B1", 1.0, 2.0, 3.0);
  DatosEstacionInicio d;
  d.Nombre = "S1";
  d.X = 100;
  d.Y = 200;
  d.Z = 10;
  d.AlturaI = 1.6;
  d.Desorientacion = 0;
  d.Codigo = "CLAVO";
  preguntas_.estacionesInicio.push_back(d);
  const ResultadoProceso r = Procesa(Crlf({"50=X", "51=cabecera", "5=1", "6=1.6", "7=100", "8=100", "9=5"}));
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto);
  EXPECT_EQ(preguntas_.basesOfrecidas, 1u);
  const RegRes estacion = Res(1);
  EXPECT_EQ(estacion.Estacion, "S1   ");
  EXPECT_EQ(estacion.Codigo, "CLAVO     ");
  EXPECT_EQ(estacion.EsEstacion, -1);
  // Reading 100 at 5 m from S1 (100, 200) gives X 105. S1 is appended as base 2 after B1, and
  // names and codes come back padded to 5 and 10 characters.
  EXPECT_EQ(Res(2).X, Fijo4(105.0));
  EXPECT_EQ(Base(2).Nombre, "S1   ");
  EXPECT_EQ(Base(2).AlturaInst, Fijo4(1.6));
  EXPECT_EQ(r.NumBases, 2);

  preguntas_ = PreguntasGuionadas();
  trabajo_ = Trabajo();
  // Without a scripted start station, a file with no station cancels.
  EXPECT_EQ(Procesa(Crlf({"50=X", "5=1", "7=100", "8=100", "9=5"})).fin, ResultadoProceso::Fin::kCancelado);
}

TEST_F(ProcesoAngulos, EstacionDeInicioSobreescribeLaBaseSoloSiCambiaATresDecimales) {
  struct Caso {
    double xBase;
    double xTecleada;
    double xQueda;
  };
  const Caso casos[] = {
      {100.0004, 100.0, 100.0004},  // the same at three decimals: the base stays as it was
      {100.2, 100.12351, 100.124},  // it differs: the typed value rounded to three decimals
      {100.0, 100.0006, 100.001},   // "100.000" against "100.001"
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.xTecleada);
    trabajo_ = Trabajo();
    preguntas_ = PreguntasGuionadas();
    ConBase("S1", c.xBase, 200.0, 10.0);
    DatosEstacionInicio d;
    d.Nombre = "S1";
    d.X = c.xTecleada;
    d.Y = 200.0;
    d.Z = 10.0;
    // Even when asked to overwrite, the base changes only if the three-decimal text differs.
    d.SobreescribeBase = true;
    preguntas_.estacionesInicio.push_back(d);
    ASSERT_EQ(Procesa(Crlf({"50=X", "5=1", "7=100", "8=100", "9=5"})).fin, ResultadoProceso::Fin::kCompleto);
    EXPECT_EQ(Base(1).X, Fijo4(c.xQueda));
    EXPECT_EQ(Res(1).X, Fijo4(c.xTecleada));  // the station record keeps what was typed
  }
}

TEST_F(ProcesoAngulos, CenitCeroDetieneElProceso) {
  // A vertical reading of 0 stops the run with the point's name in the error, before OBRA.res is
  // created.
  const ResultadoProceso r = Procesa(Crlf({"50=X", "2=E1", "38=0", "37=0", "39=0", "5=17", "7=0", "8=0", "9=10"}));
  EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
  EXPECT_EQ(preguntas_.errores, std::vector<std::string>{"FrmErr: 17"});
  EXPECT_FALSE(fs::exists(obra_.Fichero("OBRA.res")));
}

TEST_F(ProcesoAngulos, LosValoresEnormesSeCitanCortados) {
  const std::string largo(100000, '7');
  preguntas_.omisiones.push_back(PreguntasProceso::Omitir::kFinalizar);
  // This point has no distance line. kFinalizar answers the omission prompt, and the prompt cites
  // the huge values as 40 characters plus "...".
  Procesa(Crlf({"50=X", "2=E1", "38=0", "37=0", "39=0", "5=" + largo, "7=" + largo, "8=100"}));
  ASSERT_EQ(preguntas_.observacionesIncompletas.size(), 1u);
  EXPECT_EQ(preguntas_.observacionesIncompletas[0].Punto, std::string(40, '7') + "...");
  EXPECT_EQ(preguntas_.observacionesIncompletas[0].AngH, std::string(40, '7') + "...");

  preguntas_ = PreguntasGuionadas();
  trabajo_ = Trabajo();
  // Here the vertical reading of 0 gives the zenith error, which cites the point cut to five
  // characters.
  Procesa(Crlf({"50=X", "2=E1", "38=0", "37=0", "39=0", "5=" + largo, "7=0", "8=0", "9=1"}));
  EXPECT_EQ(preguntas_.errores, std::vector<std::string>{"FrmErr: 77777"});

  preguntas_ = PreguntasGuionadas();
  trabajo_ = Trabajo();
  Procesa(Crlf({"50=X", "2=E1", "38=0", "37=0", "39=0", "5=1", "7=" + largo + "e999", "8=100", "9=1"}));
  ASSERT_EQ(preguntas_.errores.size(), 1u);
  EXPECT_EQ(preguntas_.errores[0], "Error en " + obra_.Fichero("OBRA.obs") +
                                       ", línea 7: Número fuera de rango: " + std::string(40, '7') + "...");
}

TEST_F(ProcesoAngulos, LecturaQueFaltaSeOmiteOFinaliza) {
  preguntas_.omisiones.push_back(PreguntasProceso::Omitir::kIgnorarPunto);
  // Point 1 has no distance (9=). kIgnorarPunto skips it, and the prompt carries the fields that
  // were read.
  const std::string campo = Crlf(
      {"50=X", "2=E1", "38=0", "37=0", "39=0", "5=1", "4=A", "6=1.3", "7=10", "8=100", "5=2", "7=0", "8=100", "9=1"});
  const ResultadoProceso r = Procesa(campo);
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto);
  EXPECT_EQ(r.PuntosOmitidos, 1);
  EXPECT_EQ(r.NumRegistros, 2);  // the station and point 2
  ASSERT_EQ(preguntas_.observacionesIncompletas.size(), 1u);
  const DatosObservacionIncompleta& o = preguntas_.observacionesIncompletas[0];
  EXPECT_EQ(o.Punto, "1");
  EXPECT_EQ(o.AngH, "10");
  EXPECT_EQ(o.DistG, "");
  EXPECT_EQ(o.Codigo, "A");
  EXPECT_EQ(o.AlturaP, "1.3");

  preguntas_ = PreguntasGuionadas();
  trabajo_ = Trabajo();
  // Without a scripted answer the same file cancels.
  EXPECT_EQ(Procesa(campo).fin, ResultadoProceso::Fin::kCancelado);
}

TEST_F(ProcesoAngulos, DosEstacionesSeguidas) {
  // The second block names E1 again, takes a back-sight, and then names E5 before any point. The
  // error cites E1 and E5, with last point 1.
  const ResultadoProceso r = Procesa(Crlf({"50=X", "2=E1", "38=0", "37=0", "39=0", "5=1", "7=0", "8=100", "9=1", "2=E1",
                                           "62=E1", "21=0", "2=E5", "5=2", "7=0", "8=100", "9=1"}));
  EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
  EXPECT_EQ(preguntas_.errores, std::vector<std::string>{"Hay dos estaciones consecutivas:\r\n1ª Estación: E1\r\n"
                                                         "2ª Estación: E5\r\nNº de Punto actual: 1"});
}

TEST_F(ProcesoAngulos, UnaSegundaEstacionAntesDelPrimerPuntoEnCualquierFase) {
  struct Caso {
    const char* fase;
    std::vector<std::string> bloque;
  };
  // A second station is caught after coordinates (a), after a back-sight (b) and after the
  // back-sight reading (c). E2 is asked for coordinates first.
  const Caso casos[] = {
      {"a", {"2=E2", "38=0", "2=E5"}},
      {"b", {"2=E2", "62=E1", "2=E5", "21=0"}},
      {"c", {"2=E2", "62=E1", "21=0", "2=E5"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.fase);
    trabajo_ = Trabajo();
    preguntas_ = PreguntasGuionadas();
    std::vector<std::string> lineas = {"50=X", "2=E1", "38=0", "37=0", "39=0", "5=1", "7=0", "8=100", "9=1"};
    lineas.insert(lineas.end(), c.bloque.begin(), c.bloque.end());
    for (const char* l : {"5=2", "7=0", "8=100", "9=1"}) {
      lineas.push_back(l);
    }
    preguntas_.coordenadas.push_back({5.0, 5.0, 5.0});  // E2 is not a base
    EXPECT_EQ(Procesa(Crlf(lineas)).fin, ResultadoProceso::Fin::kCancelado);
    EXPECT_EQ(preguntas_.errores.back(),
              "Hay dos estaciones consecutivas:\r\n1ª Estación: E2\r\n"
              "2ª Estación: E5\r\nNº de Punto actual: 1");
  }
  // In the first block a repeated name is no error: the later one names the station.
  trabajo_ = Trabajo();
  preguntas_ = PreguntasGuionadas();
  // In the first block, a second name before any point just renames the station.
  ASSERT_EQ(Procesa(Crlf({"50=X", "2=E1", "2=E7", "38=0", "37=0", "39=0", "5=1", "7=0", "8=100", "9=1"})).fin,
            ResultadoProceso::Fin::kCompleto);
  EXPECT_EQ(Base(1).Nombre, "E7   ");
}

TEST_F(ProcesoAngulos, CodificacionAlfanumerica) {
  // With alphanumeric coding, "E7" starts with TextoEstacion "E", so the whole code names station
  // E7. The comparison is case-sensitive, and the "." rule is off.
  trabajo_.CodifNumerica = false;
  trabajo_.TextoEstacion = "E";
  const ResultadoProceso r =
      Procesa(Crlf({"50=X", "2=S",  "38=0",  "37=0",  "39=0", "5=1", "4=E7", "7=0", "8=100", "9=10",
                    "5=2",  "4=e7", "7=100", "8=100", "9=10", "5=3", "4=8.", "7=0", "8=100", "9=1"}));
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto);
  EXPECT_EQ(r.NumBases, 2);  // S and E7; "e7" and "8." mark nothing
  EXPECT_EQ(Base(2).Nombre, "E7   ");
  // Reading 0 at 10 m from S at the origin puts E7 at Y 10.
  EXPECT_EQ(Base(2).Y, Fijo4(10.0));
  EXPECT_EQ(Res(2).EsEstacion, -1);
  EXPECT_EQ(Res(3).EsEstacion, 0);
  EXPECT_EQ(Res(4).EsEstacion, 0);
}

TEST_F(ProcesoAngulos, EstacionCodificadaQueNoCoincideConSuBase) {
  // The computed 1020 against base 1020.05 is asked. The existing base 7 is base record 1, and
  // kSegunda keeps it for both the base and station 7.
  ConBase("7", 1000.0, 1020.05, 100.0);
  preguntas_.elecciones.push_back(PreguntasProceso::Eleccion::kSegunda);
  ASSERT_EQ(Procesa(kPoligonal).fin, ResultadoProceso::Fin::kCompleto);
  EXPECT_EQ(preguntas_.elegidas, std::vector<std::string>{" Las Coordenadas de la estación 7 no coinciden:"});
  EXPECT_EQ(preguntas_.parejas[0].first[1], Fijo4(1020.0));  // computed on the left
  EXPECT_EQ(Base(1).Y, Fijo4(1020.05));                      // "Fich Bases" keeps the base
  EXPECT_EQ(Res(4).Y, Fijo4(1020.05));                       // and station 7 stands there
}

TEST_F(ProcesoAngulos, EscalaAntesDeLaAltura) {
  trabajo_.AplicarEscala = true;
  trabajo_.FactorEscala = 1.0002;
  // A sight 10 gon above the horizon: the height difference is taken from the
  // scaled distance (98.7688 x 1.0002 = 98.7886 gives 15.6466; unscaled it
  // would be 15.6434).
  ASSERT_EQ(Procesa(Crlf({"50=X", "2=E1", "38=0", "37=0", "39=0", "5=1", "7=0", "8=90", "9=100"})).fin,
            ResultadoProceso::Fin::kCompleto);
  EXPECT_EQ(Res(2).DistRedu, Fijo4(98.7886));
  // Reading 0 points north, so Y equals the scaled reduced distance.
  EXPECT_EQ(Res(2).Y, Fijo4(98.7886));
  EXPECT_EQ(Res(2).Z, Fijo4(15.6466));
}

TEST_F(ProcesoAngulos, ElResumenCuentaLosNombresRecortados) {
  // Point 123456 and station ESTACION1 (in its block and as a back-sight) are
  // cut; "12345" and "E2   " (blanks after the name) are not.
  const ResultadoProceso r = Procesa(Crlf({"50=X", "2=ESTACION1",  "38=0", "37=0",  "39=0", "5=123456", "7=0",  "8=100",
                                           "9=1",  "5=12345",      "7=0",  "8=100", "9=1",  "2=E2   ",  "38=0", "37=5",
                                           "39=0", "62=ESTACION1", "21=0", "5=3",   "7=0",  "8=100",    "9=1"}));
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto);
  // 123456 once and ESTACION1 twice are cut, which makes 3; point 123456 is stored as "12345".
  EXPECT_EQ(r.NombresRecortados, 3);
  EXPECT_EQ(Res(2).Punto, "12345");
}

TEST_F(ProcesoAngulos, CuentaLasLineasQueNoSonDeEtiquetas) {
  // "basura" and the unknown label "X=1" are the two unread lines.
  const ResultadoProceso r =
      Procesa(Crlf({"50=X", "2=E1", "38=0", "37=0", "39=0", "basura", "5=1", "7=0", "8=100", "9=1", "X=1"}));
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto);
  EXPECT_EQ(r.LineasNoLeidas, 2);
}

TEST(ResumenProceso, ElInformeSoloDiceLoQueHay) {
  ResultadoProceso r;
  r.NumRegistros = 12;
  r.NumBases = 2;
  // With no unread lines and no declarations, only the three counts appear. Each extra line
  // appears only when it has something to say.
  EXPECT_EQ(LineasResumen(r),
            (std::vector<std::string>{"Puntos Procesados = 12", "Estaciones Procesadas = 2", "Puntos Omitidos: 0"}));
  r.LineasNoLeidas = 4;
  r.Declaraciones = {"No se sigue: línea 3: «CO,Angle Units: Degrees»: los ángulos se leen en gon"};
  EXPECT_EQ(LineasResumen(r),
            (std::vector<std::string>{"Puntos Procesados = 12", "Estaciones Procesadas = 2", "Puntos Omitidos: 0",
                                      "Líneas no leídas: 4",
                                      "No se sigue: línea 3: «CO,Angle Units: Degrees»: los ángulos se leen en gon"}));
  r.NombresRecortados = 1;
  // The cut-names line comes before the unread-lines line.
  EXPECT_EQ(LineasResumen(r)[3], "Nombres recortados a 5 caracteres: 1");
  EXPECT_EQ(LineasResumen(r)[4], "Líneas no leídas: 4");
  EXPECT_EQ(TextoProcesoFinalizado(1234), "Proceso Finalizado\r\nNºPuntos:  1234");
}

// Inputs found by fuzzing (fuzz/corpus/gdm_angulos), byte for byte: storable
// coordinates whose differences do not fit in 64 bits.
TEST_F(ProcesoAngulos, EstacionYVisualEnExtremosOpuestos) {
  // E1 at X -9e14 and back-sight E2 at X +9e14 lie on one east-west line, so E2 is due east and
  // the orientation is 100 gon.
  ASSERT_EQ(Procesa("50=X\r\n2=E1\r\n38=-900000000000000\r\n37=0\r\n39=0\r\n62=E2\r\n38=900000000000000\r\n"
                    "37=1\r\n39=0\r\n21=0\r\n5=1\r\n7=0\r\n8=100\r\n9=1\r\n")
                .fin,
            ResultadoProceso::Fin::kCompleto);
  EXPECT_EQ(Res(2).Desorientacion, Fijo4(100.0));  // E2 lies due east of E1
  // Reading 0 plus orientation 100 points east, so the point 1 m away is at X -9e14 + 1.
  EXPECT_EQ(Res(2).X, Fijo4(-899999999999999.0));
  EXPECT_EQ(Res(2).Y, Fijo4(0.0));
}

TEST_F(ProcesoAngulos, UnNumeroFueraDeRangoSeCitaSinLosBytesQueLeSiguen) {
  trabajo_.CodifNumerica = false;
  preguntas_.coordenadas.push_back({1000.5, 2000.25, 100});  // the blank station
  // Lines end in a bare LF and the station name is blank. 1E385 overflows, and the error quotes
  // the number without the byte that follows it.
  EXPECT_EQ(Procesa("50=\n2=\n3=1E385\x85\n5=").fin, ResultadoProceso::Fin::kCancelado);
  EXPECT_EQ(preguntas_.errores, std::vector<std::string>{"Error en " + obra_.Fichero("OBRA.obs") +
                                                         ", línea 3: Número fuera de rango: 1E385"});
}

TEST_F(ProcesoAngulos, EstacionLejosDeSuBase) {
  ConBase("E1", 1000.0, 1000.0, 100.0);
  preguntas_.elecciones.push_back(PreguntasProceso::Eleccion::kPrimera);
  // The station's X is far from base E1 at 1000. kPrimera writes the file's X into the base.
  ASSERT_EQ(Procesa("50=X\r\n2=E1\r\n38=-922337203685477\r\n37=0\r\n39=0\r\n5=1\r\n7=0\r\n8=100\r\n9=1\r\n").fin,
            ResultadoProceso::Fin::kCompleto);
  EXPECT_EQ(preguntas_.elegidas, std::vector<std::string>{" Las Coordenadas de la estación E1 no coinciden:"});
  EXPECT_EQ(Base(1).X, Fijo4(-922337203685477.0));
}

}  // namespace
}  // namespace velorin
