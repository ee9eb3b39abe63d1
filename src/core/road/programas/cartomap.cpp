/*
 * Reads Cartomap plan, profile and cross-section listings into Planta, Alzado and Seccion records
 * and builds the registry entry that converts them to GDM and ACU. The three readers open the file
 * with AbreFicheroTrazado and pick their lines by a '+' and by case-insensitive letter markers.
 * They split fields on space, comma or tab and run each line inside EnLinea, so a bad number
 * reports that line. The plan reader fills missing clothoid radii from neighbouring arcs and
 * appends a closing point. VerticesAlzadoCartomap turns each profile tangent-point pair into one
 * vertex. The ACU path asks UsaCotaTerreno only when the sections listing has no section
 * elevations.
 */
#include "core/road/programas/cartomap.h"

#include <cmath>
#include <optional>
#include <utility>

#include "core/road/clip.h"
#include "core/road/error_trazado.h"
#include "core/road/gdm.h"
#include "core/road/programas/listas_carretera.h"
#include "core/road/textos_trazado.h"
#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

constexpr std::string_view kSeparadores = " ,\t";
// The decimals CampoPk is given for every chainage read in this file.
constexpr int kDecimalesPk = 6;

// A number out of range on a line becomes the error of that line.
template <class F>
void EnLinea(const LectorLineas& lector, F&& trabajo) {
  EnLineaDeFichero(lector.Ruta(), lector.NumeroLinea(), std::forward<F>(trabajo));
}

[[noreturn]] void SinPuntos(const std::string& ruta) {
  throw ErrorTrazado(ruta, 0, "el fichero no tiene ningún punto");
}

// The seventh field is matched by case-insensitive substring, in this order. A text holding both
// "curva" and "recta" gives CURVA, and "corba" is also taken as a curve.
std::string TipoCartomap(const LectorLineas& lector, const std::vector<std::string>& c) {
  if (c.size() < 7) {
    throw ErrorTrazado(lector.Ruta(), lector.NumeroLinea(), "falta el tipo de elemento");
  }
  const std::string& t = c[6];
  if (ContieneSinMayusculas(t, "curva") || ContieneSinMayusculas(t, "corba")) {
    return "CURVA";
  }
  if (ContieneSinMayusculas(t, "recta")) {
    return "RECTA";
  }
  if (ContieneSinMayusculas(t, "clotoide")) {
    return "CLOT";
  }
  throw ErrorTrazado(lector.Ruta(), lector.NumeroLinea(), "tipo de elemento desconocido: " + Cita(t));
}

// Grade as a ratio between two profile points. For example, 100/50 to 200/52 gives 0.02. Equal
// chainages throw instead of dividing by zero.
double Pendiente(const Alzado& a, const Alzado& b, const std::string& fichero) {
  const double dk = LeeNumero(b.Pkpto) - LeeNumero(a.Pkpto);
  if (dk == 0) {
    throw ErrorTrazado(fichero, b.Linea, "dos puntos del alzado con el mismo Pk " + TextoPkMensaje(b.Pkpto));
  }
  return (LeeNumero(b.CotaPto) - LeeNumero(a.CotaPto)) / dk;
}

// The listed slope is a percentage; "2" becomes 0.02, the same scale as Pendiente.
double PendienteLeida(const Alzado& a) { return LeeNumero(a.PendienteOut) / 100.0; }

// Only the plan and the profile are checked; the profile goes in as vertices, the same form the
// ACU path uses.
ModeloCarretera LeeCartomap(const EntradasPrograma& e) {
  ModeloCarretera m;
  if (!e.Planta.empty()) {
    m.Planta = PlantaParaComprobar(LeePlantaCartomap(e.Planta));
  }
  if (!e.Alzado.empty()) {
    m.Alzado = VerticesAlzadoCartomap(LeeAlzadoCartomap(e.Alzado));
  }
  return m;
}

std::vector<ArchivoGdm> ConvierteGdmCartomap(DatoCarretera dato, const EntradasPrograma& e, const std::string& salida,
                                             const OpcionesPrograma& opciones) {
  switch (dato) {
    case DatoCarretera::kPlanta: {
      const PlantaLeida planta = LeePlantaCartomap(e.Planta);
      SalidaGdm s;
      GuardaPlantaGDM(planta.Puntos, s);
      // The record count leaves out the closing point that LeePlantaCartomap appends, so it equals
      // the number of points listed.
      return {{NombrePlantaGdm(salida, opciones), s.Texto(), static_cast<int>(planta.Puntos.size()) - 1}};
    }
    case DatoCarretera::kAlzado: {
      const AlzadoLeido alzado = LeeAlzadoCartomap(e.Alzado);
      SalidaGdm s;
      // GDM takes the profile points as listed, with their Kv, not the vertices
      // VerticesAlzadoCartomap derives.
      GuardaAlzadoGDMKv(alzado.Puntos, s);
      return {{NombreGdm(salida, FicheroGdm::kAlzado), s.Texto(), static_cast<int>(alzado.Puntos.size())}};
    }
    case DatoCarretera::kSecciones: {
      // The GDM sections always use the terrain elevation, and no question is asked.
      const SeccionesLeidas secciones = LeeSeccionesCartomap(e.Secciones, CotaSeccionCartomap::kTerreno);
      SalidaGdm plantillas;
      SalidaGdm derecha;
      SalidaGdm izquierda;
      int numero = 0;
      for (const Seccion& s : secciones.Secciones) {
        if (s.Puntos.empty()) {
          continue;
        }
        std::vector<PuntoSeccion> puntos;
        for (const PtoSeccion& p : s.Puntos) {
          // BuscaPosEje only needs the offsets; the other members are left zero or empty.
          puntos.push_back({LeeNumero(p.DistEjeAbs), 0, {}});
        }
        // The axis is the last point not to the right of it.
        const std::size_t eje = BuscaPosEje(puntos).posicion;
        // A position of 0 is taken as a section with no usable axis point, and the error reports
        // the section's header line.
        if (eje == 0) {
          throw ErrorTrazado(
              secciones.Fichero, s.Linea,
              "la sección del Pk " + TextoPkMensaje(s.Pkpto) + " no tiene ningún punto en el eje ni a su izquierda");
        }
        GuardaSeccionGDM(s.Puntos, eje, s.Pkpto, numero, plantillas, derecha, izquierda);
      }
      // secciones.Lineas is used as the record count: section headers plus point lines.
      return ArchivosSeccionesGdm(salida, plantillas, derecha, izquierda, secciones.Lineas);
    }
    case DatoCarretera::kPeraltes:
    case DatoCarretera::kPlataformas:
      // Cartomap has no superelevation or platform conversion. EscribeProgramaGdm refuses those
      // kinds before reaching here, since they are not in DatosGdm.
      break;
  }
  return {};
}

std::vector<std::string> RegistrosAcuCartomap(const EntradasPrograma& e, const OpcionesAcu& opciones,
                                              PreguntasCarretera& preguntas) {
  // The plan is read in every case, while the profile and sections are optional. When the user
  // declines the terrain elevation, secciones stays empty and the road goes out without sections.
  const PlantaLeida planta = LeePlantaCartomap(e.Planta);
  std::optional<AlzadoLeido> alzado;
  if (!e.Alzado.empty()) {
    alzado = VerticesAlzadoCartomap(LeeAlzadoCartomap(e.Alzado));
  }
  std::optional<SeccionesLeidas> secciones;
  if (!e.Secciones.empty()) {
    if (TieneCotaSeccionCartomap(e.Secciones)) {
      secciones = LeeSeccionesCartomap(e.Secciones, CotaSeccionCartomap::kSeccion);
    } else if (preguntas.UsaCotaTerreno()) {
      secciones = LeeSeccionesCartomap(e.Secciones, CotaSeccionCartomap::kTerreno);
    }
  }
  return RegistrosListasAcu(planta, false, alzado, secciones, opciones);
}

// The lines of a sections listing that count: those holding "P".
template <class F>
void CadaLineaDeSecciones(LectorLineas& lector, F&& f) {
  // Only lines containing a "p" in either case reach the callback, each inside EnLinea so a number
  // fault cites that line.
  std::string linea;
  while (lector.Siguiente(linea)) {
    if (ContieneSinMayusculas(linea, "p")) {
      EnLinea(lector, [&] { f(linea, CamposTrazado(linea, kSeparadores)); });
    }
  }
}

}  // namespace

PlantaLeida LeePlantaCartomap(const std::string& ruta) {
  LectorLineas lector = AbreFicheroTrazado(ruta);
  PlantaLeida planta{ruta, FormaEntrada::kListado, {}};
  std::string linea;
  // Plan lines need a '+'. Lines with "x" or "def" in either case are skipped, and that skip is
  // what sets them apart from the other lines of the listing.
  while (lector.Siguiente(linea)) {
    if (linea.find('+') == std::string::npos || ContieneSinMayusculas(linea, "x") ||
        ContieneSinMayusculas(linea, "def")) {
      continue;
    }
    EnLinea(lector, [&] {
      const auto c = CamposTrazado(linea, kSeparadores);
      Planta p;
      p.Pkpto = CampoPk(lector, c, 0, kDecimalesPk);
      p.Xpto = CampoNumerico(lector, c, 1, "la X");
      p.Ypto = CampoNumerico(lector, c, 2, "la Y");
      // The elevation is checked as a number but not stored.
      CampoNumerico(lector, c, 3, "la cota");
      p.Azimut = CampoNumerico(lector, c, 4, "el acimut");
      p.Longitud = CampoNumerico(lector, c, 5, "la longitud");
      p.Tipo = TipoCartomap(lector, c);
      // The radius and the parameter may be absent; a curve without a radius or a clothoid without
      // a parameter is then refused below.
      p.Radio = CampoNumericoSiHay(lector, c, 7, "el radio");
      p.Parametro = CampoNumericoSiHay(lector, c, 8, "el parámetro");
      if (p.Tipo == "CURVA" && LeeNumero(p.Radio) == 0) {
        throw ErrorTrazado(ruta, lector.NumeroLinea(), "la curva no tiene radio");
      }
      if (p.Tipo == "CLOT" && LeeNumero(p.Parametro) == 0) {
        throw ErrorTrazado(ruta, lector.NumeroLinea(), "la clotoide no tiene parámetro");
      }
      // Set only after every field has parsed, so a rejected line adds no point.
      p.Linea = lector.NumeroLinea();
      planta.Puntos.push_back(std::move(p));
    });
  }
  if (planta.Puntos.empty()) {
    SinPuntos(ruta);
  }
  // A clothoid listed without a radius joins the arc beside it: the one
  // after it (an entry clothoid), else the one before it (an exit one).
  std::vector<Planta>& puntos = planta.Puntos;
  for (std::size_t i = 0; i < puntos.size(); ++i) {
    if (puntos[i].Tipo != "CLOT" || LeeNumero(puntos[i].Radio) != 0) {
      continue;
    }
    // An entry clothoid takes the next arc's radius first. With no arc on either side, the radius
    // stays as read.
    if (i + 1 < puntos.size() && puntos[i + 1].Tipo == "CURVA") {
      puntos[i].Radio = puntos[i + 1].Radio;
    } else if (i > 0 && puntos[i - 1].Tipo == "CURVA") {
      puntos[i].Radio = puntos[i - 1].Radio;
    }
  }
  // Runs after the radii are copied, so it sees the filled values.
  SignosDeClotoidesJuntoAArcos(planta.Puntos);
  const std::size_t n = planta.Puntos.size();
  const Planta& ultimo = planta.Puntos.back();
  Planta fin;
  // A last element with length gets a computed end point, with the element before it when there is
  // one. A zero-length last element is repeated as a zero-length straight.
  if (LeeNumero(ultimo.Longitud) != 0) {
    fin = PuntoFinalDeElemento(ultimo, n > 1 ? &planta.Puntos[n - 2] : nullptr);
  } else {
    fin = ultimo;
    fin.Tipo = "RECTA";
    fin.Longitud = "0.000";
  }
  planta.Puntos.push_back(std::move(fin));
  return planta;
}

AlzadoLeido LeeAlzadoCartomap(const std::string& ruta) {
  LectorLineas lector = AbreFicheroTrazado(ruta);
  AlzadoLeido alzado{ruta, FormaEntrada::kListado, {}};
  std::string linea;
  while (lector.Siguiente(linea)) {
    // The profile filter drops lines with "p", which are the lines the sections reader keeps.
    if (linea.find('+') == std::string::npos || ContieneSinMayusculas(linea, "p") ||
        ContieneSinMayusculas(linea, "def")) {
      continue;
    }
    EnLinea(lector, [&] {
      const auto c = CamposTrazado(linea, kSeparadores);
      Alzado a;
      a.Pkpto = CampoPk(lector, c, 0, kDecimalesPk);
      // The terrain elevation is validated only; the fourth field is not read.
      CampoNumerico(lector, c, 1, "la cota del terreno");
      a.CotaPto = CampoNumerico(lector, c, 2, "la cota de la rasante");
      a.PendienteOut = CampoNumericoSiHay(lector, c, 4, "la pendiente");
      a.KvPto = CampoNumericoSiHay(lector, c, 5, "el Kv");
      a.Linea = lector.NumeroLinea();
      alzado.Puntos.push_back(std::move(a));
    });
  }
  if (alzado.Puntos.empty()) {
    SinPuntos(ruta);
  }
  return alzado;
}

// Each point with Kv pairs with the next point as the two tangent points of a vertical curve, and
// the pair becomes one vertex. The vertex sits where the two tangent lines meet, with the curve
// length k2 - k1. Points without Kv are copied as they are.
AlzadoLeido VerticesAlzadoCartomap(const AlzadoLeido& listado) {
  AlzadoLeido vertices{listado.Fichero, FormaEntrada::kPuntos, {}};
  const std::vector<Alzado>& p = listado.Puntos;
  const auto punto = [&](const Alzado& a) {
    Alzado v;
    v.Pkpto = a.Pkpto;
    v.CotaPto = a.CotaPto;
    v.Linea = a.Linea;
    vertices.Puntos.push_back(std::move(v));
  };
  for (std::size_t i = 0; i < p.size(); ++i) {
    // The last point has no partner, so even with a Kv it is kept as a plain point.
    if (EstaEnBlanco(p[i].KvPto) || i + 1 >= p.size()) {
      punto(p[i]);
      continue;
    }
    // Runs under the entry point's line, so a number fault inside is reported there.
    EnFichero(listado.Fichero, {p[i].Linea}, [&] {
      const Alzado& entrada = p[i];
      const Alzado& salida = p[i + 1];
      // The entry grade comes from the previous point, and the exit grade from salida and the
      // point after it. At either end of the listing, the slope written on that line is used
      // instead.
      const double gin = i > 0 ? Pendiente(p[i - 1], entrada, listado.Fichero) : PendienteLeida(entrada);
      const double gout = i + 2 < p.size() ? Pendiente(salida, p[i + 2], listado.Fichero) : PendienteLeida(salida);
      // Equal grades mean parallel tangents, which have no intersection; the formula would divide
      // by zero.
      if (gin == gout) {
        throw ErrorTrazado(listado.Fichero, entrada.Linea,
                           "la curva vertical del Pk " + TextoPkMensaje(entrada.Pkpto) +
                               " tiene la misma pendiente a la entrada y a la salida");
      }
      const double k1 = LeeNumero(entrada.Pkpto);
      const double z1 = LeeNumero(entrada.CotaPto);
      const double k2 = LeeNumero(salida.Pkpto);
      const double z2 = LeeNumero(salida.CotaPto);
      // The tangent through (k1, z1) with grade gin meets the one through (k2, z2) with grade
      // gout. For example, 100/50 at 0.02 and 200/50 at -0.02 give k = (0 + 2 + 4) / 0.04 = 150, z
      // = 51 and length 100.
      const double k = (z2 - z1 + gin * k1 - gout * k2) / (gin - gout);
      if (i == 0) {
        punto(entrada);  // the road starts at the entry tangent point
      }
      Alzado v;
      v.Pkpto = TextoCortoConCero(k, 5);
      v.CotaPto = TextoCortoConCero(z1 + gin * (k - k1), 5);
      v.Longitud = TextoCortoConCero(k2 - k1, 5);
      v.Linea = entrada.Linea;
      vertices.Puntos.push_back(std::move(v));
      if (i + 2 >= p.size()) {
        punto(salida);  // and ends at the exit tangent point
      }
    });
    // Skips salida, which the pair has already used.
    ++i;
  }
  return vertices;
}

// A line with '+' starts a section and counts once. If it also contains "nivel", it carries a
// point of that section as well. Other lines are points only when their third field is numeric.
// The elevation comes from the fourth field for terrain or the fifth for the section.
SeccionesLeidas LeeSeccionesCartomap(const std::string& ruta, CotaSeccionCartomap cota) {
  LectorLineas lector = AbreFicheroTrazado(ruta);
  SeccionesLeidas secciones{ruta, {}, 0};
  CadaLineaDeSecciones(lector, [&](const std::string& linea, const std::vector<std::string>& c) {
    const bool cabecera = linea.find('+') != std::string::npos;
    if (cabecera) {
      Seccion s;
      s.Pkpto = CampoPk(lector, c, 0, kDecimalesPk);
      s.Linea = lector.NumeroLinea();
      secciones.Secciones.push_back(std::move(s));
      ++secciones.Lineas;
      if (!ContieneSinMayusculas(linea, "nivel")) {
        return;
      }
    } else if (c.size() < 3 || !EsNumeroDecimal(c[2])) {
      return;  // a title or a column header: no offset where a point has it
    } else if (secciones.Secciones.empty()) {
      throw ErrorTrazado(ruta, lector.NumeroLinea(), "punto de sección antes de la primera sección");
    }
    Seccion& s = secciones.Secciones.back();
    PtoSeccion p;
    p.Pkpto = s.Pkpto;
    p.DistEjeAbs = CampoNumerico(lector, c, 2, "la distancia al eje");
    p.CotaPto = cota == CotaSeccionCartomap::kTerreno ? CampoNumerico(lector, c, 3, "la cota del terreno")
                                                      : CampoNumerico(lector, c, 4, "la cota de la sección");
    p.Linea = lector.NumeroLinea();
    s.Puntos.push_back(std::move(p));
    // A header that carries a point was already counted, so Lineas grows once per line.
    if (!cabecera) {
      ++secciones.Lineas;
    }
  });
  if (secciones.Secciones.empty()) {
    throw ErrorTrazado(ruta, 0, "el fichero no tiene ninguna sección");
  }
  return secciones;
}

bool TieneCotaSeccionCartomap(const std::string& ruta) {
  LectorLineas lector = AbreFicheroTrazado(ruta);
  bool tiene = false;
  CadaLineaDeSecciones(lector, [&](const std::string& linea, const std::vector<std::string>& c) {
    // True once any point line has more than four fields with numeric third and fifth fields; the
    // header-only lines never count.
    const bool punto = linea.find('+') == std::string::npos || ContieneSinMayusculas(linea, "nivel");
    tiene = tiene || (punto && c.size() > 4 && EsNumeroDecimal(c[2]) && EsNumeroDecimal(c[4]));
  });
  return tiene;
}

ProgramaCarretera ProgramaCartomap() {
  ProgramaCarretera p;
  p.Clave = "cartomap";
  p.Nombre = "Cartomap";
  p.DatosGdm = {DatoCarretera::kPlanta, DatoCarretera::kAlzado, DatoCarretera::kSecciones};
  // ACU takes the same three inputs as GDM.
  p.DatosAcu = p.DatosGdm;
  p.PreguntaRoadline = true;
  p.TaludesAcu = true;
  p.PreguntaCotaTerreno = true;
  p.TrabajoDelTitulo = true;
  p.Lee = LeeCartomap;
  p.ConvierteGdm = ConvierteGdmCartomap;
  p.RegistrosAcu = RegistrosAcuCartomap;
  return p;
}

}  // namespace velorin
