/*
 * Reads the result records, lists their points and codes for the dialog, turns chosen names into
 * list positions and averages the records an EleccionMedia picks. The vector from
 * LeeRegistrosMedia is the span the other functions take, so position k is index k there.
 * CalculaMedia collects pointers into that span, Promedia divides before adding, and TextoMedia
 * rounds through fixed-4 before formatting.
 */
#include "core/output/media.h"

#include <algorithm>

#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// The means of the chosen records: each coordinate divided by n before it is
// added, in the order the records are given.
MediasTexto Promedia(const std::vector<const RegRes*>& elegidos) {
  // n is never 0 here: the cases of CalculaMedia that could leave the choice empty all return
  // before Promedia is called.
  const double n = static_cast<double>(elegidos.size());
  double x = 0;
  double y = 0;
  double z = 0;
  for (const RegRes* r : elegidos) {
    x += r->X.Valor() / n;
    y += r->Y.Valor() / n;
    z += r->Z.Valor() / n;
  }
  return {TextoMedia(x), TextoMedia(y), TextoMedia(z)};
}

ResultadoMedia Aviso(const char* mensaje, bool esError = false) { return {std::nullopt, mensaje, esError}; }

}  // namespace

std::vector<RegRes> LeeRegistrosMedia(const FicheroResultados& fichero, int numRegistros) {
  std::vector<RegRes> registros;
  // A negative count reserves nothing and skips the loop, giving an empty vector.
  registros.reserve(static_cast<std::size_t>(std::max(numRegistros, 0)));
  for (int n = 1; n <= numRegistros; ++n) {
    registros.push_back(fichero.Lee(n));
  }
  return registros;
}

std::vector<std::string> PuntosParaMedia(std::span<const RegRes> registros) {
  std::vector<std::string> puntos;
  puntos.reserve(registros.size());
  for (const RegRes& r : registros) {
    puntos.push_back(Recorta(r.Punto));
  }
  return puntos;
}

std::vector<std::string> CodigosParaMedia(std::span<const RegRes> registros) {
  // Example: codes " A", "B" and "A " give {"", "A", "B"}, because Recorta makes both A entries
  // equal.
  std::vector<std::string> codigos{""};
  for (const RegRes& r : registros) {
    std::string codigo = Recorta(r.Codigo);
    if (!codigo.empty() && std::find(codigos.begin(), codigos.end(), codigo) == codigos.end()) {
      codigos.push_back(std::move(codigo));
    }
  }
  return codigos;
}

std::vector<int> PosicionesDePuntos(std::span<const RegRes> registros, std::span<const std::string> nombres) {
  // Flags kept per record, not a list of hits, so a record named twice yields one position and
  // positions come out in record order.
  std::vector<bool> elegido(registros.size(), false);
  for (const std::string& nombre : nombres) {
    const std::string buscado = Recorta(nombre);
    bool hallado = false;
    // Every record with the name is marked, not only the first, so a repeated point number selects
    // each of its lines.
    for (std::size_t k = 0; k < registros.size(); ++k) {
      if (Recorta(registros[k].Punto) == buscado) {
        elegido[k] = true;
        hallado = true;
      }
    }
    if (!hallado) {
      throw Error("No existe el punto " + Cp1252AUtf8(nombre));
    }
  }
  std::vector<int> posiciones;
  for (std::size_t k = 0; k < elegido.size(); ++k) {
    if (elegido[k]) {
      posiciones.push_back(static_cast<int>(k));
    }
  }
  return posiciones;
}

ResultadoMedia CalculaMedia(std::span<const RegRes> registros, const EleccionMedia& eleccion) {
  if (registros.empty()) {
    return Aviso(kMensajeSinPuntos, true);
  }
  std::vector<const RegRes*> elegidos;
  switch (eleccion.modo) {
    case EleccionMedia::Modo::kNinguna:
      // No option chosen: no means and an empty message, so nothing is shown.
      return {};
    case EleccionMedia::Modo::kTodos:
      for (const RegRes& r : registros) {
        elegidos.push_back(&r);
      }
      break;
    case EleccionMedia::Modo::kCodigo: {
      const std::string buscado = Recorta(eleccion.codigo);
      for (const RegRes& r : registros) {
        if (Recorta(r.Codigo) == buscado) {
          elegidos.push_back(&r);
        }
      }
      if (elegidos.empty()) {
        return Aviso(kMensajeSinCodigo);
      }
      break;
    }
    case EleccionMedia::Modo::kPuntos:
      if (eleccion.posiciones.empty()) {
        return Aviso(kMensajeSinSeleccion);
      }
      // Duplicate positions are not merged: a record listed twice weighs twice in the mean.
      for (const int k : eleccion.posiciones) {
        if (k < 0 || static_cast<std::size_t>(k) >= registros.size()) {
          throw Error("La posición " + TextoEntero(k) + " no está en la lista de puntos");
        }
        elegidos.push_back(&registros[static_cast<std::size_t>(k)]);
      }
      break;
  }
  return {Promedia(elegidos), "", false};
}

std::string TextoMedia(double suma) {
  // CodificaFijo4 can throw ErrorNumero for a value beyond the stored range, which then leaves
  // CalculaMedia.
  const Fijo4 media = Fijo4::DesdeCrudo(CodificaFijo4(suma));
  return Recorta(FormatoNum(TextoNumero(media.Valor()), 3, 12));
}

}  // namespace velorin
