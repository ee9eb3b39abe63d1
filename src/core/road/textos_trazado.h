#pragma once

// The text forms the road design programs write and read: the short number
// text with its leading zero, chainages written as kilometre + metres, values
// cut to a number of decimals, fixed columns of printed listings.

#include <cstddef>
#include <string>
#include <string_view>

namespace velorin {

// TextoCorto(v, n) with the leading zero put back: 0.5 gives "0.5", -0.25
// gives "-0.25", 1234.5678 with 3 gives "1234.568".
std::string TextoCortoConCero(double valor, int decimales);

// A value cut (not rounded) to `decimales` decimals, as text: "12.3456789"
// with 6 gives "12.345678"; a text with fewer decimals stays as it is. Blanks
// around it are dropped.
std::string CortaDecimales(std::string_view texto, int decimales);

// A chainage as the design programs print it: "k+m" (kilometre, "+",
// metres) joined into one number text ("1+234.567" gives "1234.567"; a
// kilometre part 0 is dropped, "0+045.2" gives "045.2", "0+000.000" gives
// "000.000"), then cut to `decimales` decimals. A chainage without "+" is
// metres as read, cut the same way.
std::string PkNormalizado(std::string_view texto, int decimales);

// Characters `desde` to `hasta` of a line (counted from 1, both included),
// without the blanks around them; a short line gives what it has, maybe
// nothing.
std::string Columnas(std::string_view linea, std::size_t desde, std::size_t hasta);

}  // namespace velorin
