/*
 * Turns HTrazado listings into the road model, GDM files and ACU records. The readers at the end
 * keep each value as text, checked to be a number and tagged with its line; the conversions parse
 * it with LeeNumero when they need arithmetic. Clothoids get their radius from the neighbouring
 * arc through ClotoideDeSalida and RadioUnido, and the plan's end point comes from
 * FinDePlantaHtrazado. Profile vertices come from VerticesHtrazado, which the model and the ACU
 * output share. ProgramaHtrazado hands LeeHtrazado, GdmHtrazado and AcuHtrazado to the caller as
 * the program's entry points.
 */
#include "core/road/programas/htrazado.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/road/clip.h"
#include "core/road/comprobacion.h"
#include "core/road/error_trazado.h"
#include "core/road/programas/apoyo_listados.h"
#include "core/road/textos_trazado.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// Spaces and tabs split a line into fields for CamposTrazado.
constexpr std::string_view kBlancos = " \t";
// Values as read: a k+m chainage is joined, never cut.
constexpr int kSinCorte = 15;
// The ACU field form used by every record this file writes, both through Campo and through
// GuardaPlantaACU.
constexpr FormaCampoAcu kForma = FormaCampoAcu::kBasica;

// Type labels are matched exactly as read from the second field, trailing point included, so
// "CLOT" without its point matches none of them.
bool EsRecta(const LineaPlantaHtrazado& l) { return l.Tipo == "RECTA"; }
bool EsClotoide(const LineaPlantaHtrazado& l) { return l.Tipo == "CLOT."; }
bool EsCurva(const LineaPlantaHtrazado& l) { return l.Tipo == "CIRC."; }

// Where each clothoid stands: leaving the arc before it (the line before is
// an arc) or leading into the next one.
bool ClotoideDeSalida(const std::vector<LineaPlantaHtrazado>& lineas, std::size_t i) {
  // Only the line just before is looked at: a clothoid after a straight, after another clothoid,
  // or at index 0 counts as leading into an arc.
  return i > 0 && EsCurva(lineas[i - 1]);
}

// The radius of the arc a clothoid joins: the arc before it when it leaves
// one, else the arc after it; 0 when it joins none.
double RadioUnido(const std::vector<LineaPlantaHtrazado>& lineas, std::size_t i) {
  // For a pair of clothoids between two arcs, the first (after an arc) takes that arc's radius and
  // the second (after a clothoid) takes the next arc's radius. The sign is kept as read, so CIRC.
  // -300 gives -300.
  if (ClotoideDeSalida(lineas, i)) {
    return LeeNumero(lineas[i - 1].Valor);
  }
  if (i + 1 < lineas.size() && EsCurva(lineas[i + 1])) {
    return LeeNumero(lineas[i + 1].Valor);
  }
  // A clothoid with no arc on either side.
  return 0;
}

// A zero radius stands for a straight and gives curvature 0 instead of a division by zero; radius
// -250 gives -0.004.
double Curvatura(double radio) { return radio == 0 ? 0 : 1 / radio; }

// The labels that select a profile line.
bool EsInicio(std::string_view e) { return e == "P.K. INICIO:" || e == "P.K. INICIO"; }
bool EsFinal(std::string_view e) { return e == "P.K. FINAL :" || e == "P.K. FINAL"; }
bool EsEntrada(std::string_view e) { return e == "TANGENTE ENTRADA"; }
bool EsSalida(std::string_view e) { return e == "TANGENTE  SALIDA" || e == "TANGENTE SALIDA"; }

// Upper-cases byte by byte; the cast to unsigned char keeps bytes above 127 from reaching toupper
// as negative values. Used to find "ARCHIVO" in the superelevation listing whatever its case.
std::string Mayusculas(std::string_view t) {
  std::string m(t);
  std::transform(m.begin(), m.end(), m.begin(),
                 [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); });
  return m;
}

// One vertex of the profile, as the ACU records and the model take it.
struct VerticeHtrazado {
  char clase = 'F';  // 'I' start, 'F' without curve, 'C' with curve
  // Points into the vector given to VerticesHtrazado, so a vertex is valid only while that vector
  // lives; for a curve it is the vertex line, the one after the entry tangent.
  const LineaAlzadoHtrazado* punto = nullptr;
  double t1 = 0;  // entry and exit tangent lengths
  double t2 = 0;
};

// Takes start and end labels as vertices and turns each entry tangent, with the two lines that
// follow it by position (vertex and exit tangent), into one curve vertex; any other line is
// dropped. Example: entry at 1100, vertex at 1160, exit at 1220 give t1 = 60 and t2 = 60.
std::vector<VerticeHtrazado> VerticesHtrazado(const std::vector<LineaAlzadoHtrazado>& lineas,
                                              const std::string& fichero) {
  std::vector<VerticeHtrazado> v;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const LineaAlzadoHtrazado& l = lineas[i];
    if (EsInicio(l.Etiqueta)) {
      v.push_back({'I', &l, 0, 0});
    } else if (EsFinal(l.Etiqueta)) {
      v.push_back({'F', &l, 0, 0});
    } else if (EsEntrada(l.Etiqueta)) {
      // The vertex and exit lines must both exist after the entry.
      if (i + 2 >= lineas.size()) {
        throw ErrorTrazado(fichero, l.Linea, "la curva vertical acaba antes de su vértice y su tangente de salida");
      }
      const LineaAlzadoHtrazado& vertice = lineas[i + 1];
      const LineaAlzadoHtrazado& salida = lineas[i + 2];
      // The reader keeps lines without values with Pk and Cota empty, so a blank or title line in
      // either position stops here.
      for (const LineaAlzadoHtrazado* p : {&vertice, &salida}) {
        if (p->Pk.empty() || p->Cota.empty()) {
          throw ErrorTrazado(fichero, p->Linea, "faltan el Pk y la cota de la curva vertical");
        }
      }
      const double pk = LeeNumero(vertice.Pk);
      v.push_back({'C', &vertice, std::fabs(pk - LeeNumero(l.Pk)), std::fabs(pk - LeeNumero(salida.Pk))});
      // Skips the vertex and exit lines just consumed so the loop resumes after the curve.
      i += 2;
    }
  }
  return v;
}

// A curve is symmetric when its two tangents differ by 2 mm at most.
bool Simetrica(const VerticeHtrazado& v) { return Redondea(std::fabs(v.t2 - v.t1), 9) <= 0.002; }

// Each reads a whole listing through LeeFicheroListado with the matching line reader, for the
// conversions that need the parsed lines.
std::vector<LineaPlantaHtrazado> PlantaDe(const std::string& ruta) {
  return LeeFicheroListado(ruta, LeePlantaHtrazado);
}
std::vector<LineaAlzadoHtrazado> AlzadoDe(const std::string& ruta) {
  return LeeFicheroListado(ruta, LeeAlzadoHtrazado);
}
std::vector<PeralteHtrazado> PeraltesDe(const std::string& ruta) {
  return LeeFicheroListado(ruta, LeePeraltesHtrazado);
}

// Builds the model from the plan and profile inputs that are given; an empty path skips that part,
// and superelevation is not read here. The plan has one point per element at its start, plus the
// computed end point, and each point then takes the radius or parameter of the element ending at
// it.
ModeloCarretera LeeHtrazado(const EntradasPrograma& entradas) {
  ModeloCarretera modelo;
  if (!entradas.Planta.empty()) {
    const std::vector<LineaPlantaHtrazado> lineas = PlantaDe(entradas.Planta);
    PlantaLeida planta;
    planta.Fichero = entradas.Planta;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
      const LineaPlantaHtrazado& l = lineas[i];
      Planta p;
      p.Pkpto = l.Pk;
      p.Xpto = l.X;
      p.Ypto = l.Y;
      p.Azimut = l.Azimut;
      p.Linea = l.Linea;
      // Defaults for the first point and for points where a straight ends; the loop below
      // overwrites them.
      p.Radio = "0";
      p.Parametro = "0";
      planta.Puntos.push_back(p);
    }
    // When the last element has no length there is no end point.
    if (const std::optional<FinPlantaHtrazado> fin = FinDePlantaHtrazado(lineas)) {
      Planta p;
      p.Pkpto = TextoCorto(fin->pk);
      p.Xpto = TextoCorto(fin->x);
      p.Ypto = TextoCorto(fin->y);
      p.Azimut = TextoCorto(fin->azimut);
      p.Radio = "0";
      p.Parametro = "0";
      // The end point is reported under the last element's line.
      p.Linea = lineas.back().Linea;
      planta.Puntos.push_back(p);
    }
    // Each point carries the element that ends at it: the one of the line before.
    for (std::size_t i = 0; i < lineas.size() && i + 1 < planta.Puntos.size(); ++i) {
      // The bound on Puntos means that, without an end point, the last element passes its radius
      // or parameter to no point.
      Planta& fin = planta.Puntos[i + 1];
      if (EsCurva(lineas[i])) {
        fin.Radio = lineas[i].Valor;
      } else if (EsClotoide(lineas[i])) {
        const double radio = RadioUnido(lineas, i);
        // The parameter takes the sign of the joined arc: a CLOT. of 120 leading into CIRC. -400
        // gives "-120", and the point at the clothoid's end also gets radius "-400" as the start
        // of that arc.
        fin.Parametro =
            TextoCorto(radio < 0 ? -std::fabs(LeeNumero(lineas[i].Valor)) : std::fabs(LeeNumero(lineas[i].Valor)));
        // An exit clothoid ends on a straight, so its end point keeps radius "0".
        if (!ClotoideDeSalida(lineas, i)) {
          fin.Radio = TextoCorto(radio);
        }
      }
    }
    modelo.Planta = std::move(planta);
  }
  if (!entradas.Alzado.empty()) {
    const std::vector<LineaAlzadoHtrazado> lineas = AlzadoDe(entradas.Alzado);
    AlzadoLeido alzado;
    alzado.Fichero = entradas.Alzado;
    // Each vertex keeps its chainage and elevation text as read; only curve vertices get a length.
    for (const VerticeHtrazado& v : VerticesHtrazado(lineas, entradas.Alzado)) {
      Alzado a;
      a.Pkpto = v.punto->Pk;
      a.CotaPto = v.punto->Cota;
      if (v.clase == 'C') {
        // The curve's length is the sum of its tangents: 60 + 60 gives "120".
        a.Longitud = TextoCorto(v.t1 + v.t2);
      }
      a.Linea = v.punto->Linea;
      alzado.Puntos.push_back(a);
    }
    modelo.Alzado = std::move(alzado);
  }
  return modelo;
}

// Plan and profile each make one GDM file from their listing through ArchivoGdmDe; superelevation
// makes a right and a left file in one pass. Sections and platforms have no HTrazado conversion
// and give no files.
std::vector<ArchivoGdm> GdmHtrazado(DatoCarretera dato, const EntradasPrograma& entradas, const std::string& salida,
                                    const OpcionesPrograma&) {
  switch (dato) {
    case DatoCarretera::kPlanta:
      return {ArchivoGdmDe(entradas.Planta, LeePlantaHtrazado, PlantaHtrazadoGdm,
                           NombreGdmConExtension(salida, FicheroGdm::kPlanta))};
    case DatoCarretera::kAlzado:
      return {ArchivoGdmDe(entradas.Alzado, LeeAlzadoHtrazado, AlzadoHtrazadoGdm,
                           NombreGdmConExtension(salida, FicheroGdm::kAlzado))};
    case DatoCarretera::kPeraltes: {
      SalidaGdm derecho;
      SalidaGdm izquierdo;
      // Both files report the same count, the number of superelevation lines.
      const int n = PeraltesHtrazadoGdm(PeraltesDe(entradas.Peraltes), derecho, izquierdo);
      return {ArchivoDe(NombreGdmConExtension(salida, FicheroGdm::kPeralteDerecho), derecho, n),
              ArchivoDe(NombreGdmConExtension(salida, FicheroGdm::kPeralteIzquierdo), izquierdo, n)};
    }
    case DatoCarretera::kSecciones:
    case DatoCarretera::kPlataformas:
      break;
  }
  return {};
}

// Appends the plan's ACU records to r. Each element is parsed inside EnFichero with its line
// number, so a bad value names that line; numeros stays parallel to planta so ResuelveClotoides
// can name the lines of a fault. The end point, when there is one, closes the list before
// clothoids are resolved.
void PlantaAcu(const std::string& fichero, const OpcionesAcu& opciones, std::vector<std::string>& r) {
  const std::vector<LineaPlantaHtrazado> lineas = PlantaDe(fichero);
  std::vector<ObjetoPlanta> planta;
  std::vector<int> numeros;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const LineaPlantaHtrazado& l = lineas[i];
    EnFichero(fichero, {l.Linea}, [&] {
      ObjetoPlanta o;
      o.pk = LeeNumero(l.Pk);
      o.x = LeeNumero(l.X);
      o.y = LeeNumero(l.Y);
      o.azimut = LeeNumero(l.Azimut);
      o.longitud = LeeNumero(l.Longitud);
      // Straights and clothoids that join no arc keep this type.
      o.tipo = TipoPlanta::Recta;
      if (EsCurva(l)) {
        o.tipo = TipoPlanta::Curva;
        o.radio = LeeNumero(l.Valor);
      } else if (EsClotoide(l) && RadioUnido(lineas, i) != 0) {
        // The record carries the radius of the arc the clothoid joins; one
        // that joins no arc bends nowhere and is a straight.
        o.tipo = TipoPlanta::Clot;
        // The radius carries the arc's sign; the parameter is stored as a magnitude.
        o.radio = RadioUnido(lineas, i);
        o.parametro = std::fabs(LeeNumero(l.Valor));
      }
      planta.push_back(o);
    });
    // Pushed once per element, keeping numeros aligned with planta.
    numeros.push_back(l.Linea);
  }
  const std::optional<FinPlantaHtrazado> fin = EnFichero(fichero, {}, [&] { return FinDePlantaHtrazado(lineas); });
  if (fin) {
    // The end point carries only chainage, position and azimuth; its other fields keep
    // ObjetoPlanta's defaults.
    ObjetoPlanta o;
    o.pk = fin->pk;
    o.x = fin->x;
    o.y = fin->y;
    o.azimut = fin->azimut;
    planta.push_back(o);
    numeros.push_back(lineas.back().Linea);
  }
  planta = EnFichero(fichero, numeros, [&] { return ResuelveClotoides(std::move(planta)); });
  // Records are written at the interval chosen in the options.
  EnFichero(fichero, {}, [&] { GuardaPlantaACU(PreparaPlantaAcu(std::move(planta)), opciones.Intervalo, r, kForma); });
}

// Writes a text value as an ACU field of form kForma without parsing it.
std::string Campo(std::string_view texto) { return PosaFZeros(texto, kForma); }

// Writes the header, then plan, profile and superelevation records in that order. Vertex class
// picks the record: 'I' gives 34KI, 'F' gives 37KI, a symmetric curve 36KI with its total length,
// an asymmetric one B8KI with both tangent lengths. Chainage and elevation fields are the vertex's
// text as read.
std::vector<std::string> AcuHtrazado(const EntradasPrograma& entradas, const OpcionesAcu& opciones,
                                     PreguntasCarretera&) {
  // No sections: the window's sections button is always disabled.
  std::vector<std::string> r =
      CabeceraCarreteraAcu(!entradas.Planta.empty(), !entradas.Alzado.empty(), false, opciones);
  PlantaAcu(entradas.Planta, opciones, r);
  if (!entradas.Alzado.empty()) {
    const std::vector<LineaAlzadoHtrazado> lineas = AlzadoDe(entradas.Alzado);
    for (const VerticeHtrazado& v : VerticesHtrazado(lineas, entradas.Alzado)) {
      const std::string pkCota = Campo(v.punto->Pk) + Campo(v.punto->Cota);
      if (v.clase == 'I') {
        r.push_back("34KI" + pkCota);
      } else if (v.clase == 'F') {
        r.push_back("37KI" + pkCota);
      } else if (Simetrica(v)) {
        // Example: tangents 60 and 60 give one field of 120, rounded to 5 decimals.
        r.push_back("36KI" + pkCota + CampoNumeroAcu(Redondea(v.t1 + v.t2, 5), kForma));
      } else {
        // Example: tangents 40 and 80 are written as two fields, 40 then 80.
        r.push_back("B8KI" + pkCota + CampoNumeroAcu(Redondea(v.t1, 5), kForma) +
                    CampoNumeroAcu(Redondea(v.t2, 5), kForma));
      }
    }
  }
  if (!entradas.Peraltes.empty()) {
    for (const PeralteHtrazado& p : PeraltesDe(entradas.Peraltes)) {
      // The reader stores the right slope first, but the record takes left then right; the fixed
      // "3", zero and "2" fields are written as they stand.
      r.push_back("44KI" + Campo(p.Pk) + "3" + Campo(p.Izquierdo) + "3" + Campo(p.Derecho) + "0.00000000000000" +
                  "0.00000000000000" + "2");
    }
  }
  return r;
}

}  // namespace

// Keeps only lines whose second field is an element type, so headers and titles pass unread. A
// straight needs seven fields and the other types eight, the eighth being the value. The chainage
// keeps all its decimals, and each value is checked as a number, a fault naming its line.
std::vector<LineaPlantaHtrazado> LeePlantaHtrazado(LectorLineas& lector) {
  std::vector<LineaPlantaHtrazado> lineas;
  std::string linea;
  while (lector.Siguiente(linea)) {
    const std::vector<std::string> c = CamposTrazado(linea, kBlancos);
    if (c.size() < 2 || (c[1] != "RECTA" && c[1] != "CLOT." && c[1] != "CIRC.")) {
      continue;
    }
    ExigeCamposTrazado(lector, c, c[1] == "RECTA" ? 7 : 8, "elemento de planta");
    LineaPlantaHtrazado l;
    l.Tipo = c[1];
    l.Pk = NumeroListado(lector, PkNormalizado(c[2], kSinCorte), "el Pk");
    l.Longitud = NumeroListado(lector, c[3], "la longitud");
    l.X = NumeroListado(lector, c[4], "la X");
    l.Y = NumeroListado(lector, c[5], "la Y");
    l.Azimut = NumeroListado(lector, c[6], "el acimut");
    // A straight may carry the value field too; it is then read under the name of a parameter.
    if (c.size() > 7) {
      l.Valor = NumeroListado(lector, c[7], l.Tipo == "CIRC." ? "el radio" : "el parámetro");
    }
    l.Linea = lector.NumeroLinea();
    lineas.push_back(std::move(l));
  }
  if (lineas.empty()) {
    throw ErrorTrazado(lector.Ruta(), 0, "el fichero no tiene ningún elemento RECTA, CLOT. o CIRC.");
  }
  return lineas;
}

// Returns every line of the file, selected or not, because VerticesHtrazado takes a curve's vertex
// and exit tangent by position after the entry. Only the four selected labels are checked: the
// start needs chainage and elevation, the others a grade as well.
std::vector<LineaAlzadoHtrazado> LeeAlzadoHtrazado(LectorLineas& lector) {
  std::vector<LineaAlzadoHtrazado> lineas;
  bool algunPunto = false;
  std::string linea;
  while (lector.Siguiente(linea)) {
    LineaAlzadoHtrazado l;
    l.Etiqueta = Columnas(linea, 1, 24);
    l.Linea = lector.NumeroLinea();
    // Values start at character 25; decimal commas become points before splitting.
    const std::vector<std::string> c = CamposTrazado(PuntoDecimal(Medio(linea, 25)), kBlancos);
    const bool elegida = EsInicio(l.Etiqueta) || EsFinal(l.Etiqueta) || EsEntrada(l.Etiqueta) || EsSalida(l.Etiqueta);
    if (elegida) {
      ExigeCamposTrazado(lector, c, EsInicio(l.Etiqueta) ? 2 : 3, "punto de alzado");
      algunPunto = true;
    }
    // Other lines (the vertex of a curve among them) are kept when they
    // hold numbers: a curve takes the line after its entry tangent.
    if (c.size() >= 2 && EsNumeroDecimal(PkNormalizado(c[0], kSinCorte)) && EsNumeroDecimal(c[1])) {
      l.Pk = PkNormalizado(c[0], kSinCorte);
      l.Cota = c[1];
      if (c.size() > 2) {
        l.Pendiente = c[2];
      }
    }
    // The check comes after the numbers are taken, so it judges what was stored, which stays empty
    // when the first two fields were not both numbers.
    if (elegida) {
      NumeroListado(lector, l.Pk, "el Pk");
      NumeroListado(lector, l.Cota, "la cota");
      if (!EsInicio(l.Etiqueta)) {
        NumeroListado(lector, l.Pendiente, "la pendiente");
      }
    }
    lineas.push_back(std::move(l));
  }
  // A listing with none of the four labels throws, even when other lines hold numbers.
  if (!algunPunto) {
    throw ErrorTrazado(lector.Ruta(), 0, "el fichero no tiene ningún punto P.K. o TANGENTE");
  }
  return lineas;
}

// A line containing "ARCHIVO" in any case opens a header block, skipped along with the next five
// lines; lines of 10 characters or fewer are skipped too. In each remaining line the second field
// is the chainage, the third the right slope and the fourth the left.
std::vector<PeralteHtrazado> LeePeraltesHtrazado(LectorLineas& lector) {
  std::vector<PeralteHtrazado> peraltes;
  std::string linea;
  int cabecera = 0;
  while (lector.Siguiente(linea)) {
    if (cabecera > 0) {
      --cabecera;
      continue;
    }
    if (Mayusculas(linea).find("ARCHIVO") != std::string::npos) {
      // Counts the five lines after the "ARCHIVO" line: six lines skipped in all.
      cabecera = 5;
      continue;
    }
    if (linea.size() <= 10) {
      continue;
    }
    const std::vector<std::string> c = CamposTrazado(linea, kBlancos);
    // A line whose second field is no number is a title.
    if (c.size() < 2 || !EsNumeroDecimal(PkNormalizado(c[1], kSinCorte))) {
      continue;
    }
    ExigeCamposTrazado(lector, c, 4, "peralte");
    PeralteHtrazado p;
    p.Pk = PkNormalizado(c[1], kSinCorte);
    p.Derecho = NumeroListado(lector, c[2], "el peralte derecho");
    p.Izquierdo = NumeroListado(lector, c[3], "el peralte izquierdo");
    p.Linea = lector.NumeroLinea();
    peraltes.push_back(std::move(p));
  }
  if (peraltes.empty()) {
    throw ErrorTrazado(lector.Ruta(), 0, "el fichero no tiene ningún peralte");
  }
  return peraltes;
}

// Walks the last element from its start with RecorreElemento, given the curvature at its start and
// end. An arc keeps 1/R throughout, an exit clothoid goes from the arc's 1/R to 0, an entry
// clothoid goes from 0 to 1/(A²/L), and a straight keeps 0. The end chainage is the start chainage
// plus the length.
std::optional<FinPlantaHtrazado> FinDePlantaHtrazado(const std::vector<LineaPlantaHtrazado>& lineas) {
  if (lineas.empty()) {
    return std::nullopt;
  }
  const std::size_t i = lineas.size() - 1;
  const LineaPlantaHtrazado& l = lineas[i];
  const double longitud = LeeNumero(l.Longitud);
  // Written as a negation so a length that is not a number also gives nothing.
  if (!(longitud > 0)) {
    return std::nullopt;
  }
  double inicio = 0;
  double final = 0;
  if (EsCurva(l)) {
    inicio = final = Curvatura(LeeNumero(l.Valor));
  } else if (EsClotoide(l)) {
    // A clothoid of parameter A running for L metres changes its radius by
    // A²/L: from the arc it leaves to a straight, or into the arc it joins.
    const double a = LeeNumero(l.Valor);
    const double radio = RadioUnido(lineas, i);
    if (ClotoideDeSalida(lineas, i)) {
      inicio = Curvatura(radio);
    } else {
      // The sign comes from the parameter as read, not from the arc. Example: A = 100 and L = 50
      // give A²/L = 200 and final curvature 0.005; A = -100 gives -0.005.
      final = Curvatura(a * a / longitud) * (a < 0 ? -1 : 1);
    }
  }
  const PosicionEjePlanta fin =
      RecorreElemento(LeeNumero(l.X), LeeNumero(l.Y), LeeNumero(l.Azimut), longitud, inicio, final);
  return FinPlantaHtrazado{LeeNumero(l.Pk) + longitud, fin.x, fin.y, fin.azimut};
}

// Writes GDM points, with "81" for a clothoid's parameter and "64" for an arc's radius. mano holds
// the sign of the last arc seen, from +1, and each clothoid's |A| takes it. A clothoid after an
// arc is written at once; any other is held in retenida and written once the next line has set
// mano. Example: RECTA, CLOT. 120, CIRC. -300 write the straight, the clothoid with -120, then the
// arc with -300.
int PlantaHtrazadoGdm(const std::vector<LineaPlantaHtrazado>& lineas, SalidaGdm& salida) {
  int mano = 1;
  const LineaPlantaHtrazado* retenida = nullptr;
  const auto parametro = [&](const LineaPlantaHtrazado& l) {
    salida.Pon("81", TextoCortoConCero(mano * std::fabs(LeeNumero(l.Valor)), 4));
  };
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const LineaPlantaHtrazado& l = lineas[i];
    if (EsCurva(l)) {
      // Set before the held clothoid is written, so an entry clothoid takes the sign of the arc it
      // leads into.
      mano = LeeNumero(l.Valor) < 0 ? -1 : 1;
    }
    if (retenida) {
      PonPuntoGdm(salida, retenida->Pk, retenida->Y, retenida->X);
      parametro(*retenida);
      retenida = nullptr;
    }
    if (EsClotoide(l)) {
      // For a clothoid after another clothoid, a closing point is written with the first one's
      // start values and this one is held like an entry clothoid.
      if (i > 0 && EsClotoide(lineas[i - 1])) {
        PonCierreGdm(salida, lineas[i - 1].Pk, lineas[i - 1].Y, lineas[i - 1].X);
        retenida = &l;
      } else if (i > 0 && EsCurva(lineas[i - 1])) {
        PonPuntoGdm(salida, l.Pk, l.Y, l.X);
        parametro(l);
      } else {
        retenida = &l;  // an entry clothoid waits for the arc it leads into
      }
      continue;
    }
    PonPuntoGdm(salida, l.Pk, l.Y, l.X);
    if (EsCurva(l)) {
      salida.Pon("64", l.Valor);
    }
  }
  // A clothoid that ends the listing still waits: it is the last element.
  if (retenida) {
    PonPuntoGdm(salida, retenida->Pk, retenida->Y, retenida->X);
    parametro(*retenida);
  }
  // The road ends where its last element ends; a last element without
  // length ends on a point 0.001 on, a last straight without length on its
  // own point.
  if (const std::optional<FinPlantaHtrazado> fin = FinDePlantaHtrazado(lineas)) {
    // Chainage and coordinates of the end with three decimals.
    const auto tres = [](double v) { return Recorta(FormatoNum(v, 3, 1)); };
    PonPuntoGdm(salida, tres(fin->pk), tres(fin->y), tres(fin->x));
  } else if (!lineas.empty() && !EsRecta(lineas.back())) {
    PonCierreGdm(salida, lineas.back().Pk, lineas.back().Y, lineas.back().X);
  }
  // Counts input lines, not points written.
  return static_cast<int>(lineas.size());
}

// Writes only the four selected labels, so the vertex line between two tangents is left out. A
// start gives chainage and elevation; the others add the grade turned from percent to a fraction,
// 2.5 becoming 0.025, and a zero "84" field. Returns the number of points written.
int AlzadoHtrazadoGdm(const std::vector<LineaAlzadoHtrazado>& lineas, SalidaGdm& salida) {
  int n = 0;
  for (const LineaAlzadoHtrazado& l : lineas) {
    const bool inicio = EsInicio(l.Etiqueta);
    if (!inicio && !EsFinal(l.Etiqueta) && !EsEntrada(l.Etiqueta) && !EsSalida(l.Etiqueta)) {
      continue;
    }
    salida.Pon("80", l.Pk);
    salida.Pon("39", l.Cota);
    if (!inicio) {
      salida.Pon("44", ConCeroDelante(TextoCorto(LeeNumero(l.Pendiente) / 100)));
      salida.Pon("84", "0");
    }
    ++n;
  }
  return n;
}

// Each superelevation line goes to both outputs, in listing order, with its chainage and the slope
// of that side.
int PeraltesHtrazadoGdm(const std::vector<PeralteHtrazado>& peraltes, SalidaGdm& derecho, SalidaGdm& izquierdo) {
  for (const PeralteHtrazado& p : peraltes) {
    izquierdo.Pon("80", p.Pk);
    izquierdo.Pon("44", p.Izquierdo);
    derecho.Pon("80", p.Pk);
    derecho.Pon("44", p.Derecho);
  }
  return static_cast<int>(peraltes.size());
}

// Registers HTrazado for GDM and ACU conversion of plan, profile and superelevation; sections are
// not offered.
ProgramaCarretera ProgramaHtrazado() {
  ProgramaCarretera p;
  p.Clave = "htrazado";
  p.Nombre = "HTrazado";
  p.DatosGdm = {DatoCarretera::kPlanta, DatoCarretera::kAlzado, DatoCarretera::kPeraltes};
  p.DatosAcu = {DatoCarretera::kPlanta, DatoCarretera::kAlzado, DatoCarretera::kPeraltes};
  p.PreguntaRoadline = false;
  p.TaludesAcu = false;
  p.TrabajoDelTitulo = false;
  p.Lee = &LeeHtrazado;
  p.ConvierteGdm = &GdmHtrazado;
  p.RegistrosAcu = &AcuHtrazado;
  return p;
}

}  // namespace velorin
