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
  if (ExisteFichero(rutaBases) == 0) {
    return TrabajoDeFicheros(resultados, cabecera.NumRegistros, cabecera.DatosAngulares, nullptr, 0);
  }
  const FicheroBases bases = FicheroBases::AbreLectura(rutaBases);
  return TrabajoDeFicheros(resultados, cabecera.NumRegistros, cabecera.DatosAngulares, &bases, bases.LeeNumBases());
}

std::string NumAncho(Fijo4 v, int decimales, int ancho) {
  constexpr std::uint64_t kPotencias[] = {1, 10, 100, 1000, 10000};
  const std::int64_t crudo = v.Crudo();
  // Up to 15 significant digits the value's 15-digit form is the value
  // itself; beyond, and for more than four decimals, FormatoNum decides.
  constexpr std::int64_t kLimite = 1'000'000'000'000'000;
  if (decimales < 1 || decimales > 4 || crudo >= kLimite || crudo <= -kLimite) {
    return FormatoNum(v.Valor(), decimales, ancho);
  }
  const bool negativo = crudo < 0;
  const std::uint64_t magnitud = negativo ? static_cast<std::uint64_t>(-crudo) : static_cast<std::uint64_t>(crudo);
  const std::uint64_t divisor = kPotencias[4 - decimales];
  std::uint64_t q = magnitud / divisor;
  const std::uint64_t resto = magnitud % divisor;
  if (resto * 2 > divisor || (resto * 2 == divisor && (q & 1) != 0)) {
    ++q;
  }
  // A value that rounds to zero is written without its sign.
  const bool conSigno = negativo && q != 0;
  // Written backwards into a buffer: the decimals, the point, the whole
  // part, the sign, then the blanks up to the width.
  char buffer[64];
  char* const fin = buffer + sizeof buffer;
  char* p = fin;
  for (int i = 0; i < decimales; ++i) {
    *--p = static_cast<char>('0' + q % 10);
    q /= 10;
  }
  *--p = '.';
  do {
    *--p = static_cast<char>('0' + q % 10);
    q /= 10;
  } while (q != 0);
  if (conSigno) {
    *--p = '-';
  }
  const std::size_t largo = static_cast<std::size_t>(fin - p);
  const std::size_t blancos = ancho > 0 && largo < static_cast<std::size_t>(ancho) ? ancho - largo : 0;
  std::string texto(blancos, ' ');
  texto.append(p, largo);
  return texto;
}

std::string NumRecortado(Fijo4 v, int decimales) { return NumAncho(v, decimales, 0); }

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

std::string HastaPrimerPunto(std::string_view nombre) { return std::string(nombre.substr(0, nombre.find('.'))); }

}  // namespace velorin
