#pragma once

// The program's settings: instrument family, serial line, last folder used.
// They live in "VARDA.ini" in the data folder, are read once at start-up and
// written back at exit.

#include <string>
#include <string_view>

namespace velorin {

inline constexpr std::string_view kNombreFicheroIni = "VARDA.ini";
inline constexpr std::string_view kRutaDataXferDefecto =
    "C:\\Archivos de programa\\Archivos comunes\\Trimble\\Data Transfer\\DataXfer.exe";

// The four parts of a serial line text such as "9600,n,8,1".
struct PartesConfigCom {
  std::string Baudios;
  std::string Paridad;
  std::string Datos;
  std::string Stop;
};

// Splits the serial line text at its commas; a missing part is empty.
PartesConfigCom SeparaConfigCom(std::string_view configCom);

struct Configuracion {
  std::string TipoInstrumento = "GDM";
  int Puerto = 1;  // 1 = COM1; 0 = unknown, repaired at exit
  std::string Baudios = "9600";
  std::string Paridad = "n";
  std::string Datos = "8";
  std::string Stop = "1";
  // A serial device that is not COMn (for example /dev/ttyUSB0); empty when
  // the port number is used.
  std::string Dispositivo;
  std::string DirTrabajo;  // last folder used by the file dialogs (UTF-8)

  // Baudios, Paridad, Datos and Stop joined by commas: "9600,n,8,1".
  std::string ConfigCom() const;
  void AplicaConfigCom(std::string_view configCom);
};

// The instrument families the settings may name.
bool EsTipoInstrumentoConocido(std::string_view tipo);

// Where the settings and working files live.
struct EntornoCarpetas {
  std::string VelorinHome;      // $VELORIN_HOME; empty when not set
  std::string CarpetaPrograma;  // folder of the executable
  std::string CarpetaUsuario;   // per-user data folder (~/.config/velorin)
  std::string CarpetaPersonal;  // the user's home folder
};

// The folders of this machine and user, read from the environment.
EntornoCarpetas EntornoDelSistema(const std::string& carpetaPrograma);

// The data folder: $VELORIN_HOME when set; else the program's folder when it
// is writable and already holds VARDA.ini (a portable install); else the
// per-user folder. The folder is created when missing.
std::string CarpetaDatos(const EntornoCarpetas& entorno);

// Reads VARDA.ini from the data folder. When it is missing, writes the
// first-run file and returns the defaults with DirTrabajo = `carpetaPersonal`.
// Errors while reading are ignored: the setting stays empty and is repaired
// at exit.
Configuracion CargaConfiguracion(const std::string& carpetaDatos, const std::string& carpetaPersonal);

// The exit repairs of empty or zero settings (port 1, 9600 baud, parity n,
// 8 data bits, 1 stop bit).
void ReparaConfiguracion(Configuracion& config);

// Repairs the settings and writes them into VARDA.ini, keeping every other
// line of the file. Throws ErrorFichero when the file cannot be written.
void GuardaConfiguracion(Configuracion& config, const std::string& carpetaDatos);

// Deletes the working files the program leaves in the data folder at exit
// ("default.bss", "confcom.cfg", "varda.cfg"), ignoring errors.
void BorraFicherosTrabajo(const std::string& carpetaDatos);

}  // namespace velorin
