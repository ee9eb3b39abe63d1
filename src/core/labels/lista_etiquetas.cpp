/*
 * Finds, reads, creates and writes the label list file of a data folder, and checks a new or
 * changed entry against a list held in memory. Reading goes through LectorLineas and trims each
 * line. CargaListaEtiquetas adds making an empty file when none exists, and both writers end with
 * Confirma on a FicheroSalida. The two checks only look at the list they are given and return the
 * message to show, or nothing.
 */
#include "core/labels/lista_etiquetas.h"

#include <algorithm>
#include <filesystem>

#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin {

std::string RutaListaEtiquetas(const std::string& carpetaDatos) {
  // An empty folder gives the bare file name, a relative path; otherwise "/" joins them, so
  // "datos" gives "datos/Eti.cfg".
  return carpetaDatos.empty() ? std::string(kFicheroEtiquetas) : carpetaDatos + "/" + std::string(kFicheroEtiquetas);
}

namespace {

bool Existe(const std::string& ruta) {
  // The error_code overload keeps a failed check from throwing: any failure counts as a missing
  // file.
  std::error_code error;
  return std::filesystem::exists(RutaNativa(ruta), error);
}

}  // namespace

std::vector<std::string> LeeListaEtiquetas(const std::string& carpetaDatos) {
  const std::string ruta = RutaListaEtiquetas(carpetaDatos);
  if (!Existe(ruta)) {
    return {};
  }
  std::vector<std::string> lista;
  LectorLineas lector = LectorLineas::DeFichero(ruta);
  std::string linea;
  while (lector.Siguiente(linea)) {
    lista.push_back(Recorta(linea));
  }
  return lista;
}

std::vector<std::string> CargaListaEtiquetas(const std::string& carpetaDatos) {
  const std::string ruta = RutaListaEtiquetas(carpetaDatos);
  if (!Existe(ruta)) {
    try {
      FicheroSalida vacio(ruta);
      vacio.Confirma();
    } catch (const ErrorFichero&) {
      // A folder that cannot be written: the list is empty all the same.
    }
    return {};
  }
  return LeeListaEtiquetas(carpetaDatos);
}

void GuardaListaEtiquetas(const std::string& carpetaDatos, const std::vector<std::string>& lista) {
  if (lista.empty()) {
    return;
  }
  FicheroSalida salida(RutaListaEtiquetas(carpetaDatos));
  for (const std::string& e : lista) {
    salida.EscribeLinea(e);
  }
  salida.Confirma();
}

std::optional<std::string> CompruebaInsercion(const std::vector<std::string>& lista) {
  // The check uses ">=", so a list of 15 is already refused and cannot grow past 15 through it.
  if (lista.size() >= kMaxEtiquetas) {
    return std::string(kMensajeMaxEtiquetas);
  }
  return std::nullopt;
}

std::optional<std::string> CompruebaNombreEtiqueta(const std::vector<std::string>& lista, std::string_view texto,
                                                   std::optional<std::string_view> actual) {
  const std::string nombre = Recorta(texto);
  if (nombre.empty()) {
    return std::string(kMensajeFaltaEtiqueta);
  }
  // Retyping the entry being changed, even with other blanks around it, passes here before the
  // search below would find that same entry and report it as a duplicate.
  if (actual && nombre == Recorta(*actual)) {
    return std::nullopt;
  }
  const bool existe =
      std::any_of(lista.begin(), lista.end(), [&](const std::string& e) { return Recorta(e) == nombre; });
  if (existe) {
    return std::string(kMensajeEtiquetaExiste);
  }
  return std::nullopt;
}

}  // namespace velorin
