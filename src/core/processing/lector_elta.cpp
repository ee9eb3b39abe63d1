#include "core/processing/lector_elta.h"

#include "core/bases/conjunto_bases.h"
#include "core/processing/calculo.h"
#include "core/shell/error.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// The columns `desde` to `hasta` (from 1, both included) as far as the line
// reaches.
std::string_view Columnas(std::string_view linea, std::size_t desde, std::size_t hasta) {
  return Medio(linea, desde, hasta - desde + 1);
}

bool EnColumna(std::string_view linea, std::size_t desde, std::string_view texto) {
  return Medio(linea, desde, texto.size()) == texto;
}

// Angle files.
bool EsEstacion(std::string_view l) { return EnColumna(l, 32, "S"); }
bool EsMedicion(std::string_view l) { return EnColumna(l, 50, "SD"); }
bool EsAlturas(std::string_view l) { return EnColumna(l, 50, "th"); }
bool EsFin(std::string_view l) { return EnColumna(l, 22, "FIN"); }
bool EsOrientacion(std::string_view l) { return EnColumna(l, 73, "Om"); }
bool EsCotaEstacion(std::string_view l) { return EnColumna(l, 96, "Z"); }

// Coordinate files.
bool EsPuntoCoordenadas(std::string_view l) { return EnColumna(l, 50, "X") && EnColumna(l, 73, "Y"); }
bool EsEstacionConocida(std::string_view l) { return EnColumna(l, 22, "ES.CON."); }
bool EsDetalle(std::string_view l) { return EnColumna(l, 22, "DETALLE"); }

// The lines of the bytes that pass the test, read in place.
template <typename Prueba>
int CuentaLineas(std::string_view bytes, Prueba prueba) {
  int n = 0;
  CadaLinea(bytes, [&](std::string_view linea) { n += prueba(linea) ? 1 : 0; });
  return n;
}

// The lines of a field file with the number of the one at hand, for the
// messages of values that cannot be stored.
class LineasM5 {
 public:
  LineasM5(LecturaProceso& l, LectorLineas& lector) : l_(l), lector_(lector) {}

  bool Siguiente() { return lector_.Siguiente(actual_); }
  const std::string& Actual() const { return actual_; }

  // The number of columns `desde` to `hasta` of the current line, stored to
  // four decimals (no number reads as 0).
  Fijo4 Numero(std::size_t desde, std::size_t hasta) const {
    try {
      return Fijo4::DesdeCrudo(LeeFijo4(Columnas(actual_, desde, hasta)));
    } catch (const ErrorNumero& e) {
      throw Error("Error en " + lector_.Ruta() + ", línea " + TextoEntero(lector_.NumeroLinea()) + ": " + e.what());
    }
  }
  bool EnBlanco(std::size_t desde, std::size_t hasta) const { return EstaEnBlanco(Columnas(actual_, desde, hasta)); }
  std::string Texto(std::size_t desde, std::size_t hasta) const { return Recorta(Columnas(actual_, desde, hasta)); }

  // The current line gave nothing to the run: reported when it is not blank.
  void NoLeida() const {
    if (!EstaEnBlanco(actual_)) {
      ++l_.lineasNoLeidas;
    }
  }

 private:
  LecturaProceso& l_;
  LectorLineas& lector_;
  std::string actual_;
};

class LectorEltaAngulos {
 public:
  LectorEltaAngulos(LecturaProceso& l, LectorLineas& lector) : l_(l), t_(l.trabajo), lineas_(l, lector) {}

  void Lee() {
    // Until the first station or measurement, other lines are skipped.
    bool empezado = false;
    while (!l_.cancelado && lineas_.Siguiente()) {
      const std::string& linea = lineas_.Actual();
      if (EsEstacion(linea)) {
        Estacion(!empezado);
        empezado = true;
      } else if (EsMedicion(linea)) {
        if (!empezado) {
          empezado = true;
          if (!EstacionInicial()) {
            return;
          }
        }
        Medicion();
      } else if (empezado && EsAlturas(linea)) {
        Alturas();
      } else {
        lineas_.NoLeida();
      }
      if (!l_.cancelado) {
        l_.preguntas.Avanza(t_.NumRegistros);
      }
    }
  }

 private:
  // A heights line: the instrument height beside "ih", the prism height,
  // each when given.
  void Alturas() {
    if (EnColumna(lineas_.Actual(), 73, "ih") && !lineas_.EnBlanco(75, 89)) {
      l_.estacion.AlturaI = lineas_.Numero(75, 89);
    }
    if (!lineas_.EnBlanco(52, 66)) {
      l_.estacion.AlturaP = lineas_.Numero(52, 66);
    }
  }

  void Cancela(const char* mensaje) {
    l_.preguntas.Error(mensaje);
    l_.cancelado = true;
  }

  // A station line and the lines that complete it: the orientation ("Om")
  // and Z. The station takes the next name of the run, "E1", "E2"...
  void Estacion(bool primera) {
    l_.estacion.AlturaI = Fijo4();
    const std::string numero = lineas_.Texto(41, 48);
    const Fijo4 x = lineas_.Numero(51, 66);
    const Fijo4 y = lineas_.Numero(74, 89);
    std::optional<Fijo4> orientacion;
    std::optional<Fijo4> z;
    // Instruments that write Z on the station line itself (at the column of
    // the Z lines) give it there: the block then waits only for "Om", rather
    // than taking the Z of a later point.
    if (EsCotaEstacion(lineas_.Actual())) {
      z = lineas_.Numero(97, 112);
    }
    while (!orientacion || !z) {
      if (!lineas_.Siguiente() || EsFin(lineas_.Actual())) {
        Cancela(kErrorEstacionM5);
        return;
      }
      const std::string& linea = lineas_.Actual();
      bool leida = false;
      if (EsOrientacion(linea)) {
        orientacion = lineas_.Numero(75, 89);
        leida = true;
      }
      if (EsCotaEstacion(linea)) {
        z = lineas_.Numero(97, 112);
        leida = true;
      }
      if (EsAlturas(linea)) {
        Alturas();
        leida = true;
      }
      if (!leida) {
        lineas_.NoLeida();
      }
    }
    if (l_.estacion.AlturaI == Fijo4()) {
      const std::optional<double> alturaI = l_.preguntas.PideAlturaInstrumento(Cp1252AUtf8(numero));
      if (!alturaI) {
        l_.cancelado = true;
        return;
      }
      l_.estacion.AlturaI = Fijo4(*alturaI);
    }
    const Fijo4 alturaI = l_.estacion.AlturaI;
    const std::string nombre = NombreGuardado(l_, "E" + TextoEntero(++estaciones_));
    const std::array<Fijo4, 3> fichero = {x, y, *z};
    int n = BuscaBase(*t_.Bases, t_.NumBases, nombre);
    if (n == 0) {
      RegBase base;
      base.Nombre = nombre;
      base.Codigo = CampoFijo("", 10);
      base.X = x;
      base.Y = y;
      base.Z = *z;
      base.Desorientacion = *orientacion;
      base.AlturaInst = alturaI;
      AnadeBases(t_, {base});
      n = t_.NumBases;
    } else if (RegBase base = t_.Bases->Lee(n); DifierenCoordenadas(fichero, {base.X, base.Y, base.Z})) {
      // Either answer gives the base the file's orientation and the height;
      // "Coord Fich Puntos" also the file's coordinates.
      switch (Elige(l_, base, fichero)) {
        case PreguntasProceso::Eleccion::kPrimera:
          base.X = x;
          base.Y = y;
          base.Z = *z;
          base.Codigo = CampoFijo("", 10);
          break;
        case PreguntasProceso::Eleccion::kSegunda:
          break;
        case PreguntasProceso::Eleccion::kFinalizar:
          l_.cancelado = true;
          return;
      }
      base.Desorientacion = *orientacion;
      base.AlturaInst = alturaI;
      t_.Bases->Escribe(n, base);
    }
    // A base that agrees within 0.01 is left as it is, its own orientation
    // included.
    const RegBase base = t_.Bases->Lee(n);
    l_.estacion = {base.Nombre, base.X, base.Y, base.Z, base.Desorientacion, alturaI, l_.estacion.AlturaP};
    if (primera) {
      EscribeEstacion(base.Nombre, {base.X, base.Y, base.Z});
    }
  }

  void EscribeEstacion(const std::string& nombre, const std::array<Fijo4, 3>& c) {
    RegRes r;
    r.Estacion = nombre;
    r.Punto = " 0";
    r.X = c[0];
    r.Y = c[1];
    r.Z = c[2];
    r.EsEstacion = -1;
    t_.Resultados->Escribe(++t_.NumRegistros, r);
  }

  // A measurement before any station: the start station is typed
  // (FrmInitEst) and always appended as a base, even when one of that name
  // exists. False when the user ended the run.
  bool EstacionInicial() {
    const std::optional<DatosEstacionInicio> d = l_.preguntas.PideEstacionInicio(BasesActuales(t_));
    if (!d) {
      l_.cancelado = true;
      return false;
    }
    const std::string nombre = NombreGuardado(l_, d->Nombre);
    // The dialog's own answer to "¿Sobreescribir Datos?".
    if (const int n = BuscaBase(*t_.Bases, t_.NumBases, nombre); n > 0 && d->SobreescribeBase) {
      RegBase existente = t_.Bases->Lee(n);
      if (EstacionInicioCambiaBase(existente, d->X, d->Y, d->Z)) {
        SobreescribeConEstacionInicio(existente, d->X, d->Y, d->Z);
        t_.Bases->Escribe(n, existente);
      }
    }
    RegBase base;
    base.Nombre = nombre;
    base.Codigo = CampoFijo(d->Codigo, 10);
    base.X = Fijo4(d->X);
    base.Y = Fijo4(d->Y);
    base.Z = Fijo4(d->Z);
    base.AlturaInst = Fijo4(d->AlturaI);
    base.Desorientacion = Fijo4(d->Desorientacion);
    AnadeBases(t_, {base});
    l_.estacion = {nombre, base.X, base.Y, base.Z, base.Desorientacion, base.AlturaInst, l_.estacion.AlturaP};
    EscribeEstacion(nombre, {base.X, base.Y, base.Z});
    return true;
  }

  // A measurement: its record with the current station's heights and
  // orientation, computed with absolute orientation (the reading is the
  // azimuth; the station's "Om" is recorded, not added).
  void Medicion() {
    RegRes r;
    r.Estacion = l_.estacion.Nombre;
    r.Punto = PuntoGuardado(l_, Columnas(lineas_.Actual(), 38, 48));
    r.DistG = lineas_.Numero(52, 66);
    r.AngH = lineas_.Numero(75, 89);
    r.AngV = lineas_.Numero(98, 112);
    r.AlturaP = l_.estacion.AlturaP;
    r.AlturaI = l_.estacion.AlturaI;
    r.Desorientacion = l_.estacion.Desorientacion;
    const Observacion o{r.AngH,           r.AngV,        r.DistG,       r.AlturaP,    r.AlturaI,
                        r.Desorientacion, l_.estacion.X, l_.estacion.Y, l_.estacion.Z};
    const std::optional<PuntoCalculado> c = Calcoor(o, false, std::nullopt);
    if (!c) {
      l_.preguntas.ErrorFormato(Cp1252AUtf8(Medio(r.Punto, 1, 5)));
      l_.cancelado = true;
      return;
    }
    r.Azimut = c->Azimut;
    r.DistRedu = c->DistRedu;
    r.X = c->X;
    r.Y = c->Y;
    r.Z = c->Z;
    t_.Resultados->Escribe(++t_.NumRegistros, r);
  }

  LecturaProceso& l_;
  Trabajo& t_;
  LineasM5 lineas_;
  int estaciones_ = 0;  // stations of this run, for their names
};

class LectorEltaCoordenadas {
 public:
  LectorEltaCoordenadas(LecturaProceso& l, LectorLineas& lector) : l_(l), t_(l.trabajo), lineas_(l, lector) {}

  void Lee() {
    while (lineas_.Siguiente()) {
      const std::string& linea = lineas_.Actual();
      const std::string recortada = Recorta(linea);
      if (recortada.empty() || recortada == "END") {
        continue;
      }
      if (EsEstacionConocida(linea)) {
        EstacionConocida();
      } else if (EsPuntoCoordenadas(linea)) {
        Punto();
      } else {
        lineas_.NoLeida();
      }
      l_.preguntas.Avanza(t_.NumRegistros);
    }
  }

 private:
  // Reads up to the line that passes the test; false at the end of the file.
  template <typename Prueba>
  bool Hasta(Prueba prueba) {
    while (lineas_.Siguiente()) {
      if (prueba(lineas_.Actual())) {
        return true;
      }
      lineas_.NoLeida();
    }
    return false;
  }

  // A known station: its station line (name, X, Y), then the "DETALLE" line,
  // whose next line gives Z. Appended as a base when the block gives all
  // three; a block the file cuts short stores nothing.
  void EstacionConocida() {
    if (!Hasta(EsEstacion)) {
      return;
    }
    const std::string nombre = lineas_.Texto(39, 48);
    const bool sinXY = lineas_.EnBlanco(51, 66) || lineas_.EnBlanco(75, 90);
    const Fijo4 x = lineas_.Numero(51, 66);
    const Fijo4 y = lineas_.Numero(75, 90);
    if (!Hasta(EsDetalle) || !lineas_.Siguiente() || sinXY || lineas_.EnBlanco(98, 113)) {
      return;
    }
    AnadeBase(t_, NombreGuardado(l_, nombre), {x, y, lineas_.Numero(98, 113)});
  }

  void Punto() {
    RegRes r;
    r.Estacion = CampoFijo("", 5);
    r.Punto = PuntoGuardado(l_, Columnas(lineas_.Actual(), 39, 48));
    r.Codigo = lineas_.Texto(32, 36);
    r.X = lineas_.Numero(51, 66);
    r.Y = lineas_.Numero(75, 90);
    r.Z = lineas_.Numero(98, 113);
    t_.Resultados->Escribe(++t_.NumRegistros, r);
  }

  LecturaProceso& l_;
  Trabajo& t_;
  LineasM5 lineas_;
};

}  // namespace

int AnalizaFich_M5(std::string_view bytes) { return CuentaLineas(bytes, EsMedicion); }

int AnalizaFichEltaCoord_M5(std::string_view bytes) { return CuentaLineas(bytes, EsPuntoCoordenadas); }

std::string TextoFaltaAlturaInstrumento(const std::string& estacion) {
  return "Falta Altura Instrumento para la estación: " + estacion;
}

void ProcFichElta(LecturaProceso& lectura, LectorLineas& lineas) { LectorEltaAngulos(lectura, lineas).Lee(); }

void ProcFichEltaCoord(LecturaProceso& lectura, LectorLineas& lineas) { LectorEltaCoordenadas(lectura, lineas).Lee(); }

}  // namespace velorin
