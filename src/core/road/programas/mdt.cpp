/*
 * Reads the three MDT inputs and turns them into the shared road model, GDM files or ACU records.
 * Every reader goes through CadaLineaMdt, which drops comment and title lines and runs each data
 * line's work inside EnLineaDeFichero with its path and line number. The plan reader settles each
 * point's kind from the point before it, and the sections reader groups consecutive lines of one
 * chainage into a section. AlzadoGdm expands each vertex that has a tangent length into the entry
 * and exit points of its curve. SeccionesGdm splits each section at its axis point into a right
 * and a left assignment that share one template numbering.
 */
#include "core/road/programas/mdt.h"

#include <cmath>
#include <optional>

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

// Fields are split at runs of any of these characters, so "1, 2" and "1 2" give the same two
// fields.
constexpr std::string_view kSeparadores = " ,\t";
constexpr double kEntradaJuntoASalida = 0.005;  // m: an entry point this close to the last exit is left out
constexpr double kDistanciaEje = 0.01;          // m: the axis point of a section

// Calls `f` with the fields of every data line: blank lines and lines
// beginning with "*" are skipped, so is a line of fewer than `minimo` fields
// whose first field is not a number (a title); one whose first field is a
// number is an error.
template <class F>
void CadaLineaMdt(LectorLineas& lector, std::size_t minimo, std::string_view que, F&& f) {
  std::string linea;
  while (lector.Siguiente(linea)) {
    if (EstaEnBlanco(linea) || linea[0] == '*') {
      continue;
    }
    const auto c = CamposTrazado(linea, kSeparadores);
    // A short line whose first field is not a number counts as a title and is skipped; with minimo
    // 5, "Eje 1" is skipped but "100.0 5.0" fails, reporting 2 fields.
    if (c.size() < minimo) {
      if (c.empty() || !EsNumeroDecimal(c[0])) {
        continue;
      }
      throw ErrorTrazado(lector.Ruta(), lector.NumeroLinea(),
                         "faltan datos: la línea tiene " + TextoEntero(static_cast<long long>(c.size())) +
                             " campos y se esperan al menos " + TextoEntero(static_cast<long long>(minimo)) + " (" +
                             std::string(que) + ")");
    }
    // The callback runs inside EnLineaDeFichero with this line's path and number, so number errors
    // from the Campo* helpers name the line.
    EnLineaDeFichero(lector.Ruta(), lector.NumeroLinea(), [&] { f(c); });
  }
}

[[noreturn]] void SinPuntos(const std::string& ruta) {
  throw ErrorTrazado(ruta, 0, "el fichero no tiene ningún punto");
}

// Trims and drops one leading minus, so a left-side offset "-3.5" is written to the templates as
// "3.5".
std::string SinSigno(std::string_view texto) {
  std::string t = Recorta(texto);
  if (!t.empty() && t[0] == '-') {
    t.erase(0, 1);
  }
  return t;
}

// Every GDM number of the profile goes through this with its count of decimals.
std::string TC(double v, int n) { return TextoCortoConCero(v, n); }

// Grade from vertex a to vertex b; ErrorTrazado at b's line for one chainage.
double Pendiente(const Alzado& a, const Alzado& b, const std::string& fichero) {
  const double dk = LeeNumero(b.Pkpto) - LeeNumero(a.Pkpto);
  if (dk == 0) {
    throw ErrorTrazado(fichero, b.Linea, "dos vértices con el mismo Pk " + TextoPkMensaje(b.Pkpto));
  }
  // The grade is a ratio of rise over run: from Pk 0, cota 100 to Pk 200, cota 104 it gives 0.02.
  return (LeeNumero(b.CotaPto) - LeeNumero(a.CotaPto)) / dk;
}

// Writes "80" chainage and "39" elevation points with "44" grade and "84" "0" records. The first
// vertex is a plain point, and each interior vertex is either itself (tangent 0) or the entry and
// exit of its curve. The last vertex is followed by the grade that reaches it.
SalidaGdm AlzadoGdm(const AlzadoLeido& alzado) {
  const std::vector<Alzado>& v = alzado.Puntos;
  // The readers reject empty files, so v holds at least one vertex here and front() can name its
  // line.
  if (v.size() < 2) {
    throw ErrorTrazado(alzado.Fichero, v.front().Linea, "el alzado necesita al menos dos vértices");
  }
  SalidaGdm s;
  const auto punto = [&](double k, double z) {
    s.Pon("80", TC(k, 3));
    s.Pon("39", TC(z, 3));
  };
  const auto curva = [&](double g) {
    s.Pon("44", TC(g, 4));
    s.Pon("84", "0");
  };
  punto(LeeNumero(v[0].Pkpto), LeeNumero(v[0].CotaPto));
  bool haySalida = false;  // a curve before, whose exit point is salidaAnterior
  double salidaAnterior = 0;
  // Only interior vertices can carry a curve; the first and last are written outside the loop.
  for (std::size_t i = 1; i + 1 < v.size(); ++i) {
    const double gin = Pendiente(v[i - 1], v[i], alzado.Fichero);
    const double gout = Pendiente(v[i], v[i + 1], alzado.Fichero);
    const double k = LeeNumero(v[i].Pkpto);
    const double z = LeeNumero(v[i].CotaPto);
    const double t = LeeNumero(v[i].Tangente);
    // A vertex whose tangent reads 0 is written as a plain point, and the next curve's entry is
    // then never merged with an earlier exit.
    if (t == 0) {
      punto(k, z);
      haySalida = false;
      continue;
    }
    // Entry and exit lie T metres either side of the vertex, on the incoming and outgoing grades.
    // Vertex Pk 100, cota 50, T 20 with grades 0.02 and -0.01 gives entry (80, 49.6) and exit
    // (120, 49.8).
    const double entrada = k - t;
    // An entry within 5 mm of the previous curve's exit (the 1e-9 absorbs rounding in the sums)
    // means the curves touch. The exit already written stands for the entry, so the entry point
    // and its grade are not written again; for example, exit 120.000 and entry 120.003.
    if (!haySalida || std::fabs(entrada - salidaAnterior) > kEntradaJuntoASalida + 1e-9) {
      punto(entrada, z - t * gin);
      curva(gin);
    }
    // The exit point gets no grade record of its own.
    punto(k + t, z + t * gout);
    haySalida = true;
    salidaAnterior = k + t;
  }
  const Alzado& u = v.back();
  punto(LeeNumero(u.Pkpto), LeeNumero(u.CotaPto));
  // The closing grade is that of the last stretch, from the second-to-last vertex to the last.
  curva(Pendiente(v[v.size() - 2], u, alzado.Fichero));
  return s;
}

// The three section outputs are built together so that the template numbers line up with both
// assignment files.
struct SalidasSecciones {
  SalidaGdm plantillas;
  SalidaGdm derecha;
  SalidaGdm izquierda;
};

// All sides of all sections share one number sequence: the first section's right side is 1 and its
// left side 2, the next section's right side 3, and so on.
SalidasSecciones SeccionesGdm(const SeccionesLeidas& secciones) {
  SalidasSecciones s;
  int numero = 1;
  for (const Seccion& seccion : secciones.Secciones) {
    const std::vector<PtoSeccion>& p = seccion.Puntos;
    std::size_t eje = p.size();
    // The axis is the first point whose offset is within 1 cm of 0; the loop condition stops the
    // search once it is found.
    for (std::size_t i = 0; i < p.size() && eje == p.size(); ++i) {
      if (std::fabs(LeeNumero(p[i].DistEjeAbs)) < kDistanciaEje) {
        eje = i;
      }
    }
    if (eje == p.size()) {
      throw ErrorTrazado(secciones.Fichero, seccion.Linea,
                         "la sección del Pk " + TextoPkMensaje(seccion.Pkpto) + " no tiene punto en el eje");
    }
    // Template elevations are relative to the axis point: cota 101.25 with the axis at 100.00 is
    // written as 1.250.
    const double za = LeeNumero(p[eje].CotaPto);
    const auto lado = [&](SalidaGdm& asignacion, std::size_t desde, std::size_t hasta, int paso) {
      asignacion.Pon("88", TextoEntero(numero));
      asignacion.Pon("80", Recorta(seccion.Pkpto));
      s.plantillas.Pon("88", TextoEntero(numero));
      // A paso of -1 converted to size_t wraps to a step back by one. The loop breaks on reaching
      // hasta, before i could pass below 0.
      for (std::size_t i = desde;; i += static_cast<std::size_t>(paso)) {
        s.plantillas.Pon("4", Recorta(p[i].CodiPto));
        s.plantillas.Pon("83", SinSigno(p[i].DistEjeAbs));
        s.plantillas.Pon("85", Recorta(FormatoNum(LeeNumero(p[i].CotaPto) - za, 3, 8)));
        if (i == hasta) {
          break;
        }
      }
      ++numero;
    };
    // The axis point opens both sides. Points after it in file order form the right side and those
    // before it the left side, each written from the axis outward.
    lado(s.derecha, eje, p.size() - 1, 1);
    lado(s.izquierda, eje, 0, -1);
  }
  return s;
}

// The model for the geometry check: the plan in point-file convention and the profile as read;
// sections are not part of it.
ModeloCarretera LeeMdt(const EntradasPrograma& e) {
  ModeloCarretera m;
  if (!e.Planta.empty()) {
    m.Planta = PlantaParaComprobar(LeePlantaMdt(e.Planta));
  }
  if (!e.Alzado.empty()) {
    m.Alzado = LeeAlzadoMdt(e.Alzado);
  }
  return m;
}

// Each file's record count is the number of points, vertices or section lines read; superelevation
// and platform data give no files.
std::vector<ArchivoGdm> ConvierteGdmMdt(DatoCarretera dato, const EntradasPrograma& e, const std::string& salida,
                                        const OpcionesPrograma& opciones) {
  switch (dato) {
    case DatoCarretera::kPlanta: {
      const PlantaLeida planta = LeePlantaMdt(e.Planta);
      return {{NombrePlantaGdm(salida, opciones), PlantaDeInicioGdm(planta).Texto(),
               static_cast<int>(planta.Puntos.size())}};
    }
    case DatoCarretera::kAlzado: {
      const AlzadoLeido alzado = LeeAlzadoMdt(e.Alzado);
      return {
          {NombreGdm(salida, FicheroGdm::kAlzado), AlzadoGdm(alzado).Texto(), static_cast<int>(alzado.Puntos.size())}};
    }
    case DatoCarretera::kSecciones: {
      const SeccionesLeidas secciones = LeeSeccionesMdt(e.Secciones);
      const SalidasSecciones s = SeccionesGdm(secciones);
      return ArchivosSeccionesGdm(salida, s.plantillas, s.derecha, s.izquierda, secciones.Lineas);
    }
    case DatoCarretera::kPeraltes:
    case DatoCarretera::kPlataformas:
      break;
  }
  return {};
}

// The plan is always read and the profile and sections only when given; true makes the element
// lengths come from the chainages.
std::vector<std::string> RegistrosAcuMdt(const EntradasPrograma& e, const OpcionesAcu& opciones, PreguntasCarretera&) {
  const PlantaLeida planta = LeePlantaMdt(e.Planta);
  std::optional<AlzadoLeido> alzado;
  if (!e.Alzado.empty()) {
    alzado = LeeAlzadoMdt(e.Alzado);
  }
  std::optional<SeccionesLeidas> secciones;
  if (!e.Secciones.empty()) {
    secciones = LeeSeccionesMdt(e.Secciones);
  }
  return RegistrosListasAcu(planta, true, alzado, secciones, opciones);
}

}  // namespace

PlantaLeida LeePlantaMdt(const std::string& ruta) {
  LectorLineas lector = AbreFicheroTrazado(ruta);
  PlantaLeida planta{ruta, FormaEntrada::kPuntos, {}};
  // Needs at least five fields (a shorter line that starts with a number is an error); the azimuth
  // is the only optional field.
  CadaLineaMdt(lector, 5, "Pk, X, Y, radio y parámetro", [&](const std::vector<std::string>& c) {
    Planta p;
    p.Pkpto = CampoNumerico(lector, c, 0, "el Pk");
    p.Xpto = CampoNumerico(lector, c, 1, "la X");
    p.Ypto = CampoNumerico(lector, c, 2, "la Y");
    p.Radio = CampoNumerico(lector, c, 3, "el radio");
    p.Parametro = CampoNumerico(lector, c, 4, "el parámetro");
    p.Azimut = CampoNumericoSiHay(lector, c, 5, "el acimut");
    // Chainage and coordinates are cut to 3 decimals, while radius and parameter keep theirs.
    p.Pkpto = CortaDecimales(p.Pkpto, 3);
    p.Xpto = CortaDecimales(p.Xpto, 3);
    p.Ypto = CortaDecimales(p.Ypto, 3);
    // The kind needs the previous point, because an exit clothoid takes that point's radius; the
    // first point has none.
    TipoPorRadioYParametro(p, planta.Puntos.empty() ? nullptr : &planta.Puntos.back());
    p.Linea = lector.NumeroLinea();
    planta.Puntos.push_back(std::move(p));
  });
  if (planta.Puntos.empty()) {
    SinPuntos(ruta);
  }
  return planta;
}

AlzadoLeido LeeAlzadoMdt(const std::string& ruta) {
  LectorLineas lector = AbreFicheroTrazado(ruta);
  AlzadoLeido alzado{ruta, FormaEntrada::kPuntos, {}};
  CadaLineaMdt(lector, 2, "Pk y cota", [&](const std::vector<std::string>& c) {
    Alzado a;
    a.Pkpto = CampoNumerico(lector, c, 0, "el Pk");
    a.CotaPto = CampoNumerico(lector, c, 1, "la cota");
    a.KvPto = CampoNumericoSiHay(lector, c, 2, "el Kv");
    const std::string t = CampoNumericoSiHay(lector, c, 3, "la tangente");
    const std::string f = CampoNumericoSiHay(lector, c, 4, "la flecha");
    // Only one of tangent and sagitta is kept: the tangent when it reads non-zero, otherwise the
    // sagitta when that does, otherwise neither.
    if (LeeNumero(t) != 0) {
      a.Tangente = t;
    } else if (LeeNumero(f) != 0) {
      a.Flecha = f;
    }
    a.Linea = lector.NumeroLinea();
    alzado.Puntos.push_back(std::move(a));
  });
  if (alzado.Puntos.empty()) {
    SinPuntos(ruta);
  }
  return alzado;
}

SeccionesLeidas LeeSeccionesMdt(const std::string& ruta) {
  LectorLineas lector = AbreFicheroTrazado(ruta);
  SeccionesLeidas secciones{ruta, {}, 0};
  CadaLineaMdt(lector, 3, "Pk, distancia al eje y cota", [&](const std::vector<std::string>& c) {
    PtoSeccion p;
    p.Pkpto = CampoNumerico(lector, c, 0, "el Pk");
    p.DistEjeAbs = CampoNumerico(lector, c, 1, "la distancia al eje");
    p.CotaPto = CampoNumerico(lector, c, 2, "la cota");
    p.CodiPto = c.size() > 3 ? c[3] : std::string();
    p.Linea = lector.NumeroLinea();
    // A new section starts when the chainage differs as a number from the last section's. So "100"
    // and "100.000" share a section, while a chainage that returns after another starts a second
    // one.
    if (secciones.Secciones.empty() || LeeNumero(secciones.Secciones.back().Pkpto) != LeeNumero(p.Pkpto)) {
      Seccion s;
      s.Pkpto = p.Pkpto;
      s.Linea = p.Linea;
      secciones.Secciones.push_back(std::move(s));
    }
    secciones.Secciones.back().Puntos.push_back(std::move(p));
    // Lineas counts point lines and serves as the record count of the GDM section files.
    ++secciones.Lineas;
  });
  if (secciones.Secciones.empty()) {
    throw ErrorTrazado(ruta, 0, "el fichero no tiene ninguna sección");
  }
  return secciones;
}

// Registers MDT for both GDM and ACU with the same three data kinds.
ProgramaCarretera ProgramaMdt() {
  ProgramaCarretera p;
  p.Clave = "mdt";
  p.Nombre = "MDT";
  p.DatosGdm = {DatoCarretera::kPlanta, DatoCarretera::kAlzado, DatoCarretera::kSecciones};
  p.DatosAcu = p.DatosGdm;
  p.PreguntaRoadline = true;
  p.TaludesAcu = true;
  p.TrabajoDelTitulo = true;
  p.Lee = LeeMdt;
  p.ConvierteGdm = ConvierteGdmMdt;
  p.RegistrosAcu = RegistrosAcuMdt;
  return p;
}

}  // namespace velorin
