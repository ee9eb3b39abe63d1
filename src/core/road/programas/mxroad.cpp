/*
 * Reads MX-Road listings and turns them into ACU records and the model for the geometry check.
 * Plan and profile come as tables of coded points after a "NOMB." heading, and sections as blocks
 * under "P.K." lines. Plan point codes become element kinds, with radii taken from neighbouring
 * points and lengths from chainage differences. Profile curve start and end points become a vertex
 * at the curve's middle, with grades recomputed between vertices. Sections are written against the
 * profile objects, so they appear only when a profile is given and yields vertices.
 */
#include "core/road/programas/mxroad.h"

#include <cmath>

#include "core/road/acu.h"
#include "core/road/clip.h"
#include "core/road/error_trazado.h"
#include "core/road/programas/apoyo_listados.h"
#include "core/road/textos_trazado.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// Table fields are split at spaces and tabs only, so a decimal comma stays inside its field until
// PuntoDecimal turns it into a point.
constexpr std::string_view kBlancos = " \t";
constexpr FormaCampoAcu kForma = FormaCampoAcu::kComa;
// The count of decimals passed to PkNormalizado for section chainages.
constexpr int kSinCorte = 15;

// Case-sensitive, unlike ContieneSinMayusculas.
bool Contiene(std::string_view linea, std::string_view trozo) { return linea.find(trozo) != std::string_view::npos; }

bool EsUno(std::string_view codigo, std::initializer_list<std::string_view> lista) {
  for (std::string_view c : lista) {
    if (codigo == c) {
      return true;
    }
  }
  return false;
}

// A plan point: running number, X, Y, a field not used, chainage, azimuth,
// radius, ..., code.
constexpr std::size_t kCamposPlanta = 8;
// A profile point: number, two fields not used, elevation, chainage, grade,
// Kv, a field not used, code.
constexpr std::size_t kCamposAlzado = 9;

// Reads the file's one point table, each point having at least minimo fields.
std::vector<PuntoMxRoad> TablaDe(const std::string& ruta, std::size_t minimo) {
  return LeeFicheroListado(ruta, [minimo](LectorLineas& lector) { return LeeTablaMxRoad(lector, minimo); });
}

// A field that must be a number (decimal commas read as points).
double Numero(const std::string& fichero, const PuntoMxRoad& p, std::size_t i, std::string_view que) {
  // Decimal commas become points before the check; the error quotes the field as it stood.
  const std::string t = PuntoDecimal(p.Campos[i]);
  if (!EsNumeroDecimal(t)) {
    throw ErrorTrazado(fichero, p.Linea, std::string(que) + " no es un número: \"" + p.Campos[i] + "\"");
  }
  return LeeNumero(t);
}

// The plan as the ACU writer takes it: one object per point, its kind from
// the point's code, the element running to the next point.
std::vector<ObjetoPlanta> PlantaMxRoad(const std::string& fichero) {
  const std::vector<PuntoMxRoad> puntos = TablaDe(fichero, kCamposPlanta);
  std::vector<ObjetoPlanta> planta;
  std::vector<double> radios;
  // All radii are read first so that a point can take the radius of the point after it.
  for (const PuntoMxRoad& p : puntos) {
    radios.push_back(Numero(fichero, p, 6, "el radio"));
  }
  for (std::size_t i = 0; i < puntos.size(); ++i) {
    const PuntoMxRoad& p = puntos[i];
    const std::string& codigo = p.Campos.back();
    ObjetoPlanta o;
    o.x = Numero(fichero, p, 1, "la X");
    o.y = Numero(fichero, p, 2, "la Y");
    o.pk = Numero(fichero, p, 4, "el Pk");
    o.azimut = Numero(fichero, p, 5, "el acimut");
    const double siguiente = i + 1 < puntos.size() ? radios[i + 1] : 0;
    const double anterior = i > 0 ? radios[i - 1] : 0;
    if (EsUno(codigo, {"PBT", "ST", "PT"})) {
      o.tipo = TipoPlanta::Recta;
    } else if (EsUno(codigo, {"PBC", "SC", "PC", "PRC", "PCC"})) {
      o.tipo = TipoPlanta::Curva;
      o.radio = radios[i];
    } else if (EsUno(codigo, {"TS", "SS"})) {
      o.tipo = TipoPlanta::Clote;
      o.radio = siguiente;
    } else if (codigo == "CS") {
      // A spiral from an arc into a sharper arc of the same hand leads into
      // the next arc; any other leaves the arc before it.
      const bool aOtroArco = i + 1 < puntos.size() && puntos[i + 1].Campos.back() == "SC";
      // Radii 500 before and 300 after, both positive, with "SC" next give an entry spiral of
      // radius 300. Radii 300 before and 500 after give an exit spiral leaving radius 300.
      if (std::fabs(anterior) > std::fabs(siguiente) && aOtroArco && anterior * siguiente > 0) {
        o.tipo = TipoPlanta::Clote;
        o.radio = siguiente;
      } else {
        o.tipo = TipoPlanta::Clots;
        o.radio = anterior;
      }
    } else if (!EsUno(codigo, {"PAT", "PAC"})) {
      throw ErrorTrazado(fichero, p.Linea, "código de punto desconocido: \"" + codigo + "\"");
    }
    planta.push_back(o);
  }
  for (std::size_t i = 0; i + 1 < planta.size(); ++i) {
    // Each element runs to the next point, so its length is the chainage difference rounded to the
    // millimetre; the last object's length is not set here.
    const double longitud = Redondea(planta[i + 1].pk - planta[i].pk, 3);
    planta[i].longitud = longitud;
  }
  return planta;
}

// The profile's vertices: the first point, every "TT", "PAC" or "PAT" point
// (no curve), and for every curve start followed by its end a vertex half
// way, on the start's grade. The curve's start and end points themselves
// are no vertices.
struct VerticeMxRoad {
  ObjetoAlzado objeto;
  // The point's table line, used in error messages.
  int linea = 0;
};

// Removes every '0' character from a code, so "PT00" reads as "PT".
std::string SinCeros(std::string codigo) {
  std::string r;
  for (char c : codigo) {
    if (c != '0') {
      r += c;
    }
  }
  return r;
}

std::vector<VerticeMxRoad> VerticesMxRoad(const std::string& fichero) {
  const std::vector<PuntoMxRoad> puntos = TablaDe(fichero, kCamposAlzado);
  std::vector<VerticeMxRoad> v;
  for (std::size_t i = 0; i < puntos.size(); ++i) {
    const PuntoMxRoad& p = puntos[i];
    // The code is the ninth field, the elevation the fourth and the chainage the fifth.
    const std::string codigo = SinCeros(p.Campos[8]);
    const double cota = Numero(fichero, p, 3, "la cota");
    const double pk = Numero(fichero, p, 4, "el Pk");
    // The first point always opens the profile, whatever its code.
    if (i == 0) {
      ObjetoAlzado o;
      o.pk = pk;
      o.cota = cota;
      v.push_back({o, p.Linea});
      continue;
    }
    if (EsUno(codigo, {"TT", "PAC", "PAT"})) {
      ObjetoAlzado o;
      o.tipo = TipoAlzado::Pv;
      o.pk = pk;
      o.cota = cota;
      v.push_back({o, p.Linea});
      continue;
    }
    // Some codes both end a curve and start the next, so "PCC" or "VX" can be an end in one check
    // and a start in the next.
    const bool inicio = EsUno(codigo, {"PC", "VX", "VM", "PCC", "PRC", "VMX", "PBC"});
    if (!inicio || i + 1 >= puntos.size() ||
        !EsUno(SinCeros(puntos[i + 1].Campos[8]), {"PT", "PAC", "VX", "VM", "PCC", "PRC"})) {
      continue;
    }
    // Start Pk 1000, cota 100, grade 0.02 with end Pk 1200 give length 200 and a vertex at Pk 1100
    // with cota 102.
    const double longitud = Numero(fichero, puntos[i + 1], 4, "el Pk") - pk;
    const double h = longitud / 2;
    ObjetoAlzado o;
    o.tipo = TipoAlzado::Vertex;
    o.pk = Redondea(pk + h, 3);
    o.cota = Redondea(cota + h * Numero(fichero, p, 5, "la pendiente"), 3);
    o.longitud = std::fabs(Redondea(longitud, 3));
    // "INFINITO" in the Kv column is read as 0, and a Kv of 0 leaves kv unset.
    const std::string kv = p.Campos[6] == "INFINITO" ? "0.000" : p.Campos[6];
    const double valorKv = LeeNumero(PuntoDecimal(kv));
    if (valorKv != 0) {
      o.kv = valorKv;
    }
    v.push_back({o, p.Linea});
  }
  // Grades between neighbouring vertices.
  for (std::size_t i = 0; i < v.size(); ++i) {
    const auto pendiente = [&](std::size_t a, std::size_t b) {
      const double dk = v[b].objeto.pk - v[a].objeto.pk;
      // Two vertices at one chainage would divide by zero; the error names the later vertex's
      // line. Grades come from the vertices, not from the table's grade column.
      if (dk == 0) {
        throw ErrorTrazado(fichero, v[b].linea,
                           "división por cero en el Pk " + TextoPk(v[b].objeto.pk) + ": dos vértices con el mismo Pk");
      }
      return Redondea((v[b].objeto.cota - v[a].objeto.cota) / dk, 7);
    };
    if (i > 0) {
      v[i].objeto.pendienteIn = pendiente(i - 1, i);
    }
    if (i + 1 < v.size()) {
      v[i].objeto.pendienteOut = pendiente(i, i + 1);
    }
  }
  return v;
}

// Drops the line numbers and passes the objects through TangentesAlzado.
std::vector<ObjetoAlzado> Objetos(const std::vector<VerticeMxRoad>& vertices) {
  std::vector<ObjetoAlzado> objetos;
  for (const VerticeMxRoad& v : vertices) {
    objetos.push_back(v.objeto);
  }
  return TangentesAlzado(std::move(objetos));
}

SeccionesLeidas SeccionesDe(const std::string& ruta) { return LeeFicheroListado(ruta, LeeSeccionesMxRoad); }

// The plan keeps the point-file convention: each point carries the radius and parameter of the
// element that ends at it.
ModeloCarretera LeeMxRoad(const EntradasPrograma& entradas) {
  ModeloCarretera modelo;
  if (!entradas.Planta.empty()) {
    const std::vector<ObjetoPlanta> objetos = PlantaMxRoad(entradas.Planta);
    // The table is read again only for its line numbers; both reads give one entry per table
    // point, so index i matches.
    const std::vector<PuntoMxRoad> puntos = TablaDe(entradas.Planta, kCamposPlanta);
    PlantaLeida planta;
    planta.Fichero = entradas.Planta;
    for (std::size_t i = 0; i < objetos.size(); ++i) {
      Planta p;
      p.Pkpto = TextoCorto(objetos[i].pk);
      p.Xpto = TextoCorto(*objetos[i].x);
      p.Ypto = TextoCorto(*objetos[i].y);
      p.Azimut = TextoCorto(*objetos[i].azimut);
      p.Radio = "0";
      p.Parametro = "0";
      p.Linea = puntos[i].Linea;
      // The point carries the element that ends at it.
      if (i > 0) {
        const ObjetoPlanta& e = objetos[i - 1];
        // Clothoid parameter A = sqrt(|L·R|), so length 100 into radius 400 gives 200; its sign
        // follows the radius.
        const double a = std::sqrt(std::fabs(e.longitud * e.radio));
        if (e.tipo == TipoPlanta::Curva) {
          p.Radio = TextoCorto(e.radio);
        } else if (e.tipo == TipoPlanta::Clote) {
          p.Radio = TextoCorto(e.radio);
          p.Parametro = TextoCorto(e.radio < 0 ? -a : a);
        } else if (e.tipo == TipoPlanta::Clots) {
          p.Parametro = TextoCorto(e.radio < 0 ? -a : a);
        }
      }
      planta.Puntos.push_back(p);
    }
    modelo.Planta = std::move(planta);
  }
  if (!entradas.Alzado.empty()) {
    AlzadoLeido alzado;
    alzado.Fichero = entradas.Alzado;
    for (const VerticeMxRoad& v : VerticesMxRoad(entradas.Alzado)) {
      Alzado a;
      a.Pkpto = TextoCorto(v.objeto.pk);
      a.CotaPto = TextoCorto(v.objeto.cota);
      // Only mid-curve vertices carry a curve length.
      if (v.objeto.tipo == TipoAlzado::Vertex) {
        a.Longitud = TextoCorto(v.objeto.longitud);
      }
      a.Linea = v.linea;
      alzado.Puntos.push_back(a);
    }
    modelo.Alzado = std::move(alzado);
  }
  return modelo;
}

// The plan is always written; profile and sections only when their files are given, and sections
// also need at least one profile object.
std::vector<std::string> AcuMxRoad(const EntradasPrograma& entradas, const OpcionesAcu& opciones, PreguntasCarretera&) {
  std::vector<std::string> r =
      CabeceraCarreteraAcu(!entradas.Planta.empty(), !entradas.Alzado.empty(), !entradas.Secciones.empty(), opciones);
  std::vector<ObjetoPlanta> planta = PlantaMxRoad(entradas.Planta);
  EnFichero(entradas.Planta, {},
            [&] { GuardaPlantaACU(PreparaPlantaAcu(std::move(planta)), opciones.Intervalo, r, kForma); });
  if (entradas.Alzado.empty()) {
    return r;
  }
  const std::vector<VerticeMxRoad> vertices = VerticesMxRoad(entradas.Alzado);
  const std::vector<ObjetoAlzado> alzado = Objetos(vertices);
  GuardaAlzadoACU(alzado, r, kForma);
  if (!entradas.Secciones.empty() && !alzado.empty()) {
    GuardaSeccionesACU(SeccionesDe(entradas.Secciones), alzado, opciones, r, kForma);
  }
  return r;
}

}  // namespace

std::vector<PuntoMxRoad> LeeTablaMxRoad(LectorLineas& lector, std::size_t minimo) {
  std::string linea;
  // Skips to the first line containing "NOMB."; if none exists, the loop ends on the last line
  // read and the check below fails.
  while (lector.Siguiente(linea) && !Contiene(linea, "NOMB.")) {
  }
  if (!Contiene(linea, "NOMB.")) {
    throw ErrorTrazado(lector.Ruta(), 0, "no se encuentra la tabla \"NOMB.\"");
  }
  const int lineaTabla = lector.NumeroLinea();
  std::optional<long long> numero;
  // The point count is the first integer field two lines below the heading; if the file ends
  // sooner, the count stays unread.
  for (int i = 0; i < 2 && lector.Siguiente(linea); ++i) {
  }
  if (lector.NumeroLinea() == lineaTabla + 2) {
    for (const std::string& c : CamposTrazado(linea, kBlancos)) {
      if ((numero = LeeEntero(c))) {
        break;
      }
    }
  }
  if (!numero || *numero < 0) {
    throw ErrorTrazado(lector.Ruta(), lineaTabla + 2, "falta el número de puntos de la tabla");
  }
  // Three more lines are skipped before the first point line.
  for (int i = 0; i < 3 && lector.Siguiente(linea); ++i) {
  }
  std::vector<PuntoMxRoad> puntos;
  long long siguiente = 1;
  // Reading stops after the stated number of points or at the end of the file.
  while (siguiente <= *numero && lector.Siguiente(linea)) {
    // A point line must start with the next expected running number in the text Medio(linea, 1, 5)
    // gives; any other line is passed over.
    if (LeeEntero(Medio(linea, 1, 5)) != siguiente) {
      continue;
    }
    std::vector<std::string> c = CamposTrazado(linea, kBlancos);
    ExigeCamposTrazado(lector, c, minimo, "punto de la tabla");
    puntos.push_back({std::move(c), lector.NumeroLinea()});
    ++siguiente;
  }
  if (puntos.empty()) {
    throw ErrorTrazado(lector.Ruta(), lineaTabla, "la tabla no tiene ningún punto");
  }
  return puntos;
}

SeccionesLeidas LeeSeccionesMxRoad(LectorLineas& lector) {
  SeccionesLeidas leidas;
  leidas.Fichero = lector.Ruta();
  std::string linea;
  while (lector.Siguiente(linea)) {
    // A line holding "P.K." opens a section. Its chainage is the first field after the marker,
    // with a decimal comma read as a point, normalised with kSinCorte decimals and checked by
    // NumeroListado.
    const std::size_t pk = linea.find("P.K.");
    if (pk != std::string::npos) {
      const std::vector<std::string> c = CamposTrazado(std::string_view(linea).substr(pk + 4), kBlancos);
      Seccion s;
      s.Pkpto = c.empty() ? std::string() : PkNormalizado(PuntoDecimal(c[0]), kSinCorte);
      NumeroListado(lector, s.Pkpto, "el Pk de la sección");
      s.Linea = lector.NumeroLinea();
      leidas.Secciones.push_back(std::move(s));
      continue;
    }
    // Other lines become points only after the first section, and only when their first two
    // fields, with decimal commas converted, are numbers: offset and elevation, then an optional
    // code.
    const std::vector<std::string> c = CamposTrazado(PuntoDecimal(linea), kBlancos);
    if (leidas.Secciones.empty() || c.size() < 2 || !EsNumeroDecimal(c[0]) || !EsNumeroDecimal(c[1])) {
      continue;
    }
    PtoSeccion p;
    p.Pkpto = leidas.Secciones.back().Pkpto;
    p.DistEjeAbs = c[0];
    p.CotaPto = c[1];
    p.CodiPto = c.size() > 2 ? c[2] : std::string();
    p.Linea = lector.NumeroLinea();
    leidas.Secciones.back().Puntos.push_back(std::move(p));
    // Lineas counts points, not lines read.
    ++leidas.Lineas;
  }
  if (leidas.Secciones.empty()) {
    throw ErrorTrazado(lector.Ruta(), 0, "el fichero no tiene ninguna línea \"P.K.\"");
  }
  return leidas;
}

// ACU only: no GDM data kinds or converter are set.
ProgramaCarretera ProgramaMxRoad() {
  ProgramaCarretera p;
  p.Clave = "mxroad";
  p.Nombre = "MX-Road";
  p.DatosAcu = {DatoCarretera::kPlanta, DatoCarretera::kAlzado, DatoCarretera::kSecciones};
  p.TaludesAcu = true;
  p.TrabajoDelTitulo = false;
  p.Lee = &LeeMxRoad;
  p.RegistrosAcu = &AcuMxRoad;
  return p;
}

}  // namespace velorin
