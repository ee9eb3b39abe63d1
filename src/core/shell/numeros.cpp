#include "core/shell/numeros.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "core/shell/error.h"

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

// The value written with 15 significant digits, correctly rounded.
Decimal Decimal15(double valor) {
  ExigeFinito(valor);
  Decimal d;
  if (valor == 0.0) {
    return d;
  }
  d.negativo = std::signbit(valor);
  // Scientific with 14 decimals: "d.dddddddddddddde+XX", 15 digits in all.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(valor), std::chars_format::scientific, 14);
  const std::string_view texto(buf, static_cast<std::size_t>(r.ptr - buf));
  const auto e = texto.find('e');
  d.digitos.reserve(15);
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

// A number quoted in a message: only the characters read as the number (so
// plain ASCII), and at most 40 of them.
std::string Cita(std::string_view numero) {
  constexpr std::size_t kMaximo = 40;
  return numero.size() <= kMaximo ? std::string(numero) : std::string(numero.substr(0, kMaximo)) + "...";
}

std::string AlineaIzquierda(std::string texto, int ancho) {
  if (ancho > 0 && texto.size() < static_cast<std::size_t>(ancho)) {
    texto.insert(0, static_cast<std::size_t>(ancho) - texto.size(), ' ');
  }
  return texto;
}

}  // namespace

double LeeNumero(std::string_view texto) {
  std::size_t i = 0;
  const std::size_t n = texto.size();
  while (i < n && (texto[i] == ' ' || texto[i] == '\t')) {
    ++i;
  }
  const std::size_t inicioNumero = i;
  bool negativo = false;
  if (i < n && (texto[i] == '+' || texto[i] == '-')) {
    negativo = texto[i] == '-';
    ++i;
  }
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
      throw ErrorNumero("Número fuera de rango: " + Cita(texto.substr(inicioNumero, finNumero - inicioNumero)));
    }
    return 0.0;
  }
  return valor;
}

double LeeNumeroTecleado(std::string_view texto) { return LeeNumero(PuntoDecimal(texto)); }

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

double Redondea(double valor, int decimales) { return ADoble(RedondeaDecimal(Decimal15(valor), decimales)); }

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
  return FormatoNum(TextoNumero(valor), decimales, ancho);
}

std::string RedondeaTexto(std::string_view texto, int decimales) {
  std::string r = TextoNeutro(RedondeaDecimal(Decimal15(LeeNumero(texto)), decimales));
  if (r.front() == ' ') {
    r.erase(0, 1);
  }
  if (r.front() == '.') {
    r.insert(0, "0");
  } else if (r.compare(0, 2, "-.") == 0) {
    r.insert(1, "0");
  }
  return r;
}

std::int64_t CodificaFijo4(double valor) {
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

double DecodificaFijo4(std::int64_t crudo) { return static_cast<double>(crudo) / 10000.0; }

}  // namespace velorin
