/*
 * Tests CirculoAcu, which reads an ACU job's setup, backsight, target and observation records into
 * setups and observations. It orders and averages them and writes four formats: complete, Topcal,
 * MDT and the averages report. The free functions behind the averages are tested on their own:
 * horizontal mean, face reduction and tolerance flags. Jobs are built from the record helpers E0,
 * E1, Mira and D9 joined by Trabajo, and outputs are split into CR LF lines so columns can be
 * checked at fixed positions.
 */
#include "core/acu/circulo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "circulo_prueba.h"
#include "core/shell/error.h"

namespace velorin {
namespace {

using prueba::D9;
using prueba::E0;
using prueba::E1;
using prueba::Mira;
using prueba::Trabajo;

// Reads with no progress callback.
CirculoAcu Lee(const std::string& bytes) { return CirculoAcu::DeBytes(bytes); }

// The lines of an output without their CR LF (every line must have one).
std::vector<std::string> Lineas(const std::string& salida) {
  std::vector<std::string> r;
  // Walks from one CR LF to the next. Empty output gives no lines. A trailing fragment without CR
  // LF fails the test and is dropped.
  std::size_t desde = 0;
  while (desde < salida.size()) {
    std::size_t fin = salida.find("\r\n", desde);
    EXPECT_NE(fin, std::string::npos) << "línea sin CR LF al final";
    if (fin == std::string::npos) {
      break;
    }
    r.push_back(salida.substr(desde, fin - desde));
    desde = fin + 2;
  }
  return r;
}

std::vector<std::string> LineasQueEmpiezan(const std::string& salida, const std::string& prefijo) {
  std::vector<std::string> r;
  for (const std::string& l : Lineas(salida)) {
    // rfind at position 0 only matches at the start, so this is a "starts with" test.
    if (l.rfind(prefijo, 0) == 0) {
      r.push_back(l);
    }
  }
  return r;
}

// The total average line of "Formato con promedios" (the only one naming
// "PROMEDIO TOTAL").
std::vector<std::string> LineasTotales(const std::string& salida) {
  std::vector<std::string> r;
  for (const std::string& l : Lineas(salida)) {
    if (l.find("PROMEDIO TOTAL C1/C2") != std::string::npos) {
      r.push_back(l);
    }
  }
  return r;
}

// ---------------------------------------------------------------------------
// Byte-exact formats on one small job

TEST(Circulo, FormatoCompletoByteAByte) {
  // The setups table uses 111 dashes and the observations table 141. A2's readings come before
  // P1's, even though P1 is first in the file, because this format lists observations in sorted
  // order. Face-right readings fill the second angle columns.
  const std::string esperado = Trabajo({
      "  Obs  Base              Inst   F.Escala          Ref.              Prisma  K.Prism     HZCD      HZCI       "
      "AcTecl.   ",
      "  " + std::string(111, '-'),
      "  1    S1                1.520  1.00000000000000  R1                1.600    0.030    0.0000  200.0010  "
      "100.0000  ",
      "  2    S2                1.480  1.00000000000000  S1                1.700    0.000  100.0000  300.0000  "
      "300.0000  ",
      "",
      "",
      "  Obs  Base              Ref.              Prisma  DG         HZCD      HZCI      VCD       VCI       Codigo    "
      "  "
      "      E.Dis   E.Hz     E.V    ",
      "  " + std::string(141, '-'),
      "  1    S1                A2                 1.600    12.5000  399.99900            101.00000            "
      "                  0.0010  0.00030  0.00020",
      "  1    S1                A2                 1.600    12.5020    0.00100            101.00200            "
      "                  0.0010  0.00030  0.00020",
      "  1    S1                A2                 1.600    12.5010            200.00000            299.00000  "
      "                  0.0010  0.00030  0.00020",
      "  1    S1                P1                 1.600    25.0010   10.00000             98.00000            MURO"
      "              0.0010  0.00030  0.00020",
      "  1    S1                P1                 1.600    25.0030            210.00200            302.00100  MURO"
      "              0.0010  0.00030  0.00020",
      "  2    S2                P5                 1.700    33.3330  150.25000             95.50000            ARQ "
      "              0.0010  0.00030  0.00020",
  });
  EXPECT_EQ(Lee(prueba::TrabajoCirculoPequeno()).Salida(FormatoCirculo::kCompleto), esperado);
}

TEST(Circulo, FormatoTopcalByteAByte) {
  // One line per average per face. A2's face-left readings 399.9990 and 0.0010 average to 0.0000
  // at 12.5010, and an empty code is 16 blanks.
  const std::string blanco16(16, ' ');
  const std::string esperado = Trabajo({
      "S1                A2                  0.0000  101.0010    12.5010  1.600  1.520  " + blanco16 + "  ",
      "S1                A2                200.0000  299.0000    12.5010  1.600  1.520  " + blanco16 + "  ",
      "S1                P1                 10.0000   98.0000    25.0010  1.600  1.520  MURO              ",
      "S1                P1                210.0020  302.0010    25.0030  1.600  1.520  MURO              ",
      "S2                P5                150.2500   95.5000    33.3330  1.700  1.480  ARQ               ",
  });
  EXPECT_EQ(Lee(prueba::TrabajoCirculoPequeno()).Salida(FormatoCirculo::kTopcal), esperado);
}

TEST(Circulo, FormatoMdtByteAByte) {
  // The file holds one B line, then an S line for each setup with its instrument height. The E
  // lines under it use distances different from the slope distances in the other formats.
  const std::string esperado = Trabajo({
      "# Versi\xF3n: 2",
      "B F S1 1000.000 1000.000 100.000 1.00000000 ",
      "",
      "S S1 1.520 0.0000",
      "E A2 0.0000 101.0010 12.4995 1.600 ",
      "E A2 200.0000 299.0000 12.4995 1.600 ",
      "E P1 10.0000 98.0000 24.9887 1.600 MURO",
      "E P1 210.0020 302.0010 24.9907 1.600 MURO",
      "S S2 1.480 0.0000",
      "E P5 150.2500 95.5000 33.2498 1.700 ARQ",
  });
  EXPECT_EQ(Lee(prueba::TrabajoCirculoPequeno()).Salida(FormatoCirculo::kMdt), esperado);
}

TEST(Circulo, FormatoConPromediosByteAByte) {
  // Each target gets its own block: the setup table, its face-left rows and their average, its
  // face-right rows and their average, then the total, with six blank lines after the block. For
  // P1, Hz 10.0000 and 210.0020 reduce to 10.0010, V 98.0000 and 302.0010 to 97.9995, and DG
  // 25.0010 and 25.0030 to 25.0020.
  const std::string cabEst =
      "  Obs  Base              Inst   F.Escala          Ref.              Prisma  K.Prism     HZCD      HZCI       "
      "AcTecl.   ";
  const std::string est1 =
      "  1    S1                1.520  1.00000000000000  R1                1.600    0.030    0.0000  200.0010  "
      "100.0000  ";
  const std::string est2 =
      "  2    S2                1.480  1.00000000000000  S1                1.700    0.000  100.0000  300.0000  "
      "300.0000  ";
  const std::string cabObs =
      "  Obs  Base              Ref.              Prisma  DG         HZCD       HZCI       VCD        VCI        "
      "Codigo "
      "           E.Dis   E.Hz     E.V    ";
  const std::string g146 = "  " + std::string(146, '-');
  const std::string g158 = "  " + std::string(158, '-');
  const std::string b9(9, ' ');
  const std::string b18(18, ' ');
  const std::string errores = "  0.0010  0.00030  0.00020";
  const std::string esperado = Trabajo({
      // A2: two face-left readings either side of zero, one face-right: the
      // horizontal departure from 200 is 0.0000 (no flag) but the verticals
      // depart by 0.001 (no flag) and the distances by 0.000 (no flag).
      cabEst,
      "  " + std::string(111, '-'),
      est1,
      "",
      "",
      cabObs,
      g146,
      "  1    S1                A2                 1.600    12.5000  399.99900  " + b9 + "  101.00000  " + b9 + "  " +
          std::string(16, ' ') + errores,
      "  1    S1                A2                 1.600    12.5020    0.00100  " + b9 + "  101.00200  " + b9 + "  " +
          std::string(16, ' ') + errores,
      g146,
      "       S1                A2                 1.600    12.5010    0.00000  " + b9 + "  101.00100  " + b9 + "  " +
          b18 + "PROMEDIO CIRCULO DIRECTO",
      g146,
      "  1    S1                A2                 1.600    12.5010  " + b9 + "  200.00000  " + b9 + "  299.00000  " +
          std::string(16, ' ') + errores,
      g146,
      "       S1                A2                 1.600    12.5010  " + b9 + "  200.00000  " + b9 + "  299.00000  " +
          b18 + "PROMEDIO CIRCULO INVERSO",
      g146,
      "       S1                A2                 1.600    12.5010    0.00000  " + b9 + "  101.00050  " + b9 + "  " +
          b18 + "PROMEDIO TOTAL C1/C2      ",
      g146,
      "",
      "",
      "",
      "",
      "",
      "",
      // P1: the worked example, Hz 10.0000 / 210.0020 and V 98.0000 /
      // 302.0010.
      cabEst,
      "  " + std::string(111, '-'),
      est1,
      "",
      "",
      cabObs,
      g146,
      "  1    S1                P1                 1.600    25.0010   10.00000  " + b9 + "   98.00000  " + b9 +
          "  MURO            " + errores,
      g146,
      "       S1                P1                 1.600    25.0010   10.00000  " + b9 + "   98.00000  " + b9 + "  " +
          b18 + "PROMEDIO CIRCULO DIRECTO",
      g146,
      "  1    S1                P1                 1.600    25.0030  " + b9 + "  210.00200  " + b9 +
          "  302.00100  MURO            " + errores,
      g146,
      "       S1                P1                 1.600    25.0030  " + b9 + "  210.00200  " + b9 + "  302.00100  " +
          b18 + "PROMEDIO CIRCULO INVERSO",
      g146,
      "       S1                P1                 1.600    25.0020   10.00100  " + b9 + "   97.99950  " + b9 + "  " +
          b18 + "PROMEDIO TOTAL C1/C2      ",
      g146,
      "",
      "",
      "",
      "",
      "",
      "",
      // P5: face left only, no total line.
      cabEst,
      "  " + std::string(111, '-'),
      est2,
      "",
      "",
      cabObs,
      g146,
      "  2    S2                P5                 1.700    33.3330  150.25000  " + b9 + "   95.50000  " + b9 +
          "  ARQ             " + errores,
      g146,
      "       S2                P5                 1.700    33.3330  150.25000  " + b9 + "   95.50000  " + b9 + "  " +
          b18 + "PROMEDIO CIRCULO DIRECTO",
      g146,
      "",
      "",
      "",
      "",
      "",
      "",
  });
  (void)g158;
  EXPECT_EQ(Lee(prueba::TrabajoCirculoPequeno()).Salida(FormatoCirculo::kPromedios), esperado);
}

// ---------------------------------------------------------------------------
// Reading

TEST(Circulo, SinRegistrosDeEstacionNiObservacionEsFicheroIncorecto) {
  for (const std::string& bytes :
       {std::string(), Trabajo({"00EDSC V10-70", "10NMJOB1", "69KIP1"}), Trabajo({"e0NMS1", " E0NMS1", "D", "7"})}) {
    EXPECT_THROW(Lee(bytes), ErrorFicheroIncorecto) << bytes;
  }
  try {
    // A lone 13TM record is not counted as data either. The exception text is checked word for
    // word.
    Lee("13TM\r\n");
    FAIL();
  } catch (const ErrorFicheroIncorecto& e) {
    EXPECT_STREQ(e.what(), "Fichero Incorecto");
  }
}

TEST(Circulo, ListaDeEstacionesLeeLosTresRegistrosDeLaEstacion) {
  CirculoAcu c = Lee(prueba::TrabajoCirculoPequeno());
  // Fields keep their fixed-width text: the setup number is right-aligned in 3, names are padded
  // to 16, and angles are right-aligned.
  ASSERT_EQ(c.Estaciones().size(), 2u);
  const ACU_Estacion& e = c.Estaciones()[0];
  EXPECT_EQ(e.NObs, "  1");
  EXPECT_EQ(e.BaseEst, "S1              ");
  EXPECT_EQ(e.AlturaInst, "1.520");
  EXPECT_EQ(e.FactorEscala, "1.00000000000000");
  EXPECT_EQ(e.Referencia, "R1              ");
  EXPECT_EQ(e.AcimutTeclado, "100.0000");
  EXPECT_EQ(e.HZAngCD, "  0.0000");
  EXPECT_EQ(e.HZAngCI, "200.0010");
  EXPECT_EQ(e.AltMira, "1.600");
  EXPECT_EQ(e.KPrisma, "  0.030");
  EXPECT_EQ(e.OffsetPrisma, "0.00000000000000");
  EXPECT_EQ(c.Estaciones()[1].NObs, "  2");
}

TEST(Circulo, ObservacionLeidaConSusErroresYLaMiraDeSuEstacion) {
  CirculoAcu c = Lee(prueba::TrabajoCirculoPequeno());
  // All six observations appear in file order. Each carries the target height of the setup it was
  // read under.
  ASSERT_EQ(c.OrdenFichero().size(), 6u);
  const ACU_Pto& p = c.OrdenFichero()[0];
  EXPECT_EQ(p.TipoObservacion, "F1");
  EXPECT_EQ(p.BasePto, "S1              ");
  EXPECT_EQ(p.Referencia, "P1              ");
  EXPECT_EQ(p.DG, "  25.0010");
  EXPECT_EQ(p.AngV, " 98.00000");
  EXPECT_EQ(p.AngHz, " 10.00000");
  EXPECT_EQ(p.Codigo, "MURO            ");
  EXPECT_EQ(p.ErrorDist, "0.0010");
  EXPECT_EQ(p.ErrorV, "0.00020");
  EXPECT_EQ(p.ErrorHz, "0.00030");
  EXPECT_EQ(p.NObs, "  1");
  EXPECT_EQ(p.AltMira, "1.600");
  // ObsIni marks the first observation of each setup in file order.
  std::vector<bool> ini;
  for (const ACU_Pto& q : c.OrdenFichero()) {
    ini.push_back(q.ObsIni);
  }
  EXPECT_EQ(ini, (std::vector<bool>{true, false, false, false, false, true}));
}

TEST(Circulo, OrdenPorEstacionBasePuntoYCaraConservandoElOrdenDeLectura) {
  // Setup numbers compare as numbers (" 10" after "  9"), texts by character
  // code, faces "F1" before "F2"; equal entries keep their reading order
  // (told apart here by their distances).
  std::vector<std::string> lineas;
  // Ten setups S1 to S10, numbered 1 to 10 in reading order, so the D9 lines that follow belong to
  // setup 10.
  for (int i = 1; i <= 10; ++i) {
    std::string n = "S" + std::to_string(i);
    lineas.push_back(E0(n, "1.500"));
    lineas.push_back(E1(n, "R", "0", "0", "200"));
    lineas.push_back(Mira("1.000"));
  }
  lineas.push_back(D9("F2", "B", "Z", "1", "300", "0"));  // setup 10
  lineas.push_back(D9("F2", "B", "A", "2", "300", "0"));
  lineas.push_back(D9("F1", "B", "A", "3", "100", "0"));
  lineas.push_back(D9("F2", "B", "A", "4", "300", "0"));
  lineas.push_back(D9("F1", "A", "Z", "5", "100", "0"));
  lineas.push_back(E0("S9", "1.500"));  // re-occupies setup 9
  lineas.push_back(E1("S9", "R", "0", "0", "200"));
  lineas.push_back(Mira("1.000"));
  lineas.push_back(D9("F1", "B", "A", "6", "100", "0"));
  std::string bytes;
  for (const std::string& l : lineas) {
    bytes += l + "\r\n";
  }
  CirculoAcu c = Lee(bytes);
  std::vector<std::string> orden;
  for (const ACU_Pto& p : c.Observaciones()) {
    // The key is setup, first letter of base and target, face, and one digit of DG. Distances here
    // are single digits, so DG, right-aligned in 9 as "   1.0000", has that digit at index 3.
    orden.push_back(p.NObs + p.BasePto.substr(0, 1) + p.Referencia.substr(0, 1) + p.TipoObservacion +
                    p.DG.substr(3, 1));
  }
  // Setup 9 sorts first. In setup 10, base A comes before B. For B and A, F1 (3) comes before F2,
  // and the two F2 rows keep reading order, 2 then 4.
  EXPECT_EQ(orden, (std::vector<std::string>{"  9BAF16", " 10AZF15", " 10BAF13", " 10BAF22", " 10BAF24", " 10BZF21"}));
}

TEST(Circulo, EstacionReocupadaIgualReutilizaSuNumero) {
  // S1 re-occupied with the same height takes number 1 again, and a changed height makes setup 3,
  // so there are three setups in total.
  CirculoAcu c = Lee(Trabajo({
      E0("S1", "1.500"),
      E1("S1", "R1", "0", "0", "200"),
      Mira("1.600"),                            //
      D9("F1", "S1", "P1", "10", "100", "10"),  //
      E0("S2", "1.500"),
      E1("S2", "S1", "0", "0", "200"),
      Mira("1.600"),                            //
      D9("F1", "S2", "P2", "10", "100", "10"),  //
      E0("S1", "1.500"),
      E1("S1", "R1", "0", "0", "200"),
      Mira("1.600"),                            //
      D9("F1", "S1", "P3", "10", "100", "10"),  //
      // A different instrument height is another setup.
      E0("S1", "1.501"),
      E1("S1", "R1", "0", "0", "200"),
      Mira("1.600"),  //
      D9("F1", "S1", "P4", "10", "100", "10"),
  }));
  ASSERT_EQ(c.Estaciones().size(), 3u);
  std::vector<std::string> nobs;
  for (const ACU_Pto& p : c.OrdenFichero()) {
    nobs.push_back(p.NObs);
  }
  EXPECT_EQ(nobs, (std::vector<std::string>{"  1", "  2", "  1", "  3"}));
  // The re-occupation's first observation still starts a run of its setup.
  EXPECT_TRUE(c.OrdenFichero()[2].ObsIni);
}

TEST(Circulo, E1Y77SueltosCompletanLaEstacionActual) {
  // After S1 is re-occupied, a lone backsight and a lone target height take
  // station, instrument height and scale factor from S1 (the current setup),
  // not from S2 (the last one added).
  CirculoAcu c = Lee(Trabajo({
      E0("S1", "1.500", "0.99990000000000"),
      E1("S1", "R1", "0", "0", "200"),
      Mira("1.600"),  //
      E0("S2", "1.400"),
      E1("S2", "S1", "0", "0", "200"),
      Mira("1.700", "0.0350"),  //
      E0("S1", "1.500", "0.99990000000000"),
      E1("S1", "R1", "0", "0", "200"),
      Mira("1.600"),                            //
      E1("S1", "R2", "50", "50", "250"),        //
      D9("F1", "S1", "P1", "10", "100", "10"),  //
      Mira("2.000"),                            //
      D9("F1", "S1", "P2", "10", "100", "10"),
  }));
  // The lone backsight opens setup 3 with S1's data and reference R2. The lone target height then
  // opens setup 4, which keeps R2 and its 50.0000 reading and takes the new height 2.000.
  ASSERT_EQ(c.Estaciones().size(), 4u);
  const ACU_Estacion& e3 = c.Estaciones()[2];
  EXPECT_EQ(e3.BaseEst, "S1              ");
  EXPECT_EQ(e3.AlturaInst, "1.500");
  EXPECT_EQ(e3.FactorEscala, "0.99990000000000");
  EXPECT_EQ(e3.Referencia, "R2              ");
  EXPECT_EQ(e3.AltMira, "1.600");  // the observation came first: the current target kept
  EXPECT_EQ(e3.KPrisma, "  0.000");
  const ACU_Estacion& e4 = c.Estaciones()[3];
  EXPECT_EQ(e4.BaseEst, "S1              ");
  EXPECT_EQ(e4.Referencia, "R2              ");
  EXPECT_EQ(e4.HZAngCD, " 50.0000");
  EXPECT_EQ(e4.AltMira, "2.000");
  EXPECT_EQ(c.OrdenFichero()[0].NObs, "  3");
  EXPECT_EQ(c.OrdenFichero()[1].NObs, "  4");
  EXPECT_EQ(c.OrdenFichero()[1].AltMira, "2.000");
}

TEST(Circulo, LeerMasAllaDelFinDejaVaciosLosValoresYAnadeLaEstacion) {
  struct Caso {
    const char* nombre;
    std::string bytes;
    std::size_t estaciones;
  };
  // Every record the reader needs after the one given is missing, down to a record cut off after
  // the station name without CR LF. Each case still yields one setup numbered 1 and no
  // observations.
  const std::vector<Caso> casos = {
      {"estación sin visual atrás", Trabajo({E0("S1", "1.500")}), 1},
      {"visual atrás sin mira", Trabajo({E0("S1", "1.500"), E1("S1", "R1", "1", "2", "3")}), 1},
      {"visual atrás sola", Trabajo({E1("S1", "R1", "1", "2", "3")}), 1},
      {"mira sola", Trabajo({Mira("1.600")}), 1},
      {"estación con el registro cortado", "E0NMS1", 1},
  };
  for (const Caso& caso : casos) {
    CirculoAcu c = Lee(caso.bytes);
    ASSERT_EQ(c.Estaciones().size(), caso.estaciones) << caso.nombre;
    EXPECT_EQ(c.Estaciones()[0].NObs, "  1") << caso.nombre;
    EXPECT_TRUE(c.Observaciones().empty()) << caso.nombre;
  }
  // Missing values get their blank forms: a reference of 16 spaces, "  0.0000", "0.000", and an
  // empty offset.
  const ACU_Estacion e = Lee(casos[0].bytes).Estaciones()[0];
  EXPECT_EQ(e.BaseEst, "S1              ");
  EXPECT_EQ(e.Referencia, "                ");
  EXPECT_EQ(e.HZAngCD, "  0.0000");
  EXPECT_EQ(e.AltMira, "0.000");
  EXPECT_EQ(e.OffsetPrisma, "");
  // Every format can still be written.
  for (FormatoCirculo f :
       {FormatoCirculo::kCompleto, FormatoCirculo::kTopcal, FormatoCirculo::kMdt, FormatoCirculo::kPromedios}) {
    EXPECT_NO_THROW(Lee(casos[1].bytes).Salida(f));
  }
}

TEST(Circulo, ObservacionAntesDeLaMiraTomaLaMiraActual) {
  CirculoAcu c = Lee(Trabajo({
      E0("S1", "1.500"),
      E1("S1", "R1", "0", "0", "200"),
      Mira("1.600", "0.0200"),  //
      E0("S2", "1.400"),
      E1("S2", "S1", "0", "0", "200"),  //
      D9("F1", "S2", "P1", "10", "100", "10"),
  }));
  ASSERT_EQ(c.Estaciones().size(), 2u);
  EXPECT_EQ(c.Estaciones()[1].AltMira, "1.600");
  EXPECT_EQ(c.Estaciones()[1].KPrisma, "  0.020");
  ASSERT_EQ(c.Observaciones().size(), 1u);
  EXPECT_EQ(c.Observaciones()[0].NObs, "  2");
}

TEST(Circulo, ProgresoCuentaCadaRegistroDespachado) {
  // The callback gets the records done so far and the total.
  std::vector<std::pair<int, int>> avisos;
  CirculoAcu::DeBytes(prueba::TrabajoCirculoPequeno(),
                      [&](int hechos, int total) { avisos.emplace_back(hechos, total); });
  // 13 records of the four types (the header lines and the "13TM" record are
  // not counted).
  ASSERT_EQ(avisos.size(), 13u);
  // Each call counts one more record against the fixed total, from (1, 13) to (13, 13).
  for (std::size_t i = 0; i < avisos.size(); ++i) {
    EXPECT_EQ(avisos[i], std::make_pair(static_cast<int>(i) + 1, 13));
  }
}

TEST(Circulo, NumeroIlegibleNombraFicheroYLinea) {
  try {
    Lee(Trabajo(
        {E0("S1", "1.500"), E1("S1", "R", "0", "0", "200"), Mira("1.6"), D9("F1", "S1", "P1", "1e999", "100", "10")}));
    FAIL();
  } catch (const ErrorFicheroIncorecto&) {
    FAIL();
  } catch (const Error& e) {
    EXPECT_NE(std::string(e.what()).find("línea 4"), std::string::npos) << e.what();
  }
}

// ---------------------------------------------------------------------------
// Edge cases of the averages and the face reduction

struct CasoHz {
  // Readings in gon, in the order given.
  std::vector<double> angulos;
  double media;
};

TEST(Circulo, MediaHorizontalCercaDelPrimerAngulo) {
  // The mean is taken near the first angle, so readings either side of zero do not average to 200.
  // For {399.9980, 0.0010}, 0.0010 is taken as 400.0010, giving 399.9995. {200, 0} averages to
  // 100, as the existing note says.
  const std::vector<CasoHz> casos = {
      {{399.9990, 0.0010}, 0.0},           {{0.0010, 399.9990}, 0.0}, {{394.9995, 395.0005}, 395.0},
      {{398.9995, 399.0005}, 399.0},       {{4.9995, 5.0005}, 5.0},   {{399.9980, 0.0010}, 399.9995},
      {{10.0, 10.0002, 10.0004}, 10.0002}, {{200.0, 0.0}, 100.0},  // exactly half a circle apart: kept as read
  };
  for (const CasoHz& c : casos) {
    EXPECT_NEAR(MediaHorizontalCirculo(c.angulos, 4), c.media, 1e-9) << c.angulos[0] << " " << c.angulos[1];
  }
}

TEST(Circulo, ReduccionDeCaras) {
  struct Caso {
    double hz1, hz2, hz;
  };
  // The face-right reading minus 200 is averaged with face left and wrapped into range. For 0.0
  // and 199.9980, −0.0020 averaged with 0 is −0.0010, which becomes 399.9990. Vertical: 400 −
  // 302.0010 = 97.9990, averaged with 98 gives 97.9995.
  for (const Caso& c : {Caso{10.0, 210.0020, 10.0010}, Caso{350.0, 150.0020, 350.0010}, Caso{0.0, 199.9980, 399.9990},
                        Caso{399.9990, 200.0030, 0.0010}, Caso{150.0, 350.0040, 150.0020}}) {
    EXPECT_NEAR(ReduceHorizontalCirculo(c.hz1, c.hz2), c.hz, 1e-9) << c.hz1 << " / " << c.hz2;
  }
  EXPECT_NEAR(ReduceVerticalCirculo(98.0, 302.0010), 97.9995, 1e-9);
}

TEST(Circulo, BanderasDeTolerancia) {
  struct Caso {
    double dg1, dg2, hz1, hz2, v1, v2;
    ToleranciasCirculo tol;
    const char* banderas;
  };
  // The first case sets each difference equal to its default tolerance and raises no flag: DG
  // 0.002, Hz 210.005 − 200 − 10 = 0.005, V 98 − (400 − 302.005) = 0.005. One ten-thousandth more
  // raises all three. The last two cases give custom tolerances large enough to clear the flag.
  const std::vector<Caso> casos = {
      {10, 10.002, 10, 210.005, 98, 302.005, {}, ""},  // every difference equal to its tolerance
      {10, 10.0021, 10, 210.0051, 98, 302.0051, {}, " Dg Hz V"},
      {10, 10, 10, 210.001, 98, 302.001, {}, ""},
      {10, 10, 10, 210, 98, 302.006, {}, " V"},
      {10.003, 10, 10, 210, 98, 302, {}, " Dg"},
      {10, 10, 350, 149.994, 98, 302, {}, " Hz"},
      {10.003, 10, 10, 210, 98, 302, {4, 50, 50}, ""},
      {10, 10, 10, 210.0051, 98, 302, {2, 60, 50}, ""},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(BanderasToleranciaCirculo(c.dg1, c.dg2, c.hz1, c.hz2, c.v1, c.v2, c.tol), c.banderas)
        << c.dg1 << " " << c.hz2 << " " << c.v2;
  }
}

TEST(Circulo, DosLecturasDirectasJuntoACeroPromedianCeroEnTopcal) {
  // Two face-left readings either side of zero give a single average of 0.0000, and Topcal prints
  // it at columns 36 to 43.
  CirculoAcu c =
      Lee(Trabajo({E0("S1", "1.5"), E1("S1", "R", "0", "0", "200"), Mira("1.6"),
                   D9("F1", "S1", "P1", "10", "100", "399.9990"), D9("F1", "S1", "P1", "10", "100", "0.0010")}));
  ASSERT_EQ(c.Promedios().size(), 1u);
  EXPECT_EQ(c.Promedios()[0].AngHz, "  0.0000");
  EXPECT_EQ(Lineas(c.Salida(FormatoCirculo::kTopcal))[0].substr(36, 8), "  0.0000");
}

TEST(Circulo, LecturasAmbosLadosDe395PromedianSinSaltar) {
  // Both face-left readings and the face-right reduction must land at 395, not near 195 or 0.
  CirculoAcu c = Lee(Trabajo(
      {E0("S1", "1.5"), E1("S1", "R", "0", "0", "200"), Mira("1.6"), D9("F1", "S1", "P1", "10", "100", "394.9995"),
       D9("F1", "S1", "P1", "10", "100", "395.0005"), D9("F2", "S1", "P1", "10", "300", "195.0000")}));
  // There are two averages: one per face.
  ASSERT_EQ(c.Promedios().size(), 2u);
  EXPECT_EQ(c.Promedios()[0].AngHz, "395.0000");
  // The face reduction averages the same way.
  const std::vector<std::string> directos =
      LineasQueEmpiezan(c.Salida(FormatoCirculo::kPromedios), "       S1                P1");
  ASSERT_EQ(directos.size(), 3u);
  EXPECT_NE(directos[0].find("395.00000"), std::string::npos) << directos[0];
  EXPECT_NE(directos[2].find("395.00000"), std::string::npos) << directos[2];
}

struct CasoReduccion {
  // Face-right horizontal reading.
  const char* hz2;
  // Face-right vertical reading.
  const char* v2;
  const char* total;  // the reduced vertical angle
};

TEST(Circulo, LineaTotalDelFormatoConPromedios) {
  // 302.0010 reduces with 98 to 97.9995. 302.0060 gives 97.9940 and an average of 97.9970, whose
  // 0.006 departure raises the V flag.
  const std::vector<CasoReduccion> casos = {
      {"210.0020", "302.0010", " 97.99950"},
      {"210.0020", "302.0060", " 97.99700"},
  };
  const std::vector<const char*> banderas = {"", " V"};
  for (std::size_t i = 0; i < casos.size(); ++i) {
    CirculoAcu c =
        Lee(Trabajo({E0("S1", "1.5"), E1("S1", "R", "0", "0", "200"), Mira("1.6"),
                     D9("F1", "S1", "P1", "25", "98", "10"), D9("F2", "S1", "P1", "25", casos[i].v2, casos[i].hz2)}));
    const std::vector<std::string> total = LineasTotales(c.Salida(FormatoCirculo::kPromedios));
    ASSERT_EQ(total.size(), 1u);
    // From the distance column on: distance, face-left horizontal, an empty
    // column, face-left vertical.
    EXPECT_EQ(total[0].substr(51, 42), "  25.0000   10.00100  " + std::string(9, ' ') + "  " + casos[i].total) << i;
    const std::string cola = std::string("PROMEDIO TOTAL C1/C2      ") + banderas[i];
    EXPECT_EQ(total[0].substr(total[0].size() - cola.size()), cola) << i;
  }
  // The horizontal case of the other half of the circle.
  CirculoAcu c = Lee(Trabajo({E0("S1", "1.5"), E1("S1", "R", "0", "0", "200"), Mira("1.6"),
                              D9("F1", "S1", "P1", "25", "98", "350"), D9("F2", "S1", "P1", "25", "302", "150.0020")}));
  EXPECT_NE(LineasTotales(c.Salida(FormatoCirculo::kPromedios))[0].find("350.00100"), std::string::npos);
}

TEST(Circulo, SoloCaraDirectaNoTieneLineaTotalNiBanderas) {
  // Both readings are face left and differ in every value. Even with tolerances of zero there is
  // no total, no flag column and no face-right average.
  CirculoAcu c = Lee(Trabajo({E0("S1", "1.5"), E1("S1", "R", "0", "0", "200"), Mira("1.6"),
                              D9("F1", "S1", "P1", "25", "98", "10"), D9("F1", "S1", "P1", "25.9", "99", "11")}));
  const std::string salida = c.Salida(FormatoCirculo::kPromedios, {0, 0, 0});
  EXPECT_TRUE(LineasTotales(salida).empty());
  EXPECT_EQ(salida.find("Error Tol."), std::string::npos);
  EXPECT_EQ(salida.find("PROMEDIO CIRCULO INVERSO"), std::string::npos);
  EXPECT_NE(salida.find("PROMEDIO CIRCULO DIRECTO"), std::string::npos);
}

TEST(Circulo, BanderasAlarganLaCabeceraYLosGuiones) {
  // DG differs by 0.01 and Hz by 0.1, while V matches, so the flags are Dg Hz.
  CirculoAcu c = Lee(Trabajo({E0("S1", "1.5"), E1("S1", "R", "0", "0", "200"), Mira("1.6"),
                              D9("F1", "S1", "P1", "25", "98", "10"), D9("F2", "S1", "P1", "25.01", "302", "210.1")}));
  const std::vector<std::string> lineas = Lineas(c.Salida(FormatoCirculo::kPromedios));
  ASSERT_GT(lineas.size(), 7u);
  // Index 5 is the observation header: the setup header, dashes, setup row and two blanks come
  // before it. Flags add "  Error Tol." to it and lengthen the dashes from 146 to 158.
  EXPECT_EQ(lineas[5].substr(lineas[5].size() - 12), "  Error Tol.");
  EXPECT_EQ(lineas[6], "  " + std::string(158, '-'));
  const std::string total = LineasTotales(c.Salida(FormatoCirculo::kPromedios))[0];
  const std::string cola = "PROMEDIO TOTAL C1/C2       Dg Hz";
  EXPECT_EQ(total.substr(total.size() - cola.size()), cola);
}

TEST(Circulo, ObservacionEliminadaNoApareceEnNingunFormato) {
  // For each of these state characters in the D9 record, the observation QQ is dropped from the
  // data and from every format.
  for (char estado : {'6', '7', '8', '9', ':', '>', '?', '@'}) {
    CirculoAcu c =
        Lee(Trabajo({E0("S1", "1.5"), E1("S1", "R", "0", "0", "200"), Mira("1.6"),
                     D9("F1", "S1", "QQ", "10", "100", "10", "", estado), D9("F1", "S1", "P1", "10", "100", "10")}));
    EXPECT_EQ(c.Observaciones().size(), 1u) << estado;
    for (FormatoCirculo f :
         {FormatoCirculo::kCompleto, FormatoCirculo::kTopcal, FormatoCirculo::kMdt, FormatoCirculo::kPromedios}) {
      EXPECT_EQ(c.Salida(f).find("QQ"), std::string::npos) << estado;
    }
  }
  // The other classes are taken, and so is a line too short to carry one.
  for (char estado : {'1', '2', '3', '4', '5', ';', '<', '=', ' '}) {
    // Every other state, and a blank, is kept, even for a D9 with no setup before it.
    EXPECT_EQ(Lee(Trabajo({D9("F1", "S1", "QQ", "10", "100", "10", "", estado)})).Observaciones().size(), 1u) << estado;
  }
}

TEST(Circulo, EstacionSinObservacionesNoDesplazaLasEstacionesMdt) {
  // Setup 2's only observation is deleted: setup 3's targets stay under S3.
  CirculoAcu c = Lee(Trabajo({
      E0("S1", "1.100"),
      E1("S1", "R", "0", "0", "200"),
      Mira("1.6"),
      D9("F1", "S1", "P1", "10", "100", "10"),
      E0("S2", "1.200"),
      E1("S2", "R", "0", "0", "200"),
      Mira("1.6"),
      D9("F1", "S2", "P2", "10", "100", "10", "", '>'),
      E0("S3", "1.300"),
      E1("S3", "R", "0", "0", "200"),
      Mira("1.6"),
      D9("F1", "S3", "P3", "10", "100", "10"),
  }));
  const std::vector<std::string> lineas = Lineas(c.Salida(FormatoCirculo::kMdt));
  // Seven lines: version, B line, blank, then S1 and P1, then S3 and P3. S2 has no S line.
  ASSERT_EQ(lineas.size(), 7u);
  EXPECT_EQ(lineas[3], "S S1 1.100 0.0000");
  EXPECT_EQ(lineas[4].substr(0, 5), "E P1 ");
  EXPECT_EQ(lineas[5], "S S3 1.300 0.0000");
  EXPECT_EQ(lineas[6].substr(0, 5), "E P3 ");
}

TEST(Circulo, UltimoPuntoDeUnaEstacionYPrimeroDeLaSiguienteNoSePromedian) {
  // Same station and target in two consecutive setups (another target
  // height): two averages, one per setup.
  CirculoAcu c = Lee(Trabajo({
      E0("S1", "1.5"),
      E1("S1", "R", "0", "0", "200"),
      Mira("1.6"),                              //
      D9("F1", "S1", "P1", "10", "100", "10"),  //
      Mira("1.8"),                              //
      D9("F1", "S1", "P1", "20", "100", "30"),
  }));
  // The target height changes before the second P1, which opens setup 2, so each setup gets its
  // own average.
  ASSERT_EQ(c.Promedios().size(), 2u);
  EXPECT_EQ(c.Promedios()[0].AngHz, " 10.0000");
  EXPECT_EQ(c.Promedios()[0].NObs, "  1");
  EXPECT_EQ(c.Promedios()[1].AngHz, " 30.0000");
  EXPECT_EQ(c.Promedios()[1].NObs, "  2");
  const std::vector<std::string> topcal = Lineas(c.Salida(FormatoCirculo::kTopcal));
  ASSERT_EQ(topcal.size(), 2u);
  // The target height sits at columns 67 to 71 of each Topcal line.
  EXPECT_EQ(topcal[0].substr(67, 5), "1.600");
  EXPECT_EQ(topcal[1].substr(67, 5), "1.800");
}

TEST(Circulo, PromedioLlevaCodigoDelPrimeroYErroresEnAsteriscos) {
  // The codes differ, and the average takes the first one.
  CirculoAcu c =
      Lee(Trabajo({E0("S1", "1.5"), E1("S1", "R", "0", "0", "200"), Mira("1.6"),
                   D9("F1", "S1", "P1", "10", "100", "10", "C1"), D9("F1", "S1", "P1", "30", "50", "20", "C2")}));
  ASSERT_EQ(c.Promedios().size(), 1u);
  const ACU_Pto& p = c.Promedios()[0];
  EXPECT_EQ(p.Codigo, "C1              ");
  // Each value is a plain mean: Hz (10+20)/2, V (100+50)/2, DG (10+30)/2.
  EXPECT_EQ(p.AngHz, " 15.0000");
  EXPECT_EQ(p.AngV, " 75.0000");
  EXPECT_EQ(p.DG, "  20.0000");
  // (10 sin 90° + 30 sin 45°) / 2
  EXPECT_EQ(p.DR, "  15.6066");
  // The errors of an average are asterisks that fill their column widths, 6 and 7.
  EXPECT_EQ(p.ErrorDist, "******");
  EXPECT_EQ(p.ErrorV, "*******");
  EXPECT_EQ(p.ErrorHz, "*******");
}

TEST(Circulo, ExtensionesDeLosFormatos) {
  // Matching ignores case and accepts a leading dot. An unknown or empty extension gives nullopt,
  // and the extension written back is lowercase.
  EXPECT_EQ(FormatoDeExtensionCirculo("asc"), FormatoCirculo::kCompleto);
  EXPECT_EQ(FormatoDeExtensionCirculo(".OBS"), FormatoCirculo::kTopcal);
  EXPECT_EQ(FormatoDeExtensionCirculo("Lea"), FormatoCirculo::kMdt);
  EXPECT_EQ(FormatoDeExtensionCirculo("txt"), FormatoCirculo::kPromedios);
  EXPECT_EQ(FormatoDeExtensionCirculo("dc"), std::nullopt);
  EXPECT_EQ(FormatoDeExtensionCirculo(""), std::nullopt);
  EXPECT_EQ(ExtensionCirculo(FormatoCirculo::kMdt), "lea");
}

TEST(Circulo, GuardaEscribeEnteroONada) {
  prueba::CarpetaTemporal carpeta;
  CirculoAcu c = Lee(prueba::TrabajoCirculoPequeno());
  const std::string ruta = carpeta.Fichero("salida.obs");
  // The saved file equals Salida's text. A path under a folder that does not exist raises
  // ErrorFichero.
  c.Guarda(ruta, FormatoCirculo::kTopcal);
  EXPECT_EQ(prueba::LeeBytes(ruta), c.Salida(FormatoCirculo::kTopcal));
  EXPECT_THROW(c.Guarda(carpeta.Fichero("no/existe/salida.obs"), FormatoCirculo::kTopcal), ErrorFichero);
}

}  // namespace
}  // namespace velorin
