/*
 * Tests two conversions into TER cross-section files: "*TER", then for each section a header with
 * its chainage and point count followed by offset and elevation lines. GDM label lines (80
 * chainage, 83 offset, 39 elevation) are grouped by MenTerPlus into sections whose chainages lie
 * within a tolerance. ACU jobs built with the prueba::perfiles fixture go through PerfilesAcuATer,
 * which sorts points by chainage and offset, applies a mark, a tolerance and a minimum point
 * count, and counts processed and discarded points. The file-level functions check their paths
 * first and leave an existing TER file as it was when a conversion fails.
 */
#include "core/road/perfiles_ter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "core/road/conversion.h"
#include "core/road/trabajo_perfiles.h"
#include "core/shell/error.h"
#include "core/shell/texto.h"
#include "error_de.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::ErrorDe;
using prueba::EscribeBytes;
using prueba::LeeBytes;
using namespace prueba::perfiles;

// ---------------------------------------------------------------------------
// From a GDM label file

struct CasoGdm {
  const char* nombre;
  std::vector<std::string> gdm;
  double tolerancia;
  std::vector<std::string> ter;
};

// Each CasoGdm runs once, named by its nombre.
class PerfilesGdm : public testing::TestWithParam<CasoGdm> {};

TEST_P(PerfilesGdm, EscribeElFicheroTer) {
  const CasoGdm& c = GetParam();
  EXPECT_EQ(MenTerPlus(Lineas(c.gdm), c.tolerancia, "p.gdm"), Lineas(c.ter));
}

// Worked cases: 100.6 lies within 1 of 100, so both points share the section headed 100.000 and
// sort by offset; 101.2 opens a section headed 101.000, rounded to a whole number, and 100.5 and
// 101.5 round half to even, to 100 and 102. Labels 39 and 83 may come in either order and the last
// one wins; a 39 after a 2 label is not taken, leaving a blank; labels before the first 80 are
// dropped; texts wider than the column are kept whole.
INSTANTIATE_TEST_SUITE_P(
    Casos, PerfilesGdm,
    testing::Values(
        CasoGdm{"DentroDeLaTolerancia",
                {"5=1", "80=100.000", "83=2.000", "39=102.100", "5=2", "80=100.600", "83=-3.500", "39=102.345"},
                1,
                {"*TER", "100.000 , 2 , 0 , 0", "  -3.500 ,  102.345", "   2.000 ,  102.100"}},
        CasoGdm{"FueraDeLaTolerancia",
                {"80=100.000", "83=2.000", "39=1", "80=101.200", "83=-3.500", "39=2"},
                1,
                {"*TER", "100.000 , 1 , 0 , 0", "   2.000 ,        1", "101.000 , 1 , 0 , 0", "  -3.500 ,        2"}},
        CasoGdm{"MitadesAlPar",
                {"80=100.5", "83=0", "39=7", "80=101.5", "83=0", "39=8"},
                0.5,
                {"*TER", "100.000 , 1 , 0 , 0", "       0 ,        7", "102.000 , 1 , 0 , 0", "       0 ,        8"}},
        CasoGdm{"PrimeraCota",
                {"80=1235", "39=102.345", "83=-3.500"},
                1,
                {"*TER", "1235.000 , 1 , 0 , 0", "  -3.500 ,  102.345"}},
        CasoGdm{"CotaTrasEstacionNoCuenta",
                {"80=10", "83=1", "39=50.000", "2=E1", "39=99.999", "80=10", "83=2", "2=E2", "39=98.000"},
                1,
                {"*TER", "10.000 , 2 , 0 , 0", "       1 ,   50.000", "       2 ,         "}},
        CasoGdm{"EstacionAntesDelPrimerPunto",
                {"2=E1", "39=1.000", "83=9", "80=10", "39=2.000"},
                1,
                {"*TER", "10.000 , 1 , 0 , 0", "         ,    2.000"}},
        CasoGdm{"VacioOSinPuntos", {}, 1, {"*TER"}},
        CasoGdm{"SinLineas80", {"5=1", "83=3", "39=4", "2=E1"}, 1, {"*TER"}},
        CasoGdm{"LaUltimaEtiquetaManda",
                {"80=20", "83=1", "39=5", "83=-1", "39=6"},
                1,
                {"*TER", "20.000 , 1 , 0 , 0", "      -1 ,        6"}},
        CasoGdm{"TextosLargosEnteros",
                {"80=20", "83=-123.456789", "39=1234.5678901"},
                1,
                {"*TER", "20.000 , 1 , 0 , 0", "-123.456789 ,1234.5678901"}},
        CasoGdm{"SeccionesEnOrdenDePk",
                {"80=200", "83=1", "39=1", "80=100", "83=5", "39=2", "80=100.2", "83=-5", "39=3", "80=100.3", "83=5",
                 "39=4"},
                1,
                {"*TER", "100.000 , 3 , 0 , 0", "      -5 ,        3", "       5 ,        2", "       5 ,        4",
                 "200.000 , 1 , 0 , 0", "       1 ,        1"}},
        // The third point is within the tolerance of the second's own
        // chainage (100.8) but not of the chainage it took from the first.
        CasoGdm{"ElPkPrestadoEsElQueSeCompara",
                {"80=100", "83=1", "80=100.8", "83=2", "80=101.6", "83=3"},
                1,
                {"*TER", "100.000 , 2 , 0 , 0", "       1 ,         ", "       2 ,         ", "102.000 , 1 , 0 , 0",
                 "       3 ,         "}},
        // 99.3 and 100.3 differ by 1 plus a rounding step: one section.
        CasoGdm{"DiferenciaExactaDeLaTolerancia",
                {"80=99.3", "83=1", "80=100.3", "83=0"},
                1,
                {"*TER", "99.000 , 2 , 0 , 0", "       0 ,         ", "       1 ,         "}}),
    [](const testing::TestParamInfo<CasoGdm>& i) { return i.param.nombre; });

// The tolerance text takes a decimal comma and is rounded to four decimals (0,55555 gives 0.5556);
// empty text gives 0.
TEST(PerfilesGdm, LaToleranciaSeLeeConCuatroDecimalesYComa) {
  EXPECT_DOUBLE_EQ(ToleranciaPkGdm("1"), 1.0);
  EXPECT_DOUBLE_EQ(ToleranciaPkGdm("0,55555"), 0.5556);
  EXPECT_DOUBLE_EQ(ToleranciaPkGdm(""), 0.0);
}

// 1e999 overflows a double; the error names the line of the label that holds it, whether chainage
// or offset.
TEST(PerfilesGdm, UnNumeroIlegibleNombraSuLinea) {
  EXPECT_EQ(ErrorDe([] {
              MenTerPlus(Lineas({"80=1", "83=1", "80=1e999"}), 1, "p.gdm");
            }).rfind("Error en p.gdm, línea 3: ", 0),
            0u);
  EXPECT_EQ(ErrorDe([] {
              MenTerPlus(Lineas({"80=1", "83=-1e999"}), 1, "p.gdm");
            }).rfind("Error en p.gdm, línea 2: ", 0),
            0u);
}

// The checks run in this order: missing GDM path, missing TER path, then the same file as both;
// nullopt when none applies.
TEST(PerfilesGdm, ComprobacionesEnOrden) {
  EXPECT_EQ(CompruebaPerfilesGdm("", ""), std::optional<std::string>(kFaltaFicheroGdm));
  EXPECT_EQ(CompruebaPerfilesGdm("a.gdm", ""), std::optional<std::string>(kFaltaFicheroTer));
  CarpetaTemporal d;
  EscribeBytes(d.Fichero("a.gdm"), "");
  EXPECT_EQ(CompruebaPerfilesGdm(d.Fichero("a.gdm"), d.Fichero("a.gdm")),
            std::optional<std::string>(kOrigenIgualDestino));
  EXPECT_EQ(CompruebaPerfilesGdm(d.Fichero("a.gdm"), d.Fichero("a.ter")), std::nullopt);
}

TEST(PerfilesGdm, EscribeElFicheroEnteroONada) {
  CarpetaTemporal d;
  const std::string gdm = d.Fichero("p.gdm");
  const std::string ter = d.Fichero("p.ter");
  EscribeBytes(gdm, Lineas({"80=5", "83=1", "39=2"}));
  ConviertePerfilesGdm(gdm, ter, 1);
  EXPECT_EQ(LeeBytes(ter), Lineas({"*TER", "5.000 , 1 , 0 , 0", "       1 ,        2"}));

  // The 1e999 chainage makes this conversion fail, and the TER file written before must stay
  // exactly as it was.
  EscribeBytes(gdm, Lineas({"80=5", "83=1", "80=1e999"}));
  EXPECT_NE(ErrorDe([&] { ConviertePerfilesGdm(gdm, ter, 1); }), "");
  EXPECT_EQ(LeeBytes(ter), Lineas({"*TER", "5.000 , 1 , 0 , 0", "       1 ,        2"}));

  try {
    ConviertePerfilesGdm(gdm, gdm, 1);
    ADD_FAILURE() << "mismo fichero aceptado";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), kOrigenIgualDestino);
  }
  // A missing GDM file throws ErrorFichero.
  EXPECT_THROW(ConviertePerfilesGdm(d.Fichero("no.gdm"), ter, 1), ErrorFichero);
}

// ---------------------------------------------------------------------------
// From an ACU job

TEST(PerfilesAcu, CamposDeLosRegistros) {
  // The fixture puts each field where the records carry it.
  EXPECT_EQ(A1("100.0", "2", "3").substr(21, 16), Campo("100.0"));
  // Positions count from 0: A1 holds three 16-character fields from column 21, A7 one from column
  // 4, and D9 the code from column 84.
  EXPECT_EQ(A1("100.0", "2", "3").substr(37, 16), Campo("2"));
  EXPECT_EQ(A1("100.0", "2", "3").substr(53, 16), Campo("3"));
  EXPECT_EQ(A7("4", "5", "6").substr(4, 16), Campo("4"));
  EXPECT_EQ(D9("Borde").substr(84, 16), Campo("Borde"));
}

// Each helper sets one option and leaves the others at their defaults, so each case tests that
// option alone.
OpcionesPerfilesAcu ConMarca(const std::string& marca) {
  OpcionesPerfilesAcu o;
  o.Marca = marca;
  return o;
}
OpcionesPerfilesAcu ConTolerancia(double t) {
  OpcionesPerfilesAcu o;
  o.Tolerancia = t;
  return o;
}
OpcionesPerfilesAcu ConMinimo(long long n) {
  OpcionesPerfilesAcu o;
  o.PuntosMinimos = n;
  return o;
}

// Each case gives the job text, the options, the expected TER lines and the counts: with
// PuntosMinimos 3 a section of two points is dropped and both count as discarded, and with
// tolerance 0.5 the points whose fifth Punto argument is -0.6 and 0.6 are discarded while 0.5 is
// kept.
struct CasoAcu {
  const char* nombre;
  std::string trabajo;
  OpcionesPerfilesAcu opciones;
  std::vector<std::string> ter;  // empty: an empty file
  long long procesados;
  long long descartados;
};

class PerfilesAcu : public testing::TestWithParam<CasoAcu> {};

TEST_P(PerfilesAcu, EscribeElFicheroTerYCuenta) {
  const CasoAcu& c = GetParam();
  const ResultadoPerfilesAcu r = PerfilesAcuATer(c.trabajo, c.opciones, "j.dc");
  // An expected empty list means no text at all, not even "*TER".
  EXPECT_EQ(r.Ter, c.ter.empty() ? std::string() : Lineas(c.ter));
  EXPECT_EQ(r.Procesados, c.procesados);
  EXPECT_EQ(r.Descartados, c.descartados);
}

// Twelve points of one section at chainage 1200, offsets 0 to 11, elevation 50, each with its code
// from the list.
std::vector<std::vector<std::string>> DocePuntos(const std::vector<std::string>& codigos) {
  std::vector<std::vector<std::string>> p;
  for (std::size_t i = 0; i < codigos.size(); ++i) {
    p.push_back(Punto(codigos[i], "1200.00000000000", std::to_string(static_cast<int>(i)) + ".0", "50"));
  }
  return p;
}

const std::vector<std::string> kDoceOrden = {"   0.000,  50.000", "   1.000,  50.000", "   2.000,  50.000",
                                             "   3.000,  50.000", "   4.000,  50.000", "   5.000,  50.000",
                                             "   6.000,  50.000", "   7.000,  50.000", "   8.000,  50.000",
                                             "   9.000,  50.000", "  10.000,  50.000", "  11.000,  50.000"};

// Inserting at the front twice puts "*TER" first and the section header second.
std::vector<std::string> ConCabecera(const std::string& cabecera, std::vector<std::string> puntos) {
  puntos.insert(puntos.begin(), cabecera);
  puntos.insert(puntos.begin(), "*TER");
  return puntos;
}

INSTANTIATE_TEST_SUITE_P(
    Casos, PerfilesAcu,
    testing::Values(
        CasoAcu{"OrdenPorPkYDistancia",
                TrabajoConPuntos({Punto("eje", "200.000000000000", "0.00000000000000", "10.0000000000000"),
                                  Punto("a", "100.000000000000", "3.50000000000000", "102.345000000000"),
                                  Punto("b", "100.000000000000", "-3.50000000000000", "102.345000000000", "0.1", "0",
                                        "0.0004"),
                                  Punto("c", "100.000000000000", "3.50000000000000", "1", "0", "0.001")}),
                {},
                {"*TER", "100.000,3,0,0", "  -3.500,  102.345", "   3.499,  1.000", "   3.500,  102.345",
                 "200.000,1,0,0", "   0.000,  10.000"},
                4,
                0},
        CasoAcu{"MarcaEnMayusculas",
                TrabajoConPuntos(DocePuntos({"x", "x", "borde", "x", "x", "x", "BoRdE", "x", "x", "borde", "x", "x"})),
                ConMarca("borde"), ConCabecera("1200.000,12,3,7", kDoceOrden), 12, 0},
        CasoAcu{"UnaSolaMarca",
                TrabajoConPuntos(DocePuntos({"x", "x", "borde", "x", "x", "x", "x", "x", "x", "x", "x", "x"})),
                ConMarca("borde"), ConCabecera("1200.000,12,3", kDoceOrden), 12, 0},
        CasoAcu{"SinPuntoMarcado",
                TrabajoConPuntos(DocePuntos({"x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x", "x"})),
                ConMarca("borde"), ConCabecera("1200.000,12,0,0", kDoceOrden), 12, 0},
        CasoAcu{"MarcaSinOpcion",
                TrabajoConPuntos(DocePuntos({"x", "x", "borde", "x", "x", "x", "borde", "x", "x", "x", "x", "x"})),
                {},
                ConCabecera("1200.000,12,0,0", kDoceOrden),
                12,
                0},
        CasoAcu{"SeccionCortaDescartada",
                TrabajoConPuntos({Punto("", "10", "1", "5"), Punto("", "10", "2", "5"), Punto("", "20", "1", "6"),
                                  Punto("", "20", "2", "6"), Punto("", "20", "3", "6")}),
                ConMinimo(3),
                {"*TER", "20.000,3,0,0", "   1.000,  6.000", "   2.000,  6.000", "   3.000,  6.000"},
                3,
                2},
        CasoAcu{"TodasLasSeccionesCortas",
                TrabajoConPuntos({Punto("", "10", "1", "5"), Punto("", "10", "2", "5")}),
                ConMinimo(3),
                {"*TER"},
                0,
                2},
        CasoAcu{"Tolerancia",
                TrabajoConPuntos({Punto("", "10", "1", "5", "0.5"), Punto("", "10", "2", "5", "-0.6"),
                                  Punto("", "10", "3", "5", "0.6")}),
                ConTolerancia(0.5),
                {"*TER", "10.000,1,0,0", "   1.000,  5.000"},
                1,
                2},
        CasoAcu{"SinRegistrosDeCarretera", TrabajoConPuntos({}, {kOtro, D9("x"), kOtro}), {}, {}, 0, 0},
        CasoAcu{"VacioDelTodo", "", {}, {}, 0, 0},
        // A missing A1 or A7 drops the point; the record found may begin
        // the next one.
        CasoAcu{"FaltaA1",
                TrabajoConPuntos({{D9("x")}, Punto("", "10", "1", "5")}),
                {},
                {"*TER", "10.000,1,0,0", "   1.000,  5.000"},
                1,
                0},
        CasoAcu{"FaltaA7",
                TrabajoConPuntos({{D9("x"), A1("30", "1", "1"), kOtro}, Punto("", "10", "1", "5")}),
                {},
                {"*TER", "10.000,1,0,0", "   1.000,  5.000"},
                1,
                0},
        CasoAcu{"TerminaTrasA1",
                TrabajoConPuntos({Punto("", "10", "1", "5")}, {D9("x"), A1("30", "1", "1"), kOtro}),
                {},
                {"*TER", "10.000,1,0,0", "   1.000,  5.000"},
                1,
                0},
        CasoAcu{"TerminaTrasA7",
                TrabajoConPuntos({Punto("", "10", "1", "5")}, {D9("x"), A1("30", "1", "1"), kOtro, A7("0", "0", "0")}),
                {},
                {"*TER", "10.000,1,0,0", "   1.000,  5.000"},
                1,
                0},
        CasoAcu{
            "DistanciaYCotaRestanSusIncrementos",
            TrabajoConPuntos({Punto("", "7.5", "-2.00000000000000", "100.0000000000000", "0", "-0.0015", "0.2225")}),
            {},
            {"*TER", "7.500,1,0,0", "  -1.998,  99.778"},
            1,
            0}),
    [](const testing::TestParamInfo<CasoAcu>& i) { return i.param.nombre; });

// InsertaPunto keeps the list sorted by offset and puts a point after those with an equal key, so
// a, b and c at offset 1 keep their reading order and d at 0.5 goes first.
TEST(PerfilesAcu, InsertaPuntoConservaElOrdenDeLectura) {
  std::vector<PtoPerfil> l;
  for (const char* c : {"a", "b", "c"}) {
    PtoPerfil p;
    p.ValorPk = 10;
    p.DistEje = 1;
    p.Codigo = c;
    InsertaPunto(l, p);
  }
  PtoPerfil antes;
  antes.ValorPk = 10;
  antes.DistEje = 0.5;
  antes.Codigo = "d";
  InsertaPunto(l, antes);
  ASSERT_EQ(l.size(), 4u);
  EXPECT_EQ(l[0].Codigo + l[1].Codigo + l[2].Codigo + l[3].Codigo, "dabc");
}

TEST(PerfilesAcu, UnNumeroIlegibleNombraSuLinea) {
  // Lines 1-2 are the job header; the point starts at line 3.
  EXPECT_EQ(ErrorDe([] {
              PerfilesAcuATer(TrabajoConPuntos({Punto("", "1e999", "1", "5")}), {}, "j.dc");
            }).rfind("Error en j.dc, línea 4: ", 0),
            0u);
  EXPECT_EQ(ErrorDe([] {
              PerfilesAcuATer(TrabajoConPuntos({Punto("", "1", "1", "5", "0", "1e999")}), {}, "j.dc");
            }).rfind("Error en j.dc, línea 6: ", 0),
            0u);
}

// The boxes of the window: each option ticked or not, with its text.
CasillasPerfilesAcu Casillas(bool marca, const char* textoMarca, bool tolerancia, const char* textoTolerancia,
                             bool puntos, const char* textoPuntos) {
  CasillasPerfilesAcu c;
  c.AplicarMarca = marca;
  c.Marca = textoMarca;
  c.AplicarTolerancia = tolerancia;
  c.Tolerancia = textoTolerancia;
  c.AplicarPuntos = puntos;
  c.Puntos = textoPuntos;
  return c;
}

// Pairs the window's boxes with the expected message, nullopt when the options are accepted.
struct CasoOpciones {
  CasillasPerfilesAcu casillas;
  std::optional<std::string> mensaje;
};

TEST(PerfilesAcu, OpcionesDeLaVentana) {
  // Checks run mark, then tolerance, then minimum points, and only ticked boxes are checked: a
  // blank or all-space mark fails first even when the other texts are empty too.
  const std::vector<CasoOpciones> casos = {
      {Casillas(false, "", false, "", false, ""), std::nullopt},
      {Casillas(true, "", true, "", true, ""), kFaltaMarcaCarretera},
      {Casillas(true, "  ", true, "1", false, ""), kFaltaMarcaCarretera},
      {Casillas(true, "B", true, "", true, ""), kFaltaTolerancia},
      {Casillas(false, "", true, "1", true, ""), kFaltaPuntosMinimos},
      {Casillas(false, "", false, "", false, ""), std::nullopt},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(LeeOpcionesPerfilesAcu(c.casillas).Mensaje, c.mensaje);
  }
  // Ticked values are read: the mark is trimmed and lowered, byte 0xC1 included, the tolerance
  // takes a decimal comma, and "2.5" points give 2.
  const OpcionesPerfilesAcu o =
      LeeOpcionesPerfilesAcu(Casillas(true, " BORDE\xC1 ", true, "0,25", true, "2.5")).Opciones;
  EXPECT_EQ(o.Marca, std::optional<std::string>("borde\xE1"));
  EXPECT_EQ(o.Tolerancia, std::optional<double>(0.25));
  EXPECT_EQ(o.PuntosMinimos, std::optional<long long>(2));
  // Unticked boxes leave every option empty whatever their text.
  const OpcionesPerfilesAcu sin = LeeOpcionesPerfilesAcu(Casillas(false, "x", false, "1", false, "3")).Opciones;
  EXPECT_FALSE(sin.Marca || sin.Tolerancia || sin.PuntosMinimos);
}

// The heading and both counts are joined with CRLF, with no line break at the end.
TEST(PerfilesAcu, MensajeFinal) {
  EXPECT_EQ(MensajePerfilesAcu({.Ter = "", .Procesados = 12, .Descartados = 0}),
            "Conversión Finalizada\r\nPuntos procesados: 12\r\nPuntos descartados: 0");
}

TEST(PerfilesAcu, ComprobacionesYEscrituraEntera) {
  EXPECT_EQ(CompruebaPerfilesAcu("", ""), std::optional<std::string>(kFaltaFicheroAcu));
  EXPECT_EQ(CompruebaPerfilesAcu("j.dc", ""), std::optional<std::string>(kFaltaFicheroTer));
  CarpetaTemporal d;
  const std::string dc = d.Fichero("j.dc");
  const std::string ter = d.Fichero("j.ter");
  EscribeBytes(dc, TrabajoConPuntos({Punto("", "10", "1", "5")}));
  EXPECT_EQ(CompruebaPerfilesAcu(dc, dc), std::optional<std::string>(kOrigenIgualDestino));
  // The file-level conversion returns the same counts as PerfilesAcuATer and writes the TER text.
  const ResultadoPerfilesAcu r = ConviertePerfilesAcu(dc, ter, {});
  EXPECT_EQ(r.Procesados, 1);
  EXPECT_EQ(LeeBytes(ter), Lineas({"*TER", "10.000,1,0,0", "   1.000,  5.000"}));

  // The second point's 1e999 chainage makes the conversion fail, and the TER file must keep the
  // previous output.
  EscribeBytes(dc, TrabajoConPuntos({Punto("", "10", "1", "5"), Punto("", "1e999", "1", "5")}));
  EXPECT_NE(ErrorDe([&] { ConviertePerfilesAcu(dc, ter, {}); }), "");
  EXPECT_EQ(LeeBytes(ter), Lineas({"*TER", "10.000,1,0,0", "   1.000,  5.000"}));

  // A job without road points empties the TER file.
  EscribeBytes(dc, TrabajoConPuntos({}));
  EXPECT_EQ(ConviertePerfilesAcu(dc, ter, {}).Procesados, 0);
  EXPECT_EQ(LeeBytes(ter), "");
  // The same path for source and target is refused with kOrigenIgualDestino even though the source
  // exists.
  try {
    ConviertePerfilesAcu(dc, dc, {});
    ADD_FAILURE() << "mismo fichero aceptado";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), kOrigenIgualDestino);
  }
}

}  // namespace
}  // namespace velorin
