/*
 * Checks the transfer dialogs against timed input: the command texts, when an answer counts as
 * complete, the ten-second waits, passive receptions that end on an END line or a prompt, and
 * label and plain uploads with their output pacing. Conduce drives each dialog over a list of
 * Trozo pieces, each with its arrival time in ms. The Conduccion it returns records every send
 * with its time, every state text shown and the time the dialog ended. Tests on DialogoTroceado
 * run once for each split in its instantiation, so an answer must give the same result whether it
 * arrives whole, byte by byte or in seeded random pieces.
 */
#include "core/comm/dialogos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/comm/conduce.h"
#include "core/comm/ficheros_volcado.h"

namespace velorin::comm {
namespace {

using prueba::Conduccion;
using prueba::Conduce;
using prueba::Trocea;
using prueba::Troceo;
using prueba::Trozo;

// Every answer below is delivered whole, a byte at a time and in random
// pieces; pieces 1 ms apart, well inside the prompt's settling time.
struct Troceado {
  // How the answer is cut into pieces.
  Troceo troceo;
  // Seed for the random split; the whole and byte splits are given 0.
  unsigned semilla;
};

// Names each parametrised run; random runs carry their seed, so the three of them are told apart
// as azar1, azar7 and azar42.
std::string NombreTroceado(const ::testing::TestParamInfo<Troceado>& info) {
  switch (info.param.troceo) {
    case Troceo::kEntero:
      return "entero";
    case Troceo::kByte:
      return "byte";
    case Troceo::kAzar:
      break;
  }
  return "azar" + std::to_string(info.param.semilla);
}

class DialogoTroceado : public ::testing::TestWithParam<Troceado> {
 protected:
  // Splits `bytes` with the current parameter; by default the first piece comes at 100 ms and the
  // rest follow `paso` ms apart.
  std::vector<Trozo> Trozos(std::string_view bytes, Ms desde = 100, Ms paso = 1) const {
    return Trocea(bytes, GetParam().troceo, desde, paso, GetParam().semilla);
  }
};

// Five runs per test: whole, one byte per piece, and random pieces with seeds 1, 7 and 42.
INSTANTIATE_TEST_SUITE_P(Troceos, DialogoTroceado,
                         ::testing::Values(Troceado{Troceo::kEntero, 0}, Troceado{Troceo::kByte, 0},
                                           Troceado{Troceo::kAzar, 1}, Troceado{Troceo::kAzar, 7},
                                           Troceado{Troceo::kAzar, 42}),
                         NombreTroceado);

// The texts carry no CR; the dialog adds it when sending, as ListadoDeDirectorio shows with
// "OMC\r".
TEST(DialogoOrdenes, TextosDeLasOrdenes) {
  EXPECT_EQ(OrdenDirectorio('M'), "OMC");
  EXPECT_EQ(OrdenDirectorio('I'), "OIC");
  EXPECT_EQ(OrdenVolcado('U', "CALLE 1"), "OU=CALLE 1");
  EXPECT_EQ(OrdenBorrado('M', "OBRA"), "KM=OBRA");
  EXPECT_EQ(OrdenMemoria(), "M");
}

// RespuestaCompleta(bytes, silence in ms) decides whether a command's answer is over.
TEST(DialogoPrompt, RespuestaCompleta) {
  struct Caso {
    std::string_view b;
    Ms silencio;
    bool completa;
  };
  // A ">" alone or right after CR or LF completes at once. A ">" right after data needs 150 ms of
  // silence: 149 is not enough. A ">" with bytes after it, no ">" at all, or no bytes never
  // complete, even after 1000 ms.
  const Caso casos[] = {
      {">", 0, true},          {"1\r\n>", 0, true},       {"1\r>", 0, true},        {"1\n>", 0, true},
      {"39=100.5>", 0, false}, {"39=100.5>", 149, false}, {"39=100.5>", 150, true}, {"", 1000, false},
      {"a>b", 1000, false},    {"abc", 1000, false},
  };
  for (const Caso& caso : casos) {
    EXPECT_EQ(RespuestaCompleta(caso.b, caso.silencio), caso.completa) << caso.b << " " << caso.silencio;
  }
}

TEST_P(DialogoTroceado, ListadoDeDirectorio) {
  // Holds blank lines, a line with no "=", trailing spaces and a value that itself contains "=".
  const std::string respuesta = "61=JOB1\r\n\r\nSIN IGUAL\r\n61=JOB 2  \r\n\n62=A=B\r\n>";
  DialogoOrden d(OrdenDirectorio('M'), Espera::kSilencio);
  const auto trozos = Trozos(respuesta);
  const Conduccion c = Conduce(d, trozos);
  ASSERT_EQ(d.Estado(), Fin::kHecho);
  // The command goes out with its CR at time 0, before any byte arrives.
  EXPECT_EQ(c.envios.front().bytes, "OMC\r");
  EXPECT_EQ(c.envios.front().en, 0);
  EXPECT_EQ(c.estados.front(), kComunicando);
  EXPECT_EQ(c.estados.back(), kRecibiendo);
  EXPECT_EQ(c.fin, trozos.back().en);  // the prompt after a line end completes at once
  // Recibido keeps the raw bytes, blank lines and prompt included.
  EXPECT_EQ(d.Recibido(), respuesta);
  // Each name is the text after the first "=", with trailing spaces kept; lines without "=" and
  // blank lines give no name.
  EXPECT_EQ(LlenaDirectorio(d.Recibido()), (std::vector<std::string>{"JOB1", "JOB 2  ", "A=B"}));
}

TEST_P(DialogoTroceado, VolcadoExactoConPromptTrasDatos) {
  // The last line runs into the prompt: it ends after the settling time.
  const std::string respuesta = "50=OBRA\r\n37=1.5\r\n39=100.5>";
  DialogoOrden d(OrdenVolcado('M', "OBRA"), Espera::kSilencio);
  const auto trozos = Trozos(respuesta);
  const Conduccion c = Conduce(d, trozos);
  ASSERT_EQ(d.Estado(), Fin::kHecho);
  EXPECT_EQ(c.Enviado(), "OM=OBRA\r");
  // The final ">" follows data, so completion waits kAsientoMs after the last piece.
  EXPECT_EQ(c.fin, trozos.back().en + kAsientoMs);
  // Respuesta drops the closing ">" and ends the last line with CR LF in its place.
  EXPECT_EQ(d.Respuesta(), "50=OBRA\r\n37=1.5\r\n39=100.5\r\n");
  // No empty last line here, so CopiaObs keeps the answer as it is.
  EXPECT_EQ(CopiaObs(d.Respuesta()), "50=OBRA\r\n37=1.5\r\n39=100.5\r\n");
}

TEST_P(DialogoTroceado, VolcadoExactoDeTodosLosBytes) {
  std::string datos;
  // Every byte value, NUL, CR, LF and ">" included, must come through the dump unchanged.
  for (int b = 0; b < 256; ++b) {
    datos += static_cast<char>(b);
  }
  datos += "\r\n7=>x>\r\n";  // prompts inside data, each followed by more bytes
  // A name with a non-ASCII byte is sent byte for byte, as the check on Enviado shows.
  DialogoOrden d(OrdenVolcado('I', "A\xD1O"), Espera::kSilencio);
  const Conduccion c = Conduce(d, Trozos(datos + ">"));
  ASSERT_EQ(d.Estado(), Fin::kHecho);
  EXPECT_EQ(c.Enviado(), "OI=A\xD1O\r");
  // The data ends in CR LF, so the prompt turns into one more CR LF, which is an empty last line.
  EXPECT_EQ(d.Respuesta(), datos + "\r\n");
}

TEST(DialogoOrdenes, PromptDentroDeLosDatosAlFinalDeUnTrozo) {
  // ">" ends a piece twice, the next piece following within the settling time.
  DialogoOrden d(OrdenVolcado('M', "X"), Espera::kSilencio);
  // A ">" ends the first piece and ends the second one too. Each time more bytes follow before the
  // prompt can settle, so only the final ">" after CR LF, at 300, completes the dump.
  const Conduccion c = Conduce(d, {{10, "7=A>"}, {10 + kAsientoMs - 1, "B\r\n8=X>"}, {300, "\r\n>"}});
  ASSERT_EQ(d.Estado(), Fin::kHecho);
  EXPECT_EQ(c.fin, 300);
  // The two inner ">" stay as data; the final one becomes CR LF, leaving an empty last line.
  EXPECT_EQ(d.Respuesta(), "7=A>B\r\n8=X>\r\n\r\n");
  // CopiaObs removes that single empty last line.
  EXPECT_EQ(CopiaObs(d.Respuesta()), "7=A>B\r\n8=X>\r\n");
}

// kSilencio restarts the 10 s wait at every byte; kDesdeEnvio counts only from the send. Bytes at
// 9900, 19800 and 29700 each come inside the wait, so the first case ends well at 29700. A lone
// byte at 9900 is followed by 10 s of silence, so that case fails at 19900. A byte at exactly
// 10000 arrives after the wait has already run out.
TEST(DialogoOrdenes, EsperasDeDiezSegundos) {
  struct Caso {
    const char* que;
    Espera espera;
    std::vector<Trozo> trozos;
    Fin fin;
    Ms cuando;
  };
  const std::vector<Caso> casos = {
      {"sin respuesta", Espera::kSilencio, {}, Fin::kFallo, 10000},
      {"sin respuesta, desde el envío", Espera::kDesdeEnvio, {}, Fin::kFallo, 10000},
      {"un byte a 9,9 s vuelve a empezar la espera",
       Espera::kSilencio,
       {{9900, "61=A\r\n"}, {19800, "61=B\r\n"}, {29700, ">"}},
       Fin::kHecho,
       29700},
      {"silencio tras el último byte", Espera::kSilencio, {{9900, "61=A\r\n"}}, Fin::kFallo, 19900},
      {"desde el envío no vuelve a empezar",
       Espera::kDesdeEnvio,
       {{9900, "61=A\r\n"}, {10100, ">"}},
       Fin::kFallo,
       10000},
      {"desde el envío, a tiempo", Espera::kDesdeEnvio, {{5000, "61=A\r\n"}, {9999, ">"}}, Fin::kHecho, 9999},
      {"un prompt tras datos que no se asienta a tiempo", Espera::kDesdeEnvio, {{9900, "61=A>"}}, Fin::kFallo, 10000},
      {"un byte justo a los 10 s llega tarde", Espera::kSilencio, {{10000, ">"}}, Fin::kFallo, 10000},
  };
  for (const Caso& caso : casos) {
    // The same directory command for every case; only the wait mode and the input vary.
    DialogoOrden d(OrdenDirectorio('M'), caso.espera);
    const Conduccion c = Conduce(d, caso.trozos);
    EXPECT_EQ(d.Estado(), caso.fin) << caso.que;
    EXPECT_EQ(c.fin, caso.cuando) << caso.que;
    // A failed wait reports kSinComunicacion and clears the state line with an empty text.
    if (caso.fin == Fin::kFallo) {
      EXPECT_EQ(d.Mensaje(), kSinComunicacion) << caso.que;
      EXPECT_EQ(c.UltimoEstado(), "") << caso.que;
    }
  }
}

// The third argument of Conduce is when Cancelar is pressed, as SinLimiteDeTiempoYCancelar shows,
// where the passive dialog ends at that time.
TEST(DialogoOrdenes, CancelarNoDetieneUnaOrdenYLaLineaPerdidaSi) {
  DialogoOrden d(OrdenMemoria(), Espera::kSilencio);
  // Cancelar at 500 ms, with the run cut at 1000 ms, before the 10 s wait ends.
  Conduce(d, {}, Ms{500}, 0, 1000);
  // A command in progress cannot be cancelled: it stays running with its 10 s deadline.
  EXPECT_FALSE(d.Cancelable());
  EXPECT_EQ(d.Estado(), Fin::kEnCurso);
  EXPECT_EQ(d.Plazo(), Ms{10000});
  // A lost line fails the command at once and clears its deadline.
  d.LineaPerdida();
  EXPECT_EQ(d.Estado(), Fin::kFallo);
  EXPECT_EQ(d.Mensaje(), kSinComunicacion);
  EXPECT_FALSE(d.Plazo());
  Salida s;
  // Bytes arriving after the failure are ignored: Recibido stays empty.
  d.Recibe(">", 1200, s);
  EXPECT_EQ(d.Recibido(), "");
}

TEST_P(DialogoTroceado, Memoria) {
  struct Caso {
    std::string respuesta;
    std::string valor;
  };
  // ValorMemoria takes the first line only when a line end closes it before the prompt, so "1>"
  // gives an empty value, as do ">" and "\r\n>".
  const Caso casos[] = {{"123456\r\n>", "123456"}, {">", ""}, {"\r\n>", ""}, {"1>", ""}};
  for (const Caso& caso : casos) {
    DialogoOrden d(OrdenMemoria(), Espera::kSilencio);
    const Conduccion c = Conduce(d, Trozos(caso.respuesta));
    ASSERT_EQ(d.Estado(), Fin::kHecho) << caso.respuesta;
    EXPECT_EQ(c.Enviado(), "M\r");
    EXPECT_EQ(ValorMemoria(d.Recibido()), caso.valor) << caso.respuesta;
  }
}

// ----------------------------------------------------------- passive "END"

TEST_P(DialogoTroceado, PasivoFin) {
  // DialogoPasivoFin sends nothing and completes on a line that starts with END.
  struct Caso {
    std::string flujo;
    std::string datos;
    bool porSilencio;  // the END line is never ended by CR or LF
  };
  // Trailing spaces or text after END still count as END, but "P1 END", "XEND" and "EN" do not.
  // Bytes after the END line are dropped. The END line is stored ending in CR LF, even when it
  // ended with a lone CR or LF, while earlier lines keep their own line ends, such as "a\n". An
  // END line with no line end completes only after kAsientoMs of silence.
  const Caso casos[] = {
      {"P1\r\nP2\r\nEND\r\nBASURA", "P1\r\nP2\r\nEND\r\n", false},
      {"P1\r\nEND  \r\n", "P1\r\nEND  \r\n", false},
      {"P1\r\nEND 7", "P1\r\nEND 7\r\n", true},
      {"P1 END\r\nXEND\r\nEN\r\nEND.\nmas", "P1 END\r\nXEND\r\nEN\r\nEND.\r\n", false},
      {"END\r\n", "END\r\n", false},
      {"a\nEND\rz", "a\nEND\r\n", false},
  };
  for (const Caso& caso : casos) {
    DialogoPasivoFin d;
    const auto trozos = Trozos(caso.flujo);
    const Conduccion c = Conduce(d, trozos);
    ASSERT_EQ(d.Estado(), Fin::kHecho) << caso.flujo;
    EXPECT_EQ(d.Datos(), caso.datos) << caso.flujo;
    EXPECT_EQ(c.estados.front(), kEsperandoDatos);
    EXPECT_EQ(c.UltimoEstado(), "Volcado Finalizado");
    EXPECT_TRUE(c.Enviado().empty());
    // Only the unterminated "END 7" case depends on silence, so only it checks the end time.
    if (caso.porSilencio) {
      EXPECT_EQ(c.fin, trozos.back().en + kAsientoMs) << caso.flujo;
    }
  }
}

TEST(DialogoPasivoFin, UnaLineaEndQueSigueLlegandoNoTermina) {
  DialogoPasivoFin d;
  // The END line keeps growing at 100, 200, 340 and 450 ms. Each gap, at most 140 ms, is shorter
  // than the settling time, so only the CR LF at 450 completes it, with "END 12" as its text.
  const Conduccion c = Conduce(d, {{0, "x\r\nEN"}, {100, "D"}, {200, " 1"}, {340, "2"}, {450, "\r\n"}});
  ASSERT_EQ(d.Estado(), Fin::kHecho);
  EXPECT_EQ(c.fin, 450);
  EXPECT_EQ(d.Datos(), "x\r\nEND 12\r\n");
}

TEST(DialogoPasivoFin, SinLimiteDeTiempoYCancelar) {
  {
    DialogoPasivoFin d;
    // A passive END reception has no deadline: with nothing received, Cancelar after an hour gives
    // kCancelado.
    const Conduccion c = Conduce(d, {}, Ms{3'600'000});
    EXPECT_EQ(d.Estado(), Fin::kCancelado);
    EXPECT_EQ(c.fin, 3'600'000);
    EXPECT_EQ(c.UltimoEstado(), "Volcado Cancelado");
  }
  {
    // Data has come: "Cancelar" keeps every byte.
    DialogoPasivoFin d;
    // Once bytes have arrived, Cancelar ends the dialog as kHecho with every byte kept, including
    // the unfinished "P2".
    const Conduccion c = Conduce(d, {{10, "P1\r\n"}, {20, "P2"}}, Ms{100'000});
    EXPECT_EQ(d.Estado(), Fin::kHecho);
    EXPECT_EQ(d.Datos(), "P1\r\nP2");
    EXPECT_EQ(c.UltimoEstado(), "Volcado Finalizado");
  }
  {
    DialogoPasivoFin d;
    // With no Cancelar, an unfinished non-END line leaves the dialog running, with no deadline
    // even at 1,000,000 ms.
    Conduce(d, {{10, "P1\r\nP2"}}, {}, 0, 1'000'000);
    EXPECT_EQ(d.Estado(), Fin::kEnCurso);
    EXPECT_FALSE(d.Plazo());
  }
}

// ------------------------------------------------------------ passive ">"

TEST_P(DialogoTroceado, PasivoPrompt) {
  struct Caso {
    std::string flujo;
    std::string datos;
    Ms tras;  // after the last piece
  };
  // A ">" after a line end completes at once and adds an empty line. A ">" after data completes
  // after kAsientoMs and becomes CR LF. A ">" followed by more bytes is data, and that dump, like
  // one with no prompt, ends after kSilencioPromptMs of silence.
  const Caso casos[] = {
      {"L1\r\nL2\r\n>", "L1\r\nL2\r\n\r\n", 0},
      {"L1\r\nL2>", "L1\r\nL2\r\n", kAsientoMs},
      {"L1\r\n>L2", "L1\r\n>L2", kSilencioPromptMs},
      {"L1\r\nL2", "L1\r\nL2", kSilencioPromptMs},
  };
  for (const Caso& caso : casos) {
    DialogoPasivoPrompt d;
    const auto trozos = Trozos(caso.flujo);
    const Conduccion c = Conduce(d, trozos);
    if (GetParam().troceo != Troceo::kEntero && caso.flujo == "L1\r\n>L2") {
      continue;  // a prompt after a line end that ends a piece completes at once
    }
    ASSERT_EQ(d.Estado(), Fin::kHecho) << caso.flujo;
    EXPECT_EQ(d.Datos(), caso.datos) << caso.flujo;
    EXPECT_EQ(c.fin, trozos.back().en + caso.tras) << caso.flujo;
  }
}

// Unlike the END dialog, the prompt dialog ends on a long silence, and Cancelar after data gives
// kCancelado, not kHecho.
TEST(DialogoPasivoPrompt, SilencioYCancelar) {
  {
    // 4.999 s between pieces do not end it; nothing before the first byte does.
    DialogoPasivoPrompt d;
    // Nothing ends the dialog before the first byte arrives at 60,000 ms. The 4999 ms gap before
    // "B" is too short to end it, so it ends kSilencioPromptMs after 64,999.
    const Conduccion c = Conduce(d, {{60'000, "A"}, {64'999, "B"}});
    EXPECT_EQ(d.Estado(), Fin::kHecho);
    EXPECT_EQ(d.Datos(), "AB");
    EXPECT_EQ(c.fin, 64'999 + kSilencioPromptMs);
  }
  {
    DialogoPasivoPrompt d;
    const Conduccion c = Conduce(d, {{10, "L1\r\nL2"}}, Ms{1000});
    EXPECT_EQ(d.Estado(), Fin::kCancelado);
    EXPECT_EQ(c.UltimoEstado(), "Volcado Cancelado");
  }
}

// ----------------------------------------------------------------- pacing

TEST(DialogoCadencia, BufferDeSalidaModelado) {
  // The second argument is a pause that CuandoEnviar adds once there is room: 0 + 50 for an empty
  // buffer.
  Cadencia c(9600, 50);  // 0.96 bytes a ms
  EXPECT_EQ(c.CuandoEnviar(10, 0), 50);
  EXPECT_EQ(c.CuandoEnviar(10, 1000), 50);  // the first answer stands
  // 500 bytes handed to the port at 50 ms.
  c.Enviada(500, 50);
  EXPECT_EQ(c.Pendientes(50), 500u);
  // Room for 10 + 25 bytes once 477 are left: 23 bytes drain in 24 ms.
  EXPECT_EQ(c.CuandoEnviar(10, 50), 50 + 24 + 50);
  // At 74 ms the 10 bytes plus the margin fit in the buffer.
  EXPECT_LE(c.Pendientes(74) + 10 + kMargenBufferSalida, kBufferSalida);
  c.Enviada(12, 124);
  // A line longer than the buffer waits until it is empty, then goes.
  const std::size_t quedan = c.Pendientes(124);
  // Taking away the 50 ms pause leaves the time the modelled buffer becomes empty.
  const Ms vacio = c.CuandoEnviar(600, 124) - 50;
  EXPECT_EQ(c.Pendientes(vacio), 0u);
  EXPECT_GT(c.Pendientes(vacio - 1), 0u);
  // Draining `quedan` bytes at 0.96 bytes a ms must account for the wait, within 2 ms of rounding.
  EXPECT_NEAR(static_cast<double>(vacio - 124), quedan / 0.96, 2.0);
  // A line setting of 0 still paces.
  Cadencia cero(0, 200);
  // 7 + 200: the pause still applies when the line speed is zero.
  EXPECT_EQ(cero.CuandoEnviar(5, 7), 207);
}

// The start time of each line sent after the announce.
std::vector<Ms> InicioLineas(const Conduccion& c) {
  // Index 0 is the announce, sent before the instrument answers, so it is skipped.
  std::vector<Ms> inicios;
  for (std::size_t i = 1; i < c.envios.size(); ++i) {
    inicios.push_back(c.envios[i].en);
  }
  return inicios;
}

// Each line must start at least `hueco` ms after the one before.
void EsperaHuecos(const std::vector<Ms>& inicios, Ms hueco) {
  for (std::size_t i = 1; i < inicios.size(); ++i) {
    EXPECT_GE(inicios[i] - inicios[i - 1], hueco) << "línea " << i;
  }
}

// ----------------------------------------------------------- label upload

TEST(DialogoEnvioEtiquetas, EnvioDeJobConNombreNuevo) {
  // Only lines beginning exactly with "50=" get the new name: "50=VIEJO" and "50=OTRO " become
  // "50=CALLE1", while " 50=NO", with a leading space, is kept.
  DialogoEnvioEtiquetas d(kTipoJob, "CALLE1", "50=VIEJO\r\n51=1\r\n 50=NO\r\n50=OTRO \r\n", 9600);
  // "*" at 300 ms accepts; the "basura" after it is ignored.
  const Conduccion c = Conduce(d, {{300, "*"}, {320, "basura"}});
  ASSERT_EQ(d.Estado(), Fin::kHecho);
  ASSERT_FALSE(c.envios.empty());
  EXPECT_EQ(c.envios.front().bytes, "LM=CALLE1\r");
  // The file's own CR LF line ends are kept, and ">" follows the last line.
  EXPECT_EQ(c.Enviado(), "LM=CALLE1\r50=CALLE1\r\n51=1\r\n 50=NO\r\n50=CALLE1\r\n>");
  EXPECT_EQ(c.envios.back().bytes, "50=CALLE1\r\n>");
  const auto inicios = InicioLineas(c);
  ASSERT_EQ(inicios.size(), 4u);
  // After acceptance, each of the four lines waits the label pause, measured from the "*" and then
  // from the previous line.
  EXPECT_GE(inicios.front(), 300 + kPausaEnvioEtiquetasMs);
  EsperaHuecos(inicios, kPausaEnvioEtiquetasMs);
  EXPECT_EQ(c.estados, (std::vector<std::string>{std::string(kComunicando), std::string(kRecibiendo),
                                                 "Estación Preparada", "Enviando...", "Envío Realizado"}));
  // An upload under way cannot be cancelled.
  EXPECT_FALSE(d.Cancelable());
}

TEST(DialogoEnvioEtiquetas, PrimerByteDecide) {
  struct Caso {
    std::vector<Trozo> trozos;
    Fin fin;
    std::string enviado;
  };
  const std::string anuncio = "LI=P\r";
  const std::string todo = anuncio + "15=P\r\n1=2\r\n>";
  // Only the first byte decides: "*" accepts even when "?" follows, and "?" refuses even when "*"
  // follows. The answer must come within 10 s of the announce: at 9999 ms it is accepted, and at
  // 10000 ms or with no answer it fails.
  const std::vector<Caso> casos = {
      {{{10, "*"}}, Fin::kHecho, todo},
      {{{10, "*?"}}, Fin::kHecho, todo},
      {{{10, "?*"}}, Fin::kRehusado, anuncio},
      {{{10, "?"}, {11, "*"}}, Fin::kRehusado, anuncio},
      {{{9999, "*"}}, Fin::kHecho, todo},
      {{{10000, "*"}}, Fin::kFallo, anuncio},
      {{}, Fin::kFallo, anuncio},
  };
  for (const Caso& caso : casos) {
    // An area file: its "15=" line takes the name "P", and its LF line ends go out as CR LF.
    DialogoEnvioEtiquetas d(kTipoArea, "P", "15=A\n1=2\n", 9600);  // LF-only file
    const Conduccion c = Conduce(d, caso.trozos);
    EXPECT_EQ(d.Estado(), caso.fin);
    EXPECT_EQ(c.Enviado(), caso.enviado);
    if (caso.fin == Fin::kRehusado) {
      EXPECT_EQ(c.UltimoEstado(), kEstacionNoPreparada);
    }
    if (caso.fin == Fin::kFallo) {
      EXPECT_EQ(d.Mensaje(), kSinComunicacion);
      EXPECT_EQ(c.fin, 10000);
    }
  }
}

TEST(DialogoEnvioEtiquetas, LineaMasLargaQueElBufferYRitmo) {
  const std::string larga(600, 'x');
  // The 600-byte line is longer than the modelled output buffer, and its "42=" line takes the name
  // "U".
  DialogoEnvioEtiquetas d(kTipoUds, "U", larga + "\r\n42=Z\r\ny\r\n", 1200);  // 0.12 bytes a ms
  const Conduccion c = Conduce(d, {{0, "*"}});
  ASSERT_EQ(d.Estado(), Fin::kHecho);
  EXPECT_EQ(c.Enviado(), "LU=U\r" + larga + "\r\n42=U\r\ny\r\n>");
  const auto inicios = InicioLineas(c);
  ASSERT_EQ(inicios.size(), 3u);
  // The announce (5 bytes) drains before the long line: 42 ms, then the gap.
  EXPECT_EQ(inicios[0], 42 + kPausaEnvioEtiquetasMs);
  // Room for "42=U" + 25 once 602 bytes have drained to 483.
  EXPECT_EQ(inicios[1] - inicios[0], (602 - 483) * 10000 / 1200 + 1 + kPausaEnvioEtiquetasMs);
  EsperaHuecos(inicios, kPausaEnvioEtiquetasMs);
}

// ----------------------------------------------------------- plain upload

TEST(DialogoEnvioPlano, LineaEndAlFinal) {
  struct Caso {
    std::string fichero;
    bool nikon;
    std::string enviado;
  };
  // END CR LF is appended unless the last line is already END, with spaces around it allowed. An
  // END that is not last does not count. LF is sent as CR LF. Nikon mode adds only the missing
  // final line end, and its empty file sends nothing at all.
  const Caso casos[] = {
      {"A\r\nB\r\n", false, "A\r\nB\r\nEND\r\n"},
      {"A\r\nEND \r\n", false, "A\r\nEND \r\n"},
      {"A\r\n END", false, "A\r\n END\r\n"},
      {"A\r\nEND\r\nB", false, "A\r\nEND\r\nB\r\nEND\r\n"},
      {"A\nB\n", false, "A\r\nB\r\nEND\r\n"},
      {"A\r\nB", true, "A\r\nB\r\n"},
      {"", false, "END\r\n"},
      {"", true, ""},
  };
  for (const Caso& caso : casos) {
    DialogoEnvioPlano d(caso.fichero, caso.nikon, 9600);
    // Bytes from the instrument during a plain upload are ignored.
    const Conduccion c = Conduce(d, {{5, "ruido"}});
    EXPECT_EQ(d.Estado(), Fin::kHecho) << caso.fichero;
    EXPECT_EQ(c.Enviado(), caso.enviado) << caso.fichero;
    EXPECT_EQ(c.UltimoEstado(), "Envío Realizado");
    EXPECT_EQ(c.estados.front(), "Enviando...");
    const std::vector<Ms> inicios = [&] {
      std::vector<Ms> v;
      for (const auto& e : c.envios) {
        v.push_back(e.en);
      }
      return v;
    }();
    // The first line itself waits one plain pause after the start.
    if (!inicios.empty()) {
      EXPECT_GE(inicios.front(), kPausaEnvioPlanoMs);
    }
    EsperaHuecos(inicios, kPausaEnvioPlanoMs);
  }
}

// Cancelar after the first line, at kPausaEnvioPlanoMs + 10 ms, stops the upload and does not send
// END.
TEST(DialogoEnvioPlano, CancelarTrasUnaLineaNoEnviaEnd) {
  DialogoEnvioPlano d("A\r\nB\r\nC\r\n", false, 9600);
  const Conduccion c = Conduce(d, {}, Ms{kPausaEnvioPlanoMs + 10});
  EXPECT_EQ(d.Estado(), Fin::kCancelado);
  EXPECT_EQ(c.Enviado(), "A\r\n");
  EXPECT_EQ(c.UltimoEstado(), "Envío Cancelado");
  // Unlike a label upload, a plain upload stays cancellable.
  EXPECT_TRUE(d.Cancelable());
}

TEST(DialogoEnvioPlano, LineaPerdida) {
  DialogoEnvioPlano d("A\r\nB\r\n", false, 9600);
  // Driven only up to the time the first line goes, so the line is lost in the middle of the
  // upload.
  Conduce(d, {}, {}, 0, kPausaEnvioPlanoMs);
  d.LineaPerdida();
  EXPECT_EQ(d.Estado(), Fin::kFallo);
  EXPECT_EQ(d.Mensaje(), kSinComunicacion);
}

}  // namespace
}  // namespace velorin::comm
