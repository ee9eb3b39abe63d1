/*
 * Builds a job from a hand-written field book in one of two layouts: stations with observations,
 * or points with coordinates. The whole book is read and parsed into entries, and GeneraRes then
 * writes the job's files. The coordinates command instead writes a GDM Area file through GeneraAre
 * when SALIDA ends in .are. Registra binds LIBRETA and SALIDA; its action validates both with
 * Comprueba and then runs the command's lambda. Each lambda refuses an output that would overwrite
 * the book before reading it.
 */
#include "cli/entry.h"

#include <memory>
#include <optional>
#include <string>

#include "cli/cli.h"
#include "cli/comun.h"
#include "cli/opciones.h"
#include "core/output/entrada_manual.h"
#include "core/processing/trabajo.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin::cli {
namespace {

struct ArgumentosEntrada {
  std::optional<std::string> libreta;
  std::optional<std::string> salida;
};

// True when SALIDA names a GDM Area file (".are", any case).
bool EsFicheroArea(const std::string& ruta) {
  // The length test guards the substr. A name of exactly ".are" also counts, and "OBRA.ARE" gives
  // ".are".
  return ruta.size() >= 4 && Minusculas(ruta.substr(ruta.size() - 4)) == ".are";
}

// The field book is never overwritten by what is made from it: the files of
// the job, or the Area file.
void CompruebaQueNoEsLaLibreta(const std::string& libreta, const std::string& salida, bool area) {
  // For a job, the book is compared with each of the three files NombresDeTrabajo derives from
  // SALIDA. For an Area file, it is compared with SALIDA itself.
  const NombresTrabajo n = NombresDeTrabajo(salida);
  const bool misma =
      area ? MismoFichero(libreta, salida)
           : MismoFichero(libreta, n.Resultados) || MismoFichero(libreta, n.Bases) || MismoFichero(libreta, n.Lineas);
  if (misma) {
    // This is thrown as a plain Error, not ErrorDeUso, so it is not reported as bad usage.
    throw Error(kMensajeFicheroDerivado);
  }
}

// The job from the entries read: its result file on standard output, and
// each point without height the way the window names it.
template <typename Entrada>
int HazTrabajo(const Entrada& entrada, const std::string& salida, std::ostream& out, std::ostream& errores) {
  Trabajo trabajo;
  // The entry type is a template parameter, so the same code serves EntradaAngulos and
  // EntradaCoordenadas through the matching GeneraRes.
  const ResultadoEntradaManual r = GeneraRes(trabajo, entrada, salida);
  // The path is printed even when some points lack a height, because the job is still written.
  out << r.resultados << "\n";
  // "Erro de Formato" is the window's own spelling, kept the same here.
  for (const std::string& punto : r.sinAltura) {
    errores << "Erro de Formato : Punto: " << Cp1252AUtf8(punto) << "\n";
  }
  // A point without height does not stop the job; it only turns the exit code into kFallo.
  return r.sinAltura.empty() ? kExito : kFallo;
}

const ArgumentosEntrada& Comprueba(const ArgumentosEntrada& a, const char* uso) {
  if (!a.libreta || !a.salida) {
    throw ErrorDeUso(std::string("faltan argumentos: ") + uso);
  }
  // An empty SALIDA is refused here because the job's file names are derived from it.
  if (a.salida->empty()) {
    throw ErrorDeUso("SALIDA no puede estar vacío");
  }
  // The arguments are returned so the check can be written inline in the call to the operation.
  return a;
}

using Operacion = int (*)(const ArgumentosEntrada& a, std::ostream& salida, std::ostream& errores);

Accion Registra(CLI::App& orden, const char* libreta, const char* pie, const char* uso, Operacion operacion) {
  auto a = std::make_shared<ArgumentosEntrada>();
  Argumento(orden, "LIBRETA", a->libreta, libreta);
  Argumento(orden, "SALIDA", a->salida,
            "nombre elegido al guardar: el trabajo es SALIDA hasta su primer punto + .res, .bss y .lin");
  orden.footer(std::string(pie) +
               "\nCampos separados por \";\", sin los blancos de los lados; las líneas en blanco y las que empiezan\n"
               "por \"#\" no cuentan; los números admiten la coma decimal. Cada línea pasa las comprobaciones\n"
               "de la ventana; la primera que falla se dice con su línea y no se escribe nada.\n"
               "Escribe la ruta del fichero hecho.");
  return [a, uso, operacion](std::ostream& salida, std::ostream& errores) {
    return operacion(Comprueba(*a, uso), salida, errores);
  };
}

}  // namespace

Accion RegistraEntradaAngulos(CLI::App& orden) {
  return Registra(
      orden, "libreta de estaciones y observaciones (texto cp1252)",
      "«Ángulos y Distancias». Líneas de la libreta:\n"
      "  E;ESTACION;X;Y;Z;ALT_INST;DESORIENTACION[;CODIGO]   una estación\n"
      "  P;PUNTO;HZ;V;DG;PRISMA;ESTACION[;CODIGO]            un punto observado desde una estación anterior\n"
      "Un punto con cenit 0 se guarda con X = Y = Z = 0 y se avisa (\"Erro de Formato : Punto: N\", salida 1).",
      "LIBRETA SALIDA", [](const ArgumentosEntrada& a, std::ostream& salida, std::ostream& errores) {
        // false means the angles command always writes a job and never an Area file.
        CompruebaQueNoEsLaLibreta(*a.libreta, *a.salida, false);
        const EntradaAngulos entrada = LeeLibretaAngulos(LeeFicheroEntero(*a.libreta), *a.libreta);
        return HazTrabajo(entrada, *a.salida, salida, errores);
      });
}

Accion RegistraEntradaCoordenadas(CLI::App& orden) {
  return Registra(
      orden, "libreta de puntos con coordenadas (texto cp1252)",
      "«Coordenadas». Líneas de la libreta:  PUNTO;X;Y;Z[;CODIGO]\n"
      "Si SALIDA acaba en .are (mayúsculas o minúsculas) se escribe un fichero Area de GDM en vez del trabajo.",
      "LIBRETA SALIDA", [](const ArgumentosEntrada& a, std::ostream& salida, std::ostream& errores) {
        // The kind of output is decided first, because the overwrite check compares the book with
        // different files in each case.
        const bool area = EsFicheroArea(*a.salida);
        CompruebaQueNoEsLaLibreta(*a.libreta, *a.salida, area);
        const EntradaCoordenadas entrada = LeeLibretaCoordenadas(LeeFicheroEntero(*a.libreta), *a.libreta);
        if (!area) {
          return HazTrabajo(entrada, *a.salida, salida, errores);
        }
        // The Area path has no height warnings, so it always returns kExito once GeneraAre
        // returns.
        GeneraAre(entrada, *a.salida);
        salida << *a.salida << "\n";
        return kExito;
      });
}

}  // namespace velorin::cli
