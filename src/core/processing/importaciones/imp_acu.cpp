// "Fichero ACU (*.dc)": the stations, observations and points of a Trimble
// ACU job, the point classes and scale factor chosen in "Propiedades".

#include <optional>

#include "core/acu/registros_acu.h"
#include "core/processing/calculo.h"
#include "core/processing/importaciones/lectores.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

constexpr std::array<std::string_view, 7> kRegistrosContados = {"79F1", "D9F1", "D9F2", "69KI", "69CC", "69FD", "69IX"};

bool HayRegistrosContados(const TrabajoAcu& trabajo) {
  for (const RegistroAcu& r : trabajo.Registros()) {
    for (std::string_view c : kRegistrosContados) {
      if (CabezaAcu(r.Texto) == c) {
        return true;
      }
    }
  }
  return false;
}

std::string Campo(std::string_view linea, int n) { return Recorta(CampoAcu(linea, n)); }

// What the reading of a job keeps between records.
struct LecturaAcu {
  LecturaImportacion& l;
  PropiedadesImportacionAcu propiedades;
  EstacionActual estacion;
  double alturaP = 0;
  double ctePrisma = 0;  // millimetres

  bool Elegida(ClaseAcu c) const { return propiedades.Clases[static_cast<std::size_t>(c)]; }
};

// A base appended with a code.
void AnadeBaseConCodigo(Trabajo& t, const std::string& nombre, const std::array<Fijo4, 3>& c,
                        const std::string& codigo) {
  const int registro = AnadeBase(t, nombre, c);
  RegBase base = t.Bases->Lee(registro);
  base.Codigo = CampoFijo(codigo, 10);
  t.Bases->Escribe(registro, base);
}

// The X and Y of a name among the bases, then among the points written.
std::optional<std::array<Fijo4, 2>> Situa(LecturaAcu& a, const std::string& nombre) {
  const Trabajo& t = a.l.trabajo;
  if (const int b = BuscaBase(*t.Bases, t.NumBases, nombre); b != 0) {
    const RegBase base = t.Bases->Lee(b);
    return std::array{base.X, base.Y};
  }
  if (const int p = BuscaPunto(*t.Resultados, t.NumRegistros, nombre); p != 0) {
    const RegRes r = t.Resultados->Lee(p);
    return std::array{r.X, r.Y};
  }
  return std::nullopt;
}

// CalcAzimut_ACU: the azimuth from the station to its back-sight, when both
// are known.
std::optional<Fijo4> AzimutAcu(LecturaAcu& a, const std::string& estacion, const std::string& visual) {
  const auto s = Situa(a, estacion);
  const auto v = Situa(a, visual);
  if (!s || !v) {
    return std::nullopt;
  }
  return CalcAzimut((*s)[0], (*s)[1], (*v)[0], (*v)[1]);
}

// "E0NM": the station set up, found among the bases or typed (InsBase).
void Estacion(LecturaAcu& a, std::string_view linea) {
  Trabajo& t = a.l.trabajo;
  const std::string nombre = Campo(linea, 1);
  const std::string clave = NombreGuardado(a.l, nombre);
  const Fijo4 alturaI = Valor(CampoAcu(linea, 2));
  int registro = BuscaBase(*t.Bases, t.NumBases, clave);
  if (registro == 0) {
    const std::string utf8 = Cp1252AUtf8(Cita(nombre));
    const auto c = a.l.preguntas.PideCoordenadas(
        utf8, "Estación " + utf8 + " no existente\r\n\r\nPor farvor, inserte Coordenadas", {"", "", ""});
    if (!c) {
      a.l.cancelado = true;
      return;
    }
    registro = AnadeBase(t, clave, {Fijo4((*c)[0]), Fijo4((*c)[1]), Fijo4((*c)[2])});
  }
  RegBase base = t.Bases->Lee(registro);
  base.AlturaInst = alturaI;
  t.Bases->Escribe(registro, base);
  // A new setup starts unoriented: its "E1NM" orients it.
  a.estacion = {clave, base.X, base.Y, base.Z, Fijo4(), alturaI, {}};
}

// "E1NM": the orientation from the back-sight, held in the current station
// only (never written to the base).
void Orienta(LecturaAcu& a, std::string_view linea) {
  const auto azimut = AzimutAcu(a, CampoFijo(Campo(linea, 1), 5), CampoFijo(Campo(linea, 2), 5));
  a.estacion.Desorientacion = azimut ? NormalizaAzimut(RestaFijo4(*azimut, Valor(CampoAcu(linea, 4)))) : Fijo4();
}

// "D9F1"/"D9F2": an observation of a chosen class computed and written; an
// angle-only reference only reported.
void Observacion(LecturaAcu& a, std::string_view linea) {
  LecturaImportacion& l = a.l;
  const std::string punto = Campo(linea, 2);
  const std::string distancia = Campo(linea, 3);
  const std::string vertical = Campo(linea, 4);
  const std::string horizontal = Campo(linea, 5);
  if (distancia.empty() && vertical.empty()) {
    l.importacion.Informa("La referencia " + Cp1252AUtf8(Cita(punto)) + " se ha procesado\r\ncon el azimut " +
                          Cp1252AUtf8(Cita(horizontal)));
    return;
  }
  const EstacionActual& e = a.estacion;
  ObservacionSimple o;
  o.AngH = LeeNumero(horizontal);
  o.AngV = LeeNumero(vertical);
  o.DistG = LeeNumero(distancia);
  o.AlturaP = a.alturaP;
  o.AlturaI = e.AlturaI.Valor();
  o.Xest = e.X.Valor();
  o.Yest = e.Y.Valor();
  o.Zest = e.Z.Valor();
  o.Desorientacion = e.Desorientacion.Valor();
  o.CtePrisma = a.ctePrisma;
  const auto p =
      CalcoorACU(o, a.propiedades.AplicarFactor ? std::optional<double>(a.propiedades.Factor) : std::nullopt);
  if (!p) {
    l.preguntas.ErrorFormato(Cp1252AUtf8(Cita(punto)));
    l.cancelado = true;
    return;
  }
  RegRes r;
  r.Estacion = NombreGuardado(l, Campo(linea, 1));
  r.Punto = PuntoGuardado(l, punto);
  r.X = Fijo4(p->X);
  r.Y = Fijo4(p->Y);
  r.Z = Fijo4(p->Z);
  r.Azimut = Fijo4(p->Azimut);
  r.DistRedu = Fijo4(p->DistRedu);
  r.AngH = Valor(horizontal);
  r.AngV = Valor(vertical);
  r.DistG = Valor(p->DistG);
  r.Codigo = Campo(linea, 6);
  r.Desorientacion = e.Desorientacion;
  r.AlturaI = e.AlturaI;
  r.AlturaP = Fijo4(a.alturaP);
  EscribeRegistro(l, r);
}

// The result record of a "69" point.
void EscribePuntoAcu(LecturaAcu& a, std::string_view linea, const std::string& codigo) {
  EscribeRegistro(a.l, RegistroCoordenadas(a.l, Campo(linea, 1), Valor(CampoAcu(linea, 2)), Valor(CampoAcu(linea, 3)),
                                           Valor(CampoAcu(linea, 4)), codigo));
}

std::array<Fijo4, 3> CoordenadasPunto(std::string_view linea) {
  return {Valor(CampoAcu(linea, 2)), Valor(CampoAcu(linea, 3)), Valor(CampoAcu(linea, 4))};
}

// "69KI": a control point ("12") becomes a base; a keyed point ("11") a
// record when its class is chosen.
bool PuntoCargado(LecturaAcu& a, std::string_view linea) {
  Trabajo& t = a.l.trabajo;
  const std::string_view origen = OrigenPuntoAcu(linea);
  bool tomado = false;
  if (origen == "12") {
    const std::string clave = NombreGuardado(a.l, Campo(linea, 1));
    if (BuscaBase(*t.Bases, t.NumBases, clave) == 0) {
      AnadeBaseConCodigo(t, clave, CoordenadasPunto(linea), Campo(linea, 5));
    }
    tomado = true;
  }
  if (origen == "11" && a.Elegida(ClaseAcu::kCargados)) {
    EscribePuntoAcu(a, linea, Campo(linea, 5));
    tomado = true;
  }
  return tomado;
}

// "69FD": a base unless the name is one already, at the point of that name
// written before or else at the record's coordinates.
void PuntoFijo(LecturaAcu& a, std::string_view linea) {
  Trabajo& t = a.l.trabajo;
  const std::string nombre = Campo(linea, 1);
  const std::string clave = NombreGuardado(a.l, nombre);
  if (BuscaBase(*t.Bases, t.NumBases, clave) != 0) {
    return;
  }
  std::array<Fijo4, 3> c = CoordenadasPunto(linea);
  if (const int p = BuscaPunto(*t.Resultados, t.NumRegistros, nombre); p != 0) {
    const RegRes r = t.Resultados->Lee(p);
    c = {r.X, r.Y, r.Z};
  }
  AnadeBaseConCodigo(t, clave, c, Campo(linea, 5));
}

// One record; false when the import took nothing from it.
bool LeeRegistro(LecturaAcu& a, std::string_view linea) {
  const std::string_view cabeza = CabezaAcu(linea);
  if (cabeza == "E0NM") {
    Estacion(a, linea);
  } else if (cabeza == "E1NM") {
    Orienta(a, linea);
  } else if (cabeza == "77NM") {
    a.alturaP = LeeNumero(CampoAcu(linea, 1));
    a.ctePrisma = LeeNumero(CampoAcu(linea, 2));
  } else if (cabeza == "D9F1" || cabeza == "D9F2") {
    const std::optional<ClaseAcu> clase = ClaseDeEstadoAcu(EstadoObservacionAcu(linea));
    if (clase && !a.Elegida(*clase)) {
      return false;
    }
    Observacion(a, linea);
  } else if (cabeza == "69KI") {
    return PuntoCargado(a, linea);
  } else if (cabeza == "69CC") {
    if (Campo(linea, 2).empty() || Campo(linea, 3).empty()) {
      return false;
    }
    EscribePuntoAcu(a, linea, Campo(linea, 5));
  } else if (cabeza == "69FD") {
    PuntoFijo(a, linea);
  } else if (cabeza == "69IX") {
    if (!a.Elegida(ClaseAcu::kConstruccion)) {
      return false;
    }
    EscribePuntoAcu(a, linea, std::string(CampoAcu(linea, 5)));
  } else {
    return false;  // every other record, controller exports ("TM") too
  }
  return true;
}

}  // namespace

void ImpACU(LecturaImportacion& l, LectorLineas& lineas) {
  const TrabajoAcu trabajo = TrabajoAcu::DeBytes(lineas.Bytes());
  const std::optional<std::string> factor = trabajo.FactorEscala();
  LecturaAcu a{l, l.importacion.PropiedadesAcu(factor ? *factor : std::string(kFactorPorDefectoAcu)), {}, 0, 0};
  if (!HayRegistrosContados(trabajo)) {
    return;
  }
  a.estacion.Nombre = CampoFijo("", 5);
  std::string linea;
  while (lineas.Siguiente(linea) && !l.cancelado) {
    if (!LineaEnBlanco(linea) && !LeeRegistro(a, linea)) {
      ++l.lineasNoLeidas;
    }
  }
}

}  // namespace velorin
