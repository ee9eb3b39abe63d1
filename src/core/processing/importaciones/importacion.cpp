/*
 * Drives the import formats: Importar resets the job, opens the file, counts the lines with data
 * to size the results and the progress, then hands the lines to the format's reader. The readers
 * build records with RegistroCoordenadas or EscribeObservacion and add each one through
 * EscribeRegistro, which keeps NumRegistros and the progress in step. An Error thrown by a reader
 * is reported with the line being read, any other exception with a general message, and in either
 * case the import is cancelled. The job is completed only when the reader neither cancels nor
 * leaves it empty. The rest looks formats up by key, lists the keys, and asks whether a file
 * recognised as another format should still be imported as the chosen one.
 */
#include "core/processing/importaciones/importacion.h"

#include <array>

#include "core/processing/calculo.h"
#include "core/processing/ficheros_proceso.h"
#include "core/processing/importaciones/lectores.h"
#include "core/processing/reconocimiento.h"
#include "core/road/error_trazado.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

constexpr const char* kFiltroAscii = "Fichero Ascii (*.asc)|*.asc|Todos los Archivos (*.*)|*.*";

// The array's order is the menu's order; Set530 and the magnetic card format are the two that
// leave the lines file alone.
constexpr std::array<FormatoImportacion, 8> kFormatos = {{
    {"nxyzc", "Fichero ASCII (nxyzc)", kFiltroAscii, DatosImportacion::kCoordenadas, true, ImpNxyzc},
    {"multi", "Fichero ASCII (formato múltiple)", "Fichero ASCII (*.asc)|*.asc|Todos los Archivos (*.*)|*.*",
     DatosImportacion::kSegunColumnas, true, ImpMultiple},
    {"acad", "Fichero ASCII (ACAD)", kFiltroAscii, DatosImportacion::kCoordenadas, true, ImpAcad},
    {"acu", "Fichero ACU (*.dc)", "Fichero ACU (*.dc)|*.dc|Todos los Archivos (*.*)|*.*", DatosImportacion::kAngulos,
     true, ImpACU},
    {"set530", "Fichero Sokkia Set530", "Fichero Sokkia (*.sdr)|*.sdr|Todos los Archivos (*.*)|*.*",
     DatosImportacion::kCoordenadas, false, ImpSet530},
    {"sokkia", "Fichero Tarjetas Magnéticas SOKKIA", kFiltroAscii, DatosImportacion::kAngulos, false, ImpSokkia},
    {"advantage", "Fichero ADVANTAGE", kFiltroAscii, DatosImportacion::kAngulos, true, ImpAdvantage},
    {"magellan", "Ficheros Ascii MAGELLAN", kFiltroAscii, DatosImportacion::kCoordenadas, true, ImpMagellan},
}};

// The lines that may hold data (CR LF, CR or LF ends them): the progress
// bar's end and the records to make room for.
int LineasConDatos(std::string_view bytes) {
  // Blank or whitespace-only lines are not counted, and a CR LF pair counts once: "a\r\n\r\n  \nb"
  // gives 2.
  int n = 0;
  bool conDatos = false;
  for (char c : bytes) {
    if (c == '\r' || c == '\n') {
      n += conDatos ? 1 : 0;
      conDatos = false;
    } else if (c != ' ' && c != '\t') {
      conDatos = true;
    }
  }
  // A last line without a line end still counts.
  return n + (conDatos ? 1 : 0);
}

bool DatosAngulares(const FormatoImportacion& f, const OpcionesImportacion& o) {
  switch (f.Datos) {
    case DatosImportacion::kCoordenadas:
      return false;
    case DatosImportacion::kAngulos:
      return true;
    // Only "formato múltiple" depends on the user's layout to tell angles from coordinates.
    case DatosImportacion::kSegunColumnas:
      break;
  }
  return ColumnasAngulares(o.Columnas);
}

}  // namespace

void EscribeRegistro(LecturaImportacion& l, const RegRes& r) {
  Trabajo& t = l.trabajo;
  // Records are numbered from 1; the count grows only after the write, so a write that throws
  // leaves NumRegistros unchanged.
  t.Resultados->Escribe(t.NumRegistros + 1, r);
  ++t.NumRegistros;
  l.preguntas.Avanza(t.NumRegistros);
}

RegRes RegistroCoordenadas(LecturaImportacion& l, std::string_view punto, Fijo4 x, Fijo4 y, Fijo4 z,
                           std::string_view codigo) {
  RegRes r;
  r.Estacion = CampoFijo("", 5);
  r.Punto = PuntoGuardado(l, punto);
  r.X = x;
  r.Y = y;
  r.Z = z;
  r.Codigo = std::string(codigo);
  return r;
}

void EscribeObservacion(LecturaImportacion& l, RegRes r, const std::array<Fijo4, 3>& estacion) {
  // The station has no orientation of its own: the desorientation is zero, and Calcoor takes no
  // relative orientation and no scale.
  const Observacion o{r.AngH, r.AngV, r.DistG, r.AlturaP, r.AlturaI, Fijo4(), estacion[0], estacion[1], estacion[2]};
  const std::optional<PuntoCalculado> p = Calcoor(o, false, std::nullopt);
  // When Calcoor gives no point, nothing is written and the error names the point, trimmed and
  // converted to UTF-8.
  if (!p) {
    l.preguntas.ErrorFormato(Cp1252AUtf8(Recorta(r.Punto)));
    l.cancelado = true;
    return;
  }
  r.Azimut = p->Azimut;
  r.DistRedu = p->DistRedu;
  r.X = p->X;
  r.Y = p->Y;
  r.Z = p->Z;
  EscribeRegistro(l, r);
}

// LeeFijo4 yields the raw four-decimal value, which is wrapped without rescaling.
Fijo4 Valor(std::string_view texto) { return Fijo4::DesdeCrudo(LeeFijo4(texto)); }

std::vector<ColumnaAscii> ColumnasEnUso(std::span<const ColumnaAscii> listas) {
  std::vector<ColumnaAscii> columnas;
  for (ColumnaAscii c : listas) {
    // Lists after the first empty one are ignored: {Punto, X, Ninguna, Y} gives {Punto, X}.
    if (c == ColumnaAscii::kNinguna) {
      break;
    }
    columnas.push_back(c);
  }
  return columnas;
}

bool ColumnasAngulares(std::span<const ColumnaAscii> columnas) {
  for (ColumnaAscii c : columnas) {
    // This relies on the enum's order: kAngH and every item after it are angles or distances.
    if (c >= ColumnaAscii::kAngH) {
      return true;
    }
  }
  return false;
}

std::span<const FormatoImportacion> FormatosImportacion() { return kFormatos; }

const FormatoImportacion* FormatoImportacionDeClave(std::string_view clave) {
  for (const FormatoImportacion& f : kFormatos) {
    if (clave == f.Clave) {
      return &f;
    }
  }
  return nullptr;
}

std::string ClavesImportacion() {
  std::string t;
  for (std::size_t i = 0; i < kFormatos.size(); ++i) {
    if (i > 0) {
      // The last key is joined with " o ", the others with ", ": three keys a, b, c give "a, b o
      // c".
      t += i + 1 == kFormatos.size() ? " o " : ", ";
    }
    t += kFormatos[i].Clave;
  }
  return t;
}

std::string MensajeSinDatos(const std::string& ruta) { return "No hay datos que importar en " + ruta; }

std::optional<std::string> PreguntaOtroFormato(std::string_view bytes, const FormatoImportacion& formato) {
  const auto reconocido = ReconoceFormato(bytes);
  if (!reconocido) {
    return std::nullopt;
  }
  const FormatoConocido* conocido = FormatoDeClave(reconocido->Clave);
  const std::string_view propia = formato.Clave;
  // An AutoCAD list is an nxyzc list with one more character at two places.
  const bool mismo = (conocido != nullptr && conocido->Importacion != nullptr && propia == conocido->Importacion) ||
                     (propia == "acad" && reconocido->Clave == "nxyzc");
  if (mismo) {
    return std::nullopt;
  }
  return "El fichero parece " + reconocido->Descripcion + ". ¿Importarlo como " + formato.Menu + "?";
}

ResultadoProceso Importar(Trabajo& trabajo, const FormatoImportacion& formato, const std::string& ruta,
                          PreguntasProceso& preguntas, PreguntasImportacion& importacion,
                          const OpcionesImportacion& opciones) {
  // Importing would overwrite the file it reads from, so it is refused before the job is touched.
  if (FicheroDerivadoEsElMismo(ruta)) {
    preguntas.Error(kMensajeFicheroDerivado);
    return {};
  }
  // The chosen file becomes the active job; the job's files are closed and
  // the working set of bases is not carried over.
  trabajo.nomfitxer = ruta;
  trabajo.UltimoFichero = ruta;
  trabajo.CierraFicheros();
  trabajo.NumRegistros = 0;
  trabajo.NumBases = 0;
  trabajo.BasesAceptadas = false;
  trabajo.CodifNumerica = true;
  trabajo.DatosAngulares = DatosAngulares(formato, opciones);

  LecturaImportacion lectura(trabajo, preguntas, importacion, opciones);
  // Stays 0 unless a reader throws Error, so only those messages carry a line number.
  int linea = 0;
  try {
    LectorLineas lineas = LectorLineas::DeFichero(ruta);
    // The working set of bases is not carried over, so no data folder is read.
    FicherosDelProceso ficheros(trabajo, {}, formato.EscribeLineas);
    try {
      const int conDatos = LineasConDatos(lineas.Bytes());
      // One extra slot beyond the lines with data.
      trabajo.Resultados->Reserva(conDatos + 1);
      ProgresoDelProceso progreso(preguntas, conDatos);
      formato.Lector(lectura, lineas);
    } catch (const Error&) {
      linea = lineas.NumeroLinea();
      throw;
    }
    // A reader that neither cancelled nor wrote a record leaves an empty job, which is refused.
    if (!lectura.cancelado && trabajo.NumRegistros == 0) {
      preguntas.Error(MensajeSinDatos(ruta));
      lectura.cancelado = true;
    }
    if (!lectura.cancelado) {
      lectura.mensajeFinal = TextoProcesoFinalizado(trabajo.NumRegistros);
      // The job's files are completed only on success, so a cancelled import does not complete
      // them.
      CompletaProceso(trabajo, ficheros);
    }
  } catch (const Error& e) {
    preguntas.Error(linea > 0 ? MensajeErrorEn(ruta, linea, e.what()) : std::string(e.what()));
    lectura.cancelado = true;
  } catch (const std::exception&) {
    preguntas.Error("No se ha podido importar el fichero:\r\n" + ruta);
    lectura.cancelado = true;
  }

  return FinDeLectura(lectura);
}

}  // namespace velorin
