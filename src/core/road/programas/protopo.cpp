/*
 * Reads Protopo listings and turns them into GDM files. LeePlantaProtopo takes the plan listing by
 * fixed columns, line by line. LeeProtopo gives the model only that plan, prepared for checking.
 * ConvierteGdmProtopo writes either the plan through PlantaDeInicioGdm, or the vertical alignment.
 * The vertical alignment is read with the CLIP listing reader and written through AlzadoProtopo.
 * ProgramaProtopo hands both functions to the program table.
 */
#include "core/road/programas/protopo.h"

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

// Lines numbered 1 to 7 are the header and are skipped, as is any later line shorter than 6
// characters.
constexpr int kLineasCabecera = 7;
constexpr std::size_t kLineaMinima = 6;

// A column of the plan listing that must hold a number (or may be blank).
std::string Columna(const LectorLineas& lector, std::string_view linea, std::size_t desde, std::size_t hasta,
                    std::string_view que, bool obligatoria) {
  const std::string t = Columnas(linea, desde, hasta);
  // A blank optional column, such as the radius or parameter of a straight, is kept as empty text.
  if (t.empty() && !obligatoria) {
    return t;
  }
  if (!EsNumeroDecimal(t)) {
    throw ErrorTrazado(lector.Ruta(), lector.NumeroLinea(),
                       std::string(que) + " (columnas " + TextoEntero(static_cast<long long>(desde)) + " a " +
                           TextoEntero(static_cast<long long>(hasta)) + ") no es un número: " + Cita(t));
  }
  LeeNumero(t);  // beyond the range of numbers: the error of the line
  return t;
}

// The grade of a vertex as the profile file wants it: the listing's percent
// as a ratio, with its leading zero.
std::string Grado(const std::string& razon) { return ConCeroDelante(razon.empty() ? "0" : razon); }

// Each vertex yields points of code 80 (chainage) and 39 (elevation): its entry tangent, then its
// exit tangent, each when not blank. Unless `sinPendientes` is set, every tangent point is
// followed by 44 (grade) and 84 "0".
SalidaGdm AlzadoProtopo(const AlzadoLeido& alzado, bool sinPendientes) {
  SalidaGdm s;
  const auto pendiente = [&](const std::string& razon) {
    if (!sinPendientes) {
      s.Pon("44", Grado(razon));
      s.Pon("84", "0");
    }
  };
  for (std::size_t i = 0; i < alzado.Puntos.size(); ++i) {
    const Alzado& a = alzado.Puntos[i];
    // The first vertex is also written as the start of the alignment, unless its exit tangent is
    // at its own chainage, which would repeat the point.
    if (i == 0 && Recorta(a.TgSalida) != Recorta(a.Pkpto)) {
      s.Pon("80", Recorta(a.Pkpto));
      s.Pon("39", Recorta(a.CotaPto));
    }
    const bool entrada = !EstaEnBlanco(a.TgEntrada);
    if (entrada) {
      s.Pon("80", Recorta(a.TgEntrada));
      s.Pon("39", Recorta(a.CotaTE));
      pendiente(a.PendienteIn);
    }
    if (!EstaEnBlanco(a.TgSalida)) {
      const bool igual = Recorta(a.TgSalida) == Recorta(a.TgEntrada) && Recorta(a.CotaTS) == Recorta(a.CotaTE);
      // Without grades, an exit tangent at the same chainage and elevation as the entry would be a
      // duplicate point and is dropped. With grades it is kept, since it carries the outgoing
      // grade: entry "100"/"50.0" and exit "100"/"50.0" give one point, or two points with grades.
      if (!(sinPendientes && entrada && igual)) {
        s.Pon("80", Recorta(a.TgSalida));
        s.Pon("39", Recorta(a.CotaTS));
        pendiente(a.PendienteOut);
      }
    }
  }
  return s;
}

// Only the plan is read for the model; an empty plan path leaves it empty.
ModeloCarretera LeeProtopo(const EntradasPrograma& e) {
  ModeloCarretera m;
  if (!e.Planta.empty()) {
    m.Planta = PlantaParaComprobar(LeePlantaProtopo(e.Planta));
  }
  return m;
}

// Data kinds other than plan and vertical alignment give no file; the count stored with each file
// is the number of points read.
std::vector<ArchivoGdm> ConvierteGdmProtopo(DatoCarretera dato, const EntradasPrograma& e, const std::string& salida,
                                            const OpcionesPrograma& opciones) {
  if (dato == DatoCarretera::kPlanta) {
    const PlantaLeida planta = LeePlantaProtopo(e.Planta);
    return {
        {NombrePlantaGdm(salida, opciones), PlantaDeInicioGdm(planta).Texto(), static_cast<int>(planta.Puntos.size())}};
  }
  if (dato == DatoCarretera::kAlzado) {
    const AlzadoLeido alzado = LeeAlzadoClip(e.Alzado);
    return {{NombreGdm(salida, FicheroGdm::kAlzado), AlzadoProtopo(alzado, opciones.SinPendientes).Texto(),
             static_cast<int>(alzado.Puntos.size())}};
  }
  return {};
}

}  // namespace

PlantaLeida LeePlantaProtopo(const std::string& ruta) {
  LectorLineas lector = AbreFicheroTrazado(ruta);
  PlantaLeida planta{ruta, FormaEntrada::kListado, {}};
  std::string linea;
  while (lector.Siguiente(linea)) {
    // The line number, not a count of kept lines, decides the header, so blank lines inside the
    // header still count.
    if (lector.NumeroLinea() <= kLineasCabecera || linea.size() < kLineaMinima) {
      continue;
    }
    EnLineaDeFichero(ruta, lector.NumeroLinea(), [&] {
      Planta p;
      // The chainage, X and Y must hold numbers; the radius and parameter may be blank.
      p.Pkpto = Columna(lector, linea, 1, 9, "el Pk", true);
      p.Radio = Columna(lector, linea, 19, 27, "el radio", false);
      p.Parametro = Columna(lector, linea, 28, 37, "el parámetro", false);
      p.Xpto = Columna(lector, linea, 72, 81, "la X", true);
      p.Ypto = Columna(lector, linea, 83, 92, "la Y", true);
      p.Linea = lector.NumeroLinea();
      // The element type depends on the point before, so the first point gets none.
      TipoPorRadioYParametro(p, planta.Puntos.empty() ? nullptr : &planta.Puntos.back());
      planta.Puntos.push_back(std::move(p));
    });
  }
  if (planta.Puntos.empty()) {
    throw ErrorTrazado(ruta, 0, "el fichero no tiene ningún punto");
  }
  return planta;
}

ProgramaCarretera ProgramaProtopo() {
  ProgramaCarretera p;
  p.Clave = "protopo";
  p.Nombre = "Protopo";
  p.DatosGdm = {DatoCarretera::kPlanta, DatoCarretera::kAlzado};
  p.PreguntaRoadline = true;
  p.SinPendientes = true;
  p.TaludesAcu = false;
  p.Lee = LeeProtopo;
  p.ConvierteGdm = ConvierteGdmProtopo;
  return p;
}

}  // namespace velorin
