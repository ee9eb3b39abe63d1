#include "core/processing/etiquetas.h"

#include "core/shell/ficheros.h"
#include "core/shell/texto.h"

namespace velorin {

bool EsEtiqueta(std::string_view linea, std::string_view etiqueta) {
  return linea.size() > etiqueta.size() && linea.substr(0, etiqueta.size()) == etiqueta &&
         linea[etiqueta.size()] == '=';
}

bool EsLineaDeEtiqueta(std::string_view linea) {
  std::size_t digitos = 0;
  while (digitos < linea.size() && digitos <= 3 && linea[digitos] >= '0' && linea[digitos] <= '9') {
    ++digitos;
  }
  return digitos >= 1 && digitos <= 3 && digitos < linea.size() && linea[digitos] == '=';
}

std::string ValorEtiqueta(std::string_view linea, std::string_view etiqueta) {
  return std::string(Medio(linea, etiqueta.size() + 2));
}

int CuentaPuntosGdm(std::string_view bytes) {
  // A line starts at the beginning and after every CR or LF (an empty line
  // between CR and LF begins with neither "5" nor "=").
  int puntos = 0;
  std::size_t inicio = 0;
  while (inicio < bytes.size()) {
    if (bytes[inicio] == '5' && inicio + 1 < bytes.size() && bytes[inicio + 1] == '=') {
      ++puntos;
    }
    while (inicio < bytes.size() && bytes[inicio] != '\r' && bytes[inicio] != '\n') {
      ++inicio;
    }
    ++inicio;
  }
  return puntos;
}

int AnalizaFichGDM(const std::string& ruta) { return CuentaPuntosGdm(LeeFicheroEntero(ruta)); }

}  // namespace velorin
