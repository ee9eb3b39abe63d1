/*
 * Tests INI handling. FicheroIni parses text into sections and keys that are looked up without
 * regard to case, with values trimmed and stripped of one pair of matching quotes. Escribe edits
 * the parsed text in place, keeping comments, blank lines and other sections, and Texto returns
 * the whole file with CR LF endings. LeeIni and EscribeIni wrap this around a path, supplying a
 * default when the file or key is missing and creating the file when needed.
 */
#include "core/shell/ini.h"

#include <gtest/gtest.h>

#include "carpeta_temporal.h"
#include "core/shell/error.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribeBytes;
using prueba::LeeBytes;

TEST(FicheroIni, LeeIgnorandoMayusculasYComillas) {
  // The text mixes CR LF and LF endings, has a comment line starting with ';', and repeats the
  // Comunicacion section further down.
  const FicheroIni ini = FicheroIni::DeTexto(
      "; comentario\r\n"
      "[Comunicacion]\r\n"
      "Puerto = 3 \r\n"
      "Baudios=\"9600\"\r\n"
      "Datos='8'\r\n"
      "Vacio=\r\n"
      "Raro=\"a\r\n"
      "[fichero]\n"
      "DIRECTORIO=C:\\Datos\\Obras\n"
      "[Comunicacion]\r\n"
      "Stop=2\r\n");
  // Blanks around the key, the '=' and the value are dropped: "Puerto = 3 " reads as "3".
  EXPECT_EQ(ini.Lee("comunicacion", "PUERTO"), "3");
  EXPECT_EQ(ini.Lee("Comunicacion", "Baudios"), "9600");
  EXPECT_EQ(ini.Lee("Comunicacion", "Datos"), "8");
  // A key with nothing after '=' gives an empty string, not nullopt.
  EXPECT_EQ(ini.Lee("Comunicacion", "Vacio"), "");
  // A quote without its closing partner is kept as part of the value.
  EXPECT_EQ(ini.Lee("Comunicacion", "Raro"), "\"a");
  EXPECT_EQ(ini.Lee("Fichero", "Directorio"), "C:\\Datos\\Obras");  // backslashes kept
  EXPECT_EQ(ini.Lee("Fichero", "Puerto"), std::nullopt);
  EXPECT_EQ(ini.Lee("Nada", "Puerto"), std::nullopt);
  EXPECT_EQ(ini.Lee("Comunicacion", "Stop"), std::nullopt);  // only the first section of a name counts
}

TEST(FicheroIni, EscribeEnSuSitioYConservaLoDemas) {
  FicheroIni ini = FicheroIni::DeTexto(
      "[Instrumento]\r\n"
      "Tipo=GDM\r\n"
      "\r\n"
      "; nota del usuario\r\n"
      "[Comunicacion]\r\n"
      "puerto=1\r\n"
      "Baudios=9600\r\n"
      "\r\n"
      "[Otra]\r\n"
      "x=1\r\n");
  // An existing key is rewritten on its own line with the caller's spelling ("puerto" becomes
  // "Puerto"); the section header keeps its spelling.
  ini.Escribe("comunicacion", "Puerto", "12");
  ini.Escribe("Instrumento", "Clave", "nueva");
  ini.Escribe("Comunicacion", "Dispositivo", "/dev/ttyUSB0");
  ini.Escribe("Fichero", "Directorio", "/home/ana");
  // New keys go right after the last key of their section, before its blank line and any comment;
  // a missing section is appended at the end with its header.
  EXPECT_EQ(ini.Texto(),
            "[Instrumento]\r\n"
            "Tipo=GDM\r\n"
            "Clave=nueva\r\n"
            "\r\n"
            "; nota del usuario\r\n"
            "[Comunicacion]\r\n"
            "Puerto=12\r\n"
            "Baudios=9600\r\n"
            "Dispositivo=/dev/ttyUSB0\r\n"
            "\r\n"
            "[Otra]\r\n"
            "x=1\r\n"
            "[Fichero]\r\n"
            "Directorio=/home/ana\r\n");
}

TEST(LeeIni, ValorPorDefectoCuandoFalta) {
  CarpetaTemporal dir;
  const std::string ruta = dir.Fichero("VARDA.ini");
  // The file does not exist yet here, so the default comes back.
  EXPECT_EQ(LeeIni("Instrumento", "Tipo", ruta, "defecto"), "defecto");
  EscribeBytes(ruta, "[Instrumento]\nTipo=Elta\n");
  EXPECT_EQ(LeeIni("Instrumento", "Tipo", ruta, ""), "Elta");
  EXPECT_EQ(LeeIni("Instrumento", "Otro", ruta, "d"), "d");
}

TEST(EscribeIni, CreaElFicheroYLaSeccion) {
  CarpetaTemporal dir;
  const std::string ruta = dir.Fichero("VARDA.ini");
  // The argument order is value, section, key, path; the first call creates the file.
  EscribeIni("GDM", "Instrumento", "Tipo", ruta);
  EscribeIni("5", "Comunicacion", "Puerto", ruta);
  EscribeIni("Elta", "Instrumento", "Tipo", ruta);
  // Writing Tipo again replaces its value in place rather than adding a second line.
  EXPECT_EQ(LeeBytes(ruta), "[Instrumento]\r\nTipo=Elta\r\n[Comunicacion]\r\nPuerto=5\r\n");
  EXPECT_THROW(EscribeIni("x", "A", "b", "/no/existe/VARDA.ini"), ErrorFichero);
}

}  // namespace
}  // namespace velorin
