#include "core/processing/etiquetas.h"

#include "core/shell/ficheros.h"
#include "core/shell/texto.h"

namespace velorin {

bool EsEtiqueta(std::string_view linea, std::string_view etiqueta) {
  return linea.size() > etiqueta.size() && linea.substr(0, etiqueta.size()) == etiqueta &&
         linea[etiqueta.size()] == '=';
}

std::string ValorEtiqueta(std::string_view linea, std::string_view etiqueta) {
  return std::string(Medio(linea, etiqueta.size() + 2));
}

int AnalizaFichGDM(const std::string& ruta) {
  LectorLineas lector = LectorLineas::DeFichero(ruta);
  std::string linea;
  int puntos = 0;
  while (lector.Siguiente(linea)) {
    if (EsEtiqueta(linea, "5")) {
      ++puntos;
    }
  }
  return puntos;
}

}  // namespace velorin
