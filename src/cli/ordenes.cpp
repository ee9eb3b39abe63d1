/*
 * Builds the fixed tree of velorin-cli's commands. A top-level entry either carries the function
 * that registers one command or, with a null registra, a nested table of subcommands. Each table
 * is a static constexpr array, so the spans point into storage built at compile time that lasts
 * for the whole run. The order inside each array is the order the help lists them. A name only has
 * to be unique within its own table: "convert", "show" and "export" each appear in more than one.
 */
#include "cli/acu_dump.h"
#include "cli/acu_reduce.h"
#include "cli/average.h"
#include "cli/bases.h"
#include "cli/codes.h"
#include "cli/detect.h"
#include "cli/dxf.h"
#include "cli/edit.h"
#include "cli/entry.h"
#include "cli/etiquetas.h"
#include "cli/export.h"
#include "cli/importar.h"
#include "cli/orden.h"
#include "cli/perfiles_ter.h"
#include "cli/prismas.h"
#include "cli/proceso.h"
#include "cli/report.h"
#include "cli/road.h"
#include "cli/tamping.h"
#include "cli/transferencias.h"
#include "cli/volcado.h"

namespace velorin::cli {

// Every call returns the same span over kOrdenes. A group's children are reached through its
// ordenes member, and the registering functions come from the headers included above.
std::span<const DefinicionOrden> Ordenes() {
  // The subgroup tables are declared before kOrdenes because its group entries take them as spans.
  // Each leaf entry leaves ordenes at its empty default.
  static constexpr DefinicionOrden kBases[] = {
      {"convert", "Convierte un fichero de bases entre los tipos .bss, .xyz y .are", &RegistraConversionBases},
  };
  // Listed under "journal" below: "journal show" and "journal recover".
  static constexpr DefinicionOrden kDiario[] = {
      {"show", "Muestra el diario de una transferencia", &RegistraDiarioMostrar},
      {"recover", "Rehace el último volcado de un diario de transferencia", &RegistraDiarioRecuperar},
  };
  // Listed under "road". Its "convert" is a different command from "bases convert", because each
  // subcommand table is its own set of names.
  static constexpr DefinicionOrden kCarretera[] = {
      {"convert", "Convierte el trazado de un programa de diseño en los ficheros de carretera del instrumento",
       &RegistraConversionCarretera},
      {"check", "Comprueba la geometría de un trazado sin escribir nada", &RegistraComprobacionCarretera},
      {"gdm-to-ispol", "Convierte los puntos medidos de un fichero GDM en una lista de puntos ISPOL",
       &RegistraGdmAIspol},
      {"profiles", "Convierte puntos medidos en perfiles transversales de CLIP (.ter)", &RegistraPerfilesCarretera},
  };
  // Listed under "acu". Both commands take a .dc job.
  static constexpr DefinicionOrden kAcu[] = {
      {"dump", "Muestra los registros de un trabajo ACU (.dc) o lo vuelve a escribir", &RegistraVolcadoAcu},
      {"reduce", "Reduce las observaciones en círculo directo e inverso de un trabajo ACU", &RegistraReduccionAcu},
  };
  // Listed under "edit". Each description names, in «», the window action it reproduces, so the
  // help can be matched against the program's menus.
  static constexpr DefinicionOrden kEdicion[] = {
      {"code", "Cambia el código de un punto («Cambiar Código»)", &RegistraEdicionCodigo},
      {"renumber", "Renumera los puntos entre dos puntos («Renumerar»)", &RegistraEdicionRenumerar},
      {"delete", "Borra los registros entre dos puntos y sus líneas («Eliminar entre 2 puntos»)",
       &RegistraEdicionEliminar},
      {"coordinates", "Cambia las coordenadas de un punto («Modificar Coordenadas»)", &RegistraEdicionCoordenadas},
      {"target-height", "Cambia la altura de mira de un punto y recalcula su Z («Mod. Altura de Mira»)",
       &RegistraEdicionAlturaMira},
      {"to-station", "Añade un punto a las bases como estación nueva («Pasar a Estación»)", &RegistraEdicionAEstacion},
  };
  // Listed under "entry", for data typed by hand rather than read from a field file.
  static constexpr DefinicionOrden kEntrada[] = {
      {"angles", "Hace un trabajo con estaciones y observaciones («Ángulos y Distancias»)", &RegistraEntradaAngulos},
      {"coordinates", "Hace un trabajo o un fichero Area con puntos de coordenadas («Coordenadas»)",
       &RegistraEntradaCoordenadas},
  };
  // Listed under "tamping". A group with a single command still needs its own table, because the
  // group entry takes a span.
  static constexpr DefinicionOrden kBateadora[] = {
      {"export", "Escribe el fichero de correcciones de una bateadora («Exportar Ficheros a Bateadora»)",
       &RegistraExportacionBateadora},
  };
  // Listed under "codes". Its "show" lives beside "journal show" without clashing.
  static constexpr DefinicionOrden kCodigos[] = {
      {"show", "Muestra una librería de códigos (.cod) como la lista de «Librería de Códigos»",
       &RegistraCodigosMostrar},
      {"apply", "Cambia los códigos de un fichero de resultados por sus etiquetas («Actualizar Fich. Obs.»)",
       &RegistraCodigosAplicar},
  };
  // Listed under "prisms". "import" and "export" come from prismas.cpp, which turns the text list
  // into a .pnt file and back.
  static constexpr DefinicionOrden kPrismas[] = {
      {"import", "Escribe un fichero de puntos de prisma (.pnt) desde una lista («Importar Puntos»)",
       &RegistraPrismasImportar},
      {"export", "Escribe la lista de texto de un fichero de puntos de prisma («Guardar Puntos»)",
       &RegistraPrismasExportar},
      {"measure", "Mide el prisma al que apunta la estación («Medir Prisma») y puede añadirlo a la lista",
       &RegistraMedidaPrisma},
  };
  // Listed under "labels": the two directions between GDM labels and ASCII columns.
  static constexpr DefinicionOrden kEtiquetas[] = {
      {"to-ascii", "Convierte un fichero GDM en columnas ASCII («Conversión Etiquetas a Ascii»)",
       &RegistraEtiquetasAAscii},
      {"from-ascii", "Convierte columnas ASCII en etiquetas GDM («Conversión Ascii a Etiquetas»)",
       &RegistraAsciiAEtiquetas},
  };
  // Listed under "gdm".
  static constexpr DefinicionOrden kGdm[] = {
      {"renumber", "Renumera los puntos de un fichero GDM («Renumerar Fichero GDM»)", &RegistraGdmRenumerar},
      {"modify", "Modifica ángulos, distancias o altura de prisma de un fichero GDM", &RegistraGdmModificar},
      {"filter", "Deja en un fichero GDM las etiquetas que usa el proceso («Filtrado Ficheros GDM»)",
       &RegistraGdmFiltrar},
  };
  // Listed under "dini".
  static constexpr DefinicionOrden kDini[] = {
      {"from-ascii", "Convierte una lista de puntos y cotas en fichero Dini y Ctl$$$01.00", &RegistraDiniDesdeAscii},
      {"to-ascii", "Convierte las lecturas de un fichero Dini en lista ASCII", &RegistraDiniAAscii},
  };
  // Listed under "sdr", a group of one command.
  static constexpr DefinicionOrden kSdr[] = {
      {"from-gdm", "Convierte un fichero GDM de ángulos y distancias en SDR", &RegistraSdrDesdeGdm},
  };
  // Listed under "gps".
  static constexpr DefinicionOrden kGps[] = {
      {"lowrance", "Convierte un fichero Lowrance en lista ASCII («Fichero Lowrance»)", &RegistraGpsLowrance},
      {"magellan", "Promedia ficheros Magellan en un trabajo nuevo («Ficheros Ascii MAGELLAN (Media)»)",
       &RegistraGpsMagellan},
  };
  // The top level, in help order. Plain commands carry their registering function. Groups pass
  // nullptr and one of the tables above, which converts to the span member.
  static constexpr DefinicionOrden kOrdenes[] = {
      {"dump",
       "Muestra los registros de un fichero de resultados (.res), de bases (.bss), de líneas (.lin) o de prismas "
       "(.pnt)",
       &RegistraVolcado},
      {"bases", "Trabaja con ficheros de bases", nullptr, kBases},
      {"edit", "Edita los puntos de un trabajo procesado como «Edición Puntos»", nullptr, kEdicion},
      {"process", "Procesa un fichero de campo como la orden «Procesar» del programa", &RegistraProceso},
      {"import", "Importa un fichero como trabajo, como los elementos de «Importar...» del programa",
       &RegistraImportacion},
      {"download", "Vuelca ficheros de un instrumento por el puerto serie (o lista, borra, mide la memoria)",
       &RegistraDescarga},
      {"upload", "Envía un fichero a un instrumento por el puerto serie", &RegistraEnvio},
      {"emulate", "Simula un instrumento en un puerto serie o un pseudoterminal", &RegistraEmulador},
      {"monitor", "Mide una lista de prismas con una estación motorizada, pasada tras pasada («Prisma GDM600»)",
       &RegistraMonitor},
      {"journal", "Trabaja con los diarios de las transferencias", nullptr, kDiario},
      {"road", "Trabaja con trazados de carreteras", nullptr, kCarretera},
      {"acu", "Trabaja con trabajos ACU (.dc)", nullptr, kAcu},
      {"entry", "Hace un trabajo con datos escritos a mano como «Entrada Manual de datos»", nullptr, kEntrada},
      {"average", "Calcula la media de X, Y y Z de puntos de un fichero de resultados (.res)", &RegistraMedia},
      {"report", "Escribe el listado impreso de un trabajo procesado como PDF («Imprimir...»)", &RegistraInforme},
      {"dxf", "Dibuja un trabajo procesado como fichero DXF («Generar DXF»)", &RegistraDxf},
      {"export", "Guarda un trabajo procesado en uno de los formatos de «Guardar como ...»", &RegistraExportacion},
      {"tamping", "Trabaja con los ficheros de la bateadora de vía", nullptr, kBateadora},
      {"detect", "Dice qué instrumento o formato de importación es un fichero, por su contenido", &RegistraDeteccion},
      {"codes", "Trabaja con librerías de códigos (.cod)", nullptr, kCodigos},
      {"labels", "Convierte entre ficheros GDM de etiquetas y columnas ASCII", nullptr, kEtiquetas},
      {"gdm", "Renumera, modifica o filtra ficheros GDM", nullptr, kGdm},
      {"dini", "Convierte entre listas ASCII y ficheros del nivel Dini", nullptr, kDini},
      {"sdr", "Convierte ficheros GDM en SDR", nullptr, kSdr},
      {"gps", "Importa ficheros de receptores GPS (Lowrance, Magellan)", nullptr, kGps},
      {"prisms", "Trabaja con la lista de puntos de prisma de la medición automática", nullptr, kPrismas},
  };
  // The array converts to a span of its full length, so adding an entry above needs no other
  // change here.
  return kOrdenes;
}

}  // namespace velorin::cli
