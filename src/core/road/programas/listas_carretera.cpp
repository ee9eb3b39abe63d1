/*
 * Helpers shared by the road program converters. Field readers turn a missing or non-numeric field
 * into an error that names the file and line. Around them sit the computed end point of a plan,
 * the plan rebuilt for checking, GDM plan lines with a closing point, and clothoid signs taken
 * from the arcs beside them. RegistrosListasAcu runs the ACU path in order: the road header, then
 * the resolved plan, then the grade line, and the sections only after a grade line with vertices.
 */
#include "core/road/programas/listas_carretera.h"

#include <cctype>
#include <cmath>

#include "core/road/comprobacion.h"
#include "core/road/conversion.h"
#include "core/road/error_trazado.h"
#include "core/road/textos_trazado.h"
#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// Cast to unsigned char first, because std::tolower is undefined for negative char values such as
// bytes above 127.
char Minuscula(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

[[noreturn]] void FaltaCampo(const LectorLineas& lector, std::string_view que) {
  throw ErrorTrazado(lector.Ruta(), lector.NumeroLinea(), "falta " + std::string(que));
}

// Returns the text unchanged once it reads as a decimal number; the error quotes the rejected
// text.
std::string Numerico(const LectorLineas& lector, std::string texto, std::string_view que) {
  if (!EsNumeroDecimal(texto)) {
    throw ErrorTrazado(lector.Ruta(), lector.NumeroLinea(), std::string(que) + " no es un número: " + Cita(texto));
  }
  LeeNumero(texto);  // a number beyond the range of numbers fails here, on its line
  return texto;
}

// A zero radius stands for a straight, so its curvature is 0 rather than a division by zero.
double Curvatura(double radio) { return radio != 0 ? 1.0 / radio : 0.0; }

}  // namespace

// Searches for the piece at every position, comparing byte by byte without case. An empty piece is
// always found, and a piece longer than the line is never found.
bool ContieneSinMayusculas(std::string_view linea, std::string_view trozo) {
  if (trozo.empty()) {
    return true;
  }
  for (std::size_t i = 0; i + trozo.size() <= linea.size(); ++i) {
    std::size_t j = 0;
    while (j < trozo.size() && Minuscula(linea[i + j]) == Minuscula(trozo[j])) {
      ++j;
    }
    if (j == trozo.size()) {
      return true;
    }
  }
  return false;
}

std::string CampoNumerico(const LectorLineas& lector, const std::vector<std::string>& campos, std::size_t i,
                          std::string_view que) {
  if (i >= campos.size()) {
    FaltaCampo(lector, que);
  }
  return Numerico(lector, Recorta(campos[i]), que);
}

// An absent or blank field gives an empty string instead of an error; a field that holds text must
// still be a number.
std::string CampoNumericoSiHay(const LectorLineas& lector, const std::vector<std::string>& campos, std::size_t i,
                               std::string_view que) {
  if (i >= campos.size() || Recorta(campos[i]).empty()) {
    return {};
  }
  return Numerico(lector, Recorta(campos[i]), que);
}

// The Pk is normalised to the given decimals before it is checked, but the error quotes the
// trimmed field as written.
std::string CampoPk(const LectorLineas& lector, const std::vector<std::string>& campos, std::size_t i, int decimales) {
  if (i >= campos.size()) {
    FaltaCampo(lector, "el Pk");
  }
  const std::string pk = PkNormalizado(campos[i], decimales);
  if (!EsNumeroDecimal(pk)) {
    throw ErrorTrazado(lector.Ruta(), lector.NumeroLinea(), "el Pk no es un número: " + Cita(Recorta(campos[i])));
  }
  LeeNumero(pk);
  return pk;
}

// A CURVA has the constant curvature 1/R. A clothoid after a CURVA is an exit: it runs from that
// arc's curvature down to 0. Any other clothoid is an entry, running from 0 up to 1/R. Any other
// type is walked as a straight. The result is a straight point at the element's Pk plus its
// length, e.g. Pk 100 with length 50 gives 150, keeping the element's source line.
Planta PuntoFinalDeElemento(const Planta& ultimo, const Planta* anterior) {
  const double radio = LeeNumero(ultimo.Radio);
  double inicio = 0;
  double fin = 0;
  if (ultimo.Tipo == "CURVA") {
    inicio = fin = Curvatura(radio);
  } else if (ultimo.Tipo.compare(0, 4, "CLOT") == 0) {
    if (anterior && anterior->Tipo == "CURVA") {
      inicio = Curvatura(LeeNumero(anterior->Radio));
    } else {
      fin = Curvatura(radio);
    }
  }
  const double longitud = LeeNumero(ultimo.Longitud);
  const PosicionEjePlanta fin_ =
      RecorreElemento(LeeNumero(ultimo.Xpto), LeeNumero(ultimo.Ypto), LeeNumero(ultimo.Azimut), longitud, inicio, fin);
  Planta p;
  p.Tipo = "RECTA";
  p.Pkpto = FormatoNum(LeeNumero(ultimo.Pkpto) + longitud, 3, 0);
  p.Xpto = FormatoNum(fin_.x, 3, 0);
  p.Ypto = FormatoNum(fin_.y, 3, 0);
  p.Azimut = FormatoNum(fin_.azimut, 5, 0);
  p.Radio = "0.000";
  p.Parametro = "0.000";
  p.Longitud = "0.000";
  p.Linea = ultimo.Linea;
  return p;
}

// Point j keeps its own Pk, coordinates and azimuth. Its radius and parameter come from resolved
// object j - 1, the element that ends at that point. The radius is taken only from a CURVA or
// CLOTE, and the parameter from any clothoid, without its sign.
PlantaLeida PlantaParaComprobar(const PlantaLeida& planta) {
  const std::vector<ObjetoPlanta> objetos =
      EnFichero(planta.Fichero, {}, [&] { return ResuelveClotoides(ObjetosPlanta(planta)); });
  PlantaLeida comprobar{planta.Fichero, FormaEntrada::kPuntos, {}};
  for (std::size_t j = 0; j < planta.Puntos.size(); ++j) {
    const Planta& leido = planta.Puntos[j];
    Planta p;
    p.Pkpto = leido.Pkpto;
    p.Xpto = leido.Xpto;
    p.Ypto = leido.Ypto;
    p.Azimut = leido.Azimut;
    p.Linea = leido.Linea;
    double radio = 0;
    double parametro = 0;
    if (j == 0) {
      // An exit clothoid at the start leaves an arc that comes before the
      // design.
      radio = objetos[0].tipo == TipoPlanta::Clots ? objetos[0].radio : 0;
    } else {
      const ObjetoPlanta& e = objetos[j - 1];
      const bool clotoide = e.tipo == TipoPlanta::Clote || e.tipo == TipoPlanta::Clots || e.tipo == TipoPlanta::Clot;
      radio = e.tipo == TipoPlanta::Curva || e.tipo == TipoPlanta::Clote ? e.radio : 0;
      parametro = clotoide ? std::fabs(e.parametro) : 0;
    }
    p.Radio = TextoCorto(radio);
    p.Parametro = TextoCorto(parametro);
    comprobar.Puntos.push_back(std::move(p));
  }
  return comprobar;
}

// Only with Roadline3D does the plan get its own GDM name; otherwise it is written under the
// output name itself.
std::string NombrePlantaGdm(const std::string& salida, const OpcionesPrograma& opciones) {
  return opciones.Roadline3D ? NombreGdm(salida, FicheroGdm::kPlanta) : salida;
}

// All three files carry the same record count.
std::vector<ArchivoGdm> ArchivosSeccionesGdm(const std::string& salida, const SalidaGdm& plantillas,
                                             const SalidaGdm& derecha, const SalidaGdm& izquierda, int registros) {
  return {{NombreGdm(salida, FicheroGdm::kPlantillas), plantillas.Texto(), registros},
          {NombreGdm(salida, FicheroGdm::kAsignacionDerecha), derecha.Texto(), registros},
          {NombreGdm(salida, FicheroGdm::kAsignacionIzquierda), izquierda.Texto(), registros}};
}

// Each value is moved one thousandth forward, so Pk 150 closes at 150.001; Y and X are passed in
// the same order PonPuntoGdm receives them.
void PonPuntoCierreGdm(SalidaGdm& salida, std::string_view pk, std::string_view y, std::string_view x) {
  const auto mas = [](std::string_view v) { return TextoCorto(LeeNumero(v) + 0.001); };
  PonPuntoGdm(salida, mas(pk), mas(y), mas(x));
}

// The sign carries over between points: a negative radius gives "-", a positive one clears it, and
// a zero radius keeps the previous sign. A zero-radius clothoid after a left arc therefore stays
// "-".
std::string SignoDeRadio(std::string_view radio, const std::string& anterior) {
  const double r = LeeNumero(radio);
  if (r < 0) {
    return "-";
  }
  return r > 0 ? std::string() : anterior;
}

// At most one leading sign is dropped before the new one is put in front, so "-" with "+12" gives
// "-12", and an empty sign leaves the value unsigned.
std::string ConSigno(std::string_view signo, std::string_view parametro) {
  std::string t = Recorta(parametro);
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
    t.erase(0, 1);
  }
  return std::string(signo) + t;
}

// Each CLOT beside a CURVA takes the arc's sign. At i == 0, i - 1 wraps to the largest size_t and
// fails j < size. A CLOT between two arcs ends with the sign of the later arc.
void SignosDeClotoidesJuntoAArcos(std::vector<Planta>& puntos) {
  for (std::size_t i = 0; i < puntos.size(); ++i) {
    if (puntos[i].Tipo != "CURVA") {
      continue;
    }
    const std::string signo = LeeNumero(puntos[i].Radio) < 0 ? "-" : "";
    for (std::size_t j : {i - 1, i + 1}) {
      if (j < puntos.size() && puntos[j].Tipo == "CLOT") {
        puntos[j].Parametro = ConSigno(signo, puntos[j].Parametro);
      }
    }
  }
}

// Both values zero is a straight, with its text normalised. A zero parameter alone is a curve, and
// both nonzero is CLOTE. A parameter alone is CLOTS, which takes the previous point's radius, or
// "0" when there is none.
void TipoPorRadioYParametro(Planta& punto, const Planta* anterior) {
  const double r = LeeNumero(punto.Radio);
  const double a = LeeNumero(punto.Parametro);
  if (r == 0 && a == 0) {
    punto.Tipo = "RECTA";
    punto.Radio = "0.000";
    punto.Parametro = "0.000";
  } else if (a == 0) {
    punto.Tipo = "CURVA";
  } else if (r != 0) {
    punto.Tipo = "CLOTE";
  } else {
    punto.Tipo = "CLOTS";
    punto.Radio = anterior ? anterior->Radio : "0";
  }
}

// A nonzero parameter is written as "81" with the running sign, otherwise a nonzero radius as
// "64". An empty plan yields empty output with no closing point.
SalidaGdm PlantaDeInicioGdm(const PlantaLeida& planta) {
  SalidaGdm s;
  std::string signo;
  for (const Planta& p : planta.Puntos) {
    PonPuntoGdm(s, p.Pkpto, p.Ypto, p.Xpto);
    signo = SignoDeRadio(p.Radio, signo);
    if (LeeNumero(p.Parametro) != 0) {
      s.Pon("81", ConSigno(signo, p.Parametro));
    } else if (LeeNumero(p.Radio) != 0) {
      s.Pon("64", Recorta(p.Radio));
    }
  }
  if (!planta.Puntos.empty()) {
    const Planta& u = planta.Puntos.back();
    PonPuntoCierreGdm(s, u.Pkpto, u.Ypto, u.Xpto);
  }
  return s;
}

std::vector<std::string> RegistrosListasAcu(const PlantaLeida& planta, bool longitudesDeLosPk,
                                            const std::optional<AlzadoLeido>& alzado,
                                            const std::optional<SeccionesLeidas>& secciones,
                                            const OpcionesAcu& opciones) {
  std::vector<std::string> r = CabeceraCarreteraAcu(true, alzado.has_value(), secciones.has_value(), opciones);

  std::vector<ObjetoPlanta> objetos = ObjetosPlanta(planta);
  objetos = EnFichero(planta.Fichero, {}, [&] { return ResuelveClotoides(std::move(objetos)); });
  // The last element is not checked, so only an unresolved clothoid before the end is an error.
  for (std::size_t i = 0; i + 1 < objetos.size(); ++i) {
    if (objetos[i].tipo == TipoPlanta::Clot) {
      throw ErrorTrazado(planta.Fichero, planta.Puntos[i].Linea,
                         "no se sabe si la clotoide del Pk " + TextoPk(objetos[i].pk) + " es de entrada o de salida");
    }
  }
  if (longitudesDeLosPk) {
    objetos = LongitudesPlanta(std::move(objetos));
  }
  // The plan records are appended after the header already in r.
  EnFichero(planta.Fichero, {}, [&] { GuardaPlantaACU(PreparaPlantaAcu(std::move(objetos)), opciones.Intervalo, r); });

  if (!alzado) {
    return r;
  }
  const std::vector<ObjetoAlzado> vertices = AlzadoAcu(*alzado);
  GuardaAlzadoACU(vertices, r);
  // The sections are tied to the grade line vertices, so an empty grade line drops them even when
  // sections were read.
  if (secciones && !vertices.empty()) {
    GuardaSeccionesACU(*secciones, vertices, opciones, r);
  }
  return r;
}

}  // namespace velorin
