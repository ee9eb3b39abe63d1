#pragma once

// The readers of Nikon record files: lines of comma-separated fields whose
// first two characters give the record type ("ST" a station set-up, "SS" a
// side shot, "UP", "RE" and "CC" points given by coordinates, "MP" a point
// entered by hand, "CO" a comment). The Trimble M3 reader
// (core/processing/lector_m3.h) reads the same records and shares the record
// handling declared here.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/processing/estaciones.h"
#include "core/shell/ficheros.h"

namespace velorin {

// Fields 1 to 9 of a record (field 1 holds the type), taken as they stand;
// the ninth runs to the next comma or the end of the line, later fields are
// not read, missing ones are empty.
using CamposNikon = std::array<std::string, 9>;
CamposNikon LlegirNikon(std::string_view linea);

// A comment holding "Prism:" (any case) sets the prism constant: the two
// characters after it, blanks removed ("Prism:-35" gives "-3"). Any other
// line leaves it as it is.
void BuscaCPrisma(std::string_view linea, std::string& ctePrisma);

// The first place at or after `desde` where `buscado` stands in the text,
// ignoring the case of ASCII letters; npos when nowhere.
std::size_t BuscaSinMayusculas(std::string_view texto, std::string_view buscado, std::size_t desde = 0);

// Runs `lee` on the line last read; a number that cannot be stored becomes
// an error naming the file and the line.
void EnLinea(const LectorLineas& lineas, const std::function<void()>& lee);

// A number of a file's line stored to four decimals (the point is the only
// decimal separator; no number gives 0).
Fijo4 NumeroFijo4(std::string_view texto);

// Appends the record of a point given by its coordinates in a coordinate
// file (as read from the line last read; blank station, heights 0).
void AnadePuntoCoordenadas(LecturaProceso& l, const LectorLineas& lineas, std::string_view nombre, std::string_view x,
                           std::string_view y, std::string_view z, std::string_view codigo);

// The points of a Nikon or M3 angle file: its number of lines.
int CuentaLineasNikon(std::string_view bytes);
// The points of a Nikon coordinate list: its non-blank lines.
int CuentaPuntosListaNikon(std::string_view bytes);

// The angle-and-distance run. Throws velorin::Error (naming the file and
// line) on a value it cannot store.
void ProcFichNikon(LecturaProceso& lectura, LectorLineas& lineas);

// The coordinate run: every non-blank line is a point split as nxyzc text
// (name, X, Y, Z, code). It ends with "Proceso Finalizado" and the count; a
// file without points ends the run without a message and leaves nothing.
void ProcFichNikonCoord(LecturaProceso& lectura, LectorLineas& lineas);

// The record handling of a Nikon angle file, line by line. The M3 reader
// changes what a comment line does.
class LectorRegistrosNikon {
 public:
  LectorRegistrosNikon(LecturaProceso& l, LectorLineas& lineas);
  virtual ~LectorRegistrosNikon() = default;
  LectorRegistrosNikon(const LectorRegistrosNikon&) = delete;
  LectorRegistrosNikon& operator=(const LectorRegistrosNikon&) = delete;

  // Reads every line up to the end of the file or a cancel.
  void Lee();

 protected:
  // A "CO" line: the prism constant.
  virtual void Comentario(const std::string& linea);

  // "ST": the station placed (bases, then points written, then asked for)
  // and oriented on its back-sight (bases, then points written), or by
  // field 7 minus field 8 when the back-sight is not found.
  void Estacion(const CamposNikon& c);
  // "SS": a side shot computed from the current station; the reading is the
  // azimuth.
  void Punto(const CamposNikon& c);
  // "UP", "RE", "CC": a point given by its coordinates.
  void Coordenadas(const CamposNikon& c);
  // "MP": a point entered by hand, checked against a point of that number
  // already written.
  void Manual(const CamposNikon& c);

  // The first record written for a point number (blanks around it removed);
  // 0 when none. The reader writes every record of the run, so it keeps the
  // index as it writes.
  int BuscaPuntoEscrito(std::string_view punto) const;
  // Appends a record, indexing its point number.
  void EscribeNuevo(const RegRes& r);
  // A record of a point given by coordinates (fields 2, 4, 5, 6, 7).
  RegRes RegistroDeCoordenadas(const CamposNikon& c);
  // The coordinates of fields 4, 5 and 6, stored to four decimals.
  std::array<Fijo4, 3> CoordenadasDe(const CamposNikon& c);
  // Counts the current line as one the reader took nothing from.
  void NoLeida() { ++l_.lineasNoLeidas; }

  LecturaProceso& l_;
  Trabajo& t_;
  LectorLineas& lineas_;
  std::string ctePrisma_ = "0";

 private:
  // A named point (a station or a back-sight) among the bases, then among the
  // points written: its coordinates, or nothing.
  struct Localizado {
    int base = 0;  // its base record, 0 when it was found among the points
    std::array<Fijo4, 3> coordenadas;
  };
  std::optional<Localizado> Localiza(const std::string& nombre);

  // The first record of each point number, by the number's bytes (at most
  // five, as the record holds them) packed into one integer.
  std::unordered_map<std::uint64_t, int> puntos_;
};

}  // namespace velorin
