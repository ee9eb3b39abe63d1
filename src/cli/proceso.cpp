#include "proceso.h"

#include <algorithm>
#include <filesystem>
#include <optional>
#include <random>
#include <system_error>

#include "bases/conjunto_bases.h"
#include "bases/formatos_bases.h"
#include "cli.h"
#include "comun.h"
#include "processing/proceso.h"
#include "shell/error.h"
#include "shell/rutas.h"

namespace velorin::cli {
namespace {

namespace fs = std::filesystem;

constexpr const char* kTipos[] = {"GDM", "Trimble 3600", "Trimble 5600", "Trimble M3", "Trimble 3300", "Elta", "NIKON"};

// The run's questions answered from the options: what a dialog would ask
// either has its option or ends the run with the dialog's message.
class PreguntasCli : public PreguntasProceso {
 public:
  PreguntasCli(std::ostream& errores, bool omitirIncompletos) : errores_(errores), omitir_(omitirIncompletos) {}

  void Empieza(int) override {}
  void Avanza(int) override {}
  void Termina() override {}
  void Error(const std::string& mensaje) override { errores_ << ParaTerminal(mensaje) << "\n"; }

  Omitir PuntoIncompleto(const DatosPuntoIncompleto& p) override {
    if (omitir_) {
      return Omitir::kIgnorarPunto;
    }
    errores_ << "Faltan datos en el Fichero de Puntos: punto " << p.Punto << " (X: " << p.X << ", Y: " << p.Y
             << ", Z: " << p.Z << ", Código: " << p.Codigo << ")\n"
             << "Use --skip-incomplete para omitir los puntos incompletos.\n";
    return Omitir::kFinalizar;
  }

  std::optional<std::array<double, 3>> PideCoordenadas(const std::string& mensaje,
                                                       const std::array<std::string, 3>&) override {
    errores_ << ParaTerminal(mensaje) << "\n";
    return std::nullopt;
  }

  Eleccion EligeCoordenadas(const std::string& encabezado, const std::array<Fijo4, 3>&, const std::array<Fijo4, 3>&,
                            bool) override {
    errores_ << ParaTerminal(encabezado) << "\n";
    return Eleccion::kFinalizar;
  }

 private:
  std::ostream& errores_;
  bool omitir_;
};

// A data folder of its own for one run (the working set of bases lives there),
// removed at the end.
class CarpetaDeTrabajo {
 public:
  CarpetaDeTrabajo() {
    std::random_device azar;
    for (int intento = 0; intento < 100 && ruta_.empty(); ++intento) {
      const fs::path p = fs::temp_directory_path() / ("velorin-cli-" + std::to_string(azar()));
      std::error_code ec;
      if (fs::create_directory(p, ec)) {
        ruta_ = RutaUtf8(p);
      }
    }
    if (ruta_.empty()) {
      throw Error("No se ha podido crear una carpeta temporal");
    }
  }
  ~CarpetaDeTrabajo() {
    std::error_code ec;
    fs::remove_all(RutaNativa(ruta_), ec);
  }
  CarpetaDeTrabajo(const CarpetaDeTrabajo&) = delete;
  CarpetaDeTrabajo& operator=(const CarpetaDeTrabajo&) = delete;
  const std::string& Ruta() const { return ruta_; }

 private:
  std::string ruta_;
};

}  // namespace

int OrdenProceso(const std::vector<std::string>& args, std::ostream& salida, std::ostream& errores) {
  std::string tipo = "GDM";
  bool coordenadas = false;
  bool omitir = false;
  std::optional<std::string> bases;
  std::optional<std::string> observaciones;
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--instrument" || a == "--bases") {
      if (i + 1 >= args.size()) {
        return UsoIncorrecto(errores, "falta el valor tras " + a);
      }
      (a == "--instrument" ? tipo : bases.emplace()) = args[++i];
    } else if (a == "--coordinates") {
      coordenadas = true;
    } else if (a == "--skip-incomplete") {
      omitir = true;
    } else if (a.size() > 1 && a.front() == '-') {
      return UsoIncorrecto(errores, "opción desconocida: " + a);
    } else if (observaciones) {
      return UsoIncorrecto(errores, "sobra el argumento: " + a);
    } else {
      observaciones = a;
    }
  }
  if (!observaciones) {
    return UsoIncorrecto(errores, "falta el fichero de observaciones");
  }
  if (std::find(std::begin(kTipos), std::end(kTipos), tipo) == std::end(kTipos)) {
    return UsoIncorrecto(errores, "instrumento desconocido: " + tipo +
                                      " (GDM, Trimble 3600, Trimble 5600, Trimble M3, Trimble 3300, Elta o NIKON)");
  }
  std::optional<TipoFicheroBases> tipoBases;
  if (bases) {
    tipoBases = TipoPorExtension(*bases);
    if (!tipoBases) {
      return UsoIncorrecto(errores, "no se reconoce el tipo de " + *bases + " (.bss, .xyz o .are)");
    }
  }

  try {
    if (ExisteFichero(*observaciones) == 0) {
      throw ErrorFichero("No se ha podido abrir el fichero:\r\n" + *observaciones, *observaciones);
    }
    const CarpetaDeTrabajo datos;
    Trabajo trabajo;
    trabajo.nomfitxer = *observaciones;
    trabajo.DatosAngulares = !coordenadas;
    if (bases) {
      // The working set, as if accepted in the bases window.
      const LecturaBases lectura = LeeBases(*tipoBases, *bases);
      if (lectura.error) {
        throw Error(*lectura.error);
      }
      PreparaBasesTrabajo(trabajo, datos.Ruta());
      AnadeBases(trabajo, lectura.bases);
      trabajo.BasesAceptadas = true;
    }
    PreguntasCli preguntas(errores, omitir);
    const ResultadoProceso r = Procesar(trabajo, tipo, datos.Ruta(), preguntas);
    trabajo.CierraFicheros();
    if (r.fin != ResultadoProceso::Fin::kCompleto) {
      return kFallo;
    }
    for (const std::string& linea : LineasResumen(r)) {
      salida << linea << "\n";
    }
  } catch (const Error& e) {
    errores << ParaTerminal(e.what()) << "\n";
    return kFallo;
  }
  return kExito;
}

}  // namespace velorin::cli
