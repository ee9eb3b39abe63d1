/*
 * Implements velorin-cli's serial commands (download, upload, emulate, monitor and prism measure)
 * and the journal show and recover commands. Each Registra* function binds its options into a
 * struct held by shared_ptr and returns an action. The action loads VARDA.ini through
 * OpcionesLinea, lets the options override it, and rejects bad combinations before any byte is
 * sent. It then builds a comm::Operacion and hands it to the ServicioSerie set with
 * UsaServicioSerie. AvisosCli collects what the operation reports (names, free memory, messages,
 * result), and Codigo turns the result into the exit code, so every command exits kExito only when
 * its operation ended as kHecho.
 */
#include "cli/transferencias.h"

#include <CLI/CLI.hpp>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/cli.h"
#include "cli/comun.h"
#include "cli/opciones.h"
#include "cli/serie.h"
#include "core/bases/prismas.h"
#include "core/comm/diario.h"
#include "core/comm/familias_transferencia.h"
#include "core/comm/ficheros_volcado.h"
#include "core/comm/prismas.h"
#include "core/comm/transferencia.h"
#include "core/shell/configuracion.h"
#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin::cli {
namespace {

namespace fs = std::filesystem;

// Not owned; it stays null until the executable calls UsaServicioSerie, and Servicio() throws
// while it is null.
ServicioSerie* g_servicio = nullptr;

// Whether anything, even an empty file, is at the path.
bool Existe(const std::string& ruta) {
  // The error_code overload turns a permission or other filesystem error into false instead of an
  // exception.
  std::error_code error;
  return fs::exists(RutaNativa(ruta), error);
}

// ------------------------------------------------------------ the line

std::string ListaDeTipos() {
  // Builds the list for help and error messages: with types X and Y it gives "X", "Y", each quoted
  // and separated by a comma and a space.
  std::string lista;
  for (const comm::FamiliaTransferencia& f : comm::FamiliasTransferencia()) {
    lista += (lista.empty() ? "\"" : ", \"") + std::string(f.tipo) + "\"";
  }
  return lista;
}

// Case-insensitive match against every family; the first one that matches is returned by
// reference, and text matching none ends in a usage error that lists the valid types.
const comm::FamiliaTransferencia& TipoDeTexto(const std::string& texto) {
  for (const comm::FamiliaTransferencia& f : comm::FamiliasTransferencia()) {
    if (Minusculas(texto) == Minusculas(std::string(f.tipo)))
      return f;
  }
  throw ErrorDeUso("instrumento desconocido: " + texto + " (" + ListaDeTipos() + ")");
}

// The serial options every transfer command takes.
struct OpcionesLinea {
  // Each stays empty when its option is not given, so the value from VARDA.ini or the default is
  // kept.
  std::optional<std::string> puerto, baudios, paridad, datos, stop, instrumento;

  void Declara(CLI::App& orden) {
    OpcionConValor(orden, "--port", puerto, "DISPOSITIVO",
                   "Puerto serie: COMn o la ruta del dispositivo (por omisión, el de VARDA.ini o COM1)");
    OpcionConValor(orden, "--baud", baudios, "N", "Baudios (por omisión, los de VARDA.ini o 9600)");
    OpcionConValor(orden, "--parity", paridad, "n|e|o", "Paridad: n ninguna, e par, o impar");
    OpcionConValor(orden, "--data-bits", datos, "N", "Bits de datos (5 a 8)");
    OpcionConValor(orden, "--stop-bits", stop, "N", "Bits de stop (1 o 2)");
    OpcionConValor(orden, "--instrument", instrumento, "TIPO",
                   "Tipo de instrumento: " + ListaDeTipos() + " (por omisión, el de VARDA.ini)");
  }

  // The settings of VARDA.ini in the data folder, when there is one; the
  // defaults otherwise. Nothing is written.
  static Configuracion Ajustes() {
    // When the data folder has no VARDA.ini, a default Configuracion is used with only its working
    // folder set to the personal folder; otherwise the file is loaded and passed through
    // ReparaConfiguracion.
    const EntornoCarpetas entorno = EntornoDelSistema({});
    const std::string carpeta = CarpetaDatos(entorno);
    std::error_code error;
    if (!fs::is_regular_file(RutaNativa(carpeta) / RutaNativa(kNombreFicheroIni), error)) {
      Configuracion config;
      config.DirTrabajo = entorno.CarpetaPersonal;
      return config;
    }
    Configuracion config = CargaConfiguracion(carpeta, entorno.CarpetaPersonal);
    ReparaConfiguracion(config);
    return config;
  }

  comm::AjustesLinea Linea(const Configuracion& config) const {
    comm::AjustesLinea linea = comm::AjustesDeConfiguracion(config);
    // A port that is blank after trimming is rejected before DispositivoDeTexto sees it.
    if (puerto) {
      if (Recorta(*puerto).empty())
        throw ErrorDeUso("--port no puede estar vacío");
      linea.dispositivo = comm::DispositivoDeTexto(*puerto);
    }
    if (baudios) {
      // The value is checked as an integer and stored back as text: "19200" gives "19200", while
      // "0", "-5", "abc" or 5000000 are rejected.
      const auto n = LeeEntero(*baudios);
      if (!n || *n <= 0 || *n > 4000000)
        throw ErrorDeUso("--baud debe ser un número de baudios: " + *baudios);
      linea.baudios = TextoEntero(*n);
    }
    if (paridad) {
      // Lowercased, so "E" is accepted and stored as "e".
      const std::string p = Minusculas(*paridad);
      if (p != "n" && p != "e" && p != "o")
        throw ErrorDeUso("--parity debe ser n, e u o: " + *paridad);
      linea.paridad = p;
    }
    if (datos) {
      const auto n = LeeEntero(*datos);
      if (!n || *n < 5 || *n > 8)
        throw ErrorDeUso("--data-bits debe estar entre 5 y 8: " + *datos);
      linea.datos = TextoEntero(*n);
    }
    if (stop) {
      const auto n = LeeEntero(*stop);
      if (!n || (*n != 1 && *n != 2))
        throw ErrorDeUso("--stop-bits debe ser 1 o 2: " + *stop);
      linea.stop = TextoEntero(*n);
    }
    return linea;
  }

  const comm::FamiliaTransferencia& Tipo(const Configuracion& config) const {
    // --instrument wins over the configured type, and either goes through TipoDeTexto, so an
    // unknown type in VARDA.ini also ends in a usage error.
    return TipoDeTexto(instrumento ? *instrumento : config.TipoInstrumento);
  }
};

std::string Ahora() { return HoraLocal("%Y-%m-%d %H:%M:%S"); }

// The environment every operation receives: the final line settings, the type name, the data
// folder looked up again, and the start time from Ahora.
comm::EntornoTransferencia Entorno(const comm::AjustesLinea& linea, const comm::FamiliaTransferencia& tipo) {
  comm::EntornoTransferencia entorno;
  entorno.linea = linea;
  entorno.instrumento = std::string(tipo.tipo);
  entorno.carpetaDatos = CarpetaDatos(EntornoDelSistema({}));
  entorno.inicio = Ahora();
  return entorno;
}

ServicioSerie& Servicio() {
  if (g_servicio == nullptr)
    throw Error("Este programa no tiene acceso a puertos serie");
  return *g_servicio;
}

// The default is used when --type is absent; the match ignores case, so "AREA" gives 'I', "job"
// gives 'M' and "uds" gives 'U'.
char LetraDeTipo(const std::optional<std::string>& tipo, const char* porOmision) {
  const std::string t = Minusculas(tipo.value_or(porOmision));
  if (t == "job")
    return 'M';
  if (t == "area")
    return 'I';
  if (t == "uds")
    return 'U';
  throw ErrorDeUso("tipo de fichero desconocido: " + *tipo + " (job, area o uds)");
}

// What the transfer shows and asks, answered from the command line.
class AvisosCli : public comm::AvisosTransferencia {
 public:
  AvisosCli(std::ostream& salida, std::ostream& errores) : salida_(salida), errores_(errores) {}

  // Status texts are dropped, so no progress lines are written.
  void Estado(const std::string&) override {}
  void Directorio(const std::vector<std::string>& nombres) override { nombres_ = nombres; }
  void Memoria(const std::string& linea) override { memoria_ = linea; }
  // Every message goes to standard error; the error flag lets Codigo avoid repeating a failure
  // that was already printed.
  void Mensaje(const std::string& texto, bool error) override {
    errores_ << ParaTerminal(texto) << "\n";
    if (error)
      mensajeError_ = true;
  }
  // Without a rutas_ callback every proposed path is refused; the download of files is the only
  // caller that sets one.
  std::optional<std::string> RutaGuardar(const std::string& propuesto) override {
    if (!rutas_)
      return std::nullopt;
    return rutas_(propuesto);
  }
  // The same answer for every piece, taken from --split.
  bool Separar(int) override { return separar_; }
  void Terminada(const comm::ResultadoOperacion& resultado) override { resultado_ = resultado; }

  std::function<std::optional<std::string>(const std::string&)> rutas_;
  bool separar_ = false;
  std::vector<std::string> nombres_;
  std::string memoria_;
  bool mensajeError_ = false;
  comm::ResultadoOperacion resultado_;

 private:
  std::ostream& salida_;
  std::ostream& errores_;
};

// The exit code of an operation; its failure said on standard error unless a
// message box already said it.
int Codigo(const AvisosCli& avisos, std::ostream& errores, const char* cancelado) {
  // kHecho gives kExito. A cancel prints the caller's text only when one is passed. Any other end
  // prints the result's message only when it is not empty and no error message was already shown.
  switch (avisos.resultado_.fin) {
    case comm::Fin::kHecho:
      return kExito;
    case comm::Fin::kCancelado:
      if (cancelado != nullptr)
        errores << cancelado << "\n";
      return kFallo;
    default:
      if (!avisos.mensajeError_ && !avisos.resultado_.mensaje.empty()) {
        errores << ParaTerminal(avisos.resultado_.mensaje) << "\n";
      }
      return kFallo;
  }
}

// ------------------------------------------------------------ download

struct Descarga {
  OpcionesLinea linea;
  std::optional<std::string> tipo, carpeta, salida, espera;
  bool listar = false, borrar = false, memoria = false, pasiva = false, separar = false, forzar = false;
  std::vector<std::string> nombres;
};

int EjecutaDescarga(const Descarga& d, std::ostream& salida, std::ostream& errores) {
  // The type is resolved before the line, so an unknown instrument is reported before a bad --baud
  // or --parity.
  const Configuracion config = OpcionesLinea::Ajustes();
  const comm::FamiliaTransferencia& tipo = d.linea.Tipo(config);
  const comm::AjustesLinea linea = d.linea.Linea(config);
  // At most one of the four modes: --list with --memory counts 2 and is refused.
  const int modos = int(d.listar) + int(d.borrar) + int(d.memoria) + int(d.pasiva);
  if (modos > 1)
    throw ErrorDeUso("--list, --delete, --memory y --passive no van juntas");
  // Command-mode instruments need an active mode; the others transmit only in passive mode, so
  // --passive must match the family.
  const bool ordenes = tipo.ModoOrdenes();
  if (d.pasiva && ordenes) {
    throw ErrorDeUso("el instrumento \"" + std::string(tipo.tipo) + "\" no transmite en modo pasivo");
  }
  if (!d.pasiva && !ordenes) {
    throw ErrorDeUso("el instrumento \"" + std::string(tipo.tipo) +
                     "\" solo transmite en modo pasivo: use --passive --output FICHERO");
  }
  // Computed before the passive check, so an unknown --type is reported as unknown even together
  // with --passive.
  const char letra = LetraDeTipo(d.tipo, "job");
  if (d.pasiva && d.tipo)
    throw ErrorDeUso("--type no vale con --passive");
  // List, memory and passive take no names, while delete and a plain dump need at least one.
  if ((d.listar || d.memoria || d.pasiva) && !d.nombres.empty())
    throw ErrorDeUso("sobra el argumento: " + d.nombres[0]);
  if ((d.borrar || (!d.listar && !d.memoria && !d.pasiva)) && d.nombres.empty()) {
    throw ErrorDeUso("falta el nombre del fichero del instrumento");
  }
  if (!d.pasiva && (d.separar || d.espera))
    throw ErrorDeUso("--split y --wait solo valen con --passive");
  if (d.pasiva && !d.salida)
    throw ErrorDeUso("falta --output FICHERO");
  // --output names a single file, so it excludes --dir and any second name, which would have
  // nowhere to go.
  if (d.salida && d.carpeta)
    throw ErrorDeUso("--dir y --output no van juntas");
  if (d.salida && d.nombres.size() > 1)
    throw ErrorDeUso("--output vale para un solo fichero; use --dir");
  if ((d.listar || d.borrar || d.memoria) && (d.salida || d.carpeta || d.forzar)) {
    throw ErrorDeUso("--dir, --output y --force solo valen al volcar ficheros");
  }
  std::optional<comm::Ms> espera;
  if (d.espera) {
    // Refuses zero, negatives, NaN, more than one day, and blank text; 2.5 seconds gives 2500 ms.
    const double s = LeeNumero(*d.espera);
    if (!(s > 0) || s > 86400 || Recorta(*d.espera).empty())
      throw ErrorDeUso("--wait debe ser un número de segundos");
    espera = static_cast<comm::Ms>(s * 1000);
  }

  AvisosCli avisos(salida, errores);
  const comm::EntornoTransferencia entorno = Entorno(linea, tipo);
  // List, memory and delete share this path: no destination paths and no wait for a first byte.
  if (d.listar || d.memoria || d.borrar) {
    // Names typed in UTF-8 are sent in CP1252, and names coming back are converted with
    // Cp1252AUtf8 before printing.
    std::unique_ptr<comm::Operacion> operacion = d.listar    ? comm::OperacionListar(entorno, letra)
                                                 : d.memoria ? comm::OperacionMemoria(entorno)
                                                             : comm::OperacionBorrar(entorno, letra, [&d] {
                                                                 std::vector<std::string> nombres;
                                                                 for (const std::string& n : d.nombres)
                                                                   nombres.push_back(Utf8ACp1252(n));
                                                                 return nombres;
                                                               }());
    Servicio().Ejecuta(std::move(operacion), linea, avisos, std::nullopt);
    const int codigo = Codigo(avisos, errores, nullptr);
    if (codigo == kExito) {
      // The names go to standard output; the memory line goes there only for --memory and to
      // standard error otherwise, so --list output stays one name per line.
      if (!d.memoria) {
        for (const std::string& nombre : avisos.nombres_)
          salida << Cp1252AUtf8(nombre) << "\n";
      }
      (d.memoria ? salida : errores) << avisos.memoria_ << "\n";
    }
    return codigo;
  }

  // Where each file goes, known before anything is sent.
  const std::string carpeta = d.carpeta.value_or(".");
  std::vector<std::string> destinos;
  if (d.pasiva) {
    destinos.push_back(*d.salida);
  } else {
    for (const std::string& nombre : d.nombres) {
      // A proposal that is just ".obs" has no base name and is refused before anything is sent.
      const std::string propuesto = comm::PropuestaDeNombre(Utf8ACp1252(nombre));
      if (propuesto == ".obs")
        throw ErrorDeUso("nombre de fichero no válido: " + nombre);
      destinos.push_back(d.salida ? *d.salida : RutaUtf8(RutaNativa(carpeta) / RutaNativa(propuesto)));
    }
  }
  // Every destination is checked before the transfer starts, so an existing file without --force
  // stops the command with nothing received.
  for (const std::string& destino : destinos) {
    if (!d.forzar && Existe(destino)) {
      errores << "Ya existe el fichero: " << destino << " (use --force para reemplazarlo)\n";
      return kFallo;
    }
  }
  // First an index into destinos, then the number of the last numbered piece.
  std::size_t siguiente = 0;
  bool saltado = false;
  avisos.separar_ = d.separar;
  // Each request takes the next destination worked out above; past the end it builds a numbered
  // piece from --output. With --output datos.obs: the first call gives datos.obs and siguiente
  // becomes 1, the second gives datos-2.obs, and the third datos-3.obs.
  avisos.rutas_ = [&](const std::string&) -> std::optional<std::string> {
    if (siguiente < destinos.size())
      return destinos[siguiente++];
    // The further pieces of a split passive transfer: FICHERO-2.obs, -3...
    const fs::path base = RutaNativa(*d.salida);
    const std::string pieza =
        RutaUtf8(base.parent_path() /
                 RutaNativa(RutaUtf8(base.stem()) + "-" + std::to_string(++siguiente) + RutaUtf8(base.extension())));
    // An existing piece is refused without stopping the transfer; saltado makes the command fail
    // at the end even when the operation itself ends well.
    if (!d.forzar && Existe(pieza)) {
      errores << "Ya existe el fichero: " << pieza << " (use --force para reemplazarlo)\n";
      saltado = true;
      return std::nullopt;
    }
    return pieza;
  };
  std::unique_ptr<comm::Operacion> operacion;
  if (d.pasiva) {
    // The family's dump mode chooses between a passive transfer that ends on its own (kFin) and
    // one that ends at a prompt (kPrompt).
    operacion = comm::OperacionPasiva(
        entorno, tipo.volcado == comm::ModoVolcado::kPasivoFin ? comm::ModoPasivo::kFin : comm::ModoPasivo::kPrompt);
  } else {
    std::vector<std::string> nombres;
    for (const std::string& n : d.nombres)
      nombres.push_back(Utf8ACp1252(n));
    operacion = comm::OperacionVolcar(entorno, letra, std::move(nombres));
  }
  // espera is set only for --passive --wait; every other dump waits without limit.
  Servicio().Ejecuta(std::move(operacion), linea, avisos, espera);
  // Saved paths are printed before the outcome is judged, so files saved before a failure or
  // cancel are still listed.
  for (const std::string& guardado : avisos.resultado_.guardados)
    salida << guardado << "\n";
  const int codigo = Codigo(avisos, errores, d.pasiva ? "Volcado Cancelado" : nullptr);
  if (codigo == kExito && !avisos.memoria_.empty())
    errores << avisos.memoria_ << "\n";
  if (codigo == kExito && d.pasiva)
    errores << "Volcado Finalizado\n";
  // A refused piece turns even a kHecho result into kFallo.
  return saltado ? kFallo : codigo;
}

// ------------------------------------------------------------ upload

struct Envio {
  OpcionesLinea linea;
  std::optional<std::string> tipo, nombre, fichero;
};

int EjecutaEnvio(const Envio& e, std::ostream& salida, std::ostream& errores) {
  const Configuracion config = OpcionesLinea::Ajustes();
  // GDM54 and GEODAT only download: their uploads are those of the Trimble 5600.
  const comm::FamiliaTransferencia& tipo = comm::FamiliaDeEnvio(e.linea.Tipo(config).tipo);
  const comm::AjustesLinea linea = e.linea.Linea(config);
  // The missing-file check comes after type and line, so those errors are reported first.
  if (!e.fichero)
    throw ErrorDeUso("falta el fichero que se envía");
  // Only label-based instruments name their files; for the others --type and --name are refused.
  if (tipo.envio != comm::ModoEnvio::kEtiquetas && (e.tipo || e.nombre)) {
    throw ErrorDeUso("el instrumento \"" + std::string(tipo.tipo) +
                     "\" recibe ficheros sin nombre: sobran --type y --name");
  }
  // The whole file is read before the line is touched, so an unreadable file fails with nothing
  // sent.
  const std::string bytes = LeeFicheroEntero(*e.fichero);
  AvisosCli avisos(salida, errores);
  const comm::EntornoTransferencia entorno = Entorno(linea, tipo);
  std::unique_ptr<comm::Operacion> operacion;
  if (tipo.envio == comm::ModoEnvio::kEtiquetas) {
    // The default here is area, unlike download's job; 'M' maps to job, 'U' to uds and anything
    // else to area.
    const char letra = LetraDeTipo(e.tipo, "area");
    const comm::TipoFicheroEtiquetas tipoFichero = letra == 'M'   ? comm::kTipoJob
                                                   : letra == 'U' ? comm::kTipoUds
                                                                  : comm::kTipoArea;
    std::string nombre;
    if (e.nombre) {
      nombre = Utf8ACp1252(*e.nombre);
    } else {
      // Without --name, the name comes from the file name with only the bytes a to z uppercased,
      // so "obra1" becomes "OBRA1" and CP1252 accented letters keep their case.
      nombre = comm::TreureExtensio(Utf8ACp1252(NombreFichero(*e.fichero)));
      for (char& c : nombre) {
        if (c >= 'a' && c <= 'z')
          c = static_cast<char>(c - 'a' + 'A');
      }
    }
    // A name that trims to nothing, typed or derived, is refused before sending.
    if (Recorta(nombre).empty())
      throw ErrorDeUso("Se debe especificar un nombre de archivo (--name)");
    operacion = comm::OperacionEnvioEtiquetas(entorno, tipoFichero, nombre, bytes);
  } else {
    operacion = comm::OperacionEnvioPlano(entorno, bytes, tipo.nikon);
  }
  Servicio().Ejecuta(std::move(operacion), linea, avisos, std::nullopt);
  return Codigo(avisos, errores, nullptr);
}

// ------------------------------------------------------------ emulate

struct Emulacion {
  OpcionesLinea linea;
  std::optional<std::string> carpeta, envio, esperaEnvio, memoria, trozo, pausaTrozos, fallo;
  std::optional<std::string> esperaGiro, esperaMedida, lecturas;
  bool ritmoLinea = false, unaVez = false;
};

// A number of milliseconds typed for `opcion` (0 to one hour).
comm::Ms Milisegundos(const std::string& texto, const char* opcion) {
  // From 0 to 3600000, one hour in milliseconds.
  const auto n = LeeEntero(texto);
  if (!n || *n < 0 || *n > 3600000)
    throw ErrorDeUso(std::string(opcion) + " debe ser un número de milisegundos");
  return *n;
}

int EjecutaEmulacion(const Emulacion& e, std::ostream& salida, std::ostream& errores) {
  // Unlike the other commands, the emulator does not fall back on VARDA.ini for the instrument,
  // and it needs a folder.
  if (!e.linea.instrumento)
    throw ErrorDeUso("falta --instrument TIPO");
  if (!e.carpeta)
    throw ErrorDeUso("falta --dir CARPETA");
  const Configuracion config = OpcionesLinea::Ajustes();
  const comm::FamiliaTransferencia& tipo = e.linea.Tipo(config);
  comm::AjustesLinea linea = e.linea.Linea(config);
  comm::AjustesSimulado ajustes;
  // Families without an emulator mode are refused here.
  const auto modo = comm::ModoDeTipo(tipo.tipo);
  if (!modo)
    throw ErrorDeUso("el emulador no conoce el instrumento \"" + std::string(tipo.tipo) + "\"");
  ajustes.modo = *modo;
  std::error_code error;
  // The folder must already exist; this is reported as a plain Error, not a usage error.
  if (!fs::is_directory(RutaNativa(*e.carpeta), error))
    throw Error("No existe la carpeta: " + *e.carpeta);
  ajustes.carpeta = *e.carpeta;
  if (e.envio) {
    // --send is refused for command-mode instruments.
    if (*modo == comm::ModoInstrumento::kOrdenes) {
      throw ErrorDeUso("el instrumento \"" + std::string(tipo.tipo) + "\" no transmite en modo pasivo: sobra --send");
    }
    LeeFicheroEntero(*e.envio);  // a missing file fails now, not when asked for
    ajustes.envio = *e.envio;
  }
  if (e.esperaEnvio) {
    // Zero is allowed here, unlike --wait; 1.5 seconds gives 1500 ms.
    const double s = LeeNumero(*e.esperaEnvio);
    if (s < 0 || s > 86400)
      throw ErrorDeUso("--send-delay debe ser un número de segundos");
    ajustes.esperaEnvio = static_cast<comm::Ms>(s * 1000);
  }
  if (e.memoria) {
    // Any count from zero up, stored as text.
    const auto n = LeeEntero(*e.memoria);
    if (!n || *n < 0)
      throw ErrorDeUso("--memory debe ser un número de bytes: " + *e.memoria);
    ajustes.memoria = TextoEntero(*n);
  }
  ajustes.baudios = comm::LeeBaudios(linea.baudios);
  ajustes.ritmoLinea = e.ritmoLinea;
  if (e.trozo) {
    // "random" is stored as -1; otherwise from 1 to 1 << 20, which is 1048576 bytes.
    if (Minusculas(*e.trozo) == "random") {
      ajustes.trozo = -1;
    } else {
      const auto n = LeeEntero(*e.trozo);
      if (!n || *n < 1 || *n > 1 << 20)
        throw ErrorDeUso("--chunk debe ser un número de bytes o random");
      ajustes.trozo = static_cast<int>(*n);
    }
  }
  if (e.pausaTrozos) {
    // From 0 to 60000 milliseconds.
    const auto n = LeeEntero(*e.pausaTrozos);
    if (!n || *n < 0 || *n > 60000)
      throw ErrorDeUso("--chunk-gap debe ser un número de milisegundos");
    ajustes.pausaTrozos = *n;
  }
  if (e.fallo) {
    // Matched in lowercase. For "stop-after=25", substr(11) skips the 11 characters of
    // "stop-after=" and mudoTras becomes 25.
    const std::string f = Minusculas(*e.fallo);
    if (f == "silent") {
      ajustes.fallo = comm::Fallo::kMudo;
    } else if (f == "no-prompt") {
      ajustes.fallo = comm::Fallo::kSinPrompt;
    } else if (f == "garbage") {
      ajustes.fallo = comm::Fallo::kRuido;
    } else if (f == "hangup") {
      ajustes.fallo = comm::Fallo::kCorte;
    } else if (f == "not-ready") {
      ajustes.fallo = comm::Fallo::kRehusa;
    } else if (f == "late-mode") {
      ajustes.fallo = comm::Fallo::kModoTardio;
    } else if (f.starts_with("stop-after=")) {
      const auto n = LeeEntero(f.substr(11));
      if (!n || *n < 0 || *n > 1000000)
        throw ErrorDeUso("stop-after= espera un número de órdenes: " + *e.fallo);
      ajustes.mudoTras = static_cast<int>(*n);
    } else {
      throw ErrorDeUso("fallo desconocido: " + *e.fallo +
                       " (silent, no-prompt, garbage, hangup, not-ready, late-mode o stop-after=N)");
    }
  }
  if (e.esperaGiro)
    ajustes.esperaGiro = Milisegundos(*e.esperaGiro, "--turn-delay");
  if (e.esperaMedida)
    ajustes.esperaMedida = Milisegundos(*e.esperaMedida, "--measure-delay");
  // The readings file is read and parsed now, so a bad file fails before the emulator starts.
  if (e.lecturas)
    ajustes.lecturas = comm::LeeLecturasSimuladas(LeeFicheroEntero(*e.lecturas), *e.lecturas);
  // Without --port the emulator runs on a new pseudo-terminal; the other line settings still
  // apply.
  return Servicio().Emula(ajustes, linea, !e.linea.puerto, e.unaVez, salida, errores);
}

// ------------------------------------------------------------ monitor

struct Monitor {
  OpcionesLinea linea;
  std::optional<std::string> puntos, ciclos, mediciones, modo, tolerancia, log;
};

// The run's measurements as they end: one line each on standard output and,
// with a log, the log's line.
class AvisosMonitor : public comm::AvisosRonda {
 public:
  // The log is optional and not owned; null writes only to standard output.
  AvisosMonitor(std::ostream& salida, comm::LogRonda* log) : salida_(salida), log_(log) {}
  // Progress notices are ignored; only completed measurements are written.
  void Punto(int, const RegPrisma&) override {}
  void Medicion(int, int) override {}
  void Orden(const std::string&) override {}
  void Medida(const comm::MedidaPrisma& m) override {
    if (!m.Completa()) {
      return;  // a read failed: the run stops, and nothing of it is kept
    }
    // The log line, then each difference, then F: 1 when out of tolerance and 0 otherwise. The
    // flush after each line lets a reader follow the run as it happens.
    std::string linea = comm::LineaLogRonda(m);
    for (const std::string& d : m.Diferencias) {
      linea += "," + d;
    }
    salida_ << linea << (m.FueraDeTolerancia ? ",1" : ",0") << "\n";
    salida_.flush();
    if (log_ != nullptr) {
      log_->Medida(m);
    }
  }

 private:
  std::ostream& salida_;
  comm::LogRonda* log_;
};

// Absent gives 1; otherwise an integer from 1 to 32767.
int NumeroPositivo(const std::optional<std::string>& texto, const char* opcion) {
  if (!texto) {
    return 1;
  }
  const auto n = LeeEntero(*texto);
  if (!n || *n < 1 || *n > 32767)
    throw ErrorDeUso(std::string(opcion) + " espera un número entero de 1 a 32767: " + *texto);
  return static_cast<int>(*n);
}

int EjecutaMonitor(const Monitor& m, std::ostream& salida, std::ostream& errores) {
  // The option checks come before VARDA.ini is read; the instrument type is never looked up here.
  if (!m.puntos)
    throw ErrorDeUso("falta --points LISTA");
  comm::AjustesRonda ajustes;
  ajustes.repeticiones = NumeroPositivo(m.ciclos, "--cycles");
  ajustes.mediciones = NumeroPositivo(m.mediciones, "--measurements");
  if (m.modo) {
    const auto modo = comm::ModoMedidaDeNombre(*m.modo);
    if (!modo)
      throw ErrorDeUso("modo de medida desconocido: " + *m.modo + " (Estandard, D, TRK o \"Fast Estandard\")");
    ajustes.modo = *modo;
  }
  if (m.tolerancia) {
    // The trimmed text must be a decimal number that is not negative.
    if (!EsNumeroDecimal(Recorta(*m.tolerancia)) || LeeNumero(*m.tolerancia) < 0)
      throw ErrorDeUso("--tolerance espera milímetros: " + *m.tolerancia);
    ajustes.toleranciaMm = LeeNumero(*m.tolerancia);
  }
  const Configuracion config = OpcionesLinea::Ajustes();
  const comm::AjustesLinea linea = m.linea.Linea(config);
  const std::vector<RegPrisma> puntos = LeePuntosPrisma(*m.puntos);
  // An empty list prints the message and fails with nothing sent.
  if (puntos.empty()) {
    errores << comm::kNoHayPuntosDefinidos << "\n";
    return kFallo;
  }
  std::optional<comm::LogRonda> log;
  if (m.log)
    log.emplace(*m.log, HoraLocal("%d/%m/%Y"), HoraLocal("%H:%M:%S"));
  AvisosMonitor ronda(salida, log ? &*log : nullptr);
  AvisosCli avisos(salida, errores);
  Servicio().Ejecuta(comm::OperacionRonda(puntos, ajustes, ronda), linea, avisos, std::nullopt);
  // A run that ended or timed out closes its log with the time it ended.
  if (log && avisos.resultado_.fin != comm::Fin::kCancelado)
    log->Fin(HoraLocal("%H:%M:%S"));
  return Codigo(avisos, errores, nullptr);
}

// ------------------------------------------------------------ prisms measure

struct MedidaPrismaCli {
  OpcionesLinea linea;
  std::optional<std::string> numero, puntos;
};

class ValoresCli : public comm::AvisosMedirPrisma {
 public:
  // A label reported twice keeps its last value.
  void Valor(int etiqueta, const std::string& valor) override { valores[etiqueta] = valor; }
  std::map<int, std::string> valores;
};

// Writes a list of points whole: a points file, or the text list when the
// name does not end in ".pnt".
void GuardaPuntosPrisma(const std::string& ruta, const std::vector<RegPrisma>& puntos) {
  // The extension is compared in lowercase, so "LISTA.PNT" is written as a points file.
  const std::string nombre = Minusculas(NombreFichero(ruta));
  FicheroSalida f(ruta);
  f.Escribe(nombre.ends_with(".pnt") ? BytesFicheroPrismas(puntos) : TextoListaPrismas(puntos));
  f.Confirma();
}

int EjecutaMedidaPrisma(const MedidaPrismaCli& m, std::ostream& salida, std::ostream& errores) {
  // --add and --points must be given together or not at all.
  if (m.numero.has_value() != m.puntos.has_value())
    throw ErrorDeUso("--add y --points van juntas");
  const Configuracion config = OpcionesLinea::Ajustes();
  const comm::AjustesLinea linea = m.linea.Linea(config);
  std::vector<RegPrisma> puntos;
  std::error_code error;
  // A list that does not exist yet starts empty and is created when written; an existing one is
  // read before measuring.
  if (m.puntos && fs::exists(RutaNativa(*m.puntos), error))
    puntos = LeePuntosPrisma(*m.puntos);  // a list that cannot be read fails before measuring
  ValoresCli valores;
  AvisosCli avisos(salida, errores);
  Servicio().Ejecuta(comm::OperacionMedirPrisma(valores), linea, avisos, std::nullopt);
  const int codigo = Codigo(avisos, errores, nullptr);
  if (codigo != kExito)
    return codigo;
  std::string linea6;
  // Values are joined in the order of kEtiquetasMedirPrisma; a label that never arrived gives an
  // empty field, because operator[] inserts an empty string.
  for (const int etiqueta : comm::kEtiquetasMedirPrisma) {
    linea6 += (linea6.empty() ? "" : ",") + valores.valores[etiqueta];
  }
  salida << linea6 << "\n";
  if (!m.numero)
    return kExito;
  // "Añadir a Lista" with the boxes the measurement filled.
  const auto caja = [&](int etiqueta) { return Utf8ACp1252(valores.valores[etiqueta]); };
  // The point is built from the number typed and labels 7, 8, 9, 38, 37 and 39, in that order.
  const PuntoTecleado p{Utf8ACp1252(*m.numero), caja(7), caja(8), caja(9), caja(38), caja(37), caja(39)};
  if (Recorta(p.Punto).empty()) {
    errores << kNoHayNumeroPunto << "\n";
    return kFallo;
  }
  const RegPrisma nuevo = PrismaDeTecleado(p);
  // A duplicate number fails and leaves the list file untouched.
  for (const RegPrisma& r : puntos) {
    if (r.Numero == nuevo.Numero) {
      errores << kYaExistePunto << "\n";
      return kFallo;
    }
  }
  // The whole list, old points and new, is written back.
  puntos.push_back(nuevo);
  GuardaPuntosPrisma(*m.puntos, puntos);
  return kExito;
}

}  // namespace

void UsaServicioSerie(ServicioSerie* servicio) { g_servicio = servicio; }
ServicioSerie* ServicioSerieActual() { return g_servicio; }

Accion RegistraDescarga(CLI::App& orden) {
  // Shared so the bound options live as long as the returned action.
  auto d = std::make_shared<Descarga>();
  d->linea.Declara(orden);
  OpcionConValor(orden, "--type", d->tipo, "job|area|uds", "Tipo de fichero del instrumento (por omisión, job)");
  orden.add_flag("--list", d->listar, "Lista los ficheros del instrumento (uno por línea)");
  orden.add_flag("--delete", d->borrar, "Borra del instrumento los ficheros nombrados");
  orden.add_flag("--memory", d->memoria, "Muestra la memoria libre del instrumento");
  orden.add_flag("--passive", d->pasiva, "Espera los datos que el operador envía desde el instrumento");
  orden.add_flag("--split", d->separar, "Con --passive: separa los ficheros detectados (FICHERO, FICHERO-2...)");
  OpcionConValor(orden, "--wait", d->espera, "S", "Con --passive: abandona si no llega nada en S segundos");
  OpcionConValor(orden, "--dir", d->carpeta, "CARPETA",
                 "Carpeta donde se guarda cada NOMBRE.obs (por omisión, la actual)");
  OpcionConValor(orden, "--output", d->salida, "FICHERO", "Fichero donde se guarda (un solo fichero)");
  orden.add_flag("--force", d->forzar, "Reemplaza los ficheros que ya existen");
  orden.add_option("NOMBRE", d->nombres, "Ficheros del instrumento");
  orden.footer(
      "Cada fichero volcado deja junto a él su diario (FICHERO.diario), del que «velorin-cli journal recover» "
      "rehace los datos recibidos si la transferencia se corta.");
  return [d](std::ostream& salida, std::ostream& errores) { return EjecutaDescarga(*d, salida, errores); };
}

Accion RegistraEnvio(CLI::App& orden) {
  auto e = std::make_shared<Envio>();
  e->linea.Declara(orden);
  OpcionConValor(orden, "--type", e->tipo, "area|job|uds", "Tipo de fichero en el instrumento (por omisión, area)");
  OpcionConValor(orden, "--name", e->nombre, "NOMBRE",
                 "Nombre del fichero en el instrumento (por omisión, el del fichero sin extensión, en mayúsculas)");
  Argumento(orden, "FICHERO", e->fichero, "Fichero que se envía");
  return [e](std::ostream& salida, std::ostream& errores) { return EjecutaEnvio(*e, salida, errores); };
}

Accion RegistraEmulador(CLI::App& orden) {
  auto e = std::make_shared<Emulacion>();
  e->linea.Declara(orden);
  OpcionConValor(orden, "--dir", e->carpeta, "CARPETA",
                 "Ficheros que sirve (NOMBRE.job, NOMBRE.are, NOMBRE.uds) y donde guarda lo que recibe");
  OpcionConValor(orden, "--send", e->envio, "FICHERO", "Instrumentos pasivos: el fichero que transmite");
  OpcionConValor(orden, "--send-delay", e->esperaEnvio, "S", "Segundos antes de transmitir");
  OpcionConValor(orden, "--memory", e->memoria, "N", "Memoria libre que declara (bytes)");
  orden.add_flag("--line-rate", e->ritmoLinea, "Transmite al ritmo de la línea (baudios/10 bytes por segundo)");
  OpcionConValor(orden, "--chunk", e->trozo, "N|random", "Trozos en que parte lo que envía");
  OpcionConValor(orden, "--chunk-gap", e->pausaTrozos, "MS", "Pausa entre trozos (milisegundos)");
  OpcionConValor(orden, "--fault", e->fallo, "silent|no-prompt|garbage|hangup|not-ready|late-mode|stop-after=N",
                 "Fallo que simula (late-mode: responde al modo de medida 1,5 s tarde; stop-after=N: calla tras N "
                 "órdenes)");
  OpcionConValor(orden, "--turn-delay", e->esperaGiro, "MS",
                 "Medición de prismas: responde al giro (WS=) tras MS milisegundos (por omisión 2000)");
  OpcionConValor(orden, "--measure-delay", e->esperaMedida, "MS",
                 "Medición de prismas: responde a la medida (TG) tras MS milisegundos (por omisión 1000)");
  OpcionConValor(orden, "--readings", e->lecturas, "FICHERO",
                 "Medición de prismas: una línea por medida con los valores de 7, 8, 9, 38, 37, 39 y 5 separados "
                 "por comas");
  orden.add_flag("--once", e->unaVez, "Termina cuando, tras un diálogo completo, la línea calla 2 segundos");
  orden.footer("Sin --port crea un pseudoterminal y escribe su ruta en la primera línea de la salida.");
  return [e](std::ostream& salida, std::ostream& errores) { return EjecutaEmulacion(*e, salida, errores); };
}

Accion RegistraMonitor(CLI::App& orden) {
  auto m = std::make_shared<Monitor>();
  m->linea.Declara(orden);
  OpcionConValor(orden, "--points", m->puntos, "LISTA", "Puntos de prisma: un fichero .pnt o una lista en texto");
  OpcionConValor(orden, "--cycles", m->ciclos, "N", "Pasadas por la lista («Nº Repeticiones :», por omisión 1)");
  OpcionConValor(orden, "--measurements", m->mediciones, "N",
                 "Mediciones de cada punto en cada pasada («Nº Mediciones :», por omisión 1)");
  OpcionConValor(orden, "--mode", m->modo, "MODO",
                 "Modo de medida: Estandard (por omisión), D, TRK o \"Fast Estandard\"");
  OpcionConValor(orden, "--tolerance", m->tolerancia, "MM",
                 "Tolerancia en milímetros (por omisión 10): F es 1 cuando una diferencia la supera");
  OpcionConValor(orden, "--log", m->log, "FICHERO", "Fichero de log, escrito línea a línea");
  orden.footer(
      "Escribe una línea por medición al acabarla: Rep,Med,Numero,Hz,V,Dg,X,Y,Z,DX,DY,DZ,F.\n"
      "Ctrl+C detiene la medición al acabar el paso en curso («Proceso Cancelado»).");
  return [m](std::ostream& salida, std::ostream& errores) { return EjecutaMonitor(*m, salida, errores); };
}

Accion RegistraMedidaPrisma(CLI::App& orden) {
  auto m = std::make_shared<MedidaPrismaCli>();
  m->linea.Declara(orden);
  OpcionConValor(orden, "--add", m->numero, "NUMERO", "Añade el punto medido a la lista con ese número");
  OpcionConValor(orden, "--points", m->puntos, "LISTA",
                 "Con --add: la lista de puntos (.pnt o texto), creada si falta y reescrita entera");
  orden.footer(
      "Mide el prisma al que apunta la estación como «Medir Prisma» y escribe AHz, AV, Dg, X, Y y Z tal como\n"
      "llegan, separados por comas.");
  return [m](std::ostream& salida, std::ostream& errores) { return EjecutaMedidaPrisma(*m, salida, errores); };
}

Accion RegistraDiarioMostrar(CLI::App& orden) {
  // The optional is in a shared_ptr so the argument bound by reference outlives registration.
  auto diario = std::make_shared<std::optional<std::string>>();
  Argumento(orden, "DIARIO", *diario, "Diario de una transferencia (.diario)");
  return [diario](std::ostream& salida, std::ostream&) {
    if (!*diario)
      throw ErrorDeUso("falta el diario");
    salida << comm::MuestraDiario(comm::LeeDiario(LeeFicheroEntero(**diario), **diario));
    return kExito;
  };
}

Accion RegistraDiarioRecuperar(CLI::App& orden) {
  struct Valores {
    std::optional<std::string> diario, salida;
    bool forzar = false;
  };
  auto v = std::make_shared<Valores>();
  Argumento(orden, "DIARIO", v->diario, "Diario de una transferencia (.diario)");
  Argumento(orden, "SALIDA", v->salida, "Fichero donde se guardan los datos recuperados");
  orden.add_flag("--force", v->forzar, "Reemplaza SALIDA si ya existe");
  return [v](std::ostream& salida, std::ostream& errores) {
    if (!v->diario)
      throw ErrorDeUso("falta el diario");
    if (!v->salida)
      throw ErrorDeUso("falta el fichero de salida");
    // The journal is read before SALIDA is checked, so an unreadable journal fails first.
    const comm::ContenidoDiario diario = comm::LeeDiario(LeeFicheroEntero(*v->diario), *v->diario);
    if (!v->forzar && Existe(*v->salida)) {
      errores << "Ya existe el fichero: " << *v->salida << " (use --force para reemplazarlo)\n";
      return kFallo;
    }
    // The recovered data is written, confirmed, and its path echoed on standard output.
    FicheroSalida fichero(*v->salida);
    fichero.Escribe(comm::RecuperaVolcado(diario));
    fichero.Confirma();
    salida << *v->salida << "\n";
    return kExito;
  };
}

}  // namespace velorin::cli
