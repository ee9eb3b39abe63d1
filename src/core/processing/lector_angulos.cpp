// The angle-and-distance run of GDM label files: station blocks set up and
// orient the station, point blocks become result records with coordinates.

#include "core/bases/conjunto_bases.h"
#include "core/processing/calculo.h"
#include "core/processing/lector_gdm.h"
#include "core/processing/lineas_gdm.h"
#include "core/shell/error.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// A typed number, stored to three or four decimals.
Fijo4 Tecleado(double v, bool tresDecimales) { return Fijo4(tresDecimales ? Redondea(v, 3) : v); }

std::string TresDecimales(Fijo4 v) { return FormatoNum(v.Valor(), 3, 0); }

// What a station block holds.
struct BloqueEstacion {
  std::string nombre;
  ValorLeido x, y, z, alturaI;
  std::string visual;
  bool hayVisual = false;
  ValorLeido vx, vy, vz;
  ValorLeido lectura;  // label 21
};

// A named point resolved against the bases: its record there and the
// coordinates a station record takes.
struct Resuelto {
  int registro = 0;
  std::array<Fijo4, 3> coordenadas;
};

class LectorAngulos {
 public:
  explicit LectorAngulos(LecturaProceso& l) : l_(l), t_(l.trabajo), lineas_(l.trabajo.nomfitxer) {}

  void Lee() {
    if (!lineas_.Es("50") && !lineas_.Es("15")) {
      l_.preguntas.Error(kFormatoIncorrecto);
      l_.cancelado = true;
      return;
    }
    while (lineas_.Hay() && !lineas_.Es("2") && !lineas_.Es("5")) {
      lineas_.Avanza();
    }
    if (lineas_.Es("2")) {
      Estacion(true);
    } else if (lineas_.Es("5")) {
      EstacionInicio();
    }
    if (l_.cancelado) {
      return;
    }
    l_.preguntas.Avanza(t_.NumRegistros);
    while (lineas_.Hay() && !l_.cancelado) {
      if (lineas_.Es("2")) {
        Estacion(false);
      } else if (lineas_.Es("5")) {
        Punto();
      } else {
        lineas_.Avanza();
      }
      if (!l_.cancelado) {
        l_.preguntas.Avanza(t_.NumRegistros);
      }
    }
  }

 private:
  // ---------------------------------------------------------------- stations

  void Estacion(bool primera) {
    BloqueEstacion b;
    // (a) the station's own labels.
    while (lineas_.Hay() && !lineas_.Es("62") && !lineas_.Es("21") && !lineas_.Es("5")) {
      if (lineas_.Es("2")) {
        b.nombre = lineas_.Toma("2").texto;
      } else if (lineas_.Es("3")) {
        b.alturaI = lineas_.Toma("3");
      } else {
        lineas_.TomaCoordenada(b.x, b.y, b.z);
      }
      lineas_.Avanza();
    }
    const std::optional<Resuelto> estacion = Resuelve(b.nombre, b.x, b.y, b.z, primera);
    if (!estacion) {
      return;
    }
    int registroEstacion = 0;
    if (primera) {
      RegRes r;
      r.Estacion = b.nombre;
      r.Punto = " 0";
      r.X = estacion->coordenadas[0];
      r.Y = estacion->coordenadas[1];
      r.Z = estacion->coordenadas[2];
      r.EsEstacion = -1;
      registroEstacion = ++t_.NumRegistros;
      t_.Resultados->Escribe(registroEstacion, r);
    }
    // (b) the back-sight.
    while (lineas_.Hay() && !lineas_.Es("21") && !lineas_.Es("5")) {
      if (lineas_.Es("62")) {
        b.visual = lineas_.Toma("62").texto;
        b.hayVisual = true;
      } else if (lineas_.Es("3")) {
        b.alturaI = lineas_.Toma("3");
      } else {
        lineas_.TomaCoordenada(b.vx, b.vy, b.vz);
      }
      lineas_.Avanza();
    }
    std::optional<Resuelto> visual;
    if (b.hayVisual) {
      visual = Resuelve(b.visual, b.vx, b.vy, b.vz, false);
      if (!visual) {
        return;
      }
    }
    // (c) the reading to the back-sight, up to the first point.
    while (lineas_.Hay() && !lineas_.Es("5")) {
      if (lineas_.Es("21")) {
        b.lectura = lineas_.Toma("21");
      } else if (lineas_.Es("3")) {
        b.alturaI = lineas_.Toma("3");
      } else if (lineas_.Es("2") && !primera) {
        std::string ultimo;
        if (t_.NumRegistros > 0) {
          ultimo = t_.Resultados->Lee(t_.NumRegistros).Punto;
        }
        l_.preguntas.Error(MensajeEstacionesConsecutivas(b.nombre, lineas_.Toma("2").texto, ultimo));
        l_.cancelado = true;
        return;
      }
      lineas_.Avanza();
    }
    const Fijo4 alturaI = lineas_.Numero(b.alturaI);
    const Fijo4 lectura = lineas_.Numero(b.lectura);
    RegBase base = t_.Bases->Lee(estacion->registro);
    Fijo4 desorientacion = lectura;
    if (visual) {
      const RegBase rv = t_.Bases->Lee(visual->registro);
      const Fijo4 azimut = CalcAzimut(base.X, base.Y, rv.X, rv.Y);
      desorientacion = Fijo4::DesdeCrudo(azimut.Crudo() - lectura.Crudo());
    }
    base.AlturaInst = alturaI;
    base.Desorientacion = desorientacion;
    t_.Bases->Escribe(estacion->registro, base);
    if (registroEstacion > 0) {
      RegRes r = t_.Resultados->Lee(registroEstacion);
      r.Desorientacion = desorientacion;
      t_.Resultados->Escribe(registroEstacion, r);
    }
    l_.estacion = {base.Nombre, base.X, base.Y, base.Z, desorientacion, alturaI};
  }

  // A named point (station or back-sight) against the bases: appended when
  // new, asked for when the file gives it incompletely or not at all, chosen
  // when the file and the base disagree by more than 0.01.
  std::optional<Resuelto> Resuelve(const std::string& nombre, const ValorLeido& x, const ValorLeido& y,
                                   const ValorLeido& z, bool primeraEstacion) {
    const std::string clave = CampoFijo(nombre, 5);
    const int dados = int(x.Dado()) + int(y.Dado()) + int(z.Dado());
    std::array<Fijo4, 3> fichero;
    if (dados > 0 && dados < 3) {
      const auto texto = [&](const ValorLeido& v) {
        return v.Dado() ? TresDecimales(lineas_.Numero(v)) : std::string();
      };
      const auto tecleadas = l_.preguntas.PideCoordenadas(
          Cp1252AUtf8(Recorta(nombre)),
          "Datos Estación " + Cp1252AUtf8(nombre) + " Incompletos\r\nPor farvor, inserte Coordenadas",
          {texto(x), texto(y), texto(z)});
      if (!tecleadas) {
        l_.cancelado = true;
        return std::nullopt;
      }
      fichero = {Fijo4((*tecleadas)[0]), Fijo4((*tecleadas)[1]), Fijo4((*tecleadas)[2])};
    } else if (dados == 3) {
      fichero = {lineas_.Numero(x), lineas_.Numero(y), lineas_.Numero(z)};
    }

    const int n = BuscaBase(*t_.Bases, t_.NumBases, clave);
    if (dados > 0) {
      if (n == 0) {
        return Resuelto{Anade(clave, fichero), fichero};
      }
      RegBase base = t_.Bases->Lee(n);
      const std::array<Fijo4, 3> deBase = {base.X, base.Y, base.Z};
      if (!DifierenCoordenadas(fichero, deBase)) {
        return Resuelto{n, fichero};
      }
      switch (l_.preguntas.EligeCoordenadas(
          " Las Coordenadas de la estación " + Cp1252AUtf8(Recorta(base.Nombre)) + " no coinciden:", fichero, deBase,
          false)) {
        case PreguntasProceso::Eleccion::kPrimera:
          PonCoordenadas(n, fichero);
          return Resuelto{n, fichero};
        case PreguntasProceso::Eleccion::kSegunda:
          return Resuelto{n, deBase};
        case PreguntasProceso::Eleccion::kFinalizar:
          break;
      }
      l_.cancelado = true;
      return std::nullopt;
    }
    if (n > 0) {
      const RegBase base = t_.Bases->Lee(n);
      return Resuelto{n, {base.X, base.Y, base.Z}};
    }
    const auto tecleadas = l_.preguntas.PideCoordenadas(
        Cp1252AUtf8(Recorta(nombre)),
        "Estación " + Cp1252AUtf8(nombre) + " no existente\r\n\r\nPor farvor, inserte Coordenadas", {});
    if (!tecleadas) {
      l_.cancelado = true;
      return std::nullopt;
    }
    const std::array<Fijo4, 3> nuevas = {Tecleado((*tecleadas)[0], primeraEstacion),
                                         Tecleado((*tecleadas)[1], primeraEstacion),
                                         Tecleado((*tecleadas)[2], primeraEstacion)};
    return Resuelto{Anade(clave, nuevas), nuevas};
  }

  // A base takes other coordinates and loses its code.
  void PonCoordenadas(int registro, const std::array<Fijo4, 3>& c) {
    RegBase base = t_.Bases->Lee(registro);
    base.X = c[0];
    base.Y = c[1];
    base.Z = c[2];
    base.Codigo = CampoFijo("", 10);
    t_.Bases->Escribe(registro, base);
  }

  int Anade(const std::string& nombre, const std::array<Fijo4, 3>& c) {
    RegBase r;
    r.Nombre = CampoFijo(nombre, 5);
    r.Codigo = CampoFijo("", 10);
    r.X = c[0];
    r.Y = c[1];
    r.Z = c[2];
    AnadeBases(t_, {r});
    return t_.NumBases;
  }

  // The file has no station before its first point.
  void EstacionInicio() {
    const std::optional<DatosEstacionInicio> d = l_.preguntas.PideEstacionInicio(BasesActuales(t_));
    if (!d) {
      l_.cancelado = true;
      return;
    }
    const std::string clave = CampoFijo(d->Nombre, 5);
    const std::array<Fijo4, 3> tecleadas = {Fijo4(d->X), Fijo4(d->Y), Fijo4(d->Z)};
    int n = BuscaBase(*t_.Bases, t_.NumBases, clave);
    if (n > 0 && d->SobreescribeBase) {
      RegBase base = t_.Bases->Lee(n);
      base.X = Tecleado(d->X, true);
      base.Y = Tecleado(d->Y, true);
      base.Z = Tecleado(d->Z, true);
      t_.Bases->Escribe(n, base);
    }
    RegRes r;
    r.Estacion = d->Nombre;
    r.Punto = " 0";
    r.X = tecleadas[0];
    r.Y = tecleadas[1];
    r.Z = tecleadas[2];
    r.Codigo = d->Codigo;
    r.EsEstacion = -1;
    t_.Resultados->Escribe(++t_.NumRegistros, r);
    const Fijo4 alturaI(d->AlturaI);
    const Fijo4 desorientacion(d->Desorientacion);
    if (n == 0) {
      RegBase base;
      base.Nombre = clave;
      base.Codigo = CampoFijo(d->Codigo, 10);
      base.X = tecleadas[0];
      base.Y = tecleadas[1];
      base.Z = tecleadas[2];
      base.AlturaInst = alturaI;
      base.Desorientacion = desorientacion;
      AnadeBases(t_, {base});
      n = t_.NumBases;
    }
    const RegBase base = t_.Bases->Lee(n);
    l_.estacion = {base.Nombre, base.X, base.Y, base.Z, desorientacion, alturaI};
  }

  // ---------------------------------------------------------------- points

  void Punto() {
    const std::string punto = lineas_.Toma("5").texto;
    std::string codigo;
    ValorLeido alturaP, angH, angV, distG;
    lineas_.Avanza();
    while (lineas_.Hay() && !lineas_.Es("5") && !lineas_.Es("2")) {
      if (lineas_.Es("4")) {
        codigo = Recorta(lineas_.Toma("4").texto);
      } else if (lineas_.Es("6")) {
        alturaP = lineas_.Toma("6");
      } else if (lineas_.Es("7")) {
        angH = lineas_.Toma("7");
      } else if (lineas_.Es("8")) {
        angV = lineas_.Toma("8");
      } else if (lineas_.Es("9")) {
        distG = lineas_.Toma("9");
      }
      lineas_.Avanza();
    }
    if (!angH.Dado() || !angV.Dado() || !distG.Dado()) {
      const DatosObservacionIncompleta datos{Cp1252AUtf8(punto),      Cp1252AUtf8(angH.texto),
                                             Cp1252AUtf8(angV.texto), Cp1252AUtf8(distG.texto),
                                             Cp1252AUtf8(codigo),     Cp1252AUtf8(alturaP.texto)};
      if (l_.preguntas.ObservacionIncompleta(datos) == PreguntasProceso::Omitir::kIgnorarPunto) {
        ++l_.puntosOmitidos;
      } else {
        l_.cancelado = true;
      }
      return;
    }

    // A code can make the point a station of the traverse.
    std::optional<std::string> estacionCodificada;
    if (!codigo.empty()) {
      if (t_.CodifNumerica) {
        if (codigo.back() == '.') {
          estacionCodificada = codigo.substr(0, codigo.size() - 1);
        }
      } else if (!t_.TextoEstacion.empty() && codigo.compare(0, t_.TextoEstacion.size(), t_.TextoEstacion) == 0) {
        estacionCodificada = codigo;
      }
    }
    int baseCodificada = 0;
    bool nueva = false;
    if (estacionCodificada) {
      baseCodificada = BuscaBase(*t_.Bases, t_.NumBases, CampoFijo(*estacionCodificada, 5));
      if (baseCodificada == 0) {
        baseCodificada = Anade(*estacionCodificada, {});
        nueva = true;
      }
    }

    RegRes r;
    r.Estacion = l_.estacion.Nombre;
    r.Punto = Recorta(punto);
    r.AngH = lineas_.Numero(angH);
    r.AngV = lineas_.Numero(angV);
    r.DistG = lineas_.Numero(distG);
    r.AlturaP = lineas_.Numero(alturaP);
    r.AlturaI = l_.estacion.AlturaI;
    r.Codigo = codigo;
    r.Desorientacion = l_.estacion.Desorientacion;
    r.EsEstacion = estacionCodificada ? -1 : 0;
    const int numero = ++t_.NumRegistros;
    t_.Resultados->Escribe(numero, r);

    const Observacion o{r.AngH,           r.AngV,        r.DistG,       r.AlturaP,    r.AlturaI,
                        r.Desorientacion, l_.estacion.X, l_.estacion.Y, l_.estacion.Z};
    const std::optional<PuntoCalculado> c =
        Calcoor(o, t_.OrientRelativa, t_.AplicarEscala ? std::optional<double>(t_.FactorEscala) : std::nullopt);
    if (!c) {
      l_.preguntas.ErrorFormato(Cp1252AUtf8(r.Punto));
      l_.cancelado = true;
      return;
    }
    r.Azimut = c->Azimut;
    r.DistRedu = c->DistRedu;
    r.X = c->X;
    r.Y = c->Y;
    r.Z = c->Z;
    t_.Resultados->Escribe(numero, r);

    if (!estacionCodificada) {
      return;
    }
    RegBase base = t_.Bases->Lee(baseCodificada);
    const std::array<Fijo4, 3> calculadas = {c->X, c->Y, c->Z};
    if (nueva) {
      PonCoordenadas(baseCodificada, calculadas);
      return;
    }
    const std::array<Fijo4, 3> deBase = {base.X, base.Y, base.Z};
    if (!DifierenCoordenadas(calculadas, deBase)) {
      return;
    }
    switch (l_.preguntas.EligeCoordenadas(
        " Las Coordenadas de la estación " + Cp1252AUtf8(Recorta(base.Nombre)) + " no coinciden:", calculadas, deBase,
        false)) {
      case PreguntasProceso::Eleccion::kPrimera:
        PonCoordenadas(baseCodificada, calculadas);
        return;
      case PreguntasProceso::Eleccion::kSegunda:
        return;
      case PreguntasProceso::Eleccion::kFinalizar:
        l_.cancelado = true;
        return;
    }
  }

  LecturaProceso& l_;
  Trabajo& t_;
  LineasGdm lineas_;
};

}  // namespace

void ProcFichGDM(LecturaProceso& lectura) { LectorAngulos(lectura).Lee(); }

}  // namespace velorin
