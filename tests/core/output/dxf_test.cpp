/*
 * Checks DXF output byte for byte. GeneraDxf turns result records, bases and drawn lines into an
 * ENTITIES section with CRLF line ends, and EscribeDxf does the same from a job on disk. The
 * helpers build records in memory, Entidades strips the fixed header and trailer, and the expected
 * group-code pairs are built in full so that each test compares whole entity lists. OpcionesDxf
 * chooses the symbol, the labels, 2D or 3D, the scale and the text size, and LeeNumerosDxf reads
 * the typed scale and size.
 */
#include "core/output/dxf.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "core/shell/error.h"
#include "core/shell/rutas.h"
#include "crlf.h"
#include "resultados_prueba.h"

namespace velorin {
namespace {

using prueba::Crlf;
using Simbolo = OpcionesDxf::Simbolo;

// The header and trailer are expected exactly as written, including the blanks around the header's
// group codes, which the trailer lacks.
const std::string kCabecera = Crlf({" 0 ", "SECTION", " 2 ", "ENTITIES"});
const std::string kCola = Crlf({"0", "ENDSEC", "0", "EOF"});

RegRes Registro(const char* punto, const char* codigo, double x, double y, double z, bool estacion = false) {
  // estacion marks the record as a station, which is drawn differently from a point.
  return prueba::RegistroDe({punto, codigo, x, y, z}, estacion);
}

RegBase Base(const char* nombre, double x, double y) {
  RegBase b;
  b.Nombre = nombre;
  b.X = Fijo4(x);
  b.Y = Fijo4(y);
  return b;
}

RegLinea Linea(double xa, double ya, double xb, double yb) {
  RegLinea l;
  // Only the coordinates matter for drawing, so the point names are fixed.
  l.PuntoA = "1";
  l.XA = Fijo4(xa);
  l.YA = Fijo4(ya);
  l.PuntoB = "2";
  l.XB = Fijo4(xb);
  l.YB = Fijo4(yb);
  return l;
}

// The entities between the header and the trailer, checked to be there.
std::string Entidades(const std::string& dxf) {
  // These are EXPECTs, not ASSERTs, so a wrong header or trailer is reported while the entities in
  // between are still compared.
  EXPECT_EQ(dxf.substr(0, kCabecera.size()), kCabecera);
  EXPECT_GE(dxf.size(), kCabecera.size() + kCola.size());
  EXPECT_EQ(dxf.substr(dxf.size() - kCola.size()), kCola);
  return dxf.substr(kCabecera.size(), dxf.size() - kCabecera.size() - kCola.size());
}

std::string Dxf(const std::vector<RegRes>& registros, const OpcionesDxf& o, const std::vector<RegBase>& bases = {},
                const std::vector<RegLinea>& lineas = {}) {
  return GeneraDxf(registros, bases, lineas, o);
}

std::string Lineas2D(const char* capa, const char* x1, const char* y1, const char* x2, const char* y2) {
  // A two-dimensional line carries no 30 or 31 group codes.
  return Crlf({" 0 ", "LINE", " 8 ", capa, " 10 ", x1, " 20 ", y1, " 11 ", x2, " 21 ", y2});
}

std::string TextoEsperado(const char* capa, const char* x, const char* y, const char* tamano, const char* texto) {
  // Every text entity carries the same fixed tail of group codes 50, 41, 51, 7, 71 and 72.
  return Crlf({" 0 ",  "TEXT", " 8 ",  capa,  " 10 ", x,     " 20 ", y,          " 40 ", tamano, " 1 ",  texto,
               " 50 ", " 0 ",  " 41 ", " 1 ", " 51 ", " 0 ", " 7 ",  "STANDARD", " 71 ", " 0 ",  " 72 ", " 0 "});
}

TEST(Dxf, UnPuntoConLosValoresPorDefecto) {
  // Scale 1000: drawing coordinates are the job's coordinates.
  const std::string dxf = Dxf({Registro("12", "ARBOL", 1000, 2000.5, 100)}, OpcionesDxf{});
  // The default options draw only a POINT on layer signo with three decimals. The Z of 100 is left
  // out because the drawing is 2D.
  EXPECT_EQ(dxf, kCabecera + Crlf({" 0 ", "POINT", " 8 ", "signo", " 10 ", "1000.000", " 20 ", "2000.500"}) + kCola);
}

TEST(Dxf, CadaSimboloDeUnPunto) {
  // t 2.4 at scale 1000: h = 2.4, arms from h/8 = 0.3 to h/3 + h/8 = 1.1
  // around the centre, circle radius t/5 = 0.48.
  const std::string punto = Crlf({" 0 ", "POINT", " 8 ", "signo", " 10 ", "100.000", " 20 ", "200.000"});
  struct Caso {
    Simbolo simbolo;
    std::string esperado;
  };
  // The cross arms run from 100 - 1.1 = 98.9 to 100 - 0.3 = 99.7 on the left and from 100.3 to
  // 101.1 on the right, and the same in Y, which leaves a gap at the centre. Every symbol keeps
  // the POINT in front of it.
  const Caso casos[] = {
      {Simbolo::kPunto, punto},
      {Simbolo::kCirculo,
       punto + Crlf({" 0 ", "CIRCLE", " 8 ", "signo", " 10 ", "100.000", " 20 ", "200.000", " 40 ", "0.480"})},
      {Simbolo::kAspa, punto + Lineas2D("signo", "98.900", "200.000", "99.700", "200.000") +
                           Lineas2D("signo", "100.300", "200.000", "101.100", "200.000") +
                           Lineas2D("signo", "100.000", "198.900", "100.000", "199.700") +
                           Lineas2D("signo", "100.000", "200.300", "100.000", "201.100")},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(static_cast<int>(c.simbolo));
    OpcionesDxf o;
    o.TamanoTexto = 2.4;
    o.Simbolos = c.simbolo;
    // Z 5 is not written because these cases stay 2D.
    EXPECT_EQ(Entidades(Dxf({Registro("1", "", 100, 200, 5)}, o)), c.esperado);
  }
}

TEST(Dxf, UnaEstacionLlevaAspaConSuZSeaCualSeaElSimbolo) {
  // h = 1.5: the arms reach h/3 = 0.5 from the centre; in 3D both ends
  // carry the record's Z with the chosen decimals.
  for (const Simbolo s : {Simbolo::kPunto, Simbolo::kCirculo, Simbolo::kAspa}) {
    OpcionesDxf o;
    o.TamanoTexto = 1.5;
    o.Simbolos = s;
    o.TresDimensiones = true;
    o.DecimalesCota = 3;
    // A station gets no POINT and no chosen symbol. It gets only two diagonal lines, from (99.5,
    // 199.5) to (100.5, 200.5) and from (99.5, 200.5) to (100.5, 199.5), with each end at 10.250
    // because DecimalesCota is 3.
    EXPECT_EQ(Entidades(Dxf({Registro(" 0", "", 100, 200, 10.25, true)}, o)),
              Crlf({" 0 ",  "LINE",   " 8 ",  "signo",   " 10 ", "99.500",  " 20 ", "199.500",
                    " 30 ", "10.250", " 11 ", "100.500", " 21 ", "200.500", " 31 ", "10.250",
                    " 0 ",  "LINE",   " 8 ",  "signo",   " 10 ", "99.500",  " 20 ", "200.500",
                    " 30 ", "10.250", " 11 ", "100.500", " 21 ", "199.500", " 31 ", "10.250"}));
  }
}

TEST(Dxf, TodosLosTextosAEscala500En3D) {
  // S 500, t 1.4: h = 0.7; coordinates doubled, the text height stays 1.4.
  // Z 10.125 with 2 decimals is 10.12 (half to even).
  OpcionesDxf o;
  o.Escala = 500;
  o.Simbolos = Simbolo::kCirculo;
  o.Cota = o.Codigo = o.NumPunto = o.EstacionEnlace = true;
  o.TresDimensiones = true;
  struct Caso {
    bool numericas;
    const char* signo;
    const char* codigo;
    const char* enlace;
    const char* cota;
    const char* punto;
  };
  // With CapasNumericas each layer name becomes a number: signo 1, cota 2, codigo 3, N_PUNTO 4 and
  // Est_ENLACE 7.
  const Caso casos[] = {
      {false, "signo", "codigo", "Est_ENLACE", "cota", "N_PUNTO"},
      {true, "1", "3", "7", "2", "4"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.signo);
    // o is reused across cases, so only this flag changes between them.
    o.CapasNumericas = c.numericas;
    const auto texto3d = [&](const char* capa, const char* x, const char* y, const char* t) {
      return Crlf({" 0 ",   "TEXT", " 8 ",   capa,       " 10 ", x,      " 20 ", y,      " 30 ",
                   "10.12", " 40 ", "1.400", " 1 ",      t,      " 50 ", " 0 ",  " 41 ", " 1 ",
                   " 51 ",  " 0 ",  " 7 ",   "STANDARD", " 71 ", " 0 ",  " 72 ", " 0 "});
    };
    // The text offsets from the point are the same as at scale 1000 in NumeroDePuntoDeUnaEstacion
    // (the number at +0.233 and -1.680). They follow the text size 1.4, not h. The cota sits 0.7
    // above the point, and the code is printed with its padding. The circle radius is 1.4 / 5 =
    // 0.280.
    const std::string esperado =
        Crlf({" 0 ", "POINT", " 8 ",  c.signo,   " 10 ", "200.000", " 20 ", "400.000", " 30 ", "10.12", " 0 ", "CIRCLE",
              " 8 ", c.signo, " 10 ", "200.000", " 20 ", "400.000", " 30 ", "10.12",   " 40 ", "0.280"}) +
        texto3d(c.codigo, "200.000", "396.920", "AB         ") + texto3d(c.enlace, "196.920", "396.920", "12 ") +
        texto3d(c.cota, "200.000", "400.700", "10.12") + texto3d(c.punto, "200.233", "398.320", "12");
    // The point name " 12  " is printed trimmed as the number text.
    EXPECT_EQ(Entidades(Dxf({Registro(" 12  ", "AB", 100, 200, 10.125)}, o)), esperado);
  }
}

// Turns on every checkbox so that a test meets every kind of entity at once.
OpcionesDxf TodasLasCasillas(bool tresDimensiones) {
  OpcionesDxf o;
  o.Simbolos = Simbolo::kAspa;
  o.Cota = o.Codigo = o.NumPunto = o.EstacionEnlace = o.Lineas = true;
  o.TresDimensiones = tresDimensiones;
  return o;
}

TEST(Dxf, SinCodigos30Ni31En2D) {
  const std::vector<RegRes> registros = {Registro(" 0", "", 10, 20, 1, true), Registro("1", "X", 11, 21, 2)};
  const std::vector<RegLinea> lineas = {Linea(10, 20, 11, 21)};
  for (const bool tres : {false, true}) {
    const std::string dxf = Dxf(registros, TodasLasCasillas(tres), {}, lineas);
    // The search includes the line ends around the code, so a coordinate that contains 30 cannot
    // match.
    EXPECT_EQ(dxf.find("\r\n 30 \r\n") != std::string::npos, tres);
    EXPECT_EQ(dxf.find("\r\n 31 \r\n") != std::string::npos, tres);
  }
}

TEST(Dxf, LasLineasDibujadasVanDetrasConZCero) {
  OpcionesDxf o;
  o.TresDimensiones = true;
  // Drawn lines come after all points, each with Z 0 in 3D even though the point has Z 7. Both
  // directions of the same segment are kept, and Z uses two decimals by default.
  EXPECT_EQ(
      Entidades(Dxf({Registro("1", "", 10, 20, 7)}, o, {}, {Linea(10, 20, 11.5, 21), Linea(11.5, 21, 10, 20)})),
      Crlf({" 0 ",    "POINT",  " 8 ",   "signo", " 10 ",   "10.000", " 20 ",   "20.000", " 30 ", "7.00",   " 0 ",
            "LINE",   " 8 ",    "signo", " 10 ",  "10.000", " 20 ",   "20.000", " 30 ",   "0.00", " 11 ",   "11.500",
            " 21 ",   "21.000", " 31 ",  "0.00",  " 0 ",    "LINE",   " 8 ",    "signo",  " 10 ", "11.500", " 20 ",
            "21.000", " 30 ",   "0.00",  " 11 ",  "10.000", " 21 ",   "20.000", " 31 ",   "0.00"}));
}

TEST(Dxf, LosBytesDeControlDeUnTextoSonBlancos) {
  OpcionesDxf o;
  o.Codigo = o.NumPunto = true;
  // Tab, CR, LF and byte 1 become blanks while byte 0xC1 is kept, and the eight-byte code is then
  // padded to ten. The point "1\t2" becomes "1 2".
  const std::string dxf = Dxf({Registro("1\t2", "A\rB\nC\tD\x01\xC1", 0, 0, 0)}, o);
  EXPECT_NE(dxf.find("\r\n 1 \r\nA B C D \xC1  \r\n"), std::string::npos);
  EXPECT_NE(dxf.find("\r\n 1 \r\n1 2\r\n"), std::string::npos);
  // Only the line ends of the file remain: each CR is followed by LF and
  // each LF follows a CR.
  for (std::size_t i = 0; i < dxf.size(); ++i) {
    if (dxf[i] == '\r') {
      EXPECT_EQ(dxf[i + 1], '\n') << i;
    } else if (dxf[i] == '\n') {
      EXPECT_EQ(dxf[i - 1], '\r') << i;
    }
  }
}

TEST(Dxf, NumeroDePuntoDeUnaEstacion) {
  // h = 1.4 at scale 1000: the number sits at (X + h/6, Y - 1.2 h).
  const std::vector<RegBase> bases = {Base("B1", 5, 6), Base(" E7 ", 100, 200), Base("E8", 100, 200)};
  struct Caso {
    RegRes registro;
    bool nombreDeEstacion;
    const char* texto;
    const char* x;
    const char* y;
  };
  // With NombreDeEstacion off, or for a record that is not a station, the text is the trimmed
  // point number. A station with no base at both its X and its Y gets an empty text.
  const Caso casos[] = {
      {Registro(" 0", "", 100, 200, 0, true), true, "E7", "100.233", "198.320"},  // the first base at its X and Y
      {Registro(" 0", "", 100, 201, 0, true), true, "", "100.233", "199.320"},    // no base there
      {Registro(" 0", "", 5, 200, 0, true), true, "", "5.233", "198.320"},        // X of one base, Y of another
      {Registro(" 0 ", "", 100, 200, 0, true), false, "0", "100.233", "198.320"},
      {Registro(" 33 ", "", 100, 200, 0, false), true, "33", "100.233", "198.320"},  // not a station
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.texto);
    OpcionesDxf o;
    o.NumPunto = true;
    o.NombreDeEstacion = c.nombreDeEstacion;
    const std::string dxf = Dxf({c.registro}, o, bases);
    // Appending kCola checks that the number is the last entity written.
    EXPECT_NE(dxf.find(TextoEsperado("N_PUNTO", c.x, c.y, "1.400", c.texto) + kCola), std::string::npos);
  }
}

TEST(Dxf, AvisaDeCadaRegistro) {
  std::vector<int> vistos;
  // The callback gets each record's position counted from 1, in order.
  GeneraDxf(std::vector<RegRes>{Registro("1", "", 1, 1, 1), Registro("2", "", 2, 2, 2)}, {}, {}, OpcionesDxf{},
            [&](int n) { vistos.push_back(n); });
  EXPECT_EQ(vistos, (std::vector<int>{1, 2}));
}

TEST(Dxf, LeeEscalaYTamanoTecleados) {
  struct Caso {
    const char* escala;
    const char* tamano;
    double s;
    double t;
    const char* mensaje;
  };
  // A comma is read as the decimal point and leading blanks are allowed. The scale is checked
  // first, so an empty scale gives kDxfSinEscala even with an empty size, and 0 with 0 gives only
  // the scale message. For every refused case both values read as 0 through value_or.
  const Caso casos[] = {
      {"1000", "1.4", 1000, 1.4, ""},
      {"500,5", " 2,5", 500.5, 2.5, ""},
      {"", "1.4", 0, 0, kDxfSinEscala},
      {"", "", 0, 0, kDxfSinEscala},
      {"0", "1.4", 0, 0, kDxfEscalaIncorrecta},
      {"abc", "1.4", 0, 0, kDxfEscalaIncorrecta},
      {"-500", "1.4", 0, 0, kDxfEscalaIncorrecta},
      {"1e999", "1.4", 0, 0, kDxfEscalaIncorrecta},
      {"0", "0", 0, 0, kDxfEscalaIncorrecta},
      {"1000", "0", 0, 0, kDxfTextoIncorrecto},
      {"1000", "", 0, 0, kDxfTextoIncorrecto},
      {"1000", "-1", 0, 0, kDxfTextoIncorrecto},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.escala) + " / " + c.tamano);
    const NumerosDxf n = LeeNumerosDxf(c.escala, c.tamano);
    EXPECT_EQ(n.mensaje, c.mensaje);
    EXPECT_EQ(n.escala.value_or(0), c.s);
    EXPECT_EQ(n.tamanoTexto.value_or(0), c.t);
  }
}

// A job on disk: a result file with a station and a point, its lines file
// with one line, and no bases file.
struct TrabajoEnDisco {
  prueba::CarpetaTemporal carpeta;
  Trabajo trabajo;

  // With numLineas -1 no lines file is written. Otherwise one line record is written but the count
  // stored is numLineas, so a count of 0 leaves a record that the count hides.
  explicit TrabajoEnDisco(int numLineas) {
    trabajo.nomfitxer = carpeta.Fichero("OBRA.res");
    trabajo.nomfpunt = trabajo.nomfitxer;
    FicheroResultados r = FicheroResultados::Crea(trabajo.nomfitxer);
    // Record 1 is a station and record 2 a point, and the header is written after them with a
    // count of 2.
    r.Escribe(1, Registro(" 0", "", 10, 20, 1, true));
    r.Escribe(2, Registro("1", "", 11, 21, 2));
    r.EscribeCabecera(2, true);
    trabajo.Resultados.emplace(std::move(r));
    trabajo.NumRegistros = 2;
    if (numLineas >= 0) {
      FicheroLineas l = FicheroLineas::Crea(NombreLin(trabajo.nomfitxer));
      l.Escribe(1, Linea(10, 20, 11, 21));
      l.EscribeNumLineas(numLineas);
      l.Cierra();
    }
  }
};

TEST(Dxf, LineasDibujadasDelFicheroDeLineas) {
  const std::string linea = Lineas2D("signo", "10.000", "20.000", "11.000", "21.000");
  struct Caso {
    int numLineas;  // -1: no lines file
    bool marcada;
    bool dibujada;
    bool sinLineas;
  };
  // The line is drawn only when the option is on and the stored count covers it.
  // SinLineasDibujadas is true for a count of 0 and for an empty Trabajo, but false when the lines
  // file is absent.
  const Caso casos[] = {
      {1, true, true, false},
      {1, false, false, false},
      {0, true, false, true},
      {-1, true, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.numLineas);
    TrabajoEnDisco t(c.numLineas);
    EXPECT_EQ(SinLineasDibujadas(t.trabajo), c.sinLineas);
    OpcionesDxf o;
    o.Lineas = c.marcada;
    const std::string ruta = t.carpeta.Fichero("plano.dxf");
    EscribeDxf(ruta, t.trabajo, o);
    const std::string dxf = prueba::LeeBytes(ruta);
    EXPECT_EQ(dxf.find(linea + kCola) != std::string::npos, c.dibujada);
    // The header shows that the file is written even when no line is drawn.
    EXPECT_EQ(dxf.substr(0, kCabecera.size()), kCabecera);
  }
  EXPECT_TRUE(SinLineasDibujadas(Trabajo{}));
}

TEST(Dxf, UnFalloDejaElFicheroAnterior) {
  TrabajoEnDisco t(1);
  const std::string ruta = t.carpeta.Fichero("plano.dxf");
  prueba::EscribeBytes(ruta, "anterior");
  OpcionesDxf o;
  o.Escala = 1e-320;  // the drawing coordinates overflow
  // The failed write must leave the existing plano.dxf as it was.
  EXPECT_THROW(EscribeDxf(ruta, t.trabajo, o), Error);
  EXPECT_EQ(prueba::LeeBytes(ruta), "anterior");
  // A folder that does not exist is reported as ErrorFichero.
  EXPECT_THROW(EscribeDxf(t.carpeta.Fichero("no/existe.dxf"), t.trabajo, OpcionesDxf{}), ErrorFichero);
}

}  // namespace
}  // namespace velorin
