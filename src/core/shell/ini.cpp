/*
 * Keeps a settings file as its list of lines, so reading or writing one key touches only that
 * line, and comments, blank lines and unknown keys survive. Carga and DeTexto split the bytes with
 * LectorLineas. Lee and Escribe scan the lines, telling section headers from key lines with the
 * helpers below. Texto and Guarda join the lines with CR LF and write them through FicheroSalida.
 * LeeIni and EscribeIni load the file, read or change one key, and save it.
 */
#include "core/shell/ini.h"

#include <cctype>
#include <filesystem>
#include <system_error>

#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/rutas.h"

namespace velorin {
namespace {

// Blanks are spaces and tabs; an all-blank text gives an empty view.
std::string_view SinEspacios(std::string_view t) {
  const auto inicio = t.find_first_not_of(" \t");
  if (inicio == std::string_view::npos) {
    return {};
  }
  const auto fin = t.find_last_not_of(" \t");
  return t.substr(inicio, fin - inicio + 1);
}

bool IgualSinMayusculas(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The cast to unsigned char keeps bytes above 127 valid for tolower. Only ASCII letters fold
    // in the C locale.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// The name of a section header line "[name]", or nullopt for other lines.
std::optional<std::string_view> NombreSeccion(std::string_view linea) {
  const std::string_view t = SinEspacios(linea);
  // A lone "[" and lines not starting with '[' are not headers. Text after ']' is ignored, so
  // "[Com] x" names Com and "[]" names the empty section.
  if (t.size() < 2 || t.front() != '[') {
    return std::nullopt;
  }
  const auto cierre = t.find(']');
  if (cierre == std::string_view::npos) {
    return std::nullopt;
  }
  return SinEspacios(t.substr(1, cierre - 1));
}

// The key of a "key=value" line, or nullopt for comments and other lines.
std::optional<std::string_view> ClaveDeLinea(std::string_view linea) {
  const std::string_view t = SinEspacios(linea);
  // A line starting with ';' is a comment even when it holds '='.
  if (t.empty() || t.front() == ';') {
    return std::nullopt;
  }
  const auto igual = t.find('=');
  if (igual == std::string_view::npos) {
    return std::nullopt;
  }
  return SinEspacios(t.substr(0, igual));
}

std::string ValorDeLinea(std::string_view linea) {
  // Only lines that ClaveDeLinea accepted reach here, so '=' is present. ` Puerto = "COM1" ` gives
  // COM1; an unmatched quote such as "COM1 is kept.
  std::string_view v = SinEspacios(linea.substr(linea.find('=') + 1));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return std::string(v);
}

}  // namespace

FicheroIni FicheroIni::Carga(const std::string& ruta) {
  std::error_code ec;
  // A missing file gives an empty list, which Escribe then fills. A failed existence check counts
  // as missing.
  if (!std::filesystem::exists(RutaNativa(ruta), ec)) {
    return {};
  }
  return DeTexto(LeeFicheroEntero(ruta));
}

FicheroIni FicheroIni::DeTexto(std::string_view bytes) {
  FicheroIni ini;
  LectorLineas lector = LectorLineas::DeTexto(std::string(bytes));
  std::string linea;
  while (lector.Siguiente(linea)) {
    ini.lineas_.push_back(linea);
  }
  return ini;
}

std::optional<std::string> FicheroIni::Lee(std::string_view seccion, std::string_view clave) const {
  bool dentro = false;
  // Keys above the first header belong to no section and are never found.
  for (const std::string& linea : lineas_) {
    if (const auto nombre = NombreSeccion(linea)) {
      if (dentro) {
        // Only the first section of that name is searched, as Windows does.
        return std::nullopt;
      }
      dentro = IgualSinMayusculas(*nombre, seccion);
    } else if (dentro) {
      if (const auto k = ClaveDeLinea(linea); k && IgualSinMayusculas(*k, clave)) {
        return ValorDeLinea(linea);
      }
    }
  }
  return std::nullopt;
}

void FicheroIni::Escribe(std::string_view seccion, std::string_view clave, std::string_view valor) {
  const std::string nueva = std::string(clave) + "=" + std::string(valor);
  bool dentro = false;
  // Example: with [S], a=1, a blank line, then [T], writing b=2 to S inserts it at index 2, before
  // the blank line.
  std::size_t ultimaDeSeccion = 0;  // index after the section's header or its last key
  for (std::size_t i = 0; i < lineas_.size(); ++i) {
    if (const auto nombre = NombreSeccion(lineas_[i])) {
      if (dentro) {
        break;
      }
      dentro = IgualSinMayusculas(*nombre, seccion);
      ultimaDeSeccion = i + 1;
    } else if (dentro) {
      if (const auto k = ClaveDeLinea(lineas_[i]); k && IgualSinMayusculas(*k, clave)) {
        lineas_[i] = nueva;
        return;
      }
      // Comments and blank lines do not move the insertion point, so they stay below the new key.
      if (ClaveDeLinea(lineas_[i])) {
        ultimaDeSeccion = i + 1;
      }
    }
  }
  // A section with no keys gets the new key right after its header.
  if (dentro) {
    lineas_.insert(lineas_.begin() + static_cast<std::ptrdiff_t>(ultimaDeSeccion), nueva);
    return;
  }
  // The new section is appended with no blank line before it.
  lineas_.push_back("[" + std::string(seccion) + "]");
  lineas_.push_back(nueva);
}

std::string FicheroIni::Texto() const {
  std::string t;
  for (const std::string& linea : lineas_) {
    t += linea;
    // The last line also ends with CR LF, and lines read with LF endings are written back with CR
    // LF.
    t += "\r\n";
  }
  return t;
}

void FicheroIni::Guarda(const std::string& ruta) const {
  // If Escribe throws, the destructor deletes the temporary and the old file stays.
  FicheroSalida salida(ruta);
  salida.Escribe(Texto());
  salida.Confirma();
}

std::string LeeIni(std::string_view seccion, std::string_view clave, const std::string& ruta,
                   std::string_view defecto) {
  try {
    if (auto valor = FicheroIni::Carga(ruta).Lee(seccion, clave)) {
      return *valor;
    }
  } catch (const ErrorFichero&) {
    // An unreadable settings file reads as if the key were missing.
  }
  return std::string(defecto);
}

void EscribeIni(std::string_view valor, std::string_view seccion, std::string_view clave, const std::string& ruta) {
  // A Carga failure propagates before Guarda, so an unreadable file is never replaced by one
  // holding only this key.
  FicheroIni ini = FicheroIni::Carga(ruta);
  ini.Escribe(seccion, clave, valor);
  ini.Guarda(ruta);
}

}  // namespace velorin
