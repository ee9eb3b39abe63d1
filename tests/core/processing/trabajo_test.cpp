/*
 * Tests AbrirFicheroPuntos, which chooses a points file through a PreguntasAbrirFichero and
 * updates the Trabajo and the Configuracion. When results are loaded it first asks whether data
 * may be lost. It then offers a file from a starting folder, asks for observations or results when
 * a .res file lies beside the chosen one, and rejects files that would be their own derived file.
 * CarpetaInicial picks the starting folder.
 */
#include "core/processing/trabajo.h"

#include <gtest/gtest.h>

#include <deque>

#include "carpeta_temporal.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribeBytes;

// Answers from a script and records what was asked.
class PreguntasGuionadas : public PreguntasAbrirFichero {
 public:
  // Each answer queue is consumed from the front, and front() on an empty deque is undefined. Each
  // test must therefore queue exactly the answers the call will ask for.
  std::deque<bool> avisos;
  std::deque<std::optional<std::string>> ficheros;
  std::deque<Eleccion> elecciones;
  std::vector<std::string> carpetas;
  std::vector<std::string> rechazos;
  // Counts warnings and observations-or-results choices but not file choices; carpetas records
  // those.
  int preguntas = 0;

  bool AceptaPerdidaDeDatos() override {
    ++preguntas;
    const bool r = avisos.front();
    avisos.pop_front();
    return r;
  }
  std::optional<std::string> EligeFichero(const std::string& carpeta) override {
    carpetas.push_back(carpeta);
    auto r = ficheros.front();
    ficheros.pop_front();
    return r;
  }
  Eleccion EligeObservacionesOResultados() override {
    ++preguntas;
    const Eleccion r = elecciones.front();
    elecciones.pop_front();
    return r;
  }
  void Rechaza(const std::string& mensaje) override { rechazos.push_back(mensaje); }
};

using Accion = ResultadoAbrirFichero::Accion;

// With no OBRA.res beside OBRA.obs nothing is asked and the file goes straight to processing.
// DirTrabajo becomes the chosen file's folder, and CodifNumerica is set to true although it
// started false.
TEST(AbrirFicheroPuntos, ObservacionesSinResultadosAlLado) {
  CarpetaTemporal obra;
  CarpetaTemporal casa;
  EscribeBytes(obra.Fichero("OBRA.obs"), "x");
  Trabajo t;
  t.BasesAceptadas = true;
  t.CodifNumerica = false;
  Configuracion c;
  c.DirTrabajo = "/no/existe";
  PreguntasGuionadas p;
  p.ficheros.push_back(obra.Fichero("OBRA.obs"));
  const ResultadoAbrirFichero r = AbrirFicheroPuntos(t, c, casa.Ruta(), p);
  EXPECT_EQ(r.accion, Accion::kProcesar);
  EXPECT_FALSE(r.avisoAceptado);
  EXPECT_EQ(p.preguntas, 0);
  EXPECT_EQ(p.carpetas.at(0), casa.Ruta());  // the last folder is gone: start at home
  EXPECT_EQ(c.DirTrabajo, obra.Ruta());
  EXPECT_EQ(t.nomfitxer, obra.Fichero("OBRA.obs"));
  EXPECT_EQ(t.UltimoFichero, obra.Fichero("OBRA.obs"));
  EXPECT_TRUE(t.BasesAceptadas);  // no results were loaded: the working bases stay
  EXPECT_TRUE(t.CodifNumerica);
}

// The results file found beside OBRA.v2.obs is OBRA.res. Choosing results makes it nomfitxer,
// while UltimoFichero keeps the file actually picked.
TEST(AbrirFicheroPuntos, ElegirResultadosCambiaElFicheroActivo) {
  CarpetaTemporal obra;
  EscribeBytes(obra.Fichero("OBRA.v2.obs"), "x");
  EscribeBytes(obra.Fichero("OBRA.res"), "x");
  Trabajo t;
  Configuracion c;
  PreguntasGuionadas p;
  p.ficheros.push_back(obra.Fichero("OBRA.v2.obs"));
  p.elecciones.push_back(PreguntasAbrirFichero::Eleccion::kResultados);
  EXPECT_EQ(AbrirFicheroPuntos(t, c, "/", p).accion, Accion::kAbrirResultados);
  EXPECT_EQ(t.nomfitxer, obra.Fichero("OBRA.res"));
  EXPECT_EQ(t.UltimoFichero, obra.Fichero("OBRA.v2.obs"));
}

// With A.res loaded, refusing the warning ends before any folder is offered. Accepting and then
// cancelling reports avisoAceptado but leaves the job untouched. Only accepting and picking a file
// resets the counts and BasesAceptadas.
TEST(AbrirFicheroPuntos, ConResultadosAvisaYAlAceptarOlvidaLasBases) {
  CarpetaTemporal obra;
  EscribeBytes(obra.Fichero("B.res"), "x");
  Trabajo t;
  t.nomfitxer = "A.res";
  t.NumRegistros = 7;
  t.NumBases = 3;
  t.BasesAceptadas = true;
  Configuracion c;
  PreguntasGuionadas p;

  p.avisos.push_back(false);
  EXPECT_EQ(AbrirFicheroPuntos(t, c, "/", p).accion, Accion::kNada);
  EXPECT_TRUE(p.carpetas.empty());
  EXPECT_EQ(t.NumRegistros, 7);

  p.avisos.push_back(true);
  p.ficheros.push_back(std::nullopt);
  const ResultadoAbrirFichero cancelado = AbrirFicheroPuntos(t, c, "/", p);
  EXPECT_EQ(cancelado.accion, Accion::kNada);
  EXPECT_TRUE(cancelado.avisoAceptado);
  EXPECT_EQ(t.nomfitxer, "A.res");
  EXPECT_EQ(t.NumRegistros, 7);
  EXPECT_TRUE(t.BasesAceptadas);

  p.avisos.push_back(true);
  p.ficheros.push_back(obra.Fichero("B.res"));
  EXPECT_EQ(AbrirFicheroPuntos(t, c, "/", p).accion, Accion::kAbrirResultados);
  EXPECT_EQ(t.NumRegistros, 0);
  EXPECT_EQ(t.NumBases, 0);
  EXPECT_FALSE(t.BasesAceptadas);
}

// Both .lin and .bss are refused with kMensajeFicheroDerivado, and nomfitxer stays empty.
TEST(AbrirFicheroPuntos, RechazaUnFicheroQueSeriaSuPropioDerivado) {
  CarpetaTemporal obra;
  Trabajo t;
  Configuracion c;
  PreguntasGuionadas p;
  for (const char* nombre : {"OBRA.lin", "OBRA.bss"}) {
    EscribeBytes(obra.Fichero(nombre), "x");
    p.ficheros.push_back(obra.Fichero(nombre));
    EXPECT_EQ(AbrirFicheroPuntos(t, c, "/", p).accion, Accion::kNada);
  }
  EXPECT_EQ(p.rechazos.size(), 2u);
  EXPECT_EQ(p.rechazos.at(0), kMensajeFicheroDerivado);
  EXPECT_EQ(t.nomfitxer, "");
  EXPECT_TRUE(FicheroDerivadoEsElMismo("/obras/X.lin"));
  EXPECT_FALSE(FicheroDerivadoEsElMismo("/obras/X.obs"));
#ifndef _WIN32
  EXPECT_FALSE(FicheroDerivadoEsElMismo("/obras/X.RES"));  // another file where names are case-sensitive
#endif
}

// The last folder is used only once it holds a file. An empty folder or an empty path falls back
// to home.
TEST(CarpetaInicial, LaUltimaSiTieneFicheros) {
  CarpetaTemporal obra;
  EXPECT_EQ(CarpetaInicial(obra.Ruta(), "/home/ana"), "/home/ana");
  EscribeBytes(obra.Fichero("a.obs"), "");
  EXPECT_EQ(CarpetaInicial(obra.Ruta(), "/home/ana"), obra.Ruta());
  EXPECT_EQ(CarpetaInicial("", "/home/ana"), "/home/ana");
}

}  // namespace
}  // namespace velorin
