/*
 * Holds the fixed table of instrument families and the lookups over it. The settings and the
 * command line find an entry's index by its type or command-line name with a linear scan, a run
 * takes the entry itself, and the help lists the command-line names. Indices are positions in the
 * table, so reordering entries changes which family a stored index means.
 */
#include "core/processing/familias.h"

#include "core/processing/etiquetas.h"
#include "core/processing/lector_elta.h"
#include "core/processing/lector_gdm.h"
#include "core/processing/lector_m3.h"
#include "core/processing/lector_nikon.h"

namespace velorin {
namespace {

// Pictures: the four Trimble entries share one.
enum Imagen { kImagenTrimble = 0, kImagenGeodimeter = 1, kImagenElta = 2, kImagenNikon = 3 };

// The 3600, 5600 and Geodimeter entries share the GDM readers and leave the coordinate count and
// message null, so a coordinate file is counted like an angle file and refused with the default
// message.
constexpr std::array<Familia, 7> kFamilias = {{
    {"Estaciones Trimble M3", "Trimble M3", "trimble-m3", kImagenTrimble, false, ProcFichM3, ProcFichM3Coord,
     CuentaLineasNikon, CuentaPuntosM3, kSinPuntosM3},
    {"Estaciones Trimble 3300", "Trimble 3300", "trimble-3300", kImagenTrimble, false, ProcFichElta, ProcFichEltaCoord,
     AnalizaFich_M5, AnalizaFichEltaCoord_M5, kSinPuntosM5},
    {"Estaciones Trimble 3600", "Trimble 3600", "trimble-3600", kImagenTrimble, true, ProcFichGDM, ProcFichGDMCoord,
     CuentaPuntosGdm, nullptr, nullptr},
    {"Estaciones Trimble 5600", "Trimble 5600", "trimble-5600", kImagenTrimble, true, ProcFichGDM, ProcFichGDMCoord,
     CuentaPuntosGdm, nullptr, nullptr},
    {"Estaciones Geodimeter", "GDM", "geodimeter", kImagenGeodimeter, true, ProcFichGDM, ProcFichGDMCoord,
     CuentaPuntosGdm, nullptr, nullptr},
    {"Estaciones Elta", "Elta", "elta", kImagenElta, false, ProcFichElta, ProcFichEltaCoord, AnalizaFich_M5,
     AnalizaFichEltaCoord_M5, kSinPuntosM5},
    // A Nikon point list without points ends without a message.
    {"Estaciones Nikon", "NIKON", "nikon", kImagenNikon, false, ProcFichNikon, ProcFichNikonCoord, CuentaLineasNikon,
     CuentaPuntosListaNikon, ""},
}};

// Ties kFamiliaPorOmision to the Geodimeter entry: inserting or moving entries before index 4
// stops the build instead of silently changing the default.
static_assert(std::string_view(kFamilias[kFamiliaPorOmision].Tipo) == "GDM");

}  // namespace

std::span<const Familia> Familias() { return kFamilias; }

int IndiceDeTipo(std::string_view tipo) {
  for (std::size_t i = 0; i < kFamilias.size(); ++i) {
    if (tipo == kFamilias[i].Tipo) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

int IndiceDeNombreCli(std::string_view nombre) {
  for (std::size_t i = 0; i < kFamilias.size(); ++i) {
    if (nombre == kFamilias[i].NombreCli) {
      return static_cast<int>(i);
    }
  }
  // A name that is no command-line name is tried as a TipoInstrumento, so "geodimeter" and "GDM"
  // both give 4; -1 only when neither matches.
  return IndiceDeTipo(nombre);
}

const Familia& FamiliaDeTipo(std::string_view tipo) {
  const int i = IndiceDeTipo(tipo);
  // -1 becomes kFamiliaPorOmision, so the index never falls outside the table.
  return kFamilias[static_cast<std::size_t>(i < 0 ? kFamiliaPorOmision : i)];
}

std::string NombresCliFamilias() {
  std::string t;
  for (std::size_t i = 0; i < kFamilias.size(); ++i) {
    if (i > 0) {
      // With 7 names, ", " goes before entries 2 to 6 and " o " only before the last, giving "...,
      // elta o nikon".
      t += i + 1 == kFamilias.size() ? " o " : ", ";
    }
    t += kFamilias[i].NombreCli;
  }
  return t;
}

}  // namespace velorin
