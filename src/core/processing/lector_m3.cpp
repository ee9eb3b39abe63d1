#include "core/processing/lector_m3.h"

#include "core/bases/conjunto_bases.h"
#include "core/processing/lector_nikon.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

constexpr std::string_view kInicioSecuencia = "CO,TI  KN STAT";
constexpr std::size_t kAnchoCoordenada = 16;
constexpr std::size_t kSaltoY = 23;
constexpr std::size_t kSaltoZ = 46;

bool EsLineaPunto(std::string_view linea) {
  return BuscaSinMayusculas(linea.substr(0, 6), "CO,Pt:") == 0 && linea.find_first_of("Xx") != std::string_view::npos;
}

// Two coordinates 0.001 or more apart.
bool DifierenUnMilimetro(Fijo4 a, Fijo4 b) {
  const std::int64_t x = a.Crudo();
  const std::int64_t y = b.Crudo();
  const std::uint64_t d = x >= y ? static_cast<std::uint64_t>(x) - static_cast<std::uint64_t>(y)
                                 : static_cast<std::uint64_t>(y) - static_cast<std::uint64_t>(x);
  return d >= 10;
}

class LectorM3 : public LectorRegistrosNikon {
 public:
  using LectorRegistrosNikon::LectorRegistrosNikon;

 protected:
  void Comentario(const std::string& linea) override {
    if (linea.starts_with(kInicioSecuencia)) {
      Secuencia();
    } else {
      LectorRegistrosNikon::Comentario(linea);
    }
  }

 private:
  // A known-station sequence: its "CC" lines give coordinates, an "ST"
  // after a "CC" sets the station up, an "SS" after both is measured and
  // ends it. Other lines are skipped; a new "CO,TI  KN STAT" starts the
  // sequence again.
  void Secuencia() {
    bool coordenadas = false;
    bool estacion = false;
    std::string linea;
    while (!l_.cancelado && lineas_.Siguiente(linea)) {
      if (LineaEnBlanco(linea)) {
        continue;
      }
      bool fin = false;
      EnLinea(lineas_, [&] {
        const std::string_view tipo = std::string_view(linea).substr(0, 2);
        if (linea.starts_with(kInicioSecuencia)) {
          coordenadas = estacion = false;
        } else if (tipo == "CC") {
          CoordenadasM3(LlegirNikon(linea));
          coordenadas = true;
        } else if (tipo == "ST" && coordenadas) {
          Estacion(LlegirNikon(linea));
          estacion = true;
        } else if (tipo == "SS" && coordenadas && estacion) {
          Punto(LlegirNikon(linea));
          fin = true;
        } else {
          NoLeida();
        }
      });
      if (!l_.cancelado) {
        l_.preguntas.Avanza(t_.NumRegistros);
      }
      if (fin) {
        return;
      }
    }
  }

  // The "CC" of a sequence: a point written before moves when the line
  // puts it 0.001 or more away (taking the line's code), else a new record;
  // a base of that name takes the line's coordinates, and so does the
  // current station when it is that base.
  void CoordenadasM3(const CamposNikon& c) {
    const std::array<Fijo4, 3> xyz = CoordenadasDe(c);
    if (const int n = BuscaPuntoEscrito(c[1]); n == 0) {
      EscribeNuevo(RegistroDeCoordenadas(c));
    } else {
      RegRes r = t_.Resultados->Lee(n);
      if (DifierenUnMilimetro(r.X, xyz[0]) || DifierenUnMilimetro(r.Y, xyz[1]) || DifierenUnMilimetro(r.Z, xyz[2])) {
        r.X = xyz[0];
        r.Y = xyz[1];
        r.Z = xyz[2];
        r.Codigo = c[6];
        r.EsEstacion = 0;
        t_.Resultados->Escribe(n, r);
      }
    }
    const int b = BuscaBase(*t_.Bases, t_.NumBases, c[1]);
    if (b == 0) {
      return;
    }
    RegBase base = t_.Bases->Lee(b);
    base.X = xyz[0];
    base.Y = xyz[1];
    base.Z = xyz[2];
    t_.Bases->Escribe(b, base);
    if (base.Nombre == l_.estacion.Nombre) {
      l_.estacion.X = xyz[0];
      l_.estacion.Y = xyz[1];
      l_.estacion.Z = xyz[2];
    }
  }
};

}  // namespace

int CuentaPuntosM3(std::string_view bytes) {
  int n = 0;
  CadaLinea(bytes, [&n](std::string_view linea) { n += EsLineaPunto(linea) ? 1 : 0; });
  return n;
}

std::optional<PuntoM3> LeePuntoM3(std::string_view linea) {
  if (!EsLineaPunto(linea)) {
    return std::nullopt;
  }
  constexpr std::size_t kNombre = 6;  // column 7
  constexpr std::string_view kCodigo = "Code:";
  const std::size_t codigo = BuscaSinMayusculas(linea, kCodigo, kNombre);
  const std::size_t desdeX = codigo == std::string_view::npos ? kNombre : codigo + kCodigo.size();
  const std::size_t x = BuscaSinMayusculas(linea, " X ", desdeX);
  if (x == std::string_view::npos) {
    return std::nullopt;
  }
  PuntoM3 p;
  if (codigo == std::string_view::npos) {
    p.Nombre = Recorta(linea.substr(kNombre, x - kNombre));
  } else {
    p.Nombre = Recorta(linea.substr(kNombre, codigo - kNombre));
    p.Codigo = Recorta(linea.substr(desdeX, x - desdeX));
  }
  const std::size_t columnaX = x + 2;  // the blank after the "X"
  p.X = Recorta(Medio(linea, columnaX + 1, kAnchoCoordenada));
  p.Y = Recorta(Medio(linea, columnaX + kSaltoY + 1, kAnchoCoordenada));
  p.Z = Recorta(Medio(linea, columnaX + kSaltoZ + 1, kAnchoCoordenada));
  return p;
}

void ProcFichM3(LecturaProceso& lectura, LectorLineas& lineas) { LectorM3(lectura, lineas).Lee(); }

void ProcFichM3Coord(LecturaProceso& l, LectorLineas& lineas) {
  const Trabajo& t = l.trabajo;
  std::string linea;
  while (lineas.Siguiente(linea)) {
    if (LineaEnBlanco(linea)) {
      continue;
    }
    const std::optional<PuntoM3> p = LeePuntoM3(linea);
    if (!p) {
      ++l.lineasNoLeidas;
      continue;
    }
    AnadePuntoCoordenadas(l, lineas, p->Nombre, p->X, p->Y, p->Z, p->Codigo);
    l.preguntas.Avanza(t.NumRegistros);
  }
}

}  // namespace velorin
