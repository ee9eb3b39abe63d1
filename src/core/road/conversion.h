#pragma once

// The road conversion engine: the inputs of one run are read into the
// alignment model, then every output is written in memory and the files are
// put in place together at the end. A run that fails at any step leaves every
// earlier file as it was.

#include <optional>
#include <string>
#include <vector>

#include "core/road/gdm.h"
#include "core/road/geometria.h"
#include "core/road/modelo.h"

namespace velorin {

// The design of one axis as read: each part is present when its input was
// given.
struct ModeloCarretera {
  std::optional<PlantaLeida> Planta;
  std::optional<AlzadoLeido> Alzado;
  std::optional<PeraltesLeidos> Peraltes;
  std::optional<SeccionesLeidas> Secciones;
};

// The CLIP inputs of one run, one path per kind (empty when not given).
struct EntradasClip {
  std::string Planta;
  std::string Alzado;
  std::string Peraltes;
  std::string Secciones;
};

// The LandXML inputs of one run: the file of the plan and of the profile
// (empty when not given; they may be the same file) and the alignment's name
// (needed when a file holds several).
struct EntradasLandXml {
  std::string Planta;
  std::string Alzado;
  std::string Eje;
};

struct OpcionesGdm {
  bool PksRepetidos = false;  // "Procesar Pk's repetidos"
  bool Roadline3D = true;     // "¿Fichero para Roadline 3D?": the plan to "#1"; No: to the chosen path
};

// One file written, with the "Nº Regs." count of its conversion.
struct FicheroEscrito {
  std::string Ruta;
  int Registros = 0;
};

inline constexpr const char* kConversionFinalizada = "Conversión Finalizada";
inline constexpr const char* kOrigenIgualDestino = "El origen y el destino no pueden coincidir";

// Reads every CLIP input given. Throws ErrorTrazado or ErrorFichero.
ModeloCarretera LeeCarreteraClip(const EntradasClip& entradas);

// Reads the alignment of the LandXML inputs given: its plan and its profile
// as the CLIP point files would give them. Throws ErrorTrazado.
ModeloCarretera LeeCarreteraLandXml(const EntradasLandXml& entradas);

// The whole alignment `eje` of a LandXML file: its plan and, when it has one,
// its profile. Throws ErrorTrazado.
ModeloCarretera LeeEjeLandXml(const std::string& ruta, const std::string& eje);

// The files of the GDM set the model fills, in the order they are written,
// for the path `salida` chosen by the user.
std::vector<std::string> NombresSalidaGdm(const ModeloCarretera& modelo, const std::string& salida,
                                          const OpcionesGdm& opciones);

// Writes the GDM road set of the model. Nothing is written when a step
// fails, or when an input is one of the outputs (Error kOrigenIgualDestino).
std::vector<FicheroEscrito> EscribeCarreteraGdm(const ModeloCarretera& modelo, const std::string& salida,
                                                const OpcionesGdm& opciones);

// The geometry check of a design, before anything is written: every plan
// element must close on the next point with a continuous azimuth (and a
// clothoid fit A² = R·L), the profile's chainages must increase and no
// vertical curve may reach past its neighbours. One finding per line, in the
// form "Error en " + file + ", línea " + n + ": " + reason; none for a sound
// design.
std::vector<std::string> CompruebaCarretera(const ModeloCarretera& modelo);

// The vertices of a profile as read, for the geometry: chainage, elevation
// or the grade arriving at the point, and the curve value the design gives
// (tangent, sagitta, length or a non-zero Kv).
std::vector<ObjetoAlzado> ObjetosAlzado(const AlzadoLeido& alzado);

// LeeCarreteraClip then EscribeCarreteraGdm.
std::vector<FicheroEscrito> ConvierteClipAGdm(const EntradasClip& entradas, const std::string& salida,
                                              const OpcionesGdm& opciones);

// LeeCarreteraLandXml then EscribeCarreteraGdm.
std::vector<FicheroEscrito> ConvierteLandXmlAGdm(const EntradasLandXml& entradas, const std::string& salida,
                                                 const OpcionesGdm& opciones);

}  // namespace velorin
