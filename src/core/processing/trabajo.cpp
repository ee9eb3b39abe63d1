/*
 * Closes the job's files and runs "Abrir Fichero Puntos". AbrirFicheroPuntos asks its questions
 * through PreguntasAbrirFichero in a fixed order: the data-loss warning, the file dialog, then the
 * choice between observations and results. The active file and the open files change only after
 * every question has passed and the same-file check has allowed the choice.
 */
#include "core/processing/trabajo.h"

#include "core/shell/rutas.h"

namespace velorin {

void Trabajo::CierraResultados() {
  Resultados.reset();
  NumRegistros = 0;
}

// Only the count is reset with the file here; BasesAceptadas is cleared by the caller.
void BasesDelTrabajo::CierraBases() {
  Bases.reset();
  NumBases = 0;
}

// Unlike CierraResultados and CierraBases, this keeps NumRegistros and NumBases.
void Trabajo::CierraFicheros() {
  Resultados.reset();
  Bases.reset();
}

std::string CarpetaInicial(const std::string& dirTrabajo, const std::string& carpetaPersonal) {
  return CarpetaConFicheros(dirTrabajo) ? dirTrabajo : carpetaPersonal;
}

bool FicheroDerivadoEsElMismo(const std::string& rutaObservaciones) {
  const NombresTrabajo n = NombresDeTrabajo(rutaObservaciones);
  return MismoFichero(rutaObservaciones, n.Resultados) || MismoFichero(rutaObservaciones, n.Bases) ||
         MismoFichero(rutaObservaciones, n.Lineas);
}

namespace {

// The ending test is exact and case-sensitive: "OBRA.RES" is not a result file.
bool TerminaEnRes(const std::string& ruta) { return ruta.size() >= 3 && ruta.compare(ruta.size() - 3, 3, "res") == 0; }

}  // namespace

ResultadoAbrirFichero AbrirFicheroPuntos(Trabajo& trabajo, Configuracion& config, const std::string& carpetaPersonal,
                                         PreguntasAbrirFichero& preguntas) {
  ResultadoAbrirFichero resultado;
  // The warning is asked only when results are loaded; turning it down returns kNada before
  // anything is touched.
  if (trabajo.HayResultados()) {
    if (!preguntas.AceptaPerdidaDeDatos()) {
      return resultado;
    }
    resultado.avisoAceptado = true;
  }

  config.DirTrabajo = CarpetaInicial(config.DirTrabajo, carpetaPersonal);
  const std::optional<std::string> elegido = preguntas.EligeFichero(config.DirTrabajo);
  if (!elegido || elegido->empty()) {
    return resultado;
  }
  config.DirTrabajo = DirFichero(*elegido);
  trabajo.UltimoFichero = *elegido;

  std::string activo = *elegido;
  // The question is asked only when a non-.res file is chosen and its derived result file exists.
  if (!TerminaEnRes(activo) && ExisteFichero(ConvFichToRes(activo)) > 0) {
    switch (preguntas.EligeObservacionesOResultados()) {
      case PreguntasAbrirFichero::Eleccion::kCancelar:
        return resultado;
      case PreguntasAbrirFichero::Eleccion::kResultados:
        activo = ConvFichToRes(activo);
        break;
      case PreguntasAbrirFichero::Eleccion::kObservaciones:
        break;
    }
  }
  // A .res choice skips this check, as it opens as a result file.
  if (!TerminaEnRes(activo) && FicheroDerivadoEsElMismo(activo)) {
    preguntas.Rechaza(kMensajeFicheroDerivado);
    return resultado;
  }

  trabajo.nomfitxer = activo;
  trabajo.CierraResultados();
  // The bases are closed only when the data-loss warning was accepted, that is, when results had
  // been loaded.
  if (resultado.avisoAceptado) {
    trabajo.BasesAceptadas = false;
    trabajo.CierraBases();
  }
  trabajo.CodifNumerica = true;
  resultado.accion =
      TerminaEnRes(activo) ? ResultadoAbrirFichero::Accion::kAbrirResultados : ResultadoAbrirFichero::Accion::kProcesar;
  return resultado;
}

}  // namespace velorin
