/*
 * Reads a job's text records (setups "E0", references "E1", target data "77" and observations
 * "D9") into a CirculoAcu, and writes it out in one of four text formats. CursorCirculo loads
 * every line, counts the records of those four types for progress, and hands them out in order.
 * Lee walks those records, numbering setups (an identical setup is reused) and inserting each
 * observation that is not eliminated into a list sorted by setup, station, target and face; it
 * also keeps them in file order. The full listing and the averages report read the sorted list,
 * while the other two formats read the per-face averages that Promedios computes on first use.
 * Angles are in gon (400 per turn), and every line is written with CRLF.
 */
#include "core/acu/circulo.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <tuple>
#include <utility>

#include "core/shell/ficheros.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {

namespace {

// Used only in Promedia, to turn gon into radians.
constexpr double kPi = 3.14159265358979;
constexpr const char* kSep = "  ";

bool EsTipo(std::string_view linea, std::string_view tipo) { return TipoAcu(linea) == tipo; }

// ---------------------------------------------------------------------------
// Reading

// The lines of a job with a cursor, so that a record can read ahead to the
// records that complete it. Every record of the four types that the cursor
// passes counts as dispatched for the progress report.
class CursorCirculo {
 public:
  // Every line is read up front, so total_, the denominator of the progress reports, is known
  // before the first record is handed out.
  CursorCirculo(LectorLineas& lector, const ProgresoCirculo& progreso) : ruta_(lector.Ruta()), progreso_(progreso) {
    std::string linea;
    while (lector.Siguiente(linea)) {
      if (EsRegistroCirculo(linea)) {
        ++total_;
      }
      lineas_.push_back(std::move(linea));
    }
  }

  int Total() const { return total_; }
  const std::string& Ruta() const { return ruta_; }
  // actual_ already points past the last line taken, so it equals that line's 1-based number; Lee
  // puts it in error messages.
  int NumeroLinea() const { return static_cast<int>(actual_); }

  // The next record of the four types, or nothing at the end of the file.
  const std::string* Siguiente() {
    // Lines that are not one of the four record types are skipped silently and not counted.
    while (actual_ < lineas_.size()) {
      const std::string& linea = lineas_[actual_++];
      if (EsRegistroCirculo(linea)) {
        ++hechos_;
        // An empty progreso_ is skipped. Otherwise it gets (done, total) after each record, e.g.
        // (3, 40).
        if (progreso_) {
          progreso_(hechos_, total_);
        }
        return &linea;
      }
    }
    return nullptr;
  }

  // The next record of one of the given types (skipping the others), or
  // nothing at the end of the file.
  const std::string* SiguienteDe(std::string_view tipo1, std::string_view tipo2 = {}) {
    // Records skipped here are consumed, so the caller never sees them again. An empty tipo2 means
    // only tipo1 is accepted.
    while (const std::string* linea = Siguiente()) {
      if (EsTipo(*linea, tipo1) || (!tipo2.empty() && EsTipo(*linea, tipo2))) {
        return linea;
      }
    }
    return nullptr;
  }

 private:
  std::vector<std::string> lineas_;
  std::size_t actual_ = 0;
  std::string ruta_;
  // This holds a reference to the caller's progress object, which must outlive the cursor.
  const ProgresoCirculo& progreso_;
  int total_ = 0;
  int hechos_ = 0;
};

std::string Nombre(std::string_view campo) { return RellenaDer(campo, 16); }

void LeeEstacion(ACU_Estacion& e, std::string_view linea) {
  // Field 1 is the station, field 2 the instrument height, and field 3 the scale factor, which is
  // kept as text.
  e.BaseEst = Nombre(CampoAcu(linea, 1));
  e.AlturaInst = FormatoNum(CampoAcu(linea, 2), 3, 5);
  e.FactorEscala = std::string(CampoAcu(linea, 3));
}

void LeeReferencia(ACU_Estacion& e, std::string_view linea) {
  // A reference record holds the target in field 2, AcimutTeclado in field 3, and the HZAngCD and
  // HZAngCI readings in fields 4 and 5.
  e.Referencia = Nombre(CampoAcu(linea, 2));
  e.AcimutTeclado = FormatoNum(CampoAcu(linea, 3), 4, 8);
  e.HZAngCD = FormatoNum(CampoAcu(linea, 4), 4, 8);
  e.HZAngCI = FormatoNum(CampoAcu(linea, 5), 4, 8);
}

void LeeMira(ACU_Estacion& e, std::string_view linea) {
  e.AltMira = FormatoNum(CampoAcu(linea, 1), 3, 5);
  e.KPrisma = FormatoNum(CampoAcu(linea, 2), 3, 7);
  e.OffsetPrisma = std::string(CampoAcu(linea, 3));
}

// Used when a setup has no "77" record of its own: it keeps the target values of the setup that
// was current.
void CopiaMira(ACU_Estacion& e, const ACU_Estacion& de) {
  e.AltMira = de.AltMira;
  e.KPrisma = de.KPrisma;
  e.OffsetPrisma = de.OffsetPrisma;
}

// A setup with every value missing: blank numeric fields read as zero, texts
// empty.
ACU_Estacion EstacionVacia() {
  ACU_Estacion e;
  LeeEstacion(e, {});
  LeeReferencia(e, {});
  LeeMira(e, {});
  return e;
}

ACU_Pto LeeObservacion(std::string_view linea) {
  // NObs and AltMira are left unset here; observa fills them in from the current setup.
  ACU_Pto p;
  p.TipoObservacion = std::string(Medio(CabezaAcu(linea), 3, 2));
  p.BasePto = Nombre(CampoAcu(linea, 1));
  p.Referencia = Nombre(CampoAcu(linea, 2));
  p.DG = FormatoNum(CampoAcu(linea, 3), 4, 9);
  p.AngV = FormatoNum(CampoAcu(linea, 4), 5, 9);
  p.AngHz = FormatoNum(CampoAcu(linea, 5), 5, 9);
  p.Codigo = Nombre(CampoAcu(linea, 6));
  p.ErrorDist = FormatoNum(ErrorObservacionAcu(linea, 1), 4, 6);
  p.ErrorV = FormatoNum(ErrorObservacionAcu(linea, 2), 5, 7);
  p.ErrorHz = FormatoNum(ErrorObservacionAcu(linea, 3), 5, 7);
  return p;
}

bool Eliminada(std::string_view linea) {
  // observa drops observations whose status falls in the kEliminados class, so they never reach
  // either list.
  return ClaseDeEstadoAcu(EstadoObservacionAcu(linea)) == ClaseAcu::kEliminados;
}

double Numero(std::string_view texto) { return LeeNumero(texto); }

// The sort key: setup number (as a number), station, target, face.
auto Clave(const ACU_Pto& p) {
  // Tuples compare field by field. The setup number compares as a number, so setup 2 sorts before
  // setup 10, and the names and face compare as strings.
  return std::make_tuple(Numero(p.NObs), std::string_view(p.BasePto), std::string_view(p.Referencia),
                         std::string_view(p.TipoObservacion));
}

bool MismaEstacion(const ACU_Estacion& a, const ACU_Estacion& b) {
  // Only these six fields are compared. Setups that differ only in AcimutTeclado, HZAngCI, KPrisma
  // or OffsetPrisma are merged into the first one.
  return a.BaseEst == b.BaseEst && a.Referencia == b.Referencia && a.AlturaInst == b.AlturaInst &&
         a.FactorEscala == b.FactorEscala && a.AltMira == b.AltMira && a.HZAngCD == b.HZAngCD;
}

// ---------------------------------------------------------------------------
// Averages

double Media(const std::vector<double>& v) {
  double suma = 0;
  for (double x : v) {
    suma += x;
  }
  // An empty list averages to 0 rather than dividing by zero.
  return v.empty() ? 0 : suma / static_cast<double>(v.size());
}

// An angle brought within 200 gon of a reference by whole turns.
double Cerca(double angulo, double referencia) {
  if (!std::isfinite(angulo) || !std::isfinite(referencia)) {
    return angulo;
  }
  double diferencia = angulo - referencia;
  if (std::fabs(diferencia) <= 200.0) {
    return angulo;
  }
  // For example, 395 against a reference of 5: the difference is 390, which rounds to one turn,
  // giving -5.
  return angulo - 400.0 * std::round(diferencia / 400.0);
}

// An angle brought into [0, 400).
double EnCirculo(double angulo) {
  if (!std::isfinite(angulo)) {
    return angulo;
  }
  double r = std::fmod(angulo, 400.0);
  if (r < 0) {
    r += 400.0;
  }
  // For example, -5 becomes 395. A tiny negative remainder can round up to exactly 400.0 when 400
  // is added, so that case is returned as 0.
  return r >= 400.0 ? 0.0 : r;
}

// Only "F1" is face left; every other observation type is treated as face right.
bool EsCD(const ACU_Pto& p) { return p.TipoObservacion == "F1"; }

// The averages of one face's observations, as the Topcal and MDT formats
// write them.
ACU_Pto Promedia(const std::vector<const ACU_Pto*>& grupo) {
  std::vector<double> hz;
  std::vector<double> v;
  std::vector<double> dg;
  std::vector<double> dr;
  for (const ACU_Pto* p : grupo) {
    hz.push_back(Numero(p->AngHz));
    double angv = Numero(p->AngV);
    double d = Numero(p->DG);
    v.push_back(angv);
    dg.push_back(d);
    // The reduced distance uses gon × 0.9 = degrees. For example, a vertical of 100 gon (90°)
    // gives dr = d, and 50 gon gives about 0.7071·d.
    dr.push_back(std::fabs(d * std::sin(angv * 0.9 * kPi / 180.0)));
  }
  // The first observation supplies the names, setup, code and other fields; the numeric columns
  // are then replaced by the averages, and the error columns by asterisks.
  ACU_Pto r = *grupo.front();
  // The horizontal mean is rounded to 4 decimals before it is brought into [0, 400).
  r.AngHz = FormatoNum(MediaHorizontalCirculo(hz, 4), 4, 8);
  r.AngV = FormatoNum(Media(v), 4, 8);
  r.DG = FormatoNum(Media(dg), 4, 9);
  r.DR = FormatoNum(Media(dr), 4, 9);
  r.ErrorDist = "******";
  r.ErrorV = "*******";
  r.ErrorHz = "*******";
  return r;
}

// This relies on obs being sorted by Clave, so entries with the same setup, station and target sit
// next to each other. Each group yields its face-left average before its face-right one, and a
// group with only one face yields a single entry.
std::vector<ACU_Pto> CalculaPromedios(const std::vector<ACU_Pto>& obs) {
  std::vector<ACU_Pto> salida;
  std::size_t i = 0;
  while (i < obs.size()) {
    std::size_t fin = i + 1;
    while (fin < obs.size() && obs[fin].BasePto == obs[i].BasePto && obs[fin].Referencia == obs[i].Referencia &&
           obs[fin].NObs == obs[i].NObs) {
      ++fin;
    }
    std::vector<const ACU_Pto*> cd;
    std::vector<const ACU_Pto*> ci;
    for (std::size_t k = i; k < fin; ++k) {
      (EsCD(obs[k]) ? cd : ci).push_back(&obs[k]);
    }
    for (const auto* grupo : {&cd, &ci}) {
      if (!grupo->empty()) {
        salida.push_back(Promedia(*grupo));
      }
    }
    i = fin;
  }
  return salida;
}

// ---------------------------------------------------------------------------
// Writing

class Escritor {
 public:
  void Linea(std::string_view texto = {}) {
    bytes_ += texto;
    // Every line ends in CRLF, including blank ones.
    bytes_ += "\r\n";
  }
  // Callable only on an rvalue; it moves the text out of the writer.
  std::string Bytes() && { return std::move(bytes_); }

 private:
  std::string bytes_;
};

// Columns joined by two blanks.
std::string Une(std::initializer_list<std::string> columnas) {
  std::string r;
  bool primera = true;
  for (const std::string& c : columnas) {
    if (!primera) {
      r += kSep;
    }
    r += c;
    primera = false;
  }
  return r;
}

std::string Titulo(std::string_view texto, std::size_t ancho) { return RellenaDer(texto, ancho); }
std::string Izq3(std::string_view nobs) { return RellenaDer(nobs, 3); }
// Two leading blanks, matching the indent that starts every table line.
std::string Guiones(std::size_t n) { return "  " + std::string(n, '-'); }

// The four angle columns of an observation of a face: face left fills the
// first (horizontal) and third (vertical), face right the second and fourth;
// an empty column is `vacia` blanks.
std::string Angulos(bool cd, const std::string& hz, const std::string& v, std::size_t vacia) {
  std::string blanco(vacia, ' ');
  // For example, a face-left observation with vacia 9 gives hz, nine blanks, v, nine blanks,
  // joined by two-blank separators.
  return cd ? Une({hz, blanco, v, blanco}) : Une({blanco, hz, blanco, v});
}

std::string LineaObservacion(const ACU_Pto& p, std::size_t vacia) {
  return "  " + Une({Izq3(p.NObs), Nombre(p.BasePto), Nombre(p.Referencia), FormatoNum(p.AltMira, 3, 6),
                     FormatoNum(p.DG, 4, 9),
                     Angulos(EsCD(p), FormatoNum(p.AngHz, 5, 9), FormatoNum(p.AngV, 5, 9), vacia), Nombre(p.Codigo),
                     FormatoNum(p.ErrorDist, 4, 6), FormatoNum(p.ErrorHz, 5, 7), FormatoNum(p.ErrorV, 5, 7)});
}

std::string CabeceraObservaciones(std::size_t anchoAngulo) {
  return "  " + Une({Titulo("Obs", 3), Titulo("Base", 16), Titulo("Ref.", 16), Titulo("Prisma", 6), Titulo("DG", 9),
                     Titulo("HZ CD", anchoAngulo), Titulo("HZ CI", anchoAngulo), Titulo("V CD", anchoAngulo),
                     Titulo("V CI", anchoAngulo), Titulo("Codigo", 16), Titulo("E.Dis", 6), Titulo("E. Hz", 7),
                     Titulo("E. V", 7)});
}

ACU_Estacion EstacionDe(const CirculoAcu& c, std::string_view nobs) {
  const ACU_Estacion* e = c.Estacion(nobs);
  // An unknown setup number yields a setup with every value blank or zero instead of failing.
  return e != nullptr ? *e : EstacionVacia();
}

// Setups come first, then two blank lines, then every observation in sorted order.
std::string SalidaCompleta(const CirculoAcu& c) {
  Escritor w;
  w.Linea(CabeceraEstacionesCirculo());
  w.Linea(GuionesEstacionesCirculo());
  for (const ACU_Estacion& e : c.Estaciones()) {
    w.Linea(LineaEstacionCirculo(e));
  }
  w.Linea();
  w.Linea();
  w.Linea(CabeceraObservacionesCirculo());
  w.Linea(GuionesObservacionesCirculo());
  for (const ACU_Pto& p : c.Observaciones()) {
    w.Linea(LineaObservacionCirculo(p));
  }
  return std::move(w).Bytes();
}

std::string SalidaTopcal(const CirculoAcu& c) {
  Escritor w;
  for (const ACU_Pto& p : c.Promedios()) {
    const ACU_Estacion e = EstacionDe(c, p.NObs);
    std::string linea;
    for (const std::string& col :
         {Nombre(p.BasePto), Nombre(p.Referencia), FormatoNum(p.AngHz, 4, 8), FormatoNum(p.AngV, 4, 8),
          FormatoNum(p.DG, 4, 9), FormatoNum(e.AltMira, 3, 5), FormatoNum(e.AlturaInst, 3, 5), Nombre(p.Codigo)}) {
      linea += col;
      linea += kSep;
    }
    w.Linea(linea);
  }
  return std::move(w).Bytes();
}

std::string SalidaMdt(const CirculoAcu& c) {
  Escritor w;
  w.Linea("# Versi\xF3n: 2");
  std::string primera = c.Estaciones().empty() ? std::string() : Recorta(c.Estaciones().front().BaseEst);
  w.Linea("B F " + primera + " 1000.000 1000.000 100.000 1.00000000 ");
  w.Linea();
  // The station counter takes the setup number of the entry, so that a setup
  // without averaged entries never shifts the stations of the ones after it.
  double contador = 0;
  for (const ACU_Pto& p : c.Promedios()) {
    double n = Numero(p.NObs);
    // contador starts at 0 and setups are numbered from 1, so the first entry always writes an "S"
    // line. Because the averages are sorted by setup, each setup's "S" line appears once.
    if (n != contador) {
      contador = n;
      const ACU_Estacion e = EstacionDe(c, p.NObs);
      w.Linea("S " + Recorta(e.BaseEst) + " " + Recorta(e.AlturaInst) + " 0.0000");
    }
    const ACU_Estacion e = EstacionDe(c, p.NObs);
    // The "E" line carries the reduced distance DR, not the slope distance DG.
    w.Linea("E " + Recorta(p.Referencia) + " " + Recorta(p.AngHz) + " " + Recorta(p.AngV) + " " + Recorta(p.DR) + " " +
            Recorta(e.AltMira) + " " + Recorta(p.Codigo));
  }
  return std::move(w).Bytes();
}

// Means of one face's observations for the face reduction.
struct MediasCara {
  double Dg = 0;
  double Hz = 0;
  double V = 0;
};

MediasCara MediasDe(const std::vector<ACU_Pto>& grupo) {
  std::vector<double> hz;
  std::vector<double> v;
  std::vector<double> dg;
  for (const ACU_Pto& p : grupo) {
    hz.push_back(Numero(p.AngHz));
    v.push_back(Numero(p.AngV));
    dg.push_back(Numero(p.DG));
  }
  // Unlike Promedia, the horizontal mean here is not rounded.
  return {Media(dg), MediaHorizontalCirculo(hz), Media(v)};
}

std::string LineaPromedio(const ACU_Pto& primera, bool cd, double dg, double hz, double v, std::string_view titulo) {
  return std::string(7, ' ') +
         Une({Nombre(primera.BasePto), Nombre(primera.Referencia), FormatoNum(primera.AltMira, 3, 6),
              FormatoNum(dg, 4, 9), Angulos(cd, FormatoNum(hz, 5, 9), FormatoNum(v, 5, 9), 9),
              std::string(18, ' ') + std::string(titulo)});
}

std::string SalidaPromedios(const CirculoAcu& c, const ToleranciasCirculo& tol) {
  Escritor w;
  // Each pass takes the first remaining observation and pulls out every observation with the same
  // setup, station, target and target height, wherever it sits. Unlike CalculaPromedios, the
  // grouping also compares AltMira.
  std::vector<ACU_Pto> resto = c.Observaciones();
  while (!resto.empty()) {
    const ACU_Pto primera = resto.front();
    std::vector<ACU_Pto> cd;
    std::vector<ACU_Pto> ci;
    std::vector<ACU_Pto> quedan;
    for (ACU_Pto& p : resto) {
      bool mismo = p.NObs == primera.NObs && p.BasePto == primera.BasePto && p.Referencia == primera.Referencia &&
                   p.AltMira == primera.AltMira;
      if (!mismo) {
        quedan.push_back(std::move(p));
      } else {
        (EsCD(p) ? cd : ci).push_back(std::move(p));
      }
    }
    resto = std::move(quedan);

    std::optional<MediasCara> m1;
    std::optional<MediasCara> m2;
    if (!cd.empty()) {
      m1 = MediasDe(cd);
    }
    if (!ci.empty()) {
      m2 = MediasDe(ci);
    }
    std::string banderas;
    // Tolerance flags exist only when both faces were observed.
    if (m1 && m2) {
      banderas = BanderasToleranciaCirculo(m1->Dg, m2->Dg, m1->Hz, m2->Hz, m1->V, m2->V, tol);
    }
    // The extra 12 dashes cover the "  Error Tol." heading that is added when there are flags.
    std::size_t guiones = banderas.empty() ? 146 : 158;

    w.Linea(CabeceraEstacionesCirculo());
    w.Linea(GuionesEstacionesCirculo());
    w.Linea(LineaEstacionCirculo(EstacionDe(c, primera.NObs)));
    w.Linea();
    w.Linea();
    w.Linea(CabeceraObservaciones(9) + (banderas.empty() ? "" : "  Error Tol."));
    w.Linea(Guiones(guiones));
    auto parte = [&](const std::vector<ACU_Pto>& obs, const MediasCara& m, bool esCd, std::string_view titulo) {
      for (const ACU_Pto& p : obs) {
        w.Linea(LineaObservacion(p, 9));
      }
      w.Linea(Guiones(guiones));
      w.Linea(LineaPromedio(primera, esCd, m.Dg, m.Hz, m.V, titulo));
      w.Linea(Guiones(guiones));
    };
    if (m1) {
      parte(cd, *m1, true, "PROMEDIO CIRCULO DIRECTO");
    }
    if (m2) {
      parte(ci, *m2, false, "PROMEDIO CIRCULO INVERSO");
    }
    if (m1 && m2) {
      // Distances are simply averaged, while the vertical and horizontal go through the face
      // reductions below.
      double dg = (m1->Dg + m2->Dg) / 2;
      double v = ReduceVerticalCirculo(m1->V, m2->V);
      double hz = ReduceHorizontalCirculo(m1->Hz, m2->Hz);
      w.Linea(LineaPromedio(primera, true, dg, hz, v, "PROMEDIO TOTAL C1/C2      ") + banderas);
      w.Linea(Guiones(guiones));
    }
    // Six blank lines separate one target's block from the next.
    for (int i = 0; i < 6; ++i) {
      w.Linea();
    }
  }
  return std::move(w).Bytes();
}

// A difference compared with a tolerance, rid of the noise of binary
// fractions (98 + 302.005 - 400 is not exactly 0.005 in doubles).
bool Excede(double diferencia, double tolerancia) {
  // Both sides are rounded to 10 decimals; a difference equal to the tolerance does not exceed it.
  return Redondea(std::fabs(diferencia), 10) > Redondea(tolerancia, 10);
}

}  // namespace

// ---------------------------------------------------------------------------

std::string_view ExtensionCirculo(FormatoCirculo formato) {
  switch (formato) {
    case FormatoCirculo::kCompleto:
      return "asc";
    case FormatoCirculo::kTopcal:
      return "obs";
    case FormatoCirculo::kMdt:
      return "lea";
    case FormatoCirculo::kPromedios:
      return "txt";
  }
  // Reached only for a value outside the enumerators.
  return "asc";
}

std::optional<FormatoCirculo> FormatoDeExtensionCirculo(std::string_view extension) {
  // A leading dot is optional and ASCII letters are lowered, so ".OBS" gives kTopcal. An empty
  // extension matches nothing.
  if (!extension.empty() && extension.front() == '.') {
    extension.remove_prefix(1);
  }
  std::string minus(extension);
  for (char& ch : minus) {
    if (ch >= 'A' && ch <= 'Z') {
      ch = static_cast<char>(ch - 'A' + 'a');
    }
  }
  for (FormatoCirculo f :
       {FormatoCirculo::kCompleto, FormatoCirculo::kTopcal, FormatoCirculo::kMdt, FormatoCirculo::kPromedios}) {
    if (ExtensionCirculo(f) == minus) {
      return f;
    }
  }
  return std::nullopt;
}

bool EsRegistroCirculo(std::string_view linea) {
  std::string_view t = TipoAcu(linea);
  return t == "E0" || t == "E1" || t == "77" || t == "D9";
}

CirculoAcu CirculoAcu::DeBytes(std::string bytes, const ProgresoCirculo& progreso) {
  LectorLineas lector = LectorLineas::DeTexto(std::move(bytes));
  return Lee(lector, progreso);
}

CirculoAcu CirculoAcu::Lee(LectorLineas& lector, const ProgresoCirculo& progreso) {
  CursorCirculo cursor(lector, progreso);
  // A text with none of the four record types is rejected with ErrorFicheroIncorecto.
  if (cursor.Total() == 0) {
    throw ErrorFicheroIncorecto();
  }
  CirculoAcu c;
  // The setup that later observations belong to: an index into estaciones_.
  std::optional<std::size_t> actual;
  // Before the first setup, observations get a setup with every value blank or zero. The lambda
  // returns a copy.
  auto estacionActual = [&]() { return actual ? c.estaciones_[*actual] : EstacionVacia(); };

  // Makes `e` current: an identical earlier setup is reused, otherwise it is
  // numbered and appended.
  auto fija = [&](ACU_Estacion e) {
    for (std::size_t i = 0; i < c.estaciones_.size(); ++i) {
      if (MismaEstacion(c.estaciones_[i], e)) {
        actual = i;
        return;
      }
    }
    // New setups are numbered in order of first appearance, right-aligned in three characters; the
    // third distinct setup gets "  3".
    e.NObs = AlineaDer(TextoEntero(static_cast<long long>(c.estaciones_.size()) + 1), 3);
    c.estaciones_.push_back(std::move(e));
    actual = c.estaciones_.size() - 1;
  };

  auto observa = [&](std::string_view linea) {
    if (Eliminada(linea)) {
      return;
    }
    ACU_Pto p = LeeObservacion(linea);
    const ACU_Estacion e = estacionActual();
    p.NObs = e.NObs;
    p.AltMira = e.AltMira;
    // ObsIni marks the first observation in file order after a change of setup.
    p.ObsIni = c.ordenFichero_.empty() || c.ordenFichero_.back().NObs != p.NObs;
    c.ordenFichero_.push_back(p);
    // After the last entry that is not greater: equal entries keep their
    // reading order.
    auto clave = Clave(p);
    // upper_bound inserts after all equal keys, so the sort stays stable.
    auto pos = std::upper_bound(c.observaciones_.begin(), c.observaciones_.end(), clave,
                                [](const auto& k, const ACU_Pto& q) { return k < Clave(q); });
    c.observaciones_.insert(pos, std::move(p));
  };

  // Reads on to the target record ("77") of a setup; an observation met first
  // keeps the current target and is then taken as an observation of the
  // setup.
  auto completaMira = [&](ACU_Estacion& e) {
    // Any "E0" or "E1" records passed over while looking for the target record are consumed and
    // not processed.
    const std::string* linea = cursor.SiguienteDe("77", "D9");
    if (linea != nullptr && EsTipo(*linea, "77")) {
      LeeMira(e, *linea);
      fija(std::move(e));
      return;
    }
    // When no target record comes first, the setup keeps the previous target values and becomes
    // current before the observation is recorded, so that observation belongs to the new setup.
    CopiaMira(e, estacionActual());
    fija(std::move(e));
    if (linea != nullptr) {
      observa(*linea);
    }
  };

  try {
    while (const std::string* linea = cursor.Siguiente()) {
      std::string_view tipo = TipoAcu(*linea);
      if (tipo == "E0") {
        ACU_Estacion e = EstacionVacia();
        LeeEstacion(e, *linea);
        // Reads on to the next "E1"; records in between are consumed. If there is none, the
        // reference fields stay blank.
        if (const std::string* ref = cursor.SiguienteDe("E1")) {
          LeeReferencia(e, *ref);
        }
        completaMira(e);
      } else if (tipo == "E1") {
        // A reference record on its own starts from a copy of the current setup with the new
        // reference.
        ACU_Estacion e = estacionActual();
        e.NObs.clear();
        LeeReferencia(e, *linea);
        completaMira(e);
      } else if (tipo == "77") {
        ACU_Estacion e = estacionActual();
        e.NObs.clear();
        LeeMira(e, *linea);
        fija(std::move(e));
      } else {
        observa(*linea);
      }
    }
  } catch (const ErrorNumero& err) {
    // Number errors are rethrown with the path and the number of the line being read.
    throw Error("Error en " + cursor.Ruta() + ", l\xC3\xADnea " + std::to_string(cursor.NumeroLinea()) + ": " +
                err.what());
  }
  return c;
}

const std::vector<ACU_Pto>& CirculoAcu::Promedios() const {
  // Computed once on first call and then reused; anything that changes observaciones_ would have
  // to reset this cache.
  if (!promedios_) {
    promedios_ = CalculaPromedios(observaciones_);
  }
  return *promedios_;
}

const ACU_Estacion* CirculoAcu::Estacion(std::string_view nobs) const {
  for (const ACU_Estacion& e : estaciones_) {
    // Numbers are compared trimmed, so "1" finds the setup numbered "  1".
    if (Recorta(e.NObs) == Recorta(nobs)) {
      return &e;
    }
  }
  return nullptr;
}

std::string CirculoAcu::Salida(FormatoCirculo formato, const ToleranciasCirculo& tolerancias) const {
  switch (formato) {
    case FormatoCirculo::kCompleto:
      return SalidaCompleta(*this);
    case FormatoCirculo::kTopcal:
      return SalidaTopcal(*this);
    case FormatoCirculo::kMdt:
      return SalidaMdt(*this);
    case FormatoCirculo::kPromedios:
      return SalidaPromedios(*this, tolerancias);
  }
  return {};
}

void CirculoAcu::Guarda(const std::string& ruta, FormatoCirculo formato, const ToleranciasCirculo& tolerancias) const {
  // Confirma runs only after the whole text has been built and written, so a failure in Salida or
  // Escribe never reaches it.
  std::string bytes = Salida(formato, tolerancias);
  FicheroSalida salida(ruta);
  salida.Escribe(bytes);
  salida.Confirma();
}

std::string CabeceraEstacionesCirculo() {
  return "  " + Titulo("Obs", 3) + kSep + Titulo("Base", 16) + kSep + Titulo("Inst", 5) + kSep +
         Titulo("F.Escala", 16) + kSep + Titulo("Ref.", 16) + kSep + Titulo("Prisma", 5) + kSep +
         Titulo("K. Prism", 7) + "     " + Titulo("HZ CD", 8) + kSep + Titulo("HZ CI", 8) + "   " +
         Titulo("Ac Tecl.", 8) + kSep;
}

std::string GuionesEstacionesCirculo() { return Guiones(111); }

std::string LineaEstacionCirculo(const ACU_Estacion& e) {
  std::string linea = "  ";
  for (const std::string& col :
       {Izq3(e.NObs), Nombre(e.BaseEst), FormatoNum(e.AlturaInst, 3, 5), CampoFijo(e.FactorEscala, 16),
        Nombre(e.Referencia), FormatoNum(e.AltMira, 3, 5), FormatoNum(e.KPrisma, 3, 7), FormatoNum(e.HZAngCD, 4, 8),
        FormatoNum(e.HZAngCI, 4, 8), FormatoNum(e.AcimutTeclado, 4, 8)}) {
    linea += col;
    linea += kSep;
  }
  return linea;
}

std::string CabeceraObservacionesCirculo() { return CabeceraObservaciones(8); }

std::string GuionesObservacionesCirculo() { return Guiones(141); }

std::string LineaObservacionCirculo(const ACU_Pto& p) { return LineaObservacion(p, 8); }

double MediaHorizontalCirculo(const std::vector<double>& angulos, std::optional<int> decimales) {
  if (angulos.empty()) {
    return 0;
  }
  std::vector<double> cerca;
  for (double a : angulos) {
    // Each angle is first brought near the first one and rounded to 6 decimals. For example,
    // {399.9, 0.1} becomes {399.9, 400.1}, whose mean of 400.0 is then returned as 0.
    cerca.push_back(Redondea(Cerca(a, angulos.front()), 6));
  }
  double media = Media(cerca);
  return EnCirculo(decimales ? Redondea(media, *decimales) : media);
}

double ReduceHorizontalCirculo(double hz1, double hz2) {
  double g = hz1 + 200 - hz2;
  // g is the face-right reading's departure from hz1 + 200. For example, 10 and 210.004 give g =
  // -0.004 and 10.002. When g > 200 the reading has wrapped: 300 and 100.004 give g = 399.996 and
  // 300.002.
  double hz = g > 200 ? hz1 - (g - 400) / 2 : hz1 - g / 2;
  if (hz > 400) {
    hz -= 400;
  } else if (hz < 0) {
    hz += 400;
  }
  return hz;
}

// Removes half the index error. For example, 100.002 and 299.994 sum to 399.996, giving 100.004.
double ReduceVerticalCirculo(double v1, double v2) { return v1 + (400 - (v1 + v2)) / 2; }

std::string BanderasToleranciaCirculo(double dg1, double dg2, double hz1, double hz2, double v1, double v2,
                                      const ToleranciasCirculo& t) {
  std::string r;
  // Distancia is divided by 1000 and the angle tolerances by 10000 before comparison; Horizontal
  // 50, for example, becomes 0.005.
  if (Excede(dg1 - dg2, t.Distancia / 1000)) {
    r += " Dg";
  }
  // For example, 100 and 300.006 give 0.006, which exceeds 0.005 and adds " Hz".
  if (Excede(std::fabs(hz1 - hz2) - 200, t.Horizontal / 10000)) {
    r += " Hz";
  }
  if (Excede(v1 + v2 - 400, t.Vertical / 10000)) {
    r += " V";
  }
  return r;
}

}  // namespace velorin
