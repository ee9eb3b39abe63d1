/*
 * Resolves the stations met while processing a job against the job's bases file, asking through
 * l.preguntas when data is missing or disagrees. ResuelvePunto, EstacionInicio and
 * PreparaEstacionCodificada look a base up by its five-character stored name and add one when it
 * is absent. ColocaEstacionCodificada later fills in or checks a coded station's computed
 * coordinates. OrientaEstacion and EstacionInicio store the instrument height and orientation and
 * set l.estacion, the current station. Every cancelling answer sets l.cancelado, and the caller
 * gets nullopt or false.
 */
#include "core/processing/estaciones.h"

#include "core/bases/conjunto_bases.h"
#include "core/processing/calculo.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// Stored names are five characters; longer ones are cut and counted in nombresRecortados.
constexpr std::size_t kAnchoNombre = 5;

// Three-decimal text, used both to show file values and to compare start-station coordinates at
// the precision the user sees.
std::string TresDecimales(double v) { return FormatoNum(v, 3, 0); }

// A typed number, stored to three or four decimals.
Fijo4 Tecleado(double v, bool tresDecimales) { return Fijo4(tresDecimales ? Redondea(v, 3) : v); }

std::array<Fijo4, 3> DeBase(const RegBase& b) { return {b.X, b.Y, b.Z}; }

// Trailing blanks are padding, not part of the name.
bool SeRecorta(std::string_view nombre) {
  // Example: "AB123  " ends at index 4, not cut; "AB1234" ends at 5, cut. An all-blank name gives
  // npos and counts as not cut.
  const auto fin = nombre.find_last_not_of(' ');
  return fin != std::string_view::npos && fin >= kAnchoNombre;
}

}  // namespace

// The coordinates just obtained come first and the base's stored ones second, so kPrimera means
// taking the new ones.
PreguntasProceso::Eleccion Elige(LecturaProceso& l, const RegBase& base, const std::array<Fijo4, 3>& otras) {
  return l.preguntas.EligeCoordenadas(
      " Las Coordenadas de la estación " + Cp1252AUtf8(Recorta(base.Nombre)) + " no coinciden:", otras, DeBase(base),
      false);
}

// True as soon as any one axis fails the centimetre test; all three must agree for false.
bool DifierenCoordenadas(const std::array<Fijo4, 3>& a, const std::array<Fijo4, 3>& b) {
  for (std::size_t i = 0; i < 3; ++i) {
    if (DifierenMasDeUnCentimetro(a[i], b[i])) {
      return true;
    }
  }
  return false;
}

std::string NombreGuardado(LecturaProceso& l, std::string_view nombre) {
  if (SeRecorta(nombre)) {
    ++l.nombresRecortados;
  }
  return CampoFijo(nombre, kAnchoNombre);
}

// The point keeps its whole trimmed text; only the count records that it is longer than five
// characters.
std::string PuntoGuardado(LecturaProceso& l, std::string_view punto) {
  std::string r = Recorta(punto);
  if (r.size() > kAnchoNombre) {
    ++l.nombresRecortados;
  }
  return r;
}

// Only the name, a blank code and the coordinates are set. The result is the new record number,
// read from t.NumBases after AnadeBases.
int AnadeBase(Trabajo& t, std::string_view nombre, const std::array<Fijo4, 3>& c) {
  RegBase r;
  r.Nombre = CampoFijo(nombre, kAnchoNombre);
  r.Codigo = CampoFijo("", 10);
  r.X = c[0];
  r.Y = c[1];
  r.Z = c[2];
  AnadeBases(t, {r});
  return t.NumBases;
}

// Replaces the coordinates and blanks the code, keeping the base's other fields as read.
void PonCoordenadasBase(Trabajo& t, int registro, const std::array<Fijo4, 3>& c) {
  RegBase base = t.Bases->Lee(registro);
  base.X = c[0];
  base.Y = c[1];
  base.Z = c[2];
  base.Codigo = CampoFijo("", 10);
  t.Bases->Escribe(registro, base);
}

std::optional<PuntoResuelto> ResuelvePunto(LecturaProceso& l, const std::string& nombre,
                                           const CoordenadasLeidas& leidas, bool primeraEstacion) {
  Trabajo& t = l.trabajo;
  const std::string clave = NombreGuardado(l, nombre);
  // Messages show the name as stored: its first five characters.
  const std::string mostrado = Cp1252AUtf8(Medio(nombre, 1, kAnchoNombre));
  // Number of coordinates the record carried: 0 looks the station up, 3 uses them, and 1 or 2 asks
  // for all three with the known ones shown.
  const int dados = int(leidas[0].has_value()) + int(leidas[1].has_value()) + int(leidas[2].has_value());
  std::array<Fijo4, 3> fichero;
  if (dados > 0 && dados < 3) {
    // The fields show the file's values to three decimals.
    std::array<std::string, 3> conocidas;
    for (std::size_t i = 0; i < 3; ++i) {
      if (leidas[i]) {
        conocidas[i] = TresDecimales(leidas[i]->escrita);
      }
    }
    const auto tecleadas = l.preguntas.PideCoordenadas(
        Cp1252AUtf8(Cita(Recorta(nombre))),
        // "Por farvor" is the prompt's own spelling, kept as users know it.
        "Datos Estación " + mostrado + " Incompletos\r\nPor farvor, inserte Coordenadas", conocidas);
    if (!tecleadas) {
      l.cancelado = true;
      return std::nullopt;
    }
    // These typed values are stored as given, without the three-decimal rounding applied to a
    // first station below.
    fichero = {Fijo4((*tecleadas)[0]), Fijo4((*tecleadas)[1]), Fijo4((*tecleadas)[2])};
  } else if (dados == 3) {
    // Complete data uses the stored form (guardada), not the written one shown in prompts.
    fichero = {leidas[0]->guardada, leidas[1]->guardada, leidas[2]->guardada};
  }

  const int n = BuscaBase(*t.Bases, t.NumBases, clave);
  if (dados > 0) {
    if (n == 0) {
      // An unknown station that comes with coordinates is added without asking.
      return PuntoResuelto{AnadeBase(t, clave, fichero), fichero};
    }
    const RegBase base = t.Bases->Lee(n);
    if (!DifierenCoordenadas(fichero, DeBase(base))) {
      return PuntoResuelto{n, fichero};
    }
    switch (Elige(l, base, fichero)) {
      case PreguntasProceso::Eleccion::kPrimera:
        PonCoordenadasBase(t, n, fichero);
        return PuntoResuelto{n, fichero};
      case PreguntasProceso::Eleccion::kSegunda:
        // Keeping the base's values leaves the base unwritten, and the point takes its stored
        // coordinates.
        return PuntoResuelto{n, DeBase(base)};
      case PreguntasProceso::Eleccion::kFinalizar:
        break;
    }
    l.cancelado = true;
    return std::nullopt;
  }
  // No coordinates in the record: an existing base supplies them; otherwise the user must type
  // them.
  if (n > 0) {
    return PuntoResuelto{n, DeBase(t.Bases->Lee(n))};
  }
  const auto tecleadas =
      l.preguntas.PideCoordenadas(Cp1252AUtf8(Cita(Recorta(nombre))),
                                  "Estación " + mostrado + " no existente\r\n\r\nPor farvor, inserte Coordenadas", {});
  if (!tecleadas) {
    l.cancelado = true;
    return std::nullopt;
  }
  // Only the first station's typed coordinates are rounded to three decimals before storing.
  const std::array<Fijo4, 3> nuevas = {Tecleado((*tecleadas)[0], primeraEstacion),
                                       Tecleado((*tecleadas)[1], primeraEstacion),
                                       Tecleado((*tecleadas)[2], primeraEstacion)};
  return PuntoResuelto{AnadeBase(t, clave, nuevas), nuevas};
}

Fijo4 OrientaEstacion(LecturaProceso& l, int registroEstacion, std::optional<int> registroVisual, Fijo4 lectura,
                      Fijo4 alturaI) {
  Trabajo& t = l.trabajo;
  RegBase base = t.Bases->Lee(registroEstacion);
  // Without a sight base the reading itself is the orientation. With one, it is the azimuth to
  // that base minus the reading, unnormalised. Example: azimuth 50 and reading 30 give 20.
  Fijo4 desorientacion = lectura;
  if (registroVisual) {
    const RegBase visual = t.Bases->Lee(*registroVisual);
    desorientacion = RestaFijo4(CalcAzimut(base.X, base.Y, visual.X, visual.Y), lectura);
  }
  base.AlturaInst = alturaI;
  base.Desorientacion = desorientacion;
  t.Bases->Escribe(registroEstacion, base);
  l.estacion = {base.Nombre, base.X, base.Y, base.Z, desorientacion, alturaI, {}};
  return desorientacion;
}

bool EstacionInicio(LecturaProceso& l) {
  Trabajo& t = l.trabajo;
  const std::optional<DatosEstacionInicio> d = l.preguntas.PideEstacionInicio(BasesActuales(t));
  if (!d) {
    l.cancelado = true;
    return false;
  }
  const std::string clave = NombreGuardado(l, d->Nombre);
  const std::array<Fijo4, 3> tecleadas = {Fijo4(d->X), Fijo4(d->Y), Fijo4(d->Z)};
  int n = BuscaBase(*t.Bases, t.NumBases, clave);
  // An existing base is rewritten only when the user asked for it and its three-decimal text
  // differs from the typed values.
  if (n > 0 && d->SobreescribeBase) {
    RegBase base = t.Bases->Lee(n);
    if (EstacionInicioCambiaBase(base, d->X, d->Y, d->Z)) {
      SobreescribeConEstacionInicio(base, d->X, d->Y, d->Z);
      t.Bases->Escribe(n, base);
    }
  }
  RegRes r;
  // Written as a station record (Punto " 0", EsEstacion -1) with the typed coordinates unrounded,
  // even when the base keeps them to three decimals.
  r.Estacion = d->Nombre;
  r.Punto = " 0";
  r.X = tecleadas[0];
  r.Y = tecleadas[1];
  r.Z = tecleadas[2];
  r.Codigo = d->Codigo;
  r.EsEstacion = -1;
  t.Resultados->Escribe(++t.NumRegistros, r);
  const Fijo4 alturaI(d->AlturaI);
  const Fijo4 desorientacion(d->Desorientacion);
  // Only a new base takes the typed height and orientation here; an existing base keeps its own
  // stored ones.
  if (n == 0) {
    RegBase base;
    base.Nombre = clave;
    base.Codigo = CampoFijo(d->Codigo, 10);
    base.X = tecleadas[0];
    base.Y = tecleadas[1];
    base.Z = tecleadas[2];
    base.AlturaInst = alturaI;
    base.Desorientacion = desorientacion;
    AnadeBases(t, {base});
    n = t.NumBases;
  }
  // Read back so that l.estacion uses the base's coordinates. For an existing base not
  // overwritten, these are the stored ones, not the typed ones.
  const RegBase base = t.Bases->Lee(n);
  l.estacion = {base.Nombre, base.X, base.Y, base.Z, desorientacion, alturaI, {}};
  return true;
}

// Example: base X 100.0004 and typed 100.0 both give 100.000, so no change is reported.
bool EstacionInicioCambiaBase(const RegBase& base, double x, double y, double z) {
  return TresDecimales(base.X.Valor()) != TresDecimales(x) || TresDecimales(base.Y.Valor()) != TresDecimales(y) ||
         TresDecimales(base.Z.Valor()) != TresDecimales(z);
}

void SobreescribeConEstacionInicio(RegBase& base, double x, double y, double z) {
  base.X = Fijo4(Redondea(x, 3));
  base.Y = Fijo4(Redondea(y, 3));
  base.Z = Fijo4(Redondea(z, 3));
}

// With numeric coding, a code ending in '.' names a station without its dot ("12." gives "12").
// Otherwise a code starting with textoEstacion is itself the name. An empty code or empty
// textoEstacion gives nullopt.
std::optional<std::string> EstacionDeCodigo(const std::string& codigo, bool codifNumerica,
                                            const std::string& textoEstacion) {
  if (codigo.empty()) {
    return std::nullopt;
  }
  if (codifNumerica) {
    if (codigo.back() == '.') {
      return codigo.substr(0, codigo.size() - 1);
    }
  } else if (!textoEstacion.empty() && codigo.compare(0, textoEstacion.size(), textoEstacion) == 0) {
    return codigo;
  }
  return std::nullopt;
}

// An unknown station gets its base record at once, with default coordinates and nueva set.
// ColocaEstacionCodificada later fills it in without asking.
EstacionCodificada PreparaEstacionCodificada(LecturaProceso& l, const std::string& nombre) {
  Trabajo& t = l.trabajo;
  const std::string clave = NombreGuardado(l, nombre);
  const int n = BuscaBase(*t.Bases, t.NumBases, clave);
  if (n > 0) {
    return {n, false};
  }
  return {AnadeBase(t, clave, {}), true};
}

bool ColocaEstacionCodificada(LecturaProceso& l, const EstacionCodificada& e, const std::array<Fijo4, 3>& calculadas) {
  Trabajo& t = l.trabajo;
  if (e.nueva) {
    PonCoordenadasBase(t, e.registro, calculadas);
    return true;
  }
  const RegBase base = t.Bases->Lee(e.registro);
  if (!DifierenCoordenadas(calculadas, DeBase(base))) {
    return true;
  }
  switch (Elige(l, base, calculadas)) {
    case PreguntasProceso::Eleccion::kPrimera:
      PonCoordenadasBase(t, e.registro, calculadas);
      return true;
    case PreguntasProceso::Eleccion::kSegunda:
      // Keeping the stored values leaves the base unchanged and the run goes on.
      return true;
    case PreguntasProceso::Eleccion::kFinalizar:
      break;
  }
  l.cancelado = true;
  return false;
}

}  // namespace velorin
