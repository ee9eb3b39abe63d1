/*
 * Checks the table of instrument families returned by Familias(). Every type must be one the
 * configuration file accepts. Types and command-line names must be unique and must map back to
 * their own index. Unknown names give -1 from the index lookups, while FamiliaDeTipo falls back to
 * the default family.
 */
#include "core/processing/familias.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/processing/opciones.h"
#include "core/shell/configuracion.h"

namespace velorin {
namespace {

TEST(Familias, CadaTipoLoAceptaElFicheroDeConfiguracion) {
  for (const Familia& f : Familias()) {
    EXPECT_TRUE(EsTipoInstrumentoConocido(f.Tipo)) << f.Tipo;
  }
}

TEST(Familias, NombresUnicosYBusquedaPorNombreOTipo) {
  std::set<std::string> tipos;
  std::set<std::string> nombresCli;
  for (std::size_t i = 0; i < Familias().size(); ++i) {
    const Familia& f = Familias()[i];
    EXPECT_TRUE(tipos.insert(f.Tipo).second) << f.Tipo;
    EXPECT_TRUE(nombresCli.insert(f.NombreCli).second) << f.NombreCli;
    EXPECT_EQ(IndiceDeTipo(f.Tipo), static_cast<int>(i));
    EXPECT_EQ(IndiceDeNombreCli(f.NombreCli), static_cast<int>(i));
    // Lookup by command-line name also accepts the type string, so both spellings of a family must
    // resolve to the same index.
    EXPECT_EQ(IndiceDeNombreCli(f.Tipo), static_cast<int>(i));
    // A family that reads angle files can count its points.
    EXPECT_TRUE(f.Angulos == nullptr || f.Cuenta != nullptr) << f.Tipo;
  }
  EXPECT_EQ(IndiceDeNombreCli("volar"), -1);
  EXPECT_EQ(IndiceDeTipo("volar"), -1);
}

TEST(Familias, LaFamiliaPorOmisionEsGeodimeter) {
  EXPECT_STREQ(Familias()[kFamiliaPorOmision].Tipo, "GDM");
  EXPECT_EQ(OpcionesProceso().Familia, kFamiliaPorOmision);
  // An unknown type returns the default entry itself rather than failing. Comparing addresses
  // shows it is the table entry, not a copy.
  EXPECT_EQ(&FamiliaDeTipo("desconocido"), &Familias()[kFamiliaPorOmision]);
  EXPECT_EQ(&FamiliaDeTipo("NIKON"), &Familias()[IndiceDeTipo("NIKON")]);
}

}  // namespace
}  // namespace velorin
