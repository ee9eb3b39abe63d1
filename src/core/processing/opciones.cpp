/*
 * Checks and carries the settings of a run: the two checks "Aceptar" makes, reading the typed
 * scale factor, and copying options between a job and OpcionesProceso.
 */
#include "core/processing/opciones.h"

#include "core/processing/trabajo.h"
#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {

bool FactorEscalaValido(double factor) { return factor >= kFactorEscalaMinimo && factor <= kFactorEscalaMaximo; }

std::optional<std::string> CompruebaOpciones(const OpcionesProceso& o) {
  // With numeric coding the prefix is not needed, so an empty TextoEstacion passes.
  if (!o.CodifNumerica && o.TextoEstacion.empty()) {
    return kFaltaTextoEstacion;
  }
  // The factor is checked only when it will be applied; 2.0 passes while AplicarEscala is false.
  if (o.AplicarEscala && !FactorEscalaValido(o.FactorEscala)) {
    return kFactorEscalaFueraDeRango;
  }
  return std::nullopt;
}

std::optional<double> LeeFactorEscala(const std::string& texto, std::string& error) {
  if (EstaEnBlanco(texto)) {
    error = kFaltaFactorEscala;
    return std::nullopt;
  }
  double factor = 0.0;  // a value that cannot be read is out of every range
  try {
    factor = LeeNumeroTecleado(texto);
  } catch (const ErrorNumero&) {
  }
  if (!FactorEscalaValido(factor)) {
    error = kFactorEscalaFueraDeRango;
    return std::nullopt;
  }
  return factor;
}

OpcionesProceso OpcionesDeTrabajo(const Trabajo& t, int familia) {
  return {familia,          t.DatosAngulares, t.CodifNumerica, t.TextoEstacion,
          t.OrientRelativa, t.AplicarEscala,  t.FactorEscala};
}

void AplicaOpciones(Trabajo& t, const OpcionesProceso& o) {
  t.DatosAngulares = o.DatosAngulares;
  t.CodifNumerica = o.CodifNumerica;
  t.TextoEstacion = o.TextoEstacion;
  t.OrientRelativa = o.OrientRelativa;
  t.AplicarEscala = o.AplicarEscala;
  // With scaling off, the job keeps its earlier factor, and OpcionesDeTrabajo hands that factor
  // back for the next run.
  if (o.AplicarEscala) {
    t.FactorEscala = o.FactorEscala;
  }
}

}  // namespace velorin
