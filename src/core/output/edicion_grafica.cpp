/*
 * Applies the plan graphic's edits to a job and logs each one for undo. lintotal_ mirrors the line
 * count stored in the lines file, and trabajo_.NumRegistros the result count; every insert writes
 * at count + 1 and then Anota logs it at posicion_. Deshacer only lowers a count, leaving the
 * record where it was, and Rehacer writes the logged action again at the new end, so undo and redo
 * must follow the log's order.
 */
#include "core/output/edicion_grafica.h"

#include "core/shell/error.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin {

EdicionGrafica::EdicionGrafica(Trabajo& trabajo)
    : trabajo_(trabajo), lineas_(FicheroLineas::Abre(NombreLin(trabajo.nomfitxer))) {
  // Read once here; from then on the methods below keep it in step with the file.
  lintotal_ = lineas_.LeeNumLineas();
}

bool EdicionGrafica::InsertaLinea(const RegRes& a, const RegRes& b, std::int32_t color) {
  // A linear scan over every stored line: a same-direction match counts in any colour, a reversed
  // one only in the same colour.
  for (int n = 1; n <= lintotal_; ++n) {
    const RegLinea l = lineas_.Lee(n);
    const bool mismoSentido = l.XA == a.X && l.YA == a.Y && l.XB == b.X && l.YB == b.Y;
    const bool alReves = l.XB == a.X && l.YB == a.Y && l.XA == b.X && l.YA == b.Y && l.ColorLinea == color;
    if (mismoSentido || alReves) {
      return false;
    }
  }
  AccionDeshacer accion;
  accion.tipo = AccionDeshacer::Tipo::kLinea;
  accion.PuntoA = a.Punto;
  accion.XA = a.X;
  accion.YA = a.Y;
  accion.PuntoB = b.Punto;
  accion.XB = b.X;
  accion.YB = b.Y;
  accion.Color = color;
  EscribeLinea(accion);
  Anota(accion);
  return true;
}

void EdicionGrafica::EscribeLinea(const AccionDeshacer& accion) {
  RegLinea l;
  l.PuntoA = accion.PuntoA;
  l.XA = accion.XA;
  l.YA = accion.YA;
  l.PuntoB = accion.PuntoB;
  l.XB = accion.XB;
  l.YB = accion.YB;
  l.ColorLinea = accion.Color;
  // Writes at lintotal_ + 1, over any record left there by an earlier undo, then stores the new
  // count.
  const int n = lintotal_ + 1;
  // Only the first record gets NumLineas set within the record itself.
  if (n == 1) {
    l.NumLineas = 1;
  }
  lineas_.Escribe(n, l);
  lineas_.EscribeNumLineas(n);
  lintotal_ = n;
}

void EdicionGrafica::TerminaPolilinea() {
  if (lintotal_ == 0) {
    return;
  }
  RegLinea l = lineas_.Lee(lintotal_);
  l.FinPolilinea = -1;
  lineas_.Escribe(lintotal_, l);
}

void EdicionGrafica::InsertaPunto(const std::string& punto, Fijo4 x, Fijo4 y, Fijo4 z, const std::string& codigo) {
  AccionDeshacer accion;
  accion.tipo = AccionDeshacer::Tipo::kPunto;
  accion.PuntoA = Recorta(punto);
  accion.XA = x;
  accion.YA = y;
  accion.ZA = z;
  accion.CodigoA = codigo;
  EscribePunto(accion);
  Anota(accion);
}

void EdicionGrafica::EscribePunto(const AccionDeshacer& accion) {
  if (!trabajo_.Resultados) {
    throw Error("No hay ningún fichero de resultados abierto");
  }
  RegRes r;
  r.Estacion = "";
  r.Punto = accion.PuntoA;
  r.X = accion.XA;
  r.Y = accion.YA;
  r.Z = accion.ZA;
  r.Codigo = accion.CodigoA;
  // Appended after the last counted record, with a blank station.
  const int n = trabajo_.NumRegistros + 1;
  trabajo_.Resultados->Escribe(n, r);
  GuardaNumRegistros(n);
}

// Only the count changes in record 1: its kind of data stays as stored (1
// and -1 both mean coordinates).
void EdicionGrafica::GuardaNumRegistros(int n) {
  RegRes primero = trabajo_.Resultados->Lee(1);
  primero.NumRegistros = CuentaParaGuardar(n, trabajo_.Resultados->Ruta());
  trabajo_.Resultados->Escribe(1, primero);
  trabajo_.NumRegistros = n;
}

// Example: three logged actions with two undone leave posicion_ at 1; a new action cuts the log to
// one entry and appends, giving two.
void EdicionGrafica::Anota(const AccionDeshacer& accion) {
  registro_.resize(static_cast<std::size_t>(posicion_));  // actions taken back are dropped
  registro_.push_back(accion);
  ++posicion_;
}

void EdicionGrafica::Deshacer() {
  if (!PuedeDeshacer()) {
    return;
  }
  const AccionDeshacer& accion = registro_[static_cast<std::size_t>(posicion_ - 1)];
  if (accion.tipo == AccionDeshacer::Tipo::kLinea) {
    // Only the count drops; the line stays in the file beyond it until the next insert or redo
    // writes over it.
    --lintotal_;
    lineas_.EscribeNumLineas(lintotal_);
  } else {
    GuardaNumRegistros(trabajo_.NumRegistros - 1);
  }
  --posicion_;
}

void EdicionGrafica::Rehacer() {
  if (!PuedeRehacer()) {
    return;
  }
  // posicion_ indexes the first action taken back.
  const AccionDeshacer& accion = registro_[static_cast<std::size_t>(posicion_)];
  if (accion.tipo == AccionDeshacer::Tipo::kLinea) {
    EscribeLinea(accion);
  } else {
    EscribePunto(accion);
  }
  ++posicion_;
}

void EdicionGrafica::EliminaLineas() {
  const std::string ruta = lineas_.Ruta();
  lineas_.Cierra();
  // Crea starts a fresh file at the same path; the whole log is cleared, logged points included.
  lineas_ = FicheroLineas::Crea(ruta);
  lintotal_ = 0;
  registro_.clear();
  posicion_ = 0;
}

}  // namespace velorin
