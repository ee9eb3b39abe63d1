/*
 * A fixed registry of ten instrument families, looked up by exact type text; FamiliaDeEnvio maps a
 * type to the family whose upload the upload window uses.
 */
#include "core/comm/familias_transferencia.h"

#include <array>

namespace velorin::comm {

namespace {

constexpr std::string_view kPcEstacion = "PC--->Estación";

// The order here is the order of the download window's list, and the upload list keeps it, leaving
// out the kNinguno entries.
constexpr std::array<FamiliaTransferencia, 10> kFamilias = {{
    {"Trimble M3", "Estaciones Trimble M3", ModoVolcado::kPasivoPrompt, ModoEnvio::kPlano, "PC-->M3", false},
    {"Trimble 3300", "Estaciones Trimble 3300", ModoVolcado::kPasivoFin, ModoEnvio::kPlano, kPcEstacion, false},
    {"Trimble 3600", "Estaciones Trimble 3600", ModoVolcado::kDirectorio, ModoEnvio::kEtiquetas, kPcEstacion, false},
    {"Trimble 5600", "Estaciones Trimble 5600", ModoVolcado::kDirectorio, ModoEnvio::kEtiquetas, kPcEstacion, false},
    {"GDM", "Estaciones Geodimeter", ModoVolcado::kDirectorio, ModoEnvio::kEtiquetas, kPcEstacion, false},
    {"Elta", "Estaciones Elta", ModoVolcado::kPasivoFin, ModoEnvio::kPlano, "PC-->Estación", false},
    {"NIKON", "Estaciones Nikon", ModoVolcado::kPasivoPrompt, ModoEnvio::kPlano, "PC-->Nikon", true},
    {"GDM54", "Estaciones Geodimeter (Prog 54)", ModoVolcado::kPasivoPrompt, ModoEnvio::kNinguno, {}, false},
    {"GEODAT", "Geodimeter Geodat", ModoVolcado::kGeodat, ModoEnvio::kNinguno, {}, false},
    {"Dini", "Niveles Digitales Dini 12/22", ModoVolcado::kPasivoFin, ModoEnvio::kPlano, "PC-->Dini", false},
}};

}  // namespace

std::span<const FamiliaTransferencia> FamiliasTransferencia() { return kFamilias; }

// The search is linear and the comparison exact, case included.
const FamiliaTransferencia* FamiliaDeTipo(std::string_view tipo) {
  for (const FamiliaTransferencia& f : kFamilias) {
    if (f.tipo == tipo)
      return &f;
  }
  return nullptr;
}

// Both fallbacks depend on "GDM" and "Trimble 5600" staying in kFamilias. Trimble 5600's envio is
// kEtiquetas, so a type without uploads still gets an upload mode.
const FamiliaTransferencia& FamiliaDeEnvio(std::string_view tipo) {
  const FamiliaTransferencia* f = FamiliaDeTipo(tipo);
  if (f == nullptr)
    return *FamiliaDeTipo("GDM");
  if (f->envio == ModoEnvio::kNinguno)
    return *FamiliaDeTipo("Trimble 5600");
  return *f;
}

}  // namespace velorin::comm
