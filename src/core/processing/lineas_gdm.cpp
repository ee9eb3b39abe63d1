#include "core/processing/lineas_gdm.h"

#include "core/bases/bases.h"
#include "core/shell/error.h"

namespace velorin {

LineasGdm::LineasGdm(const std::string& ruta) : lector_(LectorLineas::DeFichero(ruta)), ruta_(ruta) {
  hay_ = lector_.Siguiente(actual_);
}

ValorLeido LineasGdm::Toma(std::string_view etiqueta) const {
  return {ValorEtiqueta(actual_, etiqueta), lector_.NumeroLinea()};
}

void LineasGdm::Avanza() { hay_ = hay_ && lector_.Siguiente(actual_); }

void LineasGdm::TomaCoordenada(ValorLeido& x, ValorLeido& y, ValorLeido& z) const {
  if (Es("37")) {
    y = Toma("37");
  } else if (Es("38")) {
    x = Toma("38");
  } else if (Es("39")) {
    z = Toma("39");
  }
}

Fijo4 LineasGdm::Numero(const ValorLeido& v) const {
  try {
    return Fijo4(LeeNumero(v.texto));
  } catch (const ErrorNumero& e) {
    throw Error("Error en " + ruta_ + ", línea " + TextoEntero(v.linea) + ": " + e.what());
  }
}

bool DifierenCoordenadas(const std::array<Fijo4, 3>& a, const std::array<Fijo4, 3>& b) {
  for (std::size_t i = 0; i < 3; ++i) {
    if (DifierenMasDeUnCentimetro(a[i], b[i])) {
      return true;
    }
  }
  return false;
}

}  // namespace velorin
