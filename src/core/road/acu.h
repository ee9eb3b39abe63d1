#pragma once

// A road in an ACU job file: the road header, the horizontal alignment (a
// start record, then straights, arcs and clothoids), the vertical alignment
// (a start record, then vertices with and without curve) and, with
// cross-sections, the template assignments and the templates of each
// section. A road is written into a new job (after the job's two header
// lines) or appended to an existing one; either way the job file is written
// whole or not at all, so a run that fails leaves an earlier job as it was,
// byte for byte.
//
// Numbers go into the 16-character fields in the full form (blanks removed,
// a "0" before a leading point, then zeros up to 16 characters).

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/acu/registros_acu.h"
#include "core/road/conversion.h"
#include "core/road/geometria.h"

namespace velorin {

inline constexpr const char* kCarreteraExiste = "La Carretera ya existe en el fichero";
inline constexpr const char* kSeccionesSinAlzado =
    "Las secciones necesitan el fichero de alzado: la cota del eje de cada sección sale de la rasante";

struct OpcionesAcu {
  std::string Trabajo = "JOB1";    // job name written in a new job ("10NM", cut at 16)
  std::string Carretera = "ROAD";  // road name, at most 8 characters
  double Intervalo = 10;           // chainage interval of the stake-out
  bool Taludes = false;            // "Aplicar Taludes en elementos extremos"
  bool Anadir = false;             // append to the existing job instead of writing a new one
};

// The road name in 8 characters: cut or blank-filled.
std::string NombreCarreteraAcu(std::string_view nombre);

// A template name: the road name in 8, the number right-aligned in 7 and "D"
// (right side) or "I" (left side).
std::string NombrePlantillaAcu(std::string_view carretera, int numero, char lado);

// True when the job already holds a road of that name: a template
// assignment ("B9KI") with the name in characters 22 to 29, or a road header
// ("28KI") with it in characters 13 to 20.
bool ExisteCarretera(const TrabajoAcu& trabajo, std::string_view carretera);

// The same for a job file; false when the file does not exist. Throws
// ErrorFichero when it exists but cannot be read.
bool ExisteCarreteraEnFichero(const std::string& ruta, std::string_view carretera);

// The horizontal records of a plan list prepared for the ACU (run through
// TiposPlantaClip or ResuelveClotoides, LongitudesPlanta and
// PreparaPlantaAcu): "84KI" with the first object's chainage, azimuth, X, Y
// and the interval; a "31KI" with the first azimuth and length 0 when the
// first object is not a straight; then one record per element. An element
// that needs an azimuth the design does not give throws ErrorGeometria.
// `forma` is the number form of the design program's writer (the full form
// for CLIP and LandXML).
void GuardaPlantaACU(const std::vector<ObjetoPlanta>& planta, double intervalo, std::vector<std::string>& registros,
                     FormaCampoAcu forma = FormaCampoAcu::kCompleta);

// The vertical records of a completed profile (CompletaAlzado): "34KI" for
// the first vertex, then "36KI" with the curve length for each vertex with a
// curve and "37KI" for every other. Only the kind, chainage, elevation and
// curve length of each vertex are written.
void GuardaAlzadoACU(const std::vector<ObjetoAlzado>& alzado, std::vector<std::string>& registros,
                     FormaCampoAcu forma = FormaCampoAcu::kCompleta);

// The two templates of one section (right "D" first, then left "I"), each a
// "39KI" head and its "46KI" elements, the outermost segment as a "97NM"
// side slope where the template has one.
void GuardaSeccionACU(const PlantillaSeccion& plantilla, std::string_view carretera, int numero,
                      std::vector<std::string>& registros, FormaCampoAcu forma = FormaCampoAcu::kCompleta);

// The sections of a road: one template assignment ("B9KI") per section with
// points, in input order, then the two templates of each, its axis at the
// grade line's elevation (CotaRasante over `alzado`, completed by
// CompletaAlzado and TangentesAlzado). Throws ErrorTrazado naming the file
// and line of a fault.
void GuardaSeccionesACU(const SeccionesLeidas& secciones, const std::vector<ObjetoAlzado>& alzado,
                        const OpcionesAcu& opciones, std::vector<std::string>& registros,
                        FormaCampoAcu forma = FormaCampoAcu::kCompleta);

// The records only some design programs give, with their number fields in
// the form their writer uses: a vertex with a circular vertical curve
// ("35KI": chainage, elevation, radius), a vertex with an asymmetric curve
// ("B8KI": chainage, elevation, entry and exit tangent lengths) and a
// superelevation row ("44KI": chainage, left and right cross slopes).
std::string RegistroVerticeCircularAcu(double pk, double cota, double radio, FormaCampoAcu forma);
std::string RegistroVerticeAsimetricoAcu(double pk, double cota, double tangenteEntrada, double tangenteSalida,
                                         FormaCampoAcu forma);
std::string RegistroPeralteAcu(double pk, double izquierdo, double derecho, FormaCampoAcu forma);

// The points of a plan as numbers, each with the kind its `Tipo` names and
// its `Longitud`; a number out of range names the point's line.
std::vector<ObjetoPlanta> ObjetosPlanta(const PlantaLeida& planta);

// The vertical alignment of a profile as read, completed (grades, curve
// lengths, tangent points) for the ACU records; a geometry fault names the
// line of its vertex.
std::vector<ObjetoAlzado> AlzadoAcu(const AlzadoLeido& alzado);

// The first record of every road, the road header ("28KI" and the road
// name), once the inputs are checked: a plan is needed ("Falta Fichero de
// Planta") and sections need a profile (kSeccionesSinAlzado).
std::vector<std::string> CabeceraCarreteraAcu(bool planta, bool alzado, bool secciones, const OpcionesAcu& opciones);

// Every record of the road of a model, from the road header on. The model
// needs a plan; sections without a profile are refused (kSeccionesSinAlzado).
// Throws ErrorTrazado naming the input file (and line) of a fault.
std::vector<std::string> RegistrosCarreteraAcu(const ModeloCarretera& modelo, const OpcionesAcu& opciones);

// Writes the road of a model into the job file `trabajo`: a new job (its two
// header lines, then the road), or, with Anadir, the road after the job's
// own records. Refuses an input that is the job (kOrigenIgualDestino) and a
// road name the job already holds (kCarreteraExiste). Returns the number of
// records of the road.
int EscribeCarreteraAcu(const ModeloCarretera& modelo, const std::string& trabajo, const OpcionesAcu& opciones);

// The frame of every ACU road run: refuses an input (of `entradas`) that is
// the job, reads the existing job when appending and refuses a road name it
// already holds, then takes the road's records from `registrosCarretera` and
// writes the job whole. Returns the number of records of the road.
int EscribeRegistrosAcu(const std::vector<std::string>& entradas, const std::string& trabajo,
                        const OpcionesAcu& opciones,
                        const std::function<std::vector<std::string>()>& registrosCarretera);

// LeeCarreteraClip or LeeCarreteraLandXml, then EscribeCarreteraAcu.
int ConvierteClipAAcu(const EntradasClip& entradas, const std::string& trabajo, const OpcionesAcu& opciones);
int ConvierteLandXmlAAcu(const EntradasLandXml& entradas, const std::string& trabajo, const OpcionesAcu& opciones);

}  // namespace velorin
