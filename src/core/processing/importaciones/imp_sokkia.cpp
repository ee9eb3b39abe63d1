// Sokkia files: the points of a Set530 file ("08KI"/"08TP" lines) and the
// stations and observations of a magnetic card file ("02", "03", "09").

#include <optional>

#include "core/processing/importaciones/lectores.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

constexpr const char* kNoEsSokkia = "No es un fichero Sokkia";

bool Empieza(std::string_view linea, std::string_view inicio) { return linea.substr(0, inicio.size()) == inicio; }

// True when some line begins with one of the heads.
bool HayLinea(std::string_view bytes, std::initializer_list<std::string_view> cabezas) {
  LectorLineas lector = LectorLineas::DeTexto(std::string(bytes));
  std::string linea;
  while (lector.Siguiente(linea)) {
    for (std::string_view c : cabezas) {
      if (Empieza(linea, c)) {
        return true;
      }
    }
  }
  return false;
}

// A text field of columns desde..desde+longitud-1 without the blanks around it.
std::string Texto(std::string_view linea, std::size_t desde, std::size_t longitud) {
  return Recorta(Medio(linea, desde, longitud));
}

Fijo4 Numero(std::string_view linea, std::size_t desde, std::size_t longitud) {
  return Valor(Medio(linea, desde, longitud));
}

void Rechaza(LecturaImportacion& l) {
  l.preguntas.Error(kNoEsSokkia);
  l.cancelado = true;
}

// The station in use while a magnetic card file is read.
struct EstacionSokkia {
  std::string nombre;
  Fijo4 x, y, z, alturaI;
};

// An "02" record: the first (or one before any observation) is a base with
// its own coordinates; a later one turns the last point written into the
// station and takes that point's coordinates.
EstacionSokkia Estacion(LecturaImportacion& l, std::string_view linea) {
  Trabajo& t = l.trabajo;
  EstacionSokkia e{NombreGuardado(l, Texto(linea, 5, 4)), Numero(linea, 9, 8), Numero(linea, 19, 8),
                   Numero(linea, 29, 7), Numero(linea, 39, 5)};
  if (t.NumRegistros > 0) {
    RegRes ultimo = t.Resultados->Lee(t.NumRegistros);
    ultimo.EsEstacion = -1;
    t.Resultados->Escribe(t.NumRegistros, ultimo);
    e.x = ultimo.X;
    e.y = ultimo.Y;
    e.z = ultimo.Z;
  }
  const int registro = AnadeBase(t, e.nombre, {e.x, e.y, e.z});
  RegBase base = t.Bases->Lee(registro);
  base.AlturaInst = e.alturaI;
  t.Bases->Escribe(registro, base);
  return e;
}

}  // namespace

void ImpSet530(LecturaImportacion& l, LectorLineas& lineas) {
  if (!HayLinea(lineas.Bytes(), {"08KI", "08TP"})) {
    Rechaza(l);
    return;
  }
  std::string linea;
  while (lineas.Siguiente(linea)) {
    if (LineaEnBlanco(linea)) {
      continue;
    }
    if (!Empieza(linea, "08KI") && !Empieza(linea, "08TP")) {
      ++l.lineasNoLeidas;
      continue;
    }
    EscribeRegistro(l, RegistroCoordenadas(l, Texto(linea, 5, 16), Numero(linea, 21, 16), Numero(linea, 37, 16),
                                           Numero(linea, 53, 16), ""));
  }
}

void ImpSokkia(LecturaImportacion& l, LectorLineas& lineas) {
  if (!HayLinea(lineas.Bytes(), {"09"})) {
    Rechaza(l);
    return;
  }
  l.trabajo.OrientRelativa = false;
  std::optional<EstacionSokkia> estacion;
  std::optional<Fijo4> alturaP;
  std::string linea;
  while (lineas.Siguiente(linea) && !l.cancelado) {
    if (LineaEnBlanco(linea)) {
      continue;
    }
    const std::string_view tipo = Medio(linea, 1, 2);
    if (tipo == "02") {
      estacion = Estacion(l, linea);
    } else if (tipo == "03" && estacion) {
      alturaP = Numero(linea, 5, 5);
    } else if (tipo == "09" && estacion && alturaP) {
      RegRes r;
      r.Estacion = estacion->nombre;
      r.Punto = PuntoGuardado(l, Texto(linea, 9, 4));
      r.DistG = Numero(linea, 13, 6);
      r.AngV = Numero(linea, 23, 9);
      r.AngH = Numero(linea, 33, 9);
      r.AlturaP = *alturaP;
      r.AlturaI = estacion->alturaI;
      r.Codigo = "";
      EscribeObservacion(l, r, {estacion->x, estacion->y, estacion->z});
    } else {
      ++l.lineasNoLeidas;
    }
  }
}

}  // namespace velorin
