#include "cli/road.h"

#include <memory>
#include <optional>

#include "cli/cli.h"
#include "cli/comun.h"
#include "cli/opciones.h"
#include "core/road/conversion.h"
#include "core/shell/numeros.h"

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
  std::optional<std::string> salida;
};

std::string Valor(const std::optional<std::string>& v) { return v ? *v : std::string(); }

int Convierte(const ArgumentosCarretera& args, std::ostream& salida, std::ostream& errores) {
  const std::string de = Minusculas(Valor(args.de));
  if (de.empty()) {
    throw ErrorDeUso("falta --from (clip o landxml)");
  }
  if (de != "clip" && de != "landxml") {
    throw ErrorDeUso("origen desconocido: " + *args.de + " (clip o landxml)");
  }
  const std::string a = Minusculas(Valor(args.a));
  if (a != "gdm") {
    throw ErrorDeUso(a.empty() ? "falta --to (gdm)" : "destino desconocido: " + *args.a + " (gdm)");
  }
  const bool landxml = de == "landxml";
  if (args.eje && !landxml) {
    throw ErrorDeUso("--alignment no vale con --from clip: un fichero CLIP tiene un solo eje");
  }
  if (landxml && (args.peraltes || args.secciones)) {
    throw ErrorDeUso("--superelevation y --sections no valen con --from landxml: se leen la planta y el alzado");
  }
  if (landxml && args.pksRepetidos) {
    throw ErrorDeUso("--repeated-stations no vale con --from landxml: vale para un listado de planta de CLIP");
  }
  const EntradasClip entradas{Valor(args.planta), Valor(args.alzado), Valor(args.peraltes), Valor(args.secciones)};
  if (entradas.Planta.empty() && entradas.Alzado.empty() && entradas.Peraltes.empty() && entradas.Secciones.empty()) {
    throw ErrorDeUso(landxml ? "falta al menos una entrada: --plan o --profile"
                             : "falta al menos una entrada: --plan, --profile, --superelevation o --sections");
  }
  if (!args.salida || args.salida->empty()) {
    throw ErrorDeUso("falta el fichero GDM de salida");
  }
  OpcionesGdm opciones;
  opciones.PksRepetidos = args.pksRepetidos;
  opciones.Roadline3D = !args.plantaTalCual;
  const ModeloCarretera modelo =
      landxml ? LeeCarreteraLandXml({entradas.Planta, entradas.Alzado, Valor(args.eje)}) : LeeCarreteraClip(entradas);
  if (!args.forzar) {
    const std::vector<std::string> hallazgos = CompruebaCarretera(modelo);
    if (!hallazgos.empty()) {
      for (const std::string& h : hallazgos)
        errores << ParaTerminal(h) << "\n";
      errores << "La geometría tiene fallos: no se ha escrito nada (use --force para convertir igualmente)\n";
      return kFallo;
    }
  }
  for (const FicheroEscrito& f : EscribeCarreteraGdm(modelo, *args.salida, opciones)) {
    salida << f.Ruta << "  Nº Regs.: " << TextoEntero(f.Registros) << "\n";
  }
  salida << kConversionFinalizada << "\n";
  return kExito;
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
            "fichero GDM elegido: los del juego se llaman como él, cortado en su primer "
            "punto, seguido de #1 a #7");
  OpcionConValor(orden, "--from", a->de, "clip|landxml", "programa de diseño o formato de las entradas");
  OpcionConValor(orden, "--to", a->a, "gdm", "ficheros de carretera que se escriben");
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
  orden.footer(
      "Cada entrada se convierte como en la ventana «Conversión CLIP --> GDM»; un eje LandXML, como su\n"
      "planta *PLT1 y su alzado *ALZ1. Los ficheros se escriben todos enteros o ninguno; un fallo dice\n"
      "el fichero y la línea.");
  return [a](std::ostream& salida, std::ostream& errores) { return Convierte(*a, salida, errores); };
}

}  // namespace velorin::cli
