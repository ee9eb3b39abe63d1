/*
 * Checks the VARDA.ini settings. CargaConfiguracion writes defaults on the first run and otherwise
 * reads the file, replacing bad or missing values one by one. ReparaConfiguracion fixes zero or
 * empty serial settings, and GuardaConfiguracion writes the values back while keeping other lines.
 * Also checks the choice of data folder and the removal of work files.
 */
#include "core/shell/configuracion.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "carpeta_temporal.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribeBytes;
using prueba::LeeBytes;

// The first-run file: GDM, port 1, 9600 baud, no parity, 8 data bits and 1 stop bit. The working
// folder comes from the given home without its trailing slash.
const char* const kPrimeraVez =
    "[Instrumento]\r\n"
    "Tipo=GDM\r\n"
    "[Comunicacion]\r\n"
    "Puerto=1\r\n"
    "Baudios=9600\r\n"
    "Paridad=n\r\n"
    "Datos=8\r\n"
    "Stop=1\r\n"
    "[Fichero]\r\n"
    "Directorio=/home/ana\r\n"
    "[DataTransfer]\r\n"
    "Directorio=C:\\Archivos de programa\\Archivos comunes\\Trimble\\Data Transfer\\DataXfer.exe\r\n";

TEST(CargaConfiguracion, LaPrimeraVezEscribeLasDoceLineas) {
  CarpetaTemporal dir;
  const Configuracion c = CargaConfiguracion(dir.Ruta(), "/home/ana/");
  EXPECT_EQ(LeeBytes(dir.Fichero("VARDA.ini")), kPrimeraVez);
  EXPECT_EQ(c.TipoInstrumento, "GDM");
  EXPECT_EQ(c.Puerto, 1);
  EXPECT_EQ(c.ConfigCom(), "9600,n,8,1");
  EXPECT_EQ(c.DirTrabajo, "/home/ana");
  // No Dispositivo key is written until a device is set.
  EXPECT_EQ(c.Dispositivo, "");
}

TEST(CargaConfiguracion, LeeElFicheroExistente) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("VARDA.ini"),
               "[Instrumento]\r\nTipo=Trimble 5600\r\n[Comunicacion]\r\nPuerto=12\r\nBaudios=19200\r\n"
               "Paridad=e\r\nDatos=7\r\nStop=2\r\n[Fichero]\r\nDirectorio=/obras/2026\r\n");
  const Configuracion c = CargaConfiguracion(dir.Ruta(), "/home/ana");
  EXPECT_EQ(c.TipoInstrumento, "Trimble 5600");
  EXPECT_EQ(c.Puerto, 12);  // the whole number, not its last digit
  EXPECT_EQ(c.ConfigCom(), "19200,e,7,2");
  EXPECT_EQ(c.DirTrabajo, "/obras/2026");
}

TEST(CargaConfiguracion, ValoresDanados) {
  struct Caso {
    const char* puerto;
    int esperado;
  };
  // The port is kept only when it is a whole number from 1 to 255, and anything else reads as 0.
  // Loading does not repair: a missing Baudios stays empty and the folder falls back to the home.
  const Caso casos[] = {{"12", 12}, {"255", 255}, {"256", 0}, {"0", 0}, {"-1", 0}, {"abc", 0}, {"", 0}, {"1.5", 0}};
  for (const Caso& caso : casos) {
    SCOPED_TRACE(caso.puerto);
    CarpetaTemporal dir;
    EscribeBytes(dir.Fichero("VARDA.ini"),
                 std::string("[Instrumento]\r\nTipo=Desconocido\r\n[Comunicacion]\r\nPuerto=") + caso.puerto + "\r\n");
    const Configuracion c = CargaConfiguracion(dir.Ruta(), "/home/ana");
    EXPECT_EQ(c.Puerto, caso.esperado);
    EXPECT_EQ(c.TipoInstrumento, "GDM");  // an unknown family is taken as GDM
    EXPECT_EQ(c.Baudios, "");
    EXPECT_EQ(c.DirTrabajo, "/home/ana");
  }
}

TEST(CargaConfiguracion, UnaRutaEnCp1252SeLeeComoTal) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("VARDA.ini"),
               "[Fichero]\r\nDirectorio=C:\\Topograf\xED"
               "a\r\n");
  // The byte 0xED is read as cp1252 and returned as í.
  EXPECT_EQ(CargaConfiguracion(dir.Ruta(), "/h").DirTrabajo, "C:\\Topografía");
}

TEST(GuardaConfiguracion, ReparaLosValoresVaciosAlSalir) {
  Configuracion c;
  c.Puerto = 0;
  c.Baudios = "0";
  c.Datos = "";
  c.Stop = "0";
  c.Paridad = "";
  // Zero or empty values go back to 1 and 9600,n,8,1, and a valid set is left as it was.
  ReparaConfiguracion(c);
  EXPECT_EQ(c.Puerto, 1);
  EXPECT_EQ(c.ConfigCom(), "9600,n,8,1");

  Configuracion buena;
  buena.Puerto = 7;
  buena.AplicaConfigCom("4800,o,7,2");
  ReparaConfiguracion(buena);
  EXPECT_EQ(buena.Puerto, 7);
  EXPECT_EQ(buena.ConfigCom(), "4800,o,7,2");
}

TEST(GuardaConfiguracion, EscribeSusClavesYConservaLasDemasLineas) {
  CarpetaTemporal dir;
  Configuracion c = CargaConfiguracion(dir.Ruta(), "/home/ana");
  c.Puerto = 12;
  c.TipoInstrumento = "Elta";
  c.DirTrabajo = "/obras/nueva/";
  // The trailing slash of DirTrabajo is dropped, and the DataTransfer section is kept unchanged.
  GuardaConfiguracion(c, dir.Ruta());
  EXPECT_EQ(LeeBytes(dir.Fichero("VARDA.ini")),
            "[Instrumento]\r\n"
            "Tipo=Elta\r\n"
            "[Comunicacion]\r\n"
            "Puerto=12\r\n"
            "Baudios=9600\r\n"
            "Paridad=n\r\n"
            "Datos=8\r\n"
            "Stop=1\r\n"
            "[Fichero]\r\n"
            "Directorio=/obras/nueva\r\n"
            "[DataTransfer]\r\n"
            "Directorio=C:\\Archivos de programa\\Archivos comunes\\Trimble\\Data Transfer\\DataXfer.exe\r\n");
  // A serial device outside COMn is kept in a key of its own, only when used.
  c.Dispositivo = "/dev/ttyUSB0";
  GuardaConfiguracion(c, dir.Ruta());
  EXPECT_EQ(CargaConfiguracion(dir.Ruta(), "/h").Dispositivo, "/dev/ttyUSB0");
}

TEST(GuardaConfiguracion, ConfiguracionDanadaSeReparaEnElFichero) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("VARDA.ini"), "[Comunicacion]\r\nPuerto=abc\r\nBaudios=0\r\n");
  Configuracion c = CargaConfiguracion(dir.Ruta(), "/home/ana");
  // Saving writes the repaired values, so the next load gets port 1 and the first load's folder
  // /home/ana instead of /otra.
  GuardaConfiguracion(c, dir.Ruta());
  const Configuracion leida = CargaConfiguracion(dir.Ruta(), "/otra");
  EXPECT_EQ(leida.Puerto, 1);
  EXPECT_EQ(leida.ConfigCom(), "9600,n,8,1");
  EXPECT_EQ(leida.TipoInstrumento, "GDM");
  EXPECT_EQ(leida.DirTrabajo, "/home/ana");
}

TEST(SeparaConfigCom, CuatroPartes) {
  const PartesConfigCom p = SeparaConfigCom("9600,n,8,1");
  EXPECT_EQ(p.Baudios, "9600");
  EXPECT_EQ(p.Paridad, "n");
  EXPECT_EQ(p.Datos, "8");
  EXPECT_EQ(p.Stop, "1");
  const PartesConfigCom corta = SeparaConfigCom("1200,e");
  EXPECT_EQ(corta.Paridad, "e");
  EXPECT_EQ(corta.Datos, "");
  // The text is split at the first three commas. Missing parts are empty and the rest stays in
  // Stop.
  EXPECT_EQ(SeparaConfigCom("1,2,3,4,5").Stop, "4,5");
}

TEST(CarpetaDatos, VelorinHomePortatilOUsuario) {
  CarpetaTemporal dir;
  const std::string programa = dir.Fichero("programa");
  const std::string usuario = dir.Fichero("usuario/.config/velorin");
  std::filesystem::create_directory(programa);

  // A VelorinHome that is set wins and is created.
  EntornoCarpetas e{dir.Fichero("home-propio"), programa, usuario, dir.Ruta()};
  EXPECT_EQ(CarpetaDatos(e), dir.Fichero("home-propio"));
  EXPECT_TRUE(std::filesystem::is_directory(dir.Fichero("home-propio")));

  e.VelorinHome.clear();
  EXPECT_EQ(CarpetaDatos(e), usuario);  // the program's folder holds no VARDA.ini
  EXPECT_TRUE(std::filesystem::is_directory(usuario));

  EscribeBytes(programa + "/VARDA.ini", "[Instrumento]\r\n");
  // The program folder is chosen only once it holds VARDA.ini, and before that the user folder is
  // created and used.
  EXPECT_EQ(CarpetaDatos(e), programa);  // portable install
}

TEST(BorraFicherosTrabajo, BorraLosTresYNadaMas) {
  CarpetaTemporal dir;
  for (const char* nombre : {"default.bss", "confcom.cfg", "varda.cfg", "puntos.pnt", "VARDA.ini"}) {
    EscribeBytes(dir.Fichero(nombre), "x");
  }
  // Only default.bss, confcom.cfg and varda.cfg are removed, and VARDA.ini and other files stay.
  BorraFicherosTrabajo(dir.Ruta());
  BorraFicherosTrabajo(dir.Ruta());  // missing files are no error
  EXPECT_FALSE(std::filesystem::exists(dir.Fichero("default.bss")));
  EXPECT_FALSE(std::filesystem::exists(dir.Fichero("confcom.cfg")));
  EXPECT_FALSE(std::filesystem::exists(dir.Fichero("varda.cfg")));
  EXPECT_TRUE(std::filesystem::exists(dir.Fichero("puntos.pnt")));
  EXPECT_TRUE(std::filesystem::exists(dir.Fichero("VARDA.ini")));
}

}  // namespace
}  // namespace velorin
