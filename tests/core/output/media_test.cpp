#include "core/output/media.h"

#include <gtest/gtest.h>

#include <vector>

#include "carpeta_temporal.h"
#include "core/shell/error.h"
#include "resultados_prueba.h"

namespace velorin {
namespace {

using Modo = EleccionMedia::Modo;

RegRes Registro(const char* punto, const char* codigo, double x, double y, double z) {
  return prueba::RegistroDe({punto, codigo, x, y, z});
}

// A small job: a station, three points (12 twice, once with a blank code)
// and a point whose code has blanks around it.
std::vector<RegRes> Obra() {
  return {
      Registro(" 0   ", "          ", 1000, 2000, 100),     // 1: the station
      Registro("12   ", "ARBOL     ", 1010, 2010, 102),     // 2
      Registro("13   ", "          ", 1020, 2004, 101),     // 3
      Registro("12   ", " FAROLA   ", 1030, 2006, 97),      // 4
      Registro("  14 ", "ARBOL     ", 990.5, 1999.25, 99),  // 5
  };
}

MediasTexto Medias(const std::vector<RegRes>& registros, const EleccionMedia& eleccion) {
  const ResultadoMedia r = CalculaMedia(registros, eleccion);
  EXPECT_EQ(r.mensaje, "");
  return r.medias.value_or(MediasTexto{"-", "-", "-"});
}

TEST(Media, TodosLosPuntosIncluyenLasEstaciones) {
  // (1000 + 1010 + 1020 + 1030 + 990.5) / 5 = 1010.1; Y 10019.25 / 5 =
  // 2003.85; Z 499 / 5 = 99.8. Without the station: 1012.625.
  EXPECT_EQ(Medias(Obra(), {Modo::kTodos, "", {}}), (MediasTexto{"1010.100", "2003.850", "99.800"}));
}

TEST(Media, PorCodigo) {
  struct Caso {
    const char* codigo;
    MediasTexto esperado;
  };
  const Caso casos[] = {
      {"ARBOL", {"1000.250", "2004.625", "100.500"}},
      {"  ARBOL  ", {"1000.250", "2004.625", "100.500"}},  // a typed code loses its blanks
      {"FAROLA", {"1030.000", "2006.000", "97.000"}},      // the stored code's blanks do not count
      {"", {"1010.000", "2002.000", "100.500"}},           // the empty item: the blank codes, station included
      {"   ", {"1010.000", "2002.000", "100.500"}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.codigo);
    EXPECT_EQ(Medias(Obra(), {Modo::kCodigo, c.codigo, {}}), c.esperado);
  }
}

TEST(Media, UnCodigoQueNadieLlevaAvisaSinIcono) {
  for (const char* codigo : {"arbol", "ARBO", "PINO"}) {  // case counts, no partial match
    SCOPED_TRACE(codigo);
    const ResultadoMedia r = CalculaMedia(Obra(), {Modo::kCodigo, codigo, {}});
    EXPECT_FALSE(r.medias.has_value());
    EXPECT_EQ(r.mensaje, "No hay puntos con este código");
    EXPECT_FALSE(r.esError);
  }
  // The empty item with no blank code in the job.
  const std::vector<RegRes> codificados = {Registro("1", "A", 1, 1, 1), Registro("2", "B", 2, 2, 2)};
  EXPECT_EQ(CalculaMedia(codificados, {Modo::kCodigo, "", {}}).mensaje, "No hay puntos con este código");
}

TEST(Media, PuntosSeleccionadosCuentanUnaVezPorLinea) {
  struct Caso {
    std::vector<int> posiciones;
    MediasTexto esperado;
  };
  const Caso casos[] = {
      {{1}, {"1010.000", "2010.000", "102.000"}},
      {{1, 2}, {"1015.000", "2007.000", "101.500"}},
      // The same line twice weighs its point twice: (2 x 1010 + 1020) / 3.
      {{1, 1, 2}, {"1013.333", "2008.000", "101.667"}},
      {{0, 4}, {"995.250", "1999.625", "99.500"}},  // the station's line
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::PrintToString(c.posiciones));
    EXPECT_EQ(Medias(Obra(), {Modo::kPuntos, "", c.posiciones}), c.esperado);
  }
  const ResultadoMedia ninguno = CalculaMedia(Obra(), {Modo::kPuntos, "", {}});
  EXPECT_FALSE(ninguno.medias.has_value());
  EXPECT_EQ(ninguno.mensaje, "No hay puntos seleccionados");
  EXPECT_FALSE(ninguno.esError);
  EXPECT_THROW(CalculaMedia(Obra(), {Modo::kPuntos, "", {5}}), Error);
  EXPECT_THROW(CalculaMedia(Obra(), {Modo::kPuntos, "", {-1}}), Error);
}

TEST(Media, SinOpcionNoHaceNadaYSinRegistrosEsUnError) {
  const ResultadoMedia nada = CalculaMedia(Obra(), {});
  EXPECT_FALSE(nada.medias.has_value());
  EXPECT_EQ(nada.mensaje, "");
  // An empty job is reported before the option is looked at.
  for (const Modo modo : {Modo::kNinguna, Modo::kTodos, Modo::kCodigo, Modo::kPuntos}) {
    const ResultadoMedia r = CalculaMedia({}, {modo, "", {0}});
    EXPECT_FALSE(r.medias.has_value());
    EXPECT_EQ(r.mensaje, "No hay puntos Definidos");
    EXPECT_TRUE(r.esError);
  }
}

TEST(Media, TextoConTresDecimalesTrasElFijo4) {
  struct Caso {
    double suma;
    const char* texto;
  };
  const Caso casos[] = {
      {1.0625, "1.062"},  // kept whole in fixed-4, the tie goes to the even digit
      {1.0635, "1.064"},
      {2, "2.000"},
      {0, "0.000"},
      {-12.3456, "-12.346"},
      {-0.5, "-0.500"},
      {0.00006, "0.000"},        // fixed-4 0.0001
      {1.00149, "1.002"},        // fixed-4 1.0015, then the tie to even; straight to three decimals it is 1.001
      {1000.12345, "1000.123"},  // fixed-4 1000.1234 (tie to even)
      {4500123.45675, "4500123.457"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.suma);
    EXPECT_EQ(TextoMedia(c.suma), c.texto);
  }
}

TEST(Media, LaMediaPasaPorElFijo4AntesDeLosTresDecimales) {
  // Nine records at 1.0015 and one at 1.0014: the mean 1.00149 is 1.0015 in
  // fixed-4 and so 1.002 on screen.
  std::vector<RegRes> registros(9, Registro("1", "", 1.0015, 2, 3));
  registros.push_back(Registro("2", "", 1.0014, 2, 3));
  EXPECT_EQ(Medias(registros, {Modo::kTodos, "", {}}), (MediasTexto{"1.002", "2.000", "3.000"}));
  // A mean of exactly 1.0625.
  const std::vector<RegRes> dos = {Registro("1", "", 1.0, 0, 0), Registro("2", "", 1.125, 0, 0)};
  EXPECT_EQ(Medias(dos, {Modo::kTodos, "", {}}).X, "1.062");
}

TEST(Media, ListasDelDialogo) {
  EXPECT_EQ(PuntosParaMedia(Obra()), (std::vector<std::string>{"0", "12", "13", "12", "14"}));
  EXPECT_EQ(CodigosParaMedia(Obra()), (std::vector<std::string>{"", "ARBOL", "FAROLA"}));
  EXPECT_EQ(CodigosParaMedia({}), (std::vector<std::string>{""}));
  const std::vector<RegRes> mayusculas = {Registro("1", "b", 0, 0, 0), Registro("2", "B", 0, 0, 0),
                                          Registro("3", " b ", 0, 0, 0)};
  EXPECT_EQ(CodigosParaMedia(mayusculas), (std::vector<std::string>{"", "b", "B"}));
}

TEST(Media, PosicionesPorNombreDePunto) {
  struct Caso {
    std::vector<std::string> nombres;
    std::vector<int> posiciones;
  };
  const Caso casos[] = {
      {{"12"}, {1, 3}},                         // every record of the name
      {{"14", "12"}, {1, 3, 4}},                // in record order
      {{"12", "12"}, {1, 3}},                   // each record once
      {{" 13 "}, {2}},           {{"0"}, {0}},  // the station
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(testing::PrintToString(c.nombres));
    EXPECT_EQ(PosicionesDePuntos(Obra(), c.nombres), c.posiciones);
  }
  const std::vector<std::string> desconocido = {"12", "99"};
  try {
    PosicionesDePuntos(Obra(), desconocido);
    ADD_FAILURE() << "99 is not in the job";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), "No existe el punto 99");
  }
}

TEST(Media, LeeLosRegistrosHastaLaCuenta) {
  prueba::CarpetaTemporal dir;
  FicheroResultados f = FicheroResultados::Crea(dir.Fichero("OBRA.res"));
  const std::vector<RegRes> obra = Obra();
  for (std::size_t k = 0; k < obra.size(); ++k) {
    f.Escribe(static_cast<int>(k) + 1, obra[k]);
  }
  const std::vector<RegRes> leidos = LeeRegistrosMedia(f, 3);
  ASSERT_EQ(leidos.size(), 3U);
  EXPECT_EQ(leidos[2].Punto, "13   ");
  EXPECT_TRUE(LeeRegistrosMedia(f, 0).empty());
}

}  // namespace
}  // namespace velorin
