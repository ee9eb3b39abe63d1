#pragma once

// The serial dialogues with an instrument, one state machine each, with no
// port and no clock of their own (sans-IO). Whoever drives a dialogue feeds
// it the bytes received, the time elapsed on a monotonic clock and the user's
// cancel, and carries out what it asks: bytes to send, status texts, and a
// call back at the time given by Plazo(). So the same machine runs over a
// real port, over the built-in instrument emulator, and in the tests on a
// fake clock, and whatever way the bytes are split into pieces the outcome is
// the same.
//
// The end of an answer is judged on every byte received since the command
// (never on one piece): the prompt ">" completes it at once when it is the
// only byte or follows CR or LF, and after kAsientoMs without a further byte
// when it follows anything else (a ">" inside data, followed by more bytes,
// does not end an answer).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velorin::comm {

// Milliseconds on a monotonic clock (never the time of day).
using Ms = std::int64_t;

inline constexpr Ms kEsperaMs = 10000;             // the 10 s answer rule
inline constexpr Ms kAsientoMs = 150;              // a ">" after data settles
inline constexpr Ms kSilencioPromptMs = 5000;      // passive ">" mode ends on silence
inline constexpr Ms kPausaEnvioEtiquetasMs = 50;   // label-file upload, between lines
inline constexpr Ms kPausaEnvioPlanoMs = 200;      // plain upload, between lines
inline constexpr std::size_t kBufferSalida = 512;  // the modelled output buffer
inline constexpr std::size_t kMargenBufferSalida = 25;

inline constexpr std::string_view kSinComunicacion = "No hay comunicación con estación";
inline constexpr std::string_view kPuertoNoAbre = "El puerto no puede abrirse";
inline constexpr std::string_view kEstacionNoPreparada = "Estación no preparada";
inline constexpr std::string_view kComunicando = "Comunicando con Estación...";
inline constexpr std::string_view kRecibiendo = "Recibiendo datos...";
inline constexpr std::string_view kEsperandoDatos = "Esperando datos ...\r\n";

// How a dialogue has ended.
enum class Fin {
  kEnCurso,
  kHecho,
  kFallo,      // Mensaje() says why; the caller shows it in an error box
  kRehusado,   // the instrument refused an upload: no box, status "Estación no preparada"
  kCancelado,  // the user cancelled and nothing is kept
};

// What one call asks of the driver, in order.
// A dialogue that fails clears the status (an empty text); one that ends
// shows its own closing status where it has one ("Volcado Finalizado",
// "Volcado Cancelado", "Envío Realizado", "Envío Cancelado").
struct Salida {
  std::string envio;                 // bytes to write to the port
  std::vector<std::string> estados;  // status texts (UTF-8), each replacing the one before
};

class Dialogo {
 public:
  virtual ~Dialogo() = default;

  // The port has just been opened and its pending input thrown away: the
  // dialogue sends its command, if it has one.
  virtual void Empieza(Ms ahora, Salida& salida) = 0;
  // Bytes have arrived (any number, at least one).
  virtual void Recibe(std::string_view bytes, Ms ahora, Salida& salida) = 0;
  // Time has passed. The driver calls it when Plazo() is due; calling it
  // earlier or more often does no harm.
  virtual void Tiempo(Ms ahora, Salida& salida) = 0;
  // "Cancelar" (or Ctrl+C). Passive modes decide what it means; a command
  // dialogue or an upload ignores it and ends by itself.
  virtual void Cancela(Ms ahora, Salida& salida) = 0;
  // Whether Cancela() has any effect on this dialogue.
  virtual bool Cancelable() const = 0;

  // The line is lost (a read or write error, a hang-up): the dialogue fails
  // at once with "No hay comunicación con estación". No effect once ended.
  void LineaPerdida();

  Fin Estado() const { return fin_; }
  bool Terminado() const { return fin_ != Fin::kEnCurso; }
  // Why it failed (UTF-8), for Fin::kFallo.
  const std::string& Mensaje() const { return mensaje_; }
  // When Tiempo() must next be called; none while only bytes or the user can
  // move it on.
  std::optional<Ms> Plazo() const { return plazo_; }
  // Every byte received since the command (or since listening began).
  const std::string& Recibido() const { return recibido_; }

 protected:
  void Termina(Fin fin, std::string mensaje = {});
  // Shows `estado`, then ends.
  void Termina(Salida& salida, std::string_view estado, Fin fin, std::string mensaje = {});
  // Takes in the bytes that have arrived, once the time up to `ahora` has
  // been seen to: false when the dialogue had ended (or there are none).
  bool Recoge(std::string_view bytes, Ms ahora, Salida& salida);
  std::optional<Ms> plazo_;
  std::string recibido_;
  Ms ultimoByte_ = 0;  // when the last byte arrived

 private:
  Fin fin_ = Fin::kEnCurso;
  std::string mensaje_;
};

// Whether the answer in `b` (every byte since the command) is complete by the
// prompt rule, `silencioMs` after its last byte arrived.
bool RespuestaCompleta(std::string_view b, Ms silencioMs);

// ---------------------------------------------------------------- commands

// How long an answer may take.
enum class Espera {
  kDesdeEnvio,  // the whole answer within 10 s of the command
  kSilencio,    // 10 s without a byte; every byte restarts the wait
};

// The command-mode dialogues' texts (without the CR that Empieza() adds).
// `tipo` is the file-type letter: 'M' Job, 'I' Area, 'U' Uds. Names are
// cp1252 bytes.
std::string OrdenDirectorio(char tipo);                        // "O" t "C"
std::string OrdenVolcado(char tipo, std::string_view nombre);  // "O" t "=" name
std::string OrdenBorrado(char tipo, std::string_view nombre);  // "K" t "=" name
std::string OrdenMemoria();                                    // "M"

// One command and its answer, which ends with the prompt. Empieza() sends the
// command and CR and shows "Comunicando con Estación..."; each arrival shows
// "Recibiendo datos..."; no complete answer within the rule of `espera` fails
// with "No hay comunicación con estación".
class DialogoOrden : public Dialogo {
 public:
  DialogoOrden(std::string orden, Espera espera);
  void Empieza(Ms ahora, Salida& salida) override;
  void Recibe(std::string_view bytes, Ms ahora, Salida& salida) override;
  void Tiempo(Ms ahora, Salida& salida) override;
  void Cancela(Ms ahora, Salida& salida) override;
  bool Cancelable() const override { return false; }

  const std::string& Orden() const { return orden_; }
  // Once done: the answer without its final ">", followed by CR LF (how a
  // downloaded file is received).
  std::string Respuesta() const;

 private:
  // ... implementation state
  std::string orden_;
  Espera espera_;
  Ms inicio_ = 0;
};

// --------------------------------------------------------- passive "END"

// Listens (Elta, Trimble 3300, Dini) until a line that begins with "END" has
// ended: a CR or LF follows it, or kAsientoMs pass in silence. No time-out.
// "Cancelar" finishes the transfer when any byte has arrived (Fin::kHecho)
// and cancels it otherwise (Fin::kCancelado). Empieza() shows "Esperando
// datos ..." CR LF.
class DialogoPasivoFin : public Dialogo {
 public:
  void Empieza(Ms ahora, Salida& salida) override;
  void Recibe(std::string_view bytes, Ms ahora, Salida& salida) override;
  void Tiempo(Ms ahora, Salida& salida) override;
  void Cancela(Ms ahora, Salida& salida) override;
  bool Cancelable() const override { return true; }

  // Once done: the bytes up to and including the whole "END" line as
  // received (trailing blanks too), then CR LF; bytes after it are left out.
  // Finished by "Cancelar": every byte received.
  std::string Datos() const;

 private:
  void Busca(Salida& salida);
  std::size_t inicioLinea_ = 0;               // where the line still open begins
  std::size_t revisado_ = 0;                  // bytes already looked at
  std::size_t finMarca_ = std::string::npos;  // where the "END" line ends, once found
};

// ---------------------------------------------------------- passive ">"

// Listens (Trimble M3, Nikon, Geodimeter Prog 54) until the prompt, or until
// kSilencioPromptMs pass without a byte once data has arrived. No time-out
// before the first byte. "Cancelar" discards everything (Fin::kCancelado).
class DialogoPasivoPrompt : public Dialogo {
 public:
  void Empieza(Ms ahora, Salida& salida) override;
  void Recibe(std::string_view bytes, Ms ahora, Salida& salida) override;
  void Tiempo(Ms ahora, Salida& salida) override;
  void Cancela(Ms ahora, Salida& salida) override;
  bool Cancelable() const override { return true; }

  // Once done: ended by the prompt, the bytes without it followed by CR LF;
  // ended by silence, the bytes as received.
  std::string Datos() const;
  // Whether it ended by the prompt (not by silence).
  bool PorPrompt() const { return porPrompt_; }

 private:
  bool porPrompt_ = false;
};

// ------------------------------------------------------------- uploads

// The file types of a label-file upload: type letter and the label whose
// lines take the name the file is given on the instrument.
struct TipoFicheroEtiquetas {
  char letra;                // 'I', 'M', 'U'
  std::string_view prefijo;  // "15=", "50=", "42="
};
inline constexpr TipoFicheroEtiquetas kTipoArea{'I', "15="};
inline constexpr TipoFicheroEtiquetas kTipoJob{'M', "50="};
inline constexpr TipoFicheroEtiquetas kTipoUds{'U', "42="};

// The outgoing line pacing: a modelled output buffer of kBufferSalida bytes
// that drains at the line's speed (baud / 10 bytes a second). Before a line
// goes, the buffer must have room for the line plus kMargenBufferSalida
// bytes (or be empty: a longer line still goes), then `pausa` more must
// pass.
class Cadencia {
 public:
  Cadencia(int baudios, Ms pausa);
  // When a line of `longitud` bytes (without its CR LF) may be sent, asked at
  // `ahora`; the first answer for a line stands until Enviada().
  Ms CuandoEnviar(std::size_t longitud, Ms ahora);
  // `bytes` bytes have been handed to the port at `ahora`.
  void Enviada(std::size_t bytes, Ms ahora);
  // Bytes still in the modelled buffer at `ahora`.
  std::size_t Pendientes(Ms ahora) const;

 private:
  int baudios_;
  Ms pausa_;
  double pendientes_ = 0;
  Ms ultimo_ = 0;
  std::optional<Ms> hueco_;  // when the buffer had room for the waiting line
};

// Label-file upload (Geodimeter, Trimble 3600/5600): "L" t "=" NAME CR, then
// the first byte received within 10 s decides: "*" is ready ("Estación
// Preparada"), anything else ends with Fin::kRehusado and the status
// "Estación no preparada"; no byte fails with "No hay comunicación con
// estación". Ready: each line of `fichero` (any line end) goes out paced by
// 0.05 s with CR LF, a line beginning with the type's prefix as prefix +
// NAME; then the single byte ">" and the status "Envío Realizado". Cannot be
// cancelled. `nombre` is cp1252, as typed.
class DialogoEnvioEtiquetas : public Dialogo {
 public:
  DialogoEnvioEtiquetas(TipoFicheroEtiquetas tipo, std::string nombre, std::string_view fichero, int baudios);
  void Empieza(Ms ahora, Salida& salida) override;
  void Recibe(std::string_view bytes, Ms ahora, Salida& salida) override;
  void Tiempo(Ms ahora, Salida& salida) override;
  void Cancela(Ms ahora, Salida& salida) override;
  bool Cancelable() const override { return false; }

 private:
  enum class Fase { kAnuncio, kEnviando };
  std::string nombre_;
  char letra_;
  std::vector<std::string> lineas_;
  std::size_t siguiente_ = 0;
  Cadencia cadencia_;
  Fase fase_ = Fase::kAnuncio;
  Ms inicio_ = 0;
};

// Plain upload (Trimble M3, 3300, Elta, Nikon, Dini): each line of `fichero`
// paced by 0.2 s with CR LF, then "END" CR LF unless `nikon` or the last line
// trimmed is "END". "Cancelar" is checked after each line: the upload stops
// there with no "END" (Fin::kCancelado, status "Envío Cancelado"). Received
// bytes are ignored. Done: status "Envío Realizado".
class DialogoEnvioPlano : public Dialogo {
 public:
  DialogoEnvioPlano(std::string_view fichero, bool nikon, int baudios);
  void Empieza(Ms ahora, Salida& salida) override;
  void Recibe(std::string_view bytes, Ms ahora, Salida& salida) override;
  void Tiempo(Ms ahora, Salida& salida) override;
  void Cancela(Ms ahora, Salida& salida) override;
  bool Cancelable() const override { return true; }

 private:
  std::vector<std::string> lineas_;  // "END" already added when it is due
  std::size_t siguiente_ = 0;
  Cadencia cadencia_;
};

}  // namespace velorin::comm
