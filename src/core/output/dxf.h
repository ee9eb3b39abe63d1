#pragma once

// "Generar DXF": the processed job as a DXF drawing for CAD programs. The file
// holds only an ENTITIES section: a symbol for every result record, the texts
// chosen (code, link station, height, point number) on layers of their own
// and, when asked, the lines drawn in the plan graphic. Drawing units are
// millimetres on paper at the chosen scale; heights are written unscaled.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/bases/bases.h"
#include "core/output/lineas.h"
#include "core/processing/resultados.h"
#include "core/processing/trabajo.h"

namespace velorin {

struct OpcionesDxf {
  enum class Simbolo { kPunto, kCirculo, kAspa };

  double Escala = 1000;      // scale denominator S
  double TamanoTexto = 1.4;  // text height on paper, in millimetres
  Simbolo Simbolos = Simbolo::kPunto;
  bool Cota = false;
  bool Codigo = false;
  bool NumPunto = false;
  bool EstacionEnlace = false;
  bool Lineas = false;
  // At a station record the point number text is the name of the base at its
  // coordinates ("Nº de estación"); false: the record's own Punto.
  bool NombreDeEstacion = true;
  int DecimalesCota = 2;  // 2 or 3
  bool CapasNumericas = false;
  bool TresDimensiones = false;
};

inline constexpr const char* kDxfSinNombre = "No hay nombre de Fichero DXF";
inline constexpr const char* kDxfSinEscala = "No hay escala definida";
inline constexpr const char* kDxfEscalaIncorrecta = "Escala incorrecta";
inline constexpr const char* kDxfTextoIncorrecto = "Tamaño de texto incorrecto";

// The scale and text height as typed (a comma counts as the decimal point),
// or the refusal: an empty scale, a scale that does not read as a positive
// number, a text height that is not positive.
struct NumerosDxf {
  std::optional<double> escala;
  std::optional<double> tamanoTexto;
  std::string mensaje;  // empty when both were read
};
NumerosDxf LeeNumerosDxf(std::string_view escala, std::string_view tamanoTexto);

// The bytes of the DXF file of these records, bases and drawn lines (pass no
// lines when they are not to be drawn). `avance` hears the number of each
// record as it is written.
std::string GeneraDxf(std::span<const RegRes> registros, std::span<const RegBase> bases,
                      std::span<const RegLinea> lineas, const OpcionesDxf& opciones,
                      const std::function<void(int)>& avance = {});

// The lines file of the job (named after its active file) exists and holds
// no lines, or the job has no active file: there is nothing to draw.
bool SinLineasDibujadas(const Trabajo& trabajo);

// Writes the DXF of the job's records 1..NumRegistros, reading its bases and,
// when `opciones.Lineas` is set and the file exists, its lines file. The file
// is written whole or not at all; throws ErrorFichero on failure.
void EscribeDxf(const std::string& ruta, const Trabajo& trabajo, const OpcionesDxf& opciones,
                const std::function<void(int)>& avance = {});

}  // namespace velorin
