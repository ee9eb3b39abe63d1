/*
 * Runs the processing of a job's field file. Procesar picks the family's reader for the kind of
 * data, and refuses before touching any file when there is no reader or the derived file would be
 * the field file. It then applies the options, reads the file once, counts its points to size the
 * result file, and runs the reader. The files are completed only when the run was not cancelled.
 * Thrown errors become messages and a cancelled run. AbreFicheroResultados reopens an earlier
 * result file; the text helpers build the progress, end and summary lines.
 */
#include "core/processing/proceso.h"

#include "core/bases/conjunto_bases.h"
#include "core/processing/estaciones.h"
#include "core/processing/familias.h"
#include "core/processing/ficheros_proceso.h"
#include "core/processing/reconocimiento.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

// What the file declares that the family's readers do not follow, as report
// lines: the declarations of the format those readers read.
std::vector<std::string> Declaraciones(std::string_view bytes, const Familia& familia) {
  std::vector<std::string> lineas;
  for (const FormatoConocido& f : FormatosConocidos()) {
    // A known format without an instrument type, or whose type matches no family, is skipped.
    const int i = f.TipoInstrumento == nullptr ? -1 : IndiceDeTipo(f.TipoInstrumento);
    if (i < 0) {
      continue;
    }
    const Familia& suya = Familias()[static_cast<std::size_t>(i)];
    // The first format whose family uses the same angle and coordinate readers gives the
    // declarations; the break keeps only that format's lines, even when others match.
    if (suya.Angulos == familia.Angulos && suya.Coordenadas == familia.Coordenadas) {
      for (const DeclaracionNoSeguida& d : DeclaracionesNoSeguidas(bytes, f.Clave)) {
        lineas.push_back(TextoDeclaracion(d));
      }
      break;
    }
  }
  return lineas;
}

}  // namespace

void AbreFicheroResultados(Trabajo& trabajo, const std::string& ruta) {
  // Both files are reset first, so if Abre throws, the job holds neither file rather than the
  // earlier ones.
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
  // An unknown type gives -1, and the run falls back to the default family.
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
  // A null reader means the family has none for this kind of data; like a null count, it refuses
  // the run with kNoDisponible before the options are applied.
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
    // A coordinate run uses the family's own coordinate count when it has one, and otherwise the
    // shared count.
    const ContadorPuntos cuenta = !opciones.DatosAngulares && familia->CuentaCoordenadas != nullptr
                                      ? familia->CuentaCoordenadas
                                      : familia->Cuenta;
    const int puntos = cuenta(lineas.Bytes());
    trabajo.Resultados->Reserva(puntos + 1);
    if (puntos == 0) {
      const char* sinPuntos = !opciones.DatosAngulares && familia->SinPuntosCoordenadas != nullptr
                                  ? familia->SinPuntosCoordenadas
                                  : kFormatoIncorrecto;
      // An empty message means the family ends such a file without a word; the run is cancelled
      // all the same.
      if (*sinPuntos != '\0') {
        preguntas.Error(sinPuntos);
      }
      lectura.cancelado = true;
    } else {
      // progreso is destroyed as soon as the reader returns or throws.
      ProgresoDelProceso progreso(preguntas, puntos);
      lector(lectura, lineas);
    }
    // The reader may set cancelado itself; CompletaProceso is then skipped, and the job's earlier
    // files stay as they were.
    if (!lectura.cancelado) {
      CompletaProceso(trabajo, ficheros);
    }
  } catch (const Error& e) {
    preguntas.Error(e.what());
    lectura.cancelado = true;
  } catch (const std::exception&) {
    preguntas.Error("No se ha podido procesar el fichero:\r\n" + trabajo.nomfitxer);
    lectura.cancelado = true;
  }

  // Declarations reach the result only when the run completed; a cancelled run drops them.
  resultado = FinDeLectura(lectura);
  if (resultado.fin == ResultadoProceso::Fin::kCompleto) {
    resultado.Declaraciones = std::move(declaraciones);
  }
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
  const std::vector<std::string> informe = LineasInforme(r);
  lineas.insert(lineas.end(), informe.begin(), informe.end());
  return lineas;
}

std::vector<std::string> LineasInforme(const ResultadoProceso& r) {
  std::vector<std::string> lineas;
  // Each report line appears only when its count is above zero, so a clean run adds only its
  // declarations.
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
