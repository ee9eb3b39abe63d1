/*
 * Tests the manual entry of survey data: stations, angular observations and coordinate points. It
 * covers their fixed-column text lines, how typed values are read and range-checked, and the order
 * in which insertion and modification report the first failing check. It also covers how deleting
 * a station removes its observations and how the next point name is proposed. The TrabajoManual
 * fixture gives each test a temporary folder and a Trabajo. GeneraRes turns an entry into the
 * job's result, bases and lines files and must leave the previous job untouched when it fails.
 * Further tests check the area file written by GeneraAre and the field-book readers, including
 * error messages that carry the file name and line number.
 */
#include "core/output/entrada_manual.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "carpeta_temporal.h"
#include "core/shell/error.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribeBytes;
using prueba::LeeBytes;

// ---------------------------------------------------------------- lines

TEST(EntradaManual, LineasConSusColumnas) {
  // Station fields in order: name, X, Y, Z, instrument height, orientation, code. The orientation
  // 12.3456 is printed as 12.346 because its column has three decimals.
  EstacionManual e{"E1", 1000, 2000.5, -100.25, 1.5, 12.3456, "BASE"};
  // Observation fields in order: point, Hz, V, DG, prism height, instrument height, station, code.
  // Angles print with four decimals and DG with three.
  ObservacionManual o{"12", 12.5, 100, 50, 1.5, 1.6, "E1", "ARBOL"};
  // The code keeps its leading blank, so three spaces stand before TAPA: the two separator blanks
  // plus the typed one.
  PuntoManual p{"7", -123.456, 4567890.1, 12, " TAPA"};
  struct Caso {
    std::string linea;
    const char* esperada;
  };
  // Each case compares a whole generated line with its exact text, so any change of width or
  // decimals must be made here as well.
  const Caso casos[] = {
      // 1-5 name, 6-15 X, 16-27 Y, 28-37 Z, 38-44 inst, 45-53 desori., 2 blanks, code from 56
      {LineaEstacionManual(e), "   E1  1000.000    2000.500  -100.250  1.500   12.346  BASE"},
      // 1-5 point, 6-14 HZ, 15-23 V, 24-32 DG, 33-39 prism, 40-46 inst, 47-52 station, 2 blanks, code from 55
      {LineaObservacionManual(o), "   12  12.5000 100.0000   50.000  1.500  1.600    E1  ARBOL"},
      // 1-5 point, 6-15 X, 16-27 Y, 28-37 Z, 2 blanks, the code as typed
      {LineaPuntoManual(p), "    7  -123.456 4567890.100    12.000   TAPA"},
      // A value wider than its column shifts what follows (the record keeps it whole).
      {LineaPuntoManual({"8", -123456.789, 1, 2, ""}), "    8-123456.789       1.000     2.000  "},
  };
  // Every line is checked even if an earlier one differs, so one run reports all mismatches.
  for (const Caso& c : casos) {
    EXPECT_EQ(c.linea, c.esperada);
  }
  // Index 55 counts from zero, so it is column 56: the code starts exactly where the layout
  // comment places it, independent of the literal above.
  EXPECT_EQ(std::string(LineaEstacionManual(e)).find("BASE"), 55u);
  EXPECT_EQ(std::string(LineaObservacionManual(o)).find("E1"), 50u);  // right-aligned in 47-52
}

// ValorCampoManual accepts a comma or a point as the decimal mark, ignores surrounding blanks, and
// rounds to the decimals of the field's column: four for Hz and V, three for DG, X and Z.
TEST(EntradaManual, ValorTecleadoConComaRedondeadoASuColumna) {
  struct Caso {
    CampoManual campo;
    const char* tecleado;
    double valor;
  };
  const Caso casos[] = {
      {CampoManual::kHz, "12,5", 12.5},         {CampoManual::kV, "99.99995", 100.0},
      {CampoManual::kHz, "1,23456", 1.2346},    {CampoManual::kX, "1,2345", 1.234},  // tie to even
      {CampoManual::kDg, "  50.0006 ", 50.001}, {CampoManual::kZ, "-0,0004", 0.0},
  };
  // With four decimals, V 99.99995 rounds up to 100.0, and DG 50.0006 becomes 50.001 with three. A
  // minus sign rounded away leaves -0.0, which EXPECT_EQ treats as equal to 0.0.
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tecleado);
    EXPECT_EQ(ValorCampoManual(c.campo, c.tecleado), c.valor);
  }

  // Typed text reaches the stored observation through the same reading: "12,5" is stored as 12.5
  // and printed as "  12.5000" in columns 6 to 14.
  EntradaAngulos entrada;
  ASSERT_EQ(entrada.InsertaEstacion({"E1", "0", "0", "0", "1,5", "", ""}), std::nullopt);
  ASSERT_EQ(entrada.InsertaObservacion({"1", "12,5", "100", "10", "0", "1.500", "E1", ""}), std::nullopt);
  EXPECT_EQ(entrada.LineasObservaciones().at(0).substr(5, 9), "  12.5000");
  // AlturaInstTexto finds the station by its trimmed name and returns its instrument height as
  // text with three decimals. An unknown station gives empty text rather than an error.
  EXPECT_EQ(entrada.AlturaInstTexto(" E1 "), "1.500");
  EXPECT_EQ(entrada.AlturaInstTexto("E9"), "");
}

// CompruebaCampoManual gives nullopt for accepted text, otherwise the field's message. Hz, V and
// orientation accept 0 to 400 inclusive, and DG accepts 0 to 100000. The two heights accept from 0
// up to but not including 10. X, Y and Z accept their negative limit and refuse the positive one.
TEST(EntradaManual, LimitesDeCadaCampo) {
  struct Caso {
    CampoManual campo;
    const char* tecleado;
    const char* mensaje;  // nullptr: accepted
  };
  const Caso casos[] = {
      {CampoManual::kHz, "0", nullptr},
      {CampoManual::kHz, "400", nullptr},
      {CampoManual::kHz, "400,0001", "Valor Hz Incorrecto"},  // the comma is a decimal point
      {CampoManual::kHz, "-0.0001", "Valor Hz Incorrecto"},
      {CampoManual::kV, "400", nullptr},
      {CampoManual::kV, "400.0001", "Valor V Incorrecto"},
      {CampoManual::kV, "-1", "Valor V Incorrecto"},
      {CampoManual::kDg, "100000", nullptr},
      {CampoManual::kDg, "100000,001", "Valor DG Incorrecto"},
      {CampoManual::kDg, "-0.001", "Valor DG Incorrecto"},
      {CampoManual::kAlturaMira, "0", nullptr},
      {CampoManual::kAlturaMira, "9,999", nullptr},
      {CampoManual::kAlturaMira, "10", "Altura Mira Incorrecta"},
      {CampoManual::kAlturaMira, "-0.001", "Altura Mira Incorrecta"},
      {CampoManual::kX, "-1000000", nullptr},
      {CampoManual::kX, "999999,999", nullptr},
      {CampoManual::kX, "1000000", "Valor X Incorrecto"},
      {CampoManual::kX, "-1000000.001", "Valor X Incorrecto"},
      {CampoManual::kY, "-10000000", nullptr},
      {CampoManual::kY, "9999999.999", nullptr},
      {CampoManual::kY, "10000000", "Valor Y Incorrecto"},
      {CampoManual::kY, "-10000000.001", "Valor Y Incorrecto"},
      {CampoManual::kZ, "-10000", nullptr},
      {CampoManual::kZ, "9999,999", nullptr},
      {CampoManual::kZ, "10000", "Valor Z Incorrecto"},
      {CampoManual::kZ, "-10000.001", "Valor Z Incorrecto"},
      {CampoManual::kAlturaInst, "0", nullptr},
      {CampoManual::kAlturaInst, "10", "Altura Instrumento Incorrecta"},
      {CampoManual::kAlturaInst, "-0,5", "Altura Instrumento Incorrecta"},
      {CampoManual::kDesorientacion, "0", nullptr},
      {CampoManual::kDesorientacion, "400", nullptr},
      {CampoManual::kDesorientacion, "400,001", "Desorientación Incorrecta"},
      {CampoManual::kDesorientacion, "-0.001", "Desorientación Incorrecta"},
      {CampoManual::kX, "   ", nullptr},                 // blank: insertion asks for it
      {CampoManual::kX, "1e999", "Valor X Incorrecto"},  // beyond any double
      {CampoManual::kHz, "abc", nullptr},                // reads as 0
      {CampoManual::kDg, "1e6", "Valor DG Incorrecto"},  // an exponent counts
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.tecleado);
    // Comparing against an optional string, rather than testing has_value, makes a wrong message
    // show both texts.
    const std::optional<std::string> m = CompruebaCampoManual(c.campo, c.tecleado);
    if (c.mensaje == nullptr) {
      EXPECT_EQ(m, std::nullopt);
    } else {
      EXPECT_EQ(m, std::optional<std::string>(c.mensaje));
    }
  }
}

// ---------------------------------------------------------------- insertion and deletion

TEST(EntradaManual, ComprobacionesDeEstacionEnOrden) {
  // E1 is inserted first so the last cases can reach the duplicate check. Each case is built to
  // fail two checks at once, and the expected message shows which one runs first.
  EntradaAngulos entrada;
  ASSERT_EQ(entrada.InsertaEstacion({"E1", "0", "0", "0", "1", "", ""}), std::nullopt);
  struct Caso {
    TextosEstacion t;
    const char* mensaje;
  };
  // Order shown for stations: blanks in name, X, Y, Z or instrument height; then X, Y, Z,
  // instrument height and orientation ranges; then name width (5), code width (10), and the
  // duplicate name last.
  const Caso casos[] = {
      {{"", "5000000", "0", "0", "1", "", ""}, "Faltan Datos"},            // blank before ranges
      {{"E2", "0", "0", "0", " ", "", ""}, "Faltan Datos"},                // instrument height required
      {{"E2", "1000000", "1e8", "0", "1", "", ""}, "Valor X Incorrecto"},  // field order
      {{"E2", "0", "1e8", "1e5", "1", "", ""}, "Valor Y Incorrecto"},
      {{"E2", "0", "0", "1e5", "11", "", ""}, "Valor Z Incorrecto"},
      {{"E2", "0", "0", "0", "11", "500", ""}, "Altura Instrumento Incorrecta"},
      {{"E2", "0", "0", "0", "1", "500", "CODIGOLARGO"}, "Desorientación Incorrecta"},  // ranges before widths
      {{"ESTAC", "0", "0", "0", "1", "", "CODIGOLARGO"}, "Código demasiado largo"},
      {{"ESTAC1", "0", "0", "0", "1", "", "CODIGOLARGO"}, "Nombre demasiado largo"},
      {{"E1", "0", "0", "0", "1", "", "CODIGOLARGO"}, "Código demasiado largo"},  // widths before the duplicate
      {{" E1 ", "5", "5", "5", "1", "", ""}, "Ya existe esta estación"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensaje);
    // Every refusal is tried on the same entry, which already holds E1.
    EXPECT_EQ(entrada.InsertaEstacion(c.t), std::optional<std::string>(c.mensaje));
  }
  EXPECT_EQ(entrada.Estaciones().size(), 1u);  // a refused line changes nothing
  // A blank orientation is 0 on insertion; codes and names lose their blanks.
  ASSERT_EQ(entrada.InsertaEstacion({" E2 ", "1", "2", "3", "1,5", "", " B "}), std::nullopt);
  // Stations are compared whole through their equality operator, so every field, including the
  // trimmed code "B", must match.
  EXPECT_EQ(entrada.Estaciones().at(1), (EstacionManual{"E2", 1, 2, 3, 1.5, 0, "B"}));
}

TEST(EntradaManual, ComprobacionesDeObservacionEnOrden) {
  EntradaAngulos entrada;
  // Without any station, even an all-empty observation gets kMensajeSinEstaciones before any field
  // is looked at.
  EXPECT_EQ(entrada.InsertaObservacion({}), std::optional<std::string>(kMensajeSinEstaciones));
  ASSERT_EQ(entrada.InsertaEstacion({"E1", "0", "0", "0", "1.6", "", ""}), std::nullopt);
  struct Caso {
    TextosObservacion t;
    const char* mensaje;
  };
  // Order shown for observations: blanks in Hz, V, DG or prism height; then Hz, V, DG, prism
  // height and instrument height ranges; then name and code widths; and whether the station is
  // listed comes last. A blank station only fails at that final step.
  const Caso casos[] = {
      {{"1", "10", "100", "", "1", "1.600", "E1", ""}, "Faltan Datos"},
      {{"1", "10", "100", "5", "", "1.600", "", ""}, "Faltan Datos"},  // before "Falta Estación"
      {{"1", "400,5", "500", "5", "1", "1.600", "E1", ""}, "Valor Hz Incorrecto"},
      {{"1", "10", "500", "-5", "1", "1.600", "E1", ""}, "Valor V Incorrecto"},
      {{"1", "10", "100", "-5", "10", "1.600", "E1", ""}, "Valor DG Incorrecto"},
      {{"1", "10", "100", "5", "10", "1.600", "", ""}, "Altura Mira Incorrecta"},
      {{"1", "10", "100", "5", "1", "1e999", "", ""}, "Altura Instrumento Incorrecta"},  // never thrown
      {{"123456", "10", "100", "5", "1", "1.600", "", ""}, "Nombre demasiado largo"},
      {{"1", "10", "100", "5", "1", "1.600", "", "12345678901"}, "Código demasiado largo"},
      {{"1", "10", "100", "5", "1", "1.600", "", ""}, "Falta Estación"},
      {{"1", "10", "100", "5", "1", "1.600", "E9", ""}, "Falta Estación"},  // a station that is not listed
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.mensaje);
    EXPECT_EQ(entrada.InsertaObservacion(c.t), std::optional<std::string>(c.mensaje));
  }
  // None of the refused observations was stored.
  EXPECT_TRUE(entrada.Observaciones().empty());
  ASSERT_EQ(entrada.InsertaObservacion({" 1 ", "10", "100", "5", "1", "1.600", "E1", " A "}), std::nullopt);
  // The point and the code are stored trimmed, while the instrument height text "1.600" is read as
  // 1.6.
  EXPECT_EQ(entrada.Observaciones().at(0), (ObservacionManual{"1", 10, 100, 5, 1, 1.6, "E1", "A"}));
}

TEST(EntradaManual, ComprobacionesDePuntoYModificaciones) {
  EntradaCoordenadas coord;
  // A blank Y is refused before the ranges of X or Z are looked at. The second call shows Y
  // checked before the out-of-range Z.
  EXPECT_EQ(coord.InsertaPunto({"1", "0", "", "0", ""}), std::optional<std::string>("Faltan Datos"));
  EXPECT_EQ(coord.InsertaPunto({"1", "0", "1e8", "1e5", ""}), std::optional<std::string>("Valor Y Incorrecto"));
  EXPECT_EQ(coord.InsertaPunto({"1", "0", "0", "0", "12345678901"}),
            std::optional<std::string>("Código demasiado largo"));
  ASSERT_EQ(coord.InsertaPunto({"1", "-5", "0", "0", ""}), std::nullopt);  // the code may be blank
  // Modifying asks for all five, then takes the ranges of insertion
  // (negative coordinates included).
  EXPECT_EQ(coord.ModificaPunto(0, {"1", "-7", "0", "0", ""}), std::optional<std::string>("Faltan Datos"));
  // Unlike stations and observations, a point keeps its code untrimmed, both on insertion and on
  // modification.
  EXPECT_EQ(coord.ModificaPunto(0, {"1", "-7", "-1", "-1", " C"}), std::nullopt);
  EXPECT_EQ(coord.Puntos().at(0), (PuntoManual{"1", -7, -1, -1, " C"}));  // the code as typed
  EXPECT_EQ(coord.ModificaPunto(0, {"1", "1000000", "0", "0", "C"}), std::optional<std::string>("Valor X Incorrecto"));

  EntradaAngulos ang;
  ASSERT_EQ(ang.InsertaEstacion({"E1", "0", "0", "0", "1.6", "", ""}), std::nullopt);
  ASSERT_EQ(ang.InsertaEstacion({"E2", "0", "0", "0", "1.2", "", ""}), std::nullopt);
  // ModificaEstacion requires the orientation that insertion would default to 0. A blank name does
  // not stop the other checks, since the name given is not used.
  EXPECT_EQ(ang.ModificaEstacion(0, {"", "-500", "-500", "-5", "1", "", ""}),
            std::optional<std::string>("Faltan Datos"));  // the orientation is required here
  ASSERT_EQ(ang.ModificaEstacion(0, {"OTRA", "-500", "-500", "-5", "1", "3", "X"}), std::nullopt);
  // The name passed, "OTRA", is ignored, so observations that refer to E1 still find their
  // station.
  EXPECT_EQ(ang.Estaciones().at(0), (EstacionManual{"E1", -500, -500, -5, 1, 3, "X"}));  // keeps its name
  ASSERT_EQ(ang.InsertaObservacion({"1", "10", "100", "5", "1", "1.000", "E1", ""}), std::nullopt);
  // Modifying an observation checks its station exists, just as insertion does.
  EXPECT_EQ(ang.ModificaObservacion(0, {"1", "10", "100", "5", "1", "1.200", "E7", ""}),
            std::optional<std::string>("Falta Estación"));
  ASSERT_EQ(ang.ModificaObservacion(0, {"2", "10", "100", "5", "1", "1.200", "E2", ""}), std::nullopt);
  EXPECT_EQ(ang.Observaciones().at(0).Estacion, "E2");
  // An index past the end is refused with "Faltan Datos" and does not throw.
  EXPECT_EQ(ang.ModificaObservacion(3, {"2", "10", "100", "5", "1", "1.200", "E2", ""}),
            std::optional<std::string>("Faltan Datos"));
}

TEST(EntradaManual, EliminarUnaEstacionSeLlevaSusObservaciones) {
  EntradaAngulos entrada;
  for (const char* e : {"E1", "E2"}) {
    // Two stations with identical data are accepted because only the name must be unique.
    ASSERT_EQ(entrada.InsertaEstacion({e, "0", "0", "0", "1", "", ""}), std::nullopt);
  }
  for (const char* est : {"E1", "E2", "E1", "E2"}) {
    // Observations alternate between E1 and E2, so deleting E1 must remove entries 0 and 2 and
    // keep the E2 ones in order.
    ASSERT_EQ(entrada.InsertaObservacion({"1", "10", "100", "5", "1", "1", est, ""}), std::nullopt);
  }
  EXPECT_TRUE(entrada.EstacionConObservaciones(0));
  // EliminaEstacion removes the station and every observation whose Estacion equals its name. The
  // index refers to the station list.
  entrada.EliminaEstacion(0);
  ASSERT_EQ(entrada.Estaciones().size(), 1u);
  EXPECT_EQ(entrada.Estaciones()[0].Nombre, "E2");
  ASSERT_EQ(entrada.Observaciones().size(), 2u);
  for (const ObservacionManual& o : entrada.Observaciones()) {
    EXPECT_EQ(o.Estacion, "E2");
  }
  entrada.EliminaObservacion(0);
  entrada.EliminaObservacion(0);
  // After the last E2 observation is deleted, the station at index 0 (now E2) has none left.
  EXPECT_FALSE(entrada.EstacionConObservaciones(0));
  // An index past the end is ignored without throwing.
  entrada.EliminaEstacion(5);  // nothing there
  EXPECT_EQ(entrada.Estaciones().size(), 1u);
}

TEST(EntradaManual, SiguientePunto) {
  // SiguientePuntoManual adds one to a positive numeric name, trimming it first and keeping the
  // decimals: "1.5" gives "2.5". Zero, negatives, letters or empty text give no suggestion. The
  // result is not limited to five characters: "99999" gives "100000".
  const std::pair<const char*, const char*> casos[] = {
      {"1", "2"}, {" 41 ", "42"}, {"1.5", "2.5"}, {"0", ""}, {"-3", ""}, {"A1", ""}, {"", ""}, {"99999", "100000"},
  };
  for (const auto& [punto, siguiente] : casos) {
    EXPECT_EQ(SiguientePuntoManual(punto), siguiente) << punto;
  }
}

// ---------------------------------------------------------------- the job

class TrabajoManual : public ::testing::Test {
 protected:
  // Ruta builds a path inside this test's temporary folder, which carpeta_ owns.
  std::string Ruta(const std::string& nombre) const { return carpeta_.Fichero(nombre); }

  // One station at (1000, 2000, 100), instrument 1.6, orientation 2.
  static EntradaAngulos UnaEstacion() {
    // EXPECT rather than ASSERT is used here, because gtest's ASSERT macros only compile in
    // functions returning void.
    EntradaAngulos e;
    EXPECT_EQ(e.InsertaEstacion({"E1", "1000", "2000", "100", "1.6", "2", "BASE"}), std::nullopt);
    return e;
  }
  static void Observa(EntradaAngulos& e, TextosObservacion t) {
    // The observation's instrument height is taken from its station's text, so callers leave that
    // field blank.
    t.AlturaInst = e.AlturaInstTexto(t.Estacion);
    // A failed ASSERT here only leaves the helper; the calling test keeps running.
    ASSERT_EQ(e.InsertaObservacion(t), std::nullopt);
  }

  CarpetaTemporal carpeta_;
  Trabajo trabajo_;
};

TEST_F(TrabajoManual, AngulosYDistancias) {
  EntradaAngulos entrada = UnaEstacion();
  // E2's X is wider than its column, so point 3 below shows that the record keeps the full value.
  ASSERT_EQ(entrada.InsertaEstacion({"E2", "-123456.789", "10", "-5", "1.2", "0", ""}), std::nullopt);
  Observa(entrada, {"1", "98", "100", "50", "1.5", "", "E1", "ARBOL"});   // V 100: Dr = DG, dZ 0
  Observa(entrada, {"2", "399.5", "50", "10", "0", "", "E1", ""});        // Az 401.5 is 1.5
  Observa(entrada, {"3", "0", "100", "100000", "1", "", "E2", "LEJOS"});  // wider than its column
  // Set beforehand so the test can show that GeneraRes clears it.
  trabajo_.BasesAceptadas = true;

  // The path ends in .gdm, yet results go to OBRA.res: the extension is replaced. The bases file
  // is OBRA.bss, and OBRA.lin is created empty.
  const ResultadoEntradaManual r = GeneraRes(trabajo_, entrada, Ruta("OBRA.gdm"));
  EXPECT_EQ(r.resultados, Ruta("OBRA.res"));
  EXPECT_TRUE(r.sinAltura.empty());

  // The job is open as opening its result file leaves it.
  EXPECT_EQ(trabajo_.nomfitxer, Ruta("OBRA.res"));
  EXPECT_EQ(trabajo_.nomfpunt, Ruta("OBRA.res"));
  // NumRegistros counts the observations (3) and NumBases the stations (2), both in the Trabajo
  // and in the files.
  EXPECT_EQ(trabajo_.NumRegistros, 3);
  EXPECT_EQ(trabajo_.NumBases, 2);
  EXPECT_TRUE(trabajo_.DatosAngulares);
  EXPECT_FALSE(trabajo_.BasesAceptadas);
  ASSERT_TRUE(trabajo_.Resultados && trabajo_.Bases);
  EXPECT_EQ(trabajo_.Resultados->Ruta(), Ruta("OBRA.res"));
  EXPECT_EQ(trabajo_.Bases->Ruta(), Ruta("OBRA.bss"));
  EXPECT_EQ(LeeBytes(Ruta("OBRA.lin")), "");
  EXPECT_EQ(trabajo_.Resultados->RegistrosEnFichero(), 3);
  EXPECT_EQ(trabajo_.Bases->RegistrosEnFichero(), 2);

  // The first record also carries the header fields: the record count and TipoDatos 0 for angular
  // data (the coordinate test sees 1).
  const RegRes cabecera = trabajo_.Resultados->Lee(1);
  EXPECT_EQ(cabecera.NumRegistros, 3);
  EXPECT_EQ(cabecera.TipoDatos, 0);
  EXPECT_EQ(trabajo_.Bases->LeeNumBases(), 2);

  const RegBase b1 = trabajo_.Bases->Lee(1);
  // Names are padded with blanks to five characters and codes to ten.
  EXPECT_EQ(b1.Nombre, "E1   ");
  EXPECT_EQ(b1.Codigo, "BASE      ");
  EXPECT_EQ(b1.X, Fijo4(1000.0));
  EXPECT_EQ(b1.AlturaInst, Fijo4(1.6));
  EXPECT_EQ(b1.Desorientacion, Fijo4(2.0));
  EXPECT_EQ(trabajo_.Bases->Lee(2).X, Fijo4(-123456.789));

  // Point 1: Az 100, Dr = DG = 50, dZ 0: Z = 100 + 1.6 - 1.5.
  const RegRes p1 = cabecera;
  EXPECT_EQ(p1.Punto, "1    ");
  EXPECT_EQ(p1.Estacion, "E1   ");
  EXPECT_EQ(p1.Codigo, "ARBOL     ");
  EXPECT_EQ(p1.AngH, Fijo4(98.0));
  EXPECT_EQ(p1.AlturaI, Fijo4(1.6));
  EXPECT_EQ(p1.AlturaP, Fijo4(1.5));
  EXPECT_EQ(p1.Desorientacion, Fijo4(2.0));
  EXPECT_EQ(p1.Azimut, Fijo4(100.0));
  EXPECT_EQ(p1.DistRedu, Fijo4(50.0));
  EXPECT_EQ(p1.X, Fijo4(1050.0));
  EXPECT_EQ(p1.Y, Fijo4(2000.0));
  EXPECT_EQ(p1.Z, Fijo4(100.1));
  EXPECT_EQ(p1.EsEstacion, 0);

  // Point 2: Az 1.5; Dr = 10 sin 45° = 7.0711, dZ = 7.0711;
  // dX = 7.0711 sin 1.35° = 0.1666, dY = 7.0711 cos 1.35° = 7.0691.
  const RegRes p2 = trabajo_.Resultados->Lee(2);
  // Azimuth 1.5 comes from Hz 399.5 plus orientation 2, taken modulo 400.
  EXPECT_EQ(p2.Azimut, Fijo4(1.5));
  EXPECT_EQ(p2.DistRedu, Fijo4(7.0711));
  EXPECT_EQ(p2.X, Fijo4(1000.1666));
  EXPECT_EQ(p2.Y, Fijo4(2007.0691));
  // Z = 100 + 1.6 + 7.0711 - 0 (prism height 0) = 108.6711.
  EXPECT_EQ(p2.Z, Fijo4(108.6711));

  // Point 3: the values reach the record whole, not cut from the line.
  const RegRes p3 = trabajo_.Resultados->Lee(3);
  // From E2 (-123456.789, 10, -5), with Hz 0 and orientation 0 the azimuth is 0. So X stays the
  // same, Y = 10 + 100000 = 100010, and Z = -5 + 1.2 - 1 = -4.8.
  EXPECT_EQ(p3.DistG, Fijo4(100000.0));
  EXPECT_EQ(p3.DistRedu, Fijo4(100000.0));
  EXPECT_EQ(p3.X, Fijo4(-123456.789));
  EXPECT_EQ(p3.Y, Fijo4(100010.0));
  EXPECT_EQ(p3.Z, Fijo4(-4.8));
  EXPECT_EQ(p3.Codigo, "LEJOS     ");
}

TEST_F(TrabajoManual, CenitCeroGuardaElPuntoSinCoordenadas) {
  EntradaAngulos entrada = UnaEstacion();
  // V 0 cannot give a height, so this point is stored without coordinates and its name is returned
  // in sinAltura.
  Observa(entrada, {"1", "98", "0", "50", "1.5", "", "E1", ""});
  Observa(entrada, {"2", "98", "100", "50", "1.5", "", "E1", ""});
  const ResultadoEntradaManual r = GeneraRes(trabajo_, entrada, Ruta("OBRA.res"));
  EXPECT_EQ(r.sinAltura, std::vector<std::string>{"1"});
  ASSERT_EQ(trabajo_.NumRegistros, 2);
  const RegRes p1 = trabajo_.Resultados->Lee(1);
  EXPECT_EQ(p1.Punto, "1    ");
  // Only the values derived from V are zeroed; DG and the azimuth 98 + 2 = 100 are kept.
  EXPECT_EQ(p1.AngV, Fijo4());
  EXPECT_EQ(p1.DistG, Fijo4(50.0));
  EXPECT_EQ(p1.Azimut, Fijo4(100.0));
  EXPECT_EQ(p1.DistRedu, Fijo4());
  EXPECT_EQ(p1.X, Fijo4());
  EXPECT_EQ(p1.Y, Fijo4());
  EXPECT_EQ(p1.Z, Fijo4());
  EXPECT_EQ(trabajo_.Resultados->Lee(2).X, Fijo4(1050.0));  // the next point is computed
}

TEST_F(TrabajoManual, Coordenadas) {
  EntradaCoordenadas entrada;
  // A comma decimal is read as in the angular entry, and the leading blank of the code is kept.
  ASSERT_EQ(entrada.InsertaPunto({"1", "-123456,789", "4567890.1", "12", " TAPA"}), std::nullopt);
  ASSERT_EQ(entrada.InsertaPunto({"2", "1", "2", "3", ""}), std::nullopt);
  GeneraRes(trabajo_, entrada, Ruta("PUNTOS.res"));
  EXPECT_FALSE(trabajo_.DatosAngulares);
  EXPECT_EQ(trabajo_.NumRegistros, 2);
  EXPECT_EQ(trabajo_.NumBases, 0);
  // A bases file is still written for coordinate data and reports zero bases.
  EXPECT_EQ(trabajo_.Bases->LeeNumBases(), 0);
  const RegRes p1 = trabajo_.Resultados->Lee(1);
  EXPECT_EQ(p1.TipoDatos, 1);
  EXPECT_EQ(p1.NumRegistros, 2);
  // Coordinate records have no station, so that field is five blanks.
  EXPECT_EQ(p1.Estacion, "     ");
  // The leading blank of " TAPA" survives into the record, padded to ten characters.
  EXPECT_EQ(p1.Codigo, " TAPA     ");
  EXPECT_EQ(p1.X, Fijo4(-123456.789));
  EXPECT_EQ(p1.Y, Fijo4(4567890.1));
  EXPECT_EQ(p1.Z, Fijo4(12.0));
  EXPECT_EQ(trabajo_.Resultados->Lee(2).Z, Fijo4(3.0));
}

TEST_F(TrabajoManual, ReemplazaElTrabajoAnterior) {
  // An earlier job of the same name, open in the main window, with more
  // records than the new one.
  EntradaAngulos anterior = UnaEstacion();
  for (int i = 0; i < 4; ++i) {
    // Four records with the same point name: duplicate names are accepted.
    Observa(anterior, {"9", "0", "100", "10", "1", "", "E1", ""});
  }
  GeneraRes(trabajo_, anterior, Ruta("OBRA.res"));
  // Contents are put in the lines file so the test can show that a new job empties it.
  EscribeBytes(Ruta("OBRA.lin"), "lineas dibujadas");
  EntradaAngulos nueva = UnaEstacion();
  Observa(nueva, {"1", "0", "100", "10", "1", "", "E1", ""});
  GeneraRes(trabajo_, nueva, Ruta("OBRA.res"));
  EXPECT_EQ(trabajo_.NumRegistros, 1);
  EXPECT_EQ(trabajo_.Resultados->RegistrosEnFichero(), 1);
  // The byte count shows the file was cut back to the single new record, not just overwritten from
  // its start.
  EXPECT_EQ(LeeBytes(Ruta("OBRA.res")).size(), 114u);
  EXPECT_EQ(LeeBytes(Ruta("OBRA.lin")), "");
  // Nothing but the job's three files is left in the folder.
  int ficheros = 0;
  // Only entries are counted; .res, .bss and .lin must be all there is.
  for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(carpeta_.Ruta())) {
    ++ficheros;
  }
  EXPECT_EQ(ficheros, 3);
}

// Each failed GeneraRes must leave both files byte for byte and the Trabajo still pointing at the
// earlier job.
TEST_F(TrabajoManual, RechazosDejanElTrabajoComoEstaba) {
  // The earlier job: its files and the main window's state.
  EntradaAngulos anterior = UnaEstacion();
  Observa(anterior, {"9", "0", "100", "10", "1", "", "E1", ""});
  GeneraRes(trabajo_, anterior, Ruta("OBRA.res"));
  EscribeBytes(Ruta("OBRA.lin"), "lineas dibujadas");
  const std::string res = LeeBytes(Ruta("OBRA.res"));
  const std::string bss = LeeBytes(Ruta("OBRA.bss"));

  EntradaAngulos nueva = UnaEstacion();
  Observa(nueva, {"1", "0", "100", "10", "1", "", "E1", ""});
  Observa(nueva, {"2", "0", "100", "10", "1", "", "E1", ""});
  // Runs GeneraRes expecting an Error whose message starts with mensaje (find equal to 0). It then
  // checks that the earlier files and the Trabajo fields are unchanged.
  const auto comprueba = [&](const std::string& ruta, const std::string& mensaje) {
    SCOPED_TRACE(ruta);
    try {
      GeneraRes(trabajo_, nueva, ruta);
      ADD_FAILURE() << "no fallo";
    } catch (const Error& e) {
      EXPECT_EQ(std::string(e.what()).find(mensaje), 0u) << e.what();
    }
    EXPECT_EQ(LeeBytes(Ruta("OBRA.res")), res);
    EXPECT_EQ(LeeBytes(Ruta("OBRA.bss")), bss);
    EXPECT_EQ(trabajo_.NumRegistros, 1);
    EXPECT_EQ(trabajo_.nomfitxer, Ruta("OBRA.res"));
    ASSERT_TRUE(trabajo_.Resultados && trabajo_.Bases);
    EXPECT_EQ(trabajo_.Resultados->Ruta(), Ruta("OBRA.res"));
    EXPECT_EQ(trabajo_.Resultados->Lee(1).Punto, "9    ");
    EXPECT_EQ(trabajo_.Bases->Ruta(), Ruta("OBRA.bss"));
  };
  // A derived file would be the chosen file itself.
  comprueba(Ruta("OBRA.bss"), kMensajeFicheroDerivado);
  comprueba(Ruta("OBRA.lin"), kMensajeFicheroDerivado);
  // The refusal happens before anything is written, so even the lines file keeps its contents.
  EXPECT_EQ(LeeBytes(Ruta("OBRA.lin")), "lineas dibujadas");
  // The lines file cannot be put in place (a folder holds its name): the
  // result and bases files stay as they were.
  std::filesystem::remove(Ruta("OBRA.lin"));
  std::filesystem::create_directory(Ruta("OBRA.lin"));
  // The result and bases files stay intact although the failure happens while putting the files in
  // place.
  comprueba(Ruta("OBRA.res"), "No se ha podido guardar el fichero:");
  // Without data.
  try {
    // An entry with no stations and no observations is refused outright, and no result file is
    // created.
    GeneraRes(trabajo_, EntradaAngulos(), Ruta("OTRA.res"));
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), kMensajeSinDatosQueGuardar);
  }
  // Creating no file also means no leftovers in the folder, as counted below.
  EXPECT_FALSE(std::filesystem::exists(Ruta("OTRA.res")));
  // Only the job's files are in the folder: no temporary file is left.
  int ficheros = 0;
  for ([[maybe_unused]] const auto& f : std::filesystem::directory_iterator(carpeta_.Ruta())) {
    ++ficheros;
  }
  EXPECT_EQ(ficheros, 3);
}

TEST_F(TrabajoManual, MasDe32767PuntosSeRechazan) {
  EntradaCoordenadas entrada;
  // The entry itself takes 32768 points; the limit is only enforced when the job is generated.
  for (int i = 0; i < 32768; ++i) {
    ASSERT_EQ(entrada.InsertaPunto({"1", "0", "0", "0", ""}), std::nullopt);
  }
  // The limit is checked before any file is created, and trabajo_.Resultados stays empty.
  EXPECT_THROW(GeneraRes(trabajo_, entrada, Ruta("MUCHOS.res")), ErrorLimiteRegistros);
  EXPECT_FALSE(std::filesystem::exists(Ruta("MUCHOS.res")));
  EXPECT_FALSE(trabajo_.Resultados);
  // One point fewer, 32767, is accepted.
  entrada.EliminaPunto(0);
  GeneraRes(trabajo_, entrada, Ruta("MUCHOS.res"));
  EXPECT_EQ(trabajo_.NumRegistros, 32767);
}

TEST_F(TrabajoManual, FicheroAreaCincoLineasPorPunto) {
  EntradaCoordenadas entrada;
  ASSERT_EQ(entrada.InsertaPunto({"1", "-123456,789", "4567890.1", "12", " TAPA"}), std::nullopt);
  ASSERT_EQ(entrada.InsertaPunto({"22", "0,5", "2", "-0.25", ""}), std::nullopt);
  // An existing area file is replaced entirely, not appended to.
  EscribeBytes(Ruta("ZONA.are"), "anterior");
  GeneraAre(entrada, Ruta("ZONA.are"));
  // CRLF text: a first line with the file's own name, without its folder, then five lines per
  // point. Coordinates have three decimals, and the code is written trimmed.
  EXPECT_EQ(LeeBytes(Ruta("ZONA.are")),
            "15=ZONA.are\r\n"
            "5=1\r\n38=-123456.789\r\n37=4567890.100\r\n39=12.000\r\n4=TAPA\r\n"
            "5=22\r\n38=0.500\r\n37=2.000\r\n39=-0.250\r\n4=\r\n");
  // GeneraAre works on the entry alone and does not open the job.
  EXPECT_FALSE(trabajo_.Resultados);
  // An empty entry throws, and no file is created.
  EXPECT_THROW(GeneraAre(EntradaCoordenadas(), Ruta("VACIO.are")), Error);
  EXPECT_FALSE(std::filesystem::exists(Ruta("VACIO.are")));
}

// ---------------------------------------------------------------- field book

TEST(LibretaManual, LeeEstacionesObservacionesYPuntos) {
  // A field book separates lines by CRLF, LF or a lone CR. Blank lines, lines of spaces and tabs,
  // and lines starting with # are skipped. The type letter E or P may be lowercase, and every
  // field is trimmed of blanks and tabs.
  const std::string angulos =
      "# libreta de campo\r\n"
      "E; E1 ;1000;2000;100;1,6;2;BASE\r\n"
      "\r\n"
      "  \t\n"
      "e;E2;0;0;0;1.2;0\r"
      "P;1;98;100;50;1.5;E1;ARBOL\n"
      "p ;2 ; 0 ;100;\t10;0;E2";
  // Station lines give name, X, Y, Z, instrument height, orientation and an optional code.
  // Observation lines give point, Hz, V, DG, prism height, station and an optional code.
  const EntradaAngulos a = LeeLibretaAngulos(angulos, "campo.txt");
  ASSERT_EQ(a.Estaciones().size(), 2u);
  EXPECT_EQ(a.Estaciones()[0], (EstacionManual{"E1", 1000, 2000, 100, 1.6, 2, "BASE"}));
  ASSERT_EQ(a.Observaciones().size(), 2u);
  // The observation's instrument height, 1.6, is copied from its station E1.
  EXPECT_EQ(a.Observaciones()[0], (ObservacionManual{"1", 98, 100, 50, 1.5, 1.6, "E1", "ARBOL"}));
  // The last line, with no line end, is still read; its height 1.2 comes from E2.
  EXPECT_EQ(a.Observaciones()[1], (ObservacionManual{"2", 0, 100, 10, 0, 1.2, "E2", ""}));

  // Coordinate lines have no type letter: point, X, Y, Z and an optional code.
  const EntradaCoordenadas c = LeeLibretaCoordenadas("1;10;20;30;TAPA\n#\n2;1,5;2;3\n", "puntos.txt");
  ASSERT_EQ(c.Puntos().size(), 2u);
  EXPECT_EQ(c.Puntos()[0], (PuntoManual{"1", 10, 20, 30, "TAPA"}));
  EXPECT_EQ(c.Puntos()[1], (PuntoManual{"2", 1.5, 2, 3, ""}));
  // Empty text is not an error; it gives an entry with no points.
  EXPECT_TRUE(LeeLibretaCoordenadas("", "vacia.txt").Puntos().empty());
}

TEST(LibretaManual, ErroresConFicheroYLinea) {
  struct Caso {
    bool angulos;
    const char* bytes;
    const char* mensaje;
  };
  // Messages come from the same checks as manual insertion, prefixed by the line number. Line
  // numbers count skipped blank and comment lines, as the fourth-line duplicate shows. An
  // observation missing its station field gets "Falta Estación".
  const Caso casos[] = {
      {true, "P;1;10;100;5;1;E1", "línea 1: No hay ninguna Estación creada"},
      {true, "E;E1;0;0;0;1;0\nP;1;10;100;5;1", "línea 2: Falta Estación"},
      {true, "E;E1;0;0;0;1;0\nP;1;10;100;5;1;E2", "línea 2: Falta Estación"},
      {true, "E;E1;0;0;0;1;0\nP;1;10;100;;1;E1", "línea 2: Faltan Datos"},
      {true, "E;E1;0;0;0\n", "línea 1: Faltan Datos"},
      {true, "#\r\n\r\nE;E1;0;0;0;1;0\r\nE;E1;0;0;0;1;0", "línea 4: Ya existe esta estación"},
      {true, "E;E1;0;0;0;1;400,5", "línea 1: Desorientación Incorrecta"},
      {true, "E;E12345;0;0;0;1;0", "línea 1: Nombre demasiado largo"},
      {true, "E;E1;0;0;0;1;0;CODIGO_LARGO", "línea 1: Código demasiado largo"},
      {true, "E;E1;0;0;0;1;0\nP;1;10;100;5;1;E1;A;B", "línea 2: Demasiados campos (como mucho 8)"},
      {true, "X;1;2", "línea 1: Tipo de línea desconocido (E o P): X"},
      {false, "1;2;3", "línea 1: Faltan Datos"},
      {false, "1;2;3;4\n2;2000000;3;4", "línea 2: Valor X Incorrecto"},
      {false, "123456;2;3;4", "línea 1: Nombre demasiado largo"},
      {false, "1;2;3;4;5;6", "línea 1: Demasiados campos (como mucho 5)"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.bytes);
    try {
      if (c.angulos) {
        LeeLibretaAngulos(c.bytes, "/campo/libreta.txt");
      } else {
        LeeLibretaCoordenadas(c.bytes, "/campo/libreta.txt");
      }
      ADD_FAILURE() << "aceptada";
    } catch (const Error& e) {
      // The whole message is compared, with the path exactly as passed and the prefix "Error en ".
      EXPECT_EQ(std::string(e.what()), std::string("Error en /campo/libreta.txt, ") + c.mensaje);
    }
  }
}

}  // namespace
}  // namespace velorin
