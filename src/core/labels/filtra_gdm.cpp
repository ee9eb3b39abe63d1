/*
 * Keeps only the listed labels of a GDM file and regroups each point's lines. A "5=" line is held
 * together with the labels 4, 7, 8, 9 and 6 that follow it. The group is written when the next
 * point or station begins, or at the end of the file: the point line first, then those labels in
 * kDelPunto order. Other kept lines pass straight through, and each "50" line is followed by a
 * "54=" line made from it.
 */
#include "core/labels/filtra_gdm.h"

#include <array>
#include <optional>
#include <string_view>

#include "core/labels/conversion.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

constexpr std::string_view kConservadas[] = {"5=", "4=", "6=", "7=", "8=", "9=", "50", "51", "2=", "3=", "62", "21"};
// The labels a point block holds, in the order they are written.
constexpr std::array<std::string_view, 5> kDelPunto = {"4=", "7=", "8=", "9=", "6="};

class Filtro {
 public:
  std::string salida;
  int registros = 0;

  void Escribe(std::string_view linea) {
    salida += linea;
    salida += "\r\n";
    ++registros;
  }
  void CierraPunto() {
    if (!punto_) {
      return;
    }
    Escribe(*punto_);
    // Only the last line of each label is kept, and every slot is cleared for the next point.
    for (std::optional<std::string>& l : delPunto_) {
      if (l) {
        Escribe(*l);
      }
      l.reset();
    }
    punto_.reset();
  }
  void Linea(const std::string& linea) {
    bool conservada = false;
    for (std::string_view c : kConservadas) {
      conservada = conservada || LineaDeClave(linea, c);
    }
    if (!conservada) {
      return;
    }
    if (LineaDeClave(linea, "5=") || LineaDeClave(linea, "2=")) {
      // The open point must be written before a new one replaces it.
      CierraPunto();
    }
    if (LineaDeClave(linea, "5=")) {
      punto_ = linea;
      return;
    }
    // While a point is open, kept labels outside kDelPunto, such as "50" or "3=", are dropped.
    if (punto_) {
      for (std::size_t k = 0; k < kDelPunto.size(); ++k) {
        if (LineaDeClave(linea, kDelPunto[k])) {
          delPunto_[k] = linea;
        }
      }
      return;
    }
    Escribe(linea);
    if (LineaDeClave(linea, "50")) {
      // The "54=" value is the trimmed text that Medio takes from the "50" line at 4 for 30.
      Escribe("54=" + Recorta(Medio(linea, 4, 30)));
    }
  }

 private:
  std::optional<std::string> punto_;
  std::array<std::optional<std::string>, 5> delPunto_;
};

}  // namespace

std::string FiltraGdm(LectorLineas& gdm, int& registros) {
  Filtro filtro;
  std::string linea;
  while (gdm.Siguiente(linea)) {
    filtro.Linea(linea);
  }
  // This writes the point still held when the file ends.
  filtro.CierraPunto();
  registros = filtro.registros;
  return std::move(filtro.salida);
}

}  // namespace velorin
