/*
 * Tests the Nikon and Trimble M3 readers. The pure functions come first: splitting a line into
 * fields, finding the prism constant, counting lines and points, and parsing M3 point lines. After
 * them come whole processing runs through Procesar. The ProcesoNikon fixture writes the given
 * content as OBRA.raw in a temporary job folder, processes it with the scripted answers in
 * preguntas_, and closes the job's files. Tests then read back OBRA.res and OBRA.bss, as decoded
 * records or as exact bytes. A run leaves state in trabajo_ and consumes queued answers, so every
 * test that processes more than once replaces both first.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>

#include "carpeta_temporal.h"
#include "core/bases/conjunto_bases.h"
#include "core/processing/lector_m3.h"
#include "core/processing/lector_nikon.h"
#include "core/processing/preguntas_guionadas.h"
#include "core/processing/proceso.h"
#include "crlf.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::Crlf;
using prueba::EscribeBytes;
using prueba::LeeBytes;
using prueba::PreguntasGuionadas;
using Eleccion = PreguntasProceso::Eleccion;
namespace fs = std::filesystem;

// Runs Nikon and M3 files through the processing frame, as the window does.
class ProcesoNikon : public ::testing::Test {
 protected:
  // Passed to Procesar and PreparaBasesTrabajo as the data folder, apart from the job folder.
  CarpetaTemporal datos_;
  // Holds the field file OBRA.raw and the OBRA.res, OBRA.bss and OBRA.lin files a run writes
  // beside it.
  CarpetaTemporal obra_;
  // Kept across calls within a test, so bases added by ConBase reach the next run.
  Trabajo trabajo_;
  // Queues the answers to questions and records what the run showed, asked and reported.
  PreguntasGuionadas preguntas_;

  // `tipo` picks the reader family and `angulos` chooses between angle observations and a
  // coordinate list. The job's files are closed after the run, before any test reads them back.
  ResultadoProceso Procesa(const std::string& contenido, const char* tipo = "NIKON", bool angulos = true) {
    EscribeBytes(obra_.Fichero("OBRA.raw"), contenido);
    trabajo_.nomfitxer = obra_.Fichero("OBRA.raw");
    trabajo_.DatosAngulares = angulos;
    const ResultadoProceso r = Procesar(trabajo_, tipo, datos_.Ruta(), preguntas_);
    trabajo_.CierraFicheros();
    return r;
  }
  // Adds the first recorded error to the failure output, so a run that did not complete shows why.
  ResultadoProceso ProcesaBien(const std::string& contenido, const char* tipo = "NIKON", bool angulos = true) {
    const ResultadoProceso r = Procesa(contenido, tipo, angulos);
    EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCompleto) << (preguntas_.errores.empty() ? "" : preguntas_.errores[0]);
    return r;
  }
  // Opens OBRA.res afresh on each call and reads record `n`, which the tests count from 1.
  RegRes Res(int n) const { return FicheroResultados::Abre(obra_.Fichero("OBRA.res")).Lee(n); }
  // The encoded record bytes, so a comparison covers every field at once.
  std::string ResBytes(int n) const { return CodificaRegRes(Res(n)); }
  RegBase Base(int n) const { return FicheroBases::Abre(obra_.Fichero("OBRA.bss")).Lee(n); }
  // The working set of bases is prepared only when the job has none yet, so several calls add to
  // one set. Each base gets the code "VIEJO", and BasesAceptadas makes the next run take the set.
  void ConBase(const char* nombre, double x, double y, double z) {
    if (!trabajo_.Bases) {
      PreparaBasesTrabajo(trabajo_, datos_.Ruta());
    }
    RegBase b;
    b.Nombre = nombre;
    b.Codigo = "VIEJO";
    b.X = Fijo4(x);
    b.Y = Fijo4(y);
    b.Z = Fijo4(z);
    InsertaBase(trabajo_, b);
    trabajo_.BasesAceptadas = true;
  }
};

// A record with its point, coordinates and code; every other field keeps its default, as a record
// read from coordinates expects.
RegRes Coordenadas(const char* punto, double x, double y, double z, const char* codigo = "") {
  RegRes r;
  r.Punto = punto;
  r.X = Fijo4(x);
  r.Y = Fijo4(y);
  r.Z = Fijo4(z);
  r.Codigo = codigo;
  return r;
}

// Matches the coordinate pairs that EligeCoordenadas records in preguntas_.parejas.
std::array<Fijo4, 3> Xyz(double x, double y, double z) { return {Fijo4(x), Fijo4(y), Fijo4(z)}; }

// ---------------------------------------------------------------- fields

TEST(LlegirNikon, NueveCamposComoEstanYElNovenoHastaLaComa) {
  struct Caso {
    const char* linea;
    CamposNikon campos;
  };
  // Fields are cut at commas with their blanks kept (" COD "), and any field past the end of the
  // line is empty. The result always has nine fields: "CO" alone gives one filled field and eight
  // empty ones.
  const Caso casos[] = {
      {"SS,3,1.200,330.706,326.027,20.320,07:13:46,SIGN",
       {"SS", "3", "1.200", "330.706", "326.027", "20.320", "07:13:46", "SIGN", ""}},
      // Ten fields and more: the ninth ends at its comma, the rest is not read.
      {"SS,3,1,2,3,4,5, COD ,NOVENO,DECIMO,ONCE", {"SS", "3", "1", "2", "3", "4", "5", " COD ", "NOVENO"}},
      {"ST,1,,,,1.400", {"ST", "1", "", "", "", "1.400", "", "", ""}},
      {"CO", {"CO", "", "", "", "", "", "", "", ""}},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(LlegirNikon(c.linea), c.campos) << c.linea;
  }
}

// The constant follows "prism:" in any case, with blanks skipped and at most two characters taken:
// "Prism:-35" gives "-3". A line without the tag leaves the value as it was, and a tag with
// nothing after it empties it.
TEST(BuscaCPrisma, LosDosCaracteresTrasPrismSinBlancos) {
  struct Caso {
    const char* linea;
    const char* antes;
    const char* despues;
  };
  const Caso casos[] = {
      {"CO,Temp:26C Press:1010hPa Prism:-35 22-Jan-2001", "0", "-3"},  // cut to two characters
      {"CO,Temp:20C Press:760mmHg Prism:0 22-JUL-2008", "-3", "0"},
      {"CO,PRISM: 7 mm", "0", "7"},
      {"CO,prism:30", "0", "30"},
      {"CO,Prism:", "5", ""},
      {"CO,Descripción: sin constante", "-3", "-3"},
  };
  for (const Caso& c : casos) {
    std::string cte = c.antes;
    BuscaCPrisma(c.linea, cte);
    EXPECT_EQ(cte, c.despues) << c.linea;
  }
}

TEST(ContadoresNikon, LineasListasYPuntosM3) {
  struct Caso {
    std::string bytes;
    int lineas;
    int lista;
    int m3;
  };
  // A final line end adds no line, so "\r\n" is one line and "" none. CR, LF and CRLF each end a
  // line: "a\r\nb\rc\nd" is four. The list count skips blank lines, and "BOX" shows that a letter
  // X inside a word does not make a point line.
  const Caso casos[] = {
      {"", 0, 0, 0},
      {"\r\n", 1, 0, 0},
      {" \t\r\n\r\n", 2, 0, 0},
      {"a\r\nb\rc\nd", 4, 4, 0},
      {"CO,Pt:1 X 1\r\nco,pt:2 x 2\r\n", 2, 2, 2},
      // No "X" on the line, or "CO,Pt:" not at its start: not a point line.
      {"CO,Pt:1 Code:A\r\n CO,Pt:2 X 1\r\nCO,Pt:3 Code:BOX\r\n", 3, 3, 1},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(CuentaLineasNikon(c.bytes), c.lineas) << c.bytes;
    EXPECT_EQ(CuentaPuntosListaNikon(c.bytes), c.lista) << c.bytes;
    EXPECT_EQ(CuentaPuntosM3(c.bytes), c.m3) << c.bytes;
  }
}

// An M3 point line: X, Y and Z each 16 characters, 23 columns apart.
std::string LineaPuntoM3(const std::string& inicio, const char* x, const char* y, const char* z) {
  // Pads the value on the left to 16 characters. With the " m    Y" text between fields, each axis
  // letter stands 23 columns after the previous one.
  auto campo = [](std::string v) { return std::string(16 - v.size(), ' ') + v; };
  return inicio + " X" + campo(x) + " m    Y" + campo(y) + " m    Z" + campo(z) + " m";
}

std::string Minusculas(std::string t) {
  for (char& c : t) {
    // The cast to unsigned char keeps std::tolower defined for bytes above 127.
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return t;
}

TEST(LeePuntoM3, NombreCodigoYCoordenadasEnCualquierCaso) {
  struct Caso {
    std::string linea;
    const char* nombre;
    const char* codigo;
  };
  // The name follows "Pt:" with blanks skipped. The code follows "Code:" and runs up to the X
  // field, keeping inner blanks, as in "MURO ALTO". With no "Code:", the code is empty.
  const Caso casos[] = {
      {LineaPuntoM3("CO,Pt:101 Code:MURO", "1000.125", "2000.5", "-3.25"), "101", "MURO"},
      {LineaPuntoM3("co,pt: 101 code: MURO ALTO", "1000.125", "2000.5", "-3.25"), "101", "MURO ALTO"},
      {LineaPuntoM3("CO,Pt:P7", "1000.125", "2000.5", "-3.25"), "P7", ""},
      // All in lower case: " x " is looked for after the code.
      {Minusculas(LineaPuntoM3("CO,Pt:8 Code:X1", "1000.125", "2000.5", "-3.25")), "8", "x1"},
  };
  for (const Caso& c : casos) {
    const std::optional<PuntoM3> p = LeePuntoM3(c.linea);
    ASSERT_TRUE(p.has_value()) << c.linea;
    EXPECT_EQ(p->Nombre, c.nombre);
    EXPECT_EQ(p->Codigo, c.codigo);
    EXPECT_EQ(p->X, "1000.125");
    // Y and Z are checked only on their leading characters, the number itself.
    EXPECT_EQ(p->Y.substr(0, 6), "2000.5");
    EXPECT_EQ(p->Z.substr(0, 5), "-3.25");
  }
  EXPECT_FALSE(LeePuntoM3("CO,Pt:3 Code:BOX").has_value());  // no " X "
  // A comment line that ends in X is still not a point line.
  EXPECT_FALSE(LeePuntoM3("CO,Instrument: M3 X").has_value());
}

// ---------------------------------------------------------------- Nikon angles

// Station 1 on a manual point, its back-sight 2 due east of it (azimuth
// 100), one side shot read at 100: the reading is the azimuth.
const std::string kNikon = Crlf({
    "CO,Nikon RAW data format V2.00",
    "CO,Angle Units: Gons",
    "MP,1,,1000.000,1000.000,100.000,ST",
    "CO,Temp:20C Press:760mmHg Prism:-3 22-JUL-2008 07:11:34",
    "MP,2,,1100.000,1000.000,101.000,",
    "ST,1,,2,,1.500,0.0000,0.0000",
    "F1,2,1.500,100.000,100.0000,100.0000,07:12:00",
    "SS,3,1.500,10.000,100.0000,100.0000,07:13:46,ARBOL,NOVENO,DECIMO",
    "SO,1003,,1.240,331.220,326.783,19.998,07:18:17,",
    "",
});

TEST_F(ProcesoNikon, EstacionSobreUnPuntoYVisualalEsteBytesExactos) {
  // Three records: the manual points 1 and 2, and side shot 3. The one base is station 1.
  const ResultadoProceso r = ProcesaBien(kNikon);
  EXPECT_EQ(r.NumRegistros, 3);
  EXPECT_EQ(r.NumBases, 1);
  EXPECT_EQ(r.LineasNoLeidas, 2);  // F1 and SO
  EXPECT_TRUE(r.MensajeFinal.empty());
  EXPECT_TRUE(preguntas_.pedidas.empty());

  // The manual point's seventh field becomes its code, and the first record carries the record
  // count.
  RegRes p1 = Coordenadas("1", 1000, 1000, 100, "ST");
  p1.NumRegistros = 3;
  const RegRes p2 = Coordenadas("2", 1100, 1000, 101);
  // The prism constant -3 is not applied: the distance stays 10.
  RegRes p3 = Coordenadas("3", 1010, 1000, 100, "ARBOL");
  p3.Estacion = "1";
  p3.AngH = Fijo4(100.0);
  p3.AngV = Fijo4(100.0);
  p3.DistG = Fijo4(10.0);
  p3.AlturaP = Fijo4(1.5);
  p3.AlturaI = Fijo4(1.5);
  p3.Desorientacion = Fijo4(100.0);
  p3.Azimut = Fijo4(100.0);
  p3.DistRedu = Fijo4(10.0);
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.res")), CodificaRegRes(p1) + CodificaRegRes(p2) + CodificaRegRes(p3));

  RegBase e1;
  e1.Nombre = "1";
  e1.X = Fijo4(1000.0);
  e1.Y = Fijo4(1000.0);
  e1.Z = Fijo4(100.0);
  e1.AlturaInst = Fijo4(1.5);
  e1.Desorientacion = Fijo4(100.0);
  e1.NumBases = 1;
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.bss")), CodificaRegBase(e1));
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.lin")), "");
}

TEST_F(ProcesoNikon, LaVisualMedidaAntesComoPuntoOrientaConSusCoordenadasCalculadas) {
  ConBase("A", 1000, 1000, 100);
  // The base's code "VIEJO" is set by ConBase before the run.
  ProcesaBien(Crlf({
      "ST,A,,,,1.500,30.0000,10.0000",  // no back-sight: 30 - 10
      "SS,5,1.500,10.000,50.0000,100.0000,,",
      "ST,A,,5,,1.600,30.0000,10.0000",  // back-sight 5, measured above
      "SS,6,1.600,10.000,0.0000,100.0000,,",
  }));
  EXPECT_EQ(Res(1).Desorientacion, Fijo4(20.0));
  // Point 5 is 10 from A at 50 gon: 1000 + 10·sin(50 gon) = 1007.0711 in both X and Y.
  EXPECT_EQ(Res(1).X, Fijo4(1007.0711));
  EXPECT_EQ(Res(1).Y, Fijo4(1007.0711));
  // The azimuth from A to the computed point 5: 50.
  EXPECT_EQ(Res(2).Desorientacion, Fijo4(50.0));
  // The instrument height comes from the sixth field of the second ST line.
  EXPECT_EQ(Res(2).AlturaI, Fijo4(1.6));
  // Point 6 is read at 0 and lands due north of A: X 1000, Y 1000 + 10.
  EXPECT_EQ(Res(2).X, Fijo4(1000.0));
  EXPECT_EQ(Res(2).Y, Fijo4(1010.0));
  const RegBase a = Base(1);
  EXPECT_EQ(a.Desorientacion, Fijo4(50.0));
  EXPECT_EQ(a.AlturaInst, Fijo4(1.6));
  EXPECT_EQ(a.Codigo, std::string(10, ' '));  // the station's base loses its code
}

TEST_F(ProcesoNikon, SinVisualLaOrientacionEsCampo7MenosCampo8) {
  struct Caso {
    const char* visual;
    const char* campo7;
    const char* campo8;
    double orientacion;
  };
  // 123.45678 - 23.4 = 100.05678, stored at four decimals as 100.0568. 10 - 30 stays -20 and is
  // not folded into a positive angle. An unknown back-sight, an empty one and a blank one all fall
  // back to the same difference.
  const Caso casos[] = {
      {"NOESTA", "123.45678", "23.4", 100.0568},
      {"", "10", "30", -20.0},
      {"  ", "55.4500", "55.4500", 0.0},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.campo7);
    // A fresh job per case, so each ST finds only the base A inserted for it.
    trabajo_ = Trabajo();
    ConBase("A", 1000, 1000, 100);
    ProcesaBien("ST,A,," + std::string(c.visual) + ",,1.5," + c.campo7 + "," + c.campo8 + "\r\n");
    EXPECT_EQ(Base(1).Desorientacion, Fijo4(c.orientacion));
  }
}

TEST_F(ProcesoNikon, UnaEstacionDesconocidaSePideYFinalizarCancela) {
  // The answer to the question about the unknown station 9. It becomes base 1, and the side shot
  // read at 0 from it lands at Y 600 + 10.
  preguntas_.coordenadas.push_back({500, 600, 70});
  ProcesaBien("ST,9,,,,1.5,0,0\r\nSS,1,1.5,10,0,100,,\r\n");
  EXPECT_EQ(preguntas_.pedidas,
            std::vector<std::string>({"Estación 9 no existente\r\n\r\nPor farvor, inserte Coordenadas"}));
  EXPECT_EQ(Base(1).X, Fijo4(500.0));
  EXPECT_EQ(Res(1).Y, Fijo4(610.0));
  // Station names are padded with blanks to five characters.
  EXPECT_EQ(Res(1).Estacion, "9    ");

  // "Finalizar": the job's files stay as the run before left them.
  const std::string bases = LeeBytes(obra_.Fichero("OBRA.bss"));
  // With no coordinates queued, PideCoordenadas answers nullopt, which the run takes as
  // cancelling.
  preguntas_ = PreguntasGuionadas();
  trabajo_ = Trabajo();
  EXPECT_EQ(Procesa("ST,9,,,,1.5,0,0\r\n").fin, ResultadoProceso::Fin::kCancelado);
  EXPECT_EQ(preguntas_.pedidas.size(), 1U);
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.bss")), bases);
}

TEST_F(ProcesoNikon, PuntoManualFrenteAUnPuntoEscrito) {
  struct Caso {
    const char* manual;
    std::optional<Eleccion> eleccion;  // nullopt: no question
    double x;                          // the written point's X afterwards
    bool cancelado;
  };
  // The written point 7 is UP, the manual one MP. A difference up to 0.01 (10.010) asks nothing
  // and keeps the written point, while 0.011 asks. kPrimera takes the manual coordinates and
  // kSegunda keeps the written ones. A manual line ending in "!" is passed over.
  const Caso casos[] = {
      {"MP,7,,10.010,20.000,30.000,", std::nullopt, 10.0, false},  // within 0.01
      {"MP,7,,10.011,20.000,30.000,", Eleccion::kPrimera, 10.011, false},
      {"MP,7,,10.000,20.000,31.000,", Eleccion::kSegunda, 10.0, false},
      {"MP,7,,10.000,20.000,31.000,", Eleccion::kFinalizar, 0, true},
      {"MP,7,,,,30.000,!", std::nullopt, 10.0, false},  // deleted on the instrument
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.manual);
    preguntas_ = PreguntasGuionadas();
    trabajo_ = Trabajo();
    // Removed so a cancelled case cannot pass on a results file left by an earlier case.
    fs::remove(obra_.Fichero("OBRA.res"));
    if (c.eleccion) {
      preguntas_.elecciones.push_back(*c.eleccion);
    }
    const ResultadoProceso r = Procesa(Crlf({"UP,7,,10.000,20.000,30.000,COD", c.manual}));
    if (c.cancelado) {
      EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
      EXPECT_FALSE(fs::exists(obra_.Fichero("OBRA.res")));
      continue;
    }
    ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto);
    EXPECT_EQ(r.NumRegistros, 1);  // never a second record
    EXPECT_EQ(Res(1).X, Fijo4(c.x));
    // The code stays "COD" even when the manual coordinates win, since the manual line has no
    // code.
    EXPECT_EQ(Res(1).Codigo, "COD       ");
    EXPECT_EQ(preguntas_.elegidas.size(), c.eleccion ? 1U : 0U);
  }
  preguntas_ = PreguntasGuionadas();
  trabajo_ = Trabajo();
  preguntas_.elecciones.push_back(Eleccion::kPrimera);
  // Checks what the question showed: its heading, the manual flag and the two coordinate sets.
  ProcesaBien(Crlf({"UP,7,,10.000,20.000,30.000,", "MP,7,,11.000,22.000,33.000,"}));
  EXPECT_EQ(preguntas_.elegidas, std::vector<std::string>({" Las Coordenadas del Punto 7 no coinciden:"}));
  EXPECT_EQ(preguntas_.manuales, std::vector<bool>({true}));
  EXPECT_EQ(preguntas_.parejas.at(0).first, Xyz(11, 22, 33));  // the manual point on the left
  EXPECT_EQ(preguntas_.parejas.at(0).second, Xyz(10, 20, 30));
  // After kPrimera the record holds the manual Z 33.
  EXPECT_EQ(Res(1).Z, Fijo4(33.0));
}

TEST_F(ProcesoNikon, PuntosPorCoordenadasYManualesNuevos) {
  const ResultadoProceso r = ProcesaBien(Crlf({
      "UP,1,,1.5,2.5,3.5,UP",
      "RE,2,,4,5,6,RE",
      "CC,3,,7,8,9,CC",
      "MP,4,,10,11,12,MP",
      "MP,PUNTOLARGO,,1,1,1,",
  }));
  // UP, RE, CC and MP lines are each one coordinate record with their seventh field as code, and
  // none makes a base.
  EXPECT_EQ(r.NumRegistros, 5);
  EXPECT_EQ(r.NumBases, 0);
  EXPECT_EQ(r.NombresRecortados, 1);
  RegRes p1 = Coordenadas("1", 1.5, 2.5, 3.5, "UP");
  p1.NumRegistros = 5;
  EXPECT_EQ(ResBytes(1), CodificaRegRes(p1));
  EXPECT_EQ(ResBytes(4), CodificaRegRes(Coordenadas("4", 10, 11, 12, "MP")));
  // "PUNTOLARGO" is cut to its first five characters and counted in NombresRecortados.
  EXPECT_EQ(Res(5).Punto, "PUNTO");
}

TEST_F(ProcesoNikon, CenitCeroEsErrorDeFormatoYDejaElTrabajoAnteriorComoEstaba) {
  EscribeBytes(obra_.Fichero("OBRA.res"), "resultados anteriores");
  EscribeBytes(obra_.Fichero("OBRA.bss"), "bases anteriores");
  EscribeBytes(obra_.Fichero("OBRA.lin"), "lineas anteriores");
  // ConBase prepares its set in the data folder, so the "bases anteriores" text in OBRA.bss stays
  // untouched before the run.
  ConBase("A", 1000, 1000, 100);
  // Side shot 1 is fine. Side shot 2 has zenith 0, so the run stops after a point has already been
  // processed.
  const ResultadoProceso r = Procesa(Crlf({"ST,A,,,,1.5,0,0", "SS,1,1.5,10,0,100,,", "SS,2,1.5,10,0,0,,"}));
  EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
  // ErrorFormato is given the point's name, which the scripted answers record with the "FrmErr: "
  // prefix.
  EXPECT_EQ(preguntas_.errores, std::vector<std::string>({"FrmErr: 2"}));
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.res")), "resultados anteriores");
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.bss")), "bases anteriores");
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.lin")), "lineas anteriores");
}

TEST_F(ProcesoNikon, UnNumeroQueNoCabeNombraFicheroYLinea) {
  const ResultadoProceso r = Procesa(Crlf({"CO,x", "UP,1,,1e300,0,0,"}));
  EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
  ASSERT_EQ(preguntas_.errores.size(), 1U);
  EXPECT_EQ(preguntas_.errores[0].rfind("Error en " + obra_.Fichero("OBRA.raw") + ", línea 2: ", 0), 0U)
      << preguntas_.errores[0];
}

TEST_F(ProcesoNikon, FicherosSinPuntos) {
  struct Caso {
    const char* tipo;
    bool angulos;
    const char* contenido;
    std::vector<std::string> errores;
  };
  // Empty angle files of either type are wrong formats. In M3 coordinate mode a file without a
  // point line that has an X field is refused with its own message. A blank or empty Nikon point
  // list cancels without any message.
  const Caso casos[] = {
      {"NIKON", true, "", {"Formato de Fichero Incorrecto"}},
      {"Trimble M3", true, "", {"Formato de Fichero Incorrecto"}},
      {"Trimble M3", false, "CO,Pt:1 Code:A\r\nUP,1,,1,2,3,\r\n", {"No es un Fichero de Coordenadas en formato M3"}},
      // A point list with no non-blank line ends without a word.
      {"NIKON", false, " \t\r\n\r\n", {}},
      {"NIKON", false, "", {}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.tipo) + c.contenido);
    preguntas_ = PreguntasGuionadas();
    trabajo_ = Trabajo();
    const ResultadoProceso r = Procesa(c.contenido, c.tipo, c.angulos);
    EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
    EXPECT_EQ(preguntas_.errores, c.errores);
    EXPECT_TRUE(r.MensajeFinal.empty());
    // No case creates result or bases files.
    EXPECT_FALSE(fs::exists(obra_.Fichero("OBRA.res")));
    EXPECT_FALSE(fs::exists(obra_.Fichero("OBRA.bss")));
  }
}

TEST_F(ProcesoNikon, ListaDeCoordenadasTerminaConProcesoFinalizado) {
  // Fields are split by commas or by blanks and tabs, with leading blanks skipped. ",4,5,6" gives
  // an empty name, and the blank line is skipped without counting as unread.
  const ResultadoProceso r =
      ProcesaBien(Crlf({"1,1000.5,2000.25,10,MURO", "", " \tP2 1 2 3", ",4,5,6"}), "NIKON", false);
  EXPECT_EQ(r.MensajeFinal, "Proceso Finalizado\r\nNºPuntos:  3");
  EXPECT_EQ(r.LineasNoLeidas, 0);
  RegRes p1 = Coordenadas("1", 1000.5, 2000.25, 10, "MURO");
  p1.NumRegistros = 3;
  // TipoDatos 1 marks the first record as coming from coordinates.
  p1.TipoDatos = 1;
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.res")),
            CodificaRegRes(p1) + CodificaRegRes(Coordenadas("P2", 1, 2, 3)) + CodificaRegRes(Coordenadas("", 4, 5, 6)));
}

// ---------------------------------------------------------------- M3

// A written point A, then a known-station sequence: B's coordinates, the
// station A oriented on B, A moved by 0.001 and a side shot from A.
const std::string kSecuenciaM3 = Crlf({
    "CO,Nikon RAW data format V2.00",
    "CO,TI  KN STAT",
    "CO,Instrument: M3 3\"DR",
    "CC,B,,1000.000,1100.000,100.000,",
    "SS,9,1.5,10,100,100,,",  // before the station: not read
    "ST,A,,B,,1.500,0,0",
    "CC,A,,1000.001,1000.000,100.000,NUEVO",
    "SS,3,1.500,10.000,100.0000,100.0000,,",
    "SS,4,1.500,10.000,100.0000,100.0000,,",
});

TEST_F(ProcesoNikon, SecuenciaDeEstacionConocidaM3) {
  // A is a base before the run, and the UP line writes A as point 1 with code VIEJO.
  ConBase("A", 1000, 1000, 100);
  // M3 reading keeps four records: A, B and side shots 3 and 4. The CC of A changes record 1 in
  // place, and the SS before the ST is not taken.
  const ResultadoProceso r = ProcesaBien("UP,A,,1000.000,1000.000,100.000,VIEJO\r\n" + kSecuenciaM3, "Trimble M3");
  EXPECT_EQ(r.NumRegistros, 4);
  EXPECT_EQ(r.LineasNoLeidas, 2);  // inside the sequence: the comment, and the side shot before the station
  // The written point A moved by 0.001 and took the line's code.
  EXPECT_EQ(Res(1).X, Fijo4(1000.001));
  EXPECT_EQ(Res(1).Codigo, "NUEVO     ");
  EXPECT_EQ(ResBytes(2), CodificaRegRes(Coordenadas("B", 1000, 1100, 100)));
  // The side shot that ends the sequence is computed from the moved station.
  EXPECT_EQ(Res(3).X, Fijo4(1010.001));
  EXPECT_EQ(Res(3).Estacion, "A    ");
  // Later side shots go on from the same station.
  EXPECT_EQ(Res(4).X, Fijo4(1010.001));
  EXPECT_EQ(Base(1).X, Fijo4(1000.001));
  // The station's base moves with it, and is oriented to 0 on B.
  EXPECT_EQ(Base(1).Desorientacion, Fijo4(0.0));

  // A Nikon file reads the same lines plainly: every CC is a new record.
  trabajo_ = Trabajo();
  ConBase("A", 1000, 1000, 100);
  // Five records here, against four above.
  const ResultadoProceso nikon = ProcesaBien(kSecuenciaM3, "NIKON");
  EXPECT_EQ(nikon.NumRegistros, 5);
  // Record 4 is still a side shot at X 1010.0, computed from A at 1000.000, since the CC does not
  // move the station.
  EXPECT_EQ(Res(4).X, Fijo4(1010.0));
}

TEST_F(ProcesoNikon, CcDeSecuenciaMueveUnPuntoDesdeUnMilimetro) {
  struct Caso {
    const char* x;
    double escrita;
    const char* codigo;
  };
  // A change of 0.001 either way moves the written point and gives it the CC's code. At 0.0009 the
  // point and its code VIEJO stay.
  const Caso casos[] = {
      {"10.001", 10.001, "CC        "},
      {"9.999", 9.999, "CC        "},
      {"10.0009", 10.0, "VIEJO     "},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.x);
    trabajo_ = Trabajo();
    ProcesaBien(Crlf({"UP,7,,10.000,20.000,30.000,VIEJO", "CO,TI  KN STAT", "CC,7,," + std::string(c.x) + ",20,30,CC"}),
                "Trimble M3");
    EXPECT_EQ(Res(1).X, Fijo4(c.escrita));
    EXPECT_EQ(Res(1).Codigo, c.codigo);
    // The CC of a written point never adds a second record.
    EXPECT_EQ(trabajo_.NumRegistros, 1);
  }
}

TEST_F(ProcesoNikon, UnaNuevaSecuenciaEmpiezaDondeEste) {
  ConBase("A", 1000, 1000, 100);
  ConBase("B", 1000, 1100, 100);
  const ResultadoProceso r = ProcesaBien(Crlf({
                                             "CO,TI  KN STAT",
                                             "CC,B,,1000,1100,100,",
                                             "CO,TI  KN STAT",  // starts again: the ST needs a CC first
                                             "ST,A,,B,,1.5,0,0",
                                             "CC,B,,1000,1100,100,",
                                             "ST,A,,B,,1.5,0,0",
                                             "SS,3,1.5,10,100,100,,",
                                         }),
                                         "Trimble M3");
  // Records: B and side shot 3. The second CC of B matches the first and adds none.
  EXPECT_EQ(r.NumRegistros, 2);
  EXPECT_EQ(r.LineasNoLeidas, 1);
  // Shot 3 at 100 gon is 10 east of A: X 1010.
  EXPECT_EQ(Res(2).X, Fijo4(1010.0));
}

TEST_F(ProcesoNikon, CoordenadasM3) {
  const ResultadoProceso r = ProcesaBien(Crlf({
                                             "CO,Nikon RAW data format V2.00",
                                             LineaPuntoM3("CO,Pt:101 Code:MURO", "1000.125", "2000.5", "-3.25"),
                                             "",
                                             LineaPuntoM3("co,pt:102", "1", "2", "3"),
                                             "CO,Pt:103 Code:BOX",
                                         }),
                                         "Trimble M3", false);
  // Only the two lines with X, Y and Z fields become records. Name, code and coordinates come from
  // LeePuntoM3 as tested above, in upper or lower case.
  EXPECT_EQ(r.NumRegistros, 2);
  // Two lines are not read: the header and "CO,Pt:103 Code:BOX", which has no X field.
  EXPECT_EQ(r.LineasNoLeidas, 2);
  EXPECT_TRUE(r.MensajeFinal.empty());
  RegRes p1 = Coordenadas("101", 1000.125, 2000.5, -3.25, "MURO");
  p1.NumRegistros = 2;
  p1.TipoDatos = 1;
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.res")), CodificaRegRes(p1) + CodificaRegRes(Coordenadas("102", 1, 2, 3)));
}

}  // namespace
}  // namespace velorin
