#pragma once

// Reduction of face-left / face-right (CD/CI) raw observations of an ACU job
// ("Datos Brutos CD/CI"): the job's station setups and observations are read
// from its "E0", "E1", "77" and "D9" records, the observations are kept
// sorted by setup, station, target and face, and the whole is written in one
// of four text formats: a full listing, a Topcal observation file, an MDT
// observation file, and a listing of face averages checked against
// tolerances.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/acu/registros_acu.h"
#include "core/shell/error.h"

namespace velorin {

class LectorLineas;

// A file without station, backsight, target or observation records.
inline constexpr std::string_view kFicheroIncorecto = "Fichero Incorecto";
inline constexpr std::string_view kFicheroGuardado = "Fichero Guardado";

class ErrorFicheroIncorecto : public Error {
 public:
  ErrorFicheroIncorecto() : Error(std::string(kFicheroIncorecto)) {}
};

// The four output formats, in the order of the save dialog's filter.
enum class FormatoCirculo {
  kCompleto,   // "Formato Completo" (.asc)
  kTopcal,     // "Formato Topcal" (.obs)
  kMdt,        // "Formato MDT" (.lea)
  kPromedios,  // "Formato con promedios" (.txt)
};

// The extension of a format, without the point ("asc", "obs", "lea", "txt").
std::string_view ExtensionCirculo(FormatoCirculo formato);
// The format of an extension (with or without the point, any case).
std::optional<FormatoCirculo> FormatoDeExtensionCirculo(std::string_view extension);

// The tolerances of "Formato con promedios": distance in millimetres, angles
// in units of 0.0001 gon.
struct ToleranciasCirculo {
  double Distancia = 2;
  double Horizontal = 50;
  double Vertical = 50;
};

// Called once per record read, with the count of records dispatched so far
// and the count of records to read.
using ProgresoCirculo = std::function<void(int hechos, int total)>;

// The records the reduction reads: those whose type is "E0", "E1", "77" or
// "D9".
bool EsRegistroCirculo(std::string_view linea);

class CirculoAcu {
 public:
  // Reads a job. Throws ErrorFicheroIncorecto when it holds none of the four
  // record types, and Error naming the file and line when a number in it
  // cannot be read.
  static CirculoAcu Lee(LectorLineas& lector, const ProgresoCirculo& progreso = {});
  static CirculoAcu DeBytes(std::string bytes, const ProgresoCirculo& progreso = {});

  // One per distinct setup, in order of first appearance; a setup's NObs is
  // its position here.
  const std::vector<ACU_Estacion>& Estaciones() const { return estaciones_; }
  // The accepted observations, sorted.
  const std::vector<ACU_Pto>& Observaciones() const { return observaciones_; }
  // The same observations in file order.
  const std::vector<ACU_Pto>& OrdenFichero() const { return ordenFichero_; }
  // The face averages of the Topcal and MDT formats, built on first use.
  const std::vector<ACU_Pto>& Promedios() const;

  // The whole output file in a format, lines ended by CR LF. Throws
  // ErrorNumero when a value cannot be written.
  std::string Salida(FormatoCirculo formato, const ToleranciasCirculo& tolerancias = {}) const;
  // The output written to a file whole or not at all.
  void Guarda(const std::string& ruta, FormatoCirculo formato, const ToleranciasCirculo& tolerancias = {}) const;

  // The setup of a number, or nothing.
  const ACU_Estacion* Estacion(std::string_view nobs) const;

 private:
  std::vector<ACU_Estacion> estaciones_;
  std::vector<ACU_Pto> observaciones_;
  std::vector<ACU_Pto> ordenFichero_;
  mutable std::optional<std::vector<ACU_Pto>> promedios_;
};

// The lines the window's lists show (and the full format writes): the caption
// and dash lines of the setups, one line per setup, and the same for the
// observations.
std::string CabeceraEstacionesCirculo();
std::string GuionesEstacionesCirculo();
std::string LineaEstacionCirculo(const ACU_Estacion& estacion);
std::string CabeceraObservacionesCirculo();
std::string GuionesObservacionesCirculo();
std::string LineaObservacionCirculo(const ACU_Pto& observacion);

// The mean horizontal angle of one face: each angle brought within 200 gon
// of the first by whole turns, the mean rounded to `decimales` when given,
// then brought into [0, 400).
double MediaHorizontalCirculo(const std::vector<double>& angulos, std::optional<int> decimales = std::nullopt);

// The face reduction of two face means: the reduced horizontal and vertical
// angles.
double ReduceHorizontalCirculo(double hz1, double hz2);
double ReduceVerticalCirculo(double v1, double v2);

// The tolerance flags of a pair of face means (" Dg", " Hz", " V", in that
// order; empty when every check passes).
std::string BanderasToleranciaCirculo(double dg1, double dg2, double hz1, double hz2, double v1, double v2,
                                      const ToleranciasCirculo& tolerancias);

}  // namespace velorin
