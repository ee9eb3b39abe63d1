/*
 * Builds the records of an ACU job for a road and writes them to the job file. Each record is a
 * text line headed by a four-character type such as "84KI", followed by fixed-width numeric
 * fields. EscribeCarreteraAcu gathers the input paths, and EscribeRegistrosAcu refuses an input
 * that is the output, loads or starts the job, and then calls RegistrosCarreteraAcu. That function
 * emits the road header, then the plan, the profile and the cross sections, in that order. Steps
 * run inside EnFichero with the file and the source lines concerned.
 */
#include "core/road/acu.h"

#include <functional>

#include <filesystem>
#include <optional>
#include <system_error>

#include "core/road/error_trazado.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// These are fixed texts put where a record field is zero or empty.
constexpr std::string_view kCeros = "0.00000000000000";
constexpr std::string_view kCampoBlanco = "                ";

std::string F16(double valor, FormaCampoAcu forma = FormaCampoAcu::kCompleta) { return CampoNumeroAcu(valor, forma); }

// A value the record needs and the design may leave out (an azimuth).
std::string F16(const std::optional<double>& valor, double pk, std::string_view que, FormaCampoAcu forma) {
  if (!valor) {
    throw ErrorGeometria("falta " + std::string(que) + " en el Pk " + TextoPk(pk), pk, 0);
  }
  return F16(*valor, forma);
}

// The chain runs as follows: text to objects, clip types, lengths, then the ACU preparation.
std::vector<ObjetoPlanta> PlantaAcu(const PlantaLeida& planta) {
  std::vector<ObjetoPlanta> objetos = ObjetosPlanta(planta);
  // The auxiliary elements shift the positions: a fault is named by its
  // chainage only.
  return EnFichero(planta.Fichero, {},
                   [&] { return PreparaPlantaAcu(LongitudesPlanta(TiposPlantaClip(std::move(objetos)))); });
}

// The side slope: the slope goes into the cut slot when the ground rises
// outwards, into the fill slot when it falls.
std::string Talud(const TaludSeccion& t, FormaCampoAcu forma) {
  // Type '1' forces the cut slot and '2' the fill slot; any other type follows the sign of s. For
  // example, type '0' with s = -0.5 fills: the record holds "0" and blanks, then '0' and the
  // slope, then zeros and the code.
  const bool desmonte = t.tipo == '1' || (t.tipo != '2' && t.s > 0);
  const std::string ocupado = std::string(1, t.tipo) + F16(t.pendiente, forma);
  const std::string vacio = "0" + std::string(kCampoBlanco);
  return "97NM" + (desmonte ? ocupado + vacio : vacio + ocupado) + std::string(kCeros) + t.codigo;
}

// Writes one side's template: a 39KI header with the template name, then one 46KI record per
// stretch, then the side slope when there is one.
void GuardaLado(const LadoPlantilla& lado, std::string_view carretera, int numero, char letra,
                std::vector<std::string>& registros, FormaCampoAcu forma) {
  registros.push_back("39KI" + NombrePlantillaAcu(carretera, numero, letra) + "1");
  bool eje = true;
  for (const TramoSeccion& t : lado.tramos) {
    // The first stretch is the axis. It is written as a fixed all-zero record whatever its own
    // values are.
    if (eje) {
      registros.push_back("46KI0" + std::string(kCampoBlanco) + std::string(kCeros) + std::string(kCeros) +
                          std::string(kCeros) + std::string(kCeros) + "11");
      eje = false;
      continue;
    }
    std::string r = "46KI";
    r += t.tipo;
    if (t.tipo == '3') {
      r += F16(t.pendiente, forma) + F16(t.dd, forma) + F16(t.dh, forma) + F16(t.distancia, forma) +
           F16(t.altura, forma);
    } else {
      // Stretches that are not of type '3' carry a zero slope and blanks in place of the distance
      // and height fields.
      r += std::string(kCeros) + F16(t.dd, forma) + F16(t.dh, forma) + std::string(2 * kAnchoCampoAcu, ' ');
    }
    registros.push_back(r + "11" + t.codigo);
  }
  if (lado.talud) {
    registros.push_back(Talud(*lado.talud, forma));
  }
}

}  // namespace

std::vector<ObjetoPlanta> ObjetosPlanta(const PlantaLeida& planta) {
  std::vector<ObjetoPlanta> objetos;
  for (const Planta& p : planta.Puntos) {
    // Each point is read inside EnFichero with its own line. Pk, radius, parameter and length are
    // required, while X, Y and azimuth may be absent.
    EnFichero(planta.Fichero, {p.Linea}, [&] {
      ObjetoPlanta o;
      o.tipo = TipoPlantaDeTexto(p.Tipo);
      o.pk = LeeNumero(p.Pkpto);
      o.x = LeeNumeroSiHay(p.Xpto);
      o.y = LeeNumeroSiHay(p.Ypto);
      o.azimut = LeeNumeroSiHay(p.Azimut);
      o.radio = LeeNumero(p.Radio);
      o.parametro = LeeNumero(p.Parametro);
      o.longitud = LeeNumero(p.Longitud);
      objetos.push_back(o);
    });
  }
  return objetos;
}

std::string NombreCarreteraAcu(std::string_view nombre) { return CampoFijo(nombre, kMaxNombreCarretera); }

std::string NombrePlantillaAcu(std::string_view carretera, int numero, char lado) {
  // For example, road "N-340", number 3 and side 'D' give the fixed-width road name, then "
  // 3", then "D".
  return NombreCarreteraAcu(carretera) + AlineaDer(TextoEntero(numero), 7) + lado;
}

bool ExisteCarretera(const TrabajoAcu& trabajo, std::string_view carretera) {
  const std::string n8 = NombreCarreteraAcu(carretera);
  for (const RegistroAcu& r : trabajo.Registros()) {
    const std::string_view cabeza = CabezaAcu(r.Texto);
    // A road exists when a section-list record (B9KI) holds its name at columns 22-29, or when a
    // road header (28KI) holds it at columns 13-20.
    if ((cabeza == "B9KI" && ColumnasAcu(r.Texto, 22, 29) == n8) ||
        (cabeza == "28KI" && ColumnasAcu(r.Texto, 13, 20) == n8)) {
      return true;
    }
  }
  return false;
}

bool ExisteCarreteraEnFichero(const std::string& ruta, std::string_view carretera) {
  std::error_code ec;
  // The error_code keeps exists() from throwing. A missing file has no roads and is not read.
  if (!std::filesystem::exists(RutaNativa(ruta), ec)) {
    return false;
  }
  return ExisteCarretera(TrabajoAcu::DeFichero(ruta), carretera);
}

void GuardaPlantaACU(const std::vector<ObjetoPlanta>& planta, double intervalo, std::vector<std::string>& registros,
                     FormaCampoAcu forma) {
  // An empty plan writes nothing. A plan with one object writes only the start record.
  if (planta.empty()) {
    return;
  }
  const ObjetoPlanta& p1 = planta.front();
  // The start record holds the first object's Pk, azimuth, X and Y, and the interval; a missing
  // azimuth, X or Y throws.
  registros.push_back("84KI" + F16(p1.pk, forma) + F16(p1.azimut, p1.pk, "el acimut", forma) +
                      F16(p1.x, p1.pk, "la X", forma) + F16(p1.y, p1.pk, "la Y", forma) + F16(intervalo, forma));
  if (planta.size() < 2) {
    return;
  }
  // A plan that does not begin with a straight gets a 31KI record with the start azimuth and a
  // zero length first.
  if (p1.tipo != TipoPlanta::Recta) {
    registros.push_back("31KI" + F16(p1.azimut, p1.pk, "el acimut", forma) + std::string(kCeros));
  }
  // Each object except the last gets a record.
  for (std::size_t i = 0; i + 1 < planta.size(); ++i) {
    const ObjetoPlanta& o = planta[i];
    switch (o.tipo) {
      case TipoPlanta::Recta:
        registros.push_back("31KI" + F16(o.azimut, o.pk, "el acimut de la recta", forma) + F16(o.longitud, forma));
        break;
      case TipoPlanta::Curva:
        registros.push_back("32KI" + F16(o.longitud, forma) + F16(o.radio, forma));
        break;
      case TipoPlanta::Clote:
      case TipoPlanta::Clots:
        registros.push_back("33KI" + F16(o.longitud, forma) + F16(o.radio, forma));
        break;
      // A clothoid whose direction of entry or exit is unknown cannot be written, and its index
      // goes into the error.
      case TipoPlanta::Clot:
        throw ErrorGeometria("no se sabe si la clotoide del Pk " + TextoPk(o.pk) + " es de entrada o de salida", o.pk,
                             i);
      case TipoPlanta::Ninguno:
        break;
    }
  }
}

void GuardaAlzadoACU(const std::vector<ObjetoAlzado>& alzado, std::vector<std::string>& registros,
                     FormaCampoAcu forma) {
  for (std::size_t i = 0; i < alzado.size(); ++i) {
    const ObjetoAlzado& a = alzado[i];
    // The first object always gives the 34KI start record, whatever its type; vertices then give
    // 36KI with their length, and the rest give 37KI.
    if (i == 0) {
      registros.push_back("34KI" + F16(a.pk, forma) + F16(a.cota, forma));
    } else if (a.tipo == TipoAlzado::Vertex) {
      registros.push_back("36KI" + F16(a.pk, forma) + F16(a.cota, forma) + F16(a.longitud, forma));
    } else {
      registros.push_back("37KI" + F16(a.pk, forma) + F16(a.cota, forma));
    }
  }
}

void GuardaSeccionACU(const PlantillaSeccion& plantilla, std::string_view carretera, int numero,
                      std::vector<std::string>& registros, FormaCampoAcu forma) {
  // The right side is written before the left.
  GuardaLado(plantilla.derecho, carretera, numero, 'D', registros, forma);
  GuardaLado(plantilla.izquierdo, carretera, numero, 'I', registros, forma);
}

void GuardaSeccionesACU(const SeccionesLeidas& secciones, const std::vector<ObjetoAlzado>& alzado,
                        const OpcionesAcu& opciones, std::vector<std::string>& r, FormaCampoAcu forma) {
  // There are two passes with the same numbering: the first writes every 34 B9KI index record, the
  // second the templates. Sections without points are skipped in both passes, so the numbers
  // agree.
  int numero = 0;
  for (const Seccion& s : secciones.Secciones) {
    if (s.Puntos.empty()) {
      continue;
    }
    ++numero;
    // The left template's name comes before the right one's.
    r.push_back("B9KI" + PosaFZeros(s.Pkpto, forma) + "0" + NombrePlantillaAcu(opciones.Carretera, numero, 'I') + "0" +
                NombrePlantillaAcu(opciones.Carretera, numero, 'D'));
  }
  numero = 0;
  for (const Seccion& s : secciones.Secciones) {
    if (s.Puntos.empty()) {
      continue;
    }
    ++numero;
    std::vector<PuntoSeccion> puntos;
    for (const PtoSeccion& p : s.Puntos) {
      EnFichero(secciones.Fichero, {p.Linea}, [&] {
        puntos.push_back({LeeNumero(p.DistEjeAbs), LeeNumero(p.CotaPto), p.CodiPto});
      });
    }
    const std::vector<int> lineaSeccion{s.Linea};
    EnFichero(secciones.Fichero, lineaSeccion, [&] {
      const double pk = LeeNumero(s.Pkpto);
      // The axis point is completed with the profile's grade level at the section's Pk.
      const SeccionConEje conEje = CompletaEjeSeccion(std::move(puntos), CotaRasante(alzado, pk), pk);
      GuardaSeccionACU(PlantillaDeSeccion(conEje, opciones.Taludes, ComparacionTalud::Cotas), opciones.Carretera,
                       numero, r, forma);
    });
  }
}

std::string RegistroVerticeCircularAcu(double pk, double cota, double radio, FormaCampoAcu forma) {
  return "35KI" + CampoNumeroAcu(pk, forma) + CampoNumeroAcu(cota, forma) + CampoNumeroAcu(radio, forma);
}

std::string RegistroVerticeAsimetricoAcu(double pk, double cota, double tangenteEntrada, double tangenteSalida,
                                         FormaCampoAcu forma) {
  return "B8KI" + CampoNumeroAcu(pk, forma) + CampoNumeroAcu(cota, forma) + CampoNumeroAcu(tangenteEntrada, forma) +
         CampoNumeroAcu(tangenteSalida, forma);
}

std::string RegistroPeralteAcu(double pk, double izquierdo, double derecho, FormaCampoAcu forma) {
  // Both the left and the right value are preceded by "3", and the record ends with two zero
  // fields and "2".
  return "44KI" + CampoNumeroAcu(pk, forma) + "3" + CampoNumeroAcu(izquierdo, forma) + "3" +
         CampoNumeroAcu(derecho, forma) + std::string(kCeros) + std::string(kCeros) + "2";
}

std::vector<ObjetoAlzado> AlzadoAcu(const AlzadoLeido& leido) {
  std::vector<int> lineasAlzado;
  for (const Alzado& a : leido.Puntos) {
    lineasAlzado.push_back(a.Linea);
  }
  // All profile lines are attached, because a fault can come from any of them.
  return EnFichero(leido.Fichero, lineasAlzado, [&] { return TangentesAlzado(CompletaAlzado(ObjetosAlzado(leido))); });
}

std::vector<std::string> CabeceraCarreteraAcu(bool planta, bool alzado, bool secciones, const OpcionesAcu& opciones) {
  // The plan is required, and sections require a profile; both checks run before any record is
  // built.
  if (!planta) {
    throw Error("Falta Fichero de Planta");
  }
  if (secciones && !alzado) {
    throw Error(kSeccionesSinAlzado);
  }
  // The header is "28KI", eight blanks, the road name and "1".
  return {"28KI" + std::string(8, ' ') + NombreCarreteraAcu(opciones.Carretera) + "1"};
}

std::vector<std::string> RegistrosCarreteraAcu(const ModeloCarretera& modelo, const OpcionesAcu& opciones) {
  // The header checks run first, so a missing plan throws before *modelo.Planta is used.
  std::vector<std::string> r = CabeceraCarreteraAcu(modelo.Planta.has_value(), modelo.Alzado.has_value(),
                                                    modelo.Secciones.has_value(), opciones);

  const std::vector<ObjetoPlanta> planta = PlantaAcu(*modelo.Planta);
  EnFichero(modelo.Planta->Fichero, {}, [&] { GuardaPlantaACU(planta, opciones.Intervalo, r); });

  if (!modelo.Alzado) {
    return r;
  }
  const std::vector<ObjetoAlzado> alzado = AlzadoAcu(*modelo.Alzado);
  GuardaAlzadoACU(alzado, r);

  // Sections are skipped when the profile yields no objects, since CotaRasante needs one.
  if (modelo.Secciones && !alzado.empty()) {
    GuardaSeccionesACU(*modelo.Secciones, alzado, opciones, r);
  }
  return r;
}

int EscribeRegistrosAcu(const std::vector<std::string>& entradas, const std::string& trabajo,
                        const OpcionesAcu& opciones,
                        const std::function<std::vector<std::string>()>& registrosCarretera) {
  for (const std::string& e : entradas) {
    // Empty paths are not compared. An input that is the output file is refused before anything is
    // read.
    if (!e.empty() && MismoFichero(e, trabajo)) {
      throw Error(kOrigenIgualDestino);
    }
  }
  TrabajoAcu salida;
  // When appending, the existing job is loaded and a road of the same name is refused; otherwise
  // the job starts with the first line and the job line.
  if (opciones.Anadir) {
    salida = TrabajoAcu::DeFichero(trabajo);
    if (ExisteCarretera(salida, opciones.Carretera)) {
      throw Error(kCarreteraExiste);
    }
  } else {
    salida.Anade(std::string(kPrimeraLineaAcu));
    salida.Anade(LineaTrabajoAcu(opciones.Trabajo));
  }
  // The records are built only after these checks, and the file is written only once they are all
  // built, so a geometry error leaves it unwritten.
  const std::vector<std::string> registros = registrosCarretera();
  for (const std::string& r : registros) {
    salida.Anade(r);
  }
  FicheroSalida fichero(trabajo);
  fichero.Escribe(salida.Bytes());
  fichero.Confirma();
  // The count covers the road's records only, not the two opening lines or the records already in
  // the job.
  return static_cast<int>(registros.size());
}

int EscribeCarreteraAcu(const ModeloCarretera& modelo, const std::string& trabajo, const OpcionesAcu& opciones) {
  // Only the parts the model holds are listed for the same-file check.
  std::vector<std::string> entradas;
  if (modelo.Planta) {
    entradas.push_back(modelo.Planta->Fichero);
  }
  if (modelo.Alzado) {
    entradas.push_back(modelo.Alzado->Fichero);
  }
  if (modelo.Secciones) {
    entradas.push_back(modelo.Secciones->Fichero);
  }
  return EscribeRegistrosAcu(entradas, trabajo, opciones, [&] { return RegistrosCarreteraAcu(modelo, opciones); });
}

int ConvierteClipAAcu(const EntradasClip& entradas, const std::string& trabajo, const OpcionesAcu& opciones) {
  // Reads the clip files into a road model, then writes it like any other.
  return EscribeCarreteraAcu(LeeCarreteraClip(entradas), trabajo, opciones);
}

int ConvierteLandXmlAAcu(const EntradasLandXml& entradas, const std::string& trabajo, const OpcionesAcu& opciones) {
  return EscribeCarreteraAcu(LeeCarreteraLandXml(entradas), trabajo, opciones);
}

}  // namespace velorin
