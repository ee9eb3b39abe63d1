/*
 * Keeps a job's bases in two places: the working set in the data folder's "default.bss" while the
 * bases window edits it, and the job's own bases file once a run starts. Every edit first goes
 * through Abierto, which throws when no file is open. Edits then read the whole record, change it
 * and write it back, so the station fields survive. The count lives only in
 * BasesDelTrabajo::NumBases, and no function here calls EscribeNumBases.
 */
#include "core/bases/conjunto_bases.h"

#include "core/shell/error.h"
#include "core/shell/rutas.h"

namespace velorin {
namespace {

FicheroBases& Abierto(BasesDelTrabajo& t) {
  if (!t.Bases) {
    throw Error("No hay ningún fichero de bases abierto");
  }
  return *t.Bases;
}

// Copies only name, code and coordinates; Desorientacion, AlturaInst and NumBases of `r` stay,
// which is why the callers read the record before calling this.
void PonDatos(RegBase& r, const RegBase& datos) {
  r.Nombre = datos.Nombre;
  r.Codigo = datos.Codigo;
  r.X = datos.X;
  r.Y = datos.Y;
  r.Z = datos.Z;
}

}  // namespace

std::string RutaBasesTrabajo(const std::string& carpetaDatos) {
  return RutaUtf8(RutaNativa(carpetaDatos) / kNombreBasesTrabajo);
}

void VaciaBasesTrabajo(BasesDelTrabajo& trabajo, const std::string& carpetaDatos) {
  // The previous file object, which may hold "default.bss" itself, is dropped before Crea makes
  // that path anew.
  trabajo.Bases.reset();
  trabajo.Bases.emplace(FicheroBases::Crea(RutaBasesTrabajo(carpetaDatos)));
  trabajo.NumBases = 0;
}

void PreparaBasesTrabajo(BasesDelTrabajo& trabajo, const std::string& carpetaDatos) {
  if (!trabajo.BasesAceptadas) {
    VaciaBasesTrabajo(trabajo, carpetaDatos);
  } else if (!trabajo.Bases) {
    trabajo.Bases.emplace(FicheroBases::Abre(RutaBasesTrabajo(carpetaDatos)));
  }
}

std::vector<RegBase> BasesActuales(const BasesDelTrabajo& trabajo) {
  std::vector<RegBase> bases;
  if (!trabajo.Bases) {
    return bases;
  }
  // Goes by NumBases, not by the file's record count, so records left past the count by BorraBase
  // are not listed.
  for (int i = 1; i <= trabajo.NumBases; ++i) {
    bases.push_back(trabajo.Bases->Lee(i));
  }
  return bases;
}

void AnadeBases(BasesDelTrabajo& trabajo, const std::vector<RegBase>& bases) {
  FicheroBases& f = Abierto(trabajo);
  for (const RegBase& r : bases) {
    // The count rises only after each write succeeds, so when Escribe throws on a full file,
    // NumBases still covers the bases already written.
    f.Escribe(trabajo.NumBases + 1, r);
    ++trabajo.NumBases;
  }
}

int InsertaBase(BasesDelTrabajo& trabajo, const RegBase& datos) {
  FicheroBases& f = Abierto(trabajo);
  const int n = trabajo.NumBases + 1;
  RegBase r = f.Lee(n);
  PonDatos(r, datos);
  f.Escribe(n, r);
  trabajo.NumBases = n;
  return n;
}

void ModificaBase(BasesDelTrabajo& trabajo, int n, const RegBase& datos) {
  FicheroBases& f = Abierto(trabajo);
  RegBase r = f.Lee(n);
  PonDatos(r, datos);
  f.Escribe(n, r);
}

void BorraBase(BasesDelTrabajo& trabajo, int indiceLista) {
  FicheroBases& f = Abierto(trabajo);
  // The index is 0-based (list entry k is record k + 1); anything out of range is ignored.
  if (indiceLista < 0 || indiceLista >= trabajo.NumBases) {
    return;
  }
  // With NumBases 3 and index 0, records 1 and 2 take the data of records 2 and 3, and record 3
  // takes that of record 4, past the count.
  for (int i = indiceLista + 1; i <= trabajo.NumBases; ++i) {
    RegBase destino = f.Lee(i);
    PonDatos(destino, f.Lee(i + 1));
    f.Escribe(i, destino);
  }
  --trabajo.NumBases;
}

void AbrirFichBases(BasesDelTrabajo& trabajo, const std::string& carpetaDatos, const std::string& rutaTrabajo) {
  if (!trabajo.BasesAceptadas) {
    trabajo.Bases.reset();
    trabajo.Bases.emplace(FicheroBases::Crea(rutaTrabajo));
    trabajo.NumBases = 0;
    return;
  }
  std::vector<RegBase> conjunto;
  {
    // The records are read into memory inside a block, so this second handle on "default.bss" is
    // closed before trabajo.Bases is replaced.
    const FicheroBases trabajoBases = FicheroBases::Abre(RutaBasesTrabajo(carpetaDatos));
    for (int i = 1; i <= trabajo.NumBases; ++i) {
      conjunto.push_back(trabajoBases.Lee(i));
    }
  }
  trabajo.Bases.reset();
  trabajo.Bases.emplace(FicheroBases::Abre(rutaTrabajo));
  for (std::size_t i = 0; i < conjunto.size(); ++i) {
    // Whole records are written, station fields and stored count included; trabajo.NumBases is
    // left as it was.
    trabajo.Bases->Escribe(static_cast<int>(i) + 1, conjunto[i]);
  }
}

}  // namespace velorin
