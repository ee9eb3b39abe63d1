/*
 * Registers the "report" command and runs it. Options are parsed into a shared ArgumentosInforme,
 * and the returned action reads the results file. It also reads the .bss bases file next to it
 * when that file exists, builds the report data and passes it to the service given through
 * UsaServicioInformes, which writes the PDF. The service pointer is a file-level global that every
 * action here reads. UsaServicioInformes must run before the action, or the command fails with
 * kMensajeSinInformes.
 */
#include "cli/report.h"

#include <memory>
#include <optional>
#include <string>

#include "cli/cli.h"
#include "cli/comun.h"
#include "cli/opciones.h"
#include "core/shell/error.h"
#include "core/shell/rutas.h"

namespace velorin::cli {
namespace {

// Null until UsaServicioInformes sets it; Informe checks it only after the arguments are
// validated.
ServicioInformes* g_servicio = nullptr;

struct ArgumentosInforme {
  std::optional<std::string> listado;
  std::optional<std::string> resultados;
  std::optional<std::string> salida;
};

// The options of "Fichero a Imprimir:" by the names --list takes.
ListadoInforme ListadoElegido(const std::optional<std::string>& nombre) {
  struct Opcion {
    const char* nombre;
    ListadoInforme listado;
  };
  static constexpr Opcion kOpciones[] = {
      {"full", ListadoInforme::kCompletoPuntEst},
      {"stations", ListadoInforme::kEstaciones},
      {"observations", ListadoInforme::kCompleto},
      {"coordinates", ListadoInforme::kCoordenadas},
  };
  // With no --list, the report is the full listing, kCompletoPuntEst.
  if (!nombre) {
    return ListadoInforme::kCompletoPuntEst;
  }
  for (const Opcion& o : kOpciones) {
    // The match ignores case, so "Full" or "STATIONS" are accepted.
    if (Minusculas(*nombre) == o.nombre) {
      return o.listado;
    }
  }
  throw ErrorDeUso("listado desconocido: " + *nombre + " (full, stations, observations o coordinates)");
}

int Informe(const ArgumentosInforme& a, std::ostream& salida) {
  // The listing is parsed first, so an unknown --list is reported even when the file arguments are
  // also missing.
  const ListadoInforme listado = ListadoElegido(a.listado);
  if (!a.resultados) {
    throw ErrorDeUso("falta el fichero de resultados");
  }
  if (!a.salida) {
    throw ErrorDeUso("falta el fichero PDF que escribir");
  }
  if (g_servicio == nullptr) {
    throw velorin::Error(kMensajeSinInformes);
  }
  const FicheroResultados resultados = FicheroResultados::AbreLectura(*a.resultados);
  // A job without its bases file has no bases to list.
  const std::string rutaBases = NombreDerivado(*a.resultados, ".bss");
  std::optional<FicheroBases> bases;
  // The bases file is opened only when ExisteFichero gives a positive result. Otherwise bases
  // stays empty, and LeeDatosInforme gets a null pointer and a count of 0.
  if (ExisteFichero(rutaBases) > 0) {
    bases.emplace(FicheroBases::AbreLectura(rutaBases));
  }
  const CabeceraResultados cabecera = resultados.LeeCabecera();
  // The chosen listing is checked against the header's angular-data flag before any record is
  // read.
  if (!ListadoDisponible(listado, cabecera.DatosAngulares)) {
    throw velorin::Error(kMensajeCompletoSinAngulos);
  }
  const DatosInforme datos = LeeDatosInforme(*a.resultados, resultados, cabecera.NumRegistros,
                                             bases ? &*bases : nullptr, bases ? bases->LeeNumBases() : 0);
  // Only the page count the service returns is printed; failures come back as exceptions.
  const int paginas = g_servicio->EscribePdf(datos, listado, *a.salida);
  salida << "Páginas: " << paginas << "\n";
  return kExito;
}

}  // namespace

void UsaServicioInformes(ServicioInformes* servicio) { g_servicio = servicio; }

Accion RegistraInforme(CLI::App& orden) {
  auto a = std::make_shared<ArgumentosInforme>();
  OpcionConValor(orden, "--list", a->listado, "LISTADO",
                 "full «Completo (Punt+Est)» (por omisión), stations «Fichero Estaciones», observations "
                 "«Completo», coordinates «Coordenadas»");
  Argumento(orden, "RESULTADOS", a->resultados, "fichero de resultados (.res), con su .bss al lado");
  Argumento(orden, "SALIDA", a->salida, "fichero PDF que se escribe");
  orden.footer(
      "Escribe el listado impreso como PDF (A4 vertical, márgenes de 5 mm) y dice cuántas páginas tiene.\n"
      "La cabecera de cada página muestra RESULTADOS tal como se escribe.");
  return [a](std::ostream& salida, std::ostream&) { return Informe(*a, salida); };
}

}  // namespace velorin::cli
