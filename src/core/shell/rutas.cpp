/*
 * Path helpers that work on UTF-8 strings by slicing at the last "/" or "\", and turn a string
 * into a filesystem path only to touch the disk. ExisteFichero and MismoFichero build on the
 * private helpers: Coincide matches wildcards and Comparable normalises a path. Pliega folds case
 * only on Windows. No filesystem call here throws: each one takes an error code, and a failure
 * reads as "no", "missing" or 0.
 */
#include "core/shell/rutas.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <system_error>
#include <vector>

namespace velorin {
namespace fs = std::filesystem;

namespace {

std::size_t UltimoSeparador(std::string_view ruta) { return ruta.find_last_of("/\\"); }

bool SinDistinguirMayusculas() {
#ifdef _WIN32
  return true;
#else
  return false;
#endif
}

// Used both for wildcard matching and by Comparable, so name matching follows the platform's rule
// on case.
char Pliega(char c) {
  return SinDistinguirMayusculas() ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
}

// Wildcard match of a whole name: "*" any run of characters, "?" one.
bool Coincide(std::string_view patron, std::string_view nombre) {
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t estrella = std::string_view::npos;
  std::size_t marca = 0;
  while (n < nombre.size()) {
    if (p < patron.size() && (patron[p] == '?' || Pliega(patron[p]) == Pliega(nombre[n]))) {
      ++p, ++n;
    } else if (p < patron.size() && patron[p] == '*') {
      estrella = p++;
      marca = n;
    } else if (estrella != std::string_view::npos) {
      p = estrella + 1;
      n = ++marca;
    } else {
      return false;
    }
  }
  // Stars left at the end of the pattern match an empty rest of the name, so "ab*" matches "ab".
  while (p < patron.size() && patron[p] == '*') {
    ++p;
  }
  return p == patron.size();
}

std::string Comparable(std::string_view ruta) {
  std::error_code ec;
  // weakly_canonical resolves only the part that exists, so a path to a file not yet created still
  // compares. Errors are ignored and the result is compared as it stands.
  fs::path p = fs::weakly_canonical(fs::absolute(RutaNativa(ruta), ec), ec);
  std::string texto = RutaUtf8(p.lexically_normal());
  std::transform(texto.begin(), texto.end(), texto.begin(), Pliega);
  return texto;
}

}  // namespace

fs::path RutaNativa(std::string_view rutaUtf8) { return fs::path(std::u8string(rutaUtf8.begin(), rutaUtf8.end())); }

std::string RutaUtf8(const fs::path& ruta) {
  const std::u8string u8 = ruta.u8string();
  return std::string(u8.begin(), u8.end());
}

std::string DirFichero(std::string_view ruta) {
  const auto sep = UltimoSeparador(ruta);
  return sep == std::string_view::npos ? std::string() : std::string(ruta.substr(0, sep));
}

std::string NombreFichero(std::string_view ruta) {
  const auto sep = UltimoSeparador(ruta);
  return std::string(sep == std::string_view::npos ? ruta : ruta.substr(sep + 1));
}

std::string NombreDerivado(std::string_view ruta, std::string_view extension) {
  const auto sep = UltimoSeparador(ruta);
  const std::size_t inicioNombre = sep == std::string_view::npos ? 0 : sep + 1;
  // The search for "." starts at the file name, so dots in folder names are kept. When no dot is
  // found, substr with npos keeps the whole path.
  const auto punto = ruta.find('.', inicioNombre);
  std::string r(ruta.substr(0, punto));
  r += extension;
  return r;
}

NombresTrabajo NombresDeTrabajo(std::string_view rutaObservaciones) {
  return {NombreDerivado(rutaObservaciones, ".res"), NombreDerivado(rutaObservaciones, ".bss"),
          NombreDerivado(rutaObservaciones, ".lin")};
}

std::string ConvFichToRes(std::string_view rutaObservaciones) { return NombreDerivado(rutaObservaciones, ".res"); }

std::string NombreLin(std::string_view rutaObservaciones) { return NombreDerivado(rutaObservaciones, ".lin"); }

std::string NombreBasesDeResultados(std::string_view rutaResultados) {
  // The min guards paths shorter than three characters: "x.res" gives "x.bss", but "ab" gives just
  // "bss".
  std::string r(rutaResultados.substr(0, rutaResultados.size() - std::min<std::size_t>(3, rutaResultados.size())));
  return r + "bss";
}

std::uintmax_t ExisteFichero(std::string_view rutaOPatron) {
  std::error_code ec;
  const std::string nombre = NombreFichero(rutaOPatron);
  // Wildcards are looked for only in the file name, so a "*" in a folder part is taken literally.
  if (nombre.find_first_of("*?") == std::string::npos) {
    const fs::path p = RutaNativa(rutaOPatron);
    if (!fs::is_regular_file(p, ec)) {
      return 0;
    }
    const auto tam = fs::file_size(p, ec);
    return ec ? 0 : tam;
  }
  fs::path dir = ".";
  if (UltimoSeparador(rutaOPatron) != std::string_view::npos) {
    const std::string carpeta = DirFichero(rutaOPatron);
    // A path such as "/A*.obs" has an empty folder part before its separator, which means the
    // root. A pattern with no separator searches the current folder.
    dir = carpeta.empty() ? fs::path("/") : RutaNativa(carpeta);
  }
  // Sorted, so that "the first match" does not depend on the file system.
  std::vector<fs::path> candidatos;
  for (fs::directory_iterator it(dir, ec), fin; !ec && it != fin; it.increment(ec)) {
    std::error_code ec2;
    if (it->is_regular_file(ec2) && Coincide(nombre, RutaUtf8(it->path().filename()))) {
      candidatos.push_back(it->path());
    }
  }
  std::sort(candidatos.begin(), candidatos.end());
  if (candidatos.empty()) {
    return 0;
  }
  // Only the first match in path order is measured, so an empty first match gives 0 even if a
  // later match has content.
  const auto tam = fs::file_size(candidatos.front(), ec);
  return ec ? 0 : tam;
}

bool MismoFichero(std::string_view a, std::string_view b) { return Comparable(a) == Comparable(b); }

bool CarpetaConFicheros(std::string_view carpeta) {
  std::error_code ec;
  const fs::path dir = RutaNativa(carpeta);
  // An empty string is refused outright instead of being treated as some folder.
  if (carpeta.empty() || !fs::is_directory(dir, ec)) {
    return false;
  }
  for (fs::directory_iterator it(dir, ec), fin; !ec && it != fin; it.increment(ec)) {
    std::error_code ec2;
    if (it->is_regular_file(ec2)) {
      return true;
    }
  }
  return false;
}

bool CarpetaEscribible(std::string_view carpeta) {
  std::error_code ec;
  const fs::path dir = RutaNativa(carpeta);
  if (!fs::is_directory(dir, ec)) {
    return false;
  }
  // Only the first name that does not already exist decides the answer. If all 100 names exist,
  // the folder is reported as not writable.
  for (int intento = 0; intento < 100; ++intento) {
    const fs::path prueba = dir / (".velorin-prueba-" + std::to_string(intento));
    if (fs::exists(prueba, ec)) {
      continue;
    }
    bool creado = false;
    {
      std::ofstream f(prueba, std::ios::binary);
      creado = f.good();
    }
    if (creado) {
      // A failed removal is ignored: the answer depends only on whether creating the file worked.
      fs::remove(prueba, ec);
    }
    return creado;
  }
  return false;
}

}  // namespace velorin
