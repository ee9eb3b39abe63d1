/*
 * Implements the road commands. "road check" reads CLIP or LandXML geometry and reports its
 * findings. "road convert" sends --from either to a registry program (ConviertePrograma) or along
 * the CLIP/LandXML path in Convierte. Both paths reject bad option combinations before any input
 * is read, then write GDM files or an ACU job. A GDM-to-ISPOL command converts a tagged GDM file.
 * Each Registra function binds options into a shared argument struct that its returned lambda
 * captures. Writing is gated by GeometriaAceptada, and ACU jobs also go through ConvierteAcu's
 * existing-file rule.
 */
#include "cli/road.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>

#include "cli/cli.h"
#include "cli/comun.h"
#include "cli/opciones.h"
#include "core/acu/registros_acu.h"
#include "core/road/acu.h"
#include "core/road/clip.h"
#include "core/road/conversion.h"
#include "core/road/programas.h"
#include "core/road/programas/ispol.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin::cli {
namespace {

// The command line of road convert as typed.
struct ArgumentosCarretera {
  // Raw text as typed; Convierte lowercases it for matching but echoes the original in error
  // messages.
  std::optional<std::string> de;  // --from
  std::optional<std::string> a;   // --to
  std::optional<std::string> planta;
  std::optional<std::string> alzado;
  std::optional<std::string> peraltes;
  std::optional<std::string> secciones;
  std::optional<std::string> plataformas;           // --platforms
  std::optional<std::string> seccionesPlataformas;  // --platform-sections
  // Kept as raw text; ConviertePrograma splits it on the comma and requires two non-blank parts.
  std::optional<std::string> desplazamiento;        // --superelevation-offset IZQ,DER
  bool sinPendientes = false;                       // --no-grades
  // Only "yes" or "no" pass ConviertePrograma. PreguntasCarreteraCli then treats "yes" as true.
  std::optional<std::string> cotaTerreno;           // --terrain-elevation yes|no
  std::optional<std::string> eje;                   // --alignment
  bool plantaTalCual = false;                       // --plan-as-given
  bool pksRepetidos = false;                        // --repeated-stations
  bool forzar = false;                              // --force
  // ACU jobs
  std::optional<std::string> trabajo;    // --job
  std::optional<std::string> carretera;  // --road
  std::optional<std::string> intervalo;  // --interval
  bool taludes = false;                  // --end-slopes
  bool anadir = false;                   // --append
  bool sobreescribir = false;            // --overwrite
  std::optional<std::string> salida;
};

// An option that was not given becomes an empty string, which the later emptiness checks treat as
// absent.
std::string Valor(const std::optional<std::string>& v) { return v ? *v : std::string(); }

// The geometry check before writing: its findings on stderr and false when
// there are any, unless --force.
bool GeometriaAceptada(const std::function<std::vector<std::string>()>& comprueba, bool forzar, std::ostream& errores) {
  // With --force the check is not run at all, so no findings are printed.
  if (forzar) {
    return true;
  }
  const std::vector<std::string> hallazgos = comprueba();
  // Every finding is printed before the verdict, not just the first one.
  for (const std::string& h : hallazgos)
    errores << ParaTerminal(h) << "\n";
  if (!hallazgos.empty()) {
    errores << "La geometría tiene fallos: no se ha escrito nada (use --force para convertir igualmente)\n";
  }
  return hallazgos.empty();
}

void MuestraEscritos(const std::vector<FicheroEscrito>& escritos, std::ostream& salida) {
  for (const FicheroEscrito& f : escritos) {
    salida << f.Ruta << "  Nº Regs.: " << TextoEntero(f.Registros) << "\n";
  }
  salida << kConversionFinalizada << "\n";
}

int ConvierteGdm(const ArgumentosCarretera& args, const ModeloCarretera& modelo, std::ostream& salida,
                 std::ostream& errores) {
  OpcionesGdm opciones;
  opciones.PksRepetidos = args.pksRepetidos;
  opciones.Roadline3D = !args.plantaTalCual;
  // The check runs before EscribeCarreteraGdm, so failing geometry leaves no GDM files written.
  if (!GeometriaAceptada([&] { return CompruebaCarretera(modelo); }, args.forzar, errores)) {
    return kFallo;
  }
  MuestraEscritos(EscribeCarreteraGdm(modelo, *args.salida, opciones), salida);
  return kExito;
}

// The ACU options checked before anything is read.
OpcionesAcu OpcionesDeTrabajo(const ArgumentosCarretera& args, bool trabajoDelTitulo = true) {
  // Checked before the output path or any other option is looked at.
  if (args.anadir && args.sobreescribir) {
    throw ErrorDeUso("--append y --overwrite no valen juntas");
  }
  OpcionesAcu op;
  const std::string titulo = NombreFichero(*args.salida);
  // Names typed on the command line are UTF-8; the job holds cp1252.
  op.Trabajo = args.trabajo       ? Utf8ACp1252(*args.trabajo)
               : trabajoDelTitulo ? TrabajoDeTitulo(Utf8ACp1252(titulo)).value_or("JOB1")
                                  : std::string("JOB1");
  op.Carretera = args.carretera ? Utf8ACp1252(*args.carretera) : "ROAD";
  // Blankness is tested after trimming, so a name of only spaces is refused.
  if (Recorta(op.Carretera).empty() || Recorta(op.Trabajo).empty()) {
    throw ErrorDeUso("--job y --road no pueden estar en blanco");
  }
  // The length is measured on the cp1252 text produced by the conversion above.
  if (op.Carretera.size() > kMaxNombreCarretera) {
    throw ErrorDeUso("--road admite a lo sumo 8 caracteres: " + op.Carretera);
  }
  const std::string intervalo = args.intervalo ? *args.intervalo : "10.000";
  const std::string numero = Recorta(PuntoDecimal(intervalo));
  // This is only a character filter: "abc" fails it, while a string such as "1-2" passes and is
  // left to LeeNumeroTecleado.
  if (numero.empty() || numero.find_first_not_of("+-0123456789.") != std::string::npos) {
    throw ErrorDeUso("--interval no es un número: " + intervalo);
  }
  // Parses the interval as typed, not the trimmed copy used for the filter.
  op.Intervalo = LeeNumeroTecleado(intervalo);
  op.Taludes = args.taludes;
  // The flag as typed; ConvierteAcu passes escribe whether appending really applies.
  op.Anadir = args.anadir;
  return op;
}

// Refuses a job that exists unless told whether to append or overwrite;
// then the geometry check; then `escribe`, which returns the record count.
int ConvierteAcu(const ArgumentosCarretera& args, const std::function<std::vector<std::string>()>& comprueba,
                 const std::function<int(bool anadir)>& escribe, std::ostream& salida, std::ostream& errores) {
  const std::string& trabajo = *args.salida;
  // An existing job needs an explicit --append or --overwrite; this refusal comes before the
  // geometry check.
  if (!args.anadir && !args.sobreescribir && ExisteFichero(trabajo)) {
    errores << ParaTerminal("El archivo " + NombreFichero(trabajo) + " ya existe.") << "\n"
            << "Use --append para añadir el eje al archivo o --overwrite para sobreescribirlo\n";
    return kFallo;
  }
  if (!GeometriaAceptada(comprueba, args.forzar, errores)) {
    return kFallo;
  }
  // Appending happens only when --append is given and the job exists, so --append on a new path
  // writes a fresh job.
  const int registros = escribe(args.anadir && ExisteFichero(trabajo));
  salida << trabajo << "  Nº Regs.: " << TextoEntero(registros) << "\n" << kConversionFinalizada << "\n";
  return kExito;
}

// The programs of the registry and CLIP and LandXML, for the messages.
std::string Origenes() {
  // clip and landxml are handled by Convierte itself, not by the program registry, so they are
  // listed first.
  std::string t = "clip, landxml";
  for (const ProgramaCarretera& p : ProgramasCarretera()) {
    t += ", " + std::string(p.Clave);
  }
  return t;
}

bool Toma(const std::vector<DatoCarretera>& datos, DatoCarretera dato) {
  return std::find(datos.begin(), datos.end(), dato) != datos.end();
}

// Answers the questions of a run from the command line: without
// --terrain-elevation the question fails the run.
class PreguntasCarreteraCli : public PreguntasCarretera {
 public:
  explicit PreguntasCarreteraCli(const std::optional<std::string>& cotaTerreno) : cotaTerreno_(cotaTerreno) {}
  bool UsaCotaTerreno() override {
    // Raised only if the program asks the question during writing. It aborts the run with the
    // dialog text plus a hint about the option.
    if (!cotaTerreno_) {
      throw Error(std::string(kPreguntaCotaTerreno) + "\r\nUse --terrain-elevation yes|no para contestar.");
    }
    // Any value other than "yes" means no; ConviertePrograma has already refused values other than
    // yes and no.
    return *cotaTerreno_ == "yes";
  }

 private:
  std::optional<std::string> cotaTerreno_;
};

// road convert for a program of the registry: each program takes the inputs
// and options its window has.
int ConviertePrograma(const ProgramaCarretera& programa, const ArgumentosCarretera& args, bool acu,
                      std::ostream& salida, std::ostream& errores) {
  const std::string nombre(programa.Nombre);
  // These are the inputs the program accepts for the chosen target; an empty list means the
  // program cannot write that target.
  const std::vector<DatoCarretera>& datos = acu ? programa.DatosAcu : programa.DatosGdm;
  if (datos.empty()) {
    throw ErrorDeUso(nombre + " no convierte a " + (acu ? "ACU" : "GDM"));
  }
  // Holds references to the optionals in args, which outlives the loop below.
  const struct {
    const std::optional<std::string>& valor;
    DatoCarretera dato;
    const char* opcion;
  } entradas[] = {{args.planta, DatoCarretera::kPlanta, "--plan"},
                  {args.alzado, DatoCarretera::kAlzado, "--profile"},
                  {args.secciones, DatoCarretera::kSecciones, "--sections"},
                  {args.peraltes, DatoCarretera::kPeraltes, "--superelevation"},
                  {args.plataformas, DatoCarretera::kPlataformas, "--platforms"}};
  for (const auto& e : entradas) {
    // An input option the program does not take for this target is refused rather than ignored.
    if (e.valor && !Toma(datos, e.dato)) {
      throw ErrorDeUso(std::string(e.opcion) + " no vale con --from " + std::string(programa.Clave) + " --to " +
                       (acu ? "acu" : "gdm"));
    }
  }
  // The two ISPOL platform options must come together, so checking Plataformas alone below also
  // covers its sections file.
  if (args.plataformas.has_value() != args.seccionesPlataformas.has_value()) {
    throw ErrorDeUso("--platforms y --platform-sections van juntas: Falta Fichero Extra");
  }
  // Throws when an option was given but this program and target do not allow it.
  const auto refusa = [&](bool dada, bool vale, const char* opcion) {
    if (dada && !vale) {
      throw ErrorDeUso(std::string(opcion) + " no vale con --from " + std::string(programa.Clave) + " --to " +
                       (acu ? "acu" : "gdm"));
    }
  };
  // --alignment and --repeated-stations are never allowed for registry programs.
  refusa(args.eje.has_value(), false, "--alignment");
  refusa(args.pksRepetidos, false, "--repeated-stations");
  // The next three options are allowed only for GDM output and only when the program's flag
  // enables them. The two after them are allowed only for ACU output.
  refusa(args.plantaTalCual, !acu && programa.PreguntaRoadline, "--plan-as-given");
  refusa(args.desplazamiento.has_value(), !acu && programa.DesplazamientoPeralte, "--superelevation-offset");
  refusa(args.sinPendientes, !acu && programa.SinPendientes, "--no-grades");
  refusa(args.cotaTerreno.has_value(), acu && programa.PreguntaCotaTerreno, "--terrain-elevation");
  refusa(args.taludes, acu && programa.TaludesAcu, "--end-slopes");
  // All ACU job options are refused for GDM output. --end-slopes was handled separately above
  // because it also depends on the program.
  refusa(args.trabajo || args.carretera || args.intervalo || args.anadir || args.sobreescribir, acu,
         "--job, --road, --interval, --append y --overwrite");
  // The value is validated after the combination checks, so a wrongly placed option is reported
  // first.
  if (args.cotaTerreno && *args.cotaTerreno != "yes" && *args.cotaTerreno != "no") {
    throw ErrorDeUso("--terrain-elevation espera yes o no: " + *args.cotaTerreno);
  }

  EntradasPrograma e;
  e.Planta = Valor(args.planta);
  e.Alzado = Valor(args.alzado);
  e.Secciones = Valor(args.secciones);
  e.Peraltes = Valor(args.peraltes);
  e.Plataformas = Valor(args.plataformas);
  e.SeccionesPlataformas = Valor(args.seccionesPlataformas);
  // ACU output needs a plan; GDM output needs any one input.
  if (acu && e.Planta.empty()) {
    throw ErrorDeUso("Falta Fichero de Planta");
  }
  if (e.Planta.empty() && e.Alzado.empty() && e.Secciones.empty() && e.Peraltes.empty() && e.Plataformas.empty()) {
    throw ErrorDeUso("falta al menos un fichero de " + nombre);
  }
  if (!args.salida || args.salida->empty()) {
    throw ErrorDeUso(acu ? "falta el fichero ACU (.dc) de salida" : "falta el fichero GDM de salida");
  }
  // Captures e by reference; it is evaluated only inside GeometriaAceptada, while e is still
  // alive.
  const auto comprueba = [&] { return CompruebaPrograma(programa, e); };
  if (acu) {
    // Job options are validated before ConvierteAcu looks at the output file. The program decides
    // whether the job name may come from the file name.
    const OpcionesAcu opcionesAcu = OpcionesDeTrabajo(args, programa.TrabajoDelTitulo);
    // A local captured by reference in the writer lambda; ConvierteAcu calls that lambda before
    // this function returns.
    PreguntasCarreteraCli preguntas(args.cotaTerreno);
    return ConvierteAcu(
        args, comprueba,
        [&](bool anadir) {
          // A copy, so the append decision of this call does not change opcionesAcu.
          OpcionesAcu op = opcionesAcu;
          op.Anadir = anadir;
          return EscribeProgramaAcu(programa, e, *args.salida, op, preguntas);
        },
        salida, errores);
  }
  OpcionesPrograma op;
  op.Roadline3D = !args.plantaTalCual;
  op.SinPendientes = args.sinPendientes;
  if (args.desplazamiento) {
    // The value must split into exactly two non-blank fields. A single value, or an empty side
    // such as ",0.5", is refused.
    const std::vector<std::string> valores = CamposTrazado(*args.desplazamiento, ",");
    if (valores.size() != 2 || Recorta(valores[0]).empty() || Recorta(valores[1]).empty()) {
      throw ErrorDeUso("--superelevation-offset espera IZQUIERDA,DERECHA: " + *args.desplazamiento);
    }
    op.DesplazamientoPeralte = true;
    op.DesplazamientoIzquierda = Recorta(valores[0]);
    op.DesplazamientoDerecha = Recorta(valores[1]);
  }
  // The offset is parsed before the geometry check, so a malformed offset fails before any
  // findings are printed.
  if (!GeometriaAceptada(comprueba, args.forzar, errores)) {
    return kFallo;
  }
  MuestraEscritos(EscribeProgramaGdm(programa, e, *args.salida, op), salida);
  return kExito;
}

int Convierte(const ArgumentosCarretera& args, std::ostream& salida, std::ostream& errores) {
  // Lowercased so that "CLIP" or "LandXML" match.
  const std::string de = Minusculas(Valor(args.de));
  if (de.empty()) {
    throw ErrorDeUso("falta --from (" + Origenes() + ")");
  }
  // A registry match takes the ConviertePrograma route; a non-match is accepted only for clip or
  // landxml.
  const ProgramaCarretera* programa = BuscaProgramaCarretera(de);
  if (de != "clip" && de != "landxml" && !programa) {
    throw ErrorDeUso("origen desconocido: " + *args.de + " (" + Origenes() + ")");
  }
  const std::string a = Minusculas(Valor(args.a));
  // --to is validated before dispatch, so ConviertePrograma always gets gdm or acu.
  if (a != "gdm" && a != "acu") {
    throw ErrorDeUso(a.empty() ? "falta --to (gdm o acu)" : "destino desconocido: " + *args.a + " (gdm o acu)");
  }
  if (programa) {
    return ConviertePrograma(*programa, args, a == "acu", salida, errores);
  }
  // These options exist only for registry programs, so they are refused for clip and landxml.
  if (args.plataformas || args.seccionesPlataformas || args.desplazamiento || args.sinPendientes || args.cotaTerreno) {
    throw ErrorDeUso(
        "--platforms, --platform-sections, --superelevation-offset, --no-grades y --terrain-elevation no valen con "
        "--from " +
        de);
  }
  const bool landxml = de == "landxml";
  const bool acu = a == "acu";
  if (args.eje && !landxml) {
    throw ErrorDeUso("--alignment no vale con --from clip: un fichero CLIP tiene un solo eje");
  }
  // LandXML gives only plan and profile, so superelevation and sections files would be ignored and
  // are refused.
  if (landxml && (args.peraltes || args.secciones)) {
    throw ErrorDeUso("--superelevation y --sections no valen con --from landxml: se leen la planta y el alzado");
  }
  if (landxml && args.pksRepetidos) {
    throw ErrorDeUso("--repeated-stations no vale con --from landxml: vale para un listado de planta de CLIP");
  }
  if (acu && args.pksRepetidos) {
    throw ErrorDeUso("--repeated-stations no vale con --to acu: vale para los ficheros GDM");
  }
  if (acu && (args.peraltes || args.plantaTalCual)) {
    throw ErrorDeUso("--superelevation y --plan-as-given no valen con --to acu");
  }
  // ACU job options are refused for GDM output instead of being ignored.
  if (!acu && (args.trabajo || args.carretera || args.intervalo || args.taludes || args.anadir || args.sobreescribir)) {
    throw ErrorDeUso("--job, --road, --interval, --end-slopes, --append y --overwrite solo valen con --to acu");
  }
  // Aggregate order is plan, profile, superelevation, sections.
  const EntradasClip entradas{Valor(args.planta), Valor(args.alzado), Valor(args.peraltes), Valor(args.secciones)};
  if (acu && entradas.Planta.empty()) {
    throw ErrorDeUso("Falta Fichero de Planta");
  }
  if (entradas.Planta.empty() && entradas.Alzado.empty() && entradas.Peraltes.empty() && entradas.Secciones.empty()) {
    throw ErrorDeUso(landxml ? "falta al menos una entrada: --plan o --profile"
                             : "falta al menos una entrada: --plan, --profile, --superelevation o --sections");
  }
  if (!args.salida || args.salida->empty()) {
    throw ErrorDeUso(acu ? "falta el fichero ACU (.dc) de salida" : "falta el fichero GDM de salida");
  }
  std::optional<OpcionesAcu> opcionesAcu;
  if (acu) {
    // Job options are checked before the model is read, so a bad --road or --interval fails
    // without reading any input.
    opcionesAcu = OpcionesDeTrabajo(args);
  }
  // For LandXML only the plan, the profile and the alignment name are passed; --alignment chooses
  // one alignment when a file has several.
  const ModeloCarretera modelo =
      landxml ? LeeCarreteraLandXml({entradas.Planta, entradas.Alzado, Valor(args.eje)}) : LeeCarreteraClip(entradas);
  if (!acu) {
    return ConvierteGdm(args, modelo, salida, errores);
  }
  return ConvierteAcu(
      args, [&] { return CompruebaCarretera(modelo); },
      [&](bool anadir) {
        // A copy, so the append decision of this call does not change opcionesAcu.
        OpcionesAcu op = *opcionesAcu;
        op.Anadir = anadir;
        return EscribeCarreteraAcu(modelo, *args.salida, op);
      },
      salida, errores);
}

}  // namespace

Accion RegistraComprobacionCarretera(CLI::App& orden) {
  auto a = std::make_shared<ArgumentosCarretera>();
  OpcionConValor(orden, "--from", a->de, "clip|landxml", "programa de diseño de las entradas");
  OpcionConValor(orden, "--plan", a->planta, "FICHERO", "planta: fichero *PLT1 o LandXML");
  OpcionConValor(orden, "--profile", a->alzado, "FICHERO", "alzado: fichero *ALZ1 o LandXML");
  OpcionConValor(orden, "--alignment", a->eje, "NOMBRE", "eje que se comprueba, en un fichero LandXML con varios");
  // The road check action reads the geometry the same way as convert, but only reports findings
  // and never writes anything.
  return [a](std::ostream& salida, std::ostream& errores) {
    const std::string de = Minusculas(Valor(a->de));
    if (de.empty())
      throw ErrorDeUso("falta --from (clip o landxml)");
    if (de != "clip" && de != "landxml")
      throw ErrorDeUso("origen desconocido: " + *a->de + " (clip o landxml)");
    const bool landxml = de == "landxml";
    if (a->eje && !landxml)
      throw ErrorDeUso("--alignment no vale con --from clip: un fichero CLIP tiene un solo eje");
    if (!a->planta && !a->alzado)
      throw ErrorDeUso("falta al menos una entrada: --plan o --profile");
    const ModeloCarretera modelo = landxml ? LeeCarreteraLandXml({Valor(a->planta), Valor(a->alzado), Valor(a->eje)})
                                           : LeeCarreteraClip({Valor(a->planta), Valor(a->alzado), {}, {}});
    const std::vector<std::string> hallazgos = CompruebaCarretera(modelo);
    for (const std::string& h : hallazgos)
      errores << ParaTerminal(h) << "\n";
    // Findings go to stderr and the summary to stdout; any finding makes the exit status kFallo.
    if (hallazgos.empty()) {
      salida << "Geometría correcta\n";
      return kExito;
    }
    salida << "Fallos en la geometría: " << TextoEntero(static_cast<long long>(hallazgos.size())) << "\n";
    return kFallo;
  };
}

Accion RegistraConversionCarretera(CLI::App& orden) {
  auto a = std::make_shared<ArgumentosCarretera>();
  Argumento(orden, "SALIDA", a->salida,
            "con --to gdm, el fichero GDM elegido: los del juego se llaman como él, cortado en su primer "
            "punto, seguido de #1 a #7; con --to acu, el trabajo ACU (.dc)");
  OpcionConValor(orden, "--from", a->de, "PROGRAMA",
                 "programa de diseño o formato de las entradas: clip, landxml, ispol, inroads, htrazado, cartomap, "
                 "mxroad, mdw, mdt o protopo");
  OpcionConValor(orden, "--to", a->a, "gdm|acu", "ficheros de carretera GDM o trabajo ACU que se escribe");
  OpcionConValor(orden, "--plan", a->planta, "FICHERO",
                 "planta: fichero *PLT1, listado de planta o fichero LandXML (#1)");
  OpcionConValor(orden, "--profile", a->alzado, "FICHERO",
                 "alzado: fichero *ALZ1, listado de rasante o fichero LandXML (#2)");
  OpcionConValor(orden, "--superelevation", a->peraltes, "FICHERO", "peraltes (#6 derecho, #7 izquierdo)");
  OpcionConValor(orden, "--sections", a->secciones, "FICHERO", "secciones (#3 plantillas, #4 y #5 asignaciones)");
  OpcionConValor(orden, "--platforms", a->plataformas, "FICHERO", "ISPOL: plataformas (.anc; #3, #4 y #5)");
  OpcionConValor(orden, "--platform-sections", a->seccionesPlataformas, "FICHERO",
                 "ISPOL: listado de secciones de las plataformas («Secciones ISPOL»)");
  OpcionConValor(orden, "--superelevation-offset", a->desplazamiento, "IZQ,DER",
                 "ISPOL: «Desplazamiento Peralte :» con los valores «Izquierda :» y «Derecha :»");
  orden.add_flag("--no-grades", a->sinPendientes, "Protopo: «No incluir pendientes»");
  OpcionConValor(orden, "--terrain-elevation", a->cotaTerreno, "yes|no",
                 "Cartomap a ACU: respuesta a «¿Desea utilizar la Cota del Terreno?» si las secciones no traen cota");
  OpcionConValor(orden, "--alignment", a->eje, "NOMBRE", "eje que se convierte, en un fichero LandXML con varios");
  orden.add_flag("--plan-as-given", a->plantaTalCual,
                 "la planta se escribe en SALIDA tal cual (la respuesta No a «¿Fichero para Roadline 3D?»)");
  orden.add_flag("--repeated-stations", a->pksRepetidos, "«Procesar Pk's repetidos» de un listado de planta");
  orden.add_flag("--force", a->forzar, "convierte aunque la comprobación de la geometría encuentre fallos");
  OpcionConValor(orden, "--job", a->trabajo, "NOMBRE",
                 "ACU: nombre del trabajo de un trabajo nuevo (por omisión, el del fichero sin .dc, o JOB1)");
  OpcionConValor(orden, "--road", a->carretera, "NOMBRE", "ACU: nombre de la carretera, hasta 8 caracteres (ROAD)");
  OpcionConValor(orden, "--interval", a->intervalo, "PK", "ACU: intervalo de Pk's del replanteo (10.000)");
  orden.add_flag("--end-slopes", a->taludes, "ACU: «Aplicar Taludes en elementos extremos»");
  orden.add_flag("--append", a->anadir, "ACU: añade el eje al trabajo existente");
  orden.add_flag("--overwrite", a->sobreescribir, "ACU: sobreescribe el trabajo existente");
  orden.footer(
      "Cada entrada se convierte como en la ventana «Conversión CLIP --> GDM» (o «Conversón CLIP --> ACU»);\n"
      "un eje LandXML, como su planta *PLT1 y su alzado *ALZ1. Los ficheros se escriben todos enteros o\n"
      "ninguno (un trabajo ACU al que se añade un eje queda como estaba si algo falla); un fallo dice el\n"
      "fichero y la línea.");
  // The lambda holds the shared_ptr, so the parsed arguments live as long as the action.
  return [a](std::ostream& salida, std::ostream& errores) { return Convierte(*a, salida, errores); };
}

Accion RegistraGdmAIspol(CLI::App& orden) {
  struct Argumentos {
    std::optional<std::string> gdm;
    std::optional<std::string> ispol;
  };
  auto a = std::make_shared<Argumentos>();
  Argumento(orden, "FICHERO_GDM", a->gdm, "fichero GDM de etiquetas con los puntos medidos");
  Argumento(orden, "SALIDA", a->ispol, "lista de puntos ISPOL que se escribe");
  orden.footer(
      "Como la ventana «Trazado GDM a ISPOL»: cada punto con sus tres coordenadas es una línea de la lista\n"
      "(los que no tienen cota no se escriben). La lista se escribe entera o no se escribe.");
  return [a](std::ostream& salida, std::ostream&) {
    if (!a->gdm || a->gdm->empty()) {
      throw ErrorDeUso("Falta Fichero GDM");
    }
    if (!a->ispol || a->ispol->empty()) {
      throw ErrorDeUso("falta el fichero ISPOL de salida");
    }
    // The returned record count is what gets reported. No geometry check or --force applies to
    // this conversion.
    const int registros = ConvierteGdmAIspol(*a->gdm, *a->ispol);
    salida << *a->ispol << "  NºRegs: " << TextoEntero(registros) << "\n" << kConversionFinalizada << "\n";
    return kExito;
  };
}

}  // namespace velorin::cli
