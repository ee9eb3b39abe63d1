/*
 * Checks InstrumentoSimulado, a fake instrument that answers commands from a folder of files,
 * sends or receives files in passive modes, shapes its output into timed pieces and can be set to
 * fail in several ways. Each call takes the current time and fills a SalidaSimulado with the bytes
 * to send, log lines and a hang-up flag. Plazo gives the next time the instrument needs Tiempo to
 * be called. Envia and Arranca feed it input or start it, then Corre runs every deadline in turn,
 * and Registro collects the bytes, their timing and the log.
 */
#include "core/comm/instrumento_simulado.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "carpeta_temporal.h"
#include "core/shell/error.h"

namespace velorin::comm {
namespace {

using prueba::CarpetaTemporal;
using prueba::EscribeBytes;
using prueba::LeeBytes;
namespace fs = std::filesystem;

// Everything the instrument did, piece by piece, on a fake clock.
struct Registro {
  std::string bytes;
  // Time and size of each send, used to check pacing and piece sizes.
  std::vector<std::pair<Ms, std::size_t>> trozos;  // when each piece went, and its size
  std::vector<std::string> diario;
  bool colgado = false;

  void Anota(const SalidaSimulado& s, Ms ahora) {
    if (!s.envio.empty()) {
      bytes += s.envio;
      trozos.emplace_back(ahora, s.envio.size());
    }
    diario.insert(diario.end(), s.diario.begin(), s.diario.end());
    // Once hung up, the record stays hung up.
    colgado = colgado || s.colgar;
  }
};

// Calls Tiempo() at every Plazo() up to `hasta`.
void Corre(InstrumentoSimulado& inst, Registro& r, Ms hasta = 1000000) {
  // Stops once no deadline is left or the next one falls after `hasta`, so a run can pause before
  // a due time.
  for (int vueltas = 0; inst.Plazo() && *inst.Plazo() <= hasta; ++vueltas) {
    ASSERT_LT(vueltas, 5000000) << "el instrumento no deja de pedir tiempo";
    const Ms t = *inst.Plazo();
    SalidaSimulado s;
    inst.Tiempo(t, s);
    r.Anota(s, t);
  }
}

// Sends bytes at `ahora`, then lets the clock run until nothing is due.
Registro Envia(InstrumentoSimulado& inst, std::string_view bytes, Ms ahora = 0) {
  Registro r;
  SalidaSimulado s;
  inst.Recibe(bytes, ahora, s);
  r.Anota(s, ahora);
  Corre(inst, r);
  return r;
}

Registro Arranca(InstrumentoSimulado& inst, Ms ahora = 0) {
  Registro r;
  SalidaSimulado s;
  inst.Empieza(ahora, s);
  r.Anota(s, ahora);
  Corre(inst, r);
  return r;
}

AjustesSimulado Ajustes(const CarpetaTemporal& carpeta, ModoInstrumento modo = ModoInstrumento::kOrdenes) {
  AjustesSimulado a;
  a.modo = modo;
  a.carpeta = carpeta.Ruta();
  return a;
}

// A folder as an instrument in command mode holds it.
class ConCarpeta : public ::testing::Test {
 protected:
  void SetUp() override {
    // LF only on disk, but the answer to the dump is sent with CR LF.
    EscribeBytes(carpeta_.Fichero("OBRA1.job"), "50=OBRA1\n2=x\n");  // LF only: the answer has CR LF
    EscribeBytes(carpeta_.Fichero("obra2.JOB"), "50=obra2\r\n");
    EscribeBytes(carpeta_.Fichero("AREA1.are"), "15=AREA1\r\n");
    EscribeBytes(carpeta_.Fichero("U.uds"), "42=U");  // no final line end
    // Extensions outside the instrument's types are never listed.
    EscribeBytes(carpeta_.Fichero("nota.txt"), "no es de la estación\r\n");
    // A folder whose name ends in .job is neither listed nor dumped.
    fs::create_directory(fs::path(carpeta_.Ruta()) / "CARPETA.job");
  }
  CarpetaTemporal carpeta_;
};

TEST(ModoDeTipo, CadaFamilia) {
  // Matching is exact: "NIKON" maps to a mode, while "Nikon" and "" map to none.
  const std::pair<const char*, std::optional<ModoInstrumento>> casos[] = {
      {"GDM", ModoInstrumento::kOrdenes},
      {"Trimble 3600", ModoInstrumento::kOrdenes},
      {"Trimble 5600", ModoInstrumento::kOrdenes},
      {"GEODAT", ModoInstrumento::kOrdenes},
      {"Elta", ModoInstrumento::kPasivoFin},
      {"Trimble 3300", ModoInstrumento::kPasivoFin},
      {"Dini", ModoInstrumento::kPasivoFin},
      {"Trimble M3", ModoInstrumento::kPasivoPrompt},
      {"GDM54", ModoInstrumento::kPasivoPrompt},
      {"NIKON", ModoInstrumento::kPasivoNikon},
      {"Nikon", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& [tipo, modo] : casos) {
    EXPECT_EQ(ModoDeTipo(tipo), modo) << tipo;
  }
}

TEST_F(ConCarpeta, RespuestasDeOrdenesExactas) {
  struct Caso {
    const char* orden;
    std::string respuesta;
    std::string diario;
  };
  const Caso casos[] = {
      {"OMC\r", "61=OBRA1\r\n61=obra2\r\n>", "Directorio M: 2 ficheros"},
      {"OIC\r", "61=AREA1\r\n>", "Directorio I: 1 fichero"},
      {"\nOUC\r\n", "61=U\r\n>", "Directorio U: 1 fichero"},
      {"OM=OBRA1\r", "50=OBRA1\r\n2=x\r\n>", "Volcado M=OBRA1: 15 bytes"},
      {"OM=obra2\r", "50=obra2\r\n>", "Volcado M=obra2: 10 bytes"},
      {"OU=U\r", "42=U\r\n>", "Volcado U=U: 6 bytes"},
      {"OM=AREA1\r", ">", "Volcado M=AREA1: no existe"},
      {"OM=CARPETA\r", ">", "Volcado M=CARPETA: no existe"},
      {"M\r", "123456\r\n>", "Memoria: 123456"},
      {"PG,3=0\r", ">", "Modo de medida: PG,3=0"},
      {"WG,27= 10.5\r", ">", "Ángulo: WG,27= 10.5"},
      {"RG,7\r", "7=0.000\r\n>", "Lectura: RG,7"},
      {"RG,6\r", ">", "Lectura: RG,6"},
      {"OXC\r", ">", "Orden desconocida: OXC"},
  };
  for (const Caso& c : casos) {
    InstrumentoSimulado inst(Ajustes(carpeta_));
    const Registro r = Envia(inst, c.orden);
    EXPECT_EQ(r.bytes, c.respuesta) << c.orden;
    EXPECT_EQ(r.diario, std::vector<std::string>{c.diario}) << c.orden;
    // With default settings every answer goes out in one piece, and nothing is due after it.
    EXPECT_EQ(r.trozos.size(), 1u) << c.orden;
    EXPECT_TRUE(inst.DialogoCompleto()) << c.orden;
    EXPECT_FALSE(inst.Plazo()) << c.orden;
  }
}

// The prism commands: the turn and the measurement answer late; the reads
// give the last measurement's values, from the readings or echoing the
// angles written.
TEST_F(ConCarpeta, OrdenesDePrisma) {
  AjustesSimulado a = Ajustes(carpeta_);
  a.esperaGiro = 2500;
  a.esperaMedida = 700;
  InstrumentoSimulado sinLecturas(a);
  Envia(sinLecturas, "WG,27= 12.5\rWG,26= 99\r");
  // A turn sent at 10000 is answered esperaGiro later, at 12500.
  const Registro giro = Envia(sinLecturas, "WS=PH01V01\r", 10000);
  ASSERT_EQ(giro.trozos.size(), 1u);
  EXPECT_EQ(giro.trozos[0].first, 12500);
  // A measurement sent at 20000 is answered esperaMedida later, at 20700.
  const Registro medida = Envia(sinLecturas, "TG\r", 20000);
  ASSERT_EQ(medida.trozos.size(), 1u);
  EXPECT_EQ(medida.trozos[0].first, 20700);
  // With no readings, RG,7 and RG,8 echo the text written by WG,27 and WG,26, leading space
  // included, and RG,38 falls back to 0.000.
  EXPECT_EQ(Envia(sinLecturas, "RG,7\rRG,8\rRG,38\r", 30000).bytes, "7= 12.5\r\n>8= 99\r\n>38=0.000\r\n>");

  // Blank lines are skipped, values keep their spaces, and empty fields stay empty. Columns follow
  // 7, 8, 9, 38, 37, 39 and 5, so RG,8 reads the second column and RG,5 the seventh.
  a.lecturas = LeeLecturasSimuladas("1,2,3,4,5,6,P7\r\n\r\n10, 20 ,30,,,,\n", "lecturas.txt");
  ASSERT_EQ(a.lecturas.size(), 2u);
  InstrumentoSimulado conLecturas(a);
  std::string leido;
  for (int vez = 0; vez < 3; ++vez) {
    Envia(conLecturas, "TG\r");
    leido += Envia(conLecturas, "RG,8\rRG,5\r").bytes;
  }
  // Each "TG" takes the next line, starting again after the last; values
  // go out exactly as written.
  EXPECT_EQ(leido, "8=2\r\n>5=P7\r\n>8= 20 \r\n>5=\r\n>8=2\r\n>5=P7\r\n>");
  try {
    // A line with more than seven values is refused, naming the file and the line.
    LeeLecturasSimuladas("1,2\n1,2,3,4,5,6,7,8\n", "lecturas.txt");
    ADD_FAILURE() << "sin error";
  } catch (const Error& e) {
    EXPECT_EQ(std::string(e.what()), "Error en lecturas.txt, línea 2: más de siete valores (7, 8, 9, 38, 37, 39 y 5)");
  }
}

TEST_F(ConCarpeta, ModoTardioYMudoTrasNOrdenes) {
  AjustesSimulado a = Ajustes(carpeta_);
  a.fallo = Fallo::kModoTardio;
  InstrumentoSimulado tardio(a);
  // kModoTardio answers the mode command 1500 ms late: 100 → 1600.
  const Registro modo = Envia(tardio, "PG,3=1\r", 100);
  ASSERT_EQ(modo.trozos.size(), 1u);
  EXPECT_EQ(modo.trozos[0].first, 1600);

  AjustesSimulado b = Ajustes(carpeta_);
  b.mudoTras = 2;
  InstrumentoSimulado mudo(b);
  // The first two commands are answered (the memory value, then ">" for WG); the third gets
  // nothing but a log line.
  const Registro r = Envia(mudo, "M\rWG,27=1\rM\r");
  EXPECT_EQ(r.bytes, "123456\r\n>>");
  ASSERT_EQ(r.diario.size(), 3u);
  EXPECT_EQ(r.diario[2], "Orden M: sin respuesta (fallo: mudo tras 2 órdenes)");
}

TEST_F(ConCarpeta, OrdenPartidaYVariasSeguidas) {
  InstrumentoSimulado inst(Ajustes(carpeta_));
  // Without its CR the command waits, so there is no answer and the dialog is not complete.
  EXPECT_TRUE(Envia(inst, "OI").bytes.empty());
  EXPECT_FALSE(inst.DialogoCompleto());
  // "C\r" finishes OIC, M follows, and the empty command gets no answer.
  EXPECT_EQ(Envia(inst, "C\rM\r\r").bytes, "61=AREA1\r\n>123456\r\n>");
}

TEST_F(ConCarpeta, MemoriaDeLosAjustes) {
  AjustesSimulado a = Ajustes(carpeta_);
  a.memoria = "42";
  InstrumentoSimulado inst(a);
  // The memory setting replaces the default 123456.
  EXPECT_EQ(Envia(inst, "M\r").bytes, "42\r\n>");
}

TEST_F(ConCarpeta, BorraElFichero) {
  InstrumentoSimulado inst(Ajustes(carpeta_));
  // The name matches obra2.JOB in any case; the file is deleted, and the listing afterwards leaves
  // it out.
  const Registro r = Envia(inst, "KM=obra2\r");
  EXPECT_EQ(r.bytes, ">");
  EXPECT_EQ(r.diario, std::vector<std::string>{"Borrado M=obra2"});
  EXPECT_FALSE(fs::exists(carpeta_.Fichero("obra2.JOB")));
  EXPECT_EQ(Envia(inst, "OMC\r").bytes, "61=OBRA1\r\n>");
  const Registro otra = Envia(inst, "KM=obra2\r");
  // Deleting a file that no longer exists is still answered ">", and only the log tells the
  // difference.
  EXPECT_EQ(otra.bytes, ">");
  EXPECT_EQ(otra.diario, std::vector<std::string>{"Borrado M=obra2: no existe"});
}

TEST_F(ConCarpeta, GuardaElFicheroDeEtiquetasRecibido) {
  const std::string datos = "15=AREA2\r\n1=P1\r\n37=100.5\r\n";
  // Whole, byte by byte, with the prompt and a next command in one piece.
  for (const std::size_t trozo : {datos.size(), std::size_t{1}}) {
    CarpetaTemporal carpeta;
    InstrumentoSimulado inst(Ajustes(carpeta));
    // "*" accepts the announce; the data that follows is held, unanswered, until a ">".
    EXPECT_EQ(Envia(inst, "LI=AREA2\r").bytes, "*");
    EXPECT_FALSE(inst.DialogoCompleto());
    for (std::size_t i = 0; i < datos.size(); i += trozo) {
      EXPECT_TRUE(Envia(inst, std::string_view(datos).substr(i, trozo)).bytes.empty());
    }
    EXPECT_FALSE(fs::exists(carpeta.Fichero("AREA2.are")));
    // The ">" saves the file, and the "M\r" in the same piece is answered as a new command.
    const Registro r = Envia(inst, ">M\r");
    EXPECT_EQ(r.bytes, "123456\r\n>");
    // 10 + 6 + 10 = 26 bytes are saved, without the ">".
    EXPECT_EQ(r.diario, (std::vector<std::string>{"Recibido AREA2.are: 26 bytes", "Memoria: 123456"}));
    EXPECT_EQ(LeeBytes(carpeta.Fichero("AREA2.are")), datos);
    EXPECT_EQ(inst.Guardados(), std::vector<std::string>{"AREA2.are"});
    EXPECT_TRUE(inst.DialogoCompleto());
  }
}

TEST_F(ConCarpeta, ElEnvioSustituyeAlFicheroDelMismoNombre) {
  InstrumentoSimulado inst(Ajustes(carpeta_));
  // The file goes in one piece, after its announce, and is answered "*".
  EXPECT_EQ(Envia(inst, "LM=obra2\r50=obra2\r\nnuevo\r\n>").bytes, "*");
  // The existing file is overwritten under its own name, obra2.JOB, rather than a new name.
  EXPECT_EQ(LeeBytes(carpeta_.Fichero("obra2.JOB")), "50=obra2\r\nnuevo\r\n");
  EXPECT_FALSE(fs::exists(carpeta_.Fichero("obra2.job")));
  EXPECT_EQ(inst.Guardados(), std::vector<std::string>{"obra2.JOB"});
}

TEST_F(ConCarpeta, RehusaUnNombreQueSaleDeLaCarpeta) {
  for (const char* orden : {"LI=../fuera\r", "LI=a/b\r", "LI=\r", "LU=..\r"}) {
    InstrumentoSimulado inst(Ajustes(carpeta_));
    // A name with "..", a slash or nothing at all is refused with "?".
    EXPECT_EQ(Envia(inst, orden).bytes, "?") << orden;
    // The refused data is then read as commands: "datos" is unknown and gets ">", and the final
    // ">" has no CR, so it is not answered.
    EXPECT_EQ(Envia(inst, "datos\r\n>").bytes, ">") << orden;  // an unknown command; the ">" waits for its CR
    EXPECT_TRUE(inst.Guardados().empty()) << orden;
  }
}

// ------------------------------------------------------------ passive

struct CasoPasivo {
  const char* nombre;
  ModoInstrumento modo;
  std::string fichero;
  std::string enviado;
};

TEST(InstrumentoPasivo, EnviaElFicheroConSuMarcaFinal) {
  // Fin mode adds END CR LF unless the last line is END, spaces around it allowed. Prompt mode
  // adds ">". Nikon turns a lone CR into CR LF, ends the last line and adds ">". The log counts
  // every byte sent, the mark included.
  const CasoPasivo casos[] = {
      {"END añadido", ModoInstrumento::kPasivoFin, "A\r\nB\n", "A\r\nB\r\nEND\r\n"},
      {"END ya al final", ModoInstrumento::kPasivoFin, "A\r\n END  \r\n", "A\r\n END  \r\n"},
      {"END sin fin de línea", ModoInstrumento::kPasivoFin, "A\r\nEND", "A\r\nEND\r\n"},
      {"END no es la última", ModoInstrumento::kPasivoFin, "END\r\nA\r\n", "END\r\nA\r\nEND\r\n"},
      {"vacío", ModoInstrumento::kPasivoFin, "", "END\r\n"},
      {"prompt", ModoInstrumento::kPasivoPrompt, "A\r\nEND\r\n", "A\r\nEND\r\n>"},
      {"Nikon", ModoInstrumento::kPasivoNikon, "A\rB", "A\r\nB\r\n>"},
  };
  for (const CasoPasivo& c : casos) {
    CarpetaTemporal carpeta;
    EscribeBytes(carpeta.Fichero("envío.txt"), c.fichero);
    AjustesSimulado a = Ajustes(carpeta, c.modo);
    a.envio = carpeta.Fichero("envío.txt");
    InstrumentoSimulado inst(a);
    const Registro r = Arranca(inst);
    EXPECT_EQ(r.bytes, c.enviado) << c.nombre;
    EXPECT_EQ(r.diario, std::vector<std::string>{"Envío de envío.txt: " + std::to_string(c.enviado.size()) + " bytes"})
        << c.nombre;
    EXPECT_TRUE(inst.DialogoCompleto()) << c.nombre;
  }
}

TEST(InstrumentoPasivo, EsperaAntesDeEnviar) {
  CarpetaTemporal carpeta;
  EscribeBytes(carpeta.Fichero("f.txt"), "A\r\n");
  AjustesSimulado a = Ajustes(carpeta, ModoInstrumento::kPasivoPrompt);
  a.envio = carpeta.Fichero("f.txt");
  a.esperaEnvio = 3000;
  InstrumentoSimulado inst(a);
  Registro r;
  SalidaSimulado s;
  // Sending waits esperaEnvio after the start: 500 + 3000 = 3500.
  inst.Empieza(500, s);
  r.Anota(s, 500);
  EXPECT_TRUE(r.bytes.empty());
  EXPECT_EQ(inst.Plazo(), Ms{3500});
  // Stops 1 ms short of the deadline: nothing is sent yet.
  Corre(inst, r, 3499);
  EXPECT_TRUE(r.bytes.empty());
  EXPECT_FALSE(inst.DialogoCompleto());
  Corre(inst, r);
  EXPECT_EQ(r.bytes, "A\r\n>");
  EXPECT_EQ(r.trozos.front().first, 3500);
  EXPECT_TRUE(inst.DialogoCompleto());
}

TEST(InstrumentoPasivo, SinFicheroQueEnviarSoloEscucha) {
  CarpetaTemporal carpeta;
  InstrumentoSimulado inst(Ajustes(carpeta, ModoInstrumento::kPasivoFin));
  // Without a file to send, a passive instrument only listens: no deadline, and the dialog is
  // never complete.
  EXPECT_TRUE(Arranca(inst).bytes.empty());
  EXPECT_FALSE(inst.Plazo());
  EXPECT_FALSE(inst.DialogoCompleto());
}

TEST(InstrumentoPasivo, FicheroQueNoSePuedeLeer) {
  CarpetaTemporal carpeta;
  AjustesSimulado a = Ajustes(carpeta, ModoInstrumento::kPasivoFin);
  a.envio = carpeta.Fichero("no-existe.txt");
  InstrumentoSimulado inst(a);
  // An unreadable file sends nothing and logs one line naming it, and the dialog counts as
  // complete.
  const Registro r = Arranca(inst);
  EXPECT_TRUE(r.bytes.empty());
  ASSERT_EQ(r.diario.size(), 1u);
  EXPECT_NE(r.diario[0].find("no-existe.txt"), std::string::npos);
  EXPECT_TRUE(inst.DialogoCompleto());
}

TEST(InstrumentoPasivo, GuardaLosEnviosPlanosHastaEnd) {
  // Two blocks end with END lines, one with trailing spaces; "C" has no END after it.
  const std::string datos = "A\r\nEND \r\nB\nEND\r\nC\r\n";
  for (const ModoInstrumento modo : {ModoInstrumento::kPasivoFin, ModoInstrumento::kPasivoPrompt}) {
    for (const std::size_t trozo : {datos.size(), std::size_t{1}}) {
      CarpetaTemporal carpeta;
      // An existing recibido-1.txt is kept, and numbering goes on from the next free number.
      EscribeBytes(carpeta.Fichero("recibido-1.txt"), "de antes");
      InstrumentoSimulado inst(Ajustes(carpeta, modo));
      Registro r;
      for (std::size_t i = 0; i < datos.size(); i += trozo) {
        const Registro parte = Envia(inst, std::string_view(datos).substr(i, trozo), static_cast<Ms>(i));
        r.diario.insert(r.diario.end(), parte.diario.begin(), parte.diario.end());
        EXPECT_TRUE(parte.bytes.empty());
      }
      EXPECT_EQ(LeeBytes(carpeta.Fichero("recibido-1.txt")), "de antes");
      // Each block up to its END line is saved with CR LF line ends: 3 + 6 = 9 bytes here and 3 +
      // 5 = 8 in the next file.
      EXPECT_EQ(LeeBytes(carpeta.Fichero("recibido-2.txt")), "A\r\nEND \r\n");
      EXPECT_EQ(LeeBytes(carpeta.Fichero("recibido-3.txt")), "B\r\nEND\r\n");
      EXPECT_FALSE(fs::exists(carpeta.Fichero("recibido-4.txt")));  // "C" waits for its END
      EXPECT_EQ(inst.Guardados(), (std::vector<std::string>{"recibido-2.txt", "recibido-3.txt"}));
      EXPECT_EQ(r.diario,
                (std::vector<std::string>{"Recibido recibido-2.txt: 9 bytes", "Recibido recibido-3.txt: 8 bytes"}));
      // Blocks are saved on END, not on a timer, so nothing stays due.
      EXPECT_FALSE(inst.Plazo());
    }
  }
}

TEST(InstrumentoPasivo, NikonGuardaTrasDosSegundosDeSilencio) {
  CarpetaTemporal carpeta;
  InstrumentoSimulado inst(Ajustes(carpeta, ModoInstrumento::kPasivoNikon));
  SalidaSimulado s;
  // In Nikon mode, END does not end a file.
  inst.Recibe("A\r\nEND\r", 0, s);
  inst.Recibe("\nB", 1900, s);  // restarts the wait; the unfinished line is kept
  EXPECT_TRUE(s.envio.empty());
  EXPECT_EQ(inst.Plazo(), Ms{1900 + kSilencioNikonMs});
  Registro r;
  // 1 ms before 1900 + kSilencioNikonMs nothing is saved yet.
  Corre(inst, r, 3899);
  EXPECT_FALSE(fs::exists(carpeta.Fichero("recibido-1.txt")));
  Corre(inst, r);
  // The unfinished "B" gets a CR LF when the file is saved: 3 + 5 + 3 = 11 bytes.
  EXPECT_EQ(LeeBytes(carpeta.Fichero("recibido-1.txt")), "A\r\nEND\r\nB\r\n");
  EXPECT_EQ(r.diario, std::vector<std::string>{"Recibido recibido-1.txt: 11 bytes"});
  EXPECT_TRUE(inst.DialogoCompleto());
  EXPECT_FALSE(inst.Plazo());
}

// ------------------------------------------------------------ output shaping

// A Job file of `lineas` lines of 10 bytes with CR LF: the answer to
// "OM=GRANDE" is 12 * lineas + 1 bytes.
std::string Grande(const CarpetaTemporal& carpeta, int lineas) {
  // 10 digits plus CR LF are 12 bytes per line; the ">" adds the 1.
  std::string datos;
  for (int i = 0; i < lineas; ++i) {
    datos += "0123456789\r\n";
  }
  EscribeBytes(carpeta.Fichero("GRANDE.job"), datos);
  return datos + ">";
}

TEST(SalidaSimulada, TrozosDeTamanoFijoYAlAzar) {
  CarpetaTemporal carpeta;
  const std::string respuesta = Grande(carpeta, 100);
  struct Caso {
    int trozo;
    std::uint32_t semilla;
  };
  // Fixed pieces of 1 and 50 bytes, and random pieces (-1) with seed 7, all 20 ms apart from 1000.
  for (const Caso c : {Caso{1, 1}, Caso{50, 1}, Caso{-1, 7}}) {
    AjustesSimulado a = Ajustes(carpeta);
    a.trozo = c.trozo;
    a.semilla = c.semilla;
    a.pausaTrozos = 20;
    InstrumentoSimulado inst(a);
    const Registro r = Envia(inst, "OM=GRANDE\r", 1000);
    EXPECT_EQ(r.bytes, respuesta) << c.trozo;
    EXPECT_TRUE(inst.DialogoCompleto());
    for (std::size_t i = 0; i < r.trozos.size(); ++i) {
      EXPECT_EQ(r.trozos[i].first, static_cast<Ms>(1000 + 20 * i)) << c.trozo;
      const std::size_t n = r.trozos[i].second;
      // Random pieces are between 1 and 64 bytes.
      const std::size_t maximo = c.trozo > 0 ? static_cast<std::size_t>(c.trozo) : 64;
      EXPECT_TRUE(n >= 1 && n <= maximo) << n;
      // With a fixed size, every piece but the last is full.
      if (c.trozo > 0 && i + 1 < r.trozos.size()) {
        EXPECT_EQ(n, maximo);
      }
    }
    if (c.trozo == -1) {
      // The same seed gives the same pieces; another seed others.
      InstrumentoSimulado igual(a);
      a.semilla = 8;
      InstrumentoSimulado otro(a);
      EXPECT_EQ(Envia(igual, "OM=GRANDE\r", 1000).trozos, r.trozos);
      EXPECT_NE(Envia(otro, "OM=GRANDE\r", 1000).trozos, r.trozos);
    }
  }
}

TEST(SalidaSimulada, RitmoDeLinea) {
  // Each piece goes when the line has carried the bytes before it: 10 bits a
  // byte, so at 9600 baud 960 bytes take exactly one second.
  CarpetaTemporal carpeta;
  const std::string respuesta = Grande(carpeta, 100);
  for (const int trozo : {0, 1, 7, -1}) {
    AjustesSimulado a = Ajustes(carpeta);
    a.ritmoLinea = true;
    a.trozo = trozo;
    InstrumentoSimulado inst(a);
    const Registro r = Envia(inst, "OM=GRANDE\r", 500);
    EXPECT_EQ(r.bytes, respuesta) << trozo;
    std::size_t antes = 0;
    for (const auto& [t, n] : r.trozos) {
      // (bytes × 10000 + 9599) / 9600 is the carried time rounded up; byte 960 goes at exactly 500
      // + 1000.
      EXPECT_EQ(t, 500 + static_cast<Ms>((antes * 10000 + 9599) / 9600)) << trozo << " byte " << antes;
      if (antes == 960) {
        EXPECT_EQ(t, 1500);
      }
      antes += n;
    }
    if (trozo == 0) {
      // A size of 0 sizes pieces to 10 ms of line: 9.6 bytes at 9600 baud, which gives 9.
      EXPECT_EQ(r.trozos.front().second, 9u);  // 10 ms of line
    }
  }
}

TEST(SalidaSimulada, UnaRespuestaQueLlegaTrasOtraEsperaALaLinea) {
  CarpetaTemporal carpeta;
  AjustesSimulado a = Ajustes(carpeta);
  a.ritmoLinea = true;
  a.baudios = 1200;  // 120 bytes a second
  InstrumentoSimulado inst(a);
  Registro r;
  SalidaSimulado s;
  inst.Recibe("M\rM\r", 0, s);
  r.Anota(s, 0);
  Corre(inst, r);
  EXPECT_EQ(r.bytes, "123456\r\n>123456\r\n>");
  ASSERT_EQ(r.trozos.size(), 18u);   // 1-byte pieces: 10 ms of line at 1200 baud is less than a byte
  // The first answer is 9 bytes; at 1200 baud they take 9 × 10000 / 1200 = 75 ms.
  EXPECT_EQ(r.trozos[9].first, 75);  // the second answer once the first 9 bytes are out at 120 a second
  // A line idle since then starts at once.
  const Registro despues = Envia(inst, "M\r", 10000);
  ASSERT_FALSE(despues.trozos.empty());
  EXPECT_EQ(despues.trozos.front().first, 10000);
}

TEST(SalidaSimulada, UnMegaSinRitmoEnTrozosPequenos) {
  CarpetaTemporal carpeta;
  // 90000 × 12 + 1 = 1,080,001 bytes.
  const std::string respuesta = Grande(carpeta, 90000);
  AjustesSimulado a = Ajustes(carpeta);
  a.trozo = 64;
  InstrumentoSimulado inst(a);
  const Registro r = Envia(inst, "OM=GRANDE\r");
  EXPECT_EQ(r.bytes.size(), respuesta.size());
  // EXPECT_TRUE on == reports a mismatch without printing both megabyte strings.
  EXPECT_TRUE(r.bytes == respuesta);
}

// ------------------------------------------------------------ faults

TEST_F(ConCarpeta, CadaFallo) {
  struct Caso {
    Fallo fallo;
    const char* orden;
    std::string respuesta;
    bool colgado;
  };
  // kMudo answers nothing. kSinPrompt drops the ">", so a delete gets nothing. kRuido puts three
  // noise bytes before the answer. kCorte sends part of the answer and hangs up. kRehusa answers
  // an announce "?" but other commands as usual.
  const Caso casos[] = {
      {Fallo::kMudo, "OMC\r", "", false},
      {Fallo::kMudo, "LI=X\r", "", false},
      {Fallo::kSinPrompt, "M\r", "123456\r\n", false},
      {Fallo::kSinPrompt, "KM=NADA\r", "", false},
      {Fallo::kRuido, "M\r",
       "#?\x7f"
       "123456\r\n>",
       false},
      {Fallo::kRuido, "LI=X\r", "#?\x7f*", false},
      {Fallo::kCorte, "OM=OBRA1\r", "50=OBRA1", true},
      {Fallo::kCorte, "KM=NADA\r", "", true},
      {Fallo::kRehusa, "LI=X\r", "?", false},
      {Fallo::kRehusa, "M\r", "123456\r\n>", false},
  };
  for (const Caso& c : casos) {
    AjustesSimulado a = Ajustes(carpeta_);
    a.fallo = c.fallo;
    // Three-byte pieces, so a fault can act in the middle of an answer.
    a.trozo = 3;
    InstrumentoSimulado inst(a);
    const Registro r = Envia(inst, c.orden);
    EXPECT_EQ(r.bytes, c.respuesta) << c.orden << " fallo " << static_cast<int>(c.fallo);
    EXPECT_EQ(r.colgado, c.colgado) << c.orden;
    // Each fault writes exactly one log line for the command.
    EXPECT_EQ(r.diario.size(), 1u) << c.orden;
    // A mute instrument ends nothing, and an announce answered "*" waits for its file.
    EXPECT_EQ(inst.DialogoCompleto(), c.fallo != Fallo::kMudo && (c.orden[0] != 'L' || c.fallo == Fallo::kRehusa))
        << c.orden;
    EXPECT_FALSE(inst.Plazo()) << c.orden;
    if (c.colgado) {
      // Hung up: deaf and dumb from then on.
      EXPECT_TRUE(Envia(inst, "M\r").bytes.empty());
      EXPECT_TRUE(inst.DialogoCompleto());
    }
  }
}

TEST(InstrumentoPasivo, FallosAlEnviarElFichero) {
  struct Caso {
    Fallo fallo;
    ModoInstrumento modo;
    std::string enviado;
    bool colgado;
  };
  // When sending a passive file, kSinPrompt drops the END or ">" mark, kRuido puts noise first,
  // and kCorte sends "ABCD\r" and hangs up. A mute instrument sends nothing and never completes.
  const Caso casos[] = {
      {Fallo::kMudo, ModoInstrumento::kPasivoFin, "", false},
      {Fallo::kSinPrompt, ModoInstrumento::kPasivoPrompt, "ABCD\r\n", false},
      {Fallo::kSinPrompt, ModoInstrumento::kPasivoFin, "ABCD\r\n", false},
      {Fallo::kRuido, ModoInstrumento::kPasivoNikon,
       "#?\x7f"
       "ABCD\r\n>",
       false},
      {Fallo::kCorte, ModoInstrumento::kPasivoFin, "ABCD\r", true},
  };
  for (const Caso& c : casos) {
    CarpetaTemporal carpeta;
    EscribeBytes(carpeta.Fichero("f.txt"), "ABCD\r\n");
    AjustesSimulado a = Ajustes(carpeta, c.modo);
    a.envio = carpeta.Fichero("f.txt");
    a.fallo = c.fallo;
    InstrumentoSimulado inst(a);
    const Registro r = Arranca(inst);
    EXPECT_EQ(r.bytes, c.enviado) << static_cast<int>(c.fallo);
    EXPECT_EQ(r.colgado, c.colgado) << static_cast<int>(c.fallo);
    EXPECT_EQ(inst.DialogoCompleto(), c.fallo != Fallo::kMudo);
  }
}

}  // namespace
}  // namespace velorin::comm
