#include "core/processing/proceso.h"

#include <filesystem>
#include <system_error>

#include "core/bases/conjunto_bases.h"
#include "core/processing/estaciones.h"
#include "core/processing/familias.h"
#include "core/processing/reconocimiento.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

namespace fs = std::filesystem;

// Calls Termina once for every Empieza, however the reading ends.
class Progreso {
 public:
  Progreso(PreguntasProceso& p, int puntos) : p_(p) { p_.Empieza(puntos); }
  ~Progreso() { p_.Termina(); }
  Progreso(const Progreso&) = delete;
  Progreso& operator=(const Progreso&) = delete;

 private:
  PreguntasProceso& p_;
};

// The files a run writes beside the job's files. Until Confirma they are the
// only files the run touches; destroyed unconfirmed, they are deleted and the
// job's earlier files stay as they were.
class FicherosDelProceso {
 public:
  FicherosDelProceso(Trabajo& t, const std::string& carpetaDatos)
      : t_(t), nombres_(NombresDeTrabajo(t.nomfitxer)), lineas_(nombres_.Lineas) {
    try {
      Prepara(carpetaDatos);
    } catch (...) {
      Descarta();
      throw;
    }
  }

  ~FicherosDelProceso() {
    if (!confirmados_) {
      Descarta();
    }
  }
  FicherosDelProceso(const FicherosDelProceso&) = delete;
  FicherosDelProceso& operator=(const FicherosDelProceso&) = delete;

  // The run ended well: every file in its place, the result and bases files
  // left open as the job's.
  void Confirma() {
    t_.Resultados->RetieneEscrituras(false);
    t_.Bases->RetieneEscrituras(false);
    lineas_.Confirma();  // a new job has no drawn lines
    t_.Resultados->Renombra(nombres_.Resultados);
    t_.Bases->Renombra(nombres_.Bases);
    confirmados_ = true;
  }

 private:
  void Prepara(const std::string& carpetaDatos) {
    t_.nomfpunt = nombres_.Resultados;
    t_.Resultados.reset();
    resultados_ = RutaTemporalJunto(nombres_.Resultados);
    t_.Resultados.emplace(FicheroResultados::Crea(resultados_));
    t_.NumRegistros = 0;
    // The job's bases file: the accepted working set copied over the earlier
    // file's first records, or empty.
    const bool aceptadas = t_.BasesAceptadas;
    bases_ = RutaTemporalJunto(nombres_.Bases);
    std::error_code ec;
    if (aceptadas && fs::is_regular_file(RutaNativa(nombres_.Bases), ec)) {
      fs::copy_file(RutaNativa(nombres_.Bases), RutaNativa(bases_), fs::copy_options::overwrite_existing, ec);
      if (ec) {
        throw ErrorFichero(MensajeNoAbierto(nombres_.Bases), nombres_.Bases);
      }
    }
    basesAbiertas_ = true;
    AbrirFichBases(t_, carpetaDatos, bases_);
    if (!aceptadas) {
      t_.BasesAceptadas = true;
      t_.NumBases = 0;
    }
    // The run writes many records: they go to disk together at its end.
    t_.Resultados->RetieneEscrituras(true);
    t_.Bases->RetieneEscrituras(true);
  }

  // Closes and deletes the run's files (never the working set of bases when
  // the run stopped before opening its own).
  void Descarta() noexcept {
    t_.Resultados.reset();
    if (basesAbiertas_) {
      t_.Bases.reset();
    }
    if (!resultados_.empty()) {
      BorraFichero(resultados_);
    }
    if (!bases_.empty()) {
      BorraFichero(bases_);
    }
  }

  Trabajo& t_;
  NombresTrabajo nombres_;
  FicheroSalida lineas_;
  std::string resultados_;
  std::string bases_;
  bool basesAbiertas_ = false;
  bool confirmados_ = false;
};

// What the file declares that the family's readers do not follow, as report
// lines: the declarations of the format those readers read.
std::vector<std::string> Declaraciones(std::string_view bytes, const Familia& familia) {
  std::vector<std::string> lineas;
  for (const FormatoConocido& f : FormatosConocidos()) {
    const int i = f.TipoInstrumento == nullptr ? -1 : IndiceDeTipo(f.TipoInstrumento);
    if (i < 0) {
      continue;
    }
    const Familia& suya = Familias()[static_cast<std::size_t>(i)];
    if (suya.Angulos == familia.Angulos && suya.Coordenadas == familia.Coordenadas) {
      for (const DeclaracionNoSeguida& d : DeclaracionesNoSeguidas(bytes, f.Clave)) {
        lineas.push_back(TextoDeclaracion(d));
      }
      break;
    }
  }
  return lineas;
}

// The run's failure: nothing of it is left and the job has no results.
void Anula(Trabajo& t) {
  t.Resultados.reset();
  t.BasesAceptadas = false;
  t.NumBases = 0;
  t.NumRegistros = 0;
}

}  // namespace

void AbreFicheroResultados(Trabajo& trabajo, const std::string& ruta) {
  trabajo.Resultados.reset();
  trabajo.Bases.reset();
  trabajo.nomfpunt = ruta;
  trabajo.Resultados.emplace(FicheroResultados::Abre(ruta));
  const CabeceraResultados cabecera = trabajo.Resultados->LeeCabecera();
  trabajo.DatosAngulares = cabecera.DatosAngulares;
  trabajo.NumRegistros = cabecera.NumRegistros;
  // A result file without its bases file gets an empty one.
  trabajo.Bases.emplace(FicheroBases::Abre(NombreBasesDeResultados(ruta)));
  trabajo.NumBases = trabajo.Bases->LeeNumBases();
}

ResultadoProceso Procesar(Trabajo& trabajo, const std::string& tipoInstrumento, const std::string& carpetaDatos,
                          PreguntasProceso& preguntas) {
  const int familia = IndiceDeTipo(tipoInstrumento);
  return Procesar(trabajo, OpcionesDeTrabajo(trabajo, familia < 0 ? kFamiliaPorOmision : familia), carpetaDatos,
                  preguntas);
}

ResultadoProceso Procesar(Trabajo& trabajo, const OpcionesProceso& opciones, const std::string& carpetaDatos,
                          PreguntasProceso& preguntas) {
  ResultadoProceso resultado;
  const auto familias = Familias();
  const Familia* familia = opciones.Familia >= 0 && static_cast<std::size_t>(opciones.Familia) < familias.size()
                               ? &familias[static_cast<std::size_t>(opciones.Familia)]
                               : nullptr;
  const LectorProceso lector = familia == nullptr        ? nullptr
                               : opciones.DatosAngulares ? familia->Angulos
                                                         : familia->Coordenadas;
  if (lector == nullptr || familia->Cuenta == nullptr) {
    preguntas.Error(kNoDisponible);
    return resultado;
  }
  if (FicheroDerivadoEsElMismo(trabajo.nomfitxer)) {
    preguntas.Error(kMensajeFicheroDerivado);
    return resultado;
  }
  AplicaOpciones(trabajo, opciones);

  LecturaProceso lectura{trabajo, preguntas, {}, false, 0, 0, 0, {}};
  std::vector<std::string> declaraciones;
  try {
    // The field file is read once, whole; the reader and the count work on
    // its bytes.
    LectorLineas lineas = LectorLineas::DeFichero(trabajo.nomfitxer);
    declaraciones = Declaraciones(lineas.Bytes(), *familia);
    FicherosDelProceso ficheros(trabajo, carpetaDatos);
    const ContadorPuntos cuenta = !opciones.DatosAngulares && familia->CuentaCoordenadas != nullptr
                                      ? familia->CuentaCoordenadas
                                      : familia->Cuenta;
    const int puntos = cuenta(lineas.Bytes());
    trabajo.Resultados->Reserva(puntos + 1);
    if (puntos == 0) {
      const char* sinPuntos = !opciones.DatosAngulares && familia->SinPuntosCoordenadas != nullptr
                                  ? familia->SinPuntosCoordenadas
                                  : kFormatoIncorrecto;
      if (*sinPuntos != '\0') {
        preguntas.Error(sinPuntos);
      }
      lectura.cancelado = true;
    } else {
      Progreso progreso(preguntas, puntos);
      lector(lectura, lineas);
    }
    if (!lectura.cancelado) {
      if (trabajo.Codigos.NumCodigos() > 0) {
        TraduceCodigos(*trabajo.Resultados, trabajo.NumRegistros, trabajo.Codigos);
      }
      trabajo.Resultados->EscribeCabecera(trabajo.NumRegistros, trabajo.DatosAngulares);
      trabajo.Bases->EscribeNumBases(trabajo.NumBases);
      ficheros.Confirma();
    }
  } catch (const Error& e) {
    preguntas.Error(e.what());
    lectura.cancelado = true;
  } catch (const std::exception&) {
    preguntas.Error("No se ha podido procesar el fichero:\r\n" + trabajo.nomfitxer);
    lectura.cancelado = true;
  }

  if (lectura.cancelado) {
    Anula(trabajo);
    resultado.fin = ResultadoProceso::Fin::kCancelado;
    return resultado;
  }
  resultado.fin = ResultadoProceso::Fin::kCompleto;
  resultado.NumRegistros = trabajo.NumRegistros;
  resultado.NumBases = trabajo.NumBases;
  resultado.PuntosOmitidos = lectura.puntosOmitidos;
  resultado.NombresRecortados = lectura.nombresRecortados;
  resultado.LineasNoLeidas = lectura.lineasNoLeidas;
  resultado.Declaraciones = std::move(declaraciones);
  resultado.MensajeFinal = std::move(lectura.mensajeFinal);
  return resultado;
}

std::string TextoProcesoFinalizado(int numRegistros) {
  return "Proceso Finalizado\r\nNºPuntos: " + TextoNumero(numRegistros);
}

std::string TextoProgreso(int numRegistros) { return "Nº Puntos Procesados: " + TextoNumero(numRegistros); }

std::vector<std::string> LineasResumen(const ResultadoProceso& r) {
  std::vector<std::string> lineas = {
      "Puntos Procesados =" + TextoNumero(r.NumRegistros), "Estaciones Procesadas =" + TextoNumero(r.NumBases),
      r.PuntosOmitidos <= 0 ? std::string("Puntos Omitidos: 0") : "Puntos Omitidos: " + TextoNumero(r.PuntosOmitidos)};
  if (r.NombresRecortados > 0) {
    lineas.push_back("Nombres recortados a 5 caracteres: " + TextoEntero(r.NombresRecortados));
  }
  if (r.LineasNoLeidas > 0) {
    lineas.push_back("Líneas no leídas: " + TextoEntero(r.LineasNoLeidas));
  }
  lineas.insert(lineas.end(), r.Declaraciones.begin(), r.Declaraciones.end());
  return lineas;
}

}  // namespace velorin
