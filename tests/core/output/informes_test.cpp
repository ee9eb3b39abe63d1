#include "core/output/informes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "core/shell/error.h"

namespace velorin {
namespace {

using Tipo = ElementoInforme::Tipo;

// Figures of a small page, so that a few lines fill it: a data line 200
// twips high, 4000 twips of printable height. Data lines start at 1800 (one
// line below the column titles at 1600); after a line at y the position is
// y + 200, and the page is full when that plus 1000 exceeds 4000: seven data
// lines a page.
constexpr MedidasInforme kPaginaPequena{200, 4000};
constexpr MedidasInforme kPaginaGrande{180, 15000};

std::string Num(double v) {
  const auto entero = static_cast<long long>(v);
  return static_cast<double>(entero) == v ? std::to_string(entero) : std::to_string(v);
}

// One item as a short line: "T x,y A10B text", "B x,y-x2,y2", "L x,y-x2,y2".
std::string Describe(const ElementoInforme& e) {
  switch (e.tipo) {
    case Tipo::kTexto:
      return "T " + Num(e.x) + "," + Num(e.y) + " " + (e.fuente.letra == LetraInforme::kArial ? "A" : "C") +
             std::to_string(e.fuente.puntos) + (e.fuente.negrita ? "B" : "") + " " + e.texto;
    case Tipo::kBanda:
      return "B " + Num(e.x) + "," + Num(e.y) + "-" + Num(e.x2) + "," + Num(e.y2);
    case Tipo::kLinea:
      return "L " + Num(e.x) + "," + Num(e.y) + "-" + Num(e.x2) + "," + Num(e.y2);
  }
  return "?";
}

std::vector<std::string> Describe(const PaginaInforme& pagina) {
  std::vector<std::string> lineas;
  for (const ElementoInforme& e : pagina) {
    lineas.push_back(Describe(e));
  }
  return lineas;
}

// The data lines of a page (Courier New texts).
std::vector<std::string> Datos(const PaginaInforme& pagina) {
  std::vector<std::string> lineas;
  for (const ElementoInforme& e : pagina) {
    if (e.tipo == Tipo::kTexto && e.fuente.letra == LetraInforme::kCourierNew) {
      lineas.push_back(e.texto);
    }
  }
  return lineas;
}

std::vector<std::size_t> LineasPorPagina(const std::vector<PaginaInforme>& paginas) {
  std::vector<std::size_t> cuentas;
  for (const PaginaInforme& p : paginas) {
    cuentas.push_back(Datos(p).size());
  }
  return cuentas;
}

bool Contiene(const PaginaInforme& pagina, const std::string& descripcion) {
  for (const ElementoInforme& e : pagina) {
    if (Describe(e) == descripcion) {
      return true;
    }
  }
  return false;
}

RegRes Punto(const std::string& punto, double x) {
  RegRes r;
  r.Estacion = "E1";
  r.Punto = punto;
  r.Codigo = "PINO";
  r.X = Fijo4(x);
  r.Y = Fijo4(2000);
  r.Z = Fijo4(100);
  return r;
}

RegBase Base(const std::string& nombre, double x) {
  RegBase b;
  b.Nombre = nombre;
  b.Codigo = "CLAVO";
  b.X = Fijo4(x);
  b.Y = Fijo4(2000);
  b.Z = Fijo4(50);
  return b;
}

DatosInforme Obra(int puntos, int bases, bool angulares = true) {
  DatosInforme d;
  d.rutaTrabajo = "/obras/Peñas/CAMPO.obs";
  d.datosAngulares = angulares;
  for (int i = 1; i <= puntos; ++i) {
    d.registros.push_back(Punto(std::to_string(i), 1000 + i));
  }
  for (int i = 1; i <= bases; ++i) {
    d.bases.push_back(Base("B" + std::to_string(i), 500 + i));
  }
  return d;
}

TEST(Informes, LineasDeDatos) {
  RegRes r;
  r.Estacion = "E1";
  r.Punto = " 12";
  r.AngH = Fijo4(123.4567);
  r.AngV = Fijo4(99.99995);  // stored as 100.0000: ties go to the even digit
  r.DistG = Fijo4(45.6785);  // 45.678 with three decimals
  r.DistRedu = Fijo4(45.6);
  r.Azimut = Fijo4(350.1234);
  r.AlturaP = Fijo4(1.5);
  r.AlturaI = Fijo4(-1.625);
  r.X = Fijo4(-1234567.891);  // 12 characters: fills its column
  r.Y = Fijo4(2000.25);
  r.Z = Fijo4(100.0625);
  r.Codigo = "\xC1RBOL";  // cp1252 on disk, UTF-8 on the page

  RegBase b;
  b.Nombre = "E1";
  b.Codigo = "CLAVO GRANDE";  // as stored: cut to 10
  b.X = Fijo4(0.5);
  b.Y = Fijo4(-0.25);
  b.Z = Fijo4(12345678.9);

  struct Caso {
    std::string linea;
    std::string esperada;
  };
  const Caso casos[] = {
      // P5, blank, X in 12, blank, Y in 13, blank, Z in 10, two blanks, C10.
      {LineaInformeCoordenadas(r), "   12 -1234567.891      2000.250    100.062  ÁRBOL     "},
      // P5, Hz V DG DR Azimut in 10, Mira Inst. in 7, X 11, Y 12, Z 9, two
      // blanks, E5, blank, C10. X overflows its 11 and pushes the rest on.
      {LineaInformeObservaciones(r),
       "   12  123.4567  100.0000    45.678    45.600  350.1234  1.500 -1.625-1234567.891    2000.250  100.062  E1    "
       "ÁRBOL     "},
      // Nombre as stored, X 12, Y 13, Z 10, two blanks, Codigo as stored.
      {LineaInformeBases(b), "E1          0.500       -0.25012345678.900  CLAVO GRAN"},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(c.linea, c.esperada);
  }
}

TEST(Informes, PaginaDeCoordenadasCompleta) {
  DatosInforme d = Obra(2, 0);
  const auto paginas = MaquetaInforme(d, ListadoInforme::kCoordenadas, kPaginaGrande);
  ASSERT_EQ(paginas.size(), 1U);
  const std::vector<std::string> esperado = {
      "T 250,750 A10B Fichero: /obras/Peñas/CAMPO.obs",
      "T 10500,750 A10B Pag.  1",
      "L 250,1000-11500,1000",
      "T 250,1250 A12B FICHERO DE OBSERVACIONES",
      "B 250,1580-5500,1800",
      "T 300,1600 A8B Punto",
      "T 1570,1600 A8B X",
      "T 2900,1600 A8B Y",
      "T 3950,1600 A8B Z",
      "T 4500,1600 A8B Código",
      "T 250,1780 C8     1     1001.000      2000.000    100.000  PINO      ",
      "T 250,1960 C8     2     1002.000      2000.000    100.000  PINO      ",
  };
  EXPECT_EQ(Describe(paginas[0]), esperado);
}

TEST(Informes, TitulosDeCadaLista) {
  struct Caso {
    ListadoInforme listado;
    std::vector<std::string> cabecera;  // the items after the header's line, before the data
  };
  const Caso casos[] = {
      {ListadoInforme::kCompleto,
       {"T 250,1200 A12B FICHERO DE OBSERVACIONES", "B 250,1580-11500,1800", "T 300,1600 A8B Punto",
        "T 1200,1600 A8B Hz", "T 2200,1600 A8B V", "T 3200,1600 A8B DG", "T 4150,1600 A8B DR", "T 4950,1600 A8B Azimut",
        "T 5825,1600 A8B Mira", "T 6500,1600 A8B Inst.", "T 7500,1600 A8B X", "T 8700,1600 A8B Y", "T 9575,1600 A8B Z",
        "T 10150,1600 A8B Est.", "T 10700,1600 A8B Código"}},
      {ListadoInforme::kEstaciones,
       {"T 250,1250 A12B FICHERO DE BASES", "B 250,1580-5500,1800", "T 250,1600 A8B Est", "T 1520,1600 A8B X",
        "T 2750,1600 A8B Y", "T 3750,1600 A8B Z", "T 4350,1600 A8B Código"}},
  };
  for (const Caso& c : casos) {
    const auto paginas = MaquetaInforme(Obra(1, 1), c.listado, kPaginaGrande);
    ASSERT_EQ(paginas.size(), 1U);
    std::vector<std::string> items = Describe(paginas[0]);
    ASSERT_EQ(items.size(), 3 + c.cabecera.size() + 1);
    EXPECT_EQ(std::vector<std::string>(items.begin() + 3, items.end() - 1), c.cabecera);
    EXPECT_EQ(items.back().substr(0, 13), "T 250,1780 C8");
  }
}

// A job of one station and no points prints one data line in each list.
TEST(Informes, UnaEstacionDaUnaLineaPorLista) {
  struct Caso {
    ListadoInforme listado;
    std::vector<std::size_t> lineas;
  };
  const Caso casos[] = {
      {ListadoInforme::kCoordenadas, {1}},
      {ListadoInforme::kCompleto, {1}},
      {ListadoInforme::kEstaciones, {1}},
      {ListadoInforme::kCompletoPuntEst, {1, 1}},
  };
  DatosInforme d;
  d.rutaTrabajo = "E.obs";
  RegRes estacion = Punto(" 0", 1000);
  estacion.EsEstacion = -1;
  d.registros = {estacion};
  d.bases = {Base("E1", 1000)};
  for (const Caso& c : casos) {
    SCOPED_TRACE(static_cast<int>(c.listado));
    EXPECT_EQ(LineasPorPagina(MaquetaInforme(d, c.listado, kPaginaGrande)), c.lineas);
  }
}

TEST(Informes, SaltosDePagina) {
  struct Caso {
    const char* nombre;
    ListadoInforme listado;
    int puntos;
    int bases;
    std::vector<std::size_t> lineas;
  };
  const Caso casos[] = {
      {"siete llenan una página", ListadoInforme::kCoordenadas, 7, 0, {7}},
      {"la octava pasa a otra", ListadoInforme::kCoordenadas, 8, 0, {7, 1}},
      {"sin página vacía al final", ListadoInforme::kCompleto, 14, 0, {7, 7}},
      {"tres páginas", ListadoInforme::kCompleto, 15, 0, {7, 7, 1}},
      {"bases", ListadoInforme::kEstaciones, 0, 15, {7, 7, 1}},
      {"sin bases", ListadoInforme::kEstaciones, 3, 0, {0}},
      {"puntos y después bases en página nueva", ListadoInforme::kCompletoPuntEst, 8, 9, {7, 1, 7, 2}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(LineasPorPagina(MaquetaInforme(Obra(c.puntos, c.bases), c.listado, kPaginaPequena)), c.lineas);
  }
}

// Every page of a long list repeats the header, the band and the column
// titles (not the list's title), its data lines start again below the titles,
// and the page numbers run on, into the bases list of "Completo (Punt+Est)".
TEST(Informes, PaginasSiguientesRepitenCabeceraYColumnas) {
  const auto paginas = MaquetaInforme(Obra(15, 2), ListadoInforme::kCompletoPuntEst, kPaginaPequena);
  ASSERT_EQ(LineasPorPagina(paginas), (std::vector<std::size_t>{7, 7, 1, 2}));
  for (std::size_t i = 0; i < paginas.size(); ++i) {
    SCOPED_TRACE(i);
    const std::vector<std::string> items = Describe(paginas[i]);
    EXPECT_EQ(items[0], "T 250,750 A10B Fichero: /obras/Peñas/CAMPO.obs");
    EXPECT_EQ(items[1], "T 10500,750 A10B Pag.  " + std::to_string(i + 1));
    EXPECT_EQ(items[2], "L 250,1000-11500,1000");
    const bool primeraDeLista = i == 0 || i == 3;
    EXPECT_EQ(Contiene(paginas[i], "T 250,1200 A12B FICHERO DE OBSERVACIONES"), i == 0);
    EXPECT_EQ(Contiene(paginas[i], "T 250,1250 A12B FICHERO DE BASES"), i == 3);
    EXPECT_EQ(items[primeraDeLista ? 4 : 3], i < 3 ? "B 250,1580-11500,1800" : "B 250,1580-5500,1800");
    EXPECT_TRUE(Contiene(paginas[i], i < 3 ? "T 10700,1600 A8B Código" : "T 4350,1600 A8B Código"));
    EXPECT_EQ(paginas[i].back().tipo, Tipo::kTexto);
  }
  // Data lines restart at 1800 on each page and go down one line at a time.
  EXPECT_EQ(Describe(paginas[1][3 + 14]).substr(0, 13), "T 250,1800 C8");
  EXPECT_EQ(Describe(paginas[1].back()).substr(0, 13), "T 250,3000 C8");
  EXPECT_EQ(Datos(paginas[1]).front().substr(0, 5), "    8");
  EXPECT_EQ(Datos(paginas[2]).front().substr(0, 5), "   15");
  EXPECT_EQ(Datos(paginas[3]).back().substr(0, 5), "B2   ");
}

TEST(Informes, NumerosDePaginaConDosCifras) {
  const auto paginas = MaquetaInforme(Obra(0, 70), ListadoInforme::kEstaciones, kPaginaPequena);
  ASSERT_EQ(paginas.size(), 10U);
  EXPECT_EQ(Describe(paginas[9][1]), "T 10500,750 A10B Pag.  10");
}

// "Completo (Punt+Est)" of a coordinates job prints the coordinate list;
// "Completo" has nothing to print there.
TEST(Informes, TrabajoDeCoordenadas) {
  const DatosInforme d = Obra(1, 1, false);
  const auto paginas = MaquetaInforme(d, ListadoInforme::kCompletoPuntEst, kPaginaGrande);
  ASSERT_EQ(paginas.size(), 2U);
  EXPECT_TRUE(Contiene(paginas[0], "T 250,1250 A12B FICHERO DE OBSERVACIONES"));
  EXPECT_TRUE(Contiene(paginas[0], "B 250,1580-5500,1800"));
  EXPECT_EQ(Datos(paginas[0]), std::vector<std::string>{LineaInformeCoordenadas(d.registros[0])});
  EXPECT_FALSE(ListadoDisponible(ListadoInforme::kCompleto, false));
  EXPECT_TRUE(ListadoDisponible(ListadoInforme::kCompleto, true));
  EXPECT_TRUE(ListadoDisponible(ListadoInforme::kCoordenadas, false));
  try {
    MaquetaInforme(d, ListadoInforme::kCompleto, kPaginaGrande);
    ADD_FAILURE() << "sin error";
  } catch (const Error& e) {
    EXPECT_STREQ(e.what(), kMensajeCompletoSinAngulos);
  }
}

TEST(Informes, AlturaDeLineaNoValida) {
  for (const double alto : {0.0, -10.0}) {
    EXPECT_THROW(MaquetaInforme(Obra(1, 1), ListadoInforme::kCoordenadas, {alto, 15000}), Error);
  }
}

// A page too short for five lines below the titles still takes one data
// line before it breaks, so a list never loops or leaves a page empty.
TEST(Informes, PaginaDemasiadoCorta) {
  EXPECT_EQ(LineasPorPagina(MaquetaInforme(Obra(3, 2), ListadoInforme::kCompletoPuntEst, {200, 1000})),
            (std::vector<std::size_t>{1, 1, 1, 1, 1}));
}

TEST(Informes, LeeLosRegistrosContados) {
  prueba::CarpetaTemporal carpeta;
  const std::string rutaRes = carpeta.Fichero("OBRA.res");
  {
    FicheroResultados res = FicheroResultados::Crea(rutaRes);
    for (int n = 1; n <= 3; ++n) {
      res.Escribe(n, Punto(std::to_string(n), 1000 + n));
    }
    res.EscribeCabecera(2, false);
    FicheroBases bss = FicheroBases::Crea(carpeta.Fichero("OBRA.bss"));
    bss.Escribe(1, Base("B1", 1));
    bss.Escribe(2, Base("B2", 2));
    bss.EscribeNumBases(1);
  }
  const FicheroResultados res = FicheroResultados::AbreLectura(rutaRes);
  const FicheroBases bss = FicheroBases::AbreLectura(carpeta.Fichero("OBRA.bss"));
  const DatosInforme d = LeeDatosInforme("OBRA.res", res, 2, &bss, 1);
  EXPECT_EQ(d.rutaTrabajo, "OBRA.res");
  EXPECT_FALSE(d.datosAngulares);
  ASSERT_EQ(d.registros.size(), 2U);
  EXPECT_EQ(d.registros[1].Punto, "2    ");
  ASSERT_EQ(d.bases.size(), 1U);
  EXPECT_EQ(LeeDatosInforme("OBRA.res", res, 2, nullptr, 1).bases.size(), 0U);
}

}  // namespace
}  // namespace velorin
