#pragma once

// Measured cross-sections to a CLIP terrain-profile file (".ter"). Points
// measured across a road are grouped into sections by chainage; the points of
// each section are sorted by their offset from the axis. The file is "*TER",
// then for each section in ascending chainage a header line and one line per
// point, every line ended by CR LF.
//
// Two sources: a GDM label file whose points carry their chainage ("80"),
// offset ("83") and elevation ("39") as labels, and the observed road points
// of an ACU job (an observation "D9" followed by its "A1" and "A7" road
// records).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorin {

inline constexpr const char* kFaltaFicheroGdm = "Falta Fichero GDM";
inline constexpr const char* kFaltaFicheroAcu = "Falta Fichero ACU";
inline constexpr const char* kFaltaFicheroTer = "Falta Fichero TER";
inline constexpr const char* kFaltaMarcaCarretera = "Debe introducirse una marca de carretera";
inline constexpr const char* kFaltaTolerancia = "Debe introducirse un valor de tolerancia";
inline constexpr const char* kFaltaPuntosMinimos = "Debe introducirse un valor mínimo de puntos por perfil";

// ---------------------------------------------------------------------------
// From a GDM label file

// One entry of the sorted table: the chainage as the text its section is
// grouped by, the offset and the elevation as read (blanks in front up to 8
// and 9 characters), and the numbers compared while sorting.
struct PuntoTerGdm {
  std::string Pk;
  std::string DistEje;
  std::string Cota;
  double ValorPk = 0;
  double ValorDistEje = 0;
};

// The tolerance as the window holds it: the typed number (a comma counts as
// the point) with 4 decimals.
double ToleranciaPkGdm(std::string_view tecleado);

// Puts a point into the table: before the first entry whose chainage is
// greater than the point's by more than `tolerancia`; an entry within
// `tolerancia` lends the point its chainage text and takes the point after it
// unless its offset is greater. A point that goes before no entry is
// appended. Returns the point as it stands in the table.
const PuntoTerGdm& InsertaPuntoGdm(std::vector<PuntoTerGdm>& tabla, PuntoTerGdm punto, double tolerancia);

// The ".ter" bytes of a GDM label file's bytes. `fichero` names the input in
// messages. Throws ErrorTrazado naming the line of a number that cannot be
// read.
std::string MenTerPlus(std::string_view gdm, double tolerancia, const std::string& fichero = {});

// The first check of "Convertir" that fails ("Falta Fichero GDM", "Falta
// Fichero TER", kOrigenIgualDestino), or nothing.
std::optional<std::string> CompruebaPerfilesGdm(const std::string& gdm, const std::string& ter);

// Reads the GDM file and writes the TER file whole. Throws Error with the
// message of a failed check, ErrorFichero or ErrorTrazado; the TER file is
// then untouched.
void ConviertePerfilesGdm(const std::string& gdm, const std::string& ter, double tolerancia);

// ---------------------------------------------------------------------------
// From an ACU job

// One observed road point: the six 16-character fields as read, untrimmed,
// the code trimmed in lower case, and the offset and elevation to write.
struct PtoPerfil {
  std::string PkDiseno;             // "A1" columns 22-37
  std::string DistEjeHz;            // "A1" columns 38-53
  std::string ElevacionDiseno;      // "A1" columns 54-69
  std::string PkIncremento;         // "A7" columns 5-20
  std::string DisEjeIncremento;     // "A7" columns 21-36
  std::string ElevacionIncremento;  // "A7" columns 37-52
  std::string Codigo;               // "D9" columns 85-100
  double DistEje = 0;               // DistEjeHz - DisEjeIncremento, 3 decimals
  double Cota = 0;                  // ElevacionDiseno - ElevacionIncremento, 3 decimals
  double ValorPk = 0;               // PkDiseno as a number
};

// The options of the window; each one empty when its box is not ticked.
struct OpcionesPerfilesAcu {
  std::optional<std::string> Marca;  // trimmed, in lower case
  std::optional<double> Tolerancia;  // largest accepted chainage increment
  std::optional<long long> PuntosMinimos;
};

// The options from the window's boxes: the first message of a ticked option
// with an empty box, or the options read from the typed texts.
struct CasillasPerfilesAcu {
  bool AplicarMarca = false;
  std::string Marca;
  bool AplicarTolerancia = false;
  std::string Tolerancia;
  bool AplicarPuntos = false;
  std::string Puntos;
};
struct LecturaOpcionesAcu {
  std::optional<std::string> Mensaje;
  OpcionesPerfilesAcu Opciones;
};
LecturaOpcionesAcu LeeOpcionesPerfilesAcu(const CasillasPerfilesAcu& casillas);

// Text in lower case, cp1252 letters included.
std::string MinusculasCp1252(std::string_view texto);

// Puts a point into the list: before the first point with a greater chainage,
// or an equal chainage and a greater offset; otherwise at the end.
void InsertaPunto(std::vector<PtoPerfil>& lista, PtoPerfil punto);

// The lines of one section (the points lista[primero..ultimo], 0-based and
// inclusive): the header with the positions of the first two points whose
// code is `marca` (",0,0" without a mark or without such a point), then one
// line per point. Each line ended by CR LF.
std::string GuardaPerfil(const std::vector<PtoPerfil>& lista, std::size_t primero, std::size_t ultimo,
                         const std::optional<std::string>& marca);

struct ResultadoPerfilesAcu {
  std::string Ter;  // the ".ter" bytes; empty without any point
  long long Procesados = 0;
  long long Descartados = 0;
};

// The observed road points of a job's bytes as a ".ter" file. A point whose
// records are incomplete (a missing "A1" or "A7", or the job ending first) is
// left out. Throws ErrorTrazado naming the line of a number that cannot be
// read.
ResultadoPerfilesAcu PerfilesAcuATer(std::string_view trabajo, const OpcionesPerfilesAcu& opciones,
                                     const std::string& fichero = {});

// The first check of "Generar" about the files ("Falta Fichero ACU", "Falta
// Fichero TER", kOrigenIgualDestino), or nothing.
std::optional<std::string> CompruebaPerfilesAcu(const std::string& trabajo, const std::string& ter);

// Reads the job and writes the TER file whole. Throws Error with the message
// of a failed check, ErrorFichero or ErrorTrazado; the TER file is then
// untouched.
ResultadoPerfilesAcu ConviertePerfilesAcu(const std::string& trabajo, const std::string& ter,
                                          const OpcionesPerfilesAcu& opciones);

// The final message: "Conversión Finalizada", "Puntos procesados: " n and
// "Puntos descartados: " m, separated by CR LF.
std::string MensajePerfilesAcu(const ResultadoPerfilesAcu& resultado);

}  // namespace velorin
