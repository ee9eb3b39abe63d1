#pragma once

// A simulated instrument: the far end of the serial line, for rehearsing a
// download or an upload without hardware and for the end-to-end tests. It is
// sans-IO like the dialogues (core/comm/dialogos.h): fed with the bytes the
// PC sends and the time, it says what to send back and when. `velorin-cli
// emulate` runs it on a serial device or a pseudo-terminal.
//
// Command families (Geodimeter, Trimble 3600/5600, Geodat) serve a folder:
// NAME.job is a Job file (type M), NAME.are an Area file (I), NAME.uds Uds
// (U). Passive families send one file when asked. Plain uploads received are
// saved in the folder as recibido-N.txt.

#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/comm/dialogos.h"

namespace velorin::comm {

enum class ModoInstrumento {
  kOrdenes,       // command mode: directory, download, delete, memory, label upload
  kPasivoFin,     // sends a file ending with a line "END"; plain uploads end at "END"
  kPasivoPrompt,  // sends a file ending with ">"; plain uploads end at "END"
  kPasivoNikon,   // as kPasivoPrompt; plain uploads end after 2 s of silence
};

// The mode of an instrument type text ("GDM", "Trimble 3600", "Elta",
// "NIKON", "Dini"...); none for a type this program does not know.
std::optional<ModoInstrumento> ModoDeTipo(std::string_view tipoInstrumento);

enum class Fallo {
  kNinguno,
  kMudo,       // never answers
  kSinPrompt,  // answers without the final ">"
  kRuido,      // sends noise before each answer
  kCorte,      // stops half way through an answer and hangs up
  kRehusa,     // answers "?" to an upload's announce
};

struct AjustesSimulado {
  ModoInstrumento modo = ModoInstrumento::kOrdenes;
  std::string carpeta;                  // the files it serves and where uploads land (UTF-8)
  std::optional<std::string> envio;     // passive modes: the file to send (UTF-8 path)
  Ms esperaEnvio = 0;                   // passive modes: delay before sending
  std::string memoria = "123456";       // free memory answered to "M"
  int baudios = 9600;
  bool ritmoLinea = false;              // pace the output at baud / 10 bytes a second
  int trozo = 0;                        // bytes a piece; 0 = whole; -1 = random 1..64
  Ms pausaTrozos = 0;                   // between pieces (ms)
  std::uint32_t semilla = 1;            // for random pieces
  Fallo fallo = Fallo::kNinguno;
};

// What the instrument does at one moment.
struct SalidaSimulado {
  std::string envio;                   // bytes to send now
  std::vector<std::string> diario;     // one line per dialogue, for the log
  bool colgar = false;                 // close the line now (the kCorte fault)
};

class InstrumentoSimulado {
 public:
  explicit InstrumentoSimulado(AjustesSimulado ajustes);

  // The line opens. Passive modes schedule their file after `esperaEnvio`.
  void Empieza(Ms ahora, SalidaSimulado& salida);
  // Bytes from the PC. Commands are framed by CR; while an upload is being
  // received, its lines are collected up to ">" (label file) or "END".
  void Recibe(std::string_view bytes, Ms ahora, SalidaSimulado& salida);
  // Time has passed: pieces due now go out. Call it at Plazo().
  void Tiempo(Ms ahora, SalidaSimulado& salida);
  std::optional<Ms> Plazo() const;

  // A passive file has gone out whole, or a dialogue has ended (for --once).
  bool DialogoCompleto() const;
  // Files saved in the folder so far (names), in order.
  const std::vector<std::string>& Guardados() const;

 private:
  // ... implementation state
};

}  // namespace velorin::comm
