/*
 * Implements the import command. The format is the one --format names or, failing that, the one
 * the file's content shows. Options are checked against that format, and the answers the import
 * may ask for are worked out in advance into Respuestas. PreguntasImportacionCli is passed as both
 * the progress sink and the question responder. It answers from Respuestas or declines, and a
 * declined question ends the import. The job's files are closed whatever the outcome, and only a
 * complete run prints the final message and the report lines.
 */
#include "cli/importar.h"

#include <CLI/CLI.hpp>
#include <map>
#include <memory>
#include <optional>

#include "cli/cli.h"
#include "cli/comun.h"
#include "cli/opciones.h"
#include "core/acu/registros_acu.h"
#include "core/processing/importaciones/importacion.h"
#include "core/processing/reconocimiento.h"
#include "core/shell/codigos.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin::cli {
namespace {

// The command line as typed.
struct ArgumentosImportacion {
  std::optional<std::string> fichero;
  std::optional<std::string> formato;     // --format
  std::optional<std::string> codigos;     // --codes
  // Each value has the form NOMBRE=X,Y,Z, and AnadeEstacionDeOpcion parses it into the station
  // map.
  std::vector<std::string> estaciones;    // --station, repeated
  std::optional<std::string> columnas;    // --columns
  std::optional<std::string> referencia;  // --reference-station
  std::optional<std::string> clases;      // --classes
  std::optional<std::string> escala;      // --scale
  bool escalaTrabajo = false;             // --job-scale
};

// The column names of --columns, in the order of the lists' items from
// "Nº Punto" on.
constexpr std::array<const char*, 11> kNombresColumnas = {"point", "x",  "y",  "z",  "code", "hz",
                                                          "v",     "sd", "hd", "th", "ih"};
// The class names of --classes, in the order of "Propiedades".
constexpr std::array<const char*, kNumClasesAcu> kNombresClases = {
    "normal", "control", "stakeout", "check", "reference", "deleted", "construction", "adjusted", "mean", "keyed"};

// The index of a name in a list of names, or nullopt.
template <std::size_t N>
std::optional<std::size_t> Indice(const std::array<const char*, N>& nombres, std::string_view nombre) {
  // Linear search that returns the first position whose name matches exactly.
  for (std::size_t i = 0; i < N; ++i) {
    if (nombre == nombres[i]) {
      return i;
    }
  }
  return std::nullopt;
}

template <std::size_t N>
std::string Lista(const std::array<const char*, N>& nombres) {
  // Joins the names with ", ", so {"a","b"} gives "a, b"; used in help and error messages.
  std::string t;
  for (std::size_t i = 0; i < N; ++i) {
    t += (i == 0 ? "" : ", ") + std::string(nombres[i]);
  }
  return t;
}

// X,Y,Z as typed (a comma inside a number is not possible here, so only the
// point separates decimals).
// What the options answer.
struct Respuestas {
  std::map<std::string, std::array<double, 3>> estaciones;  // by name (UTF-8)
  // The same reference coordinates the help gives when --reference-station is absent.
  std::array<double, 3> referencia = {1000, 1000, 100};
  ClasesAcu clases = ClasesAcuPredeterminadas();
  // Set only by --scale; RespuestasDe rejects --scale together with --job-scale.
  std::optional<double> escala;  // --scale
  bool escalaTrabajo = false;
};

// The import's questions answered from the options; a question without its
// option ends the import with the dialog's message.
class PreguntasImportacionCli : public PreguntasProceso, public PreguntasImportacion {
 public:
  // Keeps references to the stream and the answers, so both must outlive this object; in Importa
  // all three are locals of the same scope.
  PreguntasImportacionCli(std::ostream& errores, const Respuestas& r) : errores_(errores), r_(r) {}

  // Progress is not shown on the command line.
  void Empieza(int) override {}
  void Avanza(int) override {}
  void Termina() override {}
  void Error(const std::string& mensaje) override { errores_ << ParaTerminal(mensaje) << "\n"; }
  // "Erro de Formato" is the window's own spelling, kept the same here.
  void ErrorFormato(const std::string& punto) override { errores_ << "Erro de Formato :\nPunto: " << punto << "\n"; }
  void Informa(const std::string& mensaje) override { errores_ << ParaTerminal(mensaje) << "\n"; }

  // Looks up the station by exact name. A missing station prints the dialog's message and the
  // option to use, then returns nullopt, which ends the import.
  std::optional<std::array<double, 3>> PideCoordenadas(const std::string& nombre, const std::string& mensaje,
                                                       const std::array<std::string, 3>&) override {
    const auto it = r_.estaciones.find(nombre);
    if (it != r_.estaciones.end()) {
      return it->second;
    }
    errores_ << ParaTerminal(mensaje) << "\n"
             << "Use --station " << nombre << "=X,Y,Z.\n";
    return std::nullopt;
  }
  // The reference station is answered every time it is asked, with the default coordinates when no
  // option was given.
  std::optional<std::array<double, 3>> CoordenadasReferencia() override { return r_.referencia; }

  // The class set applies every time. --scale sets the factor directly; --job-scale first checks
  // the job's own factor text and throws if it is rejected. With neither, the properties keep
  // their defaults.
  PropiedadesImportacionAcu PropiedadesAcu(const std::string& factor) override {
    PropiedadesImportacionAcu p;
    p.Clases = r_.clases;
    if (r_.escala) {
      p.AplicarFactor = true;
      p.Factor = *r_.escala;
    } else if (r_.escalaTrabajo) {
      if (const auto error = CompruebaFactorEscalaAcu(factor)) {
        throw velorin::Error(std::string(*error) + ": " + factor);
      }
      p.AplicarFactor = true;
      p.Factor = LeeNumeroTecleado(factor);
    }
    return p;
  }

  // Questions of field files that no import asks.
  Omitir PuntoIncompleto(const DatosPuntoIncompleto&) override { return Omitir::kFinalizar; }
  // These answers end the process if any of these questions is ever asked.
  Omitir ObservacionIncompleta(const DatosObservacionIncompleta&) override { return Omitir::kFinalizar; }
  std::optional<DatosEstacionInicio> PideEstacionInicio(const std::vector<RegBase>&) override { return std::nullopt; }
  std::optional<double> PideAlturaInstrumento(const std::string&) override { return std::nullopt; }
  Eleccion EligeCoordenadas(const std::string&, const std::array<Fijo4, 3>&, const std::array<Fijo4, 3>&,
                            bool) override {
    return Eleccion::kFinalizar;
  }

 private:
  std::ostream& errores_;
  const Respuestas& r_;
};

// The format: the one named, or the one the content shows.
const FormatoImportacion& FormatoDe(const ArgumentosImportacion& a) {
  // A named format that is unknown is a usage error listing every valid key.
  if (a.formato) {
    const FormatoImportacion* f = FormatoImportacionDeClave(*a.formato);
    if (f == nullptr) {
      throw ErrorDeUso("--format no admite «" + *a.formato + "»: " + ClavesImportacion());
    }
    return *f;
  }
  // Recognition reads the whole file into memory.
  const std::optional<FormatoReconocido> r = ReconoceFormato(LeeFicheroEntero(*a.fichero));
  if (!r) {
    throw Error("No se reconoce el formato de " + *a.fichero + "\nUse --format " + ClavesImportacion() + ".");
  }
  const FormatoConocido* conocido = FormatoDeClave(r->Clave);
  // A format that is recognized but has no import is reported with a pointer to the process
  // command.
  if (conocido == nullptr || conocido->Importacion == nullptr) {
    throw Error("El fichero " + *a.fichero + " parece " + r->Descripcion + ": use velorin-cli process");
  }
  return *FormatoImportacionDeClave(conocido->Importacion);
}

// The options that belong to one format only.
void ExigeFormato(const FormatoImportacion& f, const char* clave, bool dada, const char* opcion) {
  // Compares the format's key with the one key the option belongs to.
  if (dada && std::string_view(f.Clave) != clave) {
    throw ErrorDeUso(std::string(opcion) + " solo vale para el formato " + clave);
  }
}

OpcionesImportacion OpcionesDe(const ArgumentosImportacion& a, const FormatoImportacion& f) {
  // --columns is accepted only for multi, and multi cannot run without it.
  ExigeFormato(f, "multi", a.columnas.has_value(), "--columns");
  OpcionesImportacion o;
  if (std::string_view(f.Clave) == "multi") {
    if (!a.columnas) {
      throw ErrorDeUso(kSinFormatoDefinido);
    }
    const std::vector<std::string_view> nombres = PartePorComas(*a.columnas);
    // The number of columns is limited to kNumListasAscii, the number of lists.
    if (nombres.size() > kNumListasAscii) {
      throw ErrorDeUso("--columns admite como mucho 12 columnas");
    }
    for (const std::string_view n : nombres) {
      const auto i = Indice(kNombresColumnas, n);
      if (!i) {
        throw ErrorDeUso("--columns no admite la columna «" + std::string(n) + "»: " + Lista(kNombresColumnas));
      }
      // The enum value is one more than the name's position, so "point" at index 0 becomes
      // ColumnaAscii 1 and "ih" becomes 11.
      o.Columnas.push_back(static_cast<ColumnaAscii>(*i + 1));
    }
  }
  return o;
}

Respuestas RespuestasDe(const ArgumentosImportacion& a, const FormatoImportacion& f) {
  // Each option is checked against its own format before any value is parsed.
  ExigeFormato(f, "advantage", a.referencia.has_value(), "--reference-station");
  ExigeFormato(f, "acu", a.clases.has_value(), "--classes");
  ExigeFormato(f, "acu", a.escala.has_value(), "--scale");
  ExigeFormato(f, "acu", a.escalaTrabajo, "--job-scale");
  Respuestas r;
  for (const std::string& e : a.estaciones) {
    AnadeEstacionDeOpcion(e, r.estaciones);
  }
  if (a.referencia) {
    const auto c = CoordenadasDeTexto(*a.referencia);
    if (!c) {
      throw ErrorDeUso("--reference-station espera X,Y,Z");
    }
    r.referencia = *c;
  }
  if (a.clases) {
    // --classes replaces the default set entirely: "normal,keyed" turns on only indices 0 and 9,
    // and every other class is off.
    r.clases = {};
    for (const std::string_view n : PartePorComas(*a.clases)) {
      const auto i = Indice(kNombresClases, n);
      if (!i) {
        throw ErrorDeUso("--classes no admite la clase «" + std::string(n) + "»: " + Lista(kNombresClases));
      }
      r.clases[*i] = true;
    }
  }
  if (a.escala && a.escalaTrabajo) {
    throw ErrorDeUso("--scale y --job-scale no van juntas");
  }
  if (a.escala) {
    // A non-empty result from the check means the factor is rejected, and the usage error then
    // gives the out-of-range message.
    if (CompruebaFactorEscalaAcu(*a.escala)) {
      throw ErrorDeUso(std::string(kFactorFueraDeRango));
    }
    r.escala = LeeNumeroTecleado(*a.escala);
  }
  r.escalaTrabajo = a.escalaTrabajo;
  return r;
}

int Importa(const ArgumentosImportacion& a, std::ostream& salida, std::ostream& errores) {
  // The file is required before FormatoDe runs, because FormatoDe reads it when no format is
  // named.
  if (!a.fichero) {
    throw ErrorDeUso("falta el fichero que importar");
  }
  // Format, options and answers are all settled before the job is touched, so an option error
  // leaves nothing written.
  const FormatoImportacion& formato = FormatoDe(a);
  const OpcionesImportacion opciones = OpcionesDe(a, formato);
  const Respuestas respuestas = RespuestasDe(a, formato);
  Trabajo trabajo;
  if (a.codigos) {
    // As "Importar Libreria" and "Aceptar" in the code library window.
    trabajo.Codigos = CargaLibreria(*a.codigos);
    // Accepting the library makes the point codes be replaced by their labels at the end of the
    // import.
    trabajo.Codigos.Acepta();
  }
  // One object serves both interfaces that Importar takes.
  PreguntasImportacionCli preguntas(errores, respuestas);
  const ResultadoProceso r = Importar(trabajo, formato, *a.fichero, preguntas, preguntas, opciones);
  // Files are closed before the result is looked at, so a stopped import still releases them.
  trabajo.CierraFicheros();
  // Any end other than complete is a failure, and its messages have already gone to the error
  // stream.
  if (r.fin != ResultadoProceso::Fin::kCompleto) {
    return kFallo;
  }
  salida << ParaTerminal(r.MensajeFinal) << "\n";
  // The report lines follow the final message, one per line.
  for (const std::string& linea : LineasInforme(r)) {
    salida << linea << "\n";
  }
  return kExito;
}

}  // namespace

Accion RegistraImportacion(CLI::App& orden) {
  auto a = std::make_shared<ArgumentosImportacion>();
  Argumento(orden, "FICHERO", a->fichero, "fichero que importar");
  OpcionConValor(orden, "--format", a->formato, "FORMATO",
                 "formato del fichero: " + ClavesImportacion() + " (por omisión el que muestra su contenido)");
  OpcionConValor(orden, "--codes", a->codigos, "LIBRERIA.cod",
                 "librería de códigos que cambia los códigos de los puntos por sus etiquetas al final");
  // Each occurrence takes exactly one value, so several stations need the option repeated.
  orden.add_option("--station", a->estaciones, "coordenadas de una estación ACU que no está en las bases (repetible)")
      ->type_name("NOMBRE=X,Y,Z")
      ->allow_extra_args(false);
  OpcionConValor(orden, "--columns", a->columnas, "LISTA",
                 "multi: las columnas en orden, de " + Lista(kNombresColumnas) + " («Nº Punto» ... «Instrumento»)");
  OpcionConValor(orden, "--reference-station", a->referencia, "X,Y,Z",
                 "advantage: coordenadas de la estación de referencia (por omisión 1000,1000,100)");
  OpcionConValor(
      orden, "--classes", a->clases, "LISTA",
      "acu: clases de puntos que importar, de " + Lista(kNombresClases) + " (por omisión las predeterminadas)");
  OpcionConValor(orden, "--scale", a->escala, "K", "acu: aplica el factor de escala K (entre 0.5 y 1.5)");
  orden.add_flag("--job-scale", a->escalaTrabajo, "acu: aplica el factor de escala del propio trabajo (64KI>)");
  orden.footer(
      "Deja junto al fichero sus ficheros de resultados (.res), bases (.bss) y líneas (.lin; no para set530 ni "
      "sokkia).\nUna pregunta que la importación no pueda contestar la detiene (código 1) sin dejar nada.");
  // The closure owns the shared arguments, which the parser fills before the action runs.
  return [a](std::ostream& salida, std::ostream& errores) { return Importa(*a, salida, errores); };
}

}  // namespace velorin::cli
