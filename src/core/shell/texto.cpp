/*
 * Converts between Windows-1252 bytes and UTF-8, and provides the blank, field and comma helpers
 * that fixed-width records and text files use. Both conversions go through code points:
 * CodigoDeByte and AnadeUtf8 on the way out, SiguienteCodigo and a reverse search of kAltos on the
 * way in. The rest are pure functions on byte strings, and all of them treat only 0x20 as a blank.
 */
#include "core/shell/texto.h"

#include <array>
#include <cstdint>

namespace velorin {
namespace {

// Code points of the bytes 0x80..0x9F; the rest of the page equals Latin-1.
constexpr std::array<char32_t, 32> kAltos = {0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,  //
                                             0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,  //
                                             0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,  //
                                             0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Only the 32 bytes 0x80..0x9F are looked up in the table; every other byte is its own code point.
char32_t CodigoDeByte(unsigned char b) {
  return (b >= 0x80 && b <= 0x9F) ? kAltos[b - 0x80] : static_cast<char32_t>(b);
}

// Writes at most three bytes, which covers code points below 0x10000.
void AnadeUtf8(std::string& salida, char32_t c) {
  if (c < 0x80) {
    salida += static_cast<char>(c);
  } else if (c < 0x800) {
    salida += static_cast<char>(0xC0 | (c >> 6));
    salida += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    salida += static_cast<char>(0xE0 | (c >> 12));
    salida += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    salida += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Decodes one UTF-8 sequence at `i`. Returns the code point and advances `i`,
// or returns U+FFFF and advances by one byte when the sequence is malformed.
char32_t SiguienteCodigo(std::string_view t, std::size_t& i) {
  constexpr char32_t kMalo = 0xFFFF;
  const auto b0 = static_cast<unsigned char>(t[i]);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  std::size_t largo = 0;
  char32_t c = 0;
  char32_t minimo = 0;
  // The lead byte fixes the sequence length and the smallest code point that length may encode. An
  // overlong form such as C0 80 decodes to 0, which is below 0x80, and is rejected further down.
  if ((b0 & 0xE0) == 0xC0) {
    largo = 2, c = b0 & 0x1F, minimo = 0x80;
  } else if ((b0 & 0xF0) == 0xE0) {
    largo = 3, c = b0 & 0x0F, minimo = 0x800;
  } else if ((b0 & 0xF8) == 0xF0) {
    largo = 4, c = b0 & 0x07, minimo = 0x10000;
  } else {
    ++i;
    return kMalo;
  }
  // Checked before the continuation bytes are read, so a sequence cut short at the end never reads
  // past the text.
  if (i + largo > t.size()) {
    ++i;
    return kMalo;
  }
  for (std::size_t k = 1; k < largo; ++k) {
    const auto b = static_cast<unsigned char>(t[i + k]);
    if ((b & 0xC0) != 0x80) {
      ++i;
      return kMalo;
    }
    c = (c << 6) | (b & 0x3F);
  }
  if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++i;
    return kMalo;
  }
  i += largo;
  return c;
}

bool EsBlanco(char c) { return c == ' '; }

}  // namespace

std::string Cp1252AUtf8(std::string_view bytes) {
  std::string salida;
  salida.reserve(bytes.size());
  for (char b : bytes) {
    AnadeUtf8(salida, CodigoDeByte(static_cast<unsigned char>(b)));
  }
  return salida;
}

std::string Utf8ACp1252(std::string_view utf8) {
  std::string salida;
  salida.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const char32_t c = SiguienteCodigo(utf8, i);
    char byte = '?';
    // ASCII and U+00A0..U+00FF are the same number as bytes. Anything else is searched among the
    // 32 table entries, and a code point not found stays "?".
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
      byte = static_cast<char>(c);
    } else {
      for (std::size_t k = 0; k < kAltos.size(); ++k) {
        if (kAltos[k] == c) {
          byte = static_cast<char>(0x80 + k);
          break;
        }
      }
    }
    salida += byte;
  }
  return salida;
}

bool EsUtf8Valido(std::string_view texto) {
  std::size_t i = 0;
  while (i < texto.size()) {
    const std::size_t antes = i;
    const char32_t c = SiguienteCodigo(texto, i);
    // A real U+FFFF (EF BF BF) advances three bytes and an ASCII byte has a lead below 0x80. Only
    // the error case, one step over a byte of 0x80 or more, fails the check.
    if (c == 0xFFFF && i == antes + 1 && static_cast<unsigned char>(texto[antes]) >= 0x80) {
      return false;
    }
  }
  return true;
}

std::string CampoFijo(std::string_view texto, std::size_t ancho) {
  // substr clamps to the text, so a short text is padded and a long one is cut.
  std::string r(texto.substr(0, ancho));
  r.resize(ancho, ' ');
  return r;
}

std::string Recorta(std::string_view texto) {
  // Only 0x20 is trimmed; tabs stay, unlike LineaEnBlanco.
  const auto inicio = texto.find_first_not_of(' ');
  if (inicio == std::string_view::npos) {
    return {};
  }
  const auto fin = texto.find_last_not_of(' ');
  return std::string(texto.substr(inicio, fin - inicio + 1));
}

bool LineaEnBlanco(std::string_view linea) { return linea.find_first_not_of(" \t") == std::string_view::npos; }

bool EstaEnBlanco(std::string_view texto) { return texto.find_first_not_of(' ') == std::string_view::npos; }

std::string RellenaDer(std::string_view texto, std::size_t ancho) {
  std::string r;
  // Blanks inside the text go too: "A B" at width 5 gives "AB   ".
  for (char c : texto) {
    if (!EsBlanco(c)) {
      r += c;
    }
  }
  if (r.size() < ancho) {
    r.append(ancho - r.size(), ' ');
  }
  return r;
}

std::string AlineaDer(std::string_view texto, std::size_t ancho) {
  std::string r = Recorta(texto);
  if (r.size() < ancho) {
    r.insert(0, ancho - r.size(), ' ');
  }
  return r;
}

// The views point into `texto`, so the caller's text must outlive them. An empty text gives one
// empty field, and a trailing comma gives a final empty field.
std::vector<std::string_view> PartePorComas(std::string_view texto) {
  std::vector<std::string_view> campos;
  std::size_t desde = 0;
  while (true) {
    const std::size_t coma = texto.find(',', desde);
    campos.push_back(texto.substr(desde, coma == std::string_view::npos ? std::string_view::npos : coma - desde));
    if (coma == std::string_view::npos) {
      return campos;
    }
    desde = coma + 1;
  }
}

std::string_view Medio(std::string_view texto, std::size_t desde, std::size_t longitud) {
  // Position 0 and positions past the end give an empty view. For "ABC", desde 3 gives "C" and
  // desde 4 gives "". substr clamps a length that runs beyond the end.
  if (desde == 0 || desde > texto.size()) {
    return {};
  }
  return texto.substr(desde - 1, longitud);
}

std::string Cita(std::string_view texto) {
  // A text of exactly kLongitudCita bytes is kept whole, with no "...".
  if (texto.size() <= kLongitudCita) {
    return std::string(texto);
  }
  return std::string(texto.substr(0, kLongitudCita)) + "...";
}

std::string DesdeTexto(std::string_view codificado) {
  std::string r(codificado);
  for (std::size_t i = 0; i < r.size(); ++i) {
    // The shift grows with the position and is reduced modulo 256. Adding 256 before subtracting
    // keeps the unsigned value from wrapping below zero: a stored 0x01 with shift 3 gives 1 + 256
    // - 3 = 254.
    const auto desplazamiento = static_cast<unsigned>(i + 1 + kDesplazamientoTexto);
    r[i] = static_cast<char>((static_cast<unsigned char>(r[i]) + 256u - desplazamiento % 256u) % 256u);
  }
  return r;
}

// The exact inverse of DesdeTexto: the same shift per position, added instead of subtracted.
std::string HaciaTexto(std::string_view claro) {
  std::string r(claro);
  for (std::size_t i = 0; i < r.size(); ++i) {
    const auto desplazamiento = static_cast<unsigned>(i + 1 + kDesplazamientoTexto);
    r[i] = static_cast<char>((static_cast<unsigned char>(r[i]) + desplazamiento) % 256u);
  }
  return r;
}

}  // namespace velorin
