/*
 * Tests the writer of ACU job records from CLIP road data, with each record compared as a fixed
 * text of a record code and 16-character fields. Plan rows go through TiposPlantaClip,
 * LongitudesPlanta and PreparaPlantaAcu before GuardaPlantaACU writes them. Profiles go through
 * ObjetosAlzado, CompletaAlzado and TangentesAlzado before GuardaAlzadoACU. Sections go through
 * CompletaEjeSeccion and PlantillaDeSeccion before GuardaSeccionACU. The last tests run the whole
 * ConvierteClipAAcu on files in a temporary folder: a new job, adding to an existing job, refusing
 * a repeated road, and leaving the job byte for byte as it was when a step fails.
 */
#include "core/road/acu.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "core/road/error_trazado.h"
#include "core/shell/error.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribeBytes;
using prueba::LeeBytes;
using Registros = std::vector<std::string>;

// A zero as it fills one 16-character field; kBlancos16 is a field of the same width left empty.
const std::string kCeros = "0.00000000000000";
const std::string kBlancos16(16, ' ');

// A plan row in the CLIP convention: chainage, azimuth, and the R and A of
// the element that ends at the point. X and Y are the chainage.
struct Fila {
  double pk;
  double azimut;
  double radio;
  double parametro;
};

// X and Y are set to the chainage, so the coordinate fields of the header carry only the first
// chainage. The three preparation steps run in the same order the conversion uses: element types
// from the CLIP convention, then lengths from the chainages, then the ACU preparation.
std::vector<ObjetoPlanta> PlantaPreparada(const std::vector<Fila>& filas) {
  std::vector<ObjetoPlanta> l;
  for (const Fila& f : filas) {
    ObjetoPlanta o;
    o.pk = f.pk;
    o.x = f.pk;
    o.y = f.pk;
    o.azimut = f.azimut;
    o.radio = f.radio;
    o.parametro = f.parametro;
    l.push_back(o);
  }
  return PreparaPlantaAcu(LongitudesPlanta(TiposPlantaClip(std::move(l))));
}

// The 10 passed here comes out as the last field of the 84KI header, as the expected texts show.
Registros Planta(const std::vector<Fila>& filas) {
  Registros r;
  GuardaPlantaACU(PlantaPreparada(filas), 10, r);
  return r;
}

// Straight of 100 m, entry clothoid from 100 to 150, arc of R 250 from 150 to 250, exit clothoid
// to 300, straight to 400. Each clothoid is a 33KI record with its length 50 and the radius 250 it
// reaches. It is framed by 31KI and 32KI records of zero length. The last straight carries 400 -
// 300 = 100.
TEST(CarreteraAcu, PlantaConClotoidesEnmarcadas) {
  const Registros r = Planta({{0, 50, 0, 0},
                              {100, 50, 0, 0},
                              {150, 56.3662, 250, 111.8034},
                              {250, 81.8310, 250, 0},
                              {300, 88.1972, 0, 111.8034},
                              {400, 88.1972, 0, 0}});
  const Registros esperado = {
      "84KI" + kCeros + "50.0000000000000" + kCeros + kCeros + "10.0000000000000",
      "31KI50.0000000000000100.000000000000",
      "31KI50.0000000000000" + kCeros,  // before the entry clothoid
      "33KI50.0000000000000250.000000000000",
      "32KI" + kCeros + "250.000000000000",  // the arc the clothoid joins
      "31KI56.3662000000000" + kCeros,
      "31KI56.3662000000000" + kCeros,  // the tangent before every arc
      "32KI100.000000000000250.000000000000",
      "31KI81.8310000000000" + kCeros,
      "31KI81.8310000000000" + kCeros,
      "32KI" + kCeros + "250.000000000000",
      "33KI50.0000000000000250.000000000000",
      "31KI88.1972000000000" + kCeros,
      "31KI88.1972000000000100.000000000000",
  };
  EXPECT_EQ(r, esperado);
}

// An arc that follows the straight directly gives no clothoid records and no zero-length framing:
// only the 32KI of length 100 and radius 250.
TEST(CarreteraAcu, PlantaQueEmpiezaPorUnArco) {
  const Registros r = Planta({{0, 50, 0, 0}, {100, 75, 250, 0}, {200, 75, 0, 0}});
  const Registros esperado = {
      "84KI" + kCeros + "50.0000000000000" + kCeros + kCeros + "10.0000000000000",
      "31KI50.0000000000000" + kCeros,
      "32KI100.000000000000250.000000000000",
      "31KI75.0000000000000100.000000000000",
  };
  EXPECT_EQ(r, esperado);
}

// 400 m at R 100 turns 4 rad = 254.648 g, more than half a turn, so the arc is written as two 32KI
// halves of 200 m. A zero-length 31KI sits between them at the middle azimuth. That azimuth is 100
// + 127.324 = 227.324 g when turning right. It is 100 - 127.324 = -27.324, written 372.676, when
// turning left.
TEST(CarreteraAcu, ArcoDeMasDeMediaVueltaPartidoPorSuLado) {
  struct Caso {
    double radio;
    std::string radioTexto;
    std::string acimutMedio;
  };
  const Caso casos[] = {{100, "100.000000000000", "227.323954473516"}, {-100, "-100.00000000000", "372.676045526484"}};
  for (const Caso& c : casos) {
    const Registros r = Planta({{1000, 100, 0, 0}, {1400, 300, c.radio, 0}, {1500, 300, 0, 0}});
    // Six records: the header, the first straight, the two halves with the straight between them,
    // and the last straight.
    ASSERT_EQ(r.size(), 6u) << c.radio;
    EXPECT_EQ(r[1], "31KI100.000000000000" + kCeros);
    EXPECT_EQ(r[2], "32KI200.000000000000" + c.radioTexto);
    EXPECT_EQ(r[3], "31KI" + c.acimutMedio + kCeros);
    EXPECT_EQ(r[4], "32KI200.000000000000" + c.radioTexto);
    EXPECT_EQ(r[5], "31KI300.000000000000100.000000000000");
  }
}

// A straight whose starting point lost its azimuth cannot be written, and GuardaPlantaACU throws
// ErrorGeometria instead.
TEST(CarreteraAcu, UnaRectaSinAcimutNoSeEscribe) {
  std::vector<ObjetoPlanta> l = PlantaPreparada({{0, 50, 0, 0}, {100, 50, 0, 0}});
  l[0].azimut.reset();
  Registros r;
  EXPECT_THROW(GuardaPlantaACU(l, 10, r), ErrorGeometria);
}

// Grades +2 % in and -1 % out give a change of -0.03. Kv -1333.33 gives a length of 40. A tangent
// of 20 is half of that length. A sagitta of 40·(-0.03)/8 = -0.15 also gives it. All three must
// produce the same 36KI record with length 40.
TEST(CarreteraAcu, AlzadoConSusVertices) {
  // The same curve given by its tangent, its sagitta and its Kv.
  for (const char* curva : {"20T", "-0.15F", "-1333.33333R"}) {
    AlzadoLeido leido{"eje.alz", FormaEntrada::kPuntos, {}};
    for (const auto& [pk, cota] : {std::pair{"0", "100"}, {"100", "102"}, {"200", "101"}}) {
      Alzado v;
      v.Pkpto = pk;
      v.CotaPto = cota;
      leido.Puntos.push_back(v);
    }
    AlzadoLeido a = leido;
    const std::string c(curva);
    // The last letter of the text picks the field, and the rest is the value, for example "-0.15F"
    // gives Flecha "-0.15".
    const std::string valor = c.substr(0, c.size() - 1);
    switch (c.back()) {
      case 'T':
        a.Puntos[1].Tangente = valor;
        break;
      case 'F':
        a.Puntos[1].Flecha = valor;
        break;
      default:
        a.Puntos[1].KvPto = valor;
        break;
    }
    Registros r;
    GuardaAlzadoACU(TangentesAlzado(CompletaAlzado(ObjetosAlzado(a))), r);
    const Registros esperado = {"34KI0.00000000000000100.000000000000",
                                "36KI100.000000000000102.00000000000040.0000000000000",
                                "37KI200.000000000000101.000000000000"};
    EXPECT_EQ(r, esperado) << curva;
  }
}

// The section of the worked example: grade line at 100.00 at the section.
SeccionConEje SeccionEjemplo() {
  // Points are distance from the axis, elevation and code, from the left edge B to the right edge
  // T.
  return CompletaEjeSeccion({{-5, 99.9, "B"}, {-3.5, 100.0, "A"}, {0, 100.05, "E"}, {3.5, 100.0, "A"}, {6, 101.0, "T"}},
                            100.0, 1000);
}

// Both sides are written, D then I, each with its 39KI header and 46KI elements. E sits 0.05 above
// the grade line. E to A falls 0.05 over 3.5, that is -1.42857143 %. The right slope rises 1 over
// 2.5 (40) and fills the first slot of its 97NM record. The left slope falls 0.1 over 1.5 (6.667)
// and fills the second slot, with the first left blank.
TEST(CarreteraAcu, PlantillasConTaludesYSusCodigos) {
  Registros r;
  GuardaSeccionACU(PlantillaDeSeccion(SeccionEjemplo(), true, ComparacionTalud::Cotas), "EJE1", 1, r);
  const std::string eje = "46KI0" + kBlancos16 + kCeros + kCeros + kCeros + kCeros + "11";
  const Registros esperado = {
      "39KIEJE1          1D1",
      eje,
      "46KI1" + kCeros + kCeros + "0.05000000000000" + std::string(32, ' ') + "11E",
      "46KI3-1.42857143000003.50000000000000-0.05000000000003.50000000000000" + kCeros + "11A",
      "97NM340.0000000000000" + std::string("0") + kBlancos16 + kCeros + "T",
      "39KIEJE1          1I1",
      eje,
      "46KI1" + kCeros + kCeros + "0.05000000000000" + std::string(32, ' ') + "11E",
      "46KI3-1.42857143000003.50000000000000-0.05000000000003.50000000000000" + kCeros + "11A",
      "97NM0" + kBlancos16 + "36.66700000000000" + kCeros + "B",
  };
  EXPECT_EQ(r, esperado);
}

// Without slopes the right edge stays an ordinary 46KI element: slope 40, width 2.5, rise 1, at 6
// from the axis. The template number 7 appears in the 39KI header.
TEST(CarreteraAcu, SinTaludesElUltimoTramoEsUnElemento) {
  Registros r;
  GuardaSeccionACU(PlantillaDeSeccion(SeccionEjemplo(), false, ComparacionTalud::Cotas), "EJE1", 7, r);
  ASSERT_EQ(r.size(), 10u);
  EXPECT_EQ(r[0], "39KIEJE1          7D1");
  EXPECT_EQ(r[4], "46KI340.00000000000002.500000000000001.000000000000006.000000000000001.0000000000000011T");
  EXPECT_EQ(r[9].substr(0, 5), "46KI3");
}

// The outer segment C to B keeps elevation 99.9, so it is flat and produces no 97NM slope record.
TEST(CarreteraAcu, UnTramoExteriorLlanoNoEsTalud) {
  const SeccionConEje s = CompletaEjeSeccion({{-4, 100, "I"}, {0, 100, "E"}, {3, 99.9, "C"}, {5, 99.9, "B"}}, 100, 0);
  Registros r;
  GuardaSeccionACU(PlantillaDeSeccion(s, true, ComparacionTalud::Cotas), "R", 1, r);
  for (const std::string& linea : r) {
    EXPECT_NE(linea.substr(0, 4), "97NM") << linea;
  }
}

// The complete and basic field forms differ in how a fraction is written. The basic form gives
// ".500000000000000", while the complete form gives "0.50000000000000".
TEST(CarreteraAcu, RegistrosDeOtrosProgramas) {
  EXPECT_EQ(RegistroPeralteAcu(1000, -2, 2, FormaCampoAcu::kCompleta),
            "44KI1000.000000000003-2.000000000000032.000000000000000.000000000000000.000000000000002");
  EXPECT_EQ(RegistroVerticeCircularAcu(100, 102, 5000, FormaCampoAcu::kBasica),
            "35KI100.000000000000102.0000000000005000.00000000000");
  // The basic form keeps the shortest text of a fraction as it is.
  EXPECT_EQ(RegistroVerticeAsimetricoAcu(100, 102, 0.5, 30, FormaCampoAcu::kBasica),
            "B8KI100.000000000000102.000000000000.50000000000000030.0000000000000");
  EXPECT_EQ(RegistroVerticeAsimetricoAcu(100, 102, 0.5, 30, FormaCampoAcu::kCompleta).substr(36, 16),
            "0.50000000000000");
}

// A road name is padded or cut to 8 characters. A template name is the name, then the number
// aligned to the right, then the side, 16 characters in all.
TEST(CarreteraAcu, NombresDeCarreteraYPlantilla) {
  EXPECT_EQ(NombreCarreteraAcu("EJE1"), "EJE1    ");
  EXPECT_EQ(NombreCarreteraAcu("AUTOVIA-A4"), "AUTOVIA-");
  EXPECT_EQ(NombrePlantillaAcu("EJE1", 12, 'I'), "EJE1         12I");
}

// A road counts as present when it appears in a B9KI assignment or in a 28KI header after its 8
// blanks. A prefix such as EJE does not match. A 28KI without the leading blanks is not
// recognised.
TEST(CarreteraAcu, CarreteraRepetidaPorSuAsignacionOSuCabecera) {
  const TrabajoAcu conAsignacion =
      TrabajoAcu::DeBytes("10NMJ\r\nB9KI1000.000000000000EJE1          1I0EJE1          1D\r\n");
  EXPECT_TRUE(ExisteCarretera(conAsignacion, "EJE1"));
  EXPECT_FALSE(ExisteCarretera(conAsignacion, "EJE2"));
  EXPECT_FALSE(ExisteCarretera(conAsignacion, "EJE"));
  const TrabajoAcu soloCabecera = TrabajoAcu::DeBytes("10NMJ\r\n28KI        EJE1    1\r\n");
  EXPECT_TRUE(ExisteCarretera(soloCabecera, "EJE1"));
  EXPECT_FALSE(ExisteCarretera(TrabajoAcu::DeBytes("28KIEJE1\r\n"), "EJE1"));
}

// CLIP inputs of a whole road: a straight, a profile with one curve and one
// section.
struct Obra {
  CarpetaTemporal carpeta;
  EntradasClip entradas;
  std::string trabajo;

  Obra() {
    entradas.Planta = carpeta.Fichero("eje.pla");
    entradas.Alzado = carpeta.Fichero("eje.alz");
    entradas.Secciones = carpeta.Fichero("eje.trv");
    EscribeBytes(entradas.Planta, "*PLT1\r\nh\r\n0,1000,2000,50\r\n100,1070.7107,2070.7107,50\r\n");
    EscribeBytes(entradas.Alzado, "*ALZ1\r\nh\r\n0,100C\r\n100,102C,20T\r\n200,101C\r\n");
    EscribeBytes(entradas.Secciones, "h\r\nh\r\n50, 3\r\n-2, 101, B\r\n0, 101, E\r\n2, 101.1, B\r\nFIN\r\n");
    trabajo = carpeta.Fichero("OBRA.DC");
  }
};

// Only the start of the job is compared. The job name is cut to its first 16 characters, and the
// 84KI header carries the coordinates 1000 and 2000.
TEST(CarreteraAcu, UnTrabajoNuevoCompleto) {
  Obra obra;
  OpcionesAcu op;
  op.Trabajo = "OBRA-DE-LA-CARRETERA";
  op.Carretera = "EJE1";
  EXPECT_EQ(ConvierteClipAAcu(obra.entradas, obra.trabajo, op), 15);
  const std::string esperado =
      "00EDSC V10-70       0000                211121\r\n"
      "10NMOBRA-DE-LA-CARRE122212\r\n"
      "28KI        EJE1    1\r\n"
      "84KI0.0000000000000050.00000000000001000.000000000002000.0000000000010.0000000000000\r\n"
      "31KI50.0000000000000100.000000000000\r\n"
      "34KI0.00000000000000100.000000000000\r\n"
      "36KI100.000000000000102.00000000000040.0000000000000\r\n"
      "37KI200.000000000000101.000000000000\r\n"
      "B9KI50.00000000000000EJE1          1I0EJE1          1D\r\n"
      "39KIEJE1          1D1\r\n"
      "46KI0" +
      kBlancos16 + kCeros + kCeros + kCeros + kCeros +
      "11\r\n"
      "46KI0" +
      kCeros + kCeros + kCeros + std::string(32, ' ') + "11E\r\n";
  EXPECT_EQ(LeeBytes(obra.trabajo).substr(0, esperado.size()), esperado);
}

// The existing records are kept byte for byte, and the missing line end is added as CRLF before
// the new road's 28KI header.
TEST(CarreteraAcu, AnadirAUnTrabajoConservaSusRegistros) {
  Obra obra;
  const std::string propio = "00TMSC V10-70\n10TMPROPIO          122212\n69TMP1  \n87TMctrl";
  EscribeBytes(obra.trabajo, propio);
  OpcionesAcu op;
  op.Carretera = "EJE2";
  op.Anadir = true;
  obra.entradas.Secciones.clear();
  ConvierteClipAAcu(obra.entradas, obra.trabajo, op);
  const std::string escrito = LeeBytes(obra.trabajo);
  EXPECT_EQ(escrito.substr(0, propio.size() + 2), propio + "\r\n");
  EXPECT_EQ(escrito.substr(propio.size() + 2, 23), "28KI        EJE2    1\r\n");

  // The same name again is refused and the job stays as it is.
  try {
    ConvierteClipAAcu(obra.entradas, obra.trabajo, op);
    ADD_FAILURE() << "se esperaba un error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), kCarreteraExiste);
  }
  EXPECT_EQ(LeeBytes(obra.trabajo), escrito);
}

// The error is raised only after the header and the plan were made, yet the job keeps its bytes.
// No temporary file is left in the folder.
TEST(CarreteraAcu, UnFalloAMitadDejaElTrabajoIntacto) {
  Obra obra;
  const std::string propio = "10NMJOB1            122212\r\n28KI        EJE1    1\r\n";
  EscribeBytes(obra.trabajo, propio);
  // Two vertices at the same chainage: the profile cannot be completed after
  // the road header and the plan were made.
  EscribeBytes(obra.entradas.Alzado, "*ALZ1\r\nh\r\n0,100C\r\n0,102C,20T\r\n200,101C\r\n");
  OpcionesAcu op;
  op.Carretera = "EJE2";
  op.Anadir = true;
  try {
    ConvierteClipAAcu(obra.entradas, obra.trabajo, op);
    ADD_FAILURE() << "se esperaba un error";
  } catch (const ErrorTrazado& e) {
    EXPECT_EQ(e.Fichero(), obra.entradas.Alzado);
    EXPECT_EQ(e.Linea(), 4);
  }
  EXPECT_EQ(LeeBytes(obra.trabajo), propio);
  int ficheros = 0;
  for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(obra.carpeta.Ruta())) {
    ++ficheros;
  }
  EXPECT_EQ(ficheros, 4);  // the three inputs and the job, no temporary file
}

// With sections but no profile the conversion is refused. With the job path equal to an input it
// is refused too. In neither case is the job file created.
TEST(CarreteraAcu, EntradasQueNoValen) {
  Obra obra;
  OpcionesAcu op;
  obra.entradas.Alzado.clear();
  try {
    ConvierteClipAAcu(obra.entradas, obra.trabajo, op);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), kSeccionesSinAlzado);
  }
  obra.entradas.Secciones.clear();
  try {
    ConvierteClipAAcu(obra.entradas, obra.entradas.Planta, op);
    ADD_FAILURE();
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), kOrigenIgualDestino);
  }
  EXPECT_FALSE(std::filesystem::exists(obra.trabajo));
}

}  // namespace
}  // namespace velorin
