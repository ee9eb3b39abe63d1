/*
 * Opens a job from its result file: checks that it is a regular file, opens it, copies the record
 * count and angular-data setting from its header, and opens the bases file named after it when
 * that file exists.
 */
#include "cli/trabajo.h"

#include <filesystem>
#include <system_error>

#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/rutas.h"

namespace velorin::cli {
namespace {

// Filesystem errors become false, so a missing path, a directory or an unreadable entry all count
// as no file.
bool EsFichero(const std::string& ruta) {
  std::error_code ec;
  return std::filesystem::is_regular_file(RutaNativa(ruta), ec);
}

}  // namespace

Trabajo AbreTrabajo(const std::string& resultados) {
  if (!EsFichero(resultados)) {
    throw ErrorFichero(MensajeNoAbierto(resultados), resultados);
  }
  Trabajo trabajo;
  trabajo.nomfitxer = resultados;
  trabajo.nomfpunt = resultados;
  trabajo.Resultados.emplace(FicheroResultados::Abre(resultados));
  const CabeceraResultados cabecera = trabajo.Resultados->LeeCabecera();
  trabajo.NumRegistros = cabecera.NumRegistros;
  trabajo.DatosAngulares = cabecera.DatosAngulares;
  const std::string bases = NombreDerivado(resultados, ".bss");
  // When there is no bases file, Bases stays empty and NumBases keeps the value Trabajo starts
  // with.
  if (EsFichero(bases)) {
    trabajo.Bases.emplace(FicheroBases::Abre(bases));
    trabajo.NumBases = trabajo.Bases->LeeNumBases();
  }
  return trabajo;
}

}  // namespace velorin::cli
