#pragma once

// The working set of bases: the bases the surveyor types or imports before
// processing, kept in "default.bss" in the data folder while the bases window
// edits it, and copied into the job's own bases file when processing starts.
// Every function works on the job's open bases file and its count.

#include <string>
#include <vector>

#include "core/bases/bases.h"
#include "core/processing/trabajo.h"

namespace velorin {

inline constexpr const char* kNombreBasesTrabajo = "default.bss";

std::string RutaBasesTrabajo(const std::string& carpetaDatos);

// Opening the bases window: unless a working set was accepted, "default.bss"
// is created empty and becomes the open bases file with no base.
void PreparaBasesTrabajo(Trabajo& trabajo, const std::string& carpetaDatos);

// Empties the working set ("default.bss" created anew).
void VaciaBasesTrabajo(Trabajo& trabajo, const std::string& carpetaDatos);

// Records 1..NumBases of the open bases file.
std::vector<RegBase> BasesActuales(const Trabajo& trabajo);

// Appends the bases after the last one. Throws ErrorLimiteRegistros when the
// file is full (the bases before it stay).
void AnadeBases(Trabajo& trabajo, const std::vector<RegBase>& bases);

// "Insertar": record NumBases + 1 is read (keeping whatever the file held in
// its station fields), its name, code and coordinates set and written back.
// Returns its record number.
int InsertaBase(Trabajo& trabajo, const RegBase& datos);

// "Modificar": name, code and coordinates of record n replaced.
void ModificaBase(Trabajo& trabajo, int n, const RegBase& datos);

// "Borrar" of list entry k (from 0): the names, codes and coordinates of the
// records after it move one place up (the last step brings in the area past
// the end, so the old last record is left blank; station fields stay where
// they are) and the count goes down by one.
void BorraBase(Trabajo& trabajo, int indiceLista);

// The start of a processing run: the job's bases file (beside the active file)
// becomes the open bases file. Without an accepted working set it is created
// empty with no base; otherwise records 1..NumBases of the working set, every
// field, are copied over its first records (later records stay) and NumBases
// is kept.
void AbrirFichBases(Trabajo& trabajo, const std::string& carpetaDatos);
// The same on another file (a run writes the job's bases file beside it).
void AbrirFichBases(Trabajo& trabajo, const std::string& carpetaDatos, const std::string& rutaBases);

}  // namespace velorin
