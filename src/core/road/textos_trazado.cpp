/*
 * Helpers for the text forms of road listings: numbers cut by truncating their text, "k+m"
 * chainages joined into metres, and fixed columns sliced from a line.
 */
#include "core/road/textos_trazado.h"

#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {

std::string TextoCortoConCero(double valor, int decimales) { return ConCeroDelante(TextoCorto(valor, decimales)); }

std::string CortaDecimales(std::string_view texto, int decimales) {
  std::string t = Recorta(texto);
  const std::size_t punto = t.find('.');
  // With 0 decimals the cut leaves the point itself, so "12.7" becomes "12." and then "12".
  if (punto != std::string::npos && t.size() - punto - 1 > static_cast<std::size_t>(decimales)) {
    t.resize(punto + 1 + static_cast<std::size_t>(decimales));
    if (decimales == 0) {
      t.pop_back();
    }
  }
  return t;
}

std::string PkNormalizado(std::string_view texto, int decimales) {
  const std::string t = Recorta(texto);
  const std::size_t mas = t.find('+');
  if (mas == std::string::npos) {
    return CortaDecimales(t, decimales);
  }
  const std::string kilometros = Recorta(std::string_view(t).substr(0, mas));
  const std::string metros = Recorta(std::string_view(t).substr(mas + 1));
  const bool kilometroCero = !kilometros.empty() && kilometros.find_first_not_of('0') == std::string::npos;
  // The parts are joined as text, not added, so the metres must carry their three digits: "1+5"
  // gives "15".
  return CortaDecimales((kilometroCero ? std::string() : kilometros) + metros, decimales);
}

std::string Columnas(std::string_view linea, std::size_t desde, std::size_t hasta) {
  // Columns count from 1, so a start of 0 or a reversed range gives nothing.
  if (desde == 0 || hasta < desde) {
    return {};
  }
  return Recorta(Medio(linea, desde, hasta - desde + 1));
}

}  // namespace velorin
