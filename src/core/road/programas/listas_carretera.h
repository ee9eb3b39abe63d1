#pragma once

// Pieces shared by the readers of design programs whose listings give each
// plan element by its start point (kind, length, radius, parameter): the
// number fields of a line, the element kinds by name, the end point of the
// last element, the CLIP convention the geometry check reads, the closing
// point of a GDM plan and the ACU records of such a list.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/road/acu.h"
#include "core/road/gdm.h"
#include "core/road/geometria.h"
#include "core/road/modelo.h"
#include "core/road/programas.h"
#include "core/shell/ficheros.h"

namespace velorin {

// True when `linea` holds `trozo`, letter case ignored.
bool ContieneSinMayusculas(std::string_view linea, std::string_view trozo);

// Field `i` of a line, trimmed, when it is a number; ErrorTrazado naming the
// file and line when the line has no such field or it is not a number,
// ErrorNumero when it is beyond the range of numbers (run the line's work
// in EnLineaDeFichero).
std::string CampoNumerico(const LectorLineas& lector, const std::vector<std::string>& campos, std::size_t i,
                          std::string_view que);

// The same for an optional field: "" when the line has no such field.
std::string CampoNumericoSiHay(const LectorLineas& lector, const std::vector<std::string>& campos, std::size_t i,
                               std::string_view que);

// A chainage field ("k+m" or metres) normalised and cut to `decimales`;
// ErrorTrazado when it is missing or not a number.
std::string CampoPk(const LectorLineas& lector, const std::vector<std::string>& campos, std::size_t i, int decimales);

// The end point of a road whose last element starts at `ultimo` and runs
// its `Longitud` metres from its azimuth: a straight, an arc of its radius,
// or a clothoid (leaving the arc `anterior` when that is an arc, else
// entering the curvature of its own radius). Kind "RECTA", chainage, X and Y
// with exactly 3 decimals, the azimuth there with 5, length "0.000".
Planta PuntoFinalDeElemento(const Planta& ultimo, const Planta* anterior);

// A finished list in the convention of point files (each point carrying
// the radius and parameter of the element that ends there), for the
// geometry check; "CLOT" elements are settled from their neighbours first.
PlantaLeida PlantaParaComprobar(const PlantaLeida& planta);

// The GDM plan file: "#1", or the path chosen when the Roadline question is
// answered No.
std::string NombrePlantaGdm(const std::string& salida, const OpcionesPrograma& opciones);

// The three GDM files of the sections: the templates ("#3") and the right
// ("#4") and left ("#5") assignments, each with the count `registros`.
std::vector<ArchivoGdm> ArchivosSeccionesGdm(const std::string& salida, const SalidaGdm& plantillas,
                                             const SalidaGdm& derecha, const SalidaGdm& izquierda, int registros);

// The closing point of a GDM plan: chainage, Y and X of the last point read
// plus 0.001 each, as the text of the sum.
void PonPuntoCierreGdm(SalidaGdm& salida, std::string_view pk, std::string_view y, std::string_view x);

// The sign a clothoid parameter takes from a radius: "-" for a negative
// radius, nothing for a positive one, `anterior` when it is 0.
std::string SignoDeRadio(std::string_view radio, const std::string& anterior);

// A parameter without its sign, then `signo` put in front.
std::string ConSigno(std::string_view signo, std::string_view parametro);

// Every "CLOT" of a finished list right before or after a "CURVA" takes
// the sign of that arc's radius in place of its own.
void SignosDeClotoidesJuntoAArcos(std::vector<Planta>& puntos);

// The kind of a point that gives the radius R and parameter A of the
// element starting there: both 0 "RECTA" (R and A become "0.000"), R alone
// "CURVA", both "CLOTE", A alone "CLOTS" with the radius of `anterior` (the
// arc it leaves).
void TipoPorRadioYParametro(Planta& punto, const Planta* anterior);

// The GDM plan of such points: each point ("80=", "37=", "38=" as they
// stand), then "81=" and the parameter with the sign of the radius (of the
// last non-zero radius when 0) when the parameter is not 0, else "64=" and
// the radius when that is not 0; after the last point the closing point.
SalidaGdm PlantaDeInicioGdm(const PlantaLeida& planta);

// Every record of a road whose plan is a finished list: the road header,
// the plan ("CLOT" settled, lengths from the chainages when
// `longitudesDeLosPk`, else as read; auxiliary elements), the profile and
// the sections (which need the profile).
std::vector<std::string> RegistrosListasAcu(const PlantaLeida& planta, bool longitudesDeLosPk,
                                            const std::optional<AlzadoLeido>& alzado,
                                            const std::optional<SeccionesLeidas>& secciones,
                                            const OpcionesAcu& opciones);

}  // namespace velorin
