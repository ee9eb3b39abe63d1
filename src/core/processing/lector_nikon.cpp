/*
 * Reads Nikon record files. Each nonblank line is typed by its first two characters: "CO" goes
 * whole to the virtual Comentario, and any other line is split at commas into at most nine fields
 * first. "ST" sets up and orients a station, "SS" computes an observed point from the current
 * station, "UP"/"RE"/"CC" append coordinate records and "MP" reconciles manual points. Every
 * record appended through EscribeNuevo is indexed in puntos_ by ClavePunto of its first five
 * characters, so later stations and manual points can find it. Number errors raised inside EnLinea
 * become velorin::Error naming the file and line.
 */
#include "core/processing/lector_nikon.h"

#include "core/bases/conjunto_bases.h"
#include "core/bases/formatos_bases.h"
#include "core/processing/calculo.h"
#include "core/shell/error.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// Fields kept per line: text after the ninth comma is not read, and fields a short line lacks keep
// their default value.
constexpr std::size_t kCamposLeidos = 9;

// True when any of the three axes differs by more than a centimetre, axis by axis through the
// two-value overload.
bool DifierenMasDeUnCentimetro(const std::array<Fijo4, 3>& a, const std::array<Fijo4, 3>& b) {
  return DifierenMasDeUnCentimetro(a[0], b[0]) || DifierenMasDeUnCentimetro(a[1], b[1]) ||
         DifierenMasDeUnCentimetro(a[2], b[2]);
}

// ASCII letters only; every other byte, accented CP1252 letters included, compares as it is.
char Minuscula(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// A point number of at most seven bytes, blanks around it removed, as one
// integer (its bytes and its length); nothing for a longer one.
std::optional<std::uint64_t> ClavePunto(std::string_view punto) {
  // An empty or all-blank number gives key 0, which no nonblank number of seven bytes or fewer can
  // give, since each of those starts with a nonzero length.
  const std::size_t inicio = punto.find_first_not_of(' ');
  if (inicio == std::string_view::npos) {
    return 0;
  }
  const std::string_view t = punto.substr(inicio, punto.find_last_not_of(' ') + 1 - inicio);
  if (t.size() > 7) {
    return std::nullopt;
  }
  // The length goes in the top byte so keys of different lengths never collide; seven bytes plus
  // the length fill the 64 bits. Example: "12" gives 0x02, then 0x0231, then 0x023132.
  std::uint64_t clave = t.size();
  for (char c : t) {
    clave = (clave << 8) | static_cast<unsigned char>(c);
  }
  return clave;
}

}  // namespace

// Case-insensitive find from `desde`; npos when `buscado` is longer than the text or when `desde`
// leaves no room for it.
std::size_t BuscaSinMayusculas(std::string_view texto, std::string_view buscado, std::size_t desde) {
  if (buscado.size() > texto.size()) {
    return std::string_view::npos;
  }
  for (std::size_t i = desde; i + buscado.size() <= texto.size(); ++i) {
    std::size_t k = 0;
    while (k < buscado.size() && Minuscula(texto[i + k]) == Minuscula(buscado[k])) {
      ++k;
    }
    if (k == buscado.size()) {
      return i;
    }
  }
  return std::string_view::npos;
}

// Example: "SS,12,1.5" gives c[0] "SS", c[1] "12", c[2] "1.5"; the last field read runs to the end
// of the line.
CamposNikon LlegirNikon(std::string_view linea) {
  CamposNikon c;
  std::size_t desde = 0;
  for (std::size_t i = 0; i < kCamposLeidos; ++i) {
    const std::size_t coma = linea.find(',', desde);
    c[i] = std::string(linea.substr(desde, coma == std::string_view::npos ? std::string_view::npos : coma - desde));
    if (coma == std::string_view::npos) {
      break;
    }
    desde = coma + 1;
  }
  return c;
}

// Takes at most the two characters after "Prism:" with blanks dropped; `ctePrisma` is left
// untouched when the line has no "Prism:".
void BuscaCPrisma(std::string_view linea, std::string& ctePrisma) {
  constexpr std::string_view kPrisma = "Prism:";
  const std::size_t p = BuscaSinMayusculas(linea, kPrisma, 0);
  if (p == std::string_view::npos) {
    return;
  }
  std::string cte;
  for (char c : linea.substr(p + kPrisma.size(), 2)) {
    if (c != ' ') {
      cte += c;
    }
  }
  ctePrisma = cte;
}

// Only ErrorNumero is rewrapped with the file path and current line number; any other exception
// passes through unchanged.
void EnLinea(const LectorLineas& lineas, const std::function<void()>& lee) {
  try {
    lee();
  } catch (const ErrorNumero& e) {
    throw Error("Error en " + lineas.Ruta() + ", línea " + TextoEntero(lineas.NumeroLinea()) + ": " + e.what());
  }
}

Fijo4 NumeroFijo4(std::string_view texto) { return Fijo4::DesdeCrudo(LeeFijo4(texto)); }

// Every line counts, blank ones included, unlike CuentaPuntosListaNikon.
int CuentaLineasNikon(std::string_view bytes) {
  int n = 0;
  CadaLinea(bytes, [&n](std::string_view) { ++n; });
  return n;
}

int CuentaPuntosListaNikon(std::string_view bytes) {
  int n = 0;
  CadaLinea(bytes, [&n](std::string_view linea) { n += LineaEnBlanco(linea) ? 0 : 1; });
  return n;
}

// ---------------------------------------------------------------- records

LectorRegistrosNikon::LectorRegistrosNikon(LecturaProceso& l, LectorLineas& lineas)
    : l_(l), t_(l.trabajo), lineas_(lineas) {
  puntos_.reserve(4096);
}

// Progress is reported after each nonblank line unless that line cancelled the run; blank lines
// are skipped before EnLinea and report nothing.
void LectorRegistrosNikon::Lee() {
  std::string linea;
  while (!l_.cancelado && lineas_.Siguiente(linea)) {
    if (LineaEnBlanco(linea)) {
      continue;
    }
    EnLinea(lineas_, [&] {
      const std::string_view tipo = std::string_view(linea).substr(0, 2);
      // Comment lines are handed on unsplit, so a derived reader can parse them in its own way.
      if (tipo == "CO") {
        Comentario(linea);
        return;
      }
      const CamposNikon c = LlegirNikon(linea);
      if (tipo == "ST") {
        Estacion(c);
      } else if (tipo == "SS") {
        Punto(c);
      } else if (tipo == "UP" || tipo == "RE" || tipo == "CC") {
        Coordenadas(c);
      } else if (tipo == "MP") {
        Manual(c);
      } else {
        NoLeida();
      }
    });
    if (!l_.cancelado) {
      l_.preguntas.Avanza(t_.NumRegistros);
    }
  }
}

void LectorRegistrosNikon::Comentario(const std::string& linea) { BuscaCPrisma(linea, ctePrisma_); }

// Bases are searched before written points; a result of base 0 marks coordinates taken from a
// result record, not from a base.
std::optional<LectorRegistrosNikon::Localizado> LectorRegistrosNikon::Localiza(const std::string& nombre) {
  if (const int b = BuscaBase(*t_.Bases, t_.NumBases, nombre); b > 0) {
    const RegBase base = t_.Bases->Lee(b);
    return Localizado{b, {base.X, base.Y, base.Z}};
  }
  if (const int n = BuscaPuntoEscrito(nombre); n > 0) {
    const RegRes r = t_.Resultados->Lee(n);
    return Localizado{0, {r.X, r.Y, r.Z}};
  }
  return std::nullopt;
}

// A point already written becomes a new base under its stored name. When the user gives no typed
// point, the line is dropped and the current station stays as it was.
void LectorRegistrosNikon::Estacion(const CamposNikon& c) {
  const std::string& nombre = c[1];
  int registro = 0;
  if (const std::optional<Localizado> e = Localiza(nombre)) {
    const std::string clave = NombreGuardado(l_, nombre);
    registro = e->base > 0 ? e->base : AnadeBase(t_, clave, e->coordenadas);
  } else {
    // Not a base and not a point written: InsBase, and a new base.
    const std::optional<PuntoResuelto> tecleada = ResuelvePunto(l_, nombre, {}, false);
    if (!tecleada) {
      return;
    }
    registro = tecleada->registro;
  }
  RegBase base = t_.Bases->Lee(registro);
  // A blank back-sight field names no back-sight.
  const std::optional<Localizado> visual = LineaEnBlanco(c[3]) ? std::nullopt : Localiza(c[3]);
  // With a back-sight found, the orientation is the azimuth from the station to it; otherwise it
  // is field 7 minus field 8, read as typed numbers.
  const Fijo4 orientacion = visual ? CalcAzimut(base.X, base.Y, visual->coordenadas[0], visual->coordenadas[1])
                                   : Fijo4(LeeNumeroTecleado(c[6]) - LeeNumeroTecleado(c[7]));
  // The base is written back with a blank code before OrientaEstacion runs on that record.
  base.Codigo = CampoFijo("", 10);
  t_.Bases->Escribe(registro, base);
  OrientaEstacion(l_, registro, std::nullopt, orientacion, NumeroFijo4(c[5]));
}

// The point is computed from the fields read as doubles, while the stored angles, distance and
// height are read again from the same text to four decimals.
void LectorRegistrosNikon::Punto(const CamposNikon& c) {
  const EstacionActual& e = l_.estacion;
  ObservacionSimple o;
  o.AlturaP = LeeNumero(c[2]);
  o.DistG = LeeNumero(c[3]);
  o.AngH = LeeNumero(c[4]);
  o.AngV = LeeNumero(c[5]);
  o.AlturaI = e.AlturaI.Valor();
  o.Xest = e.X.Valor();
  o.Yest = e.Y.Valor();
  o.Zest = e.Z.Valor();
  o.Desorientacion = e.Desorientacion.Valor();
  // Handed on but not applied: the instrument has corrected the distance.
  o.CtePrisma = LeeNumero(ctePrisma_);
  RegRes r;
  r.Estacion = e.Nombre;
  r.Punto = PuntoGuardado(l_, c[1]);
  const std::optional<PuntoCalculadoSimple> p = CalcoorNikon(o);
  // On a failed computation, the first five characters of the stored number are reported and the
  // whole run is cancelled.
  if (!p) {
    l_.preguntas.ErrorFormato(Cp1252AUtf8(Recorta(Medio(r.Punto, 1, 5))));
    l_.cancelado = true;
    return;
  }
  r.AngH = NumeroFijo4(c[4]);
  r.AngV = NumeroFijo4(c[5]);
  r.DistG = NumeroFijo4(c[3]);
  r.AlturaP = NumeroFijo4(c[2]);
  r.AlturaI = e.AlturaI;
  r.Codigo = c[7];
  r.Desorientacion = e.Desorientacion;
  r.Azimut = Fijo4(p->Azimut);
  r.DistRedu = Fijo4(p->DistRedu);
  r.X = Fijo4(p->X);
  r.Y = Fijo4(p->Y);
  r.Z = Fijo4(p->Z);
  EscribeNuevo(r);
}

std::array<Fijo4, 3> LectorRegistrosNikon::CoordenadasDe(const CamposNikon& c) {
  return {NumeroFijo4(c[3]), NumeroFijo4(c[4]), NumeroFijo4(c[5])};
}

RegRes LectorRegistrosNikon::RegistroDeCoordenadas(const CamposNikon& c) {
  RegRes r;
  r.Punto = PuntoGuardado(l_, c[1]);
  const std::array<Fijo4, 3> xyz = CoordenadasDe(c);
  r.X = xyz[0];
  r.Y = xyz[1];
  r.Z = xyz[2];
  r.Codigo = c[6];
  return r;
}

void LectorRegistrosNikon::Coordenadas(const CamposNikon& c) { EscribeNuevo(RegistroDeCoordenadas(c)); }

// A new number is appended. A written point within a centimetre is kept, and otherwise the user
// chooses: the manual coordinates, the written ones, or ending the run.
void LectorRegistrosNikon::Manual(const CamposNikon& c) {
  // The instrument marks a deleted manual point so.
  if (LineaEnBlanco(c[3]) && LineaEnBlanco(c[4]) && c[6] == "!") {
    return;
  }
  const int n = BuscaPuntoEscrito(c[1]);
  if (n == 0) {
    EscribeNuevo(RegistroDeCoordenadas(c));
    return;
  }
  RegRes escrito = t_.Resultados->Lee(n);
  const std::array<Fijo4, 3> manuales = CoordenadasDe(c);
  if (!DifierenMasDeUnCentimetro(manuales, {escrito.X, escrito.Y, escrito.Z})) {
    return;
  }
  switch (l_.preguntas.EligeCoordenadas(" Las Coordenadas del Punto " + Cp1252AUtf8(Recorta(c[1])) + " no coinciden:",
                                        manuales, {escrito.X, escrito.Y, escrito.Z}, true)) {
    case PreguntasProceso::Eleccion::kPrimera:
      escrito.X = manuales[0];
      escrito.Y = manuales[1];
      escrito.Z = manuales[2];
      t_.Resultados->Escribe(n, escrito);
      return;
    case PreguntasProceso::Eleccion::kSegunda:
      return;
    case PreguntasProceso::Eleccion::kFinalizar:
      // Finalizar falls through to the cancel below the switch.
      break;
  }
  l_.cancelado = true;
}

int LectorRegistrosNikon::BuscaPuntoEscrito(std::string_view punto) const {
  // Records hold at most five bytes of the number: a longer one is none of
  // them.
  const std::optional<std::uint64_t> clave = ClavePunto(punto);
  if (!clave) {
    return 0;
  }
  // 0 when no record of that key was written.
  const auto it = puntos_.find(*clave);
  return it == puntos_.end() ? 0 : it->second;
}

// Record numbers start at 1. try_emplace keeps the first record of a number, so later duplicates
// never replace it in the index. The key always exists, since five characters is within
// ClavePunto's seven.
void LectorRegistrosNikon::EscribeNuevo(const RegRes& r) {
  const int n = t_.NumRegistros + 1;
  t_.Resultados->Escribe(n, r);
  t_.NumRegistros = n;
  // The record holds the number cut to five characters.
  puntos_.try_emplace(*ClavePunto(Medio(r.Punto, 1, 5)), n);
}

// ---------------------------------------------------------------- runs

void AnadePuntoCoordenadas(LecturaProceso& l, const LectorLineas& lineas, std::string_view nombre, std::string_view x,
                           std::string_view y, std::string_view z, std::string_view codigo) {
  // Appends without looking for an earlier point of the same number and without indexing it in
  // puntos_.
  Trabajo& t = l.trabajo;
  EnLinea(lineas, [&] {
    RegRes r;
    r.Punto = PuntoGuardado(l, nombre);
    r.X = NumeroFijo4(x);
    r.Y = NumeroFijo4(y);
    r.Z = NumeroFijo4(z);
    r.Codigo = std::string(codigo);
    t.Resultados->Escribe(t.NumRegistros + 1, r);
    ++t.NumRegistros;
  });
}

void ProcFichNikon(LecturaProceso& lectura, LectorLineas& lineas) { LectorRegistrosNikon(lectura, lineas).Lee(); }

// Reads to the end of the file without checking cancelado, then sets the closing message from the
// record count.
void ProcFichNikonCoord(LecturaProceso& l, LectorLineas& lineas) {
  const Trabajo& t = l.trabajo;
  std::string linea;
  while (lineas.Siguiente(linea)) {
    if (LineaEnBlanco(linea)) {
      continue;
    }
    const CamposNxyzc campos = DivideNxyzc(linea);
    AnadePuntoCoordenadas(l, lineas, campos.Nombre, campos.X, campos.Y, campos.Z, campos.Codigo);
    l.preguntas.Avanza(t.NumRegistros);
  }
  l.mensajeFinal = TextoProcesoFinalizado(t.NumRegistros);
}

}  // namespace velorin
