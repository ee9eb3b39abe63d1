/*
 * Loads a processed job into TrabajoGuardar records and supplies the small text helpers the
 * writers share. LeeTrabajoGuardar opens the result file, takes the record count and angular flag
 * from its header, and passes the bases file only when one sits beside it. TrabajoDeFicheros then
 * reads the records by their 1-based numbers.
 */
#include "core/output/formatos/salida_formato.h"

#include <algorithm>
#include <cstdint>

#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin {

TrabajoGuardar TrabajoDeFicheros(const FicheroResultados& resultados, int numRegistros, bool angular,
                                 const FicheroBases* bases, int numBases) {
  TrabajoGuardar t;
  t.angular = angular;
  // A negative count reserves nothing, and the loop below then runs zero times.
  t.registros.reserve(static_cast<std::size_t>(std::max(numRegistros, 0)));
  for (int n = 1; n <= numRegistros; ++n) {
    t.registros.push_back(resultados.Lee(n));
  }
  if (bases != nullptr) {
    t.bases.reserve(static_cast<std::size_t>(std::max(numBases, 0)));
    for (int n = 1; n <= numBases; ++n) {
      t.bases.push_back(bases->Lee(n));
    }
  }
  return t;
}

TrabajoGuardar LeeTrabajoGuardar(const std::string& rutaResultados) {
  const FicheroResultados resultados = FicheroResultados::AbreLectura(rutaResultados);
  const CabeceraResultados cabecera = resultados.LeeCabecera();
  const std::string rutaBases = NombreDerivado(rutaResultados, ".bss");
  // When ExisteFichero gives 0, the job is built with empty bases.
  if (ExisteFichero(rutaBases) == 0) {
    return TrabajoDeFicheros(resultados, cabecera.NumRegistros, cabecera.DatosAngulares, nullptr, 0);
  }
  const FicheroBases bases = FicheroBases::AbreLectura(rutaBases);
  return TrabajoDeFicheros(resultados, cabecera.NumRegistros, cabecera.DatosAngulares, &bases, bases.LeeNumBases());
}

std::string NumRecortado(Fijo4 v, int decimales) { return FormatoNum(v, decimales, 0); }

std::string Derecha(std::string_view texto, std::size_t ancho) { return AlineaDer(texto, ancho); }

std::string SinBlancos(std::string_view texto) { return Recorta(texto); }

std::string Almacenado(std::string_view texto, std::size_t ancho) { return CampoFijo(texto, ancho); }

std::string RellenaHasta(std::string_view texto, std::size_t ancho) {
  std::string s(texto);
  if (s.size() < ancho) {
    s.append(ancho - s.size(), ' ');
  }
  return s;
}

// find gives npos when there is no point, and substr then keeps the whole name; "obra.v1.asc"
// gives "obra".
std::string HastaPrimerPunto(std::string_view nombre) { return std::string(nombre.substr(0, nombre.find('.'))); }

}  // namespace velorin
