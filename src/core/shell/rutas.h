#pragma once

// Path helpers. Paths are UTF-8 strings in core; RutaNativa turns one into a
// std::filesystem::path only where a file is opened.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace velorin {

std::filesystem::path RutaNativa(std::string_view rutaUtf8);
std::string RutaUtf8(const std::filesystem::path& ruta);

// The folder of a path, without its closing separator: the part before the
// last "/" or "\"; empty when there is none.
std::string DirFichero(std::string_view ruta);

// The file name of a path: the part after the last "/" or "\".
std::string NombreFichero(std::string_view ruta);

// A job's derived file: the folder kept as it is, the file name cut before
// its first "." and `extension` (".res", ".bss", ".lin") appended. A name
// without "." gets the extension appended. /obras/OBRA.2/CAMPO.obs gives
// /obras/OBRA.2/CAMPO.res; OBRA.v2.obs gives OBRA.res.
std::string NombreDerivado(std::string_view ruta, std::string_view extension);

// The result, bases and lines files of an observation (or import) file.
struct NombresTrabajo {
  std::string Resultados;
  std::string Bases;
  std::string Lineas;
};
NombresTrabajo NombresDeTrabajo(std::string_view rutaObservaciones);

std::string ConvFichToRes(std::string_view rutaObservaciones);
std::string NombreLin(std::string_view rutaObservaciones);

// The bases file beside a result file: its last three characters replaced by
// "bss".
std::string NombreBasesDeResultados(std::string_view rutaResultados);

// The size of the first regular file matching a path, whose file name may hold
// the wildcards "*" and "?"; 0 when nothing matches (so an empty file counts
// as missing, as it always has).
std::uintmax_t ExisteFichero(std::string_view rutaOPatron);

// True when both paths name the same file (compared as canonical paths,
// ignoring case on Windows), whether or not the files exist yet.
bool MismoFichero(std::string_view a, std::string_view b);

// True when the folder exists and holds at least one file: the rule for
// starting a file dialog in the last folder used.
bool CarpetaConFicheros(std::string_view carpeta);

// True when a file can be created in the folder.
bool CarpetaEscribible(std::string_view carpeta);

}  // namespace velorin
