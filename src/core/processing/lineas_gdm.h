#pragma once

// Reading a GDM label file line by line, as the readers of processing do.

#include <optional>
#include <string>
#include <string_view>

#include "core/processing/estaciones.h"
#include "core/processing/etiquetas.h"
#include "core/shell/ficheros.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {

// A value as read, with the line it came from (for a message when it cannot
// be stored).
struct ValorLeido {
  std::string texto;
  int linea = 0;
  bool Dado() const { return !EstaEnBlanco(texto); }
};

// The lines of a label file with the current one at hand. Lines that are
// neither blank nor label lines are counted in `noLeidas` as they pass.
class LineasGdm {
 public:
  LineasGdm(LectorLineas& lector, int& noLeidas);

  bool Hay() const { return hay_; }
  bool Es(std::string_view etiqueta) const { return hay_ && EsEtiqueta(actual_, etiqueta); }
  ValorLeido Toma(std::string_view etiqueta) const;
  void Avanza();
  // A "38", "37" or "39" line sets X, Y or Z; other lines change nothing.
  void TomaCoordenada(ValorLeido& x, ValorLeido& y, ValorLeido& z) const;
  const std::string& Ruta() const { return lector_.Ruta(); }
  // The current line (empty past the end).
  const std::string& Actual() const { return actual_; }

  // A value stored to four decimals. Throws velorin::Error naming the file
  // and line when it cannot be stored.
  Fijo4 Numero(const ValorLeido& v) const;
  // The coordinate of a value the file gives, nullopt when it gives none.
  // Throws like Numero.
  std::optional<CoordenadaLeida> Coordenada(const ValorLeido& v) const;

 private:
  [[noreturn]] void FallaNumero(const ValorLeido& v, const std::exception& e) const;
  void Lee();

  LectorLineas& lector_;
  int& noLeidas_;
  std::string actual_;
  bool hay_ = false;
};

}  // namespace velorin
