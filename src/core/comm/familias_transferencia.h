#pragma once

// The registry of instrument families as the transfer windows and commands
// know them: one entry per family, in the order of the download window's
// list. The download and upload windows, velorin-cli's transfer commands and
// the simulated instrument all read it.

#include <span>
#include <string_view>

namespace velorin::comm {

// How a family sends its files to the PC.
enum class ModoVolcado {
  kDirectorio,    // command mode: the PC lists, downloads, deletes
  kPasivoFin,     // the operator sends; it ends with a line "END"
  kPasivoPrompt,  // the operator sends; it ends with ">" or 5 s of silence
  kGeodat,        // command mode, one file named by the user
};

// How the PC sends a file to it.
enum class ModoEnvio {
  kEtiquetas,  // announce, "*", the label file, ">"
  kPlano,      // the lines, then "END" as the family expects
  kNinguno,    // not in the upload window's list
};

struct FamiliaTransferencia {
  std::string_view tipo;            // TipoInstrumento ("GDM", "Trimble M3"...)
  std::string_view entradaVolcado;  // its entry in the download window's list
  ModoVolcado volcado;
  ModoEnvio envio;
  std::string_view botonEnvio;  // the upload window's send button
  bool nikon;                   // plain uploads end with no "END"

  bool ModoOrdenes() const { return volcado == ModoVolcado::kDirectorio || volcado == ModoVolcado::kGeodat; }
};

// Every family, in the order of the download window's list. The upload
// window lists those whose `envio` is not kNinguno, in the same order.
std::span<const FamiliaTransferencia> FamiliasTransferencia();

// The family of a type text (exact), or none.
const FamiliaTransferencia* FamiliaDeTipo(std::string_view tipo);

// The upload window's family for a type: GDM54 and GEODAT only download, so
// their uploads are those of the Trimble 5600; an unknown type is GDM.
const FamiliaTransferencia& FamiliaDeEnvio(std::string_view tipo);

}  // namespace velorin::comm
