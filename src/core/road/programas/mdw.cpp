/*
 * Reads the MDW plan, profile and sections, turns them into GDM files, and supplies the model for
 * the geometry check. Plan and profile lines are split at blanks, commas and tabs. The sections
 * file is tab-separated with empty columns kept, and is converted in one pass. A line with a
 * chainage writes the section gathered so far and opens the next. Each point line adds up to five
 * coded points to the left or right side, depending on whether the axis line has been seen. Side
 * numbers run through SalidasMdw across all sections.
 */
#include "core/road/programas/mdw.h"

#include <algorithm>
#include <optional>

#include "core/road/clip.h"
#include "core/road/error_trazado.h"
#include "core/road/gdm.h"
#include "core/road/programas/listas_carretera.h"
#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

constexpr std::string_view kSeparadores = " ,\t";

// Calls `f` with the fields of every non-blank line.
template <class F>
void CadaLineaMdw(LectorLineas& lector, F&& f) {
  std::string linea;
  while (lector.Siguiente(linea)) {
    if (EstaEnBlanco(linea)) {
      continue;
    }
    // Unlike the MDT reader, there are no comment or title lines: every non-blank line must be
    // data, and its work runs in EnLineaDeFichero with its line.
    EnLineaDeFichero(lector.Ruta(), lector.NumeroLinea(), [&] { f(linea); });
  }
}

[[noreturn]] void SinPuntos(const std::string& ruta) {
  throw ErrorTrazado(ruta, 0, "el fichero no tiene ningún punto");
}

// The fields of a sections line: split at every tab, empty ones kept.
std::vector<std::string> CamposTabulados(std::string_view linea) {
  std::vector<std::string> campos;
  std::size_t inicio = 0;
  while (true) {
    const std::size_t tab = linea.find('\t', inicio);
    // Each field is trimmed and an empty one keeps its column, so "\t2.5\t\t101" gives "", "2.5",
    // "" and "101". A line without tabs still gives one field, which the caller's c[0] relies on.
    campos.push_back(Recorta(linea.substr(inicio, tab == std::string_view::npos ? tab : tab - inicio)));
    if (tab == std::string_view::npos) {
      return campos;
    }
    inicio = tab + 1;
  }
}

// One template point of a section side.
struct PuntoMdw {
  std::string codigo;
  std::string distancia;  // as read
  double cota = 0;
};

// The section being gathered.
struct SeccionMdw {
  std::string pk;
  int linea = 0;
  // Set by any point line; a section with none is skipped when written.
  bool conPuntos = false;
  // Set by the first line at offset 0 that has a crown elevation; points read before it go left
  // and points after it go right.
  bool conEje = false;
  // The crown elevation of the axis line, from which template elevations are measured.
  double referencia = 0;
  std::vector<PuntoMdw> izquierda;  // in the order gathered
  std::vector<PuntoMdw> derecha;
};

struct SalidasMdw {
  SalidaGdm plantillas;
  SalidaGdm derecha;
  SalidaGdm izquierda;
  // The next side number, shared by every section of the file.
  int numero = 1;
};

// Each side gets an assignment (number and chainage) and a template. The template opens with an
// "Eje" point at 0, 0, then lists its points with elevations relative to the axis crown.
void EscribeSeccionMdw(const SeccionMdw& s, const std::string& fichero, SalidasMdw& salida) {
  if (!s.conPuntos) {
    return;
  }
  if (!s.conEje) {
    throw ErrorTrazado(fichero, s.linea,
                       "la sección del Pk " + TextoPkMensaje(s.pk) + " no tiene eje (distancia 0 con cota de corona)");
  }
  const auto lado = [&](SalidaGdm& asignacion, const std::vector<PuntoMdw>& puntos, bool izquierdo) {
    asignacion.Pon("88", TextoEntero(salida.numero));
    asignacion.Pon("80", s.pk);
    SalidaGdm& t = salida.plantillas;
    t.Pon("88", TextoEntero(salida.numero));
    t.Pon("4", "Eje");
    t.Pon("83", "0.000");
    t.Pon("85", "0.000");
    for (const PuntoMdw& p : puntos) {
      t.Pon("4", p.codigo);
      // Left offsets lose a leading minus; right offsets are written as read, sign included.
      t.Pon("83", izquierdo && !p.distancia.empty() && p.distancia[0] == '-' ? p.distancia.substr(1) : p.distancia);
      t.Pon("85", Recorta(FormatoNum(p.cota - s.referencia, 3, 8)));
    }
    ++salida.numero;
  };
  lado(salida.derecha, s.derecha, false);
  // Left points were gathered from the outer edge towards the axis, so they are reversed to run
  // from the axis outward like the right side.
  std::vector<PuntoMdw> desdeElEje(s.izquierda.rbegin(), s.izquierda.rend());
  lado(salida.izquierda, desdeElEje, true);
}

struct SeccionesMdw {
  SalidasMdw salidas;
  int lineas = 0;
};

SeccionesMdw ConvierteSeccionesMdw(const std::string& ruta) {
  // The codes of the five elevation columns after the offset, in column order, crown first.
  static const char* const kCodigos[] = {"C", "Sbr", "Cnt", "Mrg", "Trr"};
  LectorLineas lector = AbreFicheroTrazado(ruta);
  SeccionesMdw r;
  std::optional<SeccionMdw> actual;
  CadaLineaMdw(lector, [&](const std::string& linea) {
    const std::vector<std::string> c = CamposTabulados(linea);
    // Every non-blank line is counted, chainage lines included, to give the record count of the
    // section files.
    ++r.lineas;
    // A chainage in the first column ends the section being gathered, which is written before the
    // new chainage is checked.
    if (!c[0].empty()) {
      if (actual) {
        EscribeSeccionMdw(*actual, ruta, r.salidas);
      }
      if (!EsNumeroDecimal(c[0])) {
        throw ErrorTrazado(ruta, lector.NumeroLinea(), "el Pk no es un número: " + Cita(c[0]));
      }
      actual = SeccionMdw{c[0], lector.NumeroLinea(), false, false, 0, {}, {}};
      return;
    }
    if (!actual) {
      throw ErrorTrazado(ruta, lector.NumeroLinea(), "punto de sección antes de la primera sección");
    }
    const std::string distancia = CampoNumerico(lector, c, 1, "la distancia al eje");
    std::vector<PuntoMdw> puntos;
    // One point per non-empty elevation column, all at the line's offset; offset "-4.5" with crown
    // and terrain filled gives a "C" point and a "Trr" point.
    for (std::size_t i = 0; i < 5; ++i) {
      const std::string cota = CampoNumericoSiHay(lector, c, i + 2, "la cota");
      if (!cota.empty()) {
        puntos.push_back({kCodigos[i], distancia, LeeNumero(cota)});
      }
    }
    actual->conPuntos = true;
    const bool corona = c.size() > 2 && !c[2].empty();
    // The first offset-0 line with a crown value becomes the axis. Its crown, which is
    // puntos.front() because that column is first and not empty, is the reference, and none of its
    // points joins a side.
    if (!actual->conEje && LeeNumero(distancia) == 0 && corona) {
      actual->conEje = true;
      actual->referencia = puntos.front().cota;
      return;
    }
    // A later offset-0 line is an ordinary point line and goes to the right side.
    std::vector<PuntoMdw>& lado = actual->conEje ? actual->derecha : actual->izquierda;
    lado.insert(lado.end(), puntos.begin(), puntos.end());
  });
  // The last section has no following chainage line to close it.
  if (actual) {
    EscribeSeccionMdw(*actual, ruta, r.salidas);
  }
  return r;
}

// The geometry check model: the plan settled through PlantaParaComprobar and the profile as read.
ModeloCarretera LeeMdw(const EntradasPrograma& e) {
  ModeloCarretera m;
  if (!e.Planta.empty()) {
    m.Planta = PlantaParaComprobar(LeePlantaMdw(e.Planta));
  }
  if (!e.Alzado.empty()) {
    m.Alzado = LeeAlzadoMdw(e.Alzado);
  }
  return m;
}

std::vector<ArchivoGdm> ConvierteGdmMdw(DatoCarretera dato, const EntradasPrograma& e, const std::string& salida,
                                        const OpcionesPrograma& opciones) {
  switch (dato) {
    case DatoCarretera::kPlanta: {
      const PlantaLeida planta = LeePlantaMdw(e.Planta);
      SalidaGdm s;
      GuardaPlantaGDM(planta.Puntos, s);
      return {{NombrePlantaGdm(salida, opciones), s.Texto(), static_cast<int>(planta.Puntos.size())}};
    }
    case DatoCarretera::kAlzado: {
      const AlzadoLeido alzado = LeeAlzadoMdw(e.Alzado);
      SalidaGdm s;
      // Fields are written as read. A grade record follows each point from the second on, so a
      // grade on the first point is not written.
      for (std::size_t i = 0; i < alzado.Puntos.size(); ++i) {
        const Alzado& a = alzado.Puntos[i];
        s.Pon("80", a.Pkpto);
        s.Pon("39", a.CotaPto);
        if (i > 0) {
          s.Pon("44", a.PendienteIn);
          s.Pon("84", "0");
        }
      }
      return {{NombreGdm(salida, FicheroGdm::kAlzado), s.Texto(), static_cast<int>(alzado.Puntos.size())}};
    }
    case DatoCarretera::kSecciones: {
      const SeccionesMdw s = ConvierteSeccionesMdw(e.Secciones);
      return ArchivosSeccionesGdm(salida, s.salidas.plantillas, s.salidas.derecha, s.salidas.izquierda, s.lineas);
    }
    case DatoCarretera::kPeraltes:
    case DatoCarretera::kPlataformas:
      break;
  }
  return {};
}

}  // namespace

PlantaLeida LeePlantaMdw(const std::string& ruta) {
  LectorLineas lector = AbreFicheroTrazado(ruta);
  PlantaLeida planta{ruta, FormaEntrada::kListado, {}};
  CadaLineaMdw(lector, [&](const std::string& linea) {
    const auto c = CamposTrazado(linea, kSeparadores);
    Planta p;
    p.Pkpto = CampoNumerico(lector, c, 0, "el Pk");
    p.Xpto = CampoNumerico(lector, c, 1, "la X");
    p.Ypto = CampoNumerico(lector, c, 2, "la Y");
    p.Radio = CampoNumericoSiHay(lector, c, 3, "el radio");
    p.Parametro = CampoNumericoSiHay(lector, c, 4, "el parámetro");
    p.Longitud = CampoNumericoSiHay(lector, c, 5, "la longitud");
    const double r = LeeNumero(p.Radio);
    const double a = LeeNumero(p.Parametro);
    // A parameter makes a clothoid whatever the radius: radius 300 with parameter 150 gives
    // "CLOT", while radius 300 alone gives "CURVA".
    p.Tipo = a != 0 ? "CLOT" : (r != 0 ? "CURVA" : "RECTA");
    p.Linea = lector.NumeroLinea();
    planta.Puntos.push_back(std::move(p));
  });
  if (planta.Puntos.empty()) {
    SinPuntos(ruta);
  }
  // Runs after all points are read, because a clothoid's sign can come from the arc after it.
  SignosDeClotoidesJuntoAArcos(planta.Puntos);
  return planta;
}

AlzadoLeido LeeAlzadoMdw(const std::string& ruta) {
  LectorLineas lector = AbreFicheroTrazado(ruta);
  AlzadoLeido alzado{ruta, FormaEntrada::kPuntos, {}};
  CadaLineaMdw(lector, [&](const std::string& linea) {
    const auto c = CamposTrazado(linea, kSeparadores);
    Alzado a;
    a.Pkpto = CampoNumerico(lector, c, 0, "el Pk");
    a.CotaPto = CampoNumerico(lector, c, 1, "la cota");
    // The first point starts the profile; every later one gives its grade.
    a.PendienteIn = alzado.Puntos.empty() ? CampoNumericoSiHay(lector, c, 2, "la pendiente")
                                          : CampoNumerico(lector, c, 2, "la pendiente");
    a.Linea = lector.NumeroLinea();
    alzado.Puntos.push_back(std::move(a));
  });
  if (alzado.Puntos.empty()) {
    SinPuntos(ruta);
  }
  return alzado;
}

// GDM only: no ACU data kinds or record writer are set.
ProgramaCarretera ProgramaMdw() {
  ProgramaCarretera p;
  p.Clave = "mdw";
  p.Nombre = "MDW";
  p.DatosGdm = {DatoCarretera::kPlanta, DatoCarretera::kAlzado, DatoCarretera::kSecciones};
  p.PreguntaRoadline = true;
  p.TaludesAcu = false;
  p.Lee = LeeMdw;
  p.ConvierteGdm = ConvierteGdmMdw;
  return p;
}

}  // namespace velorin
