// The CD/CI reduction of an ACU job: the bytes are the job. Whatever the
// bytes, reading either gives the setups and observations or fails with
// "Fichero Incorecto" (no record of the four types) or an error naming the
// file and line; every format is then made of whole CR LF lines with no
// "inf" or "nan", and the full listing has one line per setup and per
// observation.

#include <cstdint>
#include <string>

#include "comun.h"
#include "core/acu/circulo.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"

using namespace velorin;

namespace {

// Lines ended by CR LF only: no lone CR or LF, nothing after the last CR LF.
std::size_t LineasCrlf(const std::string& texto) {
  std::size_t lineas = 0;
  for (std::size_t i = 0; i < texto.size(); ++i) {
    if (texto[i] == '\r') {
      EXIGE(i + 1 < texto.size() && texto[i + 1] == '\n');
      ++lineas;
      ++i;
    } else {
      EXIGE(texto[i] != '\n');
    }
  }
  EXIGE(texto.empty() || texto.back() == '\n');
  return lineas;
}

bool HayRegistro(std::string_view bytes) {
  std::size_t i = 0;
  while (i <= bytes.size()) {
    std::size_t fin = bytes.find_first_of("\r\n", i);
    if (fin == std::string_view::npos) {
      fin = bytes.size();
    }
    if (EsRegistroCirculo(bytes.substr(i, fin - i))) {
      return true;
    }
    i = fin + 1;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t n) {
  const std::string_view entrada = fuzz::Bytes(bytes, n);
  LectorLineas lector = LectorLineas::DeTexto(std::string(entrada), "circulo");
  int avisos = 0;
  int ultimo = 0;
  std::optional<CirculoAcu> circulo;
  try {
    circulo = CirculoAcu::Lee(lector, [&](int hechos, int total) {
      EXIGE(hechos == ultimo + 1 && hechos <= total);
      ultimo = hechos;
      ++avisos;
    });
  } catch (const ErrorFicheroIncorecto&) {
    EXIGE(!HayRegistro(entrada));
    return 0;
  } catch (const Error& e) {
    EXIGE(std::string(e.what()).rfind("Error en circulo, l\xC3\xADnea ", 0) == 0);
    return 0;
  }
  EXIGE(avisos > 0);
  EXIGE(circulo->OrdenFichero().size() == circulo->Observaciones().size());
  for (const ACU_Pto& p : circulo->Observaciones()) {
    EXIGE(circulo->Estacion(p.NObs) != nullptr || p.NObs.empty());
  }
  for (FormatoCirculo f :
       {FormatoCirculo::kCompleto, FormatoCirculo::kTopcal, FormatoCirculo::kMdt, FormatoCirculo::kPromedios}) {
    std::string salida;
    try {
      salida = circulo->Salida(f, {0, 0, 0});
    } catch (const ErrorNumero&) {
      continue;  // a value too large to average: reported, nothing written
    }
    const std::size_t lineas = LineasCrlf(salida);
    EXIGE(salida.find("inf") == std::string::npos || entrada.find("inf") != std::string_view::npos);
    EXIGE(salida.find("nan") == std::string::npos || entrada.find("nan") != std::string_view::npos);
    if (f == FormatoCirculo::kCompleto) {
      EXIGE(lineas == 6 + circulo->Estaciones().size() + circulo->Observaciones().size());
    }
    if (f == FormatoCirculo::kTopcal) {
      EXIGE(lineas == circulo->Promedios().size());
    }
  }
  return 0;
}
