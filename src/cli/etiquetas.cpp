/*
 * Registers the command-line forms of the label and format converters and of the Magellan import.
 * Each registrar creates a shared argument struct and binds options and positional files into it.
 * It returns an Accion closure that holds the struct, so the parsed values are still there when
 * the action runs. At run time Convierte checks the files and calls the command's Prepara function
 * to turn raw option text into OpcionesConversion. It then checks the files again, runs the
 * converter and prints its record count. Magellan has its own struct: it averages each input file
 * into one point and only then saves a new job.
 */
#include "cli/etiquetas.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/comun.h"
#include "cli/opciones.h"
#include "core/labels/lista_etiquetas.h"
#include "core/labels/magellan.h"
#include "core/labels/registro_conversores.h"
#include "core/shell/configuracion.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin::cli {
namespace {

// The two files of a conversion and what the command adds to its options.
struct ArgumentosConversion {
  // Left empty by the parser when not typed; Convierte reads a missing name as an empty string.
  std::optional<std::string> origen;
  std::optional<std::string> destino;
  OpcionesConversion opciones;
  // labels
  std::optional<std::string> etiquetas;
  // Raw UTF-8 text of --start; PreparaEtiquetas converts and trims it before comparing it with the
  // labels.
  std::optional<std::string> inicio;
  // gdm renumber
  std::optional<std::string> primerPunto;
  // gdm modify
  std::optional<std::string> anguloH, anguloV, alturaPrisma, distancia, desde, hasta;
  // Both flags hold the negation of the Lowrance options, and PreparaLowrance inverts them, so the
  // defaults are interpolation and negative depth.
  bool sinInterpolar = false;
  bool cotaPositiva = false;
};

using Prepara = void (*)(ArgumentosConversion&);

// Runs the converter after the window's checks: a missing file is bad usage,
// the same file a failed run; on success the counter line and the final text.
int Convierte(IdConversor id, ArgumentosConversion& a, Prepara prepara, std::ostream& salida, std::ostream& errores) {
  // The converter found by id supplies the file checks, the counter label and the conversion
  // itself.
  const Conversor& c = BuscaConversor(id);
  const std::string origen = a.origen.value_or("");
  const std::string destino = a.destino.value_or("");
  // A missing name is reported as bad usage, with the message text taken from the same file check
  // the window runs.
  if (origen.empty() || destino.empty()) {
    throw ErrorDeUso(std::string(*CompruebaFicheros(c, origen, destino)));
  }
  // The option preparation runs before the second file check, so a bad option is reported as a
  // usage error even when the files would also be rejected.
  if (prepara != nullptr) {
    prepara(a);
  }
  // With both names present, a rejection from the file check is printed and the run fails with
  // kFallo instead of throwing.
  if (const std::optional<std::string> rechazo = CompruebaFicheros(c, origen, destino)) {
    errores << *rechazo << "\n";
    return kFallo;
  }
  const int registros = EjecutaConversor(c, origen, destino, a.opciones);
  // A converter with an empty counter label falls back to "Nº Reg:"; 42 records print "Nº Reg: 42"
  // and then the final text.
  salida << (c.contador.empty() ? std::string_view("Nº Reg:") : c.contador) << " " << registros << "\n"
         << kConversionFinalizada << "\n";
  return kExito;
}

// Binds ENTRADA and SALIDA into the shared struct and captures it by value in the lambda, so the
// struct lives as long as the action. A null prepara means the converter takes no options beyond
// the two files.
Accion Conversion(CLI::App& orden, IdConversor id, const char* ayudaOrigen, const char* ayudaDestino,
                  std::shared_ptr<ArgumentosConversion> a, Prepara prepara = nullptr) {
  Argumento(orden, "ENTRADA", a->origen, ayudaOrigen);
  Argumento(orden, "SALIDA", a->destino, ayudaDestino);
  return [a, id, prepara](std::ostream& salida, std::ostream& errores) {
    return Convierte(id, *a, prepara, salida, errores);
  };
}

// The label list of --labels (cp1252), with the checks of "Insertar".
std::vector<std::string> ListaDeEtiquetas(const std::string& texto) {
  // Splits on commas. Each piece is converted to cp1252 and checked against the names already
  // accepted, then stored trimmed: "A, B" gives "A" and "B".
  std::vector<std::string> lista;
  std::size_t desde = 0;
  while (true) {
    const std::size_t coma = texto.find(',', desde);
    // When no comma is left, the length npos makes substr take the rest of the text.
    const std::string nombre = Utf8ACp1252(texto.substr(desde, coma == std::string::npos ? coma : coma - desde));
    // The insertion check looks at the list before the new name is added, so it decides whether
    // one more label may go in.
    if (const std::optional<std::string> rechazo = CompruebaInsercion(lista)) {
      throw ErrorDeUso(*rechazo);
    }
    if (const std::optional<std::string> rechazo = CompruebaNombreEtiqueta(lista, nombre)) {
      // The rejected name is shown back in UTF-8.
      throw ErrorDeUso(*rechazo + ": «" + Cp1252AUtf8(nombre) + "»");
    }
    lista.push_back(Recorta(nombre));
    // Text without commas, including empty text, yields exactly one name, and that name still goes
    // through both checks.
    if (coma == std::string::npos) {
      return lista;
    }
    desde = coma + 1;
  }
}

// --labels, or the list of "Eti.cfg" in the data folder (read, never
// written). An empty list is the window's "No hay Etiquetas".
void PreparaEtiquetas(ArgumentosConversion& a) {
  // Options are written straight into the converter's options.
  OpcionesConversion& o = a.opciones;
  // In tachymetric mode the station and point lines are fixed, so a label list or start label is a
  // usage error, and no list is loaded.
  if (o.taquimetrico) {
    if (a.etiquetas || a.inicio) {
      throw ErrorDeUso("--tachymetric no admite --labels ni --start");
    }
    return;
  }
  // Without --labels, the list comes from Eti.cfg in the data folder that the system environment
  // names.
  o.etiquetas = a.etiquetas ? ListaDeEtiquetas(*a.etiquetas) : LeeListaEtiquetas(CarpetaDatos(EntornoDelSistema({})));
  if (o.etiquetas.empty()) {
    // An empty list is a plain Error, not a usage error, because it can come from the
    // configuration file rather than from the command line.
    throw Error(std::string(kMensajeNoHayEtiquetas));
  }
  // Every record starts with the first label unless --start names another.
  o.etiquetaInicio = o.etiquetas.front();
  if (a.inicio) {
    // The start label gets the same conversion and trimming as the list entries, so " X" matches a
    // stored "X".
    const std::string inicio = Recorta(Utf8ACp1252(*a.inicio));
    if (std::find(o.etiquetas.begin(), o.etiquetas.end(), inicio) == o.etiquetas.end()) {
      // The message quotes the text exactly as typed.
      throw ErrorDeUso("--start debe ser una de las etiquetas: «" + *a.inicio + "»");
    }
    o.etiquetaInicio = inicio;
  }
}

// Without --start, the first point number keeps the default of OpcionesConversion, which the help
// gives as 1.
void PreparaRenumeracion(ArgumentosConversion& a) {
  if (a.primerPunto) {
    // Only an integer is accepted; any text that LeeEntero rejects is a usage error.
    const std::optional<long long> n = LeeEntero(*a.primerPunto);
    if (!n) {
      throw ErrorDeUso("--start necesita un número entero: «" + *a.primerPunto + "»");
    }
    a.opciones.primerPunto = *n;
  }
}

void PreparaModificacion(ArgumentosConversion& a) {
  // The four options follow the order of ModificacionesGdm(), so index k selects the matching
  // modification kind and its missing-value message.
  const std::optional<std::string>* valores[] = {&a.anguloH, &a.anguloV, &a.alturaPrisma, &a.distancia};
  int elegidas = 0;
  // Every option given writes que and valor. With two options given the later one overwrites the
  // earlier, but the count check below then rejects the command.
  for (int k = 0; k < 4; ++k) {
    if (*valores[k]) {
      ++elegidas;
      a.opciones.modificacion.que = ModificacionesGdm()[k].que;
      // A blank value gets the message of that modification, the same text the window shows.
      if (EstaEnBlanco(**valores[k])) {
        throw ErrorDeUso(ModificacionesGdm()[k].falta);
      }
      a.opciones.modificacion.valor = LeeNumeroTecleado(**valores[k]);
    }
  }
  // Exactly one modification per run; none at all is rejected too.
  if (elegidas != 1) {
    throw ErrorDeUso(
        "elija una sola modificación: --horizontal-angle, --vertical-angle, --prism-height o --slope-distance");
  }
  // --from and --to must come together and both be non-blank; either one alone, or a blank one,
  // gives "Falta Nº de Punto".
  if (a.desde.has_value() != a.hasta.has_value() || (a.desde && (EstaEnBlanco(*a.desde) || EstaEnBlanco(*a.hasta)))) {
    throw ErrorDeUso("Falta Nº de Punto");
  }
  // Without the range, desde and hasta keep their defaults, which the help describes as all
  // points.
  if (a.desde) {
    a.opciones.modificacion.desde = LeeNumeroTecleado(*a.desde);
    a.opciones.modificacion.hasta = LeeNumeroTecleado(*a.hasta);
  }
}

void PreparaLowrance(ArgumentosConversion& a) {
  a.opciones.lowrance.interpolar = !a.sinInterpolar;
  a.opciones.lowrance.cotaNegativa = !a.cotaPositiva;
}

// The command line of gps magellan as typed.
struct ArgumentosMagellan {
  // Optional, so a missing results file can be told apart and reported as bad usage.
  std::optional<std::string> resultados;
  // All remaining positional arguments, in the order typed; their order sets the point numbers.
  std::vector<std::string> ficheros;
};

// Validates the arguments, then averages each Magellan file into one entry. The job is saved only
// after every file passes, so the first failing file ends the run with kFallo and no job written.
int ImportaMagellan(const ArgumentosMagellan& a, std::ostream& salida, std::ostream& errores) {
  if (!a.resultados || a.resultados->empty()) {
    throw ErrorDeUso("falta el fichero de resultados");
  }
  if (a.ficheros.empty()) {
    throw ErrorDeUso("falta algún fichero Magellan");
  }
  const NombresTrabajo nombres = NombresDeTrabajo(*a.resultados);
  std::vector<std::string> entradas;
  for (const std::string& f : a.ficheros) {
    // An input may not be any of the three files the new job will write.
    for (const std::string& derivado : {nombres.Resultados, nombres.Bases, nombres.Lineas}) {
      if (MismoFichero(f, derivado)) {
        errores << kOrigenIgualDestino << "\n";
        return kFallo;
      }
    }
    LectorLineas lector = LectorLineas::DeFichero(f);
    const MediaMagellan m = PromediaMagellan(lector);
    // A file with no fixes cannot give a point, so the run stops with that file's message.
    if (m.fijos == 0) {
      errores << MensajeSinDatosMagellan(f) << "\n";
      return kFallo;
    }
    // Points are numbered by input position: the third file becomes point 3.
    entradas.push_back(EntradaMagellan(static_cast<int>(entradas.size()) + 1, m));
  }
  Trabajo trabajo;
  GuardaTrabajoMagellan(trabajo, entradas, *a.resultados);
  // The header and then each entry, converted from cp1252 to UTF-8 for the terminal.
  salida << kCabeceraMagellan << "\n";
  for (const std::string& e : entradas) {
    salida << Cp1252AUtf8(e) << "\n";
  }
  return kExito;
}

// Help text shared by every command that reads or writes a GDM label file.
constexpr const char* kAyudaGdm = "fichero GDM de etiquetas";

}  // namespace

Accion RegistraEtiquetasAAscii(CLI::App& orden) {
  auto a = std::make_shared<ArgumentosConversion>();
  OpcionConValor(orden, "--labels", a->etiquetas, "E1,E2,...",
                 "las etiquetas de las columnas, en orden (sin ella, las de Eti.cfg)");
  // Only labels to-ascii binds --start and --tachymetric; in from-ascii they stay unset, so the
  // start is the first label and tachymetric mode is off.
  OpcionConValor(orden, "--start", a->inicio, "E", "la etiqueta que empieza cada registro (por omisión la primera)");
  orden.add_flag("--tachymetric", a->opciones.taquimetrico,
                 "«Etiquetas Taquimétrico (Est. + Puntos)»: líneas de estación y de punto fijas");
  return Conversion(orden, IdConversor::kEtiquetasAAscii, kAyudaGdm, "fichero ASCII de columnas de 12 caracteres", a,
                    &PreparaEtiquetas);
}

Accion RegistraAsciiAEtiquetas(CLI::App& orden) {
  auto a = std::make_shared<ArgumentosConversion>();
  OpcionConValor(orden, "--labels", a->etiquetas, "E1,E2,...",
                 "las etiquetas de las columnas, en orden (sin ella, las de Eti.cfg)");
  return Conversion(orden, IdConversor::kAsciiAEtiquetas, "fichero ASCII de columnas separadas por blancos", kAyudaGdm,
                    a, &PreparaEtiquetas);
}

Accion RegistraGdmRenumerar(CLI::App& orden) {
  auto a = std::make_shared<ArgumentosConversion>();
  // Kept as text and parsed in PreparaRenumeracion, so a bad number gets that function's message.
  OpcionConValor(orden, "--start", a->primerPunto, "N", "«Nº Punto Inicio:» (por omisión 1)");
  return Conversion(orden, IdConversor::kRenumerarGdm, kAyudaGdm, "fichero GDM renumerado", a, &PreparaRenumeracion);
}

Accion RegistraGdmModificar(CLI::App& orden) {
  auto a = std::make_shared<ArgumentosConversion>();
  OpcionConValor(orden, "--horizontal-angle", a->anguloH, "G", "suma G grados a los ángulos horizontales (7=)");
  OpcionConValor(orden, "--vertical-angle", a->anguloV, "G", "suma G grados a los ángulos verticales (8=)");
  OpcionConValor(orden, "--prism-height", a->alturaPrisma, "H", "pone H como altura de prisma (6=)");
  OpcionConValor(orden, "--slope-distance", a->distancia, "D", "suma D a las distancias geométricas (9=)");
  // Both kept as text and read with LeeNumeroTecleado, the parser used for typed numbers.
  OpcionConValor(orden, "--from", a->desde, "N", "«De Punto :» (con --to; sin ellas, todos los puntos)");
  OpcionConValor(orden, "--to", a->hasta, "M", "«A Punto :»");
  return Conversion(orden, IdConversor::kModificarGdm, kAyudaGdm, "fichero GDM modificado", a, &PreparaModificacion);
}

Accion RegistraGdmFiltrar(CLI::App& orden) {
  // Filtering, like the Dini and SDR conversions below, takes no options, so no preparation
  // function is passed.
  return Conversion(orden, IdConversor::kFiltrarGdm, kAyudaGdm, "fichero GDM filtrado",
                    std::make_shared<ArgumentosConversion>());
}

Accion RegistraDiniDesdeAscii(CLI::App& orden) {
  return Conversion(orden, IdConversor::kAsciiADini, "fichero ASCII de punto y cota",
                    "fichero Dini (Ctl$$$01.00 se escribe junto al ASCII)", std::make_shared<ArgumentosConversion>());
}

Accion RegistraDiniAAscii(CLI::App& orden) {
  return Conversion(orden, IdConversor::kDiniAAscii, "fichero Dini", "fichero ASCII de punto, distancia y cota",
                    std::make_shared<ArgumentosConversion>());
}

Accion RegistraSdrDesdeGdm(CLI::App& orden) {
  return Conversion(orden, IdConversor::kGdmASdr, kAyudaGdm, "fichero SDR", std::make_shared<ArgumentosConversion>());
}

Accion RegistraGpsLowrance(CLI::App& orden) {
  auto a = std::make_shared<ArgumentosConversion>();
  orden.add_flag("--no-interpolate", a->sinInterpolar,
                 "sin «Interpolar Datos»: solo los registros con posición, en coordenadas planas");
  orden.add_flag("--positive-depth", a->cotaPositiva, "sin «Cota Negativa»: la profundidad como cota positiva");
  return Conversion(orden, IdConversor::kLowrance, "fichero Lowrance", "fichero ASCII", a, &PreparaLowrance);
}

Accion RegistraGpsMagellan(CLI::App& orden) {
  auto a = std::make_shared<ArgumentosMagellan>();
  Argumento(orden, "RESULTADOS", a->resultados, "fichero de resultados (.res) del trabajo nuevo");
  // A vector option collects every file after RESULTADOS.
  orden.add_option("FICHERO", a->ficheros, "ficheros Magellan; cada uno da un punto, numerados en orden");
  orden.footer(
      "Escribe el trabajo (.res, .bss, .lin) como «Aceptar» de «Importar Datos Magellan» y la lista\n"
      "de puntos bajo su cabecera.");
  // Only this command skips Conversion, because it takes any number of inputs instead of a source
  // and a destination.
  return [a](std::ostream& salida, std::ostream& errores) { return ImportaMagellan(*a, salida, errores); };
}

}  // namespace velorin::cli
