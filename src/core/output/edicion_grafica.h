#pragma once

// The editing the plan graphic does on a job: lines drawn between points
// (kept in the lines file), points inserted (appended to the result file),
// and the undo log of both. The log lives in memory for as long as the
// listing window is open.

#include <optional>
#include <string>
#include <vector>

#include "core/output/lineas.h"
#include "core/processing/trabajo.h"

namespace velorin {

// One logged action.
struct AccionDeshacer {
  enum class Tipo { kPunto = 0, kLinea = 1 };
  Tipo tipo = Tipo::kPunto;
  std::string PuntoA;  // the point, or the line's start
  Fijo4 XA;
  Fijo4 YA;
  Fijo4 ZA;             // points only
  std::string CodigoA;  // points only
  std::string PuntoB;   // lines only
  Fijo4 XB;
  Fijo4 YB;
  std::int32_t Color = 0;
};

class EdicionGrafica {
 public:
  // Opens the job's lines file beside its active file (created empty when
  // missing). Throws ErrorFichero when it cannot be opened.
  explicit EdicionGrafica(Trabajo& trabajo);

  int NumLineas() const { return lintotal_; }
  RegLinea Linea(int n) const { return lineas_.Lee(n); }

  // Adds the segment from point a to point b in `color`, unless a line
  // already joins the two positions (either way in the same colour, or from
  // a to b in any colour). Returns whether it was added.
  bool InsertaLinea(const RegRes& a, const RegRes& b, std::int32_t color);
  // Marks the last line as the end of a line drawn in one go.
  void TerminaPolilinea();
  // Appends a point to the result file and counts it in record 1.
  void InsertaPunto(const std::string& punto, Fijo4 x, Fijo4 y, Fijo4 z, const std::string& codigo);

  bool PuedeDeshacer() const { return posicion_ > 0; }
  bool PuedeRehacer() const { return posicion_ < static_cast<int>(registro_.size()); }
  // Takes back the last applied action (the record stays beyond the count).
  void Deshacer();
  // Applies again the next action taken back.
  void Rehacer();
  // Empties the lines file; nothing can be undone afterwards.
  void EliminaLineas();

 private:
  void Anota(const AccionDeshacer& accion);
  void EscribeLinea(const AccionDeshacer& accion);
  void EscribePunto(const AccionDeshacer& accion);
  void GuardaNumRegistros(int n);

  Trabajo& trabajo_;
  FicheroLineas lineas_;
  int lintotal_ = 0;
  std::vector<AccionDeshacer> registro_;  // NumDeshacer = its size
  int posicion_ = 0;                      // PosDeshacer
};

}  // namespace velorin
