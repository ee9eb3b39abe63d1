#pragma once

// The job the main window works on: the active file, its open result and
// bases files with their counts, and the processing settings that last for
// the whole run of the program. The main window owns one Trabajo and passes
// it to every command.

#include <optional>
#include <string>

#include "core/bases/conjunto_bases.h"
#include "core/processing/resultados.h"
#include "core/shell/codigos.h"
#include "core/shell/configuracion.h"

namespace velorin {

struct Trabajo : BasesDelTrabajo {
  std::string nomfitxer;      // the active file (observations or results)
  std::string nomfpunt;       // the active job's result file
  std::string UltimoFichero;  // the path last chosen with "Abrir Fichero Puntos"
  int NumRegistros = 0;       // records of the open result file; 0 = no results

  // Processing settings, chosen for each run in the settings dialog.
  bool DatosAngulares = true;  // false: the field data are coordinates
  bool CodifNumerica = true;   // false: stations named TextoEstacion + number
  bool OrientRelativa = true;
  std::string TextoEstacion;
  bool AplicarEscala = false;
  double FactorEscala = 1.0;

  TablaCodigos Codigos;

  std::optional<FicheroResultados> Resultados;

  bool HayResultados() const { return NumRegistros > 0; }
  void CierraResultados();
  void CierraFicheros();
};

// The folder a file dialog starts in: the last folder used while it still
// holds a file, otherwise the user's home folder.
std::string CarpetaInicial(const std::string& dirTrabajo, const std::string& carpetaPersonal);

// True when a job file that processing derives from the observation file
// (results, bases, lines) would be that very file.
bool FicheroDerivadoEsElMismo(const std::string& rutaObservaciones);

inline constexpr const char* kMensajeFicheroDerivado =
    "El fichero elegido no puede ser a la vez fichero de observaciones y de resultados";

// The questions "Abrir Fichero Puntos" asks; the window answers them with its
// dialogs, tests with scripted answers.
class PreguntasAbrirFichero {
 public:
  enum class Eleccion { kObservaciones, kResultados, kCancelar };

  virtual ~PreguntasAbrirFichero() = default;
  // Results are loaded: warn that they will be lost. True = go on.
  virtual bool AceptaPerdidaDeDatos() = 0;
  // The open dialog; nullopt when cancelled.
  virtual std::optional<std::string> EligeFichero(const std::string& carpetaInicial) = 0;
  // A result file already exists for the chosen observation file.
  virtual Eleccion EligeObservacionesOResultados() = 0;
  // A refusal to show (error icon).
  virtual void Rechaza(const std::string& mensaje) = 0;
};

struct ResultadoAbrirFichero {
  enum class Accion {
    kNada,             // cancelled or refused: nothing of the job changed
    kAbrirResultados,  // open nomfitxer as the job's result file
    kProcesar,         // nomfitxer is an observation file to process
  };
  Accion accion = Accion::kNada;
  bool avisoAceptado = false;  // the data-loss warning was shown and accepted
};

// "Abrir Fichero Puntos": asks what is needed, then updates the job (active
// file, last folder, closed result and, after the warning, bases files) and
// says what the window must do next. Nothing changes when the user cancels.
ResultadoAbrirFichero AbrirFicheroPuntos(Trabajo& trabajo, Configuracion& config, const std::string& carpetaPersonal,
                                         PreguntasAbrirFichero& preguntas);

}  // namespace velorin
