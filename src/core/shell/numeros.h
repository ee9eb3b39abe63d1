#pragma once

// The one place where numbers are read from text, rounded, stored as fixed-4
// and turned back into text. Nothing else in Velorin formats, parses or rounds
// numbers, and nothing here depends on the C or C++ locale: a Spanish desktop
// uses a decimal comma, files always use the point.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace velorin {

// Reads the number at the start of a text: leading blanks and tabs skipped,
// then the longest prefix [+|-]digits[.digits] (at least one digit), with an
// optional complete exponent (E|e)[+|-]digits. No number gives 0; "1.2.3"
// gives 1.2, "1e" gives 1. A value beyond the range of double throws
// ErrorNumero; one too small to represent reads as 0.
double LeeNumero(std::string_view texto);

// The number of a text, or nothing when the text is blank (a value the
// design or the user left out).
std::optional<double> LeeNumeroSiHay(std::string_view texto);

// A number typed by the user: a comma counts as the decimal point.
double LeeNumeroTecleado(std::string_view texto);

// True when the whole text is a plain decimal: [+|-] digits [. digits] or
// . digits, with an optional exponent (e|E [+|-] digits); no blanks.
bool EsNumeroDecimal(std::string_view texto);

// A whole number written as [+|-]digits with optional blanks around it and
// nothing else; anything else (or a value outside long long) gives nullopt.
std::optional<long long> LeeEntero(std::string_view texto);

// Every "," replaced by ".".
std::string PuntoDecimal(std::string_view texto);

// R(v, n): v written with 15 significant digits, that decimal rounded to n
// places, a tie going to the even digit. R(2.675, 2) = 2.68, R(0.125, 2) = 0.12.
// Throws ErrorNumero when v is not finite or R(v, n) is beyond the range of
// double (next to the largest double).
double Redondea(double valor, int decimales);

// The neutral number-to-text form: a blank (non-negative) or "-", then up to
// 15 significant digits without trailing zeros, no "0" before the point
// (" .5", "-.25"), " 0" for zero; exponent form ("1E-05", "1E+15") only below
// 1E-4 or from 1E15 up. Throws ErrorNumero when v is not finite.
std::string TextoNumero(double valor);

// TextoNumero without its leading blank.
std::string TextoNumeroSinBlanco(double valor);

// A whole number as plain digits with "-" when negative, no blanks.
std::string TextoEntero(long long valor);

// The number of a text rounded to `decimales` places and written with exactly
// that many decimals ("0." before a fraction, never an exponent), right-aligned
// in `ancho` characters (a longer text is returned whole). Commas count as the
// decimal point. With 0 decimals the text is only stripped of the blanks
// around it, neither read nor rounded.
std::string FormatoNum(std::string_view texto, int decimales, int ancho);
std::string FormatoNum(double valor, int decimales, int ancho);

// The number of a text rounded to `decimales` places in number-to-text form
// without blanks; a leading "." becomes "0." and "-." becomes "-0.".
std::string RedondeaTexto(std::string_view texto, int decimales);

// The shortest decimal text of a value: at most 15 significant digits, "."
// as separator, no trailing zeros, never an exponent, no "0" before the point
// between -1 and 1 (".5", "-.25"), "0" for zero. Throws ErrorNumero when v is
// not finite.
std::string TextoCorto(double valor);
// TextoCorto of R(v, n): TextoCorto(0.5, 3) is ".5", TextoCorto(1234.5678, 3)
// is "1234.568", TextoCorto(-0.0001, 3) is "0".
std::string TextoCorto(double valor, int decimales);

// The leading zero put back: ".5" becomes "0.5", "-.25" becomes "-0.25";
// any other text is returned as it is.
std::string ConCeroDelante(std::string_view texto);

// A grade text with exactly five decimals: the leading zero put back, then
// "0"s appended up to five decimals (".00000" when there is no point); a text
// with more decimals is kept whole. "-.025" gives "-0.02500", "3" gives
// "3.00000".
std::string Formatea5Dec(std::string_view texto);

// Fixed-4 storage: the integer R(v, 4) x 10 000 taken from the decimal digits.
// Throws ErrorNumero when v is not finite or the integer does not fit in 64 bits.
std::int64_t CodificaFijo4(double valor);
double DecodificaFijo4(std::int64_t crudo);
// The number at the start of a text (as LeeNumero reads it) stored as fixed-4:
// CodificaFijo4(LeeNumero(texto)), without the detour through a double when
// the text is a plain decimal.
std::int64_t LeeFijo4(std::string_view texto);

// A value as stored in a binary record: four decimals, held exactly.
class Fijo4 {
 public:
  constexpr Fijo4() = default;
  explicit Fijo4(double valor) : crudo_(CodificaFijo4(valor)) {}
  static constexpr Fijo4 DesdeCrudo(std::int64_t crudo) {
    Fijo4 f;
    f.crudo_ = crudo;
    return f;
  }
  constexpr std::int64_t Crudo() const { return crudo_; }
  double Valor() const { return DecodificaFijo4(crudo_); }
  friend constexpr bool operator==(Fijo4, Fijo4) = default;

 private:
  std::int64_t crudo_ = 0;
};

// FormatoNum of a stored value. A stored value is an exact decimal of four
// places, so it is rounded from its integer (half to even, as FormatoNum
// rounds) without going through text; the text is FormatoNum's to the byte.
std::string FormatoNum(Fijo4 valor, int decimales, int ancho);

}  // namespace velorin

namespace velorin {

// A decimal text rounded half up on its own digits (a tie goes away from
// zero), not through a double: the digits beyond `decimales` cut, the last
// kept one raised when the first cut digit is 5 or more, zeros added up to
// `decimales`, "0" before a leading point. A comma counts as the point; blanks
// around the text are ignored. "123.45678" with 4 gives "123.4568",
// "-.5" with 3 gives "-0.500". nullopt when the text is not a plain decimal
// number ([+|-]digits[.digits] or [+|-].digits).
std::optional<std::string> RedondeaMitadArriba(std::string_view texto, int decimales);

}  // namespace velorin
