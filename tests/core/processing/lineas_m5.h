#pragma once

// Lines of Elta / Trimble 3300 field files for tests: each value placed at
// its columns (counted from 1), numbers right-aligned in their field.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

namespace velorin::prueba {

// A line of blanks with each text written from its column; the line ends
// where its last text ends.
inline std::string LineaM5(std::initializer_list<std::pair<std::size_t, std::string_view>> campos) {
  std::string linea;
  for (const auto& [columna, texto] : campos) {
    if (linea.size() < columna - 1 + texto.size()) {
      linea.resize(columna - 1 + texto.size(), ' ');
    }
    linea.replace(columna - 1, texto.size(), texto);
  }
  return linea;
}

// The text right-aligned in `ancho` columns.
inline std::string Derecha(std::string_view texto, std::size_t ancho) {
  return std::string(texto.size() < ancho ? ancho - texto.size() : 0, ' ') + std::string(texto);
}

// Angle files.
inline std::string EstacionM5(std::string_view numero, std::string_view x, std::string_view y) {
  return LineaM5({{18, "PI1"},
                  {32, "S"},
                  {41, Derecha(numero, 8)},
                  {50, "X"},
                  {51, Derecha(x, 16)},
                  {73, "Y"},
                  {74, Derecha(y, 16)}});
}
inline std::string OrientacionM5(std::string_view om) {
  return LineaM5({{18, "TI"}, {50, "m"}, {51, Derecha("1.000000", 16)}, {73, "Om"}, {75, Derecha(om, 15)}});
}
inline std::string CotaM5(std::string_view z) { return LineaM5({{18, "PI1"}, {96, "Z"}, {97, Derecha(z, 16)}}); }
// "th" and, when given, "ih" (an empty `ih` leaves the field blank).
inline std::string AlturasM5(std::string_view th, std::string_view ih) {
  return LineaM5({{18, "TI  INPUT"}, {50, "th"}, {52, Derecha(th, 15)}, {73, "ih"}, {75, Derecha(ih, 15)}});
}
inline std::string MedicionM5(std::string_view punto, std::string_view sd, std::string_view hz, std::string_view v) {
  return LineaM5({{18, "PI1"},
                  {38, Derecha(punto, 11)},
                  {50, "SD"},
                  {52, Derecha(sd, 15)},
                  {73, "Hz"},
                  {75, Derecha(hz, 15)},
                  {96, "V1"},
                  {98, Derecha(v, 15)}});
}
inline std::string FinM5() { return LineaM5({{18, "TI  FIN"}}); }

// Coordinate files.
inline std::string PuntoM5(std::string_view punto, std::string_view codigo, std::string_view x, std::string_view y,
                           std::string_view z) {
  return LineaM5({{18, "PI1"},
                  {32, codigo},
                  {39, Derecha(punto, 10)},
                  {50, "X"},
                  {51, Derecha(x, 16)},
                  {73, "Y"},
                  {75, Derecha(y, 16)},
                  {96, "Z"},
                  {98, Derecha(z, 16)}});
}
inline std::string EstacionConocidaM5() { return LineaM5({{18, "TI  ES.CON."}}); }
inline std::string EstacionBloqueM5(std::string_view nombre, std::string_view x, std::string_view y) {
  return LineaM5({{18, "PI1"}, {32, "S"}, {39, Derecha(nombre, 10)}, {51, Derecha(x, 16)}, {75, Derecha(y, 16)}});
}
inline std::string DetalleM5() { return LineaM5({{18, "TI  DETALLE"}}); }
inline std::string CotaBloqueM5(std::string_view z) { return LineaM5({{18, "PI1"}, {98, Derecha(z, 16)}}); }

}  // namespace velorin::prueba
