/*
 * Exercises the job's current base set held in a Trabajo. PreparaBasesTrabajo opens default.bss in
 * the data folder; InsertaBase, BorraBase and ModificaBase edit it through t.Bases and t.NumBases;
 * and AbrirFichBases moves the set onto the job's own bases file. Whether the set survives a new
 * preparation depends on t.BasesAceptadas. Records beyond NumBases stay in the file but are not
 * listed by BasesActuales.
 */
#include "core/bases/conjunto_bases.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "carpeta_temporal.h"
#include "core/processing/trabajo.h"
#include "core/shell/rutas.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;

// Y and Z are derived from x so that records which have moved can be told apart by their
// coordinates.
RegBase Base(const char* nombre, double x) {
  RegBase r;
  r.Nombre = nombre;
  r.Codigo = "C";
  r.X = Fijo4(x);
  r.Y = Fijo4(x + 1);
  r.Z = Fijo4(x + 2);
  return r;
}

std::vector<std::string> Nombres(const Trabajo& t) {
  std::vector<std::string> n;
  for (const RegBase& r : BasesActuales(t)) {
    n.push_back(r.Nombre);
  }
  return n;
}

TEST(ConjuntoBases, SinAceptarSeEmpiezaVacio) {
  CarpetaTemporal datos;
  Trabajo t;
  PreparaBasesTrabajo(t, datos.Ruta());
  InsertaBase(t, Base("A", 1));
  EXPECT_EQ(t.NumBases, 1);
  PreparaBasesTrabajo(t, datos.Ruta());  // not accepted: emptied again
  EXPECT_EQ(t.NumBases, 0);
  // Emptying truncates default.bss to zero bytes rather than only resetting the count.
  EXPECT_EQ(std::filesystem::file_size(datos.Fichero("default.bss")), 0u);

  InsertaBase(t, Base("A", 1));
  t.BasesAceptadas = true;
  PreparaBasesTrabajo(t, datos.Ruta());  // accepted: kept as it is
  EXPECT_EQ(Nombres(t), std::vector<std::string>{"A    "});
}

TEST(ConjuntoBases, InsertarConservaLosCamposDeEstacionDelRegistro) {
  CarpetaTemporal datos;
  Trabajo t;
  PreparaBasesTrabajo(t, datos.Ruta());
  RegBase antiguo = Base("OLD", 9);
  antiguo.Desorientacion = Fijo4(33.3);
  t.Bases->Escribe(1, antiguo);  // left over beyond the count
  // InsertaBase returns the record number it used, 1 here. It overwrites the name, code and
  // coordinates but keeps the Desorientacion that record 1 already held.
  EXPECT_EQ(InsertaBase(t, Base("NEW", 1)), 1);
  const RegBase r = t.Bases->Lee(1);
  EXPECT_EQ(r.Nombre, "NEW  ");
  EXPECT_EQ(r.X, Fijo4(1.0));
  EXPECT_EQ(r.Desorientacion, Fijo4(33.3));
}

TEST(ConjuntoBases, BorrarSubeLosSiguientesYDejaElUltimoEnBlanco) {
  CarpetaTemporal datos;
  Trabajo t;
  PreparaBasesTrabajo(t, datos.Ruta());
  for (const char* n : {"A", "B", "C", "D"}) {
    // The X of each base is the character code of its letter, so after a shift X shows which base
    // moved.
    InsertaBase(t, Base(n, n[0]));
  }
  RegBase conEstacion = t.Bases->Lee(3);
  conEstacion.AlturaInst = Fijo4(1.55);
  t.Bases->Escribe(3, conEstacion);

  // BorraBase counts positions from 0, so 1 removes the second base; each later base moves up one
  // record.
  BorraBase(t, 1);  // "B"
  EXPECT_EQ(t.NumBases, 3);
  EXPECT_EQ(Nombres(t), (std::vector<std::string>{"A    ", "C    ", "D    "}));
  // C moved from record 3 to record 2 with its name and coordinates.
  EXPECT_EQ(t.Bases->Lee(2).X, Fijo4('C'));
  EXPECT_EQ(t.Bases->Lee(2).AlturaInst, Fijo4());      // station fields do not move
  EXPECT_EQ(t.Bases->Lee(3).AlturaInst, Fijo4(1.55));  // and stay where they were
  const RegBase viejoUltimo = t.Bases->Lee(4);
  EXPECT_EQ(viejoUltimo.Nombre, "     ");
  EXPECT_EQ(viejoUltimo.X, Fijo4());

  // Removing position 2 drops D, and the two removals at 0 then take A and C.
  BorraBase(t, 2);
  BorraBase(t, 0);
  BorraBase(t, 0);
  EXPECT_EQ(t.NumBases, 0);
  EXPECT_EQ(t.Bases->Lee(1).Nombre, "     ");  // record 1 blank after the last one goes
  BorraBase(t, 0);                             // nothing left: nothing happens
  EXPECT_EQ(t.NumBases, 0);
}

TEST(ConjuntoBases, ModificarCambiaTambienElNombre) {
  CarpetaTemporal datos;
  Trabajo t;
  PreparaBasesTrabajo(t, datos.Ruta());
  InsertaBase(t, Base("A", 1));
  InsertaBase(t, Base("B", 2));
  // ModificaBase takes the record number, here 2 for the second base, and rewrites the name too,
  // so BuscaBase finds the new name.
  ModificaBase(t, 2, Base("Z", 5));
  EXPECT_EQ(Nombres(t), (std::vector<std::string>{"A    ", "Z    "}));
  EXPECT_EQ(BuscaBase(*t.Bases, t.NumBases, "Z"), 2);
}

TEST(AbrirFichBases, CopiaElConjuntoAceptadoSobreElFicheroDelTrabajo) {
  CarpetaTemporal datos;
  CarpetaTemporal obra;
  Trabajo t;
  t.nomfitxer = obra.Fichero("OBRA.obs");
  // An earlier run left three stations in the job's bases file.
  {
    FicheroBases previo = FicheroBases::Crea(obra.Fichero("OBRA.bss"));
    for (int i = 1; i <= 3; ++i) {
      previo.Escribe(i, Base("OLD", i));
    }
  }
  PreparaBasesTrabajo(t, datos.Ruta());
  InsertaBase(t, Base("B1", 10));
  InsertaBase(t, Base("B2", 20));
  t.BasesAceptadas = true;

  // NombresDeTrabajo derives OBRA.bss from the job's OBRA.obs. After the call t.Bases points at
  // that file and holds the accepted set.
  AbrirFichBases(t, datos.Ruta(), NombresDeTrabajo(t.nomfitxer).Bases);
  EXPECT_EQ(t.Bases->Ruta(), obra.Fichero("OBRA.bss"));
  EXPECT_EQ(t.NumBases, 2);
  EXPECT_EQ(Nombres(t), (std::vector<std::string>{"B1   ", "B2   "}));
  EXPECT_EQ(t.Bases->Lee(3).Nombre, "OLD  ");  // not truncated: beyond the count
}

TEST(AbrirFichBases, SinConjuntoAceptadoCreaElFicheroVacio) {
  CarpetaTemporal datos;
  CarpetaTemporal obra;
  prueba::EscribeBytes(obra.Fichero("OBRA.bss"), std::string(57 * 2, 'x'));
  Trabajo t;
  t.nomfitxer = obra.Fichero("OBRA.obs");
  t.NumBases = 4;
  // With no accepted set, AbrirFichBases truncates the leftover bytes in the job's bases file and
  // resets the preset count of 4 to 0.
  AbrirFichBases(t, datos.Ruta(), NombresDeTrabajo(t.nomfitxer).Bases);
  EXPECT_EQ(t.NumBases, 0);
  EXPECT_EQ(std::filesystem::file_size(obra.Fichero("OBRA.bss")), 0u);
}

}  // namespace
}  // namespace velorin
