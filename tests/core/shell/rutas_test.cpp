/*
 * Tests the path helpers used to locate work files. DirFichero and NombreFichero split a path at
 * its last separator, whether '/' or '\\'. NombresDeTrabajo derives the .res, .bss and .lin names
 * from an observations file by replacing the file name from its first dot onward. ExisteFichero
 * returns the size of the first non-empty regular file matching a name or wildcard pattern,
 * MismoFichero compares canonical paths, and CarpetaConFicheros and CarpetaEscribible check a
 * folder.
 */
#include "core/shell/rutas.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "carpeta_temporal.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribeBytes;

TEST(DirFichero, ParteAnteriorAlUltimoSeparador) {
  EXPECT_EQ(DirFichero("C:\\DATOS\\OBRA1.obs"), "C:\\DATOS");
  EXPECT_EQ(DirFichero("/home/ana/obra/campo.obs"), "/home/ana/obra");
  // The last separator of either kind is used, here the '/' after "mixto".
  EXPECT_EQ(DirFichero("/home/ana\\mixto/campo.obs"), "/home/ana\\mixto");
  // With no separator, the folder part is empty and the whole text is the name.
  EXPECT_EQ(DirFichero("campo.obs"), "");
  EXPECT_EQ(NombreFichero("C:\\DATOS\\OBRA1.obs"), "OBRA1.obs");
  EXPECT_EQ(NombreFichero("campo.obs"), "campo.obs");
}

TEST(NombresDeTrabajo, ElPuntoSeBuscaSoloEnElNombreDelFichero) {
  struct Caso {
    const char* observaciones;
    const char* resultados;
    const char* bases;
    const char* lineas;
  };
  // Dots in folder names such as "OBRA.2" or "ana.garcia" are ignored; in the file name everything
  // from the first dot is replaced, so "OBRA.v2.obs" becomes "OBRA.res". A name without a dot has
  // the extension appended.
  const Caso casos[] = {
      {"C:\\DATOS\\OBRA1.obs", "C:\\DATOS\\OBRA1.res", "C:\\DATOS\\OBRA1.bss", "C:\\DATOS\\OBRA1.lin"},
      {"/obras/OBRA.2/CAMPO.obs", "/obras/OBRA.2/CAMPO.res", "/obras/OBRA.2/CAMPO.bss", "/obras/OBRA.2/CAMPO.lin"},
      {"C:\\OBRA.2\\CAMPO.obs", "C:\\OBRA.2\\CAMPO.res", "C:\\OBRA.2\\CAMPO.bss", "C:\\OBRA.2\\CAMPO.lin"},
      {"/home/ana.garcia/obra/campo.obs", "/home/ana.garcia/obra/campo.res", "/home/ana.garcia/obra/campo.bss",
       "/home/ana.garcia/obra/campo.lin"},
      {"OBRA.v2.obs", "OBRA.res", "OBRA.bss", "OBRA.lin"},
      {"/datos/SINPUNTO", "/datos/SINPUNTO.res", "/datos/SINPUNTO.bss", "/datos/SINPUNTO.lin"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.observaciones);
    const NombresTrabajo n = NombresDeTrabajo(c.observaciones);
    EXPECT_EQ(n.Resultados, c.resultados);
    EXPECT_EQ(n.Bases, c.bases);
    EXPECT_EQ(n.Lineas, c.lineas);
    // ConvFichToRes and NombreLin must agree with the corresponding fields of NombresDeTrabajo.
    EXPECT_EQ(ConvFichToRes(c.observaciones), c.resultados);
    EXPECT_EQ(NombreLin(c.observaciones), c.lineas);
  }
}

TEST(NombreBasesDeResultados, CambiaLasTresUltimasLetras) {
  EXPECT_EQ(NombreBasesDeResultados("C:\\DATOS\\OBRA1.res"), "C:\\DATOS\\OBRA1.bss");
  // Unlike NombresDeTrabajo, this keeps "OBRA.v2" and swaps only the last three characters; the
  // two-letter "re" becomes "bss" as a whole.
  EXPECT_EQ(NombreBasesDeResultados("/a/OBRA.v2.res"), "/a/OBRA.v2.bss");
  EXPECT_EQ(NombreBasesDeResultados("re"), "bss");
}

TEST(ExisteFichero, DevuelveLaLongitudDelPrimeroQueCoincide) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("b.obs"), "12345");
  EscribeBytes(dir.Fichero("a.obs"), "123");
  EscribeBytes(dir.Fichero("vacio.obs"), "");
  std::filesystem::create_directory(dir.Fichero("carpeta.obs"));

  // Returns the size in bytes, 5 for "12345".
  EXPECT_EQ(ExisteFichero(dir.Fichero("b.obs")), 5u);
  EXPECT_EQ(ExisteFichero(dir.Fichero("no.obs")), 0u);
  EXPECT_EQ(ExisteFichero(dir.Fichero("vacio.obs")), 0u);  // an empty file counts as missing
  // A folder whose name matches does not count.
  EXPECT_EQ(ExisteFichero(dir.Fichero("carpeta.obs")), 0u);
  // a.obs wins although it was written after b.obs.
  EXPECT_EQ(ExisteFichero(dir.Fichero("*.obs")), 3u);  // a.obs comes first
  // '?' matches exactly one character, so only a.obs and b.obs match.
  EXPECT_EQ(ExisteFichero(dir.Fichero("?.obs")), 3u);
  EXPECT_EQ(ExisteFichero(dir.Fichero("b*")), 5u);
  EXPECT_EQ(ExisteFichero(dir.Fichero("*.res")), 0u);
  // A pattern in a folder that does not exist gives 0.
  EXPECT_EQ(ExisteFichero(dir.Fichero("nada/*.obs")), 0u);
}

TEST(MismoFichero, ComparaRutasCanonicas) {
  CarpetaTemporal dir;
  EscribeBytes(dir.Fichero("OBRA.obs"), "x");
  std::filesystem::create_directory(dir.Fichero("sub"));
  EXPECT_TRUE(MismoFichero(dir.Fichero("OBRA.obs"), dir.Fichero("sub/../OBRA.obs")));
  EXPECT_TRUE(MismoFichero(dir.Fichero("OBRA.res"), dir.Fichero("./OBRA.res")));  // not created yet
  EXPECT_FALSE(MismoFichero(dir.Fichero("OBRA.obs"), dir.Fichero("OBRA.res")));
  std::filesystem::create_symlink(dir.Fichero("OBRA.obs"), dir.Fichero("enlace.obs"));
  // A symbolic link resolves to its target, so both paths name the same file.
  EXPECT_TRUE(MismoFichero(dir.Fichero("enlace.obs"), dir.Fichero("OBRA.obs")));
}

TEST(CarpetaConFicheros, HaceFaltaAlMenosUnFichero) {
  CarpetaTemporal dir;
  EXPECT_FALSE(CarpetaConFicheros(dir.Ruta()));
  std::filesystem::create_directory(dir.Fichero("sub"));
  // A subfolder alone does not count as a file.
  EXPECT_FALSE(CarpetaConFicheros(dir.Ruta()));
  EscribeBytes(dir.Fichero("a.obs"), "");
  // Even an empty file counts here, unlike in ExisteFichero.
  EXPECT_TRUE(CarpetaConFicheros(dir.Ruta()));
  EXPECT_FALSE(CarpetaConFicheros(dir.Fichero("no-existe")));
  EXPECT_FALSE(CarpetaConFicheros(""));
  EXPECT_TRUE(CarpetaEscribible(dir.Ruta()));
  EXPECT_FALSE(CarpetaEscribible(dir.Fichero("no-existe")));
}

}  // namespace
}  // namespace velorin
