/*
 * Turns read plan, profile, superelevation and section data into GDM label lines held in SalidaGdm
 * buffers. EscribePlantaGdm and EscribeAlzadoGdm refuse an empty input and then pick the writer
 * for a point list or for a printed listing. Each point's work runs through EnFichero with the
 * input file and that point's line. Sections get their axis elevation first and then a right and a
 * left template, numbered one after the other. The Guarda writers take lists already built as
 * model objects, and every writer ends in SalidaGdm::Pon, directly or through PonPuntoGdm.
 */
#include "core/road/gdm.h"

#include <cmath>
#include <optional>

#include "core/road/error_trazado.h"
#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// a / b, refused when b is 0.
double Divide(double a, double b, const std::string& fichero, int linea, std::string_view pk, std::string_view que) {
  // Only an exact zero is refused; a tiny nonzero divisor still divides.
  if (b == 0.0) {
    throw ErrorTrazado(fichero, linea,
                       "división por cero en el Pk " + TextoPkMensaje(pk) + " (" + std::string(que) + ")");
  }
  return a / b;
}

// The line of the element that ends at a point, by the sign rule of the plan
// file: the sign comes from the point's radius (none when positive, "-" when
// negative, the previous sign when 0). Returns the label written, if any.
std::optional<std::string_view> PonElemento(const Planta& p, std::string& signo, bool escribir, SalidaGdm& salida) {
  const double radio = LeeNumero(p.Radio);
  if (radio > 0) {
    // A radius of 0 leaves `signo` as it was, so a clothoid that closes on a straight keeps the
    // sign of the last arc.
    signo.clear();
  } else if (radio < 0) {
    signo = "-";
  }
  // The sign is updated before this check, so a point whose element is not written still sets the
  // sign for the next one.
  if (!escribir) {
    return std::nullopt;
  }
  std::string parametro = Recorta(p.Parametro);
  if (!parametro.empty() && (parametro[0] == '-' || parametro[0] == '+')) {
    parametro.erase(0, 1);  // only the radius gives the sign
  }
  const std::string conSigno = signo + parametro;
  // A nonzero signed parameter makes a clothoid line; otherwise a nonzero radius makes an arc line
  // with the radius text as read; otherwise nothing is written. Example: radius "-250" and
  // parameter "+120" give "81=-120", and a next point with radius 0 and parameter 80 gives
  // "81=-80".
  if (LeeNumero(conSigno) != 0.0) {
    salida.Pon("81", conSigno);
    return "81";
  }
  if (radio != 0.0) {
    salida.Pon("64", p.Radio);
    return "64";
  }
  return std::nullopt;
}

int PlantaDePuntos(const PlantaLeida& planta, SalidaGdm& salida) {
  std::string signo;
  bool primero = true;
  for (const Planta& p : planta.Puntos) {
    // The first point has no element ending at it, so only its radius is read, to seed the sign.
    EnFichero(planta.Fichero, {p.Linea}, [&] { PonElemento(p, signo, !primero, salida); });
    PonPuntoGdm(salida, p.Pkpto, p.Ypto, p.Xpto);
    primero = false;
  }
  // Taking back() here is fine because EscribePlantaGdm refuses an empty list. The closing point
  // adds 0.001 to the chainage, Y and X of the last point.
  const Planta& u = planta.Puntos.back();
  EnFichero(planta.Fichero, {u.Linea}, [&] {
    const auto mas = [](const std::string& v) { return ConCeroDelante(TextoCorto(LeeNumero(v) + 0.001, 3)); };
    PonPuntoGdm(salida, mas(u.Pkpto), mas(u.Ypto), mas(u.Xpto));
  });
  return static_cast<int>(planta.Puntos.size());
}

int PlantaDeListado(const PlantaLeida& planta, const OpcionesPlantaGdm& opciones, SalidaGdm& salida) {
  std::string signo;
  std::optional<double> ultimoPk;
  int escritos = 0;
  for (const Planta& p : planta.Puntos) {
    EnFichero(planta.Fichero, {p.Linea}, [&] {
      const double pk = LeeNumero(p.Pkpto);
      // The gap is measured from the last point written, not the last one read, and rounded to 9
      // places to drop float noise. Example: 100.000 then 100.005 gives 0.005, so the second point
      // is dropped and its radius never reaches the sign.
      if (!opciones.PksRepetidos && ultimoPk && Redondea(std::fabs(pk - *ultimoPk), 9) < 0.01) {
        return;  // the same chainage as the point before
      }
      // Element lines start with the second point kept, so the first point written gets none.
      const auto elemento = PonElemento(p, signo, ultimoPk.has_value(), salida);
      std::string pkTexto = p.Pkpto;
      if (opciones.PksRepetidos && elemento == "64" && LeeNumero(p.Longitud) == 0.0) {
        pkTexto = TextoCorto(pk + 0.001, 5);  // an arc of length 0 repeats the chainage
      }
      PonPuntoGdm(salida, pkTexto, p.Ypto, p.Xpto);
      ultimoPk = pk;
      ++escritos;
    });
  }
  // The closing point comes from the last input point even when that point was dropped.
  const Planta& u = planta.Puntos.back();
  EnFichero(planta.Fichero, {u.Linea}, [&] {
    const auto mas = [](const std::string& v) { return TextoCorto(LeeNumero(v) + 0.001); };
    PonPuntoGdm(salida, mas(u.Pkpto), mas(u.Ypto), mas(u.Xpto));
  });
  // Counts only input points written, not the closing one.
  return escritos;
}

// The curve value of a profile point and its kind letter ('T' tangent, 'R'
// Kv, 'F' sagitta, 'L' length); 0 when it has none.
std::pair<double, char> ValorCurva(const Alzado& a) {
  // The first non-empty field wins even when it reads as 0, which then counts as no curve and
  // hides any later field.
  if (!a.Tangente.empty()) {
    return {LeeNumero(a.Tangente), 'T'};
  }
  if (!a.KvPto.empty()) {
    return {LeeNumero(a.KvPto), 'R'};
  }
  if (!a.Flecha.empty()) {
    return {LeeNumero(a.Flecha), 'F'};
  }
  return {LeeNumero(a.Longitud), 'L'};
}

int AlzadoDePuntos(const AlzadoLeido& alzado, SalidaGdm& salida) {
  const auto& puntos = alzado.Puntos;
  const std::size_t n = puntos.size();
  if (n < 2) {
    throw ErrorTrazado(alzado.Fichero, n == 1 ? puntos[0].Linea : 0, "el alzado necesita al menos dos puntos");
  }
  // Elevations: as given, or from the previous one and the grade arriving.
  std::vector<double> k(n);
  std::vector<double> z(n);
  std::vector<std::string> cota(n);
  for (std::size_t i = 0; i < n; ++i) {
    const Alzado& a = puntos[i];
    EnFichero(alzado.Fichero, {a.Linea}, [&] {
      k[i] = LeeNumero(a.Pkpto);
      // A given elevation wins over a grade; `cota` keeps the text that will be written.
      if (a.PendienteIn.empty() || !a.CotaPto.empty()) {
        z[i] = LeeNumero(a.CotaPto);
        cota[i] = a.CotaPto;
      } else if (i == 0) {
        throw ErrorTrazado(alzado.Fichero, a.Linea, "el primer punto del alzado da una pendiente y no su cota");
      } else {
        // Example: a previous point at chainage 0 and elevation 100, and this one at 200 with
        // grade 0.02, give 104.
        z[i] = z[i - 1] + (k[i] - k[i - 1]) * LeeNumero(a.PendienteIn);
        cota[i] = TextoCorto(z[i], 7);
      }
    });
  }
  salida.Pon("80", puntos[0].Pkpto);
  salida.Pon("39", cota[0]);
  // Only interior points can be vertices; the first and last are written as plain points.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    const Alzado& a = puntos[i];
    EnFichero(alzado.Fichero, {a.Linea}, [&] {
      const auto [valor, tipo] = ValorCurva(a);
      if (valor == 0.0) {
        salida.Pon("80", a.Pkpto);
        salida.Pon("39", cota[i]);
        return;
      }
      // Grade of the stretch from j to j+1, rounded to 7 places; a zero chainage step is reported
      // at the line of point j+1.
      const auto grado = [&](std::size_t j) {
        return Redondea(Divide(z[j + 1] - z[j], k[j + 1] - k[j], alzado.Fichero, puntos[j + 1].Linea,
                               puntos[j + 1].Pkpto, "dos puntos con el mismo Pk"),
                        7);
      };
      const double gin = grado(i - 1);
      const double gout = grado(i);
      double l = 0;
      switch (tipo) {
        case 'T':
          // A tangent is half the curve length, a Kv times the grade change gives the length, and
          // a sagitta F gives 8F over the grade change.
          l = 2 * valor;
          break;
        case 'R':
          l = valor * (gout - gin);
          break;
        case 'F':
          l = Divide(8 * valor, gout - gin, alzado.Fichero, a.Linea, a.Pkpto, "pendientes iguales a ambos lados");
          break;
        default:
          l = valor;
          break;
      }
      // The absolute value makes the signs of Kv and of the grade change irrelevant. Example: gin
      // 0.02, gout -0.01 and Kv 5000 give -150, so l is 150 and t is 75. A vertex at 1000 with
      // elevation 50 then writes 925 at 48.5 and 1075 at 49.25.
      l = std::fabs(Redondea(l, 5));
      const double t = Redondea(l / 2, 5);
      const double gin5 = Redondea(gin, 5);
      salida.Pon("80", TextoCorto(k[i] - t, 5));
      // The entry elevation uses the grade rounded to 5 places, while the exit one uses the
      // 7-place grade.
      salida.Pon("39", TextoCorto(z[i] - gin5 * t, 5));
      salida.Pon("44", Formatea5Dec(TextoCorto(gin5)));
      salida.Pon("84", "0");
      salida.Pon("80", TextoCorto(k[i] + t, 5));
      salida.Pon("39", TextoCorto(z[i] + gout * t, 5));
    });
  }
  salida.Pon("80", puntos[n - 1].Pkpto);
  salida.Pon("39", cota[n - 1]);
  return static_cast<int>(n);
}

int AlzadoDeListado(const AlzadoLeido& alzado, SalidaGdm& salida) {
  const auto mas = [](const std::string& v) { return TextoCorto(LeeNumero(v) + 0.001, 5); };
  std::string tgSalidaAnterior;
  bool conCurva = false;
  bool primero = true;
  for (const Alzado& a : alzado.Puntos) {
    EnFichero(alzado.Fichero, {a.Linea}, [&] {
      // Reset on every point, so after the loop it tells only whether the last point has a curve.
      conCurva = LeeNumero(a.KvPto) != 0.0;
      if (!conCurva) {
        salida.Pon("80", a.Pkpto);
        salida.Pon("39", a.CotaPto);
      } else {
        std::string tgEntrada = a.TgEntrada;
        // Only when the very first listed point has a curve: its entry tangent is written as a
        // plain point, and the same chainage is pushed 0.001 on for the grade line.
        if (primero) {
          salida.Pon("80", a.TgEntrada);
          salida.Pon("39", a.CotaTE);
          tgEntrada = mas(tgEntrada);
        }
        if (!tgEntrada.empty()) {
          // An entry tangent that equals the previous exit tangent, once both are trimmed, is
          // pushed 0.001 on so that two lines do not share a chainage.
          if (!primero && Recorta(tgEntrada) == Recorta(tgSalidaAnterior)) {
            tgEntrada = mas(tgEntrada);
          }
          salida.Pon("80", tgEntrada);
          salida.Pon("39", a.CotaTE);
          salida.Pon("44", Formatea5Dec(TextoCorto(LeeNumero(a.PendienteIn), 5)));
          salida.Pon("84", "0");
        }
        // The exit tangent is left out when it is empty, equal to the entry text as finally
        // written, or at the entry elevation.
        if (!a.TgSalida.empty() && a.TgSalida != tgEntrada && a.CotaTS != a.CotaTE) {
          salida.Pon("80", a.TgSalida);
          salida.Pon("39", a.CotaTS);
        }
      }
      tgSalidaAnterior = a.TgSalida;
      primero = false;
    });
  }
  // Only when the last point has a curve: its exit tangent, 0.001 further on.
  if (conCurva) {
    const Alzado& u = alzado.Puntos.back();
    EnFichero(alzado.Fichero, {u.Linea}, [&] {
      salida.Pon("80", mas(u.TgSalida));
      salida.Pon("39", u.CotaTS);
    });
  }
  // Counts every input point, whatever was written for it.
  return static_cast<int>(alzado.Puntos.size());
}

void CabeceraPlantilla(SalidaGdm& plantillas, int numero, std::string_view nombre) {
  plantillas.Pon("88", TextoEntero(numero));
  plantillas.Pon("4", nombre);
  // Every template opens with offset and height 0.000.
  plantillas.Pon("83", "0.000");
  plantillas.Pon("85", "0.000");
}

std::string Altura(double z, double eje) { return Recorta(FormatoNum(z - eje, 3, 8)); }

// Only one leading '-' is taken off.
std::string SinSigno(std::string texto) {
  if (!texto.empty() && texto[0] == '-') {
    texto.erase(0, 1);
  }
  return texto;
}

}  // namespace

std::string NombreGdm(std::string_view ruta, FicheroGdm fichero) {
  return NombreDerivado(ruta, "#" + TextoEntero(static_cast<int>(fichero)));
}

void SalidaGdm::Pon(std::string_view etiqueta, std::string_view valor) {
  texto_ += etiqueta;
  texto_ += '=';
  texto_ += valor;
  // Every line ends in CR LF, whatever the platform.
  texto_ += "\r\n";
}

int EscribePlantaGdm(const PlantaLeida& planta, const OpcionesPlantaGdm& opciones, SalidaGdm& salida) {
  if (planta.Puntos.empty()) {
    // Checked here so that the writers can take back() without a test.
    throw ErrorTrazado(planta.Fichero, 0, "el fichero no tiene ningún punto");
  }
  return planta.Forma == FormaEntrada::kPuntos ? PlantaDePuntos(planta, salida)
                                               : PlantaDeListado(planta, opciones, salida);
}

int EscribeAlzadoGdm(const AlzadoLeido& alzado, SalidaGdm& salida) {
  if (alzado.Puntos.empty()) {
    throw ErrorTrazado(alzado.Fichero, 0, "el fichero no tiene ningún punto");
  }
  return alzado.Forma == FormaEntrada::kPuntos ? AlzadoDePuntos(alzado, salida) : AlzadoDeListado(alzado, salida);
}

int EscribePeraltesGdm(const PeraltesLeidos& peraltes, SalidaGdm& derecho, SalidaGdm& izquierdo) {
  // The rows are not checked; an empty list writes nothing and returns 0.
  for (const Peralte& p : peraltes.Filas) {
    izquierdo.Pon("80", p.Pkpto);
    izquierdo.Pon("44", p.Izquierdo);
    derecho.Pon("80", p.Pkpto);
    derecho.Pon("44", p.Derecho);
  }
  return static_cast<int>(peraltes.Filas.size());
}

int EscribeSeccionesGdm(const SeccionesLeidas& secciones, SalidaGdm& plantillas, SalidaGdm& derecha,
                        SalidaGdm& izquierda) {
  int numero = 0;
  for (const Seccion& s : secciones.Secciones) {
    const auto& p = s.Puntos;
    // A section without points is skipped and takes no template numbers.
    if (p.empty()) {
      continue;
    }
    EnFichero(secciones.Fichero, {s.Linea}, [&] {
      std::vector<double> d(p.size());
      std::vector<double> z(p.size());
      for (std::size_t i = 0; i < p.size(); ++i) {
        d[i] = LeeNumero(p[i].DistEjeAbs);
        z[i] = LeeNumero(p[i].CotaPto);
      }
      // Right side: from `derecha0` on; left side: from `izquierda0` back to
      // the first point. An axis point stands on both sides.
      std::size_t derecha0 = 0;
      std::size_t izquierda0 = 0;
      double cotaEje = 0;
      std::size_t eje = 0;
      // The axis is the first point with an offset of exactly 0.
      while (eje < p.size() && d[eje] != 0.0) {
        ++eje;
      }
      if (eje < p.size()) {
        cotaEje = z[eje];
        // The right side starts after the axis point, and the left side starts at the axis point
        // itself and walks back to the first.
        derecha0 = eje + 1;
        izquierda0 = eje + 1;
      } else {
        std::size_t q = 0;
        // q is the first point with a positive offset, which assumes the offsets run from left to
        // right.
        while (q < p.size() && d[q] <= 0.0) {
          ++q;
        }
        // A q of 0 means every offset is positive, and q at the end means none is, so no pair of
        // points straddles the axis.
        if (q == 0 || q == p.size()) {
          throw ErrorTrazado(secciones.Fichero, s.Linea,
                             "la sección del Pk " + TextoPkMensaje(s.Pkpto) +
                                 " no tiene punto en el eje y todos sus puntos quedan a un lado");
        }
        const double pendiente = Redondea(Divide(z[q] - z[q - 1], d[q] - d[q - 1], secciones.Fichero, p[q].Linea,
                                                 s.Pkpto, "dos puntos a la misma distancia"),
                                          7);
        // Example: points at -2 with elevation 10 and at 3 with elevation 11 give a slope of 0.2
        // and an axis elevation of 10.4.
        cotaEje = Redondea(z[q - 1] - d[q - 1] * pendiente, 5);
        // The right side runs from q on and the left side from q-1 back.
        derecha0 = q;
        izquierda0 = q;
      }
      ++numero;
      // Numbers run on across sections: each right template takes an odd number and its left
      // template the next even one.
      derecha.Pon("88", TextoEntero(numero));
      derecha.Pon("80", s.Pkpto);
      CabeceraPlantilla(plantillas, numero, "SD01");
      for (std::size_t i = derecha0; i < p.size(); ++i) {
        plantillas.Pon("4", p[i].CodiPto);
        plantillas.Pon("83", Recorta(p[i].DistEjeAbs));
        plantillas.Pon("85", Altura(z[i], cotaEje));
      }
      ++numero;
      izquierda.Pon("88", TextoEntero(numero));
      izquierda.Pon("80", s.Pkpto);
      CabeceraPlantilla(plantillas, numero, "SI01");
      for (std::size_t i = izquierda0; i-- > 0;) {
        plantillas.Pon("4", p[i].CodiPto);
        plantillas.Pon("83", SinSigno(Recorta(p[i].DistEjeAbs)));
        plantillas.Pon("85", Altura(z[i], cotaEje));
      }
    });
  }
  // Returns the lines read, not the templates written.
  return secciones.Lineas;
}

void GuardaPlantaGDM(const std::vector<Planta>& planta, SalidaGdm& salida) {
  for (const Planta& p : planta) {
    // Any type starting with "CLOT" counts as a clothoid.
    const bool clotoide = p.Tipo.compare(0, 4, "CLOT") == 0;
    if (p.Tipo != "RECTA" && p.Tipo != "CURVA" && !clotoide) {
      continue;
    }
    PonPuntoGdm(salida, p.Pkpto, p.Ypto, p.Xpto);
    if (p.Tipo == "CURVA") {
      salida.Pon("64", p.Radio);
    } else if (clotoide) {
      salida.Pon("81", p.Parametro);
    }
  }
}

void GuardaAlzadoGDMKv(const std::vector<Alzado>& alzado, SalidaGdm& salida) {
  const auto punto = [&](const Alzado& a) {
    salida.Pon("80", TextoCorto(LeeNumero(a.Pkpto), 3));
    salida.Pon("39", TextoCorto(LeeNumero(a.CotaPto), 3));
  };
  for (std::size_t i = 0; i < alzado.size(); ++i) {
    punto(alzado[i]);
    // A Kv on the last point writes no "84=0". The `++i` writes the following point as the exit
    // point and skips it in the loop.
    if (!EstaEnBlanco(alzado[i].KvPto) && i + 1 < alzado.size()) {
      salida.Pon("84", "0");
      punto(alzado[++i]);
    }
  }
}

void GuardaSeccionGDM(const std::vector<PtoSeccion>& seccion, std::size_t eje, std::string_view pk, int& numero,
                      SalidaGdm& plantillas, SalidaGdm& derecha, SalidaGdm& izquierda) {
  // at() throws std::out_of_range when `eje` is 0 or past the end.
  const double cotaEje = LeeNumero(seccion.at(eje - 1).CotaPto);
  const auto punto = [&](const PtoSeccion& p) {
    plantillas.Pon("4", "");
    plantillas.Pon("83", Recorta(FormatoNum(std::fabs(LeeNumero(p.DistEjeAbs)), 3, 8)));
    plantillas.Pon("85", Altura(LeeNumero(p.CotaPto), cotaEje));
  };
  const std::string pkTexto = Recorta(pk);
  ++numero;
  derecha.Pon("88", TextoEntero(numero));
  derecha.Pon("80", pkTexto);
  // Here each template gets only its "88=" number before its points, with no name or zero lines.
  plantillas.Pon("88", TextoEntero(numero));
  // Positions are counted from 1, and both walks include the axis point.
  for (std::size_t i = eje; i <= seccion.size(); ++i) {
    punto(seccion[i - 1]);
  }
  ++numero;
  izquierda.Pon("88", TextoEntero(numero));
  izquierda.Pon("80", pkTexto);
  plantillas.Pon("88", TextoEntero(numero));
  for (std::size_t i = eje; i >= 1; --i) {
    punto(seccion[i - 1]);
  }
}

void PonPuntoGdm(SalidaGdm& salida, std::string_view pk, std::string_view y, std::string_view x) {
  salida.Pon("80", pk);
  // Y goes under "37" before X under "38".
  salida.Pon("37", y);
  salida.Pon("38", x);
}

}  // namespace velorin
