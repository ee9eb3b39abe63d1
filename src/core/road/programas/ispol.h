#pragma once

// ISPOL road designs: its plan listing and alignment file, grade line,
// cross-sections, superelevation and platforms, turned into GDM road files
// and ACU road records; and a GDM label file of surveyed points turned into
// an ISPOL points list.
//
// Common rules of the ISPOL files: a line whose first character is "#" is a
// comment, blank lines are skipped, and unless columns are given the fields
// are separated by runs of blanks. A line with too few fields is an error
// naming the file and line, never a lost point.

#include <string>
#include <string_view>
#include <vector>

#include "core/road/gdm.h"
#include "core/road/programas.h"
#include "core/shell/ficheros.h"

namespace velorin {

// The registry entry: key "ispol", name "ISPOL".
ProgramaCarretera ProgramaIspol();

// The plan as GDM lines ("#1"). A file whose first line begins with "#" is
// an alignment file (start chainage, then one element per line with its
// start point; the road's end point is computed from the last element);
// any other a plan listing in fixed columns (each element line followed by
// the line of its end point). Returns the number of elements written.
int PlantaIspolGdm(LectorLineas& lector, SalidaGdm& salida);

// The grade line (".ras") as GDM profile lines ("#2"). Returns the number of
// lines converted.
int AlzadoIspolGdm(LectorLineas& lector, SalidaGdm& salida);

// The sections as templates ("#3") with their assignments: the right side of
// each section (positive offsets) is template k ("#4"), the left side
// (negative offsets) k + 1 ("#5"), both from the axis outwards. A line whose
// chainage repeats the previous one is skipped. Returns the number of
// sections written.
int SeccionesIspolGdm(LectorLineas& lector, SalidaGdm& plantillas, SalidaGdm& derecha, SalidaGdm& izquierda);

// The superelevation file (".prl"): "#6" right, "#7" left; with
// DesplazamientoPeralte each row carries "83=" the offset of its side. A
// code "9" ends the file. Returns the number of rows.
int PeraltesIspolGdm(LectorLineas& lector, const OpcionesPrograma& opciones, SalidaGdm& derecho, SalidaGdm& izquierdo);

// The platforms file (".anc") with its sections listing: two templates per
// right-hand platform line (right and left), their terrain ends taken from
// the listing's section at that chainage. A chainage the listing never
// holds is an error naming it. Returns the number of platform lines.
int PlataformasIspolGdm(LectorLineas& plataformas, LectorLineas& listado, SalidaGdm& plantillas, SalidaGdm& derecha,
                        SalidaGdm& izquierda);

// The name an ISPOL section point code stands for ("1.00" is "Eje"); a code
// the table does not hold is returned as it is.
std::string NombreCodigoIspol(std::string_view codigo);

// Every ACU record of the road of the ISPOL inputs (alignment file, grade
// line, sections), from the road header on, numbers in the basic field form.
std::vector<std::string> RegistrosIspolAcu(const EntradasPrograma& entradas, const OpcionesAcu& opciones);

// The surveyed points of a GDM label file as an ISPOL points list: number,
// run of the same code, "    1" and X, Y, Z in 13 characters with three
// decimals. Returns the next point number ("NºRegs:").
int GdmAIspol(LectorLineas& gdm, std::string& ispol);

// GdmAIspol from file to file, the list written whole or not at all. The
// same file as input and output is refused (Error kOrigenIgualDestino).
int ConvierteGdmAIspol(const std::string& gdm, const std::string& ispol);

}  // namespace velorin
