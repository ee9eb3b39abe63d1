/*
 * Checks ReconoceFormato, which picks one instrument format from raw bytes, against a table of
 * cases grouped in the order its rules are tried: ADVANTAGE, SDR header, ACU, M5, comma records,
 * GDM labels, Magellan and nxyzc. Each case gives the expected key, whether the data are angular,
 * and the 1-based lines that served as evidence; an empty key means no format is found. Further
 * tests check three things: evidence lines are all counted but only the first ten are kept;
 * declarations the readers do not follow are reported; and the format registry ties keys to
 * instrument types and descriptions.
 */
#include "core/processing/reconocimiento.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/processing/familias.h"

namespace velorin {
namespace {

// An M5 line: "For M5|" and texts placed at their columns (from 1).
std::string M5(std::vector<std::pair<std::size_t, std::string>> textos) {
  // The line is padded to 119 columns so that text placed at columns 50, 73 or 96 lands at its
  // exact offset. replace() overwrites texto.size() characters, so {50, "X"} writes index 49 and
  // the length stays 119.
  std::string l = "For M5|Adr 00001|";
  l.resize(119, ' ');
  for (const auto& [columna, texto] : textos) {
    l.replace(columna - 1, texto.size(), texto);
  }
  return l + "\r\n";
}

// One recognition case. nombre labels failure messages and bytes is the whole file. angulares is
// the expected DatosAngulares and lineas the expected 1-based evidence lines; both are left at
// their defaults where nothing is recognised.
struct Caso {
  const char* nombre;
  std::string bytes;
  const char* clave;  // "" when nothing is recognised
  bool angulares = true;
  std::vector<int> lineas = {};
};

std::vector<Caso> Casos() {
  // estacionM5 has no "SD" at column 50, while medidaM5 carries SD and Hz values. The cases
  // combine them to tell angular from coordinate M5 and to test the DINI rule, which needs "HD"
  // exactly at column 73.
  const std::string estacionM5 = M5({{32, "S"}, {50, "X"}, {73, "Y"}});
  const std::string medidaM5 = M5({{50, "SD         12.345 m"}, {73, "Hz       110.0849 grd"}});
  return {
      // 1. ADVANTAGE
      {"advantage tras STX", "\x02\r\n$LA1KA 12.345   90.00     95.00\r\n$LA1KA 13.000\r\n", "advantage", true, {2, 3}},
      {"advantage solo si es la primera", "X\r\n$LA1KA 12.345\r\n$LA1KA 13.000\r\n", ""},
      {"sin el signo $ no es advantage", "LA1KA 12.345\r\n", ""},
      // 2. SDR header
      {"sokkia", "00NMSDR33 V04-01\r\n02TP0001\r\n03NM1.500\r\n09F1000100020012.345\r\n", "sokkia", true, {1, 4}},
      {"sokkia gana a set530", "00NMSDR20\r\n08KI0001\r\n09F1\r\n", "sokkia", true, {1, 3}},
      {"set530", "00NMSDR20 V03-05\r\n08KI0001  1000.000\r\n08TP0002\r\n", "set530", true, {1, 2, 3}},
      {"cabecera SDR sin 09 ni 08KI sigue con las demás reglas", "00NMSDR33\r\n10NMJOB\r\n", ""},
      {"09 sin cabecera SDR", "00NM SDR33\r\n09F1000100020012.345\r\n", ""},
      {"SDR tras dos cifras no es cabecera", "0012SDR33\r\n09F1\r\n", ""},
      // 3. ACU
      {"acu", "00TMSC V10-70       0\r\n10TM\r\n78TM11\r\n", "acu", true, {1}},
      {"acu sin el blanco", "00TMSCV10-70\r\n10TM\r\n", ""},
      // 4. M5
      {"m5 de ángulos", estacionM5 + medidaM5, "m5", true, {1, 2}},
      {"m5 sin SD es de coordenadas", estacionM5 + M5({{50, "X"}, {73, "Y"}, {96, "Z"}}), "m5", false, {1, 2}},
      {"dini", M5({{50, "Rz"}, {73, "HD"}}) + medidaM5, "dini", true, {1}},
      {"HD una columna más allá no es dini", M5({{50, "Rz"}, {74, "HD"}}) + medidaM5, "m5", true, {1, 2}},
      {"m5 en la mitad de las líneas", estacionM5 + "cabecera\r\n", "m5", false, {1}},
      {"m5 en menos de la mitad", estacionM5 + "uno\r\ndos\r\n", ""},
      // 5. Records with a comma
      {"nikon",
       "CO,Nikon RAW data format V2.00\r\nST,1,,2,,1.500,0.0000,0.0000\r\n*SS,3,1.5,12.3,100,99,,AR\r\n",
       "nikon",
       true,
       {1, 2, 3}},
      {"m3 por la secuencia de estación",
       "CO,Nikon\r\nCO,TI  KN STAT\r\nSS,3,1.5,12.3,100,99,,AR\r\n",
       "m3",
       true,
       {2}},
      {"m3 por el instrumento", "CO,Instrument: M3 3\"DR\r\nSS,3,1.5,12.3,100,99,,AR\r\n", "m3", true, {1}},
      {"m3 de coordenadas", "CO,Pt:1 X 100.000 Y 200.000\r\nCO,Pt:2 X 1 Y 2\r\nUP,3,,1,2,3\r\n", "m3", false, {1, 2}},
      {"m3 con puntos y SS es de ángulos", "CO,Pt:1 X 100.000\r\nSS,3,1.5,12.3,100,99,,AR\r\n", "m3", true, {1}},
      {"CO,TI con un blanco es nikon", "CO,TI KN STAT\r\nSS,3,1.5\r\n", "nikon", true, {1, 2}},
      {"un tipo en minúsculas no es registro", "Co,1\r\nss,2\r\n", ""},
      {"tipo de cifra y letra no es registro", "1A,2,3\r\n2B,3,4\r\n", ""},
      // 6. GDM labels
      {"gdm de ángulos", "50=OBRA\r\n2=1\r\n7=100.0000\r\n8=99.0000\r\n9=12.345\r\n", "gdm", true, {1, 2, 3, 4, 5}},
      {"gdm de coordenadas", "5=P1\r\n37=89.135\r\n38=992.819\r\n39=1.5\r\n", "gdm", false, {1, 2, 3, 4}},
      {"gdm sin 37 a 39 es de ángulos", "50=OBRA\r\n5=P1\r\n", "gdm", true, {1, 2}},
      {"cuatro cifras no son etiqueta", "1234=5\r\n1235=6\r\n", ""},
      // 7. Magellan
      {"magellan", "007,4500.123,300.456,12.3,a,b,c,d,\"POSTE\"\r\n008,1,2,3,,,,,\"X\"\r\n", "magellan", false, {1, 2}},
      {"magellan con ocho campos es nxyzc", "007,4500.123,300.456,12.3,a,b,c,d\r\n", "nxyzc", false, {1}},
      {"magellan con una letra en el campo 3", "007,4500.123,30A,12.3,a,b,c,d,e\r\n", ""},
      // 8. nxyzc
      {"nxyzc", "1 1000.0 2000.0 100.0 MURO\r\n2,1000.5,\t2000.5,-1.5e2\r\n", "nxyzc", false, {1, 2}},
      {"nxyzc en la mitad", "1 1000 2000 100\r\nnota\r\n", "nxyzc", false, {1}},
      {"nxyzc en menos de la mitad", "1 1000 2000 100\r\nnota\r\notra\r\n", ""},
      {"tres campos no son nxyzc", "1 1000 2000\r\n", ""},
      {"un punto solo no es número", "1 . 2000 100\r\n", ""},
      // Framing and blank lines are not counted.
      {"marcos de volcado",
       "\x02\r\n  \t\r\n5=P1\r\n37=1\r\n\x03"
       "1A2B\r\n\x1A\r\n",
       "gdm",
       false,
       {3, 4}},
      {"vacío", "", ""},
      {"solo marcos",
       "\x02\r\n\x03"
       "00\r\n\x1A",
       ""},
  };
}

// Every message carries the case's nombre. LineasIndicio must equal the size of lineas because no
// case here has more than ten evidence lines. Descripcion must match the registry entry for the
// same key.
TEST(ReconoceFormato, UnaReglaYUnCasiPorCadaFormato) {
  for (const Caso& c : Casos()) {
    const auto r = ReconoceFormato(c.bytes);
    if (std::string(c.clave).empty()) {
      EXPECT_FALSE(r.has_value()) << c.nombre << ": " << (r ? r->Clave : "");
      continue;
    }
    // ASSERT_TRUE inside the loop ends the whole test, so a case with no result hides the checks
    // of every later case.
    ASSERT_TRUE(r.has_value()) << c.nombre;
    EXPECT_EQ(r->Clave, c.clave) << c.nombre;
    EXPECT_EQ(r->DatosAngulares, c.angulares) << c.nombre;
    EXPECT_EQ(r->Lineas, c.lineas) << c.nombre;
    EXPECT_EQ(r->LineasIndicio, static_cast<int>(c.lineas.size())) << c.nombre;
    EXPECT_EQ(r->Descripcion, FormatoDeClave(r->Clave)->Descripcion) << c.nombre;
    EXPECT_FALSE(r->Indicio.empty()) << c.nombre;
  }
}

TEST(ReconoceFormato, LasLineasDeIndicioSeCuentanTodasYSeGuardanLasDiezPrimeras) {
  std::string bytes;
  for (int i = 0; i < 25; ++i) {
    bytes += std::to_string(i) + " 1 2 3\n";
  }
  const auto r = ReconoceFormato(bytes);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->LineasIndicio, 25);
  EXPECT_EQ(r->Lineas, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

// Each expected declaration is a line number, the text with trailing blanks removed, and a note.
// DDDMMSS and NEZ are reported, Gons and ENZ are not, and "Degrees " loses its trailing blank.
TEST(ReconoceFormato, DeclaracionesQueLosLectoresNoSiguen) {
  struct CasoDeclaracion {
    std::string bytes;
    std::vector<DeclaracionNoSeguida> declaraciones;
  };
  const CasoDeclaracion casos[] = {
      {"CO,Angle Units: DDDMMSS\r\nCO,Coord Order: NEZ\r\nSS,1,2\r\n",
       {{1, "CO,Angle Units: DDDMMSS", "los ángulos se leen en gon"},
        {2, "CO,Coord Order: NEZ", "las coordenadas se leen en el orden X, Y, Z"}}},
      {"CO,Angle Units: Gons\r\nCO,Coord Order: ENZ\r\nSS,1,2\r\n", {}},
      {"CO,Instrument: M3\r\nCO,Angle Units: Degrees \r\nSS,1,2\r\n",
       {{2, "CO,Angle Units: Degrees", "los ángulos se leen en gon"}}},
  };
  for (const CasoDeclaracion& c : casos) {
    const auto r = ReconoceFormato(c.bytes);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->Declaraciones, c.declaraciones) << c.bytes;
    // What a run finds without recognising the file is the same.
    EXPECT_EQ(DeclaracionesNoSeguidas(c.bytes, r->Clave), c.declaraciones) << c.bytes;
  }
  // Line numbers count every line end as the readers do: CR LF, CR, LF.
  EXPECT_EQ(DeclaracionesNoSeguidas("SS,1\rST,2\nCO,x\r\n\r\nCO,Angle Units: Degrees", "nikon"),
            (std::vector<DeclaracionNoSeguida>{{5, "CO,Angle Units: Degrees", "los ángulos se leen en gon"}}));
  EXPECT_TRUE(DeclaracionesNoSeguidas("CO,Angle Units: Degrees\r\n", "gdm").empty());
  // M5 angles in DMS: said once, at the first line that has them, in any of the three value blocks.
  const std::string sd = M5({{50, "SD          6.552 m"}});
  // For each value block, the second M5 line carries Hz in DMS and the third carries another DMS
  // value at column 96. Only one declaration is expected, at the second line.
  // DeclaracionesNoSeguidas with the "m5" key gives the same result without the third line.
  for (const std::size_t columna : {50u, 73u, 96u}) {
    const auto r = ReconoceFormato(sd + M5({{columna, "Hz       340.0105 DMS"}}) + M5({{96, "V1  1.0 DMS"}}));
    ASSERT_TRUE(r.has_value());
    ASSERT_EQ(r->Declaraciones.size(), 1u) << columna;
    EXPECT_EQ(DeclaracionesNoSeguidas(sd + M5({{columna, "Hz       340.0105 DMS"}}), "m5"), r->Declaraciones);
    EXPECT_EQ(r->Declaraciones[0].Linea, 2) << columna;
    EXPECT_EQ(r->Declaraciones[0].Texto, "Hz       340.0105 DMS") << columna;
    EXPECT_EQ(r->Declaraciones[0].Nota, "los ángulos en DMS se leen en gon");
  }
  // The same Hz value in grd needs no declaration.
  EXPECT_TRUE(ReconoceFormato(sd + M5({{73, "Hz       340.0105 grd"}}))->Declaraciones.empty());
}

// Every registry entry that names an instrument type must name a type IndiceDeTipo knows, and it
// must not also name an import. An unknown key such as "xyz" gives nullptr. TextoFormatoReconocido
// prefixes the description with "Formato reconocido: ".
TEST(FormatosConocidos, LasFamiliasDeProcesoExistenYLasImportacionesNoSonFamilias) {
  for (const FormatoConocido& f : FormatosConocidos()) {
    if (f.TipoInstrumento != nullptr) {
      EXPECT_GE(IndiceDeTipo(f.TipoInstrumento), 0) << f.Clave;
      EXPECT_EQ(f.Importacion, nullptr) << f.Clave;
    }
  }
  EXPECT_STREQ(FormatoDeClave("gdm")->TipoInstrumento, "GDM");
  EXPECT_STREQ(FormatoDeClave("m5")->TipoInstrumento, "Elta");
  EXPECT_STREQ(FormatoDeClave("nikon")->TipoInstrumento, "NIKON");
  EXPECT_STREQ(FormatoDeClave("m3")->TipoInstrumento, "Trimble M3");
  EXPECT_EQ(FormatoDeClave("xyz"), nullptr);
  FormatoReconocido r;
  r.Descripcion = "fichero ADVANTAGE";
  EXPECT_EQ(TextoFormatoReconocido(r), "Formato reconocido: fichero ADVANTAGE");
}

}  // namespace
}  // namespace velorin
