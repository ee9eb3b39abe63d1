#pragma once

// The settings of one processing run, as the settings dialog (ConfigProc)
// returns them and the command line builds them, with the checks "Aceptar"
// makes before the run may start.

#include <optional>
#include <string>

#include "core/processing/familias.h"

namespace velorin {

struct Trabajo;

struct OpcionesProceso {
  int Familia = kFamiliaPorOmision;  // index in Familias()
  bool DatosAngulares = true;        // false: the field data are coordinates
  bool CodifNumerica = true;         // false: stations named TextoEstacion + number
  std::string TextoEstacion;         // cp1252
  bool OrientRelativa = false;       // the dialog opens on "Absoluta"
  bool AplicarEscala = false;
  double FactorEscala = 1.0;
};

inline constexpr double kFactorEscalaMinimo = 0.75;
inline constexpr double kFactorEscalaMaximo = 1.25;
inline constexpr const char* kFaltaTextoEstacion = "No hay nombre de estación";
inline constexpr const char* kFaltaFactorEscala = "Falta Factor de Escala";
inline constexpr const char* kFactorEscalaFueraDeRango = "El Factor de escala debe encontrarse entre 0.75 y 1.25";

// 0.75 and 1.25 themselves are accepted.
bool FactorEscalaValido(double factor);

// The first check "Aceptar" fails, in its order (UTF-8 message), or nullopt:
// alphanumeric coding without a prefix, then a scale factor out of range.
std::optional<std::string> CompruebaOpciones(const OpcionesProceso& opciones);

// The scale factor typed in the "K :" box (comma or point): nullopt with the
// message in `error` when it is blank or not a factor that can be used.
std::optional<double> LeeFactorEscala(const std::string& texto, std::string& error);

// The options a job holds now (the settings of its last run), with a family.
OpcionesProceso OpcionesDeTrabajo(const Trabajo& trabajo, int familia);

// The job takes the options for the run and keeps them afterwards.
void AplicaOpciones(Trabajo& trabajo, const OpcionesProceso& opciones);

}  // namespace velorin
