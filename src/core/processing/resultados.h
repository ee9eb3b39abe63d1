#pragma once

// The job's result file: one 114-byte record per observed point and per
// station set up, numbered from 1. Record 1 is an ordinary record that also
// carries the record count and the kind of field data.

#include <cstdint>
#include <string>

#include "core/shell/campos_registro.h"
#include "core/shell/numeros.h"
#include "core/shell/registros.h"

namespace velorin {

class TablaCodigos;

inline constexpr std::size_t kLongitudRegRes = 114;

// One record of the result file. Texts are cp1252 bytes (Estacion and Punto
// 5, Codigo 10), blank-padded on writing; angles in gon, lengths in metres.
struct RegRes {
  std::string Estacion;           // station the point was observed from
  std::string Punto;              // point number; " 0" in a station record
  Fijo4 AngH;                     // horizontal circle reading
  Fijo4 AngV;                     // zenith angle
  Fijo4 DistG;                    // slope distance
  Fijo4 AlturaP;                  // prism height
  Fijo4 AlturaI;                  // instrument height of the station
  std::string Codigo;             // point code
  Fijo4 Desorientacion;           // orientation correction of the station
  Fijo4 Azimut;                   // azimuth from the station, 0 to 400
  Fijo4 DistRedu;                 // reduced horizontal distance
  Fijo4 X;                        // easting (label 38)
  Fijo4 Y;                        // northing (label 37)
  Fijo4 Z;                        // height (label 39)
  std::int16_t EsEstacion = 0;    // -1: station, or point that became one
  std::int16_t NumRegistros = 0;  // record 1 only: records in the file
  std::int16_t TipoDatos = 0;     // record 1 only: 0 angles, else coordinates

  friend bool operator==(const RegRes&, const RegRes&) = default;
};

// The record's layout on disk.
inline constexpr std::array kCamposRegRes = {
    CampoTexto<RegRes>("Estacion", 0, 5, &RegRes::Estacion),
    CampoTexto<RegRes>("Punto", 5, 5, &RegRes::Punto),
    CampoFijo4<RegRes>("AngH", 10, &RegRes::AngH),
    CampoFijo4<RegRes>("AngV", 18, &RegRes::AngV),
    CampoFijo4<RegRes>("DistG", 26, &RegRes::DistG),
    CampoFijo4<RegRes>("AlturaP", 34, &RegRes::AlturaP),
    CampoFijo4<RegRes>("AlturaI", 42, &RegRes::AlturaI),
    CampoTexto<RegRes>("Codigo", 50, 10, &RegRes::Codigo),
    CampoFijo4<RegRes>("Desorientacion", 60, &RegRes::Desorientacion),
    CampoFijo4<RegRes>("Azimut", 68, &RegRes::Azimut),
    CampoFijo4<RegRes>("DistRedu", 76, &RegRes::DistRedu),
    CampoFijo4<RegRes>("X", 84, &RegRes::X),
    CampoFijo4<RegRes>("Y", 92, &RegRes::Y),
    CampoFijo4<RegRes>("Z", 100, &RegRes::Z),
    CampoEntero16<RegRes>("EsEstacion", 108, &RegRes::EsEstacion),
    CampoEntero16<RegRes>("NumRegistros", 110, &RegRes::NumRegistros),
    CampoEntero16<RegRes>("TipoDatos", 112, &RegRes::TipoDatos),
};

using CodecRegRes = CodecTabla<RegRes, kLongitudRegRes, kCamposRegRes>;

inline std::string CodificaRegRes(const RegRes& r) { return CodecRegRes::Codifica(r); }
inline RegRes DecodificaRegRes(std::string_view bytes) { return CodecRegRes::Decodifica(bytes); }

// Record 1's count and kind of data, made safe (see CuentaSegura).
struct CabeceraResultados {
  int NumRegistros = 0;
  bool DatosAngulares = true;  // TipoDatos 0
};

class FicheroResultados : public FicheroTipado<FicheroResultados, CodecRegRes> {
 public:
  CabeceraResultados LeeCabecera() const;
  // Stores the count and the kind of data into record 1, keeping its other
  // fields. Throws ErrorLimiteRegistros when the count cannot be stored.
  void EscribeCabecera(int numRegistros, bool datosAngulares);

 private:
  friend FicheroTipado;
  using FicheroTipado::FicheroTipado;
};

// The first record among 1..numRegistros whose Punto, without the blanks
// around it, equals `punto` without them; 0 when none.
int BuscaPunto(const FicheroResultados& fichero, int numRegistros, std::string_view punto);

// Replaces each non-blank Codigo of records 1..numRegistros found in the
// table's short codes by the long code, writing the record back.
void TraduceCodigos(FicheroResultados& fichero, int numRegistros, const TablaCodigos& tabla);

}  // namespace velorin
