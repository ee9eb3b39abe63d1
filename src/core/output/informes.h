#pragma once

// The printed reports of a processed job, laid out as pages of items placed
// in twips (1/1440 inch) from the top-left corner of the printable area:
// texts with their font, the grey band behind the column titles and the line
// under the page header. Painting them on a printer or a PDF is the work of
// the Qt side; everything about where each text goes, and where pages
// break, is decided here from two figures the device measures.

#include <string>
#include <vector>

#include "core/bases/bases.h"
#include "core/processing/resultados.h"

namespace velorin {

// What "Fichero a Imprimir:" offers.
enum class ListadoInforme {
  kCompletoPuntEst,  // "Completo (Punt+Est)": the job's points, then its bases
  kEstaciones,       // "Fichero Estaciones": the bases
  kCompleto,         // "Completo": the observation list (angle jobs only)
  kCoordenadas,      // "Coordenadas": the coordinate list
};

inline constexpr const char* kMensajeCompletoSinAngulos =
    "El listado completo no está disponible en un trabajo de coordenadas";

// False for "Completo" on a coordinates job, which has no observations to list.
bool ListadoDisponible(ListadoInforme listado, bool datosAngulares);

enum class LetraInforme { kArial, kCourierNew };

struct FuenteInforme {
  LetraInforme letra = LetraInforme::kArial;
  int puntos = 10;
  bool negrita = false;
  friend bool operator==(const FuenteInforme&, const FuenteInforme&) = default;
};

// The font of the data lines, whose height the device measures.
inline constexpr FuenteInforme kFuenteDatosInforme{LetraInforme::kCourierNew, 8, false};

// Grey level (red, green and blue alike) of the band behind column titles.
inline constexpr int kGrisBanda = 224;

struct ElementoInforme {
  enum class Tipo {
    kTexto,  // `texto` in `fuente`, its cell's top-left corner at (x, y)
    kBanda,  // a rectangle filled with kGrisBanda from (x, y) to (x2, y2)
    kLinea,  // a black line from (x, y) to (x2, y2)
  };
  Tipo tipo = Tipo::kTexto;
  double x = 0;
  double y = 0;
  double x2 = 0;
  double y2 = 0;
  std::string texto;  // UTF-8
  FuenteInforme fuente;
  friend bool operator==(const ElementoInforme&, const ElementoInforme&) = default;
};

using PaginaInforme = std::vector<ElementoInforme>;

// What only the device knows, in twips: the height of one data line (Courier
// New 8) and the height of the printable area.
struct MedidasInforme {
  double altoLinea = 0;
  double altoImprimible = 0;
};

// What a report prints.
struct DatosInforme {
  std::string rutaTrabajo;  // UTF-8, shown after "Fichero: " on every page
  bool datosAngulares = true;
  std::vector<RegRes> registros;  // records 1..NumRegistros
  std::vector<RegBase> bases;     // records 1..NumBases
};

// Records 1..numRegistros of the result file and 1..numBases of the bases
// file (none without one), with the kind of data of record 1.
DatosInforme LeeDatosInforme(std::string rutaTrabajo, const FicheroResultados& resultados, int numRegistros,
                             const FicheroBases* bases, int numBases);

// The data lines as printed, in UTF-8.
std::string LineaInformeCoordenadas(const RegRes& r);
std::string LineaInformeObservaciones(const RegRes& r);
std::string LineaInformeBases(const RegBase& r);

// The pages of one report. Throws Error (kMensajeCompletoSinAngulos) for
// "Completo" on a coordinates job, and Error when the line height is not
// positive.
std::vector<PaginaInforme> MaquetaInforme(const DatosInforme& datos, ListadoInforme listado,
                                          const MedidasInforme& medidas);

}  // namespace velorin
