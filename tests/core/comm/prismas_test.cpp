/*
 * Tests the prism round and single-prism measuring operations against a scripted port and a fake
 * clock. The fixture maps each command to its scripted reply. `Ejecuta` starts `OperacionRonda` on
 * a `Transferencia` and lets the scripted port drive it to its end. Checks cover the exact command
 * text sent, the measures reported through `AvisosRonda`, the log file, the time elapsed on the
 * fake clock, and stops requested mid-run. `MedirPrismaTest` reuses the same replies to run
 * `OperacionMedirPrisma`.
 */
#include "core/comm/prismas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "carpeta_temporal.h"
#include "core/comm/instrumento_guionado.h"

namespace velorin::comm {
namespace {

using prueba::AvisosGuionados;
using prueba::CarpetaTemporal;
using prueba::LeeBytes;
using prueba::Pieza;
using prueba::PuertoGuionado;
using prueba::RelojFalso;

// Builds a point record, passing each angle and coordinate through `Fijo4` as the operation's own
// records hold them.
RegPrisma Prisma(std::int16_t numero, double ahz, double av, double x, double y, double z) {
  RegPrisma p;
  p.Numero = numero;
  p.AHz = Fijo4(ahz);
  p.AV = Fijo4(av);
  p.X = Fijo4(x);
  p.Y = Fijo4(y);
  p.Z = Fijo4(z);
  return p;
}

// What the window would show, and the log it writes as the run goes.
class AvisosRondaPrueba : public AvisosRonda {
 public:
  // Display events in arrival order, as text such as "punto 1 1" or a command sent.
  std::vector<std::string> sucesos;
  std::vector<MedidaPrisma> medidas;
  std::optional<LogRonda> log;

  void Punto(int r, const RegPrisma& p) override {
    sucesos.push_back("punto " + std::to_string(r) + " " + std::to_string(p.Numero));
  }
  void Medicion(int r, int m) override { sucesos.push_back("medicion " + std::to_string(r) + "." + std::to_string(m)); }
  void Orden(const std::string& orden) override { sucesos.push_back(orden); }
  // Every measure is collected; it also reaches the log only when a test has emplaced one.
  void Medida(const MedidaPrisma& m) override {
    medidas.push_back(m);
    if (log) {
      log->Medida(m);
    }
  }
};

class RondaTest : public ::testing::Test {
 protected:
  // Each command maps to its reply chunks; the optional number delays that chunk on the fake
  // clock, as the timing checks below count 1000 for "TG". "RG,9" is split into two chunks so the
  // read must join a partial reply.
  RondaTest() {
    puerto.respuestas["PG,3=0"] = {{">"}};
    puerto.respuestas["WS=PH01V01"] = {{">", 2000}};
    puerto.respuestas["TG"] = {{">", 1000}};
    puerto.respuestas["RG,7"] = {{"7=123.4567\r\n>"}};
    puerto.respuestas["RG,8"] = {{"8=99.8765\r\n>"}};
    puerto.respuestas["RG,9"] = {{"9=25.432\r\n", 3}, {">"}};
    puerto.respuestas["RG,38"] = {{"38=1000.012\r\n>"}};
    puerto.respuestas["RG,37"] = {{"37=2000.010\r\n>"}};
    puerto.respuestas["RG,39"] = {{"39=99.9995\r\n>"}};
    puerto.respuestas["RG,5"] = {{"5=77\r\n>"}};
  }
  // Keys are built with the same `OrdenAnguloH`/`OrdenAnguloV` the operation uses, so the scripted
  // text always matches what is sent.
  void Apunta(const RegPrisma& p) {
    puerto.respuestas[OrdenAnguloH(p.AHz)] = {{">"}};
    puerto.respuestas[OrdenAnguloV(p.AV)] = {{">"}};
  }
  // `alPaso` is handed to the scripted port; tests use it to act mid-run, such as cancelling once
  // a given command has been sent.
  void Ejecuta(std::vector<RegPrisma> puntos, AjustesRonda ajustes, std::function<void()> alPaso = {}) {
    inicio = reloj.ahora;
    AjustesLinea linea;
    linea.dispositivo = "/dev/ttyS0";
    ASSERT_TRUE(transferencia.Ejecuta(OperacionRonda(std::move(puntos), ajustes, ronda), linea));
    puerto.Ejecuta(transferencia, std::move(alPaso));
    ASSERT_FALSE(transferencia.Ocupada());
    ASSERT_TRUE(avisos.resultado.has_value());
  }

  // Members are initialised in declaration order, so `reloj`, `puerto` and `avisos` must stay
  // above `transferencia`, which is built from them.
  RelojFalso reloj;
  PuertoGuionado puerto{reloj};
  AvisosGuionados avisos;
  AvisosRondaPrueba ronda;
  Transferencia transferencia{puerto, reloj, avisos};
  Ms inicio = 0;
};

// Pure formatting: angles drop a leading zero and pad non-negative values with a blank (" .5", "
// 100"), and mode names must match exactly.
TEST(RondaPrismas, OrdenesYValores) {
  EXPECT_EQ(OrdenModo(ModoMedida::kEstandard), "PG,3=0");
  EXPECT_EQ(OrdenModo(ModoMedida::kD), "PG,3=4");
  EXPECT_EQ(OrdenModo(ModoMedida::kTrk), "PG,3=1");
  EXPECT_EQ(OrdenModo(ModoMedida::kFastEstandard), "PG,3=3");
  EXPECT_EQ(ModoMedidaDeNombre("Fast Estandard"), ModoMedida::kFastEstandard);
  EXPECT_EQ(ModoMedidaDeNombre("Standard"), std::nullopt);
  EXPECT_EQ(OrdenAnguloH(Fijo4(0.5)), "WG,27= .5");
  EXPECT_EQ(OrdenAnguloV(Fijo4(100)), "WG,26= 100");
  EXPECT_EQ(OrdenAnguloH(Fijo4(-12.25)), "WG,27=-12.25");
  EXPECT_EQ(OrdenLectura(38), "RG,38");
  struct Caso {
    const char* respuesta;
    int etiqueta;
    const char* valor;
  };
  // The value runs from "tag=" to CR or ">". "70=" does not match tag 7, a leading CRLF is
  // skipped, inner and trailing blanks are kept, and no match gives "".
  const Caso casos[] = {
      {"7=123.4567\r\n>", 7, "123.4567"},
      {">", 7, ""},
      {"\r\n7=1\r\n>", 7, "1"},
      {"70=5\r\n>", 7, ""},
      {"38=-12.5>", 38, "-12.5"},
      {"5=P 12 \r\n>", 5, "P 12 "},
      {"7=\r\n>", 7, ""},
      {"", 9, ""},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.respuesta);
    EXPECT_EQ(ValorEtiquetaRespuesta(c.respuesta, c.etiqueta), c.valor);
  }
}

// Two passes over three points, two measurements each, with the log open from the start.
TEST_F(RondaTest, DosPasadasDeTresPuntosConDosMedicionesEnOrden) {
  CarpetaTemporal dir;
  ronda.log.emplace(dir.Fichero("log.asc"), "14/12/2026", "09:15:02");
  const std::vector<RegPrisma> puntos = {Prisma(1, 10, 100, 1000, 2000, 100), Prisma(2, 0.5, 99.5, 1000, 2000, 100),
                                         Prisma(-3, 250.1234, 101, 1000.01, 2000.02, 100)};
  for (const RegPrisma& p : puntos) {
    Apunta(p);
  }
  Ejecuta(puntos, {ModoMedida::kEstandard, 2, 2, 10});
  EXPECT_EQ(avisos.resultado->fin, Fin::kHecho);
  EXPECT_EQ(avisos.mensajes, (std::vector<std::pair<std::string, bool>>{{"Mediciones Realizadas", false}}));
  ronda.log->Fin("09:20:00");

  const std::string lecturas = "RG,7\rRG,8\rRG,9\rRG,38\rRG,37\rRG,39\rRG,5\r";
  const std::string medida = "TG\r" + lecturas;
  // 49 is the 39 characters of mode, both angles and turn for the first point, plus the 10 of
  // "WG,27= .5\r". So after two measurements the second point's aim must follow directly, with the
  // mode not sent again.
  EXPECT_EQ(puerto.enviado.substr(0, 49 + 2 * medida.size()),
            "PG,3=0\rWG,27= 10\rWG,26= 100\rWS=PH01V01\r" + medida + medida + "WG,27= .5\r");
  // The port is opened once for the whole run.
  EXPECT_EQ(puerto.aperturas, 1);
  // 2 passes × 3 points × 2 measurements, ordered by pass, then point, then measurement.
  ASSERT_EQ(ronda.medidas.size(), 12u);
  int k = 0;
  for (int r = 1; r <= 2; ++r) {
    for (const RegPrisma& p : puntos) {
      for (int m = 1; m <= 2; ++m, ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(ronda.medidas[static_cast<std::size_t>(k)].Repeticion, r);
        EXPECT_EQ(ronda.medidas[static_cast<std::size_t>(k)].Numero, p.Numero);
        EXPECT_EQ(ronda.medidas[static_cast<std::size_t>(k)].Medicion, m);
      }
    }
  }
  const MedidaPrisma& primera = ronda.medidas[0];
  EXPECT_EQ(primera.Valores,
            (std::array<std::string, 7>{"123.4567", "99.8765", "25.432", "1000.012", "2000.010", "99.9995", "77"}));
  // 12 mm is beyond 10 mm; 10 mm is not.
  EXPECT_EQ(primera.Diferencias, (std::array<std::string, 3>{"0.012", "0.010", "0.000"}));
  EXPECT_TRUE(primera.FueraDeTolerancia);
  // Index 4 is pass 1, third point: 1000.012−1000.01 = 0.002, and 2000.010−2000.02 shows as 0.010,
  // without its sign, so it is inside the tolerance.
  EXPECT_EQ(ronda.medidas[4].Diferencias, (std::array<std::string, 3>{"0.002", "0.010", "0.000"}));
  EXPECT_FALSE(ronda.medidas[4].FueraDeTolerancia);

  const std::string log = LeeBytes(dir.Fichero("log.asc"));
  std::vector<std::string> lineas;
  // Splits on CRLF; any text after the last CRLF would be dropped, so the end line must also be
  // terminated.
  for (std::size_t i = 0, j; (j = log.find("\r\n", i)) != std::string::npos; i = j + 2) {
    lineas.push_back(log.substr(i, j - i));
  }
  // Three header lines, one line per measure, and the end line.
  ASSERT_EQ(lineas.size(), 3u + 12u + 1u);
  EXPECT_EQ(lineas[0], "Fichero de Log 14/12/2026");
  EXPECT_EQ(lineas[1], "Hora Inicio : 09:15:02");
  EXPECT_EQ(lineas[2], "Repeticion, Medicion, Prisma, Hz, V, Dg,X ,Y ,Z");
  EXPECT_EQ(lineas[3], "1,1,1,123.4567,99.8765,25.432,1000.012,2000.010,99.9995");
  EXPECT_EQ(lineas[6], "1,2,2,123.4567,99.8765,25.432,1000.012,2000.010,99.9995");
  // Negative point numbers are written as they are.
  EXPECT_EQ(lineas[14], "2,2,-3,123.4567,99.8765,25.432,1000.012,2000.010,99.9995");
  EXPECT_EQ(lineas[15], "Hora Fin : 09:20:00");
  // The display: the point shown once the instrument has turned to it.
  EXPECT_EQ(ronda.sucesos[4], "punto 1 1");
  EXPECT_EQ(ronda.sucesos[5], "medicion 1.1");
}

// With nothing scripted, only the mode and the first angle are sent before the run fails.
TEST_F(RondaTest, UnInstrumentoMudoParaEnElPrimerApuntadoTrasDiezSegundos) {
  puerto.respuestas.clear();
  Ejecuta({Prisma(1, 10, 100, 0, 0, 0)}, {});
  EXPECT_EQ(avisos.resultado->fin, Fin::kFallo);
  EXPECT_EQ(avisos.mensajes, (std::vector<std::pair<std::string, bool>>{{"No hay comunicación con Estación", true}}));
  EXPECT_EQ(puerto.enviado, "PG,3=0\rWG,27= 10\r");
  // The mode's answer is awaited 2 s without failing, then 10 s for the angle.
  EXPECT_EQ(reloj.ahora - inicio, 2000 + 10000);
  EXPECT_EQ(avisos.estados.back(), "Error Comunicación");
  EXPECT_TRUE(ronda.medidas.empty());
}

// Mode D's reply arrives 1500 ms late; the first and last values must still land under their own
// tags rather than shift by one reply.
TEST_F(RondaTest, UnaRespuestaTardiaDelModoNoCorreLosValores) {
  puerto.respuestas["PG,3=4"] = {{">", 1500}};
  const RegPrisma p = Prisma(1, 10, 100, 1000, 2000, 100);
  Apunta(p);
  Ejecuta({p}, {ModoMedida::kD, 1, 1, 10});
  EXPECT_EQ(avisos.resultado->fin, Fin::kHecho);
  ASSERT_EQ(ronda.medidas.size(), 1u);
  EXPECT_EQ(ronda.medidas[0].Valores[0], "123.4567");
  EXPECT_EQ(ronda.medidas[0].Valores[6], "77");
}

// The missing reply to "RG,38" stops reading there. The measure is still reported, with "Error" in
// that slot, later slots empty and no differences, but it gets no log line.
TEST_F(RondaTest, UnaLecturaSinRespuestaDaErrorYNoSigueLeyendo) {
  puerto.respuestas.erase("RG,38");
  CarpetaTemporal dir;
  ronda.log.emplace(dir.Fichero("log.asc"), "14/12/2026", "09:15:02");
  const RegPrisma p = Prisma(1, 10, 100, 1000, 2000, 100);
  Apunta(p);
  Ejecuta({p}, {});
  EXPECT_EQ(avisos.resultado->fin, Fin::kFallo);
  EXPECT_TRUE(puerto.enviado.ends_with("RG,9\rRG,38\r"));
  ASSERT_EQ(ronda.medidas.size(), 1u);
  EXPECT_EQ(ronda.medidas[0].Valores[3], "Error");
  EXPECT_EQ(ronda.medidas[0].Valores[4], "");
  EXPECT_EQ(ronda.medidas[0].Diferencias, (std::array<std::string, 3>{}));
  EXPECT_FALSE(ronda.medidas[0].Completa());
  // The log keeps its header and no line for the measurement.
  EXPECT_EQ(
      LeeBytes(dir.Fichero("log.asc")),
      "Fichero de Log 14/12/2026\r\nHora Inicio : 09:15:02\r\nRepeticion, Medicion, Prisma, Hz, V, Dg,X ,Y ,Z\r\n");
  const auto estados = avisos.estados;
  ASSERT_GE(estados.size(), 2u);
  // The state before the final "Error Comunicación" is the unaccented wording.
  EXPECT_EQ(estados[estados.size() - 2], "No hay comunicacion con estacion");
  EXPECT_EQ(estados.back(), "Error Comunicación");
}

// The clock is pushed 5 s past the moment the turn was sent, then a stop is requested while that
// wait is still running.
TEST_F(RondaTest, DetenerDuranteElGiroAcabaCuandoAcabaSuEspera) {
  puerto.respuestas.erase("WS=PH01V01");  // the turn never answers
  const RegPrisma p = Prisma(1, 10, 100, 1000, 2000, 100);
  Apunta(p);
  bool detenido = false;
  Ms giro = 0;
  Ejecuta({p}, {}, [&] {
    if (giro == 0 && puerto.enviado.ends_with("WS=PH01V01\r")) {
      giro = reloj.ahora;
    }
    if (giro != 0 && !detenido && reloj.ahora >= giro) {
      reloj.ahora += 5000;
      transferencia.Cancela();
      detenido = true;
    }
  });
  // The user's stop is seen when the 30 s wait ends, and wins over its
  // time-out.
  EXPECT_EQ(avisos.resultado->fin, Fin::kCancelado);
  EXPECT_EQ(avisos.mensajes, (std::vector<std::pair<std::string, bool>>{{"Proceso Cancelado", false}}));
  EXPECT_EQ(reloj.ahora - giro, 30000);
  EXPECT_TRUE(puerto.enviado.ends_with("WS=PH01V01\r"));
}

// The stop is requested as soon as "TG" goes out, with three measurements asked for.
TEST_F(RondaTest, DetenerDuranteUnaPausaAcabaAlFinDeLaPausa) {
  const RegPrisma p = Prisma(1, 10, 100, 1000, 2000, 100);
  Apunta(p);
  bool detenido = false;
  Ejecuta({p}, {ModoMedida::kEstandard, 1, 3, 10}, [&] {
    if (!detenido && puerto.enviado.ends_with("TG\r")) {
      transferencia.Cancela();
      detenido = true;
    }
  });
  EXPECT_EQ(avisos.resultado->fin, Fin::kCancelado);
  // "TG" answered, then the 5 s pause, then the stop: no read is made.
  EXPECT_TRUE(puerto.enviado.ends_with("WS=PH01V01\rTG\r"));
  EXPECT_TRUE(ronda.medidas.empty());
}

}  // namespace
}  // namespace velorin::comm

namespace velorin::comm {
namespace {

// Records each tag and value in the order the operation reports them.
class ValoresMedidos : public AvisosMedirPrisma {
 public:
  std::vector<std::pair<int, std::string>> valores;
  void Valor(int etiqueta, const std::string& valor) override { valores.emplace_back(etiqueta, valor); }
};

class MedirPrismaTest : public RondaTest {
 protected:
  // Unlike `Ejecuta`, this takes no mid-run callback and does not check `Ocupada`.
  void Mide() {
    AjustesLinea linea;
    linea.dispositivo = "/dev/ttyS0";
    inicio = reloj.ahora;
    ASSERT_TRUE(transferencia.Ejecuta(OperacionMedirPrisma(medidos), linea));
    puerto.Ejecuta(transferencia);
    ASSERT_TRUE(avisos.resultado.has_value());
  }
  ValoresMedidos medidos;
};

// "RG,9" is rescripted with padded text to show the value is passed on without trimming.
TEST_F(MedirPrismaTest, SeisLecturasConElPuertoAbiertoParaCadaUna) {
  puerto.respuestas["RG,9"] = {{"9= 25.4320 \r\n>"}};
  Mide();
  EXPECT_EQ(avisos.resultado->fin, Fin::kHecho);
  EXPECT_TRUE(avisos.mensajes.empty());
  // Six reads only; "RG,5", scripted by the fixture, is never sent.
  EXPECT_EQ(puerto.enviado, "TG\rRG,7\rRG,8\rRG,9\rRG,38\rRG,37\rRG,39\r");
  // The values exactly as received, blanks and all.
  EXPECT_EQ(
      medidos.valores,
      (std::vector<std::pair<int, std::string>>{
          {7, "123.4567"}, {8, "99.8765"}, {9, " 25.4320 "}, {38, "1000.012"}, {37, "2000.010"}, {39, "99.9995"}}));
  // "TG", the 5 s pause, then for each read its pause and the read: each
  // exchange opens and closes the port.
  EXPECT_EQ(puerto.aperturas, 2 + 2 * 6);
  EXPECT_EQ(puerto.aperturas, puerto.cierres);
  // 1 s for "TG" and 5 s, then pauses of 0, 1, 0.5 x 4 s between the reads.
  EXPECT_EQ(reloj.ahora - inicio, 1000 + 5000 + 1000 + 2000 + 6);
  EXPECT_NE(std::find(avisos.estados.begin(), avisos.estados.end(), "Leyendo Do"), avisos.estados.end());
}

TEST_F(MedirPrismaTest, UnaLecturaSinRespuestaDejaLasAnteriores) {
  // Without a reply to "RG,9", only the values for tags 7 and 8 are reported before the failure.
  puerto.respuestas.erase("RG,9");
  Mide();
  EXPECT_EQ(avisos.resultado->fin, Fin::kFallo);
  EXPECT_EQ(avisos.mensajes, (std::vector<std::pair<std::string, bool>>{{"No hay comunicación con Estación", true}}));
  EXPECT_EQ(medidos.valores.size(), 2u);
  EXPECT_TRUE(puerto.enviado.ends_with("RG,9\r"));
  EXPECT_EQ(avisos.estados.back(), "Error Comunicación");
  // Resets the recorders so the second run's assertions see only its own output; `Mide` also needs
  // the result to be set again.
  puerto.respuestas.clear();
  avisos.mensajes.clear();
  avisos.resultado.reset();
  medidos.valores.clear();
  Mide();
  // Nothing answers "TG" now, so it is the last command sent, no value is reported, and the run
  // takes 10 s.
  EXPECT_EQ(puerto.enviado.substr(puerto.enviado.size() - 3), "TG\r");
  EXPECT_TRUE(medidos.valores.empty());
  EXPECT_EQ(reloj.ahora - inicio, 10000);
}

}  // namespace
}  // namespace velorin::comm
