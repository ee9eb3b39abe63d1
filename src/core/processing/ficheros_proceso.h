#pragma once

// The files a processing run or an import writes for the active job: its
// result, bases and lines files, written beside their final names and put in
// place together only when the run ends well. A run that fails or is
// cancelled leaves the job's earlier files exactly as they were.

#include <optional>
#include <string>

#include "core/processing/estaciones.h"
#include "core/processing/proceso.h"
#include "core/processing/trabajo.h"
#include "core/shell/ficheros.h"
#include "core/shell/rutas.h"

namespace velorin {

// The files a run writes beside the job's files. Until Confirma they are the
// only files the run touches; destroyed unconfirmed, they are deleted and the
// job's earlier files stay as they were. The job's result and bases files
// are open on them while the run writes.
class FicherosDelProceso {
 public:
  // `conLineas` false: the run leaves the job's lines file alone.
  FicherosDelProceso(Trabajo& t, const std::string& carpetaDatos, bool conLineas = true);
  ~FicherosDelProceso();
  FicherosDelProceso(const FicherosDelProceso&) = delete;
  FicherosDelProceso& operator=(const FicherosDelProceso&) = delete;

  // The run ended well: every file in its place, the result and bases files
  // left open as the job's.
  void Confirma();

 private:
  void Prepara(const std::string& carpetaDatos);
  // Closes and deletes the run's files (never the working set of bases when
  // the run stopped before opening its own).
  void Descarta() noexcept;

  Trabajo& t_;
  NombresTrabajo nombres_;
  std::optional<FicheroSalida> lineas_;
  std::string resultados_;
  std::string bases_;
  bool basesAbiertas_ = false;
  bool confirmados_ = false;
};

// Calls Termina once for every Empieza, however the reading ends.
class ProgresoDelProceso {
 public:
  ProgresoDelProceso(PreguntasProceso& p, int puntos) : p_(p) { p_.Empieza(puntos); }
  ~ProgresoDelProceso() { p_.Termina(); }
  ProgresoDelProceso(const ProgresoDelProceso&) = delete;
  ProgresoDelProceso& operator=(const ProgresoDelProceso&) = delete;

 private:
  PreguntasProceso& p_;
};

// A failed or cancelled run: the job has no results and no bases.
void AnulaProceso(Trabajo& t);

// A run read to its end: the code table applied to the codes, record 1 of the
// result file given the count and the kind of data, record 1 of the bases
// file its count, and every file put in place.
void CompletaProceso(Trabajo& t, FicherosDelProceso& ficheros);

// What a run that has left its files ends with: a cancelled one leaves the
// job without results (AnulaProceso); a completed one reports its counts and
// closing message.
ResultadoProceso FinDeLectura(LecturaProceso& lectura);

}  // namespace velorin
