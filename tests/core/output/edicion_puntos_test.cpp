/*
 * Checks the point editing functions on a small job held in a temporary folder: renumbering,
 * deleting ranges with their lines, changing codes and coordinates, changing the prism height and
 * turning a point into a station. Each function takes the Trabajo with its open files and the
 * typed text, and returns a ResultadoEdicion whose estado and mensaje say whether the edit was
 * done or why not. The fixture builds OBRA.res and OBRA.bss, and OBRA.lin when asked. Ficheros
 * snapshots the bytes of all three so the tests can show that a refusal writes nothing.
 * PasaAEstacion asks for names through a PreguntaNombreEstacion, which is answered here from a
 * script.
 */
#include "core/output/edicion_puntos.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>

#include "carpeta_temporal.h"
#include "core/output/lineas.h"
#include "core/shell/error.h"
#include "core/shell/numeros.h"
#include "core/shell/texto.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::LeeBytes;
using Estado = ResultadoEdicion::Estado;

// One record of a small job: a point number (" 0" for a station) and what
// tells the records apart.
struct Fila {
  const char* punto;
  const char* codigo = "";
  // x feeds only the easting; Y and Z are fixed for every record.
  double x = 0;
};

// A job with its result, bases and lines files open as the main window
// holds them.
class EdicionPuntos : public ::testing::Test {
 protected:
  // Every record shares station 1 and the same survey values: AngV 100, reduced distance 25, prism
  // 1.5, instrument 1.6 and Z 100.
  void Crea(std::initializer_list<Fila> filas, std::int16_t tipoDatos = 0) {
    trabajo_.nomfitxer = obra_.Fichero("OBRA.res");
    trabajo_.Resultados.emplace(FicheroResultados::Crea(obra_.Fichero("OBRA.res")));
    int n = 0;
    for (const Fila& f : filas) {
      RegRes r;
      r.Estacion = "1";
      r.Punto = f.punto;
      r.Codigo = f.codigo;
      r.X = Fijo4(f.x);
      r.Y = Fijo4(2000.0);
      r.Z = Fijo4(100.0);
      r.AngH = Fijo4(50.0);
      r.AngV = Fijo4(100.0);
      r.DistG = Fijo4(25.0);
      r.DistRedu = Fijo4(25.0);
      r.AlturaP = Fijo4(1.5);
      r.AlturaI = Fijo4(1.6);
      trabajo_.Resultados->Escribe(++n, r);
    }
    // Record 1 is rewritten last because it carries the job's record count and its kind of data.
    // tipoDatos 0 means angular data; 1 or -1 means coordinates.
    RegRes primero = trabajo_.Resultados->Lee(1);
    primero.NumRegistros = static_cast<std::int16_t>(n);
    primero.TipoDatos = tipoDatos;
    trabajo_.Resultados->Escribe(1, primero);
    trabajo_.NumRegistros = n;

    // The only base is station 1 at Z 100, which the prism-height cases start from.
    trabajo_.Bases.emplace(FicheroBases::Crea(obra_.Fichero("OBRA.bss")));
    RegBase estacion;
    estacion.Nombre = "1";
    estacion.Z = Fijo4(100.0);
    estacion.NumBases = 1;
    trabajo_.Bases->Escribe(1, estacion);
    trabajo_.NumBases = 1;
  }

  // Lines as pairs of point numbers, the count in record 1.
  void CreaLineas(std::initializer_list<std::pair<const char*, const char*>> lineas) {
    FicheroLineas f = FicheroLineas::Crea(obra_.Fichero("OBRA.lin"));
    int n = 0;
    for (const auto& [a, b] : lineas) {
      RegLinea l;
      l.PuntoA = a;
      l.PuntoB = b;
      l.ColorLinea = 255;
      f.Escribe(++n, l);
    }
    // The count is stored after all the line records are written.
    f.EscribeNumLineas(n);
  }

  std::vector<std::string> Puntos() const {
    std::vector<std::string> p;
    // The loop runs to RegistrosEnFichero, not to the job's count, so blanked records left at the
    // end of the file show up.
    for (int n = 1; n <= trabajo_.Resultados->RegistrosEnFichero(); ++n) {
      p.push_back(trabajo_.Resultados->Lee(n).Punto);
    }
    return p;
  }

  std::vector<std::string> Lineas() const {
    const FicheroLineas f = FicheroLineas::AbreLectura(obra_.Fichero("OBRA.lin"));
    std::vector<std::string> l;
    for (int n = 1; n <= f.LeeNumLineas(); ++n) {
      l.push_back(Recorta(f.Lee(n).PuntoA) + "-" + Recorta(f.Lee(n).PuntoB));
    }
    return l;
  }

  // The bytes of every file of the job.
  std::vector<std::string> Ficheros() const {
    std::vector<std::string> bytes;
    for (const char* nombre : {"OBRA.res", "OBRA.bss", "OBRA.lin"}) {
      const std::string ruta = obra_.Fichero(nombre);
      // A missing file gets a marker, so a test also notices a file being created.
      bytes.push_back(std::filesystem::exists(ruta) ? LeeBytes(ruta) : "(no existe)");
    }
    return bytes;
  }

  CarpetaTemporal obra_;
  Trabajo trabajo_;
};

TEST_F(EdicionPuntos, RenumeraSoloLosPuntosSaltandoLaEstacion) {
  Crea({{"100"}, {"101"}, {"102"}, {" 0"}, {"103"}, {"104"}, {"105"}, {"106"}});
  // Stations are skipped and not counted, so the five points 101 to 105 become 201 to 205 across
  // the station, which keeps " 0".
  const ResultadoEdicion r = Renumera(trabajo_, "101", "105", "201");
  ASSERT_TRUE(r.Hecho()) << r.mensaje;
  EXPECT_EQ(Puntos(),
            (std::vector<std::string>{"100  ", "201  ", "202  ", " 0   ", "203  ", "204  ", "205  ", "106  "}));
  EXPECT_EQ(ListaPuntos(trabajo_),
            (std::vector<std::string>{"100  ", "201  ", "202  ", "203  ", "204  ", "205  ", "106  "}));
  // Renumbering leaves the header's record count unchanged.
  EXPECT_EQ(trabajo_.Resultados->LeeCabecera().NumRegistros, 8);
}

TEST_F(EdicionPuntos, RenumeraDesdeElInicioTalComoSeTeclea) {
  Crea({{"1"}, {"2"}, {"3"}});
  // The start is written as typed, leading zeros included, and the following numbers count on from
  // its value: 0050, 51, 52.
  ASSERT_TRUE(Renumera(trabajo_, "1", "3", "0050").Hecho());
  EXPECT_EQ(Puntos(), (std::vector<std::string>{"0050 ", "51   ", "52   "}));
}

// Every refusal is decided before the first write: the files stay as they were.
TEST_F(EdicionPuntos, RenumerarRechazadoNoEscribeNada) {
  Crea({{"101"}, {"102"}, {"103"}, {" 0"}, {"104"}, {"105"}});
  CreaLineas({{"101", "102"}});
  const std::vector<std::string> antes = Ficheros();
  // A new number must fit in five characters. Point numbers in messages carry a blank where a
  // minus sign would go. "12A" looks for point 12, while "abc", "x7" and "2,5" are refused.
  struct Caso {
    const char* primero;
    const char* ultimo;
    const char* inicio;
    Estado estado;
    const char* mensaje;
  } casos[] = {
      {"101", "103", "99998", Estado::kRechazado, "Datos Incorrectos"},  // 100000 does not fit
      {"101", "105", "99996", Estado::kRechazado, "Datos Incorrectos"},  // five points: 99996..100000
      {"101", "105", "-2", Estado::kRechazado, "Datos Incorrectos"},     // -2, -1, 0: a point named 0
      {"101", "105", "123456", Estado::kRechazado, "Datos Incorrectos"},
      {"0", "105", "1", Estado::kRechazado, "Datos Incorrectos"},
      {"101", "abc", "1", Estado::kRechazado, "Datos Incorrectos"},
      {"101", "105", "0", Estado::kRechazado, "Datos Incorrectos"},
      {"101", "105", "", Estado::kRechazado, "Datos Incorrectos"},
      {"101", "105", "x7", Estado::kRechazado, "Datos Incorrectos"},
      {"101", "105", "2,5", Estado::kRechazado, "Datos Incorrectos"},
      {"27", "105", "1", Estado::kNoEncontrado, "El Punto  27 no existe"},
      {"101", "12A", "1", Estado::kNoEncontrado, "El Punto  12 no existe"},
      {"105", "101", "1", Estado::kOrdenInverso, "El punto inicial está después del punto final"},
  };
  // The same trabajo_ serves every case, which works only because each refusal leaves the files as
  // they were.
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.primero) + " " + c.ultimo + " " + c.inicio);
    const ResultadoEdicion r = Renumera(trabajo_, c.primero, c.ultimo, c.inicio);
    EXPECT_EQ(r.estado, c.estado);
    EXPECT_EQ(r.mensaje, c.mensaje);
    EXPECT_EQ(Ficheros(), antes);
  }
  // The last number that fits is taken.
  ASSERT_TRUE(Renumera(trabajo_, "101", "103", "99997").Hecho());
  // The three points become 99997, 99998 and 99999.
  EXPECT_EQ(Puntos()[2], "99999");
}

TEST_F(EdicionPuntos, EliminarUnPuntoQuitaSuRegistroYSusLineas) {
  Crea({{"1"}, {"2"}, {"3"}, {"4"}, {"5"}});
  CreaLineas({{"1", "2"}, {"3", "4"}, {"2", "4"}, {"5", "3"}, {"4", "5"}});
  const std::size_t largoResultados = LeeBytes(obra_.Fichero("OBRA.res")).size();
  const std::size_t largoLineas = LeeBytes(obra_.Fichero("OBRA.lin")).size();

  const ResultadoEdicion r = EliminaEntrePuntos(trabajo_, "3", "3");
  ASSERT_TRUE(r.Hecho()) << r.mensaje;
  EXPECT_EQ(Puntos(), (std::vector<std::string>{"1    ", "2    ", "4    ", "5    ", "     "}));
  // The freed record is an empty record as encoded and decoded, with no old data left in it.
  EXPECT_EQ(trabajo_.Resultados->Lee(5), DecodificaRegRes(CodificaRegRes(RegRes{})));
  EXPECT_EQ(trabajo_.NumRegistros, 4);
  EXPECT_EQ(trabajo_.Resultados->LeeCabecera().NumRegistros, 4);
  // TipoDatos 0 from Crea still reads as angular data.
  EXPECT_TRUE(trabajo_.Resultados->LeeCabecera().DatosAngulares);
  EXPECT_EQ(Lineas(), (std::vector<std::string>{"1-2", "2-4", "4-5"}));
  // Both files keep their length.
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.res")).size(), largoResultados);
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.lin")).size(), largoLineas);
}

TEST_F(EdicionPuntos, EliminarUnRangoConSuEstacionSinFicheroDeLineas) {
  Crea({{"1"}, {"2"}, {" 0"}, {"3"}, {"4"}, {"5"}});
  // The range runs by record, so the station between points 2 and 3 goes with them: three records
  // out, three blanks at the end.
  ASSERT_TRUE(EliminaEntrePuntos(trabajo_, "2", "3").Hecho());
  EXPECT_EQ(Puntos(), (std::vector<std::string>{"1    ", "4    ", "5    ", "     ", "     ", "     "}));
  EXPECT_EQ(trabajo_.Resultados->LeeCabecera().NumRegistros, 3);
  // With no lines file there is nothing to rewrite, and no file is made.
  EXPECT_FALSE(std::filesystem::exists(obra_.Fichero("OBRA.lin")));  // not created
}

TEST_F(EdicionPuntos, EliminarDesdeElRegistro1ConservaElTipoDeDatos) {
  Crea({{"1"}, {"2"}, {"3"}, {"4"}}, -1);
  // Removing record 1 moves the count and kind of data to the new first record, so point 3 now
  // holds count 2 and TipoDatos -1.
  ASSERT_TRUE(EliminaEntrePuntos(trabajo_, "1", "2").Hecho());
  const RegRes primero = trabajo_.Resultados->Lee(1);
  EXPECT_EQ(primero.Punto, "3    ");
  EXPECT_EQ(primero.NumRegistros, 2);
  EXPECT_EQ(primero.TipoDatos, -1);
  EXPECT_EQ(Puntos(), (std::vector<std::string>{"3    ", "4    ", "     ", "     "}));

  // Everything deleted: an empty job of the same kind.
  ASSERT_TRUE(EliminaEntrePuntos(trabajo_, "3", "4").Hecho());
  // Record 1 still holds the header when the job is empty.
  EXPECT_EQ(trabajo_.Resultados->Lee(1).NumRegistros, 0);
  EXPECT_EQ(trabajo_.Resultados->Lee(1).TipoDatos, -1);
  EXPECT_TRUE(ListaPuntos(trabajo_).empty());
}

TEST_F(EdicionPuntos, EliminarRechazadoNoCambiaNada) {
  Crea({{"1"}, {"2"}, {"3"}, {"4"}, {"5"}});
  CreaLineas({{"1", "2"}, {"4", "5"}});
  const std::vector<std::string> antes = Ficheros();
  // "9" to "2" reports the missing point, not the order. Point 0 and an empty entry are refused
  // outright.
  struct Caso {
    const char* desde;
    const char* hasta;
    Estado estado;
    const char* mensaje;
  } casos[] = {
      {"5", "3", Estado::kOrdenInverso, "El punto inicial está después del punto final"},
      {"2", "9", Estado::kNoEncontrado, "El Punto  9 no existe"},
      {"9", "2", Estado::kNoEncontrado, "El Punto  9 no existe"},
      {"0", "2", Estado::kRechazado, "Datos Incorrectos"},
      {"1", "", Estado::kRechazado, "Datos Incorrectos"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.desde) + " " + c.hasta);
    const ResultadoEdicion r = EliminaEntrePuntos(trabajo_, c.desde, c.hasta);
    EXPECT_EQ(r.estado, c.estado);
    EXPECT_EQ(r.mensaje, c.mensaje);
    EXPECT_EQ(Ficheros(), antes);
    // The job's count in memory is left alone as well.
    EXPECT_EQ(trabajo_.NumRegistros, 5);
  }
}

TEST_F(EdicionPuntos, CambiarCodigoDeUnNumeroRepetidoCambiaElPrimero) {
  Crea({{"7", "A", 1.0}, {"8", "B"}, {"7", "C", 2.0}});
  // The point number is trimmed before matching, the first record with that number is changed, and
  // the code is cut to ten characters.
  ResultadoEdicion r = CambiaCodigo(trabajo_, " 7 ", "PIQUETA_LARGA");
  ASSERT_TRUE(r.Hecho());
  // registro gives the number of the changed record.
  EXPECT_EQ(r.registro, 1);
  EXPECT_EQ(trabajo_.Resultados->Lee(1).Codigo, "PIQUETA_LA");  // cut to 10
  EXPECT_EQ(trabajo_.Resultados->Lee(3).Codigo, "C         ");
  ASSERT_TRUE(CambiaCodigo(trabajo_, "8", "").Hecho());
  // An empty code is stored as ten blanks.
  EXPECT_EQ(trabajo_.Resultados->Lee(2).Codigo, "          ");

  const std::vector<std::string> antes = Ficheros();
  EXPECT_EQ(CambiaCodigo(trabajo_, "27", "X").mensaje, "El Punto  27 no existe");
  EXPECT_EQ(CambiaCodigo(trabajo_, "0", "X").mensaje, "Datos Incorrectos");
  // "-,5" reads as -0.5 with a comma decimal and shows as -.5. It is looked for, whereas 0 is
  // refused.
  EXPECT_EQ(CambiaCodigo(trabajo_, "-,5", "X").mensaje, "El Punto -.5 no existe");
  EXPECT_EQ(Ficheros(), antes);
}

TEST_F(EdicionPuntos, ListaYBusquedaDejanFueraLasEstaciones) {
  // Both " 0" and "0 " are stations, so the list holds only A1 and 12.
  Crea({{" 0"}, {"A1"}, {"0 "}, {"12"}});
  EXPECT_EQ(ListaPuntos(trabajo_), (std::vector<std::string>{"A1   ", "12   "}));
  // The search trims what was typed and returns the record's number counted from 1; asked for 0 it
  // returns 0.
  EXPECT_EQ(BuscaPuntoDeLista(trabajo_, "A1"), 2);
  EXPECT_EQ(BuscaPuntoDeLista(trabajo_, " 12"), 4);
  EXPECT_EQ(BuscaPuntoDeLista(trabajo_, "0"), 0);
}

TEST_F(EdicionPuntos, ModificarCoordenadasSoloCambiaXYZ) {
  Crea({{"1"}, {"2"}});
  const RegRes antes = trabajo_.Resultados->Lee(2);
  // Comma decimals are read and values are kept to four decimals, so 1234.56789 is stored raw as
  // 12345679.
  ASSERT_TRUE(ModificaCoordenadas(trabajo_, 2, "1234,56789", "-0,5", " 7").Hecho());
  RegRes esperado = antes;
  esperado.X = Fijo4::DesdeCrudo(12345679);
  esperado.Y = Fijo4(-0.5);
  esperado.Z = Fijo4(7.0);
  EXPECT_EQ(trabajo_.Resultados->Lee(2), esperado);

  const std::vector<std::string> ficheros = Ficheros();
  // A blank field is refused with "Faltan Datos", while 1e300 throws ErrorNumero instead of
  // returning a refusal.
  EXPECT_EQ(ModificaCoordenadas(trabajo_, 2, "1", "  ", "3").mensaje, "Faltan Datos");
  EXPECT_THROW(ModificaCoordenadas(trabajo_, 2, "1", "2", "1e300"), ErrorNumero);
  EXPECT_EQ(Ficheros(), ficheros);
}

// AngV is in gon and Dv = DistRedu / tan(AngV). So 90 gives 25 / tan(90 gon) = 3.9596, and 110
// gives the same below. At 0, 200 and 400 the tangent is zero and there is no Dv.
TEST(DesnivelDeRegistro, TangenteNulaNoDaDesnivel) {
  struct Caso {
    double angV;
    std::optional<double> dv;
  } casos[] = {
      {100.0, 0.0}, {90.0, 3.9596}, {110.0, -3.9596}, {0.0, std::nullopt}, {200.0, std::nullopt}, {400.0, std::nullopt},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.angV);
    RegRes r;
    r.AngV = Fijo4(c.angV);
    r.DistRedu = Fijo4(25.0);
    EXPECT_EQ(DesnivelDeRegistro(r), c.dv);
  }
}

// The dialog rounds Dv once to three decimals: rounding first to four would
// turn 1.58148 into 1.5815 and then, tie to even, into 1.582.
TEST(Desnivel, SinRedondearParaMostrarloUnaSolaVez) {
  RegRes r;
  r.AngV = Fijo4(90.0147);
  r.DistRedu = Fijo4(10.0);
  const std::optional<double> dv = Desnivel(r);
  ASSERT_TRUE(dv.has_value());
  EXPECT_NEAR(*dv, 1.58147749, 1e-8);
  EXPECT_EQ(FormatoNum(*dv, 3, 0), "1.581");
  // DesnivelDeRegistro gives the same value rounded to four decimals.
  EXPECT_EQ(DesnivelDeRegistro(r), 1.5815);
  r.AngV = Fijo4(200.0);
  // At 200 the tangent is zero, so there is no Dv.
  EXPECT_EQ(Desnivel(r), std::nullopt);
}

TEST_F(EdicionPuntos, AlturaDeMiraRecalculaZDesdeLaEstacion) {
  // For 90 the new Z is 100 + 3.9596 + 1.6 - 1.8 = 103.7596. For 100, where Dv is 0, it is 99.8.
  struct Caso {
    double angV;
    double z;
  } casos[] = {{100.0, 99.8}, {90.0, 103.7596}, {110.0, 95.8404}};
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.angV);
    // Each case rebuilds the job, so record 1 starts from the fixture's values.
    Crea({{"1"}});
    RegRes r = trabajo_.Resultados->Lee(1);
    r.AngV = Fijo4(c.angV);
    trabajo_.Resultados->Escribe(1, r);
    // The comma in "1,8" is read as a decimal point, and only AlturaP and Z change.
    ASSERT_TRUE(ModificaAlturaMira(trabajo_, 1, "1,8").Hecho());
    r.AlturaP = Fijo4(1.8);
    r.Z = Fijo4(c.z);  // station 100 + Dv + instrument 1.6 - prism 1.8
    EXPECT_EQ(trabajo_.Resultados->Lee(1), r);
  }
}

TEST_F(EdicionPuntos, AlturaDeMiraRechazadaNoCambiaNada) {
  Crea({{"1"}, {"2"}, {"3"}});
  RegRes cenit = trabajo_.Resultados->Lee(1);
  cenit.AngV = Fijo4(0.0);
  trabajo_.Resultados->Escribe(1, cenit);
  RegRes sinEstacion = trabajo_.Resultados->Lee(2);
  sinEstacion.Estacion = "9";
  trabajo_.Resultados->Escribe(2, sinEstacion);
  const std::vector<std::string> antes = Ficheros();
  // Zenith 0 gives no Dv. A record whose station names no base has no station Z to start from.
  struct Caso {
    int registro;
    const char* altura;
    const char* mensaje;
  } casos[] = {
      {1, "1.8", "Datos Incorrectos"},  // zenith 0
      {2, "1.8", "Datos Incorrectos"},  // its station is not a base
      {3, " ", "Faltan Datos"},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.registro);
    const ResultadoEdicion r = ModificaAlturaMira(trabajo_, c.registro, c.altura);
    EXPECT_EQ(r.estado, Estado::kRechazado);
    EXPECT_EQ(r.mensaje, c.mensaje);
    EXPECT_EQ(Ficheros(), antes);
  }
}

TEST_F(EdicionPuntos, AlturaDeMiraNoSirveEnUnTrabajoDeCoordenadas) {
  Crea({{"1"}}, 1);
  const std::vector<std::string> antes = Ficheros();
  // TipoDatos 1 marks a coordinates job, where the prism height is refused whatever the record.
  EXPECT_EQ(ModificaAlturaMira(trabajo_, 1, "1.8").mensaje, "Función no disponible en un trabajo de coordenadas");
  EXPECT_EQ(Ficheros(), antes);
}

// Answers the new-name question from a script and notes what was shown.
class PreguntaGuionada : public PreguntaNombreEstacion {
 public:
  explicit PreguntaGuionada(std::deque<std::optional<std::string>> respuestas) : respuestas_(std::move(respuestas)) {}
  // Every question is noted. Once the script runs out, an extra question fails the test and
  // answers nullopt, which cancels.
  std::optional<std::string> NuevoNombre(const std::string& aviso) override {
    mostrado.push_back(aviso);
    if (respuestas_.empty()) {
      ADD_FAILURE() << "pregunta de más";
      return std::nullopt;
    }
    auto r = respuestas_.front();
    respuestas_.pop_front();
    return r;
  }
  // Warnings are noted with a prefix, so the order of questions and warnings can be checked
  // together.
  void Avisa(const std::string& mensaje) override { mostrado.push_back("aviso: " + mensaje); }
  std::vector<std::string> mostrado;

 private:
  std::deque<std::optional<std::string>> respuestas_;
};

TEST_F(EdicionPuntos, PasarAEstacionConNombreOcupadoPideOtro) {
  Crea({{"12", "COD", 500.25}});
  RegBase base12;
  base12.Nombre = "12";
  trabajo_.Bases->Escribe(2, base12);
  RegBase viejo;  // what a deleted base left past the count
  viejo.Nombre = "VIEJO";
  viejo.Codigo = "XX";
  viejo.Desorientacion = Fijo4(5.0);
  viejo.AlturaInst = Fijo4(9.0);
  // Record 3 lies past the count of 2, so the new station must overwrite every field of it.
  trabajo_.Bases->Escribe(3, viejo);
  trabajo_.Bases->EscribeNumBases(2);
  trabajo_.NumBases = 2;

  // The script gives an empty name, then the taken name 12, then E12.
  PreguntaGuionada pregunta({"", "12", "E12"});
  ASSERT_TRUE(PasaAEstacion(trabajo_, 1, pregunta).Hecho());
  // The point's own name is tried first and found taken. The empty answer draws a warning and then
  // the same question again. The typed 12 is refused with a message that has no blank before
  // "con".
  EXPECT_EQ(pregunta.mostrado, (std::vector<std::string>{
                                   "Ya existe la estación 12 con este nombre!!!",
                                   "aviso: Falta Nombre de Estación",
                                   "Ya existe la estación 12 con este nombre!!!",
                                   "Ya existe la estación 12con este nombre!!!",
                               }));
  // The new base takes the point's X, Y and Z and uses its prism height 1.5 as the instrument
  // height. Its code is blank, not the point's COD, and Desorientacion is cleared.
  RegBase esperada;
  esperada.Nombre = "E12  ";
  esperada.Codigo = "          ";
  esperada.X = Fijo4(500.25);
  esperada.Y = Fijo4(2000.0);
  esperada.Z = Fijo4(100.0);
  esperada.AlturaInst = Fijo4(1.5);
  EXPECT_EQ(trabajo_.Bases->Lee(3), esperada);
  // The count goes to 3 both in the file and in memory.
  EXPECT_EQ(trabajo_.Bases->LeeNumBases(), 3);
  EXPECT_EQ(trabajo_.NumBases, 3);
}

TEST_F(EdicionPuntos, PasarAEstacionCanceladoOLleno) {
  Crea({{"1"}, {"13"}});
  const std::vector<std::string> antes = Ficheros();
  PreguntaGuionada cancela({std::nullopt});
  // A nullopt answer cancels, and nothing is written.
  EXPECT_EQ(PasaAEstacion(trabajo_, 1, cancela).estado, Estado::kCancelado);
  EXPECT_EQ(Ficheros(), antes);

  // At the record limit the refusal comes before any question; the empty script would report one
  // if it were asked.
  trabajo_.NumBases = kMaxRegistros;
  PreguntaGuionada ninguna({});
  EXPECT_EQ(PasaAEstacion(trabajo_, 2, ninguna).mensaje, "Se ha alcanzado el número máximo de registros (32767)");
  EXPECT_EQ(Ficheros(), antes);
  // The count is set back so that the next call has room.
  trabajo_.NumBases = 1;

  // A free name asks nothing.
  ASSERT_TRUE(PasaAEstacion(trabajo_, 2, ninguna).Hecho());
  EXPECT_TRUE(ninguna.mostrado.empty());
  EXPECT_EQ(trabajo_.Bases->Lee(2).Nombre, "13   ");
  EXPECT_EQ(trabajo_.Bases->LeeNumBases(), 2);
}

}  // namespace
}  // namespace velorin
