/*
 * Holds code pairs as fixed 10-byte fields, so every lookup and comparison works on whole padded
 * fields. The table is loaded from and saved to a library file of line pairs, and is also turned
 * into the lines of the library window's list.
 */
#include "core/shell/codigos.h"

#include "core/shell/ficheros.h"
#include "core/shell/texto.h"

namespace velorin {

void TablaCodigos::Anade(std::string_view corto, std::string_view largo) {
  // No duplicate check here: LeeLibreria loads a file's rows as they come, repeats included, and
  // only Nuevo refuses a repeated code.
  filas_.push_back({CampoFijo(corto, kLongitudCodigo), CampoFijo(largo, kLongitudCodigo)});
}

int TablaCodigos::BuscaCodigo(std::string_view codigo) const {
  // The key is padded or cut the same way as the stored codes, so "AB" matches a stored "AB"
  // followed by eight blanks.
  const std::string buscado = CampoFijo(codigo, kLongitudCodigo);
  for (std::size_t i = 0; i < filas_.size(); ++i) {
    if (filas_[i].Corto == buscado) {
      // Rows count from 1, leaving 0 to mean not found.
      return static_cast<int>(i) + 1;
    }
  }
  return 0;
}

bool TablaCodigos::Nuevo(std::string_view corto, std::string_view largo) {
  if (BuscaCodigo(corto) > 0) {
    return false;
  }
  Anade(corto, largo);
  return true;
}

int TablaCodigos::CambiaEtiqueta(std::string_view corto, std::string_view largo) {
  const int n = BuscaCodigo(corto);
  if (n > 0) {
    filas_[static_cast<std::size_t>(n - 1)].Largo = CampoFijo(largo, kLongitudCodigo);
  }
  return n;
}

void TablaCodigos::Borra(int n) {
  if (n >= 1 && n <= NumCodigos()) {
    filas_.erase(filas_.begin() + (n - 1));
  }
}

TablaCodigos LeeLibreria(std::string_view bytes) {
  TablaCodigos tabla;
  LectorLineas lineas = LectorLineas::DeTexto(std::string(bytes));
  std::string corto;
  while (lineas.Siguiente(corto)) {
    std::string largo;
    // A file with an odd number of lines gives its last row the short code as its label.
    if (!lineas.Siguiente(largo)) {
      largo = corto;
    }
    tabla.Anade(corto, largo);
  }
  return tabla;
}

std::string BytesLibreria(const TablaCodigos& tabla) {
  std::string bytes;
  for (const FilaCodigo& f : tabla.Filas()) {
    // Fields are written as stored, 10 bytes each, so reading the bytes back gives the same rows.
    bytes += f.Corto + "\r\n" + f.Largo + "\r\n";
  }
  return bytes;
}

TablaCodigos CargaLibreria(const std::string& ruta) { return LeeLibreria(LeeFicheroEntero(ruta)); }

void GuardaLibreria(const TablaCodigos& tabla, const std::string& ruta) {
  FicheroSalida salida(ruta);
  salida.Escribe(BytesLibreria(tabla));
  salida.Confirma();
}

std::string LineaLibreria(const FilaCodigo& fila, bool importada) {
  return "    " + RellenaDer(fila.Corto, 25) + "  " + (importada ? RellenaDer(fila.Largo, 15) : fila.Largo);
}

std::vector<std::string> LineasLibreria(const TablaCodigos& tabla, bool importada) {
  std::vector<std::string> lineas;
  for (const FilaCodigo& f : tabla.Filas()) {
    lineas.push_back(LineaLibreria(f, importada));
  }
  return lineas;
}

}  // namespace velorin
