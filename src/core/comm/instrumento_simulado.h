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
//
// Answers in command mode: "O" t "C" gives one line "61=NAME" CR LF per file
// of the type (names sorted), then ">"; "O" t "=" NAME gives the file's lines,
// each with CR LF, then ">" (a name it does not hold gives ">" alone); "K" t
// "=" NAME deletes the file and gives ">"; "M" gives the free memory, CR LF,
// ">"; "L" t "=" NAME gives "*" and saves every byte up to ">" as NAME.<ext>
// (a name that is not a plain file name gives "?"). Any other command gives
// ">"; an empty one nothing.
//
// The prism commands of the automatic measurement: "PG,3=" (the mode),
// "WG,27=" and "WG,26=" (the angles to turn to, remembered) give ">"; "WS=..."
// (the turn) gives ">" after esperaGiro, "TG" (a measurement) after
// esperaMedida, taking the next line of `lecturas`; "RG," n gives "n=value"
// CR LF ">" with the value of label n (7, 8, 9, 38, 37, 39, 5) of the last
// measurement: without readings, 7 and 8 echo the angles written and the
// others are "0.000".

#include <array>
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

// The listing label that carries a file's name in a directory answer.
inline constexpr std::string_view kEtiquetaDirectorio = "61=";
// A Nikon plain upload has no end line: it ends this long after its last byte.
inline constexpr Ms kSilencioNikonMs = 2000;
// The noise the kRuido fault puts before each answer.
inline constexpr std::string_view kRuidoSimulado = "#?\x7f";

// The mode of an instrument type text ("GDM", "Trimble 3600", "Elta",
// "NIKON", "Dini"...); none for a type this program does not know.
std::optional<ModoInstrumento> ModoDeTipo(std::string_view tipoInstrumento);

enum class Fallo {
  kNinguno,
  kMudo,        // never answers
  kSinPrompt,   // answers without the final ">" (or the "END" line it would add)
  kRuido,       // sends noise before each answer
  kCorte,       // stops half way through an answer and hangs up
  kRehusa,      // answers "?" to an upload's announce
  kModoTardio,  // answers the prism mode command 1.5 s late
};

// How late the kModoTardio fault answers "PG,3=".
inline constexpr Ms kRetrasoModoTardio = 1500;
// The labels of a line of readings, in order.
inline constexpr std::array<int, 7> kEtiquetasLecturas = {7, 8, 9, 38, 37, 39, 5};
using LecturaSimulada = std::array<std::string, 7>;

// A readings file: one line per measurement with the values of labels 7, 8,
// 9, 38, 37, 39 and 5 separated by commas, sent exactly as written (blank
// lines skipped; missing values are empty). Throws Error naming the file and
// line when a line has more than seven values.
std::vector<LecturaSimulada> LeeLecturasSimuladas(std::string_view bytes, const std::string& ruta);

struct AjustesSimulado {
  ModoInstrumento modo = ModoInstrumento::kOrdenes;
  std::string carpeta;               // the files it serves and where uploads land (UTF-8)
  std::optional<std::string> envio;  // passive modes: the file to send (UTF-8 path)
  Ms esperaEnvio = 0;                // passive modes: delay before sending
  std::string memoria = "123456";    // free memory answered to "M"
  int baudios = 9600;
  bool ritmoLinea = false;    // pace the output at baud / 10 bytes a second
  int trozo = 0;              // bytes a piece; 0 = whole (10 ms of line with
                              // ritmoLinea); -1 = random 1..64
  Ms pausaTrozos = 0;         // between pieces (ms)
  std::uint32_t semilla = 1;  // for random pieces
  Fallo fallo = Fallo::kNinguno;
  std::optional<int> mudoTras;            // silent after this many commands
  Ms esperaGiro = 2000;                   // "WS=" answered after this long
  Ms esperaMedida = 1000;                 // "TG" answered after this long
  std::vector<LecturaSimulada> lecturas;  // one per "TG", starting again after the last
};

// What the instrument does at one moment.
struct SalidaSimulado {
  std::string envio;                // bytes to send now
  std::vector<std::string> diario;  // one line per dialogue, for the log
  bool colgar = false;              // close the line now (the kCorte fault)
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
  void Orden(std::string_view orden, Ms ahora, SalidaSimulado& salida);
  void AnunciaEnvio(char tipo, std::string_view nombre, Ms ahora, SalidaSimulado& salida);
  void RecibeEtiquetas(std::string_view& bytes, SalidaSimulado& salida);
  void RecibePlano(std::string_view bytes, Ms ahora, SalidaSimulado& salida);
  void GuardaPlano(SalidaSimulado& salida);
  void EnviaFichero(Ms ahora, SalidaSimulado& salida);
  // Puts an answer in the output: `cuerpo`, then `marca` (the end mark a
  // kSinPrompt fault leaves out). `termina`: the dialogue ends once it is out.
  void Responde(std::string cuerpo, std::string_view marca, bool termina, std::string diario, Ms ahora,
                SalidaSimulado& salida);
  // Sends the next piece when it is due.
  void Emite(Ms ahora, SalidaSimulado& salida);
  bool Guarda(const std::string& ruta, std::string_view bytes, SalidaSimulado& salida);
  // The prism commands; false for any other command.
  bool OrdenPrisma(std::string_view orden, Ms ahora, SalidaSimulado& salida);
  // Responde now, or `retraso` ms from now.
  void RespondeTras(Ms retraso, std::string cuerpo, std::string diario, Ms ahora, SalidaSimulado& salida);
  std::size_t TamanoTrozo();
  std::int64_t Escala() const;

  AjustesSimulado ajustes_;
  std::mt19937 azar_;
  std::string orden_;  // the command being framed

  // A label-file upload being received.
  bool recibiendoEtiquetas_ = false;
  std::string rutaEtiquetas_;
  std::string etiquetas_;

  // A plain upload being received (passive modes): its complete lines with CR
  // LF, and the line under way.
  std::string plano_;
  std::string lineaPlano_;
  bool hayPlano_ = false;
  bool trasCr_ = false;
  Ms ultimoBytePlano_ = 0;

  std::optional<Ms> envioPasivo_;  // when the passive file is due

  // The output: bytes queued and how many have gone. Times are kept in
  // 1/baudios ms so that a byte's 10 bits are exactly 10000 units.
  std::string cola_;
  std::size_t enviados_ = 0;
  std::optional<std::size_t> corte_;  // kCorte: where the line is cut
  std::int64_t siguiente_ = 0;        // when the next piece may go
  bool terminaAlVaciar_ = false;

  // The prism commands: the angles written, the readings of the last
  // measurement, answers still to come, commands received.
  std::string anguloH_ = "0.000";
  std::string anguloV_ = "0.000";
  LecturaSimulada lectura_;
  std::size_t siguienteLectura_ = 0;
  struct Diferida {
    Ms cuando;
    std::string cuerpo;
    std::string diario;
  };
  std::vector<Diferida> diferidas_;
  int ordenes_ = 0;

  bool colgado_ = false;
  bool completo_ = false;
  std::vector<std::string> guardados_;
};

}  // namespace velorin::comm
