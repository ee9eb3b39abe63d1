/*
 * Keeps one line of a label file at hand over a LectorLineas: the constructor reads the first
 * line, Avanza moves to the next, and Toma pairs a label's value with its line number, so that
 * Numero and Coordenada can name the file and line when a value cannot be stored.
 */
#include "core/processing/lineas_gdm.h"

#include "core/shell/error.h"

namespace velorin {

LineasGdm::LineasGdm(LectorLineas& lector, int& noLeidas) : lector_(lector), noLeidas_(noLeidas) {
  hay_ = true;
  Lee();
}

void LineasGdm::Lee() {
  // Once the end is reached, hay_ stays false and Siguiente is not called again, so extra Avanza
  // calls are harmless.
  hay_ = hay_ && lector_.Siguiente(actual_);
  if (hay_ && !EstaEnBlanco(actual_) && !EsLineaDeEtiqueta(actual_)) {
    ++noLeidas_;
  }
}

ValorLeido LineasGdm::Toma(std::string_view etiqueta) const {
  return {ValorEtiqueta(actual_, etiqueta), lector_.NumeroLinea()};
}

void LineasGdm::Avanza() { Lee(); }

void LineasGdm::TomaCoordenada(ValorLeido& x, ValorLeido& y, ValorLeido& z) const {
  if (Es(etiqueta::kY)) {
    y = Toma(etiqueta::kY);
  } else if (Es(etiqueta::kX)) {
    x = Toma(etiqueta::kX);
  } else if (Es(etiqueta::kZ)) {
    z = Toma(etiqueta::kZ);
  }
}

void LineasGdm::FallaNumero(const ValorLeido& v, const std::exception& e) const {
  throw Error("Error en " + Ruta() + ", línea " + TextoEntero(v.linea) + ": " + e.what());
}

Fijo4 LineasGdm::Numero(const ValorLeido& v) const {
  try {
    return Fijo4::DesdeCrudo(LeeFijo4(v.texto));
  } catch (const ErrorNumero& e) {
    // FallaNumero always throws, so control never reaches the end of the function without a
    // return.
    FallaNumero(v, e);
  }
}

std::optional<CoordenadaLeida> LineasGdm::Coordenada(const ValorLeido& v) const {
  if (!v.Dado()) {
    return std::nullopt;
  }
  try {
    return CoordenadaLeida{LeeNumero(v.texto), Fijo4::DesdeCrudo(LeeFijo4(v.texto))};
  } catch (const ErrorNumero& e) {
    FallaNumero(v, e);
  }
}

}  // namespace velorin
