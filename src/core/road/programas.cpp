/*
 * Names the kinds of road data, keeps the registry of design programs and runs a program's GDM and
 * ACU conversions through the function pointers of its entry. EscribeProgramaGdm refuses kinds the
 * program does not convert and inputs equal to the output before reading anything. It then gathers
 * every ArchivoGdm in memory, checks again that no output path is an input, and passes the whole
 * group to GuardaJuntos in one call. EscribeProgramaAcu hands EscribeRegistrosAcu the input paths
 * and a callable that produces the road's records.
 */
#include "core/road/programas.h"

#include "core/road/programas/htrazado.h"
#include "core/road/programas/inroads.h"
#include "core/road/programas/mxroad.h"

#include <algorithm>

#include "core/road/programas/cartomap.h"
#include "core/road/programas/ispol.h"
#include "core/road/programas/mdt.h"
#include "core/road/programas/mdw.h"
#include "core/road/programas/protopo.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin {

std::string_view TextoDatoCarretera(DatoCarretera dato) {
  switch (dato) {
    case DatoCarretera::kPlanta:
      return "Planta";
    case DatoCarretera::kAlzado:
      return "Alzado";
    case DatoCarretera::kSecciones:
      return "Secciones";
    case DatoCarretera::kPeraltes:
      return "Peraltes";
    case DatoCarretera::kPlataformas:
      return "Plataformas";
  }
  // Reached only for a value outside the five enumerators, which gets an empty view.
  return {};
}

const std::string& EntradasPrograma::De(DatoCarretera dato) const {
  switch (dato) {
    case DatoCarretera::kPlanta:
      return Planta;
    case DatoCarretera::kAlzado:
      return Alzado;
    case DatoCarretera::kSecciones:
      return Secciones;
    case DatoCarretera::kPeraltes:
      return Peraltes;
    case DatoCarretera::kPlataformas:
      break;
  }
  // The kPlataformas case breaks out so that every path ends in a return; a value outside the enum
  // also gets Plataformas.
  return Plataformas;
}

// The static local is built on the first call, and C++ makes that initialization thread-safe. The
// vector is never changed afterwards, so the pointers that BuscaProgramaCarretera returns stay
// valid for the whole run.
const std::vector<ProgramaCarretera>& ProgramasCarretera() {
  // One line per program, in the order of the menu.
  static const std::vector<ProgramaCarretera> programas = [] {
    std::vector<ProgramaCarretera> p;
    p.push_back(ProgramaIspol());
    p.push_back(ProgramaInroads());
    p.push_back(ProgramaHtrazado());
    p.push_back(ProgramaCartomap());
    p.push_back(ProgramaMxRoad());
    p.push_back(ProgramaMdw());
    p.push_back(ProgramaMdt());
    p.push_back(ProgramaProtopo());
    return p;
  }();
  return programas;
}

// Linear search in menu order; the first entry whose Clave equals `clave` exactly (case-sensitive)
// wins.
const ProgramaCarretera* BuscaProgramaCarretera(std::string_view clave) {
  for (const ProgramaCarretera& p : ProgramasCarretera()) {
    if (p.Clave == clave) {
      return &p;
    }
  }
  return nullptr;
}

// The suffix goes before the last dot only when that dot is inside the file name. For "obra.2/eje"
// with file 1: inicioNombre = 10 - 3 = 7, the dot is at 4 < 7, so the result is "obra.2/eje#1".
// For "eje.txt" the dot at 3 gives "eje" + "#1" + ".txt".
std::string NombreGdmConExtension(std::string_view ruta, FicheroGdm fichero) {
  const std::string sufijo = "#" + std::to_string(static_cast<int>(fichero));
  const std::size_t inicioNombre = ruta.size() - NombreFichero(ruta).size();
  const std::size_t punto = ruta.rfind('.');
  if (punto == std::string_view::npos || punto < inicioNombre) {
    return std::string(ruta) + sufijo;
  }
  return std::string(ruta.substr(0, punto)) + sufijo + std::string(ruta.substr(punto));
}

std::vector<std::string> CompruebaPrograma(const ProgramaCarretera& programa, const EntradasPrograma& entradas) {
  // A program without a reader has nothing to check, and the empty list reports no faults.
  if (!programa.Lee) {
    return {};
  }
  return CompruebaCarretera(programa.Lee(entradas));
}

namespace {

// The inputs given of the kinds the program takes, with their companions.
std::vector<std::string> RutasDeEntrada(const EntradasPrograma& entradas) {
  std::vector<std::string> rutas;
  // SeccionesPlataformas has no DatoCarretera kind, so the same-file checks only see it through
  // this list.
  for (const std::string* r : {&entradas.Planta, &entradas.Alzado, &entradas.Secciones, &entradas.Peraltes,
                               &entradas.Plataformas, &entradas.SeccionesPlataformas}) {
    if (!r->empty()) {
      rutas.push_back(*r);
    }
  }
  return rutas;
}

}  // namespace

std::vector<FicheroEscrito> EscribeProgramaGdm(const ProgramaCarretera& programa, const EntradasPrograma& entradas,
                                               const std::string& salida, const OpcionesPrograma& opciones) {
  // All kinds given are checked before any file is read; the error names the first refused kind in
  // enum order.
  const DatoCarretera todos[] = {DatoCarretera::kPlanta, DatoCarretera::kAlzado, DatoCarretera::kSecciones,
                                 DatoCarretera::kPeraltes, DatoCarretera::kPlataformas};
  for (DatoCarretera d : todos) {
    const bool dado = !entradas.De(d).empty();
    const bool admitido = std::find(programa.DatosGdm.begin(), programa.DatosGdm.end(), d) != programa.DatosGdm.end();
    if (dado && !admitido) {
      throw Error(std::string(programa.Nombre) + " no convierte a GDM el tipo " + std::string(TextoDatoCarretera(d)));
    }
  }
  const std::vector<std::string> rutasEntrada = RutasDeEntrada(entradas);
  // Compares against the output name as typed, before the conversions derive the real file names
  // from it.
  for (const std::string& e : rutasEntrada) {
    if (MismoFichero(e, salida)) {
      throw Error(kOrigenIgualDestino);
    }
  }

  std::vector<ArchivoGdm> archivos;
  // Walking DatosGdm rather than the inputs puts the files in the program's own "Tipo :" order.
  for (DatoCarretera d : programa.DatosGdm) {
    // Kinds not given are skipped. A program without ConvierteGdm adds nothing, so archivos stays
    // empty.
    if (entradas.De(d).empty() || !programa.ConvierteGdm) {
      continue;
    }
    for (ArchivoGdm& a : programa.ConvierteGdm(d, entradas, salida, opciones)) {
      archivos.push_back(std::move(a));
    }
  }
  // An output that is one of the inputs would destroy the design.
  for (const ArchivoGdm& a : archivos) {
    for (const std::string& e : rutasEntrada) {
      if (MismoFichero(e, a.Ruta)) {
        throw Error(kOrigenIgualDestino);
      }
    }
  }
  // grupo carries path and text for writing; escritos carries path and record count for the
  // caller's report.
  std::vector<SalidaDelGrupo> grupo;
  std::vector<FicheroEscrito> escritos;
  for (const ArchivoGdm& a : archivos) {
    grupo.push_back({a.Ruta, a.Texto});
    escritos.push_back({a.Ruta, a.Registros});
  }
  // Called only after every conversion and check has passed, so a throw in any earlier step leaves
  // the disk untouched.
  GuardaJuntos(grupo);
  return escritos;
}

int EscribeProgramaAcu(const ProgramaCarretera& programa, const EntradasPrograma& entradas, const std::string& trabajo,
                       const OpcionesAcu& opciones, PreguntasCarretera& preguntas) {
  // Refused before any input is opened.
  if (!programa.RegistrosAcu) {
    throw Error(std::string(programa.Nombre) + " no convierte a ACU");
  }
  // The records are passed as a callable rather than a result, so they are produced inside
  // EscribeRegistrosAcu, which also receives the input paths.
  return EscribeRegistrosAcu(RutasDeEntrada(entradas), trabajo, opciones,
                             [&] { return programa.RegistrosAcu(entradas, opciones, preguntas); });
}

}  // namespace velorin
