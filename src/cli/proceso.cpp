/*
 * Runs "process". The parsed options become checked settings (AjustesDe) and answers
 * (RespuestasDe). The settings are then completed from the recognised content of the field file,
 * and Procesa runs Procesar with a temporary data folder. Every question the processing would ask
 * through a dialog is answered by PreguntasCli from those answers. A question with no answer
 * prints the dialog's text and the option to use, and stops the run. Usage errors are thrown
 * before any processing, and a run that does not complete returns kFallo.
 */
#include "cli/proceso.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <system_error>

#include "cli/cli.h"
#include "cli/comun.h"
#include "cli/instrumento.h"
#include "cli/opciones.h"
#include "core/bases/conjunto_bases.h"
#include "core/bases/formatos_bases.h"
#include "core/processing/familias.h"
#include "core/processing/lector_elta.h"
#include "core/processing/opciones.h"
#include "core/processing/proceso.h"
#include "core/processing/reconocimiento.h"
#include "core/shell/codigos.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin::cli {
namespace {

namespace fs = std::filesystem;

// The answers the options give to the questions of a run.
struct Respuestas {
  // When true, every incomplete point or observation is skipped instead of ending the run.
  bool omitirIncompletos = false;
  std::optional<DatosEstacionInicio> estacionInicio;
  // Unset means a disagreement between file and bases stops the run.
  std::optional<PreguntasProceso::Eleccion> conflicto;
  std::optional<PreguntasProceso::Eleccion> conflictoManual;  // a Nikon manual point
  // Keys are compared exactly with the name passed to PideCoordenadas.
  std::map<std::string, std::array<double, 3>> estaciones;    // by name (UTF-8)
  // Keys are compared exactly with the station as the file writes it, so "1" and "01" are
  // different stations.
  std::map<std::string, double> alturas;                      // by station number (UTF-8)
};

// The run's questions answered from the options: what a dialog would ask
// either has its option or ends the run with the dialog's message.
class PreguntasCli : public PreguntasProceso {
 public:
  // Holds a reference to the answers, which must outlive it. Procesa builds it on its own stack
  // from answers it receives by const reference.
  PreguntasCli(std::ostream& errores, const Respuestas& respuestas) : errores_(errores), r_(respuestas) {}

  // Progress is not shown: the three progress callbacks do nothing.
  void Empieza(int) override {}
  void Avanza(int) override {}
  void Termina() override {}
  // The core's messages are converted with ParaTerminal before printing, like every core text
  // written here.
  void Error(const std::string& mensaje) override { errores_ << ParaTerminal(mensaje) << "\n"; }

  Omitir PuntoIncompleto(const DatosPuntoIncompleto& p) override {
    // kIgnorarPunto skips just this point; otherwise the dialog text is printed and kFinalizar
    // ends the run.
    if (r_.omitirIncompletos) {
      return Omitir::kIgnorarPunto;
    }
    errores_ << "Faltan datos en el Fichero de Puntos: punto " << p.Punto << " (X: " << p.X << ", Y: " << p.Y
             << ", Z: " << p.Z << ", Código: " << p.Codigo << ")\n"
             << "Use --skip-incomplete para omitir los puntos incompletos.\n";
    return Omitir::kFinalizar;
  }

  Omitir ObservacionIncompleta(const DatosObservacionIncompleta& o) override {
    // Same rule as for points: one flag covers both kinds of missing data.
    if (r_.omitirIncompletos) {
      return Omitir::kIgnorarPunto;
    }
    errores_ << "Faltan datos en el Fichero de Puntos: punto " << o.Punto << " (Ang. Hz: " << o.AngH
             << ", Ang. V: " << o.AngV << ", Dist. Geo.: " << o.DistG << ", Código: " << o.Codigo
             << ", Alt. Mira: " << o.AlturaP << ")\n"
             << "Use --skip-incomplete para omitir los puntos incompletos.\n";
    return Omitir::kFinalizar;
  }

  // "Erro de Formato" is the window's own spelling, kept the same here.
  void ErrorFormato(const std::string& punto) override { errores_ << "Erro de Formato :\nPunto: " << punto << "\n"; }

  std::optional<DatosEstacionInicio> PideEstacionInicio(const std::vector<RegBase>&) override {
    // The bases passed in are not consulted. Without --start-station the hint is printed and the
    // nullopt returned tells the processing there is no station.
    if (!r_.estacionInicio) {
      errores_ << "No hay Estación de Inicio Definida.\n"
               << "Use --start-station NOMBRE,X,Y,Z,ALTURA,DESORIENTACION[,CODIGO].\n";
    }
    return r_.estacionInicio;
  }

  std::optional<std::array<double, 3>> PideCoordenadas(const std::string& nombre, const std::string& mensaje,
                                                       const std::array<std::string, 3>&) override {
    // Exact lookup by the name the processing passes; the message printed on a miss is its own
    // prompt.
    const auto it = r_.estaciones.find(nombre);
    if (it != r_.estaciones.end()) {
      return it->second;
    }
    errores_ << ParaTerminal(mensaje) << "\n"
             << "Use --station " << nombre << "=X,Y,Z.\n";
    return std::nullopt;
  }

  Eleccion EligeCoordenadas(const std::string& encabezado, const std::array<Fijo4, 3>& primeras,
                            const std::array<Fijo4, 3>& segundas, bool manuales) override {
    // File-against-bases conflicts and Nikon manual points have separate answers, so one option
    // never settles the other.
    const std::optional<Eleccion>& respuesta = manuales ? r_.conflictoManual : r_.conflicto;
    if (respuesta) {
      return *respuesta;
    }
    errores_ << ParaTerminal(encabezado) << "\n";
    const char* ejes[3] = {"X", "Y", "Z"};
    for (std::size_t i = 0; i < 3; ++i) {
      // Both sets are printed with three decimals. The first is the file's or the manual value;
      // the second is the bases' or the points file's.
      errores_ << "  " << ejes[i] << ": " << FormatoNum(primeras[i].Valor(), 3, 0)
               << (manuales ? " (manuales) / " : " (fichero) / ") << FormatoNum(segundas[i].Valor(), 3, 0)
               << (manuales ? " (fichero de puntos)\n" : " (bases)\n");
    }
    errores_ << (manuales ? "Use --on-manual-conflict manual o --on-manual-conflict file.\n"
                          : "Use --on-conflict file o --on-conflict bases.\n");
    // Without an answer, the run ends rather than picking either set.
    return Eleccion::kFinalizar;
  }

  std::optional<double> PideAlturaInstrumento(const std::string& estacion) override {
    const auto it = r_.alturas.find(estacion);
    if (it != r_.alturas.end()) {
      return it->second;
    }
    // The hint repeats the station number so it can be copied into the option.
    errores_ << ParaTerminal(TextoFaltaAlturaInstrumento(estacion)) << "\n"
             << "Use --instrument-height " << estacion << "=ALTURA.\n";
    return std::nullopt;
  }

 private:
  std::ostream& errores_;
  const Respuestas& r_;
};

// Numbers separated by commas: "1000.5,2000,100". nullopt when one is not a
// number or there are not `cuantos`.
std::optional<std::vector<double>> Numeros(const std::string& texto, std::size_t cuantos) {
  // Splits on every comma. So "1,,2" fails on the empty middle part, and "1,2," fails on the empty
  // last part.
  std::vector<double> valores;
  std::size_t desde = 0;
  while (true) {
    const auto coma = texto.find(',', desde);
    const std::string parte = texto.substr(desde, coma == std::string::npos ? std::string::npos : coma - desde);
    const auto recortada = Recorta(parte);
    // Only signs, digits, points and exponent letters pass. A malformed mix such as "1e" still
    // reaches LeeNumero, and any Error it throws becomes nullopt.
    if (recortada.empty() || recortada.find_first_not_of("+-.0123456789eE") != std::string::npos) {
      return std::nullopt;
    }
    try {
      valores.push_back(LeeNumero(recortada));
    } catch (const Error&) {
      return std::nullopt;
    }
    if (coma == std::string::npos) {
      break;
    }
    desde = coma + 1;
  }
  // The count is checked only at the end. "1,2,3" with cuantos 1 gives nullopt, not the first
  // value.
  if (valores.size() != cuantos) {
    return std::nullopt;
  }
  return valores;
}

// A data folder of its own for one run (the working set of bases lives there),
// removed at the end.
class CarpetaDeTrabajo {
 public:
  CarpetaDeTrabajo() {
    std::random_device azar;
    // Tries up to 100 random names under the system temp folder. create_directory returns false
    // for a name that already exists, so an existing folder is never taken over.
    for (int intento = 0; intento < 100 && ruta_.empty(); ++intento) {
      const fs::path p = fs::temp_directory_path() / ("velorin-cli-" + std::to_string(azar()));
      std::error_code ec;
      // The error_code overload reports failure by its return value instead of throwing, so one
      // failed name just moves on to the next attempt.
      if (fs::create_directory(p, ec)) {
        ruta_ = RutaUtf8(p);
      }
    }
    // Either all 100 attempts hit existing names, or creation failed each time.
    if (ruta_.empty()) {
      throw Error("No se ha podido crear una carpeta temporal");
    }
  }
  ~CarpetaDeTrabajo() {
    std::error_code ec;
    // Errors are kept in ec so the destructor never throws, including while a failed run is
    // unwinding.
    fs::remove_all(RutaNativa(ruta_), ec);
  }
  // Not copyable: a copy would remove the same folder a second time.
  CarpetaDeTrabajo(const CarpetaDeTrabajo&) = delete;
  CarpetaDeTrabajo& operator=(const CarpetaDeTrabajo&) = delete;
  const std::string& Ruta() const { return ruta_; }

 private:
  std::string ruta_;
};

// The command line of process as typed.
struct ArgumentosProceso {
  // Filled by the CLI11 callbacks. Flags default to false, and the repeated options collect every
  // occurrence in order.
  std::optional<std::string> observaciones;
  std::optional<std::string> instrumento;  // --instrument
  bool coordenadas = false;                // --coordinates
  bool angulos = false;                    // --angles
  std::optional<std::string> bases;        // --bases
  bool omitirIncompletos = false;          // --skip-incomplete
  bool relativa = false;                   // --relative
  std::optional<std::string> prefijo;      // --station-prefix
  std::optional<std::string> escala;       // --scale
  std::optional<std::string> conflicto;    // --on-conflict
  std::optional<std::string> manual;       // --on-manual-conflict
  std::optional<std::string> inicio;       // --start-station
  std::vector<std::string> estaciones;     // --station, repeated
  std::vector<std::string> alturas;        // --instrument-height, repeated
  std::optional<std::string> codigos;      // --codes
};

// The choices of the processing settings, checked.
struct AjustesProceso {
  std::string observaciones;
  // The family of a default OpcionesProceso. It is kept when neither --instrument nor the file's
  // content chooses one.
  int familia = OpcionesProceso().Familia;
  bool familiaDada = false;  // --instrument
  bool coordenadas = false;
  // When set, the content of the file no longer decides the data kind.
  bool clasePorDatos = false;  // --angles or --coordinates
  bool relativa = false;
  std::optional<std::string> prefijo;  // alphanumeric station coding
  std::optional<double> escala;
  std::optional<std::string> bases;
  // Read only when bases is set.
  TipoFicheroBases tipoBases = TipoFicheroBases::kBasesVelorin;
  std::optional<std::string> codigos;  // the code library applied at the end
};

double EscalaDe(const std::string& texto) {
  // Exactly one number is required, so "1,2" is refused. The range is left to FactorEscalaValido.
  const auto k = Numeros(texto, 1);
  if (!k || !FactorEscalaValido((*k)[0])) {
    throw ErrorDeUso(kFactorEscalaFueraDeRango);
  }
  return (*k)[0];
}

AjustesProceso AjustesDe(const ArgumentosProceso& a) {
  // Only the field file is required. Every other setting keeps its default when its option is
  // absent.
  if (!a.observaciones) {
    throw ErrorDeUso("falta el fichero de observaciones");
  }
  AjustesProceso r;
  r.observaciones = *a.observaciones;
  if (a.instrumento) {
    r.familia = FamiliaDeInstrumento(*a.instrumento);
    r.familiaDada = true;
  }
  r.coordenadas = a.coordenadas;
  r.clasePorDatos = a.angulos || a.coordenadas;
  r.relativa = a.relativa;
  // A prefix given but empty is refused. An absent prefix means numeric coding.
  if (a.prefijo && a.prefijo->empty()) {
    throw ErrorDeUso(kFaltaTextoEstacion);
  }
  r.prefijo = a.prefijo;
  if (a.escala) {
    r.escala = EscalaDe(*a.escala);
  }
  if (a.bases) {
    // The type comes from the extension alone; the file itself is read in Procesa.
    const auto tipo = TipoPorExtension(*a.bases);
    if (!tipo) {
      throw ErrorDeUso("no se reconoce el tipo de " + *a.bases + " (.bss, .xyz o .are)");
    }
    r.bases = a.bases;
    r.tipoBases = *tipo;
  }
  r.codigos = a.codigos;
  return r;
}

// NOMBRE,X,Y,Z,ALTURA,DESORIENTACION[,CODIGO]: the code is what follows the
// sixth comma, commas included.
DatosEstacionInicio EstacionInicioDe(const std::string& v) {
  std::vector<std::string> partes;
  std::size_t desde = 0;
  // Stops after six parts. For "E1,1,2,3,1.5,0,A,B" the parts are E1 to 0, and desde points at
  // "A,B", which becomes the code whole.
  while (partes.size() < 6) {
    const auto coma = v.find(',', desde);
    partes.push_back(v.substr(desde, coma == std::string::npos ? std::string::npos : coma - desde));
    // With five commas or fewer the last part has no comma after it. desde becomes npos, so no
    // code is taken.
    if (coma == std::string::npos) {
      desde = std::string::npos;
      break;
    }
    desde = coma + 1;
  }
  DatosEstacionInicio d;
  d.Nombre = Recorta(Utf8ACp1252(partes.front()));
  if (desde != std::string::npos) {
    // A trailing sixth comma gives an empty code.
    d.Codigo = Utf8ACp1252(v.substr(desde));
  }
  std::string numeros;
  // The five numbers are joined again with commas so that Numeros checks each value and their
  // count at once.
  for (std::size_t k = 1; k < partes.size(); ++k) {
    numeros += (k > 1 ? "," : "") + partes[k];
  }
  const auto n = Numeros(numeros, 5);
  // All three checks are made together, after the split, so every malformed value gets the same
  // message.
  if (d.Nombre.empty() || partes.size() < 6 || !n) {
    throw ErrorDeUso("--start-station espera NOMBRE,X,Y,Z,ALTURA,DESORIENTACION[,CODIGO]");
  }
  d.X = (*n)[0];
  d.Y = (*n)[1];
  d.Z = (*n)[2];
  d.AlturaI = (*n)[3];
  d.Desorientacion = (*n)[4];
  // Always set for a station that comes from this option.
  d.SobreescribeBase = true;
  return d;
}

PreguntasProceso::Eleccion ConflictoDe(const std::string& v) {
  // "file" keeps the first set EligeCoordenadas prints (the file's), and "bases" the second.
  if (v == "file") {
    return PreguntasProceso::Eleccion::kPrimera;
  }
  if (v == "bases") {
    return PreguntasProceso::Eleccion::kSegunda;
  }
  throw ErrorDeUso("--on-conflict espera file o bases");
}

// "manual" keeps the coordinates typed on the instrument ("Coord Manuales"),
// "file" the point already written ("Coord Fich Puntos").
PreguntasProceso::Eleccion ConflictoManualDe(const std::string& v) {
  if (v == "manual") {
    return PreguntasProceso::Eleccion::kPrimera;
  }
  if (v == "file") {
    return PreguntasProceso::Eleccion::kSegunda;
  }
  throw ErrorDeUso("--on-manual-conflict espera manual o file");
}

// ESTACION=ALTURA: the station number as the file gives it.
void AnadeAltura(const std::string& v, std::map<std::string, double>& alturas) {
  const auto igual = v.find('=');
  // Takes the text after the first '='; when there is no '=' it is never parsed. "=1.5" is refused
  // by igual == 0.
  const auto n = igual == std::string::npos ? std::nullopt : Numeros(v.substr(igual + 1), 1);
  if (!n || igual == 0) {
    throw ErrorDeUso("--instrument-height espera ESTACION=ALTURA");
  }
  // A repeated station keeps the last height given.
  alturas[v.substr(0, igual)] = (*n)[0];
}

// The answers the options give to the questions of a run, checked.
Respuestas RespuestasDe(const ArgumentosProceso& a) {
  Respuestas r;
  r.omitirIncompletos = a.omitirIncompletos;
  if (a.inicio) {
    r.estacionInicio = EstacionInicioDe(*a.inicio);
  }
  if (a.conflicto) {
    r.conflicto = ConflictoDe(*a.conflicto);
  }
  if (a.manual) {
    r.conflictoManual = ConflictoManualDe(*a.manual);
  }
  for (const std::string& e : a.estaciones) {
    // Each --station is parsed by AnadeEstacionDeOpcion into the map, in the order given.
    AnadeEstacionDeOpcion(e, r.estaciones);
  }
  for (const std::string& e : a.alturas) {
    AnadeAltura(e, r.alturas);
  }
  return r;
}

// What the options leave open, taken from the file's content as the
// settings window preselects it: the family of the recognised format (an
// unrecognised file is read as GDM, as it always was) and its kind of data.
// A file of an import format is refused: it is imported, not processed.
void CompletaConElFichero(AjustesProceso& ajustes, std::ostream& errores) {
  // When both the family and the data kind are given, the file is not read at all.
  if (ajustes.familiaDada && ajustes.clasePorDatos) {
    return;
  }
  std::optional<FormatoReconocido> formato;
  try {
    formato = ReconoceFormato(LeeFicheroEntero(ajustes.observaciones));
  } catch (const Error&) {
    return;  // the run says why the file cannot be read
  }
  if (!formato) {
    return;
  }
  if (!ajustes.familiaDada) {
    // Printed only when the recognised format will decide the family.
    errores << TextoFormatoReconocido(*formato) << "\n";  // what the run is going to read it as
  }
  const FormatoConocido* conocido = FormatoDeClave(formato->Clave);
  const int reconocida =
      conocido != nullptr && conocido->TipoInstrumento != nullptr ? IndiceDeTipo(conocido->TipoInstrumento) : -1;
  if (!ajustes.familiaDada) {
    // Checked only when no family was forced. With --instrument, a file of an import format is
    // processed anyway.
    if (conocido != nullptr && conocido->Importacion != nullptr) {
      throw Error("El fichero parece " + formato->Descripcion + ": use velorin-cli import --format " +
                  conocido->Importacion);
    }
    if (reconocida >= 0) {
      ajustes.familia = reconocida;
    }
  }
  // The data kind the file shows holds for the readers of its own family.
  const auto mismosLectores = [](const Familia& a, const Familia& b) {
    return a.Angulos == b.Angulos && a.Coordenadas == b.Coordenadas;
  };
  // The recognised data kind is used only if the chosen family reads files the same way as the
  // recognised one. Otherwise coordenadas stays false, meaning angles.
  if (!ajustes.clasePorDatos && reconocida >= 0 &&
      mismosLectores(Familias()[static_cast<std::size_t>(ajustes.familia)],
                     Familias()[static_cast<std::size_t>(reconocida)])) {
    // The setting is the inverse of the format's DatosAngulares.
    ajustes.coordenadas = !formato->DatosAngulares;
  }
}

// The run's options as the settings dialog would give them: absolute
// orientation and numeric coding unless said otherwise; the scale only for
// the families whose angle files take it.
OpcionesProceso OpcionesDe(const AjustesProceso& ajustes) {
  OpcionesProceso o;
  o.Familia = ajustes.familia;
  o.DatosAngulares = !ajustes.coordenadas;
  o.OrientRelativa = ajustes.relativa;
  // Numeric coding unless --station-prefix was given.
  o.CodifNumerica = !ajustes.prefijo;
  o.TextoEstacion = ajustes.prefijo ? Utf8ACp1252(*ajustes.prefijo) : std::string();
  // A --scale given for a family without scale is accepted and not applied, though FactorEscala
  // still holds the value.
  o.AplicarEscala = ajustes.escala.has_value() && FamiliaConEscala(ajustes.familia);
  o.FactorEscala = ajustes.escala.value_or(1.0);
  // CompruebaOpciones is the last check, and its message becomes a usage error.
  if (const std::optional<std::string> error = CompruebaOpciones(o)) {
    throw ErrorDeUso(*error);
  }
  return o;
}

int Procesa(const AjustesProceso& ajustes, const Respuestas& respuestas, std::ostream& salida, std::ostream& errores) {
  // The options are built and checked before the temporary folder exists, so a usage error leaves
  // no folder behind.
  const OpcionesProceso opciones = OpcionesDe(ajustes);
  // Declared before trabajo, so it is destroyed after trabajo and removed only once the job is
  // gone.
  const CarpetaDeTrabajo datos;
  Trabajo trabajo;
  trabajo.nomfitxer = ajustes.observaciones;
  if (ajustes.bases) {
    // The working set, as if accepted in the bases window.
    const LecturaBases lectura = LeeBases(ajustes.tipoBases, *ajustes.bases);
    // An unreadable bases file is a failed run (velorin::Error), not a usage error.
    if (lectura.error) {
      throw Error(*lectura.error);
    }
    // The working set of bases is placed in the temporary folder, not beside the field file.
    PreparaBasesTrabajo(trabajo, datos.Ruta());
    AnadeBases(trabajo, lectura.bases);
    trabajo.BasesAceptadas = true;
  }
  if (ajustes.codigos) {
    // As "Importar Libreria" and "Aceptar" in the code library window.
    trabajo.Codigos = CargaLibreria(*ajustes.codigos);
    // Acepta follows the load, as "Aceptar" follows "Importar Libreria" in the window.
    trabajo.Codigos.Acepta();
  }
  PreguntasCli preguntas(errores, respuestas);
  const ResultadoProceso r = Procesar(trabajo, opciones, datos.Ruta(), preguntas);
  // The job's files are closed before the outcome is looked at, on the complete path and the
  // stopped one alike.
  trabajo.CierraFicheros();
  if (r.fin != ResultadoProceso::Fin::kCompleto) {
    // Anything but a complete run returns kFallo and prints no summary.
    return kFallo;
  }
  std::vector<std::string> lineas = LineasResumen(r);
  if (!r.MensajeFinal.empty()) {
    // The closing message takes the place of the summary's three counts;
    // the report that follows them stays.
    salida << ParaTerminal(r.MensajeFinal) << "\n";
    // Removes the three count lines, so LineasResumen must give at least three lines whenever
    // MensajeFinal is set.
    lineas.erase(lineas.begin(), lineas.begin() + 3);
  }
  for (const std::string& linea : lineas) {
    salida << linea << "\n";
  }
  return kExito;
}

}  // namespace

Accion RegistraProceso(CLI::App& orden) {
  // The callbacks write into this object, and the returned action keeps it alive.
  auto a = std::make_shared<ArgumentosProceso>();
  Argumento(orden, "OBS", a->observaciones, "fichero de campo");
  OpcionConValor(orden, "--instrument", a->instrumento, "TIPO",
                 "familia del instrumento: " + ListaDeFamilias() +
                     " (por omisión la del formato reconocido, o geodimeter; vale también el tipo de VARDA.ini: GDM, "
                     "Trimble 5600, NIKON...)");
  // The --coordinates option is kept so that --angles can exclude it; CLI11 then refuses the two
  // together at parse time.
  auto* coordenadas = orden.add_flag("--coordinates", a->coordenadas, "los datos de campo son coordenadas (X,Y,Z)");
  orden.add_flag("--angles", a->angulos, "los datos de campo son ángulos y distancias")->excludes(coordenadas);
  OpcionConValor(orden, "--bases", a->bases, "FICHERO",
                 "bases de trabajo (.bss, .xyz o .are), como aceptadas en la ventana de bases");
  orden.add_flag("--skip-incomplete", a->omitirIncompletos,
                 "omite los puntos a los que les falta una coordenada o una lectura");
  orden.add_flag("--relative", a->relativa, "orientación relativa (por omisión absoluta, como abre la configuración)");
  OpcionConValor(orden, "--station-prefix", a->prefijo, "TEXTO",
                 "codificación alfanumérica de estaciones con ese prefijo");
  OpcionConValor(orden, "--scale", a->escala, "K", "factor de escala K (entre 0.75 y 1.25) para las familias GDM");
  OpcionConValor(orden, "--on-conflict", a->conflicto, "file|bases",
                 "coordenadas que se quedan cuando fichero y bases no coinciden");
  OpcionConValor(orden, "--on-manual-conflict", a->manual, "manual|file",
                 "coordenadas que se quedan cuando un punto manual (MP) de Nikon no coincide con un punto ya escrito");
  OpcionConValor(orden, "--start-station", a->inicio, "NOMBRE,X,Y,Z,ALTURA,DESORIENTACION[,CODIGO]",
                 "estación de inicio cuando el fichero no la define");
  // With allow_extra_args(false) each --station takes one value, so the option is repeated once
  // per station.
  orden.add_option("--station", a->estaciones, "coordenadas de una estación o visual que el fichero no da (repetible)")
      ->type_name("NOMBRE=X,Y,Z")
      ->allow_extra_args(false);
  orden
      .add_option("--instrument-height", a->alturas,
                  "altura de instrumento de una estación Elta que el fichero no da, por el número de estación del "
                  "fichero (repetible)")
      ->type_name("ESTACION=ALTURA")
      ->allow_extra_args(false);
  OpcionConValor(orden, "--codes", a->codigos, "LIBRERIA.cod",
                 "librería de códigos que cambia los códigos de los puntos por sus etiquetas al final");
  orden.footer(
      "Deja junto al fichero de campo sus ficheros de resultados (.res), bases (.bss) y líneas (.lin).\n"
      "Una pregunta que el proceso no pueda contestar lo detiene (código 1) y borra sus ficheros a medias.\n"
      "Sin --instrument se usa la familia del formato que se reconoce en el contenido (velorin-cli detect), y sin\n"
      "--angles ni --coordinates la clase de datos reconocida; un fichero no reconocido se lee como geodimeter.");
  // The options are checked first, then the file fills in only what they left open, and only then
  // does processing start.
  return [a](std::ostream& salida, std::ostream& errores) {
    AjustesProceso ajustes = AjustesDe(*a);
    const Respuestas respuestas = RespuestasDe(*a);
    CompletaConElFichero(ajustes, errores);
    return Procesa(ajustes, respuestas, salida, errores);
  };
}

}  // namespace velorin::cli
