/*
 * Holds the pieces the label converters share: saving a run's files as one group, padding column
 * fields, matching and reading label lines, and copying a file line by line with some lines
 * replaced.
 */
#include "core/labels/conversion.h"

#include <memory>

#include "core/road/error_trazado.h"
#include "core/shell/ficheros.h"

namespace velorin {

// Each output is copied into the group in the order given, and GuardaJuntos does the
// all-or-nothing placing.
void GuardaSalidas(const std::vector<SalidaConversion>& salidas) {
  std::vector<SalidaDelGrupo> grupo;
  for (const SalidaConversion& s : salidas) {
    grupo.push_back({s.ruta, s.bytes});
  }
  GuardaJuntos(grupo);
}

std::string CampoColumna(std::string_view valor) {
  std::string campo(valor);
  // "abc" grows to 12 characters and a 13-character value to 14. A value of exactly 12 stays 12
  // with no blank, so it runs straight into the next field.
  campo.resize(campo.size() < 12 ? 12 : campo.size() + (campo.size() > 12 ? 1 : 0), ' ');
  return campo;
}

bool LineaDeClave(std::string_view linea, std::string_view clave) {
  if (clave.empty() || clave.size() > 2 || !linea.starts_with(clave)) {
    return false;
  }
  // With key "37", "37=5" matches, but "370=5" fails because line[2] is '0', and a line that is
  // just "37" fails because nothing follows the key.
  return clave.back() == '=' || (linea.size() > clave.size() && linea[clave.size()] == '=');
}

std::string_view ValorDeClave(std::string_view linea, std::string_view clave) {
  // The key must not be empty, as LineaDeClave already requires. "5=" on "5=ABC" starts at 2 and
  // gives "ABC"; "37" on "37=12" starts at 3 and gives "12"; a line with nothing after the "="
  // gives an empty view.
  const std::size_t desde = clave.back() == '=' ? clave.size() : clave.size() + 1;
  return desde < linea.size() ? linea.substr(desde) : std::string_view{};
}

std::string ReescribeLineas(LectorLineas& lector,
                            const std::function<std::optional<std::string>(const std::string&)>& cambia,
                            int& cambiadas) {
  std::string salida;
  cambiadas = 0;
  std::string linea;
  while (lector.Siguiente(linea)) {
    if (std::optional<std::string> nueva = cambia(linea)) {
      salida += *nueva;
      ++cambiadas;
    } else {
      salida += linea;
    }
    // Every line, the last included, ends in CR LF whatever the source used.
    salida += "\r\n";
  }
  return salida;
}

}  // namespace velorin
