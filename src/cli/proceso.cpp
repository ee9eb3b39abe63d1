#include "cli/proceso.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <random>
#include <system_error>

#include "cli/cli.h"
#include "cli/comun.h"
#include "core/bases/conjunto_bases.h"
#include "core/bases/formatos_bases.h"
#include "core/processing/familias.h"
#include "core/processing/opciones.h"
#include "core/processing/proceso.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin::cli {
namespace {

namespace fs = std::filesystem;

// The answers the options give to the questions of a run.
struct Respuestas {
  bool omitirIncompletos = false;
  std::optional<DatosEstacionInicio> estacionInicio;
  std::optional<PreguntasProceso::Eleccion> conflicto;
  std::map<std::string, std::array<double, 3>> estaciones;  // by name (UTF-8)
};

// The run's questions answered from the options: what a dialog would ask
// either has its option or ends the run with the dialog's message.
class PreguntasCli : public PreguntasProceso {
 public:
  PreguntasCli(std::ostream& errores, const Respuestas& respuestas) : errores_(errores), r_(respuestas) {}

  void Empieza(int) override {}
  void Avanza(int) override {}
  void Termina() override {}
  void Error(const std::string& mensaje) override { errores_ << ParaTerminal(mensaje) << "\n"; }

  Omitir PuntoIncompleto(const DatosPuntoIncompleto& p) override {
    if (r_.omitirIncompletos) {
      return Omitir::kIgnorarPunto;
    }
    errores_ << "Faltan datos en el Fichero de Puntos: punto " << p.Punto << " (X: " << p.X << ", Y: " << p.Y
             << ", Z: " << p.Z << ", Código: " << p.Codigo << ")\n"
             << "Use --skip-incomplete para omitir los puntos incompletos.\n";
    return Omitir::kFinalizar;
  }

  Omitir ObservacionIncompleta(const DatosObservacionIncompleta& o) override {
    if (r_.omitirIncompletos) {
      return Omitir::kIgnorarPunto;
    }
    errores_ << "Faltan datos en el Fichero de Puntos: punto " << o.Punto << " (Ang. Hz: " << o.AngH
             << ", Ang. V: " << o.AngV << ", Dist. Geo.: " << o.DistG << ", Código: " << o.Codigo
             << ", Alt. Mira: " << o.AlturaP << ")\n"
             << "Use --skip-incomplete para omitir los puntos incompletos.\n";
    return Omitir::kFinalizar;
  }

  void ErrorFormato(const std::string& punto) override { errores_ << "Erro de Formato :\nPunto: " << punto << "\n"; }

  std::optional<DatosEstacionInicio> PideEstacionInicio(const std::vector<RegBase>&) override {
    if (!r_.estacionInicio) {
      errores_ << "No hay Estación de Inicio Definida.\n"
               << "Use --start-station NOMBRE,X,Y,Z,ALTURA,DESORIENTACION[,CODIGO].\n";
    }
    return r_.estacionInicio;
  }

  std::optional<std::array<double, 3>> PideCoordenadas(const std::string& nombre, const std::string& mensaje,
                                                       const std::array<std::string, 3>&) override {
    const auto it = r_.estaciones.find(nombre);
    if (it != r_.estaciones.end()) {
      return it->second;
    }
    errores_ << ParaTerminal(mensaje) << "\n"
             << "Use --station " << nombre << "=X,Y,Z.\n";
    return std::nullopt;
  }

  Eleccion EligeCoordenadas(const std::string& encabezado, const std::array<Fijo4, 3>& primeras,
                            const std::array<Fijo4, 3>& segundas, bool) override {
    if (r_.conflicto) {
      return *r_.conflicto;
    }
    errores_ << ParaTerminal(encabezado) << "\n";
    const char* ejes[3] = {"X", "Y", "Z"};
    for (std::size_t i = 0; i < 3; ++i) {
      errores_ << "  " << ejes[i] << ": " << FormatoNum(primeras[i].Valor(), 3, 0) << " (fichero) / "
               << FormatoNum(segundas[i].Valor(), 3, 0) << " (bases)\n";
    }
    errores_ << "Use --on-conflict file o --on-conflict bases.\n";
    return Eleccion::kFinalizar;
  }

 private:
  std::ostream& errores_;
  const Respuestas& r_;
};

// Numbers separated by commas: "1000.5,2000,100". nullopt when one is not a
// number or there are not `cuantos`.
std::optional<std::vector<double>> Numeros(const std::string& texto, std::size_t cuantos) {
  std::vector<double> valores;
  std::size_t desde = 0;
  while (true) {
    const auto coma = texto.find(',', desde);
    const std::string parte = texto.substr(desde, coma == std::string::npos ? std::string::npos : coma - desde);
    const auto recortada = Recorta(parte);
    if (recortada.empty() || recortada.find_first_not_of("+-.0123456789eE") != std::string::npos) {
      return std::nullopt;
    }
    try {
      valores.push_back(LeeNumero(recortada));
    } catch (const Error&) {
      return std::nullopt;
    }
    if (coma == std::string::npos) {
      break;
    }
    desde = coma + 1;
  }
  if (valores.size() != cuantos) {
    return std::nullopt;
  }
  return valores;
}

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

// The family of --instrument: a command-line name or a TipoInstrumento.
std::optional<int> FamiliaDeOpcion(const std::string& nombre) {
  const int i = IndiceDeNombreCli(nombre);
  return i < 0 ? std::nullopt : std::optional<int>(i);
}

// The run's options as the settings dialog would give them: absolute
// orientation and numeric coding unless said otherwise; the scale only for
// the families whose angle files take it.
OpcionesProceso OpcionesDeLinea(int familia, bool coordenadas, bool relativa, const std::optional<std::string>& prefijo,
                                std::optional<double> escala) {
  OpcionesProceso o;
  o.Familia = familia;
  o.DatosAngulares = !coordenadas;
  o.OrientRelativa = relativa;
  o.CodifNumerica = !prefijo;
  o.TextoEstacion = prefijo ? Utf8ACp1252(*prefijo) : std::string();
  o.AplicarEscala = escala.has_value() && Familias()[static_cast<std::size_t>(familia)].OpcionesCompletas;
  o.FactorEscala = escala.value_or(1.0);
  return o;
}

}  // namespace

std::string AyudaInstrumentos() { return NombresCliFamilias(); }

int OrdenProceso(const std::vector<std::string>& args, std::ostream& salida, std::ostream& errores) {
  std::string tipo = "geodimeter";
  bool coordenadas = false;
  bool relativa = false;
  std::optional<std::string> prefijo;
  std::optional<double> escala;
  Respuestas respuestas;
  std::optional<std::string> bases;
  std::optional<std::string> observaciones;
  const auto valor = [&](std::size_t& i) -> std::optional<std::string> {
    if (i + 1 >= args.size()) {
      return std::nullopt;
    }
    return args[++i];
  };
  for (std::size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--coordinates") {
      coordenadas = true;
    } else if (a == "--skip-incomplete") {
      respuestas.omitirIncompletos = true;
    } else if (a == "--relative") {
      relativa = true;
    } else if (a == "--instrument" || a == "--bases" || a == "--station-prefix" || a == "--scale" ||
               a == "--start-station" || a == "--on-conflict" || a == "--station") {
      const std::optional<std::string> v = valor(i);
      if (!v) {
        return UsoIncorrecto(errores, "falta el valor tras " + a);
      }
      if (a == "--instrument") {
        tipo = *v;
      } else if (a == "--bases") {
        bases = *v;
      } else if (a == "--station-prefix") {
        prefijo = *v;
      } else if (a == "--scale") {
        const auto k = Numeros(*v, 1);
        if (!k || !FactorEscalaValido((*k)[0])) {
          return UsoIncorrecto(errores, kFactorEscalaFueraDeRango);
        }
        escala = (*k)[0];
      } else if (a == "--start-station") {
        // NOMBRE,X,Y,Z,ALTURA,DESORIENTACION[,CODIGO]: the code is what
        // follows the sixth comma, commas included.
        std::vector<std::string> partes;
        std::size_t desde = 0;
        while (partes.size() < 6) {
          const auto coma = v->find(',', desde);
          partes.push_back(v->substr(desde, coma == std::string::npos ? std::string::npos : coma - desde));
          if (coma == std::string::npos) {
            desde = std::string::npos;
            break;
          }
          desde = coma + 1;
        }
        DatosEstacionInicio d;
        d.Nombre = Recorta(Utf8ACp1252(partes.front()));
        if (desde != std::string::npos) {
          d.Codigo = Utf8ACp1252(v->substr(desde));
        }
        std::string numeros;
        for (std::size_t k = 1; k < partes.size(); ++k) {
          numeros += (k > 1 ? "," : "") + partes[k];
        }
        const auto n = Numeros(numeros, 5);
        if (d.Nombre.empty() || partes.size() < 6 || !n) {
          return UsoIncorrecto(errores, "--start-station espera NOMBRE,X,Y,Z,ALTURA,DESORIENTACION[,CODIGO]");
        }
        d.X = (*n)[0];
        d.Y = (*n)[1];
        d.Z = (*n)[2];
        d.AlturaI = (*n)[3];
        d.Desorientacion = (*n)[4];
        d.SobreescribeBase = true;
        respuestas.estacionInicio = d;
      } else if (a == "--on-conflict") {
        if (*v == "file") {
          respuestas.conflicto = PreguntasProceso::Eleccion::kPrimera;
        } else if (*v == "bases") {
          respuestas.conflicto = PreguntasProceso::Eleccion::kSegunda;
        } else {
          return UsoIncorrecto(errores, "--on-conflict espera file o bases");
        }
      } else {  // --station NOMBRE=X,Y,Z
        const auto igual = v->find('=');
        const auto n = igual == std::string::npos ? std::nullopt : Numeros(v->substr(igual + 1), 3);
        if (!n || igual == 0) {
          return UsoIncorrecto(errores, "--station espera NOMBRE=X,Y,Z");
        }
        respuestas.estaciones[v->substr(0, igual)] = {(*n)[0], (*n)[1], (*n)[2]};
      }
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
  const std::optional<int> familia = FamiliaDeOpcion(tipo);
  if (!familia) {
    return UsoIncorrecto(errores, "instrumento desconocido: " + tipo + " (" + NombresCliFamilias() + ")");
  }
  const OpcionesProceso opciones = OpcionesDeLinea(*familia, coordenadas, relativa, prefijo, escala);
  if (const std::optional<std::string> error = CompruebaOpciones(opciones)) {
    return UsoIncorrecto(errores, *error);
  }
  std::optional<TipoFicheroBases> tipoBases;
  if (bases) {
    tipoBases = TipoPorExtension(*bases);
    if (!tipoBases) {
      return UsoIncorrecto(errores, "no se reconoce el tipo de " + *bases + " (.bss, .xyz o .are)");
    }
  }

  try {
    std::error_code ec;
    if (!fs::is_regular_file(RutaNativa(*observaciones), ec)) {
      throw ErrorFichero(MensajeNoAbierto(*observaciones), *observaciones);
    }
    const CarpetaDeTrabajo datos;
    Trabajo trabajo;
    trabajo.nomfitxer = *observaciones;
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
    PreguntasCli preguntas(errores, respuestas);
    const ResultadoProceso r = Procesar(trabajo, opciones, datos.Ruta(), preguntas);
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
