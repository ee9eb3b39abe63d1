/*
 * Tests the line reader and the output file writer. LectorLineas is built from in-memory text or
 * from a file, splits on CR LF, lone LF or lone CR, and counts the lines it has handed out in
 * NumeroLinea. FicheroSalida keeps what is written away from the target until Confirma; dropping
 * it unconfirmed leaves the target alone and leaves no stray file in the folder. Each failure to
 * open, create or replace a file is checked to surface as ErrorFichero carrying the path.
 */
#include "core/shell/ficheros.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "carpeta_temporal.h"
#include "core/shell/error.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribeBytes;
using prueba::LeeBytes;

// Drains a reader built from text, checking after each successful Siguiente that NumeroLinea
// equals the count of lines returned so far (1 after the first, 2 after the second).
std::vector<std::string> Lineas(std::string bytes) {
  LectorLineas lector = LectorLineas::DeTexto(std::move(bytes));
  std::vector<std::string> lineas;
  std::string linea;
  while (lector.Siguiente(linea)) {
    lineas.push_back(linea);
    EXPECT_EQ(lector.NumeroLinea(), static_cast<int>(lineas.size()));
  }
  return lineas;
}

TEST(LectorLineas, AceptaCrLfCrYLf) {
  using V = std::vector<std::string>;
  struct Caso {
    const char* nombre;
    std::string bytes;
    V lineas;
  };
  // A final terminator adds no empty line ("a\nb\n" gives two lines), while "a\r\r\nb" gives "a",
  // "" and "b": the first CR ends "a" and the CR LF ends an empty line. Empty input gives no
  // lines, and NUL and high bytes pass through unchanged.
  const Caso casos[] = {
      {"CR LF", "a\r\nb\r\n", V{"a", "b"}},
      {"LF", "a\nb\n", V{"a", "b"}},
      {"CR solo", "a\rb\r", V{"a", "b"}},
      {"mezcla", "a\r\nb\nc\rd", V{"a", "b", "c", "d"}},
      {"última sin fin de línea", "5=1\r\n38=2", V{"5=1", "38=2"}},
      {"líneas vacías", "\r\n\r\n", V{"", ""}},
      {"CR CR LF", "a\r\r\nb", V{"a", "", "b"}},
      {"vacío", "", V{}},
      {"bytes altos y NUL", std::string("\xF1\0x", 3), V{std::string("\xF1\0x", 3)}},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    EXPECT_EQ(Lineas(c.bytes), c.lineas);
  }
}

TEST(LectorLineas, DeFichero) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("OBRA.obs"), "50=OBRA\r\n2=1\r\n");
  LectorLineas lector = LectorLineas::DeFichero(dir.Fichero("OBRA.obs"));
  std::string linea;
  ASSERT_TRUE(lector.Siguiente(linea));
  EXPECT_EQ(linea, "50=OBRA");
  ASSERT_TRUE(lector.Siguiente(linea));
  EXPECT_EQ(linea, "2=1");
  // Reading past the end keeps returning false and leaves the line count at 2.
  EXPECT_FALSE(lector.Siguiente(linea));
  EXPECT_FALSE(lector.Siguiente(linea));
  EXPECT_EQ(lector.NumeroLinea(), 2);
}

TEST(LectorLineas, UnFicheroQueNoExisteDaUnErrorConSuNombre) {
  try {
    LectorLineas::DeFichero("/no/existe/OBRA.obs");
    // Reached only if DeFichero returns instead of throwing.
    FAIL();
  } catch (const ErrorFichero& e) {
    // The message is fixed text, CR LF, then the path exactly as given; Ruta() returns the same
    // path on its own.
    EXPECT_EQ(std::string(e.what()), "No se ha podido abrir el fichero:\r\n/no/existe/OBRA.obs");
    EXPECT_EQ(e.Ruta(), "/no/existe/OBRA.obs");
  }
}

TEST(FicheroSalida, EscribeLineasConCrLfYSustituyeAlConfirmar) {
  CarpetaTemporal dir;
  const std::string ruta = dir.Fichero("salida.txt");
  EscribeBytes(ruta, "antiguo");
  {
    FicheroSalida salida(ruta);
    salida.EscribeLinea("15=Area");
    salida.EscribeLinea("");
    salida.Escribe("fin");
    EXPECT_EQ(LeeBytes(ruta), "antiguo");  // untouched until confirmed
    salida.Confirma();
  }
  // EscribeLinea appends CR LF, an empty line is a bare CR LF, and Escribe adds no terminator.
  EXPECT_EQ(LeeBytes(ruta), "15=Area\r\n\r\nfin");
  // Only salida.txt remains in the folder, so whatever held the data before Confirma is gone.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Ruta()), {}), 1);  // no temporary left
}

TEST(FicheroSalida, SinConfirmarNoTocaElFicheroNiDejaTemporales) {
  CarpetaTemporal dir;
  const std::string ruta = dir.Fichero("salida.txt");
  EscribeBytes(ruta, "antiguo");
  {
    FicheroSalida salida(ruta);
    salida.EscribeLinea("a medias");
  }
  EXPECT_EQ(LeeBytes(ruta), "antiguo");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Ruta()), {}), 1);
}

TEST(FicheroSalida, UnFalloAlSustituirDejaElDestinoIntacto) {
  CarpetaTemporal dir;
  // A non-empty folder in the target's place cannot be replaced by a file.
  const std::string ruta = dir.Fichero("ocupado");
  std::filesystem::create_directory(ruta);
  // A file inside the folder keeps it non-empty, so replacing it fails.
  EscribeBytes(dir.Fichero("ocupado/dentro"), "x");
  FicheroSalida salida(ruta);
  salida.EscribeLinea("datos");
  try {
    salida.Confirma();
    FAIL();
  } catch (const ErrorFichero& e) {
    // rfind(..., 0) == 0 checks only that the message starts with the text and path; more may
    // follow.
    EXPECT_EQ(std::string(e.what()).rfind("No se ha podido guardar el fichero:\r\n" + ruta, 0), 0u);
  }
  EXPECT_TRUE(std::filesystem::is_directory(ruta));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Ruta()), {}), 1);
}

TEST(FicheroSalida, UnaCarpetaQueNoExisteSeDiceAlCrear) {
  // A missing folder is reported when the writer is constructed, before anything is written.
  EXPECT_THROW(FicheroSalida("/no/existe/salida.txt"), ErrorFichero);
}

}  // namespace
}  // namespace velorin
