/*
 * Finds the data folder, loads the settings file (creating it with defaults on the first run), and
 * writes it back at exit. EntornoDelSistema gathers the environment, CarpetaDatos picks and
 * creates the folder, and CargaConfiguracion reads it. GuardaConfiguracion first repairs missing
 * or zero communication values, then rewrites only its own keys, so the other entries in the file
 * stay. Paths go to the file in the platform's encoding and come back as UTF-8.
 */
#include "core/shell/configuracion.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "core/shell/error.h"
#include "core/shell/ficheros.h"
#include "core/shell/ini.h"
#include "core/shell/numeros.h"
#include "core/shell/rutas.h"
#include "core/shell/texto.h"

namespace velorin {
namespace fs = std::filesystem;

namespace {

// Every TipoInstrumento the settings file may hold: the processing families
// (their registry in core/processing/familias.h; a test checks each of its
// types is here) and the types the transfer windows add (GDM54, GEODAT, Dini).
// Shell keeps its own list because it sits below processing.
constexpr std::array<std::string_view, 10> kTiposInstrumento = {
    "GDM", "Elta", "NIKON", "Trimble M3", "Trimble 3300", "Trimble 3600", "Trimble 5600", "GDM54", "GEODAT", "Dini"};

std::string RutaIni(const std::string& carpetaDatos) {
  return RutaUtf8(RutaNativa(carpetaDatos) / RutaNativa(kNombreFicheroIni));
}

// Paths in the settings file: UTF-8 on Linux (names there may hold characters
// the Windows code page lacks), the code page on Windows. A value that is not
// valid UTF-8 was written by a Windows copy and is read as cp1252.
std::string DesdeIni(const std::string& valor) { return EsUtf8Valido(valor) ? valor : Cp1252AUtf8(valor); }

std::string HaciaIni(const std::string& valor) {
#ifdef _WIN32
  return Utf8ACp1252(valor);
#else
  return valor;
#endif
}

std::string SinSeparadorFinal(std::string carpeta) {
  // The `size() > 1` test keeps a lone "/" root; "C:\Datos\" becomes "C:\Datos".
  while (carpeta.size() > 1 && (carpeta.back() == '/' || carpeta.back() == '\\')) {
    carpeta.pop_back();
  }
  return carpeta;
}

std::string Variable(const char* nombre) {
  const char* v = std::getenv(nombre);
  // An unset variable gives empty text, which the callers treat as absent.
  return v == nullptr ? std::string() : std::string(v);
}

}  // namespace

PartesConfigCom SeparaConfigCom(std::string_view configCom) {
  std::array<std::string, 4> partes;
  std::size_t desde = 0;
  for (std::size_t i = 0; i < partes.size(); ++i) {
    // Only the first three commas split the text; the fourth part takes the rest, commas included.
    // "9600,n,8,1,x" gives Stop "1,x", and "9600,n" stops early, leaving Datos and Stop empty.
    const auto coma = i + 1 < partes.size() ? configCom.find(',', desde) : std::string_view::npos;
    partes[i] =
        std::string(configCom.substr(desde, coma == std::string_view::npos ? std::string_view::npos : coma - desde));
    if (coma == std::string_view::npos) {
      break;
    }
    desde = coma + 1;
  }
  return {partes[0], partes[1], partes[2], partes[3]};
}

std::string Configuracion::ConfigCom() const { return Baudios + "," + Paridad + "," + Datos + "," + Stop; }

void Configuracion::AplicaConfigCom(std::string_view configCom) {
  PartesConfigCom p = SeparaConfigCom(configCom);
  Baudios = std::move(p.Baudios);
  Paridad = std::move(p.Paridad);
  Datos = std::move(p.Datos);
  Stop = std::move(p.Stop);
}

bool EsTipoInstrumentoConocido(std::string_view tipo) {
  for (std::string_view t : kTiposInstrumento) {
    if (t == tipo) {
      return true;
    }
  }
  return false;
}

EntornoCarpetas EntornoDelSistema(const std::string& carpetaPrograma) {
  EntornoCarpetas e;
  e.VelorinHome = Variable("VELORIN_HOME");
  e.CarpetaPrograma = carpetaPrograma;
#ifdef _WIN32
  e.CarpetaPersonal = Variable("USERPROFILE");
  const std::string appdata = Variable("APPDATA");
  e.CarpetaUsuario = appdata.empty() ? std::string() : appdata + "\\Velorin";
#else
  e.CarpetaPersonal = Variable("HOME");
  // XDG_CONFIG_HOME counts only when it is an absolute path; otherwise HOME/.config is used.
  std::string config = Variable("XDG_CONFIG_HOME");
  if (config.empty() || config.front() != '/') {
    config = e.CarpetaPersonal + "/.config";
  }
  e.CarpetaUsuario = config + "/velorin";
#endif
  return e;
}

std::string CarpetaDatos(const EntornoCarpetas& entorno) {
  std::string carpeta;
  // The order is VELORIN_HOME first, then the program folder if it already holds a settings file
  // and can be written, otherwise the user folder. Folder creation errors are ignored.
  if (!entorno.VelorinHome.empty()) {
    carpeta = entorno.VelorinHome;
  } else if (std::error_code ec; !entorno.CarpetaPrograma.empty() &&
                                 fs::is_regular_file(RutaNativa(RutaIni(entorno.CarpetaPrograma)), ec) &&
                                 CarpetaEscribible(entorno.CarpetaPrograma)) {
    carpeta = entorno.CarpetaPrograma;
  } else {
    carpeta = entorno.CarpetaUsuario;
  }
  carpeta = SinSeparadorFinal(carpeta);
  std::error_code ec;
  fs::create_directories(RutaNativa(carpeta), ec);
  return carpeta;
}

Configuracion CargaConfiguracion(const std::string& carpetaDatos, const std::string& carpetaPersonal) {
  const std::string ruta = RutaIni(carpetaDatos);
  std::error_code ec;
  Configuracion config;
  if (!fs::exists(RutaNativa(ruta), ec)) {
    // On the first run only the work folder is set in the returned settings; the other values are
    // filled in by ReparaConfiguracion when saving.
    config.DirTrabajo = SinSeparadorFinal(carpetaPersonal);
    try {
      FicheroSalida salida(ruta);
      salida.EscribeLinea("[Instrumento]");
      salida.EscribeLinea("Tipo=GDM");
      salida.EscribeLinea("[Comunicacion]");
      salida.EscribeLinea("Puerto=1");
      salida.EscribeLinea("Baudios=9600");
      salida.EscribeLinea("Paridad=n");
      salida.EscribeLinea("Datos=8");
      salida.EscribeLinea("Stop=1");
      salida.EscribeLinea("[Fichero]");
      salida.EscribeLinea("Directorio=" + HaciaIni(config.DirTrabajo));
      salida.EscribeLinea("[DataTransfer]");
      salida.EscribeLinea("Directorio=" + std::string(kRutaDataXferDefecto));
      salida.Confirma();
    } catch (const ErrorFichero&) {
      // A folder that cannot be written: the program runs on the defaults.
    }
    return config;
  }

  FicheroIni ini;
  try {
    ini = FicheroIni::Carga(ruta);
  } catch (const ErrorFichero&) {
    // Unreadable: every setting stays empty and is repaired at exit.
  }
  const auto lee = [&ini](std::string_view seccion, std::string_view clave) {
    return DesdeIni(ini.Lee(seccion, clave).value_or(std::string()));
  };
  config.DirTrabajo = lee("Fichero", "Directorio");
  config.TipoInstrumento = lee("Instrumento", "Tipo");
  const auto puerto = LeeEntero(lee("Comunicacion", "Puerto"));
  // A missing, non-numeric or out-of-range port becomes 0, which ReparaConfiguracion turns into 1
  // at exit.
  config.Puerto = (puerto && *puerto >= 1 && *puerto <= 255) ? static_cast<int>(*puerto) : 0;
  config.Baudios = lee("Comunicacion", "Baudios");
  config.Datos = lee("Comunicacion", "Datos");
  config.Stop = lee("Comunicacion", "Stop");
  config.Paridad = lee("Comunicacion", "Paridad");
  config.Dispositivo = lee("Comunicacion", "Dispositivo");
  // An empty or unlisted instrument type falls back to GDM.
  if (!EsTipoInstrumentoConocido(config.TipoInstrumento)) {
    config.TipoInstrumento = "GDM";
  }
  if (config.DirTrabajo.empty()) {
    config.DirTrabajo = SinSeparadorFinal(carpetaPersonal);
  }
  return config;
}

void ReparaConfiguracion(Configuracion& config) {
  const auto repara = [](std::string& valor, const char* defecto) {
    // Blank or "0" takes the default for these three values; the parity is replaced only when
    // blank.
    if (Recorta(valor).empty() || Recorta(valor) == "0") {
      valor = defecto;
    }
  };
  if (config.Puerto < 1 || config.Puerto > 255) {
    config.Puerto = 1;
  }
  repara(config.Baudios, "9600");
  repara(config.Datos, "8");
  repara(config.Stop, "1");
  if (Recorta(config.Paridad).empty()) {
    config.Paridad = "n";
  }
}

void GuardaConfiguracion(Configuracion& config, const std::string& carpetaDatos) {
  // Repairs the caller's settings in place, so the values in memory match what is written.
  ReparaConfiguracion(config);
  const std::string ruta = RutaIni(carpetaDatos);
  FicheroIni ini;
  try {
    // Loading the existing file keeps any sections and keys this code does not write.
    ini = FicheroIni::Carga(ruta);
  } catch (const ErrorFichero&) {
    // Rewritten from scratch below.
  }
  ini.Escribe("Fichero", "Directorio", HaciaIni(SinSeparadorFinal(config.DirTrabajo)));
  ini.Escribe("Instrumento", "Tipo", config.TipoInstrumento);
  ini.Escribe("Comunicacion", "Puerto", TextoEntero(config.Puerto));
  ini.Escribe("Comunicacion", "Paridad", config.Paridad);
  ini.Escribe("Comunicacion", "Datos", config.Datos);
  ini.Escribe("Comunicacion", "Stop", config.Stop);
  ini.Escribe("Comunicacion", "Baudios", config.Baudios);
  // The device key is written only when set or already present, so files without it do not gain an
  // empty entry.
  if (!config.Dispositivo.empty() || ini.Lee("Comunicacion", "Dispositivo")) {
    ini.Escribe("Comunicacion", "Dispositivo", HaciaIni(config.Dispositivo));
  }
  ini.Guarda(ruta);
}

void BorraFicherosTrabajo(const std::string& carpetaDatos) {
  for (const char* nombre : {"default.bss", "confcom.cfg", "varda.cfg"}) {
    std::error_code ec;
    // A file that is missing or cannot be removed is skipped.
    fs::remove(RutaNativa(carpetaDatos) / nombre, ec);
  }
}

}  // namespace velorin
