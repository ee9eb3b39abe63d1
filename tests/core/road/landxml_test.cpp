/*
 * Exercises the LandXML reader: small documents are built in memory, LeeLandXml turns the chosen
 * alignment into plan text ("*PLT1", the name, one line per point) and profile text ("*ALZ1"), and
 * the tests check those lines, the source line kept for each point, the error messages, and that
 * the plan read back by PlantaLandXml passes CompruebaPlanta. Documento fixes the document's first
 * four lines so the expected line numbers hold, and Recta and Punto write elements with the
 * northing before the easting. The last test goes through real files and ConvierteLandXmlAGdm.
 */
#include "core/road/landxml.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "core/road/comprobacion.h"
#include "core/road/conversion.h"
#include "core/shell/numeros.h"
#include "error_de.h"

namespace velorin {
namespace {

using prueba::ErrorDe;

// Azimuths here are in gon, 400 to a turn, so a quarter turn is 100 gon and 200/π gon make one
// radian.
constexpr double kGonPorRadian = 200.0 / std::numbers::pi;

// A LandXML document: line 1 the declaration, line 2 the root, line 3 the
// units, line 4 "<Alignments>", the alignments from line 5 on.
std::string Documento(const std::string& ejes, const std::string& unidades = "<Metric linearUnit=\"meter\"/>") {
  return "<?xml version=\"1.0\"?>\n"
         "<LandXML xmlns=\"http://www.landxml.org/schema/LandXML-1.2\" version=\"1.2\">\n"
         "<Units>" +
         unidades +
         "</Units>\n"
         "<Alignments>\n" +
         ejes + "</Alignments>\n</LandXML>\n";
}

// Writes "northing easting" in LandXML order; the plan lines read back give X (easting) before Y
// (northing).
std::string Punto(const char* nombre, double norte, double este) {
  return std::string("<") + nombre + ">" + FormatoNum(norte, 6, 0) + " " + FormatoNum(este, 6, 0) + "</" + nombre + ">";
}

// The attributes are pasted right after "<Line", so a non-empty string must begin with a space.
std::string Recta(double n0, double e0, double n1, double e1, const std::string& atributos = "") {
  return "<Line" + atributos + ">" + Punto("Start", n0, e0) + Punto("End", n1, e1) + "</Line>\n";
}

// The point lines of a text, without the two header lines.
std::vector<std::string> Lineas(const std::string& texto) {
  std::vector<std::string> r;
  std::size_t i = 0;
  while (i < texto.size()) {
    const auto fin = texto.find("\r\n", i);
    r.push_back(texto.substr(i, fin - i));
    i = fin + 2;
  }
  // Drops the "*PLT1" (or "*ALZ1") line and the alignment name, so the text must hold at least
  // those two lines.
  return std::vector<std::string>(r.begin() + 2, r.end());
}

// Findings of the geometry check on the plan read back by the CLIP reader.
std::vector<std::string> Hallazgos(const EjeLandXml& eje) {
  std::vector<PuntoPlantaComprobacion> puntos;
  // Each text field of a read-back point goes through LeeNumero before the check; an empty vector
  // from CompruebaPlanta means no findings.
  for (const Planta& p : PlantaLandXml(eje, "eje.xml").Puntos) {
    puntos.push_back({p.Linea, LeeNumero(p.Pkpto), LeeNumero(p.Xpto), LeeNumero(p.Ypto), LeeNumero(p.Azimut),
                      LeeNumero(p.Radio), LeeNumero(p.Parametro)});
  }
  return CompruebaPlanta("eje.xml", puntos);
}

// One units element and the two point lines expected under it, joined by "|".
struct CasoUnidad {
  const char* unidades;
  const char* puntos;  // the two point lines
};

TEST(LeeLandXml, UnidadesEnMetros) {
  const CasoUnidad casos[] = {
      {"<Metric linearUnit=\"meter\"/>",
       "10.0000 2000.0000 1000.0000 0.0000 0.00000 0.00000|110.0000 2000.0000 1100.0000 0.0000 0.00000 0.00000"},
      {"<Imperial linearUnit=\"foot\"/>",
       "3.0480 609.6000 304.8000 0.0000 0.00000 0.00000|33.5280 609.6000 335.2800 0.0000 0.00000 0.00000"},
      {"<Imperial linearUnit=\"USSurveyFoot\"/>",
       "3.0480 609.6012 304.8006 0.0000 0.00000 0.00000|33.5281 609.6012 335.2807 0.0000 0.00000 0.00000"},
  };
  // The same 100-unit line runs north from N1000 E2000 with staStart 10, and every value is scaled
  // to metres: in feet 10 × 0.3048 = 3.0480 and 2000 × 0.3048 = 609.6000, in US survey feet 2000 ×
  // 1200/3937 = 609.6012. Each point line is chainage, X, Y and three more fields.
  for (const CasoUnidad& c : casos) {
    const std::string xml =
        Documento("<Alignment name=\"E\" staStart=\"10\"><CoordGeom>\n" +
                      Recta(1000, 2000, 1100, 2000, " length=\"100\"") + "</CoordGeom></Alignment>\n",
                  c.unidades);
    const EjeLandXml eje = LeeLandXml(xml, "eje.xml", "");
    const auto l = Lineas(eje.Planta);
    ASSERT_EQ(l.size(), 2u) << c.unidades;
    EXPECT_EQ(l[0] + "|" + l[1], c.puntos) << c.unidades;
    // The plan text opens with "*PLT1" and the alignment name, each on its own CRLF line.
    EXPECT_EQ(eje.Planta.substr(0, 10), "*PLT1\r\nE\r\n");
  }
}

// An S-shaped design: a straight north, an arc, a clothoid between two arcs
// of the same hand, the second arc, an exit clothoid and a straight; `giro`
// +1 turns right ("cw"), -1 left ("ccw"). Coordinates are computed along
// the elements, so the design is sound.
std::string DisenoConClotoides(double giro, bool conPI) {
  const char* rot = giro > 0 ? "cw" : "ccw";
  struct Tramo {
    const char* tipo;
    double longitud, r0, r1;  // 0: straight
  };
  // Chainages come out at 0, 100, 150, 210, 240, 280 and 330 as the lengths add up; the clothoids
  // run from R200 to R100 and from R100 to a straight.
  const Tramo tramos[] = {{"Line", 100, 0, 0},     {"Curve", 50, 200, 200}, {"Spiral", 60, 200, 100},
                          {"Curve", 30, 100, 100}, {"Spiral", 40, 100, 0},  {"Line", 50, 0, 0}};
  double e = 2000;
  double n = 1000;
  double az = 0;
  std::string xml;
  for (const Tramo& t : tramos) {
    // Curvature is signed by the hand: +1/R for a right turn, -1/R for a left one, zero on a
    // straight.
    const double k0 = t.r0 == 0 ? 0 : giro / t.r0;
    const double k1 = t.r1 == 0 ? 0 : giro / t.r1;
    const PosicionEjePlanta fin = RecorreElemento(e, n, az, t.longitud, k0, k1);
    // The radius attribute is the starting radius, "INF" when the element starts straight.
    const std::string radio = [](double r) { return r == 0 ? std::string("INF") : FormatoNum(r, 3, 0); }(t.r0);
    const std::string atributos = " length=\"" + FormatoNum(t.longitud, 6, 0) + "\"";
    if (std::string(t.tipo) == "Line") {
      xml += Recta(n, e, fin.y, fin.x, atributos);
    } else if (std::string(t.tipo) == "Curve") {
      // The centre lies a quarter turn to the turning side of the current azimuth, north by cos
      // and east by sin since azimuths count from north: at azimuth 0 turning right, normal = 100
      // gon = π/2, so the first arc's centre is 200 east of its start.
      const double normal = (az + giro * 100) / kGonPorRadian;
      xml += "<Curve rot=\"" + std::string(rot) + "\" radius=\"" + radio + "\"" + atributos + ">" +
             Punto("Start", n, e) + Punto("Center", n + t.r0 * std::cos(normal), e + t.r0 * std::sin(normal)) +
             Punto("End", fin.y, fin.x) + "</Curve>\n";
    } else {
      const std::string radioFin = t.r1 == 0 ? std::string("INF") : FormatoNum(t.r1, 3, 0);
      // A PI that is not where the tangents meet: directions come from the
      // chord, not from it.
      xml += "<Spiral rot=\"" + std::string(rot) + "\" spiType=\"clothoid\" radiusStart=\"" + radio +
             "\" radiusEnd=\"" + radioFin + "\" dir=\"123.4\"" + atributos + ">" + Punto("Start", n, e) +
             (conPI ? Punto("PI", n + 1, e + 1) : "") + Punto("End", fin.y, fin.x) + "</Spiral>\n";
    }
    // Each element starts exactly where the previous one ended, so the alignment has no gaps.
    e = fin.x;
    n = fin.y;
    az = fin.azimut;
  }
  return Documento("<Alignment name=\"S\">\n<CoordGeom>\n" + xml + "</CoordGeom>\n</Alignment>\n");
}

TEST(LeeLandXml, ClotoideEntreDosArcosADerechasYAIzquierdas) {
  // Each hand is read with and without the stray PI; all four designs must give the same
  // chainages, parameters and line numbers, with radii that differ only in sign.
  for (const double giro : {1.0, -1.0}) {
    for (const bool conPI : {false, true}) {
      const EjeLandXml eje = LeeLandXml(DisenoConClotoides(giro, conPI), "eje.xml", "S");
      const auto l = Lineas(eje.Planta);
      ASSERT_EQ(l.size(), 7u);
      const PlantaLeida planta = PlantaLandXml(eje, "eje.xml");
      const char* const pks[] = {"0", "100", "150", "210", "240", "280", "330"};
      // R and A of the element that ends at each point; A = √(L / |1/R0 - 1/R1|).
      const double radios[] = {0, 0, 200, 100, 100, 0, 0};
      // Worked: 60 / |1/200 - 1/100| = 12000 and √12000 = 109.54451; 40 / |1/100 - 0| = 4000 and
      // √4000 = 63.24555; arcs and straights carry 0.
      const char* const parametros[] = {"0", "0", "0", "109.54451", "0", "63.24555", "0"};
      for (std::size_t i = 0; i < l.size(); ++i) {
        EXPECT_EQ(planta.Puntos[i].Pkpto, pks[i]) << i;
        EXPECT_EQ(LeeNumero(planta.Puntos[i].Radio), giro * radios[i]) << i;
        EXPECT_EQ(planta.Puntos[i].Parametro, parametros[i]) << i;
        // Each point carries the line of the element that ends there (the
        // first, of the first element): CoordGeom is on line 6.
        EXPECT_EQ(planta.Puntos[i].Linea, 7 + (i == 0 ? 0 : static_cast<int>(i) - 1)) << i;
      }
      // With coordinates traced along the elements, the geometry check finds nothing for either
      // hand.
      EXPECT_EQ(Hallazgos(eje), std::vector<std::string>()) << giro;
    }
  }
}

TEST(LeeLandXml, ElementoDeMenosDeUnMilimetroSeQuita) {
  // The 0.0008 line and the 0.0002 clothoid are both under a millimetre and are dropped, leaving
  // three points from the two long lines.
  const std::string xml =
      Documento("<Alignment name=\"E\"><CoordGeom>\n" + Recta(0, 0, 100, 0) + Recta(100, 0, 100.0008, 0) +
                "<Spiral rot=\"cw\" spiType=\"clothoid\" length=\"0.0002\" radiusStart=\"INF\" "
                "radiusEnd=\"50\"><Start>100.0008 0</Start><End>100.0008 0</End></Spiral>\n" +
                Recta(100.0008, 0, 150.0008, 0) + "</CoordGeom></Alignment>\n");
  const EjeLandXml eje = LeeLandXml(xml, "eje.xml", "");
  const auto l = Lineas(eje.Planta);
  ASSERT_EQ(l.size(), 3u);
  // The middle point is the end of the first line at chainage 100, not the end of the dropped
  // elements.
  EXPECT_EQ(l[1], "100.0000 0.0000 100.0000 0.0000 0.00000 0.00000");
  // The chainage still counts the elements left out.
  EXPECT_EQ(l[2], "150.0010 0.0000 150.0008 0.0000 0.00000 0.00000");
  EXPECT_EQ(eje.LineasPlanta, (std::vector<int>{6, 6, 9}));
  EXPECT_EQ(Hallazgos(eje), std::vector<std::string>());
}

TEST(LeeLandXml, VariosEjesPidenElNombre) {
  const auto eje = [](const char* nombre, double n) {
    return std::string("<Alignment name=\"") + nombre + "\"><CoordGeom>" + Recta(n, 0, n + 10, 0) +
           "</CoordGeom></Alignment>\n";
  };
  const std::string xml = Documento(eje("Norte", 0) + eje("Ronda Sur", 500));
  EXPECT_EQ(EjesLandXml(xml, "f.xml"), (std::vector<std::string>{"Norte", "Ronda Sur"}));
  // With two alignments an empty name is refused, and so is an unknown one; both messages list the
  // names in document order.
  EXPECT_EQ(ErrorDe([&] { LeeLandXml(xml, "f.xml", ""); }),
            "Error en f.xml: el fichero tiene varios ejes; elija uno: «Norte», «Ronda Sur»");
  EXPECT_EQ(ErrorDe([&] { LeeLandXml(xml, "f.xml", "Este"); }),
            "Error en f.xml: no hay ningún eje llamado «Este»; los del fichero son: «Norte», «Ronda Sur»");
  // Without staStart the chainage starts at 0, and the chosen alignment's first point is at
  // northing 500.
  EXPECT_EQ(Lineas(LeeLandXml(xml, "f.xml", "Ronda Sur").Planta)[0], "0.0000 0.0000 500.0000 0.0000 0.00000 0.00000");
}

TEST(LeeLandXml, RasanteConVerticesYCurvas) {
  // The alignment has no CoordGeom; the ground surface, the Feature and the second ProfAlign do
  // not reach the output, and a line break inside a PVI is accepted. Values are in feet: elevation
  // 104 × 0.3048 = 31.6992 ("C") and curve length 120 × 0.3048 = 36.576 ("L"), while plain PVIs
  // carry length 0.
  const std::string xml = Documento(
      "<Alignment name=\"E\"><Profile><ProfSurf name=\"terreno\"><PntList2D>0 1 2 3</PntList2D></ProfSurf>\n"
      "<ProfAlign name=\"rasante\">\n"
      "<PVI>0 100</PVI>\n"
      "<ParaCurve length=\"120\">200 104</ParaCurve>\n"
      "<CircCurve length=\"80.5\" radius=\"-3000\">400 101.5</CircCurve>\n"
      "<Feature><Property label=\"a\" value=\"b\"/></Feature>\n"
      "<PVI>  600\n 103.25 </PVI>\n"
      "</ProfAlign>\n"
      "<ProfAlign name=\"otra\"><PVI>0 0</PVI><PVI>1 1</PVI></ProfAlign>\n"
      "</Profile></Alignment>\n",
      "<Imperial linearUnit=\"foot\"/>");
  const EjeLandXml eje = LeeLandXml(xml, "eje.xml", "");
  // Without CoordGeom the plan text is empty, not even a header.
  EXPECT_TRUE(eje.Planta.empty());
  EXPECT_EQ(eje.Alzado,
            "*ALZ1\r\nE\r\n"
            "0.0000 30.4800C 0.00000L\r\n"
            "60.9600 31.6992C 36.57600L\r\n"
            "121.9200 30.9372C 24.53640L\r\n"
            "182.8800 31.4706C 0.00000L\r\n");
  const AlzadoLeido alzado = AlzadoLandXml(eje, "eje.xml");
  ASSERT_EQ(alzado.Puntos.size(), 4u);
  EXPECT_EQ(alzado.Puntos[1].Longitud, "36.57600");
  EXPECT_EQ(alzado.Puntos[3].Linea, 11);
  EXPECT_EQ(ErrorDe([&] { PlantaLandXml(eje, "eje.xml"); }),
            "Error en eje.xml: el eje «E» no tiene planta (CoordGeom)");
}

TEST(LeeLandXml, ElementosQueNoSeAdmitenDicenSuLinea) {
  const struct {
    std::string ejes;
    const char* mensaje;
  } casos[] = {
      {"<Alignment name=\"E\"><CoordGeom>\n" + Recta(0, 0, 10, 0) +
           "<Spiral spiType=\"cubic\" rot=\"cw\" length=\"10\" radiusStart=\"INF\" radiusEnd=\"50\"></Spiral>\n"
           "</CoordGeom></Alignment>\n",
       "Error en f.xml, línea 7: solo se admiten clotoides (spiType=\"clothoid\"), no «cubic» (Spiral)"},
      {"<Alignment name=\"E\"><CoordGeom>\n<Chain>1 2</Chain>\n</CoordGeom></Alignment>\n",
       "Error en f.xml, línea 6: elemento de planta no admitido; solo se leen Line, Curve y Spiral (Chain)"},
      {"<Alignment name=\"E\"><Profile><ProfAlign>\n<PVI>0 1</PVI>\n"
       "<UnsymParaCurve lengthIn=\"10\" lengthOut=\"20\">50 2</UnsymParaCurve>\n"
       "<PVI>100 1</PVI></ProfAlign></Profile></Alignment>\n",
       "Error en f.xml, línea 7: elemento de rasante no admitido; solo se leen PVI, ParaCurve y CircCurve "
       "(UnsymParaCurve)"},
      {"<Alignment name=\"E\"><CoordGeom>\n<Line><Start>0 x</Start><End>1 1</End></Line>\n"
       "</CoordGeom></Alignment>\n",
       "Error en f.xml, línea 6: el punto Start no es un número: «x» (Line)"},
      {"<Alignment name=\"E\"><CoordGeom>\n<Line><Start>0 1e400</Start><End>1 1</End></Line>\n"
       "</CoordGeom></Alignment>\n",
       "Error en f.xml, línea 6: el punto Start está fuera de rango (Line)"},
      {"<Alignment name=\"E\" staStart=\"0\"><CoordGeom>\n" + Recta(0, 0, 100, 0, " staStart=\"0\"") +
           Recta(100, 0, 150, 0, " staStart=\"100.002\"") + "</CoordGeom></Alignment>\n",
       "Error en f.xml, línea 7: el elemento empieza en el Pk 100.002 y los anteriores acaban en el Pk 100.000 "
       "(Line)"},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(ErrorDe([&] { LeeLandXml(Documento(c.ejes), "f.xml", ""); }), c.mensaje);
  }
  // A refused element of another alignment does not matter.
  const std::string dos = Documento(casos[1].ejes + "<Alignment name=\"B\"><CoordGeom>" + Recta(0, 0, 10, 0) +
                                    "</CoordGeom></Alignment>\n");
  // Only the chosen alignment "B" is read, so the Chain in "E" raises nothing and B's single line
  // gives two points.
  EXPECT_EQ(Lineas(LeeLandXml(dos, "f.xml", "B").Planta).size(), 2u);
}

TEST(LeeLandXml, NombreEnWindows1252OLatin1) {
  for (const char* codificacion : {"windows-1252", "ISO-8859-1"}) {
    // The alignment name holds a byte above 0x7F in the single-byte encoding the prolog declares,
    // and EjesLandXml must return that same byte.
    const std::string xml = std::string("<?xml version=\"1.0\" encoding=\"") + codificacion +
                            "\"?>\n<LandXML><Alignments><Alignment name=\"Eje \xF1\"><CoordGeom>" + Recta(0, 0, 10, 0) +
                            "</CoordGeom></Alignment></Alignments></LandXML>";
    EXPECT_EQ(EjesLandXml(xml, "f.xml"), std::vector<std::string>{"Eje \xF1"}) << codificacion;
  }
}

TEST(LeeLandXml, XmlMalFormadoDiceSuLinea) {
  EXPECT_EQ(ErrorDe([] { LeeLandXml("<?xml version=\"1.0\"?>\n<LandXML>\n<Alignments>\n</LandXML>\n", "f.xml", ""); }),
            "Error en f.xml, línea 4: el XML no es válido: la etiqueta de cierre no es la del elemento abierto");
  EXPECT_EQ(
      ErrorDe([] { LeeLandXml("<LandXML>\n<Units>\n", "f.xml", ""); }),
      "Error en f.xml, línea 3: el XML no es válido: el fichero acaba sin cerrar sus elementos, o no tiene ninguno");
  EXPECT_EQ(ErrorDe([] { LeeLandXml("<LandXML/>", "f.xml", ""); }),
            "Error en f.xml: el fichero no tiene ningún eje (Alignment)");
}

TEST(ConvierteLandXmlAGdm, PlantaYAlzadoDelMismoFichero) {
  prueba::CarpetaTemporal carpeta;
  const std::string xml = carpeta.Fichero("eje.xml");
  prueba::EscribeBytes(xml, Documento("<Alignment name=\"E\"><CoordGeom>\n" + Recta(1000, 2000, 1100, 2000) +
                                      "</CoordGeom><Profile><ProfAlign><PVI>0 50</PVI><PVI>100 51</PVI>"
                                      "</ProfAlign></Profile></Alignment>\n"));
  // One file holds both plan and profile, so the same path is given for both inputs.
  const auto escritos = ConvierteLandXmlAGdm({xml, xml, ""}, carpeta.Fichero("eje.gdm"), {});
  ASSERT_EQ(escritos.size(), 2u);
  // Plan labels are 80 chainage, 37 northing and 38 easting; after the end point at 100 one more
  // point follows at 100.001 with both coordinates raised by 0.001.
  EXPECT_EQ(prueba::LeeBytes(escritos[0].Ruta),
            "80=0\r\n37=1000\r\n38=2000\r\n80=100\r\n37=1100\r\n38=2000\r\n"
            "80=100.001\r\n37=1100.001\r\n38=2000.001\r\n");
  // The profile gives label 80 for chainage and 39 for elevation, written with four decimals.
  EXPECT_EQ(prueba::LeeBytes(escritos[1].Ruta), "80=0.0000\r\n39=50.0000\r\n80=100.0000\r\n39=51.0000\r\n");
}

}  // namespace
}  // namespace velorin
