// The angle-and-distance run of GDM label files: station blocks are read in
// their three phases and point blocks line by line; the shared part places
// and orients the stations, Calcoor computes the points.

#include "core/processing/calculo.h"
#include "core/processing/estaciones.h"
#include "core/processing/lector_gdm.h"
#include "core/processing/lineas_gdm.h"
#include "core/shell/error.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

namespace et = etiqueta;

// What a station block holds.
struct BloqueEstacion {
  std::string nombre;
  ValorLeido x, y, z, alturaI;
  std::string visual;
  bool hayVisual = false;
  ValorLeido vx, vy, vz;
  ValorLeido lectura;  // label 21
};

class LectorAngulos {
 public:
  LectorAngulos(LecturaProceso& l, LectorLineas& lector) : l_(l), t_(l.trabajo), lineas_(lector, l.lineasNoLeidas) {}

  void Lee() {
    // Instruments export job files that begin with their first station: such
    // a file reads as if a "50=" line preceded it.
    if (!lineas_.Es(et::kTrabajo) && !lineas_.Es(et::kArea) && !lineas_.Es(et::kEstacion)) {
      l_.preguntas.Error(MensajePrimeraLinea(lineas_.Actual(), "\"50=\", \"15=\" o \"2=\""));
      l_.cancelado = true;
      return;
    }
    while (lineas_.Hay() && !lineas_.Es(et::kEstacion) && !lineas_.Es(et::kPunto)) {
      lineas_.Avanza();
    }
    if (lineas_.Es(et::kEstacion)) {
      Estacion(true);
    } else if (lineas_.Es(et::kPunto)) {
      EstacionInicio(l_);
    }
    if (l_.cancelado) {
      return;
    }
    l_.preguntas.Avanza(t_.NumRegistros);
    while (lineas_.Hay() && !l_.cancelado) {
      if (lineas_.Es(et::kEstacion)) {
        Estacion(false);
      } else if (lineas_.Es(et::kPunto)) {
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
  CoordenadasLeidas Coordenadas(const ValorLeido& x, const ValorLeido& y, const ValorLeido& z) const {
    return {lineas_.Coordenada(x), lineas_.Coordenada(y), lineas_.Coordenada(z)};
  }

  // In a block after the first, a second "2=" before the first point ends
  // the run, whatever the phase; in the first block the later name wins (a)
  // or the line is skipped (b, c). True when the run ended.
  bool SegundaEstacion(const BloqueEstacion& b, bool primera) {
    if (primera || !lineas_.Es(et::kEstacion)) {
      return false;
    }
    std::string ultimo;
    if (t_.NumRegistros > 0) {
      ultimo = t_.Resultados->Lee(t_.NumRegistros).Punto;
    }
    l_.preguntas.Error(MensajeEstacionesConsecutivas(b.nombre, lineas_.Toma(et::kEstacion).texto, ultimo));
    l_.cancelado = true;
    return true;
  }

  void Estacion(bool primera) {
    BloqueEstacion b;
    // (a) the station's own labels, from its "2=" line.
    b.nombre = lineas_.Toma(et::kEstacion).texto;
    lineas_.Avanza();
    while (lineas_.Hay() && !lineas_.Es(et::kVisual) && !lineas_.Es(et::kLecturaVisual) && !lineas_.Es(et::kPunto)) {
      if (SegundaEstacion(b, primera)) {
        return;
      }
      if (lineas_.Es(et::kEstacion)) {
        b.nombre = lineas_.Toma(et::kEstacion).texto;
      } else if (lineas_.Es(et::kAlturaInstrumento)) {
        b.alturaI = lineas_.Toma(et::kAlturaInstrumento);
      } else {
        lineas_.TomaCoordenada(b.x, b.y, b.z);
      }
      lineas_.Avanza();
    }
    const std::optional<PuntoResuelto> estacion = ResuelvePunto(l_, b.nombre, Coordenadas(b.x, b.y, b.z), primera);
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
    while (lineas_.Hay() && !lineas_.Es(et::kLecturaVisual) && !lineas_.Es(et::kPunto)) {
      if (SegundaEstacion(b, primera)) {
        return;
      }
      if (lineas_.Es(et::kVisual)) {
        b.visual = lineas_.Toma(et::kVisual).texto;
        b.hayVisual = true;
      } else if (lineas_.Es(et::kAlturaInstrumento)) {
        b.alturaI = lineas_.Toma(et::kAlturaInstrumento);
      } else {
        lineas_.TomaCoordenada(b.vx, b.vy, b.vz);
      }
      lineas_.Avanza();
    }
    std::optional<int> visual;
    if (b.hayVisual) {
      const std::optional<PuntoResuelto> v = ResuelvePunto(l_, b.visual, Coordenadas(b.vx, b.vy, b.vz), false);
      if (!v) {
        return;
      }
      visual = v->registro;
    }
    // (c) the reading to the back-sight, up to the first point.
    while (lineas_.Hay() && !lineas_.Es(et::kPunto)) {
      if (SegundaEstacion(b, primera)) {
        return;
      }
      if (lineas_.Es(et::kLecturaVisual)) {
        b.lectura = lineas_.Toma(et::kLecturaVisual);
      } else if (lineas_.Es(et::kAlturaInstrumento)) {
        b.alturaI = lineas_.Toma(et::kAlturaInstrumento);
      }
      lineas_.Avanza();
    }
    const Fijo4 desorientacion =
        OrientaEstacion(l_, estacion->registro, visual, lineas_.Numero(b.lectura), lineas_.Numero(b.alturaI));
    if (registroEstacion > 0) {
      RegRes r = t_.Resultados->Lee(registroEstacion);
      r.Desorientacion = desorientacion;
      t_.Resultados->Escribe(registroEstacion, r);
    }
  }

  void Punto() {
    const std::string punto = lineas_.Toma(et::kPunto).texto;
    std::string codigo;
    ValorLeido alturaP, angH, angV, distG;
    lineas_.Avanza();
    while (lineas_.Hay() && !lineas_.Es(et::kPunto) && !lineas_.Es(et::kEstacion)) {
      if (lineas_.Es(et::kCodigo)) {
        codigo = Recorta(lineas_.Toma(et::kCodigo).texto);
      } else if (lineas_.Es(et::kAlturaPrisma)) {
        alturaP = lineas_.Toma(et::kAlturaPrisma);
      } else if (lineas_.Es(et::kAnguloH)) {
        angH = lineas_.Toma(et::kAnguloH);
      } else if (lineas_.Es(et::kAnguloV)) {
        angV = lineas_.Toma(et::kAnguloV);
      } else if (lineas_.Es(et::kDistancia)) {
        distG = lineas_.Toma(et::kDistancia);
      }
      lineas_.Avanza();
    }
    if (!angH.Dado() || !angV.Dado() || !distG.Dado()) {
      const DatosObservacionIncompleta datos{Cp1252AUtf8(Cita(punto)),      Cp1252AUtf8(Cita(angH.texto)),
                                             Cp1252AUtf8(Cita(angV.texto)), Cp1252AUtf8(Cita(distG.texto)),
                                             Cp1252AUtf8(Cita(codigo)),     Cp1252AUtf8(Cita(alturaP.texto))};
      if (l_.preguntas.ObservacionIncompleta(datos) == PreguntasProceso::Omitir::kIgnorarPunto) {
        ++l_.puntosOmitidos;
      } else {
        l_.cancelado = true;
      }
      return;
    }

    // A code can make the point a station of the traverse.
    const std::optional<std::string> nombreCodificado = EstacionDeCodigo(codigo, t_.CodifNumerica, t_.TextoEstacion);
    std::optional<EstacionCodificada> codificada;
    if (nombreCodificado) {
      codificada = PreparaEstacionCodificada(l_, *nombreCodificado);
    }

    RegRes r;
    r.Estacion = l_.estacion.Nombre;
    r.Punto = PuntoGuardado(l_, punto);
    r.AngH = lineas_.Numero(angH);
    r.AngV = lineas_.Numero(angV);
    r.DistG = lineas_.Numero(distG);
    r.AlturaP = lineas_.Numero(alturaP);
    r.AlturaI = l_.estacion.AlturaI;
    r.Codigo = codigo;
    r.Desorientacion = l_.estacion.Desorientacion;
    r.EsEstacion = codificada ? -1 : 0;
    const Observacion o{r.AngH,           r.AngV,        r.DistG,       r.AlturaP,    r.AlturaI,
                        r.Desorientacion, l_.estacion.X, l_.estacion.Y, l_.estacion.Z};
    const std::optional<PuntoCalculado> c =
        Calcoor(o, t_.OrientRelativa, t_.AplicarEscala ? std::optional<double>(t_.FactorEscala) : std::nullopt);
    if (!c) {
      l_.preguntas.ErrorFormato(Cp1252AUtf8(Recorta(Medio(r.Punto, 1, 5))));  // the record's Punto
      l_.cancelado = true;
      return;
    }
    r.Azimut = c->Azimut;
    r.DistRedu = c->DistRedu;
    r.X = c->X;
    r.Y = c->Y;
    r.Z = c->Z;
    // A run that stops on this point deletes its result file, so the record
    // is written once, complete.
    t_.Resultados->Escribe(++t_.NumRegistros, r);
    if (codificada) {
      ColocaEstacionCodificada(l_, *codificada, {c->X, c->Y, c->Z});
    }
  }

  LecturaProceso& l_;
  Trabajo& t_;
  LineasGdm lineas_;
};

}  // namespace

void ProcFichGDM(LecturaProceso& lectura, LectorLineas& lineas) { LectorAngulos(lectura, lineas).Lee(); }

}  // namespace velorin
