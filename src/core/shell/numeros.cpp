#include "core/shell/numeros.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "core/shell/error.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// An exact decimal: (negativo ? -1 : 1) x digitos x 10^exponente. `digitos`
// has no leading or trailing zeros; zero is the empty string (and never
// negative).
struct Decimal {
  bool negativo = false;
  std::string digitos;
  int exponente = 0;

  bool EsCero() const { return digitos.empty(); }
};

void Normaliza(Decimal& d) {
  const auto primero = d.digitos.find_first_not_of('0');
  if (primero == std::string::npos) {
    d = Decimal{};
    return;
  }
  d.digitos.erase(0, primero);
  const auto ultimo = d.digitos.find_last_not_of('0');
  d.exponente += static_cast<int>(d.digitos.size() - 1 - ultimo);
  d.digitos.erase(ultimo + 1);
}

void ExigeFinito(double valor) {
  if (!std::isfinite(valor)) {
    throw ErrorNumero("Valor numérico no válido (infinito o indeterminado)");
  }
}

// The digits and exponent of a text "d.ddde+XX" written by to_chars.
Decimal DesdeCientifico(std::string_view texto, bool negativo) {
  Decimal d;
  d.negativo = negativo;
  const auto e = texto.find('e');
  d.digitos.reserve(17);
  for (std::size_t i = 0; i < e; ++i) {
    if (texto[i] != '.') {
      d.digitos.push_back(texto[i]);
    }
  }
  int exp10 = 0;
  const char* inicio = texto.data() + e + 1;
  if (*inicio == '+') {
    ++inicio;
  }
  std::from_chars(inicio, texto.data() + texto.size(), exp10);
  d.exponente = exp10 - static_cast<int>(d.digitos.size() - 1);
  Normaliza(d);
  return d;
}

// The value written with 15 significant digits, correctly rounded, the slow
// way: to_chars with a precision.
Decimal Decimal15Exacto(double valor) {
  // Scientific with 14 decimals: "d.dddddddddddddde+XX", 15 digits in all.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific, 14);
  return DesdeCientifico(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), std::signbit(valor));
}

// The value written with 15 significant digits, correctly rounded. The
// shortest form that reads back as the value (much cheaper to write) is the
// same decimal when it has at most 15 digits: a double's neighbours are
// closer than 15-digit decimals are to each other, so no other 15-digit
// decimal is as near. With 16 or 17 digits, rounding it to 15 gives the same
// digits unless what it drops is exactly a half; that case takes the slow way.
Decimal Decimal15(double valor) {
  ExigeFinito(valor);
  if (valor == 0.0) {
    return Decimal{};
  }
  if (std::fabs(valor) < std::numeric_limits<double>::min()) {
    return Decimal15Exacto(valor);  // subnormal: fewer bits than 15 digits need
  }
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific);
  Decimal d = DesdeCientifico(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)), std::signbit(valor));
  constexpr std::size_t kCifras = 15;
  if (d.digitos.size() <= kCifras) {
    return d;
  }
  const std::string_view descartados = std::string_view(d.digitos).substr(kCifras);
  if (descartados == "5") {
    return Decimal15Exacto(valor);
  }
  const bool sube = descartados[0] >= '5';
  d.exponente += static_cast<int>(descartados.size());
  d.digitos.resize(kCifras);
  if (sube) {
    std::size_t i = kCifras;
    while (i > 0 && d.digitos[i - 1] == '9') {
      d.digitos[--i] = '0';
    }
    if (i == 0) {
      d.digitos.insert(d.digitos.begin(), '1');
    } else {
      ++d.digitos[i - 1];
    }
  }
  Normaliza(d);
  return d;
}

// Rounds to `decimales` places, a tie going to the even digit.
Decimal RedondeaDecimal(Decimal d, int decimales) {
  if (d.EsCero() || -d.exponente <= decimales) {
    return d;
  }
  const std::size_t quitar = static_cast<std::size_t>(-d.exponente - decimales);
  const std::size_t largo = d.digitos.size();
  if (quitar > largo) {
    // Below half a unit of the last kept place: rounds to zero.
    return Decimal{};
  }
  std::string conservados = d.digitos.substr(0, largo - quitar);
  const std::string_view descartados = std::string_view(d.digitos).substr(largo - quitar);
  bool sube = false;
  if (descartados[0] > '5') {
    sube = true;
  } else if (descartados[0] == '5') {
    const bool resto = descartados.find_first_not_of('0', 1) != std::string_view::npos;
    const int ultimo = conservados.empty() ? 0 : conservados.back() - '0';
    sube = resto || (ultimo % 2 == 1);
  }
  if (sube) {
    int i = static_cast<int>(conservados.size()) - 1;
    while (i >= 0 && conservados[static_cast<std::size_t>(i)] == '9') {
      conservados[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      conservados.insert(conservados.begin(), '1');
    } else {
      ++conservados[static_cast<std::size_t>(i)];
    }
  }
  Decimal r;
  r.negativo = d.negativo;
  r.digitos = std::move(conservados);
  r.exponente = -decimales;
  Normaliza(r);
  return r;
}

double ADoble(const Decimal& d) {
  if (d.EsCero()) {
    return 0.0;
  }
  const std::string texto = (d.negativo ? "-" : "") + d.digitos + "e" + std::to_string(d.exponente);
  double valor = 0.0;
  const auto r = std::from_chars(texto.data(), texto.data() + texto.size(), valor);
  if (r.ec == std::errc::result_out_of_range && d.exponente > 0) {
    // 15 digits of a value next to the largest double may round beyond it.
    throw ErrorNumero("Número fuera de rango: " + texto);
  }
  return valor;
}

// Plain fixed notation with exactly `decimales` digits after the point (none
// and no point when 0). The decimal must already be rounded to that many places.
std::string TextoFijo(const Decimal& d, int decimales) {
  std::string entera;
  std::string fraccion;
  if (d.EsCero()) {
    entera = "0";
  } else if (d.exponente >= 0) {
    entera = d.digitos + std::string(static_cast<std::size_t>(d.exponente), '0');
  } else {
    const std::size_t lugares = static_cast<std::size_t>(-d.exponente);
    if (d.digitos.size() > lugares) {
      entera = d.digitos.substr(0, d.digitos.size() - lugares);
      fraccion = d.digitos.substr(d.digitos.size() - lugares);
    } else {
      entera = "0";
      fraccion = std::string(lugares - d.digitos.size(), '0') + d.digitos;
    }
  }
  if (decimales > 0) {
    fraccion.resize(static_cast<std::size_t>(decimales), '0');
  }
  std::string texto = d.negativo ? "-" : "";
  texto += entera;
  if (!fraccion.empty()) {
    texto += '.';
    texto += fraccion;
  }
  return texto;
}

// The neutral number-to-text form of a decimal (at most 15 significant digits).
std::string TextoNeutro(const Decimal& d) {
  if (d.EsCero()) {
    return " 0";
  }
  std::string texto = d.negativo ? "-" : " ";
  const int largo = static_cast<int>(d.digitos.size());
  const int exp10 = largo - 1 + d.exponente;  // exponent of the first digit
  if (exp10 < -4 || exp10 >= 15) {
    texto += d.digitos[0];
    if (largo > 1) {
      texto += '.';
      texto.append(d.digitos, 1);
    }
    texto += 'E';
    texto += exp10 < 0 ? '-' : '+';
    const std::string cifras = std::to_string(exp10 < 0 ? -exp10 : exp10);
    if (cifras.size() < 2) {
      texto += '0';
    }
    texto += cifras;
  } else if (d.exponente >= 0) {
    texto += d.digitos;
    texto.append(static_cast<std::size_t>(d.exponente), '0');
  } else if (exp10 >= 0) {
    const std::size_t enteros = static_cast<std::size_t>(exp10 + 1);
    texto.append(d.digitos, 0, enteros);
    texto += '.';
    texto.append(d.digitos, enteros);
  } else {
    texto += '.';
    texto.append(static_cast<std::size_t>(-exp10 - 1), '0');
    texto += d.digitos;
  }
  return texto;
}

std::string_view RecortaBlancos(std::string_view texto) {
  const auto inicio = texto.find_first_not_of(' ');
  if (inicio == std::string_view::npos) {
    return {};
  }
  const auto fin = texto.find_last_not_of(' ');
  return texto.substr(inicio, fin - inicio + 1);
}

bool EsDigito(char c) { return c >= '0' && c <= '9'; }

std::string AlineaIzquierda(std::string texto, int ancho) {
  if (ancho > 0 && texto.size() < static_cast<std::size_t>(ancho)) {
    texto.insert(0, static_cast<std::size_t>(ancho) - texto.size(), ' ');
  }
  return texto;
}

// Moves i past the blanks and tabs and the sign that may begin a number;
// true for "-".
bool SaltaBlancosYSigno(std::string_view texto, std::size_t& i) {
  while (i < texto.size() && (texto[i] == ' ' || texto[i] == '\t')) {
    ++i;
  }
  if (i < texto.size() && (texto[i] == '+' || texto[i] == '-')) {
    return texto[i++] == '-';
  }
  return false;
}

}  // namespace

double LeeNumero(std::string_view texto) {
  const std::size_t n = texto.size();
  std::size_t i = 0;
  while (i < n && (texto[i] == ' ' || texto[i] == '\t')) {
    ++i;
  }
  const std::size_t inicioNumero = i;
  const bool negativo = SaltaBlancosYSigno(texto, i);
  const std::size_t inicioEntera = i;
  while (i < n && EsDigito(texto[i])) {
    ++i;
  }
  const std::string_view entera = texto.substr(inicioEntera, i - inicioEntera);
  std::string_view fraccion;
  if (i + 1 < n && texto[i] == '.' && EsDigito(texto[i + 1])) {
    const std::size_t inicioFraccion = ++i;
    while (i < n && EsDigito(texto[i])) {
      ++i;
    }
    fraccion = texto.substr(inicioFraccion, i - inicioFraccion);
  }
  if (entera.empty() && fraccion.empty()) {
    return 0.0;
  }
  std::string_view exponente;
  std::size_t finNumero = i;
  if (i < n && (texto[i] == 'E' || texto[i] == 'e')) {
    std::size_t j = i + 1;
    if (j < n && (texto[j] == '+' || texto[j] == '-')) {
      ++j;
    }
    const std::size_t inicioCifras = j;
    while (j < n && EsDigito(texto[j])) {
      ++j;
    }
    if (j > inicioCifras) {
      exponente = texto.substr(i + 1, j - i - 1);
      finNumero = j;
    }
  }

  std::string normal = negativo ? "-" : "";
  normal += entera.empty() ? std::string_view("0") : entera;
  if (!fraccion.empty()) {
    normal += '.';
    normal += fraccion;
  }
  if (!exponente.empty()) {
    normal += 'e';
    normal += exponente.front() == '+' ? exponente.substr(1) : exponente;
  }
  double valor = 0.0;
  const auto r = std::from_chars(normal.data(), normal.data() + normal.size(), valor);
  if (r.ec == std::errc::result_out_of_range) {
    // Tell an overflow from an underflow by the position of the first
    // significant digit and the exponent.
    const std::string cifras = std::string(entera) + std::string(fraccion);
    const auto primera = cifras.find_first_not_of('0');
    if (primera == std::string::npos) {
      return 0.0;
    }
    long long magnitud = static_cast<long long>(entera.size()) - 1 - static_cast<long long>(primera);
    if (!exponente.empty()) {
      const bool expNegativo = exponente.front() == '-';
      const auto cifrasExp = exponente.substr(exponente.front() == '+' || expNegativo ? 1 : 0);
      long long e = 0;
      for (char c : cifrasExp) {
        e = std::min(e * 10 + (c - '0'), 1'000'000'000LL);
      }
      magnitud += expNegativo ? -e : e;
    }
    if (magnitud > 0) {
      // Only the characters read as the number (plain ASCII), cut short.
      throw ErrorNumero("Número fuera de rango: " + Cita(texto.substr(inicioNumero, finNumero - inicioNumero)));
    }
    return 0.0;
  }
  return valor;
}

std::optional<double> LeeNumeroSiHay(std::string_view texto) {
  if (texto.find_first_not_of(' ') == std::string_view::npos) {
    return std::nullopt;
  }
  return LeeNumero(texto);
}

double LeeNumeroTecleado(std::string_view texto) { return LeeNumero(PuntoDecimal(texto)); }

bool EsNumeroDecimal(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    ++i;
  }
  const auto cifras = [&] {
    const std::size_t desde = i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') {
      ++i;
    }
    return i - desde;
  };
  std::size_t n = cifras();
  if (i < t.size() && t[i] == '.') {
    ++i;
    n += cifras();
  }
  if (n == 0) {
    return false;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
      ++i;
    }
    if (cifras() == 0) {
      return false;
    }
  }
  return i == t.size();
}

std::optional<long long> LeeEntero(std::string_view texto) {
  std::string_view t = RecortaBlancos(texto);
  bool negativo = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negativo = t.front() == '-';
    t.remove_prefix(1);
  }
  if (t.empty()) {
    return std::nullopt;
  }
  for (char c : t) {
    if (!EsDigito(c)) {
      return std::nullopt;
    }
  }
  const std::string cifras = (negativo ? "-" : "") + std::string(t);
  long long valor = 0;
  const auto r = std::from_chars(cifras.data(), cifras.data() + cifras.size(), valor);
  if (r.ec != std::errc{}) {
    return std::nullopt;
  }
  return valor;
}

std::string PuntoDecimal(std::string_view texto) {
  std::string r(texto);
  for (char& c : r) {
    if (c == ',') {
      c = '.';
    }
  }
  return r;
}

namespace {

// The multiple of 10^-decimales nearest the value, taken straight from the
// double where that gives the decimal way's result: v·10^n below 1E15 (so
// the 15-digit form keeps at least n decimals) and not within 2E-14·|v·10^n|
// of a half (so neither the 15-digit rounding nor the product's own error can
// move the result across it). Nothing otherwise.
std::optional<double> MultiploCercano(double valor, int decimales, double& multiplo) {
  static constexpr double kPotencias[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  if (decimales < 0 || decimales > 15) {
    return std::nullopt;
  }
  const double s = valor * kPotencias[decimales];
  if (!(std::fabs(s) < 1e15)) {
    return std::nullopt;
  }
  const double fraccion = s - std::floor(s);
  if (std::fabs(fraccion - 0.5) <= 2e-14 * std::fabs(s) + 1e-300) {
    return std::nullopt;
  }
  multiplo = kPotencias[decimales];
  return std::round(s);
}

}  // namespace

double Redondea(double valor, int decimales) {
  ExigeFinito(valor);
  double potencia = 1;
  if (const std::optional<double> k = MultiploCercano(valor, decimales, potencia)) {
    // k and 10^n are exact doubles, so the quotient is the double nearest
    // the decimal k·10^-n, which is what reading its text gives. Zero is
    // always +0, as the decimal way gives it.
    return *k == 0.0 ? 0.0 : *k / potencia;
  }
  return ADoble(RedondeaDecimal(Decimal15(valor), decimales));
}

std::string TextoNumero(double valor) { return TextoNeutro(Decimal15(valor)); }

std::string TextoNumeroSinBlanco(double valor) {
  std::string texto = TextoNumero(valor);
  if (texto.front() == ' ') {
    texto.erase(0, 1);
  }
  return texto;
}

std::string TextoEntero(long long valor) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, valor);
  return std::string(buf, r.ptr);
}

std::string FormatoNum(std::string_view texto, int decimales, int ancho) {
  if (decimales <= 0) {
    return AlineaIzquierda(std::string(RecortaBlancos(texto)), ancho);
  }
  const std::string limpio(RecortaBlancos(PuntoDecimal(texto)));
  const Decimal d = RedondeaDecimal(Decimal15(LeeNumero(limpio)), decimales);
  return AlineaIzquierda(TextoFijo(d, decimales), ancho);
}

std::string FormatoNum(double valor, int decimales, int ancho) {
  // The number-to-text form read back is the same 15-digit decimal, so the
  // value is rounded straight from that decimal. With no decimals the text is
  // only trimmed, and near the largest double the 15-digit form may not read
  // back at all: both keep the way through the text.
  if (decimales <= 0 || !(std::fabs(valor) < 1e300)) {
    return FormatoNum(TextoNumero(valor), decimales, ancho);
  }
  return AlineaIzquierda(TextoFijo(RedondeaDecimal(Decimal15(valor), decimales), decimales), ancho);
}

std::string FormatoNum(Fijo4 v, int decimales, int ancho) {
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

std::string RedondeaTexto(std::string_view texto, int decimales) {
  std::string r = TextoNeutro(RedondeaDecimal(Decimal15(LeeNumero(texto)), decimales));
  if (r.front() == ' ') {
    r.erase(0, 1);
  }
  return ConCeroDelante(r);
}

namespace {

// The shortest fixed text of a decimal without its leading zero.
std::string TextoCortoDe(const Decimal& d) {
  std::string texto = TextoFijo(d, 0);
  if (texto.compare(0, 2, "0.") == 0) {
    texto.erase(0, 1);
  } else if (texto.compare(0, 3, "-0.") == 0) {
    texto.erase(1, 1);
  }
  return texto;
}

}  // namespace

std::string TextoCorto(double valor) { return TextoCortoDe(Decimal15(valor)); }

std::string TextoCorto(double valor, int decimales) {
  return TextoCortoDe(RedondeaDecimal(Decimal15(valor), decimales));
}

std::string ConCeroDelante(std::string_view texto) {
  std::string r(texto);
  if (r.compare(0, 1, ".") == 0) {
    r.insert(0, "0");
  } else if (r.compare(0, 2, "-.") == 0) {
    r.insert(1, "0");
  }
  return r;
}

std::string Formatea5Dec(std::string_view texto) {
  std::string r = ConCeroDelante(texto);
  const auto punto = r.find('.');
  if (punto == std::string::npos) {
    return r + ".00000";
  }
  const std::size_t decimales = r.size() - punto - 1;
  if (decimales < 5) {
    r.append(5 - decimales, '0');
  }
  return r;
}

namespace {

// Fixed-4 through the decimal form: the reference, used for every value the
// fast way below leaves out.
std::int64_t CodificaFijo4Decimal(double valor) {
  const Decimal d = RedondeaDecimal(Decimal15(valor), 4);
  if (d.EsCero()) {
    return 0;
  }
  const int ceros = d.exponente + 4;  // >= 0 after rounding to 4 places
  constexpr auto kMaximo = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  std::uint64_t magnitud = 0;
  const auto anade = [&](unsigned cifra) {
    if (magnitud > (kMaximo - cifra) / 10) {
      throw ErrorNumero("Número fuera de rango: " + TextoNumeroSinBlanco(valor));
    }
    magnitud = magnitud * 10 + cifra;
  };
  for (char c : d.digitos) {
    anade(static_cast<unsigned>(c - '0'));
  }
  for (int i = 0; i < ceros; ++i) {
    anade(0);
  }
  const auto resultado = static_cast<std::int64_t>(magnitud);
  return d.negativo ? -resultado : resultado;
}

// 10^n for n from 0 to 19.
std::uint64_t Potencia10(int n) {
  static constexpr auto kPotencias = [] {
    std::array<std::uint64_t, 20> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) {
      p[i] = p[i - 1] * 10;
    }
    return p;
  }();
  return kPotencias[static_cast<std::size_t>(n)];
}

// m rounded to the nearest multiple of 10^n and divided by it, a tie going to
// the even quotient (n from 1 to 19).
std::uint64_t QuitaCifras(std::uint64_t m, int n) {
  const std::uint64_t p = Potencia10(n);
  std::uint64_t q = m / p;
  const std::uint64_t resto = m % p;
  const std::uint64_t mitad = p / 2;
  if (resto > mitad || (resto == mitad && q % 2 == 1)) {
    ++q;
  }
  return q;
}

}  // namespace

// The same result as CodificaFijo4Decimal, without building decimal texts:
// the shortest digits of the value are rounded to 15 significant digits (see
// Decimal15) and then to four decimals in integer arithmetic. Values from
// 1E14 up, subnormal values and a dropped exact half go the decimal way.
std::int64_t CodificaFijo4(double valor) {
  ExigeFinito(valor);
  if (valor == 0.0) {
    return 0;
  }
  double potencia = 1;
  if (const std::optional<double> k = MultiploCercano(valor, 4, potencia)) {
    return static_cast<std::int64_t>(*k);
  }
  const double a = std::fabs(valor);
  if (a < std::numeric_limits<double>::min() || a >= 1e14) {
    return CodificaFijo4Decimal(valor);
  }
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
  std::uint64_t m = 0;
  int cifras = 0;
  const char* c = buf;
  for (; c < r.ptr && *c != 'e'; ++c) {
    if (*c != '.') {
      m = m * 10 + static_cast<std::uint64_t>(*c - '0');
      ++cifras;
    }
  }
  // "e+XX" or "e-XX".
  const bool expNegativo = c + 1 < r.ptr && c[1] == '-';
  int exp10 = 0;
  for (const char* d = c + 2; d < r.ptr; ++d) {
    exp10 = exp10 * 10 + (*d - '0');
  }
  if (expNegativo) {
    exp10 = -exp10;
  }
  int exponente = exp10 - (cifras - 1);  // the value is m x 10^exponente
  if (cifras > 15) {
    const int quitar = cifras - 15;
    if (m % Potencia10(quitar) == Potencia10(quitar) / 2) {
      return CodificaFijo4Decimal(valor);
    }
    m = QuitaCifras(m, quitar);
    exponente += quitar;
  }
  const int escala = exponente + 4;  // m x 10^escala fixed-4 units
  std::uint64_t unidades = 0;
  if (escala >= 0) {
    unidades = m * Potencia10(escala);  // below 1E18: the value is below 1E14
  } else if (-escala < 20) {
    unidades = QuitaCifras(m, -escala);
  }
  const auto resultado = static_cast<std::int64_t>(unidades);
  return valor < 0 ? -resultado : resultado;
}

std::int64_t LeeFijo4(std::string_view texto) {
  // A plain decimal of at most 15 significant digits below 1E14 is the
  // 15-digit form of the double it reads as (see Decimal15), so it can be
  // rounded to four decimals from its own digits. Anything else is read.
  const std::size_t n = texto.size();
  std::size_t i = 0;
  const bool negativo = SaltaBlancosYSigno(texto, i);
  std::uint64_t m = 0;
  int significativas = 0;
  int enteras = 0;
  int decimales = 0;
  bool lento = false;
  const auto cifra = [&](char c) {
    if (m == 0 && c == '0') {
      return;  // a leading zero
    }
    if (++significativas > 15) {
      lento = true;
      return;
    }
    m = m * 10 + static_cast<std::uint64_t>(c - '0');
  };
  for (; i < n && EsDigito(texto[i]); ++i) {
    cifra(texto[i]);
    ++enteras;
  }
  const int significativasEnteras = significativas;
  if (i + 1 < n && texto[i] == '.' && EsDigito(texto[i + 1])) {
    for (++i; i < n && EsDigito(texto[i]); ++i) {
      cifra(texto[i]);
      ++decimales;
    }
  }
  if (i < n && (texto[i] == 'E' || texto[i] == 'e')) {
    lento = true;  // an exponent may follow
  }
  if (lento || significativasEnteras > 14 || decimales > 40) {
    return CodificaFijo4(LeeNumero(texto));
  }
  if (enteras == 0 && decimales == 0) {
    return 0;
  }
  std::uint64_t unidades = 0;
  if (decimales <= 4) {
    unidades = m * Potencia10(4 - decimales);
  } else if (decimales - 4 < 20) {
    unidades = QuitaCifras(m, decimales - 4);
  }
  const auto resultado = static_cast<std::int64_t>(unidades);
  return negativo ? -resultado : resultado;
}

double DecodificaFijo4(std::int64_t crudo) { return static_cast<double>(crudo) / 10000.0; }

}  // namespace velorin

namespace velorin {

std::optional<std::string> RedondeaMitadArriba(std::string_view texto, int decimales) {
  const std::string limpio = PuntoDecimal(RecortaBlancos(texto));
  std::string_view t = limpio;
  bool negativo = false;
  if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
    negativo = t[0] == '-';
    t.remove_prefix(1);
  }
  const std::size_t punto = t.find('.');
  std::string entera(t.substr(0, punto));
  std::string fraccion(punto == std::string_view::npos ? std::string_view{} : t.substr(punto + 1));
  const auto soloDigitos = [](const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return EsDigito(c); });
  };
  if ((entera.empty() && fraccion.empty()) || !soloDigitos(entera) || !soloDigitos(fraccion)) {
    return std::nullopt;
  }
  const std::size_t n = static_cast<std::size_t>(std::max(decimales, 0));
  const bool sube = fraccion.size() > n && fraccion[n] >= '5';
  fraccion.resize(n, '0');
  std::string cifras = (entera.empty() ? "0" : entera) + fraccion;
  if (sube) {
    std::size_t i = cifras.size();
    while (i > 0 && cifras[i - 1] == '9') {
      cifras[--i] = '0';
    }
    if (i == 0) {
      cifras.insert(cifras.begin(), '1');
    } else {
      ++cifras[i - 1];
    }
  }
  std::string parteEntera = cifras.substr(0, cifras.size() - n);
  const std::size_t primera = parteEntera.find_first_not_of('0');
  parteEntera = primera == std::string::npos ? "0" : parteEntera.substr(primera);
  const bool cero = cifras.find_first_not_of('0') == std::string::npos;
  std::string r = (negativo && !cero ? "-" : "") + parteEntera;
  if (n > 0) {
    r += "." + cifras.substr(cifras.size() - n);
  }
  return r;
}

}  // namespace velorin
