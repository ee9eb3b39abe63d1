/*
 * Runs each transfer operation (listing, dumping, deleting, passive capture, tag and plain
 * sending) against a scripted serial port and a fake clock, then checks what the notifier
 * recorded. The fixture builds one Transferencia from the port, clock and notifier. A test starts
 * an operation with Ejecuta, lets the scripted port drive it until idle, then reads the result,
 * messages, states and written files. Replies are keyed by the command text sent, and each reply
 * is a list of pieces handed over in turn, so a line split across pieces exercises reassembly.
 * Save paths are handed out from avisos.rutas in order, and nullopt stands for a cancelled save
 * dialog.
 */
#include "core/comm/transferencia.h"

#include <gtest/gtest.h>

#include "carpeta_temporal.h"
#include "core/comm/diario.h"
#include "core/comm/instrumento_guionado.h"
#include "core/shell/rutas.h"
#include "crlf.h"

namespace velorin::comm {
namespace {

using prueba::AvisosGuionados;
using prueba::CarpetaTemporal;
using prueba::Crlf;
using prueba::LeeBytes;
using prueba::Pieza;
using prueba::PuertoGuionado;
using prueba::RelojFalso;

class TransferenciaTest : public ::testing::Test {
 protected:
  // carpetaDatos points at the temporary folder, so journals and dumped files land there and
  // vanish with it. The fixed start time gives every run the same value.
  EntornoTransferencia Entorno() const {
    EntornoTransferencia e;
    e.linea.dispositivo = "/dev/ttyS0";
    e.instrumento = "GDM";
    e.carpetaDatos = carpeta.Ruta();
    e.inicio = "2026-12-13 09:15:02";
    return e;
  }
  // Start must succeed, the scripted port then drives the operation to its end, and a result must
  // have been reported. An ASSERT failing here only leaves this helper, so a test calling it goes
  // on to its own checks.
  void Ejecuta(std::unique_ptr<Operacion> operacion) {
    ASSERT_TRUE(transferencia.Ejecuta(std::move(operacion), Entorno().linea));
    puerto.Ejecuta(transferencia);
    ASSERT_FALSE(transferencia.Ocupada());
    ASSERT_TRUE(avisos.resultado.has_value());
  }

  CarpetaTemporal carpeta;
  RelojFalso reloj;
  PuertoGuionado puerto{reloj};
  AvisosGuionados avisos;
  // Members are built in declaration order, and the port needs the clock while the transfer needs
  // port, clock and notifier, so these four declarations must stay in this order.
  Transferencia transferencia{puerto, reloj, avisos};
};

// Reply to the memory command "M": the free byte count, then the '>' prompt. The listing tests
// expect it reported as "Memoria: 123456 bytes libres".
const std::vector<Pieza> kMemoria = {{"123456\r\n>"}};

TEST_F(TransferenciaTest, ListarDaLosNombresYLaMemoria) {
  // The "\r\n" after OBRA2 is split across two pieces. Only "61=" lines give names, the trailing
  // blank of "OBRA2 " is kept, and "sin igual" is ignored.
  puerto.respuestas["OMC"] = {{"61=OBRA1\r\n61=OBRA2 \r"}, {"\n\r\nsin igual\r\n>"}};
  puerto.respuestas["M"] = kMemoria;
  Ejecuta(OperacionListar(Entorno(), 'M'));
  EXPECT_EQ(avisos.resultado->fin, Fin::kHecho);
  EXPECT_EQ(avisos.nombres, (std::vector<std::string>{"OBRA1", "OBRA2 "}));
  EXPECT_EQ(avisos.memoria, std::vector<std::string>{"Memoria: 123456 bytes libres"});
  EXPECT_EQ(puerto.enviado, "OMC\rM\r");
  EXPECT_FALSE(puerto.abierto);
  // Every open of the port must be matched by a close, and the port must be closed at the end.
  EXPECT_EQ(puerto.aperturas, puerto.cierres);
  EXPECT_EQ(avisos.estados.back(), "Datos Recibidos");
  EXPECT_TRUE(avisos.mensajes.empty());
}

TEST_F(TransferenciaTest, PuertoQueNoAbreNoEnviaNada) {
  // A port that cannot open ends in kFallo with one message whose flag is false, and nothing is
  // written to the line.
  puerto.fallaAbrir = true;
  Ejecuta(OperacionListar(Entorno(), 'I'));
  EXPECT_EQ(avisos.resultado->fin, Fin::kFallo);
  EXPECT_EQ(avisos.resultado->mensaje, "El puerto no puede abrirse");
  ASSERT_EQ(avisos.mensajes.size(), 1u);
  EXPECT_EQ(avisos.mensajes[0], std::make_pair(std::string("El puerto no puede abrirse"), false));
  EXPECT_EQ(puerto.enviado, "");
}

TEST_F(TransferenciaTest, VolcarGuardaCadaFicheroConSuDiario) {
  // The prompt comes straight after the last value with no line end, yet "39=100.5" is still saved
  // as a full line.
  puerto.respuestas["OM=UNO"] = {{"50=UNO\r\n2=E1\r"}, {"\n39=100.5>"}};
  puerto.respuestas["OM=DOS"] = {{Crlf({"50=DOS", "2=E2"}) + ">"}};
  puerto.respuestas["M"] = kMemoria;
  const std::string uno = carpeta.Fichero("uno.obs");
  const std::string dos = carpeta.Fichero("dos.obs");
  // One path per file, used in order: UNO goes to uno.obs and DOS to dos.obs. Each file is first
  // proposed as NAME.obs.
  avisos.rutas = {uno, dos};
  Ejecuta(OperacionVolcar(Entorno(), 'M', {"UNO", "DOS"}));
  EXPECT_EQ(avisos.resultado->fin, Fin::kHecho);
  EXPECT_EQ(avisos.propuestas, (std::vector<std::string>{"UNO.obs", "DOS.obs"}));
  // The last line before the prompt is kept; the empty one the prompt leaves is not.
  EXPECT_EQ(LeeBytes(uno), Crlf({"50=UNO", "2=E1", "39=100.5"}));
  EXPECT_EQ(LeeBytes(dos), Crlf({"50=DOS", "2=E2"}));
  // ultimoVolcado is the path of the last file saved, and guardados lists every saved path in
  // order.
  EXPECT_EQ(avisos.resultado->ultimoVolcado, dos);
  EXPECT_EQ(avisos.resultado->guardados, (std::vector<std::string>{uno, dos}));
  ASSERT_EQ(avisos.mensajes.size(), 1u);
  EXPECT_EQ(avisos.mensajes[0], std::make_pair(std::string("Datos Recibidos"), false));
  EXPECT_EQ(avisos.memoria, std::vector<std::string>{"Memoria: 123456 bytes libres"});
  // Each journal rebuilds its file.
  for (const std::string& f : {uno, dos}) {
    const std::string diario = f + ".diario";
    EXPECT_EQ(RecuperaVolcado(LeeDiario(LeeBytes(diario), diario)), LeeBytes(f)) << f;
  }
}

// The fourth argument set to true saves the reply byte for byte, keeping the empty line before the
// prompt. It leaves ultimoVolcado empty and sends no memory query.
TEST_F(TransferenciaTest, ElDobleClicGuardaLaRespuestaTalCual) {
  puerto.respuestas["OI=AREA"] = {{Crlf({"15=AREA", "5=1"}) + ">"}};
  const std::string ruta = carpeta.Fichero("area.obs");
  avisos.rutas = {ruta};
  Ejecuta(OperacionVolcar(Entorno(), 'I', {"AREA"}, true));
  EXPECT_EQ(LeeBytes(ruta), Crlf({"15=AREA", "5=1", ""}));
  EXPECT_EQ(avisos.resultado->ultimoVolcado, "");
  EXPECT_TRUE(avisos.memoria.empty());
  EXPECT_EQ(puerto.enviado, "OI=AREA\r");
}

TEST_F(TransferenciaTest, UnFalloDejaLoGuardadoYNoTocaElDestino) {
  puerto.respuestas["OM=UNO"] = {{Crlf({"50=UNO"}) + ">"}};
  // DOS breaks off in the middle of "2=E", so the dump waits on silence and then fails.
  puerto.respuestas["OM=DOS"] = {{"50=DOS\r\n2=E"}};  // and then nothing
  const std::string uno = carpeta.Fichero("uno.obs");
  const std::string dos = carpeta.Fichero("dos.obs");
  // dos.obs already holds content, and the failed dump must leave it as it was.
  prueba::EscribeBytes(dos, "anterior");
  avisos.rutas = {uno, dos, carpeta.Fichero("tres.obs")};
  Ejecuta(OperacionVolcar(Entorno(), 'M', {"UNO", "DOS", "TRES"}));
  EXPECT_EQ(avisos.resultado->fin, Fin::kFallo);
  EXPECT_EQ(LeeBytes(uno), Crlf({"50=UNO"}));
  EXPECT_EQ(LeeBytes(dos), "anterior");
  EXPECT_EQ(avisos.propuestas.size(), 2u) << "the third file is never asked for";
  ASSERT_EQ(avisos.mensajes.size(), 2u);
  // The failure message carries the flag true. It is followed by a second message giving where the
  // journal was kept.
  EXPECT_EQ(avisos.mensajes[0], std::make_pair(std::string("No hay comunicación con estación"), true));
  EXPECT_EQ(avisos.mensajes[1].first, "Los datos recibidos se han guardado en:\r\n" + dos + ".diario");
  EXPECT_EQ(avisos.estados.back(), "");
  // What arrived before the line went quiet is in the journal.
  const std::string diario = dos + ".diario";
  EXPECT_EQ(RecuperaVolcado(LeeDiario(LeeBytes(diario), diario)), Crlf({"50=DOS", "2=E"}));
  // The 10 s rule: the failure came 10 s after the last byte.
  EXPECT_GE(reloj.ahora, 10000);
}

TEST_F(TransferenciaTest, UnaLineaPerdidaFallaEnElActo) {
  puerto.respuestas["OM=UNO"] = {{"50=UNO\r\n"}, {"2=E1\r\n"}, {"5=1\r\n>"}};
  // The port drops the line after two pieces. The dump must then fail at once (under 100 ms on the
  // fake clock) and must not wait out the 10 s silence.
  puerto.cortaTras = 2;
  const std::string uno = carpeta.Fichero("uno.obs");
  avisos.rutas = {uno};
  const Ms inicio = reloj.ahora;
  Ejecuta(OperacionVolcar(Entorno(), 'M', {"UNO"}));
  EXPECT_EQ(avisos.resultado->fin, Fin::kFallo);
  EXPECT_LT(reloj.ahora - inicio, 100);
  // A failed dump does not create the target file, but the journal holds the two lines that did
  // arrive.
  EXPECT_EQ(ExisteFichero(uno), 0u);
  const std::string diario = uno + ".diario";
  EXPECT_EQ(RecuperaVolcado(LeeDiario(LeeBytes(diario), diario)), Crlf({"50=UNO", "2=E1"}));
}

TEST_F(TransferenciaTest, CancelarElDialogoDeGuardarTerminaSinEnviar) {
  // nullopt for the first path means the user cancelled the save dialog. The operation ends
  // kCancelado before sending any command, and DOS is never proposed.
  avisos.rutas = {std::nullopt};
  Ejecuta(OperacionVolcar(Entorno(), 'M', {"UNO", "DOS"}));
  EXPECT_EQ(avisos.resultado->fin, Fin::kCancelado);
  EXPECT_EQ(puerto.enviado, "");
  EXPECT_EQ(avisos.propuestas.size(), 1u);
}

TEST_F(TransferenciaTest, LosNombresDelInstrumentoSeProponenSinCarpetas) {
  // Only the part after the last '/' or '\\' is kept. ".." gives an empty name, and the byte 0xD1
  // comes out as "Ñ".
  EXPECT_EQ(PropuestaDeNombre("../../etc/OBRA"), "OBRA.obs");
  EXPECT_EQ(PropuestaDeNombre("C:\\datos\\OBRA"), "OBRA.obs");
  EXPECT_EQ(PropuestaDeNombre(".."), ".obs");
  EXPECT_EQ(PropuestaDeNombre("CALLE\xD1"), "CALLEÑ.obs");
}

TEST_F(TransferenciaTest, BorrarBorraCadaUnoYVuelveAListar) {
  puerto.respuestas["KM=UNO"] = {{">"}};
  puerto.respuestas["KM=DOS"] = {{">"}};
  puerto.respuestas["M"] = kMemoria;
  puerto.respuestas["OMC"] = {{"61=TRES\r\n>"}};
  Ejecuta(OperacionBorrar(Entorno(), 'M', {"UNO", "DOS"}));
  EXPECT_EQ(avisos.resultado->fin, Fin::kHecho);
  // One KM= command per name, then M, and then a fresh listing (OMC then M), so the names shown
  // afterwards come from the instrument.
  EXPECT_EQ(puerto.enviado, "KM=UNO\rKM=DOS\rM\rOMC\rM\r");
  ASSERT_EQ(avisos.mensajes.size(), 1u);
  EXPECT_EQ(avisos.mensajes[0].first, "Ficheros borrados");
  EXPECT_EQ(avisos.nombres, std::vector<std::string>{"TRES"});
}

TEST_F(TransferenciaTest, PasivaFinSeparaEnTresFicheros) {
  // In kFin mode the data arrives unasked when the port opens. Each line carrying the mark starts
  // a new piece, every piece is closed with "END", and the final END ends the capture.
  const std::string marca = "7=      10000";  // characters 8 to 30 hold "10000"
  puerto.alAbrir = {{Crlf({"cabecera", "dato 1", marca.c_str(), "dato 2"})}, {Crlf({marca.c_str(), "dato 3", "END"})}};
  const std::vector<std::string> rutas = {carpeta.Fichero("a.obs"), carpeta.Fichero("b.obs"), carpeta.Fichero("c.obs")};
  for (const auto& r : rutas)
    avisos.rutas.push_back(r);
  Ejecuta(OperacionPasiva(Entorno(), ModoPasivo::kFin));
  EXPECT_EQ(avisos.resultado->fin, Fin::kHecho);
  // The test expects the notifier to have been asked about splitting 3 times.
  EXPECT_EQ(avisos.separarPreguntado, 3);
  EXPECT_EQ(LeeBytes(rutas[0]), Crlf({"cabecera", "dato 1", "END"}));
  EXPECT_EQ(LeeBytes(rutas[1]), Crlf({marca.c_str(), "dato 2", "END"}));
  EXPECT_EQ(LeeBytes(rutas[2]), Crlf({marca.c_str(), "dato 3", "END"}));
  EXPECT_EQ(avisos.resultado->ultimoVolcado, rutas[2]);
  // The journal moved from the data folder beside the first file.
  EXPECT_NE(ExisteFichero(rutas[0] + ".diario"), 0u);
  EXPECT_EQ(puerto.enviado, "");
  EXPECT_EQ(avisos.estados.front(), "Esperando datos ...\r\n");
  EXPECT_EQ(avisos.estados.back(), "Volcado Finalizado");
}

TEST_F(TransferenciaTest, CancelarElGuardadoDeUnaPiezaLaSalta) {
  const std::string marca = "7=      10000";
  // Three pieces; the save for the second is cancelled with nullopt.
  puerto.alAbrir = {{Crlf({"uno", marca.c_str(), "dos", marca.c_str(), "tres", "END"})}};
  const std::string a = carpeta.Fichero("a.obs");
  const std::string c = carpeta.Fichero("c.obs");
  prueba::EscribeBytes(c, "anterior");
  // c.obs holds old content, so the check below shows the third piece still overwrites it after
  // the second was skipped.
  avisos.rutas = {a, std::nullopt, c};
  Ejecuta(OperacionPasiva(Entorno(), ModoPasivo::kFin));
  EXPECT_EQ(avisos.resultado->fin, Fin::kHecho);
  EXPECT_EQ(LeeBytes(a), Crlf({"uno", "END"}));
  // The second piece is never written over another file; the third goes on.
  EXPECT_EQ(LeeBytes(c), Crlf({marca.c_str(), "tres", "END"}));
  EXPECT_EQ(avisos.resultado->guardados, (std::vector<std::string>{a, c}));
}

TEST_F(TransferenciaTest, GeodatPideElFicheroTrasElVolcado) {
  // Geodat dumps a single file and asks for its path only after the data has arrived.
  puerto.respuestas["OM=CAMPO"] = {{Crlf({"50=CAMPO", "5=1"}) + ">"}};
  const std::string ruta = carpeta.Fichero("campo.obs");
  avisos.rutas = {ruta};
  Ejecuta(OperacionGeodat(Entorno(), 'M', "CAMPO"));
  EXPECT_EQ(avisos.resultado->fin, Fin::kHecho);
  EXPECT_EQ(LeeBytes(ruta), Crlf({"50=CAMPO", "5=1"}));
  EXPECT_EQ(avisos.resultado->ultimoVolcado, ruta);
  // Journalled in the data folder first, then moved beside the file.
  EXPECT_NE(ExisteFichero(ruta + ".diario"), 0u);
  EXPECT_EQ(ExisteFichero(carpeta.Fichero("diarios/*.diario")), 0u);
}

TEST_F(TransferenciaTest, PasivaCanceladaAntesDeLosDatos) {
  // With no data at all, the passive operation stays busy once the port has nothing more to give.
  // Cancel must then report kCancelado, show "Volcado Cancelado" and close the port without
  // proposing a file.
  ASSERT_TRUE(transferencia.Ejecuta(OperacionPasiva(Entorno(), ModoPasivo::kFin), Entorno().linea));
  puerto.Ejecuta(transferencia);
  ASSERT_TRUE(transferencia.Ocupada()) << "no time-out before the first byte";
  EXPECT_TRUE(transferencia.Cancelable());
  transferencia.Cancela();
  ASSERT_TRUE(avisos.resultado.has_value());
  EXPECT_EQ(avisos.resultado->fin, Fin::kCancelado);
  EXPECT_EQ(avisos.estados.back(), "Volcado Cancelado");
  EXPECT_TRUE(avisos.propuestas.empty());
  EXPECT_FALSE(puerto.abierto);
}

TEST_F(TransferenciaTest, PasivaPromptTerminaPorSilencio) {
  // In kPrompt mode silence ends the capture. "linea" and " 2" join into one line, and that last
  // line gets a CRLF even though none arrived.
  puerto.alAbrir = {{"linea 1\r\nlinea"}, {" 2"}};
  const std::string ruta = carpeta.Fichero("m3.obs");
  avisos.rutas = {ruta};
  Ejecuta(OperacionPasiva(Entorno(), ModoPasivo::kPrompt));
  EXPECT_EQ(avisos.resultado->fin, Fin::kHecho);
  EXPECT_EQ(LeeBytes(ruta), Crlf({"linea 1", "linea 2"}));
}

TEST_F(TransferenciaTest, EnvioDeEtiquetas) {
  // '*' is the station's acceptance. After it, the body goes out with the job name in its 50= line
  // and CRLF line ends, followed by '>'.
  puerto.respuestas["LM=CALLE1"] = {{"*"}};
  Ejecuta(OperacionEnvioEtiquetas(Entorno(), kTipoJob, "CALLE1", "50=VIEJO\n2=E1\n"));
  EXPECT_EQ(avisos.resultado->fin, Fin::kHecho);
  EXPECT_EQ(puerto.enviado, "LM=CALLE1\r" + Crlf({"50=CALLE1", "2=E1"}) + ">");
  ASSERT_EQ(avisos.mensajes.size(), 1u);
  EXPECT_EQ(avisos.mensajes[0], std::make_pair(std::string("Envío Realizado"), false));
}

TEST_F(TransferenciaTest, EnvioRehusadoNoMuestraCaja) {
  // A '?' reply is a refusal. It ends kRehusado with its reason in the state line and no message
  // box, and nothing is sent after the command.
  puerto.respuestas["LI=AREA"] = {{"?"}};
  Ejecuta(OperacionEnvioEtiquetas(Entorno(), kTipoArea, "AREA", "15=AREA\r\n"));
  EXPECT_EQ(avisos.resultado->fin, Fin::kRehusado);
  EXPECT_EQ(avisos.resultado->mensaje, "Estación no preparada");
  EXPECT_TRUE(avisos.mensajes.empty());
  EXPECT_EQ(avisos.estados.back(), "Estación no preparada");
  EXPECT_EQ(puerto.enviado, "LI=AREA\r");
}

TEST_F(TransferenciaTest, EnvioPlanoCanceladoNoMandaEnd) {
  ASSERT_TRUE(
      transferencia.Ejecuta(OperacionEnvioPlano(Entorno(), Crlf({"uno", "dos", "tres"}), false), Entorno().linea));
  int pasos = 0;
  // The callback runs at each step of the port. Cancelling on the second step must stop the send
  // before "END" goes out.
  puerto.Ejecuta(transferencia, [&] {
    if (++pasos == 2)
      transferencia.Cancela();
  });
  ASSERT_TRUE(avisos.resultado.has_value());
  EXPECT_EQ(avisos.resultado->fin, Fin::kCancelado);
  EXPECT_EQ(puerto.enviado.find("END"), std::string::npos);
  EXPECT_EQ(avisos.mensajes.back(), std::make_pair(std::string("Envío Cancelado"), false));
}

TEST_F(TransferenciaTest, SoloUnaOperacionALaVez) {
  ASSERT_TRUE(transferencia.Ejecuta(OperacionPasiva(Entorno(), ModoPasivo::kPrompt), Entorno().linea));
  // While the passive operation runs, a second Ejecuta is refused. Cancel then frees the transfer.
  EXPECT_FALSE(transferencia.Ejecuta(OperacionMemoria(Entorno()), Entorno().linea));
  transferencia.Cancela();
  EXPECT_FALSE(transferencia.Ocupada());
}

}  // namespace
}  // namespace velorin::comm
