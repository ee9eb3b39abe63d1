#include "core/labels/gdm_sdr.h"

#include <array>
#include <optional>
#include <vector>

#include "core/labels/conversion.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

constexpr std::size_t kAncho = 10;

struct Linea {
  std::string texto;
  int numero = 0;
};

// One label's value in a block and the line it came from.
struct Valor {
  std::string texto;  // trimmed
  int linea = 0;
};

// A station or point number: trimmed, zeros before it up to 4 characters.
std::string Numero4(std::string_view valor) {
  std::string n = Recorta(valor);
  if (n.size() < 4) {
    n.insert(0, 4 - n.size(), '0');
  }
  return n;
}

class Sdr {
 public:
  explicit Sdr(std::string ruta) : ruta_(std::move(ruta)) {}

  // A number field: nothing when the value is empty.
  std::optional<std::string> Numero(const std::optional<Valor>& v, int decimales) const {
    if (!v || v->texto.empty()) {
      return std::nullopt;
    }
    const std::optional<std::string> r = RedondeaMitadArriba(v->texto, decimales);
    if (!r) {
      throw ErrorConversion(ruta_, v->linea, "el valor «" + Cp1252AUtf8(Cita(v->texto)) + "» no es un número");
    }
    if (r->size() > kAncho) {
      throw ErrorConversion(ruta_, v->linea,
                            "el valor «" + Cp1252AUtf8(Cita(v->texto)) + "» no cabe en 10 caracteres del SDR");
    }
    return AlineaDer(*r, kAncho);
  }

  // The fields after a record's head: an empty one followed by a written one
  // becomes 10 blanks, the empty ones at the end are left out. The code, when
  // there is one, is the last field and keeps its own width.
  static std::string Campos(const std::vector<std::optional<std::string>>& campos) {
    std::size_t ultimo = campos.size();
    while (ultimo > 0 && !campos[ultimo - 1]) {
      --ultimo;
    }
    std::string t;
    for (std::size_t k = 0; k < ultimo; ++k) {
      t += campos[k] ? *campos[k] : std::string(kAncho, ' ');
    }
    return t;
  }

 private:
  std::string ruta_;
};

std::optional<std::string> Codigo(const std::optional<Valor>& v) {
  if (!v || v->texto.empty()) {
    return std::nullopt;
  }
  return v->texto;
}

bool IniciaBloque(std::string_view linea) { return LineaDeClave(linea, "2=") || LineaDeClave(linea, "5="); }

// The labels of the block that begins at line `i`: the values of the keys
// asked for (the last line of each wins). Returns the index of the line that
// ends the block.
template <std::size_t N>
std::size_t LeeBloque(const std::vector<Linea>& lineas, std::size_t i, const std::array<std::string_view, N>& claves,
                      std::array<std::optional<Valor>, N>& valores) {
  valores.fill(std::nullopt);
  for (std::size_t j = i;; ++j) {
    if (j == lineas.size() || (j > i && IniciaBloque(lineas[j].texto))) {
      return j;
    }
    for (std::size_t k = 0; k < claves.size(); ++k) {
      if (LineaDeClave(lineas[j].texto, claves[k])) {
        valores[k] = Valor{Recorta(ValorDeClave(lineas[j].texto, claves[k])), lineas[j].numero};
      }
    }
  }
}

}  // namespace

std::string GdmASdr(LectorLineas& gdm, int& registros) {
  std::vector<Linea> lineas;
  lineas.reserve(gdm.Bytes().size() / 8);
  for (std::string l; gdm.Siguiente(l);) {
    lineas.push_back({std::move(l), gdm.NumeroLinea()});
  }
  const Sdr sdr(gdm.Ruta());
  std::string salida =
      "00EDSDR     V01-06  000011-May-89 01:55 211121\r\n"
      "10NMREBALS\r\n"
      "06NM1.000000\r\n"
      "01NM:SET             000000SET             00000031\r\n";
  salida.reserve(gdm.Bytes().size());
  registros = 0;
  std::string estacion;
  bool primeraEstacion = true;
  std::optional<Valor> anguloPoligonal;  // horizontal angle of the last traverse point

  // A point block from line i, observed from `estacion`; `visual` names the
  // previous station when it is the backsight observation.
  const auto punto = [&](std::size_t i, const std::optional<std::string>& visual) {
    static constexpr std::array<std::string_view, 5> kClaves = {"5=", "7=", "8=", "9=", "4="};
    std::array<std::optional<Valor>, 5> v;
    const std::size_t fin = LeeBloque(lineas, i, kClaves, v);
    std::string objetivo = Numero4(v[0] ? v[0]->texto : "");
    const std::optional<std::string> codigo = Codigo(v[4]);
    if (visual) {
      objetivo = *visual;
    } else if (codigo && codigo->back() == '.') {
      objetivo = Numero4(std::string_view(*codigo).substr(0, codigo->size() - 1));
      if (v[1] && !v[1]->texto.empty()) {
        anguloPoligonal = v[1];
      }
    }
    salida += "09F1" + estacion + objetivo +
              Sdr::Campos({sdr.Numero(v[3], 3), sdr.Numero(v[2], 4), sdr.Numero(v[1], 4), codigo}) + "\r\n";
    ++registros;
    return fin;
  };

  std::size_t i = 0;
  while (i < lineas.size()) {
    const std::string& l = lineas[i].texto;
    if (LineaDeClave(l, "5=")) {
      i = punto(i, std::nullopt);
      continue;
    }
    if (!LineaDeClave(l, "2=")) {
      ++i;
      continue;
    }
    static constexpr std::array<std::string_view, 6> kClaves = {"2=", "3=", "38", "37", "39", "4="};
    std::array<std::optional<Valor>, 6> v;
    const std::size_t fin = LeeBloque(lineas, i, kClaves, v);
    ++registros;
    const std::string anterior = estacion;
    estacion = Numero4(v[0] ? v[0]->texto : "");
    const auto coordenada = [&](const std::optional<Valor>& c, int decimales) {
      return sdr.Numero(c, decimales).value_or(std::string(kAncho, ' '));
    };
    salida += "02TP" + estacion + coordenada(v[2], 4) + coordenada(v[3], 4) + coordenada(v[4], 3) +
              Sdr::Campos({sdr.Numero(v[1], 3), Codigo(v[5])}) + "\r\n";
    const bool siguePunto = fin < lineas.size() && LineaDeClave(lineas[fin].texto, "5=");
    if (primeraEstacion) {
      primeraEstacion = false;
      const std::string objetivo = siguePunto ? Numero4(ValorDeClave(lineas[fin].texto, "5=")) : "0000";
      salida += "07TP" + estacion + objetivo + "0.0000    " + "0.0000   " + "\r\n";
      i = fin;
      continue;
    }
    salida += "07TP" + estacion + anterior;
    if (anguloPoligonal) {
      const double h = LeeNumero(*RedondeaMitadArriba(anguloPoligonal->texto, 4));
      const Valor inverso{Recorta(FormatoNum(h > 200 ? h - 200 : h + 200, 4, 0)), anguloPoligonal->linea};
      const std::string campo = *sdr.Numero(inverso, 4);
      salida += campo + campo;
    }
    salida += "\r\n";
    i = siguePunto ? punto(fin, anterior) : fin;
  }
  return salida;
}

}  // namespace velorin
