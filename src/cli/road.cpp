#include "cli/road.h"

#include <memory>
#include <optional>

#include "cli/cli.h"
#include "cli/comun.h"
#include "cli/opciones.h"
#include "core/acu/registros_acu.h"
#include "core/road/acu.h"
#include "core/road/conversion.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin::cli {
namespace {

// The command line of road convert as typed.
struct ArgumentosCarretera {
  std::optional<std::string> de;  // --from
  std::optional<std::string> a;   // --to
  std::optional<std::string> planta;
  std::optional<std::string> alzado;
  std::optional<std::string> peraltes;
  std::optional<std::string> secciones;
  std::optional<std::string> eje;  // --alignment
  bool plantaTalCual = false;      // --plan-as-given
  bool pksRepetidos = false;       // --repeated-stations
  bool forzar = false;             // --force
  // ACU jobs
  std::optional<std::string> trabajo;    // --job
  std::optional<std::string> carretera;  // --road
  std::optional<std::string> intervalo;  // --interval
  bool taludes = false;                  // --end-slopes
  bool anadir = false;                   // --append
  bool sobreescribir = false;            // --overwrite
  std::optional<std::string> salida;
};

std::string Valor(const std::optional<std::string>& v) { return v ? *v : std::string(); }

// The geometry check before writing: its findings on stderr and false when
// there are any, unless --force.
bool GeometriaAceptada(const ModeloCarretera& modelo, bool forzar, std::ostream& errores) {
  if (forzar) {
    return true;
  }
  const std::vector<std::string> hallazgos = CompruebaCarretera(modelo);
  for (const std::string& h : hallazgos)
    errores << ParaTerminal(h) << "\n";
  if (!hallazgos.empty()) {
    errores << "La geometría tiene fallos: no se ha escrito nada (use --force para convertir igualmente)\n";
  }
  return hallazgos.empty();
}

int ConvierteGdm(const ArgumentosCarretera& args, const ModeloCarretera& modelo, std::ostream& salida,
                 std::ostream& errores) {
  OpcionesGdm opciones;
  opciones.PksRepetidos = args.pksRepetidos;
  opciones.Roadline3D = !args.plantaTalCual;
  if (!GeometriaAceptada(modelo, args.forzar, errores)) {
    return kFallo;
  }
  for (const FicheroEscrito& f : EscribeCarreteraGdm(modelo, *args.salida, opciones)) {
    salida << f.Ruta << "  Nº Regs.: " << TextoEntero(f.Registros) << "\n";
  }
  salida << kConversionFinalizada << "\n";
  return kExito;
}

// The ACU options checked before anything is read.
OpcionesAcu OpcionesDeTrabajo(const ArgumentosCarretera& args) {
  if (args.anadir && args.sobreescribir) {
    throw ErrorDeUso("--append y --overwrite no valen juntas");
  }
  OpcionesAcu op;
  const std::string titulo = NombreFichero(*args.salida);
  // Names typed on the command line are UTF-8; the job holds cp1252.
  op.Trabajo = args.trabajo ? Utf8ACp1252(*args.trabajo) : TrabajoDeTitulo(Utf8ACp1252(titulo)).value_or("JOB1");
  op.Carretera = args.carretera ? Utf8ACp1252(*args.carretera) : "ROAD";
  if (Recorta(op.Carretera).empty() || Recorta(op.Trabajo).empty()) {
    throw ErrorDeUso("--job y --road no pueden estar en blanco");
  }
  if (op.Carretera.size() > kMaxNombreCarretera) {
    throw ErrorDeUso("--road admite a lo sumo 8 caracteres: " + op.Carretera);
  }
  const std::string intervalo = args.intervalo ? *args.intervalo : "10.000";
  const std::string numero = Recorta(PuntoDecimal(intervalo));
  if (numero.empty() || numero.find_first_not_of("+-0123456789.") != std::string::npos) {
    throw ErrorDeUso("--interval no es un número: " + intervalo);
  }
  op.Intervalo = LeeNumeroTecleado(intervalo);
  op.Taludes = args.taludes;
  op.Anadir = args.anadir;
  return op;
}

int ConvierteAcu(const ArgumentosCarretera& args, const ModeloCarretera& modelo, OpcionesAcu opciones,
                 std::ostream& salida, std::ostream& errores) {
  const std::string& trabajo = *args.salida;
  if (!args.anadir && !args.sobreescribir && ExisteFichero(trabajo)) {
    errores << ParaTerminal("El archivo " + NombreFichero(trabajo) + " ya existe.") << "\n"
            << "Use --append para añadir el eje al archivo o --overwrite para sobreescribirlo\n";
    return kFallo;
  }
  opciones.Anadir = args.anadir && ExisteFichero(trabajo);
  if (!GeometriaAceptada(modelo, args.forzar, errores)) {
    return kFallo;
  }
  const int registros = EscribeCarreteraAcu(modelo, trabajo, opciones);
  salida << trabajo << "  Nº Regs.: " << TextoEntero(registros) << "\n" << kConversionFinalizada << "\n";
  return kExito;
}

int Convierte(const ArgumentosCarretera& args, std::ostream& salida, std::ostream& errores) {
  const std::string de = Minusculas(Valor(args.de));
  if (de.empty()) {
    throw ErrorDeUso("falta --from (clip o landxml)");
  }
  if (de != "clip" && de != "landxml") {
    throw ErrorDeUso("origen desconocido: " + *args.de + " (clip o landxml)");
  }
  const std::string a = Minusculas(Valor(args.a));
  if (a != "gdm" && a != "acu") {
    throw ErrorDeUso(a.empty() ? "falta --to (gdm o acu)" : "destino desconocido: " + *args.a + " (gdm o acu)");
  }
  const bool landxml = de == "landxml";
  const bool acu = a == "acu";
  if (args.eje && !landxml) {
    throw ErrorDeUso("--alignment no vale con --from clip: un fichero CLIP tiene un solo eje");
  }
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
  if (!acu && (args.trabajo || args.carretera || args.intervalo || args.taludes || args.anadir || args.sobreescribir)) {
    throw ErrorDeUso("--job, --road, --interval, --end-slopes, --append y --overwrite solo valen con --to acu");
  }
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
    opcionesAcu = OpcionesDeTrabajo(args);
  }
  const ModeloCarretera modelo =
      landxml ? LeeCarreteraLandXml({entradas.Planta, entradas.Alzado, Valor(args.eje)}) : LeeCarreteraClip(entradas);
  return acu ? ConvierteAcu(args, modelo, *opcionesAcu, salida, errores) : ConvierteGdm(args, modelo, salida, errores);
}

}  // namespace

Accion RegistraComprobacionCarretera(CLI::App& orden) {
  auto a = std::make_shared<ArgumentosCarretera>();
  OpcionConValor(orden, "--from", a->de, "clip|landxml", "programa de diseño de las entradas");
  OpcionConValor(orden, "--plan", a->planta, "FICHERO", "planta: fichero *PLT1 o LandXML");
  OpcionConValor(orden, "--profile", a->alzado, "FICHERO", "alzado: fichero *ALZ1 o LandXML");
  OpcionConValor(orden, "--alignment", a->eje, "NOMBRE", "eje que se comprueba, en un fichero LandXML con varios");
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
  OpcionConValor(orden, "--from", a->de, "clip|landxml", "programa de diseño o formato de las entradas");
  OpcionConValor(orden, "--to", a->a, "gdm|acu", "ficheros de carretera GDM o trabajo ACU que se escribe");
  OpcionConValor(orden, "--plan", a->planta, "FICHERO",
                 "planta: fichero *PLT1, listado de planta o fichero LandXML (#1)");
  OpcionConValor(orden, "--profile", a->alzado, "FICHERO",
                 "alzado: fichero *ALZ1, listado de rasante o fichero LandXML (#2)");
  OpcionConValor(orden, "--superelevation", a->peraltes, "FICHERO", "peraltes (#6 derecho, #7 izquierdo)");
  OpcionConValor(orden, "--sections", a->secciones, "FICHERO", "secciones (#3 plantillas, #4 y #5 asignaciones)");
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
  return [a](std::ostream& salida, std::ostream& errores) { return Convierte(*a, salida, errores); };
}

}  // namespace velorin::cli
