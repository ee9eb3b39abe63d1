/*
 * Turns InRoads listings into the road model, GDM files and ACU records. The readers at the end
 * take plan and profile lines by their leading code and section points by fixed columns.
 * RadiosEspirales gives each spiral the radius of the arc it joins and is shared by the model, the
 * GDM plan and the ACU plan. VerticesInroads turns the profile into vertices for the model and the
 * ACU records. ACU sections need the grade line that ObjetosInroads builds from those vertices, so
 * they are written only when a profile is given.
 */
#include "core/road/programas/inroads.h"

#include <cmath>
#include <optional>

#include "core/road/clip.h"
#include "core/road/error_trazado.h"
#include "core/road/programas/apoyo_listados.h"
#include "core/road/textos_trazado.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// Spaces and tabs split a line into fields for CamposTrazado.
constexpr std::string_view kBlancos = " \t";

// The leading code that selects a line in the plan and profile readers.
std::string Cabeza(std::string_view linea) { return std::string(Medio(linea, 1, 3)); }

// "-" for a negative radius, nothing otherwise.
std::string Signo(std::string_view radio) { return LeeNumero(radio) < 0 ? "-" : ""; }

// The spiral parameter A = sqrt(L·|R|), 5 decimals.
std::string ParametroEspiral(std::string_view longitud, std::string_view radio) {
  // Example: L = 60 and R = -375 give sqrt(22500) = 150; the sign is dropped here and added by
  // Signo where it is needed.
  return TextoCortoConCero(std::sqrt(std::fabs(LeeNumero(longitud) * LeeNumero(radio))), 5);
}

// The radius of the arc each spiral joins (nothing on other lines and on a
// spiral that joins no arc). A spiral after an arc leaves it: it joins that
// arc. A spiral after a straight or after another spiral (the second half of
// an S-curve) leads into the arc of the next line; when the next line is no
// arc the spiral runs between two straights and has no curvature at all.
struct EspiralInroads {
  // Radius text as read from the arc line, so its sign is the arc's.
  std::optional<std::string> radio;
  bool salida = false;  // leaves an arc (else leads into one)
};

// Scans once, keeping radioActual as the radius of the last straight ("0") or arc; spirals leave
// it alone. Example: LIN, SPI, CIR 500, SPI, LIN gives the first spiral 500 leading in and the
// second 500 leaving. In CIR 500, SPI, SPI, CIR -400 the first spiral leaves 500 and the second
// leads into -400.
std::vector<EspiralInroads> RadiosEspirales(const std::vector<LineaPlantaInroads>& lineas) {
  std::vector<EspiralInroads> radios(lineas.size());
  std::string radioActual = "0";
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const LineaPlantaInroads& l = lineas[i];
    if (l.Tipo == "LIN") {
      radioActual = "0";
    } else if (l.Tipo == "CIR") {
      radioActual = l.Radio;
    } else if ((i > 0 && lineas[i - 1].Tipo == "SPI") || LeeNumero(radioActual) == 0) {
      if (i + 1 < lineas.size() && lineas[i + 1].Tipo == "CIR") {
        radios[i].radio = lineas[i + 1].Radio;
      }
    } else {
      // The spiral follows an arc of nonzero radius and leaves it.
      radios[i] = {radioActual, true};
    }
  }
  return radios;
}

// The radius of a profile's circular curve, with its sign turned.
std::string Negado(std::string_view radio) {
  // Only the first character is looked at. Example: "-800" gives "800", "+800" gives "-800", "0"
  // stays "0".
  std::string t(radio);
  if (!t.empty() && t.front() == '-') {
    return t.substr(1);
  }
  if (!t.empty() && t.front() == '+') {
    t.erase(0, 1);
  }
  return LeeNumero(t) == 0 ? t : "-" + t;
}

// The vertices the ACU profile is written from: the start, every vertex
// without curve and the vertex of every curve. A curve line ("PAR", "CIR")
// runs to the next line, its end tangent point; that line is no vertex of
// its own unless it is the last one (the end of the profile) or starts
// another curve.
struct VerticeInroads {
  char clase = 'V';  // 'I' start, 'V' without curve, 'P' parabola, 'C' circular
  std::string pk;    // as read ('I', 'V') or the vertex computed, 6 decimals
  // Taken like pk: as read, or the computed vertex elevation.
  std::string cota;
  // Curve length from its start to its end tangent point; 0 for the start and vertices without
  // curve.
  double longitud = 0;
  // Radius as read; only circular curves use it.
  std::string radio;
  int linea = 0;
};

// The first line always gives the start vertex, and a curve line first in the listing also gives
// its own curve vertex. A curve vertex stands at the curve's midpoint, its elevation carried from
// the start line along the grade taken as a rise per metre. Example: PAR at 1000, elevation 200,
// grade 0.02, next line at 1100: length 100, vertex at 1050 with elevation 201.
std::vector<VerticeInroads> VerticesInroads(const std::vector<LineaAlzadoInroads>& lineas, const std::string& fichero) {
  std::vector<VerticeInroads> v;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const LineaAlzadoInroads& l = lineas[i];
    if (i == 0) {
      v.push_back({'I', l.Pk, l.Cota, 0, {}, l.Linea});
    }
    if (l.Tipo == "LIN") {
      // A straight first in the listing is already the start vertex.
      if (i > 0) {
        v.push_back({'V', l.Pk, l.Cota, 0, {}, l.Linea});
      }
      continue;
    }
    if (i + 1 >= lineas.size()) {
      throw ErrorTrazado(fichero, l.Linea, "la curva vertical no tiene línea final");
    }
    const LineaAlzadoInroads& fin = lineas[i + 1];
    const double pk = LeeNumero(l.Pk);
    const double longitud = LeeNumero(fin.Pk) - pk;
    // Throws under the end line's number when that line does not lie after the curve's start, or
    // when the length is not a number.
    if (!(longitud > 0)) {
      throw ErrorTrazado(fichero, fin.Linea, "la curva vertical del Pk " + TextoPkMensaje(l.Pk) + " no tiene longitud");
    }
    const double mitad = longitud / 2;
    v.push_back({l.Tipo == "PAR" ? 'P' : 'C', TextoCorto(Redondea(pk + mitad, 6)),
                 TextoCorto(Redondea(LeeNumero(l.Cota) + mitad * LeeNumero(l.Pendiente), 6)), longitud, l.Radio,
                 l.Linea});
    if (fin.Tipo == "LIN") {
      // A LIN end line is consumed here; a curve end line is not, since it starts the next curve.
      ++i;
      if (i + 1 == lineas.size()) {
        // The consumed end line stays a vertex only when it closes the profile.
        v.push_back({'V', fin.Pk, fin.Cota, 0, {}, fin.Linea});
      }
    }
  }
  return v;
}

// Builds the grade line from the vertices, each with its curve length when it has one, and
// completes it with CompletaAlzado and TangentesAlzado. The call runs inside EnFichero with one
// line number per vertex, so a fault names the vertex's line.
std::vector<ObjetoAlzado> ObjetosInroads(const std::vector<VerticeInroads>& vertices, const std::string& fichero) {
  std::vector<ObjetoAlzado> objetos;
  std::vector<int> lineas;
  for (const VerticeInroads& v : vertices) {
    ObjetoAlzado o;
    o.pk = LeeNumero(v.pk);
    o.cota = LeeNumero(v.cota);
    if (v.longitud > 0) {
      o.longitudDada = v.longitud;
    }
    objetos.push_back(o);
    lineas.push_back(v.linea);
  }
  return EnFichero(fichero, lineas, [&] { return TangentesAlzado(CompletaAlzado(std::move(objetos))); });
}

// Flattens each section into one point list, left points first and then right points starting with
// the axis, each tagged with the section chainage. Lineas counts points over all sections.
SeccionesLeidas SeccionesDelModelo(const std::vector<SeccionInroads>& secciones, const std::string& fichero) {
  SeccionesLeidas leidas;
  leidas.Fichero = fichero;
  for (const SeccionInroads& s : secciones) {
    Seccion seccion;
    seccion.Pkpto = s.Pk;
    seccion.Linea = s.Linea;
    for (const auto* lado : {&s.Izquierda, &s.Derecha}) {
      for (const PuntoSeccionInroads& p : *lado) {
        PtoSeccion punto;
        punto.PKRef = s.Pk;
        punto.CotaPto = p.Cota;
        punto.CodiPto = p.Codigo;
        // The distance is stored as read, sign included.
        punto.DistEjeAbs = p.Distancia;
        punto.Linea = p.Linea;
        seccion.Puntos.push_back(punto);
        ++leidas.Lineas;
      }
    }
    leidas.Secciones.push_back(std::move(seccion));
  }
  return leidas;
}

std::vector<LineaPlantaInroads> PlantaDe(const std::string& ruta) { return LeeFicheroListado(ruta, LeePlantaInroads); }
std::vector<LineaAlzadoInroads> AlzadoDe(const std::string& ruta) { return LeeFicheroListado(ruta, LeeAlzadoInroads); }
std::vector<SeccionInroads> SeccionesDe(const std::string& ruta) {
  return LeeFicheroListado(ruta, LeeSeccionesInroads);
}

// Builds the model from the plan and profile inputs that are given; an empty path skips that part,
// and sections are not read here. The plan has one point per listing line with no computed end
// point, and each point takes the radius or parameter of the element before it.
ModeloCarretera LeeInroads(const EntradasPrograma& entradas) {
  ModeloCarretera modelo;
  if (!entradas.Planta.empty()) {
    const std::vector<LineaPlantaInroads> lineas = PlantaDe(entradas.Planta);
    const std::vector<EspiralInroads> radios = RadiosEspirales(lineas);
    PlantaLeida planta;
    planta.Fichero = entradas.Planta;
    for (std::size_t i = 0; i < lineas.size(); ++i) {
      const LineaPlantaInroads& l = lineas[i];
      Planta p;
      p.Pkpto = l.Pk;
      p.Xpto = l.X;
      p.Ypto = l.Y;
      p.Azimut = l.Azimut;
      p.Linea = l.Linea;
      p.Radio = "0";
      p.Parametro = "0";
      // The point carries the element that ends at it: the one of the line before.
      if (i > 0) {
        const LineaPlantaInroads& e = lineas[i - 1];
        if (e.Tipo == "CIR") {
          p.Radio = e.Radio;
        } else if (const EspiralInroads& espiral = radios[i - 1]; e.Tipo == "SPI" && espiral.radio) {
          p.Parametro = Signo(*espiral.radio) + ParametroEspiral(e.Longitud, *espiral.radio);
          if (!espiral.salida) {
            p.Radio = *espiral.radio;
          }
        }
      }
      planta.Puntos.push_back(p);
    }
    modelo.Planta = std::move(planta);
  }
  if (!entradas.Alzado.empty()) {
    AlzadoLeido alzado;
    alzado.Fichero = entradas.Alzado;
    // The model keeps each vertex's chainage, elevation and length; a circular curve's radius is
    // not carried over.
    for (const VerticeInroads& v : VerticesInroads(AlzadoDe(entradas.Alzado), entradas.Alzado)) {
      Alzado a;
      a.Pkpto = v.pk;
      a.CotaPto = v.cota;
      if (v.longitud > 0) {
        a.Longitud = TextoCorto(v.longitud);
      }
      a.Linea = v.linea;
      alzado.Puntos.push_back(a);
    }
    modelo.Alzado = std::move(alzado);
  }
  return modelo;
}

// Plan and profile each make one GDM file through ArchivoGdmDe; sections make a template file and
// right and left assignment files in one pass, all three reporting the number of section points.
// Superelevation and platforms give no files.
std::vector<ArchivoGdm> GdmInroads(DatoCarretera dato, const EntradasPrograma& entradas, const std::string& salida,
                                   const OpcionesPrograma&) {
  switch (dato) {
    case DatoCarretera::kPlanta:
      return {ArchivoGdmDe(entradas.Planta, LeePlantaInroads, PlantaInroadsGdm,
                           NombreGdmConExtension(salida, FicheroGdm::kPlanta))};
    case DatoCarretera::kAlzado:
      return {ArchivoGdmDe(entradas.Alzado, LeeAlzadoInroads, AlzadoInroadsGdm,
                           NombreGdmConExtension(salida, FicheroGdm::kAlzado))};
    case DatoCarretera::kSecciones: {
      SalidaGdm plantillas;
      SalidaGdm derecha;
      SalidaGdm izquierda;
      const int n = SeccionesInroadsGdm(SeccionesDe(entradas.Secciones), plantillas, derecha, izquierda);
      return {ArchivoDe(NombreGdm(salida, FicheroGdm::kPlantillas), plantillas, n),
              ArchivoDe(NombreGdm(salida, FicheroGdm::kAsignacionDerecha), derecha, n),
              ArchivoDe(NombreGdm(salida, FicheroGdm::kAsignacionIzquierda), izquierda, n)};
    }
    case DatoCarretera::kPeraltes:
    case DatoCarretera::kPlataformas:
      break;
  }
  return {};
}

constexpr FormaCampoAcu kForma = FormaCampoAcu::kBasica;

// Writes the header, then the plan and, when there is a profile, its vertex records and then the
// sections. Vertex class picks the record: 'I' gives 34KI, 'P' 36KI with its length, 'C' 35KI with
// its radius as read, and 'V' 37KI.
std::vector<std::string> AcuInroads(const EntradasPrograma& entradas, const OpcionesAcu& opciones,
                                    PreguntasCarretera&) {
  std::vector<std::string> r =
      CabeceraCarreteraAcu(!entradas.Planta.empty(), !entradas.Alzado.empty(), !entradas.Secciones.empty(), opciones);

  const std::vector<LineaPlantaInroads> lineas = PlantaDe(entradas.Planta);
  const std::vector<EspiralInroads> radios = RadiosEspirales(lineas);
  std::vector<ObjetoPlanta> planta;
  std::vector<int> lineasPlanta;
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const LineaPlantaInroads& l = lineas[i];
    EnFichero(entradas.Planta, {l.Linea}, [&] {
      ObjetoPlanta o;
      o.pk = LeeNumero(l.Pk);
      o.x = LeeNumero(l.X);
      o.y = LeeNumero(l.Y);
      o.azimut = LeeNumero(l.Azimut);
      // Spiral lengths are not kept in the objects; a spiral is described by its radius and
      // parameter.
      if (l.Tipo == "CIR") {
        o.tipo = TipoPlanta::Curva;
        o.radio = LeeNumero(l.Radio);
      } else if (const std::optional<std::string>& radio = radios[i].radio; l.Tipo == "SPI" && radio) {
        o.tipo = TipoPlanta::Clot;
        o.radio = LeeNumero(*radio);
        o.parametro = LeeNumero(ParametroEspiral(l.Longitud, *radio));
      } else {
        // A spiral between two straights bends nowhere: a straight.
        o.tipo = TipoPlanta::Recta;
      }
      planta.push_back(o);
    });
    lineasPlanta.push_back(l.Linea);
  }
  // Clothoid resolution runs only when the plan has more than two elements.
  if (planta.size() > 2) {
    planta = EnFichero(entradas.Planta, lineasPlanta, [&] { return ResuelveClotoides(std::move(planta)); });
  }
  EnFichero(entradas.Planta, {}, [&] {
    // The objects are built without lengths; LongitudesPlanta is applied before PreparaPlantaAcu
    // and GuardaPlantaACU write them.
    GuardaPlantaACU(PreparaPlantaAcu(LongitudesPlanta(std::move(planta))), opciones.Intervalo, r, kForma);
  });

  // Without a profile neither profile nor section records are written, even when a sections
  // listing is given.
  if (entradas.Alzado.empty()) {
    return r;
  }
  const std::vector<VerticeInroads> vertices = VerticesInroads(AlzadoDe(entradas.Alzado), entradas.Alzado);
  for (const VerticeInroads& v : vertices) {
    switch (v.clase) {
      case 'I':
        r.push_back("34KI" + PosaFZeros(v.pk, kForma) + PosaFZeros(v.cota, kForma));
        break;
      case 'P':
        r.push_back("36KI" + PosaFZeros(v.pk, kForma) + PosaFZeros(v.cota, kForma) +
                    CampoNumeroAcu(Redondea(v.longitud, 6), kForma));
        break;
      case 'C':
        r.push_back("35KI" + PosaFZeros(v.pk, kForma) + PosaFZeros(v.cota, kForma) + PosaFZeros(v.radio, kForma));
        break;
      default:
        r.push_back("37KI" + PosaFZeros(v.pk, kForma) + PosaFZeros(v.cota, kForma));
        break;
    }
  }
  if (entradas.Secciones.empty()) {
    return r;
  }
  // The same vertices build the grade line, so the sections follow the profile just written.
  const std::vector<ObjetoAlzado> rasante = ObjetosInroads(vertices, entradas.Alzado);
  GuardaSeccionesACU(SeccionesDelModelo(SeccionesDe(entradas.Secciones), entradas.Secciones), rasante, opciones, r,
                     kForma);
  return r;
}

}  // namespace

// Takes lines coded LIN, CIR or SPI; the fields are code, chainage, radius, X, Y, azimuth and
// length, a spiral needing all seven and the others six. Values are cut to 6 decimals and checked
// as numbers, except a non-spiral's length, which is optional and kept as it stands.
std::vector<LineaPlantaInroads> LeePlantaInroads(LectorLineas& lector) {
  std::vector<LineaPlantaInroads> lineas;
  std::string linea;
  while (lector.Siguiente(linea)) {
    const std::string tipo = Cabeza(linea);
    if (tipo != "LIN" && tipo != "CIR" && tipo != "SPI") {
      continue;
    }
    const std::vector<std::string> c = CamposTrazado(linea, kBlancos);
    ExigeCamposTrazado(lector, c, tipo == "SPI" ? 7 : 6, "elemento de planta");
    LineaPlantaInroads l;
    l.Tipo = tipo;
    l.Pk = NumeroListado(lector, PkNormalizado(c[1], 6), "el Pk");
    l.Radio = NumeroListado(lector, CortaDecimales(c[2], 6), "el radio");
    l.X = NumeroListado(lector, CortaDecimales(c[3], 6), "la X");
    l.Y = NumeroListado(lector, CortaDecimales(c[4], 6), "la Y");
    l.Azimut = NumeroListado(lector, CortaDecimales(c[5], 6), "el acimut");
    if (c.size() > 6) {
      l.Longitud = CortaDecimales(c[6], 6);
    }
    if (tipo == "SPI") {
      NumeroListado(lector, l.Longitud, "la longitud de la espiral");
    }
    l.Linea = lector.NumeroLinea();
    lineas.push_back(std::move(l));
  }
  if (lineas.empty()) {
    throw ErrorTrazado(lector.Ruta(), 0, "el fichero no tiene ningún elemento LIN, CIR o SPI");
  }
  return lineas;
}

// Takes lines coded LIN, PAR or CIR: chainage and elevation for all, a grade for PAR and CIR, and
// a radius for CIR, so they need 3, 4 and 5 fields. Values are cut to 7 decimals; extra fields on
// a shorter type are read and checked too.
std::vector<LineaAlzadoInroads> LeeAlzadoInroads(LectorLineas& lector) {
  std::vector<LineaAlzadoInroads> lineas;
  std::string linea;
  while (lector.Siguiente(linea)) {
    const std::string tipo = Cabeza(linea);
    if (tipo != "LIN" && tipo != "PAR" && tipo != "CIR") {
      continue;
    }
    const std::vector<std::string> c = CamposTrazado(linea, kBlancos);
    ExigeCamposTrazado(lector, c, tipo == "LIN" ? 3 : (tipo == "PAR" ? 4 : 5), "punto de alzado");
    LineaAlzadoInroads l;
    l.Tipo = tipo;
    l.Pk = NumeroListado(lector, PkNormalizado(c[1], 7), "el Pk");
    l.Cota = NumeroListado(lector, CortaDecimales(c[2], 7), "la cota");
    if (c.size() > 3) {
      l.Pendiente = NumeroListado(lector, CortaDecimales(c[3], 7), "la pendiente");
    }
    if (c.size() > 4) {
      l.Radio = NumeroListado(lector, CortaDecimales(c[4], 7), "el radio");
    }
    l.Linea = lector.NumeroLinea();
    lineas.push_back(std::move(l));
  }
  if (lineas.empty()) {
    throw ErrorTrazado(lector.Ruta(), 0, "el fichero no tiene ningún punto LIN, PAR o CIR");
  }
  return lineas;
}

// Reads points from lines whose second character is '+', taking chainage, code, distance and
// elevation from fixed columns. Consecutive lines with the same chainage text form one section, so
// a chainage repeated after another one opens a new section. Points before the "Eje" line are left
// points; the "Eje" line and those after it are right points.
std::vector<SeccionInroads> LeeSeccionesInroads(LectorLineas& lector) {
  std::vector<SeccionInroads> secciones;
  std::string pkLeido;
  std::string linea;
  // A section is complete only once its axis line has been read, which is what makes Derecha
  // non-empty.
  const auto cierra = [&] {
    if (!secciones.empty() && secciones.back().Derecha.empty()) {
      throw ErrorTrazado(lector.Ruta(), secciones.back().Linea,
                         "la sección del Pk " + TextoPkMensaje(secciones.back().Pk) + " no tiene punto Eje");
    }
  };
  while (lector.Siguiente(linea)) {
    if (linea.size() < 2 || linea[1] != '+') {
      continue;
    }
    const std::string pk = Columnas(linea, 1, 10);
    PuntoSeccionInroads p;
    p.Codigo = Columnas(linea, 16, 27);
    p.Distancia = NumeroListado(lector, Columnas(linea, 31, 40), "la distancia al eje");
    p.Cota = NumeroListado(lector, Columnas(linea, 46, 55), "la cota");
    p.Linea = lector.NumeroLinea();
    // Compares the chainage text as read, before it is normalised.
    if (secciones.empty() || pk != pkLeido) {
      cierra();
      SeccionInroads s;
      s.Pk = NumeroListado(lector, PkNormalizado(pk, 6), "el Pk");
      s.Linea = p.Linea;
      secciones.push_back(std::move(s));
      pkLeido = pk;
    }
    SeccionInroads& s = secciones.back();
    // The first line of a section is a left point unless it is the axis;
    // the axis line and every line after it are right points.
    if (!s.Derecha.empty() || p.Codigo == "Eje") {
      s.Derecha.push_back(std::move(p));
    } else {
      s.Izquierda.push_back(std::move(p));
    }
  }
  // Checks the last section, which no later line closes.
  cierra();
  if (secciones.empty()) {
    throw ErrorTrazado(lector.Ruta(), 0, "el fichero no tiene ninguna sección");
  }
  return secciones;
}

// Writes one point per line: an arc with nonzero radius adds "64" and its radius, a spiral that
// joins an arc adds "81" and its signed parameter. A closing point repeats the last line's values.
// Returns the number of plan lines, skipped spirals included.
int PlantaInroadsGdm(const std::vector<LineaPlantaInroads>& lineas, SalidaGdm& salida) {
  const std::vector<EspiralInroads> radios = RadiosEspirales(lineas);
  for (std::size_t i = 0; i < lineas.size(); ++i) {
    const LineaPlantaInroads& l = lineas[i];
    if (l.Tipo == "SPI") {
      // A spiral that joins no arc is never written.
      if (const std::optional<std::string>& radio = radios[i].radio) {
        PonPuntoGdm(salida, l.Pk, l.Y, l.X);
        salida.Pon("81", Signo(*radio) + ParametroEspiral(l.Longitud, *radio));
      }
      continue;
    }
    PonPuntoGdm(salida, l.Pk, l.Y, l.X);
    if (l.Tipo == "CIR" && LeeNumero(l.Radio) != 0) {
      salida.Pon("64", l.Radio);
    }
  }
  if (!lineas.empty()) {
    PonCierreGdm(salida, lineas.back().Pk, lineas.back().Y, lineas.back().X);
  }
  return static_cast<int>(lineas.size());
}

// Every line writes chainage and elevation; a curve line adds its grade as read, then "84" "0" for
// a parabola or "64" with the radius negated for a circular curve, 800 becoming -800. Returns the
// number of profile lines.
int AlzadoInroadsGdm(const std::vector<LineaAlzadoInroads>& lineas, SalidaGdm& salida) {
  for (const LineaAlzadoInroads& l : lineas) {
    salida.Pon("80", l.Pk);
    salida.Pon("39", l.Cota);
    if (l.Tipo == "LIN") {
      continue;
    }
    salida.Pon("44", l.Pendiente);
    if (l.Tipo == "PAR") {
      salida.Pon("84", "0");
    } else {
      salida.Pon("64", Negado(l.Radio));
    }
  }
  return static_cast<int>(lineas.size());
}

// Gives each section two templates, n for the right and n + 1 for the left, n starting at 1 and
// stepping by 2, so sections one and two use templates 1–2 and 3–4. Each template opens with its
// head point at distance and height 0, then lists the other points with their distance and their
// height above the head, three decimals. Returns the number of points over all sections.
int SeccionesInroadsGdm(const std::vector<SeccionInroads>& secciones, SalidaGdm& plantillas, SalidaGdm& derecha,
                        SalidaGdm& izquierda) {
  int n = 1;
  int lineas = 0;
  const auto altura = [](const PuntoSeccionInroads& p, const PuntoSeccionInroads& ref) {
    // Example: head at 100.000 and point at 99.250 give -0.750.
    return Recorta(FormatoNum(LeeNumero(p.Cota) - LeeNumero(ref.Cota), 3, 8));
  };
  const auto cabeza = [&](int numero, const PuntoSeccionInroads& ref) {
    plantillas.Pon("88", TextoEntero(numero));
    plantillas.Pon("4", ref.Codigo);
    plantillas.Pon("83", "0.000");
    plantillas.Pon("85", "0.000");
  };
  for (const SeccionInroads& s : secciones) {
    // Never empty: the reader throws on a section without its axis line.
    const PuntoSeccionInroads& eje = s.Derecha.front();
    derecha.Pon("88", TextoEntero(n));
    derecha.Pon("80", s.Pk);
    cabeza(n, eje);
    for (std::size_t i = 1; i < s.Derecha.size(); ++i) {
      plantillas.Pon("4", s.Derecha[i].Codigo);
      plantillas.Pon("83", s.Derecha[i].Distancia);
      plantillas.Pon("85", altura(s.Derecha[i], eje));
    }
    izquierda.Pon("88", TextoEntero(n + 1));
    izquierda.Pon("80", s.Pk);
    // Without left points the left template is its head at the axis.
    const PuntoSeccionInroads& primero = s.Izquierda.empty() ? eje : s.Izquierda.front();
    cabeza(n + 1, primero);
    for (std::size_t i = 1; i < s.Izquierda.size(); ++i) {
      plantillas.Pon("4", s.Izquierda[i].Codigo);
      // Left distances are written without their sign.
      plantillas.Pon("83", TextoNumeroSinBlanco(std::fabs(LeeNumero(s.Izquierda[i].Distancia))));
      plantillas.Pon("85", altura(s.Izquierda[i], primero));
    }
    n += 2;
    lineas += static_cast<int>(s.Izquierda.size() + s.Derecha.size());
  }
  return lineas;
}

// Registers InRoads for GDM and ACU conversion of plan, profile and sections, with TaludesAcu set;
// superelevation is not offered.
ProgramaCarretera ProgramaInroads() {
  ProgramaCarretera p;
  p.Clave = "inroads";
  p.Nombre = "InRoads";
  p.DatosGdm = {DatoCarretera::kPlanta, DatoCarretera::kAlzado, DatoCarretera::kSecciones};
  p.DatosAcu = {DatoCarretera::kPlanta, DatoCarretera::kAlzado, DatoCarretera::kSecciones};
  p.PreguntaRoadline = false;
  p.TaludesAcu = true;
  p.TrabajoDelTitulo = false;
  p.Lee = &LeeInroads;
  p.ConvierteGdm = &GdmInroads;
  p.RegistrosAcu = &AcuInroads;
  return p;
}

}  // namespace velorin
