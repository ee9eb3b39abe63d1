/*
 * Tests GDM label recognition and point counting, then whole processing runs of labelled
 * coordinate files. The runs go through the ProcesoCoordenadas fixture, which writes a named file
 * into a temporary job folder and calls Procesar as "GDM" in coordinate mode. The tests check the
 * results and bases files, the counts and the progress calls. They also check what happens when a
 * run is refused, cancelled or fails. Such runs must leave files from an earlier run as they were
 * and leave nothing new beside them. Reopening a results file and the texts of messages and
 * summaries are tested last.
 */
#include "core/processing/proceso.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "carpeta_temporal.h"
#include "core/bases/conjunto_bases.h"
#include "core/processing/etiquetas.h"
#include "core/processing/lector_gdm.h"
#include "core/processing/preguntas_guionadas.h"
#include "crlf.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::Crlf;
using prueba::EscribeBytes;
using prueba::LeeBytes;
using prueba::PreguntasGuionadas;
namespace fs = std::filesystem;

TEST(Etiquetas, ReconocidasPorSusPrimerosCaracteres) {
  struct Caso {
    const char* linea;
    const char* etiqueta;
    bool es;
  };
  // A label matches only when it starts the line and is followed at once by "=". A leading blank,
  // a blank before "=", a longer number ("50" for "5") or a missing "=" all fail.
  const Caso casos[] = {
      {"5=12", "5", true},     {" 5=12", "5", false},    {"5 =12", "5", false}, {"50=OBRA", "5", false},
      {"37=100", "37", true},  {"370=5", "37", false},   {"37", "37", false},   {"3=1.55", "3", true},
      {"38=1", "3", false},    {"21=100.2", "2", false}, {"2=", "2", true},     {"62=E2", "62", true},
      {"15=Area", "15", true}, {"150=x", "15", false},   {"", "5", false},      {"5", "5", false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(std::string(c.linea) + " / " + c.etiqueta);
    EXPECT_EQ(EsEtiqueta(c.linea, c.etiqueta), c.es);
  }
  // The value is everything after "=", blanks included; "2=" gives "".
  EXPECT_EQ(ValorEtiqueta("5=12", "5"), "12");
  EXPECT_EQ(ValorEtiqueta("37=4500123.45", "37"), "4500123.45");
  EXPECT_EQ(ValorEtiqueta("2=", "2"), "");
  EXPECT_EQ(ValorEtiqueta("4= ARBOL ", "4"), " ARBOL ");
}

TEST(Etiquetas, AnalizaFichGDMCuentaLosPuntosConCualquierFinDeLinea) {
  CarpetaTemporal dir;
  for (const char* fin : {"\r\n", "\n", "\r"}) {
    const std::string f(fin);
    // Counts "5=" lines: 5=1, 5=3 and the unterminated 5=4 make 3. " 5=2" and "51=x" are not
    // points. The count is the same for each kind of line end.
    EscribeBytes(dir.Fichero("a.obs"), "50=A" + f + "5=1" + f + " 5=2" + f + "5=3" + f + "51=x" + f + "5=4");
    EXPECT_EQ(AnalizaFichGDM(dir.Fichero("a.obs")), 3);
  }
  EscribeBytes(dir.Fichero("b.obs"), "texto cualquiera\r\n");
  EXPECT_EQ(AnalizaFichGDM(dir.Fichero("b.obs")), 0);
}

class ProcesoCoordenadas : public ::testing::Test {
 protected:
  CarpetaTemporal datos_;
  CarpetaTemporal obra_;
  Trabajo trabajo_;
  PreguntasGuionadas preguntas_;

  // Unlike the Nikon fixture, this one does not close the job's files after the run; tests that
  // need that call CierraFicheros.
  ResultadoProceso Procesa(const std::string& nombre, const std::string& contenido) {
    EscribeBytes(obra_.Fichero(nombre), contenido);
    trabajo_.nomfitxer = obra_.Fichero(nombre);
    trabajo_.DatosAngulares = false;
    return Procesar(trabajo_, "GDM", datos_.Ruta(), preguntas_);
  }
  std::string Res(const char* nombre = "OBRA.res") const { return obra_.Fichero(nombre); }
};

// Label 38 carries X, 37 Y, 39 Z, 5 a point, 4 its code, and 2 and 62 a station. E1 and E2 become
// the two bases and points 1 to 3 the records. The repeated E1 adds no base.
const std::string kArea = Crlf({
    "50=OBRA",        "51=13.12.2026", "2=E1",
    "38=1000.123456",  // six decimals: stored rounded
    "37=2000.00005",  "39=100",        "62=E2",   "38=1100", "37=2100", "39=101",  "5=1",   "4= ARBOL ",
    "38=1010.5",      "37=2010.25",    "39=99.5", "5=2",     "38=1020", "37=2020", "39=98",
    "2=E1",  // the same station again: no second base
    "38=0",           "5=3",           "38=1",    "37=2",    "39=3",
});

TEST_F(ProcesoCoordenadas, PuntosYEstacionesDeUnFicheroDeCoordenadas) {
  const ResultadoProceso r = Procesa("OBRA.obs", kArea);
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto) << (preguntas_.errores.empty() ? "" : preguntas_.errores[0]);
  EXPECT_EQ(r.NumRegistros, 3);
  EXPECT_EQ(r.NumBases, 2);
  EXPECT_EQ(r.PuntosOmitidos, 0);
  EXPECT_EQ(preguntas_.total, 3);
  EXPECT_EQ(preguntas_.empezados, 1);
  EXPECT_EQ(preguntas_.terminados, 1);
  // Five progress calls, each with the record count reached by then; 2 repeats where no point was
  // added in between.
  EXPECT_EQ(preguntas_.avances, (std::vector<int>{0, 1, 2, 2, 3}));

  const FicheroResultados res = FicheroResultados::Abre(Res());
  const CabeceraResultados cab = res.LeeCabecera();
  EXPECT_EQ(cab.NumRegistros, 3);
  EXPECT_FALSE(cab.DatosAngulares);
  EXPECT_EQ(res.Lee(1).TipoDatos, 1);
  const RegRes p1 = res.Lee(1);
  // Point names are padded with blanks to five characters, codes to ten.
  EXPECT_EQ(p1.Punto, "1    ");
  // Points of a coordinate file belong to no station.
  EXPECT_EQ(p1.Estacion, "     ");
  // "4= ARBOL " gives "ARBOL" padded to ten, with its leading blank dropped.
  EXPECT_EQ(p1.Codigo, "ARBOL     ");
  EXPECT_EQ(p1.X, Fijo4(1010.5));
  EXPECT_EQ(p1.Y, Fijo4(2010.25));
  EXPECT_EQ(p1.Z, Fijo4(99.5));
  EXPECT_EQ(p1.EsEstacion, 0);
  EXPECT_EQ(res.Lee(3).Punto, "3    ");

  const FicheroBases bss = FicheroBases::Abre(obra_.Fichero("OBRA.bss"));
  EXPECT_EQ(bss.LeeNumBases(), 2);
  EXPECT_EQ(bss.Lee(1).Nombre, "E1   ");
  EXPECT_EQ(bss.Lee(1).X.Crudo(), 10001235);  // 1000.123456 rounded to four decimals
  EXPECT_EQ(bss.Lee(1).Y.Crudo(), 20000000);  // 2000.00005: a tie goes to the even digit
  EXPECT_EQ(bss.Lee(2).Nombre, "E2   ");
  EXPECT_EQ(bss.Lee(2).Z, Fijo4(101.0));
  // A successful run also creates the lines file, and the job then names the results file.
  EXPECT_TRUE(fs::exists(obra_.Fichero("OBRA.lin")));
  EXPECT_EQ(trabajo_.nomfpunt, Res());
}

TEST_F(ProcesoCoordenadas, UnFicheroQueEmpiezaPorUnPuntoLoConserva) {
  // The first line may be a point, "5=". The results file takes the field file's name, AREA.res.
  const ResultadoProceso r =
      Procesa("AREA.obs", Crlf({"5=100", "38=1", "37=2", "39=3", "5=101", "38=4", "37=5", "39=6"}));
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto);
  EXPECT_EQ(r.NumRegistros, 2);
  EXPECT_EQ(r.NumBases, 0);
  EXPECT_EQ(FicheroResultados::Abre(Res("AREA.res")).Lee(1).Punto, "100  ");
}

TEST_F(ProcesoCoordenadas, ElConjuntoDeBasesAceptadoSeCopiaYSeAmplia) {
  PreparaBasesTrabajo(trabajo_, datos_.Ruta());
  RegBase b;
  b.Nombre = "E2";
  b.X = Fijo4(5.0);
  InsertaBase(trabajo_, b);
  b.Nombre = "B9";
  InsertaBase(trabajo_, b);
  trabajo_.BasesAceptadas = true;
  const ResultadoProceso r = Procesa("OBRA.obs", kArea);
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto);
  // The accepted working set is copied into OBRA.bss. E2 is already there, so the file's E2 does
  // not change its X 5, and E1 goes third.
  EXPECT_EQ(r.NumBases, 3);  // E2 and B9, then E1 appended; E2 left as it was
  const FicheroBases bss = FicheroBases::Abre(obra_.Fichero("OBRA.bss"));
  EXPECT_EQ(bss.Lee(1).X, Fijo4(5.0));
  EXPECT_EQ(bss.Lee(3).Nombre, "E1   ");
}

TEST_F(ProcesoCoordenadas, PuntoSinYIgnoradoSeCuentaComoOmitido) {
  preguntas_.omisiones.push_back(PreguntasProceso::Omitir::kIgnorarPunto);
  // Point 1 has no 37, so it is asked about and skipped by kIgnorarPunto. Point 2 is complete.
  const ResultadoProceso r =
      Procesa("OBRA.obs", Crlf({"50=X", "5=1", "4=COD", "38=1", "39=3", "5=2", "38=1", "37=2", "39=3"}));
  ASSERT_EQ(r.fin, ResultadoProceso::Fin::kCompleto);
  EXPECT_EQ(r.NumRegistros, 1);
  EXPECT_EQ(r.PuntosOmitidos, 1);
  ASSERT_EQ(preguntas_.incompletos.size(), 1u);
  EXPECT_EQ(preguntas_.incompletos[0].Punto, "1");
  // The incomplete point reaches the question as its raw texts, with the missing Y empty.
  EXPECT_EQ(preguntas_.incompletos[0].X, "1");
  EXPECT_EQ(preguntas_.incompletos[0].Y, "");
  EXPECT_EQ(preguntas_.incompletos[0].Codigo, "COD");
  EXPECT_EQ(LineasResumen(r)[2], "Puntos Omitidos:  1");
}

TEST_F(ProcesoCoordenadas, FinalizarCancelaYBorraLosFicheros) {
  trabajo_.BasesAceptadas = true;
  PreparaBasesTrabajo(trabajo_, datos_.Ruta());
  preguntas_.omisiones.push_back(PreguntasProceso::Omitir::kFinalizar);
  // Point 2 lacks Y and Z. The queued kFinalizar ends the run, removing both files and clearing
  // the job's counts and set.
  const ResultadoProceso r = Procesa("OBRA.obs", Crlf({"50=X", "5=1", "38=1", "37=2", "39=3", "5=2", "38=1", "5=3"}));
  EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
  EXPECT_FALSE(fs::exists(Res()));
  EXPECT_FALSE(fs::exists(obra_.Fichero("OBRA.bss")));
  EXPECT_FALSE(trabajo_.BasesAceptadas);
  EXPECT_EQ(trabajo_.NumRegistros, 0);
  EXPECT_EQ(trabajo_.NumBases, 0);
  EXPECT_FALSE(trabajo_.Resultados);
  // Termina is still called once on a cancelled run.
  EXPECT_EQ(preguntas_.terminados, 1);
}

TEST_F(ProcesoCoordenadas, FormatosIncorrectos) {
  struct Caso {
    const char* nombre;
    std::string contenido;
    std::string mensaje;
  };
  const std::string kPlano = "Formato de Fichero Incorrecto";
  // The first line must be "50=", "15=" or "5=". A longer refused line is quoted by its first 40
  // characters and "...". A file without any "5=" point, including an empty one, gets the plain
  // message.
  const Caso casos[] = {
      {"primera linea", Crlf({"2=E1", "5=1", "38=1", "37=2", "39=3"}),
       kPlano + "\r\nPrimera línea: \"2=E1\"; se esperaba \"50=\", \"15=\" o \"5=\""},
      {"primera linea larga", Crlf({std::string(100, 'x'), "5=1", "38=1", "37=2", "39=3"}),
       kPlano + "\r\nPrimera línea: \"" + std::string(40, 'x') + "...\"; se esperaba \"50=\", \"15=\" o \"5=\""},
      {"sin puntos", Crlf({"50=X", "2=E1", "38=1"}), kPlano},
      {"vacio", "", kPlano},
      {"punto con blanco delante", Crlf({"50=X", " 5=1", "38=1"}), kPlano},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    preguntas_.errores.clear();
    const ResultadoProceso r = Procesa("OBRA.obs", c.contenido);
    EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
    EXPECT_EQ(preguntas_.errores, std::vector<std::string>{c.mensaje});
    EXPECT_FALSE(fs::exists(Res()));
  }
}

TEST_F(ProcesoCoordenadas, UnValorImposibleFallaConSuLinea) {
  const ResultadoProceso r = Procesa("OBRA.obs", Crlf({"50=X", "5=1", "38=1e16", "37=2", "39=3"}));
  EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
  ASSERT_EQ(preguntas_.errores.size(), 1u);
  EXPECT_EQ(preguntas_.errores[0], "Error en " + obra_.Fichero("OBRA.obs") + ", línea 3: Número fuera de rango: 1E+16");
  EXPECT_FALSE(fs::exists(Res()));
}

TEST_F(ProcesoCoordenadas, UnProcesoFallidoOCanceladoDejaIntactosLosFicherosDeAntes) {
  ASSERT_EQ(Procesa("OBRA.obs", kArea).fin, ResultadoProceso::Fin::kCompleto);
  // The job holds the files in their place.
  EXPECT_EQ(trabajo_.Resultados->Ruta(), Res());
  EXPECT_EQ(trabajo_.Bases->Ruta(), obra_.Fichero("OBRA.bss"));
  trabajo_.CierraFicheros();
  EscribeBytes(obra_.Fichero("OBRA.lin"), std::string(68, 'L'));  // a line drawn since
  const std::string res = LeeBytes(Res());
  const std::string bss = LeeBytes(obra_.Fichero("OBRA.bss"));
  struct Caso {
    const char* nombre;
    std::string contenido;
  };
  // A refused first line, a Finalizar (point 1 lacks Y and the empty queue answers kFinalizar) and
  // an out-of-range value.
  const Caso casos[] = {
      {"rechazado", Crlf({"hola", "5=1"})},
      {"finalizar", Crlf({"50=X", "2=E1", "38=1", "37=1", "39=1", "5=1", "38=1", "5=2", "38=1", "37=2", "39=3"})},
      {"valor imposible", Crlf({"50=X", "5=1", "38=1", "37=2", "39=3", "5=2", "38=1e300", "37=2", "39=3"})},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.nombre);
    trabajo_ = Trabajo();
    preguntas_ = PreguntasGuionadas();
    EXPECT_EQ(Procesa("OBRA.obs", c.contenido).fin, ResultadoProceso::Fin::kCancelado);
    EXPECT_EQ(LeeBytes(Res()), res);
    EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.bss")), bss);
    EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.lin")), std::string(68, 'L'));
    // Nothing of the failed run is left beside them.
    int ficheros = 0;
    for ([[maybe_unused]] const auto& f : fs::directory_iterator(obra_.Ruta())) {
      ++ficheros;
    }
    // The four files are OBRA.obs, OBRA.res, OBRA.bss and OBRA.lin.
    EXPECT_EQ(ficheros, 4);
  }
  // A run that ends well starts the lines afresh.
  trabajo_ = Trabajo();
  ASSERT_EQ(Procesa("OBRA.obs", kArea).fin, ResultadoProceso::Fin::kCompleto);
  // The lines file is emptied, losing the 68 bytes written above.
  EXPECT_EQ(fs::file_size(obra_.Fichero("OBRA.lin")), 0u);
}

TEST_F(ProcesoCoordenadas, UnaCarpetaComoFicheroDeCampoSeNombraEnEspanol) {
  fs::create_directory(obra_.Fichero("CARPETA.obs"));
  trabajo_.nomfitxer = obra_.Fichero("CARPETA.obs");
  EXPECT_EQ(Procesar(trabajo_, "GDM", datos_.Ruta(), preguntas_).fin, ResultadoProceso::Fin::kCancelado);
  // The message gives the path after a CRLF.
  EXPECT_EQ(preguntas_.errores,
            std::vector<std::string>{"No se ha podido abrir el fichero:\r\n" + obra_.Fichero("CARPETA.obs")});
}

TEST_F(ProcesoCoordenadas, ReprocesarTruncaLosResultados) {
  ASSERT_EQ(Procesa("OBRA.obs", kArea).fin, ResultadoProceso::Fin::kCompleto);
  ASSERT_EQ(Procesa("OBRA.obs", Crlf({"50=X", "5=9", "38=1", "37=2", "39=3"})).fin, ResultadoProceso::Fin::kCompleto);
  // 114 bytes is this file's size with one record, so nothing of the three-record run remains.
  EXPECT_EQ(fs::file_size(Res()), 114u);
  EXPECT_EQ(FicheroResultados::Abre(Res()).Lee(1).Punto, "9    ");
}

TEST_F(ProcesoCoordenadas, UnaCarpetaConPuntoNoCortaElNombre) {
  fs::create_directory(obra_.Fichero("OBRA.2"));
  // Only the field file's own extension is replaced, not the text after the dot in "OBRA.2".
  ASSERT_EQ(Procesa("OBRA.2/CAMPO.obs", kArea).fin, ResultadoProceso::Fin::kCompleto);
  EXPECT_TRUE(fs::exists(obra_.Fichero("OBRA.2/CAMPO.res")));
  EXPECT_TRUE(fs::exists(obra_.Fichero("OBRA.2/CAMPO.bss")));
  EXPECT_TRUE(fs::exists(obra_.Fichero("OBRA.2/CAMPO.lin")));
}

TEST_F(ProcesoCoordenadas, UnFicheroDerivadoNoSePuedeProcesar) {
  // The chosen file has the lines file's own name, so the run does not start and the file is not
  // written.
  const ResultadoProceso r = Procesa("OBRA.lin", kArea);
  EXPECT_EQ(r.fin, ResultadoProceso::Fin::kNoIniciado);
  EXPECT_EQ(preguntas_.errores.at(0),
            "El fichero elegido no puede ser a la vez fichero de observaciones y de resultados");
  EXPECT_EQ(LeeBytes(obra_.Fichero("OBRA.lin")), kArea);  // untouched
}

TEST_F(ProcesoCoordenadas, LectoresQueFaltanNoTocanNada) {
  EscribeBytes(obra_.Fichero("OBRA.obs"), kArea);
  trabajo_.nomfitxer = obra_.Fichero("OBRA.obs");
  trabajo_.DatosAngulares = false;
  // For this .obs file in coordinate mode, both types stop before starting and leave no results.
  for (const char* tipo : {"NIKON", "Trimble M3"}) {
    EXPECT_EQ(Procesar(trabajo_, tipo, datos_.Ruta(), preguntas_).fin, ResultadoProceso::Fin::kNoIniciado);
  }
  EXPECT_EQ(preguntas_.errores, std::vector<std::string>(2, "Función no disponible todavía"));
  EXPECT_FALSE(fs::exists(Res()));
}

TEST_F(ProcesoCoordenadas, UnFalloAlEmpezarNoBorraFicherosAjenos) {
  // An earlier job's results are still named by the job; the working set of
  // bases is open.
  EscribeBytes(obra_.Fichero("ANTES.res"), std::string(114, 'x'));
  trabajo_.nomfpunt = obra_.Fichero("ANTES.res");
  PreparaBasesTrabajo(trabajo_, datos_.Ruta());
  trabajo_.BasesAceptadas = true;
  // The lines file cannot be created: a folder stands in its place.
  fs::create_directory(obra_.Fichero("OBRA.lin"));
  // OBRA.lin cannot be created because a folder has its name, so the run fails at its start.
  const ResultadoProceso r = Procesa("OBRA.obs", kArea);
  EXPECT_EQ(r.fin, ResultadoProceso::Fin::kCancelado);
  ASSERT_EQ(preguntas_.errores.size(), 1u);
  EXPECT_EQ(preguntas_.errores[0].rfind("No se ha podido guardar el fichero:\r\n" + obra_.Fichero("OBRA.lin"), 0), 0u);
  EXPECT_TRUE(fs::exists(obra_.Fichero("ANTES.res")));
  // The earlier results and the working set's file in the data folder both stay.
  EXPECT_TRUE(fs::exists(datos_.Fichero("default.bss")));
}

TEST_F(ProcesoCoordenadas, LaTablaDeCodigosSeAplica) {
  // A code read as ARBOL is written as ARBOLADO, padded to ten.
  trabajo_.Codigos.Anade("ARBOL", "ARBOLADO");
  ASSERT_EQ(Procesa("OBRA.obs", kArea).fin, ResultadoProceso::Fin::kCompleto);
  EXPECT_EQ(FicheroResultados::Abre(Res()).Lee(1).Codigo, "ARBOLADO  ");
}

TEST_F(ProcesoCoordenadas, ReabrirUnFicheroDeResultados) {
  ASSERT_EQ(Procesa("OBRA.obs", kArea).fin, ResultadoProceso::Fin::kCompleto);
  Trabajo otro;
  // The counts and the data kind come from the results file and its bases file.
  AbreFicheroResultados(otro, Res());
  EXPECT_EQ(otro.NumRegistros, 3);
  EXPECT_EQ(otro.NumBases, 2);
  EXPECT_FALSE(otro.DatosAngulares);
  EXPECT_EQ(otro.nomfpunt, Res());

  fs::remove(obra_.Fichero("OBRA.bss"));
  Trabajo sinBases;
  // With OBRA.bss gone, the job opens with no bases and an OBRA.bss is created again.
  AbreFicheroResultados(sinBases, Res());
  EXPECT_EQ(sinBases.NumBases, 0);
  EXPECT_TRUE(fs::exists(obra_.Fichero("OBRA.bss")));
}

TEST(MensajeEstacionesConsecutivas, ConYSinPuntoActual) {
  // The byte 0xD1 of the second name comes out as "Ñ". Without a current point, the message ends
  // after the second station.
  EXPECT_EQ(MensajeEstacionesConsecutivas("E1", "E\xD1", ""),
            "Hay dos estaciones consecutivas:\r\n1ª Estación: E1\r\n2ª Estación: EÑ\r\n");
  // The current point is shown without its blanks.
  EXPECT_EQ(MensajeEstacionesConsecutivas("E1", "E2", " 12  "),
            "Hay dos estaciones consecutivas:\r\n1ª Estación: E1\r\n2ª Estación: E2\r\nNº de Punto actual: 12");
}

TEST(Resumen, TextosDelResumenYDelProgreso) {
  ResultadoProceso r;
  r.NumRegistros = 25;
  r.NumBases = 3;
  EXPECT_EQ(LineasResumen(r),
            (std::vector<std::string>{"Puntos Procesados = 25", "Estaciones Procesadas = 3", "Puntos Omitidos: 0"}));
  r.NombresRecortados = 2;
  // The fourth summary line appears only when names were cut.
  EXPECT_EQ(LineasResumen(r).at(3), "Nombres recortados a 5 caracteres: 2");
  EXPECT_EQ(TextoProgreso(5), "Nº Puntos Procesados:  5");
}

}  // namespace
}  // namespace velorin
