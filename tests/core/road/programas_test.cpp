/*
 * Checks the layer that runs a road program and writes its results. EscribeProgramaGdm writes
 * every file that a program's ConvierteGdm returns, and EscribeProgramaAcu puts a program's
 * records into an ACU job file. The fake program Copia copies its inputs, and the content of those
 * inputs can make it fail or ask a question. Responde answers that question and counts the calls.
 * The tests cover naming, the registry, leaving old files intact on failure, and refusing an
 * output that is also an input.
 */
#include "core/road/programas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "core/acu/registros_acu.h"
#include "core/road/error_trazado.h"
#include "core/shell/error.h"

namespace velorin {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribeBytes;
using prueba::LeeBytes;

// A program whose conversions copy their input: the plan to "#1" (or the
// chosen path), the profile to "#2", and a road of one header record per run.
std::vector<ArchivoGdm> CopiaEntrada(DatoCarretera dato, const EntradasPrograma& e, const std::string& salida,
                                     const OpcionesPrograma& o) {
  if (dato == DatoCarretera::kPlanta) {
    const std::string ruta = o.Roadline3D ? NombreGdm(salida, FicheroGdm::kPlanta) : salida;
    return {{ruta, "80=" + LeeBytes(e.Planta) + "\r\n", 1}};
  }
  if (LeeBytes(e.Alzado) == "roto") {
    throw ErrorTrazado(e.Alzado, 3, "faltan datos");
  }
  return {{NombreGdm(salida, FicheroGdm::kAlzado), "39=" + LeeBytes(e.Alzado) + "\r\n", 2}};
}

std::vector<std::string> UnRegistro(const EntradasPrograma& e, const OpcionesAcu& o, PreguntasCarretera& p) {
  // The question is asked only for a plan reading "pregunta", and answering no cancels with Error.
  if (LeeBytes(e.Planta) == "pregunta" && !p.UsaCotaTerreno()) {
    throw Error("cancelado");
  }
  // The tests expect "ROAD    " when no road is chosen and "OTRA    " for OTRA.
  return {"28KI        " + NombreCarreteraAcu(o.Carretera) + "1"};
}

// Sections appear in neither list, so asking Copia for them must fail.
ProgramaCarretera Copia() {
  ProgramaCarretera p;
  p.Clave = "copia";
  p.Nombre = "Copia";
  p.DatosGdm = {DatoCarretera::kPlanta, DatoCarretera::kAlzado};
  p.DatosAcu = {DatoCarretera::kPlanta};
  p.ConvierteGdm = CopiaEntrada;
  p.RegistrosAcu = UnRegistro;
  return p;
}

// Returns the fixed answer and counts in veces how many times it was asked.
class Responde : public PreguntasCarretera {
 public:
  explicit Responde(bool si) : si_(si) {}
  bool UsaCotaTerreno() override {
    ++veces;
    return si_;
  }
  int veces = 0;

 private:
  bool si_;
};

TEST(ProgramasCarretera, NombreGdmConExtensionPoneElSufijoAntesDeLaExtension) {
  EXPECT_EQ(NombreGdmConExtension("eje.txt", FicheroGdm::kPlanta), "eje#1.txt");
  EXPECT_EQ(NombreGdmConExtension("obra/eje.v2.txt", FicheroGdm::kAlzado), "obra/eje.v2#2.txt");
  EXPECT_EQ(NombreGdmConExtension("obra.2/eje", FicheroGdm::kPeralteIzquierdo), "obra.2/eje#7");
  EXPECT_EQ(NombreGdmConExtension("C:\\obra.2\\eje", FicheroGdm::kPlantillas), "C:\\obra.2\\eje#3");
}

TEST(ProgramasCarretera, CadaClaveDelRegistroEsUnicaYSeEncuentra) {
  std::vector<std::string> vistas;
  for (const ProgramaCarretera& p : ProgramasCarretera()) {
    // Each key must resolve to its own entry, keys must not repeat, and a program that lists GDM
    // or ACU data must have the matching function.
    EXPECT_EQ(BuscaProgramaCarretera(p.Clave), &p);
    for (const std::string& v : vistas)
      EXPECT_NE(v, p.Clave);
    vistas.emplace_back(p.Clave);
    EXPECT_TRUE(p.DatosGdm.empty() || p.ConvierteGdm) << p.Clave;
    EXPECT_TRUE(p.DatosAcu.empty() || p.RegistrosAcu) << p.Clave;
  }
  EXPECT_EQ(BuscaProgramaCarretera("clip"), nullptr);
}

TEST(ProgramasCarretera, GdmEscribeCadaTipoDadoJuntos) {
  CarpetaTemporal d;
  EntradasPrograma e;
  e.Planta = d.Fichero("eje.pla");
  e.Alzado = d.Fichero("eje.alz");
  EscribeBytes(e.Planta, "100");
  EscribeBytes(e.Alzado, "200");
  // With default options the plan lands at sal#1 even though the output is sal.gdm, so Roadline3D
  // defaults to true.
  const std::vector<FicheroEscrito> escritos = EscribeProgramaGdm(Copia(), e, d.Fichero("sal.gdm"), {});
  ASSERT_EQ(escritos.size(), 2u);
  EXPECT_EQ(escritos[0].Ruta, d.Fichero("sal#1"));
  EXPECT_EQ(escritos[1].Registros, 2);
  EXPECT_EQ(LeeBytes(d.Fichero("sal#1")), "80=100\r\n");
  EXPECT_EQ(LeeBytes(d.Fichero("sal#2")), "39=200\r\n");
}

TEST(ProgramasCarretera, GdmQueFallaNoDejaNadaEscrito) {
  CarpetaTemporal d;
  EntradasPrograma e;
  e.Planta = d.Fichero("eje.pla");
  e.Alzado = d.Fichero("eje.alz");
  EscribeBytes(e.Planta, "100");
  EscribeBytes(e.Alzado, "roto");
  EscribeBytes(d.Fichero("sal#1"), "anterior");
  // The profile conversion throws, and the sal#1 that was already there must keep its old bytes.
  EXPECT_THROW(EscribeProgramaGdm(Copia(), e, d.Fichero("sal"), {}), ErrorTrazado);
  EXPECT_EQ(LeeBytes(d.Fichero("sal#1")), "anterior");
}

TEST(ProgramasCarretera, GdmRechazaUnaSalidaQueEsUnaEntradaYUnTipoQueNoConvierte) {
  CarpetaTemporal d;
  EntradasPrograma e;
  e.Planta = d.Fichero("eje");
  EscribeBytes(e.Planta, "100");
  OpcionesPrograma tal;
  tal.Roadline3D = false;  // the plan would go to the chosen path itself
  EXPECT_THROW(EscribeProgramaGdm(Copia(), e, e.Planta, tal), Error);
  EXPECT_EQ(LeeBytes(e.Planta), "100");
  // "eje#1" as the design file: the plan of "eje" would overwrite it.
  EntradasPrograma f;
  f.Planta = d.Fichero("eje#1");
  EscribeBytes(f.Planta, "7");
  try {
    EscribeProgramaGdm(Copia(), f, d.Fichero("eje"), {});
    ADD_FAILURE();
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), kOrigenIgualDestino);
  }
  EXPECT_EQ(LeeBytes(f.Planta), "7");
  EntradasPrograma g;
  g.Secciones = d.Fichero("eje.sec");
  // Sections are not in Copia's DatosGdm, so the request throws.
  EXPECT_THROW(EscribeProgramaGdm(Copia(), g, d.Fichero("sal"), {}), Error);
}

TEST(ProgramasCarretera, AcuNuevoAnadidoYCarreteraRepetida) {
  CarpetaTemporal d;
  EntradasPrograma e;
  e.Planta = d.Fichero("eje.pla");
  EscribeBytes(e.Planta, "100");
  const std::string trabajo = d.Fichero("obra.dc");
  OpcionesAcu o;
  o.Trabajo = "OBRA";
  Responde si(true);
  // Without Anadir a new job is written that starts with kPrimeraLineaAcu, and the call returns 1
  // for the one record.
  EXPECT_EQ(EscribeProgramaAcu(Copia(), e, trabajo, o, si), 1);
  const std::string nuevo = LeeBytes(trabajo);
  EXPECT_EQ(nuevo.substr(0, kPrimeraLineaAcu.size()), kPrimeraLineaAcu);
  EXPECT_NE(nuevo.find("28KI        ROAD    1\r\n"), std::string::npos);

  o.Anadir = true;
  // With Anadir, a road of the same name throws kCarreteraExiste and leaves the file as it was. A
  // different name is appended after the existing lines.
  try {
    EscribeProgramaAcu(Copia(), e, trabajo, o, si);
    ADD_FAILURE();
  } catch (const Error& error) {
    EXPECT_STREQ(error.what(), kCarreteraExiste);
  }
  EXPECT_EQ(LeeBytes(trabajo), nuevo);
  o.Carretera = "OTRA";
  EscribeProgramaAcu(Copia(), e, trabajo, o, si);
  EXPECT_EQ(LeeBytes(trabajo), nuevo + "28KI        OTRA    1\r\n");
  // The job path may not be an input file either.
  EXPECT_THROW(EscribeProgramaAcu(Copia(), e, e.Planta, o, si), Error);
}

TEST(ProgramasCarretera, AcuCanceladoPorUnaPreguntaDejaElTrabajoComoEstaba) {
  CarpetaTemporal d;
  EntradasPrograma e;
  e.Planta = d.Fichero("eje.pla");
  EscribeBytes(e.Planta, "pregunta");
  const std::string trabajo = d.Fichero("obra.dc");
  EscribeBytes(trabajo, "anterior");
  Responde no(false);
  // The question is asked once, and the Error ends the run before the job is touched.
  EXPECT_THROW(EscribeProgramaAcu(Copia(), e, trabajo, {}, no), Error);
  EXPECT_EQ(no.veces, 1);
  EXPECT_EQ(LeeBytes(trabajo), "anterior");
}

}  // namespace
}  // namespace velorin
