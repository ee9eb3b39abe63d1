/*
 * Runs imports of field files in the eight supported formats into a job. Each test writes a file
 * into a temporary folder, looks up its format by key and calls Importar. It then reads back the
 * results (.res), bases (.bss) and lines (.lin) files through the job. A scripted questions object
 * answers the prompts, supplying coordinates, references and ACU properties, and records the
 * errors, messages and factors shown. Besides the parsed fields, the tests check what a cancelled,
 * empty or refused import leaves behind: no new files in the folder and the earlier job files
 * unchanged byte for byte.
 */
#include "core/processing/importaciones/importacion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "carpeta_temporal.h"
#include "core/processing/preguntas_importacion_guionadas.h"
#include "core/shell/texto.h"
#include "crlf.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::Crlf;
using prueba::EscribeBytes;
using prueba::LeeBytes;
using prueba::PreguntasImportacionGuionadas;
namespace fs = std::filesystem;

// A line with texts placed at their columns (from 1), blanks between.
std::string EnColumnas(const std::map<std::size_t, std::string>& textos) {
  std::string l;
  for (const auto& [columna, texto] : textos) {
    // The map visits columns in ascending order. Resizing pads with blanks up to the column before
    // each text, so {{1,"02"},{5,"E1"}} gives "02  E1". A column below the current length would
    // cut the earlier text.
    l.resize(columna - 1, ' ');
    l += texto;
  }
  return l;
}

// An ACU record: its head, 16-character fields and, when given, the status
// character of column 101.
std::string Acu(const char* cabeza, std::initializer_list<const char*> campos, char estado = 0) {
  std::string l = cabeza;
  for (const char* c : campos) {
    std::string campo = c;
    // Each field is padded or cut to exactly 16 characters. With the four-character heads used
    // here, fields start at columns 5, 21, 37, 53, 69 and 85, which puts PuntoAcu's origin in
    // columns 85-86.
    campo.resize(16, ' ');
    l += campo;
  }
  if (estado != 0) {
    // Padding to 100 characters puts the status at index 100, that is column 101. Six fields after
    // a four-character head already fill exactly 100.
    l.resize(100, ' ');
    l += estado;
  }
  return l;
}

// A "69" point record with its origin code in columns 85-86.
std::string PuntoAcu(const char* cabeza, const char* nombre, const char* x, const char* y, const char* z,
                     const char* codigo, const char* origen) {
  return Acu(cabeza, {nombre, x, y, z, codigo, origen});
}

class Importacion : public ::testing::Test {
 protected:
  CarpetaTemporal obra_;
  Trabajo trabajo_;
  PreguntasImportacionGuionadas preguntas_;
  OpcionesImportacion opciones_;

  ResultadoProceso Importa(const char* clave, const std::string& contenido, const char* nombre = "CAMPO.asc") {
    // The file is overwritten on every call, so repeated calls in one test reimport into the same
    // trabajo_ and the same derived files.
    EscribeBytes(obra_.Fichero(nombre), contenido);
    const FormatoImportacion* f = FormatoImportacionDeClave(clave);
    EXPECT_NE(f, nullptr) << clave;
    // The one scripted object answers both question parameters of Importar.
    return Importar(trabajo_, *f, obra_.Fichero(nombre), preguntas_, preguntas_, opciones_);
  }
  // Records are numbered from 1.
  RegRes Registro(int n) const { return trabajo_.Resultados->Lee(n); }
  RegBase Base(int n) const { return trabajo_.Bases->Lee(n); }
  bool Existe(const char* nombre) const { return fs::exists(obra_.Fichero(nombre)); }
  // Only the chosen file (and what the test put there) is left in the folder.
  std::size_t FicherosEnObra() const {
    // Counts every entry in the folder. 1 means only the source file is left; 4 means the source
    // plus its .res, .bss and .lin.
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(obra_.Ruta()), fs::directory_iterator()));
  }
};

TEST(FormatosImportacion, OchoEnElOrdenDelMenu) {
  struct Caso {
    const char* clave;
    const char* menu;
    DatosImportacion datos;
    bool lineas;
  };
  // The table order must match the menu. Each case checks the key, the menu text, the kind of
  // data, whether a lines file is written, and that looking up the key returns that very entry.
  const Caso casos[] = {
      {"nxyzc", "Fichero ASCII (nxyzc)", DatosImportacion::kCoordenadas, true},
      {"multi", "Fichero ASCII (formato múltiple)", DatosImportacion::kSegunColumnas, true},
      {"acad", "Fichero ASCII (ACAD)", DatosImportacion::kCoordenadas, true},
      {"acu", "Fichero ACU (*.dc)", DatosImportacion::kAngulos, true},
      {"set530", "Fichero Sokkia Set530", DatosImportacion::kCoordenadas, false},
      {"sokkia", "Fichero Tarjetas Magnéticas SOKKIA", DatosImportacion::kAngulos, false},
      {"advantage", "Fichero ADVANTAGE", DatosImportacion::kAngulos, true},
      {"magellan", "Ficheros Ascii MAGELLAN", DatosImportacion::kCoordenadas, true},
  };
  // ASSERT stops here on a size mismatch, since the loop indexes the table by case position.
  ASSERT_EQ(FormatosImportacion().size(), std::size(casos));
  for (std::size_t i = 0; i < std::size(casos); ++i) {
    const FormatoImportacion& f = FormatosImportacion()[i];
    SCOPED_TRACE(casos[i].clave);
    EXPECT_STREQ(f.Clave, casos[i].clave);
    EXPECT_STREQ(f.Menu, casos[i].menu);
    EXPECT_EQ(f.Datos, casos[i].datos);
    EXPECT_EQ(f.EscribeLineas, casos[i].lineas);
    EXPECT_EQ(FormatoImportacionDeClave(casos[i].clave), &f);
  }
  EXPECT_STREQ(FormatoImportacionDeClave("acu")->Filtro, "Fichero ACU (*.dc)|*.dc|Todos los Archivos (*.*)|*.*");
  EXPECT_STREQ(FormatoImportacionDeClave("set530")->Filtro,
               "Fichero Sokkia (*.sdr)|*.sdr|Todos los Archivos (*.*)|*.*");
  EXPECT_STREQ(FormatoImportacionDeClave("nxyzc")->Filtro, "Fichero Ascii (*.asc)|*.asc|Todos los Archivos (*.*)|*.*");
  EXPECT_STREQ(FormatoImportacionDeClave("multi")->Filtro, "Fichero ASCII (*.asc)|*.asc|Todos los Archivos (*.*)|*.*");
  // A key outside the eight gives null rather than a default format.
  EXPECT_EQ(FormatoImportacionDeClave("gdm"), nullptr);
  // The key list separates the entries with commas, except for "o" before the last.
  EXPECT_EQ(ClavesImportacion(), "nxyzc, multi, acad, acu, set530, sokkia, advantage o magellan");
}

TEST_F(Importacion, NxyzcYSuFormaAcadDanElMismoRegistro) {
  const struct {
    const char* nxyzc;
    const char* acad;
  } casos[] = {
      {"101 1000.5 2000.25 100.125 ARBOL", "*101 1000.5 2000.25 100.125* ARBOL"},
      {"101,1000.5,2000.25,100.125,ARBOL", "X101,1000.5,2000.25,100.1257,ARBOL"},
      {"\t 101\t1000.5 , 2000.25\t100.125", "\t P101\t1000.5 , 2000.25\t100.125;"},
  };
  // The acad form allows a marker before the name, a marker after Z and a trailing semicolon. Each
  // pair is imported into the same job, and the acad record must be identical to the nxyzc one.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.nxyzc);
    ASSERT_EQ(Importa("nxyzc", Crlf({c.nxyzc}), "A.asc").fin, ResultadoProceso::Fin::kCompleto);
    const RegRes nxyzc = Registro(1);
    ASSERT_EQ(Importa("acad", Crlf({c.acad}), "B.asc").fin, ResultadoProceso::Fin::kCompleto);
    EXPECT_EQ(Registro(1), nxyzc);
    EXPECT_EQ(Recorta(nxyzc.Punto), "101");
    EXPECT_EQ(nxyzc.X, Fijo4(1000.5));
    EXPECT_EQ(nxyzc.Y, Fijo4(2000.25));
    EXPECT_EQ(nxyzc.Z, Fijo4(100.125));
    EXPECT_EQ(Recorta(nxyzc.Estacion), "");
    EXPECT_EQ(nxyzc.AngH, Fijo4());
    EXPECT_EQ(nxyzc.EsEstacion, 0);
  }
}

TEST_F(Importacion, ListaDeCoordenadasHaceElTrabajoEntero) {
  trabajo_.Codigos.Anade("AR", "ARBOL");
  trabajo_.BasesAceptadas = true;
  // The blank line is skipped. AR is translated through the job's code table, while the unknown
  // code X is kept as it is. ABCDEFG is cut to five characters and counted once in
  // NombresRecortados.
  const ResultadoProceso r = Importa("nxyzc", Crlf({"1 10 20 30 AR", " \t ", "2 11 21 31 X", "ABCDEFG 1 2 3"}));
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto);
  EXPECT_EQ(r.NumRegistros, 3);
  EXPECT_EQ(r.MensajeFinal, "Proceso Finalizado\r\nNºPuntos:  3");
  EXPECT_EQ(r.NombresRecortados, 1);
  EXPECT_EQ(trabajo_.nomfitxer, obra_.Fichero("CAMPO.asc"));
  EXPECT_EQ(trabajo_.UltimoFichero, obra_.Fichero("CAMPO.asc"));
  EXPECT_FALSE(trabajo_.DatosAngulares);
  EXPECT_EQ(Recorta(Registro(1).Codigo), "ARBOL");
  EXPECT_EQ(Recorta(Registro(2).Codigo), "X");
  EXPECT_EQ(Registro(3).Punto, "ABCDE");
  // Record 1 counts the records and says coordinates; the bases file is new
  // and empty even with an accepted working set; the lines file is empty.
  const CabeceraResultados cabecera = FicheroResultados::Abre(obra_.Fichero("CAMPO.res")).LeeCabecera();
  EXPECT_EQ(cabecera.NumRegistros, 3);
  EXPECT_FALSE(cabecera.DatosAngulares);
  // NumBases stays 0 even though BasesAceptadas was set before the import.
  EXPECT_EQ(trabajo_.NumBases, 0);
  EXPECT_TRUE(Existe("CAMPO.bss"));
  EXPECT_EQ(LeeBytes(obra_.Fichero("CAMPO.lin")), "");
  EXPECT_EQ(FicherosEnObra(), 4u);
}

TEST_F(Importacion, MagellanNumeroYCodigo) {
  const struct {
    const char* linea;
    const char* punto;
    const char* codigo;
  } casos[] = {
      {"007,2000.5,1000.25,100,a,b,c,d,\"ARBOL\"", "7", "ARBOL"},
      {" 12 ,2000.5,1000.25,100,a,b,c,d,XPOSTEX", "12", "POSTE"},
      {"WPT1,2000.5,1000.25,100,a,b,c,d,\"\"", "WPT1", ""},
      {"3,2000.5,1000.25,100,a,b,c,d,\"BORDE\",mas", "3", "BORDE"},
      {"4,2000.5,1000.25,100", "4", ""},
  };
  // The expected values show the parsing rules. The name drops leading zeros and blanks. Field 2
  // goes to Y and field 3 to X. The code comes from field 9 with its quotes removed; the unquoted
  // XPOSTEX is expected as POSTE, and fields after the code are ignored. A four-field line gives
  // an empty code.
  for (const auto& c : casos) {
    SCOPED_TRACE(c.linea);
    ASSERT_EQ(Importa("magellan", Crlf({"Nombre,Norte,Este,Cota", c.linea})).fin, ResultadoProceso::Fin::kCompleto);
    EXPECT_EQ(trabajo_.NumRegistros, 1);
    EXPECT_EQ(Recorta(Registro(1).Punto), c.punto);
    EXPECT_EQ(Recorta(Registro(1).Codigo), c.codigo);
    EXPECT_EQ(Registro(1).X, Fijo4(1000.25));  // field 3
    EXPECT_EQ(Registro(1).Y, Fijo4(2000.5));   // field 2
    EXPECT_EQ(Registro(1).Z, Fijo4(100));
  }
}

TEST_F(Importacion, MagellanCuentaLasLineasQueNoSonPuntos) {
  // The header and the closing "fin" line both count as unread. LineasInforme turns that count
  // into a single report line.
  const ResultadoProceso r = Importa("magellan", Crlf({"Nombre,Norte,Este,Cota", "1,2,3,4", "fin"}));
  EXPECT_EQ(r.LineasNoLeidas, 2);
  EXPECT_EQ(LineasInforme(r), std::vector<std::string>{"Líneas no leídas: 2"});
}

TEST_F(Importacion, Set530LeeLasColumnasDeSusPuntos) {
  // An 08KI line carries a point: the name from column 5, then X, Y and Z every 16 columns from
  // column 21. Only five characters of PUNTO12 are kept.
  const std::string punto = EnColumnas({{1, "08KI"}, {5, "PUNTO12"}, {21, "1000.123"}, {37, "2000.456"}, {53, "99.5"}});
  const std::string otro = EnColumnas({{1, "08TP"}, {5, "7"}, {21, "1"}, {37, "2"}, {53, "3"}});
  const ResultadoProceso r =
      Importa("set530", Crlf({"00NMSDR33 V04-04.02", punto.c_str(), "02TP0001", otro.c_str()}), "C.sdr");
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto);
  EXPECT_EQ(r.NumRegistros, 2);
  EXPECT_EQ(r.LineasNoLeidas, 2);
  EXPECT_EQ(Registro(1).Punto, "PUNTO");
  EXPECT_EQ(Registro(1).X, Fijo4(1000.123));
  EXPECT_EQ(Registro(1).Y, Fijo4(2000.456));
  EXPECT_EQ(Registro(1).Z, Fijo4(99.5));
  EXPECT_EQ(Recorta(Registro(2).Punto), "7");
  // The Sokkia imports leave the lines file alone.
  EXPECT_FALSE(Existe("C.lin"));
}

TEST_F(Importacion, FicheroQueNoEsSokkiaNoDejaNada) {
  // For both Sokkia keys, a file without a Sokkia header is cancelled with one error before any
  // derived file is written.
  for (const char* clave : {"set530", "sokkia"}) {
    SCOPED_TRACE(clave);
    preguntas_.errores.clear();
    const ResultadoProceso r = Importa(clave, Crlf({"1 10 20 30", "02TP"}));
    EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
    EXPECT_EQ(preguntas_.errores, std::vector<std::string>{"No es un fichero Sokkia"});
    EXPECT_EQ(FicherosEnObra(), 1u);
    EXPECT_FALSE(trabajo_.HayResultados());
  }
}

// Sokkia magnetic card lines.
std::string Estacion02(const char* nombre, const char* x, const char* y, const char* z, const char* ai) {
  // A 02 station line: name at column 5, X at 9, Y at 19, Z at 29 and instrument height at 39.
  return EnColumnas({{1, "02"}, {5, nombre}, {9, x}, {19, y}, {29, z}, {39, ai}});
}
std::string Mira03(const char* altura) { return EnColumnas({{1, "03"}, {5, altura}}); }
std::string Obs09(const char* punto, const char* dg, const char* v, const char* h) {
  // A 09 observation: point at column 9, distance at 13, vertical angle at 23, horizontal angle at
  // 33.
  return EnColumnas({{1, "09"}, {9, punto}, {13, dg}, {23, v}, {33, h}});
}

TEST_F(Importacion, SokkiaObservacionesSoloTrasEstacionYMira) {
  const std::string e1 = Estacion02("E1", "1000.000", "2000.000", "100.000", "1.500");
  const std::string m = Mira03("1.300");
  const std::string antes = Obs09("9", "10.000", "100.0000", "100.0000");
  const std::string p1 = Obs09("1", "10.000", "100.0000", "100.0000");
  const ResultadoProceso r =
      Importa("sokkia", Crlf({antes.c_str(), m.c_str(), e1.c_str(), antes.c_str(), m.c_str(), p1.c_str(), "05 nada"}));
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto);
  ASSERT_EQ(r.NumRegistros, 1);
  // The "09" before any station, the "03" before it and the "09" before the
  // target height are skipped, as is the "05".
  EXPECT_EQ(r.LineasNoLeidas, 4);
  const RegRes p = Registro(1);
  EXPECT_EQ(Recorta(p.Punto), "1");
  EXPECT_EQ(Recorta(p.Estacion), "E1");
  EXPECT_EQ(p.AlturaI, Fijo4(1.5));
  EXPECT_EQ(p.AlturaP, Fijo4(1.3));
  // With a level sight (V 100 gon) and a horizontal angle of 100 gon from E1 at (1000, 2000, 100),
  // the 10 m distance puts the point at X 1010, Y 2000. Z is 100 + 1.5 instrument height - 1.3
  // target height = 100.2.
  EXPECT_EQ(p.X, Fijo4(1010));
  EXPECT_EQ(p.Y, Fijo4(2000));
  EXPECT_EQ(p.Z, Fijo4(100.2));
  EXPECT_EQ(p.Desorientacion, Fijo4());
  EXPECT_TRUE(trabajo_.DatosAngulares);
  EXPECT_FALSE(trabajo_.OrientRelativa);
  ASSERT_EQ(trabajo_.NumBases, 1);
  EXPECT_EQ(Base(1).Nombre, "E1   ");
  EXPECT_EQ(Base(1).X, Fijo4(1000));
  EXPECT_EQ(Base(1).AlturaInst, Fijo4(1.5));
}

TEST_F(Importacion, SokkiaEstacionPosteriorEnElUltimoPunto) {
  const std::string e1 = Estacion02("E1", "1000.000", "2000.000", "100.000", "1.500");
  // Before any observation a later station keeps its own coordinates.
  const std::string e0 = Estacion02("E0", "500.000", "600.000", "50.000", "1.000");
  const std::string m = Mira03("1.500");
  const std::string p1 = Obs09("1", "10.000", "100.0000", "100.0000");
  const std::string e2 = Estacion02("E2", "0", "0", "0", "1.600");
  const std::string p2 = Obs09("2", "20.000", "100.0000", "0.0000");
  const ResultadoProceso r =
      Importa("sokkia", Crlf({e0.c_str(), e1.c_str(), m.c_str(), p1.c_str(), e2.c_str(), p2.c_str()}), "D.asc");
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto);
  ASSERT_EQ(trabajo_.NumBases, 3);
  // E0 and E1 come before any observation, so both are stored with their own coordinates and three
  // bases result.
  EXPECT_EQ(Base(2).X, Fijo4(1000));  // E1 with its own coordinates (P7)
  // E2 takes point 1's computed coordinates, and point 1 becomes a station.
  EXPECT_EQ(Base(3).Nombre, "E2   ");
  // E2 is given as zeros after point 1, so it takes point 1's computed position. That is (1010,
  // 2000, 100), because here the instrument and target heights are both 1.5.
  EXPECT_EQ(Base(3).X, Fijo4(1010));
  EXPECT_EQ(Base(3).Y, Fijo4(2000));
  EXPECT_EQ(Base(3).Z, Fijo4(100));
  EXPECT_EQ(Base(3).AlturaInst, Fijo4(1.6));
  EXPECT_EQ(Registro(1).EsEstacion, -1);
  EXPECT_EQ(Registro(2).EsEstacion, 0);
  EXPECT_EQ(Recorta(Registro(2).Estacion), "E2");
  // From E2, a 20 m level sight at 0 gon lands at Y 2000 + 20 = 2020. Z is 100 + 1.6 - 1.5 =
  // 100.1.
  EXPECT_EQ(Registro(2).X, Fijo4(1010));
  EXPECT_EQ(Registro(2).Y, Fijo4(2020));
  EXPECT_EQ(Registro(2).Z, Fijo4(100.1));
  EXPECT_FALSE(Existe("D.lin"));
}

// An ADVANTAGE line: distance 8-14, horizontal 18-22, vertical 28-32.
std::string Advantage(const char* dg, const char* h, const char* v) {
  return EnColumnas({{1, "$LA1KA"}, {8, dg}, {18, h}, {28, v}});
}

TEST_F(Importacion, AdvantageGradosAGonios) {
  const std::string a = Advantage("10.000", "90", "90");
  const std::string b = Advantage(",0.000", "90", "90");
  const std::string c = Advantage("5.000", "180", "45");
  preguntas_.referencia = std::array<double, 3>{500, 600, 50};
  // The reference coordinates are asked for once for the whole file. Of the four lines only a and
  // c become records, and one line is counted as unread.
  const ResultadoProceso r = Importa("advantage", Crlf({a.c_str(), b.c_str(), "", c.c_str()}));
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto);
  ASSERT_EQ(r.NumRegistros, 2);
  EXPECT_EQ(r.LineasNoLeidas, 1);
  EXPECT_EQ(preguntas_.referenciasPedidas, 1);
  // Degrees are multiplied by exactly 400/360, so 90° is stored as 100 gon and 180° as 200. A 10 m
  // level sight at 100 gon from (500, 600) gives X 510.
  EXPECT_EQ(Registro(1).AngH, Fijo4(100));  // 400/360, not 1.1111
  EXPECT_EQ(Registro(1).AngV, Fijo4(100));
  EXPECT_EQ(Registro(1).DistG, Fijo4(10));
  EXPECT_EQ(Registro(1).AlturaI, Fijo4(1.5));
  EXPECT_EQ(Registro(1).X, Fijo4(510));
  EXPECT_EQ(Registro(1).Y, Fijo4(600));
  EXPECT_EQ(Registro(1).Punto, "1    ");  // generated names without a blank
  EXPECT_EQ(Registro(2).Punto, "2    ");
  EXPECT_EQ(Registro(2).AngH, Fijo4(200));
  EXPECT_EQ(Registro(2).AngV, Fijo4(150));
}

TEST_F(Importacion, AdvantageLineaAjenaConSuNumero) {
  const std::string a = Advantage("10.000", "90", "90");
  const ResultadoProceso r = Importa("advantage", Crlf({a.c_str(), "", "$LA2 otra cosa", a.c_str()}));
  EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
  EXPECT_EQ(preguntas_.errores, std::vector<std::string>{"Formato de Fichero Incorrecto\r\nError en linea: 3"});
  EXPECT_EQ(FicherosEnObra(), 1u);
}

TEST_F(Importacion, AdvantageCanceladoEnCoordenadas) {
  // With no reference coordinates supplied, the prompt counts as declined: the import cancels,
  // shows no error and writes nothing.
  preguntas_.referencia.reset();
  const std::string a = Advantage("10.000", "90", "90");
  EXPECT_EQ(Importa("advantage", Crlf({a.c_str()})).fin, ResultadoProceso::Fin::kCancelado);
  EXPECT_TRUE(preguntas_.errores.empty());
  EXPECT_EQ(FicherosEnObra(), 1u);
}

TEST_F(Importacion, FormatoMultipleCoordenadasOAngulos) {
  // In the first file fields are split by commas or blanks. Values beyond the layout (50 100 12.5)
  // are ignored, so AngH stays zero.
  const std::string fichero = Crlf({"P1, 100.5, 200.25, 10 ARBOL 50 100 12.5", "", "P2 1 2 3 X 0 0 0"});
  opciones_.Columnas = ColumnasEnUso(std::vector<ColumnaAscii>{ColumnaAscii::kPunto, ColumnaAscii::kX, ColumnaAscii::kY,
                                                               ColumnaAscii::kZ, ColumnaAscii::kCodigo,
                                                               ColumnaAscii::kNinguna, ColumnaAscii::kAngH});
  ASSERT_EQ(opciones_.Columnas.size(), 5u);  // the first empty list ends the layout
  ASSERT_EQ(Importa("multi", fichero).fin, ResultadoProceso::Fin::kCompleto);
  EXPECT_FALSE(trabajo_.DatosAngulares);
  EXPECT_EQ(trabajo_.NumRegistros, 2);  // the blank line is skipped
  EXPECT_EQ(Recorta(Registro(1).Punto), "P1");
  EXPECT_EQ(Registro(1).X, Fijo4(100.5));
  EXPECT_EQ(Registro(1).Z, Fijo4(10));
  EXPECT_EQ(Recorta(Registro(1).Codigo), "ARBOL");
  EXPECT_EQ(Registro(1).AngH, Fijo4());

  // There is no point column here, so each record is named by its number. Having angle columns
  // makes the job angular. The second line, with only X, Y and Z, still becomes a record. Mira
  // fills AlturaP and Instrumento fills AlturaI.
  opciones_.Columnas = {ColumnaAscii::kX,    ColumnaAscii::kY,          ColumnaAscii::kZ,     ColumnaAscii::kCodigo,
                        ColumnaAscii::kAngH, ColumnaAscii::kAngV,       ColumnaAscii::kDistG, ColumnaAscii::kDistRedu,
                        ColumnaAscii::kMira, ColumnaAscii::kInstrumento};
  ASSERT_EQ(Importa("multi", Crlf({"1 2 3 C 4 5 6 7 8 9", "1 2 3"})).fin, ResultadoProceso::Fin::kCompleto);
  EXPECT_TRUE(trabajo_.DatosAngulares);
  EXPECT_EQ(Registro(1).Punto, "1    ");  // the record number
  EXPECT_EQ(Registro(2).Punto, "2    ");
  const RegRes r = Registro(1);
  EXPECT_EQ(r.AngH, Fijo4(4));
  EXPECT_EQ(r.AngV, Fijo4(5));
  EXPECT_EQ(r.DistG, Fijo4(6));
  EXPECT_EQ(r.DistRedu, Fijo4(7));
  EXPECT_EQ(r.AlturaP, Fijo4(8));
  EXPECT_EQ(r.AlturaI, Fijo4(9));
  EXPECT_EQ(FicheroResultados::Abre(obra_.Fichero("CAMPO.res")).LeeCabecera().DatosAngulares, true);

  // An empty layout cancels with an error even though the file has data.
  opciones_.Columnas.clear();
  EXPECT_EQ(Importa("multi", fichero).fin, ResultadoProceso::Fin::kCancelado);
  EXPECT_EQ(preguntas_.errores.back(), "No hay formato definido");
}

// None of these contents holds an importable point: an empty file, blanks only, a Magellan header
// only, and ACU header and job lines with no points. All cancel with the same message naming the
// file, and nothing new is written.
TEST_F(Importacion, SinDatosNoDejaNada) {
  const struct {
    const char* clave;
    std::string contenido;
  } casos[] = {
      {"nxyzc", ""},
      {"nxyzc", Crlf({" ", "\t \t", ""})},
      {"magellan", Crlf({"Nombre,Norte,Este,Cota"})},
      {"acu", Crlf({"00NMSC V10-70", "10NMJOB1"})},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.clave + (" " + c.contenido));
    preguntas_.errores.clear();
    const ResultadoProceso r = Importa(c.clave, c.contenido, "VACIO.asc");
    EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
    EXPECT_EQ(preguntas_.errores,
              std::vector<std::string>{"No hay datos que importar en " + obra_.Fichero("VACIO.asc")});
    EXPECT_EQ(FicherosEnObra(), 1u);
    EXPECT_FALSE(trabajo_.HayResultados());
  }
}

TEST_F(Importacion, FalloDejaElTrabajoAnteriorComoEstaba) {
  ASSERT_EQ(Importa("nxyzc", Crlf({"1 10 20 30", "2 11 21 31"}), "OBRA.asc").fin, ResultadoProceso::Fin::kCompleto);
  trabajo_.CierraFicheros();
  EscribeBytes(obra_.Fichero("OBRA.lin"), "lineas dibujadas");
  const std::string res = LeeBytes(obra_.Fichero("OBRA.res"));
  const std::string bss = LeeBytes(obra_.Fichero("OBRA.bss"));
  // A value beyond the stored range fails at its line.
  const ResultadoProceso r = Importa("nxyzc", Crlf({"1 10 20 30", "2 1e300 21 31"}), "OBRA.asc");
  EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
  ASSERT_EQ(preguntas_.errores.size(), 1u);
  EXPECT_EQ(preguntas_.errores[0].rfind("Error en " + obra_.Fichero("OBRA.asc") + ", línea 2: ", 0), 0u)
      << preguntas_.errores[0];
  // The earlier .res, .bss and .lin must be unchanged byte for byte. The job itself no longer
  // holds results.
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.res")), res);
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.bss")), bss);
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.lin")), "lineas dibujadas");
  EXPECT_EQ(FicherosEnObra(), 4u);
  EXPECT_FALSE(trabajo_.HayResultados());
}

TEST_F(Importacion, FicheroElegidoQueSeriaUnDerivadoSeRechaza) {
  for (const char* nombre : {"OBRA.res", "OBRA.bss", "OBRA.lin"}) {
    SCOPED_TRACE(nombre);
    preguntas_.errores.clear();
    // A file name the import would derive (.res, .bss, .lin) is refused before starting. The
    // result is kNoIniciado, the file is untouched and nomfitxer keeps its old value.
    trabajo_.nomfitxer = "antes";
    const std::string contenido = "1 10 20 30\r\n";
    const ResultadoProceso r = Importa("nxyzc", contenido, nombre);
    EXPECT_EQ(r.fin, ResultadoProceso::Fin::kNoIniciado);
    EXPECT_EQ(preguntas_.errores, std::vector<std::string>{kMensajeFicheroDerivado});
    EXPECT_EQ(LeeBytes(obra_.Fichero(nombre)), contenido);
    EXPECT_EQ(trabajo_.nomfitxer, "antes");
    // Removing each file keeps the folder to one chosen file per pass.
    fs::remove(obra_.Fichero(nombre));
  }
}

TEST(PreguntaOtroFormato, SoloCuandoElFicheroEsDeOtroFormato) {
  const std::string nxyzc = Crlf({"1 10 20 30", "2 11 21 31"});
  const std::string gdm = Crlf({"50=OBRA", "2=E1", "5=1"});
  // A question comes back only when the content is recognised as another format. Content that
  // matches the chosen format, matches its acad form, or is not recognised at all gives nullopt.
  EXPECT_EQ(PreguntaOtroFormato(nxyzc, *FormatoImportacionDeClave("nxyzc")), std::nullopt);
  EXPECT_EQ(PreguntaOtroFormato(nxyzc, *FormatoImportacionDeClave("acad")), std::nullopt);
  EXPECT_EQ(PreguntaOtroFormato("nada que ver\r\n", *FormatoImportacionDeClave("magellan")), std::nullopt);
  EXPECT_EQ(PreguntaOtroFormato(nxyzc, *FormatoImportacionDeClave("magellan")),
            "El fichero parece fichero ASCII (nxyzc). ¿Importarlo como Ficheros Ascii MAGELLAN?");
  EXPECT_EQ(PreguntaOtroFormato(gdm, *FormatoImportacionDeClave("acu")),
            "El fichero parece fichero de etiquetas GDM (Geodimeter, Trimble 3600/5600). ¿Importarlo como Fichero "
            "ACU (*.dc)?");
}

// ------------------------------------------------------------------ ACU

const std::string kCabeceraAcu = "00NMSC V10-70       0000                211121";

class ImportacionAcu : public Importacion {
 protected:
  ResultadoProceso ImportaAcu(std::vector<std::string> lineas) {
    // Every ACU job gets the header prepended and is imported as JOB.dc, so repeated calls in one
    // test overwrite the same job files.
    lineas.insert(lineas.begin(), kCabeceraAcu);
    return Importa("acu", Crlf(lineas), "JOB.dc");
  }
};

TEST_F(ImportacionAcu, EstacionOrientadaYObservacion) {
  const ResultadoProceso r = ImportaAcu({
      PuntoAcu("69KI", "E1", "1000", "2000", "100", "BASE", "12"),
      PuntoAcu("69KI", "R", "1000", "2100", "101", "", "12"),
      Acu("E0NM", {"E1", "1.500"}),
      Acu("E1NM", {"E1", "R", "", "50.00000"}),
      Acu("77NM", {"1.300", "10"}),
      Acu("D9F1", {"E1", "7", "10.000", "100.00000", "150.00000", "COD"}, '1'),
      "TM,controlador,exporta",
  });
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto);
  // With no factor record in the job, the factor shown is 1, printed to fourteen decimals.
  EXPECT_EQ(preguntas_.factoresMostrados, std::vector<std::string>{"1.00000000000000"});
  EXPECT_EQ(r.LineasNoLeidas, 2);  // the header and the "TM" line
  ASSERT_EQ(trabajo_.NumBases, 2);
  EXPECT_EQ(Recorta(Base(1).Codigo), "BASE");
  EXPECT_EQ(Base(1).AlturaInst, Fijo4(1.5));
  EXPECT_EQ(Base(1).Desorientacion, Fijo4());  // the orientation stays out of the base
  ASSERT_EQ(r.NumRegistros, 1);
  const RegRes p = Registro(1);
  EXPECT_EQ(Recorta(p.Estacion), "E1");
  EXPECT_EQ(Recorta(p.Punto), "7");
  EXPECT_EQ(p.Desorientacion, Fijo4(350));  // 0 - 50 brought into 0..400
  EXPECT_EQ(p.AngH, Fijo4(150));
  EXPECT_EQ(p.AngV, Fijo4(100));
  EXPECT_EQ(p.DistG, Fijo4(10.01));  // the prism constant in millimetres
  // The azimuth is the horizontal reading 150 plus the orientation 350, which is 500 and reduces
  // to 100 gon. That puts the point 10.01 east of E1.
  EXPECT_EQ(p.Azimut, Fijo4(100));
  EXPECT_EQ(p.X, Fijo4(1010.01));
  EXPECT_EQ(p.Y, Fijo4(2000));
  // Z is 100 + 1.5 instrument height - 1.3 target height with a level sight.
  EXPECT_EQ(p.Z, Fijo4(100.2));
  EXPECT_EQ(p.AlturaI, Fijo4(1.5));
  EXPECT_EQ(p.AlturaP, Fijo4(1.3));
  EXPECT_EQ(Recorta(p.Codigo), "COD");
  EXPECT_TRUE(FicheroResultados::Abre(obra_.Fichero("JOB.res")).LeeCabecera().DatosAngulares);
}

TEST_F(ImportacionAcu, EstacionDesconocidaSePideYSinVisualNoSeOrienta) {
  preguntas_.coordenadas.push_back({1000, 2000, 100});
  // E9 is neither a base nor a 69 point, so its coordinates are asked for and taken from the
  // queued answer. The backsight NADIE is unknown, so no orientation is applied, and point 1 lies
  // 10 m east.
  const ResultadoProceso r = ImportaAcu({
      Acu("E0NM", {"E9", "1.000"}),
      Acu("E1NM", {"E9", "NADIE", "", "50"}),
      Acu("D9F1", {"E9", "1", "10", "100", "100"}, '1'),
  });
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto);
  EXPECT_EQ(preguntas_.pedidas,
            std::vector<std::string>{"Estación E9 no existente\r\n\r\nPor farvor, inserte Coordenadas"});
  ASSERT_EQ(trabajo_.NumBases, 1);
  EXPECT_EQ(Base(1).Nombre, "E9   ");
  EXPECT_EQ(Base(1).AlturaInst, Fijo4(1));
  EXPECT_EQ(Registro(1).Desorientacion, Fijo4());
  EXPECT_EQ(Registro(1).X, Fijo4(1010));

  // "Finalizar" cancels the import and leaves the earlier job's files.
  trabajo_.CierraFicheros();
  const std::string res = LeeBytes(obra_.Fichero("JOB.res"));
  // Only one set of coordinates was queued, and this run asks for E9 again.
  const ResultadoProceso cancelado =
      ImportaAcu({Acu("E0NM", {"E9", "1.000"}), Acu("D9F1", {"E9", "1", "10", "100", "100"})});
  EXPECT_EQ(cancelado.fin, ResultadoProceso::Fin::kCancelado);
  EXPECT_EQ(LeeBytes(obra_.Fichero("JOB.res")), res);
  EXPECT_EQ(FicherosEnObra(), 4u);
}

TEST_F(ImportacionAcu, ClasesDeObservacionYReferenciaSoloAngular) {
  preguntas_.coordenadas.push_back({0, 0, 0});
  // Status '1' is taken. ':' (eliminated) and D9F2 with '3' (stakeout) are left out by default.
  // The '5' reference only reports its azimuth and gives no record.
  const std::vector<std::string> trabajo = {
      Acu("E0NM", {"E1", "0"}),
      Acu("D9F1", {"E1", "1", "10", "100", "0"}, '1'),
      Acu("D9F1", {"E1", "2", "10", "100", "0"}, ':'),  // Eliminados
      Acu("D9F2", {"E1", "3", "10", "100", "0"}, '3'),  // Replanteados
      Acu("D9F1", {"E1", "REF", "", "", "123.4567"}, '5'),
  };
  ASSERT_EQ(ImportaAcu(trabajo).fin, ResultadoProceso::Fin::kCompleto);
  EXPECT_EQ(trabajo_.NumRegistros, 1);
  EXPECT_EQ(preguntas_.informados,
            std::vector<std::string>{"La referencia REF se ha procesado\r\ncon el azimut 123.4567"});

  // The rerun asks for E1's coordinates again, so a new set is queued. Turning the eliminated
  // class on adds point 2 as the second record.
  preguntas_.coordenadas.push_back({0, 0, 0});
  preguntas_.propiedades.Clases[static_cast<std::size_t>(ClaseAcu::kEliminados)] = true;
  ASSERT_EQ(ImportaAcu(trabajo).fin, ResultadoProceso::Fin::kCompleto);
  ASSERT_EQ(trabajo_.NumRegistros, 2);
  EXPECT_EQ(Recorta(Registro(2).Punto), "2");
}

TEST_F(ImportacionAcu, PuntosConCoordenadas) {
  // Origin 12 points become bases, and a repeated C1 is ignored. The origin 11 point K1 is left
  // out by default. CC2 lacks X and gives no record. A 69FD with zero coordinates becomes a base
  // at the already written point of that name, with its own code; F2 becomes a base at its own
  // coordinates. The 69FD for C1 adds no base.
  const std::vector<std::string> trabajo = {
      PuntoAcu("69KI", "C1", "10", "20", "30", "CTRL", "12"),
      PuntoAcu("69KI", "C1", "99", "99", "99", "OTRA", "12"),  // a base already
      PuntoAcu("69KI", "K1", "11", "21", "31", "TEC", "11"),
      PuntoAcu("69CC", "CC1", "12", "22", "32", "CALC", ""),
      PuntoAcu("69CC", "CC2", "", "22", "32", "CALC", ""),
      PuntoAcu("69FD", "CC1", "0", "0", "0", "FD", ""),
      PuntoAcu("69FD", "F2", "13", "23", "33", "FD2", ""),
      PuntoAcu("69FD", "C1", "0", "0", "0", "", ""),
      PuntoAcu("69IX", "X1", "14.12345", "24", "34", " CON ", ""),
  };
  ASSERT_EQ(ImportaAcu(trabajo).fin, ResultadoProceso::Fin::kCompleto);
  // Presets: keyed points not taken, construction points taken.
  ASSERT_EQ(trabajo_.NumRegistros, 2);
  EXPECT_EQ(Recorta(Registro(1).Punto), "CC1");
  EXPECT_EQ(Registro(1).X, Fijo4(12));
  EXPECT_EQ(Registro(1).Y, Fijo4(22));
  EXPECT_EQ(Recorta(Registro(1).Codigo), "CALC");
  EXPECT_EQ(Recorta(Registro(1).Estacion), "");
  EXPECT_EQ(Recorta(Registro(2).Punto), "X1");
  EXPECT_EQ(Registro(2).X, Fijo4(14.1234));     // four decimals, half to even
  EXPECT_EQ(Registro(2).Codigo, " CON      ");  // untrimmed
  ASSERT_EQ(trabajo_.NumBases, 3);
  EXPECT_EQ(Base(1).Nombre, "C1   ");
  EXPECT_EQ(Base(1).X, Fijo4(10));
  EXPECT_EQ(Recorta(Base(1).Codigo), "CTRL");
  EXPECT_EQ(Base(2).Nombre, "CC1  ");  // at the point written before
  EXPECT_EQ(Base(2).X, Fijo4(12));
  EXPECT_EQ(Recorta(Base(2).Codigo), "FD");
  EXPECT_EQ(Base(3).Nombre, "F2   ");  // at its own coordinates
  EXPECT_EQ(Base(3).Z, Fijo4(33));

  // Turning keyed points on brings K1 in first, and turning construction off drops X1, while CC1
  // is still taken.
  preguntas_.propiedades.Clases[static_cast<std::size_t>(ClaseAcu::kCargados)] = true;
  preguntas_.propiedades.Clases[static_cast<std::size_t>(ClaseAcu::kConstruccion)] = false;
  ASSERT_EQ(ImportaAcu(trabajo).fin, ResultadoProceso::Fin::kCompleto);
  ASSERT_EQ(trabajo_.NumRegistros, 2);
  EXPECT_EQ(Recorta(Registro(1).Punto), "K1");
  EXPECT_EQ(Recorta(Registro(1).Codigo), "TEC");
  EXPECT_EQ(Recorta(Registro(2).Punto), "CC1");
}

TEST_F(ImportacionAcu, FactorDelTrabajo) {
  std::string factor = "64KI>";
  // The factor starts at column 102. It is shown to fourteen decimals but applied only when the
  // properties ask for it, so the first import keeps DistRedu at 100.
  factor.resize(101, ' ');
  factor += "0.999000000000000";
  const std::vector<std::string> trabajo = {
      factor,
      PuntoAcu("69KI", "E1", "0", "0", "0", "", "12"),
      Acu("E0NM", {"E1", "0"}),
      Acu("D9F1", {"E1", "1", "100", "100", "100"}, '1'),
  };
  ASSERT_EQ(ImportaAcu(trabajo).fin, ResultadoProceso::Fin::kCompleto);
  EXPECT_EQ(preguntas_.factoresMostrados, std::vector<std::string>{"0.99900000000000"});
  EXPECT_EQ(Registro(1).DistRedu, Fijo4(100));
  preguntas_.propiedades.AplicarFactor = true;
  preguntas_.propiedades.Factor = 0.999;
  ASSERT_EQ(ImportaAcu(trabajo).fin, ResultadoProceso::Fin::kCompleto);
  // 100 × 0.999 = 99.9. The reduced distance also places the point, so X becomes 99.9 as well.
  EXPECT_EQ(Registro(1).DistRedu, Fijo4(99.9));
  EXPECT_EQ(Registro(1).X, Fijo4(99.9));
}

}  // namespace
}  // namespace velorin
