/*
 * Reads and writes record 1's header fields and scans records 1..numRegistros, either to find a
 * point or to rewrite codes, each through the file's Lee and Escribe.
 */
#include "core/processing/resultados.h"

#include "core/shell/codigos.h"
#include "core/shell/texto.h"

namespace velorin {

CabeceraResultados FicheroResultados::LeeCabecera() const {
  const RegRes r = Lee(1);
  // The stored count is checked by CuentaSegura against how many records the file really holds.
  return {CuentaSegura(r.NumRegistros, RegistrosEnFichero()), r.TipoDatos == 0};
}

void FicheroResultados::EscribeCabecera(int numRegistros, bool datosAngulares) {
  // Record 1 is read first so that its point data survive the header update.
  RegRes r = Lee(1);
  r.NumRegistros = CuentaParaGuardar(numRegistros, Ruta());
  r.TipoDatos = datosAngulares ? 0 : 1;
  Escribe(1, r);
}

int BuscaPunto(const FicheroResultados& fichero, int numRegistros, std::string_view punto) {
  const std::string buscado = Recorta(punto);
  // A linear scan in which the first match wins.
  for (int n = 1; n <= numRegistros; ++n) {
    if (Recorta(fichero.Lee(n).Punto) == buscado) {
      return n;
    }
  }
  return 0;
}

void TraduceCodigos(FicheroResultados& fichero, int numRegistros, const TablaCodigos& tabla) {
  for (int n = 1; n <= numRegistros; ++n) {
    RegRes r = fichero.Lee(n);
    if (EstaEnBlanco(r.Codigo)) {
      continue;
    }
    // A row number above 0 means the code was found; codes not in the table are neither changed
    // nor written back.
    if (const int fila = tabla.BuscaCodigo(r.Codigo); fila > 0) {
      r.Codigo = tabla.Fila(fila).Largo;
      fichero.Escribe(n, r);
    }
  }
}

}  // namespace velorin
