#pragma once

// The list of prism points the automatic measurement works through: the file
// "puntos.pnt" (50-byte records numbered from 1, no header record) and its
// count, kept in step. Each point carries its theoretical coordinates and the
// pointing values that turn the instrument onto it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell/campos_registro.h"
#include "core/shell/numeros.h"
#include "core/shell/registros.h"

namespace velorin {

inline constexpr std::size_t kLongitudRegPrisma = 50;

struct RegPrisma {
  std::int16_t Numero = 0;  // point number
  Fijo4 X;                  // theoretical easting
  Fijo4 Y;                  // theoretical northing
  Fijo4 Z;                  // theoretical height
  Fijo4 AHz;                // horizontal angle to turn to (label 7)
  Fijo4 AV;                 // vertical angle to turn to (label 8)
  Fijo4 Dg;                 // slope distance (label 9)

  friend bool operator==(const RegPrisma&, const RegPrisma&) = default;
};

inline constexpr std::array kCamposRegPrisma = {
    CampoEntero16<RegPrisma>("Numero", 0, &RegPrisma::Numero),
    CampoFijo4<RegPrisma>("X", 2, &RegPrisma::X),
    CampoFijo4<RegPrisma>("Y", 10, &RegPrisma::Y),
    CampoFijo4<RegPrisma>("Z", 18, &RegPrisma::Z),
    CampoFijo4<RegPrisma>("AHz", 26, &RegPrisma::AHz),
    CampoFijo4<RegPrisma>("AV", 34, &RegPrisma::AV),
    CampoFijo4<RegPrisma>("Dg", 42, &RegPrisma::Dg),
};

using CodecRegPrisma = CodecTabla<RegPrisma, kLongitudRegPrisma, kCamposRegPrisma>;

class FicheroPrismas : public FicheroTipado<FicheroPrismas, CodecRegPrisma> {
 private:
  friend FicheroTipado;
  explicit FicheroPrismas(FicheroRegistros fichero) : FicheroTipado(std::move(fichero)) {}
};

// The boxes of a point as typed: "Punto :", "AHz : ", "AV :", "Dg :", "X :",
// "Y :", "Z :" (a comma counts as the decimal point; an empty box is 0).
struct PuntoTecleado {
  std::string Punto;
  std::string AHz;
  std::string AV;
  std::string Dg;
  std::string X;
  std::string Y;
  std::string Z;
};

inline constexpr const char* kNoHayNumeroPunto = "No hay número de Punto";
inline constexpr const char* kYaExistePunto = "Ya existe este número de punto";
inline constexpr const char* kDatosIncorrectos = "Datos Incorrectos";

// A point built from its boxes: the values stored to four decimals, the
// number rounded to a whole number (a tie to the even one). Throws Error
// "Datos Incorrectos" when the number is outside -32 768..32 767 or a value
// cannot be stored.
RegPrisma PrismaDeTecleado(const PuntoTecleado& p);

// A stored value as the display and the modify dialog show it: three
// decimals, no blanks around it.
std::string TextoValorPrisma(Fijo4 valor);

// The line "Guardar Puntos" writes for a point (without its CR LF): number in
// 3, then ", " and the distance in 10, X in 11, Y in 12, Z in 10, the
// horizontal and vertical angles in 10, three decimals; a wider value pushes
// the rest of the line to the right.
std::string LineaPrisma(const RegPrisma& r);

// The points of a text list as "Importar Puntos" reads it: a line holding six
// ", " is split there; any other line is read by columns (1-3, 5-15, 17-28,
// 30-42, 44-54, 56-66, 68-78: the import's columns widened to cover what the
// export writes). Blank lines are skipped. Throws Error "Error en FICHERO,
// línea N: Datos Incorrectos" (or the reason) at the first line that cannot
// be stored, and ErrorLimiteRegistros past 32 767 points.
std::vector<RegPrisma> LeeListaPrismas(std::string_view bytes, const std::string& ruta);

// The bytes of "Guardar Puntos" for a list: one CR LF line each.
std::string TextoListaPrismas(const std::vector<RegPrisma>& puntos);

// Every record of a points file, read only. Throws ErrorFichero when it
// cannot be read.
std::vector<RegPrisma> LeeFicheroPrismas(const std::string& ruta);

// The points of a list given by path: a points file when its extension is
// ".pnt" (any case), else a text list read as "Importar Puntos" reads it.
std::vector<RegPrisma> LeePuntosPrisma(const std::string& ruta);

// The bytes of a points file holding `puntos` as records 1..n.
std::string BytesFicheroPrismas(const std::vector<RegPrisma>& puntos);

// The points file and its count. Only records 1..NumPrismas are points; later
// records are stale.
class ListaPrismas {
 public:
  // The file emptied (created anew), no points: what the measurement window
  // does each time it opens.
  static ListaPrismas Vacia(const std::string& ruta);
  // An existing points file with every record it holds counted.
  static ListaPrismas Abre(const std::string& ruta);

  int NumPrismas() const { return numPrismas_; }
  RegPrisma Lee(int n) const;
  // Records 1..NumPrismas.
  std::vector<RegPrisma> Puntos() const;
  // The first record among 1..NumPrismas whose number written in decimal
  // equals `texto` exactly; 0 when none.
  int BuscaPrisma(std::string_view texto) const;

  // "Añadir a Lista": returns the record written, or the message that refused
  // it ("No hay número de Punto", "Ya existe este número de punto" when the
  // rounded number is already a point, "Datos Incorrectos", the limit).
  struct Alta {
    int registro = 0;
    std::string error;  // UTF-8; empty when added
  };
  Alta Anade(const PuntoTecleado& p);
  // The values of record n replaced (its number stays).
  void Modifica(int n, const RegPrisma& valores);
  // Record n removed: the later records move down one.
  void Borra(int n);
  // The points replaced by `puntos`, the file rewritten from record 1.
  void Sustituye(const std::vector<RegPrisma>& puntos);

  const std::string& Ruta() const { return fichero_.Ruta(); }

 private:
  ListaPrismas(FicheroPrismas fichero, int numPrismas) : fichero_(std::move(fichero)), numPrismas_(numPrismas) {}

  FicheroPrismas fichero_;
  int numPrismas_ = 0;
};

}  // namespace velorin
