#pragma once

// Drives a serial dialogue on a fake clock: the instrument's bytes come as
// pieces, each at its own time; the dialogue is called back at its Plazo();
// everything it sends and every status it shows is kept with its time. Used
// by the tests and the fuzz target (no test framework here).

#include <algorithm>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/comm/dialogos.h"

namespace velorin::comm::prueba {

// Bytes that arrive together at time `en`.
struct Trozo {
  Ms en = 0;
  std::string bytes;
};

// Bytes the dialogue handed to the port in one call, and when.
struct Envio {
  Ms en = 0;
  std::string bytes;
};

struct Conduccion {
  std::vector<Envio> envios;
  std::vector<std::string> estados;
  Ms fin = 0;             // time of the last call made
  Ms ultimaLlegada = -1;  // time of the last piece delivered (none: -1)
  bool atascado = false;  // Tiempo() at Plazo() left Plazo() where it was

  std::string Enviado() const {
    std::string todo;
    for (const Envio& e : envios) {
      todo += e.bytes;
    }
    return todo;
  }
  std::string UltimoEstado() const { return estados.empty() ? std::string("(ninguno)") : estados.back(); }
};

inline constexpr Ms kSinLimite = std::numeric_limits<Ms>::max() / 4;

// Starts the dialogue at `inicio` and runs it until it ends, until nothing
// more can happen (no piece, no Plazo, no cancel left) or past `hasta`. At the
// same moment a due Plazo() goes before a piece, and a piece before the
// cancel. Pieces must come in time order.
inline Conduccion Conduce(Dialogo& d, const std::vector<Trozo>& trozos, std::optional<Ms> cancelaEn = {}, Ms inicio = 0,
                          Ms hasta = kSinLimite) {
  Conduccion c;
  Salida s;
  const auto apunta = [&](Ms ahora) {
    if (!s.envio.empty()) {
      c.envios.push_back({ahora, s.envio});
    }
    c.estados.insert(c.estados.end(), s.estados.begin(), s.estados.end());
    s = Salida{};
    c.fin = ahora;
  };
  d.Empieza(inicio, s);
  apunta(inicio);
  Ms ahora = inicio;
  std::size_t i = 0;
  while (!d.Terminado()) {
    const Ms plazo = d.Plazo().value_or(kSinLimite);
    const Ms trozo = i < trozos.size() ? std::max(trozos[i].en, ahora) : kSinLimite;
    const Ms cancela = cancelaEn.value_or(kSinLimite);
    const Ms siguiente = std::min({plazo, trozo, cancela});
    if (siguiente >= kSinLimite || siguiente > hasta) {
      break;
    }
    ahora = std::max(ahora, siguiente);
    if (plazo == siguiente) {
      d.Tiempo(ahora, s);
      if (!d.Terminado() && d.Plazo() && *d.Plazo() <= ahora) {
        c.atascado = true;
        apunta(ahora);
        break;
      }
    } else if (trozo == siguiente) {
      d.Recibe(trozos[i++].bytes, ahora, s);
      c.ultimaLlegada = ahora;
    } else {
      d.Cancela(ahora, s);
      cancelaEn.reset();
    }
    apunta(ahora);
  }
  return c;
}

// How an answer is cut into pieces.
enum class Troceo { kEntero, kByte, kAzar };

// `bytes` as pieces, the first at `desde` and each next `paso` ms later:
// whole, one byte each, or of 1 to 64 bytes drawn from `semilla`.
inline std::vector<Trozo> Trocea(std::string_view bytes, Troceo troceo, Ms desde, Ms paso = 1, unsigned semilla = 1) {
  std::vector<Trozo> trozos;
  std::mt19937 azar(semilla);
  std::size_t i = 0;
  Ms en = desde;
  while (i < bytes.size()) {
    std::size_t n = bytes.size();
    if (troceo == Troceo::kByte) {
      n = 1;
    } else if (troceo == Troceo::kAzar) {
      n = 1 + azar() % 64;
    }
    n = std::min(n, bytes.size() - i);
    trozos.push_back({en, std::string(bytes.substr(i, n))});
    i += n;
    en += paso;
  }
  return trozos;
}

}  // namespace velorin::comm::prueba
