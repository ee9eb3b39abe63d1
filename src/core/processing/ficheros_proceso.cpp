/*
 * Builds a run's result and bases files under temporary names beside the job's own, opens the job
 * on them and holds their writes. CompletaProceso writes the header records and calls Confirma,
 * which releases the writes and renames both files over their final names. An unconfirmed object's
 * destructor deletes the temporaries instead. FinDeLectura turns a reading's state into the run's
 * result.
 */
#include "core/processing/ficheros_proceso.h"

#include <filesystem>
#include <system_error>

#include "core/bases/conjunto_bases.h"
#include "core/shell/error.h"

namespace velorin {

namespace fs = std::filesystem;

FicherosDelProceso::FicherosDelProceso(Trabajo& t, const std::string& carpetaDatos, bool conLineas)
    : t_(t), nombres_(NombresDeTrabajo(t.nomfitxer)) {
  try {
    if (conLineas) {
      lineas_.emplace(nombres_.Lineas);
    }
    Prepara(carpetaDatos);
  } catch (...) {
    // The destructor does not run when the constructor throws, so the temporaries made so far are
    // deleted here before rethrowing.
    Descarta();
    throw;
  }
}

FicherosDelProceso::~FicherosDelProceso() {
  if (!confirmados_) {
    Descarta();
  }
}

void FicherosDelProceso::Confirma() {
  // Released before the renames, so the held records reach the temporary files before those take
  // the final names.
  t_.Resultados->RetieneEscrituras(false);
  t_.Bases->RetieneEscrituras(false);
  if (lineas_) {
    lineas_->Confirma();  // a new job has no drawn lines
  }
  t_.Resultados->Renombra(nombres_.Resultados);
  t_.Bases->Renombra(nombres_.Bases);
  confirmados_ = true;
}

void FicherosDelProceso::Prepara(const std::string& carpetaDatos) {
  t_.nomfpunt = nombres_.Resultados;
  t_.Resultados.reset();
  resultados_ = RutaTemporalJunto(nombres_.Resultados);
  t_.Resultados.emplace(FicheroResultados::Crea(resultados_));
  t_.NumRegistros = 0;
  // The job's bases file: the accepted working set copied over the earlier
  // file's first records, or empty.
  const bool aceptadas = t_.BasesAceptadas;
  bases_ = RutaTemporalJunto(nombres_.Bases);
  std::error_code ec;
  // The run works on a copy of the accepted bases; a failed copy throws and the original stays
  // untouched.
  if (aceptadas && fs::is_regular_file(RutaNativa(nombres_.Bases), ec)) {
    fs::copy_file(RutaNativa(nombres_.Bases), RutaNativa(bases_), fs::copy_options::overwrite_existing, ec);
    if (ec) {
      throw ErrorFichero(MensajeNoAbierto(nombres_.Bases), nombres_.Bases);
    }
  }
  // From here t_.Bases may be the run's file, so Descarta closes it; an earlier failure leaves the
  // job's open working set alone.
  basesAbiertas_ = true;
  AbrirFichBases(t_, carpetaDatos, bases_);
  if (!aceptadas) {
    t_.BasesAceptadas = true;
    t_.NumBases = 0;
  }
  // The run writes many records: they go to disk together at its end.
  t_.Resultados->RetieneEscrituras(true);
  t_.Bases->RetieneEscrituras(true);
}

void FicherosDelProceso::Descarta() noexcept {
  t_.Resultados.reset();
  if (basesAbiertas_) {
    t_.Bases.reset();
  }
  // An empty path means that temporary was never named, so nothing is deleted.
  if (!resultados_.empty()) {
    BorraFichero(resultados_);
  }
  if (!bases_.empty()) {
    BorraFichero(bases_);
  }
}

void AnulaProceso(Trabajo& t) {
  t.Resultados.reset();
  t.BasesAceptadas = false;
  t.NumBases = 0;
  t.NumRegistros = 0;
}

void CompletaProceso(Trabajo& t, FicherosDelProceso& ficheros) {
  if (t.Codigos.NumCodigos() > 0) {
    TraduceCodigos(*t.Resultados, t.NumRegistros, t.Codigos);
  }
  t.Resultados->EscribeCabecera(t.NumRegistros, t.DatosAngulares);
  t.Bases->EscribeNumBases(t.NumBases);
  ficheros.Confirma();
}

ResultadoProceso FinDeLectura(LecturaProceso& lectura) {
  Trabajo& t = lectura.trabajo;
  ResultadoProceso resultado;
  // A cancelled run reports only kCancelado; its counts stay at their defaults.
  if (lectura.cancelado) {
    AnulaProceso(t);
    resultado.fin = ResultadoProceso::Fin::kCancelado;
    return resultado;
  }
  resultado.fin = ResultadoProceso::Fin::kCompleto;
  resultado.NumRegistros = t.NumRegistros;
  resultado.NumBases = t.NumBases;
  resultado.PuntosOmitidos = lectura.puntosOmitidos;
  resultado.NombresRecortados = lectura.nombresRecortados;
  resultado.LineasNoLeidas = lectura.lineasNoLeidas;
  resultado.MensajeFinal = std::move(lectura.mensajeFinal);
  return resultado;
}

}  // namespace velorin
