#pragma once

// The working set of bases: the bases the surveyor types or imports before
// processing, kept in "default.bss" in the data folder while the bases window
// edits it, and copied into the job's own bases file when processing starts.
// Every function works on the job's open bases file and its count.

#include <optional>
#include <string>
#include <vector>

#include "core/bases/bases.h"

namespace velorin {

// The job's bases: its open bases file, the count of bases in it and whether
// a working set was accepted for the next run. The job (Trabajo) is one.
struct BasesDelTrabajo {
  int NumBases = 0;  // records of the open bases file
  bool BasesAceptadas = false;
  std::optional<FicheroBases> Bases;

  void CierraBases();
};

inline constexpr const char* kNombreBasesTrabajo = "default.bss";

std::string RutaBasesTrabajo(const std::string& carpetaDatos);

// Opening the bases window: unless a working set was accepted, "default.bss"
// is created empty and becomes the open bases file with no base.
void PreparaBasesTrabajo(BasesDelTrabajo& trabajo, const std::string& carpetaDatos);

// Empties the working set ("default.bss" created anew).
void VaciaBasesTrabajo(BasesDelTrabajo& trabajo, const std::string& carpetaDatos);

// Records 1..NumBases of the open bases file.
std::vector<RegBase> BasesActuales(const BasesDelTrabajo& trabajo);

// Appends the bases after the last one. Throws ErrorLimiteRegistros when the
// file is full (the bases before it stay).
void AnadeBases(BasesDelTrabajo& trabajo, const std::vector<RegBase>& bases);

// "Insertar": record NumBases + 1 is read (keeping whatever the file held in
// its station fields), its name, code and coordinates set and written back.
// Returns its record number.
int InsertaBase(BasesDelTrabajo& trabajo, const RegBase& datos);

// "Modificar": name, code and coordinates of record n replaced.
void ModificaBase(BasesDelTrabajo& trabajo, int n, const RegBase& datos);

// "Borrar" of list entry k (from 0): the names, codes and coordinates of the
// records after it move one place up (the last step brings in the area past
// the end, so the old last record is left blank; station fields stay where
// they are) and the count goes down by one.
void BorraBase(BasesDelTrabajo& trabajo, int indiceLista);

// The start of a processing run: the job's bases file (beside the active file)
// becomes the open bases file. Without an accepted working set it is created
// empty with no base; otherwise records 1..NumBases of the working set, every
// field, are copied over its first records (later records stay) and NumBases
// is kept.
// `rutaBases` is the job's bases file, or the file a run writes beside it.
void AbrirFichBases(BasesDelTrabajo& trabajo, const std::string& carpetaDatos, const std::string& rutaBases);

}  // namespace velorin
