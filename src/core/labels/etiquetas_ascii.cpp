/*
 * Converts between GDM label lines and tables of 12-character columns. EtiquetasAAscii groups
 * lines into records that each begin at a chosen start label. EtiquetasAAsciiTaquimetrico reads
 * station and point blocks through LectorBloques, which hands back the line that opened the next
 * block so the outer loop sees it again. AsciiAEtiquetas goes the other way, turning each table
 * line into label lines. Each returns CR LF text and sets a count through its last parameter.
 */
#include "core/labels/etiquetas_ascii.h"

#include <optional>

#include "core/shell/texto.h"

namespace velorin {
namespace {

// The line of one record: each value as a column field, ended by CR LF.
void EscribeColumnas(std::string& salida, const std::vector<std::string>& valores) {
  for (const std::string& v : valores) {
    salida += CampoColumna(v);
  }
  salida += "\r\n";
}

// A GDM line read ahead of the block that is being read: the line that ended
// that block, to be read again as the start of the next one.
class LectorBloques {
 public:
  explicit LectorBloques(LectorLineas& lector) : lector_(lector) {}
  // A pushed-back line is returned before any new line is read. A second Devuelve before Siguiente
  // would replace the first.
  bool Siguiente(std::string& linea) {
    if (pendiente_) {
      linea = std::move(*pendiente_);
      pendiente_.reset();
      return true;
    }
    return lector_.Siguiente(linea);
  }
  void Devuelve(std::string linea) { pendiente_ = std::move(linea); }

 private:
  LectorLineas& lector_;
  std::optional<std::string> pendiente_;
};

// A station starts at "2=" and a point at "5=". Either one ends the block being read.
bool IniciaBloque(std::string_view linea) { return LineaDeClave(linea, "2=") || LineaDeClave(linea, "5="); }

}  // namespace

std::string ClaveEtiqueta(std::string_view entrada) {
  std::string clave = Recorta(entrada);
  // "5" becomes "5=". "37" stays as it is, and LineaDeClave then requires an "=" right after it.
  if (clave.size() == 1) {
    clave += '=';
  }
  return clave;
}

std::string EtiquetasAAscii(LectorLineas& gdm, const std::vector<std::string>& lista, std::string_view inicio,
                            int& registros) {
  std::vector<std::string> claves;
  std::size_t columnaInicio = 0;
  const std::string claveInicio = ClaveEtiqueta(inicio);
  for (const std::string& e : lista) {
    claves.push_back(ClaveEtiqueta(e));
    // columnaInicio is 1-based, so 0 means the start label is not in the list. Only its first
    // occurrence counts.
    if (claves.back() == claveInicio && columnaInicio == 0) {
      columnaInicio = claves.size();
    }
  }
  std::vector<std::string> valores(claves.size());
  std::string salida;
  registros = 0;
  bool enRegistro = false;
  std::string linea;
  while (gdm.Siguiente(linea)) {
    if (LineaDeClave(linea, claveInicio)) {
      // A record is written only when the next start line arrives. The last record is written
      // after the loop.
      if (enRegistro) {
        EscribeColumnas(salida, valores);
        ++registros;
        // Values are cleared for each record, so a label a record lacks leaves its column empty.
        valores.assign(claves.size(), {});
      }
      enRegistro = true;
      if (columnaInicio > 0) {
        valores[columnaInicio - 1] = ValorDeClave(linea, claveInicio);
      }
      continue;
    }
    if (!enRegistro) {
      continue;
    }
    // The first matching entry takes the value, so a duplicated entry keeps its later column
    // empty.
    for (std::size_t k = 0; k < claves.size(); ++k) {
      if (LineaDeClave(linea, claves[k])) {
        valores[k] = ValorDeClave(linea, claves[k]);
        break;
      }
    }
  }
  // This runs whatever happened in the loop. A file with no start label therefore gives one line
  // of empty columns and a count of 1.
  EscribeColumnas(salida, valores);
  ++registros;
  return salida;
}

std::string EtiquetasAAsciiTaquimetrico(LectorLineas& gdm, int& registros) {
  LectorBloques lector(gdm);
  std::string salida;
  registros = 0;
  // The station's labels 2, 62, 3, 21 and 9, kept from block to block.
  std::string estacion, visual, alturaInst, lecturaVisual, distancia;
  std::string linea;
  while (lector.Siguiente(linea)) {
    if (LineaDeClave(linea, "2=")) {
      // The station values live outside the loop, so a block lacking a label keeps the previous
      // station's value.
      estacion = ValorDeClave(linea, "2=");
      while (lector.Siguiente(linea)) {
        if (IniciaBloque(linea)) {
          lector.Devuelve(std::move(linea));
          break;
        }
        if (LineaDeClave(linea, "62")) {
          visual = ValorDeClave(linea, "62");
        } else if (LineaDeClave(linea, "21")) {
          lecturaVisual = ValorDeClave(linea, "21");
        } else if (LineaDeClave(linea, "9=")) {
          distancia = ValorDeClave(linea, "9=");
        } else if (LineaDeClave(linea, "3=")) {
          alturaInst = ValorDeClave(linea, "3=");
        }
      }
      // Seven columns, with the fifth and seventh left blank.
      EscribeColumnas(salida, {estacion, visual, alturaInst, lecturaVisual, "", distancia, ""});
      ++registros;
    } else if (LineaDeClave(linea, "5=")) {
      const std::string punto(ValorDeClave(linea, "5="));
      // Labels 7, 8, 9, 6 and 4 of this point only.
      std::string valores[5];
      static constexpr std::string_view kClaves[5] = {"7=", "8=", "9=", "6=", "4="};
      while (lector.Siguiente(linea)) {
        if (IniciaBloque(linea)) {
          lector.Devuelve(std::move(linea));
          break;
        }
        for (int k = 0; k < 5; ++k) {
          // There is no break here, so a later line of the same label overwrites an earlier one.
          if (LineaDeClave(linea, kClaves[k])) {
            valores[k] = ValorDeClave(linea, kClaves[k]);
          }
        }
      }
      EscribeColumnas(salida,
                      {estacion, punto, alturaInst, valores[0], valores[1], valores[2], valores[3], valores[4]});
      ++registros;
    }
  }
  return salida;
}

std::string AsciiAEtiquetas(LectorLineas& ascii, const std::vector<std::string>& lista, int& registros) {
  std::vector<std::string> claves;
  for (const std::string& e : lista) {
    // Every entry gets "=", unlike ClaveEtiqueta, so "37" is written as "37=".
    claves.push_back(Recorta(e) + "=");
  }
  std::string salida;
  registros = 0;
  std::string linea;
  while (ascii.Siguiente(linea)) {
    // The count ends as the number of the last line read, blank lines included.
    registros = ascii.NumeroLinea();
    std::size_t pos = 0;
    for (const std::string& clave : claves) {
      // Tokens are split only at spaces. Tokens beyond the list are dropped, and missing tokens
      // leave the remaining entries unwritten.
      pos = linea.find_first_not_of(' ', pos);
      if (pos == std::string::npos) {
        break;
      }
      const std::size_t fin = std::min(linea.find(' ', pos), linea.size());
      salida += clave;
      salida.append(linea, pos, fin - pos);
      salida += "\r\n";
      pos = fin;
    }
  }
  return salida;
}

}  // namespace velorin
