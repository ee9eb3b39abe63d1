#include "core/processing/proceso.h"

#include <filesystem>
#include <system_error>

#include "core/bases/conjunto_bases.h"
#include "core/output/lineas.h"
#include "core/processing/etiquetas.h"
#include "core/processing/lector_gdm.h"
#include "core/shell/error.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

enum class Familia { kGdm, kElta, kNikon, kM3 };

// The reader of each instrument family; a type the settings do not know is
// read as GDM.
Familia FamiliaDe(const std::string& tipo) {
  if (tipo == "Elta" || tipo == "Trimble 3300") {
    return Familia::kElta;
  }
  if (tipo == "NIKON") {
    return Familia::kNikon;
  }
  if (tipo == "Trimble M3") {
    return Familia::kM3;
  }
  return Familia::kGdm;
}

}  // namespace

bool EsTipoProceso(std::string_view tipo) {
  for (const char* t : kTiposProceso) {
    if (tipo == t) {
      return true;
    }
  }
  return false;
}

namespace {

void Borra(const std::string& ruta) {
  std::error_code ec;
  std::filesystem::remove(RutaNativa(ruta), ec);
}

// A cancelled or failed run leaves no result and no bases file behind: the
// files it made are closed and deleted (never another job's, never the
// working set of bases when the run stopped before making its own).
void Anula(Trabajo& t, bool resultadosCreados, bool basesPreparadas) {
  const NombresTrabajo nombres = NombresDeTrabajo(t.nomfitxer);
  if (resultadosCreados) {
    t.Resultados.reset();
    Borra(nombres.Resultados);
  }
  if (basesPreparadas) {
    t.Bases.reset();
    Borra(nombres.Bases);
  }
  t.BasesAceptadas = false;
  t.NumBases = 0;
  t.NumRegistros = 0;
}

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

}  // namespace

void AbreFichObs(Trabajo& trabajo, const std::string& rutaObservaciones) {
  trabajo.nomfpunt = ConvFichToRes(rutaObservaciones);
  trabajo.Resultados.reset();
  trabajo.Resultados.emplace(FicheroResultados::Crea(trabajo.nomfpunt));
  trabajo.NumRegistros = 0;
}

void InicializarFichLineas(const std::string& rutaObservaciones) {
  FicheroRegistros lineas(NombreLin(rutaObservaciones), kLongitudRegLinea, FicheroRegistros::Modo::kCrear);
}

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
  ResultadoProceso resultado;
  if (FamiliaDe(tipoInstrumento) != Familia::kGdm) {
    preguntas.Error(kNoDisponible);
    return resultado;
  }
  if (FicheroDerivadoEsElMismo(trabajo.nomfitxer)) {
    preguntas.Error(kMensajeFicheroDerivado);
    return resultado;
  }

  LecturaProceso lectura{trabajo, preguntas, {}, false, 0};
  bool resultadosCreados = false;
  bool basesPreparadas = false;
  try {
    InicializarFichLineas(trabajo.nomfitxer);
    resultadosCreados = true;  // from here on a failure may leave a partial result file
    AbreFichObs(trabajo, trabajo.nomfitxer);
    // The job's bases file: the accepted working set copied in, or empty.
    const bool aceptadas = trabajo.BasesAceptadas;
    basesPreparadas = true;
    AbrirFichBases(trabajo, carpetaDatos);
    if (!aceptadas) {
      trabajo.BasesAceptadas = true;
      trabajo.NumBases = 0;
    }
    // The run writes many records: they go to disk together at its end.
    trabajo.Resultados->RetieneEscrituras(true);
    trabajo.Bases->RetieneEscrituras(true);
    const int puntos = AnalizaFichGDM(trabajo.nomfitxer);
    if (puntos == 0) {
      preguntas.Error(kFormatoIncorrecto);
      lectura.cancelado = true;
    } else {
      Progreso progreso(preguntas, puntos);
      if (trabajo.DatosAngulares) {
        ProcFichGDM(lectura);
      } else {
        ProcFichGDMCoord(lectura);
      }
    }
    if (!lectura.cancelado) {
      if (trabajo.Codigos.NumCodigos() > 0) {
        TraduceCodigos(*trabajo.Resultados, trabajo.NumRegistros, trabajo.Codigos);
      }
      trabajo.Resultados->EscribeCabecera(trabajo.NumRegistros, trabajo.DatosAngulares);
      trabajo.Bases->EscribeNumBases(trabajo.NumBases);
      trabajo.Resultados->RetieneEscrituras(false);
      trabajo.Resultados->Vuelca();
      trabajo.Bases->RetieneEscrituras(false);
      trabajo.Bases->Vuelca();
    }
  } catch (const Error& e) {
    preguntas.Error(e.what());
    lectura.cancelado = true;
  }

  if (lectura.cancelado) {
    Anula(trabajo, resultadosCreados, basesPreparadas);
    resultado.fin = ResultadoProceso::Fin::kCancelado;
    return resultado;
  }
  resultado.fin = ResultadoProceso::Fin::kCompleto;
  resultado.NumRegistros = trabajo.NumRegistros;
  resultado.NumBases = trabajo.NumBases;
  resultado.PuntosOmitidos = lectura.puntosOmitidos;
  return resultado;
}

std::string TextoProgreso(int numRegistros) { return "Nº Puntos Procesados: " + TextoNumero(numRegistros); }

std::array<std::string, 3> LineasResumen(const ResultadoProceso& r) {
  return {
      "Puntos Procesados =" + TextoNumero(r.NumRegistros), "Estaciones Procesadas =" + TextoNumero(r.NumBases),
      r.PuntosOmitidos <= 0 ? std::string("Puntos Omitidos: 0") : "Puntos Omitidos: " + TextoNumero(r.PuntosOmitidos)};
}

}  // namespace velorin
