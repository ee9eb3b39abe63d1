#pragma once

// The list of labels the label/ASCII conversions work on, kept in "Eti.cfg"
// in the data folder: one entry a line, in list order, at most 15 entries,
// compared without the blanks around them.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

inline constexpr std::size_t kMaxEtiquetas = 15;
inline constexpr std::string_view kFicheroEtiquetas = "Eti.cfg";

inline constexpr std::string_view kMensajeMaxEtiquetas = "No pueden insertarse más etiquetas";
inline constexpr std::string_view kMensajeEtiquetaExiste = "La etiqueta ya existe";
inline constexpr std::string_view kMensajeFaltaEtiqueta = "Falta nombre etiqueta";
inline constexpr std::string_view kMensajeNoHayEtiquetas = "No hay Etiquetas";

// The path of "Eti.cfg" in a data folder.
std::string RutaListaEtiquetas(const std::string& carpetaDatos);

// The entries of "Eti.cfg", each trimmed of blanks; a missing file gives an
// empty list and is left missing. Throws ErrorFichero when the file exists
// but cannot be read.
std::vector<std::string> LeeListaEtiquetas(const std::string& carpetaDatos);

// The entries of "Eti.cfg", each trimmed of blanks. A missing file is created
// empty and gives an empty list (an unwritable folder gives the empty list
// all the same). Throws ErrorFichero when the file exists but cannot be read.
std::vector<std::string> CargaListaEtiquetas(const std::string& carpetaDatos);

// Writes the list into "Eti.cfg" (CR LF lines), only when it is not empty: an
// emptied list leaves the file as it was. Throws ErrorFichero.
void GuardaListaEtiquetas(const std::string& carpetaDatos, const std::vector<std::string>& lista);

// Why a list cannot take one more entry ("No pueden insertarse más
// etiquetas"), or nothing.
std::optional<std::string> CompruebaInsercion(const std::vector<std::string>& lista);

// Why a typed text cannot become an entry: "Falta nombre etiqueta" when it is
// blank, "La etiqueta ya existe" when it equals an entry (both trimmed).
// `actual` is the entry being changed: typing it again is accepted.
std::optional<std::string> CompruebaNombreEtiqueta(const std::vector<std::string>& lista, std::string_view texto,
                                                   std::optional<std::string_view> actual = std::nullopt);

}  // namespace velorin
